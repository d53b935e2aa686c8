// The RC record, the design's names and lines, and its element of the project
// file under both decimal separators.

#include <fstream>
#include <iterator>

#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "rc_test_support.h"
#include "timberrc/rc_checks.h"

using namespace rctest;

namespace {

using RCRecord = RCFixture;

}  // namespace

TEST_F(RCRecord, DefaultsAndDerivedAnswers) {
  TBeamRCData D;
  EXPECT_EQ(D.Breadth, 300);
  EXPECT_EQ(D.Height, 400);
  EXPECT_EQ(D.dTens, 330);
  EXPECT_EQ(D.BearLen, 200);
  EXPECT_EQ(D.ConcGradeName(), "C25/30");
  EXPECT_EQ(D.Exposure, "XC2");
  EXPECT_EQ(D.Cover, 50);
  EXPECT_EQ(D.LinkDiam, 8);
  EXPECT_EQ(D.TensBarDesc(), "1 No H16");
  EXPECT_EQ(D.MembSizeStr(), "300 x 400");
  // pi x 16^2/4 = 201.06 mm2.
  EXPECT_NEAR(D.TensBar1Area(), 201.062, 0.001);
  D.TensBarCount1 = 3;
  D.TensBarCount2 = 2;
  D.TensBarDiam2 = 12;
  EXPECT_EQ(D.TensBarDesc(), "3 No H16 + 2 No H12");
  // 3 x 201.06 + 2 x 113.10 = 829.38 mm2.
  EXPECT_NEAR(D.TensBarTotArea(), 829.38, 0.01);
  // C16/20 is a class of its own (f_ck 16), kept as chosen; a text that names
  // no class is told, and C20/25 set.
  for (const char* name : {"c25/30", ""}) {
    EXPECT_FALSE(D.SetConcGradeName(name)) << name;
    EXPECT_EQ(D.ConcGrade, C2025) << name;
  }
  EXPECT_TRUE(D.SetConcGradeName("C16/20"));
  EXPECT_EQ(D.ConcGrade, C1620);
  EXPECT_EQ(D.ConcGradeName(), "C16/20");
  EXPECT_EQ(D.ConcGrade, C1620);
  EXPECT_EQ(D.ConcFck(), 16);
  // BS 8500 Table A.4 nominal covers.
  D.Exposure = "XC2";
  EXPECT_EQ(D.MinCover(), -1);
  D.ConcGrade = C4050;
  D.Exposure = "XC4";
  EXPECT_EQ(D.MinCover(), 30);
  D.Exposure = "XC1";
  EXPECT_EQ(D.MinCover(), 25);
  D.Exposure = "xc1";
  EXPECT_EQ(D.ExposureDesc(), "Unknown");
  // Assign copies inputs only.
  TBeamRCData E;
  E.LinksReqd = true;
  E.Notes.Add("kept");
  D.Exposure = "XC3";
  E.Assign(&D);
  E.Assign(nullptr);
  EXPECT_EQ(E.Exposure, "XC3");
  EXPECT_EQ(E.TensBarCount2, 2);
  EXPECT_TRUE(E.LinksReqd);
  EXPECT_EQ(E.Notes.Count(), 1);
}

TEST_F(RCRecord, NamesAndSummary) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "10")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 500;
    D.dTens = 440;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 20;
  });
  TRCBeam* d = Design(b);
  EXPECT_EQ(d->ShortSectName(), "300 x 500 RC beam C30/37 concrete");
  EXPECT_EQ(d->ExtSectName(), "300 x 500 RC beam C30/37 concrete  Reinforcement: tension: 2 No H20");
  EXPECT_EQ(d->GetCaption(), std::to_string(b->Id()) + ": RC BEAM 300 x 500");
  // 0.3 x 0.5 x 2500 = 375 kg/m.
  EXPECT_FLOAT_EQ(d->OWkgm(), 375);
  platform::TStringList s;
  d->AddSummaryLines(s);
  ASSERT_GE(s.Count(), 2);
  EXPECT_EQ(s[0], "<!>Section: 300 x 500 mm RC, C30/37 concrete");
  EXPECT_EQ(s[1], "<!>  Reinforcement: 2 No H20");
  platform::TStringList qa;
  d->AddQALines(qa);
  EXPECT_TRUE(Holds(qa, ",RC section,300 x 500 C30/37"));
  EXPECT_TRUE(Holds(qa, ",RC tensBars,2 No H20"));
}

TEST_F(RCRecord, ElementWithoutAttributesReadsTheDefaults) {
  TBeam* b = AddBeam(4, "Empty", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
  TRCBeam* d = Design(b);
  TKqXML doc("LINTORA");
  TXmlNode n = doc.Root().NodeNew("RC");
  n.AttributeAdd("LinksAlways", "y");
  n.AttributeAdd("TwoBarsSizes", "Yes");
  d->XMLReadFromNode(n);
  TBeamRCData& D = d->Data();
  EXPECT_EQ(D.Breadth, 300);
  EXPECT_EQ(D.Height, 400);
  EXPECT_EQ(D.dTens, 350);
  EXPECT_EQ(D.dComp, 60);
  EXPECT_EQ(D.ConcGrade, C2530);
  EXPECT_EQ(D.TensBarCount1, 1);
  EXPECT_EQ(D.TensBarDiam1, 16);
  EXPECT_EQ(D.CompBarCount, 0);
  EXPECT_EQ(D.CompBarDiam, 12);
  EXPECT_EQ(D.LinkDiam, 10);
  EXPECT_EQ(D.Exposure, "XC2");
  EXPECT_FALSE(D.LinksAlways);
  EXPECT_TRUE(D.TwoBarSizes);
  EXPECT_EQ(D.TensBarCount2, 1);
  EXPECT_EQ(D.TensBarDiam2, 16);
}

// Bar sizes and counts a design cannot use, written as digits (a link of 0,
// -5 or 10^9 mm, a main bar of 11 mm), were put back to H8, H16, H12 and no
// bars with a box, and the beam designed on them. They are kept as given,
// told, refuse the design with the reason and are saved back as given; and no
// more note lines are read than the element holds.
TEST_F(RCRecord, ReadingRefusesBarsOutOfRangeAndBoundsNotes) {
  struct TCase {
    const char* Name;
    const char* Text;
    const char* Said;  // in the box and on the sheet
  } cases[] = {
      {"LinkDiam", "0", "link diameter \"0\" mm is not a bar size (H6 to H25)"},
      {"LinkDiam", "-5", "link diameter \"-5\" mm is not a bar size"},
      {"LinkDiam", "1000000000", "link diameter \"1000000000\" mm is not a bar size"},
      {"TensBarDiam1", "11", "tension bar diameter \"11\" mm is not a bar size (H6 to H40)"},
      {"CompBarDiam", "32", "compression bar diameter \"32\" mm is not a bar size (H6 to H25)"},
      {"TensBarCount1", "2147483647", "tension bar count \"2147483647\" is outside 0 to"},
      {"CompBarCount", "-1", "compression bar count \"-1\" is outside 0 to"},
      {"LinkSpacing", "-5", "link spacing \"-5\" mm is outside 0 to 10000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Text);
    TBeam* b = AddBeam(4, "Odd", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
    TRCBeam* d = Design(b);
    TKqXML doc("LINTORA");
    TXmlNode n = doc.Root().NodeNew("RC");
    n.AttributeAdd(c.Name, c.Text);
    ui.boxes.clear();
    d->XMLReadFromNode(n);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().Text, "Error reading RC beam data");
    EXPECT_NE(ui.boxes.back().Footer.find(c.Said), std::string::npos) << ui.boxes.back().Footer;
    EXPECT_EQ(ui.boxes.back().Footer.find(" used"), std::string::npos) << ui.boxes.back().Footer;
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, c.Said));
    EXPECT_FALSE(PrintHolds(d, "Use H8 links"));
    TKqXML out("LINTORA");
    TXmlNode saved = out.Root().NodeNew("RC");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(c.Name), c.Text);
  }
  TBeam* b = AddBeam(4, "Notes", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
  TRCBeam* d = Design(b);
  TKqXML doc("LINTORA");
  TXmlNode n = doc.Root().NodeNew("RC");
  n.AttributeAdd("NoteLines", "2147483647");
  n.NodeNew("NOTES").AttributeAdd("Line_1", "Only line");
  ui.boxes.clear();
  d->XMLReadFromNode(n);
  TBeamRCData& D = d->Data();
  ASSERT_EQ(D.Notes.Count(), 1);
  EXPECT_EQ(D.Notes[0], "Only line");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes.back().Footer.find("2147483647 note lines, 1 read"), std::string::npos);
  EXPECT_TRUE(D.Unread.Empty());
}

// A size that is no whole number ("nan", "1e9", digits past an int) read as
// the default (H10 links) or nought (links spaced automatically) without a
// word. It is told on reading, the design is refused with it, and it is
// saved back as given until the user gives a size.
TEST_F(RCRecord, ASizeThatIsNoNumberRefusesTheDesign) {
  const std::string digits(200000, '7');
  struct TCase {
    const char* Name;
    std::string Text;
    const char* What;
  } cases[] = {
      {"LinkDiam", "nan", "link diameter"},    {"LinkDiam", "inf", "link diameter"},
      {"LinkDiam", "1e9", "link diameter"},    {"LinkDiam", "2147483648", "link diameter"},
      {"LinkDiam", digits, "link diameter"},   {"LinkSpacing", "nan", "link spacing"},
      {"LinkSpacing", "-inf", "link spacing"}, {"TensBarDiam1", "16.5", "tension bar diameter"},
      {"Breadth", "3e2", "member breadth"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Text.substr(0, 20));
    TBeam* b = AddBeam(4, "Odd", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
    TRCBeam* d = Design(b);
    TKqXML doc("LINTORA");
    TXmlNode n = doc.Root().NodeNew("RC");
    n.AttributeAdd(c.Name, c.Text);
    ui.boxes.clear();
    d->XMLReadFromNode(n);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().Text, "Error reading RC beam data");
    EXPECT_NE(ui.boxes.back().Footer.find(c.What), std::string::npos) << ui.boxes.back().Footer;
    EXPECT_NE(ui.boxes.back().Footer.find("cannot be read as a whole number"), std::string::npos);
    Recalc(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, c.What));
    EXPECT_FALSE(PrintHolds(d, "Use H10 links"));
    // Saved back as given.
    TKqXML out("LINTORA");
    TXmlNode saved = out.Root().NodeNew("RC");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(c.Name), c.Text);
  }
  // Sizes that are whole numbers read as before.
  TBeam* b = AddBeam(4, "Plain", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
  TKqXML doc("LINTORA");
  TXmlNode n = doc.Root().NodeNew("RC");
  n.AttributeAdd("LinkDiam", " 12 ");
  n.AttributeAdd("LinkSpacing", "150");
  ui.boxes.clear();
  Design(b)->XMLReadFromNode(n);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(Design(b)->Data().LinkDiam, 12);
  EXPECT_EQ(Design(b)->Data().LinkSpacing, 150);
  EXPECT_TRUE(Design(b)->Data().Unread.Empty());
}

// The design holds to C40/50, its rules to C50/60 at most: the rectangular stress
// block (lambda = 0.8, eta = 1), eps_cu = 3.5 per mille, K' = 0.168 and f_ctm =
// 0.30 f_ck^(2/3) (EN 1992-1-1 Table 3.1; above C50/60 f_ctm = 2.12 ln(1 + f_cm/10)).
// A file naming a class above C50/60 is not designed as that class, and the reading
// says why; C20/25 is set, as for any class the design does not hold.
TEST_F(RCRecord, AClassAboveC50IsRefusedWithItsReason) {
  TBeam* b = AddBeam(4, "Strong", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
  TRCBeam* d = Design(b);
  struct Case {
    const char* grade;
    bool above;
  } cases[] = {{"C55/67", true},
               {"C60/75", true},
               {"C90/105", true},
               {"C50/60", false},
               {"C45/55", false},
               // Numbers out of an int's range are not read (no wrap-around into
               // the range, no undefined reading); a name with more after it is
               // not a class.
               {"C99999999999/1", false},
               {"C4294967356/75", false},
               {"C60/75x", false},
               {"C60/99999999999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    TKqXML doc("LINTORA");
    TXmlNode n = doc.Root().NodeNew("RC");
    n.AttributeAdd("ConcGrade", c.grade);
    ui.boxes.clear();
    d->XMLReadFromNode(n);
    // Kept as read, not made another class.
    EXPECT_EQ(d->Data().ConcGradeName(), c.grade);
    ASSERT_FALSE(ui.boxes.empty());
    const std::string& f = ui.boxes.back().Footer;
    EXPECT_NE(f.find(std::string("concrete class \"") + c.grade + "\" is not one this design takes"),
              std::string::npos)
        << f;
    EXPECT_NE(f.find("the beam is not checked"), std::string::npos) << f;
    EXPECT_EQ(f.find("C20/25"), std::string::npos) << f;
    EXPECT_EQ(f.find("above C50/60") != std::string::npos, c.above) << f;
  }
  // The classes held, f_ctm = 0.30 f_ck^(2/3) against Table 3.1: C20/25 2.2, C30/37 2.9,
  // C40/50 3.5 N/mm2 (to the table's 0.05).
  EXPECT_NEAR(rc::Fctm(20), 2.21, 0.01);
  EXPECT_NEAR(rc::Fctm(30), 2.90, 0.01);
  EXPECT_NEAR(rc::Fctm(40), 3.51, 0.01);
}

// A project file naming a class the design does not take opens with the
// class kept: the beam is refused with the reason on its sheet (never designed
// as C20/25), a re-save writes the class as read, and the reopened beam is
// refused again. A class it takes (the control) is designed and saved as is.
// A class name not taken is received text: kept byte for byte, whatever its
// characters and length (it was kept as printable ASCII cut to 32, each other
// byte as "?", and so saved), and shown bounded as a received text is: 40
// characters, a control character as a blank, "..." for the cut. Its "<" and
// ">" stay: the sheet takes it as its characters.
TEST(RCClassName, AClassNotTakenIsKeptWholeAndShownBounded) {
  TBeamRCData D;
  struct Case {
    std::string given, shown;
  } cases[] = {
      // 13 characters, the tab as a blank, then 26 of the x's: 40.
      {"<e>C60/75</e>\t" + std::string(10000, 'x'), "<e>C60/75</e> " + std::string(26, 'x') + "..."},
      // "C30/37 béton", each "é" two bytes.
      {"C30/37 b\xC3\xA9ton", "C30/37 b\xC3\xA9ton"},
      // "C30/37 " then 50 "é": 7 + 33 of them shown.
      {[] {
         std::string s = "C30/37 ";
         for (int i = 0; i < 50; ++i) s += "\xC3\xA9";
         return s;
       }(),
       [] {
         std::string s = "C30/37 ";
         for (int i = 0; i < 33; ++i) s += "\xC3\xA9";
         return s + "...";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_FALSE(D.SetConcGradeName(c.given));
    EXPECT_EQ(D.ConcGradeName(), c.given);
    EXPECT_EQ(D.ConcGradeShown(), c.shown);
    EXPECT_NE(D.ConcGradeRefusal().find("class \"" + c.shown + "\" is not one"), std::string::npos);
  }
  EXPECT_TRUE(D.SetConcGradeName("C30/37"));
  EXPECT_EQ(D.ConcGradeName(), "C30/37");
  EXPECT_EQ(D.ConcGradeShown(), "C30/37");
}

TEST_F(RCRecord, AClassNotTakenIsKeptAndTheBeamRefused) {
  const std::string range = "\" is not one this design takes (C16/20 to C40/50)";
  struct Case {
    std::string grade;
    const char* tail;          // what ends the sheet's line; empty for a class taken
    std::string shownAs = "";  // as the sheet shows it, when not as given
  } cases[] = {
      {"C60/75",
       "eps_cu = 3.5 per mille and f_ctm = 0.30 f_ck^(2/3) of this design no longer hold: not checked<->"},
      {"C99", "(C16/20 to C40/50): not checked<->"},
      {"C45/55", "(C16/20 to C40/50): not checked<->"},
      // The sheet's own mark-up in a class: saved back as given (its "<" and
      // ">" were saved as "?"), shown as its characters.
      {"C60/75<e>x</e><img src=\"a\">", "(C16/20 to C40/50): not checked<->"},
      {"<C30/37>", "(C16/20 to C40/50): not checked<->"},
      // Beyond ASCII, a tab and a long name: saved back byte for byte (each
      // byte past ASCII, and the tab, were saved as "?", the name cut to 32
      // characters), shown as 40 characters at most, the tab as a blank.
      // "C60/75 Beton — 中 😀".
      {"C60/75 Beton \xE2\x80\x94 \xE4\xB8\xAD \xF0\x9F\x98\x80", "(C16/20 to C40/50): not checked<->"},
      {"C30/37\tb\xC3\xA9ton", "(C16/20 to C40/50): not checked<->", "C30/37 b\xC3\xA9ton"},
      {"C30/37 " + std::string(60, 'y'), "(C16/20 to C40/50): not checked<->",
       "C30/37 " + std::string(33, 'y') + "..."},
      {"C30/37", ""},
  };
  // As a sheet line holds a received text: a word joiner after each "<".
  const auto shown = [](const std::string& Grade) { return ReplaceAll("<", "<\xE2\x81\xA0", Grade); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    const bool taken = *c.tail == 0;
    const std::string onSheet = shown(c.shownAs.empty() ? c.grade : c.shownAs);
    const std::string line = "<e>Concrete class \"" + onSheet + range;
    ResetItemListState();
    TBeam* b = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
    const int id = b->Id();
    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/grade_a.zvb", cpath = home.root + "/grade_c.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    std::string text;
    {
      std::ifstream in(a, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string saved = "ConcGrade=\"C30/37\"";
    const std::size_t at = text.find(saved);
    ASSERT_NE(at, std::string::npos);
    const std::string inFile = ReplaceAll(
        "\t", "&#9;", ReplaceAll(">", "&gt;", ReplaceAll("<", "&lt;", ReplaceAll("\"", "&quot;", c.grade))));
    text.replace(at, saved.size(), "ConcGrade=\"" + inFile + "\"");
    {
      std::ofstream out(a, std::ios::binary | std::ios::trunc);
      out << text;
    }
    // Opened, designed, saved again, reopened, designed.
    for (const std::string& file : {a, cpath}) {
      SCOPED_TRACE(file);
      list.ZapItems();
      ui.boxes.clear();
      ProjectLoading = true;
      ASSERT_TRUE(list.ReadProjectFile(file));
      ProjectLoading = false;
      auto* r = dynamic_cast<TBeam*>(ItemId(id));
      ASSERT_NE(r, nullptr);
      TRCBeam* d = Design(r);
      ASSERT_NE(d, nullptr);
      Recalc(r);
      EXPECT_EQ(d->MemberOK(), taken) << d->FailMsg(0);
      EXPECT_EQ(d->MemberFails(), !taken);
      EXPECT_TRUE(PrintHolds(d, "Member size: <s>300 x 500 " + onSheet)) << c.grade;
      // The class sets no tag of the sheet's.
      for (const std::string& l : d->PrintLines.Lines()) EXPECT_EQ(l.find("<e>x"), std::string::npos) << l;
      EXPECT_FALSE(PrintHolds(d, "C20/25"));
      if (taken) {
        EXPECT_EQ(d->Data().ConcGrade, C3037);
        EXPECT_FALSE(PrintHolds(d, "Concrete class"));
        EXPECT_TRUE(ui.boxes.empty());
      } else {
        EXPECT_TRUE(PrintHolds(d, line));
        EXPECT_TRUE(PrintHolds(d, c.tail));
        // Nothing is designed past the refusal.
        EXPECT_FALSE(PrintHolds(d, "<h>Bending"));
      }
      if (file == a) {
        ASSERT_TRUE(list.SaveFileAsXML(cpath));
      }
    }
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(cpath));
    const TXmlNode rc = doc.Root().NodeByName("ITEM_1").NodeByName("RC");
    ASSERT_FALSE(rc.IsNull());
    EXPECT_EQ(rc.ReadAttributeString("ConcGrade"), c.grade);
  }
}

// An RC beam survives save and read unchanged under "." and ",".
TEST_F(RCRecord, ProjectRoundTripUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    ResetItemListState();
    ProjectInfo.Started = "4 Mar 2024 by AB";
    TBeam* b = RCBeam(4.5f, {Rec('U', duDead, "Slab", ReplaceChar('.', sep, "12.5"))}, [](TBeamRCData& D) {
      D.Breadth = 275;
      D.Height = 450;
      D.dTens = 395;
      D.dComp = 55;
      D.ConcGrade = C3240;
      D.TwoBarSizes = true;
      D.TensBarCount1 = 2;
      D.TensBarDiam1 = 20;
      D.TensBarCount2 = 1;
      D.TensBarDiam2 = 16;
      D.LinksAlways = true;
      D.LinkDiam = 10;
      D.LinkSpacing = 175;
      D.IsMinor = true;
      D.Exposure = "XC3";
      D.BearLen = 150;
      D.Notes.Add("Bars lapped at mid-span");
      D.Notes.Add("Second, note");
    });
    const int id = b->Id();
    const std::string before = Design(b)->ExtSectName();
    const float mBefore = Design(b)->DesignBM;
    TItemList& list = ItemListInstance();
    const std::string a = home.root + "/rc_a.zvb", c = home.root + "/rc_b.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(a));
    list.ZapItems();
    ProjectLoading = true;
    ASSERT_TRUE(list.ReadProjectFile(a));
    ProjectLoading = false;
    ASSERT_EQ(list.Count(), 1);
    auto* r = dynamic_cast<TBeam*>(ItemId(id));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->What(), whRCBeam);
    TRCBeam* d = Design(r);
    ASSERT_NE(d, nullptr);
    TBeamRCData& D = d->Data();
    EXPECT_EQ(D.Breadth, 275);
    EXPECT_EQ(D.Height, 450);
    EXPECT_EQ(D.dTens, 395);
    EXPECT_EQ(D.dComp, 55);
    EXPECT_EQ(D.ConcGrade, C3240);
    EXPECT_TRUE(D.TwoBarSizes);
    EXPECT_EQ(D.TensBarDiam2, 16);
    EXPECT_TRUE(D.LinksAlways);
    EXPECT_EQ(D.LinkDiam, 10);
    EXPECT_TRUE(D.IsMinor);
    EXPECT_EQ(D.Exposure, "XC3");
    EXPECT_EQ(D.BearLen, 150);
    ASSERT_EQ(D.Notes.Count(), 2);
    EXPECT_EQ(D.Notes[1], "Second, note");
    Recalc(r);
    EXPECT_EQ(d->ExtSectName(), before);
    EXPECT_EQ(d->DesignBM, mBefore);
    // Written again, the file is the same.
    ASSERT_TRUE(list.SaveFileAsXML(c));
    TKqXML da, db;
    ASSERT_TRUE(da.LoadFromFile(a));
    ASSERT_TRUE(db.LoadFromFile(c));
    std::string diff;
    EXPECT_TRUE(SameXmlContent(
        da.Root(), db.Root(),
        [](const std::string& e, const std::string& at) { return e == "FILE" && at == "FileTime"; }, &diff))
        << diff;
    const TXmlNode rc = da.Root().NodeByName("ITEM_1").NodeByName("RC");
    ASSERT_FALSE(rc.IsNull());
    EXPECT_EQ(rc.ReadAttributeString("ConcGrade"), "C32/40");
    EXPECT_EQ(rc.ReadAttributeString("Minor"), "Y");
  }
}

// The beam's RC analysis table (its "analysis" print sheet).
TEST_F(RCRecord, AnalysisTableRows) {
  TBeam* b = WorkedBeam();
  auto lines = b->GetPrintLines(8);
  ASSERT_NE(lines, nullptr);
  EXPECT_TRUE(Holds(
      *lines, "<e>Analysis<-> : <s>300 x 500 RC beam C30/37 concrete<e>  Reinforcement: tension: 3 No H16"));
  // Mid-span, x = 2.5 m: M = 79.6875 kNm (1 decimal above 25), V = 0;
  // K = 0.044; 450(0.5 + sqrt(0.25 - K/1.134)) = 431.9 > 0.95d, so z = 427.5 as the
  // bending design takes it (the table showed the uncapped 432 before); c = 2(d - z) = 45;
  // F = 79.6875e3/427.5 = 186.4 kN; ft = 186404/603.19 = 309.0; fc = 186404/(300 x 45) = 13.8.
  EXPECT_TRUE(Holds(*lines, "<!>2.50<!>79.7<!>0.0<!>0.044<!>428<!>45<!>186<!>309<!>13.8"));
  EXPECT_TRUE(Holds(*lines, "factored using equation 6.10"));
  // With compression bars the table's K, z, c and F are 0.
  Design(b)->Data().CompBarCount = 2;
  float K = 1, z = 1, s = 1, F = 1;
  Design(b)->GetKzsV(50, K, z, s, F);
  EXPECT_EQ(K + z + s + F, 0);
}
