// The grades of a connection as a file gives them: the program's own texts
// are their grades, an absent or empty one the default, and any other text is
// refused by name, kept as given and saved back unchanged; the connection is
// never designed as another grade.

#include "conn_test_support.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "model/size_fields.h"

using namespace conntest;

namespace {

class ConnGradeText : public ConnFixture {
protected:
  // The fin plate of the check tests: 406x178x60 UB to the flange of a
  // 254x254x73 UC named by section, 150 kN, three M20 at 70 in 250 x 100 x 10.
  TJxFinPlateConn* Fin() {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
    ThreeRowsOfM20(c);
    c->Data.PlateWid = 100;
    c->Data.Offset = 60;
    return c;
  }
  // The connection read back from its element with Attr set to Text, or
  // without Attr when Text is null.
  TJxFinPlateConn* ReadWith(const char* Attr, const char* Text) {
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    Fin()->XMLSaveToNode(n);
    if (Text)
      n.SetAttribute(Attr, Text);
    else
      n.Raw().remove_attribute(Attr);
    auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
    EXPECT_NE(k, nullptr);
    if (k) k->XMLReadFromNode(n);
    return k;
  }
  static std::string Saved(TBaseConnect* c, const char* Attr) {
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(n);
    return n.ReadAttributeString(Attr, "(none)");
  }
};

struct TGradeRow {
  const char* Attr;
  const char* Text;   // null: the attribute is absent
  int Grade;          // the grade read (TStlGrade or TBoltGrade); -1: refused
  const char* Saved;  // as written back
};

// What the grade of Row reads as on the connection.
int GradeOf(const TBaseConnect* c, const char* Attr) {
  const std::string a = Attr;
  if (a == "BoltGrade") return c->Data.Bolt.Grade;
  if (a == "SupportedBeamGrade") return c->Data.SupportedSecGrade;
  return c->Data.SupportSecGrade;
}

std::string Reason(const char* Attr, const std::string& Text) {
  const std::string a = Attr;
  const std::string what = a == "BoltGrade"            ? "Bolt grade"
                           : a == "SupportedBeamGrade" ? "Supported beam grade"
                                                       : "Supporting section grade";
  const std::string known = a == "BoltGrade" ? "8.8 and 10.9" : "S235, S275 and S355";
  return what + " \"" + SheetText(UnreadSizeShown(Text)) + "\" is none of " + known;
}

TEST_F(ConnGradeText, AGradeTextIsItsGradeOrTheConnectionIsRefusedByIt) {
  const TGradeRow rows[] = {
      {"BoltGrade", "10.9", bg109, "10.9"},
      {"BoltGrade", "8.8", bg88, "8.8"},
      // Older files and the program's default: 8.8.
      {"BoltGrade", nullptr, bg88, "8.8"},
      {"BoltGrade", "", bg88, "8.8"},
      // A 4.6 bolt has f_ub = 400 N/mm2 (EN 1993-1-8 Table 3.1), half an
      // 8.8's 800: checked as 8.8 it would pass at twice its resistance.
      {"BoltGrade", "4.6", -1, "4.6"},
      {"BoltGrade", "12.9", -1, "12.9"},
      {"BoltGrade", "10.9 ", -1, "10.9 "},
      {"BoltGrade", "<e>8.8", -1, "<e>8.8"},
      {"SupportedBeamGrade", "S235", S235, "S235"},
      {"SupportedBeamGrade", "S275", S275, "S275"},
      {"SupportedBeamGrade", "S355", S355, "S355"},
      {"SupportedBeamGrade", nullptr, S275, "S275"},
      {"SupportedBeamGrade", "", S275, "S275"},
      {"SupportedBeamGrade", "S460", -1, "S460"},
      {"SupportedBeamGrade", "s355", -1, "s355"},
      {"SupportSectionGrade", "S235", S235, "S235"},
      {"SupportSectionGrade", "S355", S355, "S355"},
      {"SupportSectionGrade", nullptr, S275, "S275"},
      {"SupportSectionGrade", "", S275, "S275"},
      {"SupportSectionGrade", "S420", -1, "S420"},
      {"SupportSectionGrade", "S275 J0", -1, "S275 J0"},
  };
  for (const TGradeRow& r : rows) {
    SCOPED_TRACE(std::string(r.Attr) + "=" + (r.Text ? "\"" + std::string(r.Text) + "\"" : "(absent)"));
    TBaseConnect* c = ReadWith(r.Attr, r.Text);
    ASSERT_NE(c, nullptr);
    for (const char* when : {"as read", "saved and read again"}) {
      SCOPED_TRACE(when);
      if (r.Grade >= 0) {
        c->Recalc();
        EXPECT_EQ(GradeOf(c, r.Attr), r.Grade);
        EXPECT_FALSE(SummaryHolds(c, "is none of"));
        EXPECT_TRUE(SheetHolds(c, "V<\\>Rd,1</>"));
        EXPECT_GT(c->VRd[0], 0);
      } else {
        ExpectRefused(c, Reason(r.Attr, r.Text));
        // Nothing designed on any grade: no check, no details, no beam line.
        EXPECT_FALSE(SheetHolds(c, "V<\\>Rd,"));
        EXPECT_FALSE(SummaryHolds(c, "<e>Beam:"));
        EXPECT_FALSE(SheetHolds(c, "bolts at"));
      }
      EXPECT_EQ(Saved(c, r.Attr), r.Saved);
      TKqXML doc("TEST");
      TXmlNode n = doc.Root().NodeNew("ITEM_1");
      c->XMLSaveToNode(n);
      auto* k = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(FinPlate));
      ASSERT_NE(k, nullptr);
      k->XMLReadFromNode(n);
      c = k;
    }
  }
}

// 10.9 and 8.8 bolts take their own f_ub (EN 1993-1-8 Table 3.1: 1000 and
// 800 N/mm2) and alpha_v (Table 3.4: 0.5 and 0.6).
TEST_F(ConnGradeText, TheProgramsOwnBoltGradesTakeTheirStrengths) {
  TBaseConnect* ten = ReadWith("BoltGrade", "10.9");
  TBaseConnect* eight = ReadWith("BoltGrade", "8.8");
  ASSERT_TRUE(ten && eight);
  EXPECT_EQ(ten->BoltFub(), 1000);
  EXPECT_FLOAT_EQ(ten->BoltAlphaV(), 0.5f);
  EXPECT_EQ(eight->BoltFub(), 800);
  EXPECT_FLOAT_EQ(eight->BoltAlphaV(), 0.6f);
}

// A grade kept by name is that of the section named: with the member given
// by its item the item's grade is taken, and the text is neither read nor
// written.
TEST_F(ConnGradeText, AMemberGivenByItsItemTakesItsGrade) {
  TBeam* column = SteelBeam(4, {Rec('U', duDead, "Own", "1")}, "254x254x73 UC", S355);
  auto* c = Fin();
  c->Data.SupportNo = column->Id();
  c->Data.SupportSecGradeUnread = "S460";
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, "is none of"));
  EXPECT_EQ(c->Data.SupportSecGrade, S355);
  EXPECT_EQ(Saved(c, "SupportSectionGrade"), "(none)");
}

}  // namespace
