var a: array of string; s: string; i: integer;
begin
  SetLength(a, 1000);
  s := StringOfChar('x', 60000);
  for i := 0 to 999 do a[i] := s
end.
