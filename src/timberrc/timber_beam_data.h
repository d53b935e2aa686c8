#pragma once
// The input record of one timber beam design (TBeamTimberData): sizes as
// expression texts, grade, flitch plate and bolts, service and load-duration
// classes, load sharing, deflection limits and notes; and the program-wide
// record every new timber design starts from.

#include <string>

#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "platform/string_list.h"
#include "sections/timber_grades.h"

enum TGlulamGrade { ggC16, ggC24, ggC30, ggGL24c, ggGL24h, ggGL28c, ggGL28h, ggGL32c, ggGL32h };
constexpr int GlulamGradeCount = 9;
extern const char* const GlulamGradeNames[GlulamGradeCount];

enum TLLClass { llDomestic, llOffice, llAssembly, llShop, llStorage, llTraffic1, llTraffic2, llRoof, llSnow };

class TBeamTimberData {
public:
  explicit TBeamTimberData(int xId = 0);
  TBeamTimberData(const TBeamTimberData&) = delete;
  TBeamTimberData& operator=(const TBeamTimberData&) = delete;

  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }

  // Every input but the id, FlagSet and the grade pointer, which is looked up
  // again from GradeNo. Laminations are kept sensible (5 x 45 mm at least).
  void Assign(const TBeamTimberData* Source);
  // The default takes this record but for its notes, which stay with their beam.
  void MakeDefault() const;
  // The default record's values, but never load sharing: a new design is
  // not load sharing until the user says so. CarriedOver then says which.
  void CopyDefaults();
  // By name; the glulam grade follows the name too when IsGlulam. A name the
  // grade table lacks gives its first grade.
  void SetGrade(const std::string& qGrade);
  std::string GradeName() const;
  static TGlulamGrade GlulamGradeIndex(const std::string& Name);
  // Name is a grade of the kind the beam is (glulam or solid), as written.
  bool GradeKnown(const std::string& Name) const;

  std::string bXP;
  std::string CantR1MaxDefXP, CantR2MaxDefXP;
  std::string dXP;
  int ENet = 0;
  int fBoltDiam = 0;
  int fBoltOffset = 0;
  std::string fbXP, fdXP;
  int FlagIf = 0;
  bool FlagSet = false;
  bool FlitchBoltsPaired = false;
  bool FlitchIsHardwood = false;
  bool Flitched = false;
  TGlulamGrade GlulamGrade = ggC16;
  int GlulamLamCt = 0;
  int GlulamLamThk = 0;
  TTimGrade* Grade = nullptr;  // in the program's grade table; not owned
  int GradeNo = 0;
  bool IsGlulam = false;
  int K3value = 0;
  TLLClass LLClass = llDomestic;
  bool LoadSharing = false;
  int Members = 0;
  platform::TStringList Notes;
  // Sizes a file gave that are no whole number: the design is refused.
  TUnreadSizes Unread;
  bool ShowDetails = true;
  std::string SpanMaxDefXP;
  TTimServClass Wet = TimSC1;
  TTimLoadDur LiveLoadDur = tldPerm;
  // Effective length for lateral torsional buckling in m; empty or 0 when the
  // compression edge is held along its length (k_crit = 1).
  std::string LTBLengthXP;
  // The same for the bottom edge, in compression under uplift; empty when it
  // is held as the top edge is (the length above serves both).
  std::string LTBLengthBottomXP;
  // What a new design took from the last timber beam worked out, where it
  // differs from the program's starting values, as the editor tells the
  // user; empty once the record holds data of its own (read, copied or
  // applied on the timber page). Never saved.
  std::string CarriedOver;

private:
  int fId = 0;
};

// Made on first use with the program's starting values.
TBeamTimberData& DefaultTimberBeamData();
// Back to the starting values (tests, program end).
void RecreateDefaultTimberBeamData();
