// The beam editor keeps to its beam when the items are renumbered: it takes
// the beam's new number when told, and never writes into the item that took
// its old number. It also answers the section refresh and the focus request.

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "beam_editor_test_support.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "model/item_list.h"

namespace {

using editortest::EditorFixture;

class EditorFollowsItsBeam : public EditorFixture {
protected:
  // Beams 1, 2 and 3; the editor on Edited with Text typed on its steel page.
  void Setup(int Edited, const std::string& Text) {
    RegisterStandIns();
    MakeEditor();
    for (const char* loc : {"B1", "B2", "B3"}) beams.push_back(AddBeam(6, loc, {}, whStlBeam));
    ASSERT_TRUE(dlg->SetItemId(Edited));
    dlg->ChooseTab(1);
    ASSERT_EQ(dlg->PageShown(), bepSteel);
    StandIn(bepSteel)->Type(Text);
  }
  // Beams 2 and 3 change places: beam "B2" becomes item 3, "B3" item 2.
  static void SwapLastTwo() {
    ItemListInstance().Exchange(1, 2);
    ItemListInstance().Renumber();
  }
  int Notify() {
    int out = -1;
    dlg->Target.Send(WM_APP_ITEMIDCHANGED, 0, reinterpret_cast<platform::LPARAM>(&out));
    return out;
  }
  std::vector<TBeam*> beams;
};

TEST_F(EditorFollowsItsBeam, ToItsNewNumberWithItsEditsKept) {
  Setup(2, "pending");
  SwapLastTwo();
  ASSERT_EQ(beams[1]->Id(), 3);
  EXPECT_EQ(Notify(), 3);
  EXPECT_EQ(dlg->CurItemId(), 3);
  EXPECT_TRUE(dlg->windowTitle().startsWith("ITEM 3"));
  EXPECT_TRUE(Questions().empty());
  dlg->ApplyButton()->click();
  EXPECT_EQ(StoredText(3, bepSteel), "pending");
  EXPECT_EQ(StoredText(2, bepSteel), "");
}

TEST_F(EditorFollowsItsBeam, NeverWritesIntoTheItemThatTookItsNumber) {
  Setup(2, "pending");
  SwapLastTwo();
  // Not yet told: item 2 is now another beam, and it is left alone; the
  // editor finds its own beam by its unique id as it stores.
  dlg->ApplyButton()->click();
  EXPECT_EQ(StoredText(2, bepSteel), "");
  EXPECT_EQ(StoredText(3, bepSteel), "pending");
  EXPECT_EQ(dlg->CurItemId(), 3);
}

TEST_F(EditorFollowsItsBeam, ClosesWhenItsBeamWent) {
  Setup(3, "pending");
  dlg->show();
  ItemListInstance().FreeAndDelete(2);
  EXPECT_EQ(Notify(), 0);
  EXPECT_EQ(dlg->CurItemId(), 0);
  EXPECT_EQ(dlg->GetCanClose(), 1);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(Questions().empty());
}

TEST_F(EditorFollowsItsBeam, TellsTheIdAskedForAndAnswersRefreshAndFocus) {
  Setup(1, "");
  int out = -1;
  dlg->Target.Send(WM_APP_ITEMIDCHANGED, 3, reinterpret_cast<platform::LPARAM>(&out));
  EXPECT_EQ(out, 3);
  EXPECT_EQ(dlg->CurItemId(), 3);

  const int before = StandIn(bepSteel)->Gathers;
  dlg->Target.Send(WM_APP_REFRESHSECTION);
  EXPECT_EQ(StandIn(bepSteel)->Gathers, before + 1);

  dlg->Target.Send(WM_APP_FOCUSCONTROL, 0, reinterpret_cast<platform::LPARAM>(StandIn(bepSteel)->Edit));
  EXPECT_EQ(dlg->focusWidget(), StandIn(bepSteel)->Edit);
  dlg->Target.Send(WM_APP_FOCUSCONTROL, 0, 0);  // nil: nothing
  EXPECT_EQ(dlg->focusWidget(), StandIn(bepSteel)->Edit);
}

TEST_F(EditorFollowsItsBeam, TabsAreColouredUnlessTheThemeDrawsThem) {
  SetSettingBool(cfgTabsUseTheme, false);
  MakeEditor();
  EXPECT_TRUE(TabsColoured(dlg->Tabs()));
  SetSettingBool(cfgTabsUseTheme, true);
  MakeEditor();
  EXPECT_FALSE(TabsColoured(dlg->Tabs()));
}

}  // namespace
