var i: Integer;
begin
  i := 9223372036854775807
end.
