/*
 * Looks up section families, steel grades and bolts in small constant tables, works out a few
 * design factors and places the family check boxes. SectionFamilyOfName turns a file designation
 * into one letter, and that letter then gives the short code and long name that LayoutSecTypeBoxes
 * puts in each box. The lookups scan their table from the start. An unknown letter yields a text
 * beginning with "?", while an untabled bolt raises an error box and yields a small nonzero value.
 */
#include "sections/steel_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/calc_format.h"

const char* const StlGradeNames[StlGradeCount] = {"S235", "S275", "S355"};
const char* const BoltGradeNames[2] = {"8.8", "10.9"};
const float BuckCurveAlpha[5] = {0.01f, 0.21f, 0.34f, 0.49f, 0.76f};
const char BuckCurveLetter[5] = {'?', 'a', 'b', 'c', 'd'};

std::string LoadedSecTypes;

namespace {

struct FamilyRow {
  char Letter;
  const char* Code;
  const char* AdvanceCode;  // nullptr: same as Code
  const char* Name;
};

// "\r" splits a long name over two hint lines.
const FamilyRow kFamilies[] = {
    {'A', "BSB", nullptr, "British Standard Beam"},
    {'B', "UB", "UKB", "Universal Beam"},
    {'C', "UC", "UKC", "Universal Column"},
    {'D', "IPN", nullptr, "Euronorm section"},
    {'E', "IPE", nullptr, "Euronorm beam"},
    {'F', "SFB", nullptr, "Slimflor fabricated beam"},
    {'G', "ASB", nullptr, "Asymmetric beam"},
    {'H', "HE", nullptr, "Euronorm wide flange beam"},
    {'J', "RSJ", nullptr, "Rolled steel joist"},
    {'N', "CH", nullptr, "Taper flange channel"},
    {'P', "PFC", "UKPFC", "Parallel flange channel"},
    {'R', "RHS", nullptr, "Hot-finished rectangular hollow section"},
    {'S', "SHS", nullptr, "Hot-finished square hollow section"},
    {'T', "CHS", nullptr, "Hot-finished circular hollow section"},
    {'U', "CF RHS", nullptr, "Cold-formed rectangular\rhollow section (Hybox\u00AE 355)"},
    {'V', "CF SHS", nullptr, "Cold-formed square\rhollow section (Hybox\u00AE 355)"},
    {'W', "CF CHS", nullptr, "Cold-formed circular\rhollow section (Hybox\u00AE 355)"},
    {'Y', "RHS*", nullptr, "Hot-finished rectangular hollow\rsection bent about minor axis"},
    {'Z', "CF RHS*", nullptr,
     "Cold-formed rectangular hollow\rsection bent about minor axis (Hybox\u00AE 355)"},
};

const FamilyRow* FamilyOf(char Letter) {
  for (const FamilyRow& f : kFamilies)
    if (f.Letter == Letter) return &f;
  return nullptr;
}

// File designations, already cut to three characters.
struct FileName {
  std::string_view Designation;
  char Letter;
};
// Keys must be capitals of at most three characters, as SectionFamilyOfName cuts and capitalises
// its input before comparing. Keys may share a letter: UKPFC arrives as UKP and gives 'P', the
// same as PFC.
constexpr FileName kFileNames[] = {
    {"BSB", 'A'}, {"UB", 'B'},  {"UKB", 'B'}, {"UC", 'C'},  {"UKC", 'C'}, {"IPN", 'D'},
    {"IPE", 'E'}, {"SFB", 'F'}, {"ASB", 'G'}, {"HE", 'H'},  {"RSJ", 'J'}, {"CH", 'N'},
    {"PFC", 'P'}, {"UKP", 'P'}, {"RHS", 'R'}, {"SHS", 'S'}, {"CHS", 'T'}, {"RHC", 'U'},
    {"SHC", 'V'}, {"CHC", 'W'}, {"RHY", 'Y'}, {"RHZ", 'Y'}, {"RHD", 'Z'},
};

struct BoltRow {
  int d;
  float Area;
  float AcrossFlats;  // 0: no nut tabled
  int Washer;
};
// M8 has no nut size, so BoltTabled(8) is true and its area is found, yet NutAcrossFlats(8) takes
// the unknown-size path.
const BoltRow kBolts[] = {
    {8, 36.6f, 0, 17}, {10, 58, 17, 21},  {12, 84.3f, 19, 24}, {16, 157, 24, 30}, {20, 245, 30, 37},
    {22, 303, 32, 39}, {24, 353, 36, 44}, {27, 459, 41, 50},   {30, 561, 46, 56},
};

const BoltRow* BoltOf(int d) {
  for (const BoltRow& b : kBolts)
    if (b.d == d) return &b;
  return nullptr;
}

void UnknownBoltSize(int d) { ShowErrorBox("Error", "Unknown bolt size " + std::to_string(d) + "mm"); }

const int kWeldSizes[] = {4, 5, 6, 8, 10};

// The sizes must ascend, as the first one not below v wins: with the weld sizes 6.2 gives 8, and
// 11.3, above the largest, gives 12.
template <std::size_t N>
int NextStandard(const int (&sizes)[N], float v) {
  for (int s : sizes)
    if (!(v > static_cast<float>(s))) return s;
  return static_cast<int>(std::ceil(v));
}

}  // namespace

std::string SectionFamilyCode(char Letter) {
  const FamilyRow* f = FamilyOf(Letter);
  if (!f) return std::string("?") + Letter;
  if (f->AdvanceCode && GetSettingBool(cfgAdvanceDesignations)) return f->AdvanceCode;
  return f->Code;
}

std::string SectionFamilyName(char Letter) {
  const FamilyRow* f = FamilyOf(Letter);
  if (!f) return std::string("?") + Letter;
  return f->Name;
}

namespace {
// Up to three characters and their count in one number, so that a designation
// is matched without a text comparison.
constexpr std::uint32_t PackedDesignation(std::string_view S) {
  // The count goes in first and ends up above the characters, so "UB" packs to 0x025542 and cannot
  // equal a three-character key. Three characters fill the 32 bits; a fourth would push the count
  // out.
  std::uint32_t v = static_cast<std::uint32_t>(S.size());
  for (char c : S) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}
}  // namespace

char SectionFamilyOfName(std::string_view Designation) {
  // The first three characters in capitals, blanks and control characters
  // trimmed; without a copy, as the loader asks it of every line.
  char key[3];
  std::size_t n = 0;
  // Cutting comes before trimming, so leading blanks use up the three places: "UB 305" is cut to
  // "UB " and matches, but two blanks before UB leave only U, which matches nothing.
  for (char c : Designation.substr(0, 3))
    key[n++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t b = 0;
  while (b < n && blank(key[b])) ++b;
  while (n > b && blank(key[n - 1])) --n;
  static constexpr auto kPacked = [] {
    std::array<std::uint32_t, std::size(kFileNames)> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = PackedDesignation(kFileNames[i].Designation);
    return packed;
  }();
  const std::uint32_t k = PackedDesignation(std::string_view(key + b, n - b));
  for (std::size_t i = 0; i < kPacked.size(); ++i)
    if (k == kPacked[i]) return kFileNames[i].Letter;
  return '\0';
}

std::string SpacedSecName(const std::string& Name) {
  // Widening each x first doubles the blanks in a name that was already spaced; the outer
  // replacement brings them back to one, so spacing a name twice changes nothing more.
  return ReplaceAll("  ", " ", ReplaceAll("x", " x ", Name));
}

std::string CompactSecName(const std::string& Name) { return ReplaceAll(" x ", "x", Name); }

TStlGrade StlGradeIndex(const std::string& GradeName) {
  if (GradeName == "S235") return S235;
  if (GradeName == "S355") return S355;
  return S275;
}

int SteelFy(TStlGrade Grade, float t) {
  // Columns: t <= 16, 40, 63, 80, 100, above. S235 above 100 mm is 195 N/mm2 in
  // the product standard (EN 10025-2), not the 215 of the thinner plates.
  static const int table[StlGradeCount][6] = {
      {235, 225, 215, 215, 215, 195},
      {275, 265, 255, 245, 235, 225},
      {355, 345, 335, 325, 315, 295},
  };
  if (Grade < S235 || Grade > S355) return 0;
  const float limits[5] = {16, 40, 63, 80, 100};
  // The last column stands unless a limit holds, so a thickness above 100 mm ends there. For S355
  // at t = 20 the limit 16 fails and 40 holds, giving column 1 and 345.
  int col = 5;
  for (int i = 0; i < 5; ++i)
    if (t <= limits[i]) {
      col = i;
      break;
    }
  return table[Grade][col];
}

double ShearReductionRho(double VEd, double VplRd) {
  return VEd > VplRd / 2 ? std::pow(2 * VEd / VplRd - 1, 2) : 0.0;
}

double ChiFlexuralUncapped(double LambdaBar, double Alpha) {
  // At LambdaBar = 0.2 the imperfection term vanishes: phi is 0.52, the root 0.48 and the result
  // 1. With a positive Alpha, a lower slenderness gives more than 1, which ChiFlexural cuts off.
  const double phi = 0.5 * (1 + Alpha * (LambdaBar - 0.2) + LambdaBar * LambdaBar);
  return 1 / (phi + std::sqrt(phi * phi - LambdaBar * LambdaBar));
}

double ChiFlexural(double LambdaBar, double Alpha) {
  return std::min(1.0, ChiFlexuralUncapped(LambdaBar, Alpha));
}

bool BoltTabled(int d) { return BoltOf(d) != nullptr; }

float BoltTensileArea(int d) {
  if (const BoltRow* b = BoltOf(d)) return b->Area;
  UnknownBoltSize(d);
  return 0.1f;
}

namespace {
template <class T>
std::string LongJointText(T Lj, T d) {
  const T beta = LongJointFactor(Lj, d);
  // The exact comparison works because std::max hands back the constant itself when the floor
  // governs. With d = 20, Lj = 1500 works out at 1 - 1200/4000 = 0.70 and shows both values; Lj =
  // 1300 gives exactly 0.75 and needs only one.
  if (!(beta == static_cast<T>(0.75))) return Fixed(3, beta);
  const T worked = 1 - (Lj - 15 * d) / (200 * d);
  if (!(worked < beta)) return Fixed(3, beta);
  return Fixed(3, worked) + ", not less than 0.75: " + Fixed(3, beta);
}
}  // namespace

std::string LongJointFactorText(float Lj, float d) { return LongJointText(Lj, d); }
std::string LongJointFactorText(double Lj, double d) { return LongJointText(Lj, d); }

float NutAcrossFlats(int d) {
  const BoltRow* b = BoltOf(d);
  if (b && b->AcrossFlats > 0) return b->AcrossFlats;
  UnknownBoltSize(d);
  return 0.1f;
}

float NutAcrossCorners(int d) { return NutAcrossFlats(d) / 0.866f; }

int WasherDiameter(int d) {
  if (const BoltRow* b = BoltOf(d)) return b->Washer;
  UnknownBoltSize(d);
  return 1;
}

int BoltHoleDiameter(int d) {
  if (d <= 13) return d + 1;
  if (d <= 24) return d + 2;
  return d + 3;
}

int NextWeldSize(float s) { return NextStandard(kWeldSizes, s); }

std::vector<SecTypeBoxPlace> LayoutSecTypeBoxes(const std::string& Letters, const SecTypeBoxMetrics& M) {
  std::vector<SecTypeBoxPlace> out;
  const int n = std::min<int>(static_cast<int>(Letters.size()), MaxLoadedSecTypes);
  // Leaving on n = 0 keeps the division by n below from being reached. Too few caption widths give
  // an empty layout, not a partial one.
  if (n == 0 || static_cast<int>(M.CaptionWidths.size()) < n) return out;

  const int h = M.TextHeightX + 2;
  std::vector<int> widths(static_cast<std::size_t>(n));
  int W = 0;
  for (int i = 0; i < n; ++i) {
    widths[static_cast<std::size_t>(i)] = M.CaptionWidths[static_cast<std::size_t>(i)] + h;
    W += widths[static_cast<std::size_t>(i)];
  }
  auto rowsFor = [n](int cols) { return (n + cols - 1) / cols; };

  int c = std::clamp(M.BoxWidth / (W / n + 1), 1, MaxSecTypeBoxColumns);
  // Columns are given up while at least four remain and the taller layout still leaves a spare
  // row: 19 boxes with h = 15 in a height of 200 go from 6 columns of 4 rows to 3 columns of 7.
  int r = rowsFor(c);
  while (c >= 4 && (rowsFor(c - 1) + 1) * h < M.BoxHeight) r = rowsFor(--c);

  const int top = M.FirstRowTop;
  // Spreads the row tops over the height left after the first top and 1.2 h for the last row. For
  // a single row the division would be by zero; its 27 bears only on the test below, as each box
  // then sits in row 0.
  auto rowStepFor = [&](int rows) { return rows > 1 ? (M.BoxHeight - (h * 6 / 5 + top)) / (rows - 1) : 27; };
  int rowStep = rowStepFor(r);
  if (2 * h < rowStep && c > 2) {
    r = rowsFor(--c);
    rowStep = rowStepFor(r);
  }
  rowStep = std::min(rowStep, h * 13 / 10);

  const int m = h / 3;
  std::vector<int> colWidth(static_cast<std::size_t>(c), 0);
  for (int i = 0; i < n; ++i) {
    // r * c is at least n, so i / r stays within the columns. A last column can stay empty with
    // width 0: 7 boxes in 5 columns take 2 rows and fill only 4.
    int& cw = colWidth[static_cast<std::size_t>(i / r)];
    cw = std::max(cw, widths[static_cast<std::size_t>(i)]);
  }
  int sum = 0;
  for (int w : colWidth) sum += w;
  // Spare width is shared between the columns, but a gap is held to the width of "XX". A single
  // column has no gap and skips the division.
  const int gap = c > 1 ? std::min((M.BoxWidth - 2 * m - sum) / (c - 1), M.TextWidthXX) : 0;
  std::vector<int> colLeft(static_cast<std::size_t>(c), m);
  for (int k = 1; k < c; ++k)
    colLeft[static_cast<std::size_t>(k)] =
        colLeft[static_cast<std::size_t>(k - 1)] + colWidth[static_cast<std::size_t>(k - 1)] + gap;

  for (int i = 0; i < n; ++i) {
    SecTypeBoxPlace p;
    p.Letter = Letters[static_cast<std::size_t>(i)];
    p.Caption = SectionFamilyCode(p.Letter);
    p.Hint = SectionFamilyName(p.Letter);
    const auto col = static_cast<std::size_t>(i / r);
    p.Left = colLeft[col];
    p.Top = (i % r) * rowStep + top;
    p.Width = colWidth[col] + 2;
    p.Enabled = !p.Caption.empty();
    out.push_back(std::move(p));
  }
  return out;
}
