#pragma once
// The project's file commands (New, Open, Save, Save As, Close, the project
// file catalogue and the Reopen list) and the project's name and saved state.
//
// The logic lives here so that it runs without a display; what only the main
// window can do (its caption, menus, toolbar, child windows and dialogs of its
// own) it asks of a TProjectWindowHost that the window implements. Questions
// and file dialogs go through the user-interaction seam.
//
// A project that has no name, a relative name, or a "NoName" name (an
// imported script page, the name the project details dialog proposes) must be
// saved under a new name: MustSaveAs() tells, and Save, the autosave and the
// close query all honour it, so nothing is ever written to such a path.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_stamp.h"
#include "platform/graphics.h"
#include "platform/plain_file.h"

namespace pugi {
class xml_document;
}

// Set by the close query while a close is in progress: no autosave, no tiling,
// no rename question.
extern bool Closing;
// The catalogue's file mask, kept for the rest of the run (empty at start).
extern std::string CatalogueSearchMask;
// The project last opened by OpenFile.
extern std::string LastOpenedProject;

// What a project file is, judged before it is opened.
enum TProjectFileKind : std::uint8_t {
  pfkMissing = 0,  // the file does not exist
  pfkXml = 1,      // XML whose root element is LINTORA
  pfkEncoded = 2,  // begins with the header of the scrambled (.lwz6) save
  pfkBrace = 3,    // begins with "{"
  pfkUnknown = 5,  // anything else
};
// A project file read and parsed to learn its kind, handed to the reader so
// that the file is read and parsed once.
struct TParsedProject {
  TParsedProject();
  ~TParsedProject();
  TParsedProject(const TParsedProject&) = delete;
  TParsedProject& operator=(const TParsedProject&) = delete;

  std::string FileName;
  // The text up to the end of its declaration ("?>"), as read (the document
  // was parsed in the bytes, which no longer hold the text).
  std::string Head;
  TFileStamp Stamp;  // of the bytes as read
  platform::TPlainBytes Bytes;
  std::unique_ptr<pugi::xml_document> Doc;  // its texts live in Bytes
};
// The kind of FileName. Parsed, when given, is set to the file as read and
// parsed when it is UTF-8 XML whose root element is LINTORA, with its
// declaration; else it is left null.
std::uint8_t DetectProjectFileKind(const std::string& FileName,
                                   std::unique_ptr<TParsedProject>* Parsed = nullptr);
// The options a project text is parsed with (the declaration kept): the same
// document whatever the text, with no look for entities where it has no '&'.
unsigned ProjectParseOptions(std::string_view Text);

// A file's bytes as read, the room not cleared first.
using TFileBytes = platform::TPlainBytes;
// The whole file, read on to its end should it have grown since its size was
// asked. Throws platform::EFileError when it cannot be opened or read, or is
// not a plain file (a folder, device or pipe), which is never read.
TFileBytes ReadFileBytes(const std::string& FileName);
// The first 10 bytes of every scrambled project file.
std::string EncodedProjectHeader();

// One entry of File > Reopen.
struct TReopenEntry {
  std::string Caption;  // "&1. job.zvb" ... "&9. ", then "&A. " ...
  std::string Hint;     // the full path
  std::string Path;
};
// The Reopen entries from the recent-file list (none when cfgHistoryCount is 0).
std::vector<TReopenEntry> ReopenMenuEntries();

// What the main window needs to know of the item an output window shows.
struct TItemWindowState {
  bool Exists = false;
  bool IsBeam = false;     // a beam of any kind (not an item kept for an unknown kind)
  bool IsOlePage = false;  // an OLE object page
  bool HasOpenings = false;
  bool IsSpliced = false;
  int Position = -1;  // 0-based place in the item list
};

// What the project model does for the file actions and for Tile All. The
// program installs the item list's adapter at start-up (core cannot reach the
// model); without one the project is empty and nothing is read or saved.
class TProjectStore {
public:
  virtual ~TProjectStore() = default;
  virtual int ItemCount() { return 0; }
  // TItemList: ZapItems, SaveFile, ReadProjectFile, MakeQAFile, RefreshShown.
  virtual void ZapItems() {}
  virtual bool SaveFile(const std::string& /*fn*/) { return false; }
  // Parsed: the file as DetectProjectFileKind read and parsed it, or null.
  virtual bool ReadProjectFile(const std::string& /*fn*/, std::unique_ptr<TParsedProject> /*Parsed*/) {
    return false;
  }
  virtual void MakeQAFile(const std::string& /*fn*/) {}
  // The open windows follow what was read; the other items are worked out
  // when first shown or asked for.
  virtual void RefreshShown() {}
  // The project information record (ProjectInfo) and the project notes.
  virtual bool MakeQAFileWanted() { return false; }
  // A new project: the four fields and the notes cleared, NewBeamAutoOW on,
  // MakeQAFile off, a new project id, Started as given.
  virtual void ResetForNewProject(const std::string& /*Started*/) {}
  virtual void SetStarted(const std::string& /*Started*/) {}
  virtual void ResetProjectId() {}
  // Tile All: renumber the items; close the windows of item Index (0-based;
  // an OLE page is force-closed); give item Index its window rectangle and
  // show it in front.
  virtual void Renumber() {}
  virtual void CloseItemWindows(int /*Index*/) {}
  virtual void PlaceItemWindow(int /*Index*/, const platform::TRect& /*R*/) {}
  // Item Index's open windows paint what they hold now, before more work
  // holds up the event loop.
  virtual void PaintItemWindowsNow(int /*Index*/) {}
  // The main window: the item of window WinNo; an output window of item
  // ItemRef (its "AssocItem") was moved or closed at R; OLE pages close their
  // windows before every window goes.
  virtual TItemWindowState ItemWindowState(int /*WinNo*/) { return {}; }
  virtual void KeepItemWinRect(std::uintptr_t /*ItemRef*/, const platform::TRect& /*R*/) {}
  virtual void CloseOLEWindows() {}
};
TProjectStore& ProjectStore();
// Installs the model's adapter (not owned); nullptr restores the empty stand-in.
void InstallProjectStore(TProjectStore* Store);

// A run the project must not be closed under: a script runs inside the
// items and the engine it uses. The part that runs scripts installs the
// guard, which asks a run under way to stop and says whether there was one.
void InstallRunGuard(std::function<bool()> StopRun);
// True when nothing runs. Otherwise the run is asked to stop and the user
// is told to try again once it has ended: the command must not go on.
bool NoRunUnderWay();

// Item windows are numbered in blocks from here up; the program's own
// windows (catalogue, print list, summary, settings views) below it.
inline constexpr int FirstItemWinNo = 100;

// What the catalogue window is opened with.
struct TCatalogueRequest {
  platform::TRect Bounds;  // in the main window's client coordinates
  std::string WaitPage;    // shown while the page is built
  std::string Title;       // "Lintora Project Files"
  bool AskFirst = false;   // the catalogue options dialog runs first
};

// The main window's side. Every member has a harmless default, so tests
// override only what they watch.
class TProjectWindowHost {
public:
  virtual ~TProjectWindowHost() = default;

  // ---- Caption, title, status bar, menus
  virtual void SetCaption(const std::string& /*Caption*/) {}
  virtual void SetApplicationTitle(const std::string& /*Title*/) {}
  virtual void EnableSaveAction(bool /*Enabled*/) {}
  virtual void SetStatusBarHint(const std::string& /*Hint*/) {}
  virtual void RepaintStatusBar() {}
  virtual void LayOutStatusBar() {}
  // Replaces every entry of File > Reopen; no entries: Reopen is disabled.
  virtual void SetReopenMenu(const std::vector<TReopenEntry>& /*Entries*/) {}
  virtual void EnableToolbar(bool /*Enabled*/) {}
  virtual void EnableConnToggle(bool /*Enabled*/) {}  // acItemConnToggle

  // ---- Child windows
  // False when an editor stays open (its user chose Cancel to its change
  // question): the command that asked stops, the items stay as they are.
  virtual bool CloseAllEditors() { return true; }
  virtual void CloseChartForms() {}
  virtual void ReleaseViewers() {}
  // Closes whatever window of an item is still open once the items have gone.
  virtual void CloseItemWindowsLeft() {}
  virtual void CloseAllWindows() {}  // acWindowCloseAll
  // Frees every child whose |Tag| equals |WinNo|; True when one was freed.
  virtual bool CloseWindowsNo(int /*WinNo*/) { return false; }
  virtual void SyncActiveWindow() {}
  virtual int ClientWidth() { return 0; }
  virtual int ClientHeight() { return 0; }
  // Opens the catalogue viewer (window 16), builds the page with Mask (which
  // the build may change) and shows it.
  virtual void ShowCatalogue(const TCatalogueRequest& /*Request*/, std::string& /*Mask*/) {}

  // ---- Project manager
  virtual bool ProjectManagerExists() { return false; }
  virtual void UpdateProjectManager() {}  // performs WM_APP_PRJMGRUPDATE on it
  virtual void UpdateProjectInfoHint() {}

  // ---- Dialogs of the main window
  // The save-changes dialog: mrYes, mrNo or mrCancel. The default asks
  // through the interaction seam.
  virtual int AskSaveChanges(const std::string& FileName);
  // The Project Details action; may rename the project through SetProjectFileName.
  virtual void ShowProjectDetails() {}
  virtual void ShowAddItemsHint() {}

  // ---- Other subsystems
  // The steel catalogue holds sections (a project cannot be opened without).
  virtual bool SteelSectionsLoaded() { return true; }
  // Resets the default steel-beam and steel-column input records.
  virtual void ResetDefaultDesignRecords() {}
};

class TProjectActions {
public:
  explicit TProjectActions(TProjectWindowHost& Host);

  // ---- The project's state (the main window shows it)
  const std::string& ProjectPath() const { return projectPath_; }
  bool Modified() const { return modified_; }
  bool IsNamed() const { return !projectPath_.empty(); }
  // The project must be saved under a new name first (see the top). The
  // autosave countdown and the close query test this, not IsNamed().
  bool MustSaveAs() const { return mustSaveAs_; }
  // Time of day, as a fraction of a day, from which the autosave counts.
  float LastSaveTime = 0;
  bool AutoSaving = false;
  bool NewProjectInProgress = false;

  // Caption, hints and status for a changed saved state.
  void SetModified(bool Changed);
  // The project's name; a name beginning with "*" is stored without other effect.
  void SetProjectFileName(const std::string& FileName);
  // Whether a name needs a new one before it can be saved.
  static bool NameNeedsSaveAs(const std::string& FileName);

  // ---- File menu
  void FileNew();
  // An empty name asks for one. Throws platform::Exception after its error box.
  void OpenFile(const std::string& FileName);
  void FileOpen() { OpenFile(""); }
  // Throws platform::Exception after its error box.
  void FileSave();
  void FileSaveAs();
  void FileCloseProject();
  // FromAction: the menu (never asks first); the catalogue's mask link asks.
  void FileCatalogue(bool FromAction = true);
  // Saves when the project must be saved: the close query's and the
  // save-changes answer Yes. Save As when MustSaveAs(), else Save. True when
  // the project is saved afterwards.
  bool SaveOrSaveAs();
  // The autosave step (timer and loss of focus): saves a modified project
  // that may be saved under its own name, unless Closing; True when it was
  // saved. Keeps the open editors; after a failed save the countdown starts
  // again. The caller flashes "Autosaving project" first when it wants to.
  bool AutoSave();

  // ---- File > Reopen
  // Throws platform::Exception after its error box.
  void RebuildReopenMenu();
  // Opens entry Index (0-based) of the Reopen menu. Throws after its error box.
  void ReopenClick(int Index);

private:
  // The save-changes question; False when the command must stop.
  bool AskAndSave(bool AlwaysSaveAs);
  // Save As once its name is chosen: old is the project's name before. False
  // when nothing was written (the user was told why).
  bool SaveUnder(const std::string& path, const std::string& old);
  // The name of a file the project was just saved to or wholly read from.
  void AdoptName(const std::string& Path);
  // What the file at Path held when the project was read from it or saved to it.
  void RememberFile(const std::string& Path, const TFileStamp& Stamp);
  enum TSaveOver : std::uint8_t { soSave, soSaveAs, soCancel };
  // Before the project is saved over Path: a file that is no longer the one
  // it was read from or last saved to (another copy of the program, or
  // another machine, saved it meanwhile) is replaced only when the user says
  // so, or the project goes under another name. An autosave does not ask
  // again about a version the user chose not to replace.
  TSaveOver CheckBeforeSavingOver(const std::string& Path);

  TProjectWindowHost& host_;
  std::string projectPath_;
  bool modified_ = false;
  bool mustSaveAs_ = true;
  std::string stampPath_, declinedPath_;
  TFileStamp stamp_, declined_;
};

// The time of day as a fraction of a day (LastSaveTime's measure).
float TimeOfDayFraction();

// Tests: the program-wide values of this header back to their start.
void ResetProjectActionValues();
