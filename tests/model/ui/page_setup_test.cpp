// The page heading designer, the page margins and the merging of PDF files,
// driven through their dialogs offscreen and checked in the PDF files the
// program writes (their text read back with pdftotext).

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "model/item_kinds.h"
#include "model/output_fonts.h"
#include "model/page_headings.h"
#include "model/page_margins.h"
#include "model/pdf_merge.h"
#include "model/sheet_layout.h"
#include "model/ui/heading_designer.h"
#include "model/ui/heading_paint.h"
#include "model/ui/main_win_items.h"
#include "model/ui/page_setup_dialogs.h"
#include "model/ui/sheet_printer.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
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
  FreeHeadings();
  HeadingDictionary.clear();
  HeadingFolder.clear();
  DefaultHeadingFile.clear();
  SetPageMargins(TPageMargins{});
}

using pdftest::HavePdfToText;
using pdftest::PdfText;

int PdfPageCount(const std::string& Pdf) {
  int pages = 0;
  for (const pdftest::PdfWord& w : pdftest::PdfWords(Pdf)) pages = std::max(pages, w.Page);
  return pages;
}

// Where a text stands on the first page of a PDF: the words that spell it,
// one after the other, as one box; the match nearest Near (in points from
// the left) when the text is there more than once.
std::optional<pdftest::PdfBox> PdfTextBox(const std::vector<pdftest::PdfWord>& Words, const std::string& Text,
                                          double Near) {
  std::vector<std::string> tokens;
  std::istringstream in(Text);
  for (std::string t; in >> t;) tokens.push_back(t);
  std::optional<pdftest::PdfBox> best;
  for (std::size_t i = 0; i + tokens.size() <= Words.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < tokens.size() && match; ++k)
      match = Words[i + k].Page == 1 && Words[i + k].Text == tokens[k];
    if (!match) continue;
    pdftest::PdfBox b = Words[i].Box;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
      const pdftest::PdfBox& w = Words[i + k].Box;
      b = {std::min(b.Left, w.Left), std::min(b.Top, w.Top), std::max(b.Right, w.Right),
           std::max(b.Bottom, w.Bottom)};
    }
    if (!best || std::abs(b.Left - Near) < std::abs(best->Left - Near)) best = b;
  }
  return best;
}

class PageSetupTest : public ::testing::Test {
protected:
  PageSetupTest() {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    desktop.SetFontFaces(faces);
    FreeStdFonts();
    SetSettingStr(cfgPdfFolder, home.root + "/pdf");
    fs::create_directories(home.root + "/pdf");
    HeadingFolder = home.root + "/home/headings";
    fs::create_directories(HeadingFolder);
  }
  ~PageSetupTest() override { ResetAll(); }

  // A one-item sheet written to a PDF file through the program's printing.
  std::string SheetPdf(const std::string& Name, const std::vector<std::string>& Lines) {
    const std::string path = home.root + "/pdf/" + Name;
    EXPECT_TRUE(WriteSheetPdf(SheetJob(Lines, {"Hall", 1, "Steel beam B1"}, smPdf), path));
    return path;
  }

  int Row(const THeadingDesigner& D, const std::string& Caption) {
    for (int i = 0; i < D.lbItems->count(); ++i)
      if (D.lbItems->item(i)->text().toStdString() == "Text: " + Caption) return i;
    return -1;
  }

  std::unique_ptr<QApplication> app;
  testenv::TempHome home{ResetAll};
  platform::ScopedDesktop desktop;
  platform::ScriptedInteraction ui;
};

// The firm's name typed into the designer heads every sheet printed after
// OK, in its PDF too, and stays in the heading file the settings name.
TEST_F(PageSetupTest, TheFirmsNameFromTheDesignerHeadsThePrintedSheet) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string before = PdfText(SheetPdf("before.pdf", {"<h>Bending check"}));
  EXPECT_NE(before.find("Substitute your name here"), std::string::npos);

  ProjectInfo.Field[1] = "Hall extension";
  testui::OnModal([this](QWidget* w) {
    auto* d = qobject_cast<THeadingDesigner*>(w);
    ASSERT_NE(d, nullptr);
    const int name = Row(*d, "Substitute your name here");
    ASSERT_GE(name, 0);
    d->SelectItem(name);
    d->edCaption->selectAll();
    QTest::keyClicks(d->edCaption, "Smith Structural Ltd");
    // The address line shows the job instead: a field put in from the list.
    d->SelectItem(Row(*d, "Substitute your address here"));
    d->edCaption->selectAll();
    QTest::keyClicks(d->edCaption, "Job: ");
    d->cbField->setCurrentIndex(d->cbField->findData("%2"));
    QTest::mouseClick(d->btInsertField, Qt::LeftButton);
    EXPECT_EQ(d->Heading().Items[static_cast<std::size_t>(Row(*d, "Job: %2"))]->Data.Caption, "Job: %2");
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  EXPECT_TRUE(ShowHeadingDesigner());

  const std::string after = PdfText(SheetPdf("after.pdf", {"<h>Bending check"}));
  EXPECT_NE(after.find("Smith Structural Ltd"), std::string::npos) << after;
  EXPECT_NE(after.find("Job: Hall extension"), std::string::npos) << after;
  EXPECT_EQ(after.find("Substitute your name here"), std::string::npos);

  // Kept in the heading folder as the heading file the settings save.
  ASSERT_FALSE(DefaultHeadingFile.empty());
  EXPECT_EQ(fs::path(DefaultHeadingFile).parent_path(), fs::path(HeadingFolder));
  TAdvHeading kept;
  kept.ReadFromSVGFile(DefaultHeadingFile);
  bool found = false;
  for (const auto& i : kept.Items) found = found || i->Data.Caption == "Smith Structural Ltd";
  EXPECT_TRUE(found);
  EXPECT_TRUE(ui.boxes.empty());
  ProjectInfo.Field[1].clear();
}

// What the designer previews is what prints, and the heading scales with the
// printable width. With the firm's name and address typed in, each heading
// text stands across the band of the preview where it stands across the band
// of the printed page (the band lies between the margins: at 20 and 12 mm
// it is 178 mm wide, 504.6 pt from 56.7 pt), within half a percent of the
// band's width across and one percent down; and no text runs into another
// or into the job-number box (from 835 of the band's 1000 units) or over the
// page border. Between margins of 50 and 30 mm the band is 130 mm wide, and
// every text prints at 130 / 178 = 0.730 of its size between the program's
// own margins: the firm's name 0.730 times as wide (1 %).
TEST_F(PageSetupTest, ThePrintedHeadingIsThePreviewedHeading) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // The fields as the preview fills them, so that both say the same.
  const THeadingValues sample = THeadingPreview::SampleValues();
  ProjectInfo.Field = sample.Field;
  UserInitials = sample.Initials;
  SetSettingStr(cfgCopyAllocation1, sample.Allocation);
  const struct {
    const char* What;
    TPageMargins Margins;
  } cases[] = {{"the program's margins", TPageMargins{}}, {"margins of 50 and 30 mm", {50, 12, 30, 12}}};
  std::vector<double> nameWidths;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SetPageMargins(c.Margins);
    platform::TRect band;
    std::vector<THeadingText> shown;
    testui::OnModal([&](QWidget* w) {
      auto* d = qobject_cast<THeadingDesigner*>(w);
      ASSERT_NE(d, nullptr);
      if (Row(*d, "Substitute your name here") >= 0) {
        d->SelectItem(Row(*d, "Substitute your name here"));
        d->edCaption->selectAll();
        QTest::keyClicks(d->edCaption, "Smith Structural Ltd");
        d->SelectItem(Row(*d, "Substitute your address here"));
        d->edCaption->selectAll();
        QTest::keyClicks(d->edCaption, "Unit 4, Mill Lane, Ashby");
      }
      d->show();
      d->Preview->grab();
      band = d->Preview->Band();
      shown = d->Preview->Texts();
      QTest::mouseClick(d->btOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowHeadingDesigner());
    ASSERT_GT(band.Width(), 0);

    const std::vector<pdftest::PdfWord> words = pdftest::PdfWords(SheetPdf("heading.pdf", {"Body"}));
    const TPageMargins& m = c.Margins;
    const double left = m.Left / 25.4 * 72, top = m.Top / 25.4 * 72,
                 width = (210 - m.Left - m.Right) / 25.4 * 72;
    std::vector<std::pair<std::string, pdftest::PdfBox>> printed;
    for (const THeadingText& t : shown) {
      // The page number, the time of printing and the file differ from the sample's.
      if (t.Text.rfind("Page:", 0) == 0 || t.Text.rfind("Printed", 0) == 0 || t.Text == sample.File) continue;
      const double l = (t.Box.Left - band.Left) / static_cast<double>(band.Width());
      const double r = (t.Box.Right - band.Left) / static_cast<double>(band.Width());
      const double mid = ((t.Box.Top + t.Box.Bottom) / 2.0 - band.Top) / band.Width();
      const std::optional<pdftest::PdfBox> b = PdfTextBox(words, t.Text, left + l * width);
      ASSERT_TRUE(b) << t.Text;
      EXPECT_NEAR((b->Left - left) / width, l, 0.005) << t.Text;
      EXPECT_NEAR((b->Right - left) / width, r, 0.005) << t.Text;
      EXPECT_NEAR(((b->Top + b->Bottom) / 2 - top) / width, mid, 0.01) << t.Text;
      printed.emplace_back(t.Text, *b);
      if (t.Text == "Smith Structural Ltd") nameWidths.push_back(b->Right - b->Left);
    }
    EXPECT_GE(printed.size(), 9u);
    // A word's box is the font's whole line, leading included, taller than its
    // letters: texts are compared by the middle 70 % of their boxes' height.
    const double box = left + 0.835 * width;
    auto letters = [](pdftest::PdfBox b) {
      const double trim = 0.15 * (b.Bottom - b.Top);
      b.Top += trim;
      b.Bottom -= trim;
      return b;
    };
    for (std::size_t i = 0; i < printed.size(); ++i) {
      const pdftest::PdfBox a = letters(printed[i].second);
      if (a.Left < box) {
        EXPECT_LT(a.Right, box) << printed[i].first;
      }
      // Within the page border, 10 units in from either end of the band.
      EXPECT_GT(a.Left, left + 0.01 * width) << printed[i].first;
      EXPECT_LT(a.Right, left + 0.99 * width) << printed[i].first;
      for (std::size_t j = i + 1; j < printed.size(); ++j) {
        const pdftest::PdfBox b = letters(printed[j].second);
        const bool overlap = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
        EXPECT_FALSE(overlap) << printed[i].first << " / " << printed[j].first;
      }
    }
  }
  ASSERT_EQ(nameWidths.size(), 2u);
  EXPECT_NEAR(nameWidths[1] / nameWidths[0], 130.0 / 178.0, 0.01 * 130.0 / 178.0);
  ResetProjectInfo();
  UserInitials.clear();
}

// OK keeps the user's heading in the user's own folder, as the user's other
// settings are, even where the folder of headings shared by every user of
// the machine could be written: the first heading of the user's own, and a
// change to the shared sample in use, which stays as it was for the others.
TEST_F(PageSetupTest, OkKeepsTheHeadingInTheUsersOwnFolder) {
  HeadingFolder.clear();
  const std::string shared = HeadingsFolder();
  ASSERT_FALSE(shared.empty());
  // The shared folder lies under XDG_DATA_DIRS and this test may write there.
  ASSERT_EQ(shared.rfind(home.root + "/usr/share/", 0), 0u) << shared;
  const std::string own = home.root + "/home/.local/share/Corvane/Headings";
  auto typeName = [](const std::string& Name) {
    testui::OnModal([Name](QWidget* w) {
      auto* d = qobject_cast<THeadingDesigner*>(w);
      ASSERT_NE(d, nullptr);
      for (int i = 0; i < d->lbItems->count(); ++i)
        if (d->lbItems->item(i)->text().startsWith("Text: Substitute your name") ||
            d->lbItems->item(i)->text().startsWith("Text: Firm")) {
          d->SelectItem(i);
          break;
        }
      d->edCaption->selectAll();
      QTest::keyClicks(d->edCaption, QString::fromStdString(Name));
      QTest::mouseClick(d->btOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowHeadingDesigner());
  };

  typeName("Firm One");
  EXPECT_EQ(DefaultHeadingFile, own + "/Heading.svg");
  EXPECT_NE(testenv::ReadText(own + "/Heading.svg").find("Firm One"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(shared));

  // The shared sample in use: the user's change goes to a copy of his own.
  const std::string sample = shared + "/SampleHeading1.svg";
  platform::TStringList lines;
  DefaultHeadingLines(lines);
  testenv::WriteText(sample, [&] {
    std::string t;
    for (const std::string& l : lines.Lines()) t += l + "\n";
    return t;
  }());
  const std::string before = testenv::ReadText(sample);
  DefaultHeadingFile = sample;
  HeadingFolder = shared;
  DefaultHeading().ReadFromSVGFile(sample);
  typeName("Firm Two");
  EXPECT_EQ(testenv::ReadText(sample), before);
  EXPECT_EQ(DefaultHeadingFile, own + "/SampleHeading1.svg");
  EXPECT_EQ(HeadingFolder, own);
  EXPECT_NE(testenv::ReadText(own + "/SampleHeading1.svg").find("Firm Two"), std::string::npos);
  EXPECT_TRUE(ui.boxes.empty());
}

// Items are added, moved and deleted; Cancel leaves the heading in use as
// it was, and the preview draws what is being edited.
// A long job number stays inside the box the sample heading draws round it
// (x 835 to 975 of the band's 1000 units): it is drawn smaller to fit, as
// printed and as previewed, while a short one keeps its size.
TEST_F(PageSetupTest, ALongJobNumberStaysInItsBoxOfTheSampleHeading) {
  TAdvHeading sample;
  platform::TStringList lines;
  DefaultHeadingLines(lines);
  sample.ReadFromStringList(lines);
  const TSheetPageFormat page = TSheetPageFormat::A4(300);
  const platform::TRect band = SheetHeadingBand(page, sample);
  ASSERT_GT(band.Width(), 0);
  QImage sheet(page.PageWidth, page.PageHeight, QImage::Format_RGB32);
  const auto jobText = [&](const std::string& Number) {
    THeadingValues v = THeadingPreview::SampleValues();
    v.Field[3] = Number;
    QPainter p(&sheet);
    THeadingPainter painter;
    for (const THeadingText& t :
         painter.Paint(p, sheet, sample, band, page.PageHeight - page.MarginBottom, v))
      if (t.Text == "Job number: " + Number) return t.Box;
    ADD_FAILURE() << "no job number drawn";
    return platform::TRect{};
  };
  const double boxLeft = band.Left + 0.835 * band.Width(), boxRight = band.Left + 0.975 * band.Width();
  const platform::TRect longOne = jobText("2026-0147-HSE-EXT");
  EXPECT_GT(longOne.Left, boxLeft);
  EXPECT_LE(longOne.Right, boxRight);
  const platform::TRect shortOne = jobText("J1");
  EXPECT_LE(shortOne.Right, boxRight);
  // Only the long one was made smaller: same height of line for the short one as for "Made by".
  EXPECT_LT(longOne.Height(), shortOne.Height());
}

TEST_F(PageSetupTest, TheDesignerEditsItemsAndCancelKeepsTheHeading) {
  const std::size_t count = DefaultHeading().Items.size();
  THeadingDesigner d;
  d.SelectItem(0);
  QTest::mouseClick(d.btAddRect, Qt::LeftButton);
  ASSERT_EQ(d.Heading().Items.size(), count + 1);
  EXPECT_EQ(d.SelectedItem(), 1);
  EXPECT_EQ(d.Heading().Items[1]->ItemType(), hiRect);
  // A corner radius typed in is the item's.
  d.seRadius->setValue(25);
  EXPECT_EQ(d.Heading().Items[1]->Data.BorderRad, 25);
  EXPECT_TRUE(d.seRadius->isVisibleTo(&d));
  EXPECT_FALSE(d.edCaption->isVisibleTo(&d));
  QTest::mouseClick(d.btUp, Qt::LeftButton);
  EXPECT_EQ(d.Heading().Items[0]->ItemType(), hiRect);
  QTest::mouseClick(d.btDelete, Qt::LeftButton);
  EXPECT_EQ(d.Heading().Items.size(), count);
  QTest::mouseClick(d.btAddText, Qt::LeftButton);
  EXPECT_TRUE(d.edCaption->isVisibleTo(&d));
  EXPECT_EQ(d.Heading().Items.size(), count + 1);
  const QImage shot = d.Preview->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  QTest::mouseClick(d.btCancel, Qt::LeftButton);
  EXPECT_EQ(DefaultHeading().Items.size(), count);
  EXPECT_TRUE(DefaultHeadingFile.empty());
}

// Save As makes the edited heading the one in use, in the file named; the
// heading folder follows it (silently within the home folder). A file that
// cannot be written leaves the heading in use as it was.
TEST_F(PageSetupTest, SaveAsMovesTheHeadingFolderWithTheFile) {
  THeadingDesigner d;
  d.SelectItem(Row(d, "Substitute your name here"));
  d.edCaption->selectAll();
  QTest::keyClicks(d.edCaption, "Jones Engineers");
  const std::string office = home.root + "/home/office";
  fs::create_directories(office);
  ui.AnswerFiles({office + "/Jones.svg"});
  QTest::mouseClick(d.btSaveAs, Qt::LeftButton);
  EXPECT_EQ(HeadingFolder, office);
  EXPECT_EQ(DefaultHeadingFile, office + "/Jones.svg");
  EXPECT_EQ(DefaultHeading().FileName, office + "/Jones.svg");
  EXPECT_EQ(d.lbFile->text().toStdString(), "Template: " + office + "/Jones.svg");
  EXPECT_TRUE(ui.boxes.empty());

  d.SelectItem(Row(d, "Jones Engineers"));
  d.edCaption->selectAll();
  QTest::keyClicks(d.edCaption, "Lost");
  ui.AnswerFiles({home.root + "/no such folder/Lost.svg"});
  QTest::mouseClick(d.btSaveAs, Qt::LeftButton);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Save failed");
  bool kept = false;
  for (const auto& i : DefaultHeading().Items) kept = kept || i->Data.Caption == "Jones Engineers";
  EXPECT_TRUE(kept);
  EXPECT_EQ(DefaultHeadingFile, office + "/Jones.svg");
}

// The margins set in the dialog are the printed and PDF sheets': a left
// margin of 40 mm in place of 20 mm moves the text 20 mm (56.7 pt) right.
TEST_F(PageSetupTest, MarginsFromTheDialogMoveTheTextOfThePdf) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  auto left = [this](const std::string& Name) {
    for (const pdftest::PdfWord& w : pdftest::PdfWords(SheetPdf(Name, {"MARGINPROBE"})))
      if (w.Text == "MARGINPROBE") return w.Box.Left;
    ADD_FAILURE() << "no MARGINPROBE in " << Name;
    return 0.0;
  };
  const double before = left("m20.pdf");

  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TPageMarginsDlg*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->seLeft->value(), 20);
    EXPECT_EQ(d->seTop->value(), 12);
    d->seLeft->setValue(40);
    d->seTop->setValue(99);  // beyond the limit: 60
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  EXPECT_TRUE(ShowPageMargins());
  EXPECT_EQ(PageMargins(), (TPageMargins{40, 60, 12, 12}));
  // 40 mm at 254 pixels an inch is 400 pixels.
  EXPECT_EQ(TSheetPageFormat::A4(254).MarginLeft, 400);
  const double after = left("m40.pdf");
  EXPECT_NEAR(after - before, 20 / 25.4 * 72, 2.0);

  // Kept with the configuration.
  const std::string ini = home.root + "/margins.ini";
  {
    TNxaIniFile f(ini);
    SavePageMargins(f);
    f.UpdateFile();
  }
  SetPageMargins(TPageMargins{});
  TNxaIniFile f(ini);
  ReadPageMargins(f);
  EXPECT_EQ(PageMargins(), (TPageMargins{40, 60, 12, 12}));
}

// Margins narrow the printable width, heading included. With a left margin
// of 50 mm the heading's band runs from 50 mm to 210 - 12 = 198 mm, so the
// firm's name, centred at 515 of its 1000 units, stands at 50 + 0.515 x 148
// = 126.2 mm = 357.8 pt (2 pt either way); and no word of the sheet, a long
// result line after a tab among them, reaches past 595.3 - 34.0 = 561.3 pt,
// the lines it is tabbed with keeping their column.
TEST_F(PageSetupTest, AWideLeftMarginNarrowsTheTextAndMovesTheHeading) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TPageMarginsDlg*>(w);
    ASSERT_NE(d, nullptr);
    d->seLeft->setValue(50);
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  EXPECT_TRUE(ShowPageMargins());
  const std::vector<pdftest::PdfWord> words = pdftest::PdfWords(SheetPdf(
      "m50.pdf",
      {"!21", "<h>Check flange plate bolts",
       "<e>Bolt group:<-><!>Plate bearing:  4 x 60.3 (a bolt's shear resistance is below its bearing "
       "resistance <r>[EC3-1-8 3.7 (1)]<->) = 241 kN",
       "<!>Shear: F<\\>v,Rd</> = 2 x 2 x 60.3 = 241 kN",
       "Moment resistance = 241 x (303 - 10.20)/1000 = 71 kNm"}));
  ASSERT_FALSE(words.empty());
  const double right = 595.28 - 12 / 25.4 * 72;
  for (const pdftest::PdfWord& w : words) EXPECT_LE(w.Box.Right, right + 0.5) << w.Text;
  const std::optional<pdftest::PdfBox> name = PdfTextBox(words, "Substitute your name here", 0);
  ASSERT_TRUE(name);
  EXPECT_NEAR((name->Left + name->Right) / 2, 126.22 / 25.4 * 72, 2.0);
  const std::optional<pdftest::PdfBox> kn = PdfTextBox(words, "71 kNm", 0);
  ASSERT_TRUE(kn);
  EXPECT_GT(kn->Left, 50 / 25.4 * 72);
  // The two tabbed lines keep their column in line (half a point).
  const std::optional<pdftest::PdfBox> plate = PdfTextBox(words, "Plate bearing:", 0);
  const std::optional<pdftest::PdfBox> shear = PdfTextBox(words, "Shear:", 0);
  ASSERT_TRUE(plate && shear);
  EXPECT_NEAR(plate->Left, shear->Left, 0.5);
}

// Two sheets the program wrote, merged through the dialog: one file whose
// text holds both, page after page.
TEST_F(PageSetupTest, MergedPdfHoldsTheTextOfBoth) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string a = SheetPdf("a.pdf", {"<h>FIRSTSHEET bending"});
  const std::string b = SheetPdf("b.pdf", {"<h>SECONDSHEET shear"});
  const std::string out = home.root + "/pdf/both.pdf";
  TPdfMergeDlg d;
  // Added one at a time, they are listed as added.
  ui.AnswerFiles({b});
  QTest::mouseClick(d.btAdd, Qt::LeftButton);
  ui.AnswerFiles({a});
  QTest::mouseClick(d.btAdd, Qt::LeftButton);
  ASSERT_EQ(d.Files(), (std::vector<std::string>{b, a}));
  d.lbFiles->setCurrentRow(1);
  QTest::mouseClick(d.btUp, Qt::LeftButton);
  ASSERT_EQ(d.Files(), (std::vector<std::string>{a, b}));
  d.edOutput->setText(QString::fromStdString(out));
  QTest::mouseClick(d.btMerge, Qt::LeftButton);
  const std::string text = PdfText(out);
  const auto first = text.find("FIRSTSHEET"), second = text.find("SECONDSHEET");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_EQ(PdfPageCount(out), PdfPageCount(a) + PdfPageCount(b));
  EXPECT_EQ(d.lbResult->text().toStdString(), std::to_string(PdfPageCount(out)) + " pages written to " + out);

  // Merged again over the read-only file, the user agreeing: it keeps the
  // permissions it had (it was once left writable, the user not told).
  ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
  ui.AnswerBox(platform::mrYes);
  d.lbFiles->setCurrentRow(1);
  QTest::mouseClick(d.btUp, Qt::LeftButton);
  QTest::mouseClick(d.btMerge, Qt::LeftButton);
  const std::string again = PdfText(out);
  EXPECT_LT(again.find("SECONDSHEET"), again.find("FIRSTSHEET")) << again;
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Sheets chosen together are listed in the order of their item numbers, and
// a folder or file name holding a comma stays whole.
TEST_F(PageSetupTest, AddedPdfFilesKeepTheirWholePathsInNumberOrder) {
  const std::string folder = home.root + "/pdf/Smith, Jones";
  fs::create_directories(folder);
  std::vector<std::string> chosen;
  // As a file dialog gives them: in the order of their characters.
  for (const char* n : {"Hall - Item 1.pdf", "Hall - Item 10.pdf", "Hall - Item 11.pdf", "Hall - Item 2.pdf",
                        "Hall - Item 9, rev A.pdf"})
    chosen.push_back(folder + "/" + n);
  TPdfMergeDlg d;
  ui.AnswerFiles(chosen);
  QTest::mouseClick(d.btAdd, Qt::LeftButton);
  EXPECT_EQ(d.Files(),
            (std::vector<std::string>{folder + "/Hall - Item 1.pdf", folder + "/Hall - Item 2.pdf",
                                      folder + "/Hall - Item 9, rev A.pdf", folder + "/Hall - Item 10.pdf",
                                      folder + "/Hall - Item 11.pdf"}));
  // A second choice goes after what the list holds, which keeps its order.
  d.lbFiles->setCurrentRow(4);
  QTest::mouseClick(d.btUp, Qt::LeftButton);
  ui.AnswerFiles({folder + "/Hall - Item 3.pdf"});
  QTest::mouseClick(d.btAdd, Qt::LeftButton);
  ASSERT_EQ(d.Files().size(), 6u);
  EXPECT_EQ(d.Files()[3], folder + "/Hall - Item 11.pdf");
  EXPECT_EQ(d.Files()[5], folder + "/Hall - Item 3.pdf");

  const struct {
    const char *a, *b;
    bool less;
  } cases[] = {
      {"Item 2", "Item 10", true},         {"Item 10", "Item 2", false},   {"Item 02", "Item 3", true},
      {"item 3", "Item 4", true},          {"Item 4", "item 3", false},    {"Item 1", "Item 1a", true},
      {"Item 1.pdf", "Item 1.pdf", false}, {"A 9 b 10", "A 9 b 9", false}, {"", "a", true},
  };
  for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// What cannot be merged is said, and nothing is left half written.
TEST_F(PageSetupTest, MergeFailuresAreReported) {
  const std::string a = SheetPdf("a.pdf", {"one"});
  const std::string junk = home.root + "/pdf/junk.pdf";
  testenv::WriteText(junk, "not a pdf at all");
  const std::string out = home.root + "/pdf/out.pdf";
  const struct {
    std::vector<std::string> inputs;
    std::string output, error;
  } cases[] = {
      {{a, junk}, out, junk},
      {{a, "/dev/zero"}, out, "Not a file: /dev/zero"},
      {{a, a}, a, "The merged file cannot be one of the files merged"},
      {{}, out, "No PDF files to merge"},
  };
  for (const auto& c : cases) {
    const TPdfMergeResult r = MergePdfFiles(c.inputs, c.output);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(c.error), std::string::npos) << r.Error;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".part"));
  }
  // The dialog says so in an error box.
  TPdfMergeDlg d;
  d.AddFiles({a, junk});
  d.edOutput->setText(QString::fromStdString(out));
  EXPECT_FALSE(d.Merge());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "PDF error");
  EXPECT_EQ(ui.boxes[0].Text, "The PDF files could not be merged");
}

// The Configuration and Miscellaneous entries of the running main window
// open the three dialogs.
class PageSetupMainWinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    win.reset();
    ClearMainWinParts();
    ResetAll();
  }
  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(PageSetupMainWinTest, TheMenuEntriesOpenTheirDialogs) {
  const struct {
    const char* action;
    const char* dialog;
  } entries[] = {
      {"acConfigHeading", "HeadingDesigner"},
      {"acConfigPageMargins", "PageMarginsDlg"},
      {"acMiscMergePDF", "PdfMergeDlg"},
  };
  for (const auto& e : entries) {
    std::string opened;
    testui::OnModal([&opened](QWidget* w) {
      opened = w->objectName().toStdString();
      qobject_cast<QDialog*>(w)->reject();
    });
    QAction* a = win->Action(e.action);
    ASSERT_NE(a, nullptr) << e.action;
    a->trigger();
    EXPECT_EQ(opened, e.dialog) << e.action;
  }
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
