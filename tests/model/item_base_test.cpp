#include "model/item_base.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/markup.h"
#include "model_test_support.h"

using namespace modeltest;

namespace {

class ItemBase : public ModelTest {};

platform::TStringList Lines(std::initializer_list<const char*> lines) {
  platform::TStringList l;
  for (const char* s : lines) l.Add(s);
  return l;
}

TEST_F(ItemBase, WindowsCascadeWithTheItemNumber) {
  // Working area 1000 x 800: left = 50 x (id mod 8) + 40, top = 40 x ((id - 1) mod 4) + 32,
  // width 500, height 600.
  const struct {
    int id, left, top;
  } cases[] = {{1, 90, 32}, {9, 90, 32}, {5, 290, 32}, {2, 140, 72}, {4, 240, 152}, {8, 40, 152}};
  for (const auto& c : cases) {
    TBaseItem item(whStlBeam, c.id, 120, woLoads);
    EXPECT_EQ(item.WinRect(), platform::Bounds(c.left, c.top, 500, 600)) << "item " << c.id;
  }
  // The height is rounded to nearest, halves to even: 3 x 802 / 4 = 601.5 -> 602, 3 x 798 / 4 = 598.5 -> 598.
  form.workHeight = 802;
  EXPECT_EQ(TBaseItem(Nul, 1, 0, woUnknown).WinRect().Height(), 602);
  form.workHeight = 798;
  EXPECT_EQ(TBaseItem(Nul, 1, 0, woUnknown).WinRect().Height(), 598);
}

TEST_F(ItemBase, ItemsMadeWhileTheWorkingAreaIsHeldTakeItAsFirstAsked) {
  // Item 2 in 1000 x 800: left = 50 x 2 + 40 = 140, width 500. In 2000 x 800:
  // left = 100 x 2 + 80 = 280, width 1000.
  {
    const TWorkAreaHeld held;
    EXPECT_EQ(TBaseItem(Nul, 2, 0, woUnknown).WinRect(), platform::Bounds(140, 72, 500, 600));
    form.workWidth = 2000;
    {
      const TWorkAreaHeld inner;
      EXPECT_EQ(TBaseItem(Nul, 2, 0, woUnknown).WinRect(), platform::Bounds(140, 72, 500, 600)) << "inner";
    }
    EXPECT_EQ(TBaseItem(Nul, 2, 0, woUnknown).WinRect(), platform::Bounds(140, 72, 500, 600)) << "still held";
  }
  EXPECT_EQ(TBaseItem(Nul, 2, 0, woUnknown).WinRect(), platform::Bounds(280, 72, 1000, 600)) << "let go";
  // A new hold asks again.
  const TWorkAreaHeld again;
  form.workWidth = 1000;
  EXPECT_EQ(TBaseItem(Nul, 2, 0, woUnknown).WinRect(), platform::Bounds(140, 72, 500, 600)) << "held anew";
}

TEST_F(ItemBase, WindowArithmeticThatOverflowsRaises) {
  // H x 3 is whole-number arithmetic: above 715827882 pixels it overflows.
  EXPECT_THROW(DefaultItemWinRect(1, 1000, 800000000), platform::EIntOverflow);
  EXPECT_NO_THROW(DefaultItemWinRect(1, 1000, 700000000));
}

TEST_F(ItemBase, ConstructionCompletesThroughTheClassesOwnOperations) {
  auto beam = MakeItem<TTestBeam>(whStlBeam, 3, 160, woLoads);
  EXPECT_EQ(beam->PrtPrjOps, 5);  // the class's DefPrint
  EXPECT_EQ(beam->Id(), 3);
  EXPECT_EQ(beam->WinNo(), 160);
  EXPECT_EQ(beam->WinCloseOp, woLoads);
  EXPECT_EQ(beam->DispLines.Count(), 0);
  EXPECT_EQ(MakeItem<TBaseItem>(Nul, 1, 0, woUnknown)->PrtPrjOps, 0);
}

TEST_F(ItemBase, RenumberMovesOnlyItsOwnNumber) {
  TBaseItem item(whStlBeam, 3, 160, woLoads);
  EXPECT_FALSE(item.Renumber(3, 3));
  EXPECT_EQ(item.Id(), 3);
  EXPECT_FALSE(item.Edited());
  EXPECT_FALSE(item.Renumber(2, 7));
  EXPECT_FALSE(item.Edited());
  EXPECT_TRUE(item.Renumber(3, 7));
  EXPECT_EQ(item.Id(), 7);
  EXPECT_TRUE(item.Edited());
  item.Touch();
  EXPECT_FALSE(item.Edited());
}

struct RecordingWindows : TItemWindows {
  void SetWindowCaption(int win, const std::string& caption) override { captions.push_back({win, caption}); }
  void RetagWindow(int win, int tag) override { retags.push_back({win, tag}); }
  std::vector<std::pair<int, std::string>> captions;
  std::vector<std::pair<int, int>> retags;
};

TEST_F(ItemBase, WindowsAreFoundByNumberAndFollowTheItem) {
  RecordingWindows windows;
  InstallItemWindows(&windows);
  auto beam = MakeItem<TTestBeam>(whStlBeam, 2, 140, woLoads);

  // Closed window: no caption, no refresh, but the number still moves.
  beam->UpdateCaption();
  beam->Refresh(0);
  beam->RetagWin(200);
  EXPECT_TRUE(windows.captions.empty());
  EXPECT_EQ(beam->dispCount, 0);
  EXPECT_TRUE(windows.retags.empty());
  EXPECT_EQ(beam->WinNo(), 200);

  form.openWindows.insert(200);
  beam->UpdateCaption();
  beam->Refresh(0);
  beam->RetagWin(-200);  // the same magnitude: nothing happens
  beam->RetagWin(220);
  ASSERT_EQ(windows.captions.size(), 1u);
  EXPECT_EQ(windows.captions[0], std::make_pair(200, std::string("ITEM 2")));
  EXPECT_EQ(beam->dispCount, 1);
  ASSERT_EQ(windows.retags.size(), 1u);
  EXPECT_EQ(windows.retags[0], std::make_pair(200, 220));
  EXPECT_EQ(beam->WinNo(), 220);
  InstallItemWindows(nullptr);
}

// Items take window numbers in blocks of 20 (the first item 120 to 139, the
// next from 140). A freed item closes the whole of its own block, its RC sheet
// at +10 included (it once closed only 120 to 129); a beam's design, numbered
// inside the beam's block (the RC design at 130), closes the rest of that
// block and nothing of the next item's; a copy kept for Paste (0), and its RC
// design (10), close none of the program's own windows below 100 (the print
// list is 17).
TEST_F(ItemBase, FreeingAnItemClosesEveryWindowOfItsBlockAndNoOther) {
  struct Case {
    int WinNo, First, Last;  // closes First to Last, or nothing when Last < First
  } cases[] = {{120, 120, 139}, {130, 130, 139}, {121, 121, 139}, {139, 139, 139}, {0, 1, 0}, {10, 1, 0}};
  for (const Case& c : cases) {
    form.closed.clear();
    { TBaseItem item(whStlBeam, 1, c.WinNo, woLoads); }
    std::vector<std::pair<int, int>> expected;
    for (int w = c.First; w <= c.Last; ++w) expected.push_back({973, w});
    EXPECT_EQ(form.closed, expected) << c.WinNo;
  }
}

// Renumbered, the RC design of the beam at 120 (at 130) takes its own
// windows to the new block and leaves the next item's (140 on) where they are.
TEST_F(ItemBase, ADesignRenumberedMovesNoWindowOfTheNextItem) {
  RecordingWindows windows;
  InstallItemWindows(&windows);
  form.openWindows = {130, 131, 140, 141};
  {
    TBaseItem design(whRCBeam, 1, 130, woLoads);
    design.RetagWin(170);
    EXPECT_EQ(windows.retags, (std::vector<std::pair<int, int>>{{130, 170}, {131, 171}}));
  }
  TBaseItem design(whRCBeam, 1, 135, woLoads);
  EXPECT_FALSE(design.AnyWindowOpen()) << "140 is the next item's";
  InstallItemWindows(nullptr);
}

TEST_F(ItemBase, UniqueIdIsMadeOnFirstUseAndKept) {
  TBaseItem item(whStlBeam, 1, 120, woLoads);
  const int id = item.UniqueId();
  EXPECT_GE(id, 3001);
  EXPECT_EQ(item.UniqueId(), id);
}

TEST_F(ItemBase, BaseAnswersOfTheInterface) {
  TBaseItem item(whTimPost, 4, 180, woPost);
  EXPECT_EQ(item.GetCaption(), "ITEM 4");
  EXPECT_EQ(item.ItemName(), "Item 4");
  EXPECT_EQ(item.PrjMgrLine(), "Item 4");
  EXPECT_EQ(item.PrintDesc(1), "N/A");
  EXPECT_EQ(item.ProgramCodeStr(), "Zv100");
  EXPECT_EQ((*item.GetPrintLines(1))[0], "TBaseItem.GetPrintLines called");
  EXPECT_TRUE(item.JPEG(1, TBMPRect{100, 100})->Empty());
  EXPECT_TRUE(item.DeadLive());
  EXPECT_FALSE(item.SetVal(1, "x"));
  EXPECT_EQ(item.Notes(), nullptr);
  auto copy = item.CreateCopy();
  EXPECT_EQ(copy->What(), whTimPost);
  EXPECT_EQ(copy->Id(), 0);
  EXPECT_EQ(copy->WinNo(), 0);
  EXPECT_EQ(copy->WinCloseOp, woUnknown);
  item.AddToBoth("a");
  item.AddParaToBoth("b");
  item.AddPrintPara("c");
  EXPECT_EQ(item.DispLines.Lines(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(item.PrintLines.Lines(), (std::vector<std::string>{"a", "", "b", "", "c"}));
  item.Clear();
  EXPECT_TRUE(item.DispLines.Empty() && item.PrintLines.Empty());
  item.SetViewerPos();
  EXPECT_EQ(NextViewerRect, (TViewerRect{240, 152, 500, 600}));
}

TEST_F(ItemBase, ScriptsSeeTheStandardConstantsAndTheItemsTwoVariables) {
  struct Recorder : TScripter {
    void AddConstant(const std::string& n, const TScriptVariant& v) override { constants.push_back({n, v}); }
    void AddVariable(const std::string& n, std::string& ref) override { variables.push_back({n, &ref}); }
    std::vector<std::pair<std::string, TScriptVariant>> constants;
    std::vector<std::pair<std::string, std::string*>> variables;
  } rec;
  TBaseItem item(whStlBeam, 1, 120, woLoads);
  item.SetScripterVars(rec);
  ASSERT_EQ(rec.constants.size(), 15u);
  EXPECT_EQ(rec.constants[0].first, "ProductCode");
  EXPECT_EQ(std::get<std::string>(rec.constants[0].second), "Jx");
  EXPECT_EQ(rec.constants[1].first, "pi");
  EXPECT_DOUBLE_EQ(std::get<double>(rec.constants[1].second), 3.14159265358979323846);
  EXPECT_EQ(rec.constants[14].first, "mbYesNo");
  EXPECT_EQ(std::get<int>(rec.constants[14].second), 4);  // the message box flag for Yes and No buttons
  ASSERT_EQ(rec.variables.size(), 2u);
  *rec.variables[0].second = "My title";
  *rec.variables[1].second = "My line";
  EXPECT_EQ(item.ScriptCaption, "My title");
  EXPECT_EQ(item.ScriptPrjMgrLine, "My line");
}

TEST_F(ItemBase, TrimNotesDropsTrailingEmptyLinesOnly) {
  auto notes = Lines({"word", "", "other  ", ""});
  TrimNotes(&notes);
  EXPECT_EQ(notes.Lines(), (std::vector<std::string>{"word", "", "other"}));
  auto blank = Lines({"  ", ""});
  TrimNotes(&blank);
  EXPECT_EQ(blank.Count(), 0);
  TrimNotes(nullptr);
}

TEST_F(ItemBase, PlainNotesAreReflowedIntoParagraphs) {
  const struct {
    std::vector<std::string> notes;
    int indent;
    bool blankFirst;
    std::vector<std::string> expected;
  } cases[] = {
      // One line break joins lines; one blank line separates paragraphs.
      {{"first line", "second line", "", "fourth line"},
       0,
       false,
       {"<n><@>first line second line", "<n><@>fourth line "}},
      // Two blank lines leave an empty line between the paragraphs.
      {{"a", "", "", "b"}, 0, false, {"<n><@>a", "", "<n><@>b "}},
      {{"a", "b"}, 1, true, {"", "<]><n><@>a b "}},
      {{"a"}, 2, false, {"<}><n><@>a "}},
      // Trailing empty lines are trimmed first.
      {{"only", "", ""}, 0, false, {"<n><@>only "}},
  };
  for (const auto& c : cases) {
    platform::TStringList notes, dest;
    for (const auto& s : c.notes) notes.Add(s);
    MergeNotes(&notes, &dest, c.indent, c.blankFirst);
    EXPECT_EQ(dest.Lines(), c.expected) << c.notes[0];
  }
}

TEST_F(ItemBase, TaggedNotesAreCopiedAsTheyStand) {
  auto notes = Lines({"<e>Heading", "text x <= 5", ""});
  platform::TStringList dest;
  MergeNotes(&notes, &dest, 1, true);
  EXPECT_EQ(dest.Lines(), (std::vector<std::string>{"<e>Heading", "text x <= 5"}));
  // Missing lists do nothing.
  MergeNotes(nullptr, &dest, 0, true);
  MergeNotes(&notes, nullptr, 0, true);
  EXPECT_EQ(dest.Count(), 2);
  EXPECT_FALSE(HasMarkupTag("x <= 5 and a<q>c"));  // "q" is not a tag character
  EXPECT_TRUE(HasMarkupTag("a<b>c"));
  EXPECT_TRUE(HasMarkupTag("M<\\>Ed</>"));
  EXPECT_TRUE(HasMarkupTag("<\xC2\xA8>"));
}

TEST_F(ItemBase, NotesGoToBothSheetsAfterAnEmptyLine) {
  TTestBeam beam(whStlBeam, 1, 120, woLoads);
  auto notes = Lines({"Check bearing on site", ""});
  beam.AddNotesToBoth(&notes);
  const std::vector<std::string> expected{"", "", "<n><@>Check bearing on site "};
  EXPECT_EQ(beam.DispLines.Lines(), expected);
  EXPECT_EQ(beam.PrintLines.Lines(), expected);
  auto empty = Lines({"", " "});
  beam.Clear();
  beam.AddNotesToBoth(&empty);
  EXPECT_TRUE(beam.DispLines.Empty());
}

}  // namespace
