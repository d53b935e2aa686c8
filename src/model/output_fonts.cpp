/*
 * Keeps two groups of output fonts: the ones stored in the settings, and separate sets for
 * printer, PDF and RTF held here in memory. Each set and the chosen font family is made on first
 * use and kept until FreeStdFonts drops it. InitStdFonts puts both groups back to their defaults.
 */
#include "model/output_fonts.h"

#include <optional>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/system.h"

using platform::TFont;

// The order matches the font indices that ParagraphFontIndex answers (0 normal to 4 subhead), so
// entries must not be moved.
const std::array<int, OutputFontCount> OutputFontSettings{cfgNormalFont,  cfgNoteFont,    cfgEmphasisFont,
                                                          cfgSectionFont, cfgSubheadFont, cfgECRefFont};

TPrintInfo PrintInfo;

namespace {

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

// Starts from the defaults, not from PrinterFonts, so changes made to the printer set do not reach
// it. Sizes 9, 8, 9, 10, 11, 7 become 8, 7, 8, 9, 10, 6.
TOutputFontSet RtfFromPrinter() {
  TOutputFontSet s = DefaultPrinterFonts();
  for (auto& f : s) f.Size -= 1;
  return s;
}

}  // namespace

const std::string& OutputFontFamily() {
  if (!family) {
    for (const char* preferred : {"Tahoma", "Trebuchet MS", "Arial"}) {
      std::string face = NearestInstalledFace(preferred);
      if (!face.empty()) {
        family = face;
        break;
      }
    }
    // Without this the dereference below would fail when no preferred face is found.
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

// Callers can change the set through the reference, which must not be kept past FreeStdFonts.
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
  // Forces a new search for the face, since a held name would be answered unchanged.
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
    // Size 5 is the smallest stored: with Delta -1 a 5 stays 5, while a 6 becomes 5.
    if (f.Size > 4) StoreFontSetting(id, f);
  }
}
