#include "model/item_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "model/calc_item.h"
#include "model/kept_item.h"
#include "model_test_support.h"

using namespace modeltest;

namespace {

class ItemList : public ModelTest {};

// Ended by exit() from inside its event loop (Qt's display connection ends the
// program so when the display goes away), the program does not free its items
// with its statics: their windows would be closed after Qt has torn down what
// closing a window needs (a splice's sheet crashed the program there). Here an
// item freed then ends the process with a code of its own.
TEST(ItemListAtExit, TheItemsAreNotFreedWithTheProgramsStatics) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct FreedAtExit : TBaseItem {
    FreedAtExit(TItemTypes Kind, int Id, int WinNo, TWinOps Ops) : TBaseItem(Kind, Id, WinNo, Ops) {}
    ~FreedAtExit() override { std::_Exit(9); }
  };
  EXPECT_EXIT(
      {
        RegisterItemClass(whStlBeam, [](TItemTypes Kind, int Id, int WinNo, TWinOps Ops) {
          return std::unique_ptr<TBaseItem>(std::make_unique<FreedAtExit>(Kind, Id, WinNo, Ops));
        });
        ItemListInstance().CreateItem(whStlBeam);
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST_F(ItemList, NewItemsTakeNumbersAndWindowBlocksInTurn) {
  TItemList& list = ItemListInstance();
  EXPECT_EQ(&list, &ItemListInstance());
  TBaseItem* a = list.CreateItem(whStlBeam);
  TBaseItem* b = list.CreateItem(whStlCol);
  TBaseItem* c = list.CreateItem(EPSplice);  // no class built yet: kept
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Id(), 1);
  EXPECT_EQ(a->WinNo(), 120);
  EXPECT_EQ(b->Id(), 2);
  EXPECT_EQ(b->WinNo(), 140);
  EXPECT_EQ(c->Id(), 3);
  EXPECT_EQ(c->WinNo(), 167);  // a stand-alone splice: block + 7
  EXPECT_EQ(c->WinCloseOp, woSplice);
  EXPECT_NE(dynamic_cast<TKeptItem*>(c), nullptr);
  EXPECT_NE(dynamic_cast<TTestBeam*>(a), nullptr);
  EXPECT_TRUE(a->LinksSet());
  EXPECT_EQ(a->WinCloseOp, woLoads);
  EXPECT_EQ(b->WinCloseOp, woStanch);
  EXPECT_EQ(ProjectItemCount(), 3);

  // Kinds that make no item use no number and no window block.
  for (TItemTypes k : {Nul, WebHole, Conn, BeamFPSplice, BeamEPSplice})
    EXPECT_EQ(list.CreateItem(k), nullptr);
  EXPECT_EQ(ItemIdCounter, 3);
  EXPECT_EQ(list.CreateItem(whTimPost)->WinNo(), 180);

  platform::ProcessMessages();
  EXPECT_EQ(form.Count(WM_APP_PROJECTCHANGED), 9);
  EXPECT_EQ(form.Count(WM_APP_PRJMGRUPDATE), 9);
  // While a file is read the project manager is not told.
  ProjectLoading = true;
  list.CreateItem(whStlBeam);
  platform::ProcessMessages();
  EXPECT_EQ(form.Count(WM_APP_PRJMGRUPDATE), 9);
  EXPECT_EQ(form.Count(WM_APP_PROJECTCHANGED), 10);
}

TEST_F(ItemList, FindingItems) {
  TItemList& list = ItemListInstance();
  EXPECT_EQ(list.ItemWithWinNo(167), nullptr);  // empty list
  list.CreateItem(whLdOnlyBeam);
  list.CreateItem(whStlBeam);
  TBaseItem* splice = list.CreateItem(FPSplice);  // 167
  EXPECT_EQ(list.ItemWithWinNo(167), splice);
  EXPECT_EQ(list.ItemWithWinNo(160), splice);
  EXPECT_EQ(list.ItemWithWinNo(179), splice);
  EXPECT_EQ(list.ItemWithWinNo(-167), splice);
  EXPECT_EQ(list.ItemWithWinNo(99), nullptr);
  EXPECT_EQ(list.ItemWithWinNo(125), list.Items(0));
  EXPECT_EQ(list.ItemWithWinNo(500), nullptr);
  EXPECT_EQ(ItemId(2), list.Items(1));
  EXPECT_EQ(ItemId(9), nullptr);
  EXPECT_EQ(ItemId(0), nullptr);
  EXPECT_EQ(list.GetItem(-1), nullptr);
  EXPECT_EQ(list.ItemAt(3), nullptr);
  EXPECT_EQ(list.FirstBeam(), list.Items(0));
  EXPECT_TRUE(ui.boxes.empty());
}

// Until the list is numbered again after a delete, ids no longer match their
// places: each is still found, and a deleted one is not.
TEST_F(ItemList, FindingItemsByIdAfterADelete) {
  TItemList& list = ItemListInstance();
  list.CreateItem(whLdOnlyBeam);
  list.CreateItem(whLdOnlyBeam);
  list.CreateItem(whLdOnlyBeam);
  TBaseItem* second = list.Items(1);
  TBaseItem* third = list.Items(2);
  list.FreeAndDelete(0);
  ASSERT_EQ(list.Count(), 2);
  ASSERT_EQ(second->Id(), 2);
  EXPECT_EQ(ItemId(1), nullptr);
  EXPECT_EQ(ItemId(2), second);
  EXPECT_EQ(ItemId(3), third);
}

TEST_F(ItemList, CutIsRefusedWhileALaterItemRefersToTheItem) {
  TItemList& list = ItemListInstance();
  AddBeam(whStlBeam, "B1");
  AddBeam(whStlBeam, "B2");
  TTestBeam* b3 = AddBeam(whStlBeam, "B3");
  TTestBeam* b4 = AddBeam(whStlBeam, "B4");
  b3->BFFrom = 2;
  b4->BFFrom = 2;
  list.CutItem(1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Cannot cut item 2");
  EXPECT_EQ(ui.boxes[0].Text,
            "This item cannot currently be removed from this project as it is referenced by item(s) 3, 4 "
            "(B/F loads and/or connections)");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(ItemClipboard.ClipItem, nullptr);
}

TEST_F(ItemList, CutThenPasteTwiceAppendsFreshCopies) {
  TItemList& list = ItemListInstance();
  AddBeam(whStlBeam, "B1");
  TTestBeam* b2 = AddBeam(whTimBeam, "Lintel over door");
  AddBeam(whStlBeam, "B3");
  b2->Span = 2.4f;
  const int cutUid = b2->UniqueId();
  list.CutItem(1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(1)->Id(), 2);  // item 3 closed the gap
  ASSERT_NE(ItemClipboard.ClipItem, nullptr);
  EXPECT_EQ(ItemClipboard.ClipKind, whTimBeam);
  EXPECT_EQ(ItemClipboard.ClipDesc, " Lintel over door");
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes[0].Line1, "2: Lintel over door copied");

  const int winBefore = WinNoCounter;
  list.PasteItem();
  list.PasteItem();
  ASSERT_EQ(list.Count(), 4);
  auto* p3 = dynamic_cast<TTestBeam*>(list.Items(2));
  auto* p4 = dynamic_cast<TTestBeam*>(list.Items(3));
  ASSERT_TRUE(p3 && p4);
  EXPECT_EQ(p3->Id(), 3);
  EXPECT_EQ(p4->Id(), 4);
  EXPECT_EQ(p3->What(), whTimBeam);
  EXPECT_EQ(p3->Span, 2.4f);
  EXPECT_NE(p3->UniqueId(), cutUid);
  EXPECT_NE(p3->UniqueId(), p4->UniqueId());
  EXPECT_GT(p3->WinNo(), winBefore);
  EXPECT_NE(p3->WinNo() / 20, p4->WinNo() / 20);
  EXPECT_EQ(p3->dispCount, 1);
  EXPECT_FALSE(p3->IsNew);
  EXPECT_NE(ItemClipboard.ClipItem, nullptr);  // the clipboard keeps its item
  EXPECT_EQ(ui.flashes.back().Line1, "Item pasted");
  EXPECT_TRUE(ui.boxes.empty());

  // The clipboard survives emptying the project; an empty clipboard pastes nothing.
  list.ZapItems();
  list.PasteItem();
  EXPECT_EQ(list.Count(), 1);
  InitItemClipboard();
  list.PasteItem();
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ItemList, OLEPagesAreNeitherCopiedNorCutWithoutConsent) {
  TItemList& list = ItemListInstance();
  list.CreateItem(OLE);
  list.CopyItem(0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Sorry");
  EXPECT_EQ(ui.boxes[0].CountdownSec, 10);
  EXPECT_EQ(ItemClipboard.ClipItem, nullptr);

  ui.AnswerBox(platform::mrNo);
  list.CutItem(0);
  EXPECT_EQ(ui.boxes.back().Title, "Delete item 1?");
  EXPECT_EQ(list.Count(), 1);
  ui.AnswerBox(platform::mrYes);
  list.CutItem(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ItemClipboard.ClipItem, nullptr);
}

TEST_F(ItemList, RenumberAfterAnExchangeKeepsReferencesAndGivesNewBlocks) {
  TItemList& list = ItemListInstance();
  AddBeam(whStlBeam, "B1");
  TTestBeam* b2 = AddBeam(whStlBeam, "B2");
  TTestBeam* b3 = AddBeam(whStlBeam, "B3");
  TTestBeam* b4 = AddBeam(whStlBeam, "B4");
  b4->BFFrom = 2;  // brings forward from B2
  for (int i = 0; i < 4; ++i) list.Items(i)->Touch();
  const int oldWin2 = b2->WinNo(), oldWin3 = b3->WinNo();

  list.Exchange(1, 2);
  list.Renumber();
  EXPECT_EQ(b3->Id(), 2);
  EXPECT_EQ(b2->Id(), 3);
  EXPECT_EQ(b4->Id(), 4);
  EXPECT_EQ(b4->BFFrom, 3);  // followed B2 to its new number
  EXPECT_NE(b2->WinNo(), oldWin2);
  EXPECT_NE(b3->WinNo(), oldWin3);
  EXPECT_TRUE(b2->Edited() && b3->Edited() && b4->Edited());
  EXPECT_FALSE(list.Items(0)->Edited());
  EXPECT_EQ(list.Items(0)->WinNo(), 120);
  EXPECT_EQ(ItemIdCounter, 4);
  EXPECT_FALSE(Renumbering);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.Items(i)->Id(), i + 1);
}

TEST_F(ItemList, DuplicateUniqueIdsAreReplacedAtTheNextRenumber) {
  TItemList& list = ItemListInstance();
  TTestBeam* a = AddBeam(whStlBeam, "A");
  TTestBeam* b = AddBeam(whStlBeam, "B");
  a->SetUniqueId(4000);
  b->SetUniqueId(4000);
  list.Renumber();
  EXPECT_EQ(a->UniqueId(), 4000);
  EXPECT_NE(b->UniqueId(), 4000);
  EXPECT_GT(b->UniqueId(), 4000);

  // AssignItemIds gives every item an id and raises the counter above them
  // all, so the next new id is not one already in use.
  TTestBeam* c = AddBeam(whStlBeam, "C");
  c->SetUniqueId(0);
  UniqueIdCounter = 0;
  list.AssignItemIds();
  EXPECT_GT(c->UniqueId(), 0);
  EXPECT_NE(c->UniqueId(), a->UniqueId());
  EXPECT_NE(c->UniqueId(), b->UniqueId());
  EXPECT_GT(NewUniqueId(), b->UniqueId());
}

TEST_F(ItemList, PrintProjectListCountsTheMarkedSheets) {
  TItemList& list = ItemListInstance();
  platform::TStringList lines;
  list.BuildPrtPrjLines(lines);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"Nothing has been marked for printing", "",
                                                     "Press Alt+E or the toolbar Edit button to add items"}));

  ProjectInfo.PrtPrjIncSummary = true;
  TTestBeam* b = AddBeam(whStlBeam, "Roof beam");
  b->PrtPrjOps = 0b101;
  AddBeam(whStlBeam, "Not printed")->PrtPrjOps = 0;
  list.BuildPrtPrjLines(lines);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{
                               "The 3 sheets listed below have been marked for printing:",
                               "",
                               "<n>Press the toolbar Edit button [Alt+E] to add or remove items ",
                               "<n>Press the toolbar Print button [Ctrl+Shift+P] to print these items",
                               "",
                               "    <e>Project Summary",
                               "",
                               "1  Roof beam",
                               "    <e>Sheet 1",
                               "    <e>Sheet 4",
                           }));
  ProjectInfo.PrtPrjIncSummary = false;
  b->PrtPrjOps = 1;
  list.BuildPrtPrjLines(lines);
  EXPECT_EQ(lines[0], "The sheet listed below has been marked for printing:");
}

// An item of one sheet that also offers an option with no sheet of its own,
// as columns, connections and pages do: the option is named "N/A".
class OneNamedSheet : public TCalcItem {
public:
  using TCalcItem::TCalcItem;
  int DefPrint() override { return 2; }
  int ValidPrtOps() override { return 3; }
  std::string PrintDesc(int Op) override { return Op == 2 ? "Column" : "N/A"; }
  std::string PrjMgrLine() override { return std::to_string(Id()) + "  Column C1"; }
};

// The option of no sheet goes with the item's one sheet: one choice, listed
// once and named, however the item is marked.
TEST_F(ItemList, AnOptionWithoutASheetGoesWithTheItemsSheet) {
  RegisterItemClass(whStlCol, [](TItemTypes kind, int id, int wn, TWinOps wco) {
    return std::unique_ptr<TBaseItem>(MakeItem<OneNamedSheet>(kind, id, wn, wco));
  });
  TItemList& list = ItemListInstance();
  TBaseItem* column = list.CreateItem(whStlCol);
  ASSERT_NE(column, nullptr);
  for (int marked : {1, 2, 3}) {
    SCOPED_TRACE(marked);
    column->PrtPrjOps = marked;
    const std::vector<TSheetChoice> choices = SheetChoices(*column);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].Op, 2);
    EXPECT_EQ(choices[0].Ops, 3);
    EXPECT_EQ(choices[0].Desc, "Column");
    platform::TStringList lines;
    list.BuildPrtPrjLines(lines);
    EXPECT_EQ(lines[0], "The sheet listed below has been marked for printing:");
    EXPECT_EQ(lines.Lines().back(), "    <e>Column");
  }
}

TEST_F(ItemList, PrintProjectListIsShownThroughTheWindowsSide) {
  struct Windows : TItemWindows {
    void ShowPrintProjectList(const platform::TStringList& l, bool create) override {
      shown = l.Lines();
      created = create;
    }
    std::vector<std::string> shown;
    bool created = false;
  } windows;
  InstallItemWindows(&windows);
  TItemList& list = ItemListInstance();
  list.RefreshPrtPrjList();  // window 17 not open: nothing
  EXPECT_TRUE(windows.shown.empty());
  list.ShowPrtPrjList();
  EXPECT_TRUE(windows.created);
  EXPECT_EQ(NextViewerRect, (TViewerRect{20, 20, 960, 710}));
  form.openWindows.insert(WinNoPrintProject);
  windows.shown.clear();
  AddBeam(whStlBeam, "New");  // creating refreshes the open list
  EXPECT_FALSE(windows.created);
  EXPECT_FALSE(windows.shown.empty());
  InstallItemWindows(nullptr);
}

TEST_F(ItemList, ProjectSummary) {
  TItemList& list = ItemListInstance();
  ProjectInfo.Field = {"1 High St", "Extension", "", "J123"};
  SetSettingStr(cfgProjectFieldName3, "");
  platform::TStringList ts;
  list.AddSummaryLines(ts);
  EXPECT_EQ(ts.Lines(), (std::vector<std::string>{"<h>Lintora Project Summary", "", "Site address: 1 High St",
                                                  "Job: Extension", "Job number: J123", "", "<e>ITEMS:", "",
                                                  "No items yet added"}));
  AddBeam(whStlBeam, "B1");
  ts.Clear();
  list.AddSummaryLines(ts);
  const auto l = ts.Lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(l.end() - 3, l.end())),
            (std::vector<std::string>{"!4,7,10", "!1  B1", "<\xC2\xA8>"}));
}

// B2 changes: B4 brings forward from B2 and B5 from B4, so those three are
// refreshed, once each; B1 and B3 stay as they were.
TEST_F(ItemList, RefreshDependantsRefreshesTheChangedItemAndItsUsersOnly) {
  TItemList& list = ItemListInstance();
  TTestBeam* b[5];
  for (int i = 0; i < 5; ++i) b[i] = AddBeam(whStlBeam, "B" + std::to_string(i + 1));
  b[3]->BFFrom = 2;
  b[4]->BFFrom = 4;
  for (int i = 0; i < 5; ++i) {
    b[i]->Touch();
    form.openWindows.insert(b[i]->WinNo());
  }
  EXPECT_EQ(list.DependantPositions(2), (std::vector<int>{1, 3, 4}));
  list.RefreshDependants(2);
  for (int i : {0, 2}) {
    EXPECT_FALSE(b[i]->Edited()) << i;
    EXPECT_EQ(b[i]->dispCount, 0) << i;
  }
  for (int i : {1, 3, 4}) {
    EXPECT_TRUE(b[i]->Edited()) << i;
    EXPECT_EQ(b[i]->dispCount, 1) << i;
  }
  // An item with no window is marked and left to be worked out when shown.
  form.openWindows.erase(b[4]->WinNo());
  list.RefreshDependants(4);
  EXPECT_EQ(b[3]->dispCount, 2);
  EXPECT_EQ(b[4]->dispCount, 1);
  EXPECT_TRUE(b[4]->Edited());
  EXPECT_TRUE(list.DependantPositions(99).empty());
}

// Apply on B1: its own sheet is worked out and painted before any item that
// brings forward from it is worked out; then the users with a window open
// (B3, B5), then those without (B2, B4), each in list order.
TEST_F(ItemList, RefreshDependantsShowsTheEditedItemFirstThenTheUsersOnScreen) {
  struct Windows : TItemWindows {
    void PaintNow(int WinNo) override { log->push_back("paint " + std::to_string(WinNo)); }
    std::vector<std::string>* log = nullptr;
  } windows;
  std::vector<std::string> log;
  windows.log = &log;
  InstallItemWindows(&windows);
  TItemList& list = ItemListInstance();
  TTestBeam* b[5];
  for (int i = 0; i < 5; ++i) {
    b[i] = AddBeam(whStlBeam, "B" + std::to_string(i + 1));
    b[i]->workLog = &log;
  }
  b[1]->BFFrom = 1;
  b[2]->BFFrom = 1;
  b[3]->BFFrom = 2;
  b[4]->BFFrom = 3;
  for (int i : {0, 2, 4}) form.openWindows.insert(b[i]->WinNo());
  for (TTestBeam* x : b) x->Touch();
  log.clear();
  list.RefreshDependants(1);
  EXPECT_EQ(log, (std::vector<std::string>{"refresh 1", "paint " + std::to_string(b[0]->WinNo()), "refresh 3",
                                           "refresh 5", "refresh 2", "refresh 4"}));
  InstallItemWindows(nullptr);
}

// After an open: an item that works itself out when asked is refreshed only
// with a window open; any other is refreshed as before.
TEST_F(ItemList, RefreshShownLeavesClosedItemsThatWorkThemselvesOut) {
  TItemList& list = ItemListInstance();
  TTestBeam* lazyClosed = AddBeam(whStlBeam, "B1");
  TTestBeam* lazyOpen = AddBeam(whStlBeam, "B2");
  TTestBeam* plainClosed = AddBeam(whStlBeam, "B3");
  lazyClosed->WorksWhenAsked = lazyOpen->WorksWhenAsked = true;
  // A window of the block other than the first counts as open.
  form.openWindows.insert(lazyOpen->WinNo() + 7);
  list.RefreshShown();
  EXPECT_EQ(lazyClosed->refreshCount, 0);
  EXPECT_EQ(lazyOpen->refreshCount, 1);
  EXPECT_EQ(plainClosed->refreshCount, 1);
}

TEST_F(ItemList, ZapItemsEmptiesTheProjectAndStartsTheBlocksAgain) {
  TItemList& list = ItemListInstance();
  AddBeam(whStlBeam, "B1");
  list.UserNotes.Add("keep me");
  ProjectInfo.Field[0] = "kept";
  const int uidCounter = UniqueIdCounter;
  list.ZapItems();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ItemIdCounter, 0);
  EXPECT_EQ(WinNoCounter, 100);
  EXPECT_EQ(list.UserNotes.Count(), 1);
  EXPECT_EQ(ProjectInfo.Field[0], "kept");
  EXPECT_EQ(UniqueIdCounter, uidCounter);
  // The summary and the print-project list are closed.
  bool closed17 = false, closed18 = false;
  for (auto [tag, win] : form.closed) {
    closed17 |= win == 17;
    closed18 |= win == 18;
  }
  EXPECT_TRUE(closed17 && closed18);
  EXPECT_EQ(list.CreateItem(whStlBeam)->WinNo(), 120);
}

TEST_F(ItemList, LaterSubsystemsRegisterTheirClasses) {
  UnregisterItemClass(whStlCol);
  TItemList& list = ItemListInstance();
  EXPECT_NE(dynamic_cast<TKeptItem*>(list.CreateItem(whStlCol)), nullptr);
  struct TPost : TBaseItem {
    using TBaseItem::TBaseItem;
  };
  TItemTypes madeKind = Nul;
  TWinOps madeWco = woUnknown;
  RegisterItemClass(whTimPost, [&](TItemTypes k, int id, int wn, TWinOps wco) {
    madeKind = k;
    madeWco = wco;
    return std::unique_ptr<TBaseItem>(MakeItem<TPost>(k, id, wn, wco));
  });
  EXPECT_TRUE(ItemClassRegistered(whTimPost));
  TBaseItem* post = list.CreateItem(whTimPost);
  EXPECT_NE(dynamic_cast<TPost*>(post), nullptr);
  EXPECT_EQ(madeKind, whTimPost);
  EXPECT_EQ(madeWco, woPost);
}

TEST_F(ItemList, FreeOnCloseFreesEverything) {
  ItemListInstance().CreateItem(whStlBeam);
  ItemsFreeOnClose();
  EXPECT_EQ(ProjectItemCount(), 0);
  EXPECT_EQ(ItemId(1), nullptr);
}

}  // namespace
