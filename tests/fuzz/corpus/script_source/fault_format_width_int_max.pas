begin
  Output.Add(Format('%2147483648d', [1]))
end.
