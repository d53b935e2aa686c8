#include "model/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/string_list.h"

namespace {

struct PlainCase {
  const char* Line;
  const char* Plain;
};

// The worked examples and the edge cases of the conversion, with lines that
// items really write.
const PlainCase kPlainCases[] = {
    {"Mode 3 (bolt tensile failure): F<\\>T,3,Rd</> = <*>S<->F<\\>t,Rd</> <r>[do.] ",
     "Mode 3 (bolt tensile failure): FT,3,Rd = SFt,Rd [do.] "},
    {"<e>Tensile resistance:<-><!>N<\\>t,Rd</>", "Tensile resistance: Nt,Rd"},
    {" cm<4>; I<\\>z</>: ", " cm^4; Iz: "},
    {"cm<3>   Plate modulus, Z<\\>y</>: ", "cm\xC2\xB3   Plate modulus, Zy: "},
    {"A = 12.5 cm<2>", "A = 12.5 cm\xC2\xB2"},
    {"x<0>y<1>z<9>", "x^0y^1z^9"},
    // Tab-stop lines become empty; "!" lines with other text are kept.
    {"!-19,-31,-48,80", ""},
    {"!", ""},
    {"!1, 2 ,-3", ""},
    {"!Note: see <e>below", "!Note: see below"},
    {"#", "#"},
    {"#<e>Table", "#Table"},
    {"\xE2\x82\xAC"
     "ABC",
     ""},
    // Keep-together hints lose their two characters.
    {"\x1F\x03<h>Shear", "Shear"},
    {"\x1F\x05", ""},
    {"<c>", ""},
    {"<<>", ""},
    {"<!>", " "},
    {"<\xC2\xBD>", ""},
    {"<\xC2\xA8>", ""},
    {"<\xE2\x80\x93>Rule", "Rule"},
    {"a<\xC2\xAC>b<'>c<`>d", "abcd"},
    // The "<P>" cut runs to the next "<"; with none after it nothing goes.
    {"<P>Filter: <B>Steel beams", "Steel beams"},
    {"Keep <P>this", "Keep <P>this"},
    {"a<P>bc<e>d<P>e<f", "ad<P>e<f"},
    // Text that is no tag stays as it stands.
    {"<", "<"},
    {"<e", "<e"},
    {"ab", "ab"},
    {"x <= 5", "x <= 5"},
    {"a<q>b", "a<q>b"},
    {"ends in <", "ends in <"},
    {"a<~>b", "a<~>b"},
    {"\x15"
     "directive",
     "\x15"
     "directive"},
    {"\x0C"
     "1Page",
     "\x0C"
     "1Page"},
    // Tags are removed scanning from the end, so removals that join text into
    // a new tag remove that too, and "<<>>" is read from the right.
    {"<<e>b>", ""},
    {"a<<>>b", "a<b"},
    {"\xC2\xBD<", "\xC2\xBD<"},
};

class PlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, ConvertsOneLine) {
  EXPECT_EQ(MarkupToPlainText(GetParam().Line), GetParam().Plain) << "line: " << GetParam().Line;
}

INSTANTIATE_TEST_SUITE_P(Markup, PlainText, ::testing::ValuesIn(kPlainCases));

TEST(Markup, PaneConversionUsesItsOwnAlphabetAndBareDigits) {
  const PlainCase cases[] = {
      {"cm<4>", "cm4"},
      {"x<1>", "x1"},
      {"cm<2>", "cm\xC2\xB2"},
      {"<$>l<->", "<$>l"},
      {"<#>9<g>", "<#>9<g>"},
      {"<\xC2\xBD>", "<\xC2\xBD>"},
      {"<P>Filter: <B>Steel", "Steel"},
      {"\x0C\x01Page", "Page"},
      {"\x1F\x03<h>Head", "Head"},
      {"!10,20", ""},
      {"a<~>b", "a<~>b"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(PaneMarkupToPlainText(c.Line), c.Plain) << c.Line;
}

TEST(Markup, WholeDocumentAsPlainTextEndsEveryLineWithCrLf) {
  platform::TStringList L;
  L.Add("<h>Beam");
  L.Add("!10,20");
  L.Add("M<\\>Ed</><!>= 12 kNm");
  EXPECT_EQ(MarkupLinesToPlainText(L), "Beam\r\n\r\nMEd = 12 kNm\r\n");
}

TEST(Markup, RemoveTagsKeepsEverythingElse) {
  EXPECT_EQ(RemoveMarkupTags("<e>cm<2><!>x<P>y"), "cmx<P>y");  // no "²", no blank: only tags go
  EXPECT_EQ(RemoveMarkupTags("!10,20"), "!10,20");
  EXPECT_EQ(RemoveMarkupTags("<<e>b>"), "");
}

TEST(Markup, FirstTagPositionAndCharacter) {
  const struct {
    const char* Line;
    int Pos;
    char32_t Char;
  } cases[] = {
      {"a<b<e>", 4, U'e'},  // the first "<" opens no tag
      {"<=>", 0, 0},
      {"", 0, 0},
      {"<", 0, 0},
      {"<e", 0, 0},
      {"x <= 5", 0, 0},
      {"<->", 1, U'-'},
      {"ab<\xE2\x80\x93>", 3, chRule},
      {"\xC2\xB0<\xC2\xA8>", 3, chDoubleRule},
      {"<\xC2\xBD>", 1, chHalfLine},
      {"<\xC2\xAC>", 1, chRootAlt},
      {"<P>", 0, 0},  // the pane's tag only
      {"<~>", 0, 0},
      {"<<>>", 1, U'<'},
      {"x<>>", 2, U'>'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstTagPos(c.Line), c.Pos) << c.Line;
    EXPECT_EQ(FirstTagChar(c.Line), c.Char) << c.Line;
    EXPECT_EQ(HasMarkupTag(c.Line), c.Pos > 0) << c.Line;
  }
  EXPECT_EQ(PaneFirstTagPos("<$><P>"), 4);
  EXPECT_EQ(PaneFirstTagChar("<1><2>"), U'2');
  EXPECT_EQ(PaneFirstTagPos("<\xC2\xBD>"), 0);
}

TEST(Markup, EveryCharacterOfBothAlphabetsOpensATag) {
  for (const char* c : MarkupTagChars) {
    const std::string ch = c;
    const std::string tag = "<" + ch + ">";
    EXPECT_EQ(FirstTagPos("x" + tag), 2) << tag;
    std::string expect = "abcd";
    if (ch == "!")
      expect = "ab cd";
    else if (ch == "2")
      expect =
          "ab\xC2\xB2"
          "cd";
    else if (ch == "3")
      expect =
          "ab\xC2\xB3"
          "cd";
    else if (ch.size() == 1 && ch[0] >= '1' && ch[0] <= '9')
      expect = "ab^" + ch + "cd";
    EXPECT_EQ(MarkupToPlainText("ab" + tag + "cd"), expect) << tag;
  }
  for (const char* c : PaneTagChars) EXPECT_EQ(PaneFirstTagPos(std::string("<") + c + ">"), 1) << c;
  EXPECT_EQ(sizeof(MarkupTagChars) / sizeof(MarkupTagChars[0]), 42u);
}

// A received text in a sheet line is drawn as its characters: no tag of
// either alphabet opens in it, whatever stands beside it, no line class or
// directive is read from it, and the plain-text conversions give it back.
TEST(Markup, ReceivedTextShowsAsItsCharacters) {
  std::vector<std::string> texts;
  for (const char* c : MarkupTagChars) texts.push_back(std::string("<") + c + ">");
  for (const char* c : PaneTagChars) texts.push_back(std::string("x<") + c + ">y");
  for (const char* t :
       {"<<e>b>", "<e", "<", "a<", "<->SECTION SIZE : 914 x 419<e> OK<b>", "!1,2,3", "#", "#x",
        "\xE2\x82\xAC"
        "1",
        "<P>cut<e>", "<@>para", "<]>", "<~>"})
    texts.push_back(t);
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    for (const std::string& line :
         {SheetText(t), "<e>Location: " + SheetText(t) + "<->", SheetText(t) + "e>"}) {
      for (const TMarkupToken& k : SplitMarkupLine(line)) {
        if (!k.IsTag) continue;
        EXPECT_TRUE(k.Text == "e" || k.Text == "-") << line;
      }
      for (const TMarkupToken& k : SplitMarkupLine(line, mdPane)) {
        if (!k.IsTag) continue;
        EXPECT_TRUE(k.Text == "e" || k.Text == "-") << line;
      }
      EXPECT_EQ(MarkupLineClass(line), MarkupLineClass("x")) << line;
      EXPECT_FALSE(IsTabStopLine(line));
    }
    EXPECT_EQ(MarkupToPlainText(SheetText(t)), t);
    EXPECT_EQ(PaneMarkupToPlainText(SheetText(t)), t);
    EXPECT_EQ(RemoveMarkupTags(SheetText(t)), t);
    EXPECT_EQ(MarkupToPlainText("<e>Location: " + SheetText(t) + "<->"), "Location: " + t);
    TArrayTabs tabs{};
    EXPECT_EQ(MarkupToPlainText(PrepareMarkupLine(SheetText(t), 8, tabs).Text), t);
  }
  // Control characters are line breaks, directives and line classes: blanks.
  EXPECT_EQ(SheetText("a\r\nb\tc\x15"
                      "d\x1F"
                      "e\x0C"
                      "f"),
            "a  b c d e f");
  EXPECT_EQ(MarkupLineClass(SheetText("\x18"
                                      "12")),
            mlText);
  // Text with nothing to change stays as it is.
  EXPECT_EQ(SheetText("B1 over door, 2.4 m"), "B1 over door, 2.4 m");
  EXPECT_EQ(SheetText("x <= 5 & y > 2"), "x <\xE2\x81\xA0= 5 & y > 2");
}

TEST(Markup, TabStopLineTest) {
  EXPECT_TRUE(IsTabStopLine("!"));
  EXPECT_TRUE(IsTabStopLine("!-19,-31,-48,80"));
  EXPECT_TRUE(IsTabStopLine("! 1 , 2"));
  EXPECT_FALSE(IsTabStopLine("!10;20"));
  EXPECT_FALSE(IsTabStopLine("!Note"));
  EXPECT_FALSE(IsTabStopLine(""));
  EXPECT_FALSE(IsTabStopLine("10,20"));
  EXPECT_FALSE(IsTabStopLine(std::string("!1\0", 3)));
  EXPECT_TRUE(PaneIsTabStopLine("!5,10"));
}

TEST(Markup, LinesHaveMarkupTags) {
  EXPECT_FALSE(LinesHaveMarkupTags(nullptr));
  platform::TStringList L;
  EXPECT_FALSE(LinesHaveMarkupTags(&L));
  L.Add("Plain note with x <= 5");
  L.Add("and a second line");
  EXPECT_FALSE(LinesHaveMarkupTags(&L));
  L.Insert(0, "<e>Tagged");
  EXPECT_TRUE(LinesHaveMarkupTags(&L));
}

TEST(Markup, SplitsRunsAndTagsLeftToRight) {
  const auto t = SplitMarkupLine("<e>Title<->x<\xC2\xBD>y<P>");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_TRUE(t[0].IsTag);
  EXPECT_EQ(t[0].Text, "e");
  EXPECT_EQ(t[1].Text, "Title");
  EXPECT_EQ(t[2].Text, "-");
  EXPECT_EQ(t[3].Text, "x");
  EXPECT_EQ(t[4].Text, "\xC2\xBD");
  EXPECT_FALSE(t[5].IsTag);
  EXPECT_EQ(t[5].Text, "y<P>");
  const auto p = SplitMarkupLine("y<P><1>", mdPane);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].Text, "P");
  EXPECT_EQ(p[2].Text, "<1>");
}

TEST(Markup, LineClasses) {
  EXPECT_EQ(MarkupLineClass(""), mlEmpty);
  EXPECT_EQ(MarkupLineClass("<\xC2\xBD>"), mlHalfLine);
  EXPECT_EQ(MarkupLineClass("<\xC2\xBD>Text"), mlText);
  EXPECT_EQ(MarkupLineClass("!10"), mlTabStops);
  EXPECT_EQ(MarkupLineClass("#"), mlTabReset);
  EXPECT_EQ(MarkupLineClass("\xE2\x82\xAC"
                            "AB"),
            mlPackedTabs);
  EXPECT_EQ(MarkupLineClass("\x1F\x04<h>Head"), mlKeepLines);
  EXPECT_EQ(MarkupLineClass("\x0C"
                            "1"),
            mlPageBreak);
  EXPECT_EQ(MarkupLineClass("\x15"), mlDirective);
  EXPECT_EQ(MarkupLineClass("\x19"), mlDirective);
  EXPECT_EQ(MarkupLineClass("\x18"
                            "12"),
            mlHoleDiagram);
  EXPECT_EQ(MarkupLineClass("\x0E"
                            "7"),
            mlOLEWithinMargins);
  EXPECT_EQ(MarkupLineClass("\x0F"
                            "7"),
            mlOLEWholeSheet);
  EXPECT_EQ(MarkupLineClass("\x14"
                            "x"),
            mlText);
  EXPECT_EQ(MarkupLineClass("Text"), mlText);

  EXPECT_EQ(KeepLinesCount("\x1F\x04<h>Head"), 4);
  EXPECT_EQ(KeepLinesCount("\x1F\x08"), 8);
  EXPECT_EQ(KeepLinesCount("Head"), 0);
  EXPECT_EQ(KeepLinesCount("\x1F"), 0);
  EXPECT_TRUE(IsKeepLinesAlone("\x1F\x03"));
  EXPECT_FALSE(IsKeepLinesAlone("\x1F\x03x"));
  EXPECT_EQ(MarkerItemNumber("\x18"
                             "12"),
            12);
  EXPECT_EQ(MarkerItemNumber("\x0E"
                             "305"),
            305);
  EXPECT_EQ(MarkerItemNumber("\x18"), 0);
  EXPECT_EQ(MarkerItemNumber("12"), 0);
}

// Picture directives: #24 and an item places its openings picture (4); #21,
// a picture number, a blank and an item places that picture.
TEST(Markup, PictureMarkers) {
  struct Case {
    std::string Line;
    int Item, Picture;
  };
  const Case cases[] = {
      {"\x18"
       "12",
       12, 4},
      {"\x15"
       "5 12",
       12, 5},
      {"\x15"
       " 3  40 ",
       40, 3},
      {"\x18", 0, 0},
      {"\x15"
       "5",
       0, 0},
      {"\x15"
       "x 12",
       0, 0},
      {"\x15"
       "0 12",
       0, 0},
      {"\x0E"
       "7",
       0, 0},
      {"5 12", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const TPictureMarker m = PictureMarker(c.Line);
    EXPECT_EQ(m.ItemNo, c.Item) << c.Line;
    EXPECT_EQ(m.PictureNo, c.Picture) << c.Line;
  }
  EXPECT_EQ(ItemPictureLine(12, 5),
            "\x15"
            "5 12");
  EXPECT_EQ(MarkupLineClass(ItemPictureLine(12, 5)), mlDirective);
}

// ---- tab stops

TEST(MarkupTabs, DefinitionLineSetsStopsInCharacterWidths) {
  TArrayTabs t{};
  t[5].TabAlign = TabRight;  // alignments of unused stops are kept
  // Character width 7.5 px: 10 -> 75, 19 -> 142.5 (even: 142), 1040 -> centred at 40 -> 300.
  ApplyTabStopLine("!10, -19 ,1040,x,", 7.5, t);
  EXPECT_EQ(t[0], (TTabInfo{75, TabLeft}));
  EXPECT_EQ(t[1], (TTabInfo{142, TabRight}));
  EXPECT_EQ(t[2], (TTabInfo{300, TabCenter}));
  EXPECT_EQ(t[3], (TTabInfo{0, TabLeft}));  // an invalid field is 0
  EXPECT_EQ(t[4], (TTabInfo{0, TabLeft}));
  EXPECT_EQ(t[5], (TTabInfo{0, TabRight}));
  // 21 units of 0.5 = 10.5 -> 10; 23 units -> 11.5 -> 12 (halves to even).
  ApplyTabStopLine("!21,23,1000", 0.5, t);
  EXPECT_EQ(t[0].TabX, 10);
  EXPECT_EQ(t[1].TabX, 12);
  EXPECT_EQ(t[2], (TTabInfo{500, TabLeft}));  // 1000 itself is a left stop
  EXPECT_EQ(t[3].TabX, 0);                    // positions not given are 0
}

TEST(MarkupTabs, StopsBeyondTheWidestLineAreHeldToIt) {
  // The widest stop is 10000 character widths: 75000 px at 7.5 px, 70000 at 7.
  // A line's length counts a stop beyond 1000 either side less 1000.
  struct Case {
    const char* Line;
    TTabInfo Viewer, Pane;
    int Length;
  };
  const Case cases[] = {
      {"!1,300000000", {75000, TabCenter}, {70000, TabCenter}, 10000},
      {"!1,400000000 ", {75000, TabCenter}, {70000, TabCenter}, 10000},
      {"!1,-2147483648", {75000, TabRight}, {70000, TabRight}, 9000},
      {"!1,2147483647", {75000, TabCenter}, {70000, TabCenter}, 10000},
      {"!1,-300000000", {75000, TabRight}, {70000, TabRight}, 9000},
      {"!1,11000", {75000, TabCenter}, {70000, TabCenter}, 10000},
      {"!1,-10000", {75000, TabRight}, {70000, TabRight}, 9000},
      {"!1,10999", {74992, TabCenter}, {69993, TabCenter}, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TArrayTabs t{}, p{};
    ApplyTabStopLine(c.Line, 7.5, t);
    PaneApplyTabStopLine(c.Line, 7, p);
    EXPECT_EQ(t[0], (TTabInfo{8, TabLeft}));
    EXPECT_EQ(t[1], c.Viewer);
    EXPECT_EQ(p[1], c.Pane);
    EXPECT_EQ(MarkupLineLength(c.Line), c.Length);
  }
  // A single value is applied the same way.
  TArrayTabs t{};
  ApplyTabStopLine("!-2147483648", 7.5, t);
  EXPECT_EQ(t[0], (TTabInfo{75000, TabRight}));
}

TEST(MarkupTabs, MoreThanTwentyOneValuesIsAnErrorAfterTheFirst21) {
  TArrayTabs t{};
  std::string line = "!";
  for (int i = 1; i <= 22; ++i) line += std::to_string(i) + (i < 22 ? "," : "");
  EXPECT_THROW(ApplyTabStopLine(line, 2.0, t), platform::ERangeError);
  EXPECT_EQ(t[20].TabX, 42);
  // The pane ignores values after the 21st.
  TArrayTabs p{};
  EXPECT_NO_THROW(PaneApplyTabStopLine(line, 2, p));
  EXPECT_EQ(p[20].TabX, 42);
}

TEST(MarkupTabs, ResetAndPaneAndPackedForms) {
  TArrayTabs t{};
  ApplyTabStopLine("!-4,8", 10, t);
  ResetTabPositions(t);
  EXPECT_EQ(t[0], (TTabInfo{0, TabRight}));
  EXPECT_EQ(t[1], (TTabInfo{0, TabLeft}));

  TArrayTabs p{};
  PaneApplyTabStopLine("!", 7, p);  // too short to count
  PaneApplyTabStopLine("!3,-4,1002", 7, p);
  EXPECT_EQ(p[0], (TTabInfo{21, TabLeft}));
  EXPECT_EQ(p[1], (TTabInfo{28, TabRight}));
  EXPECT_EQ(p[2], (TTabInfo{14, TabCenter}));

  TArrayTabs k{};
  // "*" is code 42 -> left at 10 widths; "\xC2\x8A" is code 138 -> right at 10;
  // a control character leaves its stop at 0.
  ApplyPackedTabStops("\xE2\x82\xAC*\xC2\x8A\x05", 2.0, k);
  EXPECT_EQ(k[0], (TTabInfo{20, TabLeft}));
  EXPECT_EQ(k[1], (TTabInfo{20, TabRight}));
  EXPECT_EQ(k[2].TabX, 0);
}

// ---- preparation, spacing, extent

TEST(MarkupPrepare, RendererOrder) {
  TArrayTabs t{};
  TPreparedLine p = PrepareMarkupLine("<n>one\r\ntwo", 8, t);
  EXPECT_TRUE(p.Paragraph);
  EXPECT_EQ(p.Text, "<n>onetwo");
  p = PrepareMarkupLine("<]><n><@>Text<~>more", 8, t);
  EXPECT_TRUE(p.Paragraph);
  EXPECT_EQ(p.IndentStop, 1);
  EXPECT_EQ(p.Text, "<n>Textmore");
  p = PrepareMarkupLine("<}>x<]>", 8, t);
  EXPECT_EQ(p.IndentStop, 1);  // "<]>" wins; the other stays in the text
  EXPECT_EQ(p.Text, "<}>x");
  p = PrepareMarkupLine("\x1F\x03<h>Shear", 8, t);
  EXPECT_EQ(p.Text, "<h>Shear");
  EXPECT_EQ(PrepareMarkupLine("Text \x17 hidden", 8, t).Text, "");
  EXPECT_EQ(PrepareMarkupLine("\x0E"
                              "12",
                              8, t)
                .Text,
            "");
  p = PrepareMarkupLine("!5,10", 8, t);
  EXPECT_TRUE(p.Definition);
  EXPECT_TRUE(p.Text.empty());
  EXPECT_EQ(t[1].TabX, 80);
  PrepareMarkupLine("#", 8, t);
  EXPECT_EQ(t[1].TabX, 0);

  TArrayTabs q{};
  p = PanePrepareMarkupLine("<]>x<~>", 8, q);
  EXPECT_EQ(p.Text, "<]>x<~>");
  const std::string hidden = std::string("\x10") + "hidden";
  EXPECT_EQ(PanePrepareMarkupLine(hidden, 8, q).Text, "");
  EXPECT_EQ(PanePrepareMarkupLine(std::string("\x0C") + "1Page", 8, q).Text, "Page");
  EXPECT_EQ(PanePrepareMarkupLine(std::string("\x0C\x01\x12") + "after a page hint", 8, q).Text, "");
  EXPECT_EQ(PanePrepareMarkupLine(std::string("\x0F") + "12", 8, q).Text, "");
}

TEST(MarkupSpacing, StepKindsFollowTheTable) {
  const struct {
    const char* Line;
    TLineStepKind Viewer;
    TLineStepKind Pane;
  } cases[] = {
      {"", skBlank, skBlank},
      {"\x1F\x03", skBlank, skBlank},
      {"\x1F\x03<h>Head", skLine, skLine},
      {"<\xC2\xBD>", skHalf, skLine},
      {"<\xC2\xBD>Text", skLine, skLine},
      {"!10,20", skNone, skNone},
      {"#", skNone, skLine},
      {"\x15", skNone, skLine},
      {"\x19xyz", skNone, skLine},
      {"<n><@>Para", skParagraph, skParagraph},
      {"\x0C"
       "1",
       skLine, skBlank},
      {"Text", skLine, skLine},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkupLineStepKind(c.Line), c.Viewer) << c.Line;
    EXPECT_EQ(PaneLineStepKind(c.Line), c.Pane) << c.Line;
  }
}

TEST(MarkupSpacing, LongestLineContributions) {
  EXPECT_EQ(MarkupLineLength("!10,20,-48"), 48);
  EXPECT_EQ(MarkupLineLength("!80"), 0);  // a single value counts 0
  EXPECT_EQ(MarkupLineLength("!10,1030"), 30);
  EXPECT_EQ(MarkupLineLength("#<e>"), 4);
  EXPECT_EQ(MarkupLineLength("<n><@>a longestword here"), 11);
  // "cm² ±5": six characters in eight bytes.
  EXPECT_EQ(MarkupLineLength("<e>cm<2> \xC2\xB1"
                             "5"),
            6);
  // Lines without a tag count their characters, less a keep-together prefix;
  // a packed tab line shows nothing.
  EXPECT_EQ(MarkupLineLength(""), 0);
  EXPECT_EQ(MarkupLineLength("Span = 6.00 m"), 13);
  EXPECT_EQ(MarkupLineLength("\x1F\x04Shear force"), 11);
  EXPECT_EQ(MarkupLineLength("\x1F\x04"), 0);
  EXPECT_EQ(MarkupLineLength("\xE2\x82\xAC"
                             "4,20,36"),
            0);
  EXPECT_EQ(MarkupLineLength("\xC2\xB1"
                             "5 mm \xC2\xB0"),
            7);
  EXPECT_EQ(PaneMarkupLineLength("<n><@>long paragraph"), 0);
  EXPECT_EQ(PaneMarkupLineLength("cm<4>"), 3);
}

TEST(MarkupSpacing, ParagraphFontAndPieces) {
  EXPECT_EQ(ParagraphFontIndex("<n><@>x<h>"), 4);
  EXPECT_EQ(ParagraphFontIndex("<e><s><@>x"), 3);
  EXPECT_EQ(ParagraphFontIndex("<n><e><@>x"), 2);
  EXPECT_EQ(ParagraphFontIndex("<n><@>x"), 1);
  EXPECT_EQ(ParagraphFontIndex("<@>x"), 0);
  EXPECT_EQ(ParagraphPieces("one\r\ntwo\rxthree"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(ParagraphPieces("plain"), (std::vector<std::string>{"plain"}));
}

TEST(MarkupWrap, LargestNumberOfLeadingWordsThatFit) {
  const TMeasureText chars = [](const std::string& s) { return static_cast<int>(s.size()); };
  EXPECT_EQ(WrapRows("aa bb cc dd", 5, chars), (std::vector<std::string>{"aa bb", "cc dd"}));
  EXPECT_EQ(WrapRows("aa bb cc dd", 4, chars), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
  // A word longer than the row still takes a row of its own.
  EXPECT_EQ(WrapRows("abcdefgh ij", 4, chars), (std::vector<std::string>{"abcdefgh", "ij"}));
  EXPECT_EQ(WrapRows("a  b", 10, chars), (std::vector<std::string>{"a  b"}));
  EXPECT_TRUE(WrapRows("   ", 10, chars).empty());
  EXPECT_TRUE(WrapRows("", 10, chars).empty());
}

// The rows are those a word-by-word scan finds (the reference below), for
// texts of many words in a measure with kerning-like steps that never make
// more words narrower; a row of n words asks for about log2 n widths, not n.
TEST(MarkupWrap, RowsAreTheWordByWordScansWithFewerWidthsAsked) {
  int asked = 0;
  const TMeasureText measure = [&asked](const std::string& s) {
    ++asked;
    int w = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
      w += s[i] == ' ' ? 3 : 5 + (s[i] % 3) - (i > 0 && s[i - 1] == 'A');
    return w;
  };
  const auto scan = [&measure](std::string rest, int max) {
    std::vector<std::string> rows;
    while (WordCount(rest) > 0) {
      const int words = WordCount(rest);
      int n = 1;
      while (n < words && measure(FirstWords(n + 1, rest)) <= max) ++n;
      rows.push_back(CutFirstWords(n, rest));
    }
    return rows;
  };
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += std::string(1 + i % 7, static_cast<char>('A' + i % 26)) + (i % 9 ? " " : "  ");
  for (const int max : {1, 20, 57, 100, 233, 1000, 100000}) {
    SCOPED_TRACE(max);
    EXPECT_EQ(WrapRows(text, max, measure), scan(text, max));
  }
  asked = 0;
  WrapRows(text, 100000, measure);  // one row of all 60 words
  EXPECT_LE(asked, 7);
}

TEST(MarkupSymbol, LatinLettersShowAsGreek) {
  EXPECT_EQ(SymbolToUnicode("abgdlmpsStW"),
            "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xBB\xCE\xBC\xCF\x80\xCF\x83\xCE\xA3\xCF\x84\xCE\xA9");
  EXPECT_EQ(SymbolToUnicode("f"), "\xCF\x86");
  EXPECT_EQ(SymbolToUnicode("D"), "\xCE\x94");
  // Digits, blanks and brackets stay; "£" and "³" are the Symbol font's ≤ and ≥.
  EXPECT_EQ(SymbolToUnicode("(1 2)"), "(1 2)");
  EXPECT_EQ(SymbolToUnicode("\xC2\xA3\xC2\xB3\xC2\xB4\xC2\xB1"), "\xE2\x89\xA4\xE2\x89\xA5\xC3\x97\xC2\xB1");
  EXPECT_EQ(SymbolToUnicode("-"), "\xE2\x88\x92");
  // Text outside the encoding is kept.
  EXPECT_EQ(SymbolToUnicode("\xE2\x82\xAC\xCE\xB1"), "\xE2\x82\xAC\xCE\xB1");
}

}  // namespace
