/*
 * Recognises the "<x>" tags of sheet lines in two dialects, viewer and pane, and turns lines into
 * plain text, tokens, tab stops and lengths. Plain text and splitting find tags through
 * TagCharLenAt, while a line's first character tells definitions, markers and directives apart.
 * The two prepare functions strip what is not shown and write tab stops into an array the caller
 * owns, so lines must be prepared in order for a line to meet the stops set above it. Foreign text
 * enters through SheetText, whose joiners the plain-text conversions take out again.
 */
#include "model/markup.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/string_list.h"

// Some entries are several bytes long, so code that steps over a tag must use the length
// TagCharLenAt gives and not assume three bytes.
const char* const MarkupTagChars[42] = {"-",        "n",
                                        "e",        "s",
                                        "h",        "r",
                                        "!",        "@",
                                        "1",        "2",
                                        "3",        "4",
                                        "5",        "6",
                                        "7",        "8",
                                        "9",        "c",
                                        "O",        "o",
                                        "U",        "u",
                                        "B",        "b",
                                        "I",        "i",
                                        "/",        "\\",
                                        "<",        ">",
                                        "\xC2\xAC", "*",
                                        "]",        "}",
                                        "`",        "#",
                                        "$",        "\xE2\x80\x93",
                                        "'",        "\xC2\xA8",
                                        "g",        "\xC2\xBD"};

// The pane knows "P" but not "1", "#", "$" or "g", so those stay as text when a pane line is
// split. A repeated entry has no effect, as the lookup stops at the first match.
const char* const PaneTagChars[39] = {"n",  "e",
                                      "s",  "h",
                                      "r",  "!",
                                      "@",  "2",
                                      "3",  "4",
                                      "5",  "6",
                                      "7",  "8",
                                      "9",  "c",
                                      "O",  "o",
                                      "U",  "u",
                                      "B",  "b",
                                      "I",  "i",
                                      "P",  "-",
                                      "-",  "/",
                                      "\\", "<",
                                      ">",  "\xC2\xAC",
                                      "*",  "]",
                                      "}",  "}",
                                      "`",  "\xE2\x80\x93",
                                      "'"};

namespace {

// Code point and byte length of the UTF-8 character at byte I. A stray byte
// counts as one character of its own value.
char32_t DecodeAt(const std::string& S, std::size_t I, int& Len) {
  // Read unsigned, since a plain char may be negative and would fail the range tests below.
  const auto b = static_cast<unsigned char>(S[I]);
  auto cont = [&](std::size_t k) {
    return k < S.size() && (static_cast<unsigned char>(S[k]) & 0xC0) == 0x80;
  };
  if (b < 0x80) {
    Len = 1;
    return b;
  }
  // A lead byte counts only when its continuation bytes follow inside the string, so a cut-off
  // character is never read past the end. The bytes C2 B2 give (2 << 6) | 0x32, which is 0xB2.
  if ((b & 0xE0) == 0xC0 && cont(I + 1)) {
    Len = 2;
    return (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(S[I + 1]) & 0x3F);
  }
  if ((b & 0xF0) == 0xE0 && cont(I + 1) && cont(I + 2)) {
    Len = 3;
    return (char32_t(b & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(S[I + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(S[I + 2]) & 0x3F);
  }
  if ((b & 0xF8) == 0xF0 && cont(I + 1) && cont(I + 2) && cont(I + 3)) {
    Len = 4;
    return (char32_t(b & 0x07) << 18) | (char32_t(static_cast<unsigned char>(S[I + 1]) & 0x3F) << 12) |
           (char32_t(static_cast<unsigned char>(S[I + 2]) & 0x3F) << 6) |
           (static_cast<unsigned char>(S[I + 3]) & 0x3F);
  }
  // Len is at least 1 on every path, which is what lets the loops that advance by it come to an
  // end.
  Len = 1;
  return b;
}

int CharCountUtf8(const std::string& S) {
  int n = 0;
  for (std::size_t i = 0; i < S.size();) {
    int len = 1;
    DecodeAt(S, i, len);
    i += static_cast<std::size_t>(len);
    ++n;
  }
  return n;
}

// Removes the first two characters (a marker and its count or item character).
std::string DropTwoChars(const std::string& S) {
  // Counts characters and not bytes, because the count after a marker is itself a character code
  // and takes two or more bytes from 128 on. A shorter string gives an empty result.
  std::size_t i = 0;
  for (int k = 0; k < 2 && i < S.size(); ++k) {
    int len = 1;
    DecodeAt(S, i, len);
    i += static_cast<std::size_t>(len);
  }
  return S.substr(i);
}

bool StartsWith(const std::string& S, const char* P) { return S.rfind(P, 0) == 0; }

bool Contains(const std::string& S, const char* P) { return S.find(P) != std::string::npos; }

// Pixel positions round halves to the even neighbour.
int RoundEven(double X) { return static_cast<int>(std::nearbyint(X)); }

// The position is 1-based so that 0 can mean "no tag"; in "ab<b>" it is 3.
int FirstTagPosIn(const std::string& S, TMarkupDialect D) {
  for (std::size_t i = 0; i < S.size(); ++i)
    if (S[i] == '<' && TagCharLenAt(S, i, D) > 0) return static_cast<int>(i) + 1;
  return 0;
}

char32_t FirstTagCharIn(const std::string& S, TMarkupDialect D) {
  const int p = FirstTagPosIn(S, D);
  if (p == 0) return 0;
  int len = 1;
  // The 1-based position of "<", used as a 0-based index, is already that of the character after
  // it.
  return DecodeAt(S, static_cast<std::size_t>(p), len);
}

// Scanning from the end, every tag is removed, so that text joined by a
// removal can form a tag of its own ("<<e>b>" loses both).
std::string RemoveTagsFromEnd(std::string S, TMarkupDialect D) {
  if (S.size() < 3) return S;
  // The first index tried is size - 3, the last place where "<x>" still fits; the size test above
  // keeps the subtraction from wrapping. In "<<e>b>" the tag at 1 goes first, leaving "<b>", which
  // is then found at 0.
  for (std::size_t i = S.size() - 2; i-- > 0;) {
    if (S[i] != '<') continue;
    const int n = TagCharLenAt(S, i, D);
    if (n > 0) S.erase(i, static_cast<std::size_t>(n) + 2);
  }
  return S;
}

// Shared middle of both conversions; Caret puts "^" before other digits.
std::string PlainTextSteps(std::string S, bool Caret, TMarkupDialect D) {
  // Two characters cannot hold a tag, which needs at least "<", one character and ">".
  if (CharCountUtf8(S) <= 2) return S;
  // Every line of a sheet comes through here when it is laid out: a step with
  // nothing to change copies nothing.
  if (S.find('<') == std::string::npos) return S;
  // Digit tags are turned into text before RemoveTagsFromEnd runs, which would otherwise delete
  // those its dialect lists together with their digits. Squares and cubes have characters of their
  // own, so "m<2>" ends in a raised 2 whatever Caret says.
  ReplaceAllIn(S, "<2>", "\xC2\xB2");
  ReplaceAllIn(S, "<3>", "\xC2\xB3");
  if (S.size() >= 3) {
    for (std::size_t i = S.size() - 2; i-- > 0;) {
      // With Caret "x<5>" becomes "x^5", without it "x5". Going backwards keeps the indexes still
      // to be visited valid while the string shrinks.
      if (S[i] == '<' && S[i + 1] >= '0' && S[i + 1] <= '9' && S[i + 2] == '>') {
        if (Caret)
          S.replace(i, 3, std::string{'^', S[i + 1]});
        else
          S.replace(i, 3, std::string{S[i + 1]});
      }
    }
  }
  // From the first cut tag up to the next "<", tag and text are left out of the plain text. With
  // no later "<" the text after it stays.
  const std::size_t cut = S.find(tagPlainCut);
  if (cut != std::string::npos) {
    const std::size_t next = S.find('<', cut + 3);
    if (next != std::string::npos) S.erase(cut, next - cut);
  }
  // Replaced by a space before the tags go, or the words on both sides of the tab would run
  // together.
  ReplaceAllIn(S, tagNextTab, " ");
  return RemoveTagsFromEnd(S, D);
}

bool IsTabStopLineChars(const std::string& S) {
  if (S.empty() || S[0] != '!') return false;
  // strchr also finds the terminating zero of its list, so a zero byte in the line has to be
  // refused separately. A lone "!" passes as a tab line.
  for (std::size_t i = 1; i < S.size(); ++i)
    if (!std::strchr("0123456789 ,-", S[i]) || S[i] == '\0') return false;
  return true;
}

// One value of a "!" line, held to the widest stop so that its pixel position
// (and its magnitude) stays an int.
int TabStopValue(const std::string& Field) {
  return std::clamp(StrToIntOrZero(Field), -MaxTabStopChars, 1000 + MaxTabStopChars);
}

// One number holds both alignment and position: above 1000 is centred at V - 1000, below 0 is
// right-aligned at its magnitude, the rest is left-aligned. With Cw 8, 1020 gives centre 160, -30
// gives right 240 and 10 gives left 80; 1000 itself is still a left stop.
void SetStop(TTabInfo& T, int V, double Cw) {
  if (V > 1000) {
    T.TabAlign = TabCenter;
    T.TabX = RoundEven((V - 1000) * Cw);
  } else if (V < 0) {
    T.TabAlign = TabRight;
    T.TabX = RoundEven(std::abs(static_cast<double>(V)) * Cw);
  } else {
    T.TabAlign = TabLeft;
    T.TabX = RoundEven(V * Cw);
  }
}

}  // namespace

// ------------------------------------------------------------------ tags

namespace {

// The tag characters of a dialect by their first byte, in the order of its
// table, so that a tag is recognised without trying every one.
struct TTagsByFirstByte {
  // Holds pointers into the tag table, which must therefore outlive it; both tables used are
  // static. The stored length saves measuring the entry again at each lookup.
  std::array<std::vector<std::pair<const char*, std::size_t>>, 256> Of;
  template <std::size_t N>
  explicit TTagsByFirstByte(const char* const (&Tags)[N]) {
    for (const char* tc : Tags) Of[static_cast<unsigned char>(tc[0])].emplace_back(tc, std::strlen(tc));
  }
};

}  // namespace

// Answers the byte length of what stands between "<" and ">", or 0 when no tag of the dialect
// starts at I; the whole tag is thus the answer plus 2. The closing ">" must follow at once, so
// "<b" and "<bold>" are text.
int TagCharLenAt(const std::string& S, std::size_t I, TMarkupDialect Dialect) {
  if (I + 1 >= S.size() || S[I] != '<') return 0;
  // Built once, at the first call that gets here, and only read afterwards.
  static const TTagsByFirstByte viewer(MarkupTagChars), pane(PaneTagChars);
  const TTagsByFirstByte& tags = Dialect == mdViewer ? viewer : pane;
  for (const auto& [tc, n] : tags.Of[static_cast<unsigned char>(S[I + 1])])
    if (S.compare(I + 1, n, tc) == 0 && I + 1 + n < S.size() && S[I + 1 + n] == '>')
      return static_cast<int>(n);
  return 0;
}

int FirstTagPos(const std::string& S) { return FirstTagPosIn(S, mdViewer); }
char32_t FirstTagChar(const std::string& S) { return FirstTagCharIn(S, mdViewer); }
int PaneFirstTagPos(const std::string& S) { return FirstTagPosIn(S, mdPane); }
char32_t PaneFirstTagChar(const std::string& S) { return FirstTagCharIn(S, mdPane); }

bool IsTabStopLine(const std::string& S) { return IsTabStopLineChars(S); }
bool PaneIsTabStopLine(const std::string& S) { return IsTabStopLineChars(S); }

bool HasMarkupTag(const std::string& S) { return FirstTagPos(S) > 0; }

// A null list counts as one without tags.
bool LinesHaveMarkupTags(const platform::TStringList* L) {
  if (!L) return false;
  for (int i = L->Count() - 1; i >= 0; --i)
    if (HasMarkupTag((*L)[i])) return true;
  return false;
}

namespace {

constexpr std::string_view kJoiner = "\xE2\x81\xA0";  // U+2060, drawn as nothing

// What SheetText put in, taken out again once the tags are gone: a joiner
// after a "<", or before a "!", "#" or "€".
std::string WithoutSheetJoiners(std::string S) {
  if (S.find(kJoiner) == std::string::npos) return S;
  // Compacts in place: w never passes r, so S[r - 1] below still holds the character that stood
  // there before.
  std::size_t w = 0;
  for (std::size_t r = 0; r < S.size();) {
    const std::size_t next = r + kJoiner.size();
    // Joiners in other places belong to the text and stay. One at the very start is dropped
    // whatever follows it.
    if (S.compare(r, kJoiner.size(), kJoiner) == 0 &&
        (r == 0 || S[r - 1] == '<' ||
         (next < S.size() &&
          (S[next] == lpTabStops || S[next] == lpTabReset || S.compare(next, 3, lpPackedTabs) == 0)))) {
      r += kJoiner.size();
      continue;
    }
    S[w++] = S[r++];
  }
  S.resize(w);
  return S;
}

}  // namespace

std::string SheetText(std::string_view Text) {
  std::string out;
  // Room for a few joiners of three bytes each; more only cost a reallocation.
  out.reserve(Text.size() + 8);
  // A text that began a line would be read as a tab definition.
  if (!Text.empty() && (Text[0] == lpTabStops || Text[0] == lpTabReset || Text.substr(0, 3) == lpPackedTabs))
    out += kJoiner;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    // Control characters are line classes, directives and line breaks.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      out += ' ';
      continue;
    }
    // For the text "a<b>" the result is "a<", a joiner and "b>": the character after "<" is then
    // no tag character, and the line is shown as typed.
    out += c;
    // No "<" of the text opens a tag, whatever follows it; a text made so
    // already is left as it is.
    if (c == '<' && Text.substr(i + 1, kJoiner.size()) != kJoiner) out += kJoiner;
  }
  return out;
}

std::string MarkupToPlainText(const std::string& S) {
  std::string T = S;
  // A keep-together prefix goes and its text stays, while a line that only sets tabs has no text
  // at all. IsTabStopLine wants nothing but digits, spaces, commas and minus signs after the "!",
  // so "!note" is kept as text.
  if (!T.empty() && T[0] == lpKeepLines)
    T = DropTwoChars(T);
  else if (StartsWith(T, lpPackedTabs) || IsTabStopLine(T))
    T.clear();
  // The joiners go last: taken out earlier, they would let a "<" of the text form a tag and be
  // removed with it.
  return WithoutSheetJoiners(PlainTextSteps(T, true, mdViewer));
}

std::string PaneMarkupToPlainText(const std::string& S) {
  std::string T = S;
  // Unlike the viewer's conversion this also strips a page-break prefix, and digit tags leave the
  // bare digit without "^".
  if (!T.empty() && (T[0] == lpKeepLines || T[0] == lpPageBreak))
    T = DropTwoChars(T);
  else if (StartsWith(T, lpPackedTabs) || PaneIsTabStopLine(T))
    T.clear();
  return WithoutSheetJoiners(PlainTextSteps(T, false, mdPane));
}

std::string MarkupLinesToPlainText(const platform::TStringList& L) {
  std::string out;
  // The last line gets its CR LF too, so the text of a list that is not empty ends in a line
  // break.
  for (int i = 0; i < L.Count(); ++i) out += MarkupToPlainText(L[i]) + "\r\n";
  return out;
}

// Only deletes: "m<2>" becomes "m" here, while MarkupToPlainText keeps the raised 2.
std::string RemoveMarkupTags(const std::string& S) {
  return WithoutSheetJoiners(RemoveTagsFromEnd(S, mdViewer));
}

// Tag tokens hold the characters between the brackets and text tokens are never empty: "a<b>c"
// gives text "a", tag "b", text "c". The scan runs forward and tags cannot form from joined text,
// so "<<e>b>" gives text "<", tag "e", text "b>".
std::vector<TMarkupToken> SplitMarkupLine(const std::string& S, TMarkupDialect Dialect) {
  std::vector<TMarkupToken> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '<') continue;
    const int n = TagCharLenAt(S, i, Dialect);
    if (n == 0) continue;
    if (i > start) out.push_back({false, S.substr(start, i - start)});
    out.push_back({true, S.substr(i + 1, static_cast<std::size_t>(n))});
    // Leaves i on the closing ">", from which the loop's own step goes on to the next character.
    i += static_cast<std::size_t>(n) + 1;
    start = i + 1;
  }
  if (start < S.size()) out.push_back({false, S.substr(start)});
  return out;
}

// ------------------------------------------------------------ line classes

bool IsDirectiveChar(char C) { return C >= lpDirectiveFirst && C <= lpDirectiveLast; }

// Goes by the first character, except that a half line must be exactly its tag. The single markers
// are tested before the directive range, so a marker whose code lay inside it would keep its own
// class.
TMarkupLineClass MarkupLineClass(const std::string& S) {
  if (S.empty()) return mlEmpty;
  if (S == tagHalfLine) return mlHalfLine;
  switch (S[0]) {
    case lpTabStops:
      return mlTabStops;
    case lpTabReset:
      return mlTabReset;
    case lpKeepLines:
      return mlKeepLines;
    case lpPageBreak:
      return mlPageBreak;
    case lpHoleDiagram:
      return mlHoleDiagram;
    case lpOLEWithinMargins:
      return mlOLEWithinMargins;
    case lpOLEWholeSheet:
      return mlOLEWholeSheet;
    default:
      break;
  }
  if (IsDirectiveChar(S[0])) return mlDirective;
  if (StartsWith(S, lpPackedTabs)) return mlPackedTabs;
  return mlText;
}

// The count is the code of the second character and not a written number: "A" there means 65
// lines. A marker without a count gives 0.
int KeepLinesCount(const std::string& S) {
  if (S.size() < 2 || S[0] != lpKeepLines) return 0;
  int len = 1;
  return static_cast<int>(DecodeAt(S, 1, len));
}

// True for the bare marker as well as for the marker with its count.
bool IsKeepLinesAlone(const std::string& S) {
  return !S.empty() && S[0] == lpKeepLines && DropTwoChars(S).empty();
}

// Any other kind of line answers 0, as does a marker whose rest is not a number.
int MarkerItemNumber(const std::string& S) {
  if (S.empty() || (S[0] != lpHoleDiagram && S[0] != lpOLEWithinMargins && S[0] != lpOLEWholeSheet)) return 0;
  return StrToIntOrZero(Trim(S.substr(1)));
}

// The marker, the picture, a space, the item: picture 2 of item 15 is written as the marker and "2
// 15". PictureMarker reads this form back, so the two must change together.
std::string ItemPictureLine(int ItemId, int PictureNo) {
  return std::string(1, lpItemPicture) + std::to_string(PictureNo) + " " + std::to_string(ItemId);
}

TPictureMarker PictureMarker(const std::string& S) {
  TPictureMarker m;
  if (S.empty()) return m;
  if (S[0] == lpHoleDiagram) {
    // A hole diagram line carries only its item, so the picture number is fixed here at 4; without
    // a valid item it is 0.
    m.ItemNo = MarkerItemNumber(S);
    m.PictureNo = m.ItemNo > 0 ? 4 : 0;
  } else if (S[0] == lpItemPicture) {
    const std::string rest = Trim(S.substr(1));
    const std::size_t gap = rest.find(' ');
    if (gap != std::string::npos) {
      m.PictureNo = StrToIntOrZero(rest.substr(0, gap));
      m.ItemNo = StrToIntOrZero(Trim(rest.substr(gap + 1)));
    }
    // Both numbers must be positive or neither is given, so a caller does not meet half a marker.
    // A line without the space keeps the defaults.
    if (m.PictureNo <= 0 || m.ItemNo <= 0) m = {};
  }
  return m;
}

// ---------------------------------------------------------------- tab stops

void ResetTabPositions(TArrayTabs& Tabs) {
  // Only positions are cleared; each slot keeps its last alignment until a stop is set in it.
  for (auto& t : Tabs) t.TabX = 0;
}

// With a character width of 8, "!10,-30,1020" gives left 80, right 240 and centre 160. The first
// character is dropped unseen, so the caller must have checked that it is the tab marker; a line
// with nothing after it just clears the stops.
void ApplyTabStopLine(const std::string& S, double CharWidPix, TArrayTabs& Tabs) {
  ResetTabPositions(Tabs);
  std::string rest = S.empty() ? S : S.substr(1);
  int n = 0;
  while (!rest.empty()) {
    const int v = TabStopValue(CutField(rest, ','));
    // Tested before the slot is written, so a surplus field cannot run past the array. The stops
    // before it are already set when this throws.
    if (n >= MaxTabStops) throw platform::ERangeError();
    SetStop(Tabs[static_cast<std::size_t>(n++)], v, CharWidPix);
  }
}

void PaneApplyTabStopLine(const std::string& S, int CharWidPix, TArrayTabs& Tabs) {
  // A lone "!" leaves the stops as they were here, while ApplyTabStopLine would clear them.
  if (S.size() < 2 || S[0] != '!') return;
  ResetTabPositions(Tabs);
  std::string rest = S.substr(1);
  // Fields beyond MaxTabStops are ignored without an error, and whole pixel widths make rounding
  // needless.
  for (int n = 0; !rest.empty() && n < MaxTabStops; ++n) {
    const int v = TabStopValue(CutField(rest, ','));
    TTabInfo& t = Tabs[static_cast<std::size_t>(n)];
    if (v > 1000) {
      t.TabAlign = TabCenter;
      t.TabX = (v - 1000) * CharWidPix;
    } else if (v < 0) {
      t.TabAlign = TabRight;
      t.TabX = -v * CharWidPix;
    } else {
      t.TabAlign = TabLeft;
      t.TabX = v * CharWidPix;
    }
  }
}

void ApplyPackedTabStops(const std::string& S, double CharWidPix, TArrayTabs& Tabs) {
  if (!StartsWith(S, lpPackedTabs)) return;
  ResetTabPositions(Tabs);
  std::size_t i = std::strlen(lpPackedTabs);
  for (int n = 0; i < S.size() && n < MaxTabStops; ++n) {
    int len = 1;
    const char32_t c = DecodeAt(S, i, len);
    i += static_cast<std::size_t>(len);
    TTabInfo& t = Tabs[static_cast<std::size_t>(n)];
    // One character is one stop: codes 32 to 128 are left stops at code - 32, codes 129 to 255
    // right stops at code - 128. "A" (65) is thus a left stop at 33 characters and code 168 a
    // right stop at 40. Any other code uses up its slot and leaves it at 0; this form has no
    // centred stops.
    if (c >= 32 && c <= 128) {
      t.TabAlign = TabLeft;
      t.TabX = RoundEven((static_cast<int>(c) - 32) * CharWidPix);
    } else if (c >= 129 && c <= 255) {
      t.TabAlign = TabRight;
      t.TabX = RoundEven((static_cast<int>(c) - 128) * CharWidPix);
    }
  }
}

// ------------------------------------------------------------ preparation

TPreparedLine PrepareMarkupLine(const std::string& S, double CharWidPix, TArrayTabs& Tabs) {
  TPreparedLine p;
  // Every line of a sheet is prepared at each layout: each replacement is
  // made in place, and only where its tag occurs.
  std::string t = S;
  // Line breaks become paragraph tags first, so that one test finds both ways of marking a
  // paragraph.
  ReplaceAllIn(t, "\r\n", tagParagraph);
  if (Contains(t, tagParagraph)) {
    p.Paragraph = true;
    ReplaceAllIn(t, tagParagraph, "");
  }
  // Only one indent is taken, and the first kind wins when a line holds both.
  if (Contains(t, tagIndent1)) {
    p.IndentStop = 1;
    ReplaceAllIn(t, tagIndent1, "");
  } else if (Contains(t, tagIndent2)) {
    p.IndentStop = 2;
    ReplaceAllIn(t, tagIndent2, "");
  }
  ReplaceAllIn(t, tagViewerDrop, "");
  // Tested after the removals above, so a definition is still recognised behind a paragraph or
  // indent tag. Its Text stays empty and Tabs holds the new stops for the lines that follow.
  if (!t.empty() && (t[0] == lpTabStops || t[0] == lpTabReset)) {
    p.Definition = true;
    if (t[0] == lpTabStops)
      ApplyTabStopLine(t, CharWidPix, Tabs);
    else
      ResetTabPositions(Tabs);
    return p;
  }
  // Must come before the directive scan: a count whose code lies in the directive range would
  // otherwise blank the line.
  if (!t.empty() && t[0] == lpKeepLines) t = DropTwoChars(t);
  // A directive anywhere in the line blanks it, not only one at its start.
  for (char c : t)
    if (IsDirectiveChar(c)) {
      t.clear();
      break;
    }
  // Print-line markers of OLE pages are not shown on screen.
  if (!t.empty() && (t[0] == lpOLEWithinMargins || t[0] == lpOLEWholeSheet)) t.clear();
  p.Text = t;
  return p;
}

TPreparedLine PanePrepareMarkupLine(const std::string& S, int CharWidPix, TArrayTabs& Tabs) {
  TPreparedLine p;
  // The pane looks at the line as it stands, before any tag is removed. A reset line counts as a
  // definition as well but leaves Tabs unchanged.
  if (!S.empty() && (S[0] == lpTabStops || S[0] == lpTabReset)) {
    p.Definition = true;
    if (S[0] == lpTabStops) PaneApplyTabStopLine(S, CharWidPix, Tabs);
    return p;
  }
  std::string t = S;
  // The prefix goes first, so the test below sees the first character of what remains.
  if (!t.empty() && (t[0] == lpPageBreak || t[0] == lpKeepLines)) t = DropTwoChars(t);
  // Directives (#16..#23) and the OLE page markers are not shown.
  if (!t.empty() &&
      ((t[0] >= '\x10' && t[0] <= '\x17') || t[0] == lpOLEWithinMargins || t[0] == lpOLEWholeSheet))
    t.clear();
  ReplaceAllIn(t, "\r\n", tagParagraph);
  if (Contains(t, tagParagraph)) {
    p.Paragraph = true;
    ReplaceAllIn(t, tagParagraph, "");
  }
  p.Text = t;
  return p;
}

// ------------------------------------------------------- spacing and extent

TLineStepKind MarkupLineStepKind(const std::string& S) {
  // The order decides: lines that show nothing are sorted out before the search for a paragraph
  // tag, so a directive containing one still takes no room.
  if (S.empty() || IsKeepLinesAlone(S)) return skBlank;
  if (S == tagHalfLine) return skHalf;
  if (S[0] == lpTabStops || S[0] == lpTabReset) return skNone;
  if (IsDirectiveChar(S[0])) return skNone;
  // OLE markers are not shown, so they take no room either.
  if (S[0] == lpOLEWithinMargins || S[0] == lpOLEWholeSheet) return skNone;
  if (Contains(S, tagParagraph)) return skParagraph;
  return skLine;
}

TLineStepKind PaneLineStepKind(const std::string& S) {
  if (S.empty()) return skBlank;
  // Exactly a marker and its count, with no text after them. Half lines have no kind of their own
  // in the pane and count as full lines.
  if (CharCountUtf8(S) == 2 && (S[0] == lpPageBreak || S[0] == lpKeepLines)) return skBlank;
  if (S[0] == lpTabStops) return skNone;
  if (Contains(S, tagParagraph)) return skParagraph;
  return skLine;
}

int MarkupLineLength(const std::string& S) {
  // A tab line reaches as far as its last stop: "!10,-30,1045" gives 45 and "!10,-30" gives 30.
  // With a single stop, and so no comma, it gives 0.
  if (!S.empty() && S[0] == lpTabStops) {
    if (S.find(',') == std::string::npos) return 0;
    int v = std::abs(TabStopValue(AfterLastComma(S)));
    // A centred stop counts at its position, not at its code.
    if (v > 1000) v -= 1000;
    return v;
  }
  if (!S.empty() && S[0] == lpTabReset) return CharCountUtf8(S);
  // Every sheet line is measured when its sheet is laid out: a line without
  // a tag is its own plain text (less a keep-together prefix).
  if (S.find('<') == std::string::npos) {
    if (!S.empty() && S[0] == lpKeepLines) return CharCountUtf8(DropTwoChars(S));
    if (StartsWith(S, lpPackedTabs)) return 0;
    return CharCountUtf8(S);
  }
  const std::string plain = MarkupToPlainText(S);
  // A paragraph can be wrapped at its spaces, so its longest word counts and not the whole text:
  // "long steel beam" gives 5. Any code up to 32 ends a word.
  if (Contains(S, tagParagraph)) {
    int longest = 0, cur = 0;
    for (std::size_t i = 0; i < plain.size();) {
      int len = 1;
      const char32_t c = DecodeAt(plain, i, len);
      i += static_cast<std::size_t>(len);
      if (c <= 32) {
        cur = 0;
      } else if (++cur > longest) {
        longest = cur;
      }
    }
    return longest;
  }
  return CharCountUtf8(plain);
}

int PaneMarkupLineLength(const std::string& S) {
  // A paragraph answers 0 here, where MarkupLineLength gives its longest word.
  if (Contains(S, tagParagraph)) return 0;
  return CharCountUtf8(PaneMarkupToPlainText(S));
}

int ParagraphFontIndex(const std::string& S) {
  // The order is the precedence: a line holding both a subhead and a note tag gets 4. Without any
  // of these tags it is 0.
  if (Contains(S, tagSubhead)) return 4;
  if (Contains(S, tagSectionName)) return 3;
  if (Contains(S, tagEmphasis)) return 2;
  if (Contains(S, tagNote)) return 1;
  return 0;
}

std::vector<std::string> ParagraphPieces(const std::string& PlainText) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < PlainText.size(); ++i) {
    // A break is the carriage return and the one character after it, whatever that is. "a\r\nb"
    // gives "a" and "b"; a break at the end adds an empty piece, and an empty text gives one empty
    // piece.
    if (PlainText[i] == '\r') {
      out.push_back(cur);
      cur.clear();
      if (i + 1 < PlainText.size()) {
        int len = 1;
        DecodeAt(PlainText, i + 1, len);
        // Stops on the last byte of the skipped character, as the loop's own step adds one more.
        i += static_cast<std::size_t>(len);
      }
      continue;
    }
    cur += PlainText[i];
  }
  out.push_back(cur);
  return out;
}

std::vector<std::string> WrapRows(const std::string& S, int MaxWidth, const TMeasureText& Measure) {
  std::vector<std::string> rows;
  std::string rest = S;
  while (WordCount(rest) > 0) {
    // A row's leading words are never narrower than fewer of them: the most
    // that fit are found by halving, each text measured whole as before.
    int fit = 1, over = WordCount(rest) + 1;
    while (over - fit > 1) {
      const int n = fit + (over - fit) / 2;
      if (Measure(FirstWords(n, rest)) <= MaxWidth)
        fit = n;
      else
        over = n;
    }
    rows.push_back(CutFirstWords(fit, rest));
  }
  return rows;
}

// ------------------------------------------------------------- Symbol runs

namespace {

// The Symbol encoding from code 32 on; 0 keeps the character.
constexpr char32_t kSymbolLow[95] = {
    0,      0,      0x2200, 0,      0x2203, 0,      0,      0x220B, 0,      0,      0x2217, 0,
    0,      0x2212, 0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0,
    0x2234, 0,      0x22A5, 0,      0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0,      0,      0,      0x223C};

// From code 160 on.
constexpr char32_t kSymbolHigh[96] = {
    0,      0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x27E9, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

}  // namespace

std::string SymbolToUnicode(const std::string& S) {
  std::string out;
  out.reserve(S.size() + S.size() / 2);
  for (std::size_t i = 0; i < S.size();) {
    int len = 1;
    char32_t c = DecodeAt(S, i, len);
    char32_t m = 0;
    // The tables are indexed from the first code of their range, so these bounds must match their
    // sizes: 95 entries for 32 to 126 and 96 for 160 to 255. "a" (97) reads entry 65, which is
    // 0x03B1.
    if (c >= 32 && c < 127)
      m = kSymbolLow[c - 32];
    else if (c >= 160 && c <= 255)
      m = kSymbolHigh[c - 160];
    // Codes outside both ranges and those with a 0 entry land here, and their bytes are copied as
    // they are, so a longer UTF-8 character passes through whole.
    if (m == 0) {
      out.append(S, i, static_cast<std::size_t>(len));
    } else {
      AppendUtf8(out, m);
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}
