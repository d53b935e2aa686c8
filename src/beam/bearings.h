#pragma once
// The two bearings (R1 left, R2 right) of one steel or timber beam design:
// padstones and steel bearing plates on masonry, or bearings the user only
// describes. TBearings sizes them against the beam's reactions, checks the
// timber above them, warns of uplift and writes the bearing part of the
// calculation sheet, the QA lines and the project-file elements.
//
// Arrays are indexed 1 (R1) and 2 (R2); slot 0 is unused.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "beam/masonry_strength.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "model/size_fields.h"
#include "platform/string_list.h"

class TCustomBeamLoadList;

// Bearing types; the numbers are stored and compared.
enum : unsigned char { btypNone = 0, btypUser = 1, btypPadstone = 2, btypPlate = 3 };

template <class T>
using TBearPair = std::array<T, 3>;

struct TBearingData {
  TBearPair<float> AddLoadDead{};          // unfactored, kN
  TBearPair<std::string> AddLoadDeadXP{};  // expression, or "#" item "R" 1|2
  TBearPair<std::string> AddLoadDesc{};
  TBearPair<float> AddLoadLive{};
  TBearPair<std::string> AddLoadLiveXP{};  // "N/A" beside a reaction reference
  TBeamType BeamType = btSteel;
  TBearPair<int> BearHt{};   // padstone height or plate thickness, mm
  TBearPair<int> BearLen{};  // along the wall (across the beam), mm
  TBearPair<int> BearWid{};  // along the beam (depth on the wall), mm
  TBearPair<unsigned char> BTyp{};
  TBearPair<platform::TStringList> Details{};
  float Factor = 0;
  TBearPair<float> FactReact{};
  TBearPair<bool> IncAddLoad{};
  TBearPair<float> MasonryStress{};  // design strength, N/mm2
  int MinLen = 0;                    // overall beam width, mm
  TBearPair<int> ReqdLen{};
  TBearPair<float> ReqdThk{};  // plate thickness; a padstone's projection
  int Secs = 0;
  float SecWid = 0;
  TBearPair<std::string> SummaryLine{};
  TBearPair<float> TimStressAct{};
  TBearPair<float> UFReact{};
  TBearPair<bool> UnreinfPS{};
  bool SameStress = false;
  TBearPair<TMasonryDataRec> MasData{};
  // Sizes and strengths a file gave that are none: that bearing is not
  // checked on them. Copied with the design, never into the defaults.
  TBearPair<TUnreadSizes> Unread{};
  // A bearing whose type or masonry a file gave as none of the program's is
  // kept whole as read and written back so while that choice stays refused.
  TBearPair<std::shared_ptr<const pugi::xml_document>> KeptElement{};

  void CopyFrom(const TBearingData& Src);
};

// Starting values of new beams: the bearings last calculated of each kind.
extern TBearingData DefaultSteelBearingData;
extern TBearingData DefaultTimberBearingData;
void ResetDefaultBearings();
void FreeDefaultBearings();

// A class of how long a design's actions last, where its strength in
// bearing depends on it (timber's k_mod): the combinations whose actions are
// all of the categories it holds, and the strength perpendicular to the
// grain the timber bears with under them.
struct TBearingClass {
  TLoadDurs Categories;
  std::string Name;  // as the sheet names the combinations
  float Kmod = 1;
  float Fc90d = 0;        // N/mm2
  std::string Fc90dLine;  // its working, as the sheet shows it
};

// The category a typed additional variable load is taken as: one of no
// category of its own, at the combination factors of none (psi0 = 1.0).
constexpr TLoadDur AdditionalLiveDur = duTotal;

class TBearings {
public:
  TBearings(TBeamType BT, int xId);
  TBearings(const TBearings&) = delete;
  TBearings& operator=(const TBearings&) = delete;

  bool OK() const { return fOK; }
  bool IsStlBeam() const { return Data.BeamType == btSteel; }
  bool IsTimBeam() const { return Data.BeamType == btTimber; }

  // Takes s's data; the owner sets Id before the next check.
  void Assign(const TBearings& s);
  // Both bearings against the beam's current analysis (asked of the main
  // window by Id); may correct the data.
  void Redo();
  bool AreTheSame() const;
  bool Uses2012NA() const;
  void BothLinesBlankAdd(const std::string& q);
  void PrintLinesBlankAdd(const std::string& q);
  void AddQA(platform::TStringList& ts, const std::string& qKey) const;
  // Throws after reporting, so that the save keeps the old file.
  void XMLSaveToNode(const TXmlNode& Node) const;
  void XMLReadNode(const TXmlNode& Node);
  // Reaction references of the additional loads to item OldId now name NewId.
  bool Renumber(int OldId, int NewId);
  bool UsesId(int xId) const;
  void ListSources(std::vector<int>& Ids) const;
  // "<!>Bearing R1: ..." lines of the design's summary.
  void AddSummaryLines(platform::TStringList& ts);

  int Id = 0;
  TBearingData Data;
  // The classes a timber design checks its bearings by, longest first, set
  // before each Redo; none for a design whose strength does not depend on
  // how long its actions last.
  std::vector<TBearingClass> Classes;
  // Per bearing, the class whose load over its strength is the largest
  // (-1 where none was checked), and that load, kN (negative: uplift).
  TBearPair<int> GoverningClass{-1, -1, -1};
  TBearPair<double> GoverningLoad{};
  TBearPair<float> ReactLoad{};  // factored design reaction, kN
  TBearPair<float> MinReact{};   // least factored reaction, kN (negative: uplift)
  // The greatest and least design load on each bearing with its additional
  // load, each part at its factor, kN (negative: uplift).
  TBearPair<double> GreatestLoad{}, LeastLoad{};
  platform::TStringList DispLines;
  platform::TStringList PrintLines;

private:
  bool ValidReactionRef(std::string& Text) const;
  void ReadAddLoads(int n);
  void AddMasonryBlock(int n, bool WithNotes, bool NotesAbove);
  void AddWallNotChecked();

  bool fOK = true;
  // Why an additional load of each end was not read; empty when it was.
  TBearPair<std::string> fAddUnread{};
  // The additional variable load's parts, never netted: what presses the
  // bearing down (>= 0) and what lifts it (<= 0).
  TBearPair<float> fAddLiveDown{}, fAddLiveUp{};
  // The same of the additional permanent load: a reaction's parts that press
  // down and lift each take their own factor, as its source takes them.
  TBearPair<float> fAddDeadDown{}, fAddDeadUp{};
  // A reaction of a beam taken as the additional load: that beam's loads
  // and the support (nothing for any other additional load).
  TBearPair<TCustomBeamLoadList*> fAddSource{};
  TBearPair<int> fAddSourceSupport{};
  TBearPair<int> fAddSourceItem{};
  float TimStressAct = 0;
  TBearPair<float> TimStrength{};
  TBearPair<float> Kc90{};
};
