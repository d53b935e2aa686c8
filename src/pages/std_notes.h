#pragma once
// The standard notes library: the user's titled notes and scripts that every
// item editor offers. In memory one program-wide list (StdNotesList); on disk
// one compound file (StdNotesFileName, "StdNotes.rfql") whose root holds the
// stream "Titles" (one title a line) and one stream per note named by its
// index in decimal. Streams are text with CR LF line ends.
//
// A library file that exists but could not be read in this run is never
// saved over, and a file that is not a compound file is never replaced: the
// user's notes in it would be lost. Both are kept and the user is told.

#include <memory>
#include <string>
#include <vector>

#include "core/str_utils.h"
#include "platform/string_list.h"

// How a stream's text was stored; a note is written back the way it came.
enum class TTextEncoding { Plain, Utf8Bom, Utf16LeBom };

// Stream bytes as lines: a byte-order mark is honoured, text that is not
// valid UTF-8 is read as Windows-1252. Line ends CR LF, LF or CR.
std::vector<std::string> DecodeTextBytes(const std::string& Bytes, TTextEncoding* Encoding = nullptr);
// Lines as stream bytes, each line ended by CR LF.
std::string EncodeTextLines(const std::vector<std::string>& Lines, TTextEncoding Encoding);

// The lines of one note. Its kind follows from its content alone.
struct TNoteText {
  platform::TStringList Lines;
  TTextEncoding Encoding = TTextEncoding::Plain;
  int TextIdx = 0;
  TNoteFormat Format() const { return IsScriptText(&Lines) ? nfPascal : nfText; }
};

// Titles with their notes, addressed by index; titles need not be unique.
class TNotesList {
public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Title(int i) const { return entries_.at(static_cast<std::size_t>(i)).Title; }
  void SetTitle(int i, const std::string& T) { entries_.at(static_cast<std::size_t>(i)).Title = T; }
  TNoteText& Note(int i) { return *entries_.at(static_cast<std::size_t>(i)).Note; }
  int Add(const std::string& Title);
  void Delete(int i);
  void Exchange(int a, int b);
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    std::string Title;
    std::unique_ptr<TNoteText> Note;
  };
  std::vector<Entry> entries_;
};

TNotesList& StdNotesList();
void FreeNotesLibrary();

// Fills StdNotesList from the library file (creating an empty library when
// there is none), then imports the supplied scripts when UpdateStdNotes is set.
void LoadNotesLibrary();
// Writes StdNotesList to the library file. False, after telling the user,
// when the file was not read in this run or is not a compound file (it is
// left as it is); a write failure is raised (platform::EFileError).
bool SaveNotesLibrary();
// True when the library at StdNotesFileName was read (or made) in this run
// and may be saved.
bool NotesLibraryLoaded();
// Writes the notes in memory to Path in place of what a library there holds,
// and the library lives there from now on. False, after telling the user, when
// Path is a file that is not a notes library or no library was read in this
// run (the notes in memory would not be the user's); a write failure is told
// too.
bool SaveNotesLibraryAs(const std::string& Path);
// The user setup's way to the library: saving it to a new place and loading it.
void InstallNotesSetupHooks();
void RemoveNotesSetupHooks();

// Appends the title of every note whose format has its bit in Mask (1 text
// notes, 2 scripts, 3 both), each with the note's library index as object.
void FillStdNoteTitles(platform::TStringList& Strings, int Mask);
void GetStdNote(int Index, std::string& Title, platform::TStringList& Lines);
// Index below 0 or past the last note appends. A text without mark-up tags is
// reflowed: paragraphs stay, line breaks within them become blanks.
void SetStdNote(int Index, const std::string& Title, const platform::TStringList& Text);
void DeleteStdNote(int Index);
// Appends a note read from the file; a missing file is skipped in silence.
void ImportNoteFile(const std::string& Title, const std::string& FileName);

// The handled-scripts list beside the library (made on first use, fixed for the run).
std::string HandledScriptsFileName();
// Imports the supplied scripts not yet handled (a step of LoadNotesLibrary).
void UpdateLibraryScripts();

// The page and note the library dialog showed when it last closed.
extern int LibraryLastPage;
extern int LibraryLastNote;

// Back to the state at program start (tests).
void ResetNotesLibraryState();
