#pragma once
// The input records of the two column items: what the user enters about the
// member itself, kept apart from its load list. TBaseColData holds what both
// kinds share, TColumnData is the steel stanchion's record and TTimPostData
// the timber post's. Each kind has one program-wide default record, made on
// first use.

#include <string>

#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "model/steel_kinds.h"
#include "platform/string_list.h"
#include "sections/steel_tables.h"
#include "sections/timber_grades.h"

// The longest column or post, and the longest length above it, that the
// editors take and a file may give (m).
constexpr double MaxColumnLengthm = 100;
// The C1 factor the editor offers, and a file may give.
constexpr float MinC1Factor = 1.0f;
constexpr float MaxC1Factor = 3.0f;

class TBaseColData {
public:
  TBaseColData() = default;
  virtual ~TBaseColData() = default;
  TBaseColData(const TBaseColData&) = delete;
  TBaseColData& operator=(const TBaseColData&) = delete;

  // ---- Properties held here
  const std::string& BaseConcGradeName() const { return fBaseConcGradeName; }
  void SetBaseConcGradeName(const std::string& Value) { fBaseConcGradeName = Value; }
  float C1Factor() const { return fC1Factor; }
  void SetC1Factor(float Value) { fC1Factor = Value; }
  int FlagIf() const { return fFlagIf; }
  void SetFlagIf(int Value) { fFlagIf = Value; }
  bool ShowDetails() const { return fShowDetails; }
  void SetShowDetails(bool Value) { fShowDetails = Value; }
  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }
  bool DeadLive() const { return true; }
  // A flag percentage above 0 asks for flagging.
  bool FlagSet() const { return fFlagIf > 0; }

  // ---- Virtual operations. The steel and base-plate accessors belong to the
  // steel record only: on any other record they throw std::logic_error.
  virtual bool Base() const;
  virtual int BaseB() const;
  virtual int BaseD() const;
  virtual int Basefck() const;
  virtual int BaseMinB() const;
  virtual int BaseMinD() const;
  virtual float BaseMinT() const;
  virtual int BaseT() const;
  virtual bool IsSteel() const { return false; }
  virtual bool IsTimber() const { return false; }
  virtual TStlGrade StlGrade() const;
  virtual int StlSecIdx() const;
  virtual TStlOrder StlSort() const;
  virtual std::string UseWhat() const;
  virtual void SetBase(bool Value);
  virtual void SetBaseB(int Value);
  virtual void SetBaseD(int Value);
  virtual void SetBasefck(int Value);
  virtual void SetBaseMinB(int Value);
  virtual void SetBaseMinD(int Value);
  virtual void SetBaseMinT(float Value);
  virtual void SetBaseT(int Value);
  virtual void SetStlGrade(TStlGrade Value);
  virtual void SetStlSecIdx(int Value);
  virtual void SetStlSort(TStlOrder Value);
  virtual void SetUseWhat(const std::string& Value);
  // Copies FlagIf, ShowDetails and the notes (not Id, C1Factor or the
  // concrete grade name); nothing when Source is null.
  void Assign(const TBaseColData* Source);
  // The same without the notes; each kind copies its own settings too.
  virtual void AssignSettings(const TBaseColData* Source);
  // The program-wide default record of the same kind.
  virtual TBaseColData& DefaultRecord() = 0;
  // Assign from the default record.
  void CopyDefault() { Assign(&DefaultRecord()); }
  // The default record takes this record's values, less its notes.
  void MakeDefault();

  platform::TStringList Notes;
  // A length or factor a file gave that the check cannot take (the length,
  // the length above, the stanchion's C1): kept as given, and the member is
  // not checked on it until the editor gives one. Copied with the item,
  // never into the defaults.
  TUnreadSizes UnreadInputs;

protected:
  bool fDeadLive = false;
  int fFlagIf = 0;
  int fId = 0;
  bool fIsSteel = false;
  bool fIsTimber = false;
  bool fShowDetails = false;
  std::string fBaseConcGradeName;
  float fC1Factor = 0;
};

// The steel stanchion's record.
class TColumnData : public TBaseColData {
public:
  // StlSecIdx starts at the default column section, ShowDetails True.
  TColumnData();

  bool Base() const override { return fBase; }
  int BaseB() const override { return fBaseB; }
  int BaseD() const override { return fBaseD; }
  int Basefck() const override { return fBasefck; }
  int BaseMinB() const override { return fBaseMinB; }
  int BaseMinD() const override { return fBaseMinD; }
  float BaseMinT() const override { return fBaseMinT; }
  int BaseT() const override { return fBaseT; }
  bool IsSteel() const override { return true; }
  TStlGrade StlGrade() const override { return fStlGrade; }
  int StlSecIdx() const override { return fStlSecIdx; }
  TStlOrder StlSort() const override { return fStlSort; }
  std::string UseWhat() const override { return fUseWhat; }
  void SetBase(bool Value) override { fBase = Value; }
  void SetBaseB(int Value) override { fBaseB = Value; }
  void SetBaseD(int Value) override { fBaseD = Value; }
  void SetBasefck(int Value) override { fBasefck = Value; }
  void SetBaseMinB(int Value) override { fBaseMinB = Value; }
  void SetBaseMinD(int Value) override { fBaseMinD = Value; }
  void SetBaseMinT(float Value) override { fBaseMinT = Value; }
  void SetBaseT(int Value) override { fBaseT = Value; }
  void SetStlGrade(TStlGrade Value) override { fStlGrade = Value; }
  void SetStlSecIdx(int Value) override { fStlSecIdx = Value; }
  void SetStlSort(TStlOrder Value) override { fStlSort = Value; }
  void SetUseWhat(const std::string& Value) override { fUseWhat = Value; }
  // The shared part, then (from a steel record only) the steel fields,
  // notes, C1Factor and the concrete under the plate.
  void AssignSettings(const TBaseColData* Source) override;
  TBaseColData& DefaultRecord() override;

  float BaseFactor = 0;
  TConcGrade Basefcu = C1620;
  // Base plate sizes a file gave that are none: the base is not designed on
  // them. Copied with the item, never into the defaults.
  TUnreadSizes Unread;

private:
  bool fBase = false;
  int fBaseB = 0;
  int fBaseD = 0;
  int fBaseT = 0;
  int fBasefck = 0;
  int fBaseMinB = 0;
  int fBaseMinD = 0;
  float fBaseMinT = 0;
  TStlGrade fStlGrade = S235;
  int fStlSecIdx = 0;
  TStlOrder fStlSort = soCheck;
  std::string fUseWhat;
};

// The timber post's record.
class TTimPostData : public TBaseColData {
public:
  // TimLLDur starts as tldLong.
  TTimPostData();

  bool IsTimber() const override { return true; }
  // The shared part, then (from a timber record only) the timber fields.
  void AssignSettings(const TBaseColData* Source) override;
  TBaseColData& DefaultRecord() override;

  const std::string& TimbXP() const { return fTimbXP; }
  void SetTimbXP(const std::string& Value) { fTimbXP = Value; }
  const std::string& TimdXP() const { return fTimdXP; }
  void SetTimdXP(const std::string& Value) { fTimdXP = Value; }
  int TimGradeNo() const { return fTimGradeNo; }
  void SetTimGradeNo(int Value) { fTimGradeNo = Value; }
  int TimK3idx() const { return fTimK3idx; }
  void SetTimK3idx(int Value) { fTimK3idx = Value; }
  int TimMembers() const { return fTimMembers; }
  void SetTimMembers(int Value) { fTimMembers = Value; }
  bool TimLoadSharing() const { return fTimLoadSharing; }
  void SetTimLoadSharing(bool Value) { fTimLoadSharing = Value; }
  TTimLoadDur TimLLDur() const { return fTimLLDur; }
  void SetTimLLDur(TTimLoadDur Value) { fTimLLDur = Value; }
  TTimServClass TimWet() const { return fTimWet; }
  void SetTimWet(TTimServClass Value) { fTimWet = Value; }
  // The compression edge held along its length (a stud in a sheathed wall):
  // no lateral torsional buckling. Not held unless the user says so.
  bool TimLTBHeld() const { return fTimLTBHeld; }
  void SetTimLTBHeld(bool Value) { fTimLTBHeld = Value; }
  // The effective length for lateral torsional buckling, typed as the
  // effective lengths are ("0.9L", "2.16 m"); empty stands for the member
  // length, the longest Table 6.1 gives a member held at both ends.
  const std::string& TimLTBLenXP() const { return fTimLTBLenXP; }
  void SetTimLTBLenXP(const std::string& Value) { fTimLTBLenXP = Value; }
  // The grade of the sole plate and head binder by name; empty stands for
  // the weakest in compression across the grain of the grade table.
  const std::string& TimPlateGrade() const { return fTimPlateGrade; }
  void SetTimPlateGrade(const std::string& Value) { fTimPlateGrade = Value; }

private:
  std::string fTimbXP;
  std::string fTimdXP;
  int fTimGradeNo = 0;
  int fTimK3idx = 0;
  int fTimMembers = 0;
  bool fTimLoadSharing = false;
  TTimLoadDur fTimLLDur = tldLong;
  TTimServClass fTimWet = TimSC1;
  bool fTimLTBHeld = false;
  std::string fTimLTBLenXP;
  std::string fTimPlateGrade;
};

// The default steel record: made on first use with UseWhat "BC", S355, the
// default column section, order by weight and ShowDetails.
TColumnData& DefaultColumnData();
// The steel grade the user setup names for new designs.
TStlGrade SetupSteelGrade();
// Puts back UseWhat "BC", the program's default steel grade, order by weight
// and ShowDetails on the default steel record (new project, close, start-up).
void ResetDefaultColumnData();
void FreeDefaultColumnData();
// The default timber record: made on first use with 100 x 100, one member and ShowDetails.
TTimPostData& DefTimPostData();
void FreeDefTimPostData();
