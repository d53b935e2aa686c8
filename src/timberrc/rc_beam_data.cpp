/*
 * Keeps the reinforced-concrete inputs of one beam in step with a shared default record, and
 * derives bar areas, descriptions, strengths and minimum cover from them. Each new record copies
 * the default through CopyDefaults, and MakeDefault copies a record back over it. Both go through
 * Assign, so a field that Assign leaves out does not travel either way. The concrete class sits in
 * two fields that SetConcGradeName sets together: a name it does not know is kept as text while
 * the grade falls back to C20/25.
 */
#include "timberrc/rc_beam_data.h"

#include <charconv>
#include <cmath>
#include <random>

namespace {

constexpr double Pi = 3.14159265358979323846;

// H16 gives pi x 16 x 16 / 4 = 201.06 mm2. Pi comes first, so the product is worked in double and
// a large diameter cannot overflow an int.
float BarArea(int Diam) { return static_cast<float>(Pi * Diam * Diam / 4.0); }

void SetStartValues(TBeamRCData& D) {
  D.BearLen = 200;
  D.Breadth = 300;
  D.Height = 400;
  D.dTens = 330;
  D.dComp = 0;
  D.ConcGrade = C2530;
  D.ConcGradeNotTaken.reset();
  D.CompBarCount = 0;
  D.CompBarDiam = 12;
  D.TensBarCount1 = 1;
  D.TensBarDiam1 = 16;
  D.TensBarCount2 = 0;
  D.TensBarDiam2 = 0;
  D.TwoBarSizes = false;
  D.LinksAlways = false;
  D.LinkDiam = 8;
  D.LinkSpacing = 0;
  D.IsMinor = false;
  D.Cover = 50;
  D.Exposure = "XC2";
  D.Notes.Clear();
}

// One generator, seeded at the first call, serves every record. The draw is 0 to 99 inclusive, so
// two records can hold the same number.
int DrawTrackId() {
  static std::mt19937 gen(std::random_device{}());
  return std::uniform_int_distribution<int>(0, 99)(gen);
}

}  // namespace

// Builds the default record without CopyDefaults, which would call DefaultRCBeamData while its own
// static was still being initialised.
TBeamRCData::TBeamRCData(DefaultTag) { SetStartValues(*this); }

TBeamRCData::TBeamRCData() : TrackId(DrawTrackId()) { CopyDefaults(); }

TBeamRCData& DefaultRCBeamData() {
  static TBeamRCData d{TBeamRCData::DefaultTag{}};
  return d;
}

void ResetDefaultRCBeamData() { SetStartValues(DefaultRCBeamData()); }

// Null or the record itself leaves everything as it was.
void TBeamRCData::Assign(const TBeamRCData* S) {
  if (!S || S == this) return;
  BearLen = S->BearLen;
  Breadth = S->Breadth;
  Height = S->Height;
  ConcGrade = S->ConcGrade;
  ConcGradeNotTaken = S->ConcGradeNotTaken;
  dComp = S->dComp;
  dTens = S->dTens;
  CompBarCount = S->CompBarCount;
  CompBarDiam = S->CompBarDiam;
  TensBarCount1 = S->TensBarCount1;
  TensBarDiam1 = S->TensBarDiam1;
  TensBarCount2 = S->TensBarCount2;
  TensBarDiam2 = S->TensBarDiam2;
  TwoBarSizes = S->TwoBarSizes;
  LinksAlways = S->LinksAlways;
  LinkDiam = S->LinkDiam;
  LinkSpacing = S->LinkSpacing;
  Unread = S->Unread;
  IsMinor = S->IsMinor;
  Cover = S->Cover;
  Exposure = S->Exposure;
}

void TBeamRCData::CopyDefaults() {
  Assign(&DefaultRCBeamData());
  Notes.Clear();
}

void TBeamRCData::MakeDefault() {
  TBeamRCData& d = DefaultRCBeamData();
  d.Assign(this);
  d.Notes.Clear();
  // A new beam starts from sizes, never from the texts the last one's file held.
  d.Unread.Clear();
}

float TBeamRCData::TensBar1Area() const { return BarArea(TensBarDiam1); }
float TBeamRCData::TensBar2Area() const { return BarArea(TensBarDiam2); }
float TBeamRCData::CompBarArea() const { return BarArea(CompBarDiam); }

// 3 H16 and 2 H12 give 3 x 201.06 + 2 x 113.10 = 829.4 mm2. A count of 0 drops its size whatever
// the diameter.
float TBeamRCData::TensBarTotArea() const {
  return static_cast<float>(TensBarCount1) * TensBar1Area() +
         static_cast<float>(TensBarCount2) * TensBar2Area();
}

std::string TBeamRCData::TensBarDesc() const {
  std::string s = std::to_string(TensBarCount1) + " No H" + std::to_string(TensBarDiam1);
  if (TensBarCount2 > 0) s += " + " + std::to_string(TensBarCount2) + " No H" + std::to_string(TensBarDiam2);
  return s;
}

std::string TBeamRCData::CompBarDesc() const {
  return std::to_string(CompBarCount) + " No H" + std::to_string(CompBarDiam);
}

std::string TBeamRCData::MembSizeStr() const {
  return std::to_string(Breadth) + " x " + std::to_string(Height);
}

float TBeamRCData::ConcFck() const {
  switch (ConcGrade) {
    case C1620:
      return 16;
    case C2530:
      return 25;
    case C2835:
      return 28;
    case C3037:
      return 30;
    case C3240:
      return 32;
    case C3545:
      return 35;
    case C4050:
      return 40;
    default:
      return 20;
  }
}

std::string TBeamRCData::ConcGradeNameOf() const {
  switch (ConcGrade) {
    case C1620:
      return "C16/20";
    case C2530:
      return "C25/30";
    case C2835:
      return "C28/35";
    case C3037:
      return "C30/37";
    case C3240:
      return "C32/40";
    case C3545:
      return "C35/45";
    case C4050:
      return "C40/50";
    default:
      return "C20/25";
  }
}

std::string TBeamRCData::ConcGradeName() {
  if (ConcGradeNotTaken) return *ConcGradeNotTaken;
  if (ConcGrade > C4050) ConcGrade = C2025;
  return ConcGradeNameOf();
}

bool TBeamRCData::SetConcGradeName(const std::string& Name) {
  static const char* const names[] = {"C16/20", "C20/25", "C25/30", "C28/35",
                                      "C30/37", "C32/40", "C35/45", "C40/50"};
  // The position in the list is added to C1620, so the names must stay in the order of TConcGrade:
  // "C25/30" is at 2 and gives C2530.
  for (int i = 0; i < 8; ++i)
    if (Name == names[i]) {
      ConcGrade = static_cast<TConcGrade>(C1620 + i);
      ConcGradeNotTaken.reset();
      return true;
    }
  ConcGrade = C2025;
  ConcGradeNotTaken = Name;
  return false;
}

std::string TBeamRCData::ConcGradeShown() {
  return ConcGradeNotTaken ? UnreadSizeShown(*ConcGradeNotTaken) : ConcGradeName();
}

std::string TBeamRCData::ConcGradeRefusal() const {
  if (!ConcGradeNotTaken) return {};
  const std::string& name = *ConcGradeNotTaken;
  std::string r = "class \"" + UnreadSizeShown(name) + "\" is not one this design takes (C16/20 to C40/50)";
  // Above C50/60 the rules themselves change, which is worth telling.
  // Read with from_chars: a received name may hold any digits, and a number
  // out of an int's range must not be read at all.
  int fck = 0, cube = 0;
  const char* p = name.data();
  const char* end = p + name.size();
  // The whole name must read as C, a number, a slash and a number. "C60/75" passes; "C60" and
  // "C60/75x" do not and get the plain refusal.
  bool named = p != end && *p == 'C';
  if (named) {
    const auto a = std::from_chars(p + 1, end, fck);
    named = a.ec == std::errc() && a.ptr != end && *a.ptr == '/';
    if (named) {
      const auto b = std::from_chars(a.ptr + 1, end, cube);
      named = b.ec == std::errc() && b.ptr == end;
    }
  }
  if (named && fck > 50 && fck <= 200)
    r += "; it is above C50/60, where the rectangular stress block (lambda = 0.8, eta = 1), eps_cu = 3.5 per "
         "mille and f_ctm = 0.30 f_ck^(2/3) of this design no longer hold";
  return r;
}

std::string TBeamRCData::ExposureDesc() const {
  if (Exposure == "XC1") return "dry or permanently wet, internal low humidity";
  if (Exposure == "XC2") return "wet, rarely dry, many foundations";
  if (Exposure == "XC3") return " moderate humidity, internal or external sheltered";
  if (Exposure == "XC4") return "cyclic wet or dry";
  return "Unknown";
}

int TBeamRCData::MinCover() const {
  // Turns the grade into a column: 0 up to C20/25, 1 for C25/30, 2 for C28/35, 4 for C40/50 and 3
  // for the grades between.
  const int g = ConcGrade <= C2025   ? 0
                : ConcGrade == C2530 ? 1
                : ConcGrade == C2835 ? 2
                : ConcGrade == C4050 ? 4
                                     : 3;
  // Reinforced concrete in XC1 needs C20/25 at least.
  if (Exposure == "XC1") return ConcGrade < C2025 ? -1 : 25;
  if (Exposure == "XC2") return g == 0 ? -1 : 35;
  if (Exposure == "XC3" || Exposure == "XC4") {
    // C30/37 is column 3 and so needs 35 mm in XC3 or XC4; column 0 is refused.
    static const int t[] = {-1, 45, 40, 35, 30};
    return t[g];
  }
  // An exposure class not named above gives the same -1 as a grade that is too weak.
  return -1;
}
