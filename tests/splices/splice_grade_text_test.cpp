// The grades of a stand-alone splice as a file gives them: the program's own
// texts are their grades, an absent or empty one the default, and any other
// text refuses the splice by name, kept as given and saved back unchanged.

#include <gtest/gtest.h>

#include "model/kq_xml.h"
#include "model/markup.h"
#include "splice_test_support.h"
#include "splices/splice_data.h"

namespace {

using namespace splicetest;

class SpliceGradeText : public SpliceFixture {};

struct TRow {
  const char* Attr;
  const char* Text;  // null: the attribute is absent
  int Grade;         // TStlGrade or TBoltGrade read; -1: refused
  const char* Saved;
};

TEST_F(SpliceGradeText, AGradeTextIsItsGradeOrTheSpliceIsRefusedByIt) {
  const TRow rows[] = {
      {"BoltGrade", "10.9", bg109, "10.9"},    {"BoltGrade", "8.8", bg88, "8.8"},
      {"BoltGrade", nullptr, bg88, "8.8"},     {"BoltGrade", "", bg88, "8.8"},
      {"BoltGrade", "4.6", -1, "4.6"},         {"BoltGrade", "10.9 ", -1, "10.9 "},
      {"BoltGrade", "<e>12.9", -1, "<e>12.9"}, {"BeamGrade", "S235", S235, "S235"},
      {"BeamGrade", "S275", S275, "S275"},     {"BeamGrade", "S355", S355, "S355"},
      {"BeamGrade", nullptr, S275, "S275"},    {"BeamGrade", "", S275, "S275"},
      {"BeamGrade", "S460", -1, "S460"},       {"BeamGrade", "s355", -1, "s355"},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(std::string(r.Attr) + "=" + (r.Text ? "\"" + std::string(r.Text) + "\"" : "(absent)"));
    // The end plate splice of the item tests: 305x165x40 UB, two rows of M20.
    TKqXML x("T");
    TXmlNode n = x.Root().NodeNew("ITEM_1");
    n.AttributeAdd("Section", "305x165x40 UB");
    n.AttributeAdd("EndPlateBoltDiam", "20");
    if (r.Text) n.AttributeAdd(r.Attr, r.Text);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "as read" : "saved and read again");
      auto* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
      ASSERT_NE(s, nullptr);
      s->XMLReadFromNode(n);
      TEPSpliceData& d = s->GetData();
      s->Recalc(true);
      std::string sheet;
      for (const std::string& l : s->PrintLines.Lines()) sheet += l + "\n";
      if (r.Grade >= 0) {
        EXPECT_EQ(std::string(r.Attr) == "BoltGrade" ? static_cast<int>(d.BoltGrade) : d.BeamGrade, r.Grade);
        EXPECT_EQ(sheet.find("Not checked"), std::string::npos) << sheet;
        EXPECT_GT(s->BMUlt, 0) << sheet;
        // The grade checked is the grade named: f_ub 800 or 1000 N/mm2 (EN
        // 1993-1-8 Table 3.1), and the section's grade.
        const std::string named = std::string(r.Attr) == "BoltGrade"
                                      ? std::string(r.Saved) + " bolt strength: f<\\>yb</> = " +
                                            (r.Grade == bg109 ? "900" : "640") +
                                            " N/mm<2>  f<\\>ub</> = " + (r.Grade == bg109 ? "1000" : "800")
                                      : "Section: <s>305 x 165 x 40 UB<-> " + std::string(r.Saved);
        EXPECT_NE(sheet.find(named), std::string::npos) << named;
      } else {
        const std::string what = std::string(r.Attr) == "BoltGrade" ? "bolt grade" : "beam grade";
        const std::string known = std::string(r.Attr) == "BoltGrade" ? "8.8 and 10.9" : "S235, S275 and S355";
        EXPECT_NE(
            sheet.find("<e>Not checked: " + what + " \"" + SheetText(r.Text) + "\" is none of " + known),
            std::string::npos)
            << sheet;
        EXPECT_FALSE(s->MemberOK());
        EXPECT_FALSE(s->BMUlt > 0);
        EXPECT_EQ(sheet.find("Section: "), std::string::npos) << sheet;
      }
      TKqXML out("T");
      TXmlNode saved = out.Root().NodeNew("ITEM_1");
      s->XMLSaveToNode(saved);
      EXPECT_EQ(saved.ReadAttributeString(r.Attr, "(none)"), r.Saved);
      n = x.Root().NodeNew("ITEM_2");
      n.CopyFrom(saved);
    }
  }
}

}  // namespace
