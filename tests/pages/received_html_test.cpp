// Received HTML pages held to bounds before they are laid out and written out
// again from what was counted: what is cut, what is kept, and the note that
// says so.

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

// The text without the line breaks written into long words.
std::string Unbroken(std::string Text) {
  Text.erase(std::remove(Text.begin(), Text.end(), '\n'), Text.end());
  return Text;
}

// The longest run of characters without a blank in the text of a page
// written out (tags left out; an element within a line, such as <b>, does
// not end a word).
std::size_t LongestWord(const std::string& Html) {
  std::size_t longest = 0, word = 0;
  for (std::size_t k = 0; k < Html.size(); ++k) {
    const char c = Html[k];
    if (c == '<') {
      const std::size_t e = Html.find('>', k);
      std::string name = Html.substr(k + 1, e - k - 1);
      if (!name.empty() && name[0] == '/') name.erase(0, 1);
      name = name.substr(0, name.find_first_of(" /"));
      if (name != "b" && name != "i" && name != "span" && name != "a") word = 0;
      k = e;
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\t') {
      word = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      longest = std::max(longest, ++word);
    }
  }
  return longest;
}

// What any bounded page holds: the note adds a paragraph and a bold run.
void ExpectWithinBounds(const std::string& Text) {
  const THtmlShape s = MeasureHtml(Text);
  EXPECT_LE(s.Nesting, bounds.MaxNesting);
  EXPECT_LE(s.TableNesting, bounds.MaxTableNesting);
  EXPECT_LE(s.Elements, bounds.MaxElements + 2);
  EXPECT_LE(s.TableCells, bounds.MaxTableCells);
  EXPECT_LE(Text.size(), bounds.MaxBytes + 1000);
}

// What was written out is read the same way again: held to bounds a second
// time (room for the note), it comes out unchanged and nothing is cut.
void ExpectWrittenAsCounted(const std::string& Text) {
  THtmlBounds again = bounds;
  again.MaxBytes = std::size_t{1} << 30;
  again.MaxElements += 2;
  again.MaxNesting += 2;
  again.MaxLayoutWork += 4096;
  const TBoundedHtml b = BoundReceivedHtml(Text, again);
  EXPECT_TRUE(b.Cuts.empty()) << b.Cuts[0];
  EXPECT_EQ(b.Text, Text);
}

// A page within bounds loses nothing it shows: it is written out again with
// its tags in lower case, its attributes quoted, every element ended by an
// end tag of its own, and no comment, declaration or script.
TEST(received_html, APageWithinBoundsIsWrittenOutWhole) {
  struct TCase {
    std::string page, written;
  };
  const TCase written[] = {
      {Page("<h1>Site notes</h1><p>See <b>bold</b> and <a href=\"https://example.org/x\">web</a>.</p>"),
       "<html><body><h1>Site notes</h1><p>See <b>bold</b> and <a href=\"https://example.org/x\">web</a>.</p>"
       "</body></html>"},
      {"<!DOCTYPE html><html><head><style>td > p { color: red }</style><script>if (a < b) x = '<table>';"
       "</script></head><body><!-- <table><table> -->text 1 < 2</body></html>",
       "<html><head><style>td > p{color: red}\n</style></head><body>text 1 &lt; 2</body></html>"},
      {"<P ALIGN=center Title='say \"hi\"'>one<BR>two<img src=a.png><div/>x<li>a<li>b",
       "<p align=\"center\" title=\"say &quot;hi&quot;\">one<br/>two<img src=\"a.png\"/></p><div/>x<li>a</li>"
       "<li>b</li>"},
  };
  for (const TCase& c : written) {
    const TBoundedHtml b = BoundReceivedHtml(c.page);
    EXPECT_TRUE(b.Cuts.empty()) << b.Cuts[0];
    EXPECT_EQ(b.Text, c.written);
    ExpectWrittenAsCounted(b.Text);
  }
  const std::string pages[] = {
      NestedTables(6),
      FlatTable(20, 100),
      // html, body and 62 blocks: 64 open at once.
      Page(Repeat("<div>", 62) + "deep" + Repeat("</div>", 62)),
      // Written loosely: paragraphs, list items, rows and cells the next one
      // closes, as the desktop's reader takes them, are not nesting.
      Page(Repeat("<p>para", 1000) + "<ul>" + Repeat("<li>item", 1000) + "</ul><table>" +
           Repeat("<tr><td>a<td>b", 900) + "</table>"),
  };
  for (const std::string& p : pages) {
    const TBoundedHtml b = BoundReceivedHtml(p);
    EXPECT_TRUE(b.Cuts.empty()) << p.substr(0, 80) << ": " << b.Cuts[0];
    const THtmlShape was = MeasureHtml(p), is = MeasureHtml(b.Text);
    EXPECT_EQ(is.Nesting, was.Nesting);
    EXPECT_EQ(is.TableNesting, was.TableNesting);
    EXPECT_EQ(is.Elements, was.Elements);
    EXPECT_EQ(is.TableCells, was.TableCells);
    EXPECT_EQ(Count(b.Text, "x"), Count(p, "x"));
    ExpectWrittenAsCounted(b.Text);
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
      // Each "x" a word: the blocks shown flat would join them into one,
      // which is broken as a long word is (below).
      {"3,000 blocks deep", Page(Repeat("<blockquote>x ", 3000) + Repeat("</blockquote>", 3000)),
       "elements nested more than 64 deep are shown flat", 3000},
      {"8,000 inline runs deep", Page(Repeat("<b><i>x ", 4000) + Repeat("</i></b>", 4000)),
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
        "<html><body><p style=\"background-color:#FFF2CC; color:#7F3F00\"><b>Part of this "
        "page is not shown as it was written:</b> " +
        c.cut + ".</p>";
    EXPECT_EQ(b.Text.compare(0, note.size(), note), 0) << b.Text.substr(0, 300);
    ExpectWrittenAsCounted(b.Text);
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
  EXPECT_NE(b.Text.find("<td>x<br/> x<br/> x y"), std::string::npos) << b.Text;
  EXPECT_EQ(Count(b.Text, "<table>"), 7);
  EXPECT_EQ(Count(b.Text, "</table>"), 7);
  const THtmlShape s = MeasureHtml(b.Text);
  EXPECT_EQ(s.TableNesting, 6);
}

// A textarea or xmp nested too deep loses its tag as any element does, and
// what it holds stays text: tags written in it never become the page's. A
// style sheet or script nested too deep goes with what it holds, which was
// never shown.
// Measured with no bounds, text inside tables nested 40 deep or more weighs
// no more than the bound on layout work: 3 to the 40th passes the largest
// count there is (an overflow the sanitizers catch), and the nesting is still
// counted.
TEST(received_html, TablesNestedWithoutLimitAreMeasuredWithoutOverflow) {
  EXPECT_GE(MeasureHtml(Repeat("<table><tr><td>x", 100)).TableNesting, 40);
}

TEST(received_html, WhatAnElementNestedTooDeepHoldsAsTextStaysText) {
  // html, body and 62 blocks are open: the next element would be the 65th.
  const std::string deep = Repeat("<div>", 62), undeep = Repeat("</div>", 62);
  const std::string tables = Repeat("<table><tr><td>x", 3000);
  for (const std::string name : {"xmp", "textarea"}) {
    SCOPED_TRACE(name);
    const TBoundedHtml b =
        BoundReceivedHtml(Page(deep + "<" + name + ">" + tables + " & y</" + name + ">" + undeep + "after"));
    // What it holds is one word of 48,000 characters: broken.
    EXPECT_EQ(b.Cuts, (std::vector<std::string>{"elements nested more than 64 deep are shown flat",
                                                "words longer than 200 characters are broken"}));
    ExpectWithinBounds(b.Text);
    EXPECT_EQ(MeasureHtml(b.Text).TableNesting, 0);
    EXPECT_EQ(Count(Unbroken(b.Text), "&lt;table>&lt;tr>&lt;td>x"), 3000);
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
  EXPECT_EQ(b.Text.substr(b.Text.find("</p>") + 4), "<p>" + Repeat("\xC3\xA9", 4) + "</p>");
}

// Shapes the desktop's reader takes otherwise than a plain reading of the
// text: character references in tag names (it decodes them), markup in a
// textarea, xmp or title (it reads it as the page's), and deep selectors of
// a style sheet (each matched against every element). Written out from the
// bounded reading, none reaches the layout uncounted.
TEST(received_html, ShapesTheDesktopReaderTakesOtherwiseAreWrittenAsCounted) {
  const std::string deepRule = Repeat("div ", 30) + "p { color: #102030; margin: 1px }\n";
  struct TCase {
    const char* name;
    std::string page;
    std::vector<std::string> cuts;
    long xsKept;  // the text "x" of the page, all kept
  };
  const TCase cases[] = {
      // 3,300 levels crashed the layout, 20 levels held the window 49 s.
      {"3,300 tables named with references",
       Page(Repeat("<t&#97;ble><tr><t&#100;>x", 3300)),
       {"tables nested more than 6 deep are shown flat"},
       3300},
      {"20 tables named with references",
       Page(Repeat("<T&#x41;BLE border=1><tr><t&#x64;>x", 20)),
       {"tables nested more than 6 deep are shown flat"},
       20},
      // What the xmp or textarea holds is one word of 52,800 characters.
      {"3,300 tables in an xmp",
       Page("<xmp>" + Repeat("<table><tr><td>x", 3300) + "</xmp>"),
       {"words longer than 200 characters are broken"},
       3300},
      {"3,300 tables in a textarea",
       Page("<textarea>" + Repeat("<table><tr><td>x", 3300) + "</textarea>"),
       {"words longer than 200 characters are broken"},
       3300},
      {"15,000 tables in a title",
       "<html><head><title>" + Repeat("<table><tr><td>x", 15000) + "</title></head><body>page</body></html>",
       {},
       0},
      {"200 deep style rules",
       "<html><head><style>" + Repeat(deepRule, 200) + "p { color: red }</style></head><body>" +
           Repeat("<div>", 40) + "<p>x</p>" + Repeat("</div>", 40) + "</body></html>",
       {"style rules of selectors more than 4 deep are left out"},
       1},
      {"500 shallow style rules",
       "<html><head><style>" + Repeat("div p.a { color: red }\n", 500) +
           "</style></head><body>x</body></html>",
       {"style rules past the first 100 selectors or 16 KB are left out"},
       1},
      {"a style sheet holding markup",
       "<html><head><style>p { color: red } td { content: \"<table>\" }</style></head><body>x</body></html>",
       {"style rules holding markup are left out"},
       1},
      // Elements written as void that the reader may hold open.
      {"3,000 embeds and self-closed blocks", Page(Repeat("<embed src=a><div/>x", 3000)), {}, 3000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TBoundedHtml b = BoundReceivedHtml(c.page);
    EXPECT_EQ(b.Cuts, c.cuts);
    ExpectWithinBounds(b.Text);
    ExpectWrittenAsCounted(b.Text);
    EXPECT_EQ(Count(b.Text, "x"), c.xsKept);
    // No reference is left in a tag, nor markup within a text.
    EXPECT_EQ(Count(b.Text, "<t&"), 0);
    EXPECT_EQ(Count(b.Text, "<T&"), 0);
    EXPECT_EQ(Count(b.Text, "<title"), 0);
    EXPECT_EQ(Count(b.Text, "<xmp"), 0);
    EXPECT_EQ(Count(b.Text, "<textarea"), 0);
    EXPECT_EQ(Count(b.Text, "div div div div div"), 0);
    EXPECT_LE(Count(b.Text, "{"), 100);
  }
  // The tags as the reader decodes them: tables it counts and cuts.
  const TBoundedHtml named = BoundReceivedHtml(Page(Repeat("<t&#97;ble><tr><t&#100;>x", 8)));
  EXPECT_EQ(Count(named.Text, "<table>"), 6);
  // The text of an xmp shows as it was typed.
  const TBoundedHtml xmp = BoundReceivedHtml(Page("<xmp>a < b & <b>c</b></xmp>"));
  EXPECT_EQ(xmp.Text, "<html><body><pre>a &lt; b &amp; &lt;b>c&lt;/b></pre></body></html>");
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

// A word of 250,000 letters in six tables nested froze the layout for 27 s:
// each table lays out what it holds about three times over. A word longer
// than 200 characters is broken by a line break, and the text, each
// character weighed by 3 for each table around it, is held to the layout's
// work allowed: past it the page ends, and says so.
TEST(received_html, LongWordsAreBrokenAndTheLayoutsWorkIsBounded) {
  const std::string word(250000, 'q');
  struct TCase {
    const char* name;
    int tables;
    std::vector<std::string> cuts;
    long lettersKept;
  };
  const std::string broken = "words longer than 200 characters are broken";
  const TCase cases[] = {
      {"no table", 0, {broken}, 250000},
      // 251,249 characters (a line break for every 200 letters) x 3^3 =
      // 6,783,723, within 8,000,000.
      {"three tables", 3, {broken}, 250000},
      // x 3^6 = 729 each: 8,000,000 / 729 = 10,973 characters, 54 runs of
      // 200 letters and a line break, and 119 letters: 10,919 letters.
      {"six tables",
       6,
       {broken,
        "the page is shown up to where its text, weighed by the tables around it, would take the layout too "
        "long"},
       10919},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string page =
        Page(Repeat("<table><tr><td>", c.tables) + word + Repeat("</td></tr></table>", c.tables));
    const TBoundedHtml b = BoundReceivedHtml(page);
    EXPECT_EQ(b.Cuts, c.cuts);
    EXPECT_EQ(LongestWord(b.Text), 200u);
    ExpectWithinBounds(b.Text);
    ExpectWrittenAsCounted(b.Text);
    EXPECT_EQ(Count(b.Text, "q"), c.lettersKept);
    EXPECT_EQ(MeasureHtml(b.Text).TableNesting, c.tables);
  }
  // Words of 199 letters four tables deep: 81 x 80,000 = 6,480,000 is
  // within what is allowed, so every letter stays and no word is broken.
  const TBoundedHtml four =
      BoundReceivedHtml(Page(Repeat("<table><tr><td>", 4) + Repeat(std::string(199, 'z') + " ", 400) +
                             Repeat("</td></tr></table>", 4)));
  EXPECT_TRUE(four.Cuts.empty()) << four.Cuts[0];
  EXPECT_EQ(Count(four.Text, "z"), 79600);
  // A word is never broken inside a character reference, nor a word joined
  // by elements within a line left whole; a block ends a word.
  const TBoundedHtml refs = BoundReceivedHtml(Page(std::string(198, 'c') + "&amp;d"));
  EXPECT_NE(refs.Text.find(std::string(198, 'c') + "&amp;\nd"), std::string::npos) << refs.Text;
  const TBoundedHtml inl = BoundReceivedHtml(Page(Repeat("<b>ccccccccc</b>", 30)));
  EXPECT_EQ(inl.Cuts, std::vector<std::string>{"words longer than 200 characters are broken"});
  const TBoundedHtml blocks = BoundReceivedHtml(Page(Repeat("<p>ccccccccc</p>", 30)));
  EXPECT_TRUE(blocks.Cuts.empty());
}

// The largest span of any cell of a page written out, and the cells all the
// spans cover (a cell of 3 rows by 4 columns is laid out as 12).
struct TSpans {
  long long Largest = 0;
  long long Covered = 0;
};
TSpans Spans(const std::string& Html) {
  TSpans r;
  for (std::size_t at = Html.find("<t"); at != std::string::npos; at = Html.find("<t", at + 2)) {
    if (Html.compare(at, 3, "<td") != 0 && Html.compare(at, 3, "<th") != 0) continue;
    const std::string tag = Html.substr(at, Html.find('>', at) - at);
    long long area = 1;
    for (const std::string key : {"rowspan=\"", "colspan=\""}) {
      const std::size_t k = tag.find(key);
      if (k == std::string::npos) continue;
      const long long n = std::stoll(tag.substr(k + key.size()));
      r.Largest = std::max(r.Largest, n);
      area *= n;
    }
    r.Covered += area;
  }
  return r;
}

// A page of under a kilobyte, tables six deep whose cells each span 65,535
// rows and columns, held the window for seconds: the layout makes the grid a
// cell spans. Spans are held to 64 and counted as the cells they cover.
TEST(received_html, CellSpansAreHeldAndCountedAsTheCellsTheyCover) {
  const std::string cell = "<td rowspan=65535 colspan=\"65535\">x";
  const std::string page = Page(Repeat("<table><tr>" + cell + cell, 6) + Repeat("</td></tr></table>", 6));
  ASSERT_LT(page.size(), 1000u);
  const TBoundedHtml b = BoundReceivedHtml(page);
  const TSpans s = Spans(b.Text);
  EXPECT_LE(s.Largest, bounds.MaxCellSpan);
  EXPECT_LE(s.Covered, bounds.MaxTableCells);
  ExpectWithinBounds(b.Text);
  ExpectWrittenAsCounted(b.Text);
  EXPECT_NE(std::find(b.Cuts.begin(), b.Cuts.end(),
                      "cells spanning more than 64 rows or columns are shown spanning 64"),
            b.Cuts.end());
  // Spans within the bound stay as written, and count what they cover: 50
  // cells of 8 x 5 make the 2,000 allowed, one more is past them.
  const std::string within =
      Page("<table><tr>" + Repeat("<td rowspan=8 colspan=5>y</td>", 50) + "</tr></table>");
  const TBoundedHtml w = BoundReceivedHtml(within);
  EXPECT_TRUE(w.Cuts.empty()) << w.Cuts[0];
  EXPECT_EQ(Spans(w.Text).Covered, 2000);
  EXPECT_EQ(MeasureHtml(w.Text).TableCells, 2000);
  const TBoundedHtml past =
      BoundReceivedHtml(Page("<table><tr>" + Repeat("<td rowspan=8 colspan=5>y</td>", 51) + "</tr></table>"));
  EXPECT_EQ(Count(past.Text, "<td"), 50);
  // What the desktop's reader takes as 1 is written as 1.
  for (const char* v : {"0", "-4", "abc", "", "2x"}) {
    const TBoundedHtml one =
        BoundReceivedHtml(Page(std::string("<table><tr><td colspan=\"") + v + "\">z</td></tr></table>"));
    EXPECT_NE(one.Text.find("colspan=\"1\""), std::string::npos) << v << one.Text;
  }
}

// One picture asked for under 24 addresses (bomb.png?0 ... ?23) was decoded
// for each, 130 MB each. A picture's file counts once whatever its address,
// and the decoded bytes of a page are held to 128 MB: past them a picture is
// left out (an image) or dropped (a background), and the page says so.
TEST(received_html, PicturesCountOnceForEachFileWithinTheDecodedBytesAllowed) {
  // 5,700 x 5,700 pixels of 4 bytes: 129,960,000 bytes, within 134,217,728.
  const unsigned long long bomb = 4ull * 5700 * 5700;
  std::vector<std::string> asked;
  const TPictureCoster cost = [&](const std::string& Src) {
    asked.push_back(Src);
    const std::string file = Src.substr(0, Src.find_first_of("?#"));
    if (file == "missing.png") return TPictureCost{};
    return TPictureCost{"/job/" + file, file == "bomb.png" ? bomb : 10ull << 20};
  };
  std::string imgs;
  for (int k = 0; k < 24; ++k) imgs += "<img src=\"bomb.png?" + std::to_string(k) + "\">";
  const std::string page = Page(imgs +
                                "<img src=\"other.png\"><img src=\"missing.png\">"
                                "<table background=\"other.png#x\"><tr><td background=\"bomb.png#y\">x"
                                "</td></tr></table>");
  const TBoundedHtml b = BoundReceivedHtml(page, bounds, cost);
  EXPECT_EQ(b.Cuts, std::vector<std::string>{"pictures past the first 128 MB decoded are left out"});
  EXPECT_EQ(b.PictureFiles, std::vector<std::string>{"/job/bomb.png"});
  EXPECT_EQ(Count(b.Text, "<img src=\"bomb.png?"), 24);
  EXPECT_EQ(Count(b.Text, "other.png"), 0);
  // A picture that will not be loaded costs nothing and keeps its place.
  EXPECT_EQ(Count(b.Text, "<img src=\"missing.png\"/>"), 1);
  EXPECT_EQ(Count(b.Text, "<td background=\"bomb.png#y\">"), 1);
  EXPECT_EQ(asked.size(), 28u);
  // Read again with the same pictures nothing more is cut.
  THtmlBounds again = bounds;
  again.MaxElements += 2;
  again.MaxNesting += 2;
  again.MaxLayoutWork += 4096;
  const TBoundedHtml twice = BoundReceivedHtml(b.Text, again, cost);
  EXPECT_TRUE(twice.Cuts.empty());
  EXPECT_EQ(twice.Text, b.Text);
  // Without a coster nothing is counted.
  EXPECT_TRUE(BoundReceivedHtml(page).Cuts.empty());
}

}  // namespace
