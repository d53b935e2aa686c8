#include "columns/column_load_refs.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "columns/base_column.h"
#include "columns/column_load_internal.h"
#include "columns/column_load_list.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "model/item_refusal.h"
#include "model/kept_item.h"
#include "model/project_store.h"
#include "model/reference_loops.h"

using namespace colload;

namespace {

// How deep loads brought forward may lead from column to column before the
// chain is taken for a loop.
constexpr int MaxBFDepth = 64;
int bfDepth = 0;

struct TDepthGuard {
  TDepthGuard() { ++bfDepth; }
  ~TDepthGuard() { --bfDepth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;
};

// "items 1, 2 and 3", in order of number.
std::string ItemsText(std::vector<int> Ids) {
  std::sort(Ids.begin(), Ids.end());
  std::string s = Ids.size() == 1 ? "item " : "items ";
  for (std::size_t i = 0; i < Ids.size(); ++i)
    s += (i == 0 ? "" : i + 1 == Ids.size() ? " and " : ", ") + std::to_string(Ids[i]);
  return s;
}

}  // namespace

std::string BFValueText(float X) {
  // As the source prints it, two decimals at least (fewer took 150.4 kN on as
  // 150), and more where the part needs them to be taken whole.
  return FloatToStrWhole(std::fabs(X) < 0.5f ? 3 : 2, X);
}

void TBaseColLoad::CheckBFRef() {
  const std::string& text = fData.LoadXP;
  if (text.empty() || text[0] != '#') {
    // What the source said no longer stands once nothing is brought forward
    // (a renumbering marks a reference whose item has gone).
    fChildList.reset();
    fSourceRefused.clear();
    fLoop.clear();
    BFItemNo = 0;
    BFReactNo = 0;
    return;
  }
  std::string s = text;
  if (Upper(s.back()) == 'L') {
    // A live part alone cannot be split by duration.
    fData.LoadXP.clear();
    fData.ActsAt = '-';
    fChildList.reset();
    SetEdited();
    return;
  }
  while (s.size() > 1 && Upper(s.back()) == 'D') s.pop_back();
  const std::size_t r = s.find_first_of("Rr");
  const int rp = r == std::string::npos ? 0 : static_cast<int>(r) + 1;
  BFItemNo = 0;
  BFReactNo = 0;
  if (rp < 3 || rp > 5 || rp == static_cast<int>(s.size())) {
    fData.LoadXP = "?" + s;
  } else {
    BFItemNo = StrToIntOrZero(s.substr(1, r - 1));
    if (!IsDigitsOnly(s.substr(1, r - 1))) BFItemNo = 0;
    const std::string after = s.substr(r + 1);
    BFReactNo = after == "1" ? 1 : after == "2" ? 2 : 0;
    if (BFItemNo < 1 || BFReactNo == 0) {
      // "#?R1" is a reference whose item has gone, as a renumbering marks
      // it: the sheet says it is missing, without a box each time.
      if (s.compare(0, 2, "#?") != 0)
        ShowErrorBox(
            "Error",
            "The load " + (fData.LdName.empty() ? std::string() : "\"" + fData.LdName + "\" ") + "reads " +
                s +
                ", which brings no reaction forward: a reaction is brought forward as #nR1 or #nR2, n "
                "being the number of the item that gives it",
            "Item " + std::to_string(Owner ? Owner->OwnerId() : 0));
      fData.LoadXP = ("?" + s).substr(0, 20);
    } else {
      s[r] = 'R';
      fData.LoadXP = s;
    }
  }
  SetEdited();
  if (FirstChar(fData.LoadXP) == '#') {
    if (!fChildList) {
      fChildList = std::make_unique<TColLoadList>();
      fChildList->SetReactionParts();
    }
  } else {
    fChildList.reset();
    fSourceRefused.clear();
    fLoop.clear();
  }
}

void TBaseColLoad::PopulateChildList() {
  if (!fChildList) return;
  fData.Dur = duBF;
  TColLoadList& child = *fChildList;
  if (Owner) {
    child.SetOffDim12(Owner->OffDim12());
    child.SetOffDim3(Owner->OffDim3());
    child.SetOffDim4(Owner->OffDim4());
    child.SetOwnerId(Owner->OwnerId());
  }
  child.ClearLoads();
  fUnresolved = false;
  fSourceRefused.clear();
  // A reference that leads round a loop has no value to fetch: asking would
  // only go round it.
  fLoop = ReferenceLoopFrom(BFItemNo);
  if (!fLoop.empty()) {
    fUnresolved = true;
    if (Owner) Owner->ReportLoop(fLoop);
    child.MarkAllChanged();
    return;
  }
  if (bfDepth >= MaxBFDepth) {
    // Columns that bring each other's loads forward in a loop: the load
    // cannot be worked out, and says so.
    ShowReadWholeErrorBox("B/F load data error",
                          "Loads brought forward lead back to themselves: " + fData.LoadXP + " is not taken",
                          "Item " + std::to_string(Owner ? Owner->OwnerId() : 0));
    fUnresolved = true;
    child.MarkAllChanged();
    return;
  }
  // A source that is gone, or is not a beam or a column, gives no reaction:
  // the load is missing, never read as none.
  TBaseItem* source = ItemId(BFItemNo);
  const bool gives = source && !dynamic_cast<TKeptItem*>(source) &&
                     (IsBeamItem(source) || source->What() == whStlCol || source->What() == whTimPost);
  if (!gives) {
    fUnresolved = true;
    child.MarkAllChanged();
    return;
  }
  TDurValueArray tdv;
  std::string why;
  {
    const TDepthGuard guard;
    SendToMainForm(BFReactNo == 1 ? WM_APP_GETREACTIONS1 : WM_APP_GETREACTIONS2, BFItemNo, RefToParam(&tdv));
    // Asked after the reactions, which work the source out.
    SendToMainFormGetStr(WM_APP_GETREFUSEDLOADS, BFItemNo, why);
  }
  // A source refused for its own loads gives reactions worked out with
  // nought: the load is none, and refuses its column.
  if (!why.empty()) {
    fSourceRefused = RefusedSourceText("brought-forward load " + fData.LoadXP, BFItemNo, why);
    child.MarkAllChanged();
    return;
  }
  // What pushes and what lifts in each category are loads of their own, so
  // that each is factored as its own action: a variable part that lifts is
  // left off the compression, and taken whole in the uplift arrangement.
  auto add = [&](TLoadDur Dur, float Value) {
    if (Value == 0) return;
    TBaseColLoad* c = child.AddLoad();
    TColumnLoadRec rec;
    rec.ActsAt = fData.ActsAt;
    rec.Dur = Dur;
    rec.LdName = "B/F " + fData.LdName;
    rec.LoadXP = BFValueText(Value);
    rec.OffsetXP = fData.OffsetXP;
    c->SetslData(rec);
  };
  for (int d = duDead; d <= duTotal; ++d) {
    const auto dur = static_cast<TLoadDur>(d);
    add(dur, tdv.GetPushVal(dur));
    add(dur, tdv.GetLiftVal(dur));
  }
  child.MarkAllChanged();
}

std::string TColLoadList::LoopNote() const {
  for (const auto& l : fLoads)
    if (l->HasChildList() && !l->Loop().empty())
      return "Loads brought forward lead round a loop of " + ItemsText(l->Loop()) +
             " and cannot be worked out: " + l->LoadXP() + " is not taken";
  return {};
}

void TColLoadList::ReportLoop(const std::vector<int>& Loop) {
  std::vector<int> key = Loop;
  std::sort(key.begin(), key.end());
  if (key == fReportedLoop) return;
  std::vector<TColLoadList*> members;
  bool told = false;
  for (int id : key)
    if (auto* c = dynamic_cast<TBaseColumn*>(ItemId(id)); c != nullptr && &c->Loads != this) {
      members.push_back(&c->Loads);
      if (c->Loads.fReportedLoop == key) told = true;
    }
  fReportedLoop = key;
  for (TColLoadList* m : members) m->fReportedLoop = key;
  if (told) return;
  // The project holds the loop as it was saved: nothing of it was left unread.
  // While a file is read, every loop in it is told in one box.
  TReadFaultBox box{"B/F load data error",
                    "Loads brought forward lead back to themselves round a loop of " + ItemsText(key) +
                        ": they cannot be worked out, and the columns that take them are not checked",
                    "Item " + std::to_string(fOwnerId)};
  box.ReadWhole = true;
  ShowReadFault("column loads brought forward in a loop", ItemsText(key), box);
}

bool TColLoadList::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool result = false;
  try {
    if (OldId == fOwnerId) {
      fOwnerId = NewId;
      result = true;
    }
    const std::string from = "#" + std::to_string(OldId) + "R";
    const std::string to = "#" + std::to_string(NewId) + "R";
    for (const auto& l : fLoads) {
      if (l->LoadXP().compare(0, from.size(), from) != 0) continue;
      TColumnLoadRec rec = l->slData();
      // An item that is gone leaves its users' loads marked missing ("?"),
      // never naming another item.
      rec.LoadXP = NewId < 1 ? "?" + rec.LoadXP : ReplaceAll(from, to, rec.LoadXP);
      l->SetslData(rec);
      l->CheckBFRef();
      l->SetEdited();
      result = true;
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("TBColLoad.Renumber error: ") + e.what());
  }
  return result;
}

void TColLoadList::ListSources(std::vector<int>& Ids) const {
  for (const auto& l : fLoads)
    if (const int n = ReactionRefItem(l->LoadXP()); n > 0) Ids.push_back(n);
}

std::vector<TUnlinkedLoad> TColLoadList::KeepValuesFrom(int Source) {
  const std::string prefix = "#" + std::to_string(Source) + "R";
  std::vector<TUnlinkedLoad> told;
  std::vector<TColumnLoadRec> rows;
  for (std::size_t i = 0; i < fLoads.size(); ++i) {
    TBaseColLoad* l = fLoads[i].get();
    if (l->LoadXP().compare(0, prefix.size(), prefix) != 0) {
      rows.push_back(l->slData());
      continue;
    }
    TUnlinkedLoad u;
    u.Name = l->LdName();
    u.Reference = l->LoadXP();
    // Fetched now, so that the load holds the parts its source gives.
    l->CheckBFRef();
    if (l->HasChildList()) l->PopulateChildList();
    TColLoadList* child = l->ChildList();
    if (!l->SourceRefused().empty())
      u.Refused = "it is refused: " + ItemRefusal(l->BFItemNo);
    else if (child == nullptr || l->ValueUnresolved())
      u.Refused = "it gives no reaction";
    std::vector<TColumnLoadRec> parts;
    if (u.Refused.empty()) {
      for (int c = 0; c < child->Count(); ++c) {
        TColumnLoadRec rec = child->Items(c)->slData();
        rec.LdName = UnlinkedLoadName(u.Name);
        u.Values +=
            (u.Values.empty() ? "" : ", ") + std::string(LoadDurCodes[rec.Dur]) + " " + rec.LoadXP + " kN";
        parts.push_back(rec);
      }
      // A reaction of nought is kept as such: the load stays in the table.
      if (parts.empty()) {
        TColumnLoadRec rec = l->slData();
        rec.LdName = UnlinkedLoadName(u.Name);
        rec.LoadXP = "0";
        rec.Dur = duDead;
        u.Values = "G 0 kN";
        parts.push_back(rec);
      }
      if (rows.size() + parts.size() + (fLoads.size() - i - 1) > static_cast<std::size_t>(MaxColumnLoads)) {
        u.Refused = "its " + std::to_string(parts.size()) + " parts would take the column beyond " +
                    std::to_string(MaxColumnLoads) + " loads";
        u.Values.clear();
        parts.clear();
      }
    }
    if (parts.empty())
      rows.push_back(l->slData());
    else
      rows.insert(rows.end(), parts.begin(), parts.end());
    told.push_back(u);
  }
  if (told.empty()) return told;
  // A list read in part stays so: its missing loads are still missing.
  const bool incomplete = fReadIncomplete;
  WriteBack(rows);
  fReadIncomplete = incomplete;
  return told;
}

bool TColLoadList::UsesId(int xId) {
  const std::string prefix = "#" + std::to_string(xId) + "R";
  const bool uses = std::any_of(fLoads.begin(), fLoads.end(), [&](const auto& l) {
    return l->LoadXP().compare(0, prefix.size(), prefix) == 0;
  });
  if (uses) {
    for (const auto& l : fLoads) l->PopulateChildList();
    InvalidateCaches();
  }
  return uses;
}

void RegisterColumnValueKeeper() {
  RegisterValueKeeper("column", [](TBaseItem& Item, int Source) {
    auto* c = dynamic_cast<TBaseColumn*>(&Item);
    if (!c) return std::vector<TUnlinkedLoad>{};
    std::vector<TUnlinkedLoad> told = c->Loads.KeepValuesFrom(Source);
    if (!told.empty()) c->SetEdited(true);
    return told;
  });
}
