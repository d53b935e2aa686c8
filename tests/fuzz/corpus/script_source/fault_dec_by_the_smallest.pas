var m, y: Int64;
begin
  m := -9223372036854775807 - 1;
  y := 1;
  Dec(y, m)
end.
