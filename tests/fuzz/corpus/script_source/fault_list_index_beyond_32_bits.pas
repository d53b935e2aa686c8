begin
  Output.Add('first');
  Output.Add(Output[4294967296])
end.
