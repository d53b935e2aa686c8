// The supporting member of a connection, given by its item, by a section the
// tables hold, by a name they lack, or not at all: the sheet checks the
// section it names, and a name the tables lack is refused, never designed on
// another section.

#include "conn_test_support.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "sections/steel_catalogue.h"

using namespace conntest;

namespace {

class ConnSupportName : public ConnFixture {
protected:
  // The fin plate of the check tests: 406x178x60 UB to a column flange,
  // 150 kN, three M20 at 70 in 250 x 100 x 10, z = 60 (VRd,1 = 173.28 kN).
  TJxFinPlateConn* Fin(const std::string& Support) {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", Support, cnStnFlange, 150);
    ThreeRowsOfM20(c);
    c->Data.PlateWid = 100;
    c->Data.Offset = 60;
    return c;
  }
  // The "<e>Beam:" line of the sheet for a support of long name Support.
  static std::string BeamLine(const std::string& Support) {
    return "<e>Beam: S275 " + FindSectionByName("406x178x60 UB")->LongName() +
           " connection to flange of S275 " + Support + " column";
  }
  static std::string Saved(TBaseConnect* c, TXmlNode& n) {
    c->XMLSaveToNode(n);
    return n.HasAttribute("SupportSection") ? n.ReadAttributeString("SupportSection", "") : "(none)";
  }
};

TEST_F(ConnSupportName, TheSupportIsTheSectionTheSheetNamesOrTheConnectionIsRefused) {
  TStlSection* uc = FindSectionByName("254x254x73 UC");
  TStlSection* fallback = DefaultBeamSection();
  ASSERT_TRUE(uc && fallback);
  ASSERT_NE(uc, fallback);
  // A column item of 254x254x73 UC for the row that names its support by item.
  TBeam* column = SteelBeam(4, {Rec('U', duDead, "Own", "1")}, "254x254x73 UC", S275);
  struct Row {
    const char* How;
    bool ByItem;
    std::string Name;
    TStlSection* Checked;  // null: refused
    std::string SavedName;
  };
  // "254x254x74 UC" is a near miss of a real size (the 254 UCs are 73, 89,
  // 107, 132 and 167 kg/m); "<e>UC" would open a tag were it not made plain.
  const Row rows[] = {
      {"by item", true, "", uc, "(none)"},
      {"by a known name", false, "254x254x73 UC", uc, "254x254x73 UC"},
      {"by an unknown name", false, "254x254x74 UC", nullptr, "254x254x74 UC"},
      {"by an unknown name with markup", false, "305x305<e>x97 UC", nullptr, "305x305<e>x97 UC"},
      // None given: the program's default, which the sheet then names.
      {"not given", false, "", fallback, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.How);
    auto* c = Fin(r.Name);
    if (r.ByItem) c->Data.SupportNo = column->Id();
    ui.boxes.clear();
    for (const char* when : {"as made", "read back"}) {
      SCOPED_TRACE(when);
      const std::string reason =
          "Supporting section \"" + SheetText(r.Name) + "\" is not in the section tables";
      if (r.Checked) {
        c->Recalc();
        EXPECT_EQ(c->SupStl, r.Checked);
        EXPECT_FALSE(SummaryHolds(c, "is not in the section tables"));
        EXPECT_TRUE(SummaryHolds(c, BeamLine(r.Checked->LongName())));
        EXPECT_TRUE(SheetHolds(c, "<!>" + r.Checked->LongName() + ": "));
      } else {
        ExpectRefused(c, reason);
        EXPECT_EQ(c->SupStl, nullptr);
        // No check of any section: neither a check line nor the default's name.
        EXPECT_FALSE(SheetHolds(c, "V<\\>Rd,"));
        EXPECT_FALSE(SheetHolds(c, "Critical design check"));
        EXPECT_FALSE(SheetHolds(c, fallback->LongName()));
        EXPECT_FALSE(SummaryHolds(c, "<e>Beam:"));
        // One reason for the support, not a second in other words.
        EXPECT_FALSE(SummaryHolds(c, "Supporting member section not found"));
        // The name as given, wherever the connection is listed.
        EXPECT_EQ(c->Data.SupportSecName, r.Name);
        EXPECT_TRUE(SummaryListHolds(c, ": " + SheetText(r.Name)));
      }
      // A design substitution raises no box: the support is either checked or refused.
      EXPECT_TRUE(ui.boxes.empty());
      TKqXML doc("TEST");
      TXmlNode n = doc.Root().NodeNew("ITEM_1");
      EXPECT_EQ(Saved(c, n), r.SavedName);
      auto* k = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().CreateItem(FinPlate));
      ASSERT_NE(k, nullptr);
      k->XMLReadFromNode(n);
      if (r.ByItem)
        EXPECT_EQ(k->Data.SupportNo, column->Id());
      else
        EXPECT_EQ(k->Data.SupportSecName, r.Name);
      c = k;
    }
  }
}

}  // namespace
