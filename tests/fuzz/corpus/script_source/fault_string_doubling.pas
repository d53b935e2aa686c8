var s: string; i: integer;
begin
  s := 'x';
  for i := 1 to 40 do s := s + s;
  Output.Add(IntToStr(Length(s)))
end.
