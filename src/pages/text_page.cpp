/*
 * Implements one page class for two kinds of text item: UTP keeps its text in an outside file and
 * stores only the file's name in the project, while PTP stores the lines themselves. Both hold
 * their text in CoreText, from which display, summary and printing take it, and Convert turns one
 * kind into the other. SourceFile names the file, and FileNotRead marks a page whose file the user
 * declined to have read, so that saving will not overwrite it. NamedAs and NamedIn remember how
 * and where the project named the file, so a relative name can be written back unchanged.
 */
#include "pages/text_page.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/guard_questions.h"
#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/project_file.h"
#include "pages/ole_item.h"
#include "pages/page_links.h"
#include "pages/page_windows.h"
#include "pages/page_xml.h"
#include "pages/script_page.h"
#include "pages/script_trust.h"
#include "platform/folders.h"

namespace {

const char* const kTextFilter = "Text files,*.txt,All files,*.*";

std::string Pad(int N) { return FloatToStrPad(3, 0, N); }

// Keeps the closing slash: "/a/b.txt" gives "/a/", and a bare name gives an empty string.
std::string FolderOf(const std::string& FileName) {
  const std::size_t slash = FileName.rfind('/');
  return slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
}

std::string NameOf(const std::string& FileName) {
  const std::size_t slash = FileName.rfind('/');
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

// A user page's file is read only when it is a plain file of a text's size: a
// project from elsewhere may name a device or a huge file.
constexpr std::uintmax_t MaxSourceFileBytes = 16u << 20;

// The error_code forms make a missing or unreachable file a plain false instead of an exception.
// The limit is inclusive: 16 << 20 is 16777216 bytes.
bool Readable(const std::string& FileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(FileName, ec);
  return !ec && size <= MaxSourceFileBytes;
}

// Reads into a separate vector first, so a file that fails leaves Lines as they were.
bool LoadLines(const std::string& FileName, platform::TStringList& Lines) {
  if (!Readable(FileName)) return false;
  std::vector<std::string> v;
  if (!inifile::ReadLines(FileName, v)) return false;
  Lines.BeginUpdate();
  Lines.Clear();
  for (const std::string& s : v) Lines.Add(s);
  Lines.EndUpdate();
  return true;
}

// The project a page is read from or saved in.
std::string ProjectOfPage() {
  // While a project file is being read or saved its own path counts; otherwise the main form is
  // asked. The result may be empty, and FolderOfProject then gives an empty folder.
  if (!ProjectFileInProgress.empty()) return ProjectFileInProgress;
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  return path;
}

std::string FolderOfProject(const std::string& Project) {
  return Project.empty() ? std::string() : std::filesystem::path(Project).parent_path().string();
}

// The prefix marks the key as a text file's among the answers kept for the project.
std::string TextFileTrustKey(const std::string& File) { return "text-file-" + TrustHash(File); }

// The answers of this session: a No for a file of a project, and an answer
// given for every file of a project.
std::set<std::string>& RefusedTextFiles() {
  static std::set<std::string> s;
  return s;
}
std::map<std::string, bool>& AnswerForEveryTextFile() {
  static std::map<std::string, bool> m;
  return m;
}

// Whether the file of a user text page, outside the folder of the project
// read, may be read: a project from elsewhere could name any file of the
// user's and have it shown and printed with the project. A Yes is kept for
// the project as its scripts' trust is; a No holds for this session.
bool OutsideTextFileMayBeRead(const std::string& Project, const std::string& File, int Id) {
  // Answers are tried from the most lasting to the broadest: a kept Yes wins over a No given for
  // all files, and a No for this one file wins over a later Yes for all.
  const std::string key = TextFileTrustKey(File);
  if (RememberedTrust(Project, key) == TScriptTrust::Trusted) return true;
  if (RefusedTextFiles().count(Project + "\t" + File)) return false;
  if (auto every = AnswerForEveryTextFile().find(Project); every != AnswerForEveryTextFile().end())
    return every->second;
  TNxaTaskDialog d;
  d.Title = "Read a file outside the project's folder?";
  d.Text = "User text page " + std::to_string(Id) +
           " shows the file below, which is not in the project's folder. Read it only if you trust where "
           "the project came from; otherwise the page is left without its text and the file is neither "
           "shown nor printed.";
  d.Footer = "File: " + ShortLine(File, 160);
  d.MainIcon = platform::tdiQuestion;
  d.CommonButtons = platform::Buttons(platform::mbYes, platform::mbNo);
  d.DefaultButton = platform::mrNo;
  d.AllowDialogCancellation = true;
  d.VerificationText = "Answer the same for the other files of this project";
  // Closing the dialog without choosing counts as No.
  const bool yes = d.Execute() && d.ModalResult == platform::mrYes;
  // With the box ticked, either answer holds for the project's other files during this session. A
  // Yes is kept below for this file alone; the others are remembered when XMLSaveToNode saves
  // their pages.
  if (d.VerificationChecked) AnswerForEveryTextFile()[Project] = yes;
  if (yes)
    RememberTrust(Project, key, true);
  else
    RefusedTextFiles().insert(Project + "\t" + File);
  return yes;
}

// Stands in CoreText in place of the file's lines. Code must test FileNotRead, not this wording,
// to recognise such a page.
const char* const kFileNotRead =
    "The text of this page is kept in a file outside the project's folder and was not read.";

}  // namespace

// Forgets only this session's answers; a Yes kept through RememberTrust still applies.
void ResetTextFileAnswers() {
  RefusedTextFiles().clear();
  AnswerForEveryTextFile().clear();
}

// With Link set, consecutive plain lines are joined into one paragraph line. An empty line, one
// with a mark-up tag or one starting with a bang ends the paragraph and passes unchanged. So "a",
// "b", "", "c" become the tag with "a b", an empty line, and the tag with "c".
platform::TStringList LinkedLines(const platform::TStringList& Text, bool Link) {
  platform::TStringList out;
  if (!Link || Text.Empty()) {
    for (int i = 0; i < Text.Count(); ++i) out.Add(Text[i]);
    return out;
  }
  std::string para;
  for (int i = 0; i < Text.Count(); ++i) {
    const std::string& L = Text[i];
    if (L.empty() || HasMarkupTag(L) || StartsWithBang(L)) {
      if (!para.empty()) out.Add(tagParagraph + para);
      out.Add(L);
      para.clear();
    } else {
      // The separator goes in only between lines, so a paragraph never starts with a blank of its
      // own.
      if (!para.empty()) para += ' ';
      para += Trim(L);
    }
  }
  // The last paragraph has no ending line after it and would be lost without this.
  if (!para.empty()) out.Add(tagParagraph + para);
  return out;
}

TTextPage::TTextPage(TItemTypes Wht, int xId, int wn, TWinOps wco) : TBaseItem(Wht, xId, wn, wco) {
  IsNew = true;
}

// Only the first line counts, in any letter case, and it must begin with exactly this tag: one
// with attributes or a blank before it is shown as ordinary text.
bool TTextPage::IsHTML() const {
  return CoreText.Count() > 0 && UpperCase(CoreText[0].substr(0, 6)) == "<HTML>";
}

// The caller owns the returned list. For a user page without a file this can open the file dialog.
platform::TStringList* TTextPage::ViewText() {
  if (IsUserPage() && SourceFile.empty()) {
    std::string none;
    // The chosen name may be dropped with this local, because ReadUTP has already stored it in
    // SourceFile.
    ReadUTP(none);
  }
  return new platform::TStringList(LinkedLines(CoreText, LinkLines));
}

std::unique_ptr<TBaseItem> TTextPage::CreateCopy() {
  // Made with id 0, so Disp does nothing for the copy while it keeps that id.
  auto copy = MakeItem<TTextPage>(fWhat, 0, 0, woText);
  copy->CopyFrom(this);
  return copy;
}

void TTextPage::CopyFrom(TBaseItem* p) {
  auto* src = dynamic_cast<TTextPage*>(p);
  if (!src) return;
  LinkLines = src->LinkLines;
  // The kind of this page, not of the source, decides what is copied: a user page takes the file's
  // name and reads the file again, a project text takes the lines.
  if (IsUserPage()) {
    SourceFile = src->SourceFile;
    NamedAs = src->NamedAs;
    NamedIn = src->NamedIn;
    FileNotRead = src->FileNotRead;
    // The refusal is copied along with the name; reading the file here would get round the user's
    // No.
    if (FileNotRead) {
      CoreText.Clear();
      CoreText.Add(kFileNotRead);
    } else if (!SourceFile.empty()) {
      std::string fn = SourceFile;
      ReadUTP(fn);
    }
  } else {
    CoreText.Clear();
    for (int i = 0; i < src->CoreText.Count(); ++i) CoreText.Add(src->CoreText[i]);
  }
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

std::string TTextPage::GetCaption() {
  const std::string n = std::to_string(Id());
  return IsUserPage() ? n + ": USER TEXT PAGE " + SourceFile : n + ": PROJECT TEXT";
}

std::string TTextPage::ItemName() {
  if (!IsUserPage()) return "Project text";
  return SourceFile.empty() ? "User text page" : "User page: " + NameOf(SourceFile);
}

std::string TTextPage::PrjMgrLine() {
  return Pad(Id()) + (IsUserPage() ? ": User text page: " + SourceFile : ": Project text");
}

void TTextPage::AddQALines(platform::TStringList& ts) {
  ts.Add(std::to_string(UniqueId()) + "," +
         (IsUserPage() ? "ItemType,User text page" : "ItemType,Project text"));
}

void TTextPage::AddSummaryLines(platform::TStringList& ts) {
  // Index of the heading line, which gets its prefix only once the number of lines after it is
  // known.
  const int c = ts.Count();
  ts.Add(Pad(Id()) + (IsUserPage() ? ":<!>User text page: " + SheetText(SourceFile) : ":<!>Project text"));
  // Lines that start with one of these marks do not serve as the first line of text; the three
  // bytes are the euro sign in UTF-8.
  auto skipped = [](const std::string& s) {
    const char f = FirstChar(s);
    return f == '\x1F' || f == '#' || f == '!' || s.compare(0, 3, "\xE2\x82\xAC") == 0;
  };
  // A page without lines reports this wording as its first line. When all lines are skipped, S
  // ends as the last of them and the test after the loop adds nothing.
  std::string S = "No text entered";
  for (int i = 0; i < CoreText.Count(); ++i) {
    S = CoreText[i].substr(0, 80);
    if (!S.empty() && !skipped(S)) break;
  }
  if (!S.empty() && !skipped(S)) ts.Add("<!>First line: " + MarkupToPlainText(S));
  // The prefix is the keep-lines mark and the block's line count as a single character: value 2
  // with a first line, 1 with the heading alone.
  ts[c] = std::string(1, lpKeepLines) + static_cast<char>(ts.Count() - c) + ts[c];
}

// Takes over the list that ViewText allocates. Null means that getting the text failed and the
// user has been told.
std::unique_ptr<platform::TStringList> TTextPage::GetPrintLines(int /*PrintWhat*/) {
  try {
    std::unique_ptr<platform::TStringList> lines(ViewText());
    return lines;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error encountered while getting text page print lines", e.what());
    return nullptr;
  }
}

// FileName is both input and result: when it is empty or names no existing file, the user is asked
// and the choice is handed back in it. A cancelled dialog leaves it as it came.
void TTextPage::ReadUTP(std::string& FileName) {
  if (!IsUserPage()) return;
  if (FileName.empty() || !platform::FileExists(FileName)) {
    const std::string name = OpenFileDlg(
        "Item " + std::to_string(Id()) + ": Select User Text Page file (or enter new name to create file)",
        GetSettingStr(cfgTextFolder), FileName, "txt", kTextFilter, false, false);
    if (!name.empty()) {
      FileName = AddFileExt(name, "txt");
      PostToMainForm(WM_APP_PROJECTCHANGED);
    }
  }
  SourceFile = FileName;
  // A name typed for a file still to be made is no error: nothing is loaded and CoreText stays as
  // it is.
  if (!FileName.empty() && platform::FileExists(FileName) && !LoadLines(FileName, CoreText))
    ShowErrorBox("Item " + std::to_string(Id()) + ": File read error",
                 "User text page file " + FileName + " does not exist or could not be read");
  SetSettingStr(cfgTextFolder, FolderOf(FileName));
}

bool TTextPage::SaveText() {
  // A file that was not read is never written over: the text goes to a file
  // the user names, and the page keeps the old one when none is named.
  if (FileNotRead) {
    const std::string kept = SourceFile;
    SourceFile.clear();
    FileNotRead = false;
    // Goes only one level deep, since the flag is now clear. With SourceFile empty the inner call
    // has to ask for a name.
    if (SaveText()) return true;
    SourceFile = kept;
    FileNotRead = true;
    return false;
  }
  if (SourceFile.empty()) {
    const std::string name =
        SaveFileDlg("SAVE TEXT TO DISK", GetSettingStr(cfgTextFolder),
                    "Text page " + std::to_string(TimeOfDayCs()) + ".txt", "txt", kTextFilter);
    if (name.empty()) {
      WarningDlg("Save cancelled");
      return false;
    }
    // From here on a false result can leave the new name in SourceFile, which is why the branch
    // above, SaveTextAs and Convert put the old one back.
    SourceFile = AddFileExt(name, "txt");
  }
  if (!ConfirmOverwrite(SourceFile)) return false;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(SourceFile);
  // Without a backup nothing is written, so the old file stays untouched when one cannot be made.
  if (!BackupFile(SourceFile)) return false;
  try {
    inifile::WriteLines(SourceFile, CoreText.Lines(), true);
  } catch (const std::exception& e) {
    ShowErrorBox("File write error", std::string("The text could not be saved. Error: ") + e.what(),
                 "File: " + SourceFile);
    return false;
  }
  return true;
}

void TTextPage::SaveTextAs() {
  Disp(true);
  const std::string old = SourceFile;
  const bool notRead = FileNotRead;
  // An empty name is what makes SaveText ask for one. The flag is cleared too, as the old file is
  // not the one being written.
  SourceFile.clear();
  FileNotRead = false;
  const bool saved = SaveText();
  if (!old.empty()) {
    if (saved && AskBeforeActing("", "Read text from " + SourceFile + " in future")) {
      PostToMainForm(WM_APP_PROJECTCHANGED);
    } else {
      // Reached when the save failed, or when it succeeded and the user only wanted a copy; either
      // way the page goes on with its former file.
      SourceFile = old;
      FileNotRead = notRead;
    }
  } else if (!saved) {
    SourceFile.clear();
  }
  Disp(true);
}

void TTextPage::Convert() {
  if (!IsUserPage()) {
    if (AskBeforeActing("", "Export Project Text to a User Text Page file")) {
      // The kind changes only once the text is in its file: a user page keeps
      // no text in the project, so an unsaved text would be lost at the next save.
      const std::string old = SourceFile;
      SourceFile.clear();
      if (SaveText()) {
        // SourceFile already holds the name SaveText obtained, so the page becomes a user page on
        // that file.
        SetWhat(UTP);
        Disp(false);
      } else {
        SourceFile = old;
      }
    }
  } else if (AskBeforeActing("", "Save text from User Text Page file as Project Text")) {
    // CoreText already holds the lines, so only the link is dropped; the file itself stays on
    // disk.
    SetWhat(PTP);
    SourceFile.clear();
    FileNotRead = false;
    Disp(false);
  }
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

void TTextPage::Edit() {
  IsNew = false;
  // The window is a hook that may be unset. An empty file name tells it that this is project text.
  if (PageWindows().EditTextPage) PageWindows().EditTextPage(IsUserPage() ? SourceFile : "", Id());
  Disp(false);
}

void TTextPage::Disp(bool BringToFront) {
  // Nothing is shown while items are loaded or renumbered, nor for an item without an id.
  if (ItemsRenumbering || ProjectLoading || Id() == 0) return;
  if (IsHTML()) {
    DispHTML(BringToFront);
    return;
  }
  if (PageWindows().ShowText) PageWindows().ShowText(*this, BringToFront);
  IsNew = false;
}

void TTextPage::DispHTML(bool BringToFront) {
  if (Id() == 0) return;
  if (PageWindows().ShowHTML) PageWindows().ShowHTML(*this, BringToFront);
  IsNew = false;
}

void TTextPage::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("ItemType", ItemTypeText(fWhat));
  Node.AttributeAdd("UniqueID", UniqueId());
  if (IsUserPage()) {
    const std::string project = ProjectOfPage();
    const std::string folder = FolderOfProject(project);
    // Set again by each PageTextFile call. The trust test below depends on the last one, made for
    // SourceFile itself.
    bool inside = false;
    // Relative as it was read, or where it lies in the project's folder:
    // the project moved with its folder still finds its page.
    const bool asRead = !NamedAs.empty() && std::filesystem::path(NamedAs).is_relative() &&
                        NamedIn == folder && PageTextFile(folder, NamedAs, inside) == SourceFile;
    // For example "notes/a.txt" read in "/p" is written unchanged while the project is still in
    // "/p" and the name still leads to SourceFile. After a save into another folder or a change of
    // file, PageTextFileName works out the name afresh.
    Node.AttributeAdd("SourceFile", asRead ? NamedAs : PageTextFileName(folder, SourceFile));
    // A file of the user's own page, read though outside the project's
    // folder, is not asked about when the project is opened again.
    const std::string file = PageTextFile(folder, SourceFile, inside);
    // A page with FileNotRead is left out, or saving the project would turn the user's No into a
    // kept Yes.
    if (!FileNotRead && !project.empty() && !file.empty() && !inside &&
        RememberedTrust(project, TextFileTrustKey(file)) != TScriptTrust::Trusted)
      RememberTrust(project, TextFileTrustKey(file), true);
  } else {
    Node.AttributeAdd("Lines", CoreText.Count());
    // Attribute names count from 1, so the first line is Line_1; XMLReadFromNode asks for the same
    // prefix.
    for (int i = 0; i < CoreText.Count(); ++i)
      Node.AttributeAdd("Line_" + std::to_string(i + 1), CoreText[i]);
  }
  Node.AttributeAdd("LinkLines", YesNo(LinkLines));
  WritePrintOptions(Node, "PrintPrjOps");
}

void TTextPage::XMLReadFromNode(const TXmlNode& Node) {
  SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
  const std::string title = "Item " + std::to_string(Id()) + ": User text page error";
  if (IsUserPage()) {
    SourceFile = Node.ReadAttributeString("SourceFile", "");
    // Kept exactly as written, before SourceFile is replaced by the resolved path, for
    // XMLSaveToNode to compare with.
    NamedAs = SourceFile;
    FileNotRead = false;
    const std::string where = "item " + std::to_string(Id());
    // A relative name is the project's folder's, never the working folder's.
    const std::string project = ProjectOfPage();
    bool inside = false;
    NamedIn = FolderOfProject(project);
    const std::string file = PageTextFile(NamedIn, SourceFile, inside);
    // An unresolved name stays in SourceFile just long enough to be shown in the fault message
    // below.
    if (!file.empty()) SourceFile = file;
    // What would not be read anyway is not asked about.
    if (!file.empty() && platform::FileExists(file) && Readable(file) && !inside &&
        !OutsideTextFileMayBeRead(project, file, Id())) {
      // SourceFile is kept, so saving the project still names the file although its text was not
      // read.
      FileNotRead = true;
      CoreText.Clear();
      CoreText.Add(kFileNotRead);
    } else if (!file.empty() && platform::FileExists(file)) {
      if (!LoadLines(SourceFile, CoreText))
        ShowReadFault("user text page file unreadable", where,
                      {title,
                       "The file could not be read: it is not a plain text file of at most " +
                           std::to_string(MaxSourceFileBytes >> 20) + " MB, or a read error",
                       SourceFile});
    } else {
      ShowReadFault("user text page file missing", where,
                    {title, "The file does not exist or could not be read", "File: " + SourceFile});
      // With the name gone, ViewText asks the user for a file the next time the page's text is
      // wanted.
      SourceFile.clear();
    }
  } else {
    CoreText.Clear();
    // Only the lines the element holds: its count may be anything.
    std::vector<std::string> mismatch;
    // MaxPageLines limits how many lines are accepted, and disagreements between count and content
    // come back in mismatch.
    for (const std::string& l : ReadNumberedAttributes(Node, "Lines", "Line_", MaxPageLines, mismatch))
      CoreText.Add(l);
    if (!mismatch.empty())
      ShowReadFault(
          "project text line count", "item " + std::to_string(Id()),
          {"Project text read error", "The text's line count disagrees with what it holds: " + mismatch[0],
           "Item " + std::to_string(Id())});
  }
  LinkLines = Node.ReadAttributeString("LinkLines", "") == "Y";
  {
    // Needs a variable of its own: the pointer passed on the next line must stay valid during the
    // call. A missing attribute is passed as null, which keeps it apart from an empty one.
    const std::string ops = Node.ReadAttributeString("PrintPrjOps");
    ReadPrintOptions(Node.HasAttribute("PrintPrjOps") ? ops.c_str() : nullptr, 0, ValidPrtOps());
  }
  IsNew = false;
}

// Both text kinds are built by the same class and told apart by the Kind passed on. Registration
// of the OLE and script pages follows from here, so one call covers all page items.
void RegisterPageItemClasses() {
  for (TItemTypes k : {UTP, PTP})
    RegisterItemClass(k, [](TItemTypes Kind, int xId, int wn, TWinOps wco) -> std::unique_ptr<TBaseItem> {
      return MakeItem<TTextPage>(Kind, xId, wn, wco);
    });
  RegisterOLEPages();
  RegisterScriptPages();
}
