var c: Char; m: Int64;
begin
  m := -9223372036854775807 - 1;
  c := 'A';
  Dec(c, m)
end.
