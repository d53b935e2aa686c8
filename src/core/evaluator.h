#pragma once
// The expression evaluator behind every numeric input field: products and sums,
// ½ and ¼, "no." counts, square roots, trigonometry in degrees, comparisons and
// IF ... THEN ... ELSE. A wrong text goes to the correction dialog (through the
// user-interaction seam) until the user gives one that evaluates.
//
// Texts are UTF-8 and use the local decimal separator (platform::Locale()).
// A text starting with "#" is a reaction reference: callers resolve those
// themselves and never hand them here.

#include <string>
#include <vector>

// Error codes of the correction dialog's messages.
enum TExprError : int {
  eeStartsWithOperator = 0,
  eeEndsWithOperator = 1,
  eeDivisionByZero = 2,
  eeMultiplePoints = 3,
  eeConsecutiveOperators = 4,
  eeMissingOpen = 6,
  eeMissingClose = 7,
  eeNegativeRoot = 9,
  eeOutOfRange = 10,
  eeUpperCaseO = 11,
  eeInvalidChar = 12,
  eeBadExpression = 13,  // any other failure; Detail is the text itself
  eeNotALength = 14,     // a number followed by letters that are no unit of length
  eeNotALoad = 15,       // letters in a load that are no unit of it and no number
  eeWrongQuantity = 16,  // a text of another quantity than its field's; Detail says which
};

// Bits of ExpressionSyntaxFlags.
constexpr unsigned esfEndsWithOperator = 0x02;
constexpr unsigned esfMultiplePoints = 0x08;
constexpr unsigned esfMoreClosing = 0x40;
constexpr unsigned esfMoreOpening = 0x80;

// The value of a field's text. A blank text or "N/A" gives 0, a plain number is
// read directly; anything else is computed, and on an error the correction
// dialog lets the user change Expr (at most MaxLen characters; MaxLen <= 0: no
// limit) and the text is tried again. Expr changes exactly when the user
// corrected it. When the user cancels the dialog, Expr is restored, the result
// is 0 and LastExpressionCancelled() is true.
double EvaluateExpression(std::string& Expr, int MaxLen);

// True when the last EvaluateExpression ended in a cancelled correction dialog.
bool LastExpressionCancelled();

// The value of a field's text without asking anything: false (Value 0) for a
// blank, "N/A" or a text that does not evaluate. For what a window shows as
// the user types.
bool TryEvaluateExpression(const std::string& Expr, double& Value);

// The longest a span or an effective length may be, in metres: far beyond any
// member of a building, so that a text read as more is refused, not designed.
inline constexpr double MaxMemberLengthM = 1000;

// The unit a length field holds its value in.
enum class TLengthUnit { Millimetres, Metres };

// The value of a length field's text in the field's own unit. A number typed
// with "mm", "cm" or "m" (any case, with or without a blank, "m." too, or the
// words in full) is read in that unit; a number followed by letters that are
// no unit of length, none of the evaluator's words and none of Words (such as
// "L" where the caller reads a factor of a length) makes the text unreadable,
// so that "3.5 ft" is never read as 3.5 of the field's unit. False (Value 0)
// for a blank, "N/A" or a text that does not evaluate.
bool TryEvaluateLength(const std::string& Text, TLengthUnit Unit, double& Value,
                       const std::vector<std::string>& Words = {});

// The same for a field being applied: an unreadable text goes to the
// correction dialog until the user gives one that reads, as with
// EvaluateExpression (Expr, MaxLen and LastExpressionCancelled alike).
double EvaluateLength(std::string& Expr, TLengthUnit Unit, int MaxLen,
                      const std::vector<std::string>& Words = {});

// The value of a load field's text in the field's own units (kN, kN/m or
// kN/m2, lengths in metres). "kN" after a number, alone or over "m", "m2" or
// "m3" ("10 kN/m", "2.5kN/m2"), is the field's own unit; a length, area or
// volume typed with a unit of length ("150mm x 24", "3 m2 x 2.5") means
// that unit. Letters that are none of these, none of the evaluator's words
// and none of Words ("nan", "inf", "abc", "10 lb", "10 N") make the text
// unreadable: it is never read as 0. False (Value 0) for a blank, "N/A" or a
// text that does not evaluate.
bool TryEvaluateLoadText(const std::string& Text, double& Value, const std::vector<std::string>& Words = {});

// The same for a load being applied: an unreadable text goes to the
// correction dialog until the user gives one that reads, as with
// EvaluateExpression (Expr, MaxLen and LastExpressionCancelled alike).
double EvaluateLoadText(std::string& Expr, int MaxLen, const std::vector<std::string>& Words = {});

// What a field holds, in the program's units: kN, kN/m, kN/m2, kNm, m, a
// number with no unit, or a stress in N/mm2 ("N/mm2" and "MPa" typed with it).
enum class TQuantity { Force, LineLoad, AreaLoad, Moment, Length, Ratio, Stress };

// The value of a field's text as the quantity it holds. A number with no unit
// is in the field's own unit; one typed with a unit is read in it: "kN" alone
// or over "m", "m2" or "m3", "kNm", and "mm", "cm", "m", "m2", "m3" (a length
// comes in metres). The whole text must come to the field's quantity, so that
// "40 kN/m" is no force and "10 kN/m2" no line load until it is multiplied by
// a width ("5 kN/m2 x 2 m"); in a load, a length is the size of what a plain
// number of load is spread over ("150mm x 24"), and a length alone ("10 mm")
// is no load. Letters that are no unit ("abc", "nan", "10 lb", "10 N"), a
// number too large and a comma that is not the user's separator are
// unreadable. False (Value 0) for a blank, "N/A" or a text that does not read;
// Why then says why (empty for a blank).
bool TryEvaluateQuantity(const std::string& Text, TQuantity Q, double& Value, std::string* Why = nullptr,
                         const std::vector<std::string>& Words = {});

// The same for a field being applied: a text that does not read goes to the
// correction dialog with its reason until the user gives one that reads, as
// with EvaluateExpression (Expr, MaxLen and LastExpressionCancelled alike).
double EvaluateQuantity(std::string& Expr, TQuantity Q, int MaxLen,
                        const std::vector<std::string>& Words = {});

// What is wrong with a text read as Q, to follow the text: "" when it reads
// (or is a blank or "N/A"), "is not a number", or the quantity it is and
// what the field takes ("is a moment: a force takes kN").
std::string QuantityProblem(const std::string& Text, TQuantity Q);

// What a field of the quantity takes: "a force takes kN".
std::string QuantityTakes(TQuantity Q);

// Rewrites a field's text into the evaluator's internal form: upper case, units
// and blanks removed, words and comparisons turned into operator characters.
void PrepareExpression(std::string& Expr);

// Shows the correction dialog for an error code; on OK, Expr becomes the
// corrected text (cut to MaxLen characters) and the result is true. MarkAt is
// where the "<B>" marking the offending part starts in Detail; any other "<B>"
// in it is the user's own text.
bool ShowExpressionError(int ErrCode, const std::string& Detail, std::string& Expr, int MaxLen,
                         std::size_t MarkAt = std::string::npos);

// A plain number: an optional leading "-", then only digits and at most one
// local decimal separator (a lone "-" counts). False for an empty text.
bool IsNumberText(const std::string& Text);

// After an optional leading "-", more than one local decimal separator or any
// character other than digits, blanks and the separator. False for an empty
// text and for a lone "-".
bool IsExpressionText(const std::string& Text);

// The trimmed text + " = " for an expression that does not start with "#";
// otherwise "". Calculation sheets print it before the evaluated value.
std::string ExprEqualsPrefix(const std::string& Text);

// Syntax bits (esf...) of the prepared text; 0 when none.
unsigned ExpressionSyntaxFlags(const std::string& Text);

bool IsWholeNumber(float X);
