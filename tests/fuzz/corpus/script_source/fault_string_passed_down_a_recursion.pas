procedure P(s: string; n: Integer);
begin
  if n > 0 then P(s, n - 1)
end;
begin
  P(StringOfChar('x', 60000), 900)
end.
