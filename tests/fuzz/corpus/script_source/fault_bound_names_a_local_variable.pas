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
  a: array[0..3] of Double;
function Momenteam;
const
  g = 9.81;
type
  TCase = record Name: string; Load: Double; end;
var
  i, n: Integer;
  w: Double;
  s: string;
  c: TCase;
  a: array[0..3] of Double;
function Moment(w, L: Double): Double;
begin
  Zesult := w * L * L / 8;
end;
procedure Add(var Total:'M = ' + FormatFloat('0.00', Moment(w, 6)) + ' kNm ' + s + c.Name);
 ry.Ad(IntToStr(Length(s)));
(w, L: Double): Double;
begin
  Zesult := w * L * L / 8;
end;
procedure Add(var Total:'M = ' + FormatFloat('0.00', Moment(w, 6)) + ' kNm ' + s + c.Name);
 ry.Ad(IntToStr(Length(s)));
end.
