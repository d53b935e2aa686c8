/*
 * Lays the markup lines of a sheet out on pages. SheetGeometry comes first, since the wrap widths
 * and picture sizes depend on its body box. Builder then turns each line into one or more entries,
 * and LayoutSheet fills pages with them in order, going back to an earlier entry when one does not
 * fit and the hints forbid a break there. Text widths, ink and picture sizes come from callbacks,
 * so nothing is drawn here. The remaining functions make the page format, the heading texts, the
 * picture requests and the PDF file names.
 */
#include "model/sheet_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_base.h"
#include "model/page_headings.h"
#include "model/page_margins.h"
#include "platform/errors.h"

namespace {

// Byte length of the UTF-8 character that starts at byte I (1 for a stray byte).
std::size_t CharLen(const std::string& S, std::size_t I) {
  const auto b = static_cast<unsigned char>(S[I]);
  std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
  for (std::size_t k = 1; k < n; ++k)
    if (I + k >= S.size() || (static_cast<unsigned char>(S[I + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Takes off a leading mark by characters, not bytes, so that a multi-byte character is not cut in
// two. A string of two characters or fewer comes back empty.
std::string DropTwoChars(const std::string& S) {
  std::size_t i = 0;
  for (int k = 0; k < 2 && i < S.size(); ++k) i += CharLen(S, i);
  return S.substr(i);
}

bool EndsWith(const std::string& S, const char* Tail) {
  const std::string t(Tail);
  return S.size() >= t.size() && S.compare(S.size() - t.size(), t.size(), t) == 0;
}

bool StartsWith(const std::string& S, const char* Head) { return S.rfind(Head, 0) == 0; }

// Strips control characters as well as blanks. The unsigned cast keeps UTF-8 bytes from 0x80 up,
// which would compare below a blank where char is signed.
std::string Trim(const std::string& S) {
  std::size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

// A row that the painter would take for a line class of its own if it stood
// first on the line.
bool NeedsGuard(const std::string& Row) {
  if (Row.empty()) return false;
  const auto c = static_cast<unsigned char>(Row[0]);
  return c < 0x20 || c == static_cast<unsigned char>(lpTabStops) ||
         c == static_cast<unsigned char>(lpTabReset);
}

// The font a paragraph's text is drawn in after its leading tags.
platform::TFont FontAfterTags(const TOutputFontSet& Fonts, const std::vector<std::string>& Tags) {
  // A face tag replaces the whole font, so the order of the tags counts: "n" then "I" gives the
  // note font in italic, while "I" then "n" gives the note font just as the set holds it.
  platform::TFont f = Fonts[ofNormal];
  for (const std::string& t : Tags) {
    if (t == "n")
      f = Fonts[ofNote];
    else if (t == "e")
      f = Fonts[ofEmphasis];
    else if (t == "s")
      f = Fonts[ofSection];
    else if (t == "h")
      f = Fonts[ofSubhead];
    else if (t == "r")
      f = Fonts[ofCodeRef];
    else if (t == "-" || t == "g" || t == "'" || t == "\xE2\x80\x93")
      f = Fonts[ofNormal];
    else if (t == "I")
      f.Italic = true;
    else if (t == "i")
      f.Italic = false;
  }
  return f;
}

// One row on its way to a page. Row.Step is the distance to the next baseline and Row.Depth how
// far the row reaches below its own. A Depth above 0 is what counts as drawn, both for the ink
// check and for the page breaks.
struct Entry {
  TSheetRow Row;
  bool BlankRoom = false;      // takes room, draws nothing: dropped at the top of a page
  bool BreakBefore = false;    // a page hint
  bool NoBreakBefore = false;  // kept on the page of the entry before it
  bool IsDirective = false;
  TSheetDirective Directive;
};

// Makes the entries for one Build call, which moves them out at the end. The lines, fonts, metrics
// and callbacks are held by reference and must outlive the builder. tabs_ is handed on from line
// to line, so the stops one line defines serve the lines after it.
class Builder {
public:
  Builder(const std::vector<std::string>& Lines, const TOutputFontSet& Fonts, const TSheetMetrics& M,
          int BodyWidth, int BodyHeight, const TSheetTextWidth& Width, const TSheetPictureSize& PictureSize,
          const TSheetLineInk& Ink, const TSheetRowReach& Reach)
      : lines_(Lines),
        fonts_(Fonts),
        m_(M),
        bodyWidth_(BodyWidth),
        bodyHeight_(BodyHeight),
        width_(Width),
        pictureSize_(PictureSize),
        ink_(Ink),
        reach_(Reach) {}

  // KeepRules has to come first, because Push reads the flags it sets. ClearInk comes last,
  // because it compares entries with their neighbours and widens steps already set.
  std::vector<Entry> Build() {
    const int n = static_cast<int>(lines_.size());
    KeepRules(n);
    for (int i = 0; i < n; ++i) AddLine(i);
    if (ink_) ClearInk();
    return std::move(entries_);
  }

private:
  // Room between rows whose ink would meet: taken after the upper row.
  void ClearInk() {
    // dist adds up the steps since the last inked row and below is how far that row's ink hangs
    // down. With below 4, InkGap 2 and ink 11 above the next baseline, 17 is needed; if dist is
    // 15, 2 more are added.
    bool have = false;
    int dist = 0, below = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      Entry& e = entries_[k];
      if (e.IsDirective && e.Row.Step > 0) {
        have = false;  // a picture keeps its own room
        continue;
      }
      const TSheetInk ink = ink_(e.Row.Text);
      if (ink.Drawn && e.Row.Depth > 0 && !e.Row.Definition) {
        const int need = below + m_.InkGap + ink.Above;
        // have is set only after an earlier entry was passed, so k - 1 exists. That entry may be a
        // blank between the two rows rather than the upper row itself; the room gained is the
        // same.
        if (have && dist < need) entries_[k - 1].Row.Step += need - dist;
        have = true;
        below = ink.Below;
        dist = 0;
        // Ink that hangs lower than the font's descent must count at the foot of the page too, so
        // Depth grows to it.
        e.Row.Depth = std::max(e.Row.Depth, ink.Below);
      }
      if (have) dist += e.Row.Step;
    }
  }

  // Which line boundaries the hints close, and which lines lie inside a group.
  void KeepRules(int n) {
    keepBefore_.assign(static_cast<std::size_t>(n), false);
    covered_.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
      const std::string& s = lines_[static_cast<std::size_t>(i)];
      const int k = KeepLinesCount(s);
      if (k < 1) continue;
      const int last = std::min(n - 1, IsKeepLinesAlone(s) ? i + k : i + k - 1);
      if (last <= i) continue;
      for (int j = i; j <= last; ++j) covered_[static_cast<std::size_t>(j)] = true;
      // Starts one line after the hint, so a page may still break before the group as a whole.
      for (int j = i + 1; j <= last; ++j) keepBefore_[static_cast<std::size_t>(j)] = true;
    }
    // A rule that one line marks and the next draws ("<O>" ... "<o>") stays on one page.
    for (int i = 1; i < n; ++i) {
      const std::string& a = lines_[static_cast<std::size_t>(i - 1)];
      const std::string& b = lines_[static_cast<std::size_t>(i)];
      if ((EndsWith(a, tagOverlineOn) || EndsWith(a, tagUnderlineOn)) &&
          (StartsWith(b, tagOverlineOff) || StartsWith(b, tagUnderlineOff)))
        keepBefore_[static_cast<std::size_t>(i)] = true;
    }
  }

  // The first entry of a line takes the line's own break rules and page hint. Further entries of
  // the same line may be parted unless the line lies in a keep group. The reference returned holds
  // only until the next Push, which may move the vector's contents.
  Entry& Push(int Source, const std::string& Text, int Step) {
    Entry e;
    e.Row.Source = Source;
    e.Row.Text = Text;
    e.Row.Step = Step;
    if (firstOfLine_) {
      e.NoBreakBefore = keepBefore_[static_cast<std::size_t>(Source)];
      e.BreakBefore = pageHint_;
      firstOfLine_ = false;
    } else {
      e.NoBreakBefore = covered_[static_cast<std::size_t>(Source)];
    }
    entries_.push_back(std::move(e));
    return entries_.back();
  }

  void Blank(int Source, int Step) { Push(Source, "", Step).BlankRoom = true; }

  int Indent(int Stop) const {
    // Stops count from 1 and 0 means no indent. Only the size of TabX matters here, not its sign.
    return Stop > 0 ? std::abs(tabs_[static_cast<std::size_t>(Stop - 1)].TabX) : 0;
  }

  void AddLine(int i) {
    firstOfLine_ = true;
    pageHint_ = false;
    std::string line = lines_[static_cast<std::size_t>(i)];
    if (MarkupLineClass(line) == mlPageBreak) {
      pageHint_ = true;
      line = DropTwoChars(line);
    }
    // Classified again without the page mark, since a directive or any other line may follow it.
    // From here the break lives on in pageHint_ alone, and the text pushed no longer holds the
    // mark.
    const TMarkupLineClass cls = MarkupLineClass(line);
    if (cls == mlDirective || cls == mlHoleDiagram || cls == mlOLEWithinMargins || cls == mlOLEWholeSheet) {
      Entry& e = Push(i, "", 0);
      e.IsDirective = true;
      e.Directive.Class = cls;
      e.Directive.Code = line[0];
      e.Directive.ItemNo = MarkerItemNumber(line);
      e.Directive.Source = i;
      Picture(e, line);
      return;
    }

    const TLineStepKind kind = MarkupLineStepKind(line);
    TPreparedLine p;
    try {
      p = PrepareMarkupLine(line, m_.CharWidPix, tabs_);
    } catch (const platform::ERangeError&) {
      p.Definition = true;  // the first 21 stops stand; the painter reports the rest
    }
    if (p.Definition || kind == skNone) {
      // Such a line takes no room, but it still becomes a row, so that its text reaches the page
      // in its place among the others.
      Push(i, line, 0).Row.Definition = p.Definition;
      return;
    }
    switch (kind) {
      case skBlank:
        Blank(i, m_.BlankStep);
        return;
      case skHalf:
        Blank(i, m_.LineStep / 2);
        return;
      case skParagraph:
        Paragraph(i, line, p);
        return;
      default:
        break;
    }
    if (p.Text.empty()) {
      Blank(i, m_.LineStep);
      return;
    }
    // The order of the tries matters: a line in a single face wraps as a paragraph, one in mixed
    // faces may be cut into rows, and what neither accepts stays on one row whatever its width.
    if (TooWideForOneRow(p)) {
      Paragraph(i, line, p);
      return;
    }
    if (BrokenIntoRows(i, p)) return;
    int depth = m_.Descent;
    // Text after a half-line mark is drawn lower by this much.
    if (line.find(tagHalfLine) != std::string::npos) depth += std::max(0, m_.LineStep / 2 - m_.BlankStep);
    Push(i, line, m_.LineStep).Row.Depth = depth;
  }

  // Room for a picture directive's picture: across the text width, scaled
  // down to fit when it is taller than a page.
  void Picture(Entry& E, const std::string& Line) {
    const TPictureMarker mk = PictureMarker(Line);
    // Without a picture number, a size callback or a usable size the directive stays in the list
    // but takes no room.
    if (mk.PictureNo <= 0 || !pictureSize_) return;
    const platform::TSize sz = pictureSize_(mk.ItemNo, mk.PictureNo);
    if (sz.cx <= 0 || sz.cy <= 0) return;
    const int pad = SheetPicturePad(m_);
    // With a body of 1000 by 1400, a pad of 10 and a picture of 400 by 800, full width would need
    // a height of 2000. The room is 1380, so the height becomes 1380, the width 690 and the left
    // edge 155.
    int w = bodyWidth_;
    int h = static_cast<int>(std::lround(static_cast<double>(sz.cy) * w / sz.cx));
    const int room = std::max(1, bodyHeight_ - 2 * pad);
    if (h > room) {
      h = room;
      w = std::max(1, static_cast<int>(std::lround(static_cast<double>(sz.cx) * h / sz.cy)));
    }
    h = std::max(1, h);
    TSheetDirective& d = E.Directive;
    d.PictureNo = mk.PictureNo;
    d.ItemNo = mk.ItemNo;
    d.PictureLeft = (bodyWidth_ - w) / 2;
    d.PictureWidth = w;
    d.PictureHeight = h;
    // Pad above and below. As the height was held to the body less both pads, the picture fits on
    // a page of its own unless the body is smaller than the pads.
    E.Row.Step = h + 2 * pad;
    // The row's baseline stands TopBaseline below the top of its room.
    E.Row.Depth = std::max(1, pad + h - m_.TopBaseline);
  }

  // A line of one text in one face, wider than the page: it wraps as a
  // paragraph does, since the printer would shrink it to the width past
  // reading. A line of tabs, bars or mixed faces keeps its one row.
  bool TooWideForOneRow(const TPreparedLine& P) const {
    const std::vector<TMarkupToken> tokens = SplitMarkupLine(P.Text);
    std::size_t k = 0;
    std::vector<std::string> lead;
    while (k < tokens.size() && tokens[k].IsTag) lead.push_back(tokens[k++].Text);
    // After the leading tags exactly one text token must be left; a line without text, or with a
    // tag further on, is refused. A "c" among the leading tags is accepted, though Paragraph then
    // leaves it out of its rows.
    if (k + 1 != tokens.size()) return false;
    for (const std::string& t : lead)
      if (t != "n" && t != "e" && t != "s" && t != "h" && t != "r" && t != "-" && t != "I" && t != "i" &&
          t != "c")
        return false;
    return width_(FontAfterTags(fonts_, lead), tokens[k].Text) > bodyWidth_ - Indent(P.IndentStop);
  }

  // A line of text in mixed faces and no tabs, too wide for the page, goes
  // on rows of its own, broken at blanks where no raised, lowered or symbol
  // run is open; each further row opens in the face the break left, indented
  // two blanks past the line's own indent. False, with nothing pushed, for a
  // line that fits or that cannot be so broken.
  bool BrokenIntoRows(int i, const TPreparedLine& P) {
    if (!reach_ || P.IndentStop != 0) return false;
    const std::vector<TMarkupToken> tokens = SplitMarkupLine(P.Text);
    for (const TMarkupToken& t : tokens)
      if (t.IsTag && !BreakableTag(t.Text)) return false;
    // Measured with the tags in place, since a single font's width would be wrong for mixed faces.
    if (reach_(P.Text) <= bodyWidth_) return false;
    // The line as atoms: a tag, or a word with the blanks after it; after each
    // word, whether a row may end there and the face a next row opens in.
    struct Atom {
      std::string Text;
      bool BreakAfter = false;
      std::string Opens;
    };
    std::vector<Atom> atoms;
    std::string face, italic;
    // What forbids a break: script flips at each "\" or "/", symbol lasts from "*" or "$" until
    // the next face tag, and rooted covers just the text that directly follows a root tag. face
    // and italic remember what the next row has to open with.
    bool script = false, symbol = false, rooted = false;
    int indent = -1;
    for (const TMarkupToken& t : tokens) {
      if (t.IsTag) {
        const std::string& g = t.Text;
        if (g == "\\" || g == "/") script = !script;
        if (g == "*" || g == "$") symbol = true;
        if (g == "n" || g == "e" || g == "s" || g == "h" || g == "r" || g == "-" || g == "g" || g == "'") {
          face = g == "'" ? "-" : g;
          symbol = false;
        }
        if (g == "I") italic = "<I>";
        if (g == "i") italic.clear();
        atoms.push_back({"<" + g + ">", false, ""});
        rooted = g == "`" || g == "\xC2\xAC";
        continue;
      }
      if (indent < 0)
        indent = static_cast<int>(
            t.Text.find_first_not_of(' ') == std::string::npos ? 0 : t.Text.find_first_not_of(' '));
      const bool free = !script && !symbol && !rooted;
      rooted = false;
      std::size_t at = 0;
      // Cuts the text into words with the blanks after them: "  ab cd" gives "  ", "ab " and "cd".
      // Only "ab " can end a row: the first holds no word, and the last has no blank after it, so
      // the next run may continue the same word.
      while (at < t.Text.size()) {
        std::size_t end = t.Text.find(' ', at);
        end = end == std::string::npos ? t.Text.size() : t.Text.find_first_not_of(' ', end);
        if (end == std::string::npos) end = t.Text.size();
        Atom a{t.Text.substr(at, end - at), false, ""};
        a.BreakAfter = free && !a.Text.empty() && a.Text.back() == ' ' &&
                       a.Text.find_first_not_of(' ') != std::string::npos;
        a.Opens = (face.empty() ? std::string() : "<" + face + ">") + italic;
        atoms.push_back(a);
        at = end;
      }
    }
    // A line that starts with 3 blanks continues with 5. A first text run of blanks alone counts
    // as no indent.
    const std::string more(static_cast<std::size_t>(std::max(indent, 0) + 2), ' ');
    std::vector<std::string> rows;
    std::size_t start = 0;
    std::string opens;
    while (start < atoms.size()) {
      std::string row = rows.empty() ? std::string() : opens + more;
      // atoms.size() stands for no break found yet. Until there is one the width is not tested, so
      // a first word wider than the page stays whole and each row takes at least one word, which
      // keeps the loop moving. Trailing blanks do not count towards the width.
      std::size_t lastBreak = atoms.size(), k = start;
      for (; k < atoms.size(); ++k) {
        const std::string next = row + atoms[k].Text;
        if (lastBreak < atoms.size() && reach_(TrimRight(next)) > bodyWidth_) break;
        row = next;
        if (atoms[k].BreakAfter) lastBreak = k;
      }
      if (k == atoms.size()) {
        rows.push_back(row);
        break;
      }
      // The row ends at the last blank it may end at.
      std::string cut = rows.empty() ? std::string() : opens + more;
      // row may already hold tags or words past the last break, so the text is put together again
      // up to that break. The atoms after it open the next row.
      for (std::size_t j = start; j <= lastBreak; ++j) cut += atoms[j].Text;
      rows.push_back(TrimRight(cut));
      opens = atoms[lastBreak].Opens;
      start = lastBreak + 1;
    }
    // Nothing has been pushed so far, so the caller can still place the line as a single row.
    if (rows.size() < 2) return false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // A row cut from the middle of a line may begin with a character that means something at the
      // start of one; a tag in front takes that place.
      const std::string text = NeedsGuard(rows[r]) ? tagNormal + rows[r] : rows[r];
      Entry& e = Push(i, text, m_.LineStep);
      e.Row.Depth = m_.Descent;
      // The rows of one line stay on one page.
      if (r > 0) e.NoBreakBefore = true;
    }
    return true;
  }

  // The tags a line may hold and still be broken into rows: faces, raised
  // and lowered runs, symbols, roots. Tabs, bars, boxes, rules and centring
  // place runs by the whole line.
  static bool BreakableTag(const std::string& T) {
    static const char* const ok[] = {"n", "e", "s", "h", "r", "-", "g", "'", "I", "i", "*", "$",        "\\",
                                     "/", "1", "2", "3", "4", "5", "6", "7", "8", "9", "`", "\xC2\xAC", "P"};
    for (const char* o : ok)
      if (T == o) return true;
    return false;
  }

  static std::string TrimRight(std::string S) {
    while (!S.empty() && S.back() == ' ') S.pop_back();
    return S;
  }

  void Paragraph(int i, const std::string& Line, const TPreparedLine& P) {
    const std::string plain = MarkupToPlainText(Line);
    const int wrapWidth = bodyWidth_ - Indent(P.IndentStop);
    const std::vector<TMarkupToken> tokens = SplitMarkupLine(P.Text);
    std::size_t k = 0;
    std::vector<std::string> lead;
    while (k < tokens.size() && tokens[k].IsTag) lead.push_back(tokens[k++].Text);
    // True when all tags stand before one single text. Only then can the rows be cut here, as each
    // needs the same tags in front.
    const bool pure = k + 1 == tokens.size();

    if (!pure) {
      // Text after a later tag: the painter wraps the line itself; count its rows as it does.
      const platform::TFont f = fonts_[static_cast<std::size_t>(ParagraphFontIndex(Line))];
      auto measure = [&](const std::string& s) { return width_(f, s); };
      int rows = 0;
      for (const std::string& piece : ParagraphPieces(plain))
        rows += static_cast<int>(WrapRows(piece, wrapWidth, measure).size());
      if (rows == 0) {
        Blank(i, m_.BlankStep);
        return;
      }
      // All rows travel as one entry, so no page break can fall between them. Three rows with
      // LineStep 40 and Descent 8 give a Step of 120 and a Depth of 88.
      Push(i, Line, rows * m_.LineStep).Row.Depth = (rows - 1) * m_.LineStep + m_.Descent;
      return;
    }

    const platform::TFont f = FontAfterTags(fonts_, lead);
    auto measure = [&](const std::string& s) { return width_(f, s); };
    const std::vector<std::string> rows = WrapRows(tokens[k].Text, wrapWidth, measure);
    if (rows.empty()) {
      Blank(i, m_.BlankStep);
      return;
    }
    // Each row is drawn as a line of its own, so the indent and the face tags are repeated in
    // front of every one.
    std::string prefix = P.IndentStop == 1 ? tagIndent1 : P.IndentStop == 2 ? tagIndent2 : "";
    // Rows of a paragraph are not centred.
    for (const std::string& t : lead)
      if (t != "c") prefix += "<" + t + ">";
    const int count = static_cast<int>(rows.size());
    // By the flags set below, a paragraph of two or three rows stays together, and one of four can
    // part only between its second and third row.
    for (int r = 0; r < count; ++r) {
      const std::string& row = rows[static_cast<std::size_t>(r)];
      const std::string text = prefix.empty() && NeedsGuard(row) ? tagNormal + row : prefix + row;
      Entry& e = Push(i, text, m_.LineStep);
      e.Row.Depth = m_.Descent;
      // No single first or last row left alone on a page.
      if (r == 1 || (r > 0 && r == count - 1)) e.NoBreakBefore = true;
    }
  }

  const std::vector<std::string>& lines_;
  const TOutputFontSet& fonts_;
  const TSheetMetrics& m_;
  int bodyWidth_;
  int bodyHeight_;
  const TSheetTextWidth& width_;
  const TSheetPictureSize& pictureSize_;
  const TSheetLineInk& ink_;
  const TSheetRowReach& reach_;
  TArrayTabs tabs_{};
  std::vector<bool> keepBefore_, covered_;
  std::vector<Entry> entries_;
  bool firstOfLine_ = true, pageHint_ = false;
};

}  // namespace

// ---------------------------------------------------------------- page format

TSheetPageFormat TSheetPageFormat::A4(int Dpi) {
  TSheetPageFormat f;
  // Must be set before the first MM call, which scales by it: at 96 dpi the page becomes 794 by
  // 1123.
  f.Dpi = Dpi;
  f.PageWidth = f.MM(210);
  f.PageHeight = f.MM(297);
  const TPageMargins& m = PageMargins();
  f.MarginLeft = f.MM(m.Left);
  f.MarginTop = f.MM(m.Top);
  f.MarginRight = f.MM(m.Right);
  f.MarginBottom = f.MM(m.Bottom);
  return f;
}

int TSheetPageFormat::MM(double Millimetres) const {
  return static_cast<int>(std::lround(Millimetres * Dpi / 25.4));
}

// Gives "Item 3: Roof beam", or "Item 3" when there is no title. A number of 0 or less leaves the
// title alone.
std::string SheetItemText(const TSheetHeading& H) {
  if (H.ItemNo <= 0) return H.ItemTitle;
  std::string s = "Item " + std::to_string(H.ItemNo);
  if (!H.ItemTitle.empty()) s += ": " + H.ItemTitle;
  return s;
}

std::string SheetPageText(int Page, int Pages) {
  return "Page " + std::to_string(Page) + " of " + std::to_string(Pages);
}

platform::TRect SheetHeadingBand(const TSheetPageFormat& Page, const TAdvHeading& Template) {
  // Between the margins, as the text is: a wider margin moves the heading too.
  platform::TRect band{Page.MarginLeft, Page.MarginTop,
                       std::max(Page.MarginLeft + 1, Page.PageWidth - Page.MarginRight), Page.MarginTop};
  // The height depends on the width, so the sides are settled first and the bottom starts level
  // with the top.
  band.Bottom = band.Top + Template.BandHeight(band.Width());
  return band;
}

TSheetGeometry SheetGeometry(const TSheetPageFormat& Page, const TSheetMetrics& M,
                             const TAdvHeading* Template) {
  TSheetGeometry g;
  if (Template) {
    g.Template = true;
    g.Band = SheetHeadingBand(Page, *Template);
    g.PageBottom = Page.PageHeight - Page.MarginBottom;
    int left = Page.MarginLeft, right = Page.PageWidth - Page.MarginRight, bottom = g.PageBottom;
    if (Template->Border()) {
      const platform::TRect b = Template->BorderRect(g.Band, g.PageBottom);
      // Keeps the text off the border by the pen's width and half a line. The limits below can
      // only narrow the text area, so a border outside the margins leaves it as it was.
      const int inset = Template->BorderPen(g.Band.Width()) + std::max(1, M.LineStep / 2);
      left = std::max(left, b.Left + inset);
      right = std::min(right, b.Right - inset);
      bottom = std::min(bottom, b.Bottom - inset);
    }
    g.HeadLeft = left;
    g.HeadRight = right;
    // Under a template both heading rows share one baseline below the band; without one they are a
    // LineStep apart.
    g.HeadRow1 = g.HeadRow2 = g.Band.Bottom + M.TopBaseline;
    g.RuleY = g.HeadRow1 + M.Descent + std::max(1, M.BlankStep / 2);
    g.BodyLeft = left;
    g.BodyTop = g.RuleY + std::max(1, M.BlankStep);
    g.BodyWidth = std::max(1, right - left);
    g.BodyHeight = std::max(1, bottom - g.BodyTop);
    return g;
  }
  // With a top margin of 100, TopBaseline 30, LineStep 40, Descent 10 and BlankStep 20, the
  // heading rows stand at 130 and 170, the rule at 190 and the body starts at 210.
  g.HeadLeft = Page.MarginLeft;
  g.HeadRight = Page.PageWidth - Page.MarginRight;
  g.HeadRow1 = Page.MarginTop + M.TopBaseline;
  g.HeadRow2 = g.HeadRow1 + M.LineStep;
  g.RuleY = g.HeadRow2 + M.Descent + std::max(1, M.BlankStep / 2);
  g.BodyLeft = Page.MarginLeft;
  g.BodyTop = g.RuleY + std::max(1, M.BlankStep);
  g.BodyWidth = Page.PageWidth - Page.MarginLeft - Page.MarginRight;
  g.BodyHeight = Page.PageHeight - Page.MarginBottom - g.BodyTop;
  return g;
}

// ---------------------------------------------------------------- pagination

TSheetLayout LayoutSheet(const std::vector<std::string>& Lines, const TOutputFontSet& Fonts,
                         const TSheetMetrics& M, const TSheetPageFormat& Page, const TSheetTextWidth& Width,
                         const TAdvHeading* Template, const TSheetPictureSize& PictureSize,
                         const TSheetLineInk& Ink, const TSheetRowReach& Reach) {
  TSheetLayout out;
  out.Geometry = SheetGeometry(Page, M, Template);
  for (const std::string& s : Lines) out.LongestLine = std::max(out.LongestLine, MarkupLineLength(s));

  const std::vector<Entry> entries = Builder(Lines, Fonts, M, out.Geometry.BodyWidth, out.Geometry.BodyHeight,
                                             Width, PictureSize, Ink, Reach)
                                         .Build();
  const int n = static_cast<int>(entries.size());
  const int bodyHeight = out.Geometry.BodyHeight;

  // placed and rows run in step, and entries are placed without gaps from pageStart on. That is
  // why a break can cut both to the length at - pageStart.
  std::vector<int> placed;  // entry indices on the page being filled
  std::vector<TSheetRow> rows;
  int pageStart = 0, used = 0;
  bool hasDrawn = false;

  auto finishPage = [&] {
    TSheetPage page;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const Entry& e = entries[static_cast<std::size_t>(placed[k])];
      if (e.IsDirective) {
        TSheetDirective d = e.Directive;
        d.Baseline = rows[k].Baseline;
        // The baseline stands TopBaseline below the top of the row's room; taking that off and
        // adding the pad gives the picture's upper edge.
        if (d.PictureHeight > 0) d.PictureTop = d.Baseline - M.TopBaseline + SheetPicturePad(M);
        page.Directives.push_back(d);
      }
      page.Rows.push_back(rows[k]);
    }
    out.Pages.push_back(std::move(page));
    placed.clear();
    rows.clear();
    used = 0;
    hasDrawn = false;
  };

  for (int e = 0; e < n;) {
    const Entry& en = entries[static_cast<std::size_t>(e)];
    // A hint at the top of a page, or after blank room alone, makes no empty page. After
    // finishPage nothing is drawn, so the same entry passes this test on the next turn.
    if (en.BreakBefore && hasDrawn) {
      finishPage();
      pageStart = e;
      continue;
    }
    // A copy, because an entry can be placed a second time when a break goes back before it. Its
    // baseline and a dropped step belong to one placing only.
    TSheetRow row = en.Row;
    if (!hasDrawn && !out.Pages.empty() && en.BlankRoom) {
      row.Dropped = true;
      row.Step = 0;
    }
    // With TopBaseline 30, 940 used and a Depth of 40, the row would reach 1010 and leaves a body
    // of 1000. On a page with nothing drawn the row is placed even if it is too tall, or the loop
    // would not end.
    if (row.Depth > 0 && hasDrawn && M.TopBaseline + used + row.Depth > bodyHeight) {
      // Break at the last place the hints allow, keeping something drawn on this page.
      int b = e;
      while (b > pageStart && entries[static_cast<std::size_t>(b)].NoBreakBefore) --b;
      bool drawnBefore = false;
      for (int k = pageStart; k < b; ++k)
        drawnBefore = drawnBefore || entries[static_cast<std::size_t>(k)].Row.Depth > 0;
      // If going back finds no allowed break with something drawn before it, the page breaks right
      // at this entry, against the hints. Either way the page keeps a drawn row, so the next one
      // starts further on.
      const int at = b > pageStart && drawnBefore ? b : e;
      const std::size_t keep = static_cast<std::size_t>(at - pageStart);
      placed.resize(keep);
      rows.resize(keep);
      finishPage();
      pageStart = at;
      // Entries taken off the page are gone through again from here and get new baselines on the
      // next one.
      e = at;
      continue;
    }
    row.Baseline = M.TopBaseline + used;
    used += row.Step;
    if (row.Depth > 0) hasDrawn = true;
    placed.push_back(e);
    rows.push_back(row);
    ++e;
  }
  // A sheet without lines still gives one empty page.
  if (!placed.empty() || out.Pages.empty()) finishPage();
  return out;
}

// ---------------------------------------------------------------- pictures

int SheetPicturePad(const TSheetMetrics& M) { return std::max(1, M.BlankStep / 2); }

int SheetPictureRequestWidth(int BodyWidth, int Dpi) {
  // Without a resolution the width is passed on unscaled. Otherwise it is converted to 96 dots per
  // inch, so 2100 at 300 dpi asks for 672. The upper limit is what fits into the 16 bits
  // AskItemPicture sends.
  if (Dpi <= 0) return std::clamp(BodyWidth, 1, 65535);
  return std::clamp(static_cast<int>(std::lround(BodyWidth * 96.0 / Dpi)), 1, 65535);
}

// Asks the main form for a picture and takes ownership of the one it answers with. The result is
// null for a number outside 1 to 6, for no answer and for an empty picture, so callers must test
// it.
std::unique_ptr<TJPEG> AskItemPicture(int ItemNo, int PictureNo, int Width) {
  unsigned msg = 0;
  switch (PictureNo) {
    case 1:
      msg = WM_APP_GETBEAMJPEG1;
      break;
    case 2:
      msg = WM_APP_GETBEAMJPEG2;
      break;
    case 3:
      msg = WM_APP_GETSPLICEJPEG;
      break;
    case 4:
      msg = WM_APP_GETBEAMJPEG4;
      break;
    case 5:
      msg = WM_APP_GETBEAMJPEG5;
      break;
    case 6:
      msg = WM_APP_GETCONNJPEG;
      break;
    default:
      return nullptr;
  }
  // Width in the low 16 bits; the height follows from the picture.
  const platform::LRESULT r = SendToMainForm(msg, static_cast<platform::WPARAM>(ItemNo),
                                             static_cast<platform::LPARAM>(std::clamp(Width, 1, 65535)));
  std::unique_ptr<TJPEG> j(ParamToRef<TJPEG>(r));
  if (j && j->Empty()) j.reset();
  return j;
}

// ---------------------------------------------------------------- items

std::vector<std::string> ItemSheetLines(TBaseItem& Item, int PrintWhat) {
  // 0 asks the item for its default lines, any other value for that sheet. An item that returns no
  // list gives an empty sheet rather than a failure.
  std::unique_ptr<platform::TStringList> ts =
      PrintWhat == 0 ? Item.DefPrintLines() : Item.GetPrintLines(PrintWhat);
  return ts ? ts->Lines() : std::vector<std::string>{};
}

// Takes the item's own number off its name, since SheetItemText puts it in front again. For item
// 12, "Item 12: Roof" and "12 Roof" both give "Roof". For item 1, "12 Roof" stays whole, because a
// digit follows the 1.
TSheetHeading ItemSheetHeading(TBaseItem& Item, const std::string& ProjectName) {
  TSheetHeading h;
  h.ProjectName = ProjectName;
  h.ItemNo = Item.Id();
  std::string name = Trim(Item.ItemName());
  std::string rest = name;
  if (StartsWith(rest, "Item ")) rest = rest.substr(5);
  const std::string no = std::to_string(h.ItemNo);
  if (StartsWith(rest, no.c_str()) &&
      (rest.size() == no.size() || !std::isdigit(static_cast<unsigned char>(rest[no.size()])))) {
    rest = Trim(rest.substr(no.size()));
    if (!rest.empty() && rest[0] == ':') rest = Trim(rest.substr(1));
    h.ItemTitle = rest;
  } else {
    h.ItemTitle = name;
  }
  return h;
}

// Drops the folders and the last extension: "jobs/house.v2.abc" gives "house.v2". A dot in first
// place does not start an extension, so ".abc" stays as it is.
std::string ProjectNameFromPath(const std::string& Path) {
  std::string name =
      Path.substr(Path.find_last_of('/') == std::string::npos ? 0 : Path.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "Untitled" : name;
}

// Joins project, item and sheet, as in "House - Item 3 - Results.pdf". The title is used only when
// there is no item number.
std::string SheetPdfFileName(const TSheetHeading& H, const std::string& Sheet) {
  std::string s = (H.ProjectName.empty() ? "Untitled" : H.ProjectName) + " - ";
  if (H.ItemNo > 0)
    s += "Item " + std::to_string(H.ItemNo);
  else
    s += H.ItemTitle.empty() ? "Sheet" : H.ItemTitle;
  if (!Sheet.empty()) s += " - " + Sheet;
  // Works byte by byte without harming UTF-8 text, as the characters replaced are all ASCII and
  // the bytes of longer characters are 0x80 or above.
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
  }
  // The separator added above means s is not empty here. A leading dot would make the file a
  // hidden one.
  if (s[0] == '.') s.insert(0, "_");
  return s + ".pdf";
}
