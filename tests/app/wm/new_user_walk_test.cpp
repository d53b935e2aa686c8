// A new user's walk through the real program under a window manager, every
// control found by its name: the firm's page heading set in the designer; a
// steel beam, a timber beam and an RC beam typed into the beam editor; a
// stanchion taking the steel beam's reaction; a connection and a splice taken
// from a project of docs/screenshots/; a text page; every beam printing its
// diagrams; every sheet of the print list ticked and saved as PDF files, and
// printed to a file; the project saved, closed, reopened and printed again;
// the steel beam's sheet printed to a file, the beam given a splice and its
// splice window printed to a file of its own, the beam's file left as it was.
// What is checked is what the user sees: the texts of the sheets and of the
// PDF files, and how many pages and files there are.
//
// LINTORA_WALK_PDF_DIR, when set, names a folder the walk's PDF files are
// copied to (first/, second/ and printed.pdf).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "app/wm/wm_user.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/stanchion_editor.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/help_window.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "model/page_headings.h"
#include "model/ui/bf_load_picker.h"
#include "model/ui/heading_designer.h"
#include "model/ui/import_form.h"
#include "model/ui/print_project_list.h"
#include "model/ui/viewer.h"
#include "pages/ui/text_editor.h"
#include "platform/bitmap_canvas.h"
#include "platform/message_carrier.h"
#include "platform/system.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/pdf_pictures.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using wmtest::Activate;
using wmtest::Answers;
using wmtest::ChooseFile;
using wmtest::Click;
using wmtest::ClickCell;
using wmtest::ClickLine;
using wmtest::Press;
using wmtest::PumpUntil;
using wmtest::TypeInto;
using wmtest::WaitPlaced;

wmtest::WmSession* const Wm = wmtest::Wm();

const std::string Firm = "Harrow Lane Structural Engineers";
const std::string Screenshots = LINTORA_TEST_FIXTURES "/../../docs/screenshots/";

// The words a PDF shows, in reading order, its pages parted by form feeds.
std::string PdfTextOf(const fs::path& Pdf) { return pdftest::PdfText(Pdf.string()); }

int PagesOf(const std::string& Text) { return static_cast<int>(std::count(Text.begin(), Text.end(), '\f')); }

int Occurrences(const std::string& Text, const std::string& Word) {
  int n = 0;
  for (std::size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + Word.size())) ++n;
  return n;
}

// The text with the headings' date and time of printing left out.
std::string Undated(const std::string& Text) {
  static const std::regex when(R"(\d{1,2} [A-Z][a-z]{2} \d{4}|\d{1,2}:\d{2})");
  return std::regex_replace(Text, when, "#");
}

// The PDF files of a folder by name, with their text.
std::map<std::string, std::string> PdfTexts(const fs::path& Folder) {
  std::map<std::string, std::string> texts;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(Folder, ec))
    if (e.path().extension() == ".pdf") texts[e.path().filename().string()] = PdfTextOf(e.path());
  return texts;
}

class NewUserWalk : public ::testing::Test {
protected:
  NewUserWalk() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to walk under: " << Wm->why;
    if (!pdftest::HavePoppler())
      GTEST_SKIP() << "the walk reads its PDF files with poppler-utils, not installed";
    CopyHeading(DefaultHeading(), heading);
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    desktop.SetFontFaces(faces);
    // A new user without a printer: the sheets go to PDF files.
    desktop.SetPrinters(platform::PrinterList{});
    // The pictures of the sheets are drawn as the program draws them.
    platform::InstallQtBitmapCanvas();
    InstallQtInteraction();
    answers = std::make_unique<Answers>();
    // A first start asks for the initials the sheets print as their author's.
    answers->Expect("TInitialDlg", [](QWidget* W) {
      auto* initials = W->findChild<QLineEdit*>("edInitials");
      ASSERT_NE(initials, nullptr);
      EXPECT_TRUE(initials->text().isEmpty());
      QTest::keyClicks(initials, "xq");
      QTest::keyClick(initials, Qt::Key_Return);
    });
    win = testenv::StartMainWindow(home.root, true);
    ASSERT_TRUE(win->FirstActivationDone());
    ExpectAnswered("the initials");
    ASSERT_EQ(UserInitials, "XQ");
    SetSettingStr(cfgPdfFolder, pdfs.string());
    SetSettingBool(cfgExitPrompt, false);
    win->setGeometry(0, 0, 1300, 700);
    WaitPlaced(win.get());
  }
  void TearDown() override {
    if (!Wm->ready || !win) return;
    EXPECT_TRUE(answers->Waiting().empty()) << "no window for " << answers->Waiting().front();
    answers->Forget();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible()) w->hide();
    delete HelpWindow();
    testenv::SettleEvents();
    win.reset();
    answers.reset();
    RemoveQtInteraction();
    platform::InstallBitmapCanvasMaker({});
    CopyHeading(heading, DefaultHeading());
  }

  static void Settle() { testenv::SettleEvents(); }
  void Trigger(const char* Action) {
    QAction* a = win->Action(Action);
    ASSERT_NE(a, nullptr) << Action;
    ASSERT_TRUE(a->isEnabled()) << Action;
    a->trigger();
    Settle();
  }
  // Every answer given: none still waits for its window.
  void ExpectAnswered(const char* Step) {
    PumpUntil([this] { return answers->Waiting().empty(); });
    EXPECT_TRUE(answers->Waiting().empty()) << Step << ": no window for " << answers->Waiting().front();
    answers->Forget();
  }
  // The first sheet window open on item N; nullptr when none is.
  static TViewer* SheetOf(int N) {
    TBaseItem* item = ItemListInstance().Items(N - 1);
    if (!item) return nullptr;
    for (int w = item->WinNo(); w <= item->WinNo() + 10; ++w)
      if (TViewer* v = testenv::ItemViewer(w)) return v;
    return nullptr;
  }
  // The texts of the sheet windows open on item N, as the user reads them.
  static std::string SheetText(int N) {
    TBaseItem* item = ItemListInstance().Items(N - 1);
    if (!item) return "no item " + std::to_string(N);
    std::string s;
    // An item's windows are numbered from its own number on (loads, steel, timber ...).
    for (int w = item->WinNo(); w <= item->WinNo() + 10; ++w)
      if (TViewer* v = testenv::ItemViewer(w))
        for (const std::string& l : v->TextLines().Lines()) s += l + "\n";
    return s;
  }

  // A beam of the kind the command adds, typed into the editor's loads page:
  // its name, span, loads (keys, Tab between the cells) and both diagrams on
  // its sheet, then Apply.
  void NewBeam(const char* Command, const QString& Name, const QString& Span, const QString& LoadKeys) {
    const int before = ItemListInstance().Count();
    Trigger(Command);
    ASSERT_EQ(ItemListInstance().Count(), before + 1);
    TJxBeamEditDlg* ed = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      ed = OpenBeamEditor();
      return ed && ed->isVisible() && ed->CurItemId() == before + 1;
    })) << "no editor on the new beam";
    Activate(ed);
    TBeamLoadsPage* p = ed->LoadsPage();
    ASSERT_EQ(ed->PageShown(), bepLoads);
    TypeInto(p->edBeamLocation, Name);
    TypeInto(p->edSpan, Span);
    // Its own weight is left out, as the loads are worked by hand.
    if (p->cbAutoOW->isChecked()) Click(p->cbAutoOW);
    for (QCheckBox* b : {p->cbPrintLoadingDiagram, p->cbPrintBMdiagram})
      if (!b->isChecked()) Click(b);
    ClickCell(p->Grid1, p->FirstFreeRow() - 1, lcType);
    Press(LoadKeys);
    Click(ed->ApplyButton());
    Settle();
    EXPECT_FALSE(ed->ApplyButton()->isEnabled()) << Name.toStdString() << ": not applied";
  }

  // The item on the line Line of the project file File of docs/screenshots/,
  // added through the import window.
  void Import(const std::string& File, const QString& Line) {
    const std::string path = Screenshots + File;
    answers->Expect("ImportForm", [this, path, Line](QWidget* W) {
      auto* form = qobject_cast<TImportForm*>(W);
      ASSERT_NE(form, nullptr);
      answers->Expect("TFileDialog", [path](QWidget* D) { ChooseFile(D, path); });
      Click(form->btOpen);
      Settle();
      ClickLine(form->AdvListBox1, Line);
      QTest::keyClick(form->AdvListBox1, Qt::Key_Space);
      Settle();
      Click(form->btAdd);
      Settle();
      Click(form->btClose);
    });
    Trigger("acProjectImportItem");
    ExpectAnswered("import");
  }

  // Print Project's list, every sheet ticked in the sheets to print, then
  // printed without a printer: saved as PDF files in the PDF folder. The
  // sheets ticked, by the item's line in the list.
  std::map<std::string, int> PrintEverySheet() {
    std::map<std::string, int> ticked;
    Trigger("acProjectPrintProject");
    EXPECT_TRUE(IsPrintProjectList(win->ActiveChild())) << "the print list is not the active window";
    answers->Expect("TPrintChoicesDialog", [&ticked](QWidget* W) {
      auto* scroll = W->findChild<QScrollArea*>();
      for (QCheckBox* b : W->findChildren<QCheckBox*>()) {
        if (scroll) scroll->ensureWidgetVisible(b);
        if (!b->isChecked()) Click(b);
        if (auto* g = qobject_cast<QGroupBox*>(b->parentWidget())) ++ticked[g->title().toStdString()];
        // Each box a sheet of its own, named.
        EXPECT_NE(b->text().toStdString(), "N/A") << "a sheet without a name";
      }
      for (QPushButton* b : W->findChildren<QPushButton*>())
        if (b->text().remove('&') == "OK") Click(b);
    });
    Trigger("acItemEdit");
    ExpectAnswered("sheets to print");
    EXPECT_TRUE(IsPrintProjectList(win->ActiveChild())) << "the print list is not the active window";
    answers->Expect("TNxaTaskDialog", [](QWidget* W) { Click(W->findChild<QPushButton*>("bt100")); });
    // Where the files went, in a box the user closes.
    answers->Expect("TNxaTaskDialog", [this](QWidget* W) {
      const std::string said = wmtest::BoxTexts(W);
      EXPECT_NE(said.find("PDF files saved"), std::string::npos) << said;
      EXPECT_NE(said.find(pdfs.string()), std::string::npos) << said;
      EXPECT_NE(said.find(".pdf"), std::string::npos) << said;
      QTest::keyClick(W, Qt::Key_Return);
    });
    Trigger("acFilePrint");
    ExpectAnswered("save as PDF");
    return ticked;
  }

  // The active window printed to a file without a printer: "Print to file"
  // chosen, the file the print dialog proposes accepted as it is, on the
  // printer that prints to a file. The file proposed.
  std::string PrintToTheFileProposed() {
    std::string proposed;
    answers->Expect("TNxaTaskDialog", [](QWidget* W) { Click(W->findChild<QPushButton*>("bt101")); });
    answers->Expect("PrintDialog", [&proposed](QWidget* W) {
      auto* name = W->findChild<QLineEdit*>("filename");
      ASSERT_NE(name, nullptr);
      proposed = name->text().toStdString();
      auto* printers = W->findChild<QComboBox*>("printers");
      ASSERT_NE(printers, nullptr);
      const int toFile = printers->findText("Print to File (PDF)");
      ASSERT_GE(toFile, 0);
      if (printers->currentIndex() != toFile) {
        printers->setFocus();
        printers->setCurrentIndex(toFile);
        TypeInto(name, QString::fromStdString(proposed));
      }
      auto* buttons = W->findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      Click(buttons->button(QDialogButtonBox::Ok));
    });
    Trigger("acFilePrint");
    ExpectAnswered("print to the file proposed");
    return proposed;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScopedDesktop desktop;
  const fs::path pdfs = fs::path(home.root) / "pdf";
  const fs::path project = fs::path(home.root) / "projects" / "walk.zvb";
  std::unique_ptr<Answers> answers;
  std::unique_ptr<TMainWin> win;
  TAdvHeading heading;
};

}  // namespace

// The loads of the steel beam, 6 m span, no own weight: 5 kN/m dead and
// 3 kN/m imposed (UDLs) and 20 kN dead at 2 m. By EN 1990 (6.10):
// w = 1.35 x 5 + 1.5 x 3 = 11.25 kN/m, P = 1.35 x 20 = 27 kN;
// R1 = 11.25 x 3 + 27 x 4/6 = 51.75 kN; the shear is 51.75 - 11.25 x 2 - 27
// = 2.25 kN just past the point load and nil at x = 2 + 2.25/11.25 = 2.20 m;
// M = 51.75 x 2.2 - 11.25 x 2.2^2/2 - 27 x 0.2 = 81.2 kNm (to 0.1 kNm).
TEST_F(NewUserWalk, FromTheFirmsHeadingToTheReopenedProjectsPrintout) {
  // The firm's name in place of the sample heading's, through the designer.
  answers->Expect("HeadingDesigner", [](QWidget* W) {
    auto* d = qobject_cast<THeadingDesigner*>(W);
    ASSERT_NE(d, nullptr);
    ClickLine(d->lbItems, "Substitute your name here");
    TypeInto(d->edCaption, QString::fromStdString(Firm));
    Click(d->btOK);
  });
  Trigger("acConfigHeading");
  ExpectAnswered("heading");

  // 1: the steel beam.
  NewBeam("acProjectAddSteelBeam", "B1 Kitchen opening", "6",
          "u\tg\tSlab\t5\tu\tqa\tFloor\t3\tp\tg\tPost\t20\t2\t");
  {
    SCOPED_TRACE("the steel beam");
    TBeamLoadsPage* p = OpenBeamEditor()->LoadsPage();
    // What the editor shows after Apply: the span and each load in its cells.
    EXPECT_EQ(p->edSpan->text().toDouble(), 6.0) << p->edSpan->text().toStdString();
    const struct {
      int Row;
      const char* Cells;
    } rows[] = {{1, "U|G|Slab|5|0||L"}, {2, "U|QA|Floor|3|0||L"}, {3, "P|G|Post|20|2||"}};
    for (const auto& r : rows) {
      QStringList cells;
      for (int c = lcType; c <= lcThru; ++c) cells << p->Cell(r.Row, c);
      EXPECT_EQ(cells.join('|').toStdString(), r.Cells) << "row " << r.Row;
    }
    // The sheet window follows once the beam is worked out again.
    PumpUntil([] { return SheetText(1).find("B1 Kitchen opening") != std::string::npos; });
    const std::string sheet = SheetText(1);
    EXPECT_NE(sheet.find("B1 Kitchen opening"), std::string::npos) << sheet;
  }
  // 2: a timber beam and 3: an RC beam, through the same editor.
  NewBeam("acProjectAddTimberBeam", "J2 Bathroom floor joists", "3.6",
          "u\tg\tBoards\t0.5\tu\tqa\tFloor\t1.5\t");
  NewBeam("acProjectAddRCBeam", "L2 Lintel over patio door", "3", "u\tg\tWall\t8\tu\tqa\tFloor\t2\t");
  if (QPointer<TJxBeamEditDlg> ed = OpenBeamEditor()) {
    Click(ed->findChild<QPushButton*>("btClose"));
    Settle();
    // Closing may free the editor.
    EXPECT_TRUE(!ed || !ed->isVisible()) << "Close left the beam editor open";
  }
  ASSERT_EQ(ItemListInstance().Count(), 3);

  // The steel beam edited again from its sheet, time after time: the editor,
  // dragged once to a place of the user's own, comes back there each time.
  {
    const QPoint left(150, 90);
    for (int opening = 1; opening <= 5; ++opening) {
      SCOPED_TRACE("the beam editor opened again, " + std::to_string(opening));
      TViewer* sheet = SheetOf(1);
      ASSERT_NE(sheet, nullptr) << "no sheet of the steel beam";
      win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
      Settle();
      Trigger("acItemEdit");
      TJxBeamEditDlg* ed = nullptr;
      ASSERT_TRUE(PumpUntil([&] {
        ed = OpenBeamEditor();
        return ed && ed->isVisible() && ed->CurItemId() == 1;
      })) << "no editor on the steel beam";
      if (opening == 1) {
        WaitPlaced(ed);
        ASSERT_TRUE(PumpUntil([ed] { return wmtest::WmFrameAt(ed).has_value(); })) << "never framed";
        Wm->session.MoveFrameAsUser(ed->winId(), left.x(), left.y());
        ASSERT_TRUE(PumpUntil([ed, left] { return wmtest::WmFrameAt(ed) == left; })) << "not dragged";
      } else {
        wmtest::ExpectFrameHolds(ed, left);
      }
      Click(ed->findChild<QPushButton*>("btClose"));
      Settle();
    }
  }

  // 4: a stanchion carrying the steel beam's first reaction, brought forward.
  Trigger("acProjectAddStanch");
  ASSERT_EQ(ItemListInstance().Count(), 4);
  TJxStanchEditDlg* st = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    st = OpenStanchionEditor();
    return st && st->isVisible();
  })) << "no stanchion editor";
  Activate(st);
  TypeInto(st->edLocation, "C1 Stanchion under B1");
  QTest::mouseClick(st->aseLength, Qt::LeftButton, {}, st->aseLength->rect().center());
  QTest::keyClick(st->aseLength, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(st->aseLength, "3");
  answers->Expect("TBFBeamDialog", [](QWidget* W) {
    auto* d = qobject_cast<TBFBeamDialog*>(W);
    ASSERT_NE(d, nullptr);
    ClickLine(d->ListBox1, "B1 Kitchen opening");
    Click(d->rbR1);
    Click(d->btOK);
  });
  Click(st->Grid->btBFReact);
  ExpectAnswered("bring forward");
  {
    const int row = st->Grid->FirstFreeRow() - 1;
    EXPECT_EQ(st->Grid->Cell(row, clcLoad).toStdString(), "#1R1");
  }
  Click(st->btApply);
  Settle();
  EXPECT_FALSE(st->btApply->isEnabled()) << "the stanchion was not applied";
  Click(st->btClose);
  Settle();
  EXPECT_NE(SheetText(4).find("C1 Stanchion under B1"), std::string::npos) << SheetText(4);

  // 5: a connection and 6: a stand-alone splice from the screenshots' projects.
  Import("connections.zvb", "5:");
  Import("splices.zvb", "2:");
  ASSERT_EQ(ItemListInstance().Count(), 6);

  // 7: a text page typed in its editor.
  Trigger("acProjectAddText");
  ASSERT_EQ(ItemListInstance().Count(), 7);
  TTextEditor* te = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    te = qobject_cast<TTextEditor*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDTEXTEDITOR)));
    return te && te->isVisible();
  })) << "no text editor";
  Activate(te);
  QTest::mouseClick(te->Memo1->viewport(), Qt::LeftButton, {}, te->Memo1->viewport()->rect().center());
  QTest::keyClicks(te->Memo1, "SCOPE OF THE WALK");
  QTest::keyClick(te->Memo1, Qt::Key_Return);
  QTest::keyClicks(te->Memo1, "A new opening in the kitchen wall and its stanchion.");
  Click(te->btApply);
  Settle();
  Click(te->btClose);
  Settle();

  // Saved under a name of the user's choosing (Save As: the new project has no name yet).
  fs::create_directories(project.parent_path());
  answers->Expect("TFileDialog", [this](QWidget* D) { ChooseFile(D, project.string()); });
  // "Change project name?": yes, to the new file.
  answers->Expect("TNxaTaskDialog", [](QWidget* W) { Click(W->findChild<QPushButton*>("bt6")); });
  Trigger("acFileSaveAs");
  ExpectAnswered("save");
  ASSERT_TRUE(fs::exists(project)) << "the project was not saved";

  // Every sheet of every item ticked and saved as PDF files.
  const std::map<std::string, int> ticked = PrintEverySheet();
  const std::map<std::string, std::string> first = PdfTexts(pdfs);
  const char* const names[] = {"B1 Kitchen opening",        "J2 Bathroom floor joists",
                               "L2 Lintel over patio door", "C1 Stanchion under B1",
                               "Trimmer T1 at column C4",   "Grid C, roof",
                               "SCOPE OF THE WALK"};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("item " + std::to_string(n));
    const auto f = first.find("walk - Item " + std::to_string(n) + ".pdf");
    ASSERT_NE(f, first.end()) << "no PDF file";
    const std::string& text = f->second;
    EXPECT_NE(text.find(names[n - 1]), std::string::npos) << text;
    // Every page under the firm's heading.
    EXPECT_EQ(Occurrences(text, Firm), PagesOf(text)) << text;
    EXPECT_EQ(text.find("Substitute your name here"), std::string::npos);
    // The initials given at the first start, as the sheets' author's: in the
    // heading's box and after "Made by:" on every page.
    EXPECT_EQ(Occurrences(text, "Made by: XQ"), PagesOf(text)) << text;
    EXPECT_EQ(Occurrences(text, "XQ"), 2 * PagesOf(text)) << text;
    // Every sheet ticked, once: each starts on its own page 1.
    const auto line = std::find_if(ticked.begin(), ticked.end(), [n](const auto& t) {
      return t.first.rfind(std::to_string(n) + ":", 0) == 0;
    });
    ASSERT_NE(line, ticked.end()) << "not in the sheets to print";
    EXPECT_EQ(Occurrences(text, "Page: 1 of"), line->second) << text;
    // The beams' diagrams: the loading and the B.M. & S.F. diagram are pictures.
    if (n <= 3) {
      const fs::path pdf = pdfs / f->first;
      EXPECT_GE(pdftest::PdfImages(pdf.string()).size(), 2u);
      fs::remove(pdf.string() + ".images.txt");
    }
  }
  {
    const std::string& beam = first.at("walk - Item 1.pdf");
    EXPECT_NE(beam.find("Maximum B.M. = 81.2 kNm (6.10) at 2.20 m. from R1"), std::string::npos) << beam;
    // The stanchion carries the beam's first reaction, its dead and imposed parts.
    const std::string& stanchion = first.at("walk - Item 4.pdf");
    EXPECT_NE(stanchion.find("Length: 3.0 m."), std::string::npos) << stanchion;
    EXPECT_NE(stanchion.find("B/F Beam: B1 Kitchen : R1"), std::string::npos) << stanchion;
    // R1 unfactored: 5 x 3 + 20 x 4/6 + 3 x 3 = 37.33 kN; factored 51.75 kN (worked above).
    const auto summary = first.find("walk - Project summary.pdf");
    ASSERT_NE(summary, first.end()) << "the project summary was ticked but not saved";
    EXPECT_NE(summary->second.find("R1: 37.33/51.75 kN"), std::string::npos) << summary->second;
  }

  // The same sheets printed to one file through the print dialog.
  const fs::path printed = fs::path(home.root) / "printed.pdf";
  EXPECT_TRUE(IsPrintProjectList(win->ActiveChild())) << "the print list is not the active window";
  answers->Expect("TNxaTaskDialog", [](QWidget* W) { Click(W->findChild<QPushButton*>("bt101")); });
  answers->Expect("PrintDialog", [&printed](QWidget* W) {
    auto* printers = W->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const int toFile = printers->findText("Print to File (PDF)");
    ASSERT_GE(toFile, 0);
    printers->setFocus();
    printers->setCurrentIndex(toFile);
    TypeInto(W->findChild<QLineEdit*>("filename"), QString::fromStdString(printed.string()));
    auto* buttons = W->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    Click(buttons->button(QDialogButtonBox::Ok));
  });
  Trigger("acFilePrint");
  ExpectAnswered("print to file");
  ASSERT_TRUE(fs::exists(printed)) << "nothing printed to the file";
  {
    const std::string all = PdfTextOf(printed);
    for (const char* name : names) EXPECT_NE(all.find(name), std::string::npos) << name;
    EXPECT_EQ(Occurrences(all, Firm), PagesOf(all));
    int pages = 0;
    for (const auto& [file, text] : first) pages += PagesOf(text);
    EXPECT_EQ(PagesOf(all), pages) << "pages printed against pages saved as PDF";
  }

  // The sheets ticked are the project's: saved with it.
  Trigger("acFileSave");

  // Closed, reopened from the File menu, and printed again: the same sheets.
  const fs::path firstRun = fs::path(home.root) / "first";
  fs::rename(pdfs, firstRun);
  Trigger("acFileCloseProject");
  EXPECT_EQ(ItemListInstance().Count(), 0);
  QMenu* reopen = win->Menu("mnfReopen");
  ASSERT_NE(reopen, nullptr);
  ASSERT_FALSE(reopen->actions().isEmpty());
  reopen->actions().front()->trigger();
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 7);
  PrintEverySheet();
  const std::map<std::string, std::string> second = PdfTexts(pdfs);
  EXPECT_EQ(second.size(), first.size());
  for (const auto& [name, text] : first) {
    const auto again = second.find(name);
    ASSERT_NE(again, second.end()) << name << " not printed again";
    EXPECT_EQ(Undated(again->second), Undated(text)) << name;
  }

  // The steel beam's sheet printed to a file beside the project; then the
  // beam given a splice, and its splice window printed to a file: it offers
  // a file of its own, and the beam's file is left as it was.
  const fs::path folder = project.parent_path();
  const fs::path beamFile = folder / "walk - Item 1.pdf";
  {
    if (!SheetOf(1)) ItemListInstance().Items(0)->Disp(true);
    TViewer* sheet = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (sheet = SheetOf(1)) != nullptr; })) << "no sheet of the steel beam";
    win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
    Settle();
    EXPECT_EQ(PrintToTheFileProposed(), beamFile.string());
    ASSERT_TRUE(fs::exists(beamFile)) << "the beam's sheet was not printed to its file";
  }
  const std::string beamText = PdfTextOf(beamFile);
  const auto beamWritten = fs::last_write_time(beamFile);
  const auto beamSize = fs::file_size(beamFile);
  EXPECT_NE(beamText.find("B1 Kitchen opening"), std::string::npos) << beamText;
  {
    SCOPED_TRACE("a splice given to the steel beam");
    TViewer* sheet = SheetOf(1);
    ASSERT_NE(sheet, nullptr);
    win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
    Settle();
    Trigger("acItemEdit");
    TJxBeamEditDlg* ed = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      ed = OpenBeamEditor();
      return ed && ed->isVisible() && ed->CurItemId() == 1;
    })) << "no editor on the steel beam";
    Activate(ed);
    const int tab = ed->TabCaptions().indexOf("Splices");
    ASSERT_GE(tab, 0) << ed->TabCaptions().join(", ").toStdString();
    QTest::mouseClick(ed->Tabs(), Qt::LeftButton, {}, ed->Tabs()->tabRect(tab).center());
    Settle();
    ASSERT_EQ(ed->PageShown(), bepSplices);
    Click(ed->findChild<QRadioButton*>("rbSplType2"));
    auto* at = ed->findChild<QDoubleSpinBox*>("aseSpl1xpos");
    ASSERT_NE(at, nullptr);
    QTest::mouseClick(at, Qt::LeftButton, {}, at->rect().center());
    QTest::keyClick(at, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(at, "1.5");
    QTest::keyClick(at, Qt::Key_Tab);
    Click(ed->ApplyButton());
    Settle();
    Click(ed->findChild<QPushButton*>("btClose"));
    Settle();
  }
  {
    TBaseItem* beam = ItemListInstance().Items(0);
    ASSERT_NE(beam, nullptr);
    // The splice window, from the beam's sheet.
    TViewer* sheet = SheetOf(1);
    ASSERT_NE(sheet, nullptr);
    win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
    Settle();
    Trigger("acItemSplice");
    TViewer* splice = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      splice = qobject_cast<TViewer*>(win->ActiveChild());
      return splice && splice->Sheet() != 0;
    })) << "no splice window";
    EXPECT_EQ(PrintToTheFileProposed(), (folder / "walk - Item 1 - Splice(s).pdf").string());
    const fs::path spliceFile = folder / "walk - Item 1 - Splice(s).pdf";
    ASSERT_TRUE(fs::exists(spliceFile)) << "the splice's sheet was not printed to its file";
    EXPECT_NE(PdfTextOf(spliceFile).find("plate"), std::string::npos);
  }
  EXPECT_EQ(fs::last_write_time(beamFile), beamWritten) << "the beam's file was written over";
  EXPECT_EQ(fs::file_size(beamFile), beamSize);
  EXPECT_EQ(PdfTextOf(beamFile), beamText);

  if (const char* keep = std::getenv("LINTORA_WALK_PDF_DIR"); keep && *keep) {
    std::error_code ec;
    fs::create_directories(keep, ec);
    fs::copy(firstRun, fs::path(keep) / "first",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    fs::copy(pdfs, fs::path(keep) / "second",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    fs::copy(printed, fs::path(keep) / "printed.pdf", fs::copy_options::overwrite_existing, ec);
  }
}
