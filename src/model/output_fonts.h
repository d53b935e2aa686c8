#pragma once
// The output fonts: the start-up defaults of the screen output fonts and of the
// program's other fixed-purpose fonts, the printer, PDF and RTF font sets, the
// step that makes every screen output font larger or smaller, and the print
// settings record.
//
// Faces are asked for by their familiar Windows names; each name stands for a
// short list of faces a Linux desktop has instead (the same face, then
// metric-compatible clones, then the nearest design), and the first installed
// one is used. Installed faces come from the platform's font-face provider.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/colours_fonts.h"
#include "platform/graphics.h"

// Index of a font in an output font set, in the order of the output fonts.
enum TOutputFont { ofNormal = 0, ofNote, ofEmphasis, ofSection, ofSubhead, ofCodeRef };
constexpr int OutputFontCount = 6;
using TOutputFontSet = std::array<platform::TFont, OutputFontCount>;

// The font settings of the six screen output fonts, in TOutputFont order.
extern const std::array<int, OutputFontCount> OutputFontSettings;

// The output font family: the first of Tahoma, Trebuchet MS and Arial (each
// through its stand-ins) that is installed; "Arial" when none is. Chosen on the
// first call after start or after FreeStdFonts, then kept.
const std::string& OutputFontFamily();

// The printer, PDF and RTF font sets. Not kept in the ini files: each run
// starts from "Arial" 9 regular, 8 italic, 9 bold, 10 bold, 11 bold and 7 grey
// (the RTF set 1 pt smaller throughout). Made on first use after start or after
// FreeStdFonts; the font dialog edits them in place.
TOutputFontSet& PrinterFonts();
TOutputFontSet& PdfFonts();
TOutputFontSet& RtfFonts();
// The printer set as made at start.
TOutputFontSet DefaultPrinterFonts();

// Start-up: picks the family and stores the defaults of the screen output
// fonts, the toolbar, project manager, editor and dialog fonts; makes the
// three font sets afresh. Values read later from the ini files replace these.
void InitStdFonts();
// Program end (and between tests): forgets the font sets and the family.
void FreeStdFonts();

// Raises the size of the normal, note, emphasis, section and subhead fonts by
// Delta points; a font whose new size would be 4 pt or less keeps its size.
// The code-reference font never changes. Nothing for Delta 0.
void ChangeOutputFontSizes(int Delta);

// The print settings of the calculation output. One program-wide instance;
// nothing fills or reads it yet.
struct TPrintInfo {
  std::array<std::uint8_t, 10> PrintReport{};
  std::array<std::uint8_t, 10> PrintCopy{};
  std::string HeadingName;
  int PageNo = 0;
  std::string Prefix;
  bool PrintCharts = false;
  std::string Suffix;
};
extern TPrintInfo PrintInfo;
