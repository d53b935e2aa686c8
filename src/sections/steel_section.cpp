/*
 * Derives a steel section's names, sort keys, face distances, strengths and resistances from its
 * catalogue data, and keeps most results in the object so that later calls only read them. Family
 * flags set from the section letter choose the branches, so the letter and the dimensions must be
 * in place before the first getter runs; ZapName drops name texts only, not cached numbers. In
 * TStlSection the yield strength and the worse of the flange and web classes, which the derived
 * kinds supply, lead to the moment resistance, and RedMomCap then lowers that for shear.
 */
#include "sections/steel_section.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string_view>

#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/locale.h"

namespace {

// Marks a cached value as not yet computed where 0 can be a real answer, such as the bearing
// length of a circular hollow section.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string DP(int Digits, double X) { return FloatToStrDP(Digits, false, X); }
// Checklist lines separate their fields with commas, so a decimal comma from the local format
// would split a number in two.
std::string DotDP1(double X) { return FloatToDotStrDP(1, false, X); }

double ShearBuckLimitOf(double fy) { return 72.0 * std::sqrt(235.0 / fy); }

// Limits are shown with fewer decimals as they grow.
std::string LimitText(float L) {
  // The sign is ignored, so a negative limit gets as many decimals as its positive twin. A bound
  // belongs to the next band: 25 is shown with one decimal and 100 with none.
  const float a = std::fabs(L);
  return DP(a < 0.5f ? 3 : a < 25 ? 2 : a < 100 ? 1 : 0, L);
}

// Sizes are held as text because CheckAdvance compares them with the nominal texts of the data
// line, character for character.
struct AdvanceSize {
  char Letter;
  std::string_view D, W, Wt;
};
constexpr AdvanceSize kAdvanceSizes[] = {
    {'B', "406", "140", "53"},  {'B', "406", "178", "85"},  {'B', "457", "191", "106"},
    {'B', "457", "191", "133"}, {'B', "457", "191", "161"}, {'B', "533", "165", "66"},
    {'B', "533", "165", "75"},  {'B', "533", "165", "85"},  {'B', "533", "210", "138"},
    {'B', "533", "312", "150"}, {'B', "533", "312", "182"}, {'B', "533", "312", "219"},
    {'B', "533", "312", "273"}, {'B', "610", "178", "82"},  {'B', "610", "178", "92"},
    {'B', "610", "178", "100"}, {'C', "152", "152", "44"},  {'C', "152", "152", "51"},
    {'C', "203", "203", "100"}, {'C', "203", "203", "113"}, {'C', "203", "203", "114"},
    {'C', "203", "203", "127"}, {'C', "203", "203", "128"},
};
// CheckAdvance returns early for letters other than B and C, so a row with another letter could
// never match; this stops the build instead.
static_assert([] {
  for (const AdvanceSize& a : kAdvanceSizes)
    if (a.Letter != 'B' && a.Letter != 'C') return false;
  return true;
}());

// strchr also finds the terminating null, so without the first test a section with no letter yet
// (code 0) would count as a member of every list.
bool InLetters(char c, const char* letters) { return c != 0 && std::strchr(letters, c) != nullptr; }

// The family letters of a text as bits, A the lowest.
consteval std::uint32_t LetterBits(std::string_view Letters) {
  // "NP" gives bits 13 and 15, that is 0xA000. A lowercase letter would shift by 32 or more, which
  // constant evaluation rejects at build time.
  std::uint32_t bits = 0;
  for (char c : Letters) bits |= 1u << (c - 'A');
  return bits;
}

}  // namespace

// ---------------------------------------------------------------- plain functions

std::string FloatToStrMag(double X) {
  // Zero is caught first because the bands below would give it three decimals. The band is chosen
  // before rounding, so 9.996 takes two decimals and shows as 10.00.
  if (X == 0) return "0.00";
  const double a = std::fabs(X);
  return FloatToStrDP(a < 1 ? 3 : a < 10 ? 2 : a < 100 ? 1 : 0, true, X);
}

// Indexed by grade, so the order must follow TStlGrade. The values come to 72, about 66.6 and
// about 58.6.
const double ShearBuckLimit[StlGradeCount] = {ShearBuckLimitOf(235), ShearBuckLimitOf(275),
                                              ShearBuckLimitOf(355)};

//                                A    B    C    D    E    F    G    H    I    J    K    L    M
const char TableOrderChar[26] = {'-', 'A', 'B', '-', 'H', 'G', 'F', 'I', '-', 'C', '-', '-', '-',
                                 //  N    O    P    Q    R    S    T    U    V    W    X    Y    Z
                                 'D', '-', 'E', '-', 'L', 'K', 'J', 'P', 'O', 'N', 'X', 'M', 'Q'};

std::string ConsiderSecTypes;

TStlGrade SteelGradeCode(const std::string& GradeName) { return StlGradeIndex(GradeName); }

namespace {
// The remaining letters keep their order. The predicate is a plain function pointer, so a lambda
// passed here cannot capture anything.
void DeleteLetters(std::string& Letters, bool (*drop)(char)) {
  std::string kept;
  for (char c : Letters)
    if (!drop(c)) kept += c;
  Letters = kept;
}
}  // namespace

void RemoveBeamOnlySecTypes(std::string& Letters) {
  DeleteLetters(Letters, [](char c) { return InLetters(c, "FGPYZ"); });
}

// These are the letters that set the I-beam flag, less F and G, which RemoveBeamOnlySecTypes
// treats as beam-only.
void KeepIBeamSecTypes(std::string& Letters) {
  DeleteLetters(Letters, [](char c) { return !InLetters(c, "ABCDEHJ"); });
}

// ---------------------------------------------------------------- TBaseStlSection

TBaseStlSection::TBaseStlSection()
    : fDT(kNaN),
      fOffsetAdj{kNaN, kNaN, kNaN, kNaN},
      fSBL(kNaN),
      fZy(kNaN),
      fSecEps{kNaN, kNaN, kNaN},
      fShearArea(kNaN),
      fWebSR(kNaN),
      fZminor(kNaN),
      fZxxEff{kNaN, kNaN, kNaN},
      fLTBChkReqdm{kNaN, kNaN, kNaN} {}

// A value outside A to Z leaves bit at 0 and clears every flag set here. Flags overlap: 'Z' sets
// the hollow, cold-formed, RHS and cold-formed RHS flags plus its own two. The Advance flag is
// left alone; CheckAdvance sets it.
void TBaseStlSection::SetSecCode(char Value) {
  fSecCode = Value;
  // Bits rather than searches: the loader sets the flags of every section.
  const std::uint32_t bit = Value >= 'A' && Value <= 'Z' ? 1u << (Value - 'A') : 0;
  auto in = [bit](std::uint32_t letters) { return (bit & letters) != 0; };
  fIsIBeam = in(LetterBits("ABCDEFGHJ"));
  fIsChannel = in(LetterBits("NP"));
  fIsHE = Value == 'H';
  fIsEuroI = in(LetterBits("EH"));
  fIsSFB = Value == 'F';
  fIsASB = Value == 'G';
  fIsHollow = in(LetterBits("RSTYUVWZ"));
  fIsCFHollow = in(LetterBits("UVWZ"));
  fIsHFHollow = in(LetterBits("RSTY"));
  fIsCHS = in(LetterBits("TW"));
  fIsSHS = in(LetterBits("SV"));
  // Square sections S and V count as rectangular too, so code that must tell them apart has to
  // test the square flag first, as GetTrimName and GetExtendedName do.
  fIsRHS = in(LetterBits("RSYUVZ"));
  fIsHFCHS = Value == 'T';
  fIsHFSHS = Value == 'S';
  fIsHFRHS = in(LetterBits("RSY"));
  fIsHFRHSz = fIsHFRHSyy = Value == 'Y';
  fIsCFCHS = Value == 'W';
  fIsCFSHS = Value == 'V';
  fIsCFRHS = in(LetterBits("UVZ"));
  fIsCFRHSz = fIsCFRHSyy = Value == 'Z';
}

// Needs the family letter and the three nominal texts to be set already. The flag is cleared
// first, so the check can be repeated after the data changes.
void TBaseStlSection::CheckAdvance() {
  fIsAdvance = false;
  // Only beams and columns have Advance sizes; the loader asks every section.
  if (fSecCode != 'B' && fSecCode != 'C') return;
  for (const AdvanceSize& a : kAdvanceSizes)
    if (a.Letter == fSecCode && NomD == a.D && NomW == a.W && NomWt == a.Wt) fIsAdvance = true;
}

void TBaseStlSection::ZapName() {
  // The four go together: the checklist and extended names are built from the long name, and that
  // from Name(), so a text left behind would keep the old wording.
  fName.clear();
  fLongName.clear();
  fCheckListName.clear();
  for (std::string& s : fExtendedName) s.clear();
}

// Adding 1000 gives every area below 9000 four leading digits, so text order equals numeric order:
// 68.1 and 101.0 become 1068.1 and 1101.0, whereas "101.0" alone would sort before "68.1".
std::string TBaseStlSection::SortNameWeight() const { return DP(1, 1000.0 + CSA); }

std::string TBaseStlSection::SortNameDepth() const { return SortNameDepth(SortNameWeight()); }

// Uses the same 1000 offset for the depth; the weight key after the dash decides between sections
// of equal depth.
std::string TBaseStlSection::SortNameDepth(const std::string& WeightKey) const {
  std::string key = DP(1, 1000.0 + Depth);
  key += '-';
  key += WeightKey;
  return key;
}

std::string TBaseStlSection::SortNameTable() const { return SortNameTable(SortNameWeight()); }

std::string TBaseStlSection::SortNameTable(const std::string& WeightKey) const {
  // The letter indexes a table of 26 entries, so anything else must be stopped before the lookup.
  if (fSecCode < 'A' || fSecCode > 'Z') throw platform::ERangeError();
  std::string key(1, TableOrderChar[fSecCode - 'A']);
  // '@' comes just before 'A' in character order, so a size ending in AA sorts ahead of the same
  // size ending in A.
  if (SecFamily == "HE") key += ReplaceAll("AA", "@", NomD);
  if (SecFamily != "IPE") {
    key += '-';
    // Padding to a common width lets sizes with fewer digits sort first, 76 before 127.
    key += PadLeft(NomD, 5);
    key += '-';
    key += PadLeft(NomW, 5);
    key += '-';
    key += WeightKey;
  } else {
    key += NomD;
    // A plain IPE size ends in a digit, which is below 'A'. Giving it a 'B' places 200 (as 200B)
    // after 200A and before 200O. The empty test must come first, as back() needs a character.
    if (NomD.empty() || NomD.back() < 'A') key += 'B';
  }
  return key;
}

std::string TBaseStlSection::BarDataLine(bool) {
  std::string s = LongName();
  // The order of the values here and in the two loops below is the column order of the table.
  for (float v : {Depth, Width, Wt, FlangeT, WebT, RootRad, DBF}) s += "|" + DP(1, v);
  for (float v : {RadMajor, RadMinor}) s += "|" + DP(2, v);
  for (float v : {IMajor, IMinor, SMajor, ZMajor, CSA}) s += "|" + FloatToStrMag(v);
  return s;
}

std::string TBaseStlSection::GetLongName() {
  if (fLongName.empty()) fLongName = SpacedSecName(Name());
  return fLongName;
}

std::string TBaseStlSection::TrimDim(float X) {
  // One decimal is always printed, so the trimming stops at the separator at the latest: 100.0
  // becomes "100." and then "100", while 12.5 stays. The separator is still the local one here, so
  // the change to a dot has to come last.
  std::string s = TrimRightChar('0', DP(1, X));
  if (!s.empty() && s.back() == platform::Locale().DecimalSeparator) s.pop_back();
  return DotSeparatedStr(s);
}

std::string TBaseStlSection::GetTrimName() {
  const std::string code = SectionFamilyCode(fSecCode);
  if (IsCHS()) return TrimDim(Depth) + "x" + TrimDim(WebT) + " " + code;
  if (IsSHS()) return NomD + "x" + NomW + "x" + TrimDim(WebT) + " " + code;
  // Y also satisfies IsRHS, so this test must precede the general one or the star would be lost.
  if (fSecCode == 'Y') return RemoveChar(' ', NomD + "x" + NomW + "x" + TrimDim(WebT)) + " RHS*";
  if (IsRHS()) return RemoveChar(' ', NomD + "x" + NomW + "x" + TrimDim(WebT)) + " " + code;
  return RemoveChar(' ', NomD + "x" + NomW + "x" + NomWt) + " " + code;
}

std::string TBaseStlSection::GetCheckListName() {
  // The Advance mark goes before the first comma and so adds no field. The index number becomes
  // part of the cached text, so it must be set before the first read or be followed by ZapName.
  if (fCheckListName.empty())
    fCheckListName = LongName() + (IsAdvance() ? " #," : ",") + DotDP1(Width) + "," + DotDP1(Depth) + "," +
                     std::to_string(IdxNo());
  return fCheckListName;
}

std::string TBaseStlSection::GetExtendedName(TStlGrade Gr) {
  // A reference, so the assignment at the end fills the cache entry of this grade. The text
  // depends on the Advance setting, so a change of that setting needs ZapName.
  std::string& cached = fExtendedName[Gr];
  if (!cached.empty()) return cached;
  std::string s = LongName();
  if (IsHollow()) {
    if (IsHFCHS())
      s = ReplaceAll("CHS", "HF CHS", s);
    else if (IsHFSHS())
      s = ReplaceAll("SHS", "HF SHS", s);
    else if (IsHFRHS())
      s = ReplaceAll("RHS", "HF RHS", s);
    else if (IsCFCHS())
      s = ReplaceAll("HYC", "CF CHS", s);
    else if (IsCFSHS())
      s = ReplaceAll("HYS", "CF SHS", s);
    else if (IsCFRHS())
      s = ReplaceAll("HYR", "CF RHS", s);
  }
  s += "<-> " + GradeName(Gr);
  // Steel at 7850 kg/m3 weighs 0.785 kg/m per cm2 of area, so 100 cm2 gives 78.5 kg/m.
  if (IsEuroI() || IsHollow()) s += "<-><I>  (" + FloatToStrMag(CSA * 0.785) + "kg/m)";
  if (GetSettingBool(cfgAdvanceDesignations)) {
    s = ReplaceAll("UB", "UKB", s);
    s = ReplaceAll("UC", "UKC", s);
    s = ReplaceAll("PFC", "UKPFC", s);
    // A name that already reads UKPFC contains PFC and has just become UKUKPFC; this restores it.
    s = ReplaceAll("UKUK", "UK", s);
  }
  cached = s;
  return cached;
}

float TBaseStlSection::GetOffsetAdj(int x) {
  if (x < 1 || x > 4) throw platform::ERangeError();
  float& cached = fOffsetAdj[static_cast<std::size_t>(x - 1)];
  if (!std::isnan(cached)) return cached;
  // Faces 1 and 2 lie half the depth away. For 3 and 4 an I-beam uses the web face, not the flange
  // tip. A channel with a 10 mm web and its centroid 2.5 cm from the back gives 25 for face 3 and
  // -15 for face 4, the factor 10 turning cm into mm.
  if (x <= 2) {
    cached = Depth / 2;
  } else if (IsIBeam()) {
    cached = WebT / 2;
  } else if (IsHollow()) {
    cached = Width / 2;
  } else if (IsChannel()) {
    // Face 4, the inner face of the web, lies on the back's side of the centroid.
    cached = x == 3 ? 10 * CentroidFmWeb : WebT - 10 * CentroidFmWeb;
  }
  // Faces 3 and 4 of a section that is neither I-beam, hollow nor channel stay NaN.
  return cached;
}

int TBaseStlSection::GetPy(TStlGrade Gr) {
  if (fPy[Gr] == 0) fPy[Gr] = SteelFy(Gr, FlangeT);
  return fPy[Gr];
}

float TBaseStlSection::GetSecEps(TStlGrade Gr) {
  if (std::isnan(fSecEps[Gr])) fSecEps[Gr] = static_cast<float>(std::sqrt(235.0 / GetPy(Gr)));
  return fSecEps[Gr];
}

float TBaseStlSection::GetZxxEff(TStlGrade Gr) { return fZxxEff[Gr]; }

float TBaseStlSection::Pb(float, float) { return kNaN; }

std::string TBaseStlSection::WeightStr() {
  if (fWeightStr.empty()) fWeightStr = "(" + FloatToStrMag(CSA * 0.785) + " kg/m) ";
  return fWeightStr;
}

float TBaseStlSection::GetSBL() {
  if (std::isnan(fSBL)) {
    // With a 5 mm wall and 100 mm width, a hot-finished box gives 85 and a cold-formed one 75. An
    // I-beam with an 8 mm web, 12 mm flanges and 10 mm root radius gives 16 + 8 + 24 = 48; a
    // channel with the same figures gives 28.
    if (IsCHS())
      fSBL = 0;
    else if (IsHFRHS())
      fSBL = Width - 3 * WebT;
    else if (IsCFRHS())
      fSBL = Width - 5 * WebT;
    else if (IsChannel())
      fSBL = FlangeT + WebT + 0.8f * RootRad;
    else
      fSBL = 1.6f * RootRad + WebT + 2 * FlangeT;
  }
  return fSBL;
}

float TBaseStlSection::GetZy() {
  if (std::isnan(fZy)) {
    // Elsewhere the modulus is the second moment over the distance to the extreme fibre, which for
    // a channel is the flange tip. The factor 10 makes cm4 over mm into cm3: 2000 cm4 and a width
    // of 200 mm give 200 cm3.
    if (IsHFCHS() || IsHFSHS())
      fZy = ZMajor;
    else if (IsChannel())
      fZy = 10 * IMinor / (Width - 10 * CentroidFmWeb);
    else
      fZy = 10 * IMinor / (Width / 2);
  }
  return fZy;
}

int TBaseStlSection::GetFlangePy(TStlGrade Gr) {
  // Cold-formed hollow sections come in S355 only.
  if (IsCFHollow() && Gr != S355) return 0;
  if (fFlangePy[Gr] == 0) fFlangePy[Gr] = SteelFy(Gr, FlangeT);
  return fFlangePy[Gr];
}

int TBaseStlSection::GetWebPy(TStlGrade Gr) {
  if (IsCFHollow() && Gr != S355) return 0;
  // Looked up at the web's own thickness, so it can differ from the flange strength; GetPy goes by
  // the flange alone.
  if (fWebPy[Gr] == 0) fWebPy[Gr] = SteelFy(Gr, WebT);
  return fWebPy[Gr];
}

// ---------------------------------------------------------------- TStlSection

float TStlSection::GetEps(TStlGrade Gr) {
  // Reads the table directly instead of GetPy, whose 1 N/mm2 for cold-formed S275 would raise
  // epsilon to about 15.3 and inflate every class limit.
  if (feps[Gr] == 0) feps[Gr] = static_cast<float>(std::sqrt(235.0 / SteelFy(Gr, FlangeT)));
  return feps[Gr];
}

int TStlSection::GetPy(TStlGrade Gr) {
  // A cold-formed hollow section in S275 gets 1 N/mm2, so that every resistance
  // is negligible: the product exists in S355 only.
  if (fPy[Gr] == 0) fPy[Gr] = IsCFHollow() && Gr == S275 ? 1 : SteelFy(Gr, FlangeT);
  return fPy[Gr];
}

float TStlSection::GetAxialCap(TStlGrade Gr) {
  // The area goes from cm2 to mm2 and the force from N to kN: 355 N/mm2 on 100 cm2 gives 3550 kN.
  if (fAxialCap[Gr] == 0) fAxialCap[Gr] = static_cast<float>(GetPy(Gr) * (CSA * 100.0) / 1000);
  return fAxialCap[Gr];
}

float TStlSection::GetLambda1(TStlGrade Gr) {
  // For a strength of 355 N/mm2 this gives about 76.4.
  if (fLambda1[Gr] == 0)
    fLambda1[Gr] = static_cast<float>(std::numbers::pi * std::sqrt(210000.0 / GetPy(Gr)));
  return fLambda1[Gr];
}

float TStlSection::GetMomCap(TStlGrade Gr) {
  if (fMomCap[Gr] == 0) {
    const double fy = GetPy(Gr);
    // Classes 1 and 2 use the plastic modulus, class 3 the elastic one; 355 N/mm2 with 1000 cm3
    // gives 355 kNm. Other classes get a tiny value instead of 0, because 0 would read as not yet
    // computed.
    switch (GetBeamClass(Gr)) {
      case sePlastic:
      case seCompact:
        fMomCap[Gr] = static_cast<float>(fy * SMajor / 1000);
        break;
      case seSemiCompact:
        fMomCap[Gr] = static_cast<float>(fy * ZMajor / 1000);
        break;
      default:
        fMomCap[Gr] = 0.00001f;
    }
  }
  return fMomCap[Gr];
}

float TStlSection::GetShearCap(TStlGrade Gr) {
  // The shear area is taken in mm2 here, unlike CSA, so there is no factor of 100: 275 N/mm2 on
  // 2000 mm2 gives about 318 kN.
  if (fShearCap[Gr] == 0)
    fShearCap[Gr] =
        static_cast<float>(GetPy(Gr) * static_cast<double>(ShearArea()) / (std::sqrt(3.0) * 1000));
  return fShearCap[Gr];
}

float TStlSection::RedMomCap(TStlGrade Gr, float SF, float& p) {
  const float M = GetMomCap(Gr);
  const float V = GetShearCap(Gr);
  // Below half the shear resistance p is left untouched, so the caller must give it a starting
  // value.
  if (SF < 0.5f * V) return M;
  float rho = static_cast<float>(ShearReductionRho(SF, V));
  if (rho > 1) rho = 1;
  p = rho;
  // The web area Depth x WebT carries the shear; its share of the modulus is
  // reduced by rho: Aw^2 / (4 tw) of the plastic modulus, Aw^2 / (6 tw) of the
  // elastic one. The result never exceeds the resistance of the section's class.
  const double fy = GetPy(Gr);
  const double Aw2 = std::pow(static_cast<double>(Depth) * WebT, 2);
  double reduced;
  switch (GetBeamClass(Gr)) {
    case sePlastic:
    case seCompact:
      // Worked case: fy 275, depth 400, web 8, SMajor 1500 and rho 0.25. Aw2 is 10,240,000, the
      // deduction 80,000 mm3, and the result 275 x 1,420,000 / 1,000,000 = 390.5 kNm against 412.5
      // unreduced.
      reduced = fy * (1000.0 * SMajor - Aw2 * rho / (4 * WebT)) / 1000000;
      break;
    case seSemiCompact:
      reduced = fy * (1000.0 * ZMajor - Aw2 * rho / (6 * WebT)) / 1000000;
      break;
    default:
      return M;
  }
  return reduced < M ? static_cast<float>(reduced) : M;
}

TSectClass TStlSection::GetBeamClass(TStlGrade Gr) {
  // A section is only as good as its worst element: a plastic flange with a semi-compact web makes
  // it semi-compact.
  if (fBeamClass[Gr] == seUnknown) fBeamClass[Gr] = WorseClass(GetFlangeClass(Gr), GetWebClassBending(Gr));
  return fBeamClass[Gr];
}

float TStlSection::GetShearBuckSR() {
  if (fShearBuckSR == 0) {
    // ShearBuckWebDepth() only reads this field and gives 0 until this method has run. A depth of
    // 400 with 12 mm flanges and an 8 mm web gives 376 and a ratio of 47.
    fShearBuckWebDepth = Depth - 2 * FlangeT;
    fShearBuckSR = fShearBuckWebDepth / WebT;
  }
  return fShearBuckSR;
}

float TStlSection::GetSlenderLoad(TStlGrade Gr) {
  if (fSlenderLoad[Gr] == 0) {
    const double fy = GetPy(Gr);
    const double eps = GetEps(Gr);
    // Solves c/t = 126 eps / (1 + 2n) for n, the load as a share of the squash load. With eps 1, a
    // c/t of 42 gives the full squash load, 63 gives half of it and 126 gives zero; a more slender
    // web gives a negative load.
    fSlenderLoad[Gr] = static_cast<float>(fy * (126 * eps / (DBF / WebT) - 1) * 0.5 * CSA * 100 / 1000);
  }
  return fSlenderLoad[Gr];
}

float TStlSection::Pb(float Pyv, float LambdaLT) {
  constexpr double Pi2E = 2072616.9;  // pi^2 x 210000 N/mm2
  // LambdaLT must be above zero, or this is infinite and the result is not a number. For Pyv 275
  // and LambdaLT 100, ME is about 207, LambdaL0 34.7, EtaLT 0.457 and PhiLT 288, and the strength
  // comes to about 127 N/mm2.
  const float ME = static_cast<float>(Pi2E / (static_cast<double>(LambdaLT) * LambdaLT));
  const float LambdaL0 = static_cast<float>(0.4 * std::sqrt(Pi2E / Pyv));
  float EtaLT = static_cast<float>(7.0 * (LambdaLT - LambdaL0) / 1000);
  // Below LambdaL0 the imperfection term would turn negative and lift the strength above yield; at
  // zero the formula returns exactly Pyv there.
  if (EtaLT < 0) EtaLT = 0;
  const float PhiLT = static_cast<float>((Pyv + (EtaLT + 1.0) * ME) / 2);
  const double MEPy = static_cast<double>(ME) * Pyv;
  return static_cast<float>(MEPy / (PhiLT + std::sqrt(static_cast<double>(PhiLT) * PhiLT - MEPy)));
}

// Fallback for a kind without its own calculation: the class for pure compression, whatever the
// load. The texts stay as WebClassAxialBend cleared them.
TSectClass TStlSection::WebClassAxialBendOf(TStlGrade Gr, float, std::string*, std::string*) {
  return GetWebClassAxialOnly(Gr);
}

TBMP TStlSection::CreateBMP(TBMPRect Sz) { return BlankBMP(Sz); }

// CreateBMP is virtual, so a kind that overrides it has its own picture encoded here.
TJPEG TStlSection::GetJPEG(TBMPRect Dims) { return EncodeJPEG(CreateBMP(Dims)); }

std::string TStlSection::GetFlangeClassStr(TStlGrade Gr) {
  // The class getter runs before the text is read, so a kind that classifies on first use and
  // writes its text through ClassifyElement has filled it by then.
  return GetFlangeClass(Gr) == seUnknown ? "" : fFlangeClassStr[Gr];
}

std::string TStlSection::GetWebClassBendingStr(TStlGrade Gr) {
  return GetWebClassBending(Gr) == seUnknown ? "" : fWebClassBendingStr[Gr];
}

std::string TStlSection::GetWebClassAxialOnlyStr(TStlGrade Gr) {
  return GetWebClassAxialOnly(Gr) == seUnknown ? "" : fWebClassAxialStr[Gr];
}

TSectClass TStlSection::ClassifyElement(TStlGrade Gr, float c, float t, float ratio, int k1, int k2, int k3,
                                        bool EpsSquared, std::string& Text) {
  Text = "c/t = " + DP(1, c) + "/" + DP(1, t) + " = " + FloatToStrMag(ratio);
  const double eps = GetEps(Gr);
  // Circular hollow sections are limited by epsilon squared in EN 1993-1-1. For k = 50 and a
  // strength of 355 the limit is 33.1, where plain epsilon would give 40.7.
  const double factor = EpsSquared ? eps * eps : eps;
  const std::string sym = EpsSquared ? "<*>e<-><2>" : "<*>e<->";
  // Limits are narrowed to float like the ratio, so both sides compare at the same precision. With
  // factors 9, 10 and 14 and a strength of 355 they are 7.32, 8.14 and 11.39, and a ratio of 8 is
  // class 2.
  const float L1 = static_cast<float>(k1 * factor);
  const float L2 = static_cast<float>(k2 * factor);
  const float L3 = static_cast<float>(k3 * factor);
  // Only the limit that decides the class is written; a slender element shows the class 3 limit it
  // exceeds.
  auto within = [&](int k, float L, const char* words) {
    Text += " <= " + std::to_string(k) + sym + " (" + LimitText(L) + "): " + words;
  };
  // A ratio that is not a number falls into class 1, as the comparison does.
  if (!(ratio > L1)) {
    within(k1, L1, "Class 1, plastic");
    return sePlastic;
  }
  if (ratio <= L2) {
    within(k2, L2, "Class 2, compact");
    return seCompact;
  }
  if (ratio <= L3) {
    within(k3, L3, "Class 3, semi-compact");
    return seSemiCompact;
  }
  Text += " > " + std::to_string(k3) + sym + " (" + LimitText(L3) + "): Class 4, slender";
  return seSlender;
}

float TStlSection::WebLimitError(TStlGrade Gr, const char* Code) {
  ShowErrorBox("Error", std::string("Internal error ") + Code);
  // Gives the caller a finite, low limit to carry on with after the message, about 7.3 for a
  // strength of 355.
  return 9 * GetEps(Gr);
}
