#include "core/project_actions.h"
#include "core/file_modes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/file_stamp.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/tiling.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/user_interaction.h"

using platform::ExpandFileName;
using platform::ExtractFileName;
using platform::ExtractFilePath;
using platform::FileExists;

bool Closing = false;
std::string CatalogueSearchMask;
std::string LastOpenedProject;

namespace {

TProjectStore& EmptyStore() {
  static TProjectStore store;
  return store;
}

TProjectStore*& InstalledStore() {
  static TProjectStore* store = nullptr;
  return store;
}

const char* const kCatalogueWaitPage =
    "<HTML><HEAD></HEAD><BODY style=\"{background-color: #CCCCFF;}\"><H1>Please wait</H1></BODY></HTML>";

std::string Ext(const std::string& Path) {
  const std::string name = ExtractFileName(Path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

bool IsAbsolute(const std::string& Path) { return !Path.empty() && Path[0] == '/'; }

// Watches the boxes shown while a project file is read: an error or warning
// means the reader gave up on part of the file, even when it answers success,
// unless it says the file was read whole (a loop, a value kept as read).
class TReadProblemWatch : public platform::UserInteraction {
public:
  TReadProblemWatch() : inner_(&platform::Interaction()) { platform::InstallInteraction(this); }
  ~TReadProblemWatch() override { platform::InstallInteraction(inner_); }
  TReadProblemWatch(const TReadProblemWatch&) = delete;
  TReadProblemWatch& operator=(const TReadProblemWatch&) = delete;

  int ShowBox(const platform::BoxRequest& request) override {
    if ((request.Kind == platform::BoxKind::Error || request.Kind == platform::BoxKind::Warning) &&
        !request.ReadWhole)
      ++problems;
    return inner_->ShowBox(request);
  }
  void ShowFlash(const std::string& line1, const std::string& line2, int timeMs) override {
    inner_->ShowFlash(line1, line2, timeMs);
  }
  void KillFlashes() override { inner_->KillFlashes(); }
  std::vector<std::string> FileDialog(const platform::FileDialogRequest& request) override {
    return inner_->FileDialog(request);
  }
  platform::ExpressionCorrectionAnswer CorrectExpression(
      const platform::ExpressionCorrectionRequest& request) override {
    return inner_->CorrectExpression(request);
  }
  // A question of the read (a file outside the project's folder) keeps its
  // default button and its Escape answer: it is not made a plain box.
  platform::TaskDialogAnswer RunTaskDialog(const platform::TaskDialogRequest& request) override {
    if (request.MainIcon == platform::tdiWarning) ++problems;
    return inner_->RunTaskDialog(request);
  }
  int FlashWindowCount() override { return inner_->FlashWindowCount(); }
  void WaitFlashes() override { inner_->WaitFlashes(); }
  int ShellOpen(const std::string& target) override { return inner_->ShellOpen(target); }

  int problems = 0;

private:
  platform::UserInteraction* inner_;
};

// The status bar's load factors belong to the project: refreshed whenever it changes.
void ShowLoadFactors() { SendToMainForm(WM_APP_SHOWEQUATIONPANEL); }

// Restores the flags of a load when an open stops early or fails.
void EndLoading() {
  SuppressSync = false;
  ProjectLoading = false;
  ShowLoadFactors();
}

}  // namespace

// ---------------------------------------------------------------- store

TProjectStore& ProjectStore() {
  TProjectStore* store = InstalledStore();
  return store ? *store : EmptyStore();
}

void InstallProjectStore(TProjectStore* Store) { InstalledStore() = Store; }

// ---------------------------------------------------------------- file kinds

std::string EncodedProjectHeader() {
  // The scrambled save writes the XML text, which always opens "<?xml ";
  // the first ten characters of its scrambled form depend on nothing else.
  return EncodeWrapped("<?xml ").substr(0, 10);
}

TFileBytes ReadFileBytes(const std::string& FileName) {
  // Asked what it is before any read: a device or a pipe named as a project
  // would never end or never answer.
  TFileBytes bytes;
  const platform::TPlainRead read = platform::ReadPlainFile(FileName, bytes);
  switch (read.Fault) {
    case platform::TPlainFault::None:
      return bytes;
    case platform::TPlainFault::CannotOpen:
    case platform::TPlainFault::NotAFile:
      throw platform::EFileError("Cannot open file \"" + FileName + "\". " + read.Why);
    default:
      throw platform::EFileError("Read error on \"" + FileName + "\"");
  }
}

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

}  // namespace

TParsedProject::TParsedProject() = default;
TParsedProject::~TParsedProject() = default;

unsigned ProjectParseOptions(std::string_view Text) {
  unsigned options = pugi::parse_default | pugi::parse_declaration;
  if (Text.find('&') == std::string_view::npos) options &= ~pugi::parse_escapes;
  return options;
}

std::uint8_t DetectProjectFileKind(const std::string& FileName, std::unique_ptr<TParsedProject>* Parsed) {
  if (Parsed) Parsed->reset();
  if (!FileExists(FileName)) return pfkMissing;
  auto read = std::make_unique<TParsedProject>();
  try {
    read->Bytes = ReadFileBytes(FileName);
  } catch (const platform::EFileError&) {
    // Nothing read: a kind of its own.
  }
  const std::string_view all = read->Bytes.View();
  const std::string head(all.substr(0, 10));
  std::string_view text = all;
  if (text.substr(0, 3) == Utf8Mark) text.remove_prefix(3);
  if (!text.empty() && text[0] == '<') {
    // What the parse overwrites, kept first for the reader.
    const std::size_t declared = text.substr(0, 5) == "<?xml" ? text.find("?>") : std::string_view::npos;
    // A declaration of an 8-bit encoding has the reader convert and read the
    // file again: the stamp is then taken of what that read reads.
    const bool keep = Parsed && declared != std::string_view::npos &&
                      !DeclaresWindows1252(std::string(text.substr(0, declared)));
    if (keep) {
      read->Head = std::string(text.substr(0, declared + 2));
      read->Stamp = StampOfBytes(all);
    }
    // Parsed as the project reader parses, so that it can take the document.
    read->Doc = std::make_unique<pugi::xml_document>();
    const std::size_t skipped = all.size() - text.size();
    // Text that is not UTF-8 is refused as it is read; an 8-bit file is
    // converted by the reader first.
    const std::size_t notUtf8 =
        declared != std::string_view::npos && DeclaresWindows1252(std::string(text.substr(0, declared)))
            ? std::string_view::npos
            : InvalidUtf8At(text);
    if (notUtf8 != std::string_view::npos) {
      ShowErrorBox("XML Read Error", "Error: the text is not UTF-8: the byte at offset " +
                                         std::to_string(notUtf8 + skipped) + " is no character");
      return pfkUnknown;
    }
    const pugi::xml_parse_result parsed =
        read->Doc->load_buffer_inplace(read->Bytes.Data() + skipped, text.size(), ProjectParseOptions(text));
    if (!parsed) {
      ShowErrorBox("XML Read Error", std::string("Error: ") + parsed.description());
    } else if (std::string(read->Doc->document_element().name()) == "LINTORA") {
      if (keep && parsed.encoding == pugi::encoding_utf8) {
        read->FileName = FileName;
        *Parsed = std::move(read);
      }
      return pfkXml;
    }
  }
  if (head.size() == 10 && head == EncodedProjectHeader()) return pfkEncoded;
  if (!head.empty() && head[0] == '{') return pfkBrace;
  return pfkUnknown;
}

// ---------------------------------------------------------------- Reopen list

std::vector<TReopenEntry> ReopenMenuEntries() {
  std::vector<TReopenEntry> entries;
  if (GetSettingInt(cfgHistoryCount) == 0) return entries;
  const bool fullPath = GetSettingBool(cfgFullPathInTitle);
  for (int i = 0; i < RecentFiles.Count(); ++i) {
    const std::string path = RecentFiles[i];
    const std::string key = i < 9 ? std::to_string(i + 1) : std::string(1, static_cast<char>(56 + i));
    entries.push_back({"&" + key + ". " + (fullPath ? path : ExtractFileName(path)), path, path});
  }
  return entries;
}

// ---------------------------------------------------------------- host defaults

int TProjectWindowHost::AskSaveChanges(const std::string& FileName) {
  return ShowQuestionBox("Save changes?", "The current project has been changed. Save the changes?",
                         "File: " + FileName,
                         platform::Buttons(platform::mbYes, platform::mbNo, platform::mbCancel));
}

// ---------------------------------------------------------------- the project's state

float TimeOfDayFraction() { return static_cast<float>(TimeOfDayCs() / 8640000.0); }

namespace {
std::function<bool()>& RunGuard() {
  static std::function<bool()> g;
  return g;
}
}  // namespace

void InstallRunGuard(std::function<bool()> StopRun) { RunGuard() = std::move(StopRun); }

bool NoRunUnderWay() {
  if (!RunGuard() || !RunGuard()()) return true;
  WarningDlg("A script is running. It has been asked to stop: try again when it has ended.");
  return false;
}

TProjectActions::TProjectActions(TProjectWindowHost& Host) : host_(Host) {}

bool TProjectActions::NameNeedsSaveAs(const std::string& FileName) {
  if (FileName.empty() || FileName[0] == '*' || !IsAbsolute(FileName)) return true;
  return UpperCase(ExtractFileName(FileName)).find("NONAME") != std::string::npos;
}

void TProjectActions::SetModified(bool Changed) {
  if (Changed == modified_) return;
  modified_ = Changed;
  host_.RepaintStatusBar();
  std::string caption = ProgramName;
  if (IsNamed())
    caption += ": " + (GetSettingBool(cfgFullPathInTitle) ? projectPath_ : ExtractFileName(projectPath_));
  if (modified_) caption += " *";
  host_.SetCaption(caption);
  if (modified_) {
    host_.SetStatusBarHint("Current project has not been saved");
    LastSaveTime = TimeOfDayFraction();
    // A project that must first be saved under a new name is never autosaved.
    if (GetSettingInt(cfgAutoSaveMinutes) > 0 && mustSaveAs_)
      ShowInfoBox("Autosave is currently suspended",
                  "It will restart once you've saved your project\r\nusing the File, Save As option");
  } else {
    host_.SetStatusBarHint("Current project has been saved");
  }
}

void TProjectActions::SetProjectFileName(const std::string& FileName) {
  if (FileName == projectPath_) return;
  projectPath_ = FileName;
  mustSaveAs_ = NameNeedsSaveAs(FileName);
  if (!FileName.empty() && FileName[0] == '*') return;
  const std::string name = ExtractFileName(FileName);
  host_.EnableSaveAction(!FileName.empty() &&
                         UpperCase(name) != UpperCase("DEFAULT." + DefaultProjectExtension()));
  std::string caption = ProgramName;
  if (!FileName.empty()) caption += ": " + (GetSettingBool(cfgFullPathInTitle) ? FileName : name);
  host_.SetCaption(caption);
  host_.SetApplicationTitle(std::string(ProgramName) + ":" + name);
  // A name that is no file of its own yet, such as the one a new project's
  // details propose before it is saved, is not offered for reopening.
  if (!mustSaveAs_ && FileExists(FileName) && AddToHistory(FileName)) RebuildReopenMenu();
}

void TProjectActions::AdoptName(const std::string& Path) {
  SetProjectFileName(Path);
  // The project was just written to (or wholly read from) this very file, so
  // a "NoName-..." name the user chose for it is a real name now. "NoName."
  // stays refused as Save refuses it.
  if (mustSaveAs_ && IsAbsolute(Path) &&
      UpperCase(ExtractFileName(Path)).find("NONAME.") == std::string::npos)
    mustSaveAs_ = false;
  // Offered for reopening now that the file is there, though the project
  // already had this name (a new project's details give it before the save).
  if (!mustSaveAs_ && AddToHistory(Path)) RebuildReopenMenu();
}

// ---------------------------------------------------------------- saving

bool TProjectActions::SaveOrSaveAs() {
  if (mustSaveAs_)
    FileSaveAs();
  else
    FileSave();
  return !modified_;
}

bool TProjectActions::AutoSave() {
  if (!modified_ || mustSaveAs_ || Closing) return false;
  AutoSaving = true;
  try {
    FileSave();
  } catch (const std::exception&) {
    // Save has shown its error box; the next attempt follows one interval later.
  }
  AutoSaving = false;
  if (modified_) LastSaveTime = TimeOfDayFraction();
  return !modified_;
}

void TProjectActions::RememberFile(const std::string& Path, const TFileStamp& Stamp) {
  stampPath_ = Path;
  stamp_ = Stamp;
  declinedPath_.clear();
  declined_ = {};
}

TProjectActions::TSaveOver TProjectActions::CheckBeforeSavingOver(const std::string& Path) {
  const TFileStamp now = StampOfFile(Path);
  // Nothing there to lose, or still what this project read or wrote.
  if (!now.Exists || (Path == stampPath_ && SameFileContents(now, stamp_))) return soSave;
  if (AutoSaving && Path == declinedPath_ && SameFileContents(now, declined_)) return soCancel;
  const int answer = ShowQuestionBox(
      "Project file changed",
      "This project file has been changed since you opened or last saved it, perhaps by another copy of "
      "Lintora or on another computer. Save your project under another name, so that both are kept?\r\n"
      "Yes: save it under another name. No: replace the file (what it holds now becomes the backup). "
      "Cancel: do not save.",
      "File: " + Path, platform::Buttons(platform::mbYes, platform::mbNo, platform::mbCancel));
  if (answer == platform::mrYes) return soSaveAs;
  if (answer == platform::mrNo) return soSave;
  declinedPath_ = Path;
  declined_ = now;
  return soCancel;
}

void TProjectActions::FileSave() {
  if (!AutoSaving && !host_.CloseAllEditors()) return;
  const std::string path = projectPath_;
  if (IsNamed() && !mustSaveAs_) {
    const TSaveOver over = CheckBeforeSavingOver(path);
    if (over != soSave) {
      AutoSaving = false;
      if (over == soSaveAs) FileSaveAs();
      return;
    }
  }
  try {
    LastSaveTime = TimeOfDayFraction();
    if (IsNamed() && mustSaveAs_) {
      ShowInfoBox("Project save failed",
                  "You cannot save a project with this name.\r\nPlease save it under a new name using the "
                  "File, Save As option",
                  "Filename: " + path);
      SetProjectFileName("");
    } else if (IsNamed()) {
      ShowFlashMessage("Saving project as", path);
    }
    bool saved = false;
    if (IsNamed() && ProjectStore().SaveFile(path)) {
      saved = true;
      RememberFile(path, StampOfFile(path));
      // The first save of a name given before its file was written.
      if (!mustSaveAs_) AddToHistory(path);
      RebuildReopenMenu();
      SetModified(false);
      // The QA file records a project as its user saved it, never one
      // half built that an autosave caught.
      if (!AutoSaving && ProjectStore().MakeQAFileWanted()) ProjectStore().MakeQAFile(path);
    }
    // Only a save that happened is reported as one.
    if (AutoSaving && saved) ShowFlashMessage("Project autosaved as", path);
    AutoSaving = false;
  } catch (const std::exception& e) {
    AutoSaving = false;
    const std::string msg = std::string("Project save error: ") + e.what();
    ShowErrorBox("Error", msg, "File: " + path);
    throw platform::Exception(msg);
  }
}

void TProjectActions::FileSaveAs() {
  RebuildReopenMenu();
  if (!host_.CloseAllEditors()) return;
  const std::string old = projectPath_;
  const std::string ext = DefaultProjectExtension();
  const std::string exts = ReplaceAll(";", ";*.", GetSettingStr(cfgProjectExtensions));
  const std::string filter = "Project files (*." + exts + "),*." + exts + ",All files,*.*";
  std::string path =
      SaveFileDlg("SAVE PROJECT AS", GetSettingStr(cfgProjectFolder), ExtractFileName(old), ext, filter);
  if (path.empty()) return;
  SaveUnder(AddFileExt(path, ext), old);
}

bool TProjectActions::SaveUnder(const std::string& path, const std::string& old) {
  // The project keeps its old name until it has been saved under the new one,
  // so a refused or failed save cannot leave it pointing at a file it is not in.
  if (!ConfirmOverwrite(path)) {
    WarningDlg("SAVE CANCELLED");
    return false;
  }
  // Whether the project takes the new name is asked before anything is
  // written; it takes it only once the file is there.
  const bool sameName = SameText(path, old) || Closing || NewProjectInProgress;
  const bool rename =
      !sameName && ShowQuestionBox("Change project name?", "Change project name to " + path,
                                   "(answer No if saving to a removable drive)") == platform::mrYes;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(path);
  if (!BackupFile(path)) {
    WarningDlg("SAVE CANCELLED");
    return false;
  }
  if (!ProjectStore().SaveFile(path)) {
    ShowErrorBox(
        "SAVE CANCELLED",
        "Could not create backup. Try saving under a different name or to a different drive or folder",
        "File: " + path);
    return false;
  }
  const TFileStamp written = StampOfFile(path);
  if (sameName) {
    AdoptName(path);
    RememberFile(path, written);
    LastSaveTime = TimeOfDayFraction();
    SetModified(false);
    return true;
  }
  if (rename) {
    AdoptName(path);
    RememberFile(path, written);
    LastSaveTime = TimeOfDayFraction();
    host_.SetCaption(std::string(ProgramName) + " : " + path);
    RebuildReopenMenu();
    SetModified(false);
    SetSettingStr(cfgProjectFolder, ExtractFilePath(path));
  } else {
    // The copy is offered for reopening; the project itself stays as it was.
    bool rebuild = AddToHistory(path);
    if (!mustSaveAs_) rebuild = AddToHistory(old) || rebuild;
    if (rebuild) RebuildReopenMenu();
  }
  return true;
}

// ---------------------------------------------------------------- New, Close

bool TProjectActions::AskAndSave(bool AlwaysSaveAs) {
  if (!modified_) return true;
  const int answer = host_.AskSaveChanges(projectPath_);
  if (answer == platform::mrNo) return true;
  // Anything but Yes or No (Cancel, or no dialog at all) keeps the project.
  if (answer != platform::mrYes) return false;
  if (AlwaysSaveAs)
    FileSaveAs();
  else
    SaveOrSaveAs();
  return !modified_;
}

void TProjectActions::FileNew() {
  if (!NoRunUnderWay()) return;
  if (IsNamed() && !mustSaveAs_ && AddToHistory(projectPath_)) RebuildReopenMenu();
  if (!host_.CloseAllEditors() || !AskAndSave(true)) return;
  TProjectStore& store = ProjectStore();
  host_.ReleaseViewers();
  store.ZapItems();
  host_.CloseItemWindowsLeft();
  host_.EnableConnToggle(false);
  host_.ReleaseViewers();
  host_.ResetDefaultDesignRecords();
  store.ResetForNewProject(TodayText() + " by " + UserInitials);
  if (host_.ProjectManagerExists()) host_.UpdateProjectManager();
  SetProjectFileName("");
  store.ResetProjectId();
  ShowLoadFactors();
  host_.ShowProjectDetails();
  NewProjectInProgress = true;
  try {
    // A name given in the details is the file's: it is saved under it, not
    // asked for again; without one, or when that save is refused, Save As asks.
    if (!IsNamed() || mustSaveAs_ || !SaveUnder(projectPath_, projectPath_)) FileSaveAs();
  } catch (...) {
    NewProjectInProgress = false;
    throw;
  }
  NewProjectInProgress = false;
  store.SetStarted(TodayText() + " " + UserInitials);
  if (GetSettingBool(cfgShowAddItemsHint)) host_.ShowAddItemsHint();
}

void TProjectActions::FileCloseProject() {
  if (!NoRunUnderWay()) return;
  if (!host_.CloseAllEditors() || !AskAndSave(false)) return;
  TProjectStore& store = ProjectStore();
  SuppressSync = true;
  host_.CloseChartForms();
  host_.ReleaseViewers();
  if (store.ItemCount() > 0) store.ZapItems();
  host_.CloseItemWindowsLeft();
  host_.EnableConnToggle(false);
  SuppressSync = false;
  SetProjectFileName("");
  host_.ResetDefaultDesignRecords();
  ShowLoadFactors();
  PostToMainForm(WM_APP_PRJMGRUPDATE);
  host_.SyncActiveWindow();
  SetModified(false);
}

// ---------------------------------------------------------------- Open

void TProjectActions::OpenFile(const std::string& FileName) {
  if (!NoRunUnderWay()) return;
  if (!host_.SteelSectionsLoaded()) {
    WarningDlg("Cannot open file: no steel section data loaded");
    return;
  }
  std::string fn = FileName;
  try {
    host_.EnableToolbar(false);
    if (!host_.CloseAllEditors()) {
      host_.EnableToolbar(true);
      return;
    }
    host_.CloseChartForms();
    if (!AskAndSave(false)) {
      host_.EnableToolbar(true);
      return;
    }
    SuppressSync = false;
    host_.CloseAllWindows();
    const std::string ext = DefaultProjectExtension();
    if (fn.empty()) {
      const std::string exts = ReplaceAll(";", ";*.", GetSettingStr(cfgProjectExtensions));
      const std::string filter =
          "Project files,*." + exts + ",Backup files,*.~" + ext.substr(1) + ",All files,*.*";
      fn = OpenFileDlg("Open Project File", GetSettingStr(cfgProjectFolder), "", ext, filter, false, false);
      if (fn.empty()) {
        host_.EnableToolbar(true);
        return;
      }
    }
    if (!FileExists(fn)) fn = AddFileExt(fn, ext);
    // A name from the command line may be relative; the project keeps it whole.
    fn = ExpandFileName(fn);

    TProjectStore& store = ProjectStore();
    SetProjectFileName("");
    store.ResetProjectId();
    SetSettingStr(cfgProjectFolder, ExtractFilePath(fn));
    CatalogueSearchMask = GetSettingStr(cfgProjectFolder) + "*." + ext;

    SuppressSync = true;
    host_.ReleaseViewers();
    store.ZapItems();
    ShowFlashMessage("Loading project: Please wait");
    host_.EnableConnToggle(false);
    if (host_.ProjectManagerExists()) host_.UpdateProjectManager();
    ProjectLoading = true;
    SetProjectFileName("");

    // Read and parsed once: the reader takes the document.
    std::unique_ptr<TParsedProject> parsed;
    const std::uint8_t kind = DetectProjectFileKind(fn, &parsed);
    if (kind == pfkUnknown) {
      ShowErrorBox("File data error", "This file cannot be read by Lintora", "File: " + fn);
      EndLoading();
      host_.EnableToolbar(true);
      return;
    }
    if (RemoveFromHistory(fn)) RebuildReopenMenu();

    if (kind == pfkMissing) {
      fn = AddFileExt(fn, ext);
      if (ConfirmDlg("File " + fn + " not found: CREATE?") == platform::mrYes) {
        store.SetStarted(TodayText() + " " + UserInitials);
        if (store.SaveFile(fn)) {
          LastSaveTime = TimeOfDayFraction();
          AdoptName(fn);
          RememberFile(fn, StampOfFile(fn));
          SetModified(false);
          host_.SetCaption(std::string(ProgramName) + " : " + fn);
          RebuildReopenMenu();
        }
        EndLoading();
        host_.EnableToolbar(true);
        return;
      }
    }

    LastTileTime = 0;
    bool readWhole = true;
    if (FileExists(fn)) {
      SetProjectFileName(fn);
      bool read = false;
      int problems = 0;
      // Taken before the read: a file written meanwhile differs from it.
      const TFileStamp asRead = parsed && parsed->FileName == fn ? parsed->Stamp : StampOfFile(fn);
      {
        TReadProblemWatch watch;
        read = store.ReadProjectFile(fn, std::move(parsed));
        problems = watch.problems;
      }
      readWhole = read && problems == 0;
      if (!readWhole) {
        // Saving what was read under this name would replace the whole file
        // with a part of it: the project stays unnamed (and, when something
        // was read, changed), so it can only be saved under a new name.
        SetProjectFileName("");
        if (read)
          ShowInfoBox("Project read in part",
                      "Part of this project file could not be read. To keep the file as it is, the project "
                      "has not been named after it: use the File, Save As option to save it under a new name",
                      "File: " + fn);
      } else if (Ext(fn) == ".zvbs") {
        SetProjectFileName("NoName-" + TimeHHMMSS() + "." + ext);
      } else if (Ext(fn).compare(0, 2, ".~") == 0) {
        ShowInfoBox("Backup loaded", "To save this project use the File, Save As option and enter a new name",
                    "Loaded from " + fn);
        SetProjectFileName("");
      } else {
        AdoptName(fn);
        RememberFile(fn, asRead);
        AddToHistory(fn);
        LastOpenedProject = fn;
      }
      if (!read) readWhole = true;  // nothing was read: an empty, unchanged project
    }

    RebuildReopenMenu();
    if (readWhole) SetModified(false);
    LastSaveTime = TimeOfDayFraction();
    SendToMainForm(WM_APP_REBUILDREOPENMENU);
    EndLoading();
    if (host_.ProjectManagerExists()) host_.UpdateProjectInfoHint();
    LastTileTime = 0;
    {
      // What the items first worked out find in the file (loops of loads
      // brought forward, say) is told once for each kind, as the read's are.
      const TReadFaultScope once;
      store.RefreshShown();
    }
    PostToMainForm(WM_APP_TILEALL);
    host_.LayOutStatusBar();
    host_.EnableToolbar(true);
    PostToMainForm(WM_APP_PROGRESS, 0, 100);
    if (readWhole)
      PostToMainForm(WM_APP_PROJECTSAVED);
    else
      SetModified(true);
    host_.SyncActiveWindow();
  } catch (const std::exception& e) {
    EndLoading();
    host_.EnableToolbar(true);
    const std::string msg = std::string("OpenFile error: ") + e.what();
    ShowErrorBox("Error", msg, "File: " + fn);
    throw platform::Exception(msg);
  }
}

// ---------------------------------------------------------------- catalogue, Reopen

void TProjectActions::FileCatalogue(bool FromAction) {
  host_.CloseWindowsNo(16);
  if (CatalogueSearchMask.empty())
    CatalogueSearchMask = GetSettingStr(cfgProjectFolder) + "*." + DefaultProjectExtension();
  TCatalogueRequest request;
  request.Bounds = platform::Bounds(20, 30, host_.ClientWidth() / 2, host_.ClientHeight() - 130);
  request.WaitPage = kCatalogueWaitPage;
  request.Title = std::string(ProgramName) + " Project Files";
  request.AskFirst = !FromAction;
  host_.ShowCatalogue(request, CatalogueSearchMask);
}

void TProjectActions::RebuildReopenMenu() {
  try {
    host_.SetReopenMenu(ReopenMenuEntries());
  } catch (const std::exception& e) {
    ShowErrorBox("History rebuild error", std::string("Error: ") + e.what());
    throw platform::Exception(std::string("History rebuild error: ") + e.what());
  }
}

void TProjectActions::ReopenClick(int Index) {
  try {
    if (Index < 0 || Index >= RecentFiles.Count()) return;
    const std::string path = RecentFiles[Index];  // OpenFile changes the list
    OpenFile(path);
  } catch (const std::exception& e) {
    const std::string msg = std::string("Reopen project error: ") + e.what();
    ShowErrorBox("Error", msg);
    throw platform::Exception(msg);
  }
}

void ResetProjectActionValues() {
  Closing = false;
  CatalogueSearchMask.clear();
  LastOpenedProject.clear();
  InstallProjectStore(nullptr);
  ResetTileState();
}
