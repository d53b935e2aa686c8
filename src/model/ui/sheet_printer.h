#pragma once
// Printed and PDF calculation sheets: print lines laid out on pages
// (model/sheet_layout.h) and painted with the mark-up painter on Qt's printer
// or PDF writer. Text goes to the PDF as text, so it can be selected and
// searched.
//
// The printer uses the printer font set and the printer spacing settings, the
// PDF writer the PDF set and the PDF spacing settings (model/output_fonts.h).

#include <functional>
#include <string>
#include <vector>

#include "model/output_fonts.h"
#include "model/page_headings.h"
#include "model/sheet_layout.h"
#include "model/ui/markup_painter.h"

class QPagedPaintDevice;
class QPrinter;
class QString;
class QWidget;
class TBaseItem;
class TViewer;

enum TSheetMedium { smPrinter, smPdf };

// One sheet to print or save.
struct TSheetJob {
  std::vector<std::string> Lines;
  TSheetHeading Heading;
  TOutputFontSet Fonts;
  int LineSpacingPercent = 100;
  int BlankLinePercent = 30;
  // The page heading template drawn at the top of every page (null: the plain
  // heading), and what its placeholders stand for; the page is filled in per page.
  const TAdvHeading* Template = nullptr;
  THeadingValues HeadingValues;
  // The name of one sheet of an item saved on its own ("Splice(s)"): its PDF
  // file is its own and never replaces the item's. Empty for the item's
  // default sheet and for the sheets of the project's print.
  std::string Sheet;
};

// A job with the medium's font set and spacing settings (spacing kept within
// the font dialog's ranges: 50 to 150 and 0 to 100 percent), headed by the
// default page heading with the project's fields, the user's initials, the
// first copy's name, today's date and time, and the project file (its name
// when it has no file).
TSheetJob SheetJob(std::vector<std::string> Lines, const TSheetHeading& Heading, TSheetMedium Medium);
// An item's sheet PrintWhat (0: its default sheet).
TSheetJob ItemSheetJob(TBaseItem& Item, int PrintWhat, const std::string& ProjectName, TSheetMedium Medium);
// The same, in a file of its own named after the sheet unless it is the
// item's default sheet (0), so that one sheet's window never writes over the
// item's file.
TSheetJob OwnSheetJob(TBaseItem& Item, int PrintWhat, const std::string& ProjectName, TSheetMedium Medium);

// The layout of a job on a paged device of this page format: fonts measured on
// the device.
TSheetLayout LayoutSheetOn(const TSheetJob& Job, QPagedPaintDevice& Device, const TSheetPageFormat& Page);

// Every run and shape one page of a sheet draws, where it lands on the
// device, with the runs' ink.
struct TSheetPageTrace {
  std::vector<TDrawnRun> Runs;
  std::vector<TDrawnShape> Shapes;
};
// The pages of a job painted on Device (not kept), traced.
std::vector<TSheetPageTrace> TraceSheet(const TSheetJob& Job, QPagedPaintDevice& Device,
                                        const TSheetPageFormat& Page);
// The same on the A4 PDF writer that WriteSheetPdf uses.
std::vector<TSheetPageTrace> TraceSheetPdf(const TSheetJob& Job);

// Paints every page of the job on a printer set up by the caller (its page
// range is honoured). False, after an error box, when printing failed.
bool PrintSheet(const TSheetJob& Job, QPrinter& Printer);
// Asks for a printer with the print dialog first. False when cancelled or failed.
bool PrintSheetWithDialog(const TSheetJob& Job, QWidget* Parent);
// Several sheets as one print job, each from a new page.
bool PrintSheets(const std::vector<TSheetJob>& Jobs, QPrinter& Printer);
// OutputFile, when given, is the file the dialog proposes to print to. A file
// printed to is replaced only once the new one is complete, the old one going
// to the desktop trash.
bool PrintSheetsWithDialog(const std::vector<TSheetJob>& Jobs, const QString& Title, QWidget* Parent,
                           const std::string& OutputFile = "");
// How a save into the PDF folder tells where the files went: a passing
// notice, or a box the user closes (the whole project's sheets, which take a
// while to write, so that a notice would come and go unseen).
enum class TPdfNotice { Flash, Box };

// Qt's print dialog (whose PDF target is always there); without any printer,
// first says so and offers the PDF files (SaveSheetPdf) or the dialog
// printing to a file beside the project. False
// when nothing was printed or saved.
bool PrintOrOfferPdf(const std::vector<TSheetJob>& Jobs, const QString& Title, QWidget* Parent,
                     TPdfNotice Notice = TPdfNotice::Flash);

// Writes the job as an A4 PDF file. An existing file is replaced only once
// the new one is complete. False, after an error box, when it could not be written.
bool WriteSheetPdf(const TSheetJob& Job, const std::string& FileName);
// Several sheets in one A4 PDF file, each from a new page.
bool WriteSheetsPdf(const std::vector<TSheetJob>& Jobs, const std::string& FileName);
// Writes it into the PDF folder setting under SheetPdfFileName and flashes
// where it went; the folder is made when missing. The path written, or ""
// after an error box.
std::string SaveSheetPdf(const TSheetJob& Job);
// The same for several sheets: those of one item go into its one file, in
// their order. The paths written, or none after an error box.
std::vector<std::string> SaveSheetsPdf(const std::vector<TSheetJob>& Jobs,
                                       TPdfNotice Notice = TPdfNotice::Flash);

// Several sheets in one file of the PDF folder named after Heading, each from
// a new page; tells what it wrote. The path, or "" after an error box.
std::string SaveProjectPdf(const std::vector<TSheetJob>& Jobs, const TSheetHeading& Heading,
                           TPdfNotice Notice = TPdfNotice::Flash);

// Connects the output viewers' Print and Save as PDF to this engine. A viewer
// with an item prints the item's sheet it shows (Sheet, its default sheet
// for 0); any other viewer its own document under its caption. ProjectName answers the open project's name.
// ProjectPath answers the open project's file, for the headings.
void InstallSheetPrinting(std::function<std::string()> ProjectName,
                          std::function<std::string()> ProjectPath = nullptr);
// The heading's values for a job of this project, as SheetJob fills them.
THeadingValues SheetHeadingValues(const TSheetHeading& Heading);
void RemoveSheetPrinting();
// The job a viewer prints.
TSheetJob ViewerSheetJob(TViewer& Viewer, const std::string& ProjectName, TSheetMedium Medium);
// What the print-project list prints and saves: the list, then every sheet
// it lists; and the heading of its one PDF file.
std::vector<TSheetJob> PrintProjectJobs(TViewer& List, const std::string& ProjectName, TSheetMedium Medium);
TSheetHeading PrintProjectHeading(TViewer& List);
