// Lines of the output mark-up (a note or a sheet can hold anything the user
// typed): every line class, the plain text, both renderers' preparation with
// their tab tables, word wrap, and the sheet laid out on pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/markup.h"
#include "model/sheet_layout.h"
#include "platform/errors.h"

namespace {

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = Text.find('\n', start);
    out.push_back(Text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

int CharCount(const std::string& S) {
  int n = 0;
  for (unsigned char c : S)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  const std::vector<std::string> lines = Lines(fuzzsupport::Text(Data, Size));
  TArrayTabs viewerTabs{}, paneTabs{}, packedTabs{};
  for (const std::string& s : lines) {
    MarkupLineClass(s);
    KeepLinesCount(s);
    IsKeepLinesAlone(s);
    MarkerItemNumber(s);
    FirstTagPos(s);
    PaneFirstTagChar(s);
    MarkupToPlainText(s);
    PaneMarkupToPlainText(s);
    RemoveMarkupTags(s);
    SplitMarkupLine(s, mdViewer);
    SplitMarkupLine(s, mdPane);
    MarkupLineStepKind(s);
    PaneLineStepKind(s);
    MarkupLineLength(s);
    PaneMarkupLineLength(s);
    ParagraphFontIndex(s);
    ParagraphPieces(MarkupToPlainText(s));
    SymbolToUnicode(s);
    WrapRows(MarkupToPlainText(s), 200, [](const std::string& t) { return 7 * CharCount(t); });
    try {
      PrepareMarkupLine(s, 7.5, viewerTabs);
    } catch (const platform::ERangeError&) {
      // More than 21 stops: the caller reports it.
    }
    PanePrepareMarkupLine(s, 7, paneTabs);
    ApplyPackedTabStops(s, 7.5, packedTabs);
  }

  TSheetMetrics m;
  m.LineStep = 20;
  m.BlankStep = 6;
  m.TopBaseline = 16;
  m.Descent = 4;
  m.CharWidPix = 8;
  TSheetPageFormat page;
  page.Dpi = 96;
  page.PageWidth = 800;
  page.PageHeight = 600;
  page.MarginLeft = page.MarginTop = page.MarginRight = page.MarginBottom = 50;
  TOutputFontSet fonts;
  for (auto& f : fonts) {
    f.Name = "Model";
    f.Size = 9;
  }
  LayoutSheet(lines, fonts, m, page,
              [](const platform::TFont& f, const std::string& s) { return CharCount(s) * f.Size; });
  return 0;
}
