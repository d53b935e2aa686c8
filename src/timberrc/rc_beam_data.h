#pragma once
// TBeamRCData, what the user gives for the reinforced-concrete design of one
// beam: the rectangular section, concrete class, exposure and cover, tension
// bars (one or two sizes), compression bars, links, bearing length and notes.
// The design writes the bar counts and links it chooses back into it, so the
// record also holds the reinforcement last chosen.

#include <optional>
#include <string>

#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "platform/string_list.h"

class TBeamRCData {
public:
  TBeamRCData();
  TBeamRCData(const TBeamRCData&) = delete;
  TBeamRCData& operator=(const TBeamRCData&) = delete;

  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }

  // Copies the inputs; not the id, the track number, LinksReqd or the notes.
  void Assign(const TBeamRCData* S);
  void CopyDefaults();
  void MakeDefault();

  // One bar, mm2.
  float TensBar1Area() const;
  float TensBar2Area() const;
  float CompBarArea() const;
  float TensBarTotArea() const;
  std::string TensBar1Name() const { return "H" + std::to_string(TensBarDiam1); }
  std::string TensBar2Name() const { return "H" + std::to_string(TensBarDiam2); }
  std::string CompBarName() const { return "H" + std::to_string(CompBarDiam); }
  // "3 No H16 + 2 No H12".
  std::string TensBarDesc() const;
  std::string CompBarDesc() const;
  // "300 x 400".
  std::string MembSizeStr() const;
  float ConcFck() const;
  // The class not taken as it was given, else the class held; a stray grade
  // beyond C40/50 reads as C20/25 and is made so. What the file keeps.
  std::string ConcGradeName();
  // The class as a sheet, caption, QA line or the editor shows it: one not
  // taken bounded as a received text is (UnreadSizeShown), since it may be of
  // any length. Plain text: a sheet line takes it through SheetText.
  std::string ConcGradeShown();
  std::string ConcGradeNameOf() const;
  // C16/20 to C40/50 by name; any other text is kept as not taken (ConcGrade
  // set to C20/25, never designed with) and gives false.
  bool SetConcGradeName(const std::string& Name);
  // "class "C60/75" is not one this design takes ..." with the reason, or
  // empty when the class is taken.
  std::string ConcGradeRefusal() const;
  std::string ExposureDesc() const;
  // Nominal cover for durability (BS 8500 Table A.4, deviation included), mm;
  // -1 when the grade cannot protect the steel in the exposure class.
  int MinCover() const;

  int BearLen = 0;
  int Breadth = 0;
  int CompBarCount = 0;
  int CompBarDiam = 0;
  TConcGrade ConcGrade = C1620;
  // A class named that the design does not take, kept byte for byte to be
  // saved back as given (shown through ConcGradeShown): a beam holding one
  // is refused, never designed as another class.
  std::optional<std::string> ConcGradeNotTaken;
  int Cover = 0;
  int dComp = 0;
  int dTens = 0;
  std::string Exposure;
  int Height = 0;
  bool IsMinor = false;
  bool LinksAlways = false;
  int LinkDiam = 0;
  int LinkSpacing = 0;
  bool LinksReqd = false;
  platform::TStringList Notes;
  int TensBarCount1 = 0;
  int TensBarCount2 = 0;
  int TensBarDiam1 = 0;
  int TensBarDiam2 = 0;
  bool TwoBarSizes = false;
  // Sizes a file gave that are no whole number: the design is refused.
  TUnreadSizes Unread;

private:
  struct DefaultTag {};
  explicit TBeamRCData(DefaultTag);
  friend TBeamRCData& DefaultRCBeamData();
  int fId = 0;
  int TrackId = 0;
};

// The program-wide record new beams copy.
TBeamRCData& DefaultRCBeamData();
// Puts the default record back to its start-up values (tests, new session).
void ResetDefaultRCBeamData();
