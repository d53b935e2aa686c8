// Columns in a project: the reactions they bring forward and hand on, the
// column item base, and the project file under both decimal separators.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "column_test_support.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/kq_xml.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "support/project_files.h"
#include "support/qa_fields.h"

using beamtest::Rec;
using coltest::ColRec;
using coltest::TLoadsOnlyColumn;

namespace {

class ColumnProjectTest : public coltest::ColumnFixture {
protected:
  static std::string Num(const std::string& Dotted) {
    return ReplaceChar('.', platform::Locale().DecimalSeparator, Dotted);
  }

  // Item 1: beam, 6 m, UDL 5 kN/m dead and 3 kN/m imposed (QA):
  //   R1 = R2: dead 5 x 6 / 2 = 15 kN, imposed 3 x 6 / 2 = 9 kN.
  // Item 2: column carrying R1 of the beam on face 1 and 50 kN dead of its own:
  //   dead 15 + 50 = 65, imposed 9, total 74 kN unfactored;
  //   6.10: 1.35 x 65 + 1.5 x 9 = 87.75 + 13.5 = 101.25 kN.
  // Item 3: column carrying reactions 1 and 2 of column 2:
  //   each 65 dead + 9 imposed: total 2 x 74 = 148 kN; 6.10: 2 x 101.25 = 202.5 kN.
  void BuildProject() {
    AddBeam(6, "Beam B1", {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")});
    AddColumn(3.5f, "Grid B, level 2",
              {ColRec('1', duDead, "B1", "#1R1", "100"), ColRec('A', duDead, "Own", "50")});
    AddColumn(3, "Below", {ColRec('A', duDead, "Upper R1", "#2R1"), ColRec('A', duDead, "Upper R2", "#2R2")});
  }
  TLoadsOnlyColumn* Column(int Id) { return dynamic_cast<TLoadsOnlyColumn*>(ItemId(Id)); }

  void ExpectHandWorkedTotals() {
    TLoadsOnlyColumn* c2 = Column(2);
    TLoadsOnlyColumn* c3 = Column(3);
    ASSERT_NE(c2, nullptr);
    ASSERT_NE(c3, nullptr);
    c2->SetEdited(true);
    c3->SetEdited(true);
    EXPECT_NEAR(c2->TotDeadUnf(), 65, 1e-3);
    EXPECT_NEAR(c2->TotLiveUnf(), 9, 1e-3);
    EXPECT_NEAR(c2->TotLoadUnf(), 74, 1e-3);
    EXPECT_NEAR(c2->TotLoadFact(), 101.25, 1e-3);
    EXPECT_NEAR(c3->TotLoadUnf(), 148, 1e-3);
    EXPECT_NEAR(c3->TotDeadUnf(), 130, 1e-3);
    EXPECT_NEAR(c3->TotLiveUnf(), 18, 1e-3);
    EXPECT_NEAR(c3->TotLoadFact(), 202.5, 1e-3);
  }

  void ReadBack(const std::string& fn) { testenv::ReadProjectBack(fn); }

  // Counts the questions for a reaction split by duration from here on.
  void CountReactionQueries(long& Asked) {
    const platform::MessageHandler before = main.Handler(WM_APP_GETREACTIONS1);
    main.On(WM_APP_GETREACTIONS1, [&Asked, before](platform::WPARAM w, platform::LPARAM l) {
      ++Asked;
      return before(w, l);
    });
  }

  std::string Write(const std::string& Name, const std::string& Text) {
    const std::string fn = home.root + "/" + Name;
    std::ofstream(fn) << Text;
    return fn;
  }
};

TEST_F(ColumnProjectTest, ReactionsBroughtForwardThroughBeamAndColumns) {
  BuildProject();
  ExpectHandWorkedTotals();
  // Column 2's child loads, one per duration of the beam's reaction.
  TBaseColLoad* bf = Column(2)->Loads.Items(0);
  ASSERT_EQ(bf->ChildList()->Count(), 2);
  EXPECT_EQ(bf->ChildList()->Items(0)->Dur(), duDead);
  EXPECT_EQ(bf->ChildList()->Items(0)->LoadXP(), Num("15.00"));
  EXPECT_EQ(bf->ChildList()->Items(1)->Dur(), duQA);
  // Brought forward on face 1 with no face distance set: 100 mm x (15 x 1.35 + 9 x 1.5) / 1000
  //   = 0.1 x 33.75 = 3.375 kNm about y-y under 6.10.
  EXPECT_NEAR(Column(2)->Loads.GetTotMomentMaj(eq610), 3.375, 1e-4);
}

// A reaction passed on reads the same wherever it is printed: a 6 m beam
// under 18.35 kN/m dead gives R1 = 18.35 x 6/2 = 55.05 kN unfactored, 6.10:
// 1.35 x 55.05 = 74.3175, 74.32 kN. The beam's reaction table, its summary
// and, brought forward, the column's load table each print 55.05, never 55.0
// or 55.1.
TEST_F(ColumnProjectTest, AReactionPassedOnReadsTheSameOnEverySheet) {
  TBeam* b = AddBeam(6, "Beam B1", {Rec('U', duDead, "Slab", "18.35")});
  AddColumn(3, "C1", {ColRec('A', duDead, "B1", "#1R1")});
  b->RecalcAndRefresh();
  EXPECT_TRUE(Holds(b->PrintLines, Num("<!>55.05<!>55.05")));
  platform::TStringList summary;
  b->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, Num("R1: 55.05/74.32 kN"))) << testing::PrintToString(summary.Lines());
  platform::TStringList table;
  Column(2)->SetEdited(true);
  Column(2)->Loads.AddLoadLines(table);
  EXPECT_TRUE(Holds(table, Num("<!>B/F B1<!>55.05<!>"))) << testing::PrintToString(table.Lines());
}

TEST_F(ColumnProjectTest, MainWindowAnswersForAColumn) {
  BuildProject();
  // Both supports of a column give its unfactored totals.
  for (unsigned m : {WM_APP_GETR1, WM_APP_GETR2}) EXPECT_NEAR(SendToMainFormGetFloat(m, 2), 74, 1e-3);
  for (unsigned m : {WM_APP_GETR1DEAD, WM_APP_GETR2DEAD}) EXPECT_NEAR(SendToMainFormGetFloat(m, 2), 65, 1e-3);
  for (unsigned m : {WM_APP_GETR1LIVE, WM_APP_GETR2LIVE}) EXPECT_NEAR(SendToMainFormGetFloat(m, 2), 9, 1e-3);
  // The beam still answers its own: factored maximum 1.35 x 15 + 1.5 x 9 = 33.75 kN.
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, 1), 33.75, 1e-3);
  // No item: no value.
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETR1, 9)));
  for (unsigned m : {WM_APP_GETREACTIONS1, WM_APP_GETREACTIONS2}) {
    TDurValueArray a;
    a.SetDurVal(duQW, 99);  // stale values are cleared first
    SendToMainForm(m, 2, RefToParam(&a));
    EXPECT_NEAR(a.GetDurVal(duDead), 65, 1e-3);
    EXPECT_NEAR(a.GetDurVal(duQA), 9, 1e-3);
    EXPECT_EQ(a.GetDurVal(duQW), 0);
  }
  EXPECT_EQ(SendToMainForm(WM_APP_GETCOLUMNLOADCOUNT, 2), 2);
  EXPECT_EQ(ParamToRef<TColLoadList>(SendToMainForm(WM_APP_GETCOLUMNLOADS, 2)), &Column(2)->Loads);
  EXPECT_EQ(SendToMainForm(WM_APP_GETCOLUMNLOADS, 1), 0);
  EXPECT_EQ(ParamToRef<TBaseColData>(SendToMainForm(WM_APP_GETCOLUMNDATA, 2)), &Column(2)->Data);
  EXPECT_EQ(SendToMainForm(WM_APP_GETCOLUMNDATA, 1), 0);
}

// A column's variable reaction in its parts, as a bearing that brings it
// forward takes them: G 10, QA 50 and wind suction QW -20 kN on the axis.
// Netted it reads 50 - 20 = 30 kN; pressing down 50 kN, lifting -20 kN. A
// column of imposed load alone lifts nothing.
TEST_F(ColumnProjectTest, AColumnGivesItsVariableReactionInItsPartsNeverNetted) {
  AddColumn(3, "Roof post",
            {ColRec('A', duDead, "Roof", "10"), ColRec('A', duQA, "Floor", "50"),
             ColRec('A', duQW, "Wind", "-20")});
  AddColumn(3, "Below", {ColRec('A', duDead, "Upper", "#1R1")});
  for (unsigned m : {WM_APP_GETR1LIVE, WM_APP_GETR2LIVE}) EXPECT_NEAR(SendToMainFormGetFloat(m, 1), 30, 1e-4);
  for (unsigned m : {WM_APP_GETR1LIVEDOWN, WM_APP_GETR2LIVEDOWN})
    EXPECT_NEAR(SendToMainFormGetFloat(m, 1), 50, 1e-4);
  for (unsigned m : {WM_APP_GETR1LIVEUP, WM_APP_GETR2LIVEUP})
    EXPECT_NEAR(SendToMainFormGetFloat(m, 1), -20, 1e-4);
  // Brought forward whole, split by category, so are they: 50 down, -20 up, 10 dead.
  for (unsigned m : {WM_APP_GETR1LIVEDOWN, WM_APP_GETR1LIVEUP, WM_APP_GETR1DEAD})
    EXPECT_NEAR(SendToMainFormGetFloat(m, 2),
                m == WM_APP_GETR1LIVEDOWN ? 50
                : m == WM_APP_GETR1LIVEUP ? -20
                                          : 10,
                1e-4);
  // A load of no known category counts as variable in the live total, and
  // so in its parts; one typed under BF counts with the permanent ones, and
  // in neither part.
  AddColumn(3, "Unknown", {ColRec('A', duNone, "Unknown", "7"), ColRec('A', duBF, "Typed", "4")});
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1LIVE, 3), 7, 1e-4);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1LIVEDOWN, 3), 7, 1e-4);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1DEAD, 3), 4, 1e-4);
  // A beam's 9 kN imposed R1 (3 kN/m over 6 m) through a column: 9 down, none up.
  AddBeam(6, "Beam B1", {Rec('U', duQA, "Floor", "3")});
  AddColumn(3, "Under B1", {ColRec('A', duDead, "B1", "#4R1")});
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1LIVEDOWN, 5), 9, 1e-3);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1LIVEUP, 5), 0, 1e-6);
}

TEST_F(ColumnProjectTest, LoadsOfNoKnownDurationAreHandedOnUnderTheTotal) {
  AddColumn(3, "Upper", {ColRec('A', duNone, "Unknown", "10")});
  AddColumn(3, "Lower", {ColRec('A', duDead, "Upper", "#1R1")});
  Column(2)->SetEdited(true);
  EXPECT_NEAR(Column(2)->TotLoadUnf(), 10, 1e-4);
  EXPECT_NEAR(Column(2)->TotLoadFact(), 15, 1e-4);  // imposed factor 1.5: the safe side
}

TEST_F(ColumnProjectTest, ColumnsBringingEachOtherForwardInALoopStopAndSaySo) {
  AddColumn(3, "A", {ColRec('A', duDead, "From B", "#2R1"), ColRec('A', duDead, "Own", "5")});
  AddColumn(3, "B", {ColRec('A', duDead, "From A", "#1R1")});
  Column(1)->SetEdited(true);
  bool told = false;
  for (const auto& b : ui.boxes) told = told || b.Text.find("lead back to themselves") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_TRUE(Column(1)->Loads.HasUnresolvedLoads() || Column(2)->Loads.HasUnresolvedLoads());
}

// Refuses to go on past a number of boxes: an open that raises a box per
// evaluation fails here instead of running for hours.
class TBoxLimit : public platform::ScriptedInteraction {
public:
  explicit TBoxLimit(int Limit) : limit_(Limit) {}
  int ShowBox(const platform::BoxRequest& Request) override {
    if (static_cast<int>(boxes.size()) >= limit_) throw std::runtime_error("too many boxes: " + Request.Text);
    return ScriptedInteraction::ShowBox(Request);
  }
  int LoopReports() const {
    int n = 0;
    for (const auto& b : boxes) n += b.Text.find("lead back to themselves") != std::string::npos;
    return n;
  }

private:
  int limit_;
};

// A column element whose loads are each "A", dead, of the given text.
std::string ColumnWithLoads(int Item, std::initializer_list<std::string> Texts) {
  const std::string tag = "ITEM_" + std::to_string(Item);
  std::string s = "<" + tag + " ItemType=\"Column\" Location=\"C" + std::to_string(Item) +
                  "\" Length=\"3.000\" Loads=\"" + std::to_string(Texts.size()) + "\">";
  int n = 0;
  for (const std::string& t : Texts)
    s += "<LOAD_" + std::to_string(++n) + " LoadActsAt=\"A\" LoadDur=\"G\" LoadName=\"L\" LoadXP=\"" + t +
         "\" LoadOffset=\"\"/>";
  return s + "</" + tag + ">\n";
}

std::string ProjectOf(const std::string& Items, int Count) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><FILE/><PROJECT Count=\"" +
         std::to_string(Count) + "\"/>\n" + Items + "</LINTORA>\n";
}

TEST_F(ColumnProjectTest, ALoopOfLoadsBroughtForwardIsFoundOnOpenReportedOnceAndNotChecked) {
  struct TCase {
    const char* name;
    std::string items;
    int count;
    std::vector<int> looped;  // not checked: in the loop, or taking from it
    std::vector<int> clear;
  };
  const TCase cases[] = {
      // The column of the received project: its own reaction, twice.
      {"own reaction twice", ColumnWithLoads(1, {"#1R1", "#1R1"}), 1, {1}, {}},
      // Two columns bringing each other forward, a third taking from the
      // loop and a fourth apart from it.
      {"two columns and one below",
       ColumnWithLoads(1, {"#2R1", "5"}) + ColumnWithLoads(2, {"#1R1"}) + ColumnWithLoads(3, {"#2R1"}) +
           ColumnWithLoads(4, {"7"}),
       4,
       {1, 2, 3},
       {4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBoxLimit boxes(20);
    ReadBack(Write("loop.zvb", ProjectOf(c.items, c.count)));
    ASSERT_EQ(ItemListInstance().Count(), c.count);
    EXPECT_EQ(boxes.LoopReports(), 1);
    for (int id : c.looped) {
      Column(id)->AutoSelect();
      EXPECT_TRUE(Column(id)->Loads.HasUnresolvedLoads()) << id;
      EXPECT_NE(Column(id)->Loads.LoopNote().find("round a loop of item"), std::string::npos) << id;
    }
    for (int id : c.clear) {
      EXPECT_FALSE(Column(id)->Loads.HasUnresolvedLoads()) << id;
      EXPECT_EQ(Column(id)->Loads.LoopNote(), "") << id;
    }
    // Worked out again (an Apply of each), the loop is not reported again.
    for (int id : c.looped) ItemListInstance().RefreshDependants(id);
    EXPECT_EQ(boxes.LoopReports(), 1);
  }
}

TEST_F(ColumnProjectTest, OnOpenEachColumnsReactionsAreWorkedOutOnce) {
  // 100 columns, each carrying 1 kN dead of its own and the reaction of the
  // one before: column n carries n x 1 kN = n kN; column 100, 100 kN.
  constexpr int n = 100;
  std::string items = ColumnWithLoads(1, {"1"});
  for (int i = 2; i <= n; ++i) items += ColumnWithLoads(i, {"#" + std::to_string(i - 1) + "R1", "1"});
  long asked = 0;
  CountReactionQueries(asked);
  TBoxLimit boxes(5);
  const long workouts = ColumnReactionWorkouts();
  ReadBack(Write("chain.zvb", ProjectOf(items, n)));
  ASSERT_EQ(ItemListInstance().Count(), n);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].Text;
  // Columns 1 to 99 are asked for; each is worked out once, whatever the
  // number of times it is asked.
  EXPECT_EQ(ColumnReactionWorkouts() - workouts, n - 1);
  // Each column asks the one before a few times as it is read, never along the chain.
  EXPECT_LE(asked, 10L * n);
  EXPECT_NEAR(Column(n)->TotLoadUnf(), 100, 1e-3);
  EXPECT_NEAR(Column(50)->TotDeadUnf(), 50, 1e-3);
}

TEST_F(ColumnProjectTest, OnOpenEveryTotalBroughtForwardFromALaterItemIsComplete) {
  struct TCase {
    const char* name;
    std::string items;
    int count;
    std::vector<std::pair<int, float>> totals;  // item, unfactored total (kN)
  };
  // Items 1 to 11 carry 10 kN each of their own. Items 12 to 16 carry 100 kN
  // each, and 12 to 15 each the next one's R1, listed before it:
  //   T16 = 100, T15 = 100 + 100 = 200, T14 = 300, T13 = 400, T12 = 500 kN.
  TCase fiveAfterEleven{"items 12 to 16", "", 16, {}};
  for (int i = 1; i <= 11; ++i) {
    fiveAfterEleven.items += ColumnWithLoads(i, {"10"});
    fiveAfterEleven.totals.push_back({i, 10});
  }
  for (int i = 12; i <= 16; ++i)
    fiveAfterEleven.items += i < 16 ? ColumnWithLoads(i, {"100", "#" + std::to_string(i + 1) + "R1"})
                                    : ColumnWithLoads(i, {"100"});
  for (const auto& [item, total] :
       {std::pair{12, 500.0f}, {13, 400.0f}, {14, 300.0f}, {15, 200.0f}, {16, 100.0f}})
    fiveAfterEleven.totals.push_back({item, total});
  // 100 items of 1 kN each, item k bringing forward k + 1: Tk = 101 - k, so
  // T100 = 1, T50 = 51 and T1 = 100 kN.
  constexpr int n = 100;
  TCase hundred{"a chain of 100 listed the other way", "", n, {}};
  for (int k = 1; k <= n; ++k) {
    hundred.items +=
        k < n ? ColumnWithLoads(k, {"1", "#" + std::to_string(k + 1) + "R1"}) : ColumnWithLoads(k, {"1"});
    hundred.totals.push_back({k, static_cast<float>(n + 1 - k)});
  }
  for (const TCase& c : {fiveAfterEleven, hundred}) {
    SCOPED_TRACE(c.name);
    ResetItemListState();
    TBoxLimit boxes(5);
    ReadBack(Write("later.zvb", ProjectOf(c.items, c.count)));
    ASSERT_EQ(ItemListInstance().Count(), c.count);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].Text;
    // As the open leaves them, and as each answers the items that take from it.
    for (const auto& [item, total] : c.totals) {
      EXPECT_NEAR(Column(item)->Loads.GetTotLoad(eqNoFactor), total, 1e-3) << item;
      EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, static_cast<platform::WPARAM>(item)), total, 1e-3)
          << item;
    }
    // Worked out as a window does, in list order: the same totals, and the
    // load table's last line shows them.
    for (const auto& [item, total] : c.totals) {
      Column(item)->AutoSelect();
      EXPECT_NEAR(Column(item)->TotLoadUnf(), total, 1e-3) << item;
      EXPECT_NEAR(Column(item)->TotDeadUnf(), total, 1e-3) << item;
    }
  }
}

TEST_F(ColumnProjectTest, AnEditedSourceReachesEveryUserListedBeforeIt) {
  // Items 1 to 5 carry 100 kN each and 1 to 4 each the next one's R1:
  // T5 = 100, T4 = 200, ..., T1 = 500 kN. Item 5 raised to 150 kN adds
  // 50 kN to each: T5 = 150, T4 = 250, T3 = 350, T2 = 450, T1 = 550 kN.
  std::string items;
  for (int i = 1; i <= 5; ++i)
    items +=
        i < 5 ? ColumnWithLoads(i, {"100", "#" + std::to_string(i + 1) + "R1"}) : ColumnWithLoads(i, {"100"});
  TBoxLimit boxes(5);
  ReadBack(Write("edit.zvb", ProjectOf(items, 5)));
  ASSERT_EQ(ItemListInstance().Count(), 5);
  coltest::SetLoads(Column(5)->Loads, {ColRec('A', duDead, "L", "150")});
  ItemListInstance().RefreshDependants(5);
  for (int i = 1; i <= 5; ++i) {
    Column(i)->AutoSelect();
    EXPECT_NEAR(Column(i)->TotLoadUnf(), 150 + 100 * (5 - i), 1e-3) << i;
  }
}

TEST_F(ColumnProjectTest, ColumnsEachBringingTheOneBeforeForwardTwiceOpenWithoutAskingAlongTheChain) {
  // 22 columns; column n carries 1 kN of its own and twice the one before:
  // T1 = 1, Tn = 2 T(n-1) + 1 = 2^n - 1; T22 = 4 194 303 kN.
  constexpr int n = 22;
  std::string items = ColumnWithLoads(1, {"1"});
  for (int i = 2; i <= n; ++i) {
    const std::string ref = "#" + std::to_string(i - 1) + "R1";
    items += ColumnWithLoads(i, {ref, ref, "1"});
  }
  long asked = 0;
  CountReactionQueries(asked);
  TBoxLimit boxes(5);
  ReadBack(Write("twice.zvb", ProjectOf(items, n)));
  ASSERT_EQ(ItemListInstance().Count(), n);
  EXPECT_LE(asked, 20L * n);
  EXPECT_NEAR(Column(n)->TotLoadUnf(), 4194303, 1);
}

TEST_F(ColumnProjectTest, ColumnItemBase) {
  TLoadsOnlyColumn* c = AddColumn(3, "C1", {});
  EXPECT_TRUE(c->IsNew);
  EXPECT_EQ(c->Loads.OwnerId(), c->Id());
  EXPECT_EQ(c->TotLoadUnf(), 0);
  EXPECT_EQ(c->TotLoadFact(), 0);
  TDurValueArray a;
  c->FillReacts(1, a);
  for (int d = duDead; d <= duTotal; ++d) EXPECT_EQ(a.GetDurVal(static_cast<TLoadDur>(d)), 0);
  EXPECT_FALSE(c->Renumber(5, 5));
  c->SetEdited(false);
  EXPECT_FALSE(c->UsesId(7));
  EXPECT_FALSE(c->Edited());

  c->SetNoLoadsMessage();
  EXPECT_EQ(c->DispLines.Lines(), std::vector<std::string>{"NO LOAD ENTERED"});
  EXPECT_EQ(c->PrintLines.Lines(), std::vector<std::string>{"NO LOAD ENTERED"});

  // Print lines: an edited column is worked out first, and the copy is the caller's.
  coltest::SetLoads(c->Loads, {ColRec('A', duDead, "Roof", "10")});
  c->SetEdited(true);
  const int before = c->autoSelects;
  auto lines = c->GetPrintLines(0);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(c->autoSelects, before + 1);
  EXPECT_EQ(lines->Count(), c->PrintLines.Count());
  c->Touch();
  EXPECT_EQ(c->autoSelects, before + 2);

  // A column referring to item 3 is marked when item 3 changes.
  TLoadsOnlyColumn* d = AddColumn(3, "C2", {ColRec('A', duDead, "From C1", "#1R1")});
  d->SetEdited(false);
  EXPECT_TRUE(d->UsesId(1));
  EXPECT_TRUE(d->Edited());
  EXPECT_TRUE(d->Renumber(1, 4));
  EXPECT_EQ(d->Loads.Items(0)->LoadXP(), "#4R1");
  EXPECT_TRUE(d->Renumber(d->Id(), 9));
  EXPECT_EQ(d->Loads.OwnerId(), 9);
}

TEST_F(ColumnProjectTest, CopyFromTakesTheLoads) {
  TLoadsOnlyColumn* c =
      AddColumn(3, "C1", {ColRec('A', duDead, "Roof", "10"), ColRec('A', duQA, "Floor", "4")});
  auto copy = c->CreateCopy();
  auto* k = dynamic_cast<TLoadsOnlyColumn*>(copy.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Loads.Count(), 2);
  EXPECT_NEAR(k->TotLoadUnf(), 14, 1e-5);
  EXPECT_GE(k->autoSelects, 1);
}

TEST_F(ColumnProjectTest, SaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    BuildProject();
    Column(2)->Loads.SetEffLenXPMajor(Num("0.85") + "L");
    coltest::SetLoads(Column(3)->Loads,
                      {ColRec('A', duDead, "Upper R1", "#2R1"), ColRec('A', duDead, "Upper R2", "#2R2"),
                       ColRec('2', duQB, "Slab", Num("12.5") + "*2", Num("37.5"))});
    Column(3)->Notes.Add("First line");
    Column(3)->Notes.Add("");
    Column(3)->Notes.Add("Third, with a comma");
    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ui.boxes.clear();
    ReadBack(a);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].Text;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Column(2)->Location(), "Grid B, level 2");
    EXPECT_EQ(Column(2)->EffLenXPMajor(), Num("0.85") + "L");
    EXPECT_EQ(Column(2)->EffLenXPMinor(), Num("1.0") + "L");
    ASSERT_EQ(Column(3)->Loads.Count(), 3);
    EXPECT_EQ(Column(3)->Loads.Items(2)->LoadXP(), Num("12.5") + "*2");
    EXPECT_EQ(Column(3)->Loads.Items(2)->OffsetXP(), Num("37.5"));
    EXPECT_EQ(Column(3)->Notes.Lines(), (std::vector<std::string>{"First line", "", "Third, with a comma"}));
    Column(2)->SetEdited(true);
    Column(3)->SetEdited(true);
    // 148 + 25 = 173 kN unfactored; 6.10: 202.5 + 1.5 x 25 = 240 kN.
    EXPECT_NEAR(Column(3)->TotLoadUnf(), 173, 1e-3);
    EXPECT_NEAR(Column(3)->TotLoadFact(), 240, 1e-3);
    ASSERT_TRUE(list.SaveFileAsXML(b));
    TKqXML A, B;
    testenv::ExpectSameProjectFiles(a, b, A, B);
  }
}

TEST_F(ColumnProjectTest, MissingOrEmptyEffectiveLengthsReadAsTheMemberLength) {
  const std::string fn = Write("le.zvb", R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE Items="3"/>
<ITEM_1 ItemType="Column" Location="No Le" Length="4.000" Loads="0"/>
<ITEM_2 ItemType="Column" Location="Empty Le" Length="4.000" LeMajor="" LeMinor="" Loads="0"/>
<ITEM_3 ItemType="Column" Location="Restrained" Length="4.000" LeMajor="0" LeMinor="0.7L" Loads="0"/>
</LINTORA>)");
  ReadBack(fn);
  ASSERT_EQ(ItemListInstance().Count(), 3);
  for (int id : {1, 2}) {
    EXPECT_EQ(Column(id)->EffLenXPMajor(), "1.0L") << id;
    EXPECT_EQ(Column(id)->EffLenXPMinor(), "1.0L") << id;
    // EN 1993-1-1 6.3.1: 1.0 x 4.000 m = 4000 mm.
    EXPECT_NEAR(Column(id)->Loads.EffLenMajormm(), 4000, 1e-2) << id;
  }
  // A typed "0" is still the deliberate "restrained".
  EXPECT_EQ(Column(3)->EffLenXPMajor(), "0");
  EXPECT_EQ(Column(3)->Loads.EffLenMajormm(), 0);
  EXPECT_NEAR(Column(3)->Loads.EffLenMinormm(), 2800, 1e-2);  // 0.7 x 4000
}

TEST_F(ColumnProjectTest, CountsInTheFileAreClaimsBoundedByWhatItHolds) {
  const std::string fn = Write("counts.zvb", R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE Items="2"/>
<ITEM_1 ItemType="Column" Location="Huge" Length="3.000" Loads="2147483647" NoteLines="2147483647">
<LOAD_1 LoadActsAt="A" LoadDur="G" LoadName="Roof" LoadXP="10" LoadOffset=""/>
<LOAD_2 LoadActsAt="A" LoadDur="QA" LoadName="Floor" LoadXP="4" LoadOffset=""/>
<NOTES Line_1="one" Line_2="two"/>
</ITEM_1>
<ITEM_2 ItemType="Column" Location="Old" Length="3.000" LoadCount="1">
<LOAD_1 LoadActsAt="A" LoadDur="G" LoadName="Roof" LoadXP="7.5" LoadOffset=""/>
</ITEM_2>
</LINTORA>)");
  ReadBack(fn);
  ASSERT_EQ(ItemListInstance().Count(), 2);
  EXPECT_EQ(Column(1)->Loads.Count(), 2);
  EXPECT_EQ(Column(1)->Notes.Lines(), (std::vector<std::string>{"one", "two"}));
  int told = 0;
  for (const auto& b : ui.boxes)
    told += b.Text.find("2147483647") != std::string::npos && b.Footer == "Item 1";
  EXPECT_EQ(told, 2);  // the loads and the notes
  // An older file gives the count as LoadCount.
  EXPECT_EQ(Column(2)->Loads.Count(), 1);
  Column(2)->SetEdited(true);
  EXPECT_NEAR(Column(2)->TotLoadUnf(), 7.5, 1e-5);
}

// A load's name from a file is cut as it is read to the 250 characters a
// beam load's description keeps (a 10 MB one was read whole), counted in
// characters and never cut within one, and the cut is told once for the file.
TEST_F(ColumnProjectTest, AHugeLoadNameIsCutAsItIsRead) {
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // "é", two bytes
  const std::string huge(10u << 20, 'x');
  const std::string fn = Write("names.zvb", R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE Items="1"/>
<ITEM_1 ItemType="Column" Location="C1" Length="3.000" Loads="3">
<LOAD_1 LoadActsAt="A" LoadDur="G" LoadName=")" +
                                                huge + R"(" LoadXP="10" LoadOffset=""/>
<LOAD_2 LoadActsAt="A" LoadDur="G" LoadName=")" +
                                                accented + R"(" LoadXP="4" LoadOffset=""/>
<LOAD_3 LoadActsAt="A" LoadDur="G" LoadName="Roof" LoadXP="1" LoadOffset=""/>
</ITEM_1>
</LINTORA>)");
  ReadBack(fn);
  ASSERT_EQ(ItemListInstance().Count(), 1);
  ASSERT_EQ(Column(1)->Loads.Count(), 3);
  EXPECT_EQ(Column(1)->Loads.Items(0)->LdName(), huge.substr(0, 250));
  EXPECT_EQ(Column(1)->Loads.Items(1)->LdName(), accented.substr(0, 500));
  EXPECT_EQ(Column(1)->Loads.Items(2)->LdName(), "Roof");
  int told = 0;
  for (const auto& b : ui.boxes)
    told += b.Text.find("A load's description holds more than 250 characters") != std::string::npos;
  EXPECT_EQ(told, 1);
  Column(1)->SetEdited(true);
  EXPECT_NEAR(Column(1)->TotLoadUnf(), 15, 1e-5);  // 10 + 4 + 1 kN, the loads whole
}

TEST_F(ColumnProjectTest, MoreLoadsThanTheOldGridAreKeptAndTooManyAreReported) {
  TLoadsOnlyColumn* c = AddColumn(3, "Many", {});
  for (int i = 0; i < 30; ++i) c->Loads.AddLoad()->SetslData(ColRec('A', duDead, "L", "1"));
  const std::string fn = home.root + "/many.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
  ui.boxes.clear();
  ReadBack(fn);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(Column(1)->Loads.Count(), 30);
  Column(1)->SetEdited(true);
  EXPECT_NEAR(Column(1)->TotLoadUnf(), 30, 1e-4);

  std::string text =
      R"(<?xml version="1.0" encoding="UTF-8"?><LINTORA><FILE Items="1"/><ITEM_1 ItemType="Column" Loads=")" +
      std::to_string(MaxColumnLoads + 1) + "\">";
  for (int i = 1; i <= MaxColumnLoads + 1; ++i)
    text += "<LOAD_" + std::to_string(i) + R"( LoadActsAt="A" LoadDur="G" LoadName="L" LoadXP="1"/>)";
  text += "</ITEM_1></LINTORA>";
  ui.boxes.clear();
  ReadBack(Write("toomany.zvb", text));
  EXPECT_EQ(Column(1)->Loads.Count(), MaxColumnLoads);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes[0].Text.find("more than " + std::to_string(MaxColumnLoads)), std::string::npos);
}

TEST_F(ColumnProjectTest, ADamagedColumnElementOpensWithTheRestIntact) {
  const std::string fn = Write("damaged.zvb", R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE Items="3"/>
<ITEM_1 ItemType="Beam" Location="B1" Span="6" Loads="1">
<LOAD_1 LoadType="U" LoadDur="G" Desc="Slab" W1="5"/>
</ITEM_1>
<ITEM_2 ItemType="Column" Location="Damaged" Length="x" Loads="3">
<LOAD_1 LoadActsAt="A" LoadDur="G" LoadName="Good" LoadXP="10"/>
<LOAD_2 LoadActsAt="A" LoadDur="G" LoadName="Bad" LoadXP="1,5"/>
<LOAD_7 LoadActsAt="1" LoadDur="ZZ" LoadName="Odd" LoadXP="" LoadOffset="1,2,3"/>
</ITEM_2>
<ITEM_3 ItemType="Column" Location="After" Length="3.000" Loads="1">
<LOAD_1 LoadActsAt="A" LoadDur="G" LoadName="Roof" LoadXP="20"/>
</ITEM_3>
</LINTORA>)");
  ReadBack(fn);
  ASSERT_EQ(ItemListInstance().Count(), 3);
  EXPECT_NE(ItemId(1), nullptr);
  EXPECT_EQ(Column(2)->Location(), "Damaged");
  EXPECT_EQ(Column(2)->Loads.Items(0)->LdName(), "Good");
  EXPECT_EQ(Column(3)->Loads.Count(), 1);
  Column(3)->SetEdited(true);
  EXPECT_NEAR(Column(3)->TotLoadUnf(), 20, 1e-5);
  bool told = false;
  for (const auto& b : ui.boxes)
    told = told || b.Footer == "Item 2" || b.Text.find("Item 2") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(ColumnProjectTest, QALineKeepsFreeTextAsOneField) {
  const std::string line = ColumnQALine(3012, "Col desc", "Grid B, level 2 \"north\"");
  EXPECT_EQ(SplitQALine(line), (std::vector<std::string>{"3012", "Col desc", "Grid B, level 2 \"north\""}));
  EXPECT_EQ(ColumnQALine(3012, "Col axial load unf fact", QANumber(74) + " " + QANumber(101.26)),
            "3012,Col axial load unf fact,74.00 101.3");
}

}  // namespace
