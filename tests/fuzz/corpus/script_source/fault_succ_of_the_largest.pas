var r: Int64;
begin
  r := Succ(9223372036854775807)
end.
