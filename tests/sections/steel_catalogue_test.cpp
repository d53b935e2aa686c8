// The steel data file loader and the catalogue, on a small hand-written file
// (tests/fixtures/sections/steel_fixture.sdf) that also holds lines the
// loader must pass over.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "platform/locale.h"
#include "section_test_util.h"

using namespace platform;

namespace {

constexpr int kFixtureSections = 26;
constexpr int kFixtureLines = 41;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> NamesAlong(TStlOrder o) {
  std::vector<std::string> names;
  for (TStlSection* s = FirstSection[o]; s; s = s->Next[o]) names.push_back(s->Name());
  return names;
}

class RecordingReader : public SteelReaderView {
public:
  void Show(const std::string& Label, int Max) override {
    label = Label;
    max = Max;
    ++shows;
  }
  void SetPosition(int Position) override { positions.push_back(Position); }
  void ProcessEvents() override { ++events; }
  void Close() override { ++closes; }
  std::string label;
  int max = -1, shows = 0, events = 0, closes = 0;
  std::vector<int> positions;
};

class Catalogue : public SectionsTest {
protected:
  void LoadFixture() { LoadFile(kFixtureFile); }
  // Loads a file with the reader window and the main form recording its progress.
  void LoadWatchingProgress(const std::string& Path, RecordingReader& Reader,
                            std::vector<std::pair<WPARAM, LPARAM>>& Progress) {
    InstallSteelReaderView(&Reader);
    MessageTarget mainForm;
    mainForm.On(WM_APP_PROGRESS, [&Progress](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
      Progress.emplace_back(w, l);
      return 0;
    });
    SetMainForm(&mainForm);
    LoadFile(Path);
    SetMainForm(nullptr);
    InstallSteelReaderView(nullptr);
  }
};

}  // namespace

TEST_F(Catalogue, LoadsTheSectionLinesAndPassesOverEverythingElse) {
  SetSettingStr(cfgSteelSectionTypes, "");
  LoadFixture();
  EXPECT_EQ(SteelSectionCount(), kFixtureSections);
  EXPECT_EQ(LoadedSecTypes, "BCPTWSVRUYZEHG");  // letters in order of first appearance
  EXPECT_EQ(GetSettingStr(cfgSteelSectionTypes), LoadedSecTypes);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Steel data loaded");
  EXPECT_EQ(ui.flashes[0].Line2, "26 sections");
  EXPECT_TRUE(ui.boxes.empty());

  // Ignored: a 24-field line without ">", a 23-field line starting with ">",
  // a line without area, IPN, SFB, BSB, an unknown family, an HE line holding "x".
  for (const char* absent : {"406x178x54 UB", "406x178x60 UB", "999x999x1 UB", "200x90x26 IPN", "HE 320B"})
    EXPECT_EQ(SteelSecIndexByName(absent), -1) << absent;
  EXPECT_EQ(LoadedSecTypes.find_first_of("ADFJN"), std::string::npos);

  // The first of two lines with one designation stays; so does the first of two
  // that differ only in letter case.
  EXPECT_FLOAT_EQ(FindSectionByName("305x165x40 UB")->Depth, 303.4f);
  EXPECT_EQ(SteelSectionList().IndexOf("HE 300a"), SteelSectionList().IndexOf("HE 300A"));
  EXPECT_EQ(FindSectionByName("HE 300A")->Name(), "HE 300A");

  // A quoted family reads like a plain one; an SDF24 line carries Iw and It in fields 21 and 22.
  TStlSection* quoted = FindSectionByName("254x146x31 UB");
  ASSERT_NE(quoted, nullptr);
  EXPECT_EQ(quoted->SecFamily, "UB");
  TStlSection* sdf24 = FindSectionByName("203x133x25 UB");
  ASSERT_NE(sdf24, nullptr);
  EXPECT_FLOAT_EQ(sdf24->WarpConstIw, 0.0294f);
  EXPECT_FLOAT_EQ(sdf24->TorsConstIt, 5.96f);
  // Nominal masses: 128 and 113.5 (rounded half to even, 114) are renamed.
  EXPECT_NE(FindSectionByName("203x203x127 UC"), nullptr);
  EXPECT_NE(FindSectionByName("203x203x113 UC"), nullptr);
  EXPECT_EQ(FindSectionByName("IPE 300")->NomWt, "42");
}

TEST_F(Catalogue, NameOrderGivesTheCatalogueIndex) {
  LoadFixture();
  TSteelSectionList& list = SteelSectionList();
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Objects(i)->IdxNo(), i);
    EXPECT_EQ(list[i], list.Objects(i)->Name());
    EXPECT_EQ(SectionByIndex(i), list.Objects(i));
    if (i > 0) {
      EXPECT_LT(Lower(list[i - 1]), Lower(list[i]));
    }
  }
  EXPECT_EQ(SectionByIndex(0)->Name(), "100x100x5.0 CF SHS");
  EXPECT_EQ(SectionByIndex(-1), nullptr);
  EXPECT_EQ(SectionByIndex(kFixtureSections), nullptr);
  EXPECT_EQ(DefaultBeamSecIdx, SteelSecIndexByName("127x76x13 UB"));
  EXPECT_EQ(DefaultColumnSecIdx, SteelSecIndexByName("152x152x30 UC"));
  EXPECT_EQ(DefaultSpliceSecIdx, SteelSecIndexByName("305x165x40 UB"));
  EXPECT_GE(DefaultBeamSecIdx, 0);
  EXPECT_EQ(&DefaultBeamSectionIndex, &DefaultBeamSecIdx);
}

TEST_F(Catalogue, TheThreeOrdersVisitEverySectionOnce) {
  LoadFixture();
  for (TStlOrder o : {soWeight, soDepth, soTable}) {
    const auto names = NamesAlong(o);
    EXPECT_EQ(names.size(), static_cast<size_t>(kFixtureSections)) << o;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << o;
    EXPECT_EQ(FirstSectionIdx[o], FirstSection[o]->IdxNo());
    EXPECT_EQ(SectionOrderHead[o], FirstSection[o]);
  }
  EXPECT_EQ(FirstSection[soCheck], nullptr);
  for (TStlSection* s = FirstSection[soWeight]; s->Next[soWeight]; s = s->Next[soWeight])
    EXPECT_LE(s->CSA, s->Next[soWeight]->CSA);
  for (TStlSection* s = FirstSection[soDepth]; s->Next[soDepth]; s = s->Next[soDepth])
    EXPECT_LE(s->Depth, s->Next[soDepth]->Depth);
  // Equal depths go by weight.
  EXPECT_EQ(NamesAlong(soDepth)[0], "100x100x5.0 CF SHS");
  EXPECT_EQ(NamesAlong(soDepth)[1], "100x100x5.0 SHS");

  const std::vector<std::string> table = {
      "127x76x13 UB",       "203x133x25 UB",      "254x146x31 UB",    "305x165x40 UB",
      "356x171x45 UB",      "533x210x92 UB",      "152x152x23 UC",    "152x152x30 UC",
      "203x203x113 UC",     "203x203x127 UC",     "356x368x129 UC",   "150x75x18 PFC",
      "300x100x46 PFC",     "280 ASB 100",        "IPE 300",          "HE 300A",
      "168.3x10.0 CHS",     "323.9x5.0 CHS",      "100x100x5.0 SHS",  "200x100x5.0 RHS",
      "300x200x5.0 RHS",    "100x200x5.0 RHS*",   "168.3x5.0 CF CHS", "100x100x5.0 CF SHS",
      "200x100x5.0 CF RHS", "100x200x5.0 CF RHS*"};
  EXPECT_EQ(NamesAlong(soTable), table);
}

// Each order is also held as a list, in the order its links run; it is
// empty before a load and after the catalogue is emptied.
TEST_F(Catalogue, EachOrderIsHeldAsAListInLinkOrder) {
  for (TStlOrder o : {soCheck, soWeight, soDepth, soTable}) EXPECT_TRUE(SectionsInOrder(o).empty()) << o;
  LoadFixture();
  for (TStlOrder o : {soWeight, soDepth, soTable}) {
    std::vector<TStlSection*> linked;
    for (TStlSection* s = FirstSection[o]; s; s = s->Next[o]) linked.push_back(s);
    EXPECT_EQ(SectionsInOrder(o), linked) << o;
    EXPECT_EQ(SectionsInOrder(o).size(), static_cast<size_t>(kFixtureSections)) << o;
  }
  EXPECT_TRUE(SectionsInOrder(soCheck).empty());
  // The lightest UB of the fixture first by weight (16.5 cm2).
  EXPECT_EQ(SectionsInOrder(soWeight).front()->Name(), "127x76x13 UB");
  ResetSteelCatalogue();
  for (TStlOrder o : {soWeight, soDepth, soTable}) EXPECT_TRUE(SectionsInOrder(o).empty()) << o;
}

TEST_F(Catalogue, FindSecWalksOneFamilyAlongAnOrder) {
  LoadFixture();
  // UBs by area: 127x76x13 (16.5), 203x133x25 (32), 254x146x31 (39.7), ...
  EXPECT_EQ(FindSec('B', 1, soWeight)->Name(), "127x76x13 UB");
  EXPECT_EQ(FindSec('B', 3, soWeight)->Name(), "254x146x31 UB");
  EXPECT_EQ(FindSec('B', 6, soWeight)->Name(), "533x210x92 UB");
  EXPECT_EQ(FindSec('B', 7, soWeight), nullptr);
  EXPECT_EQ(FindSec('Y', 1, soTable)->Name(), "100x200x5.0 RHS*");
  EXPECT_EQ(FindSec('C', 2, soDepth)->Name(), "152x152x30 UC");  // 157.6 deep after the 152.4
  // N of 0 or less: the first section of the order, whatever its family.
  EXPECT_EQ(FindSec('C', 0, soDepth)->Name(), "100x100x5.0 CF SHS");
  // A family that is not loaded has no sections (not those of another family).
  EXPECT_EQ(FindSec('D', 1, soWeight), nullptr);
  EXPECT_EQ(FindSec('K', 0, soWeight), nullptr);
  EXPECT_EQ(FindSec('B', 1, soCheck), nullptr);
}

TEST_F(Catalogue, FindSecBeforeALoadFindsNothing) {
  EXPECT_EQ(FindSec('B', 1, soWeight), nullptr);
  EXPECT_EQ(DefaultBeamSection(), nullptr);
  EXPECT_EQ(FindSectionByName("305x165x40 UB"), nullptr);
  EXPECT_EQ(SteelSecIndexByName("305x165x40 UB"), -1);
  EXPECT_EQ(DefaultBeamSecIdx, 0);
  EXPECT_EQ(DefaultColumnSecIdx, 0);
}

TEST_F(Catalogue, LookUpByNameInEitherFormAndStyle) {
  LoadFixture();
  const std::pair<const char*, const char*> found[] = {
      {"305 x 165 x 40 UB", "305x165x40 UB"},     {"305x165x40 UKB", "305x165x40 UB"},
      {"203 x 203 x 127 UC #", "203x203x127 UC"}, {"168.3x10 CHS", "168.3x10.0 CHS"},
      {"100x200x5 RHS*", "100x200x5.0 RHS*"},     {"300 x 100 x 46 UKPFC", "300x100x46 PFC"},
  };
  for (auto& [query, name] : found) {
    TStlSection* s = FindSectionByName(query);
    ASSERT_NE(s, nullptr) << query;
    EXPECT_EQ(s->Name(), name);
    EXPECT_EQ(SteelSecIndexByName(query), s->IdxNo());
  }
  // The list finds the key whatever its letter case, but the name must match exactly.
  EXPECT_EQ(FindSectionByName("305x165x40 ub"), nullptr);
  EXPECT_EQ(SteelSecIndexByName("999x999x1 UB"), -1);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Catalogue, AdvanceDesignationsAtLoadSetTheStyleOfTheKeys) {
  SetSettingBool(cfgAdvanceDesignations, true);
  LoadFixture();
  EXPECT_TRUE(AdvanceNamesAtLoad);
  EXPECT_EQ(SectionByIndex(DefaultSpliceSecIdx)->Name(), "305x165x40 UKB");
  EXPECT_EQ(FindSectionByName("305x165x40 UB")->Name(), "305x165x40 UKB");
  EXPECT_EQ(FindSectionByName("203 x 203 x 127 UKC #")->Name(), "203x203x127 UKC");
  EXPECT_EQ(FindSectionByName("300x100x46 PFC")->Name(), "300x100x46 UKPFC");
  EXPECT_EQ(FindSectionByName("300x100x46 UKPFC")->Name(), "300x100x46 UKPFC");
  // Names follow a change of the setting once they are cleared; the look-up
  // still finds them in either style.
  SetSettingBool(cfgAdvanceDesignations, false);
  ZapAllSectionNames();
  EXPECT_EQ(SectionByIndex(DefaultSpliceSecIdx)->Name(), "305x165x40 UB");
  EXPECT_EQ(SteelSecIndexByName("305x165x40 UB"), DefaultSpliceSecIdx);
  EXPECT_EQ(SteelSecIndexByName("305 x 165 x 40 UKB"), DefaultSpliceSecIdx);
}

TEST_F(Catalogue, LookUpAfterTheDesignationSettingChanged) {
  LoadFixture();
  SetSettingBool(cfgAdvanceDesignations, true);
  ZapAllSectionNames();
  TStlSection* s = FindSectionByName("305x165x40 UB");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name(), "305x165x40 UKB");
  EXPECT_EQ(FindSectionByName("305x165x40 UKB"), s);
  EXPECT_EQ(FindSectionByName("300 x 100 x 46 UKPFC")->Name(), "300x100x46 UKPFC");
  EXPECT_EQ(FindSectionByName("305x165x40 ub"), nullptr);
}

TEST_F(Catalogue, ANameAskedAgainFindsTheCatalogueAsItNowStands) {
  LoadFixture();
  TStlSection* first = FindSectionByName("305x165x40 UB");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FindSectionByName("305x165x40 UB"), first);
  EXPECT_EQ(FindSectionByName("203x203x127 UC")->Name(), "203x203x127 UC");
  EXPECT_EQ(FindSectionByName("305x165x40 UB"), first);
  // Emptied: the name is found nowhere.
  ResetSteelCatalogue();
  EXPECT_EQ(FindSectionByName("305x165x40 UB"), nullptr);
  // Loaded with the keys in the other style, then the style taken back
  // without a load: the key no longer matches, and the name no section's.
  SetSettingBool(cfgAdvanceDesignations, true);
  LoadFixture();
  ASSERT_NE(FindSectionByName("305x165x40 UKB"), nullptr);
  EXPECT_EQ(FindSectionByName("305x165x40 UKB")->Name(), "305x165x40 UKB");
  AdvanceNamesAtLoad = false;
  EXPECT_EQ(FindSectionByName("305x165x40 UKB"), nullptr);
  AdvanceNamesAtLoad = true;
  EXPECT_EQ(FindSectionByName("305x165x40 UKB")->Name(), "305x165x40 UKB");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Catalogue, DefaultBeamSectionIsTheHeaviestUbUpTo310Deep) {
  LoadFixture();
  EXPECT_EQ(DefaultBeamSection()->Name(), "305x165x40 UB");  // 356 and 533 are deeper

  ResetSteelCatalogue();
  TempFolder dir;
  const std::string f = dir.File(
      "deep.sdf",
      "UB,533,210,92,533.1,209.3,10.1,15.6,12.7,476.5,117,55200,2390,21.7,4.51,2070,2360,355,228,1.6,75.7,92."
      "1,0\n"
      "CHS,168.3,168.3,39,168.3,168.3,10,10,0,148.3,49.7,1560,1560,5.61,5.61,186,251,251,186,0,3130,39,0\n");
  LoadFile(f);
  EXPECT_EQ(DefaultBeamSection()->Name(), "168.3x10.0 CHS");  // no UB qualifies: the lightest section
  EXPECT_EQ(DefaultBeamSecIdx, -1);
  EXPECT_EQ(DefaultColumnSecIdx, -1);
  EXPECT_EQ(DefaultSpliceSecIdx, -1);
}

TEST_F(Catalogue, PropertyTableOfOneFamily) {
  LoadFixture();
  const std::string header = "Sec|D|B|Wt|T|t|r|d|ix|iy|Ix|Iy|Sx|Zx|CSA";
  platform::TStringList t = SectionPropertyTable('P', 1);
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t[0], header);
  EXPECT_EQ(t[1], "150 x 75 x 18 PFC|150.0|75.0|17.9|10.0|5.5|12.0|106.0|6.15|2.40|861|131|132|115|22.8");
  EXPECT_EQ(t[2].substr(0, 18), "300 x 100 x 46 PFC");
  EXPECT_EQ(SectionPropertyTable('B', 3).Count(), 7);
  EXPECT_EQ(SectionPropertyTable('B', 3)[1].substr(0, 17), "127 x 76 x 13 UB|");
  EXPECT_EQ(SectionPropertyTable('D', 1).Lines(), std::vector<std::string>{header});
  EXPECT_EQ(SectionPropertyTable('B', 4).Lines(), std::vector<std::string>{header});
  ScopedLocale comma(',', '.');
  EXPECT_EQ(SectionPropertyTable('P', 2)[1],
            "150 x 75 x 18 PFC|150,0|75,0|17,9|10,0|5,5|12,0|106,0|6,15|2,40|861|131|132|115|22,8");
}

// The weight order follows the text of each key, 1000 plus the area to one
// decimal, rounded half away from zero (1000 + 12.25 = 1012.25 gives
// "1012.3", like 12.3 cm2), equal keys in name order; a key of five whole
// digits (9500 cm2: "10500.0") still stands where its text does, between
// "1016.5" and "1900.0".
TEST_F(Catalogue, TheWeightOrderIsThatOfTheKeysTexts) {
  auto ub = [](const std::string& Size, const std::string& Area) {
    return "UB," + Size + ",300,165,6,10,9,265," + Area +
           ",8500,764,12.9,3.86,560,623,142,92.6,0.164,14.7,40,0\n";
  };
  const struct {
    const char* what;
    std::string lines;
    std::vector<std::string> byWeight;
  } cases[] = {
      {"a half tenth rounds up",
       ub("203,133,25", "12.25") + ub("127,76,13", "12.3") + ub("305,165,40", "12.2"),
       {"305x165x40 UB", "127x76x13 UB", "203x133x25 UB"}},
      {"below a half tenth",
       ub("203,133,25", "12.249") + ub("127,76,13", "12.3") + ub("305,165,40", "12.2"),
       {"203x133x25 UB", "305x165x40 UB", "127x76x13 UB"}},
      {"five whole digits",
       ub("203,133,25", "900") + ub("127,76,13", "9500") + ub("305,165,40", "16.5"),
       {"305x165x40 UB", "127x76x13 UB", "203x133x25 UB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSteelCatalogue();
    TempFolder dir;
    LoadFile(dir.File("weights.sdf", c.lines));
    EXPECT_EQ(NamesAlong(soWeight), c.byWeight);
    std::vector<std::string> byDepth = c.byWeight;  // one depth: by weight
    EXPECT_EQ(NamesAlong(soDepth), byDepth);
  }
}

TEST_F(Catalogue, ASecondLoadChangesNothing) {
  LoadFixture();
  TStlSection* first = SectionByIndex(0);
  std::string name = kFixtureFile;
  LoadSteelData(name);
  EXPECT_EQ(SteelSectionCount(), kFixtureSections);
  EXPECT_EQ(SectionByIndex(0), first);
  EXPECT_EQ(ui.flashes.size(), 1u);
}

TEST_F(Catalogue, ProgressReachesTheReaderWindowAndTheMainForm) {
  RecordingReader reader;
  std::vector<std::pair<WPARAM, LPARAM>> progress;
  LoadWatchingProgress(kFixtureFile, reader, progress);

  EXPECT_EQ(reader.shows, 1);
  EXPECT_EQ(reader.closes, 1);
  EXPECT_EQ(reader.label, "Reading " + kFixtureFile);
  EXPECT_EQ(reader.max, kFixtureLines);
  ASSERT_EQ(reader.positions.size(), static_cast<size_t>(kFixtureLines));
  EXPECT_EQ(reader.positions.back(), kFixtureLines - 1);
  EXPECT_EQ(reader.events, 2);  // lines 0 and 25
  ASSERT_EQ(progress.size(), static_cast<size_t>(kFixtureLines + 1));
  EXPECT_EQ(progress[3], std::make_pair(WPARAM{3}, LPARAM{kFixtureLines}));
  EXPECT_EQ(progress.back(), std::make_pair(WPARAM{0}, LPARAM{100}));
}

// A long file moves the bar in steps of about 2 % (a step of 1000 / 50 = 20
// lines), up to its last line, and still lets window events run every 25 lines.
TEST_F(Catalogue, ALongFileMovesTheBarInStepsNotLineByLine) {
  TempFolder dir;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::string(kUB305) + "\n";
  RecordingReader reader;
  std::vector<std::pair<WPARAM, LPARAM>> progress;
  LoadWatchingProgress(dir.File("long.sdf", text), reader, progress);

  std::vector<int> expected;
  for (int i = 0; i < 1000; i += 20) expected.push_back(i);
  expected.push_back(999);
  EXPECT_EQ(reader.positions, expected);
  EXPECT_EQ(reader.events, 40);
  ASSERT_EQ(progress.size(), expected.size() + 1);
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(progress[k], std::make_pair(WPARAM(expected[k]), LPARAM{1000})) << k;
  EXPECT_EQ(progress.back(), std::make_pair(WPARAM{0}, LPARAM{100}));
  EXPECT_EQ(SteelSectionCount(), 1);  // the same line a thousand times
}

// ---- Failures and the fallback file

TEST_F(Catalogue, AMissingFileIsRetriedWithTheFallbackFile) {
  SetFallbackSteelDataFile(kFixtureFile);
  TempFolder dir;
  std::string name = dir.Path("missing.sdf");
  LoadSteelData(name);
  EXPECT_FALSE(SteelDataLoaded);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "Error loading steel section data");
  EXPECT_EQ(ui.boxes[0].Text, "The file shown below was not found. Retrying using file " + kFixtureFile);
  EXPECT_EQ(ui.boxes[0].Footer, dir.Path("missing.sdf"));
  EXPECT_EQ(name, kFixtureFile);
  LoadSteelData(name);  // the caller's retry
  EXPECT_TRUE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), kFixtureSections);
}

TEST_F(Catalogue, AMissingFileWithoutAnotherFallbackKeepsItsName) {
  TempFolder dir;
  SetFallbackSteelDataFile(dir.Path("no-fallback.sdf"));
  std::string name = dir.Path("missing.sdf");
  LoadSteelData(name);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(
      ui.boxes[0].Text,
      "The file shown below was not found.The data file name can be changed in the Configuration, User Setup "
      "dialog.");
  EXPECT_EQ(name, dir.Path("missing.sdf"));

  // The fallback itself missing (its name in another letter case counts as the same file).
  SetFallbackSteelDataFile(UpperCase(name));
  LoadSteelData(name);
  EXPECT_EQ(name, dir.Path("missing.sdf"));
  EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(Catalogue, AFileOfHeadingsOnlyIsReportedAndLeavesTheCatalogueEmpty) {
  SetFallbackSteelDataFile(kFixtureFile);
  TempFolder dir;
  const std::string path = dir.File("headings.sdf", "Steel sections\nFamily,D,B,mass\n\n");
  std::string name = path;
  LoadSteelData(name);
  EXPECT_FALSE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), 0);
  EXPECT_EQ(FirstSection[soWeight], nullptr);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Title, "Steel data file error");
  EXPECT_EQ(ui.boxes[0].Text, "This file does not contain valid steel data");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + path);
  EXPECT_EQ(ui.boxes[1].Title, "Error loading steel section data");
  EXPECT_EQ(ui.boxes[1].Text,
            "The file shown below was found but contains no valid data. Retrying using file " + kFixtureFile);
  EXPECT_EQ(ui.boxes[1].Footer, path);
  EXPECT_EQ(name, kFixtureFile);
  EXPECT_TRUE(ui.flashes.empty());

  // The retry still drops the duplicate lines of the fallback file.
  LoadSteelData(name);
  EXPECT_TRUE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), kFixtureSections);
}

TEST_F(Catalogue, AFileWithoutValidDataAndNoFallback) {
  TempFolder dir;
  SetFallbackSteelDataFile(dir.Path("none.sdf"));
  // Section lines of families that give no section.
  const std::string path = dir.File(
      "ipn.sdf",
      "IPN,200,90,26.2,200,90,7.5,11.3,7.5,159,33.4,2140,117,8,1.87,214,250,43.5,26,0.0133,13.5,26.2,0\n");
  std::string name = path;
  LoadSteelData(name);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(
      ui.boxes[1].Text,
      "The file shown below was found but contains no valid data. The data file name can be changed in the "
      "Configuration, User Setup dialog.");
  EXPECT_EQ(name, path);
  EXPECT_FALSE(SteelDataLoaded);
}

TEST_F(Catalogue, AnUnreadableFileEndsTheLoadWithoutAFallback) {
  SetFallbackSteelDataFile(kFixtureFile);
  TempFolder dir;
  std::string path = dir.File("locked.sdf", "UB\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  if (geteuid() == 0) {
    // Permissions do not bind the superuser; a file whose reading fails does.
    path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no file that fails to read";
  }
  std::string name = path;
  LoadSteelData(name);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Error reading steel data file");
  EXPECT_EQ(ui.boxes[0].Text, "Cannot access steel data file " + path);
  EXPECT_FALSE(ui.boxes[0].Footer.empty());
  EXPECT_EQ(name, path);
  EXPECT_FALSE(SteelDataLoaded);
}

// A file far beyond any steel data (here 17 MB, made without writing it) is
// refused before it is read into memory, with its reason.
TEST_F(Catalogue, AFileTooLargeToBeSteelDataIsRefusedUnread) {
  SetFallbackSteelDataFile(kFixtureFile);
  TempFolder dir;
  const std::string path = dir.File("huge.sdf", "UB\n");
  std::filesystem::resize_file(path, std::uintmax_t{17} << 20);
  std::string name = path;
  LoadSteelData(name);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Cannot access steel data file " + path);
  EXPECT_NE(ui.boxes[0].Footer.find("larger than 16 MB: it is not a steel data file"), std::string::npos)
      << ui.boxes[0].Footer;
  EXPECT_FALSE(SteelDataLoaded);
  EXPECT_EQ(SteelSectionCount(), 0);
}

TEST_F(Catalogue, ResetEmptiesEverything) {
  LoadFixture();
  ConsiderSecTypes = "BC";
  ResetSteelCatalogue();
  EXPECT_EQ(SteelSectionCount(), 0);
  EXPECT_FALSE(SteelDataLoaded);
  EXPECT_EQ(LoadedSecTypes, "");
  EXPECT_EQ(ConsiderSecTypes, "");
  for (TStlOrder o : {soWeight, soDepth, soTable}) EXPECT_EQ(FirstSection[o], nullptr);
  EXPECT_EQ(DefaultSpliceSecIdx, 0);
  LoadFixture();  // and loads again
  EXPECT_EQ(SteelSectionCount(), kFixtureSections);
}
