// The engineer's invariant that the order of the items, and any move of them,
// never changes a result, held over the list's own machinery: items that name
// others by number (as a connection names its beam) and by reaction text ("#3R1",
// as loads brought forward do) are moved up and down as the project manager
// moves them, cut, pasted and saved and reopened; every user's total must be
// the one it has in plain order. A user whose source is gone fails, and a
// source still in use cannot be cut.

#include <map>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "support/property_harness.h"

namespace {

using namespace modeltest;

// A stand-in for every item that takes another's results: its total is its
// own load plus the totals of the items it names, by number (BeamNo, -1 once
// that item has gone) and by reaction text. A source it cannot find fails it.
class TRefItem : public TCalcItem {
public:
  using TCalcItem::TCalcItem;

  std::string Name;
  double Own = 0;
  int BeamNo = 0;
  std::vector<std::string> Refs;

  std::string ItemName() override { return std::to_string(Id()) + ": " + Name; }
  std::string PrjMgrLine() override { return std::to_string(Id()) + " " + Name; }
  bool Renumber(int OldId, int NewId) override {
    bool changed = TCalcItem::Renumber(OldId, NewId);
    if (OldId == NewId || OldId < 1) return changed;
    if (BeamNo == OldId) {
      BeamNo = NewId < 1 ? -1 : NewId;
      changed = true;
    }
    for (std::string& r : Refs)
      if (ReactionRefItem(r) == OldId) {
        r = NewId < 1 ? "?" + r : "#" + std::to_string(NewId) + r.substr(r.find('R'));
        changed = true;
      }
    if (changed) SetEdited(true);
    return changed;
  }
  bool UsesId(int x) override {
    std::vector<int> ids;
    ListSources(ids);
    for (int n : ids)
      if (n == x) return true;
    return false;
  }
  void ListSources(std::vector<int>& Ids) override {
    if (BeamNo > 0) Ids.push_back(BeamNo);
    for (const std::string& r : Refs)
      if (const int n = ReactionRefItem(r); n > 0) Ids.push_back(n);
  }
  // The total and whether a source is missing; sources form no loop here.
  double Total(bool& Missing) {
    double t = Own;
    if (BeamNo < 0) Missing = true;
    std::vector<int> ids;
    ListSources(ids);
    for (int n : ids) {
      auto* s = dynamic_cast<TRefItem*>(ItemId(n));
      if (s)
        t += s->Total(Missing);
      else
        Missing = true;
    }
    for (const std::string& r : Refs)
      if (ReactionRefItem(r) <= 0) Missing = true;
    return t;
  }
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto c = MakeItem<TRefItem>(What(), 0, 0, woUnknown);
    c->Name = Name;
    c->Own = Own;
    c->BeamNo = BeamNo;
    c->Refs = Refs;
    return c;
  }
  void XMLSaveToNode(const TXmlNode& Node) override {
    Node.AttributeAdd("ItemType", ItemTypeText(What()));
    Node.AttributeAdd("UniqueID", UniqueId());
    Node.AttributeAdd("Name", Name);
    Node.AttributeAdd("Own", FloatToDotStrDP(3, false, static_cast<float>(Own)));
    Node.AttributeAdd("BeamNo", BeamNo);
    Node.AttributeAdd("Refs", static_cast<int>(Refs.size()));
    for (std::size_t i = 0; i < Refs.size(); ++i) Node.AttributeAdd("Ref_" + std::to_string(i + 1), Refs[i]);
  }
  void XMLReadFromNode(const TXmlNode& Node) override {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    Name = Node.ReadAttributeString("Name", "");
    Own = DotStrToFloat(Node.ReadAttributeString("Own", "0"));
    BeamNo = Node.ReadAttributeInteger("BeamNo", 0);
    Refs.clear();
    const int n = Node.ReadAttributeInteger("Refs", 0);
    for (int i = 1; i <= n && i <= 10; ++i)
      Refs.push_back(Node.ReadAttributeString("Ref_" + std::to_string(i), ""));
  }
};

// One step a user takes with the project manager.
struct TStep {
  enum TKind { Up, Down, CutAndPasteBack } Kind;
  std::string Who;
};

// A user, the steps taken before it is read, and whether the project is then
// saved and reopened.
struct TOrder {
  std::string User;
  std::vector<TStep> Steps;
  bool ReadBack = false;
};

class ItemReferences : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    RegisterItemClass(EndPlate, [](TItemTypes kind, int id, int wn, TWinOps wco) {
      return std::unique_ptr<TBaseItem>(MakeItem<TRefItem>(kind, id, wn, wco));
    });
  }

  static TItemList& List() { return ItemListInstance(); }

  static TRefItem* Add(const std::string& Name, double Own) {
    auto* i = dynamic_cast<TRefItem*>(List().CreateItem(EndPlate));
    i->Name = Name;
    i->Own = Own;
    return i;
  }

  // The project in plain order, sources both before and after their users:
  //   1 A   10
  //   2 U1  1, A by number, B by reaction (B listed after it)
  //   3 B   20, A by reaction
  //   4 U2  2, B by number, C by reaction (C listed after it)
  //   5 C   30
  //   6 N   used by none
  // Plain totals: A 10, B 30, C 30, U1 41, U2 62, N 0.
  static void BuildPlain() {
    ResetItemListState();
    TRefItem* a = Add("A", 10);
    TRefItem* u1 = Add("U1", 1);
    TRefItem* b = Add("B", 20);
    TRefItem* u2 = Add("U2", 2);
    Add("C", 30);
    Add("N", 0);
    u1->BeamNo = a->Id();
    u1->Refs = {"#3R1"};
    b->Refs = {"#1R2"};
    u2->BeamNo = 3;
    u2->Refs = {"#5R1"};
  }

  static int PositionOf(const std::string& Name) {
    for (int k = 0; k < List().Count(); ++k)
      if (auto* i = dynamic_cast<TRefItem*>(List().Items(k)); i && i->Name == Name) return k;
    return -1;
  }

  // As the project manager moves an item: refused when the item passed uses it.
  static void Move(int Pos, bool Up) {
    const int a = Up ? Pos - 1 : Pos, b = a + 1;
    TBaseItem* A = List().Items(a);
    TBaseItem* B = List().Items(b);
    if (!A || !B || B->UsesId(A->Id())) return;
    List().Exchange(a, b);
    List().Renumber();
  }

  props::TOutcome Run(const TOrder& o) {
    BuildPlain();
    for (const TStep& s : o.Steps) {
      const int at = PositionOf(s.Who);
      if (s.Kind == TStep::CutAndPasteBack) {
        List().CutItem(at);
        List().PasteItem();
      } else {
        Move(at, s.Kind == TStep::Up);
      }
    }
    if (o.ReadBack) {
      const std::string fn = Path("orders.zvb");
      EXPECT_TRUE(List().SaveFileAsXML(fn));
      List().ZapItems();
      ProjectLoading = true;
      EXPECT_TRUE(List().ReadProjectFile(fn));
      ProjectLoading = false;
    }
    props::TOutcome out;
    auto* u = dynamic_cast<TRefItem*>(List().Items(PositionOf(o.User)));
    if (!u) return {0, true, true, o.User + " not found", ""};
    bool missing = false;
    out.Utilisation = u->Total(missing) / 100;
    out.Fails = missing;
    if (missing) out.Reason = "a source is missing";
    return out;
  }
};

// Every item moved up, and down, as far as it goes.
std::vector<std::vector<TStep>> MoveSequences() {
  std::vector<std::vector<TStep>> all;
  for (const char* who : {"A", "U1", "B", "U2", "C", "N"})
    for (TStep::TKind k : {TStep::Up, TStep::Down}) all.push_back(std::vector<TStep>(5, TStep{k, who}));
  // A source above and below its users in turn, and a user cut and pasted back.
  all.push_back(
      {{TStep::Down, "A"}, {TStep::Up, "C"}, {TStep::Up, "C"}, {TStep::Down, "U1"}, {TStep::Up, "N"}});
  all.push_back({{TStep::CutAndPasteBack, "N"}, {TStep::CutAndPasteBack, "U1"}, {TStep::Up, "C"}});
  return all;
}

TEST_F(ItemReferences, NoChangeOfOrderChangesAUsersTotal) {
  props::TTable<TOrder> table;
  for (const char* user : {"U1", "U2", "B"})
    for (bool readBack : {false, true})
      table.push_back({std::string(user) + (readBack ? ", saved and reopened" : ""), {user, {}, readBack}});
  // The totals the plain order gives, by hand: U1 = 1 + A 10 + B (20 + A 10) = 41;
  // U2 = 2 + B 30 + C 30 = 62; B = 20 + A 10 = 30.
  const std::map<std::string, double> hand = {{"U1", 0.41}, {"U2", 0.62}, {"B", 0.30}};
  for (const auto& c : table) {
    const props::TOutcome o = Run(c.Member);
    EXPECT_NEAR(o.Utilisation, hand.at(c.Member.User), 1e-9) << c.Name;
    EXPECT_FALSE(o.Fails) << c.Name;
  }
  int n = 0;
  for (const std::vector<TStep>& steps : MoveSequences()) {
    SCOPED_TRACE("sequence " + std::to_string(++n) + " of " + steps.front().Who);
    props::SameOutcome<TOrder>(
        "the order of the items never changes a result", table, [this](const TOrder& o) { return Run(o); },
        [&steps](const TOrder& o) {
          TOrder m = o;
          m.Steps = steps;
          return m;
        });
  }
}

TEST_F(ItemReferences, ASourceInUseCannotBeCutWhereverItsUsersStand) {
  BuildPlain();
  // A is used by U1 (after it) and B (after it); C by U2 (before it).
  for (const char* source : {"A", "B", "C"}) {
    SCOPED_TRACE(source);
    List().CutItem(PositionOf(source));
    EXPECT_EQ(List().Count(), 6);
    EXPECT_GE(PositionOf(source), 0);
  }
  bool missing = false;
  EXPECT_DOUBLE_EQ(dynamic_cast<TRefItem*>(List().Items(PositionOf("U2")))->Total(missing), 62);
  EXPECT_FALSE(missing);
}

TEST_F(ItemReferences, AReferenceToAnItemThatIsNotThereIsMissingAndNeverTakesANewItem) {
  BuildPlain();
  auto* u2 = dynamic_cast<TRefItem*>(List().Items(PositionOf("U2")));
  // As a file can hold them: numbers beyond the project's items.
  u2->BeamNo = 8;
  u2->Refs = {"#7R1"};
  List().Renumber();
  Add("Seventh", 500);
  Add("Eighth", 700);
  List().Renumber();
  bool missing = false;
  // 2 of its own, and nothing of items 7 and 8 made since.
  EXPECT_DOUBLE_EQ(u2->Total(missing), 2);
  EXPECT_TRUE(missing);
  EXPECT_EQ(u2->BeamNo, -1);
  EXPECT_EQ(u2->Refs.front(), "?#7R1");
}

TEST_F(ItemReferences, TheItemKeptForPasteFollowsTheProjectAndLosesWhatAnotherProjectHasNot) {
  BuildPlain();
  // U2 cut: C moves from 5 to 4 under the copy kept for Paste, which names it.
  List().CutItem(PositionOf("U2"));
  ASSERT_EQ(PositionOf("U2"), -1);
  List().PasteItem();
  auto* pasted = dynamic_cast<TRefItem*>(List().Items(List().Count() - 1));
  ASSERT_EQ(pasted->Name, "U2");
  bool missing = false;
  EXPECT_DOUBLE_EQ(pasted->Total(missing), 62);
  EXPECT_FALSE(missing);
  // Into another project: what it named is not there.
  List().CopyItem(List().Count() - 1);
  List().ZapItems();
  for (const char* n : {"P", "Q", "R", "S", "T"}) Add(n, 1000);
  List().PasteItem();
  pasted = dynamic_cast<TRefItem*>(List().Items(List().Count() - 1));
  missing = false;
  EXPECT_DOUBLE_EQ(pasted->Total(missing), 2);
  EXPECT_TRUE(missing);
}

}  // namespace
