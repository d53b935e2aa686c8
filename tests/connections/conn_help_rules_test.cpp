// The weld and plate rules the help pages state are the ones the sheets
// work with: each stated factor is read from the page and held against the
// sheet's, and against a value worked here by hand.

#include <fstream>
#include <regex>
#include <sstream>

#include "columns/baseplate.h"
#include "conn_test_support.h"
#include "sections/fillet_welds.h"

using namespace conntest;

namespace {

class ConnHelpRules : public ConnFixture {};

// The page's text with its mark-up (symbols as words) and runs of white space each made one space.
std::string HelpText(const std::string& Page) {
  std::ifstream f(std::string(LINTORA_DATA_DIR "/../docs/help/") + Page);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string s = std::regex_replace(ss.str(), std::regex("<[^>]*>"), "");
  for (const auto& [entity, text] : {std::pair<const char*, const char*>{"&beta;", "beta"},
                                     {"&gamma;", "gamma"},
                                     {"&radic;", "root"},
                                     {"&times;", "x"}})
    s = std::regex_replace(s, std::regex(entity), text);
  return std::regex_replace(s, std::regex("\\s+"), " ");
}

}  // namespace

// End plate 300 x 150 x 10 S275 on a 457x191x67 UB (tw 8.5) of each grade.
// By hand, NCCI SN014a's factors with the UK NA's fu, the weld taking the
// weaker part joined (fu/beta_w: S235 450, S275 482, S355 522):
//   S235: 0.38 (the web is weaker);
//   S275: 0.39 x 430/410 = 0.409;
//   S355: 0.45 x 510/470 x (0.85/410)/(0.90/470) = 0.529 (the plate is weaker).
// The page states them to two decimals, as the sheet prints them.
TEST_F(ConnHelpRules, TheEndPlateWebWeldFactorsOfTheHelpAreTheSheets) {
  const std::string page = HelpText("connections.html");
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(page, m,
                        std::regex("at least ([0-9.]+), ([0-9.]+) and ([0-9.]+) of the web thickness for "
                                   "an S235, S275 and S355 beam")))
      << "the end plate's weld rule is not on the page";
  const struct {
    TStlGrade Grade;
    double Hand;
  } cases[] = {{S235, 0.38}, {S275, 0.409}, {S355, 0.529}};
  for (int i = 0; i < 3; ++i) {
    auto* c = ConnOfThreeRows<TJxEndPlateConn>(EndPlate, "457x191x67 UB", "254x254x73 UC", cnStnFlange, 100);
    c->Data.SupportedSecGrade = cases[i].Grade;
    c->Data.PlateLen = 300;
    c->Data.PlateWid = 150;
    c->Data.Offset = 90;
    c->Recalc();
    const double stated = std::stod(m[i + 1].str());
    EXPECT_NEAR(c->WeldFactor(), cases[i].Hand, 0.001) << i;
    EXPECT_NEAR(stated, c->WeldFactor(), 0.005) << "stated " << m[i + 1].str() << " for grade " << i;
    // The sheet prints the same two decimals.
    char two[8];
    std::snprintf(two, sizeof two, "%.2f", stated);
    EXPECT_TRUE(SheetHolds(c, std::string("Minimum throat size = ") + two)) << two;
  }
}

// Fin plate 10 mm S275 on an S275 support: t fy beta_w gamma_M2/(root 2 fu)
// = 10 x 275 x 0.85 x 1.25/(1.4142 x 410) = 5.04 mm; the splices' welds are
// worked by the same rule. The base plate's yield strength goes by its
// thickness to EN 10025-2 Table 7 (S275: 205 N/mm2 for 200 to 250 mm); a
// thicker plate has none there.
TEST_F(ConnHelpRules, TheFullStrengthFilletAndPlateRulesOfTheHelpAreTheSheets) {
  const std::string page = HelpText("connections.html");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page, m, std::regex("([0-9.]+) mm for a ([0-9]+) mm S275 plate")));
  const float t = std::stof(m[2].str());
  const TFullStrengthFillets w = FullStrengthFillets(t, S275, 10, S275);
  EXPECT_NEAR(w.Throat, 5.04, 0.005);
  EXPECT_NEAR(std::stod(m[1].str()), w.Throat, 0.005);
  EXPECT_NE(HelpText("splices.html")
                .find("t fy betaw gammaM2/(root2 fu) for a flange or web t thick, with fu and betaw of the "
                      "weaker part joined"),
            std::string::npos);

  const std::string columns = HelpText("columns.html");
  ASSERT_TRUE(
      std::regex_search(columns, m, std::regex("EN 10025-2, up to ([0-9]+) mm; a thicker plate is refused")));
  const double limit = std::stod(m[1].str());
  EXPECT_EQ(BasePlateFy(limit), 205);
  EXPECT_EQ(BasePlateFy(limit + 1), 0);
}
