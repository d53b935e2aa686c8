// The steel data file the program ships (data/steel_sections.sdf): it loads
// whole, its orders are complete, and sections of each family read back the
// published values of the UK section tables (BS EN 10365, BS EN 10210-2,
// BS EN 10219-2). Classification of a few sections is checked against a hand
// calculation to EN 1993-1-1 Table 5.2.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "section_test_util.h"

namespace {

class ShippedData : public SectionsTest {
protected:
  void SetUp() override {
    SectionsTest::SetUp();
    if (!std::filesystem::exists(kShippedFile)) GTEST_SKIP() << kShippedFile << " is not there";
    LoadFile(kShippedFile);
  }
  static TStlSection* Sec(const std::string& Name) {
    TStlSection* s = FindSectionByName(Name);
    EXPECT_NE(s, nullptr) << Name;
    return s;
  }
};

int CountSectionLines(const std::string& Path) {
  std::ifstream in(Path);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    line = RemoveChar(' ', line);
    const int fields = CharCount(',', line) + 1;
    if (fields == 23 || (fields == 24 && FirstChar(line) == '>')) ++n;
  }
  return n;
}

// A line's comma-separated fields with its spaces dropped, read with nothing
// of the program's own.
std::vector<std::string> PlainFields(const std::string& Line) {
  std::vector<std::string> f(1);
  for (char c : Line)
    if (c == ',')
      f.emplace_back();
    else if (c != ' ')
      f.back() += c;
  return f;
}

}  // namespace

// Opening a project looks every steel beam's section up by its name: each
// name is found at its own catalogue index by halving the catalogue, at most
// floor(log2 N) + 1 key comparisons for N sections (11 for the 1,000 to 2,047
// sections of the shipped file), not a walk along it.
TEST_F(ShippedData, ASectionIsFoundByNameByHalvingTheCatalogue) {
  const int n = SteelSectionCount();
  ASSERT_GE(n, 1000);
  ASSERT_LT(n, 2048);
  for (int i = 0; i < n; ++i) {
    const std::string name = SectionByIndex(i)->Name();
    const long before = SectionKeyComparisons();
    EXPECT_EQ(SteelSecIndexByName(name), i) << name;
    EXPECT_LE(SectionKeyComparisons() - before, 11) << name;
  }
}

TEST_F(ShippedData, EverySectionLineLoadsAndEachOrderVisitsEverySectionOnce) {
  EXPECT_EQ(SteelSectionCount(), CountSectionLines(kShippedFile));
  EXPECT_TRUE(ui.boxes.empty());
  for (TStlOrder o : {soWeight, soDepth, soTable}) {
    std::set<TStlSection*> seen;
    for (TStlSection* s = FirstSection[o]; s; s = s->Next[o]) EXPECT_TRUE(seen.insert(s).second) << o;
    EXPECT_EQ(seen.size(), static_cast<size_t>(SteelSectionCount())) << o;
  }
  for (char family : std::string("BCPRSTUVWYZ"))
    EXPECT_NE(LoadedSecTypes.find(family), std::string::npos) << family;
  EXPECT_GE(DefaultBeamSecIdx, 0);
  EXPECT_GE(DefaultColumnSecIdx, 0);
  EXPECT_GE(DefaultSpliceSecIdx, 0);
  EXPECT_EQ(SectionByIndex(DefaultBeamSecIdx)->Name(), "127x76x13 UB");
  EXPECT_EQ(SectionByIndex(DefaultColumnSecIdx)->Name(), "152x152x30 UC");
  EXPECT_EQ(SectionByIndex(DefaultSpliceSecIdx)->Name(), "305x165x40 UB");
}

// Each section line, read plainly (spaces dropped, split at commas, each
// number by from_chars), is in the catalogue with every number it gives; the
// weight and depth orders are those of the keys' values in tenths (1000 plus
// the area, then 1000 plus the depth), equal keys in name order.
TEST_F(ShippedData, EachSectionHoldsTheNumbersOfItsLineAsAPlainReadGivesThem) {
  auto number = [](const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    return static_cast<float>(v);
  };
  using Identity = std::tuple<std::string, std::string, std::string, float, float, float, float, float>;
  std::map<Identity, TStlSection*> loaded;
  for (int i = 0; i < SteelSectionCount(); ++i) {
    TStlSection* s = SectionByIndex(i);
    loaded[{s->SecFamily, s->NomD, s->NomW, s->Depth, s->Width, s->WebT, s->FlangeT, s->CSA}] = s;
  }
  ASSERT_EQ(loaded.size(), static_cast<size_t>(SteelSectionCount()));

  std::ifstream in(kShippedFile, std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = PlainFields(line);
    if (f.size() != 23) continue;
    ++lines;
    SCOPED_TRACE(line);
    const auto it = loaded.find(
        {f[0], f[1], f[2], number(f[4]), number(f[5]), number(f[6]), number(f[7]), number(f[10])});
    ASSERT_NE(it, loaded.end());
    const TStlSection& s = *it->second;
    const std::pair<float, int> read[] = {
        {s.RootRad, 8},   {s.DBF, 9},          {s.IMajor, 11},      {s.IMinor, 12},
        {s.RadMajor, 13}, {s.RadMinor, 14},    {s.ZMajor, 15},      {s.SMajor, 16},
        {s.SMinor, 17},   {s.WarpConstIw, 19}, {s.TorsConstIt, 20}, {s.CentroidFmWeb, 22},
    };
    for (const auto& [value, field] : read) EXPECT_EQ(value, number(f[static_cast<size_t>(field)])) << field;
    EXPECT_EQ(s.Wt, static_cast<float>(s.CSA * 0.785));
    double mass = 0;
    std::from_chars(f[3].data(), f[3].data() + f[3].size(), mass);
    const long long nominal = std::llrint(mass);  // halves to even
    if (s.SecCode() == 'C' && s.NomD == "203" && s.NomW == "203" && (nominal == 128 || nominal == 114))
      EXPECT_EQ(s.NomWt, std::to_string(nominal - 1));
    else
      EXPECT_EQ(s.NomWt, std::to_string(nominal));
  }
  EXPECT_EQ(lines, SteelSectionCount());

  auto tenths = [](float v) { return std::llround((1000.0 + v) * 10); };
  std::vector<TStlSection*> byWeight, byDepth;
  for (int i = 0; i < SteelSectionCount(); ++i) byWeight.push_back(SectionByIndex(i));
  byDepth = byWeight;
  std::stable_sort(byWeight.begin(), byWeight.end(),
                   [&](TStlSection* a, TStlSection* b) { return tenths(a->CSA) < tenths(b->CSA); });
  std::stable_sort(byDepth.begin(), byDepth.end(), [&](TStlSection* a, TStlSection* b) {
    return std::pair(tenths(a->Depth), tenths(a->CSA)) < std::pair(tenths(b->Depth), tenths(b->CSA));
  });
  EXPECT_EQ(SectionsInOrder(soWeight), byWeight);
  EXPECT_EQ(SectionsInOrder(soDepth), byDepth);
}

// Every section's name and its place in the table order, from its line read
// plainly. Names as the tables print them: nominal depth x width x mass for
// UB, UC and PFC; diameter x wall for circular sections; depth x width x wall
// for the others; dimensions to one decimal, then the family's code. The table
// order runs UB, UC, PFC, then hot-finished CHS, SHS, RHS and RHS bent about
// the minor axis, then the same cold-formed; within a family by nominal depth
// and width (texts right-aligned in five characters), area to 0.1 cm2 (1000
// plus the area, as the weight order), then name.
TEST_F(ShippedData, NamesAndTableOrderFollowThePlainReading) {
  const std::map<std::string, std::pair<int, std::string>> families = {
      {"UB", {0, "UB"}},      {"UC", {1, "UC"}},      {"PFC", {2, "PFC"}},      {"CHS", {3, "CHS"}},
      {"SHS", {4, "SHS"}},    {"RHS", {5, "RHS"}},    {"RHY", {6, "RHS*"}},     {"CHC", {7, "CF CHS"}},
      {"SHC", {8, "CF SHS"}}, {"RHC", {9, "CF RHS"}}, {"RHD", {10, "CF RHS*"}},
  };
  auto oneDecimal = [](std::string t) {  // the file gives at most one
    return t.find('.') == std::string::npos ? t + ".0" : t;
  };
  auto padded = [](const std::string& t) { return std::string(t.size() < 5 ? 5 - t.size() : 0, ' ') + t; };
  struct Expected {
    int family;
    std::string depth, width;
    long long tenths;
    std::string name;
  };
  std::vector<Expected> sections;
  std::ifstream in(kShippedFile, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = PlainFields(line);
    if (f.size() != 23) continue;
    const auto family = families.find(f[0]);
    ASSERT_NE(family, families.end()) << line;
    const auto& [rank, code] = family->second;
    std::string name;
    if (rank <= 2) {
      double mass = 0;
      std::from_chars(f[3].data(), f[3].data() + f[3].size(), mass);
      long long nominal = std::llrint(mass);
      if (f[0] == "UC" && f[1] == "203" && f[2] == "203" && (nominal == 128 || nominal == 114)) --nominal;
      name = f[1] + "x" + f[2] + "x" + std::to_string(nominal);
    } else if (code.find("CHS") != std::string::npos) {
      name = oneDecimal(f[4]) + "x" + oneDecimal(f[6]);
    } else {
      name = f[1] + "x" + f[2] + "x" + oneDecimal(f[6]);
    }
    name += " " + code;
    double area = 0;
    std::from_chars(f[10].data(), f[10].data() + f[10].size(), area);
    sections.push_back(
        {rank, padded(f[1]), padded(f[2]), std::llround((1000.0 + static_cast<float>(area)) * 10), name});
  }
  ASSERT_EQ(sections.size(), static_cast<size_t>(SteelSectionCount()));
  for (const Expected& e : sections) EXPECT_NE(FindSectionByName(e.name), nullptr) << e.name;

  std::sort(sections.begin(), sections.end(), [](const Expected& a, const Expected& b) {
    return std::tie(a.family, a.depth, a.width, a.tenths, a.name) <
           std::tie(b.family, b.depth, b.width, b.tenths, b.name);
  });
  std::vector<std::string> expected, table;
  for (const Expected& e : sections) expected.push_back(e.name);
  for (TStlSection* s : SectionsInOrder(soTable)) table.push_back(s->Name());
  EXPECT_EQ(table, expected);
}

TEST_F(ShippedData, PropertiesReadBackThePublishedValues) {
  // Published tabulated values; the file holds them as printed, so they read
  // back to single precision (relative 1e-6).
  auto near = [](float got, float want) { return std::fabs(got - want) <= 1e-6f * std::fabs(want) + 1e-6f; };
  struct Published {
    const char* name;
    float D, B, t, A, Iy, Iz, Wply, Wely, It, Iw;
  } table[] = {
      // UB (BS EN 10365): A cm2, I cm4, W cm3, It cm4, Iw dm6
      {"533x210x92 UB", 533.1f, 209.3f, 10.1f, 117, 55200, 2390, 2360, 2070, 75.7f, 1.60f},
      // UC
      {"152x152x30 UC", 157.6f, 152.9f, 6.5f, 38.3f, 1750, 560, 248, 222, 10.5f, 0.031f},
      // PFC
      {"300x100x46 PFC", 300, 100, 9, 58.0f, 8230, 568, 641, 549, 36.8f, 0.0813f},
      // Hot-finished CHS (BS EN 10210-2): wall t, It = 2 I
      {"168.3x10.0 CHS", 168.3f, 168.3f, 10, 49.7f, 1560, 1560, 251, 186, 3130, 0},
      // Hot-finished RHS
      {"200x100x5.0 RHS", 200, 100, 5, 28.7f, 1500, 505, 185, 149, 1200, 0},
      // Cold-formed SHS (BS EN 10219-2)
      {"100x100x5.0 CF SHS", 100, 100, 5, 18.4f, 271, 271, 64.6f, 54.2f, 441, 0},
      // Hot-finished RHS bent about its minor axis: the 200x100x5.0 turned through 90 degrees.
      {"100x200x5.0 RHS*", 100, 200, 5, 28.7f, 505, 1500, 114, 101, 1200, 0},
  };
  for (const Published& p : table) {
    TStlSection* s = Sec(p.name);
    if (!s) continue;
    SCOPED_TRACE(p.name);
    EXPECT_PRED2(near, s->Depth, p.D);
    EXPECT_PRED2(near, s->Width, p.B);
    EXPECT_PRED2(near, s->WebT, p.t);
    EXPECT_PRED2(near, s->CSA, p.A);
    EXPECT_PRED2(near, s->IMajor, p.Iy);
    EXPECT_PRED2(near, s->IMinor, p.Iz);
    EXPECT_PRED2(near, s->SMajor, p.Wply);
    EXPECT_PRED2(near, s->ZMajor, p.Wely);
    EXPECT_PRED2(near, s->TorsConstIt, p.It);
    EXPECT_PRED2(near, s->WarpConstIw, p.Iw);
  }
  // 533x210x92 UB: flange 15.6, root radius 12.7, d 476.5, iz 4.51 cm.
  TStlSection* ub = Sec("533x210x92 UB");
  ASSERT_NE(ub, nullptr);
  EXPECT_FLOAT_EQ(ub->FlangeT, 15.6f);
  EXPECT_FLOAT_EQ(ub->RootRad, 12.7f);
  EXPECT_FLOAT_EQ(ub->DBF, 476.5f);
  EXPECT_FLOAT_EQ(ub->RadMinor, 4.51f);
  // PFC 300x100x46: centroid 3.05 cm from the back of the web.
  EXPECT_NEAR(Sec("300x100x46 PFC")->CentroidFmWeb, 3.05f, 0.01f);
}

TEST_F(ShippedData, ClassificationMatchesAHandCalculation) {
  // 533x210x92 UB (tf 15.6 <= 16 mm):
  //   flange c = (209.3 - 2 x 12.7 - 10.1) / 2 = 86.9 mm, c/tf = 86.9 / 15.6 = 5.57
  //   web c/tw = 476.5 / 10.1 = 47.2
  //   S275: eps = sqrt(235 / 275) = 0.924; 9 eps = 8.32, 72 eps = 66.6: Class 1
  //   S355: eps = 0.814; 9 eps = 7.32, 72 eps = 58.6: Class 1
  TStlSection* ub = Sec("533x210x92 UB");
  ASSERT_NE(ub, nullptr);
  EXPECT_EQ(ub->BeamClass(S275), sePlastic);
  EXPECT_EQ(ub->BeamClass(S355), sePlastic);
  EXPECT_NEAR(ub->MomCap(S275), 275 * 2360 / 1000.0f, 0.01);  // 649.0 kNm
  EXPECT_NEAR(ub->MomCap(S355), 355 * 2360 / 1000.0f, 0.01);  // 837.8 kNm

  // 356x368x129 UC (tf 17.5: fy 265 in S275, 345 in S355):
  //   flange c = (368.6 - 2 x 15.2 - 10.4) / 2 = 163.9, c/tf = 9.37
  //   S275: eps = 0.942, 9 eps = 8.48 < 9.37 <= 10 eps = 9.42: Class 2
  //   S355: eps = 0.825, 10 eps = 8.25 < 9.37 <= 14 eps = 11.55: Class 3
  TStlSection* uc = Sec("356x368x129 UC");
  ASSERT_NE(uc, nullptr);
  EXPECT_EQ(uc->GetFlangeClass(S275), seCompact);
  EXPECT_EQ(uc->BeamClass(S275), seCompact);
  EXPECT_EQ(uc->BeamClass(S355), seSemiCompact);
  EXPECT_NEAR(uc->MomCap(S355), 345 * 2260 / 1000.0f, 0.01);  // elastic: 779.7 kNm

  // 356x171x45 UB in S355 (tf 9.7: fy 355, eps 0.814):
  //   c = (171.1 - 2 x 10.2 - 7) / 2 = 71.85, c/tf = 7.41: 9 eps = 7.32 < 7.41 <= 10 eps = 8.14: Class 2
  TStlSection* ub356 = Sec("356x171x45 UB");
  ASSERT_NE(ub356, nullptr);
  EXPECT_EQ(ub356->GetFlangeClass(S355), seCompact);
  EXPECT_EQ(ub356->GetFlangeClass(S275), sePlastic);  // 9 eps = 8.32 in S275

  // 300x200x5.0 RHS (t 5: fy 275 / 355):
  //   flange c = 200 - 3 x 5 = 185, c/t = 37.0
  //   S275: 38 eps = 35.1 < 37.0 <= 42 eps = 38.8: Class 3
  //   S355: 42 eps = 34.2 < 37.0: Class 4
  TStlSection* rhs = Sec("300x200x5.0 RHS");
  ASSERT_NE(rhs, nullptr);
  EXPECT_EQ(rhs->BeamClass(S275), seSemiCompact);
  EXPECT_EQ(rhs->BeamClass(S355), seSlender);

  // 323.9x5.0 CHS: d/t = 64.8
  //   S275: 70 eps^2 = 59.8 < 64.8 <= 90 eps^2 = 76.9: Class 3
  //   S355: 90 eps^2 = 59.6 < 64.8: Class 4
  TStlSection* chs = Sec("323.9x5.0 CHS");
  ASSERT_NE(chs, nullptr);
  EXPECT_EQ(chs->BeamClass(S275), seSemiCompact);
  EXPECT_EQ(chs->BeamClass(S355), seSlender);
}
