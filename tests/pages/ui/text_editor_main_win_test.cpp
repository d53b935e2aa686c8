// The text editor in the running main window. After Cancel to "Text has
// changed", Cut, Move and File Close leave the project as it was; when pages
// go by another way the editor keeps to its page by its unique id, and closes
// once its page has gone rather than write into freed memory or another page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "pages/text_page.h"
#include "pages/ui/main_win_pages.h"
#include "pages/ui/text_editor.h"
#include "platform/user_interaction.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

class TextEditorMainWin : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterPagesWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    if (TTextEditor* ed = Editor()) {
      ed->SetTextChanged(false);
      ed->close();
    }
    testenv::SettleEvents();
    win.reset();
    for (TItemTypes k : {UTP, PTP, ScriptPage, OLE}) UnregisterItemClass(k);
    ClearMainWinParts();
  }
  static TTextEditor* Editor() {
    return qobject_cast<TTextEditor*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDTEXTEDITOR)));
  }
  static std::vector<std::string> Text(TBaseItem* Page) {
    return dynamic_cast<TTextPage*>(Page)->CoreText.Lines();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(TextEditorMainWin, ACancelledCloseStopsTheCommandAndTheEditorKeepsToItsPage) {
  TItemList& list = ItemListInstance();
  TBaseItem* pages[3];
  for (TBaseItem*& p : pages) {
    p = list.CreateItem(PTP);
    ASSERT_NE(p, nullptr);
    dynamic_cast<TTextPage*>(p)->CoreText.Add("page " + std::to_string(p->Id()));
  }
  EditTextPage("", pages[1]->Id());
  testenv::SettleEvents();
  TTextEditor* ed = Editor();
  ASSERT_NE(ed, nullptr);
  ed->Memo1->setPlainText("edited b");

  const struct {
    const char* Name;
    std::function<void()> Run;
  } commands[] = {
      {"Cut", [this] { win->Target().Send(WM_APP_CUTITEM, 1); }},
      {"Move up", [this] { win->Target().Send(WM_APP_MOVEITEMUP, 1); }},
      {"Move down", [this] { win->Target().Send(WM_APP_MOVEITEMDOWN, 1); }},
      {"Close", [this] { win->Project().FileCloseProject(); }},
      {"New", [this] { win->Project().FileNew(); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.Name);
    ui.taskDialogs.clear();
    ui.AnswerBox(platform::mrCancel);
    c.Run();
    testenv::SettleEvents();
    ASSERT_EQ(ui.taskDialogs.size(), 1u);
    EXPECT_EQ(ui.taskDialogs[0].Text, "Text has changed");
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Items(i), pages[i]);
    EXPECT_EQ(Editor(), ed);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_TRUE(ed->TextChanged());
  }

  // Page a goes without asking the editor: b becomes item 1, c item 2.
  list.FreeAndDelete(0);
  list.Renumber();
  testenv::SettleEvents();
  ASSERT_EQ(pages[1]->Id(), 1);
  EXPECT_EQ(ed->ItemId(), 1);
  EXPECT_EQ(ed->windowTitle(), "ITEM 1 PROJECT TEXT");
  QTest::mouseClick(ed->btApply, Qt::LeftButton);
  EXPECT_EQ(Text(pages[1]), std::vector<std::string>{"edited b"});
  EXPECT_EQ(Text(pages[2]), std::vector<std::string>{"page 3"});

  // Then b goes: the editor closes without a question and c keeps its text.
  ed->Memo1->setPlainText("edited again");
  const QPointer<TTextEditor> open = ed;
  ui.taskDialogs.clear();
  list.FreeAndDelete(0);
  list.Renumber();
  testenv::SettleEvents();
  EXPECT_TRUE(!open || !open->isVisible());
  EXPECT_TRUE(ui.taskDialogs.empty());
  EXPECT_EQ(Text(pages[2]), std::vector<std::string>{"page 3"});
}

// A page's window closes with the page, whatever order the pages were moved
// into first; and Edit never follows a window whose page has gone.
TEST_F(TextEditorMainWin, APageWindowGoesWithItsPageAndEditNeverReachesAPageThatWent) {
  TItemList& list = ItemListInstance();
  for (int i = 0; i < 3; ++i) {
    auto* p = dynamic_cast<TTextPage*>(list.CreateItem(PTP));
    ASSERT_NE(p, nullptr);
    p->CoreText.Add("page " + std::to_string(p->Id()));
    p->Disp(true);
  }
  testenv::SettleEvents();
  auto windowsOf = [this](TBaseItem* Item) {
    int n = 0;
    for (QWidget* f : win->ChildForms()) n += ViewerItemRef(f) == reinterpret_cast<std::uintptr_t>(Item);
    return n;
  };
  win->Target().Send(WM_APP_MOVEITEMDOWN, 0);
  testenv::SettleEvents();
  TBaseItem* third = list.Items(2);
  ASSERT_EQ(windowsOf(third), 1);
  ui.AnswerBox(platform::mrYes);  // "Cut item 3?"
  win->Target().Send(WM_APP_CUTITEM, 2);
  testenv::SettleEvents();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(windowsOf(third), 0);

  // A window that somehow outlived its page: Edit on it does nothing.
  TBaseItem* first = list.Items(0);
  QWidget* kept = nullptr;
  for (QWidget* f : win->ChildForms())
    if (ViewerItemRef(f) == reinterpret_cast<std::uintptr_t>(first)) kept = f;
  ASSERT_NE(kept, nullptr);
  SetFormTag(kept, 99990);  // out of every item's block: freeing the page leaves it open
  list.FreeAndDelete(0);
  list.Renumber();
  testenv::SettleEvents();
  const std::vector<QWidget*> forms = win->ChildForms();
  ASSERT_NE(std::find(forms.begin(), forms.end(), kept), forms.end());
  for (QMdiSubWindow* sub : win->MdiArea()->subWindowList())
    if (sub->widget() == kept) win->MdiArea()->setActiveSubWindow(sub);
  ASSERT_EQ(win->ActiveChild(), kept);
  testenv::SettleEvents();
  win->Action("acItemEdit")->trigger();
  testenv::SettleEvents();
  EXPECT_EQ(Editor(), nullptr);
}

}  // namespace
