#pragma once
// The vocabulary every item, load and design shares: item and window kinds,
// load categories with their codes, combination equations,
// fail modes, the small input records, the project information record and the
// per-category value array. Ordinals start at 0 and are what messages, tables
// and TItemList::CreateItem use, so members must never be reordered.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/steel_kinds.h"

namespace platform {
class TStringList;
}

// A set of enumeration members held in 32 bits, as the program's sets are.
template <class E>
class TEnumSet {
public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  // Members with an ordinal of 32 or more do not fit and are ignored.
  constexpr void Include(E m) {
    if (Fits(m)) bits_ |= Bit(m);
  }
  constexpr void Exclude(E m) {
    if (Fits(m)) bits_ &= ~Bit(m);
  }
  constexpr bool Contains(E m) const { return Fits(m) && (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Clear() { bits_ = 0; }
  constexpr std::uint32_t Bits() const { return bits_; }
  friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
  static constexpr bool Fits(E m) { return static_cast<int>(m) >= 0 && static_cast<int>(m) < 32; }
  static constexpr std::uint32_t Bit(E m) { return 1u << static_cast<int>(m); }
  std::uint32_t bits_ = 0;
};

// ---- Item kinds

enum TItemTypes {
  Nul,
  whLdOnlyBeam,
  whStlBeam,
  whTimBeam,
  whStlTimBeam,
  whRCBeam,
  whStlCol,
  whTimPost,
  UTP,
  PTP,
  ScriptPage,
  WebHole,
  Conn,
  WebCleat,
  EndPlate,
  FinPlate,
  BeamFPSplice,
  BeamEPSplice,
  FPSplice,
  EPSplice,
  OLE
};
constexpr int ItemTypeCount = 21;
extern const char* const ItemKindName[ItemTypeCount];

// The kind of window an item or sub-object opens (TBaseItem::WinCloseOp).
enum TWinOps {
  woUnknown,
  woLoads,
  woStlBeam,
  woStlA,
  woTimBeam,
  woTimA,
  woRCBeam,
  woStanch,
  woPost,
  woText,
  woScriptPage,
  woHole,
  woConn,
  woOLE,
  woSplice
};

// ---- Other enumerations

enum TLiveOn { loMax, loSpanOnly, loCantOnly, loAll };
enum TDispOps { doDefault, doSummary, doDetails, doOpp };
enum TBeamType { btSteel, btTimber };
enum TSpliceType { sptNone, sptBeamEndPlate, sptBeamFlangePlate, sptEndPlate, sptFlangePlate };
enum TRestraintConditions { srcUnknown, srcFull, srcNone, srcSome, srcUser };

enum TConcGrade : std::uint8_t { C1620, C2025, C2530, C2835, C3037, C3240, C3545, C4050 };
extern const char* const ConcGradeName[8];

enum TTimLoadDur { tldPerm, tldLong, tldMed, tldShort, tldInst };
extern const char* const TimLoadDurName[5];

enum TUseEquation { ueq610, ueq610ab };
extern const char* const UseEquationName[2];

// ---- Combination equations

enum TEquation { eqNoFactor, eqNoFactorAllLoads, eq610, eq610a, eq610b, eq610acc, eqFactored };
constexpr int EquationCount = 7;
extern const char* const EquationName[EquationCount];
inline const char* const (&EquationNames)[EquationCount] = EquationName;

// ---- Load categories ("load durations")

enum TLoadDur {
  duDead,
  duQA,
  duQB,
  duQC,
  duQD,
  duQE,
  duQF,
  duQG,
  duQH,
  duQS,
  duQT,
  duQW,
  duBF,
  duTotal,
  duNone
};
constexpr int LoadDurCount = 15;
using TLoadDurs = TEnumSet<TLoadDur>;

// Code written in files ("G", "QA" ...), name shown in pick lists.
extern const char* const LoadDurCode[LoadDurCount];
extern const char* const LoadDurName[LoadDurCount];
// Their EN 1990 combination factors are in model/en1990_combinations.h.
inline const char* const (&LoadDurCodes)[LoadDurCount] = LoadDurCode;
inline const char* const (&LoadDurNames)[LoadDurCount] = LoadDurName;

// ---- Fail modes

enum TFailMode {
  fmBending,
  fmBuckling,
  fmShear,
  fmBendShear,
  fmShearBuck,
  fmBrittle,
  fmDeflection,
  fmCantDef,
  fmWebCapac,
  fmCompression,
  fmCombined,
  fmFPBending,
  fmSlenderness,
  fmNoSection,
  fmSN048limit,
  fmSlenderSection,
  fmTimBearing,
  fmSpliceDims,
  fmSpliceBending,
  fmSpliceShear,
  fmCover,
  fmUplift,
  fmCannotHandle,
  fmTeeAxial,
  fmVierendeel,
  fmTension,
  fmTensionBending,
  // A design that cannot be made on its data (with fmCannotHandle): the
  // summary says what its sheet says in place of "outside program limits".
  fmIncomplete,
  fmRefused
};
constexpr int FailModeCount = 29;
using TFailModes = TEnumSet<TFailMode>;
extern const char* const FailModeText[FailModeCount];

// ---- Records

// One beam load as the user typed it; every number is kept as expression text.
struct TBeamLoadRec {
  char TypChr = '\0';  // "U", "R", "V", "P", "O", or "-" for an undefined row
  TLoadDur Dur = duDead;
  std::string LdName;
  std::string Ld1XP;
  std::string FromXP;
  std::string Ld2XP;
  std::string ThruXP;
};
using TBeamLoadBuffer = std::array<TBeamLoadRec, 51>;

// One column load as the user typed it.
struct TColumnLoadRec {
  char ActsAt = '\0';
  TLoadDur Dur = duDead;
  std::string LdName;
  std::string LoadXP;
  std::string OffsetXP;
  // Why the load as a file gave it is refused ("acts at \"X\", which is
  // none of ..."), empty when it is not: such a load is kept, written back as
  // given and refuses its column. A position none of the codes is kept in
  // ActsAtGiven (ActsAt then '?'), a duration none of the codes in DurGiven.
  std::string Refused;
  std::string ActsAtGiven;
  std::string DurGiven;
};

// Section values a calculated item keeps for the beam's analysis table.
struct ABlock {
  float Z = 0;        // cm3
  float ShrArea = 0;  // mm2
  float EI = 0;       // kN m2
  bool IsTimber = false;
};

// A maximum, where it occurs (m from R1) and under which combination.
struct TValPos {
  float LdValue = 0;
  float LdPos = 0;
  TEquation Eqn = eqNoFactor;
};

// The project's information and options. One program-wide instance, ProjectInfo.
class TPRJInfo {
public:
  std::string Started;  // "7 Sep 2021 by AB"
  std::array<std::string, 4> Field;
  bool SummaryNotes = false;
  bool PrtLoadDiagram = false;
  bool PrtBMSFDiagram = false;
  bool PrtPrjIncSummary = false;
  bool NewBeamAutoOW = false;
  TUseEquation UseEq = ueq610;
  TUseAdvSteel UseAdvSteel = uAdvUse;
  bool MakeQAFile = false;
  // An option a file gave as a text that is none of its values (a design
  // equation "nan", a flag "maybe"): its attribute's name, the text as given
  // and the value taken in its place as the file writes it ("6.10", "N").
  // The text is saved back while that value stands, until the option is
  // chosen.
  struct TKeptOption {
    std::string Name, Text, StandIn;
  };
  std::vector<TKeptOption> KeptOptions;
  // What a save writes for option Name whose value is written Value.
  std::string OptionText(const std::string& Name, const std::string& Value) const;
  // The option Name chosen by the user: its text is no longer kept.
  void ForgetOption(const std::string& Name);

  // The next GetProjectId makes a new id.
  void ResetProjectId() { fProjectId.clear(); }
  // "Jx-" + yyyymmdd (from Started, else today) + "-" + five random digits;
  // made on first use and kept.
  std::string GetProjectId();
  void SetProjectId(const std::string& Text) { fProjectId = Text; }

private:
  std::string fProjectId;
};

extern TPRJInfo ProjectInfo;
// Back to the empty record of a fresh start (program end, tests).
void ResetProjectInfo();

// The project option LogPgNums: kept in the project file, used nowhere else.
extern bool LogPgNums;

// One value per load category, all 0 when made. A reaction also keeps, per
// category, the sum of its parts that lift (0 or below), so that the item
// taking it factors what pushes and what lifts each as its own action.
class TDurValueArray {
public:
  // Brought-forward values never count: duBF always reads 0.
  float GetDurVal(TLoadDur LD) const;
  void SetDurVal(TLoadDur LD, float NumV);
  float Value(TLoadDur LD) const { return GetDurVal(LD); }
  // The parts of the value that lift, and what is left: the parts that push.
  float GetLiftVal(TLoadDur LD) const;
  void SetLiftVal(TLoadDur LD, float NumV);
  float GetPushVal(TLoadDur LD) const;
  // The total under combination Eq (0 for eq610acc and eqFactored).
  float Tot(TEquation Eq) const;

private:
  std::array<float, LoadDurCount> fDurVal{};
  std::array<float, LoadDurCount> fLiftVal{};
};

// ---- Unique ids and routines

// Program-wide; 0 at start, unique ids run from 3001. An id read from a file
// beyond MaxUniqueId (far above any real count) is not kept: the item is given
// a new one, so the counter can never run past the end of an int.
inline constexpr int MaxUniqueId = 1000000000;
extern int UniqueIdCounter;
int NewUniqueId();

// eq610a when the project combines with 6.10a/b, else eq610.
TEquation ProjectEquation();

// The category of a load-duration code (letter case ignored). "L" and unknown
// "Q..." codes take the category of cfgDefaultLiveLoadDur.
TLoadDur LoadDurationOfCode(std::string_view Code);

// The name part (before the first "|") of standard load description Index
// (0 to 39); empty for any other index.
std::string StdLoadName(int Index);

// ---- Script side

// A string list whose every entry owns a sub-list.
class TStringListx2 {
public:
  TStringListx2();
  ~TStringListx2();
  TStringListx2(const TStringListx2&) = delete;
  TStringListx2& operator=(const TStringListx2&) = delete;

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Strings(int x) const;
  void SetString(int x, const std::string& S);
  // Appends an entry with a new empty sub-list; returns its index.
  int Add(const std::string& S);
  // The sub-list of entry x; entries with empty names are appended until x exists.
  platform::TStringList* GetSubList(int x);
  void Assign(const TStringListx2& Source);
  void Clear();
  // Sorts the entries by name; each sub-list stays with its entry.
  void Sort();

private:
  struct Entry {
    std::string Name;
    std::unique_ptr<platform::TStringList> Sub;
  };
  std::vector<Entry> entries_;
};

// The program-wide list of list-type persistent script variables.
TStringListx2& ScriptListVars();

// A script value.
using TScriptVariant = std::variant<std::monostate, bool, int, double, std::string>;
// "Jx", published to every script.
extern TScriptVariant ProductCode;
// Persistent variables of the running script page, slot i = variable i.
extern std::vector<TScriptVariant> ScriptFloatVars;
extern std::vector<TScriptVariant> ScriptIntVars;
extern std::vector<TScriptVariant> ScriptStrVars;
// Empties the persistent variables and ScriptListVars (program end, tests).
void ClearScriptVars();

// Everything of this unit back to its start values (tests).
void ResetItemKindsState();
