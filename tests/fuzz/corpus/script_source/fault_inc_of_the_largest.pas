var r: Int64;
begin
  r := 9223372036854775807;
  Inc(r)
end.
