// The user setup names another notes library file that exists: Yes to
// "Overwrite" writes the notes in use into it, No takes its notes at once; a
// file that is not a library is never overwritten.

#include <gtest/gtest.h>

#include "core/setup_logic.h"
#include "pages/std_notes.h"
#include "pages_test_support.h"
#include "platform/compound_file.h"

using namespace pagestest;

namespace {

class NotesSetup : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    InstallNotesSetupHooks();
    // The other library, with a note of its own.
    StdNotesFileName = other;
    LoadNotesLibrary();
    StdNotesList().Add("Theirs");
    StdNotesList().Note(0).Lines.Add("their text");
    ASSERT_TRUE(SaveNotesLibrary());
    // The library in use.
    ResetNotesLibraryState();
    StdNotesFileName = mine;
    LoadNotesLibrary();
    StdNotesList().Add("Mine");
    StdNotesList().Note(0).Lines.Add("my text");
    ASSERT_TRUE(SaveNotesLibrary());
  }
  void TearDown() override {
    RemoveNotesSetupHooks();
    PagesTest::TearDown();
  }
  // The user setup closes with the notes file changed to File.
  void SetupChangesNotesTo(const std::string& File) {
    const TSetupSnapshot before = TakeSetupSnapshot();
    StdNotesFileName = File;
    FollowUpSetupChanges(before);
  }
  static std::vector<std::string> LibraryTitles() {
    std::vector<std::string> t;
    for (int i = 0; i < StdNotesList().Count(); ++i) t.push_back(StdNotesList().Title(i));
    return t;
  }
  const std::string mine = Path("Mine.rfql"), other = Path("Other.rfql");
};

TEST_F(NotesSetup, YesWritesTheNotesInUseIntoTheNamedFile) {
  ui.AnswerBox(platform::mrYes);
  SetupChangesNotesTo(other);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Text, "Overwrite " + other);
  EXPECT_EQ(StdNotesFileName, other);
  // The next library edit reads the file again: it holds the notes in use.
  LoadNotesLibrary();
  EXPECT_EQ(LibraryTitles(), std::vector<std::string>{"Mine"});
  EXPECT_TRUE(NotesLibraryLoaded());
  // The old file is left as it was.
  StdNotesFileName = mine;
  LoadNotesLibrary();
  EXPECT_EQ(LibraryTitles(), std::vector<std::string>{"Mine"});
}

TEST_F(NotesSetup, NoTakesTheNamedFilesNotesAtOnce) {
  ui.AnswerBox(platform::mrNo);
  SetupChangesNotesTo(other);
  EXPECT_EQ(StdNotesFileName, other);
  EXPECT_EQ(LibraryTitles(), std::vector<std::string>{"Theirs"});
  EXPECT_TRUE(NotesLibraryLoaded());
  bool told = false;
  for (const auto& b : ui.boxes)
    told = told || b.Text == "Replacing standard notes with contents of\r" + other;
  EXPECT_TRUE(told);
}

TEST_F(NotesSetup, YesNeverOverwritesAFileThatIsNotALibrary) {
  const std::string text = Path("readme.txt");
  testenv::WriteText(text, "not notes");
  ui.AnswerBox(platform::mrYes);
  SetupChangesNotesTo(text);
  EXPECT_EQ(testenv::ReadText(text), "not notes");
  EXPECT_EQ(StdNotesFileName, mine);
  EXPECT_EQ(LibraryTitles(), std::vector<std::string>{"Mine"});
  bool refused = false, kept = false;
  for (const auto& b : ui.boxes) {
    refused = refused || b.Title == "Library not saved";
    kept = kept || b.Text == mine + " will continue to be used";
  }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(kept);
}

}  // namespace
