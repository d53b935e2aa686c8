#include "model/ui/sheet_printer.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>

#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "core/printer_choice.h"
#include "core/settings.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/ui/heading_paint.h"
#include "model/ui/markup_painter.h"
#include "model/ui/print_project_list.h"
#include "model/ui/viewer.h"
#include "platform/folders.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

// Resolution of the PDF files: fine enough that text lands where it is measured.
constexpr int PdfDpi = 1200;

std::string DocTitle(const TSheetJob& Job) {
  const std::string item = SheetItemText(Job.Heading);
  if (Job.Heading.ProjectName.empty()) return item;
  return item.empty() ? Job.Heading.ProjectName : item + " - " + Job.Heading.ProjectName;
}

// The painter set up for the job on a device, with the page laid out.
class SheetRun {
public:
  SheetRun(const TSheetJob& Job, QPaintDevice& Device, const TSheetPageFormat& Page)
      : job_(Job), device_(Device) {
    painter_.Dialect = mdViewer;
    painter_.Fonts = Job.Fonts;
    painter_.LineSpacingPercent = Job.LineSpacingPercent;
    painter_.BlankLinePercent = Job.BlankLinePercent;
    painter_.PageColour = platform::clWhite;
    // Lines as thick on paper as one screen pixel.
    painter_.PenWidth = std::max(1, static_cast<int>(std::lround(Page.Dpi / 96.0)));
    painter_.RulePenWidth = painter_.PenWidth;
    painter_.Measure(&Device);

    const TMarkupMetrics& mm = painter_.Metrics();
    TSheetMetrics m;
    m.LineStep = mm.LineSpacePix;
    m.BlankStep = mm.BlankLinePix;
    m.TopBaseline = mm.TopBaseline;
    m.CharWidPix = mm.CharWidPix;
    m.InkGap = painter_.InkGap();
    int descent = 0;
    for (const auto& f : Job.Fonts) descent = std::max(descent, Metrics(f).descent());
    // A subscript sits a sixth of the text height lower.
    m.Descent = descent + mm.FontHeight / 6;
    const TSheetGeometry geometry = SheetGeometry(Page, m, Job.Template);
    const int askWidth = SheetPictureRequestWidth(geometry.BodyWidth, Page.Dpi);
    TMarkupArea body;
    body.Left = geometry.BodyLeft;
    body.Width = geometry.BodyWidth;
    body.LeftMargin = 0;
    layout_ = LayoutSheet(
        Job.Lines, Job.Fonts, m, Page,
        [this](const platform::TFont& f, const std::string& s) { return Metrics(f).horizontalAdvance(Q(s)); },
        Job.Template,
        [this, askWidth](int ItemNo, int PictureNo) {
          const QImage& img = ItemPicture(ItemNo, PictureNo, askWidth);
          return platform::TSize{img.width(), img.height()};
        },
        [this, body](const std::string& Row) {
          if (!Row.empty() && (Row[0] == lpTabStops || Row[0] == lpTabReset)) {
            painter_.SkipLine(Row);
            return TSheetInk{};
          }
          const TMarkupPainter::TLineInk ink = painter_.LineInk(Row, body);
          return TSheetInk{ink.Above, ink.Below, ink.Drawn};
        },
        [this, body](const std::string& Row) { return Reach(Row, body); });
    painter_.Tabs = TArrayTabs{};
    painter_.LongestLine = layout_.LongestLine;
    FitRows();
  }

  const TSheetLayout& Layout() const { return layout_; }
  int Pages() const { return static_cast<int>(layout_.Pages.size()); }

  // Pages From to To (1-based, inclusive); the pages before From are gone
  // through for their tab stops. False when the device would not start a page.
  bool Paint(QPainter& P, QPagedPaintDevice& Device, int From, int To) {
    const TSheetGeometry& g = layout_.Geometry;
    const TMarkupArea area = Area();
    bool first = true;
    for (int n = 1; n <= Pages() && n <= To; ++n) {
      const TSheetPage& page = layout_.Pages[static_cast<std::size_t>(n - 1)];
      if (n < From) {
        for (const TSheetRow& r : page.Rows) painter_.SkipLine(r.Text);
        continue;
      }
      if (!first && !Device.newPage()) return false;
      first = false;
      if (tracePages_) {
        tracePages_->emplace_back();
        trace_ = &tracePages_->back();
        painter_.RunTrace = &trace_->Runs;
        painter_.ShapeTrace = &trace_->Shapes;
      }
      Heading(P, n);
      painter_.BeginPaint();
      const std::vector<double>& fits = fits_[static_cast<std::size_t>(n - 1)];
      for (std::size_t k = 0; k < page.Rows.size(); ++k) {
        const TSheetRow& r = page.Rows[k];
        if (r.Dropped) continue;
        const int y = g.BodyTop + r.Baseline;
        if (fits[k] >= 1) {
          painter_.DrawLine(P, r.Text, y, area);
          continue;
        }
        // Shrunk about its start on the baseline, so that it ends at the margin.
        const std::size_t runsBefore = trace_ ? trace_->Runs.size() : 0;
        const std::size_t shapesBefore = trace_ ? trace_->Shapes.size() : 0;
        P.save();
        P.translate(area.LineStart(), y);
        P.scale(fits[k], fits[k]);
        P.translate(-area.LineStart(), -y);
        painter_.DrawLine(P, r.Text, y, area);
        P.restore();
        if (trace_) Shrink(runsBefore, shapesBefore, area.LineStart(), y, fits[k]);
      }
      for (const TSheetDirective& d : page.Directives) {
        if (d.PictureHeight <= 0) continue;
        const QImage& img = itemPictures_[{d.ItemNo, d.PictureNo}];
        if (!img.isNull())
          P.drawImage(
              QRect(g.BodyLeft + d.PictureLeft, g.BodyTop + d.PictureTop, d.PictureWidth, d.PictureHeight),
              img);
      }
    }
    painter_.RunTrace = nullptr;
    painter_.ShapeTrace = nullptr;
    trace_ = nullptr;
    return true;
  }

  // What the pages painted next draw, page by page, with their ink.
  void TraceInto(std::vector<TSheetPageTrace>& Pages) {
    tracePages_ = &Pages;
    painter_.TraceInk = true;
  }

private:
  // The traced runs and shapes of a row drawn shrunk, where they landed.
  void Shrink(std::size_t Runs, std::size_t Shapes, int X0, int Y0, double F) {
    auto x = [&](int v) { return X0 + static_cast<int>(std::lround((v - X0) * F)); };
    auto y = [&](int v) { return Y0 + static_cast<int>(std::lround((v - Y0) * F)); };
    for (std::size_t i = Runs; i < trace_->Runs.size(); ++i) {
      TDrawnRun& r = trace_->Runs[i];
      const int right = x(r.X + r.Width);
      r.X = x(r.X);
      r.Width = right - r.X;
      r.Y = y(r.Y);
      r.Top = y(r.Top);
      r.Bottom = y(r.Bottom);
      r.Scale *= F;
    }
    for (std::size_t i = Shapes; i < trace_->Shapes.size(); ++i) {
      TDrawnShape& s = trace_->Shapes[i];
      s = {s.Type, x(s.X1), y(s.Y1), x(s.X2), y(s.Y2)};
    }
  }

  // How far right of the line start a row reaches, drawn as the paint will
  // draw it, on a scratch picture.
  int Reach(const std::string& Row, const TMarkupArea& Area) {
    std::vector<TDrawnRun> runs;
    std::vector<TDrawnShape> shapes;
    QPicture scratch;
    QPainter sp(&scratch);
    painter_.RunTrace = &runs;
    painter_.ShapeTrace = &shapes;
    painter_.BeginPaint();
    painter_.DrawLine(sp, Row, 0, Area);
    painter_.RunTrace = nullptr;
    painter_.ShapeTrace = nullptr;
    sp.end();
    const int start = Area.LineStart();
    return Furthest(runs, shapes, start) - start;
  }

  // The furthest right a drawn row's runs and shapes reach, from Start; a
  // rule spans the width whatever the row holds, so it is left out.
  static int Furthest(const std::vector<TDrawnRun>& Runs, const std::vector<TDrawnShape>& Shapes, int Start) {
    int reach = Start;
    for (const TDrawnRun& run : Runs) reach = std::max(reach, run.X + run.Width);
    for (const TDrawnShape& sh : Shapes)
      if (sh.Type != TDrawnShape::Rule) reach = std::max({reach, sh.X1, sh.X2});
    return reach;
  }

  TMarkupArea Area() const {
    TMarkupArea area;
    area.Left = layout_.Geometry.BodyLeft;
    area.Width = layout_.Geometry.BodyWidth;
    area.LeftMargin = 0;
    return area;
  }

  static bool Tabbed(const TSheetRow& R) {
    return R.Text.find(tagNextTab) != std::string::npos || R.Text.find(tagRightOfTab) != std::string::npos;
  }

  // How much each row is shrunk so that it ends within the text width (1:
  // not at all). Only paragraphs are wrapped; any other line too long for the
  // width (a long result after a tab, a wide table under wide margins) would
  // run over the border. Tabbed rows next to one another shrink alike, so
  // that their columns stay in line. Measured by drawing every row as the
  // paint will, on a scratch picture.
  void FitRows() {
    const TMarkupArea area = Area();
    const int start = area.LineStart();
    const int right = area.Left + area.Width;
    std::vector<TDrawnRun> runs;
    std::vector<TDrawnShape> shapes;
    QPicture scratch;
    QPainter sp(&scratch);
    painter_.RunTrace = &runs;
    painter_.ShapeTrace = &shapes;
    fits_.clear();
    for (const TSheetPage& page : layout_.Pages) {
      painter_.BeginPaint();
      std::vector<double>& fits = fits_.emplace_back(page.Rows.size(), 1.0);
      for (std::size_t k = 0; k < page.Rows.size(); ++k) {
        const TSheetRow& r = page.Rows[k];
        if (r.Dropped) continue;
        runs.clear();
        shapes.clear();
        painter_.DrawLine(sp, r.Text, layout_.Geometry.BodyTop + r.Baseline, area);
        const int reach = Furthest(runs, shapes, start);
        if (reach > right) fits[k] = static_cast<double>(right - start) / (reach - start);
      }
      // A run of tabbed rows takes the least fit of any of them.
      for (std::size_t k = 0; k < page.Rows.size();) {
        std::size_t e = k;
        while (e < page.Rows.size() && !page.Rows[e].Definition && Tabbed(page.Rows[e])) ++e;
        if (e == k) {
          ++k;
          continue;
        }
        const double least = *std::min_element(fits.begin() + static_cast<std::ptrdiff_t>(k),
                                               fits.begin() + static_cast<std::ptrdiff_t>(e));
        std::fill(fits.begin() + static_cast<std::ptrdiff_t>(k),
                  fits.begin() + static_cast<std::ptrdiff_t>(e), least);
        k = e;
      }
    }
    sp.end();
    painter_.RunTrace = nullptr;
    painter_.ShapeTrace = nullptr;
    // The paint goes through the definitions again from the start.
    painter_.Tabs = TArrayTabs{};
  }

  const QFontMetrics& Metrics(const platform::TFont& F) {
    const std::string key =
        F.Name + '|' + std::to_string(F.Size) + (F.Bold ? "b" : "") + (F.Italic ? "i" : "");
    auto it = metrics_.find(key);
    if (it == metrics_.end()) it = metrics_.emplace(key, QFontMetrics(painter_.QtFont(F), &device_)).first;
    return it->second;
  }

  // An item's picture for a picture directive, asked once per sheet; null
  // when the item has none or it cannot be made (the item said why).
  const QImage& ItemPicture(int ItemNo, int PictureNo, int Width) {
    const std::pair<int, int> key{ItemNo, PictureNo};
    auto it = itemPictures_.find(key);
    if (it != itemPictures_.end()) return it->second;
    QImage img;
    try {
      if (std::unique_ptr<TJPEG> j = AskItemPicture(ItemNo, PictureNo, Width))
        img.loadFromData(j->Data.data(), static_cast<int>(j->Data.size()), "JPEG");
    } catch (const std::exception&) {
      img = QImage();  // the sheet prints without it
    }
    return itemPictures_.emplace(key, img).first->second;
  }

  // The template's band and border, then the item and a rule.
  void TemplateHeading(QPainter& P, int Page) {
    const TSheetGeometry& g = layout_.Geometry;
    THeadingValues v = job_.HeadingValues;
    v.Page = std::to_string(Page) + " of " + std::to_string(Pages());
    headingPainter_.Paint(P, device_, *job_.Template, g.Band, g.PageBottom, v);
    const platform::TFont& bold = job_.Fonts[ofEmphasis];
    P.setPen(QPen(Qt::black));
    P.setFont(painter_.QtFont(bold));
    P.drawText(
        QPoint(g.HeadLeft, g.HeadRow1),
        Metrics(bold).elidedText(Q(SheetItemText(job_.Heading)), Qt::ElideRight, g.HeadRight - g.HeadLeft));
    P.setPen(QPen(Qt::black, painter_.PenWidth));
    P.drawLine(g.HeadLeft, g.RuleY, g.HeadRight, g.RuleY);
  }

  // Project name and page number, then the item, then a rule.
  void Heading(QPainter& P, int Page) {
    if (job_.Template) return TemplateHeading(P, Page);
    const TSheetGeometry& g = layout_.Geometry;
    const int width = g.HeadRight - g.HeadLeft;
    const platform::TFont& normal = job_.Fonts[ofNormal];
    const platform::TFont& bold = job_.Fonts[ofEmphasis];
    const QString pageText = Q(SheetPageText(Page, Pages()));
    const int pageWidth = Metrics(normal).horizontalAdvance(pageText);
    const int gap = Metrics(normal).horizontalAdvance(QStringLiteral("    "));
    P.setPen(QPen(Qt::black));
    P.setFont(painter_.QtFont(normal));
    P.drawText(QPoint(g.HeadRight - pageWidth, g.HeadRow1), pageText);
    P.setFont(painter_.QtFont(bold));
    P.drawText(QPoint(g.HeadLeft, g.HeadRow1),
               Metrics(bold).elidedText(Q(job_.Heading.ProjectName), Qt::ElideRight,
                                        std::max(0, width - pageWidth - gap)));
    P.setFont(painter_.QtFont(normal));
    P.drawText(QPoint(g.HeadLeft, g.HeadRow2),
               Metrics(normal).elidedText(Q(SheetItemText(job_.Heading)), Qt::ElideRight, width));
    P.setPen(QPen(Qt::black, painter_.PenWidth));
    P.drawLine(g.HeadLeft, g.RuleY, g.HeadRight, g.RuleY);
  }

  const TSheetJob& job_;
  QPaintDevice& device_;
  TMarkupPainter painter_;
  TSheetLayout layout_;
  std::map<std::string, QFontMetrics> metrics_;
  THeadingPainter headingPainter_;
  std::vector<std::vector<double>> fits_;  // per page, per row
  std::map<std::pair<int, int>, QImage> itemPictures_;
  std::vector<TSheetPageTrace>* tracePages_ = nullptr;
  TSheetPageTrace* trace_ = nullptr;
};

// The A4 margins on the device's own sheet.
TSheetPageFormat FormatOf(int Dpi, int Width, int Height) {
  TSheetPageFormat f = TSheetPageFormat::A4(Dpi);
  f.PageWidth = Width;
  f.PageHeight = Height;
  return f;
}

// The printer's sheet, with margins no smaller than it can print.
TSheetPageFormat PrinterFormat(QPrinter& Printer) {
  const int dpi = Printer.resolution();
  const QPageLayout layout = Printer.pageLayout();
  const QRect full = layout.fullRectPixels(dpi);
  TSheetPageFormat f = FormatOf(dpi, full.width(), full.height());
  QPageLayout least = layout;
  least.setMargins(layout.minimumMargins());
  const QMargins m = least.marginsPixels(dpi);
  f.MarginLeft = std::max(f.MarginLeft, m.left());
  f.MarginTop = std::max(f.MarginTop, m.top());
  f.MarginRight = std::max(f.MarginRight, m.right());
  f.MarginBottom = std::max(f.MarginBottom, m.bottom());
  return f;
}

int Percent(int Id, int Lo, int Hi) { return std::clamp(GetSettingInt(Id), Lo, Hi); }

// The answers of the no-printer question.
constexpr int kSaveAsPdf = 100, kPrintToFile = 101;

std::function<std::string()> projectNameOf;
std::function<std::string()> projectPathOf;

std::string CurrentProjectName() {
  std::string name = projectNameOf ? projectNameOf() : "";
  return name.empty() ? "Untitled" : name;
}

// Print to file: a file beside the project (in the projects folder while it
// has none), named as its PDF file would be, so that one sheet's window never
// offers its item's file; not the working folder.
std::string PrintFileProposal(const TSheetJob& Job) {
  std::string folder = projectPathOf ? platform::ExtractFilePath(projectPathOf()) : "";
  if (folder.empty()) folder = GetSettingStr(cfgProjectFolder);
  if (folder.empty()) return "";
  if (folder.back() != '/') folder += '/';
  return folder + SheetPdfFileName(Job.Heading, Job.Sheet);
}

}  // namespace

TSheetJob SheetJob(std::vector<std::string> Lines, const TSheetHeading& Heading, TSheetMedium Medium) {
  TSheetJob job;
  job.Lines = std::move(Lines);
  job.Heading = Heading;
  const bool pdf = Medium == smPdf;
  job.Fonts = pdf ? PdfFonts() : PrinterFonts();
  job.LineSpacingPercent = Percent(pdf ? cfgPdfLineSpacingPercent : cfgPrinterLineSpacingPercent, 50, 150);
  job.BlankLinePercent = Percent(pdf ? cfgPdfBlankLinePercent : cfgPrinterBlankLinePercent, 0, 100);
  job.Template = &DefaultHeading();
  job.HeadingValues = SheetHeadingValues(Heading);
  return job;
}

THeadingValues SheetHeadingValues(const TSheetHeading& Heading) {
  THeadingValues v;
  v.Initials = UserInitials;
  v.Allocation = GetSettingStr(cfgCopyAllocation1);
  for (std::size_t i = 0; i < v.Field.size(); ++i) v.Field[i] = ProjectInfo.Field[i];
  v.Date = TodayText();
  const platform::LocalTime t = platform::NowLocal();
  char hm[8];
  std::snprintf(hm, sizeof hm, "%02d:%02d", t.Hour % 100, t.Minute % 100);
  v.Time = hm;
  v.File = projectPathOf ? projectPathOf() : "";
  if (v.File.empty()) v.File = Heading.ProjectName;
  return v;
}

TSheetJob ItemSheetJob(TBaseItem& Item, int PrintWhat, const std::string& ProjectName, TSheetMedium Medium) {
  return SheetJob(ItemSheetLines(Item, PrintWhat), ItemSheetHeading(Item, ProjectName), Medium);
}

TSheetJob OwnSheetJob(TBaseItem& Item, int PrintWhat, const std::string& ProjectName, TSheetMedium Medium) {
  TSheetJob job = ItemSheetJob(Item, PrintWhat, ProjectName, Medium);
  if (PrintWhat != 0) job.Sheet = Item.PrintDesc(PrintWhat);
  return job;
}

TSheetLayout LayoutSheetOn(const TSheetJob& Job, QPagedPaintDevice& Device, const TSheetPageFormat& Page) {
  return SheetRun(Job, Device, Page).Layout();
}

std::vector<TSheetPageTrace> TraceSheet(const TSheetJob& Job, QPagedPaintDevice& Device,
                                        const TSheetPageFormat& Page) {
  std::vector<TSheetPageTrace> pages;
  QPainter p;
  if (!p.begin(&Device)) return pages;
  SheetRun run(Job, Device, Page);
  run.TraceInto(pages);
  run.Paint(p, Device, 1, run.Pages());
  p.end();
  return pages;
}

std::vector<TSheetPageTrace> TraceSheetPdf(const TSheetJob& Job) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(PdfDpi);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  return TraceSheet(Job, writer, FormatOf(writer.resolution(), writer.width(), writer.height()));
}

bool PrintSheet(const TSheetJob& Job, QPrinter& Printer) {
  Printer.setFullPage(true);
  Printer.setDocName(Q(DocTitle(Job)));
  const TSheetPageFormat page = PrinterFormat(Printer);
  QPainter p;
  if (!p.begin(&Printer)) {
    ShowErrorBox("Print error", "The printer could not be started",
                 "Printer: " + Printer.printerName().toStdString());
    return false;
  }
  SheetRun run(Job, Printer, page);
  const int from = Printer.fromPage() > 0 ? Printer.fromPage() : 1;
  const int to = Printer.toPage() > 0 ? Printer.toPage() : run.Pages();
  const bool ok = run.Paint(p, Printer, from, to);
  const bool ended = p.end();
  if (!ok || !ended) {
    ShowErrorBox("Print error", "The sheet could not be printed",
                 "Printer: " + Printer.printerName().toStdString());
    return false;
  }
  return true;
}

bool PrintSheetWithDialog(const TSheetJob& Job, QWidget* Parent) {
  return PrintSheetsWithDialog({Job}, QStringLiteral("Print ") + Q(SheetItemText(Job.Heading)), Parent);
}

bool PrintSheets(const std::vector<TSheetJob>& Jobs, QPrinter& Printer) {
  if (Jobs.size() == 1) return PrintSheet(Jobs.front(), Printer);
  Printer.setFullPage(true);
  Printer.setDocName(QStringLiteral("Lintora"));
  const TSheetPageFormat page = PrinterFormat(Printer);
  QPainter p;
  if (!p.begin(&Printer)) {
    ShowErrorBox("Print error", "The printer could not be started",
                 "Printer: " + Printer.printerName().toStdString());
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < Jobs.size() && ok; ++i) {
    if (i > 0) ok = Printer.newPage();
    SheetRun run(Jobs[i], Printer, page);
    ok = ok && run.Paint(p, Printer, 1, run.Pages());
  }
  if (!p.end() || !ok) {
    ShowErrorBox("Print error", "The sheets could not be printed",
                 "Printer: " + Printer.printerName().toStdString());
    return false;
  }
  return true;
}

bool PrintSheetsWithDialog(const std::vector<TSheetJob>& Jobs, const QString& Title, QWidget* Parent,
                           const std::string& OutputFile) {
  if (Jobs.empty()) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (!ChosenPrinter().empty()) printer.setPrinterName(Q(ChosenPrinter()));
  if (!OutputFile.empty()) printer.setOutputFileName(Q(OutputFile));
  QPrintDialog dialog(&printer, Parent);
  dialog.setObjectName("PrintDialog");
  dialog.setWindowTitle(Title);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return PrintSheets(Jobs, printer);
  // Printed to a file: written beside it first, so that a failure keeps the
  // old file, which, replaced, goes to the trash like every file a save replaces.
  const std::string path = printer.outputFileName().toStdString();
  const std::string part = path + ".part";
  std::error_code ec;
  printer.setOutputFileName(Q(part));
  if (!PrintSheets(Jobs, printer)) {
    fs::remove(part, ec);
    return false;
  }
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  bool done = fs::is_regular_file(part, ec) && fs::file_size(part, ec) > 0;
  done = done && (!existed || DeleteToRecycleBin(path));
  if (done) fs::rename(part, path, ec);
  if (!done || ec) {
    fs::remove(part, ec);
    ShowErrorBox("PDF error", "The PDF file could not be written", "File: " + path);
    return false;
  }
  ShowFlashMessage(existed ? "PDF file saved; the one it replaced is in the trash" : "PDF file saved", path);
  return true;
}

bool PrintOrOfferPdf(const std::vector<TSheetJob>& Jobs, const QString& Title, QWidget* Parent,
                     TPdfNotice Notice) {
  if (Jobs.empty()) return false;
  if (PrinterInstalled()) return PrintSheetsWithDialog(Jobs, Title, Parent);
  // Qt's print dialog can still write a PDF file; the PDF folder is the quicker way.
  TNxaTaskDialog dlg;
  dlg.Caption = "Lintora";
  dlg.MainIcon = platform::tdiInformation;
  dlg.Title = "No printer is installed on this computer";
  dlg.Text =
      "The sheets can be saved as PDF files in the PDF folder instead:\n" + GetSettingStr(cfgPdfFolder);
  dlg.AddButton("Save as &PDF", kSaveAsPdf);
  dlg.AddButton("Print to &file ...", kPrintToFile);
  dlg.AddButton("Cancel", platform::mrCancel);
  dlg.AllowDialogCancellation = true;
  if (!dlg.Execute()) return false;
  if (dlg.ModalResult == kPrintToFile)
    return PrintSheetsWithDialog(Jobs, Title, Parent, PrintFileProposal(Jobs.front()));
  if (dlg.ModalResult != kSaveAsPdf) return false;
  return !SaveSheetsPdf(Jobs, Notice).empty();
}

bool WriteSheetPdf(const TSheetJob& Job, const std::string& FileName) {
  return WriteSheetsPdf({Job}, FileName);
}

bool WriteSheetsPdf(const std::vector<TSheetJob>& Jobs, const std::string& FileName) {
  if (Jobs.empty()) return false;
  // A complete new file replaces the old one; a failure leaves the old one as it was.
  const std::string part = FileName + ".part";
  auto fail = [&] {
    std::error_code ec;
    fs::remove(part, ec);
    ShowErrorBox("PDF error", "The PDF file could not be written", "File: " + FileName);
    return false;
  };
  bool painted = false;
  {
    QPdfWriter writer(Q(part));
    writer.setResolution(PdfDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(Q(DocTitle(Jobs.front())));
    writer.setCreator(QStringLiteral("Lintora"));
    QPainter p;
    if (!p.begin(&writer)) return fail();
    const TSheetPageFormat page = FormatOf(writer.resolution(), writer.width(), writer.height());
    painted = true;
    for (std::size_t i = 0; i < Jobs.size() && painted; ++i) {
      // Each sheet from a new page, numbered on its own.
      if (i > 0) painted = writer.newPage();
      SheetRun run(Jobs[i], writer, page);
      painted = painted && run.Paint(p, writer, 1, run.Pages());
    }
    painted = p.end() && painted;
  }
  std::error_code ec;
  if (!painted || !fs::is_regular_file(part, ec) || fs::file_size(part, ec) == 0) return fail();
  // The file replaced goes to the trash, from where it can be had back.
  if (fs::exists(fs::symlink_status(FileName, ec)) && !DeleteToRecycleBin(FileName)) return fail();
  fs::rename(part, FileName, ec);
  if (ec) return fail();
  return true;
}

std::string SaveSheetPdf(const TSheetJob& Job) {
  const std::vector<std::string> paths = SaveSheetsPdf({Job});
  return paths.empty() ? "" : paths.front();
}

namespace {

// The PDF folder, made when missing; "" after an error box.
std::string PdfFolder() {
  std::string folder = GetSettingStr(cfgPdfFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) {
    ShowErrorBox("PDF error", "No folder for PDF files is set", "");
    return "";
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
      ShowErrorBox("Error creating folder", "Could not create PDF file folder", "Folder: " + folder);
      return "";
    }
  }
  return folder;
}

// The box that says where the sheets went: the file, or the folder and its
// files' names (the first few of many).
void TellPdfSaved(const std::vector<std::string>& Paths, std::size_t Sheets, int Replaced) {
  const std::string sheets = std::to_string(Sheets) + (Sheets == 1 ? " sheet" : " sheets");
  std::string text;
  if (Paths.size() == 1) {
    text = sheets + " saved in one PDF file:\n" + Paths.front();
  } else {
    text = sheets + " saved as " + std::to_string(Paths.size()) + " PDF files in the folder\n" +
           platform::ExtractFilePath(Paths.front()) + "\n";
    constexpr std::size_t shown = 12;
    for (std::size_t i = 0; i < Paths.size() && i < shown; ++i)
      text += "\n" + platform::ExtractFileName(Paths[i]);
    if (Paths.size() > shown) text += "\nand " + std::to_string(Paths.size() - shown) + " more";
  }
  const std::string replaced =
      Replaced == 0   ? ""
      : Replaced == 1 ? "The file it replaced is in the trash"
                      : "The " + std::to_string(Replaced) + " files they replaced are in the trash";
  ShowInfoBox(Paths.size() == 1 ? "PDF file saved" : "PDF files saved", text, replaced);
}

}  // namespace

std::vector<std::string> SaveSheetsPdf(const std::vector<TSheetJob>& Jobs, TPdfNotice Notice) {
  if (Jobs.empty()) return {};
  const std::string folder = PdfFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  // The sheets of one item (or one report) share its file, in the order given.
  std::vector<std::string> names;
  std::map<std::string, std::vector<TSheetJob>> files;
  for (const TSheetJob& job : Jobs) {
    const std::string name = SheetPdfFileName(job.Heading, job.Sheet);
    auto& group = files[name];
    if (group.empty()) names.push_back(name);
    group.push_back(job);
  }
  std::vector<std::string> written;
  int replaced = 0;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    if (!WriteSheetsPdf(files[name], path)) return {};
    written.push_back(path);
    replaced += existed ? 1 : 0;
  }
  if (Notice == TPdfNotice::Box)
    TellPdfSaved(written, Jobs.size(), replaced);
  else if (written.size() == 1)
    ShowFlashMessage(replaced ? "PDF file saved; the one it replaced is in the trash" : "PDF file saved",
                     written.front());
  else
    ShowFlashMessage(
        std::to_string(written.size()) + " PDF files saved" +
            (replaced ? "; the " + std::to_string(replaced) + " they replaced are in the trash" : ""),
        folder);
  return written;
}

std::string SaveProjectPdf(const std::vector<TSheetJob>& Jobs, const TSheetHeading& Heading,
                           TPdfNotice Notice) {
  if (Jobs.empty()) return "";
  const std::string folder = PdfFolder();
  if (folder.empty()) return "";
  const std::string path = folder + "/" + SheetPdfFileName(Heading);
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  if (!WriteSheetsPdf(Jobs, path)) return "";
  if (Notice == TPdfNotice::Box) {
    TellPdfSaved({path}, Jobs.size(), existed ? 1 : 0);
    return path;
  }
  ShowFlashMessage(std::to_string(Jobs.size()) + (Jobs.size() == 1 ? " sheet" : " sheets") +
                       " saved in one PDF file" + (existed ? "; the one it replaced is in the trash" : ""),
                   path);
  return path;
}

TSheetJob ViewerSheetJob(TViewer& Viewer, const std::string& ProjectName, TSheetMedium Medium) {
  if (TBaseItem* item = Viewer.AssocObj()) {
    // The sheet the window shows, in a file of its own when it is not the
    // item's default sheet.
    return OwnSheetJob(*item, Viewer.Sheet(), ProjectName, Medium);
  }
  TSheetHeading h;
  h.ProjectName = ProjectName;
  h.ItemTitle = Viewer.Caption();
  return SheetJob(Viewer.TextLines().Lines(), h, Medium);
}

TSheetHeading PrintProjectHeading(TViewer& List) {
  TSheetHeading h;
  h.ProjectName = CurrentProjectName();
  h.ItemTitle = List.Caption();
  return h;
}

std::vector<TSheetJob> PrintProjectJobs(TViewer& List, const std::string& ProjectName, TSheetMedium Medium) {
  std::vector<TSheetJob> jobs{ViewerSheetJob(List, ProjectName, Medium)};
  for (TSheetJob& j : MarkedSheetJobs(ProjectName, Medium)) jobs.push_back(std::move(j));
  return jobs;
}

void InstallSheetPrinting(std::function<std::string()> ProjectName,
                          std::function<std::string()> ProjectPath) {
  projectNameOf = std::move(ProjectName);
  projectPathOf = std::move(ProjectPath);
  // Items raise when their lines cannot be made; the viewer's menu must not.
  TViewer::PrintHook = [](TViewer& v) {
    try {
      // The print-project list prints the sheets it lists.
      if (v.Tag() == WinNoPrintProject) {
        const TSheetMedium medium = PrinterInstalled() ? smPrinter : smPdf;
        PrintOrOfferPdf(PrintProjectJobs(v, CurrentProjectName(), medium), QStringLiteral("Print Project"),
                        &v, TPdfNotice::Box);
        return true;
      }
      const TSheetJob job = ViewerSheetJob(v, CurrentProjectName(), PrinterInstalled() ? smPrinter : smPdf);
      PrintOrOfferPdf({job}, QStringLiteral("Print ") + Q(SheetItemText(job.Heading)), &v);
    } catch (const std::exception& e) {
      ShowErrorBox("Print error", "The sheet could not be printed", "", platform::Buttons(platform::mbOK), 0,
                   e.what());
    }
    return true;
  };
  TViewer::PdfHook = [](TViewer& v) {
    try {
      // The print-project list saves what it prints: itself and every sheet it lists.
      if (v.Tag() == WinNoPrintProject)
        return !SaveProjectPdf(PrintProjectJobs(v, CurrentProjectName(), smPdf), PrintProjectHeading(v),
                               TPdfNotice::Box)
                    .empty();
      return !SaveSheetPdf(ViewerSheetJob(v, CurrentProjectName(), smPdf)).empty();
    } catch (const std::exception& e) {
      ShowErrorBox("PDF error", "The PDF file could not be written", "", platform::Buttons(platform::mbOK), 0,
                   e.what());
      return false;
    }
  };
}

void RemoveSheetPrinting() {
  TViewer::PrintHook = nullptr;
  TViewer::PdfHook = nullptr;
  projectNameOf = nullptr;
  projectPathOf = nullptr;
}
