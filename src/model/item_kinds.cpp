/*
 * Holds the text tables indexed by the shared enumerations, the project record, the unique id
 * counter and the persistent script variables, with the small routines that work on them. The
 * tables are looked up by ordinal alone, so their order must match the enums. A load code becomes
 * a category in LoadDurationOfCode, and that category is the slot in TDurValueArray, whose Tot
 * weights the stored values with the EN 1990 factors. The mutable state here is program-wide, and
 * ResetItemKindsState puts it back to its start values.
 */
#include "model/item_kinds.h"

#include <algorithm>
#include <random>

#include "core/dates_forms.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/en1990_combinations.h"
#include "platform/clock.h"
#include "platform/string_list.h"

// Indexed by TItemTypes. Some kinds share a text (UTP and PTP are both "Text page"), so a text
// cannot be turned back into its kind.
const char* const ItemKindName[ItemTypeCount] = {
    "???",        "Loads",          "Steel beam",     "Timber beam",    "StlTim beam", "RC beam",
    "Column",     "Post",           "Text page",      "Text page",      "Script page", "Web opening",
    "Connection", "Web cleat conn", "End plate conn", "Fin plate conn", "Splice",      "Splice",
    "FP splice",  "EP splice",      "OLE item"};

const char* const ConcGradeName[8] = {"C16/20", "C20/25", "C25/30", "C28/35",
                                      "C30/37", "C32/40", "C35/45", "C40/50"};

const char* const TimLoadDurName[5] = {"Permanent", "Long term", "Medium term", "Short term",
                                       "Instantaneous"};

const char* const UseEquationName[2] = {"6.10", "6.10a/b"};

const char* const EquationName[EquationCount] = {
    "unfactored", "unfactored (all loads applied)", "6.10", "6.10a", "6.10b", "6.10 acc", "factored"};

// LoadDurationOfCode reads the codes from "G" to "BF" back as the same category. "T?" and "?" both
// come back as duNone, so duTotal does not survive being written and read.
const char* const LoadDurCode[LoadDurCount] = {"G",  "QA", "QB", "QC", "QD", "QE", "QF", "QG",
                                               "QH", "QS", "QT", "QW", "BF", "T?", "?"};

const char* const LoadDurName[LoadDurCount] = {"Dead",
                                               "Residential",
                                               "Office",
                                               "Assembly",
                                               "Retail",
                                               "Storage",
                                               "Traffic <30kN",
                                               "Traffic 30-160kN",
                                               "Roofs",
                                               "Snow - 1000m",
                                               "Snow 1000m+",
                                               "Wind",
                                               "?",
                                               "?",
                                               "?"};

// One text per TFailMode, in the same order. TFailModes holds ordinals 0 to 31 and the last one
// here is 28, so three more modes would fit before the set starts to ignore them.
const char* const FailModeText[FailModeCount] = {"bending",
                                                 "buckling",
                                                 "shear",
                                                 "combined bending and shear",
                                                 "shear buckling",
                                                 "brittle fracture",
                                                 "deflection",
                                                 "deflection (cantilever)",
                                                 "web capacity inadequate",
                                                 "compression",
                                                 "combined compression and bending",
                                                 "flitch plate bending",
                                                 "slenderness",
                                                 "no suitable section found",
                                                 "outside SN048b design limits",
                                                 "slender section not checkable",
                                                 "timber fails in compression at bearing",
                                                 "splice dimensions",
                                                 "splice moment resistance inadequate",
                                                 "splice shear resistance inadequate",
                                                 "inadequate cover",
                                                 "possible uplift",
                                                 "outside program limits",
                                                 "opening tee axial capacity inadequate",
                                                 "opening Vierendeel capacity inadequate",
                                                 "tension",
                                                 "combined tension and bending",
                                                 "data incomplete",
                                                 "data refused"};

TPRJInfo ProjectInfo;
bool LogPgNums = false;
int UniqueIdCounter = 0;

// Assigning a new record also drops the project id made so far, so the next GetProjectId draws
// another one.
void ResetProjectInfo() { ProjectInfo = TPRJInfo(); }

// ---- TPRJInfo

namespace {

// Fills with zeros on the left and never cuts: 42 at width 5 gives "00042", while 123456 at width
// 5 stays as it is.
std::string PadZero(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Characters From..From+Count-1 (1-based), clipped to the text.
std::string Mid(const std::string& s, int From, int Count) {
  // Without this test substr would throw std::out_of_range for a start beyond the end. Callers get
  // an empty piece instead.
  if (From < 1 || From > static_cast<int>(s.size())) return "";
  return s.substr(static_cast<std::size_t>(From - 1), static_cast<std::size_t>(Count));
}

// Seeded once, on the first call. Later calls draw on from the same sequence.
std::mt19937& IdRandom() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

}  // namespace

// The id is built only while fProjectId is empty, so an id set by SetProjectId or made earlier is
// returned unchanged. "7 Sep 2021 by AB" gives "Jx-20210907-" and five digits.
std::string TPRJInfo::GetProjectId() {
  if (fProjectId.empty()) {
    std::string ymd;
    if (!Started.empty()) {
      std::string day, month, year;
      // The date is read by fixed columns, and a blank in second place means a one-digit day. "7
      // Sep 2021" has its month at 3 and its year at 7; in "17 Sep 2021" both stand one column
      // later.
      if (Started.size() > 1 && Started[1] == ' ') {
        day = Mid(Started, 1, 1);
        month = Mid(Started, 3, 3);
        year = Mid(Started, 7, 4);
      } else {
        day = Mid(Started, 1, 2);
        month = Mid(Started, 4, 3);
        year = Mid(Started, 8, 4);
      }
      // Keeps the day two digits wide: "7" becomes "07", and an empty day becomes "00".
      if (day.size() < 2) day.insert(0, 2 - day.size(), '0');
      ymd = year + PadZero(MonthOfName(month), 2) + day;
    } else {
      ymd = std::to_string(DateToYMD(platform::Now()));
    }
    // Both ends are included, so the largest draw, 99999, still fits the five digits that PadZero
    // fills up to.
    std::uniform_int_distribution<int> digits(0, 99999);
    fProjectId = "Jx-" + ymd + "-" + PadZero(digits(IdRandom()), 5);
  }
  return fProjectId;
}

// ---- TDurValueArray

float TDurValueArray::GetDurVal(TLoadDur LD) const {
  // SetDurVal does store a value under duBF, but it is hidden here, which also keeps it out of
  // GetPushVal. Any ordinal beyond the array makes at() throw std::out_of_range.
  if (LD == duBF) return 0;
  return fDurVal.at(static_cast<std::size_t>(LD));
}

void TDurValueArray::SetDurVal(TLoadDur LD, float NumV) { fDurVal.at(static_cast<std::size_t>(LD)) = NumV; }

// Hides duBF in the same way as GetDurVal, so that GetPushVal finds neither a value nor a lift for
// it.
float TDurValueArray::GetLiftVal(TLoadDur LD) const {
  if (LD == duBF) return 0;
  return fLiftVal.at(static_cast<std::size_t>(LD));
}

void TDurValueArray::SetLiftVal(TLoadDur LD, float NumV) { fLiftVal.at(static_cast<std::size_t>(LD)) = NumV; }

// The lift is 0 or below, so taking it away raises the result: a value of 10 with a lift of -4
// means 14 pushes, and 14 - 4 is 10 again.
float TDurValueArray::GetPushVal(TLoadDur LD) const {
  const float lift = GetLiftVal(LD);
  // With nothing lifting the value is handed on exactly as it stands.
  if (lift == 0) return GetDurVal(LD);
  return static_cast<float>(static_cast<double>(GetDurVal(LD)) - lift);
}

// Sums the whole values, lift included, each with its unfavourable factor. The two equations
// without a total here return 0 before any factor is asked for.
float TDurValueArray::Tot(TEquation Eq) const {
  if (Eq == eq610acc || Eq == eqFactored) return 0;
  // Each term is formed in extended precision from the exact factors and the
  // running sum is kept as a single, so totals round exactly as the stored
  // reactions do.
  float sum = 0;
  // The duTotal slot is summed like the other categories, and duNone lies past the end of the
  // loop.
  for (int i = duDead; i <= duTotal; ++i) {
    const auto d = static_cast<TLoadDur>(i);
    if (d == duBF) continue;
    const long double term =
        en1990::UnfavourableFactor<long double, long double>(Eq, d == duDead, d) * GetDurVal(d);
    sum = static_cast<float>(static_cast<long double>(sum) + term);
  }
  return sum;
}

// ---- Unique ids and routines

int NewUniqueId() {
  // Lifts a fresh counter first, so the first id is 3001. A counter already raised by ids from a
  // file just counts on: 4120 gives 4121.
  if (UniqueIdCounter < 3000) UniqueIdCounter = 3000;
  return ++UniqueIdCounter;
}

TEquation ProjectEquation() { return ProjectInfo.UseEq == ueq610ab ? eq610a : eq610; }

namespace {

// The fixed codes; nullopt-like duNone with Deferred set for "L" and unknown "Q..." codes.
TLoadDur MatchLoadDurCode(const std::string& code, bool& deferred) {
  // Cleared on every call, because LoadDurationOfCode passes the same flag twice and must see only
  // the second answer.
  deferred = false;
  if (code.empty()) return duNone;
  if (code == "G" || code == "D") return duDead;
  if (code == "L") {
    deferred = true;
    return duNone;
  }
  if (code == "QA" || code == "A") return duQA;
  if (code == "QB" || code == "B") return duQB;
  if (code == "QC" || code == "C") return duQC;
  if (code == "QD") return duQD;
  if (code == "QE" || code == "E") return duQE;
  if (code == "QF" || code == "F") return duQF;
  if (code == "QG") return duQG;
  if (code == "QH" || code == "H") return duQH;
  if (code == "SN" || code == "QS" || code == "S") return duQS;
  if (code == "QT" || code == "T") return duQT;
  if (code == "W" || code == "QW") return duQW;
  // Has to stay below the tests for the known Q codes, since it catches whatever else begins with
  // Q and would defer "QA" too.
  if (code[0] == 'Q') {
    deferred = true;
    return duNone;
  }
  if (code == "BF") return duBF;
  return duNone;
}

}  // namespace

// Tries the usual upper-case spellings directly, without building a string, and gives the same
// result as the full match below. Codes that are empty or unknown, other than "Q..." ones, give
// duNone.
TLoadDur LoadDurationOfCode(std::string_view Code) {
  // Mostly a code as the file writes it: G, QA to QH, QS, QT, QW.
  if (Code.size() == 1 && Code[0] == 'G') return duDead;
  if (Code.size() == 2 && Code[0] == 'Q') {
    // Needs duQA to duQH to stay consecutive and in letter order: "QC" gives 1 + 2 = 3, which is
    // duQC.
    if (Code[1] >= 'A' && Code[1] <= 'H') return static_cast<TLoadDur>(duQA + (Code[1] - 'A'));
    if (Code[1] == 'S') return duQS;
    if (Code[1] == 'T') return duQT;
    if (Code[1] == 'W') return duQW;
  }
  bool deferred = false;
  const TLoadDur d = MatchLoadDurCode(UpperCase(std::string(Code)), deferred);
  if (!deferred) return d;
  // The default code is followed one step only: a default that is itself "L"
  // or an unknown "Q..." code would otherwise never end.
  const TLoadDur byDefault = MatchLoadDurCode(UpperCase(GetSettingStr(cfgDefaultLiveLoadDur)), deferred);
  // The flag now speaks for the default code. If that one is deferred as well the answer is duQA;
  // if it is empty or otherwise unknown, duNone is returned.
  return deferred ? duQA : byDefault;
}

std::string StdLoadName(int Index) {
  // The forty descriptions are reached by adding Index to cfgLoadDesc0, so their setting numbers
  // must stay consecutive.
  if (Index < 0 || Index > 39) return "";
  const std::string desc = GetSettingStr(cfgLoadDesc0 + Index);
  const auto bar = desc.find('|');
  return bar == std::string::npos ? desc : desc.substr(0, bar);
}

// ---- TStringListx2

TStringListx2::TStringListx2() = default;
// Defined here because the header only forward-declares TStringList, and destroying the unique_ptr
// members needs the complete type.
TStringListx2::~TStringListx2() { Clear(); }

// Throws std::out_of_range for an index that does not exist, unlike GetSubList, which makes the
// missing entries.
const std::string& TStringListx2::Strings(int x) const {
  return entries_.at(static_cast<std::size_t>(x)).Name;
}

void TStringListx2::SetString(int x, const std::string& S) {
  entries_.at(static_cast<std::size_t>(x)).Name = S;
}

int TStringListx2::Add(const std::string& S) {
  entries_.push_back({S, std::make_unique<platform::TStringList>()});
  return Count() - 1;
}

// With two entries, asking for index 4 appends three. The entry keeps ownership; the pointer
// survives Add and Sort, which move only the owning entries, but not Clear or Assign.
platform::TStringList* TStringListx2::GetSubList(int x) {
  if (x < 0) return nullptr;
  while (Count() <= x) Add("");
  return entries_[static_cast<std::size_t>(x)].Sub.get();
}

void TStringListx2::Assign(const TStringListx2& Source) {
  // Clear would empty the source before it was read if a list were assigned to itself.
  if (&Source == this) return;
  Clear();
  for (const Entry& e : Source.entries_) {
    const int i = Add(e.Name);
    if (e.Sub) *entries_[static_cast<std::size_t>(i)].Sub = *e.Sub;
  }
}

void TStringListx2::Clear() { entries_.clear(); }

// Names differing only in letter case count as equal, and the stable sort leaves those in the
// order they had.
void TStringListx2::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return LowerCase(a.Name) < LowerCase(b.Name); });
}

TStringListx2& ScriptListVars() {
  static TStringListx2 instance;
  return instance;
}

TScriptVariant ProductCode = std::string("Jx");
std::vector<TScriptVariant> ScriptFloatVars;
std::vector<TScriptVariant> ScriptIntVars;
std::vector<TScriptVariant> ScriptStrVars;

void ClearScriptVars() {
  ScriptFloatVars.clear();
  ScriptIntVars.clear();
  ScriptStrVars.clear();
  ScriptListVars().Clear();
}

// With the counter back at 0 the next unique id is 3001 again, so ids handed out before the reset
// can come up a second time.
void ResetItemKindsState() {
  UniqueIdCounter = 0;
  LogPgNums = false;
  ResetProjectInfo();
  ClearScriptVars();
  ProductCode = std::string("Jx");
}
