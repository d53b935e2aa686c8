// One small project that holds every item kind and design the program has,
// made by the program itself from the example projects of the manual: the
// seed of the project-file fuzz corpora. The fuzz harnesses' project reader
// knows every kind, and reads the seed without a complaint.
//
// LINTORA_WRITE_SEED=1 makes the test write the seed into both corpora again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/beam_parts.h"
#include "core/files.h"
#include "fuzz/project_common.h"
#include "model/import_items.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "pages_test_support.h"
#include "timberrc/timber_beam_part.h"

namespace {

const std::string Docs = LINTORA_TEST_FIXTURES "/../../docs/screenshots/";
const std::string Corpus = LINTORA_TEST_FIXTURES "/../fuzz/corpus/";
const char* const SeedName = "seed_every_kind.zvb";

std::string ReadWhole(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each element of the document, depth first.
void Walk(const pugi::xml_node& N, const std::function<void(const pugi::xml_node&)>& Visit) {
  for (pugi::xml_node c = N.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      Visit(c);
      Walk(c, Visit);
    }
}

// The names from the root down to N.
std::vector<std::string> PathOf(pugi::xml_node N) {
  std::vector<std::string> path;
  for (; N && N.parent(); N = N.parent()) path.insert(path.begin(), N.name());
  return path;
}

pugi::xml_node Follow(const TKqXML& Doc, const std::vector<std::string>& Path) {
  pugi::xml_node n = Doc.Root().Raw();
  for (std::size_t i = 1; i < Path.size() && n; ++i) n = n.child(Path[i].c_str());
  return n;
}

std::string Joined(const std::vector<std::string>& Path) {
  std::string s;
  for (const std::string& p : Path) s += "/" + p;
  return s;
}

class EveryKindProject : public ::testing::Test {
protected:
  void SetUp() override { fuzzsupport::ResetProjectState(); }
  void TearDown() override {
    pagestest::ResetPages();
    for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC,
                            TBeamPartKind::WebOpenings, TBeamPartKind::Splice})
      UnregisterBeamDesign(k);
    platform::ClearMessageQueue();
  }

  // The example items, one or a few of each kind, taken in as Import does.
  void ImportExamples() {
    for (const char* name :
         {"steel_beams.zvb", "bearings.zvb", "openings.zvb", "timber.zvb", "timber_bearings.zvb",
          "rc_beams.zvb", "stanchion.zvb", "timber_posts.zvb", "connections.zvb", "splices.zvb",
          "pages_fixture.zvb", "script_ide_fixture.zvb"}) {
      SCOPED_TRACE(name);
      TImportFile file;
      ASSERT_TRUE(ReadImportFile(Docs + name, file));
      std::vector<std::string> texts;
      for (const TImportEntry& e : file.Entries) texts.push_back(e.Text());
      const TImportResult r = ImportItems(Docs + name, texts);
      EXPECT_EQ(r.Added.size(), texts.size());
      EXPECT_TRUE(r.Broken.empty());
    }
    // None of the examples has a glulam beam: the first unflitched timber beam becomes one.
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i)
      if (list.Items(i)->What() == whTimBeam)
        if (TFlitchBeam* t = TimberDesignOfItem(list.Items(i)->Id()); t && !t->Data.Flitched) {
          t->Data.IsGlulam = true;
          t->Data.SetGrade("GL24h");
          t->Data.GlulamLamCt = 6;
          t->Data.GlulamLamThk = 45;
          break;
        }
  }

  std::string SavedProject() {
    TKqXML doc("LINTORA");
    EXPECT_TRUE(ItemListInstance().BuildProjectXML(doc));
    return doc.LaidOutText();
  }

  testenv::TempHome home{testenv::ResetStoredSettings};
  platform::ScriptedInteraction ui;
};

// Whatever the program can make, the harnesses' reader makes too; parts of
// items (an opening, a beam's splice) are no items, and an OLE page, which
// needs its side file, comes through the OLE support the pages install.
TEST_F(EveryKindProject, TheFuzzReaderKnowsEveryKind) {
  for (int k = 0; k < ItemTypeCount; ++k) {
    const auto kind = static_cast<TItemTypes>(k);
    if (!KindMakesItem(kind) || kind == OLE) continue;
    EXPECT_TRUE(ItemClassRegistered(kind)) << ItemKindName[k];
  }
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC,
                          TBeamPartKind::WebOpenings, TBeamPartKind::Splice})
    EXPECT_TRUE(BeamDesignRegistered(k)) << static_cast<int>(k);
}

TEST_F(EveryKindProject, TheSeedHoldsEveryKindAndReadsCleanly) {
  fuzzsupport::FixedClock();
  if (std::getenv("LINTORA_WRITE_SEED")) {
    ImportExamples();
    ProjectInfo.Started = "28 Sep 2021 by FZ";
    const std::string made = SavedProject();
    for (const char* corpus : {"project_file/", "project_roundtrip/"}) {
      std::ofstream out(Corpus + corpus + SeedName, std::ios::binary);
      out << made;
    }
    fuzzsupport::ResetProjectState();
    ui.boxes.clear();
  }
  const std::string seed = ReadWhole(Corpus + "project_file/" + SeedName);
  ASSERT_FALSE(seed.empty());
  EXPECT_EQ(ReadWhole(Corpus + "project_roundtrip/" + SeedName), seed);
  ASSERT_TRUE(ItemListInstance().XMLReadProjectString(seed));
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().Title << ": " << ui.boxes.front().Text;

  std::set<TItemTypes> kinds;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) kinds.insert(list.Items(i)->What());
  for (TItemTypes k : {whStlBeam, whTimBeam, whRCBeam, whStlCol, whTimPost, PTP, ScriptPage, WebCleat,
                       EndPlate, FinPlate, EPSplice, FPSplice})
    EXPECT_TRUE(kinds.count(k)) << ItemKindName[k];

  // The designs and parts inside the beams, as their elements say.
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(seed));
  std::multiset<std::string> held;
  Walk(doc.Root().Raw(), [&](const pugi::xml_node& n) {
    const std::string name = n.name();
    held.insert(name.rfind("BEARING_R", 0) == 0 ? std::string(n.parent().name()) + "/BEARING" : name);
    if (n.attribute("Glulam").as_string() == std::string("Y")) held.insert("glulam");
    if (n.attribute("Flitched").as_string() == std::string("Y")) held.insert("flitch");
    if (std::string(n.attribute("Type").as_string()) == "Padstone") held.insert("padstone");
    if (std::string(n.attribute("Line_1").as_string()).rfind("<HTML>", 0) == 0) held.insert("html page");
  });
  for (const char* part : {"STEEL", "TIMBER", "RC", "OPENINGS", "SPLICES", "STEEL/BEARING", "TIMBER/BEARING",
                           "glulam", "flitch", "padstone", "html page"})
    EXPECT_TRUE(held.count(part)) << part;

  // Small, and it saves to itself.
  EXPECT_LT(seed.size(), 60000u);
  EXPECT_EQ(SavedProject(), seed);
}

// Saving writes the very bytes the writer before the direct layout wrote for
// the same project: the seed, with texts that need escaping (tabs, line
// breaks, quotes, markup, a carriage return, non-ASCII letters) and an item of
// a later kind kept with its text, a comment and nesting. The fixture was
// written by that writer (LINTORA_WRITE_SAVE_FIXTURE=1 writes it again). Saved
// over itself, the file is the same and the one before is the backup.
TEST_F(EveryKindProject, SavingWritesTheSameBytesAsTheWriterBefore) {
  fuzzsupport::FixedClock();
  std::string project = ReadWhole(Corpus + "project_file/" + SeedName);
  ASSERT_FALSE(project.empty());
  auto replace = [&](const std::string& From, const std::string& To) {
    const std::size_t at = project.find(From);
    ASSERT_NE(at, std::string::npos) << From;
    project.replace(at, From.size(), To);
  };
  replace("Location=\"SB1 Second floor, grid C/1-3\"",
          "Location=\"SB1 &#9;tab &amp; &quot;quoted&quot; &lt;b&gt; 'a' caf\xC3\xA9 \xE2\x82\xAC"
          "5&#13;&#10;next\"");
  replace("Line_1=\"Cleats S275, bolts 8.8 with washers under turned parts\"",
          "Line_1=\"a &gt; b &lt; c &amp;&amp; d &#13; e&#10;f\"");
  replace("</LINTORA>",
          " <ITEM_24 ItemType=\"Later kind\" UniqueID=\"7001\" Note=\"x&#9;y\">\r\n"
          "  <!-- kept -->text &amp; more\r\nlines<A a=\"1\"><B>deep &lt;t&gt;</B><C/></A>tail\r\n"
          " </ITEM_24>\r\n</LINTORA>");
  ASSERT_TRUE(ItemListInstance().XMLReadProjectString(project));
  ui.boxes.clear();

  const std::string fixture = LINTORA_TEST_FIXTURES "/model/saved_every_kind.zvb";
  const std::string fn = home.root + "/every kind.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().Title << ": " << ui.boxes.front().Text;
  const std::string saved = ReadWhole(fn);
  if (std::getenv("LINTORA_WRITE_SAVE_FIXTURE")) std::ofstream(fixture, std::ios::binary) << saved;
  const std::string before = ReadWhole(fixture);
  ASSERT_GT(before.size(), 30000u);
  EXPECT_TRUE(saved == before)
      << "first difference at byte "
      << std::mismatch(saved.begin(), saved.end(), before.begin(), before.end()).first - saved.begin();

  ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
  EXPECT_TRUE(ReadWhole(fn) == before);
  EXPECT_TRUE(ReadWhole(BackupFileName(fn)) == before);
}

// Every count of a line or element list in the project file, as each reader
// meets it: an absurd count, more than held, fewer than held and a negative
// one. The reader takes the lines or elements held, says the count is wrong,
// and the project saves what was held.
TEST_F(EveryKindProject, EveryCountReaderTakesWhatItsElementHoldsAndSaysWhenTheCountDisagrees) {
  const std::string seed = ReadWhole(Corpus + "project_file/" + SeedName);
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(seed));
  struct Case {
    std::vector<std::string> Path;
    const char* Attribute;
    int Held;
  };
  std::vector<Case> cases;
  std::set<std::string> readers;
  Walk(doc.Root().Raw(), [&](const pugi::xml_node& n) {
    const std::string name = n.name();
    const std::string kind = n.attribute("ItemType").as_string();
    if (n.attribute("NoteLines") && name != "PROJECT") {
      cases.push_back({PathOf(n), "NoteLines", 2});
      readers.insert(kind.empty()
                         ? (name.rfind("BEARING_R", 0) == 0 ? "BEARING" : name.substr(0, name.find('_')))
                         : kind);
    }
    if (name == "OPENINGS") {
      int held = 0;
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (std::string(c.name()).rfind("OPENING_", 0) == 0) ++held;
      cases.push_back({PathOf(n), "Count", held});
      readers.insert("OPENINGS Count");
    }
  });
  for (const char* r : {"Beam", "STEEL", "TIMBER", "RC", "OPENING", "OPENINGS Count", "BEARING", "Column",
                        "Post or stud", "Angle cleat connection", "End plate connection",
                        "Fin plate connection", "End plate splice", "Flange plate splice"})
    EXPECT_TRUE(readers.count(r)) << r;

  for (const Case& c : cases)
    for (const std::string& claimed :
         {std::to_string(c.Held), std::string("2147483647"), std::to_string(c.Held + 1),
          std::to_string(c.Held - 1), std::string("-5")}) {
      SCOPED_TRACE(Joined(c.Path) + " " + c.Attribute + "=" + claimed);
      TKqXML hostile;
      ASSERT_TRUE(hostile.LoadFromString(seed));
      pugi::xml_node el = Follow(hostile, c.Path);
      ASSERT_TRUE(el);
      if (std::string(c.Attribute) == "NoteLines") {
        el.remove_child("NOTES");
        pugi::xml_node notes = el.append_child("NOTES");
        notes.append_attribute("Line_1") = "first";
        notes.append_attribute("Line_2") = "second";
      }
      el.attribute(c.Attribute).set_value(claimed.c_str());
      fuzzsupport::ResetProjectState();
      ui.boxes.clear();
      ASSERT_TRUE(ItemListInstance().XMLReadProjectString(hostile.LaidOutText()));
      std::string said;
      for (const auto& b : ui.boxes) said += b.Title + "|" + b.Text + "|" + b.Footer + "\n";
      if (claimed == std::to_string(c.Held))
        EXPECT_TRUE(ui.boxes.empty()) << said;
      else
        EXPECT_NE(said.find(claimed), std::string::npos) << said;

      TKqXML saved;
      ASSERT_TRUE(saved.LoadFromString(SavedProject()));
      const pugi::xml_node back = Follow(saved, c.Path);
      ASSERT_TRUE(back);
      EXPECT_EQ(back.attribute(c.Attribute).as_int(-1), c.Held);
      if (std::string(c.Attribute) == "NoteLines") {
        EXPECT_STREQ(back.child("NOTES").attribute("Line_1").as_string(), "first");
        EXPECT_STREQ(back.child("NOTES").attribute("Line_2").as_string(), "second");
      }
    }
}

}  // namespace
