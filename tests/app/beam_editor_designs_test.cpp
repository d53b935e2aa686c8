// The beam editor's timber and RC pages in the running program (every
// subsystem registered): the tabs each kind of beam shows, the pages filled
// in as a user would and applied, the item's sheets, drawing and diagrams
// following, and the change questions on leaving a page.

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "loads/ui/diagram_window.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"
#include "support/app_scope.h"
#include "support/design_defaults.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"
#include "timberrc/rc_beam.h"
#include "timberrc/rc_beam_part.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_beam_part.h"
#include "timberrc/ui/rc_page.h"

using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;

namespace {

class EditorDesignPages : public ::testing::Test {
protected:
  EditorDesignPages() { RegisterSubsystems(); }
  void SetUp() override {
    testenv::ResetDesignDefaults();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    if (TJxBeamEditDlg* ed = OpenBeamEditor()) delete ed;
    win.reset();
  }

  static void Settle() { testenv::SettleEvents(); }
  static TViewer* Viewer(int WinNo) { return testenv::ItemViewer(WinNo); }
  // The first line of a sheet that starts with Start, or "".
  static std::string LineStarting(const platform::TStringList& Lines, const std::string& Start) {
    for (const std::string& l : Lines.Lines())
      if (l.rfind(Start, 0) == 0) return l;
    return "";
  }
  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }

  // A beam of the kind added from the menu, given one dead UDL through its
  // data, then opened in the editor from its Edit.
  TBeam* AddBeam(const char* Action, float Span, const char* Udl) {
    win->Action(Action)->trigger();
    Settle();
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    b->SetAutoOW(false);
    b->Loads().SetSpan(Span);
    b->Loads().AddLoad({'U', duDead, "Wall", Udl, "", "", ""});
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(b->Id()));
    Settle();
    b->Edit();
    Settle();
    return b;
  }
  TJxBeamEditDlg* Editor() {
    TJxBeamEditDlg* ed = OpenBeamEditor();
    EXPECT_NE(ed, nullptr);
    return ed;
  }
  // A click on the tab with the caption (the Index-th of that caption).
  static void ClickTab(TJxBeamEditDlg* Ed, const QString& Caption, int Index = 0) {
    const QStringList tabs = Ed->TabCaptions();
    for (int t = 0; t < tabs.size(); ++t)
      if (tabs[t] == Caption && Index-- == 0) {
        QTest::mouseClick(Ed->Tabs(), Qt::LeftButton, {}, Ed->Tabs()->tabRect(t).center());
        Settle();
        return;
      }
    ADD_FAILURE() << "no tab " << Caption.toStdString();
  }
  template <class T>
  static T* Find(QWidget* W, const char* Name) {
    T* t = W->findChild<T*>(Name);
    EXPECT_NE(t, nullptr) << Name;
    return t;
  }
  static void Type(QComboBox* C, const QString& Text) {
    C->lineEdit()->selectAll();
    QTest::keyClicks(C->lineEdit(), Text);
  }
  static void PickClass(QWidget* Page, const QString& Name) {
    auto* species = Find<QListWidget>(Page, "lbTimSpecies");
    const auto found = species->findItems(Name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << Name.toStdString();
    QTest::mouseClick(species->viewport(), Qt::LeftButton, {},
                      species->visualItemRect(found.first()).center());
  }
  std::vector<std::string> Questions() {
    std::vector<std::string> q;
    for (const platform::TaskDialogRequest& r : ui.taskDialogs)
      if (r.Form == "ConfirmDlg") q.push_back(r.Text);
    ui.taskDialogs.clear();
    return q;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

// Timber beam, 4 m span, 1 kN/m dead, no own weight. M = 1.35 x 1 x 4^2/8 =
// 2.70 kNm (6.10).
// 75 x 220 C16: W = 75 x 220^2/6 = 605 cm3, s_m,y,d = 2.70 x 1000/605 =
// 4.46 N/mm2; f_m,k = 16, k_mod = 0.6 (permanent, SC1, EN 1995-1-1 Table
// 3.1), k_h = 1 (h >= 150, 3.2(3)), k_sys = 1, g_M = 1.3 (UK NA):
// f_m,y,d = 16 x 0.6/1.3 = 7.38 N/mm2. Printed to 2 places.
TEST_F(EditorDesignPages, ATimberBeamShowsItsPagesAndApplyChangesItsSheet) {
  TBeam* b = AddBeam("acProjectAddTimberBeam", 4, "1");
  ASSERT_NE(b, nullptr);
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->TabCaptions(), (QStringList{"Loads", "Timber", "Bearings"}));
  ClickTab(ed, "Timber");
  ASSERT_EQ(ed->PageShown(), bepTimber);
  EXPECT_EQ(ed->windowTitle().toStdString(),
            "ITEM " + std::to_string(b->Id()) + ": TIMBER DESIGN PARAMETERS");
  TFlitchBeam* d = TimberDesignOf(b->TimBeam());
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Holds(d->PrintLines, "= 4.46 N/mm<2>"));

  QWidget* page = ed->Page(bepTimber);
  EXPECT_NE(page->findChild<QComboBox*>("acoStdNotes"), nullptr) << "the notes library's strip";
  Type(Find<QComboBox>(page, "coTimWidth"), "75");
  Type(Find<QComboBox>(page, "coTimDepth"), "220");
  PickClass(page, "C16");
  EXPECT_TRUE(ed->ApplyButton()->isEnabled());
  ed->ApplyButton()->click();
  Settle();

  EXPECT_FALSE(ed->ApplyButton()->isEnabled());
  EXPECT_EQ(d->Data.bXP, "75");
  EXPECT_EQ(d->Data.dXP, "220");
  EXPECT_EQ(d->Data.GradeName(), "C16");
  TViewer* sheet = Viewer(b->WinNo() + 3);
  ASSERT_NE(sheet, nullptr) << "Apply brings the timber sheet forward";
  const std::string stress = LineStarting(sheet->TextLines(), "Design bending stress");
  EXPECT_NE(stress.find("= 4.46 N/mm<2>"), std::string::npos) << stress;
  const std::string strength = LineStarting(sheet->TextLines(), "Design bending strength, f<\\>m,y,d");
  EXPECT_NE(strength.find("= 7.38 N/mm<2>"), std::string::npos) << strength;
  EXPECT_TRUE(Holds(sheet->TextLines(), "75 x 220 C16"));
}

// Steel/timber beam, same loads: M = 2.70 kNm. 63 x 175 C24: W = 63 x 175^2/6
// = 321.6 cm3, s_m,y,d = 2.70e6/321562.5 = 8.40 N/mm2.
TEST_F(EditorDesignPages, ASteelTimberBeamShowsSevenTabsAndApplyOnTheTimberPageChangesTheTimberSheet) {
  TBeam* b = AddBeam("acProjectAddSteelTimberBeam", 4, "1");
  ASSERT_NE(b, nullptr);
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->TabCaptions(),
            (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices", "Timber", "Bearings"}));
  ClickTab(ed, "Timber");
  ASSERT_EQ(ed->PageShown(), bepTimber);
  ClickTab(ed, "Bearings", 1);
  EXPECT_EQ(ed->PageShown(), bepTimberBearings);
  ClickTab(ed, "Timber");
  ASSERT_EQ(ed->PageShown(), bepTimber);

  QWidget* page = ed->Page(bepTimber);
  Type(Find<QComboBox>(page, "coTimWidth"), "63");
  Type(Find<QComboBox>(page, "coTimDepth"), "175");
  PickClass(page, "C24");
  ed->ApplyButton()->click();
  Settle();
  TFlitchBeam* d = TimberDesignOf(b->TimBeam());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Data.bXP, "63");
  TViewer* sheet = Viewer(b->WinNo() + 3);
  ASSERT_NE(sheet, nullptr);
  const std::string stress = LineStarting(sheet->TextLines(), "Design bending stress");
  EXPECT_NE(stress.find("= 8.40 N/mm<2>"), std::string::npos) << stress;
  EXPECT_TRUE(Holds(sheet->TextLines(), "63 x 175 C24"));
}

// RC beam, 4 m span, 10 kN/m dead, no own weight: M = 1.35 x 10 x 4^2/8 =
// 27.0 kNm (6.10). 250 wide, d = 350, C30/37 (f_ck = 30):
// K = M/(b d^2 f_ck) = 27.0e6/(250 x 350^2 x 30) = 0.02939 (EN 1992-1-1
// with the usual rectangular block), below K' = 0.168: no compression steel.
TEST_F(EditorDesignPages, AnRCBeamShowsLoadsAndRCAndApplyChangesTheSheetAndTheDrawing) {
  TBeam* b = AddBeam("acProjectAddRCBeam", 4, "10");
  ASSERT_NE(b, nullptr);
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->TabCaptions(), (QStringList{"Loads", "RC"}));
  ClickTab(ed, "RC");
  ASSERT_EQ(ed->PageShown(), bepRC);
  auto* page = dynamic_cast<TRCEditorPage*>(ed->Page(bepRC));
  ASSERT_NE(page, nullptr);
  const QImage before = page->Drawing();
  ASSERT_FALSE(before.isNull());
  EXPECT_NE(page->findChild<QComboBox*>("acoStdNotes"), nullptr) << "the notes library's strip";
  // Drawn for the page as shown, not for the width guessed while hidden.
  EXPECT_GE(before.width(), page->imgRCBeam->width() - 2);

  QTest::keyClick(page->aseRCWidth, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(page->aseRCWidth, "250");
  QTest::keyClick(page->aseRCHeight, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(page->aseRCHeight, "400");
  QTest::keyClick(page->aseRCTensBarDepth, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(page->aseRCTensBarDepth, "350");
  page->acoRCConcGrade->setCurrentText("C30/37");
  EXPECT_EQ(page->stRCDwgRefresh->text(), "Drawing will be updated when you press Apply");
  EXPECT_TRUE(ed->ApplyButton()->isEnabled());
  ed->ApplyButton()->click();
  Settle();

  TRCBeam* d = RCDesignOf(b->RCBeam());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Data().Breadth, 250);
  EXPECT_EQ(d->Data().dTens, 350);
  EXPECT_EQ(page->stRCDwgRefresh->text(), "");
  const std::string k = LineStarting(d->PrintLines, "K = M/(bd<2>f<\\>ck</>)");
  ASSERT_NE(k.find("(250 x 350<2> x 30)"), std::string::npos) << k;
  EXPECT_NEAR(std::stod(k.substr(k.rfind("= ") + 2)), 0.02939, 0.0006) << k;
  // The RC window (the beam's window + 10) keeps the whole calculation.
  TViewer* sheet = Viewer(b->WinNo() + 10);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "(250 x 350<2> x 30)"));
  const QImage after = page->Drawing();
  ASSERT_FALSE(after.isNull());
  EXPECT_NE(before, after) << "the drawing shows the applied beam";
}

// An RC beam cut with its RC sheet open takes the sheet with it, whether it
// is the project's only item or an item before others, which are renumbered:
// no window is left under any number of its block (its own, the beam's + 10
// for the RC sheet).
TEST_F(EditorDesignPages, CuttingAnRCBeamClosesItsRCSheet) {
  for (int items : {1, 2}) {
    SCOPED_TRACE(items);
    TBeam* b = AddBeam("acProjectAddRCBeam", 4, "10");
    ASSERT_NE(b, nullptr);
    delete OpenBeamEditor();
    Settle();
    if (items == 2) {
      ASSERT_NE(AddBeam("acProjectAddLoadsOnlyBeam", 3, "5"), nullptr);
      delete OpenBeamEditor();
      Settle();
    }
    const int first = b->WinNo();
    b->RCDisp(doDefault);
    Settle();
    ASSERT_NE(Viewer(first + 10), nullptr) << "the RC sheet is open";
    ui.AnswerBox(mrYes);  // Cut item 1?
    SendToMainForm(WM_APP_CUTITEM, 0);
    Settle();
    ASSERT_EQ(ItemListInstance().Count(), items - 1);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Viewer(first + k), nullptr) << "window " << first << " + " << k;
    if (items == 2) {
      ui.AnswerBox(mrYes);
      SendToMainForm(WM_APP_CUTITEM, 0);
      Settle();
    }
    ASSERT_EQ(ItemListInstance().Count(), 0);
  }
}

TEST_F(EditorDesignPages, TheBeamTypeListGivesTheTabsOfTheKind) {
  TBeam* b = AddBeam("acProjectAddLoadsOnlyBeam", 4, "2");
  ASSERT_NE(b, nullptr);
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->TabCaptions(), (QStringList{"Loads"}));
  QComboBox* type = ed->LoadsPage()->acoBeamType;
  auto choose = [&](int Index) {
    type->setCurrentIndex(Index);
    emit type->activated(Index);
    Settle();
  };

  choose(2);  // "Timber"
  EXPECT_EQ(ed->TabCaptions(), (QStringList{"Loads", "Timber", "Bearings"}));
  EXPECT_EQ(b->What(), whTimBeam);
  ClickTab(ed, "Timber");
  EXPECT_EQ(ed->PageShown(), bepTimber);
  ClickTab(ed, "Bearings");
  EXPECT_EQ(ed->PageShown(), bepTimberBearings);
  ClickTab(ed, "Loads");

  choose(4);  // "Reinf. conc."
  EXPECT_EQ(ed->TabCaptions(), (QStringList{"Loads", "RC"}));
  EXPECT_EQ(b->What(), whRCBeam);
  ClickTab(ed, "RC");
  EXPECT_EQ(ed->PageShown(), bepRC);
  auto* rc = dynamic_cast<TRCEditorPage*>(ed->Page(bepRC));
  ASSERT_NE(rc, nullptr);
  EXPECT_FALSE(rc->Drawing().isNull()) << "the RC page is gathered from the new design";

  ClickTab(ed, "Loads");
  choose(3);  // "Steel/Timber"
  EXPECT_EQ(ed->TabCaptions(),
            (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices", "Timber", "Bearings"}));
  EXPECT_EQ(b->What(), whStlTimBeam);
}

// The last timber beam designed is a load-sharing joist; a steel beam copied
// and made a timber beam in the editor is a single beam: it starts without
// load sharing (k_sys = 1.0, EN 1995-1-1 6.6), and the own weight the loads
// grid shows is the one its sheets use. (It once took k_sys = 1.1 from the
// joist, and the grid kept the steel section's 0.5 kN/m while the sheet
// used the timber's.)
TEST_F(EditorDesignPages, ACopiedSteelBeamMadeTimberIsNotLoadSharingAndShowsTheOwnWeightItUses) {
  TBeam* joist = AddBeam("acProjectAddTimberBeam", 3.6f, "1");
  ASSERT_NE(joist, nullptr);
  TFlitchBeam* j = TimberDesignOf(joist->TimBeam());
  ASSERT_NE(j, nullptr);
  j->Data.LoadSharing = true;
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(joist->Id()));
  Settle();
  ASSERT_TRUE(DefaultTimberBeamData().LoadSharing) << "the joist is the last timber beam designed";

  // A steel beam with its own weight worked out, copied.
  TBeam* steel = AddBeam("acProjectAddSteelBeam", 4, "1");
  ASSERT_NE(steel, nullptr);
  steel->SetAutoOW(true);
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(steel->Id()));
  Settle();
  SendToMainForm(WM_APP_DUPLICATEITEM, static_cast<platform::WPARAM>(ItemListInstance().Count() - 1));
  Settle();
  auto* copy = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
  ASSERT_TRUE(copy && copy != steel);
  ASSERT_EQ(copy->What(), whStlBeam);
  copy->Edit();
  Settle();
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  TBeamLoadsPage* loads = ed->LoadsPage();
  auto ownWeightRow = [loads] {
    for (int r = 1; r < loads->FirstFreeRow(); ++r)
      if (loads->Cell(r, lcType) == "O") return r;
    return 0;
  };
  const int row = ownWeightRow();
  ASSERT_GT(row, 0);
  const QString steelOW = loads->Cell(row, lcW1);

  QComboBox* type = loads->acoBeamType;
  type->setCurrentIndex(2);  // "Timber"
  emit type->activated(2);
  Settle();
  ASSERT_EQ(copy->What(), whTimBeam);
  TFlitchBeam* t = TimberDesignOf(copy->TimBeam());
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->Data.LoadSharing);
  EXPECT_FLOAT_EQ(t->Ksys(), 1.0f);
  ClickTab(ed, "Timber");
  EXPECT_FALSE(Find<QCheckBox>(ed->Page(bepTimber), "cbTimLoadSharing")->isChecked());
  ClickTab(ed, "Loads");

  // The own weight the beam works with is the timber section's, on the grid too.
  TCustomBeamLoad* ow = copy->Loads().OWLoad(false);
  ASSERT_NE(ow, nullptr);
  const QString used = QString::fromStdString(ow->Ld1XP());
  EXPECT_NE(used, steelOW) << "the timber beam is lighter than the steel one";
  ASSERT_EQ(ownWeightRow(), row);
  EXPECT_EQ(loads->Cell(row, lcW1), used);
  // 50 x 250 C16 (rho_mean 370 kg/m3, EN 338): 0.05 x 0.25 x 370 = 4.625 kg/m,
  // 4.625 x 9.81/1000 = 0.04537 kN/m, the member's own weight. (The steel
  // 127x76x13 UB, 13 kg/m, took more.)
  EXPECT_EQ(t->Name(), "50 x 250 C16");
  EXPECT_NEAR(t->OWkgm(), 4.625, 1e-3);
  EXPECT_EQ(used, QString::fromStdString(ReplaceChar('.', platform::Locale().DecimalSeparator, "0.04537")));
  TViewer* sheet = Viewer(copy->WinNo() + 3);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "O<!>G<!>o.w.<!>" + used.toStdString() + "<!>"));
}

// A new timber beam starts from the data of the last timber beam worked out,
// and the editor's first page says which: a glulam beam's grade and size, a
// flitch beam's plates and bolts. Once the user applies the timber page the
// data are the beam's own and the note goes; a beam read from a file, or a
// copy, never has one.
TEST_F(EditorDesignPages, ANewTimberBeamSaysWhichDataItTookFromTheLastOne) {
  struct Case {
    bool Glulam, Flitched;
    const char* Grade;
    const char* Width;
    const char* Depth;
    const char* Taken;
  };
  const Case cases[] = {
      {true, false, "GL24h", "115", "405", "glulam GL24h, size 115 x 405 mm"},
      {false, true, "C24", "2No 50", "200",
       "grade C24, size 2No 50 x 200 mm, flitch beam, plates 10 x 180 mm, M12 bolts"},
  };
  // The first timber beam of the session starts from the program's own values.
  TBeam* fresh = AddBeam("acProjectAddTimberBeam", 4, "1");
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(Editor()->LoadsPage()->lbCarriedOver->isVisible());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Taken);
    TBeam* last = AddBeam("acProjectAddTimberBeam", 4, "1");
    ASSERT_NE(last, nullptr);
    TFlitchBeam* d = TimberDesignOf(last->TimBeam());
    ASSERT_NE(d, nullptr);
    d->Data.IsGlulam = c.Glulam;
    d->Data.SetGrade(c.Grade);
    d->Data.Flitched = c.Flitched;
    d->Data.bXP = c.Width;
    d->Data.dXP = c.Depth;
    if (c.Flitched) {
      d->Data.fbXP = "10";
      d->Data.fdXP = "180";
      d->Data.fBoltDiam = 12;
    }
    d->Data.CarriedOver.clear();
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(last->Id()));
    Settle();

    TBeam* next = AddBeam("acProjectAddTimberBeam", 3, "1");
    ASSERT_NE(next, nullptr);
    TJxBeamEditDlg* ed = Editor();
    ASSERT_EQ(ed->CurItemId(), next->Id());
    ASSERT_EQ(ed->PageShown(), bepLoads);
    QLabel* note = ed->LoadsPage()->lbCarriedOver;
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(), "Timber data carried over from item " + std::to_string(last->Id()) +
                                              ", the last timber beam worked out: " + c.Taken +
                                              ". Check them on the Timber page.");

    // Applied on the timber page, they are the beam's own.
    ClickTab(ed, "Timber");
    QTest::mouseClick(Find<QCheckBox>(ed->Page(bepTimber), "cbTimDetails"), Qt::LeftButton);
    ASSERT_TRUE(ed->ApplyButton()->isEnabled());
    ed->ApplyButton()->click();
    Settle();
    ClickTab(ed, "Loads");
    EXPECT_FALSE(note->isVisible());

    // A copy of the beam holds its source's data, not the last beam's.
    std::unique_ptr<TBaseItem> copy = last->CreateCopy();
    auto* c2 = dynamic_cast<TBeam*>(copy.get());
    ASSERT_NE(c2, nullptr);
    ASSERT_NE(TimberDesignOf(c2->TimBeam()), nullptr);
    EXPECT_EQ(TimberDesignOf(c2->TimBeam())->Data.CarriedOver, "");
  }
}

// A beam's notes are its own: a new steel or timber beam never starts with
// the notes of the last beam designed (they once travelled with the rest of
// its inputs), while a copy keeps its source's.
TEST_F(EditorDesignPages, ANewBeamNeverStartsWithTheNotesOfTheLastBeamDesigned) {
  auto notesOf = [](TBeam* B) -> platform::TStringList* {
    if (TStlBeam* s = B->What() == whStlBeam ? SteelDesignOf(B->StlBeam()) : nullptr) return &s->Data.Notes;
    if (TFlitchBeam* t = B->What() == whTimBeam ? TimberDesignOf(B->TimBeam()) : nullptr)
      return &t->Data.Notes;
    return nullptr;
  };
  for (TItemTypes kind : {whStlBeam, whTimBeam}) {
    auto* first = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(kind));
    ASSERT_NE(first, nullptr);
    first->Loads().SetSpan(4);
    first->Loads().AddLoad({'U', duDead, "Wall", "2", "", "", ""});
    platform::TStringList* notes = notesOf(first);
    ASSERT_NE(notes, nullptr) << kind;
    notes->Add("Bears on the kitchen wall padstone");
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(first->Id()));
    Settle();
    auto* next = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(kind));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(notesOf(next), nullptr);
    EXPECT_EQ(notesOf(next)->Count(), 0) << kind;
    std::unique_ptr<TBaseItem> copy = first->CreateCopy();
    auto* c = dynamic_cast<TBeam*>(copy.get());
    ASSERT_NE(c, nullptr);
    ASSERT_NE(notesOf(c), nullptr);
    ASSERT_EQ(notesOf(c)->Count(), 1) << kind;
    EXPECT_EQ((*notesOf(c))[0], "Bears on the kitchen wall padstone");
  }
}

struct TAnswerCase {
  int Answer;
  bool Stored;  // the edit reached the record
  bool Left;    // the page changed to Loads
  bool Kept;    // the page still shows the edit
};
const TAnswerCase AnswerCases[] = {
    {mrYes, true, true, false},
    {mrNo, false, true, false},
    {mrCancel, false, false, true},
};

TEST_F(EditorDesignPages, LeavingAChangedTimberPageAsksAndEachAnswerDoesWhatItSays) {
  for (const TAnswerCase& c : AnswerCases) {
    SCOPED_TRACE(c.Answer);
    TBeam* b = AddBeam("acProjectAddTimberBeam", 4, "1");
    ASSERT_NE(b, nullptr);
    TJxBeamEditDlg* ed = Editor();
    ASSERT_NE(ed, nullptr);
    ClickTab(ed, "Timber");
    ASSERT_EQ(ed->PageShown(), bepTimber);
    TFlitchBeam* d = TimberDesignOf(b->TimBeam());
    ASSERT_NE(d, nullptr);
    // A new beam starts from the last one applied: type a width it has not.
    const std::string width = d->Data.bXP;
    const std::string typed = width == "63" ? "75" : "63";
    QComboBox* w = Find<QComboBox>(ed->Page(bepTimber), "coTimWidth");
    Type(w, QString::fromStdString(typed));
    Questions();

    ui.AnswerBox(c.Answer);
    ClickTab(ed, "Loads");
    EXPECT_EQ(Questions(), std::vector<std::string>{"Timber design data has changed"});
    EXPECT_EQ(d->Data.bXP, c.Stored ? typed : width);
    EXPECT_EQ(ed->PageShown(), c.Left ? bepLoads : bepTimber);
    EXPECT_EQ(ed->Tabs()->currentIndex(), c.Left ? 0 : 1);
    EXPECT_EQ(w->currentText().toStdString() == typed, c.Stored || c.Kept);
    EXPECT_EQ(ed->Page(bepTimber)->Changed(), c.Kept);
    if (c.Stored) {
      TViewer* sheet = Viewer(b->WinNo() + 3);
      ASSERT_NE(sheet, nullptr);
      EXPECT_TRUE(Holds(sheet->TextLines(), "Use <s>" + typed + " x ")) << "the item recalculated";
    }
    if (c.Kept) {
      ui.AnswerBox(mrNo);
      ClickTab(ed, "Loads");
    }
    Questions();
  }
}

TEST_F(EditorDesignPages, LeavingAChangedRCPageAsksAndEachAnswerDoesWhatItSays) {
  for (const TAnswerCase& c : AnswerCases) {
    SCOPED_TRACE(c.Answer);
    TBeam* b = AddBeam("acProjectAddRCBeam", 4, "10");
    ASSERT_NE(b, nullptr);
    TJxBeamEditDlg* ed = Editor();
    ASSERT_NE(ed, nullptr);
    ClickTab(ed, "RC");
    ASSERT_EQ(ed->PageShown(), bepRC);
    auto* page = dynamic_cast<TRCEditorPage*>(ed->Page(bepRC));
    ASSERT_NE(page, nullptr);
    TRCBeam* d = RCDesignOf(b->RCBeam());
    ASSERT_NE(d, nullptr);
    const int breadth = d->Data().Breadth;
    ASSERT_NE(breadth, 220);
    QTest::keyClick(page->aseRCWidth, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page->aseRCWidth, "220");
    Questions();

    ui.AnswerBox(c.Answer);
    ClickTab(ed, "Loads");
    EXPECT_EQ(Questions(), std::vector<std::string>{"RC data has changed"});
    EXPECT_EQ(d->Data().Breadth, c.Stored ? 220 : breadth);
    EXPECT_EQ(ed->PageShown(), c.Left ? bepLoads : bepRC);
    EXPECT_EQ(page->aseRCWidth->value() == 220, c.Stored || c.Kept);
    EXPECT_EQ(page->Changed(), c.Kept);
    if (c.Stored) {
      EXPECT_TRUE(Holds(d->PrintLines, "Member size: <s>220 x ")) << "the item recalculated";
    }
    if (c.Kept) {
      ui.AnswerBox(mrNo);
      ClickTab(ed, "Loads");
    }
    Questions();
  }
}

// Loads-only beam, 6 m span, 5 kN/m dead; the user makes it 8 kN/m and
// applies: M max = 1.35 x 8 x 6^2/8 = 48.6 kNm (6.10), and the open BM and
// SF diagram is drawn anew.
TEST_F(EditorDesignPages, ApplyOnTheLoadsPageChangesTheOpenDiagram) {
  TBeam* b = AddBeam("acProjectAddLoadsOnlyBeam", 6, "5");
  ASSERT_NE(b, nullptr);
  b->ShowBMSFDiag();
  Settle();
  TChartForm* chart = FindChartForm(b->WinNo() + 7, false);
  ASSERT_NE(chart, nullptr);
  chart->resize(600, 400);
  Settle();
  const QImage before = chart->RenderImage();
  // 1.35 x 5 x 36/8 = 30.4 kNm: the axis stops short of the new 48.6.
  ASSERT_LT(chart->GetChart()->MaxY, 48.6);

  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  TBeamLoadsPage* p = ed->LoadsPage();
  p->SetCurrentCell(1, lcW1);
  p->Grid1->editItem(p->Grid1->item(0, lcW1));
  QLineEdit* edit = nullptr;
  for (QLineEdit* e : p->Grid1->findChildren<QLineEdit*>())
    if (e->isVisible()) edit = e;
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "8");
  emit p->Grid1->itemDelegate()->commitData(edit);
  emit p->Grid1->itemDelegate()->closeEditor(edit, QAbstractItemDelegate::SubmitModelCache);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ed->ApplyButton()->click();
  Settle();

  ASSERT_EQ(b->Loads().Count(), 1);
  TViewer* loads = Viewer(b->WinNo());
  ASSERT_NE(loads, nullptr);
  EXPECT_TRUE(Holds(loads->TextLines(), "Maximum B.M. = 48.6 kNm (6.10)"));
  ASSERT_EQ(FindChartForm(b->WinNo() + 7, false), chart);
  EXPECT_NE(chart->RenderImage(), before);
  EXPECT_GE(chart->GetChart()->MaxY, 48.6) << "the diagram's axis takes the new moment";
}

}  // namespace

// At the editor's own size (475 high, as wide as its widest page) the loads
// page's notes show whole below the loads with the split kept by default:
// their bar, two lines of notes and their buttons at the buttons' own height.
TEST_F(EditorDesignPages, TheNotesShowWholeAtTheEditorsOwnSize) {
  AddBeam("acProjectAddSteelBeam", 6, "5");
  TJxBeamEditDlg* ed = Editor();
  ASSERT_NE(ed, nullptr);
  Settle();
  EXPECT_EQ(ed->height(), 475);
  TBeamLoadsPage* p = ed->LoadsPage();
  QWidget* notes = p->pcLoadNotes->parentWidget();
  EXPECT_GE(notes->height(), notes->minimumSizeHint().height());
  int buttons = 0;
  for (QToolButton* b : notes->findChildren<QToolButton*>()) {
    if (b->text() != "Use" && b->text() != "Add" && b->text() != "Editor") continue;
    ++buttons;
    EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
    EXPECT_TRUE(notes->rect().contains(QRect(b->mapTo(notes, QPoint(0, 0)), b->size())))
        << b->text().toStdString();
  }
  EXPECT_EQ(buttons, 3);
  EXPECT_GE(p->memLoadNotes->viewport()->height(), 2 * p->memLoadNotes->fontMetrics().lineSpacing());
}
