#include "sections/steel_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/plain_file.h"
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
constexpr int kProgressSteps = 50;
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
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

// Keys with ASCII capitals lowered, held in one text: compared bytewise they
// stand in the order CompareText gives, and each is lowered once however
// often a sort compares it.
class TLoweredKeys {
public:
  explicit TLoweredKeys(std::size_t Count) { ends_.reserve(Count); }
  void Add(std::initializer_list<std::string_view> Parts) {
    const std::size_t begin = text_.size();
    for (std::string_view part : Parts) text_.append(part);
    for (auto c = text_.begin() + static_cast<std::ptrdiff_t>(begin); c != text_.end(); ++c)
      if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c + 32);
    ends_.push_back(text_.size());
  }
  // The keys once every one is added.
  std::vector<std::string_view> Views() const {
    std::vector<std::string_view> views;
    views.reserve(ends_.size());
    std::size_t begin = 0;
    for (std::size_t end : ends_) {
      views.push_back(std::string_view(text_).substr(begin, end - begin));
      begin = end;
    }
    return views;
  }

private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The places of the keys in their stable sorted order. Each key's first eight
// bytes, as one number padded with zeros, settle most comparisons: a smaller
// number means a smaller key, and only equal numbers compare the texts.
std::vector<std::uint32_t> StableKeyOrder(const TLoweredKeys& Keys) {
  struct Place {
    std::uint64_t Head;
    std::uint32_t Index;
  };
  const std::vector<std::string_view> keys = Keys.Views();
  std::vector<Place> places(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::uint64_t head = 0;
    for (std::size_t k = 0; k < 8; ++k)
      head = head << 8 | (k < keys[i].size() ? static_cast<unsigned char>(keys[i][k]) : 0u);
    places[i] = {head, static_cast<std::uint32_t>(i)};
  }
  std::stable_sort(places.begin(), places.end(), [&keys](const Place& a, const Place& b) {
    return a.Head != b.Head ? a.Head < b.Head : keys[a.Index] < keys[b.Index];
  });
  std::vector<std::uint32_t> order(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) order[i] = places[i].Index;
  return order;
}

bool FileExists(const std::string& Path) {
  std::error_code ec;
  return !Path.empty() && std::filesystem::is_regular_file(Path, ec);
}

// The whole file, read in one piece so that its lines need no copies. Every
// published section fits in a small fraction of the bound: a larger file is
// no steel data, and is not read into memory; nor is a pipe or a device.
std::string ReadText(const std::string& Path) {
  std::string text;
  const platform::TPlainRead read = platform::ReadPlainFile(Path, text, kMaxFileBytes);
  switch (read.Fault) {
    case platform::TPlainFault::None:
      return text;
    case platform::TPlainFault::CannotOpen:
      throw platform::EFileError("Cannot open file \"" + Path + "\"");
    case platform::TPlainFault::NotAFile:
      throw platform::EFileError("Cannot open file \"" + Path + "\". " + read.Why);
    case platform::TPlainFault::TooLarge:
      throw platform::EFileError("File \"" + Path + "\" is larger than " +
                                 std::to_string(kMaxFileBytes >> 20) + " MB: it is not a steel data file");
    default:
      throw platform::EFileError("Error reading file \"" + Path + "\"");
  }
}

// The lines of a text as a stream reads them: split at each line feed, a
// carriage return before it dropped, no empty line after a final line feed.
std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  lines.reserve(kExpectedLines);
  while (!Text.empty()) {
    const std::size_t p = Text.find('\n');
    std::string_view line = Text.substr(0, p);
    Text = p == std::string_view::npos ? std::string_view() : Text.substr(p + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// The format of a line whose spaces are gone; SDFUnknown for anything that is
// not a section line.
TSteelDataFileFormat LineFormat(std::string_view Line) {
  const auto fields = std::count(Line.begin(), Line.end(), ',') + 1;
  if (fields == 24 && !Line.empty() && Line.front() == '>') return SDF24;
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

// Links the sections along one order, given as places in the catalogue list.
void LinkOrder(TStlOrder Order, const std::vector<std::uint32_t>& Places) {
  TSteelSectionList& list = SteelSectionList();
  const std::size_t n = Places.size();
  std::vector<TStlSection*>& ordered = OrderedSections().at(static_cast<std::size_t>(Order));
  TFamilyPlaces& families = FamilyPlaces().at(static_cast<std::size_t>(Order));
  ordered.clear();
  ordered.reserve(n);
  for (std::vector<std::uint32_t>& f : families) f.clear();
  for (std::uint32_t place : Places) ordered.push_back(list.Objects(static_cast<int>(place)));
  for (std::size_t i = 0; i < n; ++i) {
    ordered[i]->Next[Order] = i + 1 < n ? ordered[i + 1] : nullptr;
    families[static_cast<unsigned char>(ordered[i]->SecCode())].push_back(static_cast<std::uint32_t>(i));
  }
  FirstSection[Order] = n > 0 ? ordered[0] : nullptr;
}

// The places of the keys in ascending order; each key holds its place in
// its lowest bits, so that the keys are all different and the order stable.
std::vector<std::uint32_t> PlacesOfSortedKeys(std::vector<std::uint64_t>& Keys, int PlaceBits) {
  std::sort(Keys.begin(), Keys.end());
  const std::uint64_t mask = (std::uint64_t{1} << PlaceBits) - 1;
  std::vector<std::uint32_t> places(Keys.size());
  for (std::size_t i = 0; i < Keys.size(); ++i) places[i] = static_cast<std::uint32_t>(Keys[i] & mask);
  return places;
}

// The weight and depth keys are 1000 plus a value to one decimal. Those texts
// of four whole digits (1000.0 to 9999.9) compare as their tenths do; the
// tenths here are those of the text, without making it, unless the value
// lies within a millionth of a tenth of a half, where the text decides.
bool KeyTenths(float Value, std::uint32_t& Tenths) {
  const double y = (1000.0 + Value) * 10;
  if (!(y >= 9999 && y <= 100000)) return false;
  const double whole = std::floor(y), part = y - whole;
  if (std::fabs(part - 0.5) < 1e-6) {
    const std::string text = FloatToStrDP(1, false, 1000.0 + Value);
    if (text.size() != 6) return false;
    Tenths = 0;
    for (std::size_t i : {0, 1, 2, 3, 5}) {
      if (text[i] < '0' || text[i] > '9') return false;
      Tenths = Tenths * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
  } else {
    Tenths = static_cast<std::uint32_t>(whole) + (part > 0.5 ? 1 : 0);
  }
  return Tenths >= 10000 && Tenths <= 99999;
}

// Nominal sizes of up to five plain characters: the table key holds them
// padded to five, so that they compare as the packed numbers below do.
bool ShortPlainSize(const std::string& S) {
  if (S.size() > 5) return false;
  for (char c : S)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A section whose table key (SortNameTable) is its order letter and its
// padded nominal sizes and weight key: all but the HE and IPE families.
bool PlainTableKey(const TStlSection& S) {
  const char code = S.SecCode();
  return code >= 'A' && code <= 'Z' && S.SecFamily != "HE" && S.SecFamily != "IPE" &&
         ShortPlainSize(S.NomD) && ShortPlainSize(S.NomW);
}

// Lowered characters packed into a number from its highest byte down, so
// that the numbers compare as the texts do.
std::uint64_t PackLowered(std::uint64_t Packed, char C) {
  if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
  return Packed << 8 | static_cast<unsigned char>(C);
}

std::uint64_t PackPadded(std::uint64_t Packed, const std::string& Size) {
  for (std::size_t i = Size.size(); i < 5; ++i) Packed = PackLowered(Packed, ' ');
  for (char c : Size) Packed = PackLowered(Packed, c);
  return Packed;
}

// The table order when every section has a plain table key. Its text,
// "<letter>-<depth>-<width>-<weight key>-<catalogue key>" with the sizes
// padded to five characters and compared with letter case ignored, is
// compared here part by part: the letter and depth, the width, the weight
// key's tenths and last the catalogue keys, equal keys in list order.
std::vector<std::uint32_t> PlainTableOrder(const std::vector<std::uint32_t>& WeightTenths) {
  TSteelSectionList& list = SteelSectionList();
  struct Key {
    std::uint64_t Depth, Width;
    std::uint32_t Weight, Place;
  };
  std::vector<Key> keys(static_cast<std::size_t>(list.Count()));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const TStlSection& s = *list.Objects(static_cast<int>(i));
    std::uint64_t depth = PackLowered(PackLowered(0, TableOrderChar[s.SecCode() - 'A']), '-');
    depth = PackLowered(PackPadded(depth, s.NomD), '-');
    keys[i] = {depth, PackPadded(0, s.NomW), WeightTenths[i], static_cast<std::uint32_t>(i)};
  }
  std::sort(keys.begin(), keys.end(), [&list](const Key& a, const Key& b) {
    if (a.Depth != b.Depth) return a.Depth < b.Depth;
    if (a.Width != b.Width) return a.Width < b.Width;
    if (a.Weight != b.Weight) return a.Weight < b.Weight;
    const int names = CompareText(list[static_cast<int>(a.Place)], list[static_cast<int>(b.Place)]);
    return names != 0 ? names < 0 : a.Place < b.Place;
  });
  std::vector<std::uint32_t> places(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) places[i] = keys[i].Place;
  return places;
}

// The weight key's text (SortNameWeight) from its tenths.
std::string WeightKeyText(std::uint32_t Tenths) {
  std::string text(6, platform::Locale().DecimalSeparator);
  for (int i = 5; i >= 0; --i)
    if (i != 4) {
      text[static_cast<std::size_t>(i)] = static_cast<char>('0' + Tenths % 10);
      Tenths /= 10;
    }
  return text;
}

// The same orders as BuildOrders makes, sorted by the tenths of the weight
// and depth keys; false, with nothing linked, for a catalogue with a key
// outside four whole digits.
bool BuildOrdersByTenths() {
  TSteelSectionList& list = SteelSectionList();
  const int n = list.Count();
  constexpr int kPlaceBits = 20;
  if (n >= (1 << kPlaceBits)) return false;
  const std::size_t count = static_cast<std::size_t>(n);
  std::vector<std::uint64_t> byWeight(count), byDepth(count);
  std::vector<std::uint32_t> weights(count);
  bool plainTable = true;
  for (int i = 0; i < n; ++i) {
    const TStlSection& s = *list.Objects(i);
    std::uint32_t weight = 0, depth = 0;
    if (!KeyTenths(s.CSA, weight) || !KeyTenths(s.Depth, depth)) return false;
    const auto place = static_cast<std::uint64_t>(i);
    weights[static_cast<std::size_t>(i)] = weight;
    byWeight[static_cast<std::size_t>(i)] = std::uint64_t{weight} << kPlaceBits | place;
    byDepth[static_cast<std::size_t>(i)] = (std::uint64_t{depth} * 100000 + weight) << kPlaceBits | place;
    plainTable = plainTable && PlainTableKey(s);
  }
  LinkOrder(soWeight, PlacesOfSortedKeys(byWeight, kPlaceBits));
  LinkOrder(soDepth, PlacesOfSortedKeys(byDepth, kPlaceBits));
  if (plainTable) {
    LinkOrder(soTable, PlainTableOrder(weights));
  } else {
    TLoweredKeys byTable(count);
    for (int i = 0; i < n; ++i)
      byTable.Add({list.Objects(i)->SortNameTable(WeightKeyText(weights[static_cast<std::size_t>(i)])), "-",
                   list[i]});
    LinkOrder(soTable, StableKeyOrder(byTable));
  }
  return true;
}

// The list stays in name order; each other order is sorted from keys made
// once per section, the weight key shared by all three.
void BuildOrders() {
  TSteelSectionList& list = SteelSectionList();
  const int n = list.Count();
  if (!BuildOrdersByTenths()) {
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<std::string> weight(count);
    for (int i = 0; i < n; ++i) weight[static_cast<std::size_t>(i)] = list.Objects(i)->SortNameWeight();

    TLoweredKeys byWeight(count), byDepth(count), byTable(count);
    for (int i = 0; i < n; ++i) {
      const TStlSection& s = *list.Objects(i);
      const std::string& w = weight[static_cast<std::size_t>(i)];
      byWeight.Add({w});
      byDepth.Add({s.SortNameDepth(w)});
      byTable.Add({s.SortNameTable(w), "-", list[i]});
    }
    LinkOrder(soWeight, StableKeyOrder(byWeight));
    LinkOrder(soDepth, StableKeyOrder(byDepth));
    LinkOrder(soTable, StableKeyOrder(byTable));
  }
  for (int i = 0; i < n; ++i) list.Objects(i)->SetIdxNo(i);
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

bool TSteelSectionList::AddObject(std::string Key, std::unique_ptr<TStlSection> Section) {
  ++changes_;
  if (!sorted_) {
    if (inKeyOrder_ && !items_.empty() && CompareText(items_.back().Key, Key) > 0) inKeyOrder_ = false;
    items_.push_back({std::move(Key), std::move(Section)});
    return true;
  }
  auto it = std::lower_bound(items_.begin(), items_.end(), Key,
                             [](const Entry& e, const std::string& k) { return CompareText(e.Key, k) < 0; });
  if (it != items_.end() && CompareText(it->Key, Key) == 0) return false;
  items_.insert(it, {std::move(Key), std::move(Section)});
  return true;
}

void TSteelSectionList::Clear() {
  ++changes_;
  items_.clear();
  inKeyOrder_ = true;
}

void TSteelSectionList::SetSorted(bool Value) {
  if (Value && !sorted_) SortEntries();
  sorted_ = Value;
}

void TSteelSectionList::SortKeepingFirstOfEachKey() { SortEntries(true); }

void TSteelSectionList::SortEntries(bool KeepFirstOfEachKey) {
  ++changes_;
  TLoweredKeys lowered(items_.size());
  for (const Entry& e : items_) lowered.Add({e.Key});
  const std::vector<std::string_view> keys = lowered.Views();
  std::vector<Entry> sorted;
  sorted.reserve(items_.size());
  std::string_view last;
  for (std::uint32_t place : StableKeyOrder(lowered)) {
    if (KeepFirstOfEachKey && !sorted.empty() && keys[place] == last) continue;
    last = keys[place];
    sorted.push_back(std::move(items_[place]));
  }
  items_ = std::move(sorted);
  inKeyOrder_ = true;
}

TSteelSectionList& SteelSectionList() {
  static TSteelSectionList list;
  return list;
}

int SteelSectionCount() { return SteelSectionList().Count(); }

// ---------------------------------------------------------------- reading a line

namespace {

// The fields of a data line, taken in turn without copies.
class TLineFields {
public:
  explicit TLineFields(std::string_view Line) : rest_(Line) {}
  std::string_view Next() {
    const char* p = rest_.data();
    const char* const end = p + rest_.size();
    const char* c = p;
    while (c != end && *c != ',') ++c;
    const std::string_view f(p, static_cast<std::size_t>(c - p));
    rest_ = c == end ? std::string_view() : std::string_view(c + 1, static_cast<std::size_t>(end - c - 1));
    return f;
  }
  // The next field as DotStrToFloat reads it. Plain digits with at most one
  // point (nearly every field) are read here in the same pass that finds the
  // field's end, with DotStrToFloat's own arithmetic: the whole number of at
  // most 15 digits over the exact power of ten.
  double NextNumber() {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* const end = rest_.data() + rest_.size();
    const char* c = rest_.data();
    const bool minus = c != end && *c == '-';
    if (minus) ++c;
    std::uint64_t m = 0;
    auto digits = [&m, &c, end] {
      const char* const first = c;
      for (unsigned d; c != end && (d = static_cast<unsigned char>(*c) - 48u) <= 9; ++c) m = m * 10 + d;
      return c - first;
    };
    std::ptrdiff_t count = digits(), decimals = 0;
    if (c != end && *c == '.') {
      ++c;
      decimals = digits();
      count += decimals;
    }
    if (count > 0 && count <= 15 && (c == end || *c == ',')) {
      rest_ = c == end ? std::string_view() : std::string_view(c + 1, static_cast<std::size_t>(end - c - 1));
      const double v = static_cast<double>(m) / kPow10[decimals];
      return minus && v != 0 ? -v : v;
    }
    return DotStrToFloat(Next());
  }

private:
  std::string_view rest_;
};

}  // namespace

bool TBaseStlSection::ProcessFileDataLine(TSteelDataFileFormat Fmt, std::string_view qData, char Letter) {
  ZapName();
  // Fields are read in place: the loader calls this for every line.
  TLineFields fields(qData);
  auto field = [&fields] { return fields.Next(); };
  auto number = [&fields] { return static_cast<float>(fields.NextNumber()); };

  SecFamily.clear();
  for (char c : field())
    if (c != '"') SecFamily += c;
  NomD = field();
  std::replace(NomD.begin(), NomD.end(), '_', ' ');
  NomW = field();
  const double nomWt = fields.NextNumber();
  const bool nomWtUsable = std::isfinite(nomWt) && std::fabs(nomWt) <= MaxNominalMass;
  // Halves go to the even neighbour (the default rounding mode).
  NomWt = std::to_string(static_cast<long long>(std::nearbyint(nomWtUsable ? nomWt : 0)));

  SetSecCode(Letter != 0 ? Letter : SectionFamilyOfName(SecFamily));
  if (SecCode() != 0 && !CharInStr(SecCode(), LoadedSecTypes) &&
      static_cast<int>(LoadedSecTypes.size()) < MaxLoadedSecTypes)
    LoadedSecTypes += SecCode();
  CheckAdvance();

  // The numbers in file order, read in one loop; null marks a field not read
  // (19, the tabulated elastic minor modulus, and the mass or the field before
  // Iw, by format).
  float* const sdf23[] = {&Depth,  &Width,       &WebT,        &FlangeT,  &RootRad,      &DBF,    &CSA,
                          &IMajor, &IMinor,      &RadMajor,    &RadMinor, &ZMajor,       &SMajor, &SMinor,
                          nullptr, &WarpConstIw, &TorsConstIt, nullptr,   &CentroidFmWeb};
  float* const sdf24[] = {&Depth,  &Width,  &WebT,        &FlangeT,     &RootRad,      &DBF,    &CSA,
                          &IMajor, &IMinor, &RadMajor,    &RadMinor,    &ZMajor,       &SMajor, &SMinor,
                          nullptr, nullptr, &WarpConstIw, &TorsConstIt, &CentroidFmWeb};
  for (float* value : Fmt == SDF24 ? sdf24 : sdf23)
    if (value)
      *value = number();
    else
      field();
  Wt = static_cast<float>(CSA * 0.785);
  const bool usable = Wt > 0 && nomWtUsable;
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
    const std::string text = ReadText(path);
    const std::vector<std::string_view> lines = SplitLines(text);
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
    // The bar moves in steps of about 2 %: a message per line costs more than
    // the line itself.
    const int step = std::max(1, n / kProgressSteps);
    std::string spaceless;
    for (int i = 0; i < n; ++i) {
      if (i % kMessageEvery == 0) {
        if (view) view->ProcessEvents();
        platform::ProcessMessages();
      }
      if (i % step == 0 || i == n - 1) {
        if (view) view->SetPosition(i);
        SendToMainForm(WM_APP_PROGRESS, i, n);
      }

      // A line is copied only to drop its spaces; the shipped file has none.
      std::string_view line = lines[static_cast<std::size_t>(i)];
      if (line.find(' ') != std::string_view::npos) {
        spaceless.assign(line);
        spaceless.erase(std::remove(spaceless.begin(), spaceless.end(), ' '), spaceless.end());
        line = spaceless;
      }
      const TSteelDataFileFormat fmt = LineFormat(line);
      if (fmt == SDFUnknown) continue;
      if (fmt == SDF24) line.remove_prefix(line.find(',') + 1);
      // The family's first three characters are all that name it.
      char family[3];
      std::size_t familyLength = 0;
      for (char c : line.substr(0, line.find(',')))
        if (c != '"' && familyLength < sizeof family) family[familyLength++] = c;
      const char letter = SectionFamilyOfName(std::string_view(family, familyLength));
      if (letter == 0 || std::string_view(kLoadedFamilies).find(letter) == std::string_view::npos) continue;
      // IPE and HE lines with a lower-case "x" are the catalogue's odd sizes.
      if ((letter == 'E' || letter == 'H') && line.find('x') != std::string_view::npos) continue;
      std::unique_ptr<TStlSection> section = CreateSectionOfKind(letter);
      if (!section) continue;
      if (section->ProcessFileDataLine(fmt, line, letter)) {
        std::string key = section->Name();
        list.AddObject(std::move(key), std::move(section));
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

namespace {

// The last name found exactly by its key: a project's beams mostly share a
// few sections, and each is read by name.
struct TLastFound {
  std::string Name;
  bool Advance = false;
  std::uint64_t Changes = 0;
  TStlSection* Section = nullptr;
};

TLastFound& LastFound() {
  static TLastFound last;
  return last;
}

}  // namespace

TStlSection* FindSectionByName(const std::string& Name) {
  TSteelSectionList& list = SteelSectionList();
  TLastFound& last = LastFound();
  if (last.Section != nullptr && last.Changes == list.Changes() && last.Advance == AdvanceNamesAtLoad &&
      last.Name == Name)
    return last.Section;
  std::string s = Name;
  TStlSection* found = nullptr;
  try {
    ReplaceAllIn(s, " x ", "x");
    ReplaceAllIn(s, " #", "");
    // The keys carry the designation style of the load.
    if (AdvanceNamesAtLoad) {
      ReplaceAllIn(s, "UB", "UKB");
      ReplaceAllIn(s, "UC", "UKC");
      ReplaceAllIn(s, "PFC", "UKPFC");
      ReplaceAllIn(s, "UKUKPFC", "UKPFC");
    } else {
      ReplaceAllIn(s, "UKB", "UB");
      ReplaceAllIn(s, "UKC", "UC");
      ReplaceAllIn(s, "UKPFC", "PFC");
    }
    // The key, not the current name, must match exactly: names follow a later
    // change of the designation setting, keys keep the style of the load.
    const int i = list.IndexOf(s);
    if (i >= 0 && list[i] == s) {
      found = list.Objects(i);
      last = {Name, AdvanceNamesAtLoad, list.Changes(), found};
      return found;
    }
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
