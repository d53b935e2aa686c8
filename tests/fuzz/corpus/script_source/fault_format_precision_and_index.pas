begin
  Output.Add(Format('%.99e|%.400g', [1.5, 2.5]));
  Output.Add(Format('%99999999999:d', [3]))
end.
