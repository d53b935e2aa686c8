// Received HTML pages held to bounds before they are laid out: what is cut,
// what is kept, and the note that says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/received_html.h"

namespace {

std::string Repeat(const std::string& S, int N) {
  std::string r;
  for (int i = 0; i < N; ++i) r += S;
  return r;
}

std::string Page(const std::string& Body) { return "<HTML><body>" + Body + "</body></html>"; }

std::string NestedTables(int Levels) {
  return Page(Repeat("<table border=1><tr><td>x", Levels) + Repeat("</td></tr></table>", Levels));
}

std::string FlatTable(int Rows, int Columns) {
  return Page("<table>" + Repeat("<tr>" + Repeat("<td>1</td>", Columns) + "</tr>", Rows) + "</table>");
}

long Count(const std::string& Text, const std::string& What) {
  long n = 0;
  for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + What.size())) ++n;
  return n;
}

const THtmlBounds bounds;

// What any bounded page holds: the note adds a paragraph and a bold run.
void ExpectWithinBounds(const std::string& Text) {
  const THtmlShape s = MeasureHtml(Text);
  EXPECT_LE(s.Nesting, bounds.MaxNesting);
  EXPECT_LE(s.TableNesting, bounds.MaxTableNesting);
  EXPECT_LE(s.Elements, bounds.MaxElements + 2);
  EXPECT_LE(s.TableCells, bounds.MaxTableCells);
  EXPECT_LE(Text.size(), bounds.MaxBytes + 1000);
}

TEST(received_html, APageWithinBoundsIsShownAsItStands) {
  const std::string pages[] = {
      Page("<h1>Site notes</h1><p>See <b>bold</b> and <a href=\"https://example.org/x\">web</a>.</p>"),
      NestedTables(6),
      FlatTable(20, 100),
      // html, body and 62 blocks: 64 open at once.
      Page(Repeat("<div>", 62) + "deep" + Repeat("</div>", 62)),
      // Written loosely: paragraphs, list items, rows and cells the next one
      // closes, as the desktop's reader takes them, are not nesting.
      Page(Repeat("<p>para", 1000) + "<ul>" + Repeat("<li>item", 1000) + "</ul><table>" +
           Repeat("<tr><td>a<td>b", 900) + "</table>"),
      // A comment, a style sheet and a script holding what looks like tags.
      "<!DOCTYPE html><html><head><style>td > p { color: red }</style><script>if (a < b) x = '<table>';"
      "</script></head><body><!-- <table><table> -->text 1 < 2</body></html>",
  };
  for (const std::string& p : pages) {
    const TBoundedHtml b = BoundReceivedHtml(p);
    EXPECT_TRUE(b.Cuts.empty()) << p.substr(0, 80) << ": " << b.Cuts[0];
    EXPECT_EQ(b.Text, p);
  }
}

TEST(received_html, WhatPassesTheBoundsIsCutAndTheNoteSaysWhat) {
  struct TCase {
    const char* name;
    std::string page;
    std::string cut;   // the words of the note
    long xsKept = -1;  // the text "x" of the levels, all kept when given
  };
  const TCase cases[] = {
      // 20 levels (1.6 KB) and 3,000 levels of tables in tables: every
      // level's text stays, the tables beyond 6 lose their tags.
      {"20 tables deep", NestedTables(20), "tables nested more than 6 deep are shown flat", 20},
      {"3,000 tables deep", NestedTables(3000), "tables nested more than 6 deep are shown flat", 3000},
      {"3,000 blocks deep", Page(Repeat("<blockquote>x", 3000) + Repeat("</blockquote>", 3000)),
       "elements nested more than 64 deep are shown flat", 3000},
      {"8,000 inline runs deep", Page(Repeat("<b><i>x", 4000) + Repeat("</i></b>", 4000)),
       "elements nested more than 64 deep are shown flat", 4000},
      // A flat table of 2,000 rows of 100 cells: the first 2,000 cells.
      {"2,000 x 100 table", FlatTable(2000, 100), "the page is shown up to its first 2,000 table cells"},
      {"20,000 paragraphs", Page(Repeat("<p>x</p>", 20000)),
       "the page is shown up to its first 10,000 elements"},
      {"1 MB of text", Page(Repeat("plain words ", 90000)), "the page is shown up to its first 256 KB"},
      {"one tag of 1 MB", Page("<p title=\"" + std::string(1 << 20, 'a') + "\">x</p>"),
       "the page is shown up to its first 256 KB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TBoundedHtml b = BoundReceivedHtml(c.page);
    ASSERT_EQ(b.Cuts.size(), 1u);
    EXPECT_EQ(b.Cuts[0], c.cut);
    ExpectWithinBounds(b.Text);
    // The note opens the body, so that it is seen first.
    const std::string note =
        "<HTML><body><p style=\"background-color:#FFF2CC; color:#7F3F00\"><b>Part of this "
        "page is not shown as it was written:</b> " +
        c.cut + ".</p>";
    EXPECT_EQ(b.Text.compare(0, note.size(), note), 0) << b.Text.substr(0, 300);
    if (c.xsKept >= 0) {
      EXPECT_EQ(Count(b.Text, "x"), c.xsKept);
    }
  }
}

TEST(received_html, TablesTooDeepKeepTheirCellsApartAndTheTablesAroundThemWhole) {
  // Eight tables deep, and a second cell in the deepest: levels 7 and 8
  // lose their tags (a space for a cell, a line break for a row), and the
  // end tags after them close the tables that were kept.
  const std::string page = Page(Repeat("<table><tr><td>x", 8) + "<td>y" + Repeat("</td></tr></table>", 8) +
                                "<table><tr><td>after</td></tr></table>");
  const TBoundedHtml b = BoundReceivedHtml(page);
  ASSERT_EQ(b.Cuts.size(), 1u);
  EXPECT_NE(b.Text.find("<td>x<br> x<br> x y"), std::string::npos) << b.Text;
  EXPECT_EQ(Count(b.Text, "<table>"), 7);
  EXPECT_EQ(Count(b.Text, "</table>"), 7);
  const THtmlShape s = MeasureHtml(b.Text);
  EXPECT_EQ(s.TableNesting, 6);
}

// A textarea or xmp nested too deep loses its tag as any element does, and
// what it holds stays text: tags written in it never become the page's. A
// style sheet or script nested too deep goes with what it holds, which was
// never shown.
TEST(received_html, WhatAnElementNestedTooDeepHoldsAsTextStaysText) {
  // html, body and 62 blocks are open: the next element would be the 65th.
  const std::string deep = Repeat("<div>", 62), undeep = Repeat("</div>", 62);
  const std::string tables = Repeat("<table><tr><td>x", 3000);
  for (const std::string name : {"xmp", "textarea"}) {
    SCOPED_TRACE(name);
    const TBoundedHtml b =
        BoundReceivedHtml(Page(deep + "<" + name + ">" + tables + " & y</" + name + ">" + undeep + "after"));
    EXPECT_EQ(b.Cuts, std::vector<std::string>{"elements nested more than 64 deep are shown flat"});
    ExpectWithinBounds(b.Text);
    EXPECT_EQ(MeasureHtml(b.Text).TableNesting, 0);
    EXPECT_EQ(Count(b.Text, "&lt;table>&lt;tr>&lt;td>x"), 3000);
    EXPECT_NE(b.Text.find("x &amp; y" + undeep + "after"), std::string::npos);
  }
  for (const std::string name : {"style", "script", "title"}) {
    SCOPED_TRACE(name);
    const TBoundedHtml b = BoundReceivedHtml(Page(deep + "<" + name + ">" + tables + "</" + name + ">after"));
    ExpectWithinBounds(b.Text);
    EXPECT_EQ(Count(b.Text, "table"), 0);
    EXPECT_NE(b.Text.find(deep + "after"), std::string::npos);
  }
}

// A '<' of the text stays text when the tag after it is left out: joined
// to the words that follow, it would start a tag of the page.
TEST(received_html, ALessThanOfTheTextStaysTextBeforeATagLeftOut) {
  const TBoundedHtml b =
      BoundReceivedHtml(Page(Repeat("<div>", 62) + Repeat("1 <<div>table><tr><td>x", 3000)));
  ExpectWithinBounds(b.Text);
  EXPECT_EQ(MeasureHtml(b.Text).TableNesting, 0);
  EXPECT_EQ(Count(b.Text, "1 &lt;table>x"), 3000);
}

// A page cut at the bytes allowed ends between characters: of 12 bytes,
// the tag takes 3 and four two-byte characters 8; the fifth would be split.
TEST(received_html, TheBytesAllowedEndBetweenCharacters) {
  THtmlBounds small;
  small.MaxBytes = 12;
  const TBoundedHtml b = BoundReceivedHtml("<p>" + Repeat("\xC3\xA9", 20), small);
  ASSERT_EQ(b.Cuts, std::vector<std::string>{"the page is shown up to its first 0 KB"});
  EXPECT_EQ(b.Text.substr(b.Text.find("</p>") + 4), "<p>" + Repeat("\xC3\xA9", 4));
}

TEST(received_html, TheShapeOfAPage) {
  const THtmlShape s =
      MeasureHtml(Page("<table><tr><td><table><tr><td>a</td><td>b</td></tr></table></td></tr>"
                       "</table><p>one<br>two<img src=\"a.png\"></p>"));
  // html, body, table, tr, td, table, tr, td: 8 open at once.
  EXPECT_EQ(s.Nesting, 8);
  EXPECT_EQ(s.TableNesting, 2);
  EXPECT_EQ(s.TableCells, 3);
  // html, body, 2 tables, 2 rows, 3 cells, p, br, img.
  EXPECT_EQ(s.Elements, 12);
}

}  // namespace
