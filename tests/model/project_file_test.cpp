#include "model/project_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/dates_forms.h"
#include "core/files.h"
#include "core/project_actions.h"
#include "model/import_items.h"
#include "model/kept_item.h"
#include "model/project_details.h"
#include "model/qa_file.h"
#include "model/stale_temp_files.h"
#include "model_test_support.h"
#include "support/project_files.h"
#include "support/small_stack.h"
#include "support/test_env.h"

using namespace modeltest;

namespace {

class ProjectFile : public ModelTest {
protected:
  // A project with items of several kinds and every project option set away
  // from its default.
  void BuildProject() {
    TItemList& list = ItemListInstance();
    ProjectInfo.Started = "7 Sep 2021 by CD";
    ProjectInfo.Field = {"1 High St, Leeds", "Rear extension", "Mr & Mrs O'Neil",
                         "J-\xC2\xA3"
                         "42"};
    ProjectInfo.PrtPrjIncSummary = true;
    ProjectInfo.SummaryNotes = true;
    ProjectInfo.NewBeamAutoOW = true;
    ProjectInfo.MakeQAFile = true;
    ProjectInfo.UseEq = ueq610ab;
    ProjectInfo.UseAdvSteel = uAdvIgnore;
    LogPgNums = true;
    list.UserNotes.Add("Loads to BS EN 1991-1-1 \xE2\x80\x93 UK NA");
    list.UserNotes.Add("");
    list.UserNotes.Add("Snow 0.6 kN/m\xC2\xB2 <site> \"as agreed\"");

    TTestBeam* b1 = AddBeam(whLdOnlyBeam, "Loads only", 3.2f);
    b1->NotesList.Add("Check bearing on site");
    AddBeam(whStlBeam, "Steel beam over opening", 4.75f);
    TTestBeam* b3 = AddBeam(whTimBeam, "Joist \xC3\xA9", 3.6f);
    b3->BFFrom = 2;
    AddBeam(whStlTimBeam, "Flitch", 5.1f);
    AddBeam(whRCBeam, "RC lintel", 2.25f);
    dynamic_cast<TTestColumn*>(list.CreateItem(whStlCol))->Load = "12.5+3";
    list.CreateItem(ScriptPage);  // its subsystem is not built: kept
  }

  void ReadBack(const std::string& fn) {
    TItemList& list = ItemListInstance();
    list.ZapItems();
    list.UserNotes.Clear();
    ResetProjectInfo();
    LogPgNums = false;
    ProjectLoading = true;
    EXPECT_TRUE(list.ReadProjectFile(fn));
    ProjectLoading = false;
  }

  void ExpectSameDocument(const std::string& a, const std::string& b) {
    TKqXML da, db;
    testenv::ExpectSameProjectFiles(a, b, da, db);
  }

  std::string ProjectText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LINTORA>" + body + "</LINTORA>";
  }
};

TEST_F(ProjectFile, SaveReadSaveGivesTheSameDocument) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string first = Path("Hall.zvb"), second = Path("Hall2.zvb");
  ASSERT_TRUE(list.SaveFile(first));
  const std::string projectId = ProjectInfo.GetProjectId();
  std::vector<int> uids;
  for (int i = 0; i < list.Count(); ++i) uids.push_back(list.Items(i)->UniqueId());

  ReadBack(first);
  ASSERT_EQ(list.Count(), 7);
  ASSERT_TRUE(list.SaveFile(second));
  ExpectSameDocument(first, second);
  EXPECT_TRUE(ui.boxes.empty());

  // What was read is what was built.
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Items(i)->Id(), i + 1);
    EXPECT_EQ(list.Items(i)->UniqueId(), uids[static_cast<size_t>(i)]);
  }
  const TItemTypes kinds[] = {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam,
                              whRCBeam,     whStlCol,  ScriptPage};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list.Items(i)->What(), kinds[i]) << i;
  auto* joist = dynamic_cast<TTestBeam*>(list.Items(2));
  ASSERT_NE(joist, nullptr);
  EXPECT_EQ(joist->Desc, "Joist \xC3\xA9");
  EXPECT_EQ(joist->Span, 3.6f);
  EXPECT_EQ(joist->BFFrom, 2);
  EXPECT_EQ(dynamic_cast<TTestBeam*>(list.Items(0))->NotesList.Lines(),
            (std::vector<std::string>{"Check bearing on site"}));
  EXPECT_NE(dynamic_cast<TKeptItem*>(list.Items(6)), nullptr);
  EXPECT_EQ(ProjectInfo.GetProjectId(), projectId);
  EXPECT_EQ(ProjectInfo.Started, "7 Sep 2021 by CD");  // the start survives a save
  EXPECT_EQ(ProjectInfo.Field[3],
            "J-\xC2\xA3"
            "42");
  EXPECT_TRUE(ProjectInfo.PrtPrjIncSummary && ProjectInfo.SummaryNotes && ProjectInfo.NewBeamAutoOW &&
              ProjectInfo.MakeQAFile && LogPgNums);
  EXPECT_EQ(ProjectInfo.UseEq, ueq610ab);
  EXPECT_EQ(ProjectInfo.UseAdvSteel, uAdvIgnore);
  EXPECT_EQ(list.UserNotes.Count(), 3);
  EXPECT_EQ(list.UserNotes[2], "Snow 0.6 kN/m\xC2\xB2 <site> \"as agreed\"");
  EXPECT_EQ(UniqueIdCounter, *std::max_element(uids.begin(), uids.end()));
}

TEST_F(ProjectFile, FileNumbersDoNotDependOnTheLocale) {
  for (char decimal : {'.', ','}) {
    platform::ScopedLocale locale(decimal, decimal == '.' ? ',' : '.');
    ItemListInstance().ZapItems();
    BuildProject();
    const std::string fn = Path(std::string("locale") + decimal + ".zvb");
    ASSERT_TRUE(ItemListInstance().SaveFile(fn));
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    EXPECT_EQ(doc.Root().NodeByName("ITEM_2").ReadAttributeString("Span"), "4.750") << decimal;
    ReadBack(fn);
    EXPECT_EQ(dynamic_cast<TTestBeam*>(ItemListInstance().Items(1))->Span, 4.75f) << decimal;
  }
}

TEST_F(ProjectFile, TheFrameCarriesTheFileInformationAndAnIndex) {
  BuildProject();
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("p.zvb")));
  const std::string bytes = ReadFile(Path("p.zvb"));
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
  // UTF-8, not an 8-bit code page: characters outside it are kept.
  EXPECT_NE(bytes.find("\xE2\x80\x93 UK NA"), std::string::npos);
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(Path("p.zvb")));
  const TXmlNode root = doc.Root();
  EXPECT_EQ(root.Name(), "LINTORA");
  ASSERT_GE(root.NodeCount(), 3);
  EXPECT_EQ(root.Nodes(0).Name(), "FILE");
  EXPECT_EQ(root.Nodes(1).Name(), "PROJECT");
  EXPECT_EQ(root.Nodes(2).Name(), "ITEMLIST");
  EXPECT_EQ(root.Nodes(3).Name(), "ITEM_1");
  const TXmlNode file = root.Nodes(0);
  EXPECT_EQ(file.ReadAttributeString("Producer").rfind("Lintora3.21 ", 0), 0u);
  EXPECT_EQ(file.ReadAttributeString("ProgramCode"), "Zv120");
  EXPECT_EQ(file.ReadAttributeString("Originator"), "Zv3.21");
  EXPECT_EQ(file.ReadAttributeString("FileDate"), "28 Sep 2021");
  EXPECT_EQ(file.ReadAttributeString("FileTime"), Time12h());
  EXPECT_NE(Time12h().find("2:05:03 p.m."), std::string::npos);
  EXPECT_EQ(file.ReadAttributeString("Author"), "AB");
  const TXmlNode p = root.Nodes(1);
  const std::vector<std::string> order{
      "ProjectId",     "Count",          "LastSaved",    "Started",    "FieldDesc1",   "FieldDesc2",
      "FieldDesc3",    "FieldDesc4",     "Field1",       "Field2",     "Field3",       "Field4",
      "PrintCopies",   "PrtPrjIncSumm",  "SummIncNotes", "MakeQAFile", "AdvanceSteel", "LogPgNums",
      "NewBeamAutoOW", "DesignEquation", "NoteLines",    "NoteLine1",  "NoteLine2",    "NoteLine3"};
  ASSERT_EQ(p.AttributeCount(), static_cast<int>(order.size()));
  for (int i = 0; i < p.AttributeCount(); ++i) EXPECT_EQ(p.AttributeName(i), order[static_cast<size_t>(i)]);
  EXPECT_EQ(p.ReadAttributeString("Count"), "7");
  EXPECT_EQ(p.ReadAttributeString("LastSaved"), "28 Sep 2021 by AB");
  EXPECT_EQ(p.ReadAttributeString("FieldDesc1"), "Site address");
  EXPECT_EQ(p.ReadAttributeString("AdvanceSteel"), "Ignore");
  EXPECT_EQ(p.ReadAttributeString("DesignEquation"), "6.10a/b");
  EXPECT_EQ(p.ReadAttributeString("PrtPrjIncSumm"), "Y");
  // The index: the project-manager line without its marks.
  EXPECT_EQ(root.Nodes(2).ReadAttributeString("Item_3"), "3  Joist \xC3\xA9");
  EXPECT_EQ(root.Nodes(9).ReadAttributeString("ItemType"), "Script page");  // ITEM_7
}

TEST_F(ProjectFile, ALaterReleasesProjectSurvivesOpenAndSave) {
  const std::string fixture = std::string(LINTORA_TEST_FIXTURES) + "/model/later_release.zvb";
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(fixture));
  ProjectLoading = false;

  // Nothing is skipped, so item 4 keeps its number and its reference to item 2.
  ASSERT_EQ(list.Count(), 4);
  auto* unknown = dynamic_cast<TKeptItem*>(list.Items(1));
  ASSERT_NE(unknown, nullptr);
  EXPECT_TRUE(unknown->Unknown());
  EXPECT_EQ(unknown->Id(), 2);
  EXPECT_EQ(unknown->UniqueId(), 3102);
  auto* script = dynamic_cast<TKeptItem*>(list.Items(2));
  ASSERT_NE(script, nullptr);
  EXPECT_FALSE(script->Unknown());
  EXPECT_EQ(script->What(), ScriptPage);
  auto* floor = dynamic_cast<TTestBeam*>(list.Items(3));
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Id(), 4);
  EXPECT_EQ(floor->BFFrom, 2);
  EXPECT_EQ(floor->What(), whTimBeam);
  // The user is told once.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("ITEM_2 (\"Timber truss\")"), std::string::npos);
  EXPECT_EQ(ProjectInfo.UseAdvSteel, uAdvFlag);
  EXPECT_EQ(ProjectInfo.UseEq, ueq610);
  EXPECT_EQ(ProjectInfo.GetProjectId(), "Jx-20240301-01234");

  // A cut of the item the floor beam refers to is refused like any other.
  list.CutItem(1);
  EXPECT_EQ(ui.boxes.back().Title, "Cannot cut item 2");

  const std::string saved = Path("saved.zvb");
  ASSERT_TRUE(list.SaveFile(saved));
  TKqXML original, written;
  ASSERT_TRUE(original.LoadFromFile(fixture));
  ASSERT_TRUE(written.LoadFromFile(saved));
  for (const char* name : {"ITEM_1", "ITEM_2", "ITEM_3", "ITEM_4"}) {
    std::string diff;
    EXPECT_TRUE(SameXmlContent(original.Root().NodeByName(name), written.Root().NodeByName(name), {}, &diff))
        << name << ": " << diff;
  }
  // The project's own record came through as well.
  const TXmlNode p = written.Root().NodeByName("PROJECT");
  EXPECT_EQ(p.ReadAttributeString("Started"), "12 Feb 2024 by CD");
  EXPECT_EQ(p.ReadAttributeString("NoteLine1"), "Loads to BS EN 1991");
  EXPECT_EQ(p.ReadAttributeString("Count"), "4");
}

TEST_F(ProjectFile, AnUnknownItemInTheMiddleKeepsLaterNumbers) {
  const std::string body =
      "<PROJECT Count=\"4\"/>"
      "<ITEM_1 ItemType=\"Beam\" UniqueID=\"3001\" Desc=\"one\"/>"
      "<ITEM_3 ItemType=\"Beam\" UniqueID=\"3003\" Desc=\"three\"/>"
      "<ITEM_4 ItemType=\"Column\" UniqueID=\"3004\"/>";
  TItemList& list = ItemListInstance();
  ASSERT_TRUE(list.XMLReadProjectString(ProjectText(body)));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_NE(dynamic_cast<TKeptItem*>(list.Items(1)), nullptr);  // the missing ITEM_2 holds its place
  EXPECT_EQ(dynamic_cast<TTestBeam*>(list.Items(2))->Desc, "three");
  EXPECT_EQ(list.Items(3)->What(), whStlCol);
  EXPECT_EQ(ui.boxes.size(), 1u);

  // Elements missing at the end are not items; the count that promised them
  // is reported (see TheItemsPresentAreReadWhateverTheCountSays).
  list.ZapItems();
  ui.boxes.clear();
  ASSERT_TRUE(list.XMLReadProjectString(ProjectText("<PROJECT Count=\"2\"/><ITEM_1 ItemType=\"Beam\"/>")));
  EXPECT_EQ(list.Count(), 1);
}

// A kept item of a kind this version does not know, nested 10,000 deep
// (about 70 KB): saved in space that grows with its depth, and kept whole.
TEST_F(ProjectFile, AKeptItemNestedThousandsDeepIsSavedWithoutGrowingWithTheSquareOfItsDepth) {
  constexpr int depth = 10000;
  std::string item = "<ITEM_1 ItemType=\"Later kind\" UniqueID=\"3001\">";
  for (int d = 0; d < depth; ++d) item += "<P>";
  for (int d = 0; d < depth; ++d) item += "</P>";
  item += "</ITEM_1>";
  const std::string fn = Path("deep.zvb");
  std::ofstream(fn, std::ios::binary) << ProjectText("<PROJECT Count=\"1\"/>" + item);
  ReadBack(fn);
  TItemList& list = ItemListInstance();
  ASSERT_EQ(list.Count(), 1);
  ASSERT_NE(dynamic_cast<TKeptItem*>(list.Items(0)), nullptr);
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  struct stat st {};
  ASSERT_EQ(::stat(fn.c_str(), &st), 0);
  // "<P></P>" is 7 bytes a level; indenting each level one blank more would
  // add 2 x (1 + ... + 10,000) = 100 MB of blanks.
  EXPECT_LT(st.st_size, depth * 7 + 20000);
  ReadBack(fn);
  ASSERT_EQ(list.Count(), 1);
  const std::string again = Path("again.zvb");
  ASSERT_TRUE(list.SaveFileAsXML(again));
  ExpectSameDocument(fn, again);
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(again));
  int levels = 0;
  for (pugi::xml_node n = doc.Root().NodeByName("ITEM_1").Raw().child("P"); n; n = n.child("P")) ++levels;
  EXPECT_EQ(levels, depth);
}

// Items nested 200,000 deep (a kept item of an unknown kind, and a beam with
// elements it does not read), read, saved, read again over what was read and
// imported on a 512 KB stack: a step that called itself once per level would
// overflow it long before the bottom.
TEST_F(ProjectFile, ItemsNestedFarDeeperThanAStackAllowsAreReadSavedAndImportedWithoutRecursion) {
  constexpr int depth = 200000;
  std::string nest;
  for (int d = 0; d < depth; ++d) nest += "<P>";
  for (int d = 0; d < depth; ++d) nest += "</P>";
  const std::string fn = Path("deep.zvb"), again = Path("again.zvb");
  std::ofstream(fn, std::ios::binary)
      << ProjectText("<PROJECT Count=\"2\"/><ITEM_1 ItemType=\"Later kind\" UniqueID=\"3001\">" + nest +
                     "</ITEM_1><ITEM_2 ItemType=\"Beam\" Desc=\"Deep\" Ref=\"#1R\">" + nest + "</ITEM_2>");
  testenv::OnSmallStack(512 * 1024, [&] {
    ReadBack(fn);
    TItemList& list = ItemListInstance();
    ASSERT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.SaveFileAsXML(again));
    TKqXML first, second;
    ASSERT_TRUE(first.LoadFromFile(fn));
    ASSERT_TRUE(second.LoadFromFile(again));
    std::string diff;
    EXPECT_TRUE(
        SameXmlContent(first.Root().NodeByName("ITEM_1"), second.Root().NodeByName("ITEM_1"), {}, &diff))
        << diff;
    // Read again into the item that holds the deep element already.
    list.Items(0)->XMLReadFromNode(second.Root().NodeByName("ITEM_1"));
    ReadBack(again);
    ASSERT_EQ(list.Count(), 2);
    const TImportResult imported = ImportItems(fn, {"2: Loads-only beam: Deep"});
    EXPECT_EQ(imported.Added.size(), 1u);
  });
}

// A save killed part-way (here a child process that ends in the middle of
// writing) leaves its temporary file beside the project and the project file
// as it was. The next save of that project removes it, as the next open
// removes another; nothing else is removed: not a file named otherwise, not
// another project's, not a link or a folder, and not the file of a save
// under way in another copy (which holds it locked).
TEST_F(ProjectFile, ATemporaryFileLeftByAKilledSaveIsRemovedByTheNextSaveOrOpenAndNothingElseIs) {
  const std::string fn = Path("job.zvb");
  // Over one 64 KB block, so that the killed save has written some of it.
  std::ofstream(fn, std::ios::binary) << ProjectText(
      "<PROJECT Count=\"1\"/><ITEM_1 ItemType=\"Later kind\" Big=\"" + std::string(200000, 'x') + "\"/>");
  ReadBack(fn);
  TItemList& list = ItemListInstance();
  ASSERT_EQ(list.Count(), 1);
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  const std::string saved = testenv::ReadText(fn);
  const std::string mark = TempFileMark();
  auto leftBy = [&](const std::string& project) {
    std::vector<std::string> found;
    const std::string prefix = std::filesystem::path(project).filename().string() + mark;
    for (const auto& e : std::filesystem::directory_iterator(Path("")))
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
  };
  ASSERT_TRUE(leftBy(fn).empty());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetFileWriteFaultForTests([](std::size_t Done) {
      if (Done > 0) ::_exit(0);
      return true;
    });
    list.SaveFileAsXML(fn);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<std::string> killed = leftBy(fn);
  ASSERT_EQ(killed.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(killed[0]), 65536u);
  EXPECT_EQ(testenv::ReadText(fn), saved);

  const std::vector<std::string> kept = {
      fn + mark + "ab12",                   // not six letters or digits
      fn + mark + "ab12c-",                 //
      Path("other.zvb") + mark + "Ab12Cd",  // another project's
      fn + ".tmpAb12Cd",                    // named otherwise
      fn + mark + "Held12",                 // held by a save under way
  };
  for (const std::string& k : kept) testenv::WriteText(k, "keep");
  std::filesystem::create_directory(fn + mark + "Dir123");
  testenv::WriteText(Path("target.txt"), "keep");
  std::filesystem::create_symlink(Path("target.txt"), fn + mark + "Lnk123");
  const int held = ::open((fn + mark + "Held12").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(list.SaveFileAsXML(fn));
  EXPECT_FALSE(std::filesystem::exists(killed[0]));
  for (const std::string& k : kept) EXPECT_EQ(testenv::ReadText(k), "keep") << k;
  EXPECT_TRUE(std::filesystem::is_directory(fn + mark + "Dir123"));
  EXPECT_TRUE(std::filesystem::is_symlink(fn + mark + "Lnk123"));
  EXPECT_EQ(testenv::ReadText(Path("target.txt")), "keep");

  const std::string left = fn + mark + "Left99";
  testenv::WriteText(left, "<?xml");
  ReadBack(fn);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_EQ(testenv::ReadText(fn + mark + "Held12"), "keep");
  ::close(held);
}

TEST_F(ProjectFile, TheItemsPresentAreReadWhateverTheCountSays) {
  // A count that disagrees with the elements is reported in one error box, so
  // the project counts as read in part and is never saved over its file with
  // items left out.
  const std::string items =
      "<ITEM_1 ItemType=\"Beam\" Desc=\"a\"/><ITEM_2 ItemType=\"Beam\" Desc=\"b\"/>"
      "<ITEM_3 ItemType=\"Beam\" Desc=\"c\"/><ITEM_4 ItemType=\"Beam\" Desc=\"d\"/>"
      "<ITEM_5 ItemType=\"Beam\" Desc=\"e\"/>";
  const struct {
    std::string body;
    int read;
    bool reported;
  } cases[] = {
      {"<PROJECT Count=\"5\"/>" + items, 5, false},
      {"<PROJECT Count=\"3\"/>" + items, 5, true},
      {"<PROJECT Count=\"-5\"/>" + items, 5, true},
      {"<PROJECT/>" + items, 5, true},
      {"<PROJECT Count=\"7\"/>" + items, 5, true},
      {"<PROJECT Count=\"2\"/><ITEM_1 ItemType=\"Beam\" Desc=\"a\"/>", 1, true},
      {"<PROJECT Count=\"0\"/>", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    TItemList& list = ItemListInstance();
    list.ZapItems();
    ui.boxes.clear();
    ASSERT_TRUE(list.XMLReadProjectString(ProjectText(c.body)));
    ASSERT_EQ(list.Count(), c.read);
    for (int i = 0; i < list.Count(); ++i)
      EXPECT_EQ(dynamic_cast<TTestBeam*>(list.Items(i))->Desc, std::string(1, static_cast<char>('a' + i)));
    int errors = 0;
    std::string text;
    for (const auto& b : ui.boxes)
      if (b.Kind == platform::BoxKind::Error) {
        ++errors;
        text = b.Text;
      }
    EXPECT_EQ(errors, c.reported ? 1 : 0);
    if (c.reported) {
      EXPECT_NE(text.find("does not agree with its items"), std::string::npos) << text;
    }
  }
}

TEST_F(ProjectFile, NumbersBeyondTheLimitsAreReportedAndTheRestIsRead) {
  // Limits: 10000 items (and ITEM_ numbers), 10000 note lines, unique ids up to 1000000000.
  const struct {
    const char* body;
    std::vector<std::string> descs;  // of the items read, "" for a kept one
    std::vector<std::string> notes;
  } cases[] = {
      {"<PROJECT Count=\"2147483647\"/><ITEM_1 ItemType=\"Beam\" Desc=\"one\"/>", {"one"}, {}},
      {"<PROJECT Count=\"3000000\"/><ITEM_1 ItemType=\"Beam\" Desc=\"one\"/><ITEM_3000000 "
       "ItemType=\"Beam\"/>",
       {"one"},
       {}},
      {"<PROJECT Count=\"10001\"/><ITEM_2 ItemType=\"Beam\" Desc=\"two\"/><ITEM_10001 ItemType=\"Beam\"/>",
       {"", "two"},
       {}},
      {"<PROJECT Count=\"1\" NoteLines=\"2147483647\" NoteLine1=\"a\" NoteLine3=\"c\" NoteLine10001=\"x\"/>"
       "<ITEM_1 ItemType=\"Beam\" Desc=\"one\"/>",
       {"one"},
       {"a", "", "c"}},
      {"<PROJECT Count=\"2\"/><ITEM_1 ItemType=\"Beam\" UniqueID=\"2147483647\" Desc=\"one\"/>"
       "<ITEM_2 ItemType=\"Beam\" Desc=\"two\"/>",
       {"one", "two"},
       {}},
      {"<PROJECT Count=\"2\"/><ITEM_1 ItemType=\"Beam\" UniqueID=\"1000000001\" Desc=\"one\"/>"
       "<ITEM_2 ItemType=\"Beam\" UniqueID=\"99999999999999\" Desc=\"two\"/>",
       {"one", "two"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    TItemList& list = ItemListInstance();
    list.ZapItems();
    list.UserNotes.Clear();
    ResetProjectInfo();
    UniqueIdCounter = 0;
    ui.boxes.clear();
    ASSERT_TRUE(list.XMLReadProjectString(ProjectText(c.body)));
    ASSERT_EQ(list.Count(), static_cast<int>(c.descs.size()));
    for (int i = 0; i < list.Count(); ++i) {
      auto* beam = dynamic_cast<TTestBeam*>(list.Items(i));
      EXPECT_EQ(beam ? beam->Desc : std::string(), c.descs[static_cast<std::size_t>(i)]) << i;
    }
    std::vector<std::string> notes;
    for (int i = 0; i < list.UserNotes.Count(); ++i) notes.push_back(list.UserNotes[i]);
    EXPECT_EQ(notes, c.notes);
    // One error box says what was beyond a limit, so the project counts as read in part.
    int errors = 0;
    for (const auto& b : ui.boxes) errors += b.Kind == platform::BoxKind::Error;
    EXPECT_EQ(errors, 1);
    // Ids handed out afterwards are new, distinct and within the limit.
    list.AssignItemIds();
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_GT(list.Items(i)->UniqueId(), 3000) << i;
      EXPECT_LE(list.Items(i)->UniqueId(), 1000000000) << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(list.Items(i)->UniqueId(), list.Items(j)->UniqueId());
    }
  }
}

// A unique id is beyond the limit (1000000000) when it is a whole number
// above it, blanks about it and leading noughts aside; any other text is no
// such number and is not told.
TEST_F(ProjectFile, AUniqueIdIsToldBeyondTheLimitOnlyWhenItsNumberIs) {
  const struct {
    const char* id;
    bool beyond;
  } cases[] = {
      {"1000000000", false},
      {"1000000001", true},
      {" 1000000001 ", true},
      {"0001000000000", false},
      {"0001000000001", true},
      {"00000000000000", false},
      {"99999999999", true},
      {"9999999999", true},
      {"999999999", false},
      {"12a", false},
      {"-5", false},
      {"", false},
      {"   ", false},
      {"1 000 000 001", false},
      {"18446744073709551617", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TItemList& list = ItemListInstance();
    list.ZapItems();
    ResetProjectInfo();
    UniqueIdCounter = 0;
    ui.boxes.clear();
    ASSERT_TRUE(list.XMLReadProjectString(
        ProjectText(std::string("<PROJECT Count=\"1\"/><ITEM_1 ItemType=\"Beam\" UniqueID=\"") + c.id +
                    "\" Desc=\"one\"/>")));
    ASSERT_EQ(list.Count(), 1);
    std::string text;
    for (const auto& b : ui.boxes)
      if (b.Kind == platform::BoxKind::Error) text += b.Text;
    EXPECT_EQ(text.find("a new id is given") != std::string::npos, c.beyond) << text;
  }
}

// The project's options as the file writes them; one missing takes its
// default. A text that is none of an option's values ("nan", blank, "6.10A",
// "y") was read for a letter in it, or its first: "nan" designed to 6.10a/b
// unseen. It is told, designed meanwhile to 6.10 (which takes every action at
// least as high as 6.10a and 6.10b do) or taken as N, kept as given and saved
// back until the option is chosen.
TEST_F(ProjectFile, ProjectOptionsAreReadAsTheFileGivesThem) {
  const struct {
    const char* attributes;
    TUseEquation eq;
    bool printSummary;
    const char* kept;  // as saved back, or null when nothing is kept
  } cases[] = {
      {"DesignEquation=\"6.10\"", ueq610, false, nullptr},
      {"DesignEquation=\"6.10a/b\"", ueq610ab, false, nullptr},
      {"", ueq610ab, false, nullptr},  // missing: 6.10a/b, as before the option was kept
      {"DesignEquation=\"\"", ueq610, false, "DesignEquation=\"\""},
      {"DesignEquation=\"nan\"", ueq610, false, "DesignEquation=\"nan\""},
      {"DesignEquation=\"6.10A\"", ueq610, false, "DesignEquation=\"6.10A\""},
      {"DesignEquation=\" 6.10a/b\"", ueq610, false, "DesignEquation=\" 6.10a/b\""},
      {"PrtPrjIncSumm=\"y\"", ueq610ab, false, "PrtPrjIncSumm=\"y\""},
      {"PrtPrjIncSumm=\"Yes\"", ueq610ab, true, nullptr},
      {"prtprjincsumm=\"Y\"", ueq610ab, true, nullptr},  // names without regard to case
      {"AdvanceSteel=\"maybe\"", ueq610ab, false, "AdvanceSteel=\"maybe\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    ItemListInstance().ZapItems();
    ResetProjectInfo();
    ui.boxes.clear();
    ASSERT_TRUE(ItemListInstance().XMLReadProjectString(
        ProjectText(std::string("<PROJECT Count=\"0\" ") + c.attributes + "/>")));
    EXPECT_EQ(ProjectInfo.UseEq, c.eq);
    EXPECT_EQ(ProjectInfo.PrtPrjIncSummary, c.printSummary);
    // No Started: today by the user; no id: a new one.
    EXPECT_EQ(ProjectInfo.Started, "28 Sep 2021 by AB");
    EXPECT_EQ(ProjectInfo.GetProjectId().substr(0, 12), "Jx-20210928-");
    std::string saved;
    ASSERT_TRUE(ItemListInstance().XMLSaveToString(saved));
    if (c.kept == nullptr) {
      EXPECT_TRUE(ui.boxes.empty());
      continue;
    }
    // Told once, as a fault that leaves the file read whole.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].ReadWhole);
    const std::string kept = c.kept;
    const std::string told = kept.substr(0, kept.find('=')) + " " + kept.substr(kept.find('=') + 1);
    EXPECT_NE(ui.boxes[0].Text.find(told), std::string::npos) << ui.boxes[0].Text;
    EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
    // Chosen, the option is written as chosen.
    ProjectInfo.UseEq = ProjectInfo.UseEq == ueq610 ? ueq610ab : ueq610;
    ProjectInfo.PrtPrjIncSummary = !ProjectInfo.PrtPrjIncSummary;
    ProjectInfo.UseAdvSteel = uAdvFlag;
    ASSERT_TRUE(ItemListInstance().XMLSaveToString(saved));
    EXPECT_EQ(saved.find(c.kept), std::string::npos) << saved;
  }
  // Applied from the project's details, which show what each stands at.
  ResetProjectInfo();
  ui.boxes.clear();
  ASSERT_TRUE(ItemListInstance().XMLReadProjectString(
      ProjectText("<PROJECT Count=\"0\" DesignEquation=\"nan\" MakeQAFile=\"?\"/>")));
  ASSERT_EQ(ProjectInfo.KeptOptions.size(), 2u);
  ApplyDetails(DetailsOf(ProjectInfo, ItemListInstance().UserNotes), ProjectInfo,
               ItemListInstance().UserNotes);
  EXPECT_TRUE(ProjectInfo.KeptOptions.empty());
  std::string saved;
  ASSERT_TRUE(ItemListInstance().XMLSaveToString(saved));
  EXPECT_NE(saved.find("DesignEquation=\"6.10\""), std::string::npos);
  EXPECT_NE(saved.find("MakeQAFile=\"N\""), std::string::npos);
  ui.boxes.clear();
}

// The open parses the file once, to learn its kind, and the reader takes that
// document when the file as the reader has it (UTF-8, no byte-order mark) is
// what was parsed: whatever the file's encoding, the project read is the one
// read with no detection before it.
TEST_F(ProjectFile, AProjectReadAfterItsKindIsDetectedIsTheOneReadAlone) {
  struct Case {
    const char* name;
    std::string bytes;     // the file's first field as written
    std::string mark;      // before the declaration
    std::string declared;  // the declaration's encoding
    std::string field;     // as read, in UTF-8
  };
  const Case cases[] = {
      {"utf8", "caf\xC3\xA9", "", "UTF-8", "caf\xC3\xA9"},
      {"marked", "caf\xC3\xA9", "\xEF\xBB\xBF", "UTF-8", "caf\xC3\xA9"},
      // e acute is E9 in Windows-1252 and Latin-1, the euro sign 80 in Windows-1252.
      {"cp1252", "caf\xE9 \x80", "", "windows-1252", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"latin1", "caf\xE9", "", "iso-8859-1", "caf\xC3\xA9"},
      {"ascii1252", "cafe", "", "windows-1252", "cafe"},
      {"twomarks", "cafe", "\xEF\xBB\xBF\xEF\xBB\xBF", "UTF-8", ""},
  };
  TItemList& list = ItemListInstance();
  for (const Case& c : cases) {
    const std::string fn = Path(std::string(c.name) + ".zvb");
    WriteFile(fn, c.mark + "<?xml version=\"1.0\" encoding=\"" + c.declared +
                      "\"?>\r\n<LINTORA><PROJECT Field1=\"" + c.bytes +
                      "\" Count=\"1\"/><ITEM_1 ItemType=\"Column\"/></LINTORA>");
    const bool readable = !c.field.empty();
    for (bool detected : {false, true}) {
      list.ZapItems();
      ProjectInfo.Field[0].clear();
      ui.boxes.clear();
      std::unique_ptr<TParsedProject> parsed;
      if (detected) {
        EXPECT_EQ(DetectProjectFileKind(fn, &parsed), readable ? pfkXml : pfkUnknown) << c.name;
      }
      EXPECT_EQ(list.ReadProjectFile(fn, std::move(parsed)), readable)
          << c.name << (detected ? " detected" : " alone");
      EXPECT_EQ(ProjectInfo.Field[0], c.field) << c.name << (detected ? " detected" : " alone");
      EXPECT_EQ(list.Count(), readable ? 1 : 0) << c.name;
    }
  }
  list.ZapItems();
}

// An open says once that it is reading the project, with the file's name,
// whether it takes the document parsed to learn the file's kind or parses
// the file itself: the notice is not drawn again without the name.
TEST_F(ProjectFile, AnOpenSaysOnceThatItIsReadingTheFileWithItsName) {
  TItemList& list = ItemListInstance();
  const std::string fn = Path("told.zvb");
  WriteFile(fn, ProjectText("<PROJECT Count=\"1\"/><ITEM_1 ItemType=\"Column\"/>"));
  for (bool detected : {false, true}) {
    list.ZapItems();
    ui.flashes.clear();
    std::unique_ptr<TParsedProject> parsed;
    if (detected) {
      ASSERT_EQ(DetectProjectFileKind(fn, &parsed), pfkXml);
    }
    ASSERT_TRUE(list.ReadProjectFile(fn, std::move(parsed)));
    std::vector<std::string> reading;
    for (const auto& f : ui.flashes)
      if (f.Line1 == "Reading project file") reading.push_back(f.Line2);
    EXPECT_EQ(reading, std::vector<std::string>{fn}) << (detected ? "detected" : "alone");
    ASSERT_FALSE(ui.flashes.empty());
    EXPECT_EQ(ui.flashes.back().Line1, "Creating project items");
  }
  EXPECT_TRUE(ui.boxes.empty());
  list.ZapItems();
}

// Line ends, entities and a byte-order mark read the same whether the reader
// takes the document parsed to learn the file's kind or parses the file
// itself: an attribute's line breaks and tabs read as spaces, its entities and
// character references as the characters they stand for.
TEST_F(ProjectFile, TextsReadTheSameWhetherTheDetectedParseIsTakenOrNot) {
  struct Case {
    const char* name;
    std::string mark;   // before the declaration
    std::string eol;    // between the lines of the file
    std::string field;  // Field1 as written
    std::string read;   // Field1 as read
  };
  const Case cases[] = {
      {"plain", "", "\n", "Job 12", "Job 12"},
      {"crlf", "", "\r\n", "Job 12", "Job 12"},
      {"marked crlf", "\xEF\xBB\xBF", "\r\n", "Job 12", "Job 12"},
      {"entities", "", "\r\n", "A &amp; B &lt;1&gt; &quot;x&quot; &apos;y&apos;", "A & B <1> \"x\" 'y'"},
      {"references", "", "\r\n", "a&#10;b&#x9;c&#233;", "a\nb\tc\xC3\xA9"},
      {"raw breaks", "", "\r\n", "a\r\nb\nc\td", "a b c d"},
      {"lone cr", "", "\r", "a\rb", "a b"},
      {"no entities", "", "\r\n", "semi;colon #1", "semi;colon #1"},
  };
  TItemList& list = ItemListInstance();
  for (const Case& c : cases) {
    const std::string fn = Path("texts.zvb");
    WriteFile(fn, c.mark + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + c.eol + "<LINTORA>" + c.eol +
                      "<PROJECT" + c.eol + " Field1=\"" + c.field + "\"" + c.eol + " Count=\"1\"/>" + c.eol +
                      "<ITEM_1 ItemType=\"Column\"/>" + c.eol + "</LINTORA>" + c.eol);
    for (bool detected : {false, true}) {
      list.ZapItems();
      ProjectInfo.Field[0].clear();
      std::unique_ptr<TParsedProject> parsed;
      if (detected) {
        ASSERT_EQ(DetectProjectFileKind(fn, &parsed), pfkXml) << c.name;
        ASSERT_NE(parsed, nullptr) << c.name << ": the parse is handed over";
      }
      EXPECT_TRUE(list.ReadProjectFile(fn, std::move(parsed))) << c.name;
      EXPECT_EQ(ProjectInfo.Field[0], c.read) << c.name << (detected ? " detected" : " alone");
      EXPECT_EQ(list.Count(), 1) << c.name;
    }
  }
  EXPECT_TRUE(ui.boxes.empty());
  list.ZapItems();
}

TEST_F(ProjectFile, OnlyXMLFilesAreRead) {
  TItemList& list = ItemListInstance();
  WriteFile(Path("bom.zvb"),
            "\xEF\xBB\xBF" + ProjectText("<PROJECT Count=\"1\"/><ITEM_1 ItemType=\"Column\"/>"));
  EXPECT_TRUE(list.ReadProjectFile(Path("bom.zvb")));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(ui.boxes.empty());

  list.ZapItems();
  WriteFile(Path("blank.zvb"), "\r\n" + ProjectText("<PROJECT Count=\"1\"/><ITEM_1 ItemType=\"Column\"/>"));
  EXPECT_FALSE(list.ReadProjectFile(Path("blank.zvb")));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Lintora cannot read this file");
  EXPECT_EQ(ui.boxes[0].Footer, Path("blank.zvb"));
  EXPECT_EQ(list.Count(), 0);

  EXPECT_FALSE(list.ReadProjectFile(Path("missing.zvb")));
  EXPECT_EQ(ui.boxes.back().Title, "File read error");
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + Path("missing.zvb"));

  EXPECT_FALSE(list.XMLReadProjectString("<?xml version=\"1.0\"?><LINTORA><PROJECT></LINTORA>"));
  EXPECT_EQ(ui.boxes.back().Title, "File read error");
  EXPECT_EQ(ui.boxes.back().Text.rfind("Error encountered while reading project string: ", 0), 0u);
}

// A received project holding a character XML 1.0 excludes, as a reference
// the parser decodes ("&#xD800;" became the bytes ED A0 80, shown "???"), in
// a project field or an item's text: opened, it was saved as bytes that are
// no UTF-8, and that save would not open again. It is refused as it is read,
// as text that is not UTF-8 is, by the open's detection and by the reader.
TEST_F(ProjectFile, ACharacterXmlExcludesRefusesTheFileAsTextThatIsNotUtf8Does) {
  TItemList& list = ItemListInstance();
  const struct {
    const char* project;
    const char* item;
  } cases[] = {
      {"Field1=\"B1 &#xD800;\"", ""},
      {"", "Location=\"B1 &#x110000;\""},
      {"NoteLines=\"1\" NoteLine1=\"&#1;\"", ""},
      {"", "Location=\"B1 \xEF\xBF\xBE\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.project) + c.item);
    const std::string fn = Path("received.zvb");
    WriteFile(fn, ProjectText(std::string("<PROJECT Count=\"1\" ") + c.project +
                              "/><ITEM_1 ItemType=\"Column\" " + c.item + "/>"));
    list.ZapItems();
    ui.boxes.clear();
    EXPECT_FALSE(list.ReadProjectFile(fn));
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Text.find("a character XML 1.0 excludes"), std::string::npos) << ui.boxes[0].Text;
    ui.boxes.clear();
    EXPECT_EQ(DetectProjectFileKind(fn), pfkUnknown);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Title, "XML Read Error");
    EXPECT_NE(ui.boxes[0].Text.find("a character XML 1.0 excludes"), std::string::npos) << ui.boxes[0].Text;
  }
  ui.boxes.clear();
}

// A text the project holds that XML 1.0 cannot carry (pasted in, or made by
// a script) is saved as U+FFFD, so that the file opens again and a second
// save gives the same document; U+FFFD reads as no number or word either.
TEST_F(ProjectFile, ATextXmlCannotCarryIsSavedSoThatTheFileOpensAgain) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string fffd = "\xEF\xBF\xBD";
  ProjectInfo.Field[0] = "B1 \xED\xA0\x80 \x01";
  list.UserNotes.Add("\xEF\xBF\xBE note\x1B");
  const std::string fn = Path("Job.zvb"), again = Path("Again.zvb");
  ASSERT_TRUE(list.SaveFile(fn));
  ReadBack(fn);
  EXPECT_EQ(ProjectInfo.Field[0], "B1 " + fffd + fffd + fffd + " " + fffd);
  ASSERT_EQ(list.UserNotes.Count(), 4);
  EXPECT_EQ(list.UserNotes[3], fffd + " note" + fffd);
  EXPECT_EQ(list.Count(), 7);
  ASSERT_TRUE(list.SaveFile(again));
  ExpectSameDocument(fn, again);
  EXPECT_TRUE(ui.boxes.empty());
}

// A project file that cannot be read again (one an older save wrote with
// bytes that are no UTF-8) is never put in place of a good backup: saved
// over, it goes to the desktop trash and the backup stays. With no backup
// there, it becomes the backup as any file does.
TEST_F(ProjectFile, ASaveNeverPutsAFileThatCannotBeReadInPlaceOfAGoodBackup) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string fn = Path("Job.zvb"), backup = BackupFileName(fn);
  const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/Job.zvb";
  const std::string unreadable = ProjectText("<PROJECT Count=\"0\" Field1=\"B1 \xED\xA0\x80\"/>");
  ASSERT_TRUE(list.SaveFile(fn));
  ASSERT_TRUE(list.SaveFile(fn));
  const std::string good = ReadFile(backup);
  ASSERT_EQ(good.rfind("<?xml", 0), 0u);
  WriteFile(fn, unreadable);
  ASSERT_TRUE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(backup), good);
  EXPECT_EQ(ReadFile(trash), unreadable);
  ReadBack(fn);
  EXPECT_EQ(list.Count(), 7);
  // No backup to keep: the file is kept as the backup.
  fs::remove(backup);
  WriteFile(fn, unreadable);
  ASSERT_TRUE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(backup), unreadable);
  // A file of another kind is backed up as before.
  WriteFile(fn, "previous version");
  ASSERT_TRUE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(backup), "previous version");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ProjectFile, ASaveThatFailsLeavesThePreviousFileAndSaysSo) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string fn = Path("Job.zvb");
  WriteFile(fn, "previous version");

  // The writer fails part-way.
  SetFileWriteFaultForTests([](std::size_t written) { return written < 100; });
  EXPECT_FALSE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(fn), "previous version");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "File error");
  EXPECT_EQ(
      ui.boxes.back().Text.rfind("An error occurred when trying to create the file shown below. Error: ", 0),
      0u)
      << ui.boxes.back().Text;
  SetFileWriteFaultForTests(nullptr);

  // An item cannot write itself: the document is incomplete and nothing is written.
  ui.boxes.clear();
  dynamic_cast<TTestBeam*>(list.Items(3))->failSave = true;
  EXPECT_FALSE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(fn), "previous version");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Item manager XML save error: section table missing");
  EXPECT_FALSE(fs::exists(BackupFileName(fn)));
  dynamic_cast<TTestBeam*>(list.Items(3))->failSave = false;

  // Nothing but the project file was left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  // A good save keeps the old file as the backup.
  EXPECT_TRUE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(BackupFileName(fn)), "previous version");
  EXPECT_EQ(ReadFile(fn).rfind("<?xml", 0), 0u);
}

TEST_F(ProjectFile, RefusingToOverwriteAReadOnlyFileCancelsTheSave) {
  BuildProject();
  const std::string fn = Path("Locked.zvb");
  WriteFile(fn, "locked");
  ::chmod(fn.c_str(), 0444);
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(ItemListInstance().SaveFile(fn));
  EXPECT_EQ(ReadFile(fn), "locked");
  EXPECT_EQ(ui.boxes.back().Title, "Project save cancelled");
  EXPECT_EQ(ui.boxes.back().Footer, "File name: " + fn);
}

// A read-only project the user agreed to replace is read-only again once
// saved: the new file keeps the permissions the old one had, the backup holds
// what was there.
TEST_F(ProjectFile, AReadOnlyFileReplacedKeepsItsPermissions) {
  BuildProject();
  for (const unsigned mode : {0444u, 0440u}) {
    SCOPED_TRACE(mode);
    const std::string fn = Path("Locked.zvb");
    ::chmod(fn.c_str(), 0644);
    WriteFile(fn, "locked");
    ASSERT_EQ(::chmod(fn.c_str(), mode), 0);
    ui.boxes.clear();
    ui.AnswerBox(platform::mrYes);
    ASSERT_TRUE(ItemListInstance().SaveFile(fn));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Text.find("OVERWRITE?"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(fn.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(ReadFile(fn).rfind("<?xml", 0), 0u);
    EXPECT_EQ(ReadFile(BackupFileName(fn)), "locked");
    // The next save asks again, as of any read-only file.
    ui.AnswerBox(platform::mrNo);
    EXPECT_FALSE(ItemListInstance().SaveFile(fn));
    EXPECT_EQ(ui.boxes.size(), 3u);
    ::chmod(BackupFileName(fn).c_str(), 0644);
    ::chmod(fn.c_str(), 0644);
    fs::remove(BackupFileName(fn));
  }
}

// OVERWRITE? is asked before anything is written, so that no temporary waits
// beside the project on the answer (or is left there when the program is
// killed meanwhile); No says what happened; after Yes the backup is the old
// file, as read-only as it was.
TEST_F(ProjectFile, AReadOnlyProjectIsAskedAboutBeforeAnythingIsWritten) {
  BuildProject();
  const std::string fn = Path("Locked.zvb");
  WriteFile(fn, "locked");
  ASSERT_EQ(::chmod(fn.c_str(), 0444), 0);
  struct TWatching : platform::ScriptedInteraction {
    std::string folder;
    std::vector<std::vector<std::string>> seen;  // the folder's files at each question
    void Look() {
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
      std::sort(files.begin(), files.end());
      seen.push_back(files);
    }
    int ShowBox(const platform::BoxRequest& Request) override {
      Look();
      return ScriptedInteraction::ShowBox(Request);
    }
    platform::TaskDialogAnswer RunTaskDialog(const platform::TaskDialogRequest& Request) override {
      Look();
      return ScriptedInteraction::RunTaskDialog(Request);
    }
  } watch;
  watch.folder = dir;
  std::vector<std::string> before;
  for (const auto& e : fs::directory_iterator(dir)) before.push_back(e.path().filename().string());
  std::sort(before.begin(), before.end());

  watch.AnswerBox(platform::mrNo);
  EXPECT_FALSE(ItemListInstance().SaveFile(fn));
  ASSERT_EQ(watch.boxes.size(), 2u);
  EXPECT_NE(watch.boxes[0].Text.find("OVERWRITE?"), std::string::npos);
  EXPECT_EQ(watch.seen[0], before);
  EXPECT_EQ(watch.boxes[1].Title, "Project save cancelled");
  EXPECT_EQ(watch.boxes[1].Text.find("could not be backed up"), std::string::npos) << watch.boxes[1].Text;
  EXPECT_NE(watch.boxes[1].Text.find("read-only"), std::string::npos) << watch.boxes[1].Text;
  EXPECT_EQ(ReadFile(fn), "locked");

  watch.boxes.clear();
  watch.seen.clear();
  watch.AnswerBox(platform::mrYes);
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  ASSERT_EQ(watch.boxes.size(), 1u);
  EXPECT_EQ(watch.seen[0], before);
  struct stat st {};
  ASSERT_EQ(::stat(BackupFileName(fn).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(ReadFile(BackupFileName(fn)), "locked");
  ASSERT_EQ(::stat(fn.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  ::chmod(BackupFileName(fn).c_str(), 0644);
  ::chmod(fn.c_str(), 0644);
}

TEST_F(ProjectFile, ScrambledSavesKeepABackupToo) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string fn = Path("Job.lwz6");
  ASSERT_TRUE(list.SaveFile(fn));
  const std::string first = ReadFile(fn);
  EXPECT_NE(first.rfind("<?xml", 0), 0u);
  EXPECT_EQ(DecodeWrapped(first).rfind("<?xml", 0), 0u);
  ASSERT_TRUE(list.SaveFile(fn));
  EXPECT_EQ(ReadFile(BackupFileName(fn)), first);
  // Letter case counts: ".LWZ6" is an ordinary project file.
  ASSERT_TRUE(list.SaveFile(Path("Job.LWZ6")));
  EXPECT_EQ(ReadFile(Path("Job.LWZ6")).rfind("<?xml", 0), 0u);
  EXPECT_TRUE(ui.boxes.empty());
  // A scrambled file is never read back.
  EXPECT_FALSE(list.ReadProjectFile(fn));
  EXPECT_EQ(ui.boxes.back().Text, "Lintora cannot read this file");
}

// Each save the QA file is asked for holds what the project then holds: a
// later save with other results replaces it, the one replaced going to the
// desktop trash; the same results leave it as it is.
TEST_F(ProjectFile, QAFileBesideTheProjectHoldsItsLastSave) {
  BuildProject();
  TItemList& list = ItemListInstance();
  const std::string fn = Path("Hall.zvb");
  EXPECT_EQ(QAFileName(fn), fn + ".321.kqqa");
  list.MakeQAFile(fn);
  const std::string text = ReadFile(QAFileName(fn));
  const std::string head = "0001,Filename,Hall.zvb\r\n0001,Prog,Jx\r\n0001,ProjectId," +
                           ProjectInfo.GetProjectId() + "\r\n0001,Build,3.21\r\n\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string beam2 = std::to_string(list.Items(1)->UniqueId()) + ",Span,4.75\r\n";
  EXPECT_NE(text.find(beam2), std::string::npos);

  list.MakeQAFile(fn);
  EXPECT_EQ(ReadFile(QAFileName(fn)), text);
  const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/Hall.zvb.321.kqqa";
  EXPECT_FALSE(std::filesystem::exists(trash));

  dynamic_cast<TTestBeam*>(list.Items(1))->Span = 9;
  list.MakeQAFile(fn);
  const std::string later = ReadFile(QAFileName(fn));
  EXPECT_NE(later.find(std::to_string(list.Items(1)->UniqueId()) + ",Span,9.00\r\n"), std::string::npos)
      << later;
  EXPECT_EQ(later.find(beam2), std::string::npos);
  EXPECT_EQ(ReadFile(trash), text);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ProjectFile, KindTextsAreComparedExactly) {
  const struct {
    const char* attributes;
    TItemTypes kind;
  } cases[] = {
      {"ItemType=\"Beam\" RC=\"Y\" Steel=\"Y\"", whRCBeam},
      {"ItemType=\"Beam\" Steel=\"Y\" Timber=\"Y\"", whStlTimBeam},
      {"ItemType=\"Beam\" Timber=\"Y\"", whTimBeam},
      {"ItemType=\"Beam\" Steel=\"Y\"", whStlBeam},
      {"ItemType=\"Beam\" Steel=\"y\"", whLdOnlyBeam},
      {"ItemType=\"Beam\"", whLdOnlyBeam},
      {"ItemType=\"beam\"", Nul},
      {"ItemType=\"Column\"", whStlCol},
      {"ItemType=\"Post or stud\"", whTimPost},
      {"ItemType=\"Angle cleat connection\"", WebCleat},
      {"ItemType=\"End plate connection\"", EndPlate},
      {"ItemType=\"Fin plate connection\"", FinPlate},
      {"ItemType=\"End plate splice\"", EPSplice},
      {"ItemType=\"Flange plate splice\"", FPSplice},
      {"ItemType=\"Project text\"", PTP},
      {"ItemType=\"User text page\"", UTP},
      {"ItemType=\"Script page\"", ScriptPage},
      {"ItemType=\"OLE page\"", OLE},
      {"", Nul},
      // A name in another letter case counts where none is spelt as written;
      // one spelt as written wins wherever it stands; a longer or shorter
      // name is another.
      {"itemtype=\"Beam\" STEEL=\"Y\"", whStlBeam},
      {"ItemType=\"Beam\" Steel=\"Y\" rc=\"Y\"", whRCBeam},
      {"itemtype=\"Column\" ItemType=\"Beam\" Steel=\"Y\"", whStlBeam},
      {"ItemType=\"Column\" itemtype=\"Beam\" Steel=\"Y\"", whStlCol},
      {"ItemType=\"Beam\" steel=\"N\" Steel=\"Y\"", whStlBeam},
      {"ItemType=\"Beam\" Steel=\"Y\" Timber=\"Y\" rc=\"Y\" RC=\"N\"", whStlTimBeam},
      {"ItemType=\"Beam\" Steel=\"Y\" Timber=\"N\" RC=\"N\" TIMBER=\"Y\"", whStlBeam},
      {"ItemTypes=\"Beam\" Steel=\"Y\"", Nul},
      {"Item=\"Beam\"", Nul},
      {"ItemType=\"Beam\" Steels=\"Y\" R=\"Y\"", whLdOnlyBeam},
  };
  for (const auto& c : cases) {
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromString(std::string("<R><ITEM_1 ") + c.attributes + "/></R>"));
    EXPECT_EQ(ItemKindOfElement(doc.Root().Nodes(0)), c.kind) << c.attributes;
  }
  for (int k = whLdOnlyBeam; k < ItemTypeCount; ++k) {
    const auto kind = static_cast<TItemTypes>(k);
    if (!KindMakesItem(kind) || (kind >= whStlBeam && kind <= whRCBeam)) continue;
    TKqXML doc("R");
    doc.Root().NodeNew("I").AttributeAdd("ItemType", ItemTypeText(kind));
    EXPECT_EQ(ItemKindOfElement(doc.Root().Nodes(0)), kind) << k;
  }
}

}  // namespace
