var a: array[1..3] of Integer; m, r: Int64;
begin
  m := -9223372036854775807 - 1;
  r := a[m]
end.
