#include "model/ui/sheet_printer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/files.h"
#include "core/settings.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/markup.h"
#include "model/output_fonts.h"
#include "model/page_headings.h"
#include "model/ui/viewer.h"
#include "platform/clock.h"
#include "platform/string_list.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/pdf_pictures.h"
#include "support/reset.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

using testui::argc;
using testui::argv;

void ResetAll() {
  testenv::ResetStoredSettings();
  FreeStdFonts();
}

using pdftest::HavePdfToText;

// The text of each page of a PDF as pdftotext -layout gives it.
std::vector<std::string> PdfPages(const std::string& pdf) {
  const std::string all = pdftest::PdfText(pdf, true);
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = all.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(all.substr(start, ff - start));
  if (start < all.size() && all.find_first_not_of(" \n", start) != std::string::npos)
    pages.push_back(all.substr(start));
  return pages;
}

// Runs of white space made one blank; no blank at either end.
std::string Squeeze(const std::string& s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Offscreen Qt, a temporary home, the desktop's real fonts known to the
// font choice, and a scripted user.
class SheetPrinterTest : public ::testing::Test {
protected:
  SheetPrinterTest() {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    desktop.SetFontFaces(faces);
    FreeStdFonts();
    SetSettingStr(cfgPdfFolder, home.root + "/pdf");
  }
  ~SheetPrinterTest() override { FreeStdFonts(); }

  // A sheet of 200 lines as a beam writes it: headings with keep-together
  // hints before blocks of 2 to 8 lines, tab tables and notes. Each drawn line
  // carries its own number, so that its page can be found in the PDF.
  struct Sheet {
    std::vector<std::string> lines;
    std::vector<std::vector<int>> groups;  // the lines of each group that draw text
  };
  static Sheet TwoHundredLines() {
    Sheet s;
    unsigned seed = 2024;
    auto next = [&] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    auto tag = [&] { return "L" + std::to_string(1000 + s.lines.size()); };
    s.lines.push_back("!-30,40");
    while (s.lines.size() < 200) {
      const int k = 2 + static_cast<int>(next() % 7);
      std::vector<int> group;
      const bool alone = next() % 2;
      if (alone) {
        s.lines.push_back(std::string("\x1F") + static_cast<char>(k));
      } else {
        group.push_back(static_cast<int>(s.lines.size()));
        s.lines.push_back(std::string("\x1F") + static_cast<char>(k) + "<h>Check " + tag());
      }
      while (static_cast<int>(group.size()) < k) {
        group.push_back(static_cast<int>(s.lines.size()));
        switch (next() % 3) {
          case 0:
            s.lines.push_back("<e>Value " + tag() + ":<-><!>12.5<!>kN");
            break;
          case 1:
            s.lines.push_back("Resistance " + tag() + " = 41.3 kNm <r>[EC3 6.2.5]");
            break;
          default:
            s.lines.push_back("<n><@>Note " + tag() + " the section is class 1 in bending.");
            break;
        }
      }
      s.groups.push_back(group);
      for (unsigned j = next() % 3; j > 0; --j) s.lines.push_back(j == 1 ? "" : "Free line " + tag());
    }
    return s;
  }

  std::unique_ptr<QApplication> app;
  testenv::TempHome home{ResetAll};
  platform::ScopedDesktop desktop;
  platform::ScriptedInteraction ui;
};

}  // namespace

TEST_F(SheetPrinterTest, TwoHundredLineSheetToPdf) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const Sheet sheet = TwoHundredLines();
  ASSERT_GE(sheet.lines.size(), 200u);
  const TSheetJob job = SheetJob(sheet.lines, {"Warehouse Extension", 7, "Steel beam B7"}, smPdf);
  const std::string path = SaveSheetPdf(job);
  ASSERT_EQ(path, home.root + "/pdf/Warehouse Extension - Item 7.pdf");
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".part"));

  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_GE(pages.size(), 3u);
  const int n = static_cast<int>(pages.size());

  // Every page carries the heading and its own page number (the sample
  // heading's "Page: %N"; with no project file its "%F" shows the name).
  for (int p = 0; p < n; ++p) {
    const std::string& text = pages[static_cast<std::size_t>(p)];
    EXPECT_NE(text.find("Warehouse Extension"), std::string::npos) << "page " << p + 1;
    EXPECT_NE(text.find("Item 7: Steel beam B7"), std::string::npos) << "page " << p + 1;
    EXPECT_NE(text.find("Page: " + std::to_string(p + 1) + " of " + std::to_string(n)), std::string::npos)
        << "page " << p + 1;
  }

  // The sheet's plain text, line by line, in order.
  std::string all;
  std::vector<std::size_t> pageStart;
  for (const auto& p : pages) {
    pageStart.push_back(all.size());
    all += Squeeze(p) + " ";
  }
  std::size_t at = 0;
  std::map<int, int> pageOf;
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    const std::string want = Squeeze(MarkupToPlainText(sheet.lines[i]));
    if (want.empty()) continue;
    const std::size_t found = all.find(want, at);
    ASSERT_NE(found, std::string::npos) << "line " << i << ": " << want;
    at = found + want.size();
    pageOf[static_cast<int>(i)] =
        static_cast<int>(std::upper_bound(pageStart.begin(), pageStart.end(), found) - pageStart.begin());
  }

  // No keep-together group is split across pages.
  for (const auto& g : sheet.groups)
    for (int line : g) EXPECT_EQ(pageOf[line], pageOf[g.front()]) << "group at line " << g.front();
}

TEST_F(SheetPrinterTest, PdfTextIsSelectableTextInTheSheetFonts) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const TSheetJob job = SheetJob({"<h>Bending", "M<\\>Ed</> = 120.0 kNm"}, {"Hall", 3, "Beam"}, smPdf);
  const std::string path = home.root + "/one.pdf";
  ASSERT_TRUE(WriteSheetPdf(job, path));
  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Bending"), std::string::npos);
  EXPECT_NE(pages[0].find("120.0 kNm"), std::string::npos);
  EXPECT_NE(pages[0].find("Page: 1 of 1"), std::string::npos);

  // The fonts go in as embedded fonts with their character map, so the text
  // can be selected and searched.
  const std::string fonts = home.root + "/fonts.txt";
  ASSERT_EQ(std::system(("pdffonts '" + path + "' > '" + fonts + "' 2>/dev/null").c_str()), 0);
  // Fontconfig may stand another family in for the configured one (DejaVu Sans
  // for Arial); the PDF embeds the family Qt resolves, named without blanks.
  QFont configured(QString::fromStdString(PdfFonts()[ofNormal].Name));
  configured.setPointSize(std::max(1, PdfFonts()[ofNormal].Size));
  std::string family = QFontInfo(configured).family().toStdString();
  ASSERT_FALSE(family.empty());
  // A foundry may follow the family ("Nimbus Sans [urw]"); the PDF names the face without it.
  if (const auto foundry = family.find(" ["); foundry != std::string::npos) family.erase(foundry);
  family.erase(std::remove(family.begin(), family.end(), ' '), family.end());
  std::istringstream list(testenv::ReadText(fonts));
  int found = 0;
  for (std::string row; std::getline(list, row);) {
    std::istringstream cols(row);
    std::vector<std::string> c{std::istream_iterator<std::string>(cols),
                               std::istream_iterator<std::string>()};
    if (c.size() < 6 || c[0].find(family) == std::string::npos) continue;
    ++found;
    EXPECT_EQ(c[c.size() - 5], "yes") << row;  // embedded
    EXPECT_EQ(c[c.size() - 3], "yes") << row;  // with its Unicode map
  }
  EXPECT_GE(found, 1) << family << "\n" << testenv::ReadText(fonts);
}

// The default heading on every page of a PDF, its placeholders filled in from
// the project, the user and the clock; the body keeps all its lines.
TEST_F(SheetPrinterTest, HeadingTemplateOnEveryPdfPage) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  platform::ScopedClock clock({2026, 3, 5, 14, 7, 9, 0});
  ProjectInfo.Field = {"12 High Street", "Hall & Annex <b>", "Acme Ltd", "J-481"};
  UserInitials = "RB";
  SetSettingStr(cfgCopyAllocation1, "File copy");
  const std::string project = home.root + "/jobs/Hall.zvb";
  InstallSheetPrinting([] { return std::string("Hall"); }, [&] { return project; });
  std::vector<std::string> lines;
  for (int i = 0; i < 120; ++i) lines.push_back("Body line " + std::to_string(i));
  const TSheetJob job = SheetJob(lines, {"Hall", 7, "Steel beam B7"}, smPdf);
  RemoveSheetPrinting();
  ASSERT_EQ(job.Template, &DefaultHeading());
  const std::string path = home.root + "/heading.pdf";
  ASSERT_TRUE(WriteSheetPdf(job, path));
  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_GE(pages.size(), 2u);
  const std::string n = std::to_string(pages.size());
  std::string all;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string text = Squeeze(pages[p]);
    all += text + " ";
    for (const std::string& want :
         {std::string("Substitute your name here"), std::string("Substitute your address here"),
          std::string("Site address: 12 High Street"), std::string("Job: Hall & Annex <b>"),
          std::string("Client: Acme Ltd"), std::string("Job number: J-481"), std::string("Made by: RB"),
          "Page: " + std::to_string(p + 1) + " of " + n, std::string("File copy"),
          std::string("Printed 5 Mar 2026 14:07"), project, std::string("Item 7: Steel beam B7")})
      EXPECT_NE(text.find(want), std::string::npos) << "page " << p + 1 << ": " << want << "\n" << text;
  }
  for (int i = 0; i < 120; ++i)
    EXPECT_NE(all.find("Body line " + std::to_string(i) + " "), std::string::npos) << i;
  ResetProjectInfo();
  UserInitials.clear();
}

// A heading's picture goes into the PDF as an image, at the size the
// template gives it: a 200 x 100 logo 40 units high is 80 units wide.
TEST_F(SheetPrinterTest, HeadingPictureIsDrawnOnThePage) {
  if (std::system("pdfimages -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfimages is not installed";
  const std::string logo = home.root + "/logo.png";
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 20; y < 80; ++y)
    for (int x = 40; x < 160; ++x) img.setPixel(x, y, qRgb(200, 0, 0));
  ASSERT_TRUE(img.save(QString::fromStdString(logo)));
  TAdvHeading heading;
  platform::TStringList ts;
  ts.Add("<svg width=\"1000\" height=\"120\">");
  ts.Add("<image xlink:href=\"" + logo +
         "\" x=\"20\" y=\"20\" width=\"1\" height=\"40\" fill-opacity=\"1.0\" />");
  heading.ReadFromStringList(ts);
  ASSERT_EQ(heading.Items.size(), 1u);
  EXPECT_EQ(heading.Items[0]->Data.x2, 80);
  TSheetJob job = SheetJob({"Body"}, {"Hall", 1, "Beam"}, smPdf);
  job.Template = &heading;
  const std::string path = home.root + "/logo.pdf";
  ASSERT_TRUE(WriteSheetPdf(job, path));
  const std::string list = home.root + "/images.txt";
  ASSERT_EQ(std::system(("pdfimages -list '" + path + "' > '" + list + "'").c_str()), 0);
  const std::string text = testenv::ReadText(list);
  // One picture, 200 x 100, with the mask of its clear white ground. On the
  // page it is 80 units of a band between the margins, 210 - 20 - 12 = 178 mm
  // wide: 14.24 mm, so 200 px / (14.24 / 25.4) in = 357 ppi (pdfimages
  // rounds; 2 either side).
  int images = 0, masks = 0;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    std::istringstream cols(row);
    std::vector<std::string> c{std::istream_iterator<std::string>(cols),
                               std::istream_iterator<std::string>()};
    if (c.size() < 14 || !std::isdigit(static_cast<unsigned char>(c[0][0]))) continue;
    if (c[2] == "mask") ++masks;
    if (c[2] != "image") continue;
    ++images;
    EXPECT_EQ(c[3], "200");
    EXPECT_EQ(c[4], "100");
    EXPECT_NEAR(std::stoi(c[12]), 357, 2) << row;
  }
  EXPECT_EQ(images, 1) << text;
  EXPECT_EQ(masks, 1) << text;
  EXPECT_TRUE(ui.boxes.empty());
  FreeHeadings();
}

TEST_F(SheetPrinterTest, PdfSettingsAndFontsOfTheMedium) {
  SetSettingInt(cfgPdfLineSpacingPercent, 120);
  SetSettingInt(cfgPdfBlankLinePercent, 500);  // beyond the dialog's range
  SetSettingInt(cfgPrinterLineSpacingPercent, 10);
  PdfFonts()[ofNormal].Size = 12;
  const TSheetJob pdf = SheetJob({"a"}, {}, smPdf);
  EXPECT_EQ(pdf.LineSpacingPercent, 120);
  EXPECT_EQ(pdf.BlankLinePercent, 100);
  EXPECT_EQ(pdf.Fonts[ofNormal].Size, 12);
  const TSheetJob printer = SheetJob({"a"}, {}, smPrinter);
  EXPECT_EQ(printer.LineSpacingPercent, 50);
  EXPECT_EQ(printer.BlankLinePercent, 30);
  EXPECT_EQ(printer.Fonts[ofNormal].Size, 9);
}

TEST_F(SheetPrinterTest, LayoutOnTheDeviceUsesItsResolution) {
  const std::string path = home.root + "/measure.pdf";
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  const TSheetPageFormat a4 = TSheetPageFormat::A4(1200);
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("Line " + std::to_string(i));
  TSheetJob job = SheetJob(lines, {"P", 1, "T"}, smPdf);
  job.Template = nullptr;  // the plain heading, whose height is worked out below
  const TSheetLayout l = LayoutSheetOn(job, writer, a4);
  // 9 pt text at 100 %: sans-serif faces give a line step of 1.1 to 1.4 em,
  // 165 to 210 px at 1200 dpi (9 pt = 150 px); the text area is 297 - 24 mm
  // less the heading, about 260 mm = 12300 px: 58 to 75 lines a page.
  ASSERT_FALSE(l.Pages.empty());
  const int perPage = static_cast<int>(l.Pages[0].Rows.size());
  EXPECT_GE(perPage, 58);
  EXPECT_LE(perPage, 75);
  EXPECT_EQ(l.Geometry.BodyWidth, a4.PageWidth - a4.MarginLeft - a4.MarginRight);
  for (const auto& p : l.Pages)
    for (const auto& r : p.Rows) EXPECT_LE(r.Baseline + r.Depth, l.Geometry.BodyHeight);
}

// A line of plain text far longer than the page wraps at the sheet's size,
// and so does one of mixed faces, broken at blanks outside its lowered runs;
// a table row too wide for the page is shrunk with its neighbours, its
// columns in line, and only so far as it needs.
TEST_F(SheetPrinterTest, ALongNoteWrapsAtItsSizeWhileAWideTableRowShrinks) {
  std::string note = "<n>Note:";
  for (int i = 0; i < 60; ++i) note += " word" + std::to_string(i);
  std::string mixed = "Terms:";
  for (int i = 0; i < 30; ++i) mixed += " M<\\>Ed," + std::to_string(i) + "</> = term" + std::to_string(i);
  const std::string wide = "<!>" + std::string(60, 'x') + "<!>" + std::string(60, 'y');
  const std::vector<TSheetPageTrace> pages =
      TraceSheetPdf(SheetJob({"Before", note, mixed, "!2,70", wide, "<!>a<!>b", "After"}, {}, smPdf));
  ASSERT_EQ(pages.size(), 1u);
  std::vector<int> noteRows, mixedRows;
  double wideScale = 0, nextScale = 0;
  for (const TDrawnRun& r : pages[0].Runs) {
    if (r.Text.find("word") != std::string::npos) {
      EXPECT_DOUBLE_EQ(r.Scale, 1.0) << r.Text;
      if (std::find(noteRows.begin(), noteRows.end(), r.Y) == noteRows.end()) noteRows.push_back(r.Y);
    }
    if (r.Text.find("Ed,") != std::string::npos) {
      EXPECT_DOUBLE_EQ(r.Scale, 1.0) << r.Text;
    }
    if (r.Text.find("term") != std::string::npos) {
      EXPECT_DOUBLE_EQ(r.Scale, 1.0) << r.Text;
      if (std::find(mixedRows.begin(), mixedRows.end(), r.Y) == mixedRows.end()) mixedRows.push_back(r.Y);
    }
    if (r.Text.find("yyy") != std::string::npos) wideScale = r.Scale;
    if (r.Text == "a") nextScale = r.Scale;
  }
  EXPECT_GE(noteRows.size(), 3u);
  EXPECT_GE(mixedRows.size(), 3u);
  EXPECT_LT(wideScale, 1.0);
  EXPECT_GT(wideScale, 0.5);
  EXPECT_DOUBLE_EQ(nextScale, wideScale);
}

TEST_F(SheetPrinterTest, PrinterPrintsTheChosenPages) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("Printed line " + std::to_string(i));
  const TSheetJob job = SheetJob(lines, {"Hall", 4, "Post"}, smPrinter);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const std::string all = home.root + "/all.pdf";
  printer.setOutputFileName(QString::fromStdString(all));
  ASSERT_TRUE(PrintSheet(job, printer));
  const std::vector<std::string> pages = PdfPages(all);
  ASSERT_GE(pages.size(), 2u);
  const std::string total = std::to_string(pages.size());
  EXPECT_NE(pages[0].find("Printed line 0"), std::string::npos);

  const std::string second = home.root + "/second.pdf";
  printer.setOutputFileName(QString::fromStdString(second));
  printer.setFromTo(2, 2);
  ASSERT_TRUE(PrintSheet(job, printer));
  const std::vector<std::string> one = PdfPages(second);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(one[0].find("Page: 2 of " + total), std::string::npos);
  EXPECT_EQ(Squeeze(one[0]), Squeeze(pages[1]));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SheetPrinterTest, FailuresAreReportedAndKeepTheOldFile) {
  const TSheetJob job = SheetJob({"a"}, {"Hall", 2, ""}, smPdf);

  // No PDF folder.
  SetSettingStr(cfgPdfFolder, "");
  EXPECT_EQ(SaveSheetPdf(job), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "PDF error");

  // A folder that cannot be made: a file stands in its way.
  testenv::WriteText(home.root + "/blocked", "x");
  SetSettingStr(cfgPdfFolder, home.root + "/blocked/pdf");
  EXPECT_EQ(SaveSheetPdf(job), "");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Title, "Error creating folder");
  EXPECT_EQ(ui.boxes[1].Text, "Could not create PDF file folder");
  EXPECT_EQ(ui.boxes[1].Footer, "Folder: " + home.root + "/blocked/pdf");

  // The new file cannot be written: the old one stays as it was.
  const std::string path = home.root + "/old.pdf";
  testenv::WriteText(path, "old");
  fs::create_directories(path + ".part");
  EXPECT_FALSE(WriteSheetPdf(job, path));
  EXPECT_EQ(testenv::ReadText(path), "old");
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[2].Footer, "File: " + path);
  EXPECT_TRUE(ui.flashes.empty());
}

TEST_F(SheetPrinterTest, SavingMakesTheFolderAndReplacesTheFile) {
  FlashTimeMs = 2000;
  SetSettingStr(cfgPdfFolder, home.root + "/new/pdfs/");
  const std::string path = SaveSheetPdf(SheetJob({"a"}, {"Hall", 2, "Beam"}, smPdf));
  EXPECT_EQ(path, home.root + "/new/pdfs/Hall - Item 2.pdf");
  ASSERT_TRUE(fs::exists(path));
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "PDF file saved");
  EXPECT_EQ(ui.flashes[0].Line2, path);

  // Saved again, the file it replaces goes to the desktop trash, and the
  // flash says so.
  testenv::WriteText(path, "old");
  EXPECT_EQ(SaveSheetPdf(SheetJob({"b"}, {"Hall", 2, "Beam"}, smPdf)), path);
  EXPECT_EQ(testenv::ReadText(path).substr(0, 5), "%PDF-");
  const std::string trash = home.root + "/home/.local/share/Trash/";
  EXPECT_EQ(testenv::ReadText(trash + "files/Hall - Item 2.pdf"), "old");
  EXPECT_TRUE(fs::exists(trash + "info/Hall - Item 2.pdf.trashinfo"));
  ASSERT_EQ(ui.flashes.size(), 2u);
  EXPECT_EQ(ui.flashes[1].Line1, "PDF file saved; the one it replaced is in the trash");
  EXPECT_TRUE(ui.boxes.empty());
}

// Printed to a file through the print dialog, over a file already there
// (Qt's own question whether to write over it answered Yes, where it asks
// one): the new sheet replaces the file and the old one goes to the desktop
// trash, as a save's does. (The print wrote over it, and the old file was lost.)
TEST_F(SheetPrinterTest, PrintingToAFileThroughTheDialogPutsTheFileItReplacesInTheTrash) {
  FlashTimeMs = 2000;
  const std::string path = home.root + "/Hall - Item 2.pdf";
  testenv::WriteText(path, "old");
  testui::OnModal([](QWidget* d) {
    auto* dialog = qobject_cast<QPrintDialog*>(d);
    ASSERT_NE(dialog, nullptr) << d->metaObject()->className();
    // Goes with the dialog, so that it can answer nothing else.
    auto* yes = new QTimer(dialog);
    yes->setInterval(5);
    QObject::connect(yes, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* b = box->button(QMessageBox::Yes)) b->click();
    });
    yes->start();
    dialog->accept();
  });
  ASSERT_TRUE(
      PrintSheetsWithDialog({SheetJob({"b"}, {"Hall", 2, "Beam"}, smPrinter)}, "Print", nullptr, path));
  EXPECT_EQ(testenv::ReadText(path).substr(0, 5), "%PDF-");
  const std::string trash = home.root + "/home/.local/share/Trash/";
  EXPECT_EQ(testenv::ReadText(trash + "files/Hall - Item 2.pdf"), "old");
  EXPECT_TRUE(fs::exists(trash + "info/Hall - Item 2.pdf.trashinfo"));
  EXPECT_FALSE(fs::exists(path + ".part"));
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "PDF file saved; the one it replaced is in the trash");
  EXPECT_EQ(ui.flashes[0].Line2, path);
  EXPECT_TRUE(ui.boxes.empty());
}

namespace {

class PrintedItem : public TBaseItem {
public:
  PrintedItem() : TBaseItem(whStlBeam, 3, 100, woLoads) {}
  std::string ItemName() override { return "3: Roof beam"; }
  std::unique_ptr<platform::TStringList> DefPrintLines() override {
    auto ts = std::make_unique<platform::TStringList>();
    ts->Add("<h>Default sheet of the roof beam");
    return ts;
  }
};

}  // namespace

TEST_F(SheetPrinterTest, ViewersSaveTheirItemOrTheirOwnDocument) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  InstallSheetPrinting([] { return std::string("Hall"); });
  ASSERT_TRUE(TViewer::PdfHook && TViewer::PrintHook);
  {
    TViewer viewer(nullptr);
    platform::TStringList doc;
    doc.Add("<h>Project summary lines");
    viewer.AddLines(&doc, true, false);
    viewer.SetCaption("Project summary");
    ASSERT_TRUE(TViewer::PdfHook(viewer));
    const std::vector<std::string> report = PdfPages(home.root + "/pdf/Hall - Project summary.pdf");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("Project summary lines"), std::string::npos);

    PrintedItem item;
    viewer.SetAssocObj(&item);
    ASSERT_TRUE(TViewer::PdfHook(viewer));
    const std::vector<std::string> sheet = PdfPages(home.root + "/pdf/Hall - Item 3.pdf");
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_NE(sheet[0].find("Item 3: Roof beam"), std::string::npos);
    EXPECT_NE(sheet[0].find("Default sheet of the roof beam"), std::string::npos);
    viewer.SetAssocObj(nullptr);
  }
  RemoveSheetPrinting();
  EXPECT_FALSE(TViewer::PdfHook || TViewer::PrintHook);
  EXPECT_TRUE(ui.boxes.empty());
}
