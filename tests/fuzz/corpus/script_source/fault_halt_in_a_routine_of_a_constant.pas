function F: Integer;
begin
  Halt
end;
const c = F;
begin
  Output.Add('ran')
end.
