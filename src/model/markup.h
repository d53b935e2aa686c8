#pragma once
// The output mark-up: every calculation sheet, summary and note is a list of
// lines in this mark-up. Here are the tags, the line classes, the plain-text
// conversion and the rules that do not need a font (tab tables, line steps,
// word wrapping against a measuring function). The Qt painter is
// ui/markup_painter.h.
//
// Texts are UTF-8; positions are 1-based byte positions. Where a rule counts
// characters (line lengths, "two characters or shorter") it counts code points.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TStringList;
}

// ---- Tags

inline constexpr const char* tagNormal = "<->";
inline constexpr const char* tagNote = "<n>";
inline constexpr const char* tagEmphasis = "<e>";
inline constexpr const char* tagSectionName = "<s>";
inline constexpr const char* tagSubhead = "<h>";
inline constexpr const char* tagCodeRef = "<r>";
inline constexpr const char* tagSymbol = "<*>";
inline constexpr const char* tagSymbolBar = "<$>";
inline constexpr const char* tagItalicOn = "<I>";
inline constexpr const char* tagItalicOff = "<i>";
inline constexpr const char* tagUnderlineOn = "<U>";
inline constexpr const char* tagUnderlineOff = "<u>";
inline constexpr const char* tagOverlineOn = "<O>";
inline constexpr const char* tagOverlineOff = "<o>";
inline constexpr const char* tagBoxOn = "<B>";
inline constexpr const char* tagBoxOff = "<b>";
inline constexpr const char* tagSubscript = "<\\>";
inline constexpr const char* tagSuperscript = "</>";
inline constexpr const char* tagPower1 = "<1>";
inline constexpr const char* tagPower2 = "<2>";
inline constexpr const char* tagPower3 = "<3>";
inline constexpr const char* tagPower4 = "<4>";
inline constexpr const char* tagPower5 = "<5>";
inline constexpr const char* tagPower6 = "<6>";
inline constexpr const char* tagPower7 = "<7>";
inline constexpr const char* tagPower8 = "<8>";
inline constexpr const char* tagPower9 = "<9>";
inline constexpr const char* tagNextTab = "<!>";
inline constexpr const char* tagRightOfTab = "<#>";
inline constexpr const char* tagSetRightTab = "<<>";
inline constexpr const char* tagSetLeftTab = "<>>";
inline constexpr const char* tagCentre = "<c>";
inline constexpr const char* tagParagraph = "<@>";
inline constexpr const char* tagIndent1 = "<]>";
inline constexpr const char* tagIndent2 = "<}>";
inline constexpr const char* tagRoot = "<`>";
inline constexpr const char* tagRootAlt = "<\xC2\xAC>";  // "<¬>"
inline constexpr const char* tagRootBar = "<'>";
inline constexpr const char* tagDoubleRule = "<\xC2\xA8>";  // "<¨>"
inline constexpr const char* tagHalfLine = "<\xC2\xBD>";    // "<½>"
inline constexpr const char* tagRule = "<\xE2\x80\x93>";    // "<–>" (en dash)
inline constexpr const char* tagSpareG = "<g>";
inline constexpr const char* tagPlainCut = "<P>";
inline constexpr const char* tagViewerDrop = "<~>";

// The tag characters of the main alphabet, in order, as UTF-8 texts ("–",
// "¬", "¨" and "½" take two or three bytes).
extern const char* const MarkupTagChars[42];
// The pane's alphabet: no "1", "#", "$", "¨", "g", "½"; has "P" ("-" and "}"
// stand twice, as they always have).
extern const char* const PaneTagChars[39];

// Code points of the tag characters that are not ASCII.
inline constexpr char32_t chRootAlt = 0xAC;     // "¬"
inline constexpr char32_t chDoubleRule = 0xA8;  // "¨"
inline constexpr char32_t chHalfLine = 0xBD;    // "½"
inline constexpr char32_t chRule = 0x2013;      // "–"

// Which renderer's alphabet and tag meanings apply.
enum TMarkupDialect { mdViewer, mdPane };

// Byte length of the tag character when a tag of the dialect's alphabet
// starts at byte index I (0-based) of S; 0 when none does.
int TagCharLenAt(const std::string& S, std::size_t I, TMarkupDialect Dialect = mdViewer);

// 1-based byte position of the "<" of the first tag of the main alphabet; 0 when none.
int FirstTagPos(const std::string& S);
// The code point of that tag's character; 0 when there is none.
char32_t FirstTagChar(const std::string& S);
// "!" followed only by "0123456789 ,-" ("!" alone counts).
bool IsTabStopLine(const std::string& S);
bool HasMarkupTag(const std::string& S);
// Tests from the last line to the first; False for no list.
bool LinesHaveMarkupTags(const platform::TStringList* L);
// The plain text of one line (copies to the clipboard, summaries, captions).
std::string MarkupToPlainText(const std::string& S);
// A text a project or a user gives (a location, a load's name) as a sheet line
// holds it: drawn as its characters, never as mark-up. Every "<" is followed
// by an invisible word joiner, so that none opens a tag; control characters
// become blanks; a first "!", "#" or "€" is led by a joiner. The plain-text
// conversions take the joiners out again.
std::string SheetText(std::string_view Text);
// Every line through MarkupToPlainText, each followed by CR LF.
std::string MarkupLinesToPlainText(const platform::TStringList& L);
// Every tag of the main alphabet removed (scanning from the end) and nothing
// else changed: plain text appended to an output window.
std::string RemoveMarkupTags(const std::string& S);

// The pane's copies, on the pane's alphabet.
int PaneFirstTagPos(const std::string& S);
char32_t PaneFirstTagChar(const std::string& S);
bool PaneIsTabStopLine(const std::string& S);
std::string PaneMarkupToPlainText(const std::string& S);

// A line cut into runs of text and tags, left to right, as a renderer meets
// them. A tag token holds its tag character (UTF-8) in Text.
struct TMarkupToken {
  bool IsTag = false;
  std::string Text;
};
std::vector<TMarkupToken> SplitMarkupLine(const std::string& S, TMarkupDialect Dialect = mdViewer);

// ---- Line classes

inline constexpr char lpTabStops = '!';
inline constexpr char lpTabReset = '#';
inline constexpr const char* lpPackedTabs = "\xE2\x82\xAC";  // "€"
inline constexpr char lpKeepLines = '\x1F';
inline constexpr char lpPageBreak = '\x0C';
inline constexpr char lpDirectiveFirst = '\x15';  // #21
inline constexpr char lpDirectiveLast = '\x19';   // #25
inline constexpr char lpHoleDiagram = '\x18';
inline constexpr char lpOLEWithinMargins = '\x0E';
inline constexpr char lpOLEWholeSheet = '\x0F';
// #21, a picture number, a blank and an item number: places that picture of
// the item in paged output, as #24 places the openings picture (picture 4).
inline constexpr char lpItemPicture = '\x15';

enum TMarkupLineClass {
  mlText,              // drawable text
  mlEmpty,             // empty line: a blank step
  mlHalfLine,          // exactly "<½>"
  mlTabStops,          // "!" definition
  mlTabReset,          // "#"
  mlPackedTabs,        // "€" packed definition (never applied by the viewer)
  mlKeepLines,         // #31 and a count, with or without text after it
  mlPageBreak,         // #12 and one character
  mlDirective,         // first character #21..#25 other than #24
  mlHoleDiagram,       // #24 and an item number
  mlOLEWithinMargins,  // #14 and an item number
  mlOLEWholeSheet      // #15 and an item number
};
TMarkupLineClass MarkupLineClass(const std::string& S);
bool IsDirectiveChar(char C);
// The keep-together count of a line that starts with #31 (the count
// character's code); 0 for any other line.
int KeepLinesCount(const std::string& S);
// A keep-together hint with nothing after it.
bool IsKeepLinesAlone(const std::string& S);
// The decimal item number after a #24, #14 or #15; 0 when there is none.
int MarkerItemNumber(const std::string& S);
// The line that places picture PictureNo of item ItemId in paged output.
std::string ItemPictureLine(int ItemId, int PictureNo);
// The item and picture a line places in paged output; zeros for other lines.
struct TPictureMarker {
  int ItemNo = 0;
  int PictureNo = 0;
};
TPictureMarker PictureMarker(const std::string& S);

// ---- Tab stops

enum TTabAlign { TabLeft, TabRight, TabCenter };
struct TTabInfo {
  int TabX = 0;  // pixels from the start of the text line
  TTabAlign TabAlign = TabLeft;
  friend bool operator==(const TTabInfo&, const TTabInfo&) = default;
};
inline constexpr int MaxTabStops = 21;
// The farthest a stop may stand from the line start, in character widths:
// far wider than any sheet or window. A "!" value beyond it (either side, and
// for a centred stop its position) is held to it.
inline constexpr int MaxTabStopChars = 10000;
using TArrayTabs = std::array<TTabInfo, MaxTabStops>;

// All positions 0, alignments kept (a "#" line in the viewer).
void ResetTabPositions(TArrayTabs& Tabs);
// A "!" line: positions reset, then one stop per comma-separated value in
// average character widths (negative: right stop; above 1000: centred stop at
// value - 1000). More than 21 values: the first 21 are applied and
// platform::ERangeError is raised.
void ApplyTabStopLine(const std::string& S, double CharWidPix, TArrayTabs& Tabs);
// The pane's reading: only a "!" line of two characters or more; integer
// character width; values after the 21st are ignored.
void PaneApplyTabStopLine(const std::string& S, int CharWidPix, TArrayTabs& Tabs);
// A "€" line: one character per stop from the second character on.
void ApplyPackedTabStops(const std::string& S, double CharWidPix, TArrayTabs& Tabs);

// ---- Lines prepared for drawing (viewer)

struct TPreparedLine {
  std::string Text;         // what is left to draw; empty: nothing is drawn
  bool Paragraph = false;   // held "<@>" (or a CR LF)
  int IndentStop = 0;       // 1 for "<]>", 2 for "<}>", 0 for none
  bool Definition = false;  // a "!" or "#" line (applied, not drawn)
};
// The viewer's preparation of a line, in the renderer's order. A "!" or "#"
// line is applied to Tabs (ApplyTabStopLine may raise).
TPreparedLine PrepareMarkupLine(const std::string& S, double CharWidPix, TArrayTabs& Tabs);
// The pane's preparation (its own tab reading; "<]>", "<}>" and "<~>" stay).
TPreparedLine PanePrepareMarkupLine(const std::string& S, int CharWidPix, TArrayTabs& Tabs);

// ---- Vertical spacing and extent

enum TLineStepKind {
  skNone,      // takes no height ("!" and "#" lines, directives)
  skBlank,     // one blank step
  skHalf,      // line step div 2
  skLine,      // one line step
  skParagraph  // line step times rows (blank step when the plain text is empty)
};
TLineStepKind MarkupLineStepKind(const std::string& S);
TLineStepKind PaneLineStepKind(const std::string& S);

// The line's contribution to LongestLine, in characters.
int MarkupLineLength(const std::string& S);
int PaneMarkupLineLength(const std::string& S);

// The font a paragraph line is measured in: the first of "<h>", "<s>",
// "<e>", "<n>" that the line holds, wherever it stands. Values are the
// TOutputFont indices (0 normal, 1 note, 2 emphasis, 3 section, 4 subhead).
int ParagraphFontIndex(const std::string& S);
// The pieces a paragraph's rows are counted on: its plain text cut at each
// carriage return (the return and the character after it dropped).
std::vector<std::string> ParagraphPieces(const std::string& PlainText);

// Word wrap: each row is the largest number of leading words whose width is
// at most MaxWidth, at least one word; the blanks before the next word go.
using TMeasureText = std::function<int(const std::string&)>;
std::vector<std::string> WrapRows(const std::string& S, int MaxWidth, const TMeasureText& Measure);

// ---- Symbol runs

// The characters a Symbol-font run shows for its text: Latin letters become
// Greek, and the other code points of the Symbol encoding (≤ under "£", ≥
// under "³", and so on) their mathematical signs. Text outside the encoding
// is kept.
std::string SymbolToUnicode(const std::string& S);
