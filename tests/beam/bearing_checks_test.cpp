// The bearing checks against a beam that answers the main window's queries
// from fixed values, so that each case is worked by hand from its inputs.
//
// Sources of the hand working:
//   bearing length        L >= F / (b fd), rounded up to 25 mm below 230, 50 mm from 230
//   plate thickness       cantilever of unit width: M = s c^2/2, t = sqrt(6M/fy)
//                         (EN 1993-1-1 6.2.5, elastic; fy by thickness, EN 10025-2:
//                         275 for t <= 16, 265 for 16 < t <= 40)
//   factored extra load   1.35 G + 1.5 Q (EN 1990 6.10, UK NA Table NA.A1.2(B))

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "beam/bearings.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/section_kinds.h"
#include "support/help_clauses.h"
#include "support/property_harness.h"
#include "support/test_env.h"

namespace {

// An I section with t = 10, T = 20 and r = 6.25 mm: b1 = t + 1.6r + 2T =
// 10 + 10 + 40 = 60 mm.
class FixedSBLSection : public TStlSectionI {
public:
  FixedSBLSection() {
    WebT = 10;
    FlangeT = 20;
    RootRad = 6.25f;
    Width = 146;
  }
};

struct StubBeam {
  float R1 = 0, R2 = 0, Min1 = 1, Min2 = 1;
  float Span = 5, LH = 0, RH = 0;
  float SteelWidth = 146;
  int Secs = 1;
  TBaseStlSection* Section = nullptr;
  float fc90d = 0, Kc90_1 = 0, Kc90_2 = 0, NetWidth = 0;
  // Other items' reactions: (item, message) -> value.
  std::map<std::pair<int, unsigned>, float> Others;
};

class bearingChecks : public ::testing::Test {
protected:
  static constexpr int ItemNo = 5;

  void SetUp() override {
    ResetDefaultBearings();
    ResetProjectInfo();
    auto real = [this](unsigned Msg, std::function<float()> F) {
      main.On(Msg, [this, Msg, F](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
        if (static_cast<int>(w) != owner) {
          auto it = beam.Others.find({static_cast<int>(w), Msg});
          return platform::SingleToParam(it == beam.Others.end() ? 0.0f : it->second);
        }
        return platform::SingleToParam(F());
      });
    };
    real(WM_APP_GETR1, [this] { return beam.R1; });
    real(WM_APP_GETR2, [this] { return beam.R2; });
    real(WM_APP_GETR1FACTMIN, [this] { return beam.Min1; });
    real(WM_APP_GETR2FACTMIN, [this] { return beam.Min2; });
    real(WM_APP_GETR1DEAD, [] { return 0.0f; });
    real(WM_APP_GETR1LIVE, [] { return 0.0f; });
    real(WM_APP_GETR2DEAD, [] { return 0.0f; });
    real(WM_APP_GETR2LIVE, [] { return 0.0f; });
    // The parts of another item's variable reaction: only a beam gives them
    // (as set in Others); anything else gives no value.
    for (unsigned m : {WM_APP_GETR1LIVEDOWN, WM_APP_GETR2LIVEDOWN, WM_APP_GETR1LIVEUP, WM_APP_GETR2LIVEUP})
      main.On(m, [this, m](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
        auto it = beam.Others.find({static_cast<int>(w), m});
        return it == beam.Others.end() ? NoValueResult : platform::SingleToParam(it->second);
      });
    real(WM_APP_GETSPAN, [this] { return beam.Span; });
    real(WM_APP_GETLHCANTLEN, [this] { return beam.LH; });
    real(WM_APP_GETRHCANTLEN, [this] { return beam.RH; });
    real(WM_APP_GETSTEELWIDTH, [this] { return beam.SteelWidth; });
    real(WM_APP_GETFC90D, [this] { return beam.fc90d; });
    real(WM_APP_GETTIMBERNETWIDTH, [this] { return beam.NetWidth; });
    main.On(WM_APP_GETKC90, [this](platform::WPARAM, platform::LPARAM l) -> std::optional<platform::LRESULT> {
      return platform::SingleToParam(l == 1 ? beam.Kc90_1 : beam.Kc90_2);
    });
    main.On(
        WM_APP_GETSTEELSECCOUNT,
        [this](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> { return beam.Secs; });
    main.On(WM_APP_GETSTEELSECTION,
            [this](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
              return RefToParam(beam.Section);
            });
    main.On(WM_APP_GETITEM, [](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
      return platform::LRESULT{0};
    });
    for (unsigned m : {WM_APP_GETFC90DLINE, WM_APP_GETKC90LINE})
      main.On(m, [m](platform::WPARAM, platform::LPARAM l) -> std::optional<platform::LRESULT> {
        PutMainFormStr(m == WM_APP_GETFC90DLINE ? "fc90d line" : "kc90 line " + std::to_string(l));
        return platform::LRESULT{0};
      });
    SetMainForm(&main);
  }
  void TearDown() override {
    SetMainForm(nullptr);
    ResetDefaultBearings();
    ResetProjectInfo();
  }

  // One bearing set up as the editor leaves it, with a user-entered strength.
  static void Set(TBearings& B, int n, unsigned char Type, int Len, int Wid, int Ht, float Masonry) {
    const auto i = static_cast<std::size_t>(n);
    B.Data.BTyp[i] = Type;
    B.Data.BearLen[i] = Len;
    B.Data.BearWid[i] = Wid;
    B.Data.BearHt[i] = Ht;
    B.Data.MasonryStress[i] = Masonry;
    B.Data.MasData[i].UnitType = utNone;
  }
  static bool Holds(const platform::TStringList& L, const std::string& Text) {
    for (const std::string& l : L.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }

  testenv::TempHome home;
  platform::ScriptedInteraction ui;
  platform::MessageTarget main;
  StubBeam beam;
  int owner = ItemNo;  // the item number of the beam the stub answers for
};

// Plate on 3.0 N/mm2 masonry, 100 kN, 250 x 150 plate, b1 = 60 mm:
//   required length 100000/(150 x 3.0) = 222.2 -> 223 mm, within 250;
//   stress 100000/(250 x 150) = 2.667 N/mm2; projection (250 - 60)/2 = 95 mm;
//   M = 2.667 x 95^2/2 = 12033 Nmm/mm; t = sqrt(6 x 12033/275) = 16.2 -> 20 mm;
//   fy(20 mm) = 265; t = sqrt(6 x 12033/265) = 16.51 mm; fb = 6 x 12033/20^2 = 180.5.
TEST_F(bearingChecks, PlateThicknessByElasticBending) {
  FixedSBLSection sec;
  beam.Section = &sec;
  beam.R1 = 100;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPlate, 250, 150, 0, 3.0f);
  b.Redo();
  EXPECT_EQ(b.Data.ReqdLen[1], 223);
  EXPECT_EQ(b.Data.BearLen[1], 250);
  EXPECT_EQ(b.Data.BearHt[1], 20);
  EXPECT_NEAR(b.Data.ReqdThk[1], 16.51, 0.01);
  EXPECT_EQ(b.Data.SummaryLine[1], "20 mm S275 bearing plate, size 250 x 150 mm");
  EXPECT_TRUE(Holds(b.PrintLines, "Bearing plate sizing is to EC3"));
  EXPECT_TRUE(
      Holds(b.PrintLines, "Bearing plate projection beyond stiff bearing length = (250-60)/2 = 95.0mm"));
  EXPECT_TRUE(Holds(b.PrintLines, "Factored stress under plate = 100.0 x 1000/(250 x 150) = 2.67 N/mm<2>"));
  EXPECT_TRUE(Holds(b.PrintLines, "/265) = 16.5 mm: use 20mm"));
  EXPECT_TRUE(Holds(b.DispLines, "Factored bending stress in plate = 2.67 x 95.0 x (95.0/2)/(20 x 20/6) = "));
  EXPECT_TRUE(Holds(b.DispLines, "(f<\\>y</>=265 N/mm<2>)"));
  // A thicker plate of the user's stays.
  Set(b, 1, btypPlate, 250, 150, 25, 3.0f);
  b.Redo();
  EXPECT_EQ(b.Data.BearHt[1], 25);
}

// A reaction of 1e30 kN needs a bearing 1e30 x 1000/(150 x 3.0) = 2.2e30 mm
// long and a plate as thick: neither could be built nor held as a whole
// number of millimetres, so the bearing is not sized and fails.
TEST_F(bearingChecks, ABearingBeyondAnyThatCouldBeBuiltIsNotSized) {
  FixedSBLSection sec;
  beam.Section = &sec;
  beam.R1 = 1e30f;
  for (unsigned char type : {btypPlate, btypPadstone}) {
    TBearings b(btSteel, ItemNo);
    Set(b, 1, type, 250, 150, 0, 3.0f);
    b.Redo();
    EXPECT_FALSE(b.OK()) << int(type);
    EXPECT_TRUE(Holds(b.PrintLines, ": bearing not sized <e>FAIL<->")) << int(type);
    for (const std::string& l : b.PrintLines.Lines())
      EXPECT_EQ(l.find("-2147483648"), std::string::npos) << l;
  }
}

// Masonry 0.7 N/mm2, 60 kN, width 100: 60000/(100 x 0.7) = 857.1 -> 858 mm,
// length raised to the next 50 mm: 900. Stress 60000/(900 x 100) = 0.67 <= 0.7.
TEST_F(bearingChecks, PadstoneLengthFromMasonryStrength) {
  beam.R1 = 60;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 0, 100, 0, 0.7f);
  b.Redo();
  EXPECT_EQ(b.Data.ReqdLen[1], 858);
  EXPECT_EQ(b.Data.BearLen[1], 900);
  EXPECT_TRUE(Holds(b.PrintLines, "Stress under padstone = 60.0 x 1000/(900 x 100) = 0.67 N/mm<2> OK"));
  EXPECT_TRUE(Holds(b.PrintLines, "Masonry design strength = 0.70 N/mm<2> (User-entered value)"));
  // A length is only ever raised.
  beam.R1 = 10;
  b.Redo();
  EXPECT_EQ(b.Data.BearLen[1], 900);
}

// A padstone is at most 3000 mm long. Masonry 0.7 N/mm2, width 100:
//   21044 mm typed (a slip for 2104), 60 kN: refused, the length kept as typed;
//   3000 mm, 60 kN: checked, 60000/(3000 x 100) = 0.20 <= 0.7 N/mm2;
//   440 mm, 300 kN: 300000/(100 x 0.7) = 4285.7 -> 4286 mm needed, longer than
//   any padstone: not sized, the 440 kept.
TEST_F(bearingChecks, APadstoneLongerThanAnyIsRefused) {
  const struct {
    int Len;
    float R1;
    bool OK;
    const char* Line;
  } cases[] = {
      {21044, 60, false,
       "<e>Bearing R1: a padstone 21044 mm long is longer than any padstone (at most 3000 mm): bearing not "
       "checked <e>FAIL<->"},
      {3000, 60, true, "Stress under padstone = 60.0 x 1000/(3000 x 100) = 0.20 N/mm<2> OK"},
      {440, 300, false,
       "<e>Bearing R1: the padstone needed would be 4286 mm long, longer than any padstone (at most 3000 "
       "mm): "
       "bearing not sized <e>FAIL<->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Len);
    beam.R1 = c.R1;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, c.Len, 100, 0, 0.7f);
    b.Redo();
    EXPECT_EQ(b.OK(), c.OK);
    EXPECT_TRUE(Holds(b.PrintLines, c.Line));
    EXPECT_EQ(b.Data.BearLen[1], c.Len) << "the length typed is kept";
    if (!c.OK) {
      EXPECT_FALSE(Holds(b.PrintLines, "Stress under padstone"));
      EXPECT_EQ(b.Data.SummaryLine[1].rfind("not checked: ", 0), 0u) << b.Data.SummaryLine[1];
    }
  }
}

// A padstone's or plate's size in a received file that is no whole number of
// millimetres ("abc", "nan", "1e9"), or beyond any bearing (1,000,000 mm and
// more, or below nought), was read as 0 (a padstone then sized in its place)
// or as the digits it starts with. The bearing is refused with the size as
// the file gave it, its sheet saying why, and is not sized; the other end is
// checked as before. An R2 plate 250 x 150 at 100 kN on 3.0 N/mm2 needs
// 100000/(150 x 3.0) = 222.2 -> 223 mm, within its 250.
TEST_F(bearingChecks, ASizeTheFileGivesThatIsNoneRefusesItsBearing) {
  FixedSBLSection sec;
  beam.Section = &sec;
  beam.R1 = 60;
  beam.R2 = 100;
  const struct {
    const char* Type;
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"Padstone", "Width", "abc", "its width (A) \"abc\" cannot be read as a whole number"},
      {"Padstone", "Length", "nan", "its length (B) \"nan\" cannot be read as a whole number"},
      {"Padstone", "PadstoneHt", "1e9", "its padstone height \"1e9\" cannot be read as a whole number"},
      {"Padstone", "Length", "-440", "its length (B) \"-440\" is outside 0 to 999999"},
      {"Bearing plate", "Width", "1000000", "its width (A) \"1000000\" is outside 0 to 999999"},
      {"Bearing plate", "PlateThk", "20mm", "its plate thickness \"20mm\" cannot be read as a whole number"},
      {"Padstone", "Width", "<b>9</b>", "its width (A) \"<\u2060b>9<\u2060/b>\" cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Attr) + "=" + c.Text);
    TKqXML doc("STEEL");
    TXmlNode r1 = doc.Root().NodeNew("BEARING_R1");
    r1.AttributeAdd("Type", c.Type);
    r1.AttributeAdd("MasonryStrength", "0.7");
    r1.AttributeAdd("Width", "100");
    r1.AttributeAdd("Length", "440");
    r1.AttributeAdd("PadstoneHt", "150");
    r1.AttributeAdd("PlateThk", "20");
    r1.SetAttribute(c.Attr, c.Text);
    TXmlNode r2 = doc.Root().NodeNew("BEARING_R2");
    r2.AttributeAdd("Type", "Bearing plate");
    r2.AttributeAdd("MasonryStrength", "3.0");
    r2.AttributeAdd("Width", "150");
    r2.AttributeAdd("Length", "250");
    r2.AttributeAdd("PlateThk", "20");
    ui.boxes.clear();
    TBearings b(btSteel, ItemNo);
    b.XMLReadNode(doc.Root());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Footer.find(": the bearing is not checked"), std::string::npos)
        << ui.boxes[0].Footer;
    b.Redo();
    EXPECT_FALSE(b.OK());
    EXPECT_TRUE(Holds(b.PrintLines, std::string("<e>Bearing R1: ") + c.Said));
    EXPECT_TRUE(Holds(b.PrintLines, ": bearing not checked <e>FAIL<->"));
    EXPECT_EQ(b.Data.SummaryLine[1].rfind("not checked: ", 0), 0u) << b.Data.SummaryLine[1];
    EXPECT_FALSE(Holds(b.PrintLines, "Stress under padstone"));
    EXPECT_EQ(b.Data.ReqdLen[2], 223);
    TKqXML out("STEEL");
    b.XMLSaveToNode(out.Root());
    EXPECT_EQ(out.Root().NodeByName("BEARING_R1").ReadAttributeString(c.Attr), c.Text);
  }
}

// 440 x 100 padstone, b1 = 60: projection (440 - 60)/2 = 190 mm. Unreinforced,
// 150 high: raised to 25 x ceil(190/25) = 200. Reinforced: stays 150 with the note.
TEST_F(bearingChecks, PadstoneHeightAgainstProjection) {
  FixedSBLSection sec;
  beam.Section = &sec;
  beam.R1 = 50;  // 50000/(100 x 2.0) = 250 mm needed: 440 stays
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 440, 100, 150, 2.0f);
  b.Data.UnreinfPS[1] = true;
  b.Redo();
  EXPECT_EQ(b.Data.BearLen[1], 440);
  EXPECT_EQ(b.Data.BearHt[1], 200);
  EXPECT_FLOAT_EQ(b.Data.ReqdThk[1], 190);
  EXPECT_EQ(b.Data.SummaryLine[1], "440 x 100 x 200h mm padstone");
  EXPECT_FALSE(Holds(b.PrintLines, "Padstone height is less than projection"));

  Set(b, 1, btypPadstone, 440, 100, 150, 2.0f);
  b.Data.UnreinfPS[1] = false;
  b.Redo();
  EXPECT_EQ(b.Data.BearHt[1], 150);
  EXPECT_TRUE(
      Holds(b.DispLines,
            "<n>Padstone height is less than projection (190mm): reinforcement required - not checked"));
  // 50000/(440 x 100) = 1.14 N/mm2 <= 2.0.
  EXPECT_TRUE(Holds(b.PrintLines, "= 1.14 N/mm<2> OK"));
}

// Uplift from loads on the cantilevers (each end lifted by the far one).
TEST_F(bearingChecks, UpliftIsWarnedAtEachEnd) {
  beam.R1 = 12;
  beam.R2 = 15;
  beam.Min1 = -3.5f;
  beam.Min2 = -1.25f;
  beam.LH = 1.5f;
  beam.RH = 2;
  TBearings b(btSteel, ItemNo);
  for (int n : {1, 2}) {
    b.Data.BTyp[static_cast<std::size_t>(n)] = btypUser;
    b.Data.Details[static_cast<std::size_t>(n)].Add("Bears on steel column cap plate");
  }
  b.Redo();
  EXPECT_TRUE(Holds(
      b.PrintLines,
      "*** <n>N.B. LL acting on RH cant only + DLs gives an uplift of -3.50 kN - stability check needed"));
  EXPECT_TRUE(Holds(
      b.PrintLines,
      "*** <n>N.B. LL acting on LH cant only + DLs gives an uplift of -1.25 kN - stability check needed"));
  // Two identical user-defined bearings are still printed in full.
  EXPECT_FALSE(Holds(b.PrintLines, "R2 as R1"));
  EXPECT_EQ(b.Data.SummaryLine[1], "Bears on steel column cap plate");
}

// Uplift on a span without cantilevers comes from loads that act upward (wind
// on a roof): each end is warned, with no bearing checked as with one.
TEST_F(bearingChecks, UpliftOfASpanIsWarnedWithOrWithoutBearings) {
  beam.R1 = 2;
  beam.R2 = 2;
  beam.Min1 = -0.87f;
  beam.Min2 = -0.87f;
  for (bool withBearings : {false, true}) {
    TBearings b(btSteel, ItemNo);
    if (withBearings)
      for (int n : {1, 2}) {
        b.Data.BTyp[static_cast<std::size_t>(n)] = btypUser;
        b.Data.Details[static_cast<std::size_t>(n)].Add("Bears on a wall plate");
      }
    b.Redo();
    for (int n : {1, 2})
      EXPECT_TRUE(Holds(b.PrintLines, "*** <n>N.B. Uplift at R" + std::to_string(n) +
                                          ": the least design reaction is -0.87 kN"))
          << withBearings;
    EXPECT_FALSE(Holds(b.PrintLines, "cant only"));
  }
}

TEST_F(bearingChecks, NoBearingsAndCantilevers) {
  beam.R1 = 20;
  TBearings b(btSteel, ItemNo);
  b.Redo();
  EXPECT_EQ(b.PrintLines.Count(), 0);
  EXPECT_EQ(b.DispLines.Count(), 0);
  EXPECT_EQ(b.Data.SummaryLine[1], "");
  // A user-defined bearing without notes is none.
  b.Data.BTyp[1] = btypUser;
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btypNone);
  // Cantilever only: a padstone at R1 and anything at R2 go; a described R1
  // stays, without the heading line of a spanning beam.
  beam.Span = 0;
  Set(b, 1, btypPadstone, 440, 100, 150, 2.0f);
  b.Data.BTyp[2] = btypUser;
  b.Data.Details[2].Add("x");
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btypNone);
  EXPECT_EQ(b.Data.BTyp[2], btypNone);
  EXPECT_EQ(b.PrintLines.Count(), 0);
  b.Data.BTyp[1] = btypUser;
  b.Data.Details[1].Add("Built into wall");
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btypUser);
  EXPECT_FALSE(Holds(b.DispLines, "<e>R1 ("));
  EXPECT_TRUE(Holds(b.DispLines, "Built into wall"));
  // No checks without an owner.
  TBearings copy(btSteel, 0);
  copy.Assign(b);
  copy.Redo();
  EXPECT_EQ(copy.DispLines.Count(), 0);
}

// Reaction 50 kN plus item 3's R1 (10 kN dead, 4 kN live):
// 1.35 x 10 + 1.5 x 4 = 19.5 kN; total 69.5 kN.
TEST_F(bearingChecks, AdditionalLoads) {
  beam.R1 = 50;
  beam.Others[{3, WM_APP_GETR1DEAD}] = 10;
  beam.Others[{3, WM_APP_GETR1LIVE}] = 4;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 440, 100, 215, 2.0f);
  b.Data.IncAddLoad[1] = true;
  b.Data.AddLoadDesc[1] = "Lintel";
  b.Data.AddLoadDeadXP[1] = "#3r1";
  b.Data.AddLoadLiveXP[1] = "2";
  b.Redo();
  EXPECT_EQ(b.Data.AddLoadDeadXP[1], "#3R1");
  EXPECT_EQ(b.Data.AddLoadLiveXP[1], "N/A");
  EXPECT_FLOAT_EQ(b.Data.AddLoadDead[1], 10);
  EXPECT_FLOAT_EQ(b.Data.AddLoadLive[1], 4);
  EXPECT_TRUE(Holds(b.PrintLines, "Factored additional load = 10.0 x 1.35 + 4.0 x 1.50 = 19.5 kN"));
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 50.0 + 19.5 = 69.5 kN"));
  EXPECT_TRUE(Holds(b.PrintLines, "Additional load on bearing: Lintel :  Dead: 10.0 kN;  Live: 4.0 kN"));

  // Expressions: 12 dead, 6 live: 1.35 x 12 + 1.5 x 6 = 25.2 kN; total 75.2.
  b.Data.AddLoadDeadXP[1] = "12";
  b.Data.AddLoadLiveXP[1] = "6";
  b.Redo();
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 50.0 + 25.2 = 75.2 kN"));
  EXPECT_TRUE(Holds(b.PrintLines, "Dead: 12.0 kN   Live: 6.0 kN (unf)"));

  // An item may only take loads from items before it.
  TBearings early(btSteel, 2);
  Set(early, 1, btypPadstone, 440, 100, 215, 2.0f);
  early.Data.IncAddLoad[1] = true;
  early.Data.AddLoadDeadXP[1] = "#3R1";
  early.Redo();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Error");
  EXPECT_EQ(ui.boxes.back().Text, "Invalid load expression #3R1");
  EXPECT_EQ(early.Data.AddLoadDeadXP[1], "?#3R1");

  // Without the option the load is cleared.
  b.Data.IncAddLoad[1] = false;
  b.Redo();
  EXPECT_EQ(b.Data.AddLoadDeadXP[1], "0");
  EXPECT_FLOAT_EQ(b.Data.AddLoadDead[1], 0);
}

// A beam brought forward whose far cantilever carries imposed load: item 3's
// R1 is G 10 kN and, unfactored, 30 kN variable pressing down (its span) and
// -10 kN lifting (its far cantilever); netted it reads 20. This beam's R1 is
// 20 kN, its least 1 kN.
//   Downward: 1.35 x 10 + 1.5 x 30 = 13.5 + 45 = 58.5 kN (the lift at nought);
//   total 20 + 58.5 = 78.5 kN (netted, 1.5 x 20 gave 63.5).
//   Least: 1 + 1.0 x 10 + 1.5 x (-10) = -4 kN: held down (netted, the lift
//   was lost and it read 11).
// The same at R2 from item 3's R2 (the mirror: its LH cantilever loaded).
TEST_F(bearingChecks, ABroughtForwardVariableReactionIsTakenInItsPartsNeverNetted) {
  beam.R1 = beam.R2 = 20;
  for (int n : {1, 2}) {
    beam.Others[{3, n == 1 ? WM_APP_GETR1DEAD : WM_APP_GETR2DEAD}] = 10;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVE : WM_APP_GETR2LIVE}] = 20;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVEDOWN : WM_APP_GETR2LIVEDOWN}] = 30;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVEUP : WM_APP_GETR2LIVEUP}] = -10;
  }
  TBearings b(btSteel, ItemNo);
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    Set(b, n, btypPadstone, 440, 100, 215, 2.0f);
    b.Data.IncAddLoad[i] = true;
    b.Data.AddLoadDesc[i] = "Beam";
    b.Data.AddLoadDeadXP[i] = n == 1 ? "#3R1" : "#3R2";
  }
  b.Redo();
  EXPECT_TRUE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "Live: 30.0 kN pressing down, -10.0 kN lifting"));
  EXPECT_TRUE(Holds(b.PrintLines, "Factored additional load = 10.0 x 1.35 + 30.0 x 1.50 = 58.5 kN"));
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 20.0 + 58.5 = 78.5 kN"));
  for (int n : {1, 2})
    EXPECT_TRUE(Holds(b.PrintLines, "Uplift at R" + std::to_string(n) +
                                        ": the least design load on the bearing with the additional load "
                                        "is -4.00 kN"))
        << n;
}

// A beam brought forward whose far cantilever carries permanent load: item
// 3's R1 is, unfactored, G 20 kN pressing down (its span) and -12.5 kN lifting
// (a 25 kN tip load on a 2 m cantilever beyond a 4 m span), netted 7.5, and QA
// 10 kN. Item 3 prints R1 = 1.35 x 20 - 1.0 x 12.5 + 1.5 x 10 = 29.5 kN; the
// bearing takes the same (netted, 1.35 x 7.5 + 15 = 25.1 would be less).
// This beam's R1 is 20 kN: total 20 + 29.5 = 49.5 kN.
// Least: its 1 kN + 1.0 x 20 - 1.35 x 12.5 = 4.125 kN, no uplift.
// At R2 the same parts with this beam's least -10 kN: -10 + 3.125 = -6.875 kN.
TEST_F(bearingChecks, ABroughtForwardPermanentReactionIsTakenInItsPartsNeverNetted) {
  beam.R1 = beam.R2 = 20;
  beam.Min2 = -10;
  for (int n : {1, 2}) {
    beam.Others[{3, n == 1 ? WM_APP_GETR1DEAD : WM_APP_GETR2DEAD}] = 7.5f;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVE : WM_APP_GETR2LIVE}] = 10;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVEDOWN : WM_APP_GETR2LIVEDOWN}] = 10;
    beam.Others[{3, n == 1 ? WM_APP_GETR1LIVEUP : WM_APP_GETR2LIVEUP}] = 0;
  }
  for (unsigned m : {WM_APP_GETREACTIONS1, WM_APP_GETREACTIONS2})
    main.On(m, [](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
      auto* a = ParamToRef<TDurValueArray>(l);
      if (static_cast<int>(w) != 3 || a == nullptr) return platform::LRESULT{0};
      a->SetDurVal(duDead, 7.5f);
      a->SetLiftVal(duDead, -12.5f);
      a->SetDurVal(duQA, 10);
      return platform::LRESULT{0};
    });
  TBearings b(btSteel, ItemNo);
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    Set(b, n, btypPadstone, 440, 100, 215, 2.0f);
    b.Data.IncAddLoad[i] = true;
    b.Data.AddLoadDesc[i] = "Beam";
    b.Data.AddLoadDeadXP[i] = n == 1 ? "#3R1" : "#3R2";
  }
  b.Redo();
  EXPECT_TRUE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "Dead: 20.0 kN pressing down, -12.5 kN lifting;  Live: 10.0 kN"));
  EXPECT_TRUE(
      Holds(b.PrintLines, "Factored additional load = 20.0 x 1.35 - 12.5 x 1.00 + 10.0 x 1.50 = 29.5 kN"));
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 20.0 + 29.5 = 49.5 kN"));
  EXPECT_NEAR(b.ReactLoad[1], 20, 1e-6);
  EXPECT_FALSE(Holds(b.PrintLines, "Uplift at R1"));
  EXPECT_TRUE(Holds(b.PrintLines, "Uplift at R2"));
}

// Steel and timber alike: a reaction whose source is gone (renumbered to
// nought, as the item list does for an item removed) or comes after the beam
// is missing; the bearing is refused for it, never checked on the 10 + 4 kN
// fetched before (69.5 kN, see AdditionalLoads).
TEST_F(bearingChecks, ABroughtForwardLoadWhoseSourceIsMissingRefusesTheBearing) {
  beam.R1 = 50;
  beam.Others[{3, WM_APP_GETR1DEAD}] = 10;
  beam.Others[{3, WM_APP_GETR1LIVE}] = 4;
  struct TCase {
    TBeamType Type;
    bool Removed;  // else the reference names an item after the beam
  };
  for (const TCase c : {TCase{btSteel, true}, TCase{btTimber, true}, TCase{btSteel, false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Type)) + (c.Removed ? " removed" : " later"));
    TBearings b(c.Type, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 215, 2.0f);
    b.Data.IncAddLoad[1] = true;
    b.Data.AddLoadDesc[1] = "Lintel";
    b.Data.AddLoadDeadXP[1] = "#3R1";
    b.Redo();
    ASSERT_TRUE(Holds(b.PrintLines, "Total load on bearing = 50.0 + 19.5 = 69.5 kN"));
    if (c.Removed) {
      EXPECT_TRUE(b.Renumber(3, 0));
      EXPECT_EQ(b.Data.AddLoadDeadXP[1], "?#3R1");
    } else {
      b.Data.AddLoadDeadXP[1] = "#7R1";
    }
    b.Redo();
    const std::string ref = c.Removed ? "?#3R1" : "?#7R1";
    const std::string reason = "brought-forward load " + ref + " is missing its source";
    EXPECT_FALSE(b.OK());
    EXPECT_EQ(b.Data.AddLoadDeadXP[1], ref);
    EXPECT_FLOAT_EQ(b.Data.AddLoadDead[1], 0);
    EXPECT_FLOAT_EQ(b.Data.AddLoadLive[1], 0);
    EXPECT_TRUE(Holds(b.PrintLines, "Additional load on bearing R1: " + reason + ": bearing not checked"));
    EXPECT_TRUE(Holds(b.DispLines, reason));
    EXPECT_FALSE(Holds(b.PrintLines, "Total load on bearing"));
    EXPECT_EQ(b.Data.SummaryLine[1], "not checked: " + reason);
    // Once marked it stays missing: the next check refuses it again.
    b.Redo();
    EXPECT_FALSE(b.OK());
    EXPECT_EQ(b.Data.AddLoadDeadXP[1], ref);
  }
}

// A project of more than 9,999 items: the bearing of beam 12,345 takes beam
// 10,001's R1 (10 kN dead, 4 kN live) as in AdditionalLoads, 1.35 x 10 +
// 1.5 x 4 = 19.5 kN, total 69.5 kN. A reference to a later item is marked
// missing whole, and reads back from the file as the same missing reference.
TEST_F(bearingChecks, AReferenceToAnItemPast9999IsKeptWhole) {
  owner = 12345;
  beam.R1 = 50;
  beam.Others[{10001, WM_APP_GETR1DEAD}] = 10;
  beam.Others[{10001, WM_APP_GETR1LIVE}] = 4;
  TBearings b(btSteel, owner);
  Set(b, 1, btypPadstone, 440, 100, 215, 2.0f);
  b.Data.IncAddLoad[1] = true;
  b.Data.AddLoadDesc[1] = "Lintel";
  b.Data.AddLoadDeadXP[1] = "#10001R1";
  b.Redo();
  EXPECT_EQ(b.Data.AddLoadDeadXP[1], "#10001R1");
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 50.0 + 19.5 = 69.5 kN"));

  for (const char* later : {"#12346R1", "#1234567R2"}) {
    SCOPED_TRACE(later);
    const std::string ref = std::string("?") + later;
    const std::string reason = "brought-forward load " + ref + " is missing its source";
    b.Data.AddLoadDeadXP[1] = later;
    b.Redo();
    EXPECT_FALSE(b.OK());
    EXPECT_EQ(b.Data.AddLoadDeadXP[1], ref);
    EXPECT_EQ(b.Data.SummaryLine[1], "not checked: " + reason);
    TKqXML doc("STEEL");
    b.XMLSaveToNode(doc.Root());
    TKqXML back;
    ASSERT_TRUE(back.LoadFromString(doc.WriteToString()));
    TBearings read(btSteel, owner);
    read.XMLReadNode(back.Root());
    EXPECT_EQ(read.Data.AddLoadDeadXP[1], ref);
    read.Redo();
    EXPECT_FALSE(read.OK());
    EXPECT_EQ(read.Data.AddLoadDeadXP[1], ref);
    EXPECT_EQ(read.Data.SummaryLine[1], "not checked: " + reason);
  }
}

TEST_F(bearingChecks, SameBearingsAndMasonry) {
  beam.R1 = beam.R2 = 40;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 440, 100, 215, 2.0f);
  Set(b, 2, btypPadstone, 440, 100, 215, 2.0f);
  b.Redo();
  EXPECT_TRUE(b.Data.SameStress);
  EXPECT_TRUE(Holds(b.DispLines, "<e>R2 as R1"));
  EXPECT_EQ(b.Data.SummaryLine[2], "as R1");
  // Equal padstones on masonry of different strength are both printed.
  Set(b, 2, btypPadstone, 440, 100, 215, 2.5f);
  b.Redo();
  EXPECT_FALSE(b.AreTheSame());
  EXPECT_FALSE(Holds(b.DispLines, "R2 as R1"));

  // A strength too small to be real is refused: the bearing is not sized and
  // fails. (It was once replaced by 0.70 N/mm2, which sized the padstone on a
  // masonry stronger than the one entered.)
  Set(b, 1, btypPadstone, 440, 100, 215, 0);
  b.Redo();
  EXPECT_FLOAT_EQ(b.Data.MasonryStress[1], 0.0f);
  EXPECT_FALSE(b.OK());
  EXPECT_TRUE(
      Holds(b.PrintLines,
            "Bearing R1: masonry design strength 0.00 N/mm<2> is below 0.05 N/mm<2>: bearing not sized "
            "<e>FAIL<->"));

  // A calculated strength: clay brick 20 N/mm2, M4, cat II, class 2 gives
  // fd = 0.5 x 17^0.7 x 4^0.3 / 3.0 = 1.836 N/mm2 (worked in the masonry tests).
  TMasonryDataRec& m = b.Data.MasData[1];
  m.UnitType = utClayBrick;
  m.CompStress = 20;
  m.MortarType = mtM4;
  b.Redo();
  EXPECT_NEAR(b.Data.MasonryStress[1], 1.836, 0.005);
  EXPECT_TRUE(Holds(b.PrintLines, "Masonry: <>>20N/mm<2> brick, shape factor"));
}

// Timber beam, net width 75 mm, plate 100 mm wide. R1 with a 0.5 m LH
// cantilever: contact 100 + 2 x 30 = 160 mm; 20000/(75 x 160) = 1.67 N/mm2
// <= 1.5 x 2.5 = 3.75. R2: contact 100 + 30 = 130; 30000/(75 x 130) = 3.08 >
// 1.0 x 2.5 = 2.5: fails.
TEST_F(bearingChecks, TimberBearingStress) {
  beam.LH = 0.5f;
  beam.R1 = 20;
  beam.R2 = 30;
  beam.NetWidth = 75;
  beam.fc90d = 2.5f;
  beam.Kc90_1 = 1.5f;
  beam.Kc90_2 = 1.0f;
  TBearings b(btTimber, ItemNo);
  Set(b, 1, btypPlate, 300, 100, 10, 3.0f);
  Set(b, 2, btypPlate, 300, 100, 10, 3.0f);
  b.Redo();
  EXPECT_TRUE(Holds(b.PrintLines, "bearing contact length taken as 100 + 2 x 30 = 160 mm"));
  EXPECT_TRUE(Holds(b.PrintLines, "= 1.67 N/mm<2> <= 3.75 N/mm<2> OK"));
  EXPECT_TRUE(Holds(b.PrintLines, "bearing contact length taken as 100 + 30 = 130 mm"));
  EXPECT_TRUE(Holds(b.PrintLines, "= 3.08 N/mm<2> >2.50 N/mm<2>"));
  EXPECT_FALSE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "Bearing plate projection = 300/2 = 150mm"));
}

// The bearings rule by rule (EN 1996-1-1 with the UK NA): cases worked by hand
// at the edge of a rule's range, with actions of the other sign and at
// geometry a user would try, and every rule the help lists borne out by a sheet.
class BearingClauses : public bearingChecks {
protected:
  // Calculated masonry of Unit at Strength N/mm2 in Mortar, category II, class 2.
  static void Masonry(TBearings& B, int n, TUnitType Unit, float Strength, TMortarType Mortar) {
    TMasonryDataRec& m = B.Data.MasData[static_cast<std::size_t>(n)];
    m.UnitType = Unit;
    m.CompStress = Strength;
    m.MortarType = Mortar;
    m.MfrCategory = mcNormal;
    m.SiteControl = scNormal;
  }
};

// The range of eq. (3.1), 3.6.1.2: f_b no more than 75 N/mm2 with general
// purpose mortar, 50 with thin layer mortar.
//   Clay engineering brick 125 N/mm2, M12: f_b = 0.85 x 125 = 106.25, taken as 75:
//   f_k = 0.5 x 75^0.7 x 12^0.3 = 0.5 x 20.537 x 2.1074 = 21.640 N/mm2 (106.25 would give 27.616);
//   category I, class 2: gamma_M = 2.7 (UK NA Table NA.1): f_d = 8.0150 N/mm2
//   Calcium silicate brick 80 N/mm2, thin layer (K 0.8, alpha 0.85, beta 0 of Table NA.4):
//   f_b = 68, taken as 50: f_k = 0.8 x 50^0.85 = 22.244 N/mm2 (68 would give 28.888)
//   A 60 N/mm2 clay brick (f_b 51) is within the range: 0.5 x 51^0.7 x 12^0.3, unchanged.
TEST_F(BearingClauses, HandCaseAtTheEdgeOfTheRangeOfEquation31) {
  TMasonryDataRec m;
  m.UnitType = utClayBrick;
  m.CompStress = 125;
  m.MortarType = mtM12;
  m.MfrCategory = mcSpecial;
  m.SiteControl = scNormal;
  EXPECT_NEAR(m.fkCharStrength(), 21.640, 0.005);
  EXPECT_NEAR(m.fdDesStrength(), 8.0150, 0.002);
  EXPECT_NE(m.fbLine().find("= 106 N/mm<2>, taken as 75.0 N/mm<2>"), std::string::npos) << m.fbLine();
  TMasonryDataRec thin;
  thin.UnitType = utCSBrick;
  thin.CompStress = 80;
  thin.ThinJoint = true;
  EXPECT_NEAR(thin.fkCharStrength(), 22.244, 0.005);
  TMasonryDataRec within = m;
  within.CompStress = 60;
  EXPECT_NEAR(within.fkCharStrength(), 0.5 * std::pow(51.0, 0.7) * std::pow(12.0, 0.3), 0.005);
  EXPECT_EQ(within.fbLine().find("taken as"), std::string::npos);
}

// Where the enhancement is not taken the sheet says beta is 1.0 and why: not
// asked for (a clay brick, which could take it), or a perforated unit, which
// takes none whatever is asked (EN 1996-1-1 6.1.3(4)); an enhanced bearing
// gives its factor instead.
TEST_F(BearingClauses, ABearingWithoutTheEnhancementSaysBetaIsOneAndWhy) {
  struct Case {
    TUnitType unit;
    bool asked;
    const char* says;  // nullptr: no such line
  } const cases[] = {
      {utClayBrick, false,
       "<*>b<-> = 1.0: not applied (Apply enhancement factor is not ticked), on the safe side"},
      {utClayPerfBrick, true, "<*>b<-> = 1.0: a perforated unit takes no enhancement"},
      {utClayPerfBrick, false, "<*>b<-> = 1.0: a perforated unit takes no enhancement"},
      {utClayBrick, true, nullptr},
  };
  beam.R1 = beam.Min1 = beam.R2 = beam.Min2 = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + (c.asked ? " asked" : " not asked"));
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 215, 0);
    Masonry(b, 1, c.unit, 20, mtM4);
    b.Data.MasData[1].Enhanced = c.asked;
    b.Data.MasData[1].EndDist = 500;
    b.Redo();
    if (c.says) {
      EXPECT_TRUE(Holds(b.PrintLines, c.says));
      EXPECT_FALSE(Holds(b.PrintLines, "Use concentrated load enhancement factor"));
    } else {
      EXPECT_FALSE(Holds(b.PrintLines, "<*>b<-> = 1.0:"));
      EXPECT_TRUE(Holds(b.PrintLines, "concentrated load enhancement factor"));
    }
  }
}

// The other sign: the beam holds R1 down (10 kN either way) but an additional
// variable load of -8 kN lifts it: 10 + 1.5 x (-8) = -2.0 kN. Downward the
// lifting load is favourable (0): 10 kN, which sizes the bearing
// (10000/(100 x 2.0) = 50 mm, within 440). The uplift is warned, with the
// holding down stated as not checked.
TEST_F(BearingClauses, HandCaseOfAnAdditionalLoadThatLiftsTheBearing) {
  beam.R1 = beam.Min1 = 10;
  beam.R2 = beam.Min2 = 10;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 440, 100, 215, 2.0f);
  b.Data.IncAddLoad[1] = true;
  b.Data.AddLoadDeadXP[1] = "0";
  b.Data.AddLoadLiveXP[1] = "-8";
  b.Redo();
  EXPECT_EQ(b.Data.ReqdLen[1], 50);
  EXPECT_TRUE(Holds(b.PrintLines, "Total load on bearing = 10.00 + 0.00 = 10.00 kN"));
  EXPECT_TRUE(Holds(b.PrintLines,
                    "*** <n>N.B. Uplift at R1: the least design load on the bearing with the "
                    "additional load is -2.00 kN - holding down needed (not checked by Lintora)"));
  EXPECT_FALSE(Holds(b.PrintLines, "Uplift at R2"));
}

// A padstone a user would try, at the end of a wall: 10 N/mm2 clay brick, M4,
// category II, class 2, with the enhancement, a_1 = 100 mm, h_c = 2.4 m, 215 mm wide, 100 kN.
//   f_b = 0.85 x 10 = 8.5; f_k = 0.5 x 8.5^0.7 x 4^0.3 = 3.38986; f_d = 3.38986/3.0 = 1.12995 N/mm2
//   simplified (EN 1996-3 4.3): beta = 1.2 + 0.4 x 100/2400 = 1.21667, which sized 339 -> 350 mm.
// EN 1996-1-1 6.1.3(3) eq. (6.10), the wall as thick as the bearing (215):
//   beta = (1 + 0.3 a1/h_c)(1.5 - 1.1 A_b/A_ef), 1.0 <= beta <= min(1.25 + a1/(2 h_c), 1.5);
//   l_efm = L + min(a1, (h_c/2) tan 30) + (h_c/2) tan 30 = L + 100 + 692.82 mm; A_b/A_ef = L/l_efm.
//   The length is sized on the beta it is checked with, L >= 100000/(215 x 1.12995 beta(L)):
//     L = 339: A_b/A_ef = 339/1131.82 = 0.29952, beta = 1.0125 x 1.17053 = 1.18516, needs 347.3 -> 348
//     L = 348: 348/1140.82 = 0.30504, beta = 1.17901, needs 349.1 -> 350
//     L = 350: 350/1142.82 = 0.30626, beta = 1.0125 x 1.16311 = 1.17765 (<= 1.2708), needs 349.5: holds
//   f_d = 1.12995 x 1.17765 = 1.33069 N/mm2; stress 100000/(350 x 215) = 1.329 <= 1.331.
// Tolerance 2e-4 N/mm2 (single precision).
TEST_F(BearingClauses, HandCaseOfAnEnhancedPadstoneAtTheEndOfAWall) {
  beam.R1 = 100;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 0, 215, 0, 0);
  Masonry(b, 1, utClayBrick, 10, mtM4);
  TMasonryDataRec& m = b.Data.MasData[1];
  m.Enhanced = true;
  m.EndDist = 100;
  m.USHeight = 2.4f;
  b.Data.UnreinfPS[1] = true;
  b.Redo();
  EXPECT_NEAR(b.Data.MasonryStress[1], 1.33069, 2e-4);
  EXPECT_EQ(b.Data.ReqdLen[1], 350);
  EXPECT_EQ(b.Data.BearLen[1], 350);
  EXPECT_TRUE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "Stress under padstone = 100.0 x 1000/(350 x 215) = 1.33 N/mm<2> OK"));
  // The working of eq. (6.10) is on the sheet where it governs.
  EXPECT_TRUE(
      Holds(b.PrintLines, "by the simplified method, 1.2 + 0.4a<\\>1</>/h<\\>c</> = 1.2 + 0.4 x 100/2400"));
  EXPECT_TRUE(Holds(b.PrintLines, "l<\\>efm</> = 350 + 100 + 1200 tan 30\xC2\xBA = 1142.8 mm"));
  EXPECT_TRUE(Holds(b.PrintLines, "A<\\>b</>/A<\\>ef</> = 350 x 215/(1142.8 x 215) = 0.306"));
  EXPECT_TRUE(Holds(b.PrintLines, "(1 + 0.3 x 100/2400)(1.5 - 1.1 x 0.306) = 1.178"));
  EXPECT_TRUE(Holds(b.PrintLines, "Use concentrated load enhancement factor of 1.178"));
  EXPECT_TRUE(Holds(b.PrintLines, "Enhancement factor requirements (not checked by Lintora)"));
  EXPECT_TRUE(
      Holds(b.PrintLines, "Eccentricity of the load on the wall at most t/4 (not checked by Lintora)"));
  EXPECT_TRUE(Holds(b.PrintLines, "The wall at mid-height below"));
}

// Eq. (6.10) at its worst, and a sized length that must hold at its own factor.
// The masonry of the case above (f_d = 1.12995 N/mm2), h_c = 2.4 m, 215 mm wide, a_1 = 0:
//   simplified beta = 1.2; (h_c/2) tan 30 = 692.82 mm, l_efm = L + 0 + 692.82.
//   (a) 600 mm padstone typed, 20 kN: A_b/A_ef = 600/1292.82 = 0.464, taken as 0.45;
//       beta = (1 + 0)(1.5 - 1.1 x 0.45) = 1.005, the simplified 19.4 % above it;
//       f_d = 1.12995 x 1.005 = 1.13560 N/mm2.
//   (b) 100 kN, sized: the simplified beta needed 100000/(215 x 1.35594) = 343.0 -> 344, rounded
//       to 350, where (6.10) gives 350/1042.82 = 0.33563, beta = 1.13081, f_d = 1.27776 against a
//       stress of 1.32890: that length would fail its own check. Sized on beta(L):
//       344: 0.33178, beta 1.13504, needs 362.7 -> 363; 363: beta 1.12181, needs 366.9 -> 367;
//       367: beta 1.11909, needs 367.8 -> 368; 368: beta 1.11841, needs 368.05 -> 369;
//       369: 369/1061.82 = 0.34752, beta 1.11773, needs 368.27: holds. Required 369 mm,
//       rounded to 400: 400/1092.82 = 0.36603, beta = 1.09737, f_d = 1.23998 N/mm2;
//       stress 100000/(400 x 215) = 1.163 N/mm2.
// Tolerance 2e-4 N/mm2.
TEST_F(BearingClauses, HandCaseOfEquation610AtItsWorstAndTheLengthItSizes) {
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 600, 215, 600, 0);
  Masonry(b, 1, utClayBrick, 10, mtM4);
  TMasonryDataRec& m = b.Data.MasData[1];
  m.Enhanced = true;
  m.EndDist = 0;
  m.USHeight = 2.4f;
  beam.R1 = 20;
  b.Redo();
  EXPECT_NEAR(b.Data.MasonryStress[1], 1.13560, 2e-4);
  EXPECT_EQ(b.Data.BearLen[1], 600);
  EXPECT_TRUE(Holds(b.PrintLines, "= 0.464, taken as 0.45"));
  EXPECT_TRUE(Holds(b.PrintLines, "Use concentrated load enhancement factor of 1.005"));

  Set(b, 1, btypPadstone, 0, 215, 0, 0);
  Masonry(b, 1, utClayBrick, 10, mtM4);
  b.Data.UnreinfPS[1] = true;
  beam.R1 = 100;
  b.Redo();
  EXPECT_EQ(b.Data.ReqdLen[1], 369);
  EXPECT_EQ(b.Data.BearLen[1], 400);
  EXPECT_NEAR(b.Data.MasonryStress[1], 1.23998, 2e-4);
  EXPECT_TRUE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "Stress under padstone = 100.0 x 1000/(400 x 215) = 1.16 N/mm<2> OK"));
}

// Every sized length holds at the factor it is checked with, and is the least
// that does: for loads of 20 to 200 kN on the masonry above (a_1 = 100 mm,
// h_c = 2.4 m, 215 mm wide), with beta of eq. (6.10) worked here as above.
TEST_F(BearingClauses, AnEnhancedLengthHoldsAtItsOwnFactor) {
  const double fd = 0.5 * std::pow(8.5, 0.7) * std::pow(4.0, 0.3) / 3.0;
  const double spread = 1200 * std::tan(M_PI / 6);
  auto beta = [&](double L) {
    const double r = std::min(L / (L + 100 + spread), 0.45);
    const double b610 = std::clamp((1 + 0.3 * 100 / 2400) * (1.5 - 1.1 * r), 1.0, 1.25 + 100.0 / 4800);
    return std::min(b610, 1.2 + 0.4 * 100 / 2400);
  };
  for (float load = 20; load <= 200; load += 7.5f) {
    beam.R1 = load;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 0, 215, 0, 0);
    Masonry(b, 1, utClayBrick, 10, mtM4);
    b.Data.MasData[1].Enhanced = true;
    b.Data.MasData[1].EndDist = 100;
    b.Data.MasData[1].USHeight = 2.4f;
    b.Data.UnreinfPS[1] = true;
    b.Redo();
    const int req = b.Data.ReqdLen[1], len = b.Data.BearLen[1];
    const double F = static_cast<double>(load) * 1000;
    EXPECT_LE(F / (215.0 * len), fd * beta(len) * (1 + 1e-5)) << load;
    EXPECT_LE(F / (215.0 * req), fd * beta(req) * (1 + 1e-5)) << load;
    if (req > b.Data.MinLen) {
      EXPECT_GT(F / (215.0 * (req - 1)), fd * beta(req - 1)) << load;
    }
    EXPECT_NEAR(b.Data.MasonryStress[1], fd * beta(len), 2e-4) << load;
  }
}

// The width typed is the one checked: 40 mm with 20 kN on 2.0 N/mm2 needs
// 20000/(40 x 2.0) = 250 mm (it was once taken as 100 mm, needing 100);
// 20000/(440 x 40) = 1.14 N/mm2. A width not entered is refused.
TEST_F(BearingClauses, AWidthIsCheckedAsTypedAndOneNotEnteredIsRefused) {
  beam.R1 = beam.Min1 = 20;
  TBearings b(btSteel, ItemNo);
  Set(b, 1, btypPadstone, 440, 40, 300, 2.0f);
  b.Redo();
  EXPECT_TRUE(b.OK());
  EXPECT_EQ(b.Data.BearWid[1], 40);
  EXPECT_EQ(b.Data.ReqdLen[1], 250);
  EXPECT_TRUE(Holds(b.PrintLines, "Stress under padstone = 20.00 x 1000/(440 x 40) = 1.14 N/mm<2> OK"));
  Set(b, 1, btypPlate, 440, 0, 10, 2.0f);
  b.Redo();
  EXPECT_FALSE(b.OK());
  EXPECT_TRUE(Holds(b.PrintLines, "<e>Bearing R1: its width (A) is not entered: bearing not sized"));
  EXPECT_FALSE(Holds(b.PrintLines, "Factored stress under plate"));
}

// The shape factor of a block (EN 772-1 Table A.1) is known from 50 mm thick,
// and the calculator takes 50 to 300 mm. A solid aggregate block of 7.3 N/mm2
// in M4, category II, class 2 (gamma_M 3.0), 40 kN on a 440 x 100 padstone:
//   100 mm: delta 1.38, f_b = 7.3 x 1.38 = 10.074, f_k = 0.75 x 10.074^0.7 x
//   4^0.3 = 5.7269, f_d = 1.9090 N/mm2; length 40000/(100 x 1.909) = 209.5 ->
//   210 mm, within 440; stress 40000/(440 x 100) = 0.91 N/mm2.
//   0 mm (none given) was taken as 50 mm, delta 1.48, f_d = 2.0048: refused.
//   350 mm is beyond the calculator's range: refused.
TEST_F(BearingClauses, ABlockThicknessOutsideTheShapeFactorsTableIsRefused) {
  for (int thk : {100, 0, 350}) {
    SCOPED_TRACE(thk);
    beam.R1 = beam.Min1 = beam.R2 = beam.Min2 = 40;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 215, 0);
    Masonry(b, 1, utBlock, 7.3f, mtM4);
    b.Data.MasData[1].BlockThk = thk;
    b.Redo();
    const bool refused = thk != 100;
    EXPECT_EQ(b.OK(), !refused);
    EXPECT_EQ(Holds(b.PrintLines, "<e>Bearing R1: its block thickness, " + std::to_string(thk) +
                                      " mm, is outside 50 to 300 mm: bearing not sized"),
              refused);
    EXPECT_EQ(Holds(b.PrintLines, "Stress under padstone"), !refused);
    if (!refused) {
      EXPECT_NEAR(b.Data.MasonryStress[1], 1.9090, 0.0005);
      EXPECT_EQ(b.Data.ReqdLen[1], 210);
      EXPECT_TRUE(Holds(b.PrintLines, "Stress under padstone = 40.0 x 1000/(440 x 100) = 0.91 N/mm<2> OK"));
    }
  }
}

TEST_F(BearingClauses, EveryRuleTheHelpListsIsOnASheet) {
  std::vector<std::string> lines;
  auto keep = [&lines](const TBearings& b) {
    for (const std::string& l : b.PrintLines.Lines()) lines.push_back(l);
  };
  FixedSBLSection sec;
  beam.Section = &sec;
  {
    // An enhanced padstone on calculated masonry with an additional load, and
    // a plate on other masonry.
    beam.R1 = 60;
    beam.R2 = 60;
    beam.Others[{3, WM_APP_GETR1DEAD}] = 10;
    beam.Others[{3, WM_APP_GETR1LIVE}] = 4;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 215, 150, 0);
    Masonry(b, 1, utClayBrick, 20, mtM4);
    b.Data.MasData[1].Enhanced = true;
    b.Data.MasData[1].EndDist = 100;
    b.Data.MasData[1].USHeight = 2.4f;
    b.Data.UnreinfPS[1] = true;
    b.Data.IncAddLoad[1] = true;
    b.Data.AddLoadDeadXP[1] = "#3R1";
    Set(b, 2, btypPlate, 250, 150, 10, 0);
    Masonry(b, 2, utCSBrick, 125, mtM12);
    b.Redo();
    keep(b);
  }
  {
    // An upward reaction, an additional load that lifts, a reinforced padstone.
    beam.R1 = -12;
    beam.Min1 = -12;
    beam.R2 = beam.Min2 = 10;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 100, 2.0f);
    Set(b, 2, btypPadstone, 440, 100, 100, 1.0f);
    b.Data.IncAddLoad[2] = true;
    b.Data.AddLoadDeadXP[2] = "0";
    b.Data.AddLoadLiveXP[2] = "-8";
    b.Redo();
    keep(b);
  }
  {
    // Masonry too weak to size on, and a padstone longer than any.
    beam.R1 = beam.Min1 = 20;
    beam.R2 = beam.Min2 = 20;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 100, 0.01f);
    Set(b, 2, btypPadstone, 3500, 100, 100, 1.0f);
    b.Redo();
    keep(b);
  }
  {
    // A timber beam on a plate, and a plate with no width.
    beam.R1 = beam.R2 = 20;
    beam.NetWidth = 75;
    beam.fc90d = 2.5f;
    beam.Kc90_1 = beam.Kc90_2 = 1.5f;
    TBearings b(btTimber, ItemNo);
    Set(b, 1, btypPlate, 300, 100, 10, 3.0f);
    Set(b, 2, btypPlate, 300, 0, 10, 3.0f);
    b.Redo();
    keep(b);
  }
  {
    // A block of no thickness given.
    beam.R1 = beam.Min1 = beam.R2 = beam.Min2 = 20;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, btypPadstone, 440, 100, 215, 0);
    Masonry(b, 1, utBlock, 7.3f, mtM4);
    b.Redo();
    keep(b);
  }
  const std::vector<helpclauses::TClauseRow> rows =
      helpclauses::ClauseRows("bearings.html", "bearing-checks");
  ASSERT_GE(rows.size(), 15u);
  for (const helpclauses::TClauseRow& row : rows)
    EXPECT_EQ(helpclauses::RowProblem(row, lines), "") << row.SheetText;
}

// More reaction never reads as less on a padstone or plate, sized or typed,
// on masonry of a strength given or worked out (with the concentrated load
// enhancement, whose eq. (6.10) falls as the bearing lengthens): the length
// required never shortens, and a bearing that fails never passes. The
// utilisation is the length required over the longest padstone, 3000 mm.
struct TBearingMember {
  unsigned char Type = btypPadstone;
  int Len = 0, Wid = 215;
  float Strength = 0.7f;  // user-entered; 0: worked out from the masonry below
  bool Enhanced = false;
  float R1 = 50;  // kN
};

TEST_F(BearingClauses, MoreReactionNeverReadsAsLess) {
  const props::TRun<TBearingMember> run = [this](const TBearingMember& m) {
    beam.R1 = m.R1;
    TBearings b(btSteel, ItemNo);
    Set(b, 1, m.Type, m.Len, m.Wid, 0, m.Strength);
    if (m.Strength == 0) {
      Masonry(b, 1, utClayBrick, 10, mtM4);
      b.Data.MasData[1].Enhanced = m.Enhanced;
      b.Data.MasData[1].EndDist = 100;
      b.Data.MasData[1].USHeight = 2.4f;
    }
    b.Data.UnreinfPS[1] = true;
    b.Redo();
    props::TOutcome o;
    o.Utilisation = b.Data.ReqdLen[1] / 3000.0;
    o.Fails = !b.OK();
    o.Reason = b.Data.SummaryLine[1];
    return o;
  };
  const props::TTable<TBearingMember> table = {
      {"padstone sized, 0.7 N/mm2", {}},
      {"padstone 440 long, 0.7 N/mm2", {.Len = 440}},
      {"plate sized, 3.0 N/mm2", {.Type = btypPlate, .Wid = 150, .Strength = 3.0f}},
      {"padstone sized on clay bricks", {.Strength = 0}},
      {"padstone sized on clay bricks, enhanced", {.Strength = 0, .Enhanced = true}},
      {"padstone 600 long on clay bricks, enhanced", {.Len = 600, .Strength = 0, .Enhanced = true}},
  };
  props::NeverBetterAlong<TBearingMember>("more reaction", table, run,
                                          [](const TBearingMember& m, double R) {
                                            TBearingMember r = m;
                                            r.R1 = static_cast<float>(R);
                                            return r;
                                          },
                                          {5, 20, 50, 100, 150, 200, 300, 450, 600});
}

}  // namespace
