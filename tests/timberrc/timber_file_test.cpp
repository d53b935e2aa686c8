// The timber design's project-file element, summary and QA lines, and a
// steel-or-timber beam with both designs through the project file.

#include <algorithm>

#include "../steelbeam/steelbeam_test_support.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "platform/locale.h"
#include "support/project_files.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

using TimberFile = TimberFixture;

TEST_F(TimberFile, OlderAttributesReadAsBefore) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  TFlitchBeam* d = Design(b);
  struct Case {
    std::vector<std::pair<const char*, const char*>> Attrs;
    bool Sharing;
    TTimServClass Sc;
    TTimLoadDur Dur;
  };
  const std::vector<Case> cases = {
      {{{"Members", "4"}}, true, TimSC1, tldPerm},
      {{{"Members", "2"}, {"ServiceClass", "2"}, {"LoadDur", "Long term"}}, false, TimSC2, tldLong},
      {{{"Wet", "Y"}, {"K3", "1.25"}}, false, TimSC3, tldMed},
      {{{"Wet", "N"}, {"LoadSharing", "Y"}}, true, TimSC1, tldPerm},
  };
  for (const Case& c : cases) {
    TKqXML doc("T");
    TXmlNode n = doc.Root().NodeNew("TIMBER");
    for (const auto& a : c.Attrs) n.AttributeAdd(a.first, a.second);
    d->XMLReadFromNode(n);
    EXPECT_EQ(d->Data.LoadSharing, c.Sharing);
    EXPECT_EQ(d->Data.Wet, c.Sc);
    EXPECT_EQ(d->Data.LiveLoadDur, c.Dur);
    EXPECT_EQ(d->Data.GradeName(), "C16");  // the default grade of a solid member
  }
}

// Files written before the timber design had bearings hold no bearing
// elements (some carry loose attributes beside the design's): they read as
// before, with both bearings none, and are written back with the elements.
TEST_F(TimberFile, AnElementWithoutBearingElementsReadsAsNoBearings) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  TFlitchBeam* d = Design(b);
  d->Bearings.Data.BTyp[1] = btypPadstone;
  d->Bearings.Data.Details[1].Add("old");
  TKqXML doc("T");
  TXmlNode n = doc.Root().NodeNew("TIMBER");
  n.AttributeAdd("Width", "63");
  n.AttributeAdd("Depth", "175");
  n.AttributeAdd("Grade", "C16");
  n.AttributeAdd("NoteLines", "1");
  n.AttributeAdd("BearTypeR1", "Padstone");
  n.AttributeAdd("BearLenR1", "100");
  n.NodeNew("NOTES").AttributeAdd("Line_1", "Joists at 600 c/s");
  n.AttributeAdd("ServiceClass", "2");
  d->XMLReadFromNode(n);
  EXPECT_EQ(d->Data.bXP, "63");
  EXPECT_EQ(d->Data.dXP, "175");
  EXPECT_EQ(d->Data.GradeName(), "C16");
  EXPECT_EQ(d->Data.Wet, TimSC2);
  EXPECT_EQ(d->Data.Notes.Lines(), std::vector<std::string>{"Joists at 600 c/s"});
  for (int e : {1, 2}) {
    EXPECT_EQ(d->Bearings.Data.BTyp[static_cast<std::size_t>(e)], btypNone) << e;
    EXPECT_EQ(d->Bearings.Data.Details[static_cast<std::size_t>(e)].Count(), 0) << e;
  }
  TXmlNode out = doc.Root().NodeNew("OUT");
  d->XMLSaveToNode(out);
  EXPECT_EQ(out.NodeByName("BEARING_R1").ReadAttributeString("Type"), "None");
  EXPECT_EQ(out.NodeByName("BEARING_R2").ReadAttributeString("Type"), "None");
  EXPECT_EQ(out.NodeByName("NOTES").ReadAttributeString("Line_1"), "Joists at 600 c/s");
}

class SteelOrTimber : public steeltest::SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    FreeTimberGrades();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    RegisterTimberBeamDesign();
    RegisterTimberBeamQueries(main);
  }
  void TearDown() override {
    UnregisterTimberBeamDesign();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    SteelFixture::TearDown();
    FreeTimberGrades();
  }
  void ReadBack(const std::string& fn) { testenv::ReadProjectBack(fn); }
  static TBearingData CopyOf(const TBearingData& d) {
    TBearingData c;
    c.CopyFrom(d);
    return c;
  }
  static void ExpectSame(const TBearingData& a, const TBearingData& b) {
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      SCOPED_TRACE(n);
      EXPECT_EQ(a.BTyp[i], b.BTyp[i]);
      EXPECT_EQ(a.Details[i].Lines(), b.Details[i].Lines());
      EXPECT_EQ(a.SummaryLine[i], b.SummaryLine[i]);
      // Only a padstone or a plate has sizes and masonry in the file.
      if (a.BTyp[i] != btypPadstone && a.BTyp[i] != btypPlate) continue;
      EXPECT_EQ(a.BearWid[i], b.BearWid[i]);
      EXPECT_EQ(a.BearLen[i], b.BearLen[i]);
      EXPECT_EQ(a.BearHt[i], b.BearHt[i]);
      EXPECT_EQ(a.UnreinfPS[i], b.UnreinfPS[i]);
      EXPECT_EQ(a.IncAddLoad[i], b.IncAddLoad[i]);
      EXPECT_EQ(a.AddLoadDesc[i], b.AddLoadDesc[i]);
      EXPECT_NEAR(a.MasonryStress[i], b.MasonryStress[i], 5e-4);
      EXPECT_EQ(a.MasData[i].UnitType, b.MasData[i].UnitType);
      EXPECT_EQ(a.MasData[i].MortarType, b.MasData[i].MortarType);
      EXPECT_FLOAT_EQ(a.MasData[i].CompStress, b.MasData[i].CompStress);
    }
  }
};

// A span the file gives that cannot be read was taken as 0 with a box and
// both designs of a steel or timber beam worked out on it. Each is refused
// with the span as given.
TEST_F(SteelOrTimber, ASpanThatCannotBeReadRefusesBothDesigns) {
  TBeam* b =
      AddBeam(4.5f, "Alt", {Rec('U', duDead, "Floor", "2"), Rec('U', duQA, "Imposed", "2")}, whStlTimBeam);
  TFlitchBeam* t = TimberDesignOf(b->TimBeam());
  t->Data.bXP = "75";
  t->Data.dXP = "225";
  t->Data.SetGrade("C24");
  Recalc(b);
  TItemList& list = ItemListInstance();
  const std::string a = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(a));
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(a));
  doc.Root().NodeByName("ITEM_1").SetAttribute("Span", "4,5x");
  ASSERT_TRUE(doc.SaveToFile(a));
  ReadBack(a);
  ASSERT_EQ(list.Count(), 1);
  auto* r = dynamic_cast<TBeam*>(list.Items(0));
  ASSERT_NE(r, nullptr);
  Recalc(r);
  TStlBeam* s = Design(r);
  t = TimberDesignOf(r->TimBeam());
  EXPECT_TRUE(s->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(t->FailModes.Contains(fmCannotHandle));
  for (const platform::TStringList* l : {&s->DispLines, &t->DispLines}) {
    bool said = false;
    for (const std::string& x : l->Lines())
      said = said || x.find("Span \"4,5x\" cannot be read") != std::string::npos;
    EXPECT_TRUE(said);
  }
}

TEST_F(SteelOrTimber, BothDesignsSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    RecreateDefaultTimberBeamData();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    const std::string dec = std::string(1, sep);
    TBeam* b =
        AddBeam(4.5f, "Alt", {Rec('U', duDead, "Floor", "2"), Rec('U', duQA, "Imposed", "2" + dec + "5")},
                whStlTimBeam);
    TStlBeam* s = Design(b);
    s->Data.SSort = soCheck;
    ASSERT_TRUE(s->SetStlSecName("203x133x25 UB"));
    TFlitchBeam* t = TimberDesignOf(b->TimBeam());
    t->Data.bXP = "2No 47";
    t->Data.dXP = "225";
    t->Data.SetGrade("C24");
    t->Data.Flitched = true;
    t->Data.fbXP = "10";
    t->Data.fdXP = "D-25";
    t->Data.fBoltDiam = 12;
    t->Data.fBoltOffset = 50;
    t->Data.FlitchBoltsPaired = true;
    t->Data.Wet = TimSC2;
    t->Data.LiveLoadDur = tldShort;
    t->Data.SpanMaxDefXP = "0" + dec + "004L";
    t->Data.LTBLengthXP = "3" + dec + "5";
    t->Data.Notes.Add("Joists at 400 c/s");
    Recalc(b);
    const std::string before = t->Name();
    const float defFin = t->DefFin;

    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/a.zvb", c = home.root + "/b.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ReadBack(a);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.SaveFileAsXML(c));
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, c, da, db);
    const TXmlNode timber = da.Root().NodeByName("ITEM_1").NodeByName("TIMBER");
    ASSERT_FALSE(timber.IsNull());
    EXPECT_EQ(timber.ReadAttributeString("MaxDefSpan"), "0.004L");
    EXPECT_EQ(timber.ReadAttributeString("LTBLength"), "3.5");
    EXPECT_EQ(timber.ReadAttributeString("ServiceClass"), "2");

    auto* r = dynamic_cast<TBeam*>(list.Items(0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->What(), whStlTimBeam);
    TFlitchBeam* rt = TimberDesignOf(r->TimBeam());
    ASSERT_NE(rt, nullptr);
    Recalc(r);
    EXPECT_EQ(rt->Data.SpanMaxDefXP, "0" + dec + "004L");
    EXPECT_EQ(rt->Data.LTBLengthXP, "3" + dec + "5");
    EXPECT_EQ(rt->Data.Wet, TimSC2);
    EXPECT_EQ(rt->Data.LiveLoadDur, tldShort);
    EXPECT_TRUE(rt->Data.Flitched);
    EXPECT_TRUE(rt->Data.FlitchBoltsPaired);
    EXPECT_EQ(rt->Data.fdXP, "D-25");
    ASSERT_EQ(rt->Data.Notes.Count(), 1);
    EXPECT_EQ(rt->Name(), before);
    EXPECT_FLOAT_EQ(rt->DefFin, defFin);
    EXPECT_NE(Design(r)->ShortSectName().find("203x133x25"), std::string::npos);

    // The summary lists the timber design as the alternative.
    platform::TStringList ts;
    r->AddSummaryLines(ts);
    const std::vector<std::string> lines = ts.Lines();
    auto at = std::find(lines.begin(), lines.end(), "<!> or " + before + " timber beam");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at - 1), "");
    EXPECT_NE(*(at - 2), "");
  }
}

// A steel-or-timber beam keeps both designs' bearings through the file.
// Timber 75 x 250 C24 on 4.0 m, 2 kN/m dead + 1.5 kN/m imposed:
//   R = (1.35 x 2 + 1.5 x 1.5) x 4.0/2 = 4.95 x 2 = 9.90 kN at each end.
// Timber R1: plate 100 wide on 1.5 N/mm2 masonry with 1.5 x 2 = 3 kN extra dead:
//   total 9.90 + 1.35 x 3 = 13.95 kN; 13950/(100 x 1.5) = 93 mm needed, length 100.
TEST_F(SteelOrTimber, BothDesignsBearingsSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    const std::string dec = std::string(1, sep);
    const std::string total = "Total load on bearing = 9" + dec + "90 + 4" + dec + "05 = 13" + dec + "95 kN";
    TBeam* b =
        AddBeam(4.0f, "Alt", {Rec('U', duDead, "Floor", "2"), Rec('U', duQA, "Imposed", "1" + dec + "5")},
                whStlTimBeam);
    b->SetAutoOW(false);
    TStlBeam* s = Design(b);
    s->Data.SSort = soCheck;
    ASSERT_TRUE(s->SetStlSecName("203x133x25 UB"));
    TBearingData& sd = s->Bearings.Data;
    sd.BTyp[1] = btypPadstone;
    sd.BearWid[1] = 100;
    sd.MasData[1].UnitType = utClayBrick;
    sd.MasData[1].CompStress = 20;
    sd.MasData[1].MortarType = mtM4;
    sd.BTyp[2] = btypUser;
    sd.Details[2].Add("Built into wall");

    TFlitchBeam* t = TimberDesignOf(b->TimBeam());
    t->Data.bXP = "75";
    t->Data.dXP = "250";
    t->Data.SetGrade("C24");
    t->Data.LiveLoadDur = tldMed;
    TBearingData& td = t->Bearings.Data;
    td.BTyp[1] = btypPlate;
    td.BearWid[1] = 100;
    td.MasonryStress[1] = 1.5f;
    td.MasData[1].UnitType = utNone;
    td.IncAddLoad[1] = true;
    td.AddLoadDesc[1] = "Wall over";
    td.AddLoadDeadXP[1] = "1" + dec + "5*2";
    td.AddLoadLiveXP[1] = "0";
    td.BTyp[2] = btypPadstone;
    td.BearWid[2] = 140;
    td.UnreinfPS[2] = true;
    td.MasonryStress[2] = 0.7f;
    td.MasData[2].UnitType = utNone;
    td.Details[2].Add("Padstone in C25 concrete");
    Recalc(b);
    EXPECT_NEAR(t->Bearings.ReactLoad[1], 9.90, 1e-4);
    EXPECT_EQ(td.ReqdLen[1], 93);
    EXPECT_EQ(td.BearLen[1], 100);
    EXPECT_TRUE(Holds(t->PrintLines, total));
    EXPECT_TRUE(Holds(s->PrintLines, "<h>Bearings"));
    const TBearingData sBefore = CopyOf(sd), tBefore = CopyOf(td);

    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/a.zvb", c = home.root + "/b.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ReadBack(a);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.SaveFileAsXML(c));
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, c, da, db);
    const TXmlNode timber = da.Root().NodeByName("ITEM_1").NodeByName("TIMBER");
    EXPECT_EQ(timber.NodeByName("BEARING_R1").ReadAttributeString("AddLoadDead"), "1.5*2");
    EXPECT_EQ(timber.NodeByName("BEARING_R1").ReadAttributeString("MasonryStrength"), "1.500");
    EXPECT_EQ(da.Root()
                  .NodeByName("ITEM_1")
                  .NodeByName("STEEL")
                  .NodeByName("BEARING_R1")
                  .ReadAttributeString("UnitType"),
              "Brick");

    auto* r = dynamic_cast<TBeam*>(list.Items(0));
    ASSERT_NE(r, nullptr);
    Recalc(r);
    TFlitchBeam* rt = TimberDesignOf(r->TimBeam());
    ASSERT_NE(rt, nullptr);
    ExpectSame(rt->Bearings.Data, tBefore);
    ExpectSame(Design(r)->Bearings.Data, sBefore);
    EXPECT_EQ(rt->Bearings.Data.AddLoadDeadXP[1], "1" + dec + "5*2");
    EXPECT_TRUE(Holds(rt->PrintLines, total));
    EXPECT_TRUE(Holds(rt->PrintLines, "Padstone in C25 concrete"));

    // QA lines of both designs' bearings, each under its own key.
    platform::TStringList qa;
    r->AddQALines(qa);
    EXPECT_TRUE(Holds(qa, ",Tim bear R1 type,Bearing plate 100 x 100"));
    EXPECT_TRUE(Holds(qa, ",Stl bear R2type,User-defined"));
  }
}

TEST_F(TimberFile, QALinesOfASolidBeam) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24");
  platform::TStringList ts;
  Design(b)->AddQALines(ts);
  EXPECT_TRUE(Holds(ts, ",Tim size,47 x 120 C24"));
  // W_y f_m,y,d = 112.8 x 15.4433/1000 = 1.742 kNm; V_Rd = 6.201 kN (worked in the check tests).
  EXPECT_TRUE(Holds(ts, ",Tim mom cap,1.74"));
  EXPECT_TRUE(Holds(ts, ",Tim shear cap,6.20"));
}

// The program always writes a glulam member's lamination count; an element
// written by hand without it once named the member "90 x 0" on the sheet while
// the design took the depth. A count or thickness missing, or a count at odds
// with the depth, follows from the depth and thickness, as the editor would
// have written it. One given that is no count or thickness of laminations
// ("abc", 0, -3, 2^31 - 1) was made up from the depth without a word: it is
// kept as given, told, refuses the member with its reason and is saved back.
TEST_F(TimberFile, AGlulamCountMissingOrAbsurdFollowsFromTheDepth) {
  TBeam* b = TimberBeam(6.0f, {Rec('U', duDead, "Roof", "3")}, "90", "315", "GL24h");
  TFlitchBeam* d = Design(b);
  // The "Use" line of the sheet after reading the element with these attributes.
  const auto useLine = [&](std::vector<std::pair<const char*, const char*>> Attrs) {
    TKqXML doc("T");
    TXmlNode n = doc.Root().NodeNew("TIMBER");
    for (const auto& a : Attrs) n.AttributeAdd(a.first, a.second);
    d->XMLReadFromNode(n);
    Recalc(b);
    for (const std::string& l : d->PrintLines.Lines())
      if (l.rfind("<e>Use ", 0) == 0) return l;
    return std::string("no Use line");
  };
  const std::vector<std::pair<const char*, const char*>> base = {
      {"Width", "90"}, {"Depth", "315"}, {"Glulam", "Y"}, {"Grade", "GL24h"}};
  auto with = [&](std::vector<std::pair<const char*, const char*>> More) {
    auto all = base;
    all.insert(all.end(), More.begin(), More.end());
    return all;
  };
  // 315 mm = 7 laminations of 45 mm, as the editor writes it.
  const std::string written = useLine(with({{"Laminations", "7"}, {"LaminationThk", "45"}}));
  ASSERT_EQ(written.rfind("<e>Use <s>90 x 315 GL24h Glulam<-> (7 x 45 mm laminations)", 0), 0u) << written;
  ui.boxes.clear();
  struct Case {
    std::vector<std::pair<const char*, const char*>> Attrs;
  };
  for (const Case& c : std::vector<Case>{
           {{{"LaminationThk", "45"}}},
           // A count at odds with a depth of whole laminations.
           {{{"Laminations", "6"}, {"LaminationThk", "45"}}},
           // The thickness missing: 315/7 = 45 mm.
           {{{"Laminations", "7"}}},
       }) {
    SCOPED_TRACE(c.Attrs.front().first + std::string("=") + c.Attrs.front().second);
    EXPECT_EQ(useLine(with(c.Attrs)), written);
    EXPECT_FLOAT_EQ(d->D, 315.0f);
  }
  EXPECT_TRUE(ui.boxes.empty());
  const struct {
    const char* Name;
    const char* Text;
    const char* Said;
  } refused[] = {
      {"Laminations", "0", "lamination count \"0\" is outside 1 to 99"},
      {"Laminations", "-3", "lamination count \"-3\" is outside 1 to 99"},
      {"Laminations", "2147483647", "lamination count \"2147483647\" is outside 1 to 99"},
      {"Laminations", "abc", "lamination count \"abc\" cannot be read as a whole number"},
      {"Laminations", "nan", "lamination count \"nan\" cannot be read as a whole number"},
      {"LaminationThk", "2147483647", "lamination thickness \"2147483647\" is outside 11 to 100"},
      {"LaminationThk", "4.5e1", "lamination thickness \"4.5e1\" cannot be read as a whole number"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.Name) + "=" + c.Text);
    ui.boxes.clear();
    auto attrs = with({{"Laminations", "7"}, {"LaminationThk", "45"}});
    for (auto& a : attrs)
      if (std::string(a.first) == c.Name) a.second = c.Text;
    useLine(attrs);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Footer.find(std::string(c.Said) + ": the beam is not checked"), std::string::npos)
        << ui.boxes[0].Footer;
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    bool said = false;
    for (const std::string& l : d->PrintLines.Lines()) said = said || l.find(c.Said) != std::string::npos;
    EXPECT_TRUE(said);
    TKqXML out("T");
    TXmlNode saved = out.Root().NodeNew("TIMBER");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(c.Name), c.Text);
  }

  // 200 mm is 4.44 laminations of 45 mm: rounded up to 5 (225 mm), so the
  // member named is not shallower than the one checked.
  EXPECT_EQ(
      useLine(
          {{"Width", "90"}, {"Depth", "200"}, {"Glulam", "Y"}, {"Grade", "GL24h"}, {"LaminationThk", "45"}})
          .rfind("<e>Use <s>90 x 225 GL24h Glulam<-> (5 x 45 mm laminations)", 0),
      0u);
}

// A grade or service class the program does not know is refused and kept as
// given: never designed as the table's first grade or as service class 1,
// which would give the highest k_mod. What it knows reads as before.
TEST_F(TimberFile, AnUnknownGradeOrServiceClassIsRefusedAndKept) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  TFlitchBeam* d = Design(b);
  const struct {
    bool Glulam;
    const char* Grade;
    const char* ServiceClass;
    const char* Said;  // empty: read and checked
  } cases[] = {
      {false, "C24", "2", ""},
      {false, "C16", "3", ""},
      {true, "GL28h", "1", ""},
      {false, "C99", "1", "timber grade \"C99\" is not in the grade table"},
      {false, "c24", "1", "timber grade \"c24\" is not in the grade table"},
      {false, "", "1", "timber grade \"\" is not in the grade table"},
      {true, "GL99h", "1", "glulam grade \"GL99h\" is not in the grade table"},
      {false, "C24", "4", "service class \"4\" is none of 1, 2 and 3"},
      {false, "C24", "0", "service class \"0\" is none of 1, 2 and 3"},
      {false, "C24", "dry", "service class \"dry\" is none of 1, 2 and 3"},
      // Read by their first character these were class 1.
      {false, "C24", "1,5", "service class \"1,5\" is none of 1, 2 and 3"},
      {false, "C24", "1e308", "service class \"1e308\" is none of 1, 2 and 3"},
      {false, "C24", "1.5.2", "service class \"1.5.2\" is none of 1, 2 and 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Grade) + " / " + c.ServiceClass);
    ui.boxes.clear();
    TKqXML doc("T");
    TXmlNode n = doc.Root().NodeNew("TIMBER");
    n.AttributeAdd("Width", c.Glulam ? "90" : "47");
    n.AttributeAdd("Depth", c.Glulam ? "315" : "150");
    n.AttributeAdd("Glulam", c.Glulam ? "Y" : "N");
    n.AttributeAdd("Grade", c.Grade);
    n.AttributeAdd("ServiceClass", c.ServiceClass);
    d->XMLReadFromNode(n);
    Recalc(b);
    const bool refused = *c.Said != '\0';
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), refused);
    if (refused) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].Footer.find(std::string(c.Said) + ": the beam is not checked"), std::string::npos)
          << ui.boxes[0].Footer;
      bool said = false;
      for (const std::string& l : d->PrintLines.Lines()) said = said || l.find(c.Said) != std::string::npos;
      EXPECT_TRUE(said);
    } else {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(d->Data.GradeName(), c.Grade);
      EXPECT_EQ(static_cast<int>(d->Data.Wet) + 1, c.ServiceClass[0] - '0');
    }
    // Written back as the file gave them.
    TKqXML out("T");
    TXmlNode saved = out.Root().NodeNew("TIMBER");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString("Grade"), c.Grade);
    EXPECT_EQ(saved.ReadAttributeString("ServiceClass"), c.ServiceClass);
  }
}

// A choice of the design given as none of its texts was read by its first
// letter: "nan" made a glulam member solid, a flitch beam lost its plate, a
// load duration became permanent. Each is kept as given and refuses the
// beam, and the element goes back as it came, the plate and laminations with it.
TEST_F(TimberFile, AChoiceThatIsNoneOfItsTextsIsKeptAndRefusesTheBeam) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  TFlitchBeam* d = Design(b);
  const struct {
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"Glulam", "nan", "glulam choice \"nan\" is none of Y and N"},
      {"Flitched", "Nope", "flitch choice \"Nope\" is none of Y and N"},
      {"LoadSharing", "1", "load sharing \"1\" is none of Y and N"},
      {"LoadDur", "Medium",
       "variable load duration \"Medium\" is none of Permanent, Long term, Medium term, "
       "Short term and Instantaneous"},
      {"LoadDur", "", "variable load duration \"\" is none of"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Attr) + "=" + c.Text);
    ui.boxes.clear();
    TKqXML doc("T");
    TXmlNode n = doc.Root().NodeNew("TIMBER");
    n.AttributeAdd("Width", "2No 47");
    n.AttributeAdd("Depth", "225");
    n.AttributeAdd("Glulam", "N");
    n.AttributeAdd("Grade", "C24");
    n.AttributeAdd("Laminations", "5");
    n.AttributeAdd("LaminationThk", "45");
    n.AttributeAdd("Flitched", "Y");
    n.AttributeAdd("FlitchPlateWidth", "10");
    n.AttributeAdd("FlitchPlateDepth", "D-25");
    n.AttributeAdd("FlitchBoltDiam", "12");
    n.AttributeAdd("FlitchBoltOffset", "50");
    n.AttributeAdd("LoadSharing", "N");
    n.AttributeAdd("ServiceClass", "1");
    n.AttributeAdd("LoadDur", "Medium term");
    n.SetAttribute(c.Attr, c.Text);
    d->XMLReadFromNode(n);
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    bool said = false;
    for (const std::string& l : d->PrintLines.Lines())
      said = said || l.find(SheetText(c.Said)) != std::string::npos;
    EXPECT_TRUE(said) << c.Said;
    TKqXML out("T");
    TXmlNode saved = out.Root().NodeNew("TIMBER");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(c.Attr, "(none)"), c.Text);
    // What the choice decides is written back with it.
    EXPECT_EQ(saved.ReadAttributeString("FlitchPlateWidth", "(none)"), "10");
    EXPECT_EQ(saved.ReadAttributeString("FlitchBoltDiam", "(none)"), "12");
    if (std::string(c.Attr) == "Glulam") {
      EXPECT_EQ(saved.ReadAttributeString("Laminations", "(none)"), "5");
    }
  }
}

// A comma in a deflection limit threw inside the timber element's reading and
// left the rest unread: a flitch beam lost its plate. The limit is kept as
// given and refuses the beam; the plate is read.
TEST_F(TimberFile, ACommaInALimitLeavesTheRestOfTheElement) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, "47", "150", "C24");
  TFlitchBeam* d = Design(b);
  ui.boxes.clear();
  TKqXML doc("T");
  TXmlNode n = doc.Root().NodeNew("TIMBER");
  n.AttributeAdd("Width", "2No 47");
  n.AttributeAdd("Depth", "225");
  n.AttributeAdd("MaxDefSpan", "L/250,5");
  n.AttributeAdd("Grade", "C24");
  n.AttributeAdd("Flitched", "Y");
  n.AttributeAdd("FlitchPlateWidth", "10");
  n.AttributeAdd("FlitchPlateDepth", "D-25");
  n.AttributeAdd("FlitchBoltDiam", "12");
  n.AttributeAdd("FlitchBoltOffset", "50");
  d->XMLReadFromNode(n);
  for (const auto& box : ui.boxes) EXPECT_EQ(box.Footer.find("invalid parameter"), std::string::npos);
  EXPECT_TRUE(d->Data.Flitched);
  EXPECT_EQ(d->Data.fbXP, "10");
  EXPECT_EQ(d->Data.fBoltDiam, 12);
  EXPECT_EQ(d->Data.SpanMaxDefXP, "L/250,5");
  Recalc(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  TKqXML out("T");
  TXmlNode saved = out.Root().NodeNew("TIMBER");
  d->XMLSaveToNode(saved);
  EXPECT_EQ(saved.ReadAttributeString("MaxDefSpan"), "L/250,5");
}

// A width that cannot be read, its correction cancelled, beside a depth left
// to the program became 50 mm and was sized and saved so. It is kept as
// typed and refuses the beam.
TEST_F(TimberFile, AWidthThatCannotBeReadIsKeptWhenItsCorrectionIsCancelled) {
  for (const char* width : {"abc", "nan", "\xD9\xA3"}) {
    SCOPED_TRACE(width);
    TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1")}, width, "?", "C24");
    TFlitchBeam* d = Design(b);
    Recalc(b);
    EXPECT_EQ(d->Data.bXP, width);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    TKqXML out("T");
    TXmlNode saved = out.Root().NodeNew("TIMBER");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString("Width"), width);
  }
}

}  // namespace
