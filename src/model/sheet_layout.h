#pragma once
// Paged calculation sheets: an item's print lines laid out on pages.
//
// The engine keeps the output mark-up's paging hints:
// - a keep-together hint (#31 and a count k) keeps k lines on one page: the
//   line it starts and the k - 1 after it, or, when the hint stands alone on
//   its line, the k lines after it;
// - a page hint (#12 and one character) starts a new page at its line;
// - a picture directive (#24, the openings picture, or #21, any picture of an
//   item) takes the room of its picture, drawn across the text width (less
//   when that would not fit on one page), and is kept on one page;
// - other directive lines (#21 to #25, the OLE markers #14 and #15) and
//   pictures that are not there are not drawn and take no room; they are kept
//   with their place on the page.
// A word-wrapped paragraph is cut into its rows here, so that a long note can
// run on to the next page and the rows drawn are exactly the rows counted.
// A page is broken only where no hint forbids it; a group taller than a whole
// page is broken where it must be. Blank room at the top of a continued page
// is dropped.
//
// Every page carries a heading. With a page heading template, its band across
// the top between the margins (and its page border round the text), then the
// item's number and title and a rule; without one, the project name and
// "Page n of N", then the item and a rule.
//
// All sizes are device pixels of the device that will be painted on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/markup.h"
#include "model/output_fonts.h"
#include "model/pictures.h"
#include "platform/graphics.h"

class TAdvHeading;
class TBaseItem;

// The sheet and its margins.
struct TSheetPageFormat {
  int Dpi = 0;
  int PageWidth = 0, PageHeight = 0;  // the whole sheet
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  // An A4 sheet, 210 x 297 mm, with the configured page margins (by default
  // a 20 mm binding margin on the left and 12 mm elsewhere).
  static TSheetPageFormat A4(int Dpi);
  // Millimetres at this format's resolution, rounded.
  int MM(double Millimetres) const;
};

// Measures of the sheet's font set on the output device.
struct TSheetMetrics {
  int LineStep = 0;     // the line step
  int BlankStep = 0;    // the blank step
  int TopBaseline = 0;  // the first line's baseline below the top of the text area
  int Descent = 0;      // how far text may reach below its baseline (subscripts included)
  double CharWidPix = 0;
  int InkGap = 0;  // room kept clear between the ink of two rows
};

// How far a row's ink reaches above and below its baseline; Drawn is false
// for a row that draws nothing. Asked of every row in order, definition rows
// included, so that the answer can follow their tab stops.
struct TSheetInk {
  int Above = 0, Below = 0;
  bool Drawn = false;
};
using TSheetLineInk = std::function<TSheetInk(const std::string& Row)>;

// Width of a text in a font on the output device.
using TSheetTextWidth = std::function<int(const platform::TFont& Font, const std::string& Text)>;

// How far right of the line start a row of mark-up reaches when drawn.
using TSheetRowReach = std::function<int(const std::string& Row)>;

// What the heading of every page says.
struct TSheetHeading {
  std::string ProjectName;
  int ItemNo = 0;  // 0: a document of no item (a report); the title alone is shown
  std::string ItemTitle;
};
// "Item 3: Steel beam B1" ("Item 3" without a title; the title alone for no item).
std::string SheetItemText(const TSheetHeading& H);
// "Page 2 of 5".
std::string SheetPageText(int Page, int Pages);

// Where the heading and the text go on every page.
struct TSheetGeometry {
  int HeadLeft = 0, HeadRight = 0;  // the heading's left and right edges
  int HeadRow1 = 0, HeadRow2 = 0;   // baselines of the two heading rows
  int RuleY = 0;                    // the rule under the heading
  int BodyLeft = 0, BodyTop = 0, BodyWidth = 0, BodyHeight = 0;
  // With a template: its band, and the bottom of the printable area that its
  // page border keeps to. HeadRow2 is then not used.
  bool Template = false;
  platform::TRect Band;
  int PageBottom = 0;
};
TSheetGeometry SheetGeometry(const TSheetPageFormat& Page, const TSheetMetrics& M,
                             const TAdvHeading* Template = nullptr);
// The band of a page heading template on the page: across the printable
// width, from the top margin, as high as the template makes it at that width.
platform::TRect SheetHeadingBand(const TSheetPageFormat& Page, const TAdvHeading& Template);

// One line to give the painter, with its place on the page.
struct TSheetRow {
  std::string Text;         // mark-up of one drawn line; "" draws nothing
  int Source = 0;           // index of the print line it comes from
  int Baseline = 0;         // below the top of the text area
  int Step = 0;             // room it takes down to the next row
  int Depth = 0;            // lowest ink below its baseline (0: draws nothing)
  bool Definition = false;  // a tab-stop or tab-reset line: applied, not drawn
  bool Dropped = false;     // blank room dropped at the top of a page
};

// A directive line met on a page (opening diagrams, OLE objects, #21..#25).
struct TSheetDirective {
  TMarkupLineClass Class = mlDirective;
  char Code = 0;     // the line's first character
  int ItemNo = 0;    // for the opening diagram and OLE markers
  int Source = 0;    // index of the print line
  int Baseline = 0;  // where the row would stand, below the top of the text area
  // A picture directive's picture: its number, and where it is drawn (left of
  // the text area, below its top) and how big, in device pixels. No picture
  // has a height of 0.
  int PictureNo = 0;
  int PictureLeft = 0, PictureTop = 0, PictureWidth = 0, PictureHeight = 0;
};

// The size in pixels of picture PictureNo of item ItemNo; 0 by 0 when there is none.
using TSheetPictureSize = std::function<platform::TSize(int ItemNo, int PictureNo)>;

struct TSheetPage {
  std::vector<TSheetRow> Rows;
  std::vector<TSheetDirective> Directives;
};

struct TSheetLayout {
  TSheetGeometry Geometry;
  std::vector<TSheetPage> Pages;  // at least one
  int LongestLine = 0;            // characters, for centred runs
};

// Lays the print lines out. Fonts are the sheet's font set (the printer or
// PDF set); Width measures in them. A "!" line of more than 21 values applies
// its first 21 (the painter reports the fault when it meets the line).
// PictureSize gives the pictures' sizes; without it no picture takes room.
// With Ink, a row whose ink would reach the next row's (a lowered subscript
// over a bar, a larger font) is given the room it needs. A line of plain text
// wider than the page wraps as a paragraph does; with Reach, so does a line of
// text in mixed faces (sub- and superscripts, symbols) and no tabs, broken at
// a blank outside its raised and lowered runs, each further row indented two
// blanks: the printer would otherwise shrink it to the width past reading.
TSheetLayout LayoutSheet(const std::vector<std::string>& Lines, const TOutputFontSet& Fonts,
                         const TSheetMetrics& M, const TSheetPageFormat& Page, const TSheetTextWidth& Width,
                         const TAdvHeading* Template = nullptr,
                         const TSheetPictureSize& PictureSize = nullptr, const TSheetLineInk& Ink = nullptr,
                         const TSheetRowReach& Reach = nullptr);

// The room above and below a picture on a sheet.
int SheetPicturePad(const TSheetMetrics& M);
// The width in pixels to ask a picture for, so that drawn across BodyWidth
// device pixels at Dpi its text comes out at its point size (a picture's
// fonts are sized for 96 pixels an inch).
int SheetPictureRequestWidth(int BodyWidth, int Dpi);
// Picture PictureNo of item ItemNo at Width pixels, asked of the main window;
// nullptr when there is none.
std::unique_ptr<TJPEG> AskItemPicture(int ItemNo, int PictureNo, int Width);

// An item's print lines: sheet PrintWhat (one print option bit), or its
// default sheet for 0. No list gives no lines.
std::vector<std::string> ItemSheetLines(TBaseItem& Item, int PrintWhat);
// The heading of an item's sheets: the item's number, and the title its
// ItemName gives after the number.
TSheetHeading ItemSheetHeading(TBaseItem& Item, const std::string& ProjectName);
// The project's name from its file path: the file name without folder and
// extension; "Untitled" for none.
std::string ProjectNameFromPath(const std::string& Path);

// The file a sheet is saved to in the PDF folder: project name, " - Item ",
// the number, " - " and the name of a Sheet saved on its own, and ".pdf"
// (the title in place of "Item n" for no item), with characters that have no
// place in a file name replaced by "_".
std::string SheetPdfFileName(const TSheetHeading& H, const std::string& Sheet = "");
