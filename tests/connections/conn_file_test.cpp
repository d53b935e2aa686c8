// Connections in a project: the load and section from the supported beam,
// the project file and the QA lines under either decimal separator, and
// elements that do not hold what they say.

#include <cmath>

#include "conn_test_support.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "platform/locale.h"
#include "support/project_files.h"
#include "support/qa_fields.h"

using namespace conntest;

namespace {

class ConnProject : public ConnFixture {
protected:
  static std::string Num(const std::string& Dotted) {
    return ReplaceChar('.', platform::Locale().DecimalSeparator, Dotted);
  }

  // A steel beam, a stand-alone fin plate and an end plate carrying the
  // beam's second reaction.
  void BuildProject() {
    beam = SteelBeam(6, {Rec('U', duDead, "Slab", Num("12.5")), Rec('U', duQA, "Floor", "9")},
                     "406x178x60 UB", S275);
    auto* f = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 123.456f);
    ThreeRowsOfM20(f);
    f->Data.PlateWid = 100;
    f->Data.Offset = 60;
    f->Data.Location = "Grid B, level 2 \"east\"";
    f->Data.Notes.Add("Bolts galvanised");
    f->Data.Notes.Add("Check site access");
    f->Data.PrintOp = cpLHBeam;
    auto* e = Conn<TJxEndPlateConn>(EndPlate, "", "254x254x73 UC", cnStnWeb, 0);
    e->Data.BeamNo = beam->Id();
    e->Data.ReactNo = 2;
    ThreeRowsOfM20(e);
    e->Data.PlateWid = 150;
    e->Data.Offset = 90;
    e->Data.Bolt.Grade = bg109;
    fin = f;
    end = e;
  }

  static std::vector<std::string> QALines() {
    std::vector<std::string> out;
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) {
      auto* c = dynamic_cast<TBaseConnect*>(list.Items(i));
      if (!c) continue;
      platform::TStringList ts;
      c->AddQALines(ts);
      for (const std::string& l : ts.Lines()) out.push_back(l);
    }
    return out;
  }

  void ReadBack(const std::string& fn) {
    TItemList& list = ItemListInstance();
    list.ZapItems();
    ProjectLoading = true;
    EXPECT_TRUE(list.ReadProjectFile(fn));
    ProjectLoading = false;
    for (int i = 0; i < list.Count(); ++i)
      if (auto* b = dynamic_cast<TBeam*>(list.Items(i))) b->RecalcAndRefresh();
  }

  TBeam* beam = nullptr;
  TJxFinPlateConn* fin = nullptr;
  TJxEndPlateConn* end = nullptr;
};

TEST_F(ConnProject, TheSupportedBeamGivesSectionAndLoad) {
  BuildProject();
  end->Recalc();
  ASSERT_NE(end->Beam, nullptr);
  EXPECT_EQ(end->Beam->LongName(), FetchStlSection(beam->Id())->LongName());
  EXPECT_EQ(end->BeamGrade, S275);
  // The factored reaction at R2 of the beam, as the beam gives it to any item.
  std::string ref = "#" + std::to_string(beam->Id()) + "R2";
  const float r2 = ReactionRefValue(ref);
  ASSERT_GT(r2, 50);
  EXPECT_FLOAT_EQ(end->FactLoad, r2);
  EXPECT_FLOAT_EQ(end->Data.ConnLoad, r2);
  const std::string loadLine = "Factored load at support = " + FormatShortValue(r2) + " kN";
  EXPECT_TRUE(SummaryHolds(end, loadLine));
  // Changing the beam changes the connection's sheet: twice the floor load.
  TStlBeam* d = Design(beam);
  (void)d;
  beam->Loads().ZapLoads();
  beam->Loads().AddLoad(Rec('U', duDead, "Slab", Num("12.5")));
  beam->Loads().AddLoad(Rec('U', duQA, "Floor", "18"));
  Recalc(beam);
  end->SetEdited(true);
  end->Disp(false);
  EXPECT_GT(end->FactLoad, r2 + 10);
  EXPECT_FALSE(SummaryHolds(end, loadLine));
  // A deeper section on the beam is the connection's beam too.
  ASSERT_TRUE(Design(beam)->SetStlSecName("457x191x67 UB"));
  Recalc(beam);
  end->Recalc();
  EXPECT_EQ(end->Data.SupportedSecName, FetchStlSection(beam->Id())->LongName());
  EXPECT_TRUE(SummaryHolds(end, FetchStlSection(beam->Id())->LongName()));
}

TEST_F(ConnProject, ElementAndQALinesSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    BuildProject();
    Recalc(beam);
    const std::string finId = std::to_string(fin->UniqueId());
    // The items read back replace these: keep what is asked of them later.
    const std::string beamNo = std::to_string(beam->Id());
    const std::vector<std::string> before = QALines();
    const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
    TItemList& list = ItemListInstance();
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ReadBack(a);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(QALines(), before);
    ASSERT_TRUE(list.SaveFileAsXML(b));
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, b, da, db);
    const TXmlNode f = da.Root().NodeByName("ITEM_2");
    EXPECT_EQ(f.ReadAttributeString("ItemType"), "Fin plate connection");
    EXPECT_EQ(f.ReadAttributeString("ConnLoad"), "123.456");
    EXPECT_EQ(f.ReadAttributeString("ConnectsTo"), "Column flange");
    EXPECT_EQ(f.ReadAttributeString("PrintDwg"), "LH Beam");
    EXPECT_EQ(f.ReadAttributeString("NoteLines"), "2");
    EXPECT_EQ(f.NodeByName("NOTES").ReadAttributeString("Line_2"), "Check site access");
    const TXmlNode e = da.Root().NodeByName("ITEM_3");
    EXPECT_FALSE(e.HasAttribute("SupportedBeam"));
    EXPECT_EQ(e.ReadAttributeString("SupportedBeamNo"), beamNo);
    EXPECT_EQ(e.ReadAttributeString("BoltGrade"), "10.9");
    // The read items are those saved.
    auto* f2 = dynamic_cast<TJxFinPlateConn*>(list.Items(1));
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->Data.Location, "Grid B, level 2 \"east\"");
    EXPECT_EQ(f2->Data.Notes.Count(), 2);
    EXPECT_FLOAT_EQ(f2->Data.ConnLoad, 123.456f);
    // QA lines: numbers in the file format, the location one field.
    for (const std::string& l : before) {
      const auto fields = SplitQALine(l);
      if (fields.size() > 1 && fields[1] == "Conn desc" && fields[0] == finId) {
        ASSERT_EQ(fields.size(), 3u) << l;
        EXPECT_EQ(fields[2], "Grid B, level 2 \"east\"");
      }
      if (fields.size() > 1 && fields[1].rfind("Conn VRd", 0) == 0) {
        ASSERT_EQ(fields.size(), 3u) << l;
        EXPECT_TRUE(fields[2] == "x" || fields[2].find(',') == std::string::npos) << l;
      }
    }
  }
}

TEST_F(ConnProject, QALinesOfAFinPlate) {
  BuildProject();
  platform::TStringList ts;
  fin->AddQALines(ts);
  const std::string p = std::to_string(fin->UniqueId()) + ",";
  std::vector<std::string> l = ts.Lines();
  auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), p + s) != l.end(); };
  EXPECT_TRUE(has("ItemType,Fin plate connection"));
  EXPECT_TRUE(has("Conn type,Beam-column flange"));
  EXPECT_TRUE(has("Conn fin plate,250x100x10"));
  EXPECT_TRUE(has("Conn weld size,8 mm"));
  EXPECT_TRUE(has("Conn bolts,3 x M20 8.8 70"));
  EXPECT_TRUE(has("Conn VRd6,x"));       // bending does not apply
  EXPECT_TRUE(has("Conn VRd13,0.000"));  // a check this kind does not make
  // VRd1 worked in the check tests: 173.28 kN, written with one decimal.
  EXPECT_TRUE(has("Conn VRd1,173.3"));
}

TEST_F(ConnProject, ElementsThatDoNotHoldWhatTheySay) {
  BuildProject();
  TKqXML doc("TEST");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  fin->XMLSaveToNode(n);
  // Says five note lines but holds two; says 40 bolt rows.
  n.SetAttribute("NoteLines", "5");
  n.SetAttribute("Bolts", "40");
  n.SetAttribute("PlateCleatLen", "2000000000");
  auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
  ui.boxes.clear();
  k->XMLReadFromNode(n);
  EXPECT_EQ(k->Data.Notes.Count(), 2);
  // Neither the rows nor the length is read as the nearest the program
  // takes (15 rows, 10 m): both are refused as given, in a box of their own
  // that leaves the file read whole, since both are saved back as given.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_TRUE(ui.boxes[0].ReadWhole);
  EXPECT_NE(ui.boxes[0].Text.find("Bolts \"40\" is outside 1 to 15"), std::string::npos);
  EXPECT_NE(ui.boxes[0].Text.find("PlateCleatLen \"2000000000\" is not a length from 0 to 10000 mm"),
            std::string::npos);
  EXPECT_FALSE(ui.boxes[1].ReadWhole);
  EXPECT_NE(ui.boxes[1].Text.find("5 note lines, 2 read"), std::string::npos);
  EXPECT_TRUE(k->Data.Unread.Holds("Bolts"));
  EXPECT_TRUE(k->Data.Unread.Holds("PlateCleatLen"));
  EXPECT_TRUE(k->Edited());
  EXPECT_FALSE(k->IsNew);
  // The older attribute names still read, the newer winning.
  TXmlNode o = doc.Root().NodeNew("ITEM_2");
  o.AttributeAdd("ItemType", "Fin plate connection");
  o.AttributeAdd("Plate/CleatLen", "230");
  o.AttributeAdd("PrintDwg", "Something");
  k->XMLReadFromNode(o);
  EXPECT_EQ(k->Data.PlateLen, 230);
  EXPECT_EQ(k->Data.PrintOp, cpRHBeam);
  EXPECT_EQ(k->Data.PlateThk, 10);
}

// A length in the project file typed with its unit is that length: the fin
// plate of the check tests (250 x 100 x 10, three M20 at 70, z 60, 50 below
// the top) written as "0.25m", "10 mm", "7cm", "6 cm" and "5cm" is the same
// plate, its bolts governing at 173.28 kN. A length that is no length
// ("250 ft", "plate") is never read as the default of 200 mm nor as 250 mm:
// the connection is refused with the text it could not read.
TEST_F(ConnProject, ALengthInTheFileMeansItsUnit) {
  BuildProject();
  fin->Recalc();
  ASSERT_EQ(fin->FailCount, 0);
  TKqXML doc("TEST");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  fin->XMLSaveToNode(n);
  n.SetAttribute("PlateCleatLen", "0.25m");
  n.SetAttribute("PlateCleatThk", "10 mm");
  n.SetAttribute("BoltPitch", "7cm");
  n.SetAttribute("BoltOffset", "6 cm");
  n.SetAttribute("TopBmTopConn", "5cm");
  auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
  ui.boxes.clear();
  k->XMLReadFromNode(n);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(k->Data.PlateLen, 250);
  EXPECT_EQ(k->Data.PlateThk, 10);
  EXPECT_EQ(k->Data.Bolt.Pitch, 70);
  EXPECT_EQ(k->Data.Offset, 60);
  EXPECT_EQ(k->Data.TopCl, 50);
  k->Recalc();
  EXPECT_EQ(k->FailCount, 0);
  EXPECT_NEAR(k->VRd[0], 173.28, 173.28 * 5e-4);
  for (const char* text : {"250 ft", "plate"}) {
    SCOPED_TRACE(text);
    n.SetAttribute("PlateCleatLen", text);
    ui.boxes.clear();
    k->XMLReadFromNode(n);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string said = std::string("PlateCleatLen \"") + text + "\" is not a length";
    EXPECT_NE(ui.boxes[0].Text.find(said), std::string::npos) << ui.boxes[0].Text;
    k->Recalc();
    EXPECT_GT(k->FailCount, 0);
    EXPECT_TRUE(SummaryHolds(k, "<e>Project file: " + said));
    EXPECT_TRUE(k->Fails());
  }
  // A count of bolts that is no whole number was read as 2 without a word.
  n.SetAttribute("PlateCleatLen", "250");
  for (const char* text : {"nan", "1e9", "3.5"}) {
    SCOPED_TRACE(text);
    n.SetAttribute("Bolts", text);
    ui.boxes.clear();
    k->XMLReadFromNode(n);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string said = std::string("Bolts \"") + text + "\" cannot be read as a whole number";
    EXPECT_NE(ui.boxes[0].Text.find(said), std::string::npos) << ui.boxes[0].Text;
    k->Recalc();
    EXPECT_TRUE(SummaryHolds(k, "<e>Project file: " + said));
    EXPECT_TRUE(k->Fails());
  }
}

// A load is written so that it reads back as it was: 150 kN as "150.000", as
// files have always held it, and a typed 123.4567 kN (more than three
// decimals) in full, where "123.457" gave back another load and another
// utilisation.
TEST_F(ConnProject, ALoadReadsBackAsItWasTyped) {
  BuildProject();
  for (float load : {150.0f, 123.4567f, -279.75f}) {
    SCOPED_TRACE(load);
    fin->Data.ConnLoad = load;
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    fin->XMLSaveToNode(n);
    auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
    k->XMLReadFromNode(n);
    EXPECT_EQ(k->Data.ConnLoad, load);
  }
  TKqXML doc("TEST");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  fin->Data.ConnLoad = 150;
  fin->XMLSaveToNode(n);
  EXPECT_EQ(n.ReadAttributeString("ConnLoad", ""), "150.000");
  // A beam's reaction is fetched again on reading: it keeps its three decimals.
  end->Recalc();
  end->Data.ConnLoad = 93.600006f;
  TXmlNode e = doc.Root().NodeNew("ITEM_2");
  end->XMLSaveToNode(e);
  EXPECT_EQ(e.ReadAttributeString("ConnLoad", ""), "93.600");
}

// The lengths of the file are read from 0 to what the program takes: 10 m, a
// bolt's diameter to 100 mm and a weld to 1 m; the bolt rows from 1 to 15.
// One outside was read as the nearest of those (a BoltDiam of 200 as 100, a
// PlateCleatLen of 12000 as 10000, -5 as 0) and designed without a word. It
// is refused with its text, kept as given, and saved back so; one within is
// read as it says, each side of each bound.
TEST_F(ConnProject, ALengthOutsideWhatIsReadIsRefusedNeverClamped) {
  const int kRefused = -1;
  struct Case {
    const char* attr;
    const char* text;
    int read;         // kRefused: refused
    const char* why;  // the reason given when refused
    int (*field)(const TConnData&);
  };
  auto diam = [](const TConnData& d) { return static_cast<int>(d.Bolt.Diam); };
  auto plate = [](const TConnData& d) { return d.PlateLen; };
  auto weld = [](const TConnData& d) { return d.WeldSize; };
  auto notch = [](const TConnData& d) { return d.NDB; };
  auto rows = [](const TConnData& d) { return static_cast<int>(d.Bolt.No); };
  const char* bolt = "is not a length from 0 to 100 mm";
  const char* tenMetres = "is not a length from 0 to 10000 mm";
  const Case cases[] = {
      {"BoltDiam", "24", 24, nullptr, diam},
      {"BoltDiam", "100", 100, nullptr, diam},
      {"BoltDiam", "101", kRefused, bolt, diam},
      {"BoltDiam", "200", kRefused, bolt, diam},
      {"BoltDiam", "-5", kRefused, bolt, diam},
      {"BoltDiam", "M20", kRefused, "is not a length", diam},
      {"PlateCleatLen", "0", 0, nullptr, plate},
      {"PlateCleatLen", "10 m", 10000, nullptr, plate},
      {"PlateCleatLen", "12000", kRefused, tenMetres, plate},
      {"PlateCleatLen", "10.001m", kRefused, tenMetres, plate},
      {"PlateCleatLen", "-1", kRefused, tenMetres, plate},
      {"PlateCleatLen", "plate", kRefused, "is not a length", plate},
      {"WeldSize", "1000", 1000, nullptr, weld},
      {"WeldSize", "1001", kRefused, "is not a length from 0 to 1000 mm", weld},
      {"NotchDepthBottom", "-10", kRefused, tenMetres, notch},
      {"Bolts", "15", 15, nullptr, rows},
      {"Bolts", "16", kRefused, "is outside 1 to 15", rows},
      {"Bolts", "0", kRefused, "is outside 1 to 15", rows},
  };
  BuildProject();
  TKqXML doc("TEST");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attr) + "=" + c.text);
    TXmlNode n = doc.Root().NodeNew("ITEM_2");
    fin->XMLSaveToNode(n);
    n.SetAttribute(c.attr, c.text);
    auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
    ASSERT_NE(k, nullptr);
    ui.boxes.clear();
    k->XMLReadFromNode(n);
    TXmlNode saved = doc.Root().NodeNew("ITEM_3");
    k->XMLSaveToNode(saved);
    // Read before the calculation, which puts a bolt to its size (M30).
    const int read = c.field(k->Data);
    k->Recalc();
    if (c.read != kRefused) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(read, c.read);
      EXPECT_FALSE(k->Data.Unread.Holds(c.attr));
      EXPECT_FALSE(SummaryHolds(k, "Project file:"));
      EXPECT_EQ(saved.ReadAttributeString(c.attr), std::to_string(c.read));
      continue;
    }
    const std::string said = std::string(c.attr) + " \"" + c.text + "\" " + c.why;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Text.find(said), std::string::npos) << ui.boxes[0].Text;
    EXPECT_TRUE(k->Data.Unread.Holds(c.attr));
    EXPECT_TRUE(k->Fails());
    EXPECT_TRUE(SummaryHolds(k, "<e>Project file: " + said));
    EXPECT_EQ(saved.ReadAttributeString(c.attr), c.text);
  }
  // A file of the older names: refused as given, and saved under the newer.
  TXmlNode o = doc.Root().NodeNew("ITEM_4");
  o.AttributeAdd("ItemType", "Fin plate connection");
  o.AttributeAdd("Plate/CleatLen", "12000");
  auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
  ui.boxes.clear();
  k->XMLReadFromNode(o);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find(std::string("Plate/CleatLen \"12000\" ") + tenMetres), std::string::npos)
      << ui.boxes[0].Text;
  TXmlNode saved = doc.Root().NodeNew("ITEM_5");
  k->XMLSaveToNode(saved);
  EXPECT_EQ(saved.ReadAttributeString("PlateCleatLen"), "12000");
}

// A refused length or count was replaced by its default in the connection's
// data, and a save wrote the default over the user's text: reopened, the
// connection was designed with it. The text is saved as given, and the
// reopened connection is refused for the same reasons.
TEST_F(ConnProject, ARefusedLengthIsSavedAsGivenAndRefusedAgainWhenReopened) {
  ProjectInfo.Started = "4 Mar 2024 by AB";
  BuildProject();
  TKqXML doc("TEST");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  fin->XMLSaveToNode(n);
  n.SetAttribute("BoltDiam", "200");
  n.SetAttribute("PlateCleatLen", "plate");
  n.SetAttribute("Bolts", "40");
  fin->XMLReadFromNode(n);
  fin->Recalc();
  const std::vector<std::string> reasons = fin->Data.Unread.Reasons();
  ASSERT_EQ(reasons.size(), 3u);
  const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
  TItemList& list = ItemListInstance();
  ASSERT_TRUE(list.SaveFileAsXML(a));
  ReadBack(a);
  ASSERT_EQ(list.Count(), 3);
  auto* f2 = dynamic_cast<TJxFinPlateConn*>(list.Items(1));
  ASSERT_NE(f2, nullptr);
  EXPECT_EQ(f2->Data.Unread.Reasons(), reasons);
  f2->Recalc();
  EXPECT_TRUE(f2->Fails());
  for (const std::string& r : reasons) EXPECT_TRUE(SummaryHolds(f2, "<e>Project file: " + r)) << r;
  ASSERT_TRUE(list.SaveFileAsXML(b));
  TKqXML da, db;
  testenv::ExpectSameProjectFiles(a, b, da, db);
  const TXmlNode f = db.Root().NodeByName("ITEM_2");
  EXPECT_EQ(f.ReadAttributeString("BoltDiam"), "200");
  EXPECT_EQ(f.ReadAttributeString("PlateCleatLen"), "plate");
  EXPECT_EQ(f.ReadAttributeString("Bolts"), "40");
}

// A supported beam's or support's item number that is no number was read as
// 0, and the connection designed on the names beside it (blank ones added on
// saving); a support none of the three was taken as a beam's web; a load of
// another script's digits or of nothing was designed for 0 kN. Each is kept
// as given, refuses the connection with its reason and is saved back as
// given, nothing added beside it.
TEST_F(ConnProject, AnItemNumberSupportOrLoadThatIsNoneIsKeptAndRefused) {
  const struct {
    bool OnBeam;  // the end plate on the beam's reaction, else the fin plate
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {true, "SupportedBeamNo", "nan", "supported beam's item number \"nan\" is no item number"},
      {true, "SupportedBeamNo", "", "supported beam's item number \"\" is no item number"},
      {false, "SupportNo", "2,5", "supporting member's item number \"2,5\" is no item number"},
      {false, "ConnectsTo", "Column",
       "connection's support \"Column\" is none of Column flange, Column web and Beam web"},
      {false, "ConnLoad", "\xD9\xA3", "Load \"\xD9\xA3\" cannot be read"},
      {false, "ConnLoad", "", "load \"\" gives no load"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Attr) + "=" + k.Text);
    ResetItemListState();
    BuildProject();
    TBaseConnect* c = k.OnBeam ? static_cast<TBaseConnect*>(end) : static_cast<TBaseConnect*>(fin);
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(n);
    n.SetAttribute(k.Attr, k.Text);
    ui.boxes.clear();
    c->XMLReadFromNode(n);
    c->Recalc();
    EXPECT_TRUE(c->Fails());
    bool said = false;
    for (const std::string& l : c->PrintLines.Lines())
      said = said || l.find(SheetText(k.Said)) != std::string::npos;
    EXPECT_TRUE(said) << k.Said;
    TKqXML out("TEST");
    TXmlNode o = out.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(o);
    EXPECT_EQ(o.ReadAttributeString(k.Attr, "(none)"), k.Text);
    for (const char* beside :
         {"SupportedBeam", "SupportedBeamGrade", "SupportSection", "SupportSectionGrade"})
      EXPECT_EQ(o.HasAttribute(beside), n.HasAttribute(beside)) << beside;
  }
}

// A bolt grade of 10 kB none of the program's was written whole into the QA
// line: shown bounded there, as a reason shows a size, and kept whole.
TEST_F(ConnProject, AHugeBoltGradeIsBoundedInTheQALine) {
  BuildProject();
  const std::string grade = std::string(10240, '8');
  TKqXML doc("TEST");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  fin->XMLSaveToNode(n);
  n.SetAttribute("BoltGrade", grade);
  fin->XMLReadFromNode(n);
  fin->Recalc();
  platform::TStringList qa;
  fin->AddQALines(qa);
  for (const std::string& l : qa.Lines()) EXPECT_LT(l.size(), 1000u) << l.substr(0, 80);
  TKqXML out("TEST");
  TXmlNode o = out.Root().NodeNew("ITEM_1");
  fin->XMLSaveToNode(o);
  EXPECT_EQ(o.ReadAttributeString("BoltGrade"), grade);
}

}  // namespace
