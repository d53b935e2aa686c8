// The shipped steel data file, read as text: its lines must load, and its
// numbers must be the published section properties.

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "/work/main/data"
#endif

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

const std::string DataFile = std::string(LINTORA_DATA_DIR) + "/steel_sections.sdf";

// Field positions (0-based) of a 23-field section line.
enum Field {
  fFamily,
  fNomD,
  fNomW,
  fNomWt,
  fD,
  fB,
  ftw,
  ftf,
  fr,
  fd,
  fA,
  fIy,
  fIz,
  fiy,
  fiz,
  fWely,
  fWply,
  fWplz,
  fWelz,  // not read by the program: the minor-axis elastic modulus, for people
  fIw,
  fIt,
  fMass,  // not read by the program: the tabulated mass per metre
  fCentroid,
  FieldCount
};

struct SectionLine {
  int LineNo = 0;
  std::vector<std::string> F;
  double N(int i) const {
    double v = 0;
    const std::string& s = F.at(static_cast<size_t>(i));
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
  }
};

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::string WithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// The program's family code for a file designation.
const std::map<std::string, std::string> FamilyCode = {
    {"UB", "UB"},      {"UC", "UC"},      {"PFC", "PFC"},     {"CHS", "CHS"},
    {"SHS", "SHS"},    {"RHS", "RHS"},    {"RHY", "RHS*"},    {"CHC", "CF CHS"},
    {"SHC", "CF SHS"}, {"RHC", "CF RHS"}, {"RHD", "CF RHS*"},
};

std::string OneDecimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The name the program gives a section: "305x165x40 UB", "168.3x10.0 CHS", "200x100x5.0 RHS".
std::string ProgramName(const SectionLine& s) {
  const std::string& fam = s.F[fFamily];
  const std::string code = FamilyCode.at(fam);
  if (fam == "UB" || fam == "UC" || fam == "PFC") {
    const double wt = std::nearbyint(s.N(fNomWt));  // halves to even
    return s.F[fNomD] + "x" + s.F[fNomW] + "x" + std::to_string(static_cast<long>(wt)) + " " + code;
  }
  if (fam == "CHS" || fam == "CHC") return OneDecimal(s.N(fD)) + "x" + OneDecimal(s.N(ftw)) + " " + code;
  return s.F[fNomD] + "x" + s.F[fNomW] + "x" + OneDecimal(s.N(ftw)) + " " + code;
}

struct DataFileContent {
  std::vector<std::string> Lines;
  std::vector<SectionLine> Sections;
  std::map<std::string, SectionLine> ByName;
};

const DataFileContent& Content() {
  static const DataFileContent content = [] {
    DataFileContent c;
    std::ifstream in(DataFile, std::ios::binary);
    int no = 0;
    for (std::string line; std::getline(in, line);) {
      ++no;
      c.Lines.push_back(line);
      const std::string bare = WithoutSpaces(line);
      std::vector<std::string> f = Split(bare);
      if (f.size() != FieldCount) continue;
      SectionLine s;
      s.LineNo = no;
      s.F = std::move(f);
      c.Sections.push_back(s);
      c.ByName.emplace(ProgramName(s), s);
    }
    return c;
  }();
  return content;
}

const SectionLine& Section(const std::string& name) {
  const auto& by = Content().ByName;
  auto it = by.find(name);
  if (it == by.end()) throw std::runtime_error("no section " + name);
  return it->second;
}

bool IsPlainNumber(const std::string& s) {
  if (s.empty()) return false;
  int dots = 0;
  for (char c : s) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots <= 1 && s.front() != '.' && s.back() != '.';
}

// A rectangle B wide and H deep with its four corners rounded to radius r:
// area (mm2) and second moment about the axis parallel to B (mm4). Each corner
// loses a spandrel (an r x r square less a quarter circle).
struct AreaInertia {
  double A, I;
};

AreaInertia RoundedRectangle(double B, double H, double r) {
  const double pi = std::numbers::pi;
  const double a = (1 - pi / 4) * r * r;               // spandrel area
  const double e = r * (10 - 3 * pi) / (12 - 3 * pi);  // its centroid from the corner
  const double aq = pi * r * r / 4;                    // quarter circle
  const double cq = 4 * r / (3 * pi);                  // its centroid from the circle's centre
  const double iqCorner = pi * r * r * r * r / 16 - aq * cq * cq + aq * (r - cq) * (r - cq);
  const double isCorner = r * r * r * r / 3 - iqCorner;  // spandrel about the corner's edge line
  const double isOwn = isCorner - a * e * e;
  return {B * H - 4 * a, B * H * H * H / 12 - 4 * (isOwn + a * (H / 2 - e) * (H / 2 - e))};
}

// A hollow rectangle: outer corners ro, inner corners ri. Returns A in cm2, Iy and Iz in cm4.
struct HollowProps {
  double A, Iy, Iz;
};

HollowProps RectangularHollow(double H, double B, double t, double ro, double ri) {
  const AreaInertia oy = RoundedRectangle(B, H, ro), iy = RoundedRectangle(B - 2 * t, H - 2 * t, ri);
  const AreaInertia oz = RoundedRectangle(H, B, ro), iz = RoundedRectangle(H - 2 * t, B - 2 * t, ri);
  return {(oy.A - iy.A) / 100, (oy.I - iy.I) / 1e4, (oz.I - iz.I) / 1e4};
}

void ExpectFields(const std::string& name, const std::map<int, double>& want, double relTol) {
  SCOPED_TRACE(name);
  const SectionLine& s = Section(name);
  for (const auto& [field, value] : want)
    EXPECT_NEAR(s.N(field), value, std::fabs(value) * relTol) << "field " << field + 1;
}

}  // namespace

TEST(SteelDataFile, EveryLineIsASectionOfTwentyThreeFieldsOrAComment) {
  const DataFileContent& c = Content();
  ASSERT_FALSE(c.Lines.empty()) << "cannot read " << DataFile;
  EXPECT_GT(c.Sections.size(), 1000u);
  for (size_t i = 0; i < c.Lines.size(); ++i) {
    const std::string& line = c.Lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    if (line.empty()) continue;
    if (line[0] == '#') {
      // A note must never be taken for a section line.
      EXPECT_LT(Split(WithoutSpaces(line)).size(), 23u);
      continue;
    }
    EXPECT_NE(line[0], '>');
    EXPECT_EQ(line.find(' '), std::string::npos);
    const std::vector<std::string> f = Split(line);
    ASSERT_EQ(f.size(), 23u);
    EXPECT_EQ(FamilyCode.count(f[0]), 1u) << f[0];
    for (size_t k = fNomD; k < f.size(); ++k) EXPECT_TRUE(IsPlainNumber(f[k])) << "field " << k + 1;
    EXPECT_GT(std::stod(f[fA]), 0.0);  // the program needs A x 0.785 > 0
  }
}

TEST(SteelDataFile, HoldsTheDefaultSectionsAndEachNameOnce) {
  const DataFileContent& c = Content();
  for (const char* name : {"127x76x13 UB", "152x152x30 UC", "305x165x40 UB"})
    EXPECT_EQ(c.ByName.count(name), 1u) << name;
  // The program keeps the first of two names that differ only in letter case.
  std::set<std::string> seen;
  for (const auto& s : c.Sections) {
    std::string key = ProgramName(s);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(seen.insert(key).second) << "line " << s.LineNo << ": " << ProgramName(s);
  }
}

TEST(SteelDataFile, FamiliesComeInTableOrderAndOnlyThoseWithPublishedData) {
  std::vector<std::string> order;
  std::map<std::string, int> count;
  for (const auto& s : Content().Sections) {
    if (count[s.F[fFamily]]++ == 0) order.push_back(s.F[fFamily]);
  }
  const std::vector<std::string> expected = {"UB",  "UC",  "PFC", "CHS", "SHS", "RHS",
                                             "RHY", "CHC", "SHC", "RHC", "RHD"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(count["RHY"], count["RHS"]);
  EXPECT_EQ(count["RHD"], count["RHC"]);
  for (const char* absent : {"BSB", "IPN", "IPE", "SFB", "ASB", "HE", "RSJ", "CH"})
    EXPECT_EQ(count[absent], 0);
}

TEST(SteelDataFile, RolledSectionsCarryThePublishedTableValues) {
  // BS EN 10365 dimensions and the tabulated properties (SCI P363), exact to the
  // tabulated digits: tolerance 1e-9 relative.
  const double exact = 1e-9;
  ExpectFields("533x210x92 UB",
               {{fD, 533.1},
                {fB, 209.3},
                {ftw, 10.1},
                {ftf, 15.6},
                {fr, 12.7},
                {fd, 476.5},
                {fA, 117},
                {fIy, 55200},
                {fIz, 2390},
                {fiy, 21.7},
                {fiz, 4.51},
                {fWely, 2070},
                {fWply, 2360},
                {fWplz, 355},
                {fIw, 1.60},
                {fIt, 75.7},
                {fCentroid, 0}},
               exact);
  ExpectFields("152x152x30 UC",
               {{fD, 157.6},
                {fB, 152.9},
                {ftw, 6.5},
                {ftf, 9.4},
                {fr, 7.6},
                {fd, 123.6},
                {fA, 38.3},
                {fIy, 1750},
                {fIz, 560},
                {fWely, 222},
                {fWply, 248},
                {fWplz, 112},
                {fIw, 0.0310},
                {fIt, 10.5}},
               exact);
  ExpectFields("127x76x13 UB",
               {{fD, 127.0},
                {fB, 76.0},
                {ftw, 4.0},
                {ftf, 7.6},
                {fr, 7.6},
                {fA, 16.5},
                {fIy, 473},
                {fWply, 84.2},
                {fIw, 0.00200},
                {fIt, 2.85}},
               exact);
  ExpectFields("305x165x40 UB",
               {{fD, 303.4},
                {fB, 165.0},
                {ftw, 6.0},
                {ftf, 10.2},
                {fr, 8.9},
                {fA, 51.3},
                {fIy, 8500},
                {fWply, 623},
                {fIw, 0.164},
                {fIt, 14.7}},
               exact);
  ExpectFields("430x100x64 PFC",
               {{fD, 430},
                {fB, 100},
                {ftw, 11.0},
                {ftf, 19.0},
                {fr, 15},
                {fd, 362},
                {fA, 82.1},
                {fIy, 21900},
                {fIz, 722},
                {fWely, 1020},
                {fWply, 1220},
                {fWplz, 176},
                {fIw, 0.219},
                {fIt, 63.0}},
               exact);
  // The nominal mass of the name, not the tabulated 92.1 kg/m.
  EXPECT_EQ(Section("533x210x92 UB").F[fNomWt], "92");
}

TEST(SteelDataFile, ChannelCentroidIsWorkedOutFromTheDimensions) {
  // By hand for 430x100x64 PFC (mm): web 430 x 11 = 4730 at 5.5; flanges
  // 2 x 89 x 19 = 3382 at 55.5; root fillets 2 x 15^2 (1 - pi/4) = 96.6 at
  // 11 + 0.2234 x 15 = 14.35. Centroid = 215,102 / 8,208.6 = 26.2 mm = 2.62 cm.
  EXPECT_NEAR(Section("430x100x64 PFC").N(fCentroid), 2.62, 0.005);
  // Every channel: Iz over the distance from the centroid to the flange tips
  // gives the tabulated Wel,z (tolerance 1 %).
  int channels = 0;
  for (const auto& s : Content().Sections) {
    if (s.F[fFamily] != "PFC") continue;
    ++channels;
    const double welz = 10 * s.N(fIz) / (s.N(fB) - 10 * s.N(fCentroid));
    EXPECT_NEAR(welz, s.N(fWelz), 0.01 * s.N(fWelz)) << ProgramName(s);
  }
  EXPECT_EQ(channels, 16);
}

TEST(SteelDataFile, HollowSectionsMatchHandCalculationsAndTheTables) {
  const double pi = std::numbers::pi;
  // Hot-finished CHS 168.3 x 10.0. By hand: A = pi (168.3^2 - 148.3^2) / 4 = 4,973 mm2;
  // I = pi (168.3^4 - 148.3^4) / 64 = 1,564 cm4; Wel = 2I/D = 185.9 cm3;
  // Wpl = (168.3^3 - 148.3^3) / 6 = 250.9 cm3; It = 2I. Tabulated to 3 figures,
  // so the tolerance is 0.5 %.
  {
    const double D = 168.3, d = 148.3;
    const double A = pi * (D * D - d * d) / 400, I = pi * (std::pow(D, 4) - std::pow(d, 4)) / 64 / 1e4;
    ExpectFields("168.3x10.0 CHS",
                 {{fD, D},
                  {fB, D},
                  {ftw, 10},
                  {ftf, 10},
                  {fA, A},
                  {fIy, I},
                  {fIz, I},
                  {fWely, 2 * I / (D / 10)},
                  {fWply, (D * D * D - d * d * d) / 6 / 1000},
                  {fWplz, (D * D * D - d * d * d) / 6 / 1000},
                  {fIt, 2 * I}},
                 0.005);
    ExpectFields("168.3x10.0 CHS", {{fA, 49.7}, {fIy, 1560}, {fWely, 186}, {fWply, 251}, {fIt, 3130}}, 1e-9);
  }
  // Hot-finished SHS and RHS: corners of 1.5t outside and 1.0t inside.
  {
    const HollowProps p = RectangularHollow(100, 100, 5, 7.5, 5);  // A 18.73, I 279.4
    ExpectFields("100x100x5.0 SHS", {{fA, p.A}, {fIy, p.Iy}, {fIz, p.Iz}}, 0.005);
    ExpectFields("100x100x5.0 SHS", {{fA, 18.7}, {fIy, 279}, {fWely, 55.9}, {fWply, 66.4}, {fIt, 439}}, 1e-9);
  }
  {
    const HollowProps p = RectangularHollow(200, 100, 5, 7.5, 5);  // A 28.73, Iy 1,495, Iz 505.3
    ExpectFields("200x100x5.0 RHS",
                 {{fD, 200}, {fB, 100}, {ftw, 5}, {ftf, 5}, {fA, p.A}, {fIy, p.Iy}, {fIz, p.Iz}}, 0.005);
    ExpectFields("200x100x5.0 RHS",
                 {{fA, 28.7}, {fIy, 1500}, {fIz, 505}, {fWely, 149}, {fWply, 185}, {fWplz, 114}, {fIt, 1200}},
                 1e-9);
    // The same tube bent about its minor axis: turned through 90 degrees.
    ExpectFields("100x200x5.0 RHS*", {{fD, 100}, {fB, 200}, {fA, p.A}, {fIy, p.Iz}, {fIz, p.Iy}}, 0.005);
    ExpectFields("100x200x5.0 RHS*",
                 {{fIy, 505},
                  {fIz, 1500},
                  {fiy, 4.19},
                  {fiz, 7.21},
                  {fWely, 101},
                  {fWply, 114},
                  {fWplz, 185},
                  {fIt, 1200}},
                 1e-9);
  }
  // Cold-formed: corners of 2t outside and 1t inside up to 6 mm, 2.5t and 1.5t up to 10 mm.
  {
    const HollowProps p = RectangularHollow(50, 25, 2, 4, 2);  // A 2.737, Iy 8.384, Iz 2.809
    ExpectFields("50x25x2.0 CF RHS", {{fA, p.A}, {fIy, p.Iy}, {fIz, p.Iz}}, 0.005);
    ExpectFields("25x50x2.0 CF RHS*", {{fA, p.A}, {fIy, p.Iz}, {fIz, p.Iy}}, 0.005);
    const HollowProps q = RectangularHollow(100, 100, 8, 20, 12);  // A 27.24, I 365.9
    ExpectFields("100x100x8.0 CF SHS", {{fA, q.A}, {fIy, q.Iy}, {fIz, q.Iz}}, 0.005);
  }
}

TEST(SteelDataFile, MinorAxisSectionsAreTheRectangularOnesTurned) {
  std::map<std::string, const SectionLine*> rhs;
  for (const auto& s : Content().Sections)
    if (s.F[fFamily] == "RHS" || s.F[fFamily] == "RHC") rhs[s.F[fFamily] + ProgramName(s)] = &s;
  int turned = 0;
  for (const auto& s : Content().Sections) {
    const std::string& fam = s.F[fFamily];
    if (fam != "RHY" && fam != "RHD") continue;
    SCOPED_TRACE(ProgramName(s));
    const std::string base = fam == "RHY" ? "RHS" : "RHC";
    const std::string baseName =
        s.F[fNomW] + "x" + s.F[fNomD] + "x" + OneDecimal(s.N(ftw)) + " " + FamilyCode.at(base);
    auto it = rhs.find(base + baseName);
    ASSERT_NE(it, rhs.end()) << baseName;
    const SectionLine& r = *it->second;
    const std::pair<int, int> swaps[] = {{fD, fB},       {fB, fD},      {fIy, fIz},     {fIz, fIy},
                                         {fiy, fiz},     {fiz, fiy},    {fWely, fWelz}, {fWelz, fWely},
                                         {fWply, fWplz}, {fWplz, fWply}};
    for (auto [mine, theirs] : swaps) EXPECT_EQ(s.F[mine], r.F[theirs]) << "field " << mine + 1;
    for (int same : {ftw, ftf, fr, fA, fIw, fIt, fMass})
      EXPECT_EQ(s.F[same], r.F[same]) << "field " << same + 1;
    EXPECT_LT(s.N(fD), s.N(fB));
    ++turned;
  }
  EXPECT_GT(turned, 200);
}

TEST(SteelDataFile, EverySectionIsConsistentInItself) {
  // Catches a property in the wrong field: mass from area (the program takes
  // A x 0.785), radii of gyration sqrt(I/A), Wel,y = Iy / (D/2).
  for (const auto& s : Content().Sections) {
    SCOPED_TRACE(ProgramName(s));
    EXPECT_NEAR(s.N(fA) * 0.785, s.N(fMass), 0.03 * s.N(fMass));
    EXPECT_NEAR(std::sqrt(s.N(fIy) / s.N(fA)), s.N(fiy), 0.02 * s.N(fiy));
    EXPECT_NEAR(std::sqrt(s.N(fIz) / s.N(fA)), s.N(fiz), 0.02 * s.N(fiz));
    EXPECT_NEAR(10 * s.N(fIy) / (s.N(fD) / 2), s.N(fWely), 0.01 * s.N(fWely));
    EXPECT_GE(s.N(fWply), s.N(fWely));
    const std::string& fam = s.F[fFamily];
    // Fields 12 and 13 are about the bending axis and the other one: for a
    // tube bent about its minor axis the first is the smaller.
    if (fam == "RHY" || fam == "RHD")
      EXPECT_LT(s.N(fIy), s.N(fIz));
    else
      EXPECT_GE(s.N(fIy), s.N(fIz));
    if (fam != "UB" && fam != "UC" && fam != "PFC") {
      EXPECT_EQ(s.F[ftw], s.F[ftf]);  // the wall
      EXPECT_EQ(s.N(fr), 0.0);
      EXPECT_EQ(s.N(fIw), 0.0);
      EXPECT_EQ(s.N(fCentroid), 0.0);
    }
  }
}
