// Projects made elsewhere, opened as the user opens them: loads brought
// forward from items listed after the columns that take them, and faults of
// what the file holds that leave it read whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "columns/stanchion.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "support/compound_bytes.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/program_fixture.h"

namespace {

class ReceivedProject : public testenv::MainWindowTest {
protected:
  std::string Write(const std::string& Name, const std::string& Items, int Count) {
    const std::string fn = home.root + "/" + Name;
    std::ofstream(fn, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n<PROJECT Count=\"" << Count
        << "\" DesignEquation=\"6.10a/b\"/>\n"
        << Items << "</LINTORA>\n";
    return fn;
  }
  // Text written to Name and opened: the open reads no item, keeps the
  // project it had and tells the user a box holding Why.
  ::testing::AssertionResult RefusedWhole(const std::string& Name, const std::string& Text,
                                          const std::string& Why) {
    const std::string path = home.root + "/" + Name;
    std::ofstream(path, std::ios::binary) << Text;
    ResetItemListState();
    ui.boxes.clear();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    if (ProjectItemCount() != 0) return ::testing::AssertionFailure() << ProjectItemCount() << " items read";
    if (win->Project().ProjectPath() == path)
      return ::testing::AssertionFailure() << "the project took its name";
    for (const auto& b : ui.boxes)
      if (b.Text.find(Why) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no box says \"" << Why << "\"";
  }
  // A 254x254x73 UC in S275, 3 m, checked, with its loads: each "A", dead.
  static std::string Stanchion(int Item, const std::vector<std::string>& Loads, const std::string& More = "",
                               const std::string& Section = "254x254x73 UC") {
    const std::string n = std::to_string(Item);
    std::string s = "<ITEM_" + n + " ItemType=\"Column\" UniqueID=\"" + std::to_string(5000 + Item) +
                    "\" Location=\"C" + n +
                    "\" Grade=\"S275\" Length=\"3.000\" CheckOrder=\"Check\" Section=\"" + Section + "\" " +
                    More + " Loads=\"" + std::to_string(Loads.size()) + "\">";
    for (std::size_t k = 0; k < Loads.size(); ++k)
      s += "<LOAD_" + std::to_string(k + 1) + " LoadActsAt=\"A\" LoadDur=\"G\" LoadName=\"L" +
           std::to_string(k + 1) + "\" LoadXP=\"" + Loads[k] + "\" LoadOffset=\"\"/>";
    return s + "</ITEM_" + n + ">\n";
  }
  static std::string TextPage(int Item) {
    const std::string n = std::to_string(Item);
    return "<ITEM_" + n + " ItemType=\"Project text\" UniqueID=\"" + std::to_string(5000 + Item) +
           "\" Lines=\"1\" Line_1=\"Note " + n + "\"/>\n";
  }
  static TJxStanchion* Column(int Id) { return dynamic_cast<TJxStanchion*>(ItemId(Id)); }
  int Boxes(const std::string& Title) const {
    int n = 0;
    for (const auto& b : ui.boxes) n += b.Title == Title;
    return n;
  }
};

// Items 12 to 16 carry 100 kN dead each, and 12 to 15 each the next one's
// R1, listed before it:
//   T16 = 100, T15 = 200, T14 = 300, T13 = 400, T12 = 500 kN;
//   6.10a/b, dead only: N_Ed = max(1.35, 0.925 x 1.35 = 1.25) x T = 1.35 T,
//   so 675 kN at item 12 (405 kN were shown from 300 kN when the sources
//   were read after their users).
TEST_F(ReceivedProject, TotalsBroughtForwardFromItemsListedLaterAreComplete) {
  std::string items;
  for (int i = 1; i <= 11; ++i) items += TextPage(i);
  for (int i = 12; i <= 16; ++i)
    items += Stanchion(i, i < 16 ? std::vector<std::string>{"100", "#" + std::to_string(i + 1) + "R1"}
                                 : std::vector<std::string>{"100"});
  const std::string path = Write("later.zvb", items, 16);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 16);
  EXPECT_EQ(win->Project().ProjectPath(), path);
  for (int i = 12; i <= 16; ++i) {
    const float total = 100.0f * static_cast<float>(17 - i);
    TJxStanchion* c = Column(i);
    ASSERT_NE(c, nullptr) << i;
    const auto sheet = c->GetPrintLines(0);  // worked out as its sheet is
    ASSERT_NE(sheet, nullptr) << i;
    EXPECT_NEAR(c->R.TotLoad, total, 1e-3) << i;
    EXPECT_NEAR(c->R.TotFact, 1.35 * total, 1e-2) << i;
    // The sheet's total line gives the same unfactored total.
    bool shown = false;
    for (const std::string& l : sheet->Lines())
      shown = shown || (l.rfind("<e>Total load kN", 0) == 0 &&
                        l.find(std::to_string(static_cast<int>(total))) != std::string::npos);
    EXPECT_TRUE(shown) << i;
  }
}

// Items 2 and 4 take from items listed before them, but through item 1,
// which takes from item 3 listed after it; each carries 100 kN dead:
//   T3 = 100, T1 = 100 + T3 = 200, T2 = 100 + T1 = 300, T4 = 100 + T2 = 400 kN;
//   N_Ed = 1.35 T (6.10a/b, dead only, as above).
TEST_F(ReceivedProject, TotalsBroughtForwardThroughAnItemReadBeforeItsSourceAreComplete) {
  const std::string items = Stanchion(1, {"100", "#3R1"}) + Stanchion(2, {"100", "#1R1"}) +
                            Stanchion(3, {"100"}) + Stanchion(4, {"#2R1", "100"});
  const std::string path = Write("through.zvb", items, 4);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 4);
  const struct {
    int item;
    float total;
  } cases[] = {{1, 200}, {2, 300}, {3, 100}, {4, 400}};
  for (const auto& c : cases) {
    TJxStanchion* col = Column(c.item);
    ASSERT_NE(col, nullptr) << c.item;
    ASSERT_NE(col->GetPrintLines(0), nullptr) << c.item;
    EXPECT_NEAR(col->R.TotLoad, c.total, 1e-3) << c.item;
    EXPECT_NEAR(col->R.TotFact, 1.35 * c.total, 1e-2) << c.item;
  }
}

// A loop of loads brought forward and a base concrete of no class taken are
// faults of what the file holds: each is told, but the file was read whole,
// so the project keeps its name and nothing reads as changed.
TEST_F(ReceivedProject, ALoopOrABaseConcreteIsToldWithoutTheProjectReadInPart) {
  const std::string items =
      Stanchion(1, {"#2R1", "10"}) + Stanchion(2, {"#1R1"}) +
      Stanchion(3, {"50"}, "Base=\"Y\" BaseConcfck=\"7\" BaseDim1=\"300\" BaseDim2=\"300\"");
  const std::string path = Write("whole.zvb", items, 3);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 3);
  int loops = 0, concrete = 0;
  for (const auto& b : ui.boxes) {
    loops += b.Text.find("lead back to themselves round a loop of items 1 and 2") != std::string::npos;
    concrete += b.Text.find("f_ck = 7 N/mm2 is not of a class taken") != std::string::npos;
  }
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(concrete, 1);
  EXPECT_EQ(Boxes("Project read in part"), 0);
  EXPECT_EQ(win->Project().ProjectPath(), path);
  EXPECT_FALSE(win->Project().MustSaveAs());
  EXPECT_FALSE(win->Project().Modified());
}

// A thousand text pages whose line counts disagree with what they hold: one
// box for the read, saying how many and naming the first few.
TEST_F(ReceivedProject, AFaultOfEveryPageIsToldOnce) {
  std::string items;
  for (int i = 1; i <= 1000; ++i)
    items += "<ITEM_" + std::to_string(i) + " ItemType=\"Project text\" Lines=\"3\" Line_1=\"only one\"/>\n";
  const std::string path = Write("sparse.zvb", items, 1000);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 1000);
  ASSERT_EQ(Boxes("Project text read error"), 1);
  for (const auto& b : ui.boxes)
    if (b.Title == "Project text read error") {
      EXPECT_NE(
          b.Text.find("The same was found 1000 times in this file: item 1, item 2, item 3, item 4, item 5, "
                      "item 6 and 994 more."),
          std::string::npos)
          << b.Text;
      EXPECT_EQ(b.Footer, "Item 1");
    }
  // The counts disagree: the file is still read in part, as before.
  EXPECT_EQ(Boxes("Project read in part"), 1);
}

// Columns of a received project whose sections are not in the catalogue,
// whose base concretes are of no class taken, and which bring each other's
// loads forward in separate loops of two: one box for each kind of fault,
// saying how often and where, not one for each column.
TEST_F(ReceivedProject, EachKindOfColumnFaultIsToldOnce) {
  constexpr int each = 60;
  std::string items;
  int n = 0;
  for (int k = 0; k < each; ++k) items += Stanchion(++n, {"50"}, "", "999x999x999 XX");
  for (int k = 0; k < each; ++k)
    items += Stanchion(++n, {"50"}, "Base=\"Y\" BaseConcfck=\"7\" BaseDim1=\"300\" BaseDim2=\"300\"");
  for (int k = 0; k < each / 2; ++k) {
    const int a = ++n, b = ++n;
    items +=
        Stanchion(a, {"#" + std::to_string(b) + "R1", "10"}) + Stanchion(b, {"#" + std::to_string(a) + "R1"});
  }
  const std::string path = Write("floods.zvb", items, n);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), n);
  // Every column is worked out, as its sheet is.
  for (int i = 1; i <= n; ++i) ASSERT_NE(Column(i)->GetPrintLines(0), nullptr) << i;
  testenv::SettleEvents();
  int sections = 0, concrete = 0, loops = 0;
  for (const auto& b : ui.boxes) {
    const bool section = b.Text.find("999x999x999 XX not found") != std::string::npos;
    const bool base = b.Text.find("is not of a class taken") != std::string::npos;
    const bool loop = b.Text.find("round a loop of items") != std::string::npos;
    sections += section;
    concrete += base;
    loops += loop;
    const std::string times =
        "The same was found " + std::to_string(section || base ? each : each / 2) + " times";
    if (section || base || loop) {
      EXPECT_NE(b.Text.find(times), std::string::npos) << b.Text;
    }
  }
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(concrete, 1);
  EXPECT_EQ(loops, 1);
}

// A location of 10 MB heads the item's sheet, caption and manager entry:
// read whole it took seconds of layout and hundreds of megabytes. It is cut
// as it is read, and the cut is told once for the file.
TEST_F(ReceivedProject, AHugeLocationIsCutAsItIsRead) {
  const std::string huge(10u << 20, 'x');
  std::string items = Stanchion(1, {"50"});
  const std::string at = "Location=\"C1\"";
  items.replace(items.find(at), at.size(), "Location=\"" + huge + "\"");
  items += Stanchion(2, {"50"});
  const std::string path = Write("location.zvb", items, 2);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 2);
  EXPECT_EQ(Column(1)->Location(), huge.substr(0, MaxLocationChars));
  EXPECT_EQ(Column(2)->Location(), "C2");
  int told = 0;
  for (const auto& b : ui.boxes)
    told += b.Text.find("location holds more than 250 characters") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// A question asked while a project is opened (a user text page's file
// outside the project's folder) reaches the user as asked: No its default
// button and Escape's answer, not a plain box whose Enter says Yes.
TEST_F(ReceivedProject, AQuestionOfTheOpenKeepsNoAsItsDefault) {
  const std::string secret = home.root + "/private.txt";
  std::ofstream(secret) << "password line\n";
  std::filesystem::create_directories(home.root + "/received");
  const std::string path =
      Write("received/outside.zvb",
            "<ITEM_1 ItemType=\"User text page\" UniqueID=\"701\" SourceFile=\"" + secret + "\"/>\n", 1);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Title, "Read a file outside the project's folder?");
  EXPECT_EQ(ui.taskDialogs[0].DefaultButton, platform::mrNo);
  EXPECT_TRUE(ui.taskDialogs[0].AllowCancel);
  EXPECT_FALSE(ui.taskDialogs[0].VerificationText.empty());
  EXPECT_EQ(Boxes("Read a file outside the project's folder?"), 1);  // as the scripted user records it
  EXPECT_EQ(Boxes("Project read in part"), 0);
}

// A received project's huge load description is cut as it is read (10 MB
// took 18.5 s and 506 MB to open), told once.
TEST_F(ReceivedProject, AHugeLoadDescriptionIsCutAsItIsRead) {
  const std::string huge(10u << 20, 'x');
  const std::string beam =
      "<ITEM_1 ItemType=\"Beam\" UniqueID=\"801\" Location=\"B1\" Span=\"4.000\" Steel=\"N\" "
      "Timber=\"N\" RC=\"N\" Loads=\"1\"><LOAD_1 LoadType=\"U\" LoadClass=\"G\" Desc=\"" +
      huge + "\" LoadXPw1=\"5\"/></ITEM_1>\n";
  const std::string path = Write("description.zvb", beam, 1);
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  int told = 0;
  for (const auto& b : ui.boxes)
    told += b.Text.find("A load's description holds more than 250 characters") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// An OLE page whose side file is refused, opened as the user opens it and
// shown: its box once, and not a second box saying the project was read in
// part, since the project file itself was read whole.
TEST_F(ReceivedProject, AnOleSideFilesFaultIsToldOnceForItsPage) {
  const std::string path = Write("ole.zvb",
                                 "<ITEM_1 ItemType=\"OLE page\" UniqueID=\"901\" ObjectDesc=\"Sheet\" "
                                 "Data=\"OLE File\" ObjectID=\"1\"/>\n",
                                 1);
  for (const std::string& side :
       {std::string("a plain text file, not a compound one\n"), testcfb::NestedStorages(25000)}) {
    ResetItemListState();
    ui.boxes.clear();
    testcfb::Write(path + ".OLEData", side);
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    ASSERT_EQ(ProjectItemCount(), 1);
    ItemId(1)->Disp(true);
    testenv::SettleEvents();
    EXPECT_EQ(Boxes("OLEItem error"), 1);
    // The project file itself was read whole: not told again as read in part.
    EXPECT_EQ(Boxes("Project read in part"), 0);
    EXPECT_EQ(win->Project().ProjectPath(), path);
  }
}

// The project of every kind as its file holds it.
std::string EveryKindText() {
  std::ifstream in(LINTORA_TEST_FIXTURES "/model/saved_every_kind.zvb", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with the value of every attribute Name="..." (any of Names) replaced by Value.
std::string WithValues(std::string Text, const std::vector<std::string>& Names, const std::string& Value) {
  for (const std::string& name : Names) {
    for (std::size_t at = 0; (at = Text.find(name + "=\"", at)) != std::string::npos;) {
      const char before = at > 0 ? Text[at - 1] : ' ';
      if (before != ' ' && before != '\n' && before != '\t') {
        at += name.size();
        continue;
      }
      const std::size_t open = at + name.size() + 2;
      const std::size_t close = Text.find('"', open);
      Text.replace(open, close - open, Value);
      at = open + Value.size();
    }
  }
  return Text;
}

// A unit mark hidden in a number of a received project (U+E004, mm, written
// in four bytes, or split by a blank) read as a unit: a column's 420 kN as
// 0.42 kN, a span of 6 m as 6 mm. Text that is not UTF-8 is refused as it is
// read, whichever field holds it: nothing of the project is opened.
TEST_F(ReceivedProject, AHiddenUnitInAnyNumberRefusesTheFileAsItIsRead) {
  const std::string every = EveryKindText();
  struct TCase {
    const char* Field;  // as the file holds it, with its value
    const char* Kind;
  } cases[] = {
      {"LoadXP=\"420\"", "a column load"},
      {"Span=\"6.000\"", "a span"},
      {"LoadXPw1=\"12\"", "a UDL"},
      {"LoadXPw1=\"40\"", "a point load"},
      {"ConnLoad=\"93.600\"", "a connection's reaction"},
      {"AddLoadDead=\"4.5\"", "a bearing's additional load"},
      {"LoadXP=\"20\"", "a timber post's load"},
  };
  const std::string hidden[] = {"\xF0\x8E\x80\x84", "\xEE \x80\x84", "\xEE\x80 \x84"};
  // Where each case's value ends, and then where every other number of the
  // file does, for the family: one form each.
  std::vector<std::pair<std::size_t, std::vector<std::string>>> places;
  for (const TCase& c : cases) {
    const std::size_t at = every.find(c.Field);
    ASSERT_NE(at, std::string::npos) << c.Field;
    places.push_back({every.find('"', every.find('"', at) + 1), {std::begin(hidden), std::end(hidden)}});
  }
  for (std::size_t at = every.find("=\""); at != std::string::npos; at = every.find("=\"", at + 2)) {
    const std::size_t close = every.find('"', at + 2);
    const std::string value = every.substr(at + 2, close - at - 2);
    if (!value.empty() && value.find_first_not_of("-0123456789.") == std::string::npos)
      places.push_back({close, {hidden[places.size() % 3]}});
  }
  ASSERT_GT(places.size(), 100u);
  for (const auto& [close, marks] : places) {
    for (const std::string& mark : marks) {
      const std::size_t lineStart =
          every.rfind('\n', close) == std::string::npos ? 0 : every.rfind('\n', close);
      SCOPED_TRACE(every.substr(lineStart, close - lineStart) + " " + ::testing::PrintToString(mark));
      std::string text = every;
      text.insert(close, mark + "x 1");
      EXPECT_TRUE(RefusedWhole("hidden.zvb", text, "not UTF-8"));
    }
  }
}

// Every size of a design element in the project of every kind (a span, a
// flange width, a stiff bearing length, a bearing's sizes and strengths, a
// base plate's, a lamination count, a bar, link or bolt size, a splice's
// plates and bolts) given as a text that is no number, as 200,000 digits, as
// a number with a unit word or as mark-up: some were read without a word as
// 0, a default or the digits they start with. Each is told as it is read,
// with the text as given, and saved back as given.
TEST_F(ReceivedProject, ASizeThatIsNoNumberIsToldAndKeptNeverSwapped) {
  const std::string every = EveryKindText();
  const std::vector<std::string> sizes = {"Span",
                                          "MinW",
                                          "MaxW",
                                          "SBLR1",
                                          "SBLR2",
                                          "Sections",
                                          "Width",
                                          "Length",
                                          "PadstoneHt",
                                          "PlateThk",
                                          "UnitThk",
                                          "UnitStrength",
                                          "BearEndDist",
                                          "BearUSHeight",
                                          "MasonryStrength",
                                          "BaseDim1",
                                          "BaseDim2",
                                          "BaseThk",
                                          "Laminations",
                                          "LaminationThk",
                                          "LinkDiam",
                                          "LinkSpacing",
                                          "TensBarDiam1",
                                          "TensBarCount1",
                                          "CompBarDiam",
                                          "CompBarCount",
                                          "FlitchBoltDiam",
                                          "FlitchBoltOffset",
                                          "FlangePlateLength",
                                          "FlangePlateBoltDiam",
                                          "EndPlateBoltPairs",
                                          "EndPlateThk",
                                          "WebPlateThk"};
  const std::string digits(200000, '7');
  // As the file holds it, and as a box shows its start.
  const std::pair<std::string, std::string> texts[] = {{"nan", "\"nan\""},
                                                       {"inf", "\"inf\""},
                                                       {"abc", "\"abc\""},
                                                       {"12 kN", "\"12 kN\""},
                                                       {digits, "\"" + digits.substr(0, 40)},
                                                       {"&lt;b>9&lt;/b>", "<b>9</b>"}};
  for (const std::string& name : sizes) {
    ASSERT_NE(every.find(" " + name + "=\""), std::string::npos) << name;
    for (const auto& [inFile, shown] : texts) {
      SCOPED_TRACE(name + "=" + inFile.substr(0, 40));
      const std::string path = home.root + "/sizes.zvb";
      std::ofstream(path, std::ios::binary) << WithValues(every, {name}, inFile);
      ResetItemListState();
      ui.boxes.clear();
      win->Project().OpenFile(path);
      testenv::SettleEvents();
      ASSERT_GT(ProjectItemCount(), 10);
      bool told = false;
      for (const auto& b : ui.boxes)
        told = told || (b.Text + " " + b.Footer).find(shown) != std::string::npos;
      EXPECT_TRUE(told);
      const std::string saved = home.root + "/sizes_saved.zvb";
      ASSERT_TRUE(ItemListInstance().SaveFile(saved));
      std::ifstream in(saved, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      EXPECT_NE(text.str().find(" " + name + "=\"" + inFile + "\""), std::string::npos);
    }
  }
}

// Every line an item's sheets (its own and each print option's) and its
// summary hold.
std::vector<std::string> ItemSheetLines(TBaseItem* Item) {
  std::vector<std::string> lines;
  if (auto ts = Item->DefPrintLines())
    for (const std::string& l : ts->Lines()) lines.push_back(l);
  const int ops = Item->ValidPrtOps();
  for (int op = 2; op <= 128; op *= 2)
    if (ops & op)
      if (auto ts = Item->GetPrintLines(op))
        for (const std::string& l : ts->Lines()) lines.push_back(l);
  platform::TStringList summary;
  Item->AddSummaryLines(summary);
  for (const std::string& l : summary.Lines()) lines.push_back(l);
  return lines;
}

// A received RC exposure class, a connection's section names and a timber
// beam's and post's sizes of a megabyte, holding the sheet's mark-up: each was
// laid out whole on a sheet line (or a box). A name is cut as it is read to
// MaxNameChars characters, told once for the file; a size is kept whole, to
// be saved and refused as given, and shown as a reason shows a size (40
// characters). Each reaches the sheets, summaries, captions, manager lines
// and boxes bounded and as its characters.
TEST_F(ReceivedProject, AnOverLongReceivedTextReachesNoLineWhole) {
  const std::string every = EveryKindText();
  const std::string run(1u << 20, 'x');
  const std::string inFile = "&lt;b>" + run;
  const std::string longest(MaxNameChars + 1, 'x');
  struct TCase {
    const char* Field;
    const char* Cut;  // the box that tells the cut; null for a size, kept whole
    bool Shown;       // on a sheet
  } cases[] = {
      {"Exposure", "An exposure class holds more than 250 characters", true},
      // A supported beam not in the tables is refused by its name, never
      // designed on another: its sheet names it.
      {"SupportedBeam", "A section's name holds more than 250 characters", true},
      {"SupportSection", "A section's name holds more than 250 characters", true},
      {"Width", nullptr, true},
      {"Depth", nullptr, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    ASSERT_NE(every.find(std::string(" ") + c.Field + "=\""), std::string::npos);
    const std::string path = home.root + "/long.zvb";
    std::ofstream(path, std::ios::binary) << WithValues(every, {c.Field}, inFile);
    ResetItemListState();
    ui.boxes.clear();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    TItemList& list = ItemListInstance();
    ASSERT_GT(list.Count(), 10);
    bool shown = false;
    for (int i = 0; i < list.Count(); ++i) {
      TBaseItem* item = list.Items(i);
      for (const std::string& l : ItemSheetLines(item)) {
        EXPECT_EQ(l.find(longest), std::string::npos) << "item " << i + 1 << ": " << l.substr(0, 80);
        // As its characters: the text sets no tag.
        EXPECT_EQ(l.find("<b>x"), std::string::npos) << "item " << i + 1 << ": " << l.substr(0, 80);
        shown = shown || MarkupToPlainText(l).find("<b>xxxx") != std::string::npos;
      }
      // Plain text of their own.
      for (const std::string& l : {item->PrjMgrLine(), item->GetCaption()})
        EXPECT_EQ(l.find(longest), std::string::npos) << "item " << i + 1 << ": " << l.substr(0, 80);
    }
    EXPECT_EQ(shown, c.Shown);
    int told = 0;
    for (const auto& b : ui.boxes) {
      const std::string said = b.Text + " " + b.Footer;
      EXPECT_EQ(said.find(longest), std::string::npos) << said.substr(0, 80);
      told += c.Cut && said.find(c.Cut) != std::string::npos;
    }
    EXPECT_EQ(told, c.Cut ? 1 : 0);
    const std::string saved = home.root + "/long_saved.zvb";
    ASSERT_TRUE(list.SaveFile(saved));
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A name as cut, a size as given.
    const std::string kept = c.Cut ? "&lt;b>" + run.substr(0, MaxNameChars - 3) + "\"" : inFile + "\"";
    if (c.Shown) {
      EXPECT_NE(text.str().find(std::string(" ") + c.Field + "=\"" + kept), std::string::npos);
    }
  }
}

// Every location and load name of a project of every kind holding the
// sheet's own mark-up and rich text: each reaches every sheet, summary and
// manager line (the Cut question's and the bring-forward list's) as its
// characters, and the project file as it was given. Each line has the
// same tags as with a plain name in its place: the name sets none.
TEST_F(ReceivedProject, ReceivedNamesNeverTypesetTheSheet) {
  const std::vector<std::string> names = {"Location",    "Desc",       "LoadName",
                                          "AddLoadDesc", "AddMomDesc", "ObjectDesc"};
  const std::string plain = "PlainName";
  const std::string marked = "<e>SECTION<s>914<->x<b></><2><!><c>! <img src=\"/dev/zero\">";
  const std::string markedInFile =
      "&lt;e>SECTION&lt;s>914&lt;->x&lt;b>&lt;/>&lt;2>&lt;!>&lt;c>! &lt;img src=&quot;/dev/zero&quot;>";
  struct TSaid {
    std::vector<std::vector<std::string>> Lines;  // each item's sheets, summary and manager line
  };
  auto open = [&](const std::string& InFile) {
    const std::string path = home.root + "/names.zvb";
    std::ofstream(path, std::ios::binary) << WithValues(EveryKindText(), names, InFile);
    ResetItemListState();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    TSaid said;
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) said.Lines.push_back(ItemSheetLines(list.Items(i)));
    return said;
  };
  auto tags = [](const std::string& Line) {
    std::string t;
    for (const TMarkupToken& k : SplitMarkupLine(Line))
      if (k.IsTag) t += "<" + k.Text + ">";
    return t;
  };
  const TSaid a = open(plain);
  const int count = ProjectItemCount();
  ASSERT_GT(count, 10);
  std::vector<std::string> managerA;
  for (int i = 0; i < count; ++i) {
    managerA.push_back(ItemListInstance().Items(i)->PrjMgrLine());
    // A manager line is plain text: it holds no mark-up of the program's either.
    EXPECT_FALSE(HasMarkupTag(managerA.back())) << managerA.back();
  }
  const TSaid b = open(markedInFile);
  ASSERT_EQ(ProjectItemCount(), count);
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1));
    ASSERT_EQ(a.Lines[i].size(), b.Lines[i].size());
    for (std::size_t j = 0; j < a.Lines[i].size(); ++j) {
      const std::string& la = a.Lines[i][j];
      const std::string& lb = b.Lines[i][j];
      EXPECT_EQ(tags(la), tags(lb)) << la << "\n" << lb;
      if (MarkupToPlainText(la).find(plain) != std::string::npos) {
        EXPECT_NE(MarkupToPlainText(lb).find(marked), std::string::npos) << lb;
        ++shown;
      }
    }
    const std::string manager = ItemListInstance().Items(i)->PrjMgrLine();
    if (managerA[static_cast<std::size_t>(i)].find(plain) != std::string::npos) {
      EXPECT_NE(manager.find(marked), std::string::npos) << manager;
    }
  }
  EXPECT_GT(shown, 20);
  // Saved, the file holds each name as it was given.
  const std::string saved = home.root + "/names_saved.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(saved));
  std::ifstream in(saved, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Location=\"" + markedInFile + "\""), std::string::npos);
  EXPECT_EQ(text.str().find("\xE2\x81\xA0"), std::string::npos);  // no joiner of the sheets'
}

// The project of every kind with the received texts it leaves out: a varying
// and a part load's second value and end, a steel beam's own effective
// length, C1 and its bottom flange's length, a timber beam's lateral buckling lengths,
// a post's buckling length and plate grade, and a column's and a post's
// moments of older files.
std::string MoreTextsText() {
  std::string t = ReplaceAll("\r\n", "\n", EveryKindText());
  auto put = [&t](const std::string& Find, const std::string& Repl) {
    const std::size_t at = t.find(Find);
    if (at == std::string::npos) return false;
    t.replace(at, Find.size(), Repl);
    return true;
  };
  const bool all =
      put("Location=\"SB2 Roof, grid 4/A-B\"\n  Span=\"6.000\"\n  AutoOW=\"N\"\n  PrintPrjOps=\"4\"\n  "
          "PrintLoadDiag=\"N\"\n  PrintBMSFDiag=\"N\"\n  Steel=\"Y\"\n  Timber=\"N\"\n  RC=\"N\"\n  "
          "Loads=\"2\"",
          "Location=\"SB2 Roof, grid 4/A-B\" Span=\"6.000\" AutoOW=\"N\" PrintPrjOps=\"4\" "
          "PrintLoadDiag=\"N\" "
          "PrintBMSFDiag=\"N\" Steel=\"Y\" Timber=\"N\" RC=\"N\" Loads=\"4\"") &&
      put("Desc=\"Snow\"\n   LoadXPw1=\"3\"></LOAD_2>",
          "Desc=\"Snow\" LoadXPw1=\"3\"></LOAD_2>"
          "<LOAD_3 LoadType=\"V\" LoadClass=\"G\" Desc=\"Tank\" LoadXPw1=\"1\" LoadXPw2=\"2\" "
          "LoadStartPos=\"1\" LoadEndPos=\"3\"/>"
          "<LOAD_4 LoadType=\"R\" LoadClass=\"QS\" Desc=\"Drift\" LoadXPw1=\"1.5\" LoadStartPos=\"4\" "
          "LoadEndPos=\"5\"/>") &&
      put("C1=\"1.0\"\n   C1Value0=\"1.000\"\n   C1Value1=\"1.000\"\n   C1Value2=\"1.000\"\n   "
          "C1Value3=\"1.000\"\n   C1Value4=\"1.000\"\n   C1Value5=\"1.000\"\n   Restrained=\"Full\"\n   "
          "Restraints=\"0\"\n   EndRestraint1=\"E\"\n   EndRestraint2=\"E\"\n   LeffCantR1=\"2.5L\"",
          "C1=\"User\"\n   C1Value0=\"1.000\"\n   C1Value1=\"1.000\"\n   C1Value2=\"1.000\"\n   "
          "C1Value3=\"1.000\"\n   C1Value4=\"1.000\"\n   C1Value5=\"1.000\"\n   Restrained=\"Full\"\n   "
          "Restraints=\"0\"\n   EndRestraint1=\"E\"\n   EndRestraint2=\"E\"\n   LeffCantR1=\"2.5L\"") &&
      put("Restrained=\"Full\"\n   Restraints=\"0\"\n   EndRestraint1=\"E\"\n   EndRestraint2=\"E\"\n   "
          "LeffCantR1=\"2.5L\"\n   LeffCantR2=\"2.5L\"\n   Destabilising=\"N\"\n   CheckOrder=\"Check\"\n   "
          "Section=\"406x178x60 UB\"",
          "Restrained=\"User-entered Leff\" Leff=\"4.5\" LeffBottom=\"3\" Restraints=\"0\" "
          "EndRestraint1=\"E\" "
          "EndRestraint2=\"E\" LeffCantR1=\"2.5L\" LeffCantR2=\"2.5L\" Destabilising=\"N\" "
          "CheckOrder=\"Check\" "
          "Section=\"406x178x60 UB\"") &&
      put("Width=\"75\"\n   Depth=\"250\"",
          "Width=\"75\" Depth=\"250\" LTBLength=\"1.8\" LTBLengthBottom=\"3.6\"") &&
      put("Location=\"P1 Post under trimmer\"",
          "Location=\"P1 Post under trimmer\" LTBLength=\"2.4\" PlateGrade=\"C24\" AddMomMajor=\"0.5\" "
          "AddMomDesc=\"Bracket\"") &&
      put("Location=\"C3 Ground to first floor, grid C/3\"",
          "Location=\"C3 Ground to first floor, grid C/3\" AddMomMinor=\"2\" AddMomDesc=\"Eccentric beam\"");
  EXPECT_TRUE(all);
  return t;
}

// Every other text of a received project (a size, a limit, a length or a
// position typed as an expression, a load's value, a section, a grade or a
// code) holding the sheet's own mark-up: wherever a sheet, summary, caption
// or manager line shows it, it shows it whole, as its characters. A width
// and a depth, a web opening's place, a deflection limit and more were
// typeset.
TEST_F(ReceivedProject, ReceivedTextsNeverTypesetTheSheet) {
  const std::string project = MoreTextsText();
  const std::string marked = "QZ<e>T<s>9<->x<b>B</><2><!><c>";
  const std::string inFile = ReplaceAll("<", "&lt;", marked);
  // Mark-up by design (notes, text pages, scripts), and what only counts or
  // numbers the file's own parts.
  const std::vector<std::string> skip = {"ItemType", "UniqueID", "UniqueId",    "Lines", "NoteLines",
                                         "Count",    "Name",     "Note",        "a",     "Var_1",
                                         "Var_2",    "EditOp",   "UserEditProc"};
  std::vector<std::string> fields;
  const std::regex attribute(R"(\s([A-Za-z_0-9]+)=")");
  const std::string items = project.substr(project.find("<ITEM_1\n"));
  for (auto m = std::sregex_iterator(items.begin(), items.end(), attribute); m != std::sregex_iterator();
       ++m) {
    const std::string name = (*m)[1];
    if (name.rfind("Line_", 0) == 0 || std::find(skip.begin(), skip.end(), name) != skip.end() ||
        std::find(fields.begin(), fields.end(), name) != fields.end())
      continue;
    fields.push_back(name);
  }
  ASSERT_GT(fields.size(), 150u);
  std::vector<std::string> shownBy;
  for (const std::string& field : fields) {
    SCOPED_TRACE(field);
    const std::string path = home.root + "/texts.zvb";
    std::ofstream(path, std::ios::binary) << WithValues(project, {field}, inFile);
    ResetItemListState();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    TItemList& list = ItemListInstance();
    bool shown = false;
    for (int i = 0; i < list.Count(); ++i) {
      TBaseItem* item = list.Items(i);
      for (const std::string& line : ItemSheetLines(item)) {
        const std::string plain = MarkupToPlainText(line);
        if (plain.find("QZ") == std::string::npos) continue;
        shown = true;
        // As its characters (a concrete class not taken too: its brackets
        // were kept as "?").
        EXPECT_NE(plain.find(marked), std::string::npos) << "item " << i + 1 << ": " << line;
      }
      // Plain text of their own.
      for (const std::string& line : {item->PrjMgrLine(), item->GetCaption()})
        if (line.find("QZ") != std::string::npos) {
          EXPECT_NE(line.find(marked), std::string::npos) << "item " << i + 1 << ": " << line;
        }
    }
    if (shown) shownBy.push_back(field);
  }
  // The sheets show the texts of sizes, limits, lengths, positions and loads.
  EXPECT_GT(shownBy.size(), 90u) << ::testing::PrintToString(shownBy);
}

// A size, grade or code a design element keeps as given (it refuses its
// design and is saved back) made the whole open "read in part": the project
// was left unnamed, so Save wrote nothing and only Save As kept the text.
// The element is what is refused: the project keeps its name and nothing
// reads as changed, and Save writes the text back as it came. A span is not
// among them: a beam refused on its span is not yet saved back whole.
TEST_F(ReceivedProject, AKeptTextLeavesTheProjectReadWholeAndSaveWritesItBack) {
  const std::string every = EveryKindText();
  const std::vector<std::string> kept = {"MinW",
                                         "SBLR1",
                                         "Sections",
                                         "Width",
                                         "PadstoneHt",
                                         "UnitStrength",
                                         "BaseDim1",
                                         "BaseThk",
                                         "Laminations",
                                         "LinkDiam",
                                         "TensBarCount1",
                                         "FlitchBoltDiam",
                                         "FlangePlateLength",
                                         "EndPlateBoltPairs",
                                         "WebPlateThk",
                                         "Grade",
                                         "Exposure",
                                         "BoltGrade",
                                         "ServiceClass",
                                         "Base"};
  for (const std::string& name : kept) {
    SCOPED_TRACE(name);
    ASSERT_NE(every.find(" " + name + "=\""), std::string::npos);
    const std::string path = home.root + "/kept.zvb";
    std::ofstream(path, std::ios::binary) << WithValues(every, {name}, "nan");
    ResetItemListState();
    ui.boxes.clear();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    ASSERT_GT(ProjectItemCount(), 10);
    bool told = false;
    for (const auto& b : ui.boxes)
      told = told || (b.Text + " " + b.Footer).find("\"nan\"") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(Boxes("Project read in part"), 0);
    EXPECT_EQ(win->Project().ProjectPath(), path);
    EXPECT_FALSE(win->Project().MustSaveAs());
    EXPECT_FALSE(win->Project().Modified());
    // Saved over its own file as it stands.
    std::filesystem::remove(path);
    win->Project().FileSave();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" " + name + "=\"nan\""), std::string::npos);
  }
}

// Print options that are no number ("nan", blank) were read as none: the
// item dropped out of the printed project without a word. They are told once
// for the file, the item's usual sheets marked meanwhile, and saved back as
// given until its sheets are chosen; the file is read whole.
TEST_F(ReceivedProject, PrintOptionsThatAreNoNumberAreToldKeptAndSavedBack) {
  const std::string every = EveryKindText();
  std::size_t held = 0;
  for (std::size_t at = every.find(" PrintPrjOps=\""); at != std::string::npos;
       at = every.find(" PrintPrjOps=\"", at + 1))
    ++held;
  ASSERT_GT(held, 15u);
  for (const std::string& given : {std::string("nan"), std::string("")}) {
    SCOPED_TRACE(given);
    const std::string path = home.root + "/print.zvb";
    std::ofstream(path, std::ios::binary) << WithValues(every, {"PrintPrjOps"}, given);
    ResetItemListState();
    ui.boxes.clear();
    win->Project().OpenFile(path);
    testenv::SettleEvents();
    TItemList& list = ItemListInstance();
    ASSERT_GT(list.Count(), 10);
    int told = 0;
    for (const auto& b : ui.boxes)
      if (b.Text.find("The print options \"" + given + "\" are not a whole number") != std::string::npos) {
        ++told;
        EXPECT_NE(b.Text.find("The same was found " + std::to_string(held) + " times"), std::string::npos)
            << b.Text;
      }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Boxes("Project read in part"), 0);
    EXPECT_EQ(win->Project().ProjectPath(), path);
    for (int i = 0; i < list.Count(); ++i) {
      TBaseItem* item = list.Items(i);
      if (item->What() != whTimPost && item->What() != Nul && item->What() != OLE) {
        EXPECT_EQ(item->PrtPrjOps, item->DefPrint()) << "item " << i + 1;
      }
    }
    const std::string saved = home.root + "/print_saved.zvb";
    ASSERT_TRUE(list.SaveFile(saved));
    std::string text;
    {
      std::ifstream in(saved, std::ios::binary);
      std::ostringstream read;
      read << in.rdbuf();
      text = read.str();
    }
    std::size_t back = 0;
    for (std::size_t at = text.find(" PrintPrjOps=\"" + given + "\""); at != std::string::npos;
         at = text.find(" PrintPrjOps=\"" + given + "\"", at + 1))
      ++back;
    EXPECT_EQ(back, held);
    // The sheets chosen, the item's are written as chosen.
    list.Items(0)->PrtPrjOps = 0;
    ASSERT_TRUE(list.SaveFile(saved));
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream again;
    again << in.rdbuf();
    EXPECT_NE(again.str().find(" PrintPrjOps=\"0\""), std::string::npos);
  }
}

// A character XML 1.0 excludes, as a reference in any text of a received
// project ("&#xD800;", "&#x110000;", "&#1;"), opened as "B1 ???" and was saved
// as bytes that are no UTF-8, a file that would not open again (and a second
// save put it in place of the backup). It is refused as it is read, whichever
// field holds it, as text that is not UTF-8 is: nothing of the project opens.
TEST_F(ReceivedProject, ACharacterXmlExcludesInAnyTextRefusesTheFileAsItIsRead) {
  const std::string every = EveryKindText();
  const std::string references[] = {"&#xD800;", "&#x110000;", "&#1;", "&#xFFFE;"};
  int fields = 0;
  for (std::size_t at = every.find("=\""); at != std::string::npos; at = every.find("=\"", at + 2)) {
    // Every tenth value of the file, one reference each in turn.
    if (fields++ % 10 != 0) continue;
    const std::size_t close = every.find('"', at + 2);
    std::string text = every;
    const std::string& reference = references[static_cast<std::size_t>(fields / 10) % 4];
    text.insert(close, reference);
    const std::size_t lineStart = every.rfind('\n', at) == std::string::npos ? 0 : every.rfind('\n', at);
    SCOPED_TRACE(every.substr(lineStart, close - lineStart) + reference);
    EXPECT_TRUE(RefusedWhole("excluded.zvb", text, "a character XML 1.0 excludes"));
  }
  EXPECT_GT(fields, 500);
}

}  // namespace
