/*
 * Gives a model test a private world to run items in. ModelTest builds a temporary folder, points
 * the home variables at it, fixes the clock and installs a main window whose replies a test can
 * set and whose notices it can read. SetUp clears process-wide state and registers TTestBeam and
 * TTestColumn, so the item list creates them by kind; TearDown undoes this while the members still
 * exist. The beams' brought-forward numbers link items to one another, as in ChainProject.
 */
#pragma once
// Shared fixture of the model tests: a stand-in main window that answers the
// queries items make, a scripted user, a temporary home folder, a fixed clock,
// and two small item classes registered for the beam and column kinds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "model/project_file.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"

namespace modeltest {

namespace fs = std::filesystem;

// The main window as far as items ask it.
class FakeMainForm : public platform::MessageTarget {
public:
  // The handlers hold this and read the public fields when a message arrives, so a test can change
  // workWidth or openWindows after construction. SetMainForm comes last, once the replies are in
  // place.
  FakeMainForm() {
    On(WM_APP_GETWORKWIDTH,
       [this](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{workWidth}; });
    On(WM_APP_GETWORKHEIGHT,
       [this](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{workHeight}; });
    On(WM_APP_FINDITEMWINDOW,
       [this](platform::WPARAM, platform::LPARAM win) -> std::optional<platform::LRESULT> {
         return openWindows.count(static_cast<int>(win)) ? 1 : 0;
       });
    // The request is logged even if the window is not in openWindows, where the erase then does
    // nothing. With window 7 open, tag 3 logs (3, 7), and a later find for 7 answers 0.
    On(WM_APP_CLOSEWINDOWS, [this](platform::WPARAM tag, platform::LPARAM win) {
      closed.push_back({static_cast<int>(tag), static_cast<int>(win)});
      openWindows.erase(static_cast<int>(win));
      return platform::LRESULT{-1};
    });
    for (unsigned msg : {WM_APP_PRJMGRUPDATE, WM_APP_PROJECTCHANGED, WM_APP_PROJECTSAVED, WM_APP_PROGRESS})
      On(msg, [this, msg](platform::WPARAM w, platform::LPARAM l) {
        notices.push_back({msg, w, l});
        return platform::LRESULT{0};
      });
    SetMainForm(this);
  }
  ~FakeMainForm() override { SetMainForm(nullptr); }

  // Answers a reaction query: message -> (item -> value).
  void AnswerReaction(unsigned msg, int item, float value) {
    // Any other item gets NoValueResult, an explicit reply that there is no value. The float
    // travels packed by SingleToParam.
    On(msg, [item, value](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
      if (static_cast<int>(w) != item) return platform::LRESULT{NoValueResult};
      return platform::SingleToParam(value);
    });
  }

  int Count(unsigned msg) const {
    int n = 0;
    for (const auto& x : notices) n += x.msg == msg;
    return n;
  }

  struct Notice {
    unsigned msg;
    platform::WPARAM w;
    platform::LPARAM l;
  };
  int workWidth = 1000;
  int workHeight = 800;
  std::set<int> openWindows;
  std::vector<std::pair<int, int>> closed;  // (tag, window)
  std::vector<Notice> notices;
};

// A beam that keeps a description, a span, a brought-forward reference, a
// print selection and notes, and writes them to its element.
class TTestBeam : public TCalcItem {
public:
  using TCalcItem::TCalcItem;

  std::string Desc = "Beam";
  float Span = 0;
  int BFFrom = 0;  // item number this beam brings a load forward from (0: none)
  platform::TStringList NotesList;
  int dispCount = 0;
  bool failSave = false;

  platform::TStringList* GetNotes() override { return &NotesList; }
  int DefPrint() override { return 5; }
  std::string ItemName() override { return std::to_string(Id()) + ": " + Desc; }
  std::string PrjMgrLine() override { return "!" + std::to_string(Id()) + "  " + Desc; }
  std::string PrintDesc(int Op) override { return "Sheet " + std::to_string(Op); }
  std::string ProgramCodeStr() override { return "Zv120"; }
  // Zero means no reference, so a query for item 0 is answered false even though BFFrom equals it.
  bool UsesId(int x) override { return BFFrom != 0 && BFFrom == x; }
  void ListSources(std::vector<int>& Ids) override {
    if (BFFrom != 0) Ids.push_back(BFFrom);
  }
  bool WorksWhenAsked = false;
  int refreshCount = 0;
  // When set, each refresh is written here as "refresh <id>".
  std::vector<std::string>* workLog = nullptr;
  bool WorksOutWhenAsked() override { return WorksWhenAsked; }
  void Refresh(int DebugTrack) override {
    ++refreshCount;
    if (workLog) workLog->push_back("refresh " + std::to_string(Id()));
    TCalcItem::Refresh(DebugTrack);
  }
  // The base class acts first, then a reference to the old number follows it: on Renumber(2, 5) a
  // BFFrom of 2 becomes 5 and the beam is marked edited. The result is the base class's alone and
  // does not tell of a changed reference.
  bool Renumber(int OldId, int NewId) override {
    const bool mine = TCalcItem::Renumber(OldId, NewId);
    if (OldId != NewId && BFFrom == OldId) {
      BFFrom = NewId;
      SetEdited(true);
    }
    return mine;
  }
  void Disp(bool) override {
    if (Renumbering || ProjectLoading) return;
    ++dispCount;
  }
  // Copies the content but not the counters, test switches or unique id. A new saved field has to
  // be added here as well as in the two XML methods.
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto c = MakeItem<TTestBeam>(What(), 0, 0, woUnknown);
    c->Desc = Desc;
    c->Span = Span;
    c->BFFrom = BFFrom;
    c->PrtPrjOps = PrtPrjOps;
    for (int i = 0; i < NotesList.Count(); ++i) c->NotesList.Add(NotesList[i]);
    return c;
  }
  void AddQALines(platform::TStringList& ts) override {
    ts.Add(std::to_string(UniqueId()) + ",Span," + FloatToDotStrDP(2, false, Span));
  }
  void AddSummaryLines(platform::TStringList& ts) override { ts.Add(PrjMgrLine()); }
  void XMLSaveToNode(const TXmlNode& Node) override {
    // Thrown before the first attribute is written, so this beam leaves its node untouched when a
    // save is made to fail.
    if (failSave) throw platform::Exception("section table missing");
    Node.AttributeAdd("ItemType", ItemTypeText(What()));
    Node.AttributeAdd("UniqueID", UniqueId());
    // The kind is spread over three flags: whStlTimBeam sets Steel and Timber, and whLdOnlyBeam
    // sets none.
    Node.AttributeAdd("Steel", YesNo(What() == whStlBeam || What() == whStlTimBeam));
    Node.AttributeAdd("Timber", YesNo(What() == whTimBeam || What() == whStlTimBeam));
    Node.AttributeAdd("RC", YesNo(What() == whRCBeam));
    Node.AttributeAdd("Desc", Desc);
    Node.AttributeAdd("Span", FloatToDotStrDP(3, false, Span));
    Node.AttributeAdd("BFFrom", BFFrom);
    Node.AttributeAdd("PrtPrjOps", PrtPrjOps);
    Node.AttributeAdd("NoteLines", NotesList.Count());
    const TXmlNode notes = Node.NodeNew("NOTES");
    for (int i = 0; i < NotesList.Count(); ++i)
      notes.AttributeAdd("Line_" + std::to_string(i + 1), NotesList[i]);
  }
  // The kind is not read here. Absent attributes take defaults, so a ChainProject beam, which has
  // no Span or NoteLines, gets span 0 and no notes.
  void XMLReadFromNode(const TXmlNode& Node) override {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    Desc = Node.ReadAttributeString("Desc", "");
    Span = static_cast<float>(DotStrToFloat(Node.ReadAttributeString("Span", "0")));
    BFFrom = Node.ReadAttributeInteger("BFFrom", 0);
    PrtPrjOps = Node.ReadAttributeInteger("PrtPrjOps", 0);
    const int n = Node.ReadAttributeInteger("NoteLines", 0);
    const TXmlNode notes = Node.NodeByName("NOTES");
    NotesList.Clear();
    for (int i = 1; i <= n; ++i) NotesList.Add(notes.ReadAttributeString("Line_" + std::to_string(i), ""));
  }
};

// A column carrying one load.
class TTestColumn : public TCalcItem {
public:
  using TCalcItem::TCalcItem;
  std::string Load = "0";
  std::string PrjMgrLine() override { return std::to_string(Id()) + " Column"; }
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto c = MakeItem<TTestColumn>(What(), 0, 0, woUnknown);
    c->Load = Load;
    return c;
  }
  void XMLSaveToNode(const TXmlNode& Node) override {
    Node.AttributeAdd("ItemType", "Column");
    Node.AttributeAdd("UniqueID", UniqueId());
    Node.AttributeAdd("Load", Load);
  }
  void XMLReadFromNode(const TXmlNode& Node) override {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    Load = Node.ReadAttributeString("Load", "0");
  }
};

// The beam lambda passes on the kind it is called with, so one body serves five kinds and What()
// still tells them apart.
inline void RegisterTestItems() {
  for (TItemTypes k : {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam, whRCBeam})
    RegisterItemClass(k, [](TItemTypes kind, int id, int wn, TWinOps wco) {
      return std::unique_ptr<TBaseItem>(MakeItem<TTestBeam>(kind, id, wn, wco));
    });
  RegisterItemClass(whStlCol, [](TItemTypes kind, int id, int wn, TWinOps wco) {
    return std::unique_ptr<TBaseItem>(MakeItem<TTestColumn>(kind, id, wn, wco));
  });
}

inline void UnregisterTestItems() {
  for (int k = 0; k < ItemTypeCount; ++k) UnregisterItemClass(static_cast<TItemTypes>(k));
}

// Sets an environment variable for the fixture's lifetime.
class ScopedEnv {
public:
  // The old value is copied before setenv, which may invalidate the pointer getenv gave. The name
  // is kept as a pointer for the destructor, so it must live as long as this object.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty old_ means the variable was not set, which differs from set to nothing, so it is
    // removed again.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

inline std::string MakeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "lintora-model-XXXXXX").string();
  // mkdtemp writes the folder's real name over the six X characters, so it needs a writable buffer
  // ending in a null.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  return buf.data();
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

class ModelTest : public ::testing::Test {
protected:
  // Members are built in the order they are declared, so dir has to stay first: the three
  // environment settings use it. They are destroyed in reverse, after TearDown.
  ModelTest()
      : dir(MakeTempDir()),
        home("HOME", dir),
        dataHome("XDG_DATA_HOME", dir + "/data"),
        configHome("XDG_CONFIG_HOME", dir + "/config"),
        clock(platform::LocalTime{2021, 9, 28, 14, 5, 3, 0}) {}

  // gtest builds a new fixture for each test, but the message queue, settings, item list and
  // initials are global, so what an earlier test left is cleared here.
  void SetUp() override {
    platform::ClearMessageQueue();
    ResetSettings();
    ResetItemListState();
    ResetItemKindsState();
    UserInitials = "AB";
    ProjectLoading = false;
    RegisterTestItems();
  }

  void TearDown() override {
    SetFileWriteFaultForTests(nullptr);
    ResetItemListState();
    ResetItemKindsState();
    UnregisterTestItems();
    UserInitials.clear();
    ProjectLoading = false;
    platform::ClearMessageQueue();
    std::error_code ec;
    // A test may have made the folder read-only, which would stop its entries being removed. The
    // error_code forms keep a failed clean-up from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  TTestBeam* AddBeam(TItemTypes kind, const std::string& desc, float span = 0) {
    // The kind must be one of the five beam kinds registered above: the cast gives null for a
    // column, and the next lines rely on the pointer.
    auto* b = dynamic_cast<TTestBeam*>(ItemListInstance().CreateItem(kind));
    b->Desc = desc;
    b->Span = span;
    return b;
  }

  std::string dir;
  ScopedEnv home, dataHome, configHome;
  platform::ScopedClock clock;
  platform::ScriptedInteraction ui;
  FakeMainForm form;
};

// A project file of three beams: 2 brings a load forward from 1, 3 from 2.
inline std::string ChainProject(const std::string& Fields = "") {
  // Fields is pasted straight after the last PROJECT attribute, so it must begin with a space. By
  // the flags TTestBeam writes, the three beams are steel, timber and load-only.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n"
         " <PROJECT Count=\"3\" Started=\"1 Mar 2024 by CD\" LastSaved=\"2 Mar 2024 by CD\" "
         "FieldDesc1=\"Site address\" FieldDesc2=\"Job\" Field1=\"4 Mill Lane\" Field2=\"\"" +
         Fields +
         "/>\n"
         " <ITEM_1 ItemType=\"Beam\" Steel=\"Y\" Timber=\"N\" RC=\"N\" UniqueID=\"3101\" Desc=\"B1\" "
         "Location=\"Ridge\" BFFrom=\"0\"/>\n"
         " <ITEM_2 ItemType=\"Beam\" Steel=\"N\" Timber=\"Y\" RC=\"N\" UniqueID=\"3102\" Desc=\"B2\" "
         "Location=\"Floor\" BFFrom=\"1\"/>\n"
         " <ITEM_3 ItemType=\"Beam\" Steel=\"N\" Timber=\"N\" RC=\"N\" UniqueID=\"3103\" Desc=\"B3\" "
         "Location=\"Lintel\" BFFrom=\"2\"/>\n"
         "</LINTORA>\n";
}

}  // namespace modeltest
