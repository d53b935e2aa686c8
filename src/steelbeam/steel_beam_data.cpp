/*
 * Keeps one shared set of default steel beam settings and seeds each default-constructed beam from
 * it, and turns restraint codes into letters and descriptive text. The shared set is built on
 * first request, and a beam can push its own settings back into it for later beams to start from.
 * Full copies run through Assign, after which the callers clear what belongs to one beam only,
 * such as its notes.
 */
#include "steelbeam/steel_beam_data.h"

#include <memory>

#include "core/config.h"
#include "core/str_utils.h"
#include "sections/steel_catalogue.h"

// Indexed by restraint code: 1 is A and 7 is G, while the question mark fills slot 0, which is no
// valid code.
const char RestraintCodeLetters[RestraintCodeCount + 1] = "?ABCDEFG";

namespace {

// Effective length descriptions for normal loading, in the same code order as the letters; slot 0
// is a blank filler.
const char* const NormalText[8] = {
    "",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges fully restrained "
    "against rotation on plan (0.7L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Compression flange fully "
    "restrained against rotation on plan (0.75L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges partially restrained "
    "against rotation on plan (0.8L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Compression flange partially "
    "restrained against rotation on plan (0.85L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges free to rotate on "
    "plan (1.0L)",
    "Compression flange laterally unrestrained; both flanges free to rotate on plan. Partial torsional "
    "restraint by fixing of bottom flange to support (1.0L+2D)",
    "Compression flange laterally unrestrained; both flanges free to rotate on plan. Partial torsional "
    "restraint by dead bearing of bottom flange to support (1.2L+2D)"};

// Must stay in step with NormalText, since one code indexes both. Each length factor is higher
// here: code 1 goes from 0.7L to 0.85L.
const char* const DestabText[8] = {
    "",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges fully restrained "
    "against rotation on plan (0.85L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Compression flange fully "
    "restrained against rotation on plan (0.9L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges partially restrained "
    "against rotation on plan (0.95L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Compression flange partially "
    "restrained against rotation on plan (1.0L)",
    "Compression flange laterally restrained. Nominal torsional restraint. Both flanges free to rotate on "
    "plan (1.2L)",
    "Compression flange laterally unrestrained; both flanges free to rotate on plan. Partial torsional "
    "restraint by fixing of bottom flange to support (1.2L+2D)",
    "Compression flange laterally unrestrained; both flanges free to rotate on plan. Partial torsional "
    "restraint by dead bearing of bottom flange to support (1.4L+2D)"};

std::unique_ptr<TBeamSteelData>& DefaultSlot() {
  static std::unique_ptr<TBeamSteelData> slot;
  return slot;
}

// True only while the shared defaults are being constructed. Without it the constructor would ask
// for defaults that do not exist yet and recurse without end.
bool building = false;

void SetStartingValues(TBeamSteelData& d) {
  d.AutoAddMultiSecNote = true;
  d.CantR1EffLXP = d.CantR2EffLXP = "2.5L";
  d.CantR1MaxDefXP = d.CantR2MaxDefXP = "L/180";
  d.FlagIf = 99;
  d.StlGrade = static_cast<TStlGrade>(DefaultSteelGrade);
  d.MaxW = 500;
  d.MinW = 0;
  d.RestCond = srcNone;
  d.RSup[1] = d.RSup[2] = DefaultRestraintCode;
  d.ShowDetails = true;
  d.SpanEffLXP = "1.0L";
  d.SpanMaxDefXP = "L/360";
  d.SSort = soWeight;
  d.UseWhat = "BC";
}

}  // namespace

std::string RestraintConditionText(int Code, bool WithLetter, bool Destab) {
  if (Code < 1 || Code > 7) Code = DefaultRestraintCode;
  const std::string text = Destab ? DestabText[Code] : NormalText[Code];
  if (!WithLetter) return text;
  return std::string(1, RestraintCodeLetters[Code]) + ": " + text;
}

// Matching is case-sensitive and starts at 1, so 'D' gives 4 while 'd' and '?' both give -1.
int RestraintCodeOfLetter(char Letter) {
  for (int c = 1; c <= 7; ++c)
    if (RestraintCodeLetters[c] == Letter) return c;
  return -1;
}

TBeamSteelData::TBeamSteelData() {
  if (!building) CopyDefaults();
  for (int e : {1, 2})
    if (RSup[e] == 0) RSup[e] = DefaultRestraintCode;
  // Set after the defaults are copied, so these two values win over whatever the shared set holds
  // for them.
  ShowDetails = true;
  fStlSecIdx = DefaultBeamSecIdx;
}

void TBeamSteelData::Assign(const TBeamSteelData& Src) {
  // Self-assignment must stop here, because the notes are cleared below before the source's are
  // read.
  if (&Src == this) return;
  AutoAddMultiSecNote = Src.AutoAddMultiSecNote;
  C1Source = Src.C1Source;
  C1Value = Src.C1Value;
  CantR1EffLXP = Src.CantR1EffLXP;
  CantR1MaxDefXP = Src.CantR1MaxDefXP;
  CantR2EffLXP = Src.CantR2EffLXP;
  CantR2MaxDefXP = Src.CantR2MaxDefXP;
  LTBLengthBottomXP = Src.LTBLengthBottomXP;
  Destab = Src.Destab;
  Exposure = Src.Exposure;
  FlagIf = Src.FlagIf;
  MaxW = Src.MaxW;
  MinW = Src.MinW;
  Multi = Src.Multi;
  PrintFullPbCalc = Src.PrintFullPbCalc;
  RestCond = Src.RestCond;
  RestXP = Src.RestXP;
  RSup = Src.RSup;
  SBL = Src.SBL;
  ShowDetails = Src.ShowDetails;
  SpanEffLXP = Src.SpanEffLXP;
  SpanMaxDefXP = Src.SpanMaxDefXP;
  SSort = Src.SSort;
  fStlSecIdx = Src.fStlSecIdx;
  StlGrade = Src.StlGrade;
  Table = Src.Table;
  UserEffLXP = Src.UserEffLXP;
  UseWhat = Src.UseWhat;
  WebCheckR1 = Src.WebCheckR1;
  WebCheckR2 = Src.WebCheckR2;
  Unread = Src.Unread;
  Notes.Clear();
  for (const std::string& l : Src.Notes.Lines()) Notes.Add(l);
}

void TBeamSteelData::MakeDefault() const {
  TBeamSteelData& d = DefaultBeamSteelData();
  // Assign would ignore a self-copy, but the clearing below would still wipe the defaults' own
  // fields.
  if (&d == this) return;
  d.Assign(*this);
  // A beam's notes are its own: a new beam must not print the last one's.
  d.Notes.Clear();
  d.AutoAddMultiSecNote = true;
  // So is the bottom flange's length: it was given for this span.
  d.LTBLengthBottomXP.clear();
  // A new beam starts from sizes, never from the texts this one's file held.
  d.Unread.Clear();
}

// Unlike the constructor, this keeps the section index and ShowDetails taken from the defaults.
void TBeamSteelData::CopyDefaults() {
  Assign(DefaultBeamSteelData());
  Notes.Clear();
}

TBeamSteelData& DefaultBeamSteelData() {
  auto& slot = DefaultSlot();
  if (!slot) {
    building = true;
    slot = std::make_unique<TBeamSteelData>();
    building = false;
    SetStartingValues(*slot);
  }
  return *slot;
}

// Restores just these settings in place, so references to the defaults stay valid; width limits,
// length and deflection expressions keep their current values.
void ResetDefaultBeamSteelData() {
  TBeamSteelData& d = DefaultBeamSteelData();
  d.StlGrade = static_cast<TStlGrade>(DefaultSteelGrade);
  d.UseWhat = "BC";
  d.SSort = soWeight;
  d.RSup[1] = d.RSup[2] = DefaultRestraintCode;
  d.ShowDetails = true;
  d.FlagIf = 99;
}

// Destroys the shared object, so references obtained earlier dangle. The next request builds a new
// one with all starting values.
void RecreateDefaultBeamSteelData() { DefaultSlot().reset(); }
