#pragma once
// The input record of one steel beam design (TBeamSteelData) and the
// program-wide record new designs start from (DefaultBeamSteelData), with the
// end restraint codes and their descriptions.

#include <array>
#include <string>

#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "platform/string_list.h"
#include "sections/steel_tables.h"

// End restraint codes 1 to 7 (A to G); code 0 shows "?".
constexpr int RestraintCodeCount = 8;
constexpr int DefaultRestraintCode = 5;
extern const char RestraintCodeLetters[RestraintCodeCount + 1];  // "?ABCDEFG"

// A code outside 1..7 is taken as 5. Destab chooses the destabilising text.
std::string RestraintConditionText(int Code, bool WithLetter, bool Destab);
// The code of a letter "A".."G"; -1 for any other character.
int RestraintCodeOfLetter(char Letter);

class TBeamSteelData {
public:
  TBeamSteelData();
  ~TBeamSteelData() = default;
  TBeamSteelData(const TBeamSteelData&) = delete;
  TBeamSteelData& operator=(const TBeamSteelData&) = delete;

  // Every input (not the owner's id) of another record.
  void Assign(const TBeamSteelData& Src);
  // This record becomes the program-wide default, and the reverse; the
  // notes stay with their beam.
  void MakeDefault() const;
  void CopyDefaults();

  // Sizes a file gave that are none: the beam is not designed on them.
  TUnreadSizes Unread;

  int StlSecIdx() const { return fStlSecIdx; }
  void SetStlSecIdx(int Value) { fStlSecIdx = Value; }
  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }
  int NoOfSecs() const { return Multi + 1; }
  // 1 to 3; anything else is ignored.
  void SetNoOfSecs(int n) {
    if (n >= 1 && n <= 3) Multi = n - 1;
  }

  bool AutoAddMultiSecNote = false;
  TC1source C1Source = c1TakeAs1;
  std::array<float, 6> C1Value{1, 1, 1, 1, 1, 1};
  std::string CantR1EffLXP, CantR2EffLXP;
  std::string CantR1MaxDefXP, CantR2MaxDefXP;
  // Effective length of the bottom flange where the span hogs, m; blank:
  // free between the supports.
  std::string LTBLengthBottomXP;
  bool Destab = false;
  TBFExposure Exposure = BFOmit;
  int FlagIf = 0;
  int MaxW = 0, MinW = 0;
  int Multi = 0;
  platform::TStringList Notes;
  bool PrintFullPbCalc = false;
  TRestraintConditions RestCond = srcNone;
  std::array<std::string, 7> RestXP;
  std::array<int, 3> RSup{0, DefaultRestraintCode, DefaultRestraintCode};  // [1], [2] used
  std::array<int, 3> SBL{};                                                // [1], [2] used, mm
  bool ShowDetails = true;
  std::string SpanEffLXP;
  std::string SpanMaxDefXP;
  TStlOrder SSort = soCheck;
  TStlGrade StlGrade = S275;
  TStlTable Table = Table3;
  std::string UserEffLXP;
  std::string UseWhat;
  bool WebCheckR1 = true, WebCheckR2 = true;

private:
  int fStlSecIdx = -1;
  int fId = 0;
};

// Made on first use with the program's starting values.
TBeamSteelData& DefaultBeamSteelData();
// Grade from the settings, "BC", by weight, codes 5, details, flag 99.
void ResetDefaultBeamSteelData();
// Back to the starting values (tests, program end).
void RecreateDefaultBeamSteelData();
