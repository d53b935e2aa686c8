#include "model/output_fonts.h"

#include <optional>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/system.h"

using platform::TFont;

const std::array<int, OutputFontCount> OutputFontSettings{cfgNormalFont,  cfgNoteFont,    cfgEmphasisFont,
                                                          cfgSectionFont, cfgSubheadFont, cfgECRefFont};

TPrintInfo PrintInfo;

namespace {

struct TStandIns {
  const char* WindowsFace;
  std::vector<std::string> Faces;  // after the face itself
};

// Metric-compatible clones first (same widths, so sheets wrap and tab alike),
// then the nearest design.
const std::vector<TStandIns>& StandIns() {
  static const std::vector<TStandIns> table{
      // Tahoma is the narrow sister of Verdana; DejaVu Sans comes from the same line of designs.
      {"Tahoma", {"Verdana", "DejaVu Sans", "Bitstream Vera Sans"}},
      {"Trebuchet MS", {}},
      {"Arial",
       {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "Helvetica", "TeX Gyre Heros",
        "FreeSans"}},
      {"Courier New",
       {"Liberation Mono", "Cousine", "Nimbus Mono PS", "Nimbus Mono L", "TeX Gyre Cursor", "FreeMono"}},
      {"Times New Roman",
       {"Liberation Serif", "Tinos", "Nimbus Roman", "Nimbus Roman No9 L", "TeX Gyre Termes", "FreeSerif"}},
      {"Symbol", {"Standard Symbols PS", "Standard Symbols L"}},
  };
  return table;
}

bool SameFace(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::optional<std::string> family;
std::optional<TOutputFontSet> printerSet, pdfSet, rtfSet;

TFont MakeFont(const std::string& Name, int Size, bool Bold, bool Italic, TColor Color = platform::clBlack) {
  TFont f;
  f.Name = Name;
  f.Size = Size;
  f.Bold = Bold;
  f.Italic = Italic;
  f.Color = Color;
  return f;
}

TOutputFontSet RtfFromPrinter() {
  TOutputFontSet s = DefaultPrinterFonts();
  for (auto& f : s) f.Size -= 1;
  return s;
}

}  // namespace

std::vector<std::string> FaceCandidates(const std::string& WindowsFace) {
  std::vector<std::string> out{WindowsFace};
  for (const auto& s : StandIns())
    if (SameFace(s.WindowsFace, WindowsFace)) {
      out.insert(out.end(), s.Faces.begin(), s.Faces.end());
      break;
    }
  return out;
}

std::string NearestInstalledFace(const std::string& WindowsFace) {
  for (const auto& candidate : FaceCandidates(WindowsFace))
    if (platform::FontFaceInstalled(candidate)) return candidate;
  return "";
}

std::string FaceOrNearest(const std::string& WindowsFace) {
  std::string face = NearestInstalledFace(WindowsFace);
  return face.empty() ? WindowsFace : face;
}

const std::string& OutputFontFamily() {
  if (!family) {
    for (const char* preferred : {"Tahoma", "Trebuchet MS", "Arial"}) {
      std::string face = NearestInstalledFace(preferred);
      if (!face.empty()) {
        family = face;
        break;
      }
    }
    if (!family) family = "Arial";
  }
  return *family;
}

TOutputFontSet DefaultPrinterFonts() {
  const std::string arial = FaceOrNearest("Arial");
  return {MakeFont(arial, 9, false, false), MakeFont(arial, 8, false, true),
          MakeFont(arial, 9, true, false),  MakeFont(arial, 10, true, false),
          MakeFont(arial, 11, true, false), MakeFont(arial, 7, false, false, platform::clGray)};
}

TOutputFontSet& PrinterFonts() {
  if (!printerSet) printerSet = DefaultPrinterFonts();
  return *printerSet;
}

TOutputFontSet& PdfFonts() {
  if (!pdfSet) pdfSet = DefaultPrinterFonts();
  return *pdfSet;
}

TOutputFontSet& RtfFonts() {
  if (!rtfSet) rtfSet = RtfFromPrinter();
  return *rtfSet;
}

void InitStdFonts() {
  family.reset();
  const std::string base = OutputFontFamily();
  StoreFontSetting(cfgNormalFont, MakeFont(base, 10, false, false));
  StoreFontSetting(cfgNoteFont, MakeFont(base, 9, false, true));
  StoreFontSetting(cfgEmphasisFont, MakeFont(base, 9, true, false));
  StoreFontSetting(cfgSectionFont, MakeFont(base, 10, true, false));
  StoreFontSetting(cfgSubheadFont, MakeFont(base, 11, true, false));
  StoreFontSetting(cfgECRefFont, MakeFont(base, 8, false, false));
  std::string toolbar = NearestInstalledFace("QuickType II Condensed");
  if (toolbar.empty()) toolbar = base;
  StoreFontSetting(cfgToolbarFont, MakeFont(toolbar, 11, true, false));
  StoreFontSetting(cfgPrjMgrFont, MakeFont(toolbar, 10, false, false));
  StoreFontSetting(cfgEditorFont, MakeFont(FaceOrNearest("Courier New"), 10, true, false));
  // The dialog font keeps its own colour, as the user-interface font has it.
  StoreFontSetting(cfgDialogFont, DefaultUIFont());

  printerSet = DefaultPrinterFonts();
  pdfSet = *printerSet;
  rtfSet = RtfFromPrinter();
}

void FreeStdFonts() {
  family.reset();
  printerSet.reset();
  pdfSet.reset();
  rtfSet.reset();
}

void ChangeOutputFontSizes(int Delta) {
  if (Delta == 0) return;
  for (int id : {cfgNormalFont, cfgNoteFont, cfgEmphasisFont, cfgSectionFont, cfgSubheadFont}) {
    TFont f;
    ApplyFontSetting(id, &f);
    f.Size += Delta;
    if (f.Size > 4) StoreFontSetting(id, f);
  }
}
