#include "core/project_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/tiling.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "support/reset.h"
#include "support/test_env.h"

namespace fs = std::filesystem;
using platform::BoxKind;
using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;
using testenv::ReadText;
using testenv::WriteText;

namespace {

// A project of N items kept in a tiny stand-in file: "<?xml ...?><LINTORA Items="N"/>".
// A file holding "BROKEN" reads its items and then reports a failure, as the
// item list does when an item element cannot be read.
class FakeStore : public TProjectStore {
public:
  int ItemCount() override { return items; }
  void ZapItems() override {
    items = 0;
    ++zaps;
  }
  bool SaveFile(const std::string& fn) override {
    if (whileSaving) whileSaving(fn);
    if (throwOnSave) throw std::runtime_error("disk gone");
    if (failSave) return false;
    WriteText(fn, "<?xml version=\"1.0\"?><LINTORA Items=\"" + std::to_string(items) + "\"/>");
    saved.push_back(fn);
    return true;
  }
  bool ReadProjectFile(const std::string& fn, std::unique_ptr<TParsedProject> Parsed) override {
    reads.push_back(fn);
    handed.push_back(Parsed && Parsed->FileName == fn);
    if (whileReading) whileReading(fn);
    const std::string text = ReadText(fn);
    if (text.compare(0, 5, "<?xml") != 0) {
      ShowErrorBox("Error", "Lintora cannot read this file", fn);
      return false;
    }
    const std::size_t at = text.find("Items=\"");
    items = at == std::string::npos ? 0 : std::stoi(text.substr(at + 7));
    if (text.find("BROKEN") != std::string::npos)
      ShowErrorBox("File read error", "Error encountered while processing project file", "bad item");
    if (text.find("LOOPED") != std::string::npos)
      ShowReadWholeErrorBox("B/F load data error", "Loads brought forward lead back to themselves", "Item 1");
    return true;
  }
  void MakeQAFile(const std::string& fn) override { qaFiles.push_back(fn); }
  void RefreshShown() override { ++refreshes; }
  bool MakeQAFileWanted() override { return wantQA; }
  void ResetForNewProject(const std::string& Started) override { started = Started; }
  void SetStarted(const std::string& Started) override { started = Started; }

  int items = 0;
  int zaps = 0;
  int refreshes = 0;
  bool failSave = false;
  bool throwOnSave = false;
  bool wantQA = false;
  std::string started;
  std::vector<std::string> saved, reads, qaFiles;
  std::vector<bool> handed;  // for each read, whether it was handed the file parsed
  std::function<void(const std::string&)> whileReading;
  std::function<void(const std::string&)> whileSaving;
};

class RecordingHost : public TProjectWindowHost {
public:
  void SetCaption(const std::string& Caption) override { caption = Caption; }
  void SetApplicationTitle(const std::string& Title) override { title = Title; }
  void EnableSaveAction(bool Enabled) override { saveEnabled = Enabled; }
  void SetStatusBarHint(const std::string& Hint) override { statusHint = Hint; }
  void SetReopenMenu(const std::vector<TReopenEntry>& Entries) override {
    reopen = Entries;
    ++reopenBuilds;
  }
  void EnableToolbar(bool Enabled) override { toolbarEnabled = Enabled; }
  bool CloseAllEditors() override {
    ++editorCloses;
    return !editorRefuses;
  }
  void CloseAllWindows() override { ++windowCloses; }
  bool CloseWindowsNo(int WinNo) override {
    closedNumbers.push_back(WinNo);
    return false;
  }
  int ClientWidth() override { return 1000; }
  int ClientHeight() override { return 700; }
  void ShowCatalogue(const TCatalogueRequest& Request, std::string& Mask) override {
    catalogue = Request;
    catalogueMask = Mask;
  }
  void ShowProjectDetails() override {
    ++detailsShown;
    if (onDetails) onDetails();
  }
  void ShowAddItemsHint() override { ++addItemsHints; }
  bool SteelSectionsLoaded() override { return steelLoaded; }

  std::string caption, title, statusHint, catalogueMask;
  bool saveEnabled = false;
  bool toolbarEnabled = true;
  bool steelLoaded = true;
  bool editorRefuses = false;  // an editor whose user chose Cancel
  std::vector<TReopenEntry> reopen;
  int reopenBuilds = 0, editorCloses = 0, windowCloses = 0, detailsShown = 0, addItemsHints = 0;
  std::vector<int> closedNumbers;
  TCatalogueRequest catalogue;
  std::function<void()> onDetails;  // what the user does in the project details
};

// Records what reaches the main window.
class RecordingMainForm : public platform::MessageTarget {
public:
  RecordingMainForm() {
    for (unsigned msg : {WM_APP_TILEALL, WM_APP_PROJECTSAVED, WM_APP_PRJMGRUPDATE, WM_APP_REBUILDREOPENMENU})
      On(msg, [this, msg](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
        received.push_back(msg);
        return 0;
      });
  }
  int Count(unsigned msg) const {
    return static_cast<int>(std::count(received.begin(), received.end(), msg));
  }
  std::vector<unsigned> received;
};

void ResetAll() {
  testenv::ResetStoredSettings();
  ResetProjectActionValues();
  ProjectLoading = false;
  SuppressSync = false;
}

class ProjectActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallProjectStore(&store);
    SetMainForm(&form);
    folder = home.root + "/projects/";
    fs::create_directories(folder);
  }
  void TearDown() override {
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
    InstallProjectStore(nullptr);
  }

  // A stand-in project file of n items.
  std::string MakeProject(const std::string& name, int n, const std::string& extra = "") {
    const std::string path = folder + name;
    WriteText(path, "<?xml version=\"1.0\"?><LINTORA Items=\"" + std::to_string(n) + "\" " + extra + "/>");
    return path;
  }
  // Opens a project file whole, answering every box with OK.
  void OpenWhole(const std::string& path) {
    actions.OpenFile(path);
    platform::ProcessMessages();
    ui.boxes.clear();
  }
  int CountBoxes(const std::string& title) const {
    return static_cast<int>(std::count_if(ui.boxes.begin(), ui.boxes.end(),
                                          [&](const platform::BoxRequest& b) { return b.Title == title; }));
  }

  testenv::TempHome home{ResetAll};
  platform::ScriptedInteraction ui;
  FakeStore store;
  RecordingHost host;
  RecordingMainForm form;
  TProjectActions actions{host};
  std::string folder;
};

// ---------------------------------------------------------------- file kinds

TEST_F(ProjectActionsTest, DetectProjectFileKindClassifiesByContentInTableOrder) {
  const std::string encoded = EncodeWrapped("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LINTORA/>");
  struct Case {
    const char* name;
    std::string content;
    int kind;
  } cases[] = {
      {"xml.zvb", "<?xml version=\"1.0\"?>\n<LINTORA><FILE/></LINTORA>", pfkXml},
      {"bom.zvb", "\xEF\xBB\xBF<?xml version=\"1.0\"?><LINTORA/>", pfkXml},
      {"bare.zvb", "<LINTORA/>", pfkXml},
      {"other-root.zvb", "<?xml version=\"1.0\"?><OTHER/>", pfkUnknown},
      {"scrambled.lwz6", encoded, pfkEncoded},
      {"brace.zvb", "{\"items\": []}", pfkBrace},
      {"text.zvb", "just some text", pfkUnknown},
      {"empty.zvb", "", pfkUnknown},
  };
  for (const Case& c : cases) {
    WriteText(folder + c.name, c.content);
    EXPECT_EQ(DetectProjectFileKind(folder + c.name), c.kind) << c.name;
  }
  EXPECT_EQ(DetectProjectFileKind(folder + "missing.zvb"), pfkMissing);
  EXPECT_TRUE(ui.boxes.empty());
}

// The stamp an open keeps is of the bytes the file's kind was learnt from,
// not read again: a file written after that differs from it, so a save asks.
TEST_F(ProjectActionsTest, TheStampOfADetectedProjectIsOfTheBytesDetected) {
  const std::string path = folder + "job.zvb", brace = folder + "brace.zvb";
  const std::string first = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<LINTORA><FILE/></LINTORA>";
  WriteText(path, first);
  WriteText(brace, "{}");
  std::unique_ptr<TParsedProject> parsed;
  ASSERT_EQ(DetectProjectFileKind(path, &parsed), pfkXml);
  ASSERT_NE(parsed, nullptr);
  WriteText(path, "<?xml version=\"1.0\"?>\n<LINTORA><FILE/><FILE/></LINTORA>");
  EXPECT_TRUE(SameFileContents(parsed->Stamp, StampOfBytes(first)));
  EXPECT_FALSE(SameFileContents(parsed->Stamp, StampOfFile(path)));
  // A kind whose bytes are not held hands nothing over.
  ASSERT_EQ(DetectProjectFileKind(brace, &parsed), pfkBrace);
  EXPECT_EQ(parsed, nullptr);
}

// A pipe or a device named as a project is refused before anything is read:
// the pipe would never answer, /dev/zero never end. A plain file is read
// whole, to the byte.
TEST_F(ProjectActionsTest, OnlyAPlainFileIsReadAsAProject) {
  const std::string pipe = folder + "pipe.zvb";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero"), folder}) {
    try {
      ReadFileBytes(path);
      ADD_FAILURE() << path << " was read";
    } catch (const platform::EFileError& e) {
      EXPECT_NE(std::string(e.what()).find("It is not a file"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(DetectProjectFileKind(pipe), pfkUnknown);
  EXPECT_EQ(DetectProjectFileKind("/dev/zero"), pfkUnknown);
  std::string big(70003, 'x');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  for (const std::string& content : {std::string(), std::string("<"), big}) {
    WriteText(folder + "plain.zvb", content);
    EXPECT_EQ(ReadFileBytes(folder + "plain.zvb").View(), content);
  }
  EXPECT_THROW(ReadFileBytes(folder + "missing.zvb"), platform::EFileError);
}

TEST_F(ProjectActionsTest, BrokenXmlIsUnknownAndItsParseErrorShown) {
  WriteText(folder + "broken.zvb", "<?xml version=\"1.0\"?><LINTORA><FILE></LINTORA>");
  EXPECT_EQ(DetectProjectFileKind(folder + "broken.zvb"), pfkUnknown);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "XML Read Error");
}

TEST_F(ProjectActionsTest, EncodedHeaderIsTheStartOfEveryScrambledProject) {
  // Whatever follows the declaration, the first ten scrambled characters agree.
  const std::string header = EncodedProjectHeader();
  ASSERT_EQ(header.size(), 10u);
  EXPECT_EQ(header.substr(0, 3), "(((");
  for (const char* doc :
       {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><LINTORA/>", "<?xml version=\"1.1\"?><X/>"})
    EXPECT_EQ(EncodeWrapped(doc).substr(0, 10), header) << doc;
  EXPECT_NE(EncodeWrapped("<LINTORA/>").substr(0, 10), header);
}

// ---------------------------------------------------------------- name and saved state

TEST_F(ProjectActionsTest, NamesThatMustBeSavedUnderANewName) {
  struct Case {
    const char* name;
    bool mustSaveAs;
  } cases[] = {
      {"", true},
      {"*", true},
      {"NoName-101500.zvb", true},  // an imported script page
      {"job.zvb", true},            // relative: would land wherever the program runs
      {"/p/NoName-101500.zvb", true},
      {"/p/noname.zvb", true},
      {"/p/job.zvb", false},
      {"/p/NoNa/job.zvb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TProjectActions::NameNeedsSaveAs(c.name), c.mustSaveAs) << c.name;
}

TEST_F(ProjectActionsTest, CaptionTitleAndSaveActionFollowTheName) {
  // A name given before its file is written (a new project's details) is
  // not offered for reopening; the name of a file that is there is.
  actions.SetProjectFileName(folder + "not yet.zvb");
  EXPECT_EQ(host.caption, "Lintora: not yet.zvb");
  EXPECT_FALSE(actions.MustSaveAs());
  EXPECT_EQ(RecentFiles.Count(), 0);
  const std::string path = MakeProject("job.zvb", 0);
  actions.SetProjectFileName(path);
  EXPECT_EQ(host.caption, "Lintora: job.zvb");
  EXPECT_EQ(host.title, "Lintora:job.zvb");
  EXPECT_TRUE(host.saveEnabled);
  EXPECT_FALSE(actions.MustSaveAs());
  ASSERT_GE(RecentFiles.Count(), 1);
  EXPECT_EQ(RecentFiles[0], path);

  actions.SetModified(true);
  EXPECT_EQ(host.caption, "Lintora: job.zvb *");
  EXPECT_EQ(host.statusHint, "Current project has not been saved");
  actions.SetModified(false);
  EXPECT_EQ(host.caption, "Lintora: job.zvb");
  EXPECT_EQ(host.statusHint, "Current project has been saved");

  SetSettingBool(cfgFullPathInTitle, true);
  actions.SetProjectFileName(folder + "other.zvb");
  EXPECT_EQ(host.caption, "Lintora: " + folder + "other.zvb");

  // A project named DEFAULT is saved with Save As.
  actions.SetProjectFileName(folder + "default.ZVB");
  EXPECT_FALSE(host.saveEnabled);
  actions.SetProjectFileName("");
  EXPECT_FALSE(host.saveEnabled);
  EXPECT_EQ(host.caption, "Lintora");
  EXPECT_TRUE(actions.MustSaveAs());
}

// A new project is named in its details before its file is written: the
// save that writes it under that name offers it under File > Reopen.
TEST_F(ProjectActionsTest, ANameGivenBeforeItsFileIsOfferedOnceSavedUnderIt) {
  const std::string path = folder + "house.zvb";
  actions.SetProjectFileName(path);
  EXPECT_EQ(RecentFiles.Count(), 0);
  EXPECT_TRUE(host.reopen.empty());
  ui.AnswerFiles({path});
  actions.FileSaveAs();
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_EQ(actions.ProjectPath(), path);
  ASSERT_GE(RecentFiles.Count(), 1);
  EXPECT_EQ(RecentFiles[0], path);
  ASSERT_FALSE(host.reopen.empty());
  EXPECT_EQ(host.reopen[0].Hint, path);
}

TEST_F(ProjectActionsTest, NoNameIsNeverOfferedForReopening) {
  actions.SetProjectFileName("NoName-101500.zvb");
  EXPECT_EQ(RecentFiles.Count(), 0);
  EXPECT_TRUE(actions.MustSaveAs());
}

TEST_F(ProjectActionsTest, ChangingAnUnnamedProjectWithAutosaveOnSaysAutosaveIsSuspended) {
  SetSettingInt(cfgAutoSaveMinutes, 5);
  actions.SetModified(true);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Autosave is currently suspended");
  EXPECT_EQ(ui.boxes[0].Text,
            "It will restart once you've saved your project\r\nusing the File, Save As option");
}

// ---------------------------------------------------------------- Reopen list

TEST_F(ProjectActionsTest, ReopenEntriesTakeDigitsThenLetters) {
  for (int i = 12; i >= 1; --i) AddToHistory(folder + "p" + std::to_string(i) + ".zvb");
  const std::vector<TReopenEntry> entries = ReopenMenuEntries();
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(entries[0].Caption, "&1. p1.zvb");
  EXPECT_EQ(entries[8].Caption, "&9. p9.zvb");
  EXPECT_EQ(entries[9].Caption, "&A. p10.zvb");
  EXPECT_EQ(entries[10].Caption, "&B. p11.zvb");
  EXPECT_EQ(entries[11].Caption, "&C. p12.zvb");
  EXPECT_EQ(entries[11].Hint, folder + "p12.zvb");

  SetSettingBool(cfgFullPathInTitle, true);
  EXPECT_EQ(ReopenMenuEntries()[0].Caption, "&1. " + folder + "p1.zvb");

  // History switched off, or nothing in it: Reopen is disabled (no entries).
  SetSettingInt(cfgHistoryCount, 0);
  actions.RebuildReopenMenu();
  EXPECT_TRUE(host.reopen.empty());
  SetSettingInt(cfgHistoryCount, 10);
  RecentFiles.Clear();
  EXPECT_TRUE(ReopenMenuEntries().empty());
}

TEST_F(ProjectActionsTest, OpenedProjectsGoFirstAndTheListKeepsTwelve) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 13; ++i) paths.push_back(MakeProject("p" + std::to_string(i) + ".zvb", 1));
  for (const std::string& p : paths) OpenWhole(p);
  ASSERT_EQ(RecentFiles.Count(), 12);
  EXPECT_EQ(RecentFiles[0], paths[12]);
  EXPECT_EQ(RecentFiles[11], paths[1]);  // the first opened fell off the end

  // Reopening entry 5 opens that file and puts it first; the rest keep their order.
  const std::string fifth = RecentFiles[4];
  const std::string first = RecentFiles[0];
  actions.ReopenClick(4);
  EXPECT_EQ(actions.ProjectPath(), fifth);
  EXPECT_EQ(RecentFiles[0], fifth);
  EXPECT_EQ(RecentFiles[1], first);
  EXPECT_EQ(RecentFiles.Count(), 12);
  ASSERT_FALSE(host.reopen.empty());
  EXPECT_EQ(host.reopen[0].Path, fifth);

  // An index beyond the list does nothing.
  actions.ReopenClick(40);
  EXPECT_EQ(actions.ProjectPath(), fifth);
}

// ---------------------------------------------------------------- Open

TEST_F(ProjectActionsTest, OpenReadsANamedProjectAndAnnouncesIt) {
  const std::string path = MakeProject("job.zvb", 3);
  actions.OpenFile(path);
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_FALSE(actions.Modified());
  EXPECT_FALSE(actions.MustSaveAs());
  EXPECT_EQ(store.items, 3);
  EXPECT_EQ(store.refreshes, 1);
  EXPECT_EQ(LastOpenedProject, path);
  EXPECT_EQ(RecentFiles[0], path);
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), folder);
  EXPECT_EQ(CatalogueSearchMask, folder + "*.zvb");
  EXPECT_FALSE(ProjectLoading);
  EXPECT_FALSE(SuppressSync);
  EXPECT_TRUE(host.toolbarEnabled);
  EXPECT_EQ(LastTileTime, 0u);
  platform::ProcessMessages();
  EXPECT_EQ(form.Count(WM_APP_TILEALL), 1);
  EXPECT_EQ(form.Count(WM_APP_PROJECTSAVED), 1);
  EXPECT_EQ(form.Count(WM_APP_REBUILDREOPENMENU), 1);
}

TEST_F(ProjectActionsTest, OpenAddsTheDefaultExtensionBeforeTheKindCheck) {
  const std::string path = MakeProject("a.zvb", 2);
  actions.OpenFile(folder + "a");
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_EQ(store.items, 2);
}

TEST_F(ProjectActionsTest, OpenWithoutANameAsksForOneAndCancelChangesNothing) {
  SetSettingStr(cfgProjectExtensions, "zvb;lwz6");
  SetSettingStr(cfgProjectFolder, folder);
  const std::string path = MakeProject("job.zvb", 1);
  OpenWhole(path);

  actions.FileOpen();  // cancelled: the scripted dialog has no answer
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const platform::FileDialogRequest& r = ui.fileDialogs[0];
  EXPECT_FALSE(r.Save);
  EXPECT_EQ(r.Title, "Open Project File");
  EXPECT_EQ(r.Folder, folder);
  EXPECT_EQ(r.Filter, "Project files,*.zvb;*.lwz6,Backup files,*.~vb,All files,*.*");
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_EQ(store.items, 1);
  EXPECT_TRUE(host.toolbarEnabled);

  const std::string other = MakeProject("other.zvb", 4);
  ui.AnswerFiles({other});
  actions.FileOpen();
  EXPECT_EQ(actions.ProjectPath(), other);
  EXPECT_EQ(store.items, 4);
}

TEST_F(ProjectActionsTest, OpenIsRefusedWithoutSteelData) {
  host.steelLoaded = false;
  actions.OpenFile(MakeProject("job.zvb", 1));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Warning);
  EXPECT_EQ(ui.boxes[0].Text, "Cannot open file: no steel section data loaded");
  EXPECT_TRUE(store.reads.empty());
  EXPECT_EQ(store.zaps, 0);
}

TEST_F(ProjectActionsTest, OpeningAMissingFileOffersToCreateIt) {
  const std::string path = folder + "new";
  ui.AnswerBox(mrYes);
  actions.OpenFile(path);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Confirm);
  EXPECT_EQ(ui.boxes[0].Text, "File " + path + ".zvb not found: CREATE?");
  EXPECT_TRUE(fs::exists(path + ".zvb"));
  EXPECT_EQ(actions.ProjectPath(), path + ".zvb");
  EXPECT_FALSE(actions.Modified());
  EXPECT_EQ(host.caption, "Lintora : " + path + ".zvb");
  EXPECT_EQ(RecentFiles[0], path + ".zvb");
  EXPECT_FALSE(ProjectLoading);
  EXPECT_FALSE(SuppressSync);
}

TEST_F(ProjectActionsTest, DecliningToCreateLeavesAnEmptyUnnamedProject) {
  OpenWhole(MakeProject("job.zvb", 2));
  const int builds = host.reopenBuilds;
  const int windowCloses = host.windowCloses;
  ui.AnswerBox(mrNo);
  actions.OpenFile(folder + "missing.zvb");
  EXPECT_FALSE(fs::exists(folder + "missing.zvb"));
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_EQ(store.items, 0);
  EXPECT_FALSE(actions.Modified());
  EXPECT_GT(host.reopenBuilds, builds);
  EXPECT_GT(host.windowCloses, windowCloses);
}

TEST_F(ProjectActionsTest, AnUnreadableFileIsRefusedAndTheProjectStaysEmptyAndUnnamed) {
  WriteText(folder + "junk.zvb", "not a project");
  OpenWhole(MakeProject("job.zvb", 2));
  actions.OpenFile(folder + "junk.zvb");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "File data error");
  EXPECT_EQ(ui.boxes[0].Text, "This file cannot be read by Lintora");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + folder + "junk.zvb");
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_EQ(store.items, 0);
  EXPECT_TRUE(store.reads.size() == 1u);  // only job.zvb was read
  EXPECT_FALSE(ProjectLoading);
  EXPECT_FALSE(SuppressSync);
  EXPECT_TRUE(host.toolbarEnabled);
}

TEST_F(ProjectActionsTest, AFileTheReaderRefusesLeavesNoNameBehind) {
  WriteText(folder + "brace.zvb", "{ old format }");
  actions.OpenFile(folder + "brace.zvb");
  ASSERT_EQ(store.reads.size(), 1u);
  EXPECT_EQ(CountBoxes("Error"), 1);  // the reader's own message
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_FALSE(actions.Modified());
}

TEST_F(ProjectActionsTest, AProjectReadInPartIsNotNamedAfterTheFileAndStaysChanged) {
  const std::string path = MakeProject("job.zvb", 5, "BROKEN=\"1\"");
  const std::string before = ReadText(path);
  actions.OpenFile(path);
  platform::ProcessMessages();
  EXPECT_EQ(store.items, 5);
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_TRUE(actions.Modified());
  EXPECT_TRUE(actions.MustSaveAs());
  EXPECT_EQ(CountBoxes("File read error"), 1);
  EXPECT_EQ(CountBoxes("Project read in part"), 1);
  EXPECT_EQ(form.Count(WM_APP_PROJECTSAVED), 0);

  // Neither a Save nor an autosave can put the part over the whole.
  SetSettingInt(cfgAutoSaveMinutes, 1);
  actions.FileSave();
  EXPECT_FALSE(actions.AutoSave());
  EXPECT_TRUE(store.saved.empty());
  EXPECT_EQ(ReadText(path), before);
  EXPECT_TRUE(actions.Modified());
}

// A box about what the file holds, read whole (a loop of references), is
// told like any other but leaves the project named after its file.
TEST_F(ProjectActionsTest, ABoxAboutWhatAWholeFileHoldsLeavesItNamed) {
  const std::string path = MakeProject("loop.zvb", 3, "LOOPED=\"1\"");
  actions.OpenFile(path);
  platform::ProcessMessages();
  EXPECT_EQ(store.items, 3);
  EXPECT_EQ(CountBoxes("B/F load data error"), 1);
  EXPECT_EQ(CountBoxes("Project read in part"), 0);
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_FALSE(actions.Modified());
  EXPECT_FALSE(actions.MustSaveAs());
}

TEST_F(ProjectActionsTest, ABackupIsReadButLeftUnnamed) {
  const std::string path = MakeProject("job.~vb", 2);
  actions.OpenFile(path);
  EXPECT_EQ(store.items, 2);
  EXPECT_EQ(CountBoxes("Backup loaded"), 1);
  EXPECT_EQ(ui.boxes.back().Footer, "Loaded from " + path);
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_EQ(RecentFiles.IndexOf(path), -1);
  // Save cannot write it back without a new name.
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_TRUE(store.saved.empty());
  EXPECT_TRUE(actions.Modified());
}

TEST_F(ProjectActionsTest, AnImportedScriptPageIsNamedNoNameAndNeverSavedUnderIt) {
  platform::ScopedClock clock({2026, 3, 5, 10, 15, 0, 0});
  const std::string path = MakeProject("page.zvbs", 1);
  actions.OpenFile(path);
  EXPECT_EQ(actions.ProjectPath(), "NoName-101500.zvb");
  EXPECT_TRUE(actions.MustSaveAs());
  EXPECT_EQ(RecentFiles.IndexOf("NoName-101500.zvb"), -1);

  actions.SetModified(true);
  SetSettingInt(cfgAutoSaveMinutes, 1);
  EXPECT_FALSE(actions.AutoSave());
  EXPECT_TRUE(store.saved.empty());

  ui.boxes.clear();
  actions.FileSave();
  ASSERT_EQ(CountBoxes("Project save failed"), 1);
  EXPECT_EQ(
      ui.boxes[0].Text,
      "You cannot save a project with this name.\r\nPlease save it under a new name using the File, Save As "
      "option");
  EXPECT_EQ(ui.boxes[0].Footer, "Filename: NoName-101500.zvb");
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_TRUE(store.saved.empty());
  EXPECT_FALSE(fs::exists("NoName-101500.zvb"));

  // The close query's step: Save As, which the user cancels.
  EXPECT_FALSE(actions.SaveOrSaveAs());
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].Save);
  EXPECT_TRUE(actions.Modified());
}

TEST_F(ProjectActionsTest, OpeningAChangedProjectAsksToSaveItFirst) {
  const std::string first = MakeProject("first.zvb", 2);
  OpenWhole(first);
  actions.SetModified(true);
  const std::string second = MakeProject("second.zvb", 3);

  ui.AnswerBox(mrCancel);
  actions.OpenFile(second);
  EXPECT_EQ(actions.ProjectPath(), first);
  EXPECT_TRUE(actions.Modified());
  EXPECT_TRUE(host.toolbarEnabled);
  EXPECT_EQ(store.items, 2);

  ui.AnswerBox(mrYes);  // a named project is saved under its name
  actions.OpenFile(second);
  ASSERT_EQ(store.saved.size(), 1u);
  EXPECT_EQ(store.saved[0], first);
  EXPECT_EQ(actions.ProjectPath(), second);
  EXPECT_EQ(store.items, 3);
}

TEST_F(ProjectActionsTest, NoFileCommandClosesTheProjectUnderARunningScript) {
  const std::string first = MakeProject("first.zvb", 2);
  OpenWhole(first);
  const std::string second = MakeProject("second.zvb", 3);
  const int zaps = store.zaps;
  int stops = 0;
  bool running = true;
  InstallRunGuard([&] {
    ++stops;
    return running;
  });
  actions.FileCloseProject();
  actions.FileNew();
  actions.OpenFile(second);
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(store.zaps, zaps);
  EXPECT_EQ(store.items, 2);
  EXPECT_EQ(actions.ProjectPath(), first);
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].Text, "A script is running. It has been asked to stop: try again when it has ended.");
  // Once the run has ended the command goes on.
  running = false;
  actions.FileCloseProject();
  EXPECT_EQ(store.zaps, zaps + 1);
  InstallRunGuard({});
}

TEST_F(ProjectActionsTest, OpenErrorsAreShownThenThrown) {
  class ThrowingStore : public FakeStore {
  public:
    bool ReadProjectFile(const std::string&, std::unique_ptr<TParsedProject>) override {
      throw std::runtime_error("boom");
    }
  } throwing;
  InstallProjectStore(&throwing);
  const std::string path = MakeProject("job.zvb", 1);
  EXPECT_THROW(actions.OpenFile(path), platform::Exception);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Error");
  EXPECT_EQ(ui.boxes.back().Text, "OpenFile error: boom");
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + path);
  EXPECT_FALSE(ProjectLoading);
  EXPECT_FALSE(SuppressSync);
  EXPECT_TRUE(host.toolbarEnabled);
}

// ---------------------------------------------------------------- Save, autosave

TEST_F(ProjectActionsTest, SaveWritesANamedProjectAndItsQAFile) {
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  store.wantQA = true;
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_EQ(store.qaFiles, std::vector<std::string>{path});
  EXPECT_FALSE(actions.Modified());
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Saving project as");
  EXPECT_EQ(ui.flashes.back().Line2, path);
}

TEST_F(ProjectActionsTest, AFailedSaveLeavesTheProjectChanged) {
  OpenWhole(MakeProject("job.zvb", 2));
  actions.SetModified(true);
  store.failSave = true;
  actions.FileSave();
  EXPECT_TRUE(actions.Modified());

  store.failSave = false;
  store.throwOnSave = true;
  EXPECT_THROW(actions.FileSave(), platform::Exception);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "Project save error: disk gone");
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + folder + "job.zvb");
  EXPECT_TRUE(actions.Modified());
  EXPECT_FALSE(actions.AutoSaving);
}

TEST_F(ProjectActionsTest, AutosaveSavesAChangedNamedProjectAndReportsOnlyARealSave) {
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  const int editorCloses = host.editorCloses;

  EXPECT_FALSE(actions.AutoSave());  // nothing changed
  EXPECT_TRUE(store.saved.empty());

  actions.SetModified(true);
  EXPECT_TRUE(actions.AutoSave());
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_FALSE(actions.Modified());
  EXPECT_EQ(host.editorCloses, editorCloses);  // the editors stay open
  EXPECT_EQ(ui.flashes.back().Line1, "Project autosaved as");

  // A failed autosave says nothing of success and restarts the countdown.
  platform::ScopedClock clock({2026, 3, 5, 12, 0, 0, 0});
  actions.SetModified(true);
  actions.LastSaveTime = 0;
  store.failSave = true;
  ui.flashes.clear();
  EXPECT_FALSE(actions.AutoSave());
  EXPECT_TRUE(actions.Modified());
  EXPECT_FALSE(actions.AutoSaving);
  EXPECT_FLOAT_EQ(actions.LastSaveTime, 0.5f);
  for (const auto& f : ui.flashes) EXPECT_NE(f.Line1, "Project autosaved as");

  // No autosave while closing.
  store.failSave = false;
  Closing = true;
  EXPECT_FALSE(actions.AutoSave());
  EXPECT_EQ(store.saved.size(), 1u);
}

// The QA file is the record of a project as its user saved it: an autosave
// of a project still being built writes none, each save the user makes does.
TEST_F(ProjectActionsTest, TheQAFileIsWrittenByTheUsersSavesNeverByAnAutosave) {
  const std::string path = MakeProject("job.zvb", 1);
  OpenWhole(path);
  store.wantQA = true;
  actions.SetModified(true);
  ASSERT_TRUE(actions.AutoSave());
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_TRUE(store.qaFiles.empty());
  store.items = 7;
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_EQ(store.qaFiles, std::vector<std::string>{path});
  actions.SetModified(true);
  ASSERT_TRUE(actions.AutoSave());
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_EQ(store.qaFiles, (std::vector<std::string>{path, path}));
}

// ---------------------------------------------------------------- another copy saving the same file

// Another copy of the program (or another machine on a shared folder) saves
// the project after this one opened it: a save here asks before it replaces
// what the other saved, and writes nothing unless told to.
TEST_F(ProjectActionsTest, ASaveOverAFileAnotherCopyHasWrittenAsksFirst) {
  const std::string text2 = "<?xml version=\"1.0\"?><LINTORA Items=\"2\" />";  // as MakeProject writes it
  const struct {
    const char* what;
    std::function<void(const std::string&)> other;
    bool asks;
  } cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"the same contents written again",
       [&](const std::string& p) {
         WriteText(p, text2);
         fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
       },
       false},
      {"removed", [](const std::string& p) { fs::remove(p); }, false},
      {"saved with another item", [](const std::string& p) { WriteText(p, "<?xml?><LINTORA Items=\"3\"/>"); },
       true},
      // As long as the old, and in the same second (a shared folder's time
      // may be no finer): only the contents tell.
      {"saved at the same size and time",
       [&](const std::string& p) {
         const auto time = fs::last_write_time(p);
         WriteText(p, "<?xml version=\"1.0\"?><LINTORA Items=\"7\" />");
         fs::last_write_time(p, time);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = MakeProject("job.zvb", 2);
    ASSERT_EQ(ReadText(path), text2);
    OpenWhole(path);
    c.other(path);
    const std::string theirs = fs::exists(path) ? ReadText(path) : "";
    store.saved.clear();
    actions.SetModified(true);
    ui.AnswerBox(mrCancel);
    actions.FileSave();
    ASSERT_EQ(CountBoxes("Project file changed"), c.asks ? 1 : 0);
    if (c.asks) {
      const platform::BoxRequest& box = ui.boxes.back();
      EXPECT_EQ(box.Footer, "File: " + path);
      EXPECT_EQ(box.ButtonSet, platform::Buttons(platform::mbYes, platform::mbNo, platform::mbCancel));
      EXPECT_TRUE(store.saved.empty());
      EXPECT_EQ(ReadText(path), theirs);
      EXPECT_TRUE(actions.Modified());
    } else {
      EXPECT_EQ(store.saved, std::vector<std::string>{path});
      EXPECT_FALSE(actions.Modified());
    }
    ui.boxes.clear();
    actions.SetModified(false);
  }
}

// The open reads and parses the file once and hands the parse to the reader;
// the stamp it keeps is of those bytes, so a file written while it is read
// is asked about at the next save.
TEST_F(ProjectActionsTest, TheOpenHandsItsParseToTheReaderAndKeepsTheStampOfWhatItParsed) {
  const std::string path = MakeProject("job.zvb", 2);
  store.whileReading = [](const std::string& p) {
    WriteText(p, "<?xml version=\"1.0\"?><LINTORA Items=\"3\"/>");
  };
  OpenWhole(path);
  store.whileReading = nullptr;
  EXPECT_EQ(store.handed, std::vector<bool>{true});
  store.saved.clear();
  actions.SetModified(true);
  ui.AnswerBox(mrCancel);
  actions.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 1);
  EXPECT_TRUE(store.saved.empty());

  // A file that is not XML is read by the reader alone.
  const std::string brace = folder + "brace.zvb";
  WriteText(brace, "{}");
  actions.SetModified(false);
  OpenWhole(brace);
  EXPECT_EQ(store.handed, (std::vector<bool>{true, false}));

  // Nor is one declared in an 8-bit encoding, which the reader converts and
  // reads again: a parse handed over would be dropped, and its stamp would
  // not be of what the reader read. Latin-1 labels count as Windows-1252.
  for (const char* declared : {"windows-1252", " ISO-8859-1 ", "latin1", "cp1252", "iso8859-1"}) {
    const std::string latin = folder + "latin.zvb";
    WriteText(latin,
              std::string("<?xml version=\"1.0\" encoding=\"") + declared + "\"?><LINTORA Items=\"1\"/>");
    store.handed.clear();
    OpenWhole(latin);
    EXPECT_EQ(store.handed, std::vector<bool>{false}) << declared;
  }
  // A declaration in UTF-8, or of none, is handed over.
  for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<?xml version=\"1.0\"?>"}) {
    const std::string plain = folder + "plain.zvb";
    WriteText(plain, std::string(declaration) + "<LINTORA Items=\"1\"/>");
    store.handed.clear();
    OpenWhole(plain);
    EXPECT_EQ(store.handed, std::vector<bool>{true}) << declaration;
  }
}

TEST_F(ProjectActionsTest, TwoCopiesSavingOneProjectTheSecondIsAskedAndEitherKeepsBoth) {
  const std::string path = MakeProject("job.zvb", 2);
  RecordingHost otherHost;
  TProjectActions other{otherHost};  // the second copy
  OpenWhole(path);
  other.OpenFile(path);
  platform::ProcessMessages();
  ui.boxes.clear();

  // The other copy saves first, with three items: nothing asked.
  store.items = 3;
  other.SetModified(true);
  other.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 0);
  const std::string theirs = ReadText(path);

  // This copy, with five: asked; Cancel writes nothing, and an autosave then
  // neither asks again nor writes.
  store.items = 5;
  store.saved.clear();
  actions.SetModified(true);
  ui.AnswerBox(mrCancel);
  actions.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 1);
  EXPECT_FALSE(actions.AutoSave());
  EXPECT_EQ(CountBoxes("Project file changed"), 1);
  EXPECT_TRUE(store.saved.empty());
  EXPECT_EQ(ReadText(path), theirs);
  EXPECT_TRUE(actions.Modified());

  // Yes saves under another name: both versions are kept.
  const std::string mine = folder + "job-mine.zvb";
  ui.AnswerBox(mrYes);  // save under another name
  ui.AnswerFiles({mine});
  ui.AnswerBox(mrYes);  // "Change project name?"
  actions.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 2);
  EXPECT_EQ(store.saved, std::vector<std::string>{mine});
  EXPECT_EQ(ReadText(path), theirs);
  EXPECT_EQ(actions.ProjectPath(), mine);
  EXPECT_FALSE(actions.Modified());

  // The other copy saves again over the file it wrote last: nothing asked.
  other.SetModified(true);
  other.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 2);

  // No replaces the file after all.
  const std::string otherMine = MakeProject("shared.zvb", 2);
  OpenWhole(otherMine);
  other.OpenFile(otherMine);
  platform::ProcessMessages();
  store.items = 4;
  other.SetModified(true);
  other.FileSave();
  store.items = 6;
  store.saved.clear();
  ui.boxes.clear();
  actions.SetModified(true);
  ui.AnswerBox(mrNo);
  actions.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 1);
  EXPECT_EQ(store.saved, std::vector<std::string>{otherMine});
  EXPECT_NE(ReadText(otherMine).find("Items=\"6\""), std::string::npos);
  EXPECT_FALSE(actions.Modified());
  // What this copy wrote is what it knows now: the next save asks nothing.
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_EQ(CountBoxes("Project file changed"), 1);
  EXPECT_EQ(store.saved.size(), 2u);
}

// ---------------------------------------------------------------- Save As

TEST_F(ProjectActionsTest, SaveAsAsksWithTheProjectFilterAndCancelDoesNothing) {
  SetSettingStr(cfgProjectExtensions, "zvb;lwz6");
  SetSettingStr(cfgProjectFolder, folder);
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  actions.SetModified(true);
  actions.FileSaveAs();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const platform::FileDialogRequest& r = ui.fileDialogs[0];
  EXPECT_TRUE(r.Save);
  EXPECT_EQ(r.Title, "SAVE PROJECT AS");
  EXPECT_EQ(r.Folder, folder);
  EXPECT_EQ(r.FileName, "job.zvb");
  EXPECT_EQ(r.DefaultExt, "zvb");
  EXPECT_EQ(r.Filter, "Project files (*.zvb;*.lwz6),*.zvb;*.lwz6,All files,*.*");
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_TRUE(actions.Modified());
  EXPECT_TRUE(store.saved.empty());
}

TEST_F(ProjectActionsTest, SaveAsToTheSamePathAsksNoQuestion) {
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  actions.SetModified(true);
  ui.AnswerFiles({path});
  ui.AnswerBox(mrYes);  // "Replace existing file?"
  actions.FileSaveAs();
  EXPECT_EQ(CountBoxes("Change project name?"), 0);
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_TRUE(fs::exists(folder + "job.~vb"));  // the old file kept as the backup
  EXPECT_FALSE(actions.Modified());
}

TEST_F(ProjectActionsTest, SaveAsToANewNameTakesItWhenTheUserAgrees) {
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  SetSettingStr(cfgProjectFolder, "/elsewhere/");
  const std::string target = home.root + "/other/copy";
  fs::create_directories(home.root + "/other");
  ui.AnswerFiles({target});
  ui.AnswerBox(mrYes);
  actions.FileSaveAs();
  const std::string saved = target + ".zvb";
  EXPECT_EQ(store.saved, std::vector<std::string>{saved});
  const platform::BoxRequest& q = ui.boxes.back();
  EXPECT_EQ(q.Title, "Change project name?");
  EXPECT_EQ(q.Text, "Change project name to " + saved);
  EXPECT_EQ(q.Footer, "(answer No if saving to a removable drive)");
  EXPECT_EQ(actions.ProjectPath(), saved);
  EXPECT_FALSE(actions.Modified());
  EXPECT_EQ(host.caption, "Lintora : " + saved);  // unchanged project: the rename's own caption stays
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), home.root + "/other/");
  EXPECT_EQ(RecentFiles[0], saved);
}

// The question is asked before the file is written, either answer writes
// it, and a save that then fails leaves the project as it was.
TEST_F(ProjectActionsTest, SaveAsAsksAboutTheNameBeforeWritingTheFile) {
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  actions.SetModified(true);
  for (int answer : {mrYes, mrNo}) {
    const std::string copy = folder + (answer == mrYes ? "renamed.zvb" : "copy.zvb");
    int askedBeforeWriting = 0;
    store.whileSaving = [&](const std::string& fn) {
      if (fn == copy) askedBeforeWriting = CountBoxes("Change project name?");
    };
    ui.boxes.clear();
    ui.AnswerFiles({copy});
    ui.AnswerBox(answer);
    actions.FileSaveAs();
    EXPECT_EQ(askedBeforeWriting, 1) << copy;
    EXPECT_EQ(CountBoxes("Change project name?"), 1) << copy;
    EXPECT_TRUE(fs::exists(copy));
  }
  const std::string renamed = folder + "renamed.zvb";
  EXPECT_EQ(actions.ProjectPath(), renamed);

  // Yes, and the save fails: the name stays the one the project is in.
  actions.SetModified(true);
  store.whileSaving = nullptr;
  store.failSave = true;
  ui.boxes.clear();
  ui.AnswerFiles({folder + "lost.zvb"});
  ui.AnswerBox(mrYes);
  actions.FileSaveAs();
  EXPECT_EQ(CountBoxes("Change project name?"), 1);
  EXPECT_EQ(ui.boxes.back().Title, "SAVE CANCELLED");
  EXPECT_EQ(actions.ProjectPath(), renamed);
  EXPECT_TRUE(actions.Modified());
}

TEST_F(ProjectActionsTest, SaveAsAnsweredNoKeepsTheOldNameAndTheChangedState) {
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  actions.SetModified(true);
  const std::string copy = folder + "usb-copy.zvb";
  ui.AnswerFiles({copy});
  ui.AnswerBox(mrNo);
  actions.FileSaveAs();
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(actions.ProjectPath(), old);
  EXPECT_TRUE(actions.Modified());
  EXPECT_EQ(RecentFiles[0], old);
  EXPECT_EQ(RecentFiles[1], copy);
}

TEST_F(ProjectActionsTest, ARefusedOverwriteKeepsTheOldNameSoTheNextSaveCannotHitTheRefusedFile) {
  const std::string old = MakeProject("job.zvb", 2);
  const std::string other = MakeProject("precious.zvb", 9);
  const std::string precious = ReadText(other);
  OpenWhole(old);
  actions.SetModified(true);

  ui.AnswerFiles({other});
  ui.AnswerBox(mrNo);  // "Replace existing file?" -> No
  actions.FileSaveAs();
  EXPECT_EQ(CountBoxes("Replace existing file?"), 1);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "SAVE CANCELLED");
  EXPECT_EQ(actions.ProjectPath(), old);
  EXPECT_TRUE(actions.Modified());
  EXPECT_EQ(RecentFiles.IndexOf(other), -1);

  actions.FileSave();
  EXPECT_EQ(ReadText(other), precious);
  EXPECT_EQ(store.saved, std::vector<std::string>{old});
}

TEST_F(ProjectActionsTest, AFailedSaveAsKeepsTheOldName) {
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  actions.SetModified(true);
  store.failSave = true;
  ui.AnswerFiles({folder + "new.zvb"});
  actions.FileSaveAs();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "SAVE CANCELLED");
  EXPECT_EQ(ui.boxes.back().Text,
            "Could not create backup. Try saving under a different name or to a different drive or folder");
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + folder + "new.zvb");
  EXPECT_EQ(actions.ProjectPath(), old);
  EXPECT_TRUE(actions.Modified());
}

TEST_F(ProjectActionsTest, ANoNameChosenInSaveAsIsARealFileOnceSaved) {
  // The name the project details dialog proposes, accepted in Save As.
  const std::string path = folder + "NoName-101500.zvb";
  actions.SetProjectFileName(path);
  EXPECT_TRUE(actions.MustSaveAs());
  actions.SetModified(true);
  ui.AnswerFiles({path});
  actions.FileSaveAs();
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_FALSE(actions.MustSaveAs());
  EXPECT_FALSE(actions.Modified());
  actions.SetModified(true);
  actions.FileSave();
  EXPECT_EQ(store.saved.size(), 2u);
  EXPECT_FALSE(actions.Modified());
}

// ---------------------------------------------------------------- New, Close, close query

TEST_F(ProjectActionsTest, NewClearsTheProjectAndSavesItUnderTheChosenName) {
  platform::ScopedClock clock({2026, 3, 5, 10, 15, 0, 0});
  UserInitials = "AB";
  SetSettingBool(cfgShowAddItemsHint, true);
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  const std::string fresh = folder + "fresh.zvb";
  ui.AnswerFiles({fresh});
  actions.FileNew();
  EXPECT_EQ(store.items, 0);
  EXPECT_EQ(host.detailsShown, 1);
  EXPECT_EQ(CountBoxes("Change project name?"), 0);  // a new project just takes the name
  EXPECT_EQ(actions.ProjectPath(), fresh);
  EXPECT_FALSE(actions.Modified());
  EXPECT_FALSE(actions.NewProjectInProgress);
  EXPECT_EQ(store.saved, std::vector<std::string>{fresh});
  EXPECT_EQ(store.started, "5 Mar 2026 AB");
  EXPECT_EQ(host.addItemsHints, 1);
  EXPECT_EQ(RecentFiles[0], fresh);
  EXPECT_EQ(RecentFiles[1], old);
}

// The name typed in the new project's details is the one it is saved under:
// no Save As window asks for it again. Without a name of the user's (the
// proposed "NoName-..." kept), Save As asks as before.
TEST_F(ProjectActionsTest, NewSavesUnderTheNameTheDetailsGaveWithoutAskingAgain) {
  const std::string given = folder + "extension.zvb";
  host.onDetails = [&] { actions.SetProjectFileName(given); };
  actions.FileNew();
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_EQ(store.saved, std::vector<std::string>{given});
  EXPECT_EQ(actions.ProjectPath(), given);
  EXPECT_FALSE(actions.Modified());
  EXPECT_FALSE(actions.MustSaveAs());
  EXPECT_EQ(CountBoxes("Change project name?"), 0);

  const std::string chosen = folder + "chosen.zvb";
  host.onDetails = [&] { actions.SetProjectFileName(folder + "NoName-101500.zvb"); };
  ui.AnswerFiles({chosen});
  actions.FileNew();
  EXPECT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(store.saved.back(), chosen);
  EXPECT_EQ(actions.ProjectPath(), chosen);
}

TEST_F(ProjectActionsTest, NewOnAChangedProjectHonoursTheAnswer) {
  const std::string old = MakeProject("job.zvb", 2);
  OpenWhole(old);
  actions.SetModified(true);

  ui.AnswerBox(mrCancel);
  actions.FileNew();
  EXPECT_EQ(store.items, 2);
  EXPECT_EQ(actions.ProjectPath(), old);
  EXPECT_EQ(host.detailsShown, 0);

  // Yes runs Save As; cancelling it keeps the project.
  ui.AnswerBox(mrYes);
  actions.FileNew();
  EXPECT_EQ(store.items, 2);
  EXPECT_TRUE(actions.Modified());

  // No box could be shown at all: nothing is thrown away.
  ui.AnswerBox(platform::mrNone);
  actions.FileNew();
  EXPECT_EQ(store.items, 2);

  ui.AnswerBox(mrNo);
  actions.FileNew();  // then the new project's Save As is cancelled
  EXPECT_EQ(store.items, 0);
  EXPECT_EQ(actions.ProjectPath(), "");
}

TEST_F(ProjectActionsTest, CloseProjectSavesOnYesAndStaysOnCancel) {
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  actions.SetModified(true);

  ui.AnswerBox(mrCancel);
  actions.FileCloseProject();
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_EQ(store.items, 2);

  ui.AnswerBox(mrYes);
  actions.FileCloseProject();
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_FALSE(actions.Modified());
  EXPECT_EQ(store.items, 0);
  EXPECT_FALSE(SuppressSync);
  platform::ProcessMessages();
  EXPECT_GE(form.Count(WM_APP_PRJMGRUPDATE), 1);
}

// An editor kept open (its user answered Cancel to its change question)
// stops every command that would free or save the items under it.
TEST_F(ProjectActionsTest, AnEditorKeptOpenStopsTheCommandThatNeedsItClosed) {
  const struct {
    const char* Name;
    std::function<void(TProjectActions&)> Run;
  } commands[] = {
      {"New", [](TProjectActions& a) { a.FileNew(); }},
      {"Close", [](TProjectActions& a) { a.FileCloseProject(); }},
      {"Open", [this](TProjectActions& a) { a.OpenFile(MakeProject("other.zvb", 5)); }},
      {"Save", [](TProjectActions& a) { a.FileSave(); }},
      {"Save As", [](TProjectActions& a) { a.FileSaveAs(); }},
  };
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  for (const auto& c : commands) {
    SCOPED_TRACE(c.Name);
    actions.SetModified(true);
    host.editorRefuses = true;
    const int asked = host.editorCloses, zaps = store.zaps;
    ui.boxes.clear();
    c.Run(actions);
    EXPECT_EQ(host.editorCloses, asked + 1);
    EXPECT_EQ(store.items, 2);
    EXPECT_EQ(store.zaps, zaps);
    EXPECT_TRUE(store.saved.empty());
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_TRUE(ui.boxes.empty());  // not even the save question
    EXPECT_EQ(actions.ProjectPath(), path);
    EXPECT_TRUE(actions.Modified());
    EXPECT_TRUE(host.toolbarEnabled);
  }
  host.editorRefuses = false;
  ui.AnswerBox(mrNo);
  actions.FileCloseProject();
  EXPECT_EQ(store.items, 0);
}

TEST_F(ProjectActionsTest, ClosingAnUnnamedChangedProjectRunsSaveAs) {
  store.items = 1;
  actions.SetModified(true);
  ui.AnswerBox(mrYes);
  actions.FileCloseProject();  // Save As cancelled: the project stays
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(store.items, 1);
  EXPECT_TRUE(actions.Modified());

  ui.AnswerBox(mrYes);
  ui.AnswerFiles({folder + "kept.zvb"});
  ui.AnswerBox(mrYes);  // "Change project name?"
  actions.FileCloseProject();
  EXPECT_EQ(store.saved, std::vector<std::string>{folder + "kept.zvb"});
  EXPECT_EQ(store.items, 0);
  EXPECT_FALSE(actions.Modified());
}

TEST_F(ProjectActionsTest, TheCloseQuerysSaveUsesSaveAsOnlyWhenANewNameIsNeeded) {
  const std::string path = MakeProject("job.zvb", 2);
  OpenWhole(path);
  actions.SetModified(true);
  EXPECT_TRUE(actions.SaveOrSaveAs());
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_EQ(store.saved, std::vector<std::string>{path});
}

// ---------------------------------------------------------------- catalogue

TEST_F(ProjectActionsTest, CatalogueOpensBesideTheProjectFolder) {
  SetSettingStr(cfgProjectFolder, folder);
  actions.FileCatalogue();
  EXPECT_EQ(host.closedNumbers, std::vector<int>{16});
  EXPECT_EQ(CatalogueSearchMask, folder + "*.zvb");
  EXPECT_EQ(host.catalogueMask, folder + "*.zvb");
  EXPECT_EQ(host.catalogue.Bounds, platform::Bounds(20, 30, 500, 570));
  EXPECT_EQ(host.catalogue.Title, "Lintora Project Files");
  EXPECT_EQ(
      host.catalogue.WaitPage,
      "<HTML><HEAD></HEAD><BODY style=\"{background-color: #CCCCFF;}\"><H1>Please wait</H1></BODY></HTML>");
  EXPECT_FALSE(host.catalogue.AskFirst);

  CatalogueSearchMask = "/x/*.zvb";
  actions.FileCatalogue(false);
  EXPECT_EQ(host.catalogueMask, "/x/*.zvb");
  EXPECT_TRUE(host.catalogue.AskFirst);
}

}  // namespace
