// The Configuration and Miscellaneous menus' dialogs, opened from their menu
// entries on the core's main window: OK stores into the settings and the ini
// files, Cancel changes nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "core/config.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/ui/calculator_window.h"
#include "core/ui/colour_dialogs.h"
#include "core/ui/colour_selector.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "core/ui/report_window.h"
#include "core/ui/small_dialogs.h"
#include "core/ui/user_setup_dialog.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_reset.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

// Looks a widget up by type and object name among all descendants of w. The function returns a
// value, so it can't use a fatal ASSERT: a miss is recorded as a failure with the name, and null
// is still returned. A test that must stop there needs its own ASSERT_NE, as the one for
// btInitials has.
template <class T>
T* Child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

void Press(QWidget* dlg, const char* button) { Child<QPushButton>(dlg, button)->click(); }

// Members are built in declaration order and destroyed in reverse, so home, ui and app exist
// before the main window and outlive it. Keep win last.
class ConfigDialogsTest : public ::testing::Test {
protected:
  ConfigDialogsTest() {
    // Parts are cleared before the window is made, so nothing left by an earlier test is picked
    // up. The settings follow once the window exists. With the exit prompt off, the close() in the
    // destructor has no question to wait for.
    ClearMainWinParts();
    win = std::make_unique<TMainWin>();
    SetSettingBool(cfgExitPrompt, false);
    SetSettingBool(cfgShowStartupDialog, false);
  }
  ~ConfigDialogsTest() override {
    // The window is closed and destroyed here, while the application and the temporary home still
    // stand. SetupHooks is global, so lambdas installed by a test are replaced with the defaults
    // before the next one.
    win->close();
    win.reset();
    SetupHooks = TSetupHooks{};
    ClearMainWinParts();
  }
  // The user ini file as it is on disk now.
  std::string UserIni(const std::string& key) {
    TMemIniFile ini(UserIniPath());
    return ini.ReadString("Lintora", key, "<none>");
  }
  // A modal dialog holds this call until it closes, so a test registers its OnModal handler first
  // and checks the stored results after the call.
  void Trigger(const char* action) { win->Action(action)->trigger(); }

  testenv::TempHome home{testenv::ResetShellState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

// ---------------------------------------------------------------- user setup

TEST_F(ConfigDialogsTest, UserSetupOKStoresEveryPreferenceInTheSettingsAndTheIniFile) {
  // The loaded letters set the order of the boxes: U is box 1, C box 2 and A box 3. With "UC"
  // stored, boxes 1 and 2 open checked; unchecking 2 and checking 3 leaves "UA".
  SetupHooks.LoadedSecTypes = [] { return std::string("UCA"); };
  SetSettingStr(cfgSteelSectionTypes, "UC");
  SetSettingInt(cfgHistoryCount, 4);
  testui::OnModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), " User Setup");
    Child<QSpinBox>(d, "epHistory")->setValue(9);
    Child<QSpinBox>(d, "epAutoSave")->setValue(7);
    Child<QComboBox>(d, "coTileCount")->setCurrentText("7");
    Child<QCheckBox>(d, "cbExitPrompt")->setChecked(true);
    Child<QCheckBox>(d, "cbShowFullPath")->setChecked(true);
    // The section type boxes follow the loaded letters; "C" is unchecked, "A" checked.
    EXPECT_TRUE(Child<QCheckBox>(d, "cbStlShow2")->isChecked());
    Child<QCheckBox>(d, "cbStlShow2")->setChecked(false);
    Child<QCheckBox>(d, "cbStlShow3")->setChecked(true);
    Child<QLineEdit>(d, "edPRJextn")->setText("zvb;lwz6");
    Press(d, "btOK");
  });
  Trigger("mngUserSetup");
  EXPECT_EQ(GetSettingInt(cfgHistoryCount), 9);
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 7);
  EXPECT_EQ(GetSettingInt(cfgTileCount), 7);
  EXPECT_TRUE(GetSettingBool(cfgExitPrompt));
  EXPECT_EQ(GetSettingStr(cfgSteelSectionTypes), "UA");
  EXPECT_EQ(GetSettingStr(cfgProjectExtensions), "zvb;lwz6");
  // The checks above read the settings in memory, these read the disk: OK has to reach both. The
  // checked box is written as "1".
  EXPECT_EQ(UserIni("AutoSave"), "7");
  EXPECT_EQ(UserIni("TileCount"), "7");
  EXPECT_EQ(UserIni("Steel secs"), "UA");
  EXPECT_EQ(UserIni("Exit Prompt"), "1");
  // The dialog has just switched the exit prompt on, and the fixture's destructor is about to
  // close the window, so it goes off again.
  SetSettingBool(cfgExitPrompt, false);
}

// The page heading in use is on the list, chosen, though no template was read
// this session; the help, built into the program, names no file and OK
// leaves the stored help setting as it was.
TEST_F(ConfigDialogsTest, UserSetupShowsTheHeadingInUseAndTheHelpAsBuiltIn) {
  // With the dictionary empty, the single entry in the list can only come from DefaultHeadingFile.
  HeadingDictionary.clear();
  DefaultHeadingFile = home.root + "/headings/Firm=A.svg";
  ApplicationHelpFile = "/opt/lintora/bin/Lintora.chm";
  testui::OnModal([](QWidget* d) {
    auto* list = Child<QComboBox>(d, "coHeading");
    EXPECT_EQ(list->count(), 1);
    // The name shown drops the folder, the extension and the equals sign, so "Firm=A.svg" reads
    // "FirmA". The stored path must keep its "=", which is checked after OK.
    EXPECT_EQ(list->currentText(), "FirmA");
    auto* help = Child<QLineEdit>(d, "afneHelpFile");
    EXPECT_EQ(help->text(), "Built into the program");
    EXPECT_TRUE(help->isReadOnly());
    Press(d, "btOK");
  });
  Trigger("mngUserSetup");
  EXPECT_EQ(DefaultHeadingFile, home.root + "/headings/Firm=A.svg");
  EXPECT_EQ(ApplicationHelpFile, "/opt/lintora/bin/Lintora.chm");
  HeadingDictionary.clear();
  DefaultHeadingFile.clear();
}

TEST_F(ConfigDialogsTest, UserSetupCancelChangesNoSetting) {
  SetSettingInt(cfgAutoSaveMinutes, 5);
  SetSettingStr(cfgTimberDataFile, "DEFAULT");
  testui::OnModal([](QWidget* d) {
    Child<QSpinBox>(d, "epAutoSave")->setValue(11);
    Child<QLineEdit>(d, "afneTimFile")->setText("/nowhere/timber.dta");
    Press(d, "btCancel");
  });
  Trigger("mngUserSetup");
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 5);
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  // The settings are still written before and after the dialog.
  EXPECT_EQ(UserIni("AutoSave"), "5");
  // Cancel drops the edits here without asking, unlike the document list, which asks before losing
  // changes.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigDialogsTest, TextsOfTheTileCountAndTheUserIniNameAreReadAsTheyAreStored) {
  struct Case {
    const char* tile;
    int stored;
  };
  // Text that is not a whole number is stored as 0; the digit in "x4" is not picked out.
  for (Case c : {Case{"7", 7}, Case{"12", 12}, Case{"x4", 0}}) {
    TSetupDlg dlg;
    // The dialog is never shown: Fill loads the settings into the controls and Store, called
    // directly in place of OK, writes them back.
    dlg.Fill();
    dlg.coTileCount->setCurrentText(c.tile);
    dlg.Store();
    EXPECT_EQ(GetSettingInt(cfgTileCount), c.stored) << c.tile;
  }
}

TEST_F(ConfigDialogsTest, ANonAdministratorCannotChangeTheProgramSettingsFile) {
  // The check has to be in place before the dialog is filled. A second dialog is made for the
  // administrator's case, so each one sees a single answer throughout.
  SetIniAdminCheck([] { return false; });
  TSetupDlg dlg;
  dlg.Fill();
  EXPECT_FALSE(dlg.afneMasterINIFile->isEnabled());
  EXPECT_FALSE(dlg.btRegExt->isEnabled());
  EXPECT_EQ(dlg.afneMasterINIFile->toolTip(),
            "You need to have Administrator\nprivileges to change this entry");
  SetIniAdminCheck([] { return true; });
  TSetupDlg admin;
  admin.Fill();
  EXPECT_TRUE(admin.afneMasterINIFile->isEnabled());
  EXPECT_TRUE(admin.btRegExt->isEnabled());
  // The check outlives this test, so it is taken out again.
  SetIniAdminCheck(nullptr);
}

TEST_F(ConfigDialogsTest, TheIniViewShowsBothSectionsSortedInWindow20) {
  TNxaIniFile ini(UserIniPath());
  // Zeta is saved before Alpha on purpose: only sorting can put Alpha first in the view.
  ini.SaveString("Lintora", "Zeta", "1");
  ini.SaveString("Lintora", "Alpha", "2");
  ini.SaveString("Nxa", "Key", "3");
  ini.UpdateFile();
  std::vector<TReportWindow> shown;
  // The hook takes the place of the report window and keeps a copy of each report. It holds a
  // reference to the local vector, so it must be cleared before the test returns.
  ShowReportWindow = [&shown](const TReportWindow& r) { shown.push_back(r); };
  TSetupDlg dlg;
  dlg.Fill();
  dlg.View(dlg.afneUserINIFile);
  ShowReportWindow = nullptr;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].WinNo, 20);
  EXPECT_EQ(shown[0].Caption, "Current user INI file " + UserIniPath());
  const auto& p = shown[0].PlainLines;
  // Gives the position of a line in the report; a line that is absent gets p.size(), which is past
  // every real position.
  auto at = [&p](const std::string& s) { return std::find(p.begin(), p.end(), s) - p.begin(); };
  EXPECT_LT(at("[Nxa]"), at("Key=3"));
  EXPECT_LT(at("[Lintora]"), at("Alpha=2"));
  EXPECT_LT(at("Alpha=2"), at("Zeta=1"));
}

// ---------------------------------------------------------------- colours

TEST_F(ConfigDialogsTest, WindowColoursOKStoresTheKindsFlashAndTabColours) {
  SetSettingColor(cfgHintColourFrom, 0);
  SetSettingColor(cfgHintColourTo, 0);
  testui::OnModal([](QWidget* d) {
    // The cast is unchecked and holds only because acConfigColors opens this type of dialog.
    auto* dlg = static_cast<TWinColorDialog*>(d);
    // Both hint colours black: they open as the defaults.
    EXPECT_EQ(dlg->acsHint1->Colour(), 0xC0C0C0);
    EXPECT_EQ(dlg->acsHint2->Colour(), 0xFFFFFF);
    Child<TColourSelector>(d, "acsRCBeam")->Choose(5, 0x123456);
    dlg->acsFlash1->Choose(3, 0x00AA00);
    // The selector acts on the tab that is current, so the tab is changed first: the colour chosen
    // next ends up in cfgTabColour2.
    dlg->pcTabColours->setCurrentIndex(2);
    dlg->acsTabs->Choose(4, 0x445566);
    Press(d, "btOK");
  });
  Trigger("acConfigColors");
  EXPECT_EQ(GetSettingColor(cfgWinColourRCBeams), 0x123456);
  EXPECT_EQ(GetSettingColor(cfgWinColourFlashFrom), 0x00AA00);
  EXPECT_EQ(GetSettingColor(cfgWinColour35), 0x00AA00);  // the flash start goes to window colour 35 too
  EXPECT_EQ(GetSettingColor(cfgFlashColour), 0x00AA00);
  EXPECT_EQ(GetSettingColor(cfgTabColour2), 0x445566);
  // Colours are written to the ini file as decimal numbers: 0x123456 is stored as 1193046.
  EXPECT_EQ(UserIni("Colour 39"), std::to_string(0x123456));
  EXPECT_EQ(UserIni("Tab colour 2"), std::to_string(0x445566));
}

TEST_F(ConfigDialogsTest, WindowColoursCancelChangesNothing) {
  // The value is read rather than assumed, so the test holds whatever the default colour is.
  const TColor before = GetSettingColor(cfgWinColourSteelBeams);
  testui::OnModal([](QWidget* d) {
    Child<TColourSelector>(d, "acsStlBeam")->Choose(2, 0x010203);
    Press(d, "btCancel");
  });
  Trigger("acConfigColors");
  EXPECT_EQ(GetSettingColor(cfgWinColourSteelBeams), before);
}

TEST_F(ConfigDialogsTest, LightDefaultsAskForDarkFontsUnlessAKindChangesAfterwards) {
  struct Case {
    bool changeAfter;
    bool darkFonts;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    // Both values are set again in each round, because the first round stores light colours and a
    // dark font. Starting from a white font makes an untouched one easy to tell from a darkened
    // one.
    SetSettingColor(cfgWinColourBeamLoads, 0x101010);
    StoreFontSetting(cfgNormalFont, platform::TFont{"Arial", 10, false, false, false, 0xFFFFFF});
    testui::OnModal([c](QWidget* d) {
      auto* dlg = static_cast<TWinColorDialog*>(d);
      dlg->btSetLightColors->click();
      EXPECT_EQ(dlg->Kinds[0]->Colour(), 0xF9E7F9);
      // Changing one kind after the light defaults calls off the dark fonts, so this round ends
      // with the font still 0xFFFFFF. The order of the two steps is what is tested.
      if (c.changeAfter) dlg->Kinds[1]->Choose(1, 0x202020);
      Press(d, "btOK");
    });
    Trigger("acConfigColors");
    platform::TFont f;
    ApplyFontSetting(cfgNormalFont, &f);
    // The dark output colours of the normal font: $501010.
    EXPECT_EQ(f.Color, c.darkFonts ? 0x501010 : 0xFFFFFF) << c.changeAfter;
  }
}

TEST_F(ConfigDialogsTest, DrawingColoursOKStoresColoursFontAndBorder) {
  StoreFontSetting(cfgConnDwgFont, platform::TFont{"Arial", 16, false, false, false, 0});
  // Stands in for the font chooser, which would otherwise wait for a user. It changes the font in
  // place, and returning true means that a font was chosen.
  TConnColorDialog::PickFont = [](platform::TFont& f) {
    f.Name = "Courier New";
    f.Size = 9;
    return true;
  };
  testui::OnModal([](QWidget* d) {
    auto* dlg = static_cast<TConnColorDialog*>(d);
    // A 16-point font opens as 14.
    EXPECT_EQ(dlg->LegendFont.Size, 14);
    dlg->btMono->click();
    dlg->btLegend->click();
    dlg->asePtrBorderWidth->setValue(3);
    Press(d, "btOK");
  });
  Trigger("acConfigConnDwgOps");
  EXPECT_EQ(GetSettingColor(cfgDwgColourSupportSection), 0x606060);
  EXPECT_EQ(GetSettingColor(cfgDwgColourNutFacet2), 0xA0A0A0);
  EXPECT_EQ(GetSettingInt(cfgConnDwgBorder), 3);
  platform::TFont f;
  ApplyFontSetting(cfgConnDwgFont, &f);
  EXPECT_EQ(f.Name, "Courier New");
  EXPECT_EQ(f.Size, 9);
  // The settings in memory were checked above; they are written out here before the ini file is
  // read.
  win->SaveWindowSettings();
  EXPECT_EQ(UserIni("ConnColour 1"), std::to_string(0x606060));
  EXPECT_EQ(UserIni("Conn dwg border"), "3");
  // PickFont is static and would stay in force for later tests.
  TConnColorDialog::PickFont = nullptr;
}

TEST_F(ConfigDialogsTest, DrawingColoursCancelKeepsTheColoursButTheFontStaysAt14) {
  StoreFontSetting(cfgConnDwgFont, platform::TFont{"Arial", 16, false, false, false, 0});
  const TColor before = GetSettingColor(cfgDwgColourWeld);
  testui::OnModal([](QWidget* d) {
    // Mono changes the colours in the dialog only; they reach the settings with OK, so Cancel
    // leaves the weld colour alone.
    static_cast<TConnColorDialog*>(d)->btMono->click();
    Press(d, "btCancel");
  });
  Trigger("acConfigConnDwgOps");
  EXPECT_EQ(GetSettingColor(cfgDwgColourWeld), before);
  platform::TFont f;
  ApplyFontSetting(cfgConnDwgFont, &f);
  // The limit of 14 is stored without OK, so cancelling does not bring the 16 back.
  EXPECT_EQ(f.Size, 14);
}

// ---------------------------------------------------------------- small dialogs

TEST_F(ConfigDialogsTest, CopyAllocationsOKStoresTheEightNames) {
  // Name 3 is not touched in the dialog: OK must write back the text it was opened with rather
  // than blank it.
  SetSettingStr(cfgCopyAllocation3, "Old");
  testui::OnModal([](QWidget* d) {
    Child<QLineEdit>(d, "edAlloc1")->setText("Client");
    Child<QLineEdit>(d, "edAlloc8")->setText("File");
    Press(d, "btOK");
  });
  Trigger("acConfigCopyAllocations");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "Client");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation3), "Old");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation8), "File");
  // These names have a section of their own, which UserIni does not read, so the file is opened
  // directly.
  TMemIniFile ini(UserIniPath());
  EXPECT_EQ(ini.ReadString("Copy allocations", "Alloc 1", "<none>"), "Client");
}

TEST_F(ConfigDialogsTest, CopyAllocationsCancelKeepsTheNames) {
  SetSettingStr(cfgCopyAllocation1, "Client");
  testui::OnModal([](QWidget* d) {
    Child<QLineEdit>(d, "edAlloc1")->setText("Other");
    Press(d, "btCancel");
  });
  Trigger("acConfigCopyAllocations");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "Client");
}

TEST_F(ConfigDialogsTest, InitialsAreTypedAsCapitalsAndOfferedWithoutQuestionMarks) {
  UserInitials = "?AB?";
  SetSettingInt(cfgUserStatus, 5);
  testui::OnModal([](QWidget* d) {
    auto* ed = Child<QLineEdit>(d, "edInitials");
    EXPECT_EQ(ed->text(), "AB");
    EXPECT_TRUE(Child<QRadioButton>(d, "rbStatus2")->isChecked());  // 5 mod 3
    ed->clear();
    // Real key events are sent because the capitals are made as the keys arrive. "mcd" becomes
    // "McD", with the c left small after the M, while "jb" in the next test becomes "JB".
    QTest::keyClicks(ed, "mcd");
    EXPECT_EQ(ed->text(), "McD");
    QTest::keyClick(ed, '2');  // chooses the status, is not typed
    EXPECT_EQ(ed->text(), "McD");
    Press(d, "btOK");
  });
  Trigger("acMiscInitials");
  EXPECT_EQ(UserInitials, "McD");
  // The key 2 picks the second status, which is stored as 1 since the stored values count from 0.
  EXPECT_EQ(GetSettingInt(cfgUserStatus), 1);
  EXPECT_EQ(win->Action("acMiscInitials")->toolTip(), "Current user is McD");
}

// The help sends the user to User Setup for the initials: its Preferences
// tab reaches the initials dialog, and what is typed there is the user's.
TEST_F(ConfigDialogsTest, TheInitialsAreReachedFromTheUserSetup) {
  UserInitials = "AB";
  testui::OnModal([](QWidget* d) {
    auto* button = Child<QPushButton>(d, "btInitials");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Current user is AB");
    // The initials dialog opens on top of User Setup while btInitials is being pressed, so its
    // handler is registered inside the outer one, before that press. Control comes back here once
    // the inner dialog has closed, and then User Setup is closed too.
    testui::OnModal([](QWidget* i) {
      auto* ed = Child<QLineEdit>(i, "edInitials");
      ed->clear();
      QTest::keyClicks(ed, "jb");
      Press(i, "btOK");
    });
    Press(d, "btInitials");
    Press(d, "btOK");
  });
  Trigger("mngUserSetup");
  EXPECT_EQ(UserInitials, "JB");
  EXPECT_EQ(win->Action("acMiscInitials")->toolTip(), "Current user is JB");
}

TEST_F(ConfigDialogsTest, OKWithEmptyInitialsWarnsAndKeepsTheDialogOpen) {
  UserInitials = "JS";
  testui::OnModal([this](QWidget* d) {
    Child<QLineEdit>(d, "edInitials")->clear();
    Press(d, "btOK");
    EXPECT_TRUE(d->isVisible());
    // Fatal, because the next line indexes the list of boxes.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Text, "You must enter your initials");
    // The dialog has to be given valid initials and closed, or Trigger would not return.
    Child<QLineEdit>(d, "edInitials")->setText("KL");
    Press(d, "btOK");
  });
  Trigger("acMiscInitials");
  EXPECT_EQ(UserInitials, "KL");
}

TEST_F(ConfigDialogsTest, UserDocumentsDropRowsWithoutTitleAndCancelAsksFirst) {
  UserDocuments = {};
  testui::OnModal([](QWidget* d) {
    auto* g = Child<QTableWidget>(d, "Grid");
    // Column 1 holds the title and column 2 the file. This row has a file but no title, so it is
    // dropped and the row below it moves up to become UserDocuments[0].
    g->item(1, 2)->setText("/no/title.pdf");
    g->item(2, 1)->setText("Code");
    g->item(2, 2)->setText("https://example.org/code");
    Press(d, "btOK");
  });
  Trigger("acEditDocList");
  EXPECT_EQ(UserDocuments[0].Title, "Code");
  EXPECT_EQ(UserDocuments[0].File, "https://example.org/code");
  EXPECT_EQ(UserDocuments[1].Title, "");
  // The menu was rebuilt: its two fixed entries and the document.
  EXPECT_EQ(win->Menu("mnhDocs")->actions().size(), 3);

  // Answers are used in the order they are queued: the first Cancel gets No and stays open, the
  // second gets Yes and closes. Both must be queued before the dialog opens.
  ui.AnswerBox(platform::mrNo);
  ui.AnswerBox(platform::mrYes);
  testui::OnModal([this](QWidget* d) {
    Child<QTableWidget>(d, "Grid")->item(3, 1)->setText("More");
    Press(d, "btCancel");
    EXPECT_TRUE(d->isVisible());  // No keeps it open
    Press(d, "btCancel");
  });
  Trigger("acEditDocList");
  // Two boxes in the whole test, one for each Cancel: the OK in the first half asked nothing.
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Text, "Lose changes");
  EXPECT_EQ(UserDocuments[1].Title, "");
}

// ---------------------------------------------------------------- calculator and calendar

TEST_F(ConfigDialogsTest, TheCalculatorKeepsItsRegisterWhenClosedAndOpenedAgain) {
  Trigger("acMiscCalc");
  auto* calc = win->findChild<TCalculator*>("TCalculator");
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->windowTitle(), "CALCULATOR");
  calc->Key("bt2")->click();
  calc->Key("btMult")->click();
  calc->Key("bt3")->click();
  calc->Key("btEquals")->click();
  ASSERT_EQ(calc->lbRegister->count(), 1);
  EXPECT_EQ(calc->lbRegister->item(0)->text(), "2x3 = 6.00");
  calc->Key("sb0DP")->click();
  calc->close();
  // The number of decimals is kept outside the window, in CalculatorSettings, and is still there
  // after closing.
  EXPECT_EQ(CalculatorSettings.DP, 0);
  Trigger("acMiscCalc");
  // The same pointer comes back: closing only hides the calculator, and the command shows it
  // again. That is why its register survives and why calc may still be used after close().
  EXPECT_EQ(win->findChild<TCalculator*>("TCalculator"), calc);
  EXPECT_TRUE(calc->isVisible());
  EXPECT_EQ(calc->lbRegister->count(), 1);
  // Typing S inserts the sine, Enter works it out.
  calc->Key("sb2DP")->click();
  // One key puts in the whole word, so S followed by 30 gives "sin30". The result of 0.50 shows
  // that the angle is taken in degrees.
  QTest::keyClick(calc->Expr, 'S');
  QTest::keyClicks(calc->Expr, "30");
  EXPECT_EQ(calc->Expr->text(), "sin30");
  QTest::keyClick(calc->Expr, Qt::Key_Return);
  EXPECT_EQ(calc->lbRegister->item(1)->text(), "sin30 = 0.50");
  calc->close();
}

TEST_F(ConfigDialogsTest, EachCalendarCommandOpensAFurtherWindowThatPagesByMonthAndYear) {
  Trigger("acMiscCalendar");
  Trigger("acMiscCalendar");
  // Each command makes a new window, unlike the calculator, which is reused.
  const auto cals = win->findChildren<TCal*>();
  ASSERT_EQ(cals.size(), 2);
  TCal* c = cals[0];
  // December is chosen so that one step forward must also carry the year, from 12/2026 to 1/2027.
  // Ctrl+PageUp then goes back a whole year and keeps the month, giving January 2026.
  c->Calendar1->setCurrentPage(2026, 12);
  c->sbNextMonth->click();
  EXPECT_EQ(c->Calendar1->monthShown(), 1);
  EXPECT_EQ(c->Calendar1->yearShown(), 2027);
  QTest::keyClick(c, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(c->Calendar1->yearShown(), 2026);
  // The expected title is built with the locale in use, so the test does not depend on English
  // month names.
  EXPECT_EQ(c->windowTitle(), QLocale().toString(QDate(2026, 1, 1), "MMMM yyyy"));
  for (TCal* w : cals) w->close();
}

}  // namespace
