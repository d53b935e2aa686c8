// The steel design through the project file and the QA file under both
// decimal separators, a damaged steel element, and the steel columns of the
// beam's analysis table.

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/settings.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "steelbeam/steel_beam_internal.h"
#include "steelbeam_test_support.h"
#include "support/project_files.h"

using namespace steeltest;

namespace {

class SteelFile : public SteelFixture {
protected:
  static std::string Num(const std::string& Dotted) {
    return ReplaceChar('.', platform::Locale().DecimalSeparator, Dotted);
  }

  // Three steel beams with every kind of restraint and a loads-only beam.
  void BuildProject() {
    TBeam* a = SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", Num("7.5"))},
                         "457x191x67 UB", S275);
    TStlBeam* d = Design(a);
    d->Data.SBL[1] = 50;
    d->Data.SpanMaxDefXP = "L/" + Num("333.3");
    d->Data.Exposure = BFIntBolted;
    d->Data.Notes.Add("Two coats of grey primer");
    Recalc(a);
    TBeam* b =
        SteelBeam(7.5f, {Rec('U', duDead, "Roof", Num("4.5")), Rec('P', duQS, "Drift", "12", Num("2.5"))},
                  "305x165x40 UB", S355, 2, srcSome);
    d = Design(b);
    d->Data.RestXP[1] = Num("2.5");
    d->Data.RestXP[2] = "5";
    d->Data.C1Source = c1Auto;
    Recalc(b);
    TBeam* c =
        SteelBeam(5, {Rec('U', duDead, "Edge", "6"), Rec('R', duQA, "Balcony", "3", "5", "", Num("6.2"))},
                  "406x178x54 UB", S275, 1, srcUser);
    d = Design(c);
    // A new design starts from the last one calculated: no restraints here.
    for (std::string& x : d->Data.RestXP) x.clear();
    d->Data.RestCond = srcUser;
    d->Data.UserEffLXP = Num("0.85") + "L";
    d->Data.CantR2EffLXP = Num("2.5") + "L";
    d->Data.Destab = true;
    Recalc(c);
    AddBeam(4, "Lintel", {Rec('U', duDead, "Wall", "9")})->RecalcAndRefresh();
  }

  static std::vector<std::string> QALines() {
    std::vector<std::string> out;
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) {
      auto* b = dynamic_cast<TBeam*>(list.Items(i));
      if (!b || !b->StlBeam()) continue;
      platform::TStringList ts;
      SteelDesignOf(b->StlBeam())->AddQALines(ts);
      for (const std::string& l : ts.Lines()) out.push_back(l);
    }
    return out;
  }

  void ReadBack(const std::string& fn) {
    testenv::ReadProjectBack(fn);
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) dynamic_cast<TBeam*>(list.Items(i))->RecalcAndRefresh();
  }

  // The project as Doc holds it, saved and read back on its own with the
  // boxes it tells kept: its one beam, or null.
  TBeam* ReadBackOne(TKqXML& Doc) {
    const std::string bad = home.root + "/bad.zvb";
    if (!Doc.SaveToFile(bad)) return nullptr;
    ui.boxes.clear();
    ReadBack(bad);
    TItemList& list = ItemListInstance();
    return list.Count() == 1 ? dynamic_cast<TBeam*>(list.Items(0)) : nullptr;
  }

  static std::string ReadText(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

TEST_F(SteelFile, ElementAndQALinesSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    BuildProject();
    const std::vector<std::string> before = QALines();
    const std::string a = home.root + "/a.zvb", b = home.root + "/b.zvb";
    TItemList& list = ItemListInstance();
    ASSERT_TRUE(list.SaveFileAsXML(a));
    ReadBack(a);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(QALines(), before);
    ASSERT_TRUE(list.SaveFileAsXML(b));
    TKqXML da, db;
    ASSERT_TRUE(da.LoadFromFile(a));
    ASSERT_TRUE(db.LoadFromFile(b));
    std::string diff;
    EXPECT_TRUE(SameXmlContent(
        da.Root(), db.Root(),
        [](const std::string& e, const std::string& at) { return e == "FILE" && at == "FileTime"; }, &diff))
        << diff;
    // Numbers in the element are in the file format whatever the separator.
    const TXmlNode s1 = da.Root().NodeByName("ITEM_1").NodeByName("STEEL");
    ASSERT_FALSE(s1.IsNull());
    EXPECT_EQ(s1.ReadAttributeString("MaxDefSpan"), "L/333.3");
    EXPECT_EQ(s1.ReadAttributeString("Exposure"), "2:IntBolted");
    const TXmlNode s2 = da.Root().NodeByName("ITEM_2").NodeByName("STEEL");
    EXPECT_EQ(s2.ReadAttributeString("Restrained"), "Part");
    EXPECT_EQ(s2.ReadAttributeString("Restraint_1"), "2.5");
    EXPECT_EQ(s2.ReadAttributeString("Sections"), "2");
    const TXmlNode s3 = da.Root().NodeByName("ITEM_3").NodeByName("STEEL");
    EXPECT_EQ(s3.ReadAttributeString("Restrained"), "User-entered Leff");
    EXPECT_EQ(s3.ReadAttributeString("Leff"), "0.85L");
    // The designs read back are the designs saved.
    TStlBeam* d3 = Design(dynamic_cast<TBeam*>(list.Items(2)));
    EXPECT_EQ(d3->Data.RestCond, srcUser);
    EXPECT_EQ(d3->Data.UserEffLXP, Num("0.85") + "L");
    EXPECT_TRUE(d3->Data.Destab);
    TStlBeam* d2 = Design(dynamic_cast<TBeam*>(list.Items(1)));
    EXPECT_EQ(d2->SegCount, 3);
    EXPECT_EQ(d2->NoOfSecs(), 2);
    EXPECT_EQ(d2->ShortSectName(), MultSectPrefix[1] + "305x165x40 UB [S355]");
    // Every QA line of the steel is key, name and one value: a decimal comma
    // must not split the value.
    const std::string qa = home.root + "/qa.zvb";
    list.MakeQAFile(qa);
    std::ifstream in(QAFileName(qa));
    std::string line;
    int values = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find(",Stl ") == std::string::npos) continue;
      // The bearings' own lines (texts among them) are the bearing tests' concern.
      if (line.find(",Stl bear ") != std::string::npos) continue;
      ASSERT_EQ(CommaFieldCount(line), 3) << line;
      const std::string key = CommaField(line, 2), value = CommaField(line, 3);
      if (key == "Stl section") continue;
      std::size_t used = 0;
      (void)std::stod(value, &used);
      EXPECT_EQ(used, value.size()) << line;
      ++values;
    }
    // Beam 1: 2 + 2 web + 2 deflection; beam 2: 2 + 9 segment values + 2 + 2;
    // beam 3: 2 + 3 + 2 + 2 + 2 cantilever.
    EXPECT_EQ(values, 6 + 15 + 11);
  }
}

// A damaged steel element does not cost the project: the other items open
// as saved, the damaged beam keeps its loads and the user is told.
TEST_F(SteelFile, ProjectWithADamagedSteelElementOpens) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string a = home.root + "/a.zvb", bad = home.root + "/bad.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(a));
  const std::vector<std::string> before = QALines();
  std::string text = ReadText(a);
  // The second beam's deflection limit is no number and its first restraint
  // code is no letter of the table.
  const auto item2 = text.find("<ITEM_2");
  ASSERT_NE(item2, std::string::npos);
  auto damage = [&](const std::string& Attribute, const std::string& Value) {
    const auto at = text.find(Attribute + "=\"", item2);
    ASSERT_NE(at, std::string::npos) << Attribute;
    const auto from = at + Attribute.size() + 2;
    text.replace(from, text.find('"', from) - from, Value);
  };
  damage("MaxDefSpan", "L/3,6");
  damage("EndRestraint1", "#");
  {
    std::ofstream out(bad, std::ios::binary);
    out << text;
  }
  const std::size_t boxes = ui.boxes.size();
  ReadBack(bad);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_GT(ui.boxes.size(), boxes);
  const std::vector<std::string> after = QALines();
  // Beams 1 and 3 are as saved.
  auto linesOf = [](const std::vector<std::string>& Lines, int Uid) {
    std::vector<std::string> out;
    for (const std::string& l : Lines)
      if (l.rfind(std::to_string(Uid) + ",", 0) == 0) out.push_back(l);
    return out;
  };
  for (int i : {0, 2}) {
    const int uid = list.Items(i)->UniqueId();
    EXPECT_EQ(linesOf(after, uid), linesOf(before, uid)) << i;
  }
  auto* b2 = dynamic_cast<TBeam*>(list.Items(1));
  EXPECT_EQ(b2->Loads().Count(), 2);
  EXPECT_FLOAT_EQ(b2->Loads().Span(), 7.5f);
  EXPECT_NE(Design(b2), nullptr);
  EXPECT_EQ(dynamic_cast<TBeam*>(list.Items(3))->GetLocation(), "Lintel");
}

// The steel columns of the analysis table: 457x191x67 UB (Wel,y 1300 cm3,
// Av 4093.57 mm2, Iy 29400 cm4), 6 m, G 10 + QA 15 kN/m, equation 6.10.
TEST_F(SteelFile, AnalysisTableUsesTheSection) {
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    ResetItemListState();
    TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "15")}, "457x191x67 UB",
                         S275, n);
    TStlBeam* d = Design(b);
    auto ts = b->StlAnalysisLines();
    EXPECT_EQ((*ts)[4], "<e>Section<-> : <s>" + d->ExtSectName());
    auto row = [&](const std::string& x) {
      for (const std::string& l : ts->Lines())
        if (l.rfind("<!>" + x + "<!>", 0) == 0) {
          std::vector<double> v;
          std::string rest = l.substr(3);
          for (std::size_t p; (p = rest.find("<!>")) != std::string::npos; rest.erase(0, p + 3))
            v.push_back(std::stod(rest.substr(0, p)));
          v.push_back(std::stod(rest));
          return v;
        }
      ADD_FAILURE() << "no row at " << x;
      return std::vector<double>(8, 0.0);
    };
    // Mid-span: M = 36 x 6^2/8 = 162 kNm; fbc = 1000 x 162/(n x 1300) =
    // 124.6/n N/mm2; V = 0. Deflections 5 w L^4/(384 E n I) with
    // EI = 61740 n kNm2: dead 10 kN/m 2.733/n, live 15 kN/m 4.100/n, total
    // 6.833/n mm (1 decimal in the table).
    const std::vector<double> mid = row("3.000");
    ASSERT_EQ(mid.size(), 8u);
    EXPECT_NEAR(mid[1], 162.0, 0.05);
    EXPECT_NEAR(mid[2], 124.6 / n, 0.06);
    EXPECT_NEAR(mid[3], 0, 0.05);
    EXPECT_NEAR(mid[5], 2.733 / n, 0.051);
    EXPECT_NEAR(mid[6], 4.100 / n, 0.051);
    EXPECT_NEAR(mid[7], 6.833 / n, 0.051);
    // At R1: V = 108 kN; fs = 1000 x 108/(n x 4093.57) = 26.38/n N/mm2.
    const std::vector<double> end = row("0.000");
    EXPECT_NEAR(end[3], 108.0, 0.05);
    EXPECT_NEAR(end[4], 26.38 / n, 0.06);
    EXPECT_NEAR(end[7], 0, 1e-9);
  }
}

// The QA lines of a beam edited but never shown come from the same own-weight
// passes as the sheet. 457x191x67 UB: 85.5 cm2 x 0.785 = 67.12 kg/m x 9.81 =
// 0.65842 kN/m, the member's own; 6 m, G 10 kN/m: R1 dead = (10 + 0.65842) x 3
// = 31.975 kN (without the pass the own weight is missing: 30 kN).
TEST_F(SteelFile, QALinesOfABeamNeverShownIncludeItsOwnWeight) {
  TBeam* b = AddBeam(6, "Never shown", {Rec('U', duDead, "Slab", "10")}, whStlBeam);
  b->SetAutoOW(true);
  TStlBeam* d = Design(b);
  d->Data.SSort = soCheck;
  d->Data.StlGrade = S275;
  d->Data.RestCond = srcFull;
  d->Data.Exposure = BFOmit;
  ASSERT_TRUE(d->SetStlSecName("457x191x67 UB"));
  b->SetEdited(true);
  platform::TStringList ts;
  b->AddQALines(ts);
  EXPECT_TRUE(Holds(ts, ",Beam R1 unf dead,31.98"));
}

// A received project whose dead load is no number: never read as nought, so
// that the beam would pass on the other loads with a lighter section. Each
// text goes to the correction dialog (or is refused at once); cancelled, the
// beam is refused with the load named on its sheet and in its verdict, and no
// section is chosen for the loads that were read.
TEST_F(SteelFile, ADeadLoadThatIsNoNumberInTheFileRefusesTheBeam) {
  TBeam* a = AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
  Design(a)->Data.SSort = soWeight;
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  const std::string saved = ReadText(fn);
  const std::string typed = "LoadXPw1=\"6\"";
  ASSERT_NE(saved.find(typed), std::string::npos);
  for (const char* text : {"nan", "inf", "infinity", "abc", "1e999", "6*", "10 lb", "10,0", "1e308"}) {
    SCOPED_TRACE(text);
    std::string damaged = saved;
    damaged.replace(damaged.find(typed), typed.size(), std::string("LoadXPw1=\"") + text + "\"");
    const std::string bad = home.root + "/bad.zvb";
    {
      std::ofstream out(bad, std::ios::binary);
      out << damaged;
    }
    ReadBack(bad);
    ASSERT_EQ(list.Count(), 1);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    TStlBeam* d = Design(b);
    EXPECT_EQ(b->Loads().GetLoad(0)->Data().Ld1XP, text) << "the load stands as typed";
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(d->MemberFails());
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_NE(sheet.find("Load \"Dead\": the value "), std::string::npos) << sheet;
    EXPECT_FALSE(d->FailMsg(0).empty());
  }
}

// The least and greatest flange widths, the number of sections and the stiff
// bearing lengths the file gives were read with no check: "abc" as 0, "999x"
// as 999, "-50" as a stiff bearing length below nought. One that is no whole
// number, or is outside what any section or bearing can be, is kept as
// given, told, refuses the beam with its reason (no section is sought on it)
// and is saved back as given.
TEST_F(SteelFile, AWidthOrStiffBearingThatIsNoSizeRefusesTheBeam) {
  TBeam* a = AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
  Design(a)->Data.SSort = soWeight;
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  const struct {
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"MinW", "abc", "least flange width \"abc\" cannot be read as a whole number"},
      {"MaxW", "999x", "greatest flange width \"999x\" cannot be read as a whole number"},
      {"MaxW", "-1", "greatest flange width \"-1\" is outside 0 to 99999"},
      {"SBLR1", "-50", "stiff bearing length at R1 \"-50\" is outside 0 to 99999"},
      {"SBLR2", "nan", "stiff bearing length at R2 \"nan\" cannot be read as a whole number"},
      {"Sections", "4", "number of sections \"4\" is outside 1 to 3"},
      {"Sections", "0", "number of sections \"0\" is outside 1 to 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Attr) + "=" + c.Text);
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").NodeByName("STEEL").SetAttribute(c.Attr, c.Text);
    const std::string bad = home.root + "/bad.zvb";
    ASSERT_TRUE(doc.SaveToFile(bad));
    ui.boxes.clear();
    ReadBack(bad);
    ASSERT_EQ(list.Count(), 1);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    bool told = false;
    for (const auto& x : ui.boxes) told = told || x.Footer.find(c.Said) != std::string::npos;
    EXPECT_TRUE(told);
    TStlBeam* d = Design(b);
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(d->MemberFails());
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_NE(sheet.find(c.Said), std::string::npos) << sheet;
    const std::string again = home.root + "/again.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    EXPECT_EQ(out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString(c.Attr), c.Text);
  }
}

// A span the file gives that is no length a beam can have was taken as 0
// with a box, and the steel designed on it. The beam is refused with the
// span as given until one is given.
TEST_F(SteelFile, ASpanThatIsNoLengthRefusesTheBeam) {
  TBeam* a = AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
  Design(a)->Data.SSort = soWeight;
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  for (const char* text : {"five", "nan", "-6", "1e9", "6 kN", "<b>6</b>"}) {
    SCOPED_TRACE(text);
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").SetAttribute("Span", text);
    const std::string bad = home.root + "/bad.zvb";
    ASSERT_TRUE(doc.SaveToFile(bad));
    ReadBack(bad);
    ASSERT_EQ(list.Count(), 1);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    TStlBeam* d = Design(b);
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(d->MemberFails());
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_NE(sheet.find(SheetText(std::string("Span \"") + text + "\" ")), std::string::npos) << sheet;
  }
}

// The bottom flange's length under uplift survives the file under either
// separator and gives the same result read back; a beam made after it does
// not take it over, and writes nothing for it.
TEST_F(SteelFile, TheBottomFlangeLengthSurvivesSaveAndRead) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    TBeam* a =
        SteelBeam(6, {Rec('U', duDead, "Roof", "1"), Rec('U', duQW, "Wind", "-3")}, "254x146x31 UB", S275);
    Design(a)->Data.LTBLengthBottomXP = Num("4.5");
    Recalc(a);
    ASSERT_EQ(Design(a)->BottomFlangeSegments.size(), 1u);
    const float mb = Design(a)->BottomFlangeSegments[0].MbRd;
    EXPECT_NEAR(Design(a)->BottomFlangeSegments[0].Le, 4.5, 1e-5);
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Floor", "5")}, "254x146x31 UB", S275);
    EXPECT_EQ(Design(b)->Data.LTBLengthBottomXP, "");
    const std::string f = home.root + "/u.zvb";
    TItemList& list = ItemListInstance();
    ASSERT_TRUE(list.SaveFileAsXML(f));
    const std::string text = ReadText(f);
    EXPECT_NE(text.find("LeffBottom=\"4.5\""), std::string::npos);
    EXPECT_EQ(text.find("LeffBottom"), text.rfind("LeffBottom"));
    ReadBack(f);
    TStlBeam* d = Design(dynamic_cast<TBeam*>(list.Items(0)));
    EXPECT_EQ(d->Data.LTBLengthBottomXP, Num("4.5"));
    ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
    EXPECT_EQ(d->BottomFlangeSegments[0].MbRd, mb);
  }
}

// A deflection limit that cannot be read ("L/3OO", letters O) went to the
// correction dialog in the deflection check, and whatever the user typed
// there was replaced by L/360 (told in a box) and saved so. It is refused
// with the member's inputs before any resistance, nothing is asked, no
// section is sought on it, and it is kept and saved as given.
// A blank limit, which the editor never stores, read as a limit of nought:
// every deflection failed without a word of why.
TEST_F(SteelFile, ABlankDeflectionLimitRefusesTheBeamAsGiven) {
  for (const char* blank : {"", "  "}) {
    ResetItemListState();
    TBeam* a =
        AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
    TStlBeam* d = Design(a);
    d->Data.SSort = soCheck;
    d->Data.SpanMaxDefXP = blank;
    Recalc(a);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_NE(sheet.find("Deflection limit not given"), std::string::npos) << sheet;
    EXPECT_EQ(d->Data.SpanMaxDefXP, blank);
  }
}

TEST_F(SteelFile, ADeflectionLimitThatCannotBeReadRefusesTheBeamAsGiven) {
  for (const TStlOrder order : {soCheck, soWeight}) {
    SCOPED_TRACE(order == soCheck ? "checked" : "selected");
    ResetItemListState();
    TBeam* a =
        AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
    TStlBeam* d = Design(a);
    d->Data.SSort = order;
    d->Data.SpanMaxDefXP = "L/3OO";
    ui.boxes.clear();
    ui.corrections.clear();
    for (int i = 0; i < 8; ++i) ui.AnswerCorrection("L/200");  // as a user would correct it, if asked
    Recalc(a);
    EXPECT_TRUE(ui.corrections.empty());
    EXPECT_EQ(d->Data.SpanMaxDefXP, "L/3OO");
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_NE(sheet.find("Deflection limit \"L/3OO\" cannot be read: not checked"), std::string::npos)
        << sheet;
    for (const auto& b : ui.boxes) EXPECT_EQ(b.Text.find("L/360"), std::string::npos) << b.Text;
    const std::string fn = home.root + "/limit.zvb";
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(fn));
    EXPECT_EQ(out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString("MaxDefSpan"), "L/3OO");
  }
}

// An end restraint code that is none of the letters A to G ("g", "Z", or
// "Bogus", read as B from its first letter) was read as E, 1.0L with both
// flanges free, whatever the file meant (G is 1.2L + 2D). It is kept as
// given, told, refuses the beam and is saved back as given; "?", the code of
// a support never given one, is still E, told.
TEST_F(SteelFile, AnEndRestraintCodeThatIsNoneIsKeptAndRefusesTheBeam) {
  TBeam* a = AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
  Design(a)->Data.RestCond = srcNone;
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  for (const char* text : {"g", "Z", "Bogus", "?"}) {
    SCOPED_TRACE(text);
    const bool refused = std::string(text) != "?";
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").NodeByName("STEEL").SetAttribute("EndRestraint2", text);
    TBeam* b = ReadBackOne(doc);
    ASSERT_NE(b, nullptr);
    TStlBeam* d = Design(b);
    const std::string said = std::string("end restraint code at R2 \"") + text + "\" is none of A to G";
    std::string boxes;
    for (const auto& x : ui.boxes) boxes += x.Text + " " + x.Footer + "\n";
    EXPECT_EQ(boxes.find(said) != std::string::npos, refused) << boxes;
    if (!refused) {
      EXPECT_NE(boxes.find("unknown end restraint code at R2"), std::string::npos) << boxes;
    }
    Recalc(b);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), refused);
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    EXPECT_EQ(sheet.find(said + ": not checked") != std::string::npos, refused) << sheet;
    const std::string again = home.root + "/again.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    EXPECT_EQ(out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString("EndRestraint2"),
              refused ? std::string(text) : std::string("E"));
  }
}

// A C1 factor the file does not write as a number ("3abc" was read as 3, a
// moment factor that makes the beam stronger) was told and taken as 1, and a
// user's factor of 0 silently as 1; a source of C1 that is none of the three
// was taken as 1.0. The user's own factor, or a source, that cannot be read
// is kept as given, told, refuses the beam with its reason and is saved back
// as given; a user's factor of nought or less refuses the segment's check.
// A factor under Auto or 1.0 is never the user's input and the design never
// reads it: told, and the box says it is not used (it said "taken as 1",
// which under Auto is not what the design does).
TEST_F(SteelFile, AC1FactorThatIsNoNumberIsToldKeptAndRefusesTheBeam) {
  TBeam* a = AddBeam(6, "Floor", {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, whStlBeam);
  Design(a)->Data.RestCond = srcNone;  // unrestrained between the supports: C1 counts
  Design(a)->Data.C1Source = c1User;   // the factors as the file gives them
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  const struct {
    const char* Source;  // the C1 attribute
    const char* Attr;
    const char* Text;
    const char* Said;  // in the box as read and on the sheet; "" for none
    bool Refused;
  } cases[] = {
      {"User", "C1Value0", "3abc", "C1 of segment 1 \"3abc\" cannot be read as a number", true},
      {"User", "C1Value0", "1e999", "C1 of segment 1 \"1e999\" cannot be read as a number", true},
      {"User", "C1Value0", "nan", "C1 of segment 1 \"nan\" cannot be read as a number", true},
      {"User", "C1Value0", "2,5", "C1 of segment 1 \"2,5\" cannot be read as a number", true},
      {"User", "C1Value0", "0.000", "", true},
      {"xyz", "C1", "xyz", "source of C1 \"xyz\" is none of 1.0, Auto and User", true},
      {"Auto", "C1Value0", "3abc", "", false},
      {"1.0", "C1Value0", "3abc", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Source) + " " + c.Attr + "=" + c.Text);
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    TXmlNode steel = doc.Root().NodeByName("ITEM_1").NodeByName("STEEL");
    steel.SetAttribute("C1", c.Source);
    steel.SetAttribute(c.Attr, c.Text);
    TBeam* b = ReadBackOne(doc);
    ASSERT_NE(b, nullptr);
    TStlBeam* d = Design(b);
    std::string boxes;
    for (const auto& x : ui.boxes) boxes += x.Footer + "\n";
    if (*c.Said) {
      EXPECT_NE(boxes.find(std::string(c.Said) + ": the beam is not checked"), std::string::npos) << boxes;
    } else if (!c.Refused) {
      // Not the user's factor: told that the design does not use it.
      EXPECT_NE(boxes.find("Item " + std::to_string(b->Id()) + ": the C1 factor \"" + c.Text +
                           "\" could not be read; it is not used while C1 is \"" + c.Source + "\"\n"),
                std::string::npos)
          << boxes;
    }
    Recalc(b);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), c.Refused);
    std::string sheet;
    for (const std::string& l : d->DispLines.Lines()) sheet += l + "\n";
    if (*c.Said) {
      EXPECT_NE(sheet.find(std::string(c.Said) + ": not checked"), std::string::npos) << sheet;
    } else if (c.Refused) {
      EXPECT_NE(sheet.find("C<\\>1</> of segment 1 = 0.00 (a factor above 0 is needed): not checked"),
                std::string::npos)
          << sheet;
    }
    const std::string again = home.root + "/again.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    const std::string written =
        out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString(c.Attr);
    if (c.Refused)
      EXPECT_EQ(written, c.Text);
    else
      EXPECT_NE(written, c.Text);  // worked out again, or 1
  }
}

// The grade, the brittle fracture exposure and the yes-or-no choices a file
// names. Any grade that was not S235 or S355 was checked as S275 (a file's
// "S460", "s355" or "S 355"), an exposure none of 1 to 9 and A as "omit",
// switching the check off, and a web check or destabilising load not "Y" as
// "N": the web unchecked, the load stabilising.
// The program's own texts are their values and none given is the default;
// any other text is told, refuses the beam with its reason, and is saved
// back as given, read again the same.
TEST_F(SteelFile, AGradeOrExposureTextIsItsValueOrTheBeamIsRefusedByIt) {
  // 457x191x67 UB: t_f = 12.7 mm, within the first band of EN 10025-2
  // (t <= 16 mm), so f_y is the grade's own 235, 275 or 355 N/mm2.
  TBeam* a =
      SteelBeam(6, {Rec('U', duDead, "Dead", "6"), Rec('U', duQA, "Imposed", "10")}, "457x191x67 UB", S275);
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/a.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  const struct {
    const char* Attr;
    const char* Text;  // null: the attribute is absent
    int Value;         // TStlGrade, TBFExposure or 1 for Y, 0 for N read; -1: refused
    const char* Saved;
    float Fy;               // N/mm2, for a grade read
    const char* Condition;  // the exposure's sheet line, "" for none
  } cases[] = {
      {"Grade", "S235", S235, "S235", 235, ""},
      {"Grade", "S275", S275, "S275", 275, ""},
      {"Grade", "S355", S355, "S355", 355, ""},
      {"Grade", nullptr, S275, "S275", 275, ""},
      // Given as nothing, or as control characters, is none of them: only a
      // grade not named at all is S275, an exposure not given none, a check
      // not given made.
      {"Grade", "", -1, "", 0, ""},
      // What a file holds where a control character was: the writer's U+FFFD.
      {"Grade", "\xEF\xBF\xBD", -1, "\xEF\xBF\xBD", 0, ""},
      {"Grade", "S460", -1, "S460", 0, ""},
      {"Grade", "s355", -1, "s355", 0, ""},
      {"Grade", "S 355", -1, "S 355", 0, ""},
      {"Grade", "S275 J0", -1, "S275 J0", 0, ""},
      {"Grade", "<e>S355", -1, "<e>S355", 0, ""},
      {"Exposure", "0:Omit", BFOmit, "0:Omit", 275, ""},
      {"Exposure", nullptr, BFOmit, "0:Omit", 275, ""},
      {"Exposure", "", -1, "", 0, ""},
      {"Exposure", "1:IntPlain", BFIntPlain, "1:IntPlain", 275, "Internal, plain"},
      {"Exposure", "3:IntWelded", BFIntWeldedMod, "3:IntWelded", 275, "Internal, welded moderate"},
      {"Exposure", "7", BFExtBolted, "7:ExtBolted", 275, "External, bolted"},
      {"Exposure", "A:ExtWeldedVSevere", BFExtWeldedVSev, "A:ExtWeldedVSevere", 275,
       "External, welded very severe"},
      {"Exposure", "B:Other", -1, "B:Other", 0, ""},
      {"Exposure", "XC1", -1, "XC1", 0, ""},
      {"Exposure", "3abc", -1, "3abc", 0, ""},
      {"Exposure", "Omit", -1, "Omit", 0, ""},
      {"Exposure", "a:ExtWeldedVSevere", -1, "a:ExtWeldedVSevere", 0, ""},
      {"WebCheckR1", "Y", 1, "Y", 275, ""},
      {"WebCheckR1", "N", 0, "N", 275, ""},
      {"WebCheckR1", nullptr, 1, "Y", 275, ""},
      {"WebCheckR1", "", -1, "", 0, ""},
      {"WebCheckR1", "0", -1, "0", 0, ""},
      {"WebCheckR2", "false", -1, "false", 0, ""},
      {"Destabilising", "Y", 1, "Y", 275, ""},
      {"Destabilising", "N", 0, "N", 275, ""},
      {"Destabilising", nullptr, 0, "N", 275, ""},
      {"Destabilising", "1", -1, "1", 0, ""},
      {"Destabilising", "true", -1, "true", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Attr) + "=" + (c.Text ? "\"" + std::string(c.Text) + "\"" : "(absent)"));
    const std::string attr = c.Attr;
    const bool grade = attr == "Grade";
    const std::string what = grade                     ? "steel grade"
                             : attr == "Exposure"      ? "brittle fracture exposure"
                             : attr == "Destabilising" ? "destabilising load"
                                                       : "web check at R" + attr.substr(attr.size() - 1);
    const std::string known = grade ? "S235, S275 and S355" : attr == "Exposure" ? "0 to 9 and A" : "Y and N";
    const std::string said =
        c.Text ? what + " \"" + UnreadSizeShown(c.Text) + "\" is none of " + known : std::string();
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    TXmlNode steel = doc.Root().NodeByName("ITEM_1").NodeByName("STEEL");
    if (c.Text)
      steel.SetAttribute(c.Attr, c.Text);
    else
      steel.Raw().remove_attribute(c.Attr);
    TBeam* b = ReadBackOne(doc);
    ASSERT_NE(b, nullptr);
    for (const char* when : {"as read", "saved and read again"}) {
      SCOPED_TRACE(when);
      TStlBeam* d = Design(b);
      std::string boxes;
      for (const auto& x : ui.boxes) boxes += x.Text + " " + x.Footer + "\n";
      Recalc(b);
      std::string sheet;
      for (const std::string& l : d->PrintLines.Lines()) sheet += l + "\n";
      if (c.Value >= 0) {
        const int read = grade                     ? static_cast<int>(d->Data.StlGrade)
                         : attr == "Exposure"      ? static_cast<int>(d->Data.Exposure)
                         : attr == "Destabilising" ? static_cast<int>(d->Data.Destab)
                         : attr == "WebCheckR1"    ? static_cast<int>(d->Data.WebCheckR1)
                                                   : static_cast<int>(d->Data.WebCheckR2);
        EXPECT_EQ(read, c.Value);
        EXPECT_EQ(boxes.find("is none of"), std::string::npos) << boxes;
        EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << sheet;
        EXPECT_FLOAT_EQ(d->SectionPy(), c.Fy);
        if (*c.Condition)
          EXPECT_NE(sheet.find(std::string("Exposure condition: ") + c.Condition), std::string::npos)
              << sheet;
        else
          EXPECT_EQ(sheet.find("Exposure condition:"), std::string::npos) << sheet;
      } else {
        EXPECT_NE(boxes.find(said + ": the beam is not checked"), std::string::npos) << boxes;
        EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
        EXPECT_TRUE(d->MemberFails());
        std::string shown;
        for (const std::string& l : d->DispLines.Lines()) shown += l + "\n";
        EXPECT_NE(shown.find(SheetText(said) + ": not checked"), std::string::npos) << shown;
        if (grade) {
          // Named as given, never as the S275 standing in for it.
          const std::string caption = d->GetCaption();
          const std::string shownGrade = UnreadSizeShown(c.Text);
          EXPECT_NE(caption.find(shownGrade), std::string::npos) << caption;
          EXPECT_EQ((shownGrade.empty() ? caption : ReplaceAll(shownGrade, "", caption)).find("S275"),
                    std::string::npos)
              << caption;
          EXPECT_NE(sheet.find("using " + SheetText(shownGrade) + " steel"), std::string::npos) << sheet;
        }
        EXPECT_EQ(sheet.find("Exposure condition:"), std::string::npos) << sheet;
      }
      const std::string again = home.root + "/again.zvb";
      ASSERT_TRUE(list.SaveFileAsXML(again));
      TKqXML out;
      ASSERT_TRUE(out.LoadFromFile(again));
      EXPECT_EQ(out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString(c.Attr, "(none)"),
                c.Saved);
      b = ReadBackOne(out);
      ASSERT_NE(b, nullptr);
    }
  }
}

namespace {

// A 9 m S355 beam, restrained at 3 m and 6 m, checked as 533x210x92 UB,
// under 12 kN/m dead and 9 kN/m imposed, and the same read back with its
// steel element's attribute Name given as Text.
class SteelFieldFile : public SteelFile {
protected:
  TBeam* Build() {
    ResetItemListState();
    TBeam* a = SteelBeam(9, {Rec('U', duDead, "Slab", "12"), Rec('U', duQB, "Office", "9")}, "533x210x92 UB",
                         S355, 1, srcSome);
    TStlBeam* d = Design(a);
    d->Data.RestXP = {};
    d->Data.RestXP[1] = "3";
    d->Data.RestXP[2] = "6";
    Recalc(a);
    return a;
  }
  TBeam* ReadWith(const char* Element, const char* Name, const std::string& Text) {
    Build();
    const std::string fn = home.root + "/field.zvb";
    EXPECT_TRUE(ItemListInstance().SaveFileAsXML(fn));
    TKqXML doc;
    EXPECT_TRUE(doc.LoadFromFile(fn));
    TXmlNode n = doc.Root().NodeByName("ITEM_1");
    if (*Element) n = n.NodeByName(Element);
    n.SetAttribute(Name, Text);
    return ReadBackOne(doc);
  }
  static std::string Saved(const char* Element, const char* Name) {
    TKqXML doc("LINTORA");
    EXPECT_TRUE(ItemListInstance().BuildProjectXML(doc));
    TXmlNode n = doc.Root().NodeByName("ITEM_1");
    if (*Element) n = n.NodeByName(Element);
    return n.ReadAttributeString(Name, "(none)");
  }
};

}  // namespace

// A comma in a deflection limit threw inside the steel element's reading
// ("SysSeparatedStr invalid parameter"), and what was left unread took its
// defaults: S275 for S355, full restraint for the restraints at 3 m and 6 m,
// the section re-selected. A control character in the limit was saved as
// ".". Each limit is kept as given, refuses the beam with its reason, and
// nothing else of the element changes.
TEST_F(SteelFieldFile, ALimitThatCannotBeReadLeavesTheRestOfTheElement) {
  // A control character reaches no item from a file (the open refuses it, the
  // writer writes U+FFFD): the U+FFFD it becomes is kept and refused.
  for (const std::string& limit : {std::string("L/360,5"), std::string("\xEF\xBF\xBD"),
                                   std::string("L/\xEF\xBF\xBD"
                                               "360"),
                                   std::string("x")}) {
    SCOPED_TRACE(::testing::PrintToString(limit));
    TBeam* b = ReadWith("STEEL", "MaxDefSpan", limit);
    ASSERT_NE(b, nullptr);
    for (const auto& box : ui.boxes)
      EXPECT_EQ(box.Text.find("invalid parameter"), std::string::npos) << box.Text;
    TStlBeam* d = Design(b);
    EXPECT_EQ(d->Data.StlGrade, S355);
    EXPECT_EQ(d->Data.RestCond, srcSome);
    EXPECT_EQ(d->Data.RestXP[1], "3");
    EXPECT_EQ(d->Data.RestXP[2], "6");
    EXPECT_EQ(d->Data.SSort, soCheck);
    EXPECT_EQ(d->ExtSectName().find("533"), 0u) << d->ExtSectName();
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(d->DispLines, "Deflection limit \"" + GivenTextShown(limit) + "\" cannot be read"));
    EXPECT_EQ(Saved("STEEL", "MaxDefSpan"), limit);
    EXPECT_EQ(Saved("STEEL", "Grade"), "S355");
    EXPECT_EQ(Saved("STEEL", "Restraint_2"), "6");
  }
}

// A span refused as the file gave it made every load a cantilever load: Save
// As wrote the UDLs as part UDLs from "0 ?" to "L ?" and dropped the
// restraints at 3 m and 6 m. Both are kept as given, and with the span given
// again the beam is the one it was.
TEST_F(SteelFieldFile, ARefusedSpanKeepsTheLoadsAndRestraintsAsGiven) {
  const double before = [&] {
    TBeam* a = Build();
    return Design(a)->GoverningUtil;
  }();
  TBeam* b = ReadWith("", "Span", "nan");
  ASSERT_NE(b, nullptr);
  Recalc(b);
  EXPECT_TRUE(Design(b)->FailModes.Contains(fmCannotHandle));
  TKqXML doc("LINTORA");
  ASSERT_TRUE(ItemListInstance().BuildProjectXML(doc));
  const TXmlNode item = doc.Root().NodeByName("ITEM_1");
  EXPECT_EQ(item.ReadAttributeString("Span"), "nan");
  for (const char* load : {"LOAD_1", "LOAD_2"}) {
    SCOPED_TRACE(load);
    EXPECT_EQ(item.NodeByName(load).ReadAttributeString("LoadType"), "U");
    EXPECT_FALSE(item.NodeByName(load).HasAttribute("LoadStartPos"));
  }
  const TXmlNode steel = item.NodeByName("STEEL");
  EXPECT_EQ(steel.ReadAttributeString("Restrained"), "Part");
  EXPECT_EQ(steel.ReadAttributeString("Restraints"), "2");
  EXPECT_EQ(steel.ReadAttributeString("Restraint_1"), "3");
  EXPECT_EQ(steel.ReadAttributeString("Restraint_2"), "6");
  // The span given again, as the editor gives it.
  b->Loads().SetSpan(9);
  Recalc(b);
  EXPECT_FALSE(Design(b)->FailModes.Contains(fmCannotHandle));
  EXPECT_NEAR(Design(b)->GoverningUtil, before, 1e-9);
  EXPECT_GT(before, 0.1);
}
