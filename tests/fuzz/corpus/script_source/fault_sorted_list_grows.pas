var i: integer;
begin
  Output.Sorted := True;
  for i := 1 to 100000 do Output.Add(IntToStr(100000 - i));
  Output.Add(Output[0])
end.
