var d: Double;
begin
  d := IncMonth(0, 9223372036854775807)
end.
