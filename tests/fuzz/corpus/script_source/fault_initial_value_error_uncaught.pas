program Beam;
const
  g = 9.81;
type
  TCase = record Name: string; Load: Double; end;
var
  i, n: Integer;
  w: Double;
  s: string= 9.81;
type
  TCase = record Name: string; Load: Double; end;
var
  i, n: Integer;
  w: Double;
  s: string;
  c: TCase;
  a: array[0..3] of Double;
function Moment;
function Moment(w,RECO L: Double): Do;
  c: TCase;
  a: array[0..3] of Double;
function Moment;
function Moment(w,RECO L: Double): Double;
begin
  Result := w * L j L / 8;
end;
pe
  8;
end;
pe
  TCase = record Name: strith(s)));
end.
