var a: array of string;
begin
  SetLength(a, 2000000000)
end.
