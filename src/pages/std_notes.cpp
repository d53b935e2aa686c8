/*
 * Keeps the user's titled notes in one in-memory list and moves them between that list and a
 * compound file. Loading reads "Titles" first, because the number of titles decides which numbered
 * streams are read next, and both save functions write titles and notes back through
 * SetLibraryStreams. The path in loadedLibrary ties the two directions together: loading sets it
 * only after a complete read, and SaveNotesLibrary refuses to replace an existing library when it
 * does not match. With UpdateStdNotes set, a load ends by importing supplied scripts whose names
 * are not yet in the handled list.
 */
#include "pages/std_notes.h"

#include <algorithm>
#include <cstdint>

#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/message_boxes.h"
#include "core/setup_logic.h"
#include "core/str_utils.h"
#include "model/markup.h"
#include "platform/compound_file.h"
#include "platform/errors.h"
#include "platform/folders.h"

int LibraryLastPage = 0;
int LibraryLastNote = 0;

namespace {

// The library file read (or made) in this run; only it may be saved over.
std::string loadedLibrary;
// Empty until HandledScriptsFileName has settled the path. After that the same path is given until
// ResetNotesLibraryState, even if StdNotesFileName changes.
std::string handledScriptsName;
// How "Titles" was stored when last read, so that a save writes it back in the same form. Each
// note carries its own encoding in TNoteText.
TTextEncoding titlesEncoding = TTextEncoding::Plain;

// Gives UTF-16 units, low byte first, without a byte-order mark. Continuation bytes are masked but
// not verified, and a stray one becomes a unit of its own value.
std::string Utf8ToUtf16Le(const std::string& s) {
  std::string out;
  auto put = [&out](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    int n = 1;
    if (c >= 0xF0 && i + 3 < s.size() + 0) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < s.size()) {
      // For example E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC, which put writes as the bytes AC
      // 20.
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      n = 2;
    }
    i += static_cast<std::size_t>(n);
    if (cp >= 0x10000) {
      // Code points past 0xFFFF need a surrogate pair. 0x1F600 less 0x10000 is 0xF600, whose upper
      // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

std::string NumberName(int i) { return std::to_string(i); }

// Cuts every trailing byte up to the blank, control characters included. The unsigned comparison
// spares the bytes of non-ASCII letters, which would count as negative where char is signed.
std::string TrimRightBlanks(const std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
  return s.substr(0, n);
}

// v must not refer to the lines of L itself, since L is emptied before v is read.
void ToLines(const std::vector<std::string>& v, platform::TStringList& L) {
  L.Clear();
  for (const std::string& s : v) L.Add(s);
}

std::vector<std::string> Titles() {
  std::vector<std::string> t;
  for (int i = 0; i < StdNotesList().Count(); ++i) t.push_back(StdNotesList().Title(i));
  return t;
}

// Why: a refusal's own reason, told after the usual words.
void ReportUnreadable(const std::string& Path, const std::string& Why = "") {
  ShowErrorBox("File read error",
               "The library file exists but could not be opened" + (Why.empty() ? "" : ": " + Why),
               "File: " + Path);
}

}  // namespace

// ---- Text of the streams

std::vector<std::string> DecodeTextBytes(const std::string& Bytes, TTextEncoding* Encoding) {
  std::string text;
  TTextEncoding enc = TTextEncoding::Plain;
  // compare clamps its range to the string, so input shorter than a mark, or empty, simply does
  // not match.
  if (Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    enc = TTextEncoding::Utf8Bom;
    text = Bytes.substr(3);
  } else if (Bytes.compare(0, 2, "\xFF\xFE") == 0) {
    enc = TTextEncoding::Utf16LeBom;
    text = Utf16ToUtf8(Bytes.substr(2), false);
  } else {
    // Both cases are reported as Plain, so a note read as Windows-1252 is held as UTF-8 and goes
    // out as UTF-8 at the next save.
    text = inifile::IsValidUtf8(Bytes) ? Bytes : inifile::Cp1252ToUtf8(Bytes);
  }
  if (Encoding) *Encoding = enc;
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      // Skipping the LF makes CR LF one line end: "a\r\n\r\nb" gives "a", an empty line and "b",
      // not two empty lines.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // Text after the last line end still counts as a line, while a closing line end adds no empty
  // one. Lines written by EncodeTextLines therefore read back in the same number, provided none
  // holds a line end itself.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::string EncodeTextLines(const std::vector<std::string>& Lines, TTextEncoding Encoding) {
  std::string text;
  for (const std::string& l : Lines) text += l + "\r\n";
  switch (Encoding) {
    case TTextEncoding::Utf8Bom:
      return "\xEF\xBB\xBF" + text;
    case TTextEncoding::Utf16LeBom:
      // The mark is added here because Utf8ToUtf16Le writes none.
      return "\xFF\xFE" + Utf8ToUtf16Le(text);
    default:
      return text;
  }
}

// ---- The list

int TNotesList::Add(const std::string& Title) {
  // Each entry owns its note on the heap, so a TNoteText reference stays valid when the vector
  // grows. It ends only when that entry is deleted or the list is cleared or freed.
  entries_.push_back({Title, std::make_unique<TNoteText>()});
  return Count() - 1;
}

// Unlike the at() calls elsewhere this checks nothing: i must be from 0 to Count() - 1.
// DeleteStdNote makes that test for its callers.
void TNotesList::Delete(int i) { entries_.erase(entries_.begin() + i); }

// Whole entries change places, so a title keeps its text and encoding.
void TNotesList::Exchange(int a, int b) {
  std::swap(entries_.at(static_cast<std::size_t>(a)), entries_.at(static_cast<std::size_t>(b)));
}

namespace {
std::unique_ptr<TNotesList>& ListInstance() {
  static std::unique_ptr<TNotesList> list;
  return list;
}
}  // namespace

TNotesList& StdNotesList() {
  // Made on demand, also after FreeNotesLibrary. A reference taken before that call is dangling
  // and must be fetched again.
  if (!ListInstance()) ListInstance() = std::make_unique<TNotesList>();
  return *ListInstance();
}

void FreeNotesLibrary() { ListInstance().reset(); }

// Compares paths, so giving StdNotesFileName another value turns this false until that library is
// loaded or saved.
bool NotesLibraryLoaded() { return !loadedLibrary.empty() && loadedLibrary == StdNotesFileName; }

// StdNotesFileName is left as it is, so the next load goes to the same path unless the caller
// changes it.
void ResetNotesLibraryState() {
  FreeNotesLibrary();
  loadedLibrary.clear();
  handledScriptsName.clear();
  titlesEncoding = TTextEncoding::Plain;
  LibraryLastPage = 0;
  LibraryLastNote = 0;
}

// ---- Load and save

void LoadNotesLibrary() {
  // List and mark are emptied before anything can fail. A load that stops early then leaves no
  // notes of the former library and no permission to save over the file.
  StdNotesList().Clear();
  loadedLibrary.clear();
  if (StdNotesFileName.empty()) StdNotesFileName = AddBackslash(MakerUserDataFolder()) + "StdNotes.rfql";
  const std::string path = StdNotesFileName;
  std::vector<platform::TCompoundEntry> root;
  std::string why;
  switch (platform::CompoundFileState(path, &why)) {
    case platform::TCompoundState::Missing:
      try {
        // The new file holds no streams. The read below finds no "Titles" in it, so the list stays
        // empty but counts as loaded and can be saved.
        platform::WriteCompoundFile(path, {});
      } catch (const std::exception&) {
        ShowErrorBox("File creation error", "The library file does not exist and could not be created",
                     "File: " + path);
        // This and the other early returns skip the script import at the end and leave
        // UpdateStdNotes set for a later load.
        return;
      }
      break;
    case platform::TCompoundState::Compound:
      break;
    case platform::TCompoundState::Refused:
      ReportUnreadable(path, why);
      return;
    default:
      // Someone else's file, or one we cannot read: left as it is.
      ReportUnreadable(path);
      return;
  }
  try {
    root = platform::ReadCompoundFile(path);
    if (const platform::TCompoundEntry* t = platform::FindEntry(root, "Titles"); t && !t->Storage) {
      for (const std::string& title : DecodeTextBytes(t->Data, &titlesEncoding)) StdNotesList().Add(title);
    }
    for (int i = 0; i < StdNotesList().Count(); ++i) {
      TNoteText& note = StdNotesList().Note(i);
      // Stream names are positions: the third title belongs to stream "2". A title whose stream is
      // missing keeps an empty note, so later indexes do not shift.
      if (const platform::TCompoundEntry* s = platform::FindEntry(root, NumberName(i)); s && !s->Storage) {
        for (const std::string& line : DecodeTextBytes(s->Data, &note.Encoding))
          note.Lines.Add(TrimRightBlanks(line));
      }
    }
    // Reached only when every stream was read. After an exception halfway the list may be partial,
    // and the empty mark keeps SaveNotesLibrary from putting it over the full file.
    loadedLibrary = path;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error reading standard note file: ") + e.what(), "File: " + path);
  }
  if (UpdateStdNotes) UpdateLibraryScripts();
}

namespace {
// The titles and every note into a library's streams.
void SetLibraryStreams(std::vector<platform::TCompoundEntry>& Root) {
  // Titles and notes have to be written together, because deleting or exchanging notes changes the
  // positions that name their streams.
  platform::SetStream(Root, "Titles", EncodeTextLines(Titles(), titlesEncoding));
  for (int i = 0; i < StdNotesList().Count(); ++i) {
    const TNoteText& note = StdNotesList().Note(i);
    platform::SetStream(Root, NumberName(i), EncodeTextLines(note.Lines.Lines(), note.Encoding));
  }
}
}  // namespace

bool SaveNotesLibrary() {
  const std::string path = StdNotesFileName;
  std::string why;
  // A missing file passes all three tests below and is written anew from the list.
  const platform::TCompoundState state = platform::CompoundFileState(path, &why);
  if (state == platform::TCompoundState::Refused) {
    ShowErrorBox("Library not saved",
                 "The file at the library's place is refused: " + why +
                     ". It has been left as it is and the notes were not saved",
                 "File: " + path);
    return false;
  }
  if (state == platform::TCompoundState::NotCompound || state == platform::TCompoundState::Unreadable) {
    ShowErrorBox("Library not saved",
                 "The file at the library's place is not a standard notes library. It has been left as it "
                 "is and the notes were not saved",
                 "File: " + path);
    return false;
  }
  if (state == platform::TCompoundState::Compound && !NotesLibraryLoaded()) {
    ShowErrorBox("Library not saved",
                 "The library file could not be read in this session, so saving now would lose the notes in "
                 "it. It has been left as it is",
                 "File: " + path);
    return false;
  }
  std::vector<platform::TCompoundEntry> root;
  // Starting from the file's present entries keeps those that SetLibraryStreams does not write.
  if (state == platform::TCompoundState::Compound) root = platform::ReadCompoundFile(path);
  SetLibraryStreams(root);
  platform::WriteCompoundFile(path, root);
  loadedLibrary = path;
  return true;
}

bool SaveNotesLibraryAs(const std::string& Path) {
  std::string why;
  const platform::TCompoundState state = platform::CompoundFileState(Path, &why);
  if (state == platform::TCompoundState::Refused) {
    ShowErrorBox("Library not saved",
                 "The file is refused: " + why + ". It has been left as it is and the notes were not saved",
                 "File: " + Path);
    return false;
  }
  if (state == platform::TCompoundState::NotCompound || state == platform::TCompoundState::Unreadable) {
    ShowErrorBox("Library not saved",
                 "The file is not a standard notes library. It has been left as it is and the notes were not "
                 "saved",
                 "File: " + Path);
    return false;
  }
  // Having read any library is enough here, whatever its path, since the notes are going to a new
  // place.
  if (loadedLibrary.empty()) {
    ShowErrorBox("Library not saved",
                 "The standard notes could not be read in this session, so there are none to save",
                 "File: " + Path);
    return false;
  }
  // The user agreed to overwrite: nothing of the other library is kept.
  std::vector<platform::TCompoundEntry> root;
  SetLibraryStreams(root);
  try {
    platform::WriteCompoundFile(Path, root);
  } catch (const std::exception& e) {
    ShowErrorBox("Library not saved", std::string("The notes could not be written: ") + e.what(),
                 "File: " + Path);
    return false;
  }
  // Both paths change only after the write has succeeded, so a failure leaves the library at its
  // old place.
  StdNotesFileName = Path;
  loadedLibrary = Path;
  return true;
}

void InstallNotesSetupHooks() {
  SetupHooks.SaveNotesLibraryAs = SaveNotesLibraryAs;
  SetupHooks.LoadNotesLibrary = LoadNotesLibrary;
}

void RemoveNotesSetupHooks() {
  SetupHooks.SaveNotesLibraryAs = nullptr;
  SetupHooks.LoadNotesLibrary = nullptr;
}

// ---- Notes

void FillStdNoteTitles(platform::TStringList& Strings, int Mask) {
  // The format's number selects the bit to test. The index is stored in the pointer itself, as
  // titles may repeat and cannot identify a note.
  TNotesList& list = StdNotesList();
  for (int i = 0; i < list.Count(); ++i)
    if (Mask & (1 << static_cast<int>(list.Note(i).Format())))
      Strings.AddObject(list.Title(i), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
}

// Index must be valid: at() throws std::out_of_range otherwise, where SetStdNote would append and
// DeleteStdNote would do nothing.
void GetStdNote(int Index, std::string& Title, platform::TStringList& Lines) {
  TNotesList& list = StdNotesList();
  Title = list.Title(Index);
  ToLines(list.Note(Index).Lines.Lines(), Lines);
}

void SetStdNote(int Index, const std::string& Title, const platform::TStringList& Text) {
  TNotesList& list = StdNotesList();
  if (Index < 0 || Index >= list.Count()) Index = list.Add("");
  // A copy, so Text may even be the list of the note being set.
  std::vector<std::string> lines = Text.Lines();
  if (!LinesHaveMarkupTags(&Text)) {
    std::string t;
    for (const std::string& l : lines) t += l + "\r\n";
    t = ReplaceAll("  ", " ", t);
    t = ReplaceAll("  ", " ", t);
    // The placeholder saves paragraph breaks while single breaks become blanks. Lines "a", "b",
    // "", "c" become "a b", an empty line and "c " with a blank at its end, which the next load
    // trims.
    t = ReplaceAll("\r\n\r\n", "\x01", t);
    t = ReplaceAll("\r\n", " ", t);
    t = ReplaceAll("\x01", "\r\n\r\n", t);
    lines = DecodeTextBytes(t);
  }
  list.SetTitle(Index, Title);
  ToLines(lines, list.Note(Index).Lines);
}

// Later notes move down by one, so indexes handed out by FillStdNoteTitles before this are out of
// date.
void DeleteStdNote(int Index) {
  if (Index >= 0 && Index < StdNotesList().Count()) StdNotesList().Delete(Index);
}

void ImportNoteFile(const std::string& Title, const std::string& FileName) {
  if (!platform::FileExists(FileName)) return;
  ShowFlashMessage("Importing standard note from", "file " + FileName);
  std::vector<std::string> lines;
  bool bom = false;
  if (!inifile::ReadLines(FileName, lines, nullptr, &bom)) return;
  // Added only after the file was read, so a failed read leaves no empty note behind.
  const int i = StdNotesList().Add(Title);
  ToLines(lines, StdNotesList().Note(i).Lines);
  if (bom) StdNotesList().Note(i).Encoding = TTextEncoding::Utf8Bom;
}

// ---- Supplied scripts

std::string HandledScriptsFileName() {
  if (!handledScriptsName.empty()) return handledScriptsName;
  // Also changes the library's own path: when its file is missing, the program goes back to the
  // default place.
  if (!platform::FileExists(StdNotesFileName))
    StdNotesFileName = AddBackslash(MakerUserDataFolder()) + "StdNotes.rfql";
  handledScriptsName = StdNotesFileName + ".HandledScripts.txt";
  if (!platform::FileExists(handledScriptsName)) {
    std::vector<std::string> names;
    const std::string common = AddBackslash(MakerCommonDataFolder()) + "Lintora/JxHandledScriptsList.txt";
    std::vector<std::string> lines;
    if (platform::FileExists(common) && inifile::ReadLines(common, lines))
      for (const std::string& l : lines) names.push_back(UpperCase(FileNameNoExt(l)));
    // This line also keeps a new list from being empty when there is no common list to start from.
    names.push_back("- Corvane Rf/Ql/Jx handled script files created " + TodayText() + " " + TimeHHMMSS());
    // unique drops only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    inifile::WriteLines(handledScriptsName, names, true);
  }
  return handledScriptsName;
}

void UpdateLibraryScripts() {
  // Cleared before the work, so a failure is not repeated by every later load.
  UpdateStdNotes = false;
  ShowFlashMessage("Updating Library scripts");
  try {
    std::vector<std::string> handled;
    const std::string hfn = HandledScriptsFileName();
    if (platform::FileExists(hfn)) inifile::ReadLines(hfn, handled);
    // Brought to the same form as the names compared below: upper case, without extension.
    for (std::string& h : handled) h = UpperCase(FileNameNoExt(h));
    inifile::WriteLines(hfn, handled, true);
    platform::TStringList files;
    ListFiles(AddBackslash(ProgramFolder()) + "Scripts", "*.kqpas", files, 1);
    std::vector<std::string> fresh;
    // Runs backwards because Delete moves the later files down, which would make a forward loop
    // skip one.
    for (int i = files.Count() - 1; i >= 0; --i) {
      const std::string n = UpperCase(FileNameNoExt(files[i]));
      // New names join handled within this loop, so of two files with the same base name only the
      // first one met, the later in the list, is imported.
      const bool known =
          std::any_of(handled.begin(), handled.end(), [&n](const std::string& h) { return SameText(h, n); });
      if (known)
        files.Delete(i);
      else
        handled.push_back(n);
    }
    std::sort(handled.begin(), handled.end());
    handled.erase(std::unique(handled.begin(), handled.end()), handled.end());
    inifile::WriteLines(hfn, handled, true);
    if (files.Count() > 0) {
      // files now holds only scripts not handled before. The title is the file name without its
      // extension, in its own case.
      for (int i = 0; i < files.Count(); ++i) ImportNoteFile(FileNameNoExt(files[i]), files[i]);
      SaveNotesLibrary();
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error importing supplied standard note file(s): ") + e.what(),
                 "File: " + StdNotesFileName);
  }
}
