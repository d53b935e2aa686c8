unit Unit1;

uses Unit2;

var
  Span: Single;

procedure Report;
begin
  with Output do
  begin
    Add('Span = ' + FloatToStr(Span));
    Add(Copy('abcdef', 2, 3) + UpperCase('x') + IntToStr(Pos('c', 'abc')));
  end;
end;

begin
  Span := 6.5;
  Report;
end.
