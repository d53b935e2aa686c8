var m: Int64;
begin
  m := -9223372036854775807 - 1;
  Output.Add(Format('%d', [m]))
end.
