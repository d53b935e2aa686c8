procedure P(n: integer);
var a: array[0..99999] of integer;
begin
  if n > 0 then P(n - 1)
end;
begin
  P(900)
end.
