var m, r: Int64;
begin
  m := -9223372036854775807 - 1;
  r := Pred(m)
end.
