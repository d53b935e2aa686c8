#include "sections/steel_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"

TStlSection* FirstSection[StlOrderCount] = {};
int FirstSectionIdx[StlOrderCount] = {};

namespace {

std::array<std::vector<TStlSection*>, StlOrderCount>& OrderedSections() {
  static std::array<std::vector<TStlSection*>, StlOrderCount> orders;
  return orders;
}

using TFamilyPlaces = std::array<std::vector<std::uint32_t>, 256>;

std::array<TFamilyPlaces, StlOrderCount>& FamilyPlaces() {
  static std::array<TFamilyPlaces, StlOrderCount> places;
  return places;
}

}  // namespace

const std::vector<TStlSection*>& SectionsInOrder(TStlOrder Order) {
  return OrderedSections().at(static_cast<std::size_t>(Order));
}

const std::vector<std::uint32_t>& FamilyPlacesInOrder(TStlOrder Order, char Code) {
  return FamilyPlaces().at(static_cast<std::size_t>(Order))[static_cast<unsigned char>(Code)];
}
bool SteelDataLoaded = false;
bool AdvanceNamesAtLoad = false;
int DefaultBeamSecIdx = 0, DefaultColumnSecIdx = 0, DefaultSpliceSecIdx = 0;

namespace {

constexpr const char* kFallbackFileName = "steel_sections.sdf";
constexpr int kExpectedLines = 1400;
constexpr int kMessageEvery = 25;
// Families the loader reads; D (IPN) and F (SFB) are recognised but give no section.
constexpr const char* kLoadedFamilies = "BCDEFGHJNPRSTUVWYZ";

std::string& FallbackOverride() {
  static std::string path;
  return path;
}

SteelReaderView*& ReaderView() {
  static SteelReaderView* view = nullptr;
  return view;
}

// Keys are compared as text with ASCII letter case ignored.
int CompareText(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool FileExists(const std::string& Path) {
  std::error_code ec;
  return !Path.empty() && std::filesystem::is_regular_file(Path, ec);
}

std::vector<std::string> ReadLines(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw platform::EFileError("Cannot open file \"" + Path + "\"");
  std::vector<std::string> lines;
  lines.reserve(kExpectedLines);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (in.bad()) throw platform::EFileError("Error reading file \"" + Path + "\"");
  return lines;
}

// The format of a line whose spaces are gone; SDFUnknown for anything that is
// not a section line.
TSteelDataFileFormat LineFormat(const std::string& Line) {
  const int fields = CharCount(',', Line) + 1;
  if (fields == 24 && FirstChar(Line) == '>') return SDF24;
  if (fields == 23) return SDF23;
  return SDFUnknown;
}

// The file is missing (Found false) or holds no valid section: point the
// caller at the fallback file when that is another file that exists.
void ApplyFallbackRule(std::string& FileName, bool Found) {
  const std::string path = FileName;
  const std::string fallback = FallbackSteelDataFile();
  const std::string what = Found ? "The file shown below was found but contains no valid data."
                                 : "The file shown below was not found.";
  if (!SameText(path, fallback) && FileExists(fallback)) {
    ShowErrorBox("Error loading steel section data", what + " Retrying using file " + fallback, path);
    FileName = fallback;
  } else {
    const std::string advice =
        Found ? " The data file name can be changed in the Configuration, User Setup dialog."
              : "The data file name can be changed in the Configuration, User Setup dialog.";
    ShowErrorBox("Error loading steel section data", what + advice, path);
  }
}

void LinkOrder(TStlOrder Order) {
  TSteelSectionList& list = SteelSectionList();
  const int n = list.Count();
  std::vector<TStlSection*>& ordered = OrderedSections().at(static_cast<std::size_t>(Order));
  TFamilyPlaces& families = FamilyPlaces().at(static_cast<std::size_t>(Order));
  ordered.clear();
  for (std::vector<std::uint32_t>& f : families) f.clear();
  for (int i = 0; i < n; ++i) {
    list.Objects(i)->Next[Order] = i + 1 < n ? list.Objects(i + 1) : nullptr;
    ordered.push_back(list.Objects(i));
    families[static_cast<unsigned char>(list.Objects(i)->SecCode())].push_back(static_cast<std::uint32_t>(i));
  }
  FirstSection[Order] = n > 0 ? list.Objects(0) : nullptr;
}

void BuildOrders() {
  TSteelSectionList& list = SteelSectionList();
  list.SortByKey([](TStlSection& s) { return s.SortNameWeight(); });
  LinkOrder(soWeight);
  list.SortByKey([](TStlSection& s) { return s.SortNameDepth(); });
  LinkOrder(soDepth);
  list.SortByKey([](TStlSection& s) { return s.SortNameTable() + "-" + s.Name(); });
  LinkOrder(soTable);
  list.SortByKey([](TStlSection& s) { return s.Name(); });
  for (int i = 0; i < list.Count(); ++i) list.Objects(i)->SetIdxNo(i);
  for (TStlOrder o : {soWeight, soDepth, soTable}) FirstSectionIdx[o] = FirstSection[o]->IdxNo();
  AdvanceNamesAtLoad = GetSettingBool(cfgAdvanceDesignations);
}

}  // namespace

// ---------------------------------------------------------------- the list

long& SectionKeyComparisons() {
  static long count = 0;
  return count;
}

int TSteelSectionList::IndexOf(const std::string& Key) const {
  long& compared = SectionKeyComparisons();
  if (sorted_ || inKeyOrder_) {
    auto it = std::lower_bound(items_.begin(), items_.end(), Key,
                               [&compared](const Entry& e, const std::string& k) {
                                 ++compared;
                                 return CompareText(e.Key, k) < 0;
                               });
    return it != items_.end() && CompareText(it->Key, Key) == 0 ? static_cast<int>(it - items_.begin()) : -1;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    ++compared;
    if (CompareText(items_[i].Key, Key) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool TSteelSectionList::AddObject(const std::string& Key, std::unique_ptr<TStlSection> Section) {
  if (!sorted_) {
    if (!items_.empty() && CompareText(items_.back().Key, Key) > 0) inKeyOrder_ = false;
    items_.push_back({Key, std::move(Section)});
    return true;
  }
  auto it = std::lower_bound(items_.begin(), items_.end(), Key,
                             [](const Entry& e, const std::string& k) { return CompareText(e.Key, k) < 0; });
  if (it != items_.end() && CompareText(it->Key, Key) == 0) return false;
  items_.insert(it, {Key, std::move(Section)});
  return true;
}

void TSteelSectionList::Clear() {
  items_.clear();
  inKeyOrder_ = true;
}

void TSteelSectionList::SetSorted(bool Value) {
  if (Value && !sorted_) SortEntries();
  sorted_ = Value;
}

void TSteelSectionList::SortKeepingFirstOfEachKey() {
  SortEntries();
  auto same = [](const Entry& a, const Entry& b) { return CompareText(a.Key, b.Key) == 0; };
  items_.erase(std::unique(items_.begin(), items_.end(), same), items_.end());
}

void TSteelSectionList::SortEntries() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Entry& a, const Entry& b) { return CompareText(a.Key, b.Key) < 0; });
  inKeyOrder_ = true;
}

TSteelSectionList& SteelSectionList() {
  static TSteelSectionList list;
  return list;
}

int SteelSectionCount() { return SteelSectionList().Count(); }

// ---------------------------------------------------------------- reading a line

bool TBaseStlSection::ProcessFileDataLine(TSteelDataFileFormat Fmt, const std::string& qData) {
  ZapName();
  std::string s = qData;
  auto field = [&s] { return CutField(s, ','); };
  auto number = [&s] { return static_cast<float>(DotStrToFloat(CutField(s, ','))); };

  SecFamily = RemoveChar('"', field());
  NomD = ReplaceChar('_', ' ', field());
  NomW = field();
  const double nomWt = DotStrToFloat(field());
  const bool nomWtUsable = std::isfinite(nomWt) && std::fabs(nomWt) <= MaxNominalMass;
  // Halves go to the even neighbour (the default rounding mode).
  NomWt = std::to_string(static_cast<long long>(std::nearbyint(nomWtUsable ? nomWt : 0)));

  SetSecCode(SectionFamilyOfName(SecFamily));
  if (SecCode() != 0 && !CharInStr(SecCode(), LoadedSecTypes) &&
      static_cast<int>(LoadedSecTypes.size()) < MaxLoadedSecTypes)
    LoadedSecTypes += SecCode();
  CheckAdvance();

  Depth = number();
  Width = number();
  WebT = number();
  FlangeT = number();
  RootRad = number();
  DBF = number();
  CSA = number();
  Wt = static_cast<float>(CSA * 0.785);
  const bool usable = Wt > 0 && nomWtUsable;

  IMajor = number();
  IMinor = number();
  RadMajor = number();
  RadMinor = number();
  ZMajor = number();
  SMajor = number();
  SMinor = number();
  field();  // 19: not read
  if (Fmt == SDF24) {
    field();
    WarpConstIw = number();
    TorsConstIt = number();
  } else {
    WarpConstIw = number();
    TorsConstIt = number();
    field();
  }
  CentroidFmWeb = number();
  return usable;
}

// ---------------------------------------------------------------- loading

std::string FallbackSteelDataFile() {
  if (!FallbackOverride().empty()) return FallbackOverride();
  return AddBackslash(ProgramFolder()) + kFallbackFileName;
}

void SetFallbackSteelDataFile(const std::string& Path) { FallbackOverride() = Path; }

void InstallSteelReaderView(SteelReaderView* View) { ReaderView() = View; }

void LoadSteelData(std::string& FileName) {
  if (SteelDataLoaded) return;
  if (!FileExists(FileName)) {
    ApplyFallbackRule(FileName, false);
    return;
  }
  const std::string path = FileName;
  TSteelSectionList& list = SteelSectionList();
  SteelReaderView* view = ReaderView();
  bool viewShown = false;
  try {
    const std::vector<std::string> lines = ReadLines(path);
    LoadedSecTypes.clear();
    list.Clear();
    // The sections are gathered in file order and sorted once at the end,
    // where a later line with the name of an earlier one is dropped.
    list.SetSorted(false);

    const int n = static_cast<int>(lines.size());
    if (view) {
      view->Show("Reading " + path, n);
      viewShown = true;
    }
    for (int i = 0; i < n; ++i) {
      if (i % kMessageEvery == 0) {
        if (view) view->ProcessEvents();
        platform::ProcessMessages();
      }
      if (view) view->SetPosition(i);
      SendToMainForm(WM_APP_PROGRESS, i, n);

      std::string line = RemoveChar(' ', lines[static_cast<std::size_t>(i)]);
      const TSteelDataFileFormat fmt = LineFormat(line);
      if (fmt == SDFUnknown) continue;
      if (fmt == SDF24) CutField(line, ',');
      const char letter = SectionFamilyOfName(RemoveChar('"', CommaField(line, 1)));
      if (!CharInStr(letter, kLoadedFamilies)) continue;
      // IPE and HE lines with a lower-case "x" are the catalogue's odd sizes.
      if ((letter == 'E' || letter == 'H') && CharInStr('x', line)) continue;
      std::unique_ptr<TStlSection> section = CreateSectionOfKind(letter);
      if (!section) continue;
      if (section->ProcessFileDataLine(fmt, line)) {
        const std::string key = section->Name();
        list.AddObject(key, std::move(section));
      }
    }
    if (view) view->Close();
    viewShown = false;

    list.SortKeepingFirstOfEachKey();
    if (list.Count() == 0)
      ShowErrorBox("Steel data file error", "This file does not contain valid steel data", "File: " + path);
    else
      BuildOrders();
  } catch (const std::exception& e) {
    if (view && viewShown) view->Close();
    ShowErrorBox("Error reading steel data file", "Cannot access steel data file " + path, e.what());
    return;
  }

  if (GetSettingStr(cfgSteelSectionTypes).empty()) SetSettingStr(cfgSteelSectionTypes, LoadedSecTypes);
  SteelDataLoaded = FirstSection[soWeight] != nullptr;
  if (SteelDataLoaded) {
    ShowFlashMessage("Steel data loaded", std::to_string(SteelSectionCount()) + " sections");
    SendToMainForm(WM_APP_PROGRESS, 0, 100);
    DefaultBeamSecIdx = SteelSecIndexByName("127x76x13 UB");
    DefaultColumnSecIdx = SteelSecIndexByName("152x152x30 UC");
    DefaultSpliceSecIdx = SteelSecIndexByName("305x165x40 UB");
  } else {
    ApplyFallbackRule(FileName, true);
  }
}

void ResetSteelCatalogue() {
  TSteelSectionList& list = SteelSectionList();
  list.Clear();
  list.SetSorted(true);
  for (int o = 0; o < StlOrderCount; ++o) {
    FirstSection[o] = nullptr;
    FirstSectionIdx[o] = 0;
    OrderedSections().at(static_cast<std::size_t>(o)).clear();
    for (std::vector<std::uint32_t>& f : FamilyPlaces().at(static_cast<std::size_t>(o))) f.clear();
  }
  LoadedSecTypes.clear();
  ConsiderSecTypes.clear();
  SteelDataLoaded = false;
  AdvanceNamesAtLoad = false;
  DefaultBeamSecIdx = DefaultColumnSecIdx = DefaultSpliceSecIdx = 0;
}

// ---------------------------------------------------------------- look-ups

TStlSection* SectionByIndex(int Index) {
  if (Index < 0 || Index >= SteelSectionCount()) return nullptr;
  return SteelSectionList().Objects(Index);
}

TStlSection* FindSectionByName(const std::string& Name) {
  std::string s = Name;
  TStlSection* found = nullptr;
  try {
    s = ReplaceAll(" x ", "x", s);
    s = ReplaceAll(" #", "", s);
    // The keys carry the designation style of the load.
    if (AdvanceNamesAtLoad) {
      s = ReplaceAll("UB", "UKB", s);
      s = ReplaceAll("UC", "UKC", s);
      s = ReplaceAll("PFC", "UKPFC", s);
      s = ReplaceAll("UKUKPFC", "UKPFC", s);
    } else {
      s = ReplaceAll("UKB", "UB", s);
      s = ReplaceAll("UKC", "UC", s);
      s = ReplaceAll("UKPFC", "PFC", s);
    }
    // The key, not the current name, must match exactly: names follow a later
    // change of the designation setting, keys keep the style of the load.
    TSteelSectionList& list = SteelSectionList();
    const int i = list.IndexOf(s);
    if (i >= 0 && list[i] == s) return found = list.Objects(i);
    for (TStlSection* sec = FirstSection[soWeight]; sec; sec = sec->Next[soWeight])
      if (sec->TrimName() == s) return found = sec;
  } catch (const std::exception& e) {
    ShowErrorBox("Error finding section", std::string("Error: ") + e.what(), "Looking for section " + s);
  }
  return found;
}

int SteelSecIndexByName(const std::string& Name) {
  TStlSection* s = FindSectionByName(Name);
  return s ? s->IdxNo() : -1;
}

TStlSection* FindSec(char Code, int N, TStlOrder Order) {
  if (Order < soWeight || Order > soTable) return nullptr;
  TStlSection* s = FirstSection[Order];
  if (!s) return nullptr;
  // A family that is not loaded has no N-th section; answering another
  // family's would let an automatic selection pick the wrong family.
  if (Code == 0 || !CharInStr(Code, LoadedSecTypes)) return nullptr;
  try {
    int count = s->SecCode() == Code ? 1 : 0;
    while (count < N) {
      s = s->Next[Order];
      if (!s) break;
      if (s->SecCode() == Code) ++count;
    }
    return s;
  } catch (const std::exception& e) {
    InfoDlg(std::string("FindSec error: ") + e.what());
    return FirstSection[Order];
  }
}

TStlSection* DefaultBeamSection() {
  TStlSection* result = FirstSection[soWeight];
  if (!result) return nullptr;
  try {
    for (TStlSection* s = result->Next[soWeight]; s; s = s->Next[soWeight])
      if (s->SecCode() == 'B' && s->Depth <= 310) result = s;
  } catch (const std::exception& e) {
    ShowErrorBox("Error finding 300 deep section", std::string("Error: ") + e.what());
  }
  return result;
}

void ZapAllSectionNames() {
  for (TStlSection* s = FirstSection[soWeight]; s; s = s->Next[soWeight]) s->ZapName();
}

platform::TStringList SectionPropertyTable(char Letter, int Order) {
  platform::TStringList t;
  t.Add("Sec|D|B|Wt|T|t|r|d|ix|iy|Ix|Iy|Sx|Zx|CSA");
  if (Letter == 0 || !CharInStr(Letter, LoadedSecTypes) || Order < 1 || Order > 3) return t;
  const TStlOrder o = static_cast<TStlOrder>(Order);  // 1 weight, 2 depth, 3 table
  bool odd = true;
  for (TStlSection* s = FirstSection[o]; s; s = s->Next[o])
    if (s->SecCode() == Letter) {
      t.Add(s->BarDataLine(odd));
      odd = !odd;
    }
  return t;
}
