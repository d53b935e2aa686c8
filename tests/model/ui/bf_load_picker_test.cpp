// The bring-forward load picker: its short descriptions, worked by hand from
// the project-manager lines of the items, and the dialog driven as a user
// would.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_kinds.h"
#include "model/ui/bf_load_picker.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"
#include "support/app_scope.h"
#include "support/modal.h"

namespace {

TEST(editor_bf_load_picker, DescriptionsAreCutFromTheItemsLines) {
  struct Case {
    const char* Line;
    int React;
    const char* Want;
  };
  const Case cases[] = {
      // Short: "[...]" dropped, "Beam: Test " kept whole (its last blank at 11).
      {"  1: Beam: Test [6 m.]", 2, "Beam: Test : R2"},
      // 23 characters from "Beam:" end in a blank (position 23): cut to 22,
      // "Beam: Lintel over door"; over 20 characters, so "Bm:".
      {"  3: Beam: Lintel over door [3.5 m.] 203x133x25 UKB", 1, "Bm: Lintel over door: R1"},
      // No blank after position 6: cut to 22 characters, then "Bm:".
      {"  2: Beam: Kitchenbeamoverwindowopening [4 m.]", 1, "Bm: Kitchenbeamoverw: R1"},
      // 28 characters from "Column:", last blank at 25 (> 24): "Col:".
      {"  5: Column: Stanchion to the left of door", 1, "Col: Stanchion to the lef"},
      // Last blank at 21: "Column:" stays and the 28 characters stand.
      {"  4: Column: Stanchion at gridline C4 [3 m.]", 1, "Column: Stanchion at gridlin"},
      // "post/stud:" capitalised; last blank at 27 (> 24): 24 characters.
      {"  6: Timber post/stud: Post under beam 3 [2.4 m.]", 1, "Post/stud: Post under be"},
      {"  7: Project text", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BFLoadDescription(c.Line, c.React), c.Want) << c.Line;
}

class editor_bf_load_picker_dialog : public ::testing::Test {
protected:
  void SetUp() override {
    main.On(WM_APP_LISTSUPPORTITEMS, [](platform::WPARAM w, platform::LPARAM l) {
      auto* ts = ParamToRef<platform::TStringList>(l);
      // Items 1 and 2 come before the item asking (3).
      EXPECT_EQ(w, 3u);
      ts->AddObject("  1: Beam: Test [6 m.]", reinterpret_cast<void*>(1));
      ts->AddObject("  2: Beam: Lintel over door [3.5 m.]", reinterpret_cast<void*>(2));
      return platform::LRESULT{0};
    });
    main.On(WM_APP_GETITEMKIND, [](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{1}; });
    SetMainForm(&main);
  }
  void TearDown() override { SetMainForm(nullptr); }

  testui::AppScope app;
  platform::MessageTarget main;
};

TEST_F(editor_bf_load_picker_dialog, TheChosenBeamReactionAndPositionComeBack) {
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "SELECT LOAD TO BRING FORWARD");
    ASSERT_EQ(d->ListBox1->count(), 2);
    EXPECT_EQ(d->ListBox1->currentRow(), 0);
    d->ListBox1->setCurrentRow(1);
    d->rbR2->setChecked(true);
    // From 0.00: Page Up twice and Down once.
    QTest::keyClick(d->aeFrom, Qt::Key_PageUp);
    QTest::keyClick(d->aeFrom, Qt::Key_PageUp);
    QTest::keyClick(d->aeFrom, Qt::Key_Down);
    EXPECT_EQ(d->aeFrom->text(), "1.90");
    // A position typed with its unit steps as that length (it stepped the
    // number before the unit: "2.5m" went to 2.60 by chance, "250cm" to
    // 250.10); one that is no length is left as typed, not stepped from 0.
    d->aeFrom->setText("250cm");
    QTest::keyClick(d->aeFrom, Qt::Key_Up);
    EXPECT_EQ(d->aeFrom->text(), "2.60");
    d->aeFrom->setText("abc");
    QTest::keyClick(d->aeFrom, Qt::Key_Up);
    EXPECT_EQ(d->aeFrom->text(), "abc");
    d->aeFrom->setText("1.90");
    d->btOK->click();
  });
  int id = -1, react = -1;
  std::string from = "0", desc = "old";
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(react, 2);
  EXPECT_EQ(from, "1.90");
  // As the table above: 22 characters, then "Bm:".
  EXPECT_EQ(desc, "Bm: Lintel over door: R2");
}

// The position box is named by its label, which Alt and its letter reach,
// and the list opens wide enough to show each item's line whole.
TEST_F(editor_bf_load_picker_dialog, ThePositionIsLabelledAndTheLinesAreReadWhole) {
  main.On(WM_APP_LISTSUPPORTITEMS, [](platform::WPARAM, platform::LPARAM l) {
    auto* ts = ParamToRef<platform::TStringList>(l);
    ts->AddObject(
        "  1: Beam: Ridge beam over the landing, the stair well and bedroom 3 [5.2 m.] 115x405 GL24h Glulam",
        reinterpret_cast<void*>(1));
    ts->AddObject("  2: Timber post/stud: Post under ridge beam R1 [2.4 m.] 2No 47x150 C24",
                  reinterpret_cast<void*>(2));
    return platform::LRESULT{0};
  });
  bool looked = false;
  testui::OnModal([&looked](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->lbFrom, nullptr);
    EXPECT_TRUE(d->lbFrom->isVisible());
    EXPECT_EQ(d->lbFrom->buddy(), d->aeFrom);
    EXPECT_EQ(d->lbFrom->text().remove('&'), "Position on this member (m):");
    QListWidget* list = d->ListBox1;
    for (int i = 0; i < list->count(); ++i) {
      const int text = list->fontMetrics().horizontalAdvance(list->item(i)->text());
      EXPECT_LE(list->visualItemRect(list->item(i)).left() + text, list->viewport()->width())
          << list->item(i)->text().toStdString();
    }
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d, 60000));
    QTest::keyClick(d, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(d->aeFrom->hasFocus());
    looked = true;
    d->btCancel->click();
  });
  int id = -1, react = -1;
  std::string from = "0", desc;
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_TRUE(looked);
  EXPECT_EQ(id, 0);

  // Where no position is asked its label goes with its box.
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->lbFrom->isVisible());
    d->btCancel->click();
  });
  from = "N/A";
  SelectBFLoad(3, id, react, from, desc);
}

TEST_F(editor_bf_load_picker_dialog, WithoutAPositionTheEditIsHiddenAndCancelChangesNothing) {
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->aeFrom->isVisible());
    d->btOK->click();
  });
  int id = -1, react = -1;
  std::string from = "N/A", desc = "old";
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(react, 1);
  EXPECT_EQ(from, "N/A");
  EXPECT_EQ(desc, "Beam: Test : R1");

  testui::OnModal([](QWidget* w) { qobject_cast<TBFBeamDialog*>(w)->btCancel->click(); });
  from = "2.5";
  desc = "kept";
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(react, 0);
  EXPECT_EQ(from, "2.5");
  EXPECT_EQ(desc, "kept");
}

}  // namespace

namespace {

TEST_F(editor_bf_load_picker_dialog, AStanchionGivesItsOneReactionWhateverTheGroupShowed) {
  // Item 2 is a stanchion: it has one load to give.
  main.On(WM_APP_GETITEMKIND, [](platform::WPARAM w, platform::LPARAM) {
    return platform::LRESULT{w == 2 ? whStlCol : whLdOnlyBeam};
  });
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->rbR2->setChecked(true);
    d->ListBox1->setCurrentRow(1);
    EXPECT_FALSE(d->rbR2->parentWidget()->isEnabled());
    EXPECT_TRUE(d->rbR1->isChecked());
    d->btOK->click();
  });
  int id = -1, react = -1;
  std::string from = "N/A", desc;
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(react, 1);
}

}  // namespace

// A concrete beam has two reactions like any beam: R2 can be chosen.
TEST_F(editor_bf_load_picker_dialog, AConcreteBeamsSecondReactionCanBeChosen) {
  main.On(WM_APP_GETITEMKIND, [](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{whRCBeam}; });
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->ListBox1->setCurrentRow(1);
    EXPECT_TRUE(d->rbR2->isEnabled());
    d->rbR2->setChecked(true);
    d->btOK->click();
  });
  int id = -1, react = -1;
  std::string from = "N/A", desc;
  SelectBFLoad(3, id, react, from, desc);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(react, 2);
}
