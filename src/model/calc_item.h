#pragma once
// TCalcItem, the base of every item designed by calculation (beams,
// stanchions, posts, stand-alone splices, and the steel, timber and concrete
// designs a beam owns); the simple-connection input record; and the routines
// through which one item reaches another's data. Those ask the main window by
// message, so that no item holds a pointer to another.

#include <cstdint>
#include <string>

#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "platform/string_list.h"

class TBeamLoadList;
class TBeamSteelData;
class TBeamTimberData;
class TBeamRCData;
class TBaseStlSection;

class TCalcItem : public TBaseItem {
public:
  using TBaseItem::TBaseItem;

  // ---- Virtual operations, continuing the slot order

  virtual bool Calc(bool /*CheckAll*/) { return true; }
  virtual void SetStlGrade(TStlGrade /*Gr*/) {}
  // Puts reaction ReactNo (1 or 2) by load category into TDV; the base sets
  // every category from duDead to duTotal to 0.
  virtual void FillReacts(int ReactNo, TDurValueArray& TDV);
  virtual std::string ExtSectName() { return ""; }
  virtual std::string ExtSectNameTagged() { return ""; }
  // "Member fails: Bending, shear and deflection"; empty when nothing failed.
  virtual std::string FailMsg(int Op);
  virtual TStlGrade GetStlGrade() { return S275; }
  // The grade is a text a file gave that is none of the program's: what
  // GetStlGrade answers only stands in for it.
  virtual bool StlGradeKept() const { return false; }
  virtual float NetWidth() { return 0; }
  virtual float OAWidth() { return 0; }
  virtual float OWkgm() { return 0; }
  virtual bool Recalc(bool /*CheckAll*/) { return false; }
  virtual std::string ShortSectName() { return ""; }
  virtual void RCDesign() {}
  virtual void StlCheck() {}
  virtual void StlDesign() {}
  virtual void TimDesign() {}

  void AddQALines(platform::TStringList& /*ts*/) override {}

  TStlGrade StlGrade() { return GetStlGrade(); }

  // ---- Fail and flag modes

  void AddFailMode(TFailMode fm) { FailModes.Include(fm); }
  void AddFlagMode(TFailMode fm) { FlagModes.Include(fm); }
  void ZapFailModes() {
    FailModes.Clear();
    FlagModes.Clear();
  }
  bool MemberFails() const { return !FailModes.Empty(); }
  // Hides the base's field of the same name.
  bool MemberOK() const { return FailModes.Empty(); }
  bool MemberFlagged() const { return !FlagModes.Empty(); }
  // "Bending and shear exceed 90% of allowable values"; empty when nothing was flagged.
  std::string FlagMsg(int FlagPC) const;

  TFailModes FailModes;
  TFailModes FlagModes;
  ABlock CBV;
};

// The texts of the modes in ordinal order, joined by ", ", the last ", "
// turned into " and", the first letter made upper case.
std::string FailModesText(TFailModes Modes);

// ---- Simple connection input

struct BoltBlock {
  std::uint16_t No = 2;
  std::uint16_t Diam = 20;
  std::uint16_t Pitch = 70;
  TBoltGrade Grade = bg88;
};

class TConnData {
public:
  TConnData() = default;
  TConnData(const TConnData&) = delete;
  TConnData& operator=(const TConnData&) = delete;

  // Copies every field; the notes as text, so each record keeps its own list.
  void Assign(const TConnData& Src);
  // "10.9" or "8.8"; a grade text kept as given when it is neither.
  std::string BoltGradeName() const {
    return !BoltGradeUnread.empty() ? BoltGradeUnread : Bolt.Grade == bg109 ? "10.9" : "8.8";
  }

  TItemTypes What = Nul;
  int BeamNo = 0;
  std::string SupportedSecName;
  TStlGrade SupportedSecGrade = S235;
  int SupportNo = 0;
  std::string SupportSecName;
  TStlGrade SupportSecGrade = S235;
  std::uint16_t ReactNo = 1;
  TConnTo ConnTo = cnBeamWeb;
  float ConnLoad = 0;
  // The load as typed when it is no force ("abc", "40 kN/m"): the connection
  // is refused on it, and it is kept so, never as 0. Empty otherwise.
  std::string ConnLoadUnread;
  // A grade text none of the program's ("4.6", "S460"), kept as given: the
  // connection is refused on it, never designed as another grade. Empty otherwise.
  std::string SupportedSecGradeUnread;
  std::string SupportSecGradeUnread;
  std::string BoltGradeUnread;
  // Lengths and the bolt count as a file gave them when they were no length,
  // or none the program reads: the connection is refused on them, and they
  // are written back as given until the user gives the field.
  TUnreadSizes Unread;
  std::string Location;
  BoltBlock Bolt;
  int EndCl = 10;
  int TopCl = 50;
  int NL = 0;
  int NDT = 0;
  int NDB = 0;
  int PlateLen = 170;
  int PlateWid = 0;
  int PlateThk = 8;
  int WeldSize = 8;
  int Offset = 50;
  bool ShowDetails = false;
  bool ShowLocOnDwg = false;
  platform::TStringList Notes;
  TConnPrintOp PrintOp = cpRHBeam;
};

// ---- Look-ups by message (the item number goes in the first parameter)

// Nul when there is no such item. A negative ItemId raises platform::ERangeError.
TItemTypes GetItemType(int ItemId);
// nullptr when there is no such item. A negative ItemId raises platform::ERangeError.
TBaseItem* GetItemObject(int ItemId);
// The beam's span in m; 0 when none. A negative ItemId raises platform::ERangeError.
float GetItemSpan(int ItemId);
// These show "Could not find ... for item " + ItemId when the answer is missing.
TBeamLoadList* GetItemBeamLoads(int ItemId);
TBeamLoadList* FetchBeamLoads(int ItemId);
TBeamSteelData* FetchBeamSteelData(int ItemId);
TBeamTimberData* FetchTimberBeamData(int ItemId);
TBeamRCData* FetchRCData(int ItemId);
int FetchNoOfSecs(int ItemId);
// nullptr when the item uses none. A negative ItemId raises platform::ERangeError.
TBaseStlSection* FetchStlSection(int ItemId);
// Answer 0 gives S235, 2 gives S355, anything else S275.
TStlGrade FetchStlGrade(int ItemId);
// What an item answers for its grade when that is a text none of the
// program's (StlGradeKept).
constexpr long StlGradeKeptAnswer = 3;
// The item's grade into Grade; false when the item's grade is kept as a text
// none of the program's, which no design may take as another.
bool FetchKnownStlGrade(int ItemId, TStlGrade& Grade);

// The value of a reaction reference "#" + item number + "R" + 1 or 2,
// optionally followed by "D" (dead), "L" (live), "P" (the live parts that press
// the support down) or "U" (those that lift it). A malformed reference gets
// "?" put in front and gives 0; an item without that reaction gives NaN.
float ReactionRefValue(std::string& Ref);
// The item a text brings forward from: n for one that begins "#n" and then
// "R" or "r"; 0 for any other text.
int ReactionRefItem(const std::string& Text);
