// Every attribute of every design item of a received project (the project of
// every kind) given a text it cannot take: a comma, "nan", nothing, control
// characters, another script's digits, 10 kB. What a field cannot take is
// refused with its reason, kept as given and written back unchanged; nothing
// else of the project changes because of it, and the item is designed on
// nothing else in its place.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "beam/beam_parts.h"
#include "fuzz/project_common.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "pages_test_support.h"
#include "support/property_harness.h"

namespace {

const std::string Corpus = LINTORA_TEST_FIXTURES "/../fuzz/corpus/";

std::string ReadWhole(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An attribute of an item's element or of an element below it.
struct TField {
  int Item;
  std::vector<std::string> Path;  // element names below the item's
  std::string Name;
  std::string Where() const {
    std::string w = "ITEM_" + std::to_string(Item);
    for (const std::string& p : Path) w += "/" + p;
    return w + "@" + Name;
  }
};

void Gather(const pugi::xml_node& N, std::vector<std::string>& Path, int Item, std::vector<TField>& Out) {
  for (pugi::xml_attribute a = N.first_attribute(); a; a = a.next_attribute())
    Out.push_back({Item, Path, a.name()});
  for (pugi::xml_node c = N.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      Path.push_back(c.name());
      Gather(c, Path, Item, Out);
      Path.pop_back();
    }
}

pugi::xml_node Find(pugi::xml_node Root, const TField& F) {
  pugi::xml_node n = Root.child(("ITEM_" + std::to_string(F.Item)).c_str());
  for (const std::string& p : F.Path) n = n.child(p.c_str());
  return n;
}

std::string Saved() {
  TKqXML doc("LINTORA");
  EXPECT_TRUE(ItemListInstance().BuildProjectXML(doc));
  return doc.LaidOutText();
}

// The project as saved, less the field itself and the item list's heading
// (a line per item, not read back); empty when it does not reopen.
std::string Rest(const std::string& Project, const TField& F, bool& Reopens) {
  TKqXML doc;
  Reopens = doc.LoadFromString(Project);
  if (!Reopens) return {};
  if (pugi::xml_node n = Find(doc.Root().Raw(), F)) n.remove_attribute(F.Name.c_str());
  doc.Root().Raw().remove_child("ITEMLIST");
  return doc.LaidOutText();
}

TBaseItem* Item(int Id) {
  TItemList& list = ItemListInstance();
  return Id <= list.Count() ? list.Items(Id - 1) : nullptr;
}

// The item's design as its QA lines give it, a line a key, and its verdict.
using TDesign = std::map<std::string, std::string>;

TDesign DesignOf(int Id) {
  TDesign d;
  TBaseItem* it = Item(Id);
  if (!it) return d;
  platform::TStringList lines;
  it->AddQALines(lines);
  for (const std::string& l : lines.Lines()) {
    const std::size_t c1 = l.find(','), c2 = c1 == std::string::npos ? c1 : l.find(',', c1 + 1);
    if (c2 != std::string::npos) d[l.substr(c1 + 1, c2 - c1 - 1)] = l.substr(c2 + 1);
  }
  if (auto* c = dynamic_cast<TCalcItem*>(it)) d["verdict"] = c->FailMsg(0);
  return d;
}

// Each design less the lines that show the field's own text, clean or given,
// in either.
void Shown(const TDesign& Clean, const TDesign& Given, const std::string& CleanText,
           const std::string& GivenText, std::string& CleanOut, std::string& GivenOut) {
  auto shows = [&](const TDesign& D, const std::string& Key) {
    const auto at = D.find(Key);
    if (at == D.end()) return false;
    const std::string& v = at->second;
    return (CleanText.size() > 2 && v.find(CleanText) != std::string::npos) ||
           (GivenText.size() > 2 && v.find(GivenText.substr(0, 30)) != std::string::npos);
  };
  std::set<std::string> keys;
  for (const auto& [k, v] : Clean) keys.insert(k);
  for (const auto& [k, v] : Given) keys.insert(k);
  CleanOut.clear();
  GivenOut.clear();
  for (const std::string& k : keys) {
    if (shows(Clean, k) || shows(Given, k)) continue;
    const auto a = Clean.find(k), b = Given.find(k);
    CleanOut += k + "=" + (a == Clean.end() ? "(none)" : a->second) + "\n";
    GivenOut += k + "=" + (b == Given.end() ? "(none)" : b->second) + "\n";
  }
}

// Every line the item's sheets (its own and each print option's) and its
// summary hold, as plain text in lower case.
std::string Sheets(int Id) {
  TBaseItem* it = Item(Id);
  if (!it) return "";
  std::string s;
  auto add = [&s](const platform::TStringList& Lines) {
    for (const std::string& l : Lines.Lines()) s += MarkupToPlainText(l) + "\n";
  };
  if (auto ts = it->DefPrintLines()) add(*ts);
  const int ops = it->ValidPrtOps();
  for (int op = 2; op <= 128; op *= 2)
    if (ops & op)
      if (auto ts = it->GetPrintLines(op)) add(*ts);
  platform::TStringList summary;
  it->AddSummaryLines(summary);
  add(summary);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What the given item's sheets refuse that the clean one's do not: a word
// of refusal more often, or in a line the clean sheets lack (a refusal that
// stops the sheet leaves out the clean sheet's own notes of what it does not
// check).
std::string Refusal(const std::string& Clean, const std::string& Given) {
  auto count = [](const std::string& T, const std::string& W) {
    int n = 0;
    for (std::size_t at = T.find(W); at != std::string::npos; at = T.find(W, at + 1)) ++n;
    return n;
  };
  std::set<std::string> cleanLines;
  std::istringstream clean(Clean);
  for (std::string l; std::getline(clean, l);) cleanLines.insert(l);
  std::vector<std::string> newLines;
  std::istringstream given(Given);
  for (std::string l; std::getline(given, l);)
    if (!cleanLines.count(l)) newLines.push_back(l);
  for (const char* w : {"not checked", "refused", "outside program limits", "incomplete", "cannot be read",
                        "is none of", "not designed", "cannot be checked", "is not a", "not given",
                        "is outside", "gives no", "no item number", "has no section"}) {
    if (count(Given, w) > count(Clean, w)) return w;
    for (const std::string& l : newLines)
      if (l.find(w) != std::string::npos) return w;
  }
  return "";
}

class ReceivedFields : public ::testing::Test {
protected:
  void SetUp() override {
    fuzzsupport::ResetProjectState();
    fuzzsupport::FixedClock();
    seed = ReadWhole(Corpus + "project_file/seed_every_kind.zvb");
    ASSERT_FALSE(seed.empty());
    ASSERT_TRUE(doc.LoadFromString(seed));
    ASSERT_TRUE(ItemListInstance().XMLReadProjectString(seed));
    for (int i = 1; i <= ItemListInstance().Count(); ++i) cleanSheets.push_back(Sheets(i));
  }
  void TearDown() override {
    pagestest::ResetPages();
    for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC,
                            TBeamPartKind::WebOpenings, TBeamPartKind::Splice})
      UnregisterBeamDesign(k);
    platform::ClearMessageQueue();
  }

  // The fields of the items of the given kinds.
  std::vector<TField> Fields(const std::set<std::string>& Kinds) {
    std::vector<TField> fields;
    for (pugi::xml_node n = doc.Root().Raw().first_child(); n; n = n.next_sibling()) {
      const std::string name = n.name();
      if (name.rfind("ITEM_", 0) != 0 || !Kinds.count(n.attribute("ItemType").as_string())) continue;
      std::vector<std::string> path;
      Gather(n, path, std::stoi(name.substr(5)), fields);
    }
    return fields;
  }

  // The project with field F given Text (as the file holds it) read, saved,
  // reopened and saved again; its item's design in Design.
  props::TReceivedRun Run(const TField& F, const std::string& Text, TDesign& Design) {
    std::string project = seed;
    if (Text != Value(F)) {
      TKqXML d;
      EXPECT_TRUE(d.LoadFromString(seed));
      Find(d.Root().Raw(), F).attribute(F.Name.c_str()).set_value("@@FIELD@@");
      project = d.LaidOutText();
      project.replace(project.find("@@FIELD@@"), 9, Text);
    }
    props::TReceivedRun r;
    fuzzsupport::ResetProjectState();
    ui.boxes.clear();
    ItemListInstance().XMLReadProjectString(project);
    Design = DesignOf(F.Item);
    const std::string sheets = Sheets(F.Item);
    r.Refused = Refusal(cleanSheets[static_cast<std::size_t>(F.Item - 1)], sheets);
    if (std::getenv("RECEIVED_SHEET")) std::cerr << sheets << "\n";
    const std::string first = Saved();
    r.Saved = Rest(first, F, r.Reopens);
    fuzzsupport::ResetProjectState();
    ItemListInstance().XMLReadProjectString(first);
    bool again = true;
    r.SavedAgain = Rest(Saved(), F, again);
    r.Reopens = r.Reopens && again;
    return r;
  }

  std::string Value(const TField& F) {
    return Find(doc.Root().Raw(), F).attribute(F.Name.c_str()).as_string();
  }

  void Hold(const std::set<std::string>& Kinds, const std::vector<props::TBadText>& Texts) {
    int cases = 0;
    const char* only = std::getenv("RECEIVED_FIELD");
    for (const TField& f : Fields(Kinds)) {
      // Which kind of item the element is: its own, not a field's text.
      if (f.Path.empty() && f.Name == "ItemType") continue;
      if (only && f.Where() != only) continue;
      const std::string value = Value(f);
      TDesign cleanDesign;
      props::TReceivedRun clean = Run(f, value, cleanDesign);
      clean.Refused.clear();
      for (const props::TBadText& t : Texts) {
        if (t.InFile == value) continue;
        // A connection's section named by nothing is one not yet chosen: it
        // is designed on the program's default, which its sheet names.
        if (t.InFile.empty() && f.Path.empty() && (f.Name == "SupportedBeam" || f.Name == "SupportSection"))
          continue;
        // A script page's variable of no name is none: a save leaves it out
        // and counts the rest.
        if (t.InFile.empty() && f.Path == std::vector<std::string>{"Vars"} && f.Name.rfind("Var_", 0) == 0)
          continue;
        SCOPED_TRACE(f.Where() + " = " + t.Name);
        ++cases;
        TDesign design;
        props::TReceivedRun given = Run(f, t.InFile, design);
        const std::string text = !t.InFile.empty() && t.InFile[0] == '&' ? std::string() : t.InFile;
        Shown(cleanDesign, design, value, text, clean.Design, given.Design);
        EXPECT_TRUE(props::KeepsTheRest(clean, given));
      }
    }
    EXPECT_GT(cases, 0);
  }

  // Each field of the items of Kinds given each text no file may carry: the
  // open refuses the whole file and reads no item of it.
  void RefusedWhole(const std::set<std::string>& Kinds) {
    for (const TField& f : Fields(Kinds))
      for (const props::TBadText& t : props::BadFieldReferences()) {
        SCOPED_TRACE(f.Where() + " = " + t.Name);
        TKqXML d;
        ASSERT_TRUE(d.LoadFromString(seed));
        Find(d.Root().Raw(), f).attribute(f.Name.c_str()).set_value("@@FIELD@@");
        std::string project = d.LaidOutText();
        project.replace(project.find("@@FIELD@@"), 9, t.InFile);
        fuzzsupport::ResetProjectState();
        ui.boxes.clear();
        EXPECT_FALSE(ItemListInstance().XMLReadProjectString(project));
        EXPECT_EQ(ItemListInstance().Count(), 0);
      }
  }

  testenv::TempHome home{testenv::ResetStoredSettings};
  platform::ScriptedInteraction ui;
  std::string seed;
  TKqXML doc;
  std::vector<std::string> cleanSheets;
};

// Steel and timber beams, with their bearings, openings and splices: a blank
// timber size or span deflection limit is refused, not taken as one to find
// or the usual limit; "1,5" as a splice position is refused, not read as 1.5.
TEST_F(ReceivedFields, SteelBeams) { Hold({"Beam"}, props::BadFieldTexts()); }

TEST_F(ReceivedFields, ColumnsAndPosts) { Hold({"Column", "Post or stud"}, props::BadFieldTexts()); }

TEST_F(ReceivedFields, Connections) {
  Hold({"Fin plate connection", "End plate connection", "Angle cleat connection"}, props::BadFieldTexts());
}

TEST_F(ReceivedFields, Splices) { Hold({"Flange plate splice", "End plate splice"}, props::BadFieldTexts()); }

TEST_F(ReceivedFields, TextsAndScripts) { Hold({"Project text", "Script page"}, props::BadFieldTexts()); }

// A character XML 1.0 excludes, in any field of any kind, refuses the file
// whole: no item is read from it, so none can be saved as a file that would
// not open again.
TEST_F(ReceivedFields, WhatNoFileMayCarryRefusesTheWholeFile) {
  RefusedWhole({"Beam", "Column", "Post or stud", "Fin plate connection", "End plate connection",
                "Angle cleat connection", "Flange plate splice", "End plate splice", "Project text",
                "Script page"});
}

}  // namespace
