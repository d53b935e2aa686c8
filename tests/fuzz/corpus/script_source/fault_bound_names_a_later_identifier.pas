program Beam;
const
  g = 9.81;
type
  TCase = record Name: string; Load: Double; end;
var
  i, n: Integer;
  w: Double;
  s: string;
  c: TCase;
  a: array[2..3] of Double;
function Moment(w, L: Double): Double;
begin
  Result := w * L * L / 8;
end;
procedure Add(var Total: Doubl..3] of Double;
function Moment(w, L: Double): Double;
begin
  Result := w * L * L / 8;
end;
procedure Add(var Total: Double; const x: Double);
begin
  Total := Total + x;
end;
begin
  w := 0;
  for i := 1 to 4 do
  begin
    a[i] := i * 1.5;
    Add(w, a[i]);
  end;
  n := 0;
  while n < 5 do Inc(n);
  repeat Dec(n) until n = 0;
  c.Name := 'Floor';
  c.raise Exception.Create('checked');
  except
    on E: Exception do s := s + E.Message;
  end;
  Output.Add('M = ' + FormatFloat('0.00', Moment(w, 6)) + ' kNm ' + s + c.Name);
  Summary.Add(IntToStr(Length(s)));
end.
