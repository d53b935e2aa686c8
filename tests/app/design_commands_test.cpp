// Commands that change an item's design outside its editor: the items that
// take that item's section or reactions follow the change at once.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <string>

#include "beam/beam.h"
#include "columns/base_column.h"
#include "connections/connection.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "platform/user_interaction.h"
#include "sections/ui/section_picker.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

// Item 1: a 6 m steel beam, 12 kN/m dead, own weight worked out from its
// section, checking a 457x191x67 UB. Item 2: a stanchion taking the beam's
// R1 on face 1. Item 3: a fin plate connection of the beam's end 1 to the
// stanchion's flange.
const char* const kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA>
 <FILE Producer="Lintora3.21" ProgramCode="Zv104" Originator="Zv3.21"></FILE>
 <PROJECT ProjectId="Jx-20261214-1" Count="3" NewBeamAutoOW="Y" DesignEquation="6.10" NoteLines="0"></PROJECT>
 <ITEM_1 ItemType="Beam" UniqueID="3001" Location="B1" Span="6.000" AutoOW="Y" Steel="Y" Timber="N" RC="N"
  Loads="1" NoteLines="0" WebOpenings="0" Splices="N">
  <LOAD_1 LoadType="U" LoadClass="G" Desc="Slab" LoadXPw1="12"></LOAD_1>
  <STEEL Grade="S275" Sections="1" Restrained="Full" CheckOrder="Check" Section="457x191x67 UB"
   ConsiderSecTypes="BC" WebCheckR1="N" WebCheckR2="N" Exposure="0:Omit" NoteLines="0"></STEEL>
 </ITEM_1>
 <ITEM_2 ItemType="Column" UniqueID="3002" Location="C1" Grade="S275" Length="4.000" LeMajor="1.0L"
  LeMinor="1.0L" C1Factor="1.000" CheckOrder="Check" Section="254x254x73 UC" ConsiderSecTypes="BC"
  Base="N" Loads="1" NoteLines="0">
  <LOAD_1 LoadActsAt="1" LoadDur="G" LoadName="B1" LoadXP="#1R1" LoadOffset="100"></LOAD_1>
 </ITEM_2>
 <ITEM_3 ItemType="Fin plate connection" UniqueID="3003" Location="B1 at C1" SupportedBeamNo="1" ReactNo="1"
  SupportNo="2" SupportSection="254x254x73 UC" SupportSectionGrade="S275" ConnectsTo="Column flange"
  PlateCleatThk="10" PlateCleatLen="250" PlateWidth="100" Bolts="3" BoltDiam="20" BoltGrade="8.8"
  BoltPitch="70" BoltOffset="60" TopBmTopConn="50" EndClearance="10" WeldSize="8" NoteLines="0"></ITEM_3>
</LINTORA>
)";

class DesignCommands : public testenv::MainWindowTest {
protected:
  void OpenProject() {
    const std::string path = home.root + "/check.zvb";
    std::ofstream(path) << kProject;
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    ASSERT_EQ(ProjectItemCount(), 3);
  }

  static void PickInChecker(const char* Section) {
    testui::OnModal([Section](QWidget* w) {
      auto* dlg = qobject_cast<TStlCheckDlg*>(w);
      ASSERT_NE(dlg, nullptr);
      const QList<QTreeWidgetItem*> found = dlg->lvSections->findItems(Section, Qt::MatchExactly, 0);
      ASSERT_EQ(found.size(), 1);
      dlg->lvSections->setCurrentItem(found.front());
      dlg->btx[0]->click();
    });
  }
};

// Own weight, kN/m = A x 0.785 kg/m per cm2 x 9.81 / 1000, the member's own:
//   457x191x67 UB (A 85.5 cm2): 0.6584; 610x229x140 UB (A 178 cm2): 1.371.
// Beam R1 dead = (12 + w) x 6 / 2: 37.98 kN before, 40.11 kN after (within
// 0.01 kN of the areas' last figure).
TEST_F(DesignCommands, SteelCheckOnABeamRefreshesTheItemsThatTakeItsResults) {
  OpenProject();
  auto* beam = dynamic_cast<TBeam*>(ItemId(1));
  auto* column = dynamic_cast<TBaseColumn*>(ItemId(2));
  auto* conn = dynamic_cast<TBaseConnect*>(ItemId(3));
  ASSERT_TRUE(beam && conn && column);
  conn->Disp(true);
  column->Disp(true);
  testenv::SettleEvents();
  EXPECT_EQ(conn->Data.SupportedSecName, "457 x 191 x 67 UB");
  EXPECT_NEAR(column->TotDeadUnf(), 37.975, 0.01);

  beam->StlDisp(doDefault);
  testenv::SettleEvents();
  PickInChecker("610 x 229 x 140 UB");
  win->Action("acItemSteelCheck")->trigger();
  testenv::SettleEvents();

  ASSERT_EQ(SteelDesignOf(beam->StlBeam())->ThisStl()->Name(), "610x229x140 UB");
  EXPECT_NEAR(beam->GetR1UnfDead(), 40.112, 0.01);
  // Without a further command: the connection's beam and the column's load.
  EXPECT_EQ(conn->Data.SupportedSecName, "610 x 229 x 140 UB");
  EXPECT_FALSE(column->Edited());
  EXPECT_NEAR(column->TotDeadUnf(), 40.112, 0.01);
}

// The members picked with the section are the user's: a number of sections
// the file gave that could not be taken ("4") is no longer kept, so that the
// beam is checked and saved with the count picked.
TEST_F(DesignCommands, SteelCheckGivesTheMembersPicked) {
  OpenProject();
  auto* beam = dynamic_cast<TBeam*>(ItemId(1));
  ASSERT_NE(beam, nullptr);
  TStlBeam* d = SteelDesignOf(beam->StlBeam());
  d->Data.Unread.Refuse("Sections", "number of sections", "4", "is outside 1 to 3");
  beam->StlDisp(doDefault);
  testenv::SettleEvents();
  PickInChecker("610 x 229 x 140 UB");
  win->Action("acItemSteelCheck")->trigger();
  testenv::SettleEvents();
  EXPECT_FALSE(d->Data.Unread.Holds("Sections"));
  EXPECT_EQ(d->NoOfSecs(), 1);
  EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle));
}

// The connection's support is the stanchion's section, whichever command
// chose it.
TEST_F(DesignCommands, SteelCheckOnAStanchionRefreshesTheConnectionsItSupports) {
  OpenProject();
  auto* column = dynamic_cast<TBaseColumn*>(ItemId(2));
  auto* conn = dynamic_cast<TBaseConnect*>(ItemId(3));
  ASSERT_TRUE(column && conn);
  conn->Disp(true);
  testenv::SettleEvents();
  EXPECT_EQ(conn->Data.SupportSecName, "254 x 254 x 73 UC");

  column->Disp(true);
  testenv::SettleEvents();
  PickInChecker("305 x 305 x 97 UC");
  win->Action("acItemSteelCheck")->trigger();
  testenv::SettleEvents();

  EXPECT_EQ(conn->Data.SupportSecName, "305 x 305 x 97 UC");
}

}  // namespace
