#pragma once
// Small text and number routines used all over the program.
//
// Texts are UTF-8 std::string; positions are 1-based byte positions, 0 meaning
// "not found". Two number-text formats live side by side: the local format
// (what the user sees and types, separators from platform::Locale()) and the
// file format ("." decimal point, never a thousands separator).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Number to text (local format unless "Dot" is in the name).
std::string FloatToStrDP(int Digits, bool Thousands, double X);
// The number FloatToStrDP(Digits, ..., X) writes, as whole units of
// 10^-Digits with its sign, for an X it writes without the long way round
// (|X| from 1e-7 to below 1e14, or 0, and at most 19 digits); false otherwise.
bool FixedUnits(double X, int Digits, std::uint64_t& Units, bool& Negative);
std::string FloatToStrTrim(int Digits, bool Thousands, double X);
std::string FloatToStrMax3DP(double X);
// At least MinDigits decimals, or as many more (up to six) as give X back
// within the rounding of a sum of Singles: a value handed on whole, never a
// rounding of it.
std::string FloatToStrWhole(int MinDigits, float X);
std::string FloatToStrPad(int Width, int Digits, double X);
std::string FloatToDotStrPad(int Width, int Digits, double X);
std::string FloatToDotStrDP(int Digits, bool Thousands, double X);
std::string MaxIntToStr(int A, int B);
int AutoDecimals(float X);

// Text to number and format conversion.
std::string DotSeparatedStr(const std::string& S);
// Throws platform::Exception("SysSeparatedStr invalid parameter: " + S) when S holds a comma.
std::string SysSeparatedStr(const std::string& S);
// The same into Out, which keeps its room; on a comma Out is left as it was.
void SysSeparatedStrInto(std::string_view S, std::string& Out);
// An expression of a file in the local format. The file format never writes a
// comma, and one cannot be told from a decimal comma, so such a text is kept
// as it stands for the evaluator to refuse rather than losing the whole item.
std::string SysSeparatedExpr(const std::string& S);
// A field's expression for a file: its decimal separator a point. Nothing
// else is taken out: a text holding a point where the separator is a comma,
// or a comma where it is a point, is written as typed, so that it reads back
// as it reads now (a thousands separator dropped would make "15,0" 150).
std::string DotSeparatedExpr(const std::string& S);
// The same into Out, which keeps its room.
void SysSeparatedExprInto(std::string_view S, std::string& Out);
double StrToFloatLoose(const std::string& S);
double DotStrToFloat(std::string_view S);
// A number as a project file writes it ("." for the decimals, an optional
// "-" and exponent) and nothing else: false (Value 0) for a text that holds
// more ("7.3abc"), none, or a number out of range ("1e999").
bool ReadDotNumber(std::string_view S, double& Value);
// Throws platform::EIntOverflow when the digits exceed the int range.
int StrToIntLoose(const std::string& S);
int StrToIntOrZero(const std::string& S);
bool IsDigitsOnly(const std::string& S);
bool CheckNumStr(std::string& S, int Digits, float Min, float Max);

// Character search.
bool CharInStr(char Ch, const std::string& S);
int CharPos(char Ch, const std::string& S);
int CharPosFrom(char Ch, const std::string& S, int From);
int LastCharPos(char Ch, const std::string& S);
int CharCount(char Ch, const std::string& S);
int NthCharPos(char Ch, int N, const std::string& S);
// '\0' for an empty text. Inline: asked of every load text at each reset.
inline char FirstChar(const std::string& S) { return S.empty() ? '\0' : S.front(); }
char LastChar(const std::string& S);

// Editing; each returns a new text.
std::string ReplaceAll(const std::string& Find, const std::string& Repl, const std::string& S);
std::string ReplaceChar(char FromCh, char ToCh, const std::string& S);
std::string RemoveChar(char Ch, const std::string& S);
// ReplaceAll on S itself, made only where Find occurs: a text that holds
// none of it is neither copied nor made again.
void ReplaceAllIn(std::string& S, std::string_view Find, std::string_view Repl);
std::string TrimLeftChar(char Ch, const std::string& S);
std::string TrimRightChar(char Ch, const std::string& S);
std::string TrimChar(char Ch, const std::string& S);
std::string TrimLeadingSpaces(const std::string& S);
std::string Trim(const std::string& S);  // blanks and control characters from both ends
// Len counts characters (UTF-8 code points), so columns line up with "£" or "²".
std::string PadRight(const std::string& S, int Len, char Ch = ' ');
std::string PadLeft(const std::string& S, int Len, char Ch = ' ');
// The last N bytes, widened to the start of a character that N would cut.
std::string RightChars(const std::string& S, int N);
void SwapStr(std::string& A, std::string& B);
std::string PlainLowerKey(const std::string& S);
std::string AlphaNumOnly(const std::string& S);
std::string PluralS(int N);
std::string SafeFileName(const std::string& S);
std::string UpperCase(const std::string& S);  // ASCII letters only
std::string LowerCase(const std::string& S);
// Whether an XML declaration (the text before its "?>") names an 8-bit Latin
// encoding, the one kind the reader converts: read as Windows-1252.
bool DeclaresWindows1252(const std::string& Declaration);
bool SameText(std::string_view A, std::string_view B);  // ASCII case-insensitive
// Exactly the same characters. The texts compared are short (a load's), and
// every load is compared with its last reading at each analysis: eight bytes
// at a time in place, no library call.
inline bool SameChars(const std::string& A, const std::string& B) {
  const std::size_t n = A.size();
  if (n != B.size()) return false;
  const char* a = A.data();
  const char* b = B.data();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Fields and words. Words are separated by blanks (spaces and control characters).
void SplitFields4(const std::string& S, std::string& P1, std::string& P2, std::string& P3, std::string& P4,
                  char Sep);
int CommaFieldCount(const std::string& S);
std::string CommaField(const std::string& S, int N);
std::string AfterLastComma(const std::string& S);
std::string CutField(std::string& S, char Sep);
int CutIntField(std::string& S);
std::string FirstWords(int N, const std::string& S);
std::string CutFirstWords(int N, std::string& S);
int WordCount(const std::string& S);

// Numbers.
float LinInterp(float X1, float Y1, float X2, float Y2, float X);
double LinInterpD(double X1, double Y1, double X2, double Y2, double X);
bool InRange(long double X, long double Lo, long double Hi);
bool ClampInt(int& V, int Lo, int Hi);

// Reversible text scrambler (not encryption).
std::string EncodeWrapped(const std::string& T);
std::string DecodeWrapped(const std::string& E);

// Shared two-entry texts, indexed by a Boolean.
extern const char* const YesNoText[2];     // Booleans in project files: "N", "Y"
extern const char* const PassFailText[2];  // verdict ending a tested calculation line
extern const char* const (&OKFailText)[2];
// The verdict for a check; a comparison with a value that is not a number passes,
// so callers pass the comparison's own result.
std::string PassFailSuffix(bool Passes);
// "" for one, "s" for more than one.
std::string PluralSuffix(bool MoreThanOne);
bool StartsWithBang(const std::string& S);

// Notes are plain text or a Pascal script.
enum TNoteFormat { nfText = 0, nfPascal = 1 };

namespace platform {
class TStringList;
}
// True when the notes are a script: a non-blank line that, upper-cased and
// trimmed, starts with "//", holds ":=" after its first character, or holds
// "OUTPUT.ADD". False for no list.
bool IsScriptText(const platform::TStringList* Notes);

// ---- UTF-8

// Appends code point C in UTF-8.
void AppendUtf8(std::string& Out, char32_t C);
// The byte length of the well-formed UTF-8 character at byte I of S, or 0
// where none starts: a stray or missing continuation byte, an overlong form
// (F0 8E 80 84 is U+E004 in four bytes), a surrogate or a code point past
// U+10FFFF.
std::size_t Utf8CharLenAt(std::string_view S, std::size_t I);
// Where the first byte stands that is no part of a well-formed UTF-8
// character; npos when the whole text is valid UTF-8.
std::size_t InvalidUtf8At(std::string_view S);
// The text with each byte that is no part of a well-formed character
// replaced by U+FFFD: a valid text to show what was received.
std::string ValidUtf8(std::string_view S);
// UTF-16 bytes (without their byte-order mark) in UTF-8; a lone surrogate
// becomes U+FFFD and a last odd byte is dropped.
std::string Utf16ToUtf8(const std::string& Bytes, bool BigEndian);
