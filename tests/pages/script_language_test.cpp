// The script language: small programs and the output they must give. Each
// expected text is worked out by hand from the rules of Pascal.

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/locale.h"
#include "script_test_support.h"

namespace {

// Feeds small Pascal programs to the script engine and compares what comes back with a text fixed
// in advance. The rows lie in three tables, for statements, types and library routines, and one
// parameterized test body serves them all. For each row the body pins the clock and the number
// separators, makes a new runner, queues two answers for scripts that ask for input, runs the
// source and compares. The pins and the queue must be in place before the run, since some expected
// texts depend on them. A new case is a new row; the test body stays as it is.
struct Case {
  // Becomes the last part of the test's name through CaseName, so it must keep to GoogleTest's
  // rules: letters, digits and underscores, not empty, and no two alike within one table. The same
  // name in two tables would not clash, because each table has its own prefix.
  const char* name;
  // A whole program, up to the final "end.". The compiler joins the adjacent literals into one
  // line of script, so where a literal is split makes no difference, but an added space or \n
  // moves the positions that an error reports. In the subrange case, column 75 is the s of "s :=
  // 6", counted across the whole joined text.
  const char* source;
  // A run that ends in an uncaught error is expected as "error: " with the message, the class, and
  // the unit, line and column. Lines added before the error are not part of it: the subrange case
  // outputs 5 first, yet only the error is expected. A bar may also come from the script itself,
  // as in the Copy case, where "code|bc|" is a single output line, so read the source before
  // taking a bar for a line break.
  const char* expected;  // output lines joined by "|"
};

// Control flow, routines, scope and exceptions. Many rows are built so that a wrong rule changes
// the text. In break_and_continue the even numbers are skipped and 9 is the first odd number above
// 7, which leaves 1357. In break_in_while_and_repeat the while loop ends with i at 3, and the
// repeat counts 4, then 5, and breaks before its "until false" is tested. In
// on_handlers_pick_the_class the raised Exception is not an EConvertError, so the first handler is
// passed over and the general one runs. ClassName comes back in capitals, hence EMINE for EMine.
const Case kStatements[] = {
    {"assignment_and_output", "var x: integer; begin x := 2 + 3 * 4; Output.Add(IntToStr(x)) end.", "14"},
    {"compound_and_empty_statements", "begin ; begin Output.Add('a');; end; Output.Add('b') end.", "a|b"},
    {"if_then_else",
     "var i: integer; begin for i := 1 to 3 do if i = 2 then Output.Add('two') else Output.Add('not') end.",
     "not|two|not"},
    {"dangling_else_binds_to_nearest_if",
     "begin if true then if false then Output.Add('x') else Output.Add('inner else') end.", "inner else"},
    {"case_with_lists_ranges_and_else",
     "var i: integer; begin for i := 0 to 6 do case i of 1, 2: Output.Add('low'); 3..4: Output.Add('mid'); "
     "else Output.Add('other') end end.",
     "other|low|low|mid|mid|other|other"},
    {"case_on_chars",
     "var c: char; begin c := 'b'; case c of 'a': Output.Add('A'); 'b': Output.Add('B') end end.", "B"},
    {"for_to_and_downto",
     "var i: integer; s: string; begin s := ''; for i := 1 to 4 do s := s + IntToStr(i); for i := 3 downto 1 "
     "do "
     "s := s + IntToStr(i); Output.Add(s) end.",
     "1234321"},
    {"for_loop_that_never_runs",
     "var i: integer; begin for i := 5 to 1 do Output.Add('x'); Output.Add('done') end.", "done"},
    {"for_over_chars",
     "var c: char; s: string; begin s := ''; for c := 'a' to 'e' do s := s + c; Output.Add(s) end.", "abcde"},
    {"while_loop",
     "var n, s: integer; begin n := 0; s := 0; while n < 10 do begin n := n + 1; s := s + n end; "
     "Output.Add(IntToStr(s)) end.",
     "55"},
    {"repeat_runs_at_least_once",
     "var n: integer; begin n := 10; repeat n := n + 1 until n > 5; Output.Add(IntToStr(n)) end.", "11"},
    {"break_and_continue",
     "var i: integer; s: string; begin s := ''; for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i "
     "> 7 "
     "then break; s := s + IntToStr(i) end; Output.Add(s) end.",
     "1357"},
    {"break_in_while_and_repeat",
     "var i: integer; begin i := 0; while true do begin i := i + 1; if i = 3 then break end; repeat i := i + "
     "1; if i "
     "= 5 then break until false; Output.Add(IntToStr(i)) end.",
     "5"},
    {"exit_leaves_the_procedure",
     "procedure P(n: integer); begin if n > 1 then exit; Output.Add('small') end; begin P(1); P(2); "
     "Output.Add('end') end.",
     "small|end"},
    {"exit_with_a_value",
     "function F(n: integer): integer; begin if n < 0 then exit(-1); Result := n * 2 end; "
     "begin Output.Add(IntToStr(F(-5)) + ' ' + IntToStr(F(4))) end.",
     "-1 8"},
    {"with_on_a_record",
     "type TP = record x, y: integer; end; var p: TP; begin with p do begin x := 3; y := 4 end; "
     "Output.Add(IntToStr(p.x * p.y)) end.",
     "12"},
    {"with_on_an_object", "begin with Output do begin Add('one'); Add(IntToStr(Count)) end end.", "one|1"},
    {"nested_routines_reach_outer_locals",
     "function Outer(a: integer): integer; var b: integer; procedure Inner; begin b := a * 10 end; begin "
     "Inner; "
     "Result := b + 1 end; begin Output.Add(IntToStr(Outer(4))) end.",
     "41"},
    {"recursion",
     "function Fact(n: integer): integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1) "
     "end; begin Output.Add(IntToStr(Fact(10))) end.",
     "3628800"},
    {"function_name_as_result",
     "function Twice(x: integer): integer; begin Twice := x + x end; begin "
     "Output.Add(IntToStr(Twice(21))) end.",
     "42"},
    {"var_parameters_change_the_caller",
     "procedure Swap(var a, b: integer); var t: integer; begin t := a; a := b; b := t end; var x, y: "
     "integer; "
     "begin x := 1; y := 2; Swap(x, y); Output.Add(IntToStr(x) + IntToStr(y)) end.",
     "21"},
    {"value_parameters_do_not",
     "procedure Bump(a: integer); begin a := a + 1 end; var x: integer; begin x := 1; Bump(x); "
     "Output.Add(IntToStr(x)) end.",
     "1"},
    {"const_parameters_and_defaults",
     "function Add(const a: integer; b: integer = 10): integer; begin Result := a + b end; begin "
     "Output.Add(IntToStr(Add(1)) + ',' + IntToStr(Add(1, 2))) end.",
     "11,3"},
    {"var_parameter_on_an_array_element_and_a_field",
     "type TR = record v: integer; end; var a: array[1..3] of integer; r: TR; procedure Inc10(var n: "
     "integer); "
     "begin n := n + 10 end; begin a[2] := 5; Inc10(a[2]); Inc10(r.v); Output.Add(IntToStr(a[2]) + ' ' + "
     "IntToStr(r.v)) end.",
     "15 10"},
    {"scoping_local_hides_global",
     "var x: integer; procedure P; var x: integer; begin x := 99; Output.Add('in ' + IntToStr(x)) end; begin "
     "x := 1; "
     "P; Output.Add('out ' + IntToStr(x)) end.",
     "in 99|out 1"},
    {"routine_declared_after_its_use",
     "procedure A; begin B end; procedure B; begin Output.Add('b ran') end; begin A end.", "b ran"},
    {"forward_declaration",
     "procedure B; forward; procedure A; begin B end; procedure B; begin Output.Add('fwd') end; begin A end.",
     "fwd"},
    {"try_except_catches_a_run_time_error",
     "var a, b: integer; begin b := 0; try a := 10 div b; Output.Add('not here') except Output.Add('caught') "
     "end; "
     "Output.Add('after') end.",
     "caught|after"},
    {"on_handlers_pick_the_class_and_read_the_message",
     "begin try raise Exception.Create('bad input') except on E: EConvertError do Output.Add('convert'); on "
     "E: "
     "Exception do Output.Add('general: ' + E.Message) end end.",
     "general: bad input"},
    {"specific_handler_first",
     "begin try StrToInt('x1') except on E: EConvertError do Output.Add('convert: ' + E.Message) end end.",
     "convert: 'x1' is not a valid integer value"},
    {"finally_runs_on_both_paths",
     "begin try try Output.Add('body'); raise Exception.Create('boom') finally Output.Add('cleanup') end "
     "except on E: "
     "Exception do Output.Add('outer ' + E.Message) end; try Output.Add('quiet') finally "
     "Output.Add('cleanup2') end end.",
     "body|cleanup|outer boom|quiet|cleanup2"},
    {"re_raise_in_a_handler",
     "begin try try raise Exception.Create('first') except Output.Add('inner'); raise end except on E: "
     "Exception do "
     "Output.Add('outer ' + E.Message) end end.",
     "inner|outer first"},
    {"own_exception_class",
     "type EMine = class(Exception) end; begin try raise EMine.Create('mine') except on E: EMine do "
     "Output.Add('got ' + E.Message + ' ' + E.ClassName) end end.",
     "got mine EMINE"},
    {"exception_leaves_a_routine",
     "procedure P; begin raise Exception.Create('deep') end; begin try P except on E: Exception do "
     "Output.Add(E.Message) end; Output.Add('still running') end.",
     "deep|still running"},
    {"exit_inside_finally_block_runs_finally",
     "procedure P; begin try Output.Add('try'); exit finally Output.Add('finally') end; Output.Add('never') "
     "end; "
     "begin P end.",
     "try|finally"},
};

// Value ranges, precision, copying and operators. The range rows start at or next to a limit: w
// goes from 65534 to 65535 without error, and only the next addition fails, leaving 65535. Dates
// are day counts in which 1 January 1900 is 2, and half a day is 12:00. The bit operators add up
// as 8 + 15 + 4 + 16 + 16 = 59. In the precedence row, div and mod bind alike and go left to
// right: 10 div 3 is 3, 3 mod 2 is 1, so 2 + 12 - 1 = 13. Single shows its rounding of 0.1 once
// printed to 15 digits.
const Case kTypes[] = {
    // An integer type holds its range and no more: a value beyond it is a
    // range error of the script, and the variable keeps what it held.
    {"integer_holds_32_bits",
     "var i: integer; begin i := 2147483647; try i := i + 1 except on E: Exception do "
     "Output.Add(E.ClassName) "
     "end; Output.Add(IntToStr(i)) end.",
     "ERANGEERROR|2147483647"},
    {"byte_word_shortint_smallint",
     "var b: byte; w: word; s: shortint; m: smallint;\n"
     "procedure Tell(const What: string); begin Output.Add(What) end;\n"
     "begin b := 255; w := 65534; s := 127; m := -32768;\n"
     "try b := b + 1 except on E: ERangeError do Tell('byte') end;\n"
     "w := w + 1; try w := w + 1 except on E: ERangeError do Tell('word') end;\n"
     "try s := s + 1 except on E: ERangeError do Tell('shortint') end;\n"
     "try m := m - 1 except on E: ERangeError do Tell('smallint') end;\n"
     "Output.Add(IntToStr(b) + ' ' + IntToStr(w) + ' ' + IntToStr(s) + ' ' + IntToStr(m)) end.",
     "byte|word|shortint|smallint|255 65535 127 -32768"},
    {"longint_cardinal_longword",
     "var l: longint; c: cardinal; w: longword; begin l := -5; c := 4294967295; w := 7;\n"
     "try c := c + 1 except on E: ERangeError do Output.Add('cardinal') end;\n"
     "try w := -1 except on E: ERangeError do Output.Add('longword') end;\n"
     "Output.Add(IntToStr(l) + ' ' + IntToStr(c) + ' ' + IntToStr(w)) end.",
     "cardinal|longword|-5 4294967295 7"},
    {"single_keeps_single_precision",
     "var s: single; d: double; begin s := 0.1; d := 0.1; if s <> d then Output.Add('differ'); "
     "Output.Add(FloatToStr(s)) end.",
     "differ|0.100000001490116"},
    {"double_and_extended",
     "var d: double; e: extended; begin d := 1 / 3; e := 2.5; Output.Add(FloatToStr(d)); "
     "Output.Add(FloatToStr(e * 2)) end.",
     "0.333333333333333|5"},
    {"currency_keeps_four_decimals", "var c: currency; begin c := 1.23456; Output.Add(FloatToStr(c)) end.",
     "1.2346"},
    {"datetime_is_days",
     "var d: TDateTime; begin d := EncodeDate(2024, 2, 29) + 0.5; Output.Add(FormatDateTime('yyyy-mm-dd "
     "hh:nn', d)) end.",
     "2024-02-29 12:00"},
    {"datetime_type_name",
     "var d: DateTime; begin d := EncodeDate(1900, 1, 1); Output.Add(FloatToStr(d)) end.", "2"},
    {"boolean_values",
     "function T(x: boolean): string; begin if x then Result := 'T' else Result := 'F' end; var a, "
     "b: boolean; begin a := true; b := not a; Output.Add(T(a and b) + T(a or b) + T(a xor b) + T(b < a)) "
     "end.",
     "FTTT"},
    {"char_and_ord",
     "var c: char; begin c := 'A'; c := Chr(Ord(c) + 2); Output.Add(c + IntToStr(Ord(c))) end.", "C67"},
    {"string_indexing_and_assignment",
     "var s: string; begin s := 'cat'; s[1] := 'b'; Output.Add(s + s[3]) end.", "batt"},
    {"string_comparison",
     "begin if 'abc' < 'abd' then Output.Add('less'); if 'b' > 'abc' then Output.Add('greater') end.",
     "less|greater"},
    {"string_quotes_and_codes", "begin Output.Add('It''s' + #32 + 'ok'#33) end.", "It's ok!"},
    {"static_arrays",
     "var a: array[1..5] of integer; i, s: integer; begin for i := 1 to 5 do a[i] := i * i; s := 0; "
     "for i := Low(a) to High(a) do s := s + a[i]; Output.Add(IntToStr(s)) end.",
     "55"},
    {"two_dimensional_array",
     "var m: array[0..1, 0..2] of integer; i, j: integer; begin for i := 0 to 1 do for j := "
     "0 to 2 do m[i, j] := i * 10 + j; Output.Add(IntToStr(m[1, 2] + m[0][1])) end.",
     "13"},
    {"dynamic_arrays",
     "var a: array of string; begin SetLength(a, 3); a[2] := 'last'; Output.Add(IntToStr(Length(a)) + "
     "a[2] + IntToStr(High(a))) end.",
     "3last2"},
    {"arrays_copy_on_assignment",
     "var a, b: array[1..2] of integer; begin a[1] := 1; b := a; b[1] := 9; "
     "Output.Add(IntToStr(a[1]) + IntToStr(b[1])) end.",
     "19"},
    {"records_copy_on_assignment",
     "type TP = record n: string; v: double; end; var a, b: TP; begin a.n := 'a'; a.v := 1.5; b := a; b.n := "
     "'b'; "
     "Output.Add(a.n + b.n + FloatToStr(b.v)) end.",
     "ab1.5"},
    {"nested_records_and_arrays_of_records",
     "type TI = record q: integer; end; TOuter = record inner: TI; list: array[1..2] of TI; end; var o: "
     "TOuter; begin "
     "o.inner.q := 4; o.list[2].q := 6; Output.Add(IntToStr(o.inner.q * o.list[2].q)) end.",
     "24"},
    {"enumerations",
     "type TColour = (Red, Green, Blue); var c: TColour; begin c := Blue; Output.Add(IntToStr(Ord(c))); "
     "if c > Red then Output.Add('after red'); c := Succ(Red); if c = Green then Output.Add('green') end.",
     "2|after red|green"},
    {"sets_of_small_ranges",
     "type TDigits = set of 0..9; var s: TDigits; i: integer; r: string; begin s := [1, 3..5]; s := s + [8]; "
     "s := s - "
     "[4]; r := ''; for i := 0 to 9 do if i in s then r := r + IntToStr(i); Output.Add(r); if 'x' in "
     "['a'..'z'] then "
     "Output.Add('letter') end.",
     "1358|letter"},
    {"set_of_enumeration",
     "type TDay = (Mon, Tue, Wed); TDays = set of TDay; var d: TDays; begin d := [Mon, Wed]; "
     "if (Tue in d) or not (Wed in d) then Output.Add('wrong') else Output.Add('right') end.",
     "right"},
    {"constants_and_typed_constants",
     "const N = 3; Name = 'beam'; Factors: array[1..3] of double = (1.35, 1.5, 1.0); begin Output.Add(Name + "
     "IntToStr(N) + FloatToStr(Factors[2])) end.",
     "beam31.5"},
    {"subrange_types_check_their_range",
     "type TSmall = 1..5; var s: TSmall; begin s := 5; Output.Add(IntToStr(s)); s := 6 end.",
     "error: Range check error: 6 is outside 1..5 (ERANGEERROR) (Unit1, line 1, column 75)"},
    {"precedence",
     "begin Output.Add(IntToStr(2 + 3 * 4 - 10 div 3 mod 2)); Output.Add(FloatToStr(7 / 2)) end.", "13|3.5"},
    {"relational_binds_loosest", "begin if (1 < 2) and (3 > 2) then Output.Add('yes') end.", "yes"},
    {"short_circuit_evaluation",
     "var n: integer; function Boom: boolean; begin raise Exception.Create('evaluated') end; begin n := 0; "
     "if (n <> 0) "
     "and (10 div n > 1) then Output.Add('no'); if (n = 0) or Boom then Output.Add('short') end.",
     "short"},
    {"integer_bit_operators",
     "begin Output.Add(IntToStr((12 and 10) + (12 or 3) + (5 xor 1) + (1 shl 4) + (256 shr 4))) end.", "59"},
    {"unary_minus_and_not",
     "var i: integer; begin i := -(-3); Output.Add(IntToStr(-i) + IntToStr(not 0)) end.", "-3-1"},
    {"typecasts", "begin Output.Add(IntToStr(Integer('A')) + Char(66) + IntToStr(Ord(Boolean(1)))) end.",
     "65B1"},
    {"mixed_integer_and_real_arithmetic",
     "var x: double; begin x := 3 + 0.5 * 2; Output.Add(FloatToStr(x)) end.", "4"},
    {"real_cannot_go_into_an_integer", "var i: integer; begin i := 2.5 end.",
     "error: Incompatible types: a real value cannot be stored in an integer (use Round or Trunc) "
     "(ECONVERTERROR) "
     "(Unit1, line 1, column 23)"},
};

// Rows are named after a library routine, though some use others as well: Low also checks High.
// Several pin an edge. Round takes halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// IncMonth from 31 January 2024 stops at 29 February. Copy past the end gives what is there, or
// nothing. Pos gives 0 when nothing is found, so 4 and 0 print as "40". StrToInt reads $10 as
// hexadecimal 16, and 123 + 16 = 139. Random has no fixed sequence to compare, so its row counts
// values out of range and expects none.
const Case kLibrary[] = {
    {"Abs", "begin Output.Add(IntToStr(Abs(-7)) + ' ' + FloatToStr(Abs(-2.5))) end.", "7 2.5"},
    {"ArcTan", "begin Output.Add(FormatFloat('0.000000', ArcTan(1) * 4)) end.", "3.141593"},
    {"Chr", "begin Output.Add(Chr(72) + Chr(105)) end.", "Hi"},
    {"Copy",
     "begin Output.Add(Copy('Eurocode', 5, 4) + '|' + Copy('abc', 2, 100) + '|' + Copy('abc', 9, 1)) end.",
     "code|bc|"},
    {"Cos", "begin Output.Add(FormatFloat('0.0000', Cos(pi / 3))) end.", "0.5000"},
    {"Date", "begin Output.Add(DateToStr(Date)) end.", "15/03/2024"},
    {"DateTimeToStr",
     "begin Output.Add(DateTimeToStr(EncodeDate(2023, 12, 1) + EncodeTime(9, 5, 7, 0))) end.",
     "01/12/2023 09:05:07"},
    {"DateToStr", "begin Output.Add(DateToStr(EncodeDate(2001, 7, 4))) end.", "04/07/2001"},
    {"DayOfWeek", "begin Output.Add(IntToStr(DayOfWeek(EncodeDate(2024, 3, 17)))) end.", "1"},
    {"Dec",
     "var i: integer; c: char; begin i := 10; Dec(i); Dec(i, 4); c := 'd'; Dec(c); Output.Add(IntToStr(i) + "
     "c) end.",
     "5c"},
    {"DecodeDate",
     "var y, m, d: word; begin DecodeDate(EncodeDate(1999, 12, 31), y, m, d); Output.Add(IntToStr(y) + '-' "
     "+ IntToStr(m) + '-' + IntToStr(d)) end.",
     "1999-12-31"},
    {"DecodeTime",
     "var h, n, s, ms: word; begin DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, ms); "
     "Output.Add(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms)) end.",
     "13:45:30.250"},
    {"Delete", "var s: string; begin s := 'steel beam'; Delete(s, 1, 6); Output.Add(s) end.", "beam"},
    {"EncodeDate", "begin Output.Add(FloatToStr(EncodeDate(2000, 1, 1))) end.", "36526"},
    {"EncodeTime", "begin Output.Add(FloatToStr(EncodeTime(6, 0, 0, 0))) end.", "0.25"},
    {"Exp", "begin Output.Add(FormatFloat('0.00000', Exp(1))) end.", "2.71828"},
    {"FloatToStr",
     "begin Output.Add(FloatToStr(1.5) + ' ' + FloatToStr(100) + ' ' + FloatToStr(1E20) + ' ' + "
     "FloatToStr(-0.001)) end.",
     "1.5 100 1E+20 -0.001"},
    {"Format",
     "begin Output.Add(Format('%d kN at %.2f m, %s; %5d|%-4s|%x', [12, 3.14159, 'ok', 42, 'ab', 255])) end.",
     "12 kN at 3.14 m, ok;    42|ab  |FF"},
    {"FormatDateTime",
     "begin Output.Add(FormatDateTime('dddd d mmmm yyyy, h:nn am/pm', EncodeDate(2024, 3, 15) + "
     "EncodeTime(14, 5, 0, 0))) end.",
     "Friday 15 March 2024, 2:05 pm"},
    {"FormatFloat",
     "begin Output.Add(FormatFloat('0.00', 2.346) + ' ' + FormatFloat('#,##0.0', 1234567.89) + ' ' + "
     "FormatFloat('#0', 0.4) + ' ' + FormatFloat('0.000E+00', 12345.6) + ' ' + FormatFloat('#.##', 1.5) + "
     "' ' + FormatFloat('0.0 \"kN\"', -3.26)) end.",
     "2.35 1,234,567.9 0 1.235E+04 1.5 -3.3 kN"},
    {"Frac", "begin Output.Add(FloatToStr(Frac(3.75)) + ' ' + FloatToStr(Frac(-2.5))) end.", "0.75 -0.5"},
    {"Inc", "var i: integer; begin i := 1; Inc(i); Inc(i, 10); Output.Add(IntToStr(i)) end.", "12"},
    {"IncMonth",
     "begin Output.Add(DateToStr(IncMonth(EncodeDate(2024, 1, 31), 1)) + ' ' + "
     "DateToStr(IncMonth(EncodeDate(2024, 3, 15), -3))) end.",
     "29/02/2024 15/12/2023"},
    {"InputQuery",
     "var s: string; begin s := 'old'; if InputQuery('Span', 'Length', s) then Output.Add('got ' + s); if "
     "InputQuery('Span', 'Again', s) then Output.Add('again ' + s); if not InputQuery('Span', 'Third', s) "
     "then Output.Add('cancelled ' + s) end.",
     "got 6.5|again 21|cancelled 21"},
    {"Insert", "var s: string; begin s := 'UB'; Insert('203x133x25 ', s, 1); Output.Add(s) end.",
     "203x133x25 UB"},
    {"Int", "begin Output.Add(FloatToStr(Int(7.9)) + ' ' + FloatToStr(Int(-7.9))) end.", "7 -7"},
    {"IntToHex", "begin Output.Add(IntToHex(255, 4) + ' ' + IntToHex(3054, 1)) end.", "00FF BEE"},
    {"IntToStr", "begin Output.Add(IntToStr(-42)) end.", "-42"},
    {"IsLeapYear",
     "begin if IsLeapYear(2000) and not IsLeapYear(1900) and IsLeapYear(2024) then Output.Add('ok') end.",
     "ok"},
    {"Length",
     "var a: array[3..7] of integer; begin Output.Add(IntToStr(Length('span')) + IntToStr(Length(a))) end.",
     "45"},
    {"Ln", "begin Output.Add(FormatFloat('0.0000', Ln(10))) end.", "2.3026"},
    {"Low",
     "var a: array[-2..2] of integer; begin Output.Add(IntToStr(Low(a)) + ' ' + IntToStr(High(a)) + ' ' + "
     "IntToStr(Low(Byte))) end.",
     "-2 2 0"},
    {"LowerCase", "begin Output.Add(LowerCase('EN 1993-1-1')) end.", "en 1993-1-1"},
    {"Now", "begin Output.Add(FormatDateTime('yyyy-mm-dd hh:nn:ss', Now)) end.", "2024-03-15 10:30:45"},
    {"Odd", "begin if Odd(3) and not Odd(4) then Output.Add('ok') end.", "ok"},
    {"Ord",
     "type TK = (ka, kb, kc); begin Output.Add(IntToStr(Ord('a')) + IntToStr(Ord(kc)) + IntToStr(Ord(true))) "
     "end.",
     "9721"},
    {"Pos", "begin Output.Add(IntToStr(Pos('x', '203x133')) + IntToStr(Pos('z', 'abc'))) end.", "40"},
    {"Random",
     "var i, bad: integer; x: double; begin bad := 0; for i := 1 to 1000 do begin if (Random(6) < 0) or "
     "(Random(6) > 5) then bad := bad + 1; x := Random; if (x < 0) or (x >= 1) then bad := bad + 1 end; "
     "Output.Add(IntToStr(bad) + IntToStr(Random(1))) end.",
     "00"},
    {"ReadLn",
     "var s: string; n: integer; begin ReadLn(s); ReadLn(n); Output.Add(s + ' ' + IntToStr(n * 2)) end.",
     "6.5 42"},
    {"Round",
     "begin Output.Add(IntToStr(Round(2.4)) + IntToStr(Round(2.6)) + IntToStr(Round(-2.6)) + "
     "IntToStr(Round(2.5)) "
     "+ IntToStr(Round(3.5))) end.",
     "23-324"},
    {"ShowMessage", "begin ShowMessage('Done'); Output.Add('after') end.", "after"},
    {"Sin", "begin Output.Add(FormatFloat('0.0000', Sin(pi / 6))) end.", "0.5000"},
    {"Sqr", "begin Output.Add(IntToStr(Sqr(12)) + ' ' + FloatToStr(Sqr(1.5))) end.", "144 2.25"},
    {"Sqrt", "begin Output.Add(FloatToStr(Sqrt(2.25))) end.", "1.5"},
    {"StrToDate", "begin Output.Add(FormatDateTime('yyyy mm dd', StrToDate('25/12/2023'))) end.",
     "2023 12 25"},
    {"StrToDateTime",
     "begin Output.Add(FormatDateTime('dd.mm.yyyy hh:nn', StrToDateTime('01/02/2024 16:20:00'))) end.",
     "01.02.2024 16:20"},
    {"StrToFloat", "begin Output.Add(FloatToStr(StrToFloat(' 2.75 ') * 2)) end.", "5.5"},
    {"StrToInt", "begin Output.Add(IntToStr(StrToInt('123') + StrToInt('$10'))) end.", "139"},
    {"StrToIntDef",
     "begin Output.Add(IntToStr(StrToIntDef('12a', -1)) + IntToStr(StrToIntDef('8', -1))) end.", "-18"},
    {"StrToTime", "begin Output.Add(FormatDateTime('hh:nn:ss', StrToTime('7:08:09 pm'))) end.", "19:08:09"},
    {"Time", "begin Output.Add(TimeToStr(Time)) end.", "10:30:45"},
    {"TimeToStr", "begin Output.Add(TimeToStr(EncodeTime(8, 3, 1, 0))) end.", "08:03:01"},
    {"Trim", "begin Output.Add('[' + Trim('  a b  ') + ']') end.", "[a b]"},
    {"TrimLeft", "begin Output.Add('[' + TrimLeft('  a b  ') + ']') end.", "[a b  ]"},
    {"TrimRight", "begin Output.Add('[' + TrimRight('  a b  ') + ']') end.", "[  a b]"},
    {"Trunc", "begin Output.Add(IntToStr(Trunc(9.99)) + IntToStr(Trunc(-9.99))) end.", "9-9"},
    {"UpperCase", "begin Output.Add(UpperCase('ok')) end.", "OK"},
    {"Write", "begin Write('a'); Write('b', 1); WriteLn; Write(2.5:6:2, '|', 7:3) ; WriteLn end.",
     "ab1|  2.50|  7"},
    {"WriteLn", "var x: double; begin x := 1 / 3; WriteLn('x = ', x:0:3); WriteLn('n', 12:5) end.",
     "x = 0.333|n   12"},
};

// Empty because the tests share no state: GoogleTest makes a new fixture object for each test, and
// the base class supplies GetParam, which hands the body its row. It exists as a type of its own
// so that the three tables can be attached to one test body.
class ScriptTable : public ::testing::TestWithParam<Case> {};

// Runs once for each row of each table attached below. The order of the locals matters: the clock
// and the locale are made before the runner and, as C++ destroys locals in reverse, they outlive
// it, so both hold for the whole life of the engine under test.
TEST_P(ScriptTable, GivesItsOutput) {
  // Date, Time and Now would give a different text at each run without a fixed moment. With this
  // one, the rows named after them expect 15/03/2024, 10:30:45 and 2024-03-15 10:30:45, so a
  // change here means changing those rows too. The object needs its name: an unnamed temporary
  // would be destroyed at the end of this statement, before the script runs.
  platform::ScopedClock clock({2024, 3, 15, 10, 30, 45, 0});
  // The expected texts are written with a point before the decimals and a comma between thousands,
  // as in 1,234,567.9 from the pattern #,##0.0. Fixing both keeps those texts from depending on
  // the settings of the machine that runs the tests.
  platform::ScopedLocale locale('.', ',');
  // A new runner for each row, so that variables, types, output lines and unused answers of one
  // script cannot reach the next, and the rows can run in any order or alone.
  scripttest::Runner r;
  // Answers for scripts that ask the user, taken from the front, and queued before Run because the
  // script asks while it runs. In the InputQuery row the first question gets 6.5 and the second
  // 21; the third finds the queue empty, counts as cancelled and leaves s at 21. ReadLn draws on
  // the same answers: 6.5 goes into a string, 21 into an integer that is doubled to 42. Rows that
  // ask nothing are not affected.
  r.host.inputs = {"6.5", "21"};
  // Run hands back a script's uncaught error as text instead of throwing it, so rows that expect
  // an error go through the same comparison as the others. The match is exact, blanks and letter
  // case included. The source is printed when the texts differ, because the test's name alone does
  // not show which program ran.
  EXPECT_EQ(r.Run(GetParam().source), GetParam().expected) << GetParam().source;
}

// Without a name function GoogleTest would number the cases, and a row inserted in the middle
// would rename those after it. With it, a test is called, for example,
// script_statements/ScriptTable.GivesItsOutput/recursion, and can be picked by that name. A name
// with a character GoogleTest does not accept, or a second one alike in the same table, stops the
// test program with an error at registration.
std::string CaseName(const ::testing::TestParamInfo<Case>& i) { return i.param.name; }

// ValuesIn takes the whole array with its length, so a new row needs no count to be kept up to
// date. The rows are copied, but their pointers lead to string literals, which last as long as the
// program.
INSTANTIATE_TEST_SUITE_P(script_statements, ScriptTable, ::testing::ValuesIn(kStatements), CaseName);
INSTANTIATE_TEST_SUITE_P(script_types, ScriptTable, ::testing::ValuesIn(kTypes), CaseName);
// Library rows pass through the same body, so the fixed clock, the separators and the queued
// answers reach them too; this is the table that relies on all three.
INSTANTIATE_TEST_SUITE_P(script_library, ScriptTable, ::testing::ValuesIn(kLibrary), CaseName);

}  // namespace
