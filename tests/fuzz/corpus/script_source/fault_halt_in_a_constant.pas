const c = Halt;
begin
  Output.Add('ran')
end.
