/*
 * Tests a library of notes that is edited in memory and kept in a compound file, where a "Titles"
 * stream holds one title per line and the stream named by a note's index holds its lines. The
 * tests share the program's global state: StdNotesFileName says which file is meant, and
 * StdNotesList() holds the notes that loading fills and saving writes out. Loading comes before
 * saving, because a save is refused while the file at the current path has not been read. Some
 * tests write the file's streams or bytes themselves to see what loading makes of them. Failures
 * are checked through the message boxes gathered in ui.boxes and through the file's bytes, which a
 * refused save must leave as they were.
 */
#include "pages/std_notes.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "core/ini_file.h"
#include "pages_test_support.h"
#include "platform/compound_file.h"
#include "support/compound_bytes.h"

using namespace pagestest;

namespace {

class StdNotes : public PagesTest {
protected:
  // Only the path is set and no file is made, so a test that loads at once starts from a missing
  // library.
  void SetUp() override {
    PagesTest::SetUp();
    StdNotesFileName = Path("StdNotes.rfql");
  }

  static platform::TStringList Lines(std::initializer_list<const char*> l) {
    platform::TStringList t;
    for (const char* s : l) t.Add(s);
    return t;
  }

  // Adds to the list directly and not through SetStdNote, which would reflow plain text, so the
  // lines stay exactly as given. Nothing reaches the file until the library is saved.
  static void AddNote(const std::string& title, std::initializer_list<const char*> lines) {
    const int i = StdNotesList().Add(title);
    for (const char* s : lines) StdNotesList().Note(i).Lines.Add(s);
  }

  // A library file written directly, as another program might have left it.
  void WriteLibrary(std::vector<platform::TCompoundEntry> root) {
    // Writes to whatever path StdNotesFileName holds at the time. The list in memory does not
    // change until the next load.
    platform::WriteCompoundFile(StdNotesFileName, root);
  }

  // The data goes in as raw bytes, so the caller supplies line ends and any byte order mark.
  static platform::TCompoundEntry Stream(const std::string& name, const std::string& data) {
    platform::TCompoundEntry e;
    e.Name = name;
    e.Data = data;
    return e;
  }

  // Boxes pile up during a test, so a match may come from an earlier call than the last one.
  bool ErrorShown(const std::string& title) const {
    for (const auto& b : ui.boxes)
      if (b.Title == title) return true;
    return false;
  }
};

TEST_F(StdNotes, LibraryRoundTripsThroughItsCompoundFile) {
  LoadNotesLibrary();  // no file yet: an empty library is made
  ASSERT_EQ(platform::CompoundFileState(StdNotesFileName), platform::TCompoundState::Compound);
  AddNote("Bearing note", {"Bearings to be checked by others.", "  indented line"});
  AddNote("Wind script", {"// wind", "x := 3;", "Output.Add('x');"});
  AddNote("Pound £ and é", {"Cost £12", "café"});
  ASSERT_TRUE(SaveNotesLibrary());

  const auto root = platform::ReadCompoundFile(StdNotesFileName);
  ASSERT_NE(platform::FindEntry(root, "Titles"), nullptr);
  // Every title ends in CR LF, the last one too. Streams are numbered from 0, so the second note
  // is in stream "1".
  EXPECT_EQ(platform::FindEntry(root, "Titles")->Data, "Bearing note\r\nWind script\r\nPound £ and é\r\n");
  EXPECT_EQ(platform::FindEntry(root, "1")->Data, "// wind\r\nx := 3;\r\nOutput.Add('x');\r\n");

  // Drops the state left by the notes added above, so that the checks below rest on what the file
  // holds.
  ResetNotesLibraryState();
  LoadNotesLibrary();
  TNotesList& l = StdNotesList();
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Title(0), "Bearing note");
  EXPECT_EQ(l.Note(0).Lines.Lines(),
            (std::vector<std::string>{"Bearings to be checked by others.", "  indented line"}));
  // No format was set on either note: it follows from the lines, here a Pascal comment and an
  // assignment.
  EXPECT_EQ(l.Note(1).Format(), nfPascal);
  EXPECT_EQ(l.Note(0).Format(), nfText);
  EXPECT_EQ(l.Note(2).Lines[0], "Cost £12");
}

TEST_F(StdNotes, MissingTitlesStreamAndMissingNoteStreams) {
  // The titles decide how many notes there are, so a numbered stream without a title is not a
  // note.
  WriteLibrary({Stream("0", "orphan\r\n")});
  LoadNotesLibrary();
  EXPECT_EQ(StdNotesList().Count(), 0);

  WriteLibrary({Stream("Titles", "One\r\nTwo\r\n"), Stream("0", "first\r\n")});
  LoadNotesLibrary();
  ASSERT_EQ(StdNotesList().Count(), 2);
  EXPECT_EQ(StdNotesList().Note(0).Lines.Lines(), std::vector<std::string>{"first"});
  // A title whose stream is missing still keeps its place, as a note with no lines.
  EXPECT_EQ(StdNotesList().Note(1).Lines.Count(), 0);
}

TEST_F(StdNotes, LinesLoseTrailingBlanksButKeepLeadingOnes) {
  WriteLibrary({Stream("Titles", "T\r\n"), Stream("0", "  lead  \r\ntab\t \r\n")});
  LoadNotesLibrary();
  EXPECT_EQ(StdNotesList().Note(0).Lines.Lines(), (std::vector<std::string>{"  lead", "tab"}));
}

TEST_F(StdNotes, SavingNeverDeletesStreamsAndLoadingIgnoresTheSurplus) {
  LoadNotesLibrary();
  AddNote("A", {"a"});
  AddNote("B", {"b"});
  AddNote("C", {"c"});
  ASSERT_TRUE(SaveNotesLibrary());
  // The higher index goes first, since deleting a note moves the later ones down. A, B, C becomes
  // A, B and then B; the other way round, index 2 would no longer exist for the second call.
  DeleteStdNote(2);
  DeleteStdNote(0);
  ASSERT_TRUE(SaveNotesLibrary());
  const auto root = platform::ReadCompoundFile(StdNotesFileName);
  EXPECT_EQ(platform::FindEntry(root, "2")->Data, "c\r\n");  // left from the first save
  // B has moved from index 1 to 0, so its text now replaces A's in stream "0".
  EXPECT_EQ(platform::FindEntry(root, "0")->Data, "b\r\n");
  LoadNotesLibrary();
  // "Titles" now has one line, so the old stream "2" is not read as a note.
  ASSERT_EQ(StdNotesList().Count(), 1);
  EXPECT_EQ(StdNotesList().Title(0), "B");
}

TEST_F(StdNotes, NotesComeBackInTheEncodingTheyCameIn) {
  // The lengths are given because the text holds zero bytes, at which a plain C string would end.
  // Seven UTF-16 units of two bytes, low byte first, make the 14.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("h\0i\0\r\0\n\0\xE9\0\r\0\n\0", 14);
  // The literal is split after the byte order mark because c, a and f are hex digits and would
  // otherwise be read as part of the \xBF escape.
  const std::string utf8bom =
      "\xEF\xBB\xBF"
      "caf\xC3\xA9\r\n";
  WriteLibrary({Stream("Titles", "Wide\r\nMarked\r\n"), Stream("0", utf16), Stream("1", utf8bom)});
  LoadNotesLibrary();
  // In memory both notes are UTF-8 without a mark: the UTF-16 unit E9 becomes the bytes C3 A9.
  EXPECT_EQ(StdNotesList().Note(0).Lines.Lines(), (std::vector<std::string>{"hi", "\xC3\xA9"}));
  EXPECT_EQ(StdNotesList().Note(1).Lines[0], "caf\xC3\xA9");
  ASSERT_TRUE(SaveNotesLibrary());
  const auto root = platform::ReadCompoundFile(StdNotesFileName);
  // Compares whole streams, so the byte order marks and line ends must come back as well as the
  // text.
  EXPECT_EQ(platform::FindEntry(root, "0")->Data, utf16);
  EXPECT_EQ(platform::FindEntry(root, "1")->Data, utf8bom);
}

TEST_F(StdNotes, StoringAPlainNoteReflowsItsParagraphs) {
  struct Case {
    const char* name;
    std::vector<std::string> in, out;
  };
  // Lines are joined with a space up to an empty line, which stays as the separator, and runs of
  // blanks shrink to one. The last paragraph keeps a trailing space: a, b, empty, c gives "a b",
  // empty, "c ".
  const Case cases[] = {
      {"paragraphs", {"a", "b", "", "c"}, {"a b", "", "c "}},
      {"double blanks", {"one  two    three"}, {"one two three "}},
      {"tagged text unchanged", {"<e>Head", "b", "", "c"}, {"<e>Head", "b", "", "c"}},
  };
  for (const Case& c : cases) {
    platform::TStringList t;
    for (const auto& s : c.in) t.Add(s);
    // Index -1 appends, so the new note is found at Count() - 1.
    SetStdNote(-1, c.name, t);
    const int i = StdNotesList().Count() - 1;
    EXPECT_EQ(StdNotesList().Title(i), c.name);
    EXPECT_EQ(StdNotesList().Note(i).Lines.Lines(), c.out) << c.name;
  }
  // An index in range replaces that note.
  SetStdNote(0, "renamed", Lines({"x"}));
  EXPECT_EQ(StdNotesList().Count(), 3);
  EXPECT_EQ(StdNotesList().Title(0), "renamed");
}

TEST_F(StdNotes, TitlesAreFilledByFormatWithTheirLibraryIndexes) {
  AddNote("text 1", {"plain"});
  AddNote("script", {"x := 1;"});
  AddNote("text 2", {"also plain"});
  struct Case {
    int mask;
    std::vector<std::string> titles;
    std::vector<std::intptr_t> indexes;
  };
  // The mask is a set of bits, 1 for plain text and 2 for scripts, so 3 lists both.
  for (const Case& c : {Case{1, {"text 1", "text 2"}, {0, 2}}, Case{2, {"script"}, {1}},
                        Case{3, {"text 1", "script", "text 2"}, {0, 1, 2}}}) {
    platform::TStringList s;
    FillStdNoteTitles(s, c.mask);
    EXPECT_EQ(s.Lines(), c.titles) << c.mask;
    // Each row carries its library index in the object pointer, as a number and not an address.
    // The row alone would not do: with mask 1, "text 2" is row 1 but note 2.
    for (int i = 0; i < s.Count(); ++i)
      EXPECT_EQ(reinterpret_cast<std::intptr_t>(s.Objects(i)), c.indexes[static_cast<std::size_t>(i)]);
  }
  std::string title;
  platform::TStringList lines;
  GetStdNote(1, title, lines);
  EXPECT_EQ(title, "script");
  EXPECT_EQ(lines.Lines(), std::vector<std::string>{"x := 1;"});
}

TEST_F(StdNotes, AFileThatIsNotALibraryIsNeverReplaced) {
  const std::string mine = "My own notes, not a compound file\n";
  testenv::WriteText(StdNotesFileName, mine);
  LoadNotesLibrary();
  EXPECT_TRUE(ErrorShown("File read error"));
  EXPECT_EQ(StdNotesList().Count(), 0);
  // Gives the list something to save, so the refusal below is not merely the result of an empty
  // list.
  AddNote("new", {"n"});
  EXPECT_FALSE(SaveNotesLibrary());
  EXPECT_TRUE(ErrorShown("Library not saved"));
  EXPECT_EQ(testenv::ReadText(StdNotesFileName), mine);
}

TEST_F(StdNotes, ALibraryThatCouldNotBeReadIsNeverSavedOver) {
  // A damaged library: the compound-file signature, then rubbish.
  const std::string damaged = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, 'x');
  testenv::WriteText(StdNotesFileName, damaged);
  LoadNotesLibrary();
  EXPECT_TRUE(ErrorShown("File read error"));
  EXPECT_FALSE(SaveNotesLibrary());
  EXPECT_EQ(testenv::ReadText(StdNotesFileName), damaged);

  // A good library at another place, switched to without loading it.
  const std::string other = Path("other.rfql");
  // WriteLibrary follows the global path, so the path moves to the new place for the writing and
  // then back again.
  StdNotesFileName = other;
  WriteLibrary({Stream("Titles", "Kept\r\n"), Stream("0", "kept\r\n")});
  const std::string before = testenv::ReadText(other);
  StdNotesFileName = Path("StdNotes.rfql");
  // Reads the damaged file once more, so when the path changes below, the list holds nothing that
  // came from the other library.
  LoadNotesLibrary();
  StdNotesFileName = other;
  EXPECT_FALSE(NotesLibraryLoaded());
  EXPECT_FALSE(SaveNotesLibrary());
  EXPECT_EQ(testenv::ReadText(other), before);
  // Once read, it may be saved.
  LoadNotesLibrary();
  EXPECT_TRUE(SaveNotesLibrary());
}

// A library nested deeper than any real compound file is refused before it
// is read, and each box about it gives that reason, not "could not be opened"
// alone nor "not a standard notes library".
TEST_F(StdNotes, ALibraryNestedDeeperThanAnyRealOneIsToldWithItsReason) {
  // 40 levels is past the limit of 32 that the message names.
  const std::string deep = testcfb::NestedStorages(40);
  testcfb::Write(StdNotesFileName, deep);
  LoadNotesLibrary();
  AddNote("new", {"n"});
  EXPECT_FALSE(SaveNotesLibrary());
  // Saving under an explicit name is refused too when that name is the unreadable file.
  EXPECT_FALSE(SaveNotesLibraryAs(StdNotesFileName));
  EXPECT_EQ(testenv::ReadText(StdNotesFileName), deep);
  const std::string why = "its storages are nested more than 32 deep, deeper than any real compound file";
  // One box each from the load, the save and the save under a name, in that order, so the first is
  // the load's.
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].Title, "File read error");
  EXPECT_EQ(ui.boxes[0].Text, "The library file exists but could not be opened: " + why);
  for (const auto& b : ui.boxes) {
    EXPECT_NE(b.Text.find(why), std::string::npos) << b.Text;
    EXPECT_EQ(b.Text.find("not a standard notes library"), std::string::npos) << b.Text;
  }
}

TEST_F(StdNotes, ALibraryThatCannotBeCreatedIsReported) {
  // Loading makes a missing library file but not a missing folder, so the creation fails and the
  // library does not count as loaded.
  StdNotesFileName = Path("no-such-folder/StdNotes.rfql");
  LoadNotesLibrary();
  EXPECT_TRUE(ErrorShown("File creation error"));
  EXPECT_FALSE(NotesLibraryLoaded());
}

TEST_F(StdNotes, SuppliedScriptsAreImportedOnce) {
  const std::string scripts = AddBackslash(ProgramFolder()) + "Scripts/";
  testenv::WriteText(scripts + "Wind.kqpas", "// wind\r\nx := 1;\r\n");
  testenv::WriteText(scripts + "Snow.kqpas", "// snow\r\n");
  LoadNotesLibrary();
  // Asks the next load to import the scripts. The load clears the flag again, so each import has
  // to be asked for.
  UpdateStdNotes = true;
  LoadNotesLibrary();
  EXPECT_FALSE(UpdateStdNotes);
  ASSERT_EQ(StdNotesList().Count(), 2);
  std::vector<std::string> handled;
  ASSERT_TRUE(inifile::ReadLines(HandledScriptsFileName(), handled));
  ASSERT_EQ(handled.size(), 3u);
  // Script names start at the second line, in upper case and without extension. Snow comes before
  // Wind although its file was written later.
  EXPECT_EQ(handled[1], "SNOW");
  EXPECT_EQ(handled[2], "WIND");

  // Deleted from the library, a handled script is not imported again; a new one is.
  DeleteStdNote(0);
  // The deletion has to be saved because the next load reads the file again; unsaved, both old
  // notes would return and Rain would make three.
  ASSERT_TRUE(SaveNotesLibrary());
  testenv::WriteText(scripts + "Rain.kqpas", "// rain\r\n");
  UpdateStdNotes = true;
  LoadNotesLibrary();
  ASSERT_EQ(StdNotesList().Count(), 2);
  EXPECT_EQ(StdNotesList().Title(1), "Rain");
}

TEST_F(StdNotes, ImportingAMissingFileDoesNothing) {
  ImportNoteFile("gone", Path("gone.txt"));
  EXPECT_EQ(StdNotesList().Count(), 0);
  EXPECT_TRUE(ui.flashes.empty());
  testenv::WriteText(Path("here.txt"), "line 1\nline 2\n");
  ImportNoteFile("here", Path("here.txt"));
  ASSERT_EQ(StdNotesList().Count(), 1);
  // Bare LF line ends are accepted, and the final one does not add an empty third line.
  EXPECT_EQ(StdNotesList().Note(0).Lines.Lines(), (std::vector<std::string>{"line 1", "line 2"}));
}

}  // namespace
