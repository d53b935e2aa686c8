// The bearings' project-file elements and QA lines.

#include <gtest/gtest.h>

#include <string>

#include "beam/bearings.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/test_env.h"

namespace {

class bearingFile : public ::testing::Test {
protected:
  void SetUp() override { ResetDefaultBearings(); }
  void TearDown() override { ResetDefaultBearings(); }

  // A calculated-masonry plate at R1 and a user-described R2 with notes.
  static void Fill(TBearings& b) {
    TBearingData& d = b.Data;
    d.BTyp[1] = btypPlate;
    d.BearLen[1] = 250;
    d.BearWid[1] = 150;
    d.BearHt[1] = 20;
    d.UnreinfPS[1] = false;
    d.IncAddLoad[1] = true;
    d.AddLoadDesc[1] = "Lintel over door";
    d.AddLoadDeadXP[1] = "2.5*1.2";
    d.AddLoadLiveXP[1] = "1.75";
    TMasonryDataRec& m = d.MasData[1];
    m.UnitType = utBlock;
    m.BlockThk = 140;
    m.CompStress = 7.3f;
    m.MortarType = mtM6;
    m.MfrCategory = mcSpecial;
    m.SiteControl = scNormal;
    m.Enhanced = true;
    m.EndDist = 450;
    m.USHeight = 2.625f;
    d.MasonryStress[1] = 1.234f;
    d.BTyp[2] = btypUser;
    d.Details[2].Add("Bears on 10 mm cap plate of column C2");
    d.Details[2].Add("See detail 4");
  }
  static void ExpectSame(const TBearings& a, const TBearings& b) {
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      SCOPED_TRACE(n);
      EXPECT_EQ(a.Data.BTyp[i], b.Data.BTyp[i]);
      EXPECT_EQ(a.Data.IncAddLoad[i], b.Data.IncAddLoad[i]);
      EXPECT_EQ(a.Data.AddLoadDesc[i], b.Data.AddLoadDesc[i]);
      EXPECT_EQ(a.Data.AddLoadDeadXP[i], b.Data.AddLoadDeadXP[i]);
      EXPECT_EQ(a.Data.AddLoadLiveXP[i], b.Data.AddLoadLiveXP[i]);
      EXPECT_EQ(a.Data.Details[i].Lines(), b.Data.Details[i].Lines());
      // Sizes and masonry belong to padstones and plates only.
      if (a.Data.BTyp[i] == btypPlate || a.Data.BTyp[i] == btypPadstone) {
        EXPECT_EQ(a.Data.BearLen[i], b.Data.BearLen[i]);
        EXPECT_EQ(a.Data.BearWid[i], b.Data.BearWid[i]);
        EXPECT_EQ(a.Data.BearHt[i], b.Data.BearHt[i]);
        EXPECT_EQ(a.Data.UnreinfPS[i], b.Data.UnreinfPS[i]);
        EXPECT_FLOAT_EQ(a.Data.MasonryStress[i], b.Data.MasonryStress[i]);
        EXPECT_TRUE(a.Data.MasData[i] == b.Data.MasData[i]);
      }
    }
  }

  testenv::TempHome home;
  platform::ScriptedInteraction ui;
};

TEST_F(bearingFile, ElementsSurviveASaveUnderDotAndComma) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    TBearings a(btSteel, 4);
    Fill(a);
    if (sep == ',') {
      a.Data.AddLoadDeadXP[1] = "2,5*1,2";
      a.Data.AddLoadLiveXP[1] = "1,75";
    }
    TKqXML doc("STEEL");
    a.XMLSaveToNode(doc.Root());
    const TXmlNode r1 = doc.Root().NodeByName("BEARING_R1");
    ASSERT_FALSE(r1.IsNull());
    // Numbers in the file are "." and three decimals, whatever the locale.
    EXPECT_EQ(r1.ReadAttributeString("UnitStrength"), "7.300");
    EXPECT_EQ(r1.ReadAttributeString("MasonryStrength"), "1.234");
    EXPECT_EQ(r1.ReadAttributeString("BearUSHeight"), "2.625");
    EXPECT_EQ(r1.ReadAttributeString("AddLoadDead"), "2.5*1.2");
    EXPECT_EQ(r1.ReadAttributeString("UnitType"), "Block");
    EXPECT_EQ(r1.ReadAttributeString("CalcMasonryStrength"), "Y");
    EXPECT_EQ(r1.ReadAttributeString("PlateThk"), "20");
    EXPECT_EQ(r1.ReadAttributeString("SpecialMfr"), "Y");
    EXPECT_EQ(r1.ReadAttributeString("SpecialConst"), "N");
    // Written and read back through the text of the file.
    TKqXML back;
    ASSERT_TRUE(back.LoadFromString(doc.WriteToString()));
    TBearings b(btSteel, 4);
    b.XMLReadNode(back.Root());
    ExpectSame(a, b);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(bearingFile, ElementCases) {
  TBearings a(btSteel, 4);
  // None writes only its type and reads back without notes.
  a.Data.Details[1].Add("left over");
  TKqXML doc("STEEL");
  a.XMLSaveToNode(doc.Root());
  const TXmlNode r1 = doc.Root().NodeByName("BEARING_R1");
  ASSERT_EQ(r1.AttributeCount(), 1);
  EXPECT_EQ(r1.ReadAttributeString("Type"), "None");
  TBearings b(btSteel, 4);
  b.Data.Details[1].Add("old");
  b.XMLReadNode(doc.Root());
  EXPECT_EQ(b.Data.BTyp[1], btypNone);
  EXPECT_EQ(b.Data.Details[1].Count(), 0);

  // A user-entered strength: "N" and the strength alone.
  TBearings p(btSteel, 4);
  p.Data.BTyp[1] = btypPadstone;
  p.Data.BearLen[1] = 440;
  p.Data.BearWid[1] = 100;
  p.Data.BearHt[1] = 215;
  p.Data.UnreinfPS[1] = true;
  p.Data.MasonryStress[1] = 0.7f;
  TKqXML pd("STEEL");
  p.XMLSaveToNode(pd.Root());
  const TXmlNode e = pd.Root().NodeByName("BEARING_R1");
  EXPECT_EQ(e.ReadAttributeString("CalcMasonryStrength"), "N");
  EXPECT_EQ(e.ReadAttributeString("MasonryStrength"), "0.700");
  EXPECT_FALSE(e.HasAttribute("UnitType"));
  EXPECT_EQ(e.ReadAttributeString("UnreinfPadstone"), "Y");
  EXPECT_EQ(e.ReadAttributeString("PadstoneHt"), "215");
  TBearings q(btSteel, 4);
  q.XMLReadNode(pd.Root());
  EXPECT_EQ(q.Data.MasData[1].UnitType, utNone);
  EXPECT_FLOAT_EQ(q.Data.MasonryStress[1], 0.7f);
  EXPECT_TRUE(q.Data.UnreinfPS[1]);
  EXPECT_EQ(q.Data.BearHt[1], 215);

  // Older files: "Hollow block" is a perforated aggregate block; a missing
  // element is a bearing of type none.
  TKqXML old;
  ASSERT_TRUE(old.LoadFromString(
      "<STEEL><BEARING_R1 Type=\"Padstone\" UnitType=\"Hollow block\" UnitStrength=\"3.6\" "
      "MortarClass=\"M4\" "
      "Width=\"100\" Length=\"440\" PadstoneHt=\"150\" MasonryStrength=\"0.5\" NoteLines=\"0\" AddLoad=\"Y\" "
      "AddLoadDead=\"1,5\" AddLoadLive=\"2\"/></STEEL>"));
  TBearings o(btSteel, 4);
  o.Data.BTyp[2] = btypPlate;
  o.XMLReadNode(old.Root());
  EXPECT_EQ(o.Data.MasData[1].UnitType, utPerfBlock);
  EXPECT_EQ(o.Data.MasData[1].MortarType, mtM4);
  EXPECT_FLOAT_EQ(o.Data.MasData[1].CompStress, 3.6f);
  EXPECT_EQ(o.Data.MasData[1].MfrCategory, mcNormal);
  EXPECT_EQ(o.Data.BTyp[2], btypNone);
  // A comma in an expression of the file does not cost the rest of the bearing.
  EXPECT_EQ(o.Data.AddLoadDeadXP[1], "1,5");
  EXPECT_EQ(o.Data.BearLen[1], 440);
  EXPECT_FLOAT_EQ(o.Data.MasonryStress[1], 0.5f);
  EXPECT_TRUE(ui.boxes.empty());

  // A note count the file cannot back is not trusted: a damaged or hostile
  // file must not make the reader add lines without end.
  TKqXML bad;
  ASSERT_TRUE(bad.LoadFromString(
      "<STEEL><BEARING_R1 Type=\"User-defined\" NoteLines=\"2000000000\"><NOTES Line_1=\"Cap plate\" "
      "Line_2=\"See detail\"/></BEARING_R1><BEARING_R2 Type=\"User-defined\" "
      "NoteLines=\"900000000\"/></STEEL>"));
  TBearings h(btSteel, 4);
  h.XMLReadNode(bad.Root());
  EXPECT_EQ(h.Data.Details[1].Lines(), (std::vector<std::string>{"Cap plate", "See detail"}));
  EXPECT_EQ(h.Data.Details[2].Count(), 0);
}

// A strength or height in the file that is no number as the file writes one
// ("7.3abc" was read as 7.3, "1e999" as 1, "abc" as 0 with no word), or one
// below nought, was told and taken as 0. It is kept as given, told once with
// its reason, refuses the bearing and is saved back as given; a strength the
// bearing works out again from its masonry is neither told nor kept.
TEST_F(bearingFile, ANumberTheFileDoesNotWriteIsToldAndNeverReadInPart) {
  for (const char* bad : {"abc", "7.3abc", "1e999", "-7.3", "7,3", "nan", "inf", "5e3"}) {
    SCOPED_TRACE(bad);
    ui.boxes.clear();
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromString(std::string("<STEEL><BEARING_R1 Type=\"Padstone\" UnitType=\"Block\" "
                                               "UnitStrength=\"") +
                                   bad + "\" BearUSHeight=\"" + bad + "\" MasonryStrength=\"" + bad +
                                   "\" Width=\"100\" Length=\"440\" PadstoneHt=\"150\"/></STEEL>"));
    TBearings b(btSteel, 4);
    b.XMLReadNode(doc.Root());
    EXPECT_FALSE(b.Data.Unread[1].Empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string& told = ui.boxes[0].Footer;
    EXPECT_EQ(told.rfind(std::string("Bearing R1: the unit strength \"") + bad + "\" ", 0), 0u) << told;
    EXPECT_NE(told.find(std::string("the height to the load \"") + bad + "\" "), std::string::npos) << told;
    EXPECT_EQ(told.find("masonry strength"), std::string::npos) << told;
    EXPECT_NE(told.find(": the bearing is not checked"), std::string::npos) << told;
    EXPECT_EQ(told.find("taken as 0"), std::string::npos) << told;
    TKqXML out("STEEL");
    b.XMLSaveToNode(out.Root());
    const TXmlNode r1 = out.Root().NodeByName("BEARING_R1");
    EXPECT_EQ(r1.ReadAttributeString("UnitStrength"), bad);
    EXPECT_EQ(r1.ReadAttributeString("BearUSHeight"), bad);
  }
  const std::string huge(1u << 20, 'x');
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString("<STEEL><BEARING_R1 Type=\"Padstone\" AddLoad=\"Y\" AddLoadDesc=\"" + huge +
                                 "\" AddLoadDead=\"5\" Width=\"100\" Length=\"440\" PadstoneHt=\"150\" "
                                 "MasonryStrength=\"0.7\"/></STEEL>"));
  ui.boxes.clear();
  TBearings b(btSteel, 4);
  b.XMLReadNode(doc.Root());
  EXPECT_EQ(b.Data.AddLoadDesc[1], huge.substr(0, 250));
  EXPECT_FLOAT_EQ(b.Data.MasonryStress[1], 0.7f);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("A load's description holds more than 250 characters"), std::string::npos);
}

// The thin-joint flag is saved and read back; a file without it is general-
// purpose mortar whatever the bearing held before. 3.6 N/mm2 aircrete 200 mm,
// M4, cat II, class 2: fb = 1.18 x 3.6 = 4.248; thin joint: fk = 0.9 x
// 4.248^0.85 = 3.078, fd = 3.078/3.0 = 1.026 N/mm2 (UK NA Table NA.4).
TEST_F(bearingFile, ThinJointMortarIsKept) {
  TBearings a(btSteel, 4);
  a.Data.BTyp[1] = btypPadstone;
  a.Data.BearWid[1] = 100;
  a.Data.BearLen[1] = 440;
  TMasonryDataRec& m = a.Data.MasData[1];
  m.UnitType = utAACBlock;
  m.BlockThk = 200;
  m.CompStress = 3.6f;
  m.MortarType = mtM4;
  m.ThinJoint = true;
  TKqXML doc("STEEL");
  a.XMLSaveToNode(doc.Root());
  EXPECT_EQ(doc.Root().NodeByName("BEARING_R1").ReadAttributeString("ThinJoint"), "Y");
  TBearings b(btSteel, 4);
  b.XMLReadNode(doc.Root());
  EXPECT_TRUE(b.Data.MasData[1].ThinJoint);
  EXPECT_NEAR(b.Data.MasData[1].fdDesStrength(), 1.026, 0.005);

  TKqXML old;
  ASSERT_TRUE(old.LoadFromString(
      "<STEEL><BEARING_R1 Type=\"Padstone\" CalcMasonryStrength=\"Y\" UnitType=\"AAC block\" "
      "UnitThk=\"200\" UnitStrength=\"3.6\" MortarClass=\"M4\" Width=\"100\" Length=\"440\"/></STEEL>"));
  TBearings c(btSteel, 4);
  c.Data.MasData[1].ThinJoint = true;  // as a bearing calculated earlier left it
  c.XMLReadNode(old.Root());
  EXPECT_FALSE(c.Data.MasData[1].ThinJoint);
}

// A failure while writing a bearing reaches the caller (the project save keeps
// the old file), after the error box.
TEST_F(bearingFile, WriteFailureReachesTheSave) {
  TBearings a(btSteel, 4);
  Fill(a);
  a.Data.MasData[1].MortarType = static_cast<TMortarType>(9);
  TKqXML doc("STEEL");
  EXPECT_THROW(a.XMLSaveToNode(doc.Root()), std::exception);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_NE(ui.boxes[0].Text.find("Error saving bearing data"), std::string::npos);
  EXPECT_NE(ui.boxes[0].Text.find("masonry data out of range"), std::string::npos);
}

// QA values are file data: "." and no thousands separator whatever the locale.
TEST_F(bearingFile, QALinesInTheFileFormat) {
  platform::ScopedLocale comma(',', '.');
  TBearings a(btSteel, 4);
  a.Data.BTyp[1] = btypUser;
  a.Data.BTyp[2] = btypPlate;
  a.Data.BearLen[2] = 1250;
  a.Data.BearWid[2] = 150;
  a.Data.ReqdLen[2] = 1180;
  a.Data.ReqdThk[2] = 12.346f;
  platform::TStringList ts;
  a.AddQA(ts, "17,Stl bear ");
  ASSERT_EQ(ts.Count(), 4);
  EXPECT_EQ(ts[0], "17,Stl bear R1type,User-defined");
  EXPECT_EQ(ts[1], "17,Stl bear R2 type,Bearing plate 1250 x 150");
  EXPECT_EQ(ts[2], "17,Stl bear R2 minlen,1180");
  EXPECT_EQ(ts[3], "17,Stl bear R2 minthk,12.35");
  platform::TStringList none;
  TBearings n(btSteel, 4);
  n.AddQA(none, "k,");
  EXPECT_EQ(none[0], "k,R1 type,None");
}

}  // namespace
