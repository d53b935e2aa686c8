var i: Int64;
begin
  i := Integer(1e300)
end.
