/*
 * Checks INI reading, writing and file location against real files on disk. A test writes exact
 * bytes with WriteAll, drives an INI object or the location functions, then compares the raw
 * bytes, the inode or the values a second object reads back. TMemIniFile works on an image in
 * memory that reaches the disk at UpdateFile, while TNxaIniFile also writes when it is destroyed,
 * provided its changed flag is set. For that reason many tests put the object in an inner block
 * and look at the file after the closing brace. The location tests add two process-wide settings,
 * the administrator check and the stored paths, which have to be reset after each test.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/test_env.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "core/files.h"
#include "core/ini_locations.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/user_interaction.h"
#include "platform/user_store.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns, so line endings can be compared exactly. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parent folders are made first because an ofstream creates none. The temporary stream closes at
// the end of the statement, so the text is in the file before the caller opens it.
void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Tells a replaced file from one left alone: a save that renames a new file into place changes the
// number. A path that cannot be examined gives 0.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A private home: every XDG location and the program folder point into a
// temporary folder, which goes with everything in it at the end.
struct TempHome : testenv::TempHome {
  TempHome() : testenv::TempHome(ResetFolderCaches) {}
};

// GoogleTest builds a new fixture for each test, so files and recorded message boxes do not carry
// over from one test to the next.
class IniFileTest : public ::testing::Test {
protected:
  std::string Path(const std::string& name) { return home.root + "/" + name; }
  TempHome home;
  platform::ScriptedInteraction ui;
};

}  // namespace

// ---------------------------------------------------------------- reading

TEST_F(IniFileTest, MissingFileGivesAnEmptyImageAndEveryDefault) {
  TMemIniFile ini(Path("absent.ini"));
  EXPECT_FALSE(ini.FileFound());
  EXPECT_FALSE(ini.SectionExists("Lintora"));
  EXPECT_EQ(ini.ReadString("Lintora", "Key", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("Lintora", "Key", 42), 42);
  EXPECT_TRUE(ini.ReadBool("Lintora", "Key", true));
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndSurroundingBlanksGo) {
  // The line is split at its first equals sign, so Formula keeps "a=b" as its value. The accented
  // section shows that case folding goes beyond ASCII, and ReadSections returns names in file
  // order with the file's own spelling.
  WriteAll(Path("a.ini"),
           "[Lintora]\n  PRJ Extn =  zvb;nxpl  \nKey=first\nkey=second\nFormula=a=b\n[ÉTÉ]\nÀ=1\n");
  TMemIniFile ini(Path("a.ini"));
  EXPECT_TRUE(ini.SectionExists("lintora"));
  EXPECT_EQ(ini.ReadString("LINTORA", "prj extn", ""), "zvb;nxpl");
  EXPECT_EQ(ini.ReadString("Lintora", "KEY", ""), "first");  // the first of two wins
  EXPECT_EQ(ini.ReadString("Lintora", "Formula", ""), "a=b");
  EXPECT_EQ(ini.ReadString("été", "à", ""), "1");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Lintora", "ÉTÉ"}));
}

TEST_F(IniFileTest, NumbersAndFlagsReadLikeTheProgramWroteThem) {
  // Hexadecimal is accepted with $ or 0x and fills 32 bits, so $FFFFFFFF reads as -1. Trailing
  // letters, an empty value and a decimal too big for an int all give the default.
  WriteAll(Path("n.ini"),
           "[S]\nDec=-16777201\nHex=$FF\nHexC=0x10\nAll=$FFFFFFFF\nBad=12abc\nEmpty=\nHuge=99999999999\n"
           "B1=1\nB0=0\nB7=7\nBt=true\nBn=No\nBx=maybe\n");
  TMemIniFile ini(Path("n.ini"));
  struct Case {
    const char* key;
    int expected;
  };
  // The default -7 matches no number in the file, so getting it back proves that the text was
  // rejected.
  for (const Case& c : {Case{"Dec", -16777201}, Case{"Hex", 255}, Case{"HexC", 16}, Case{"All", -1},
                        Case{"Bad", -7}, Case{"Empty", -7}, Case{"Huge", -7}, Case{"Missing", -7}})
    EXPECT_EQ(ini.ReadInteger("S", c.key, -7), c.expected) << c.key;
  // Each readable flag is asked for with the opposite default, so a silent fallback would fail.
  // The unreadable "maybe" is asked for with both defaults and must return each of them.
  EXPECT_TRUE(ini.ReadBool("S", "B1", false));
  EXPECT_FALSE(ini.ReadBool("S", "B0", true));
  EXPECT_TRUE(ini.ReadBool("S", "B7", false));
  EXPECT_TRUE(ini.ReadBool("S", "Bt", false));
  EXPECT_FALSE(ini.ReadBool("S", "Bn", true));
  EXPECT_TRUE(ini.ReadBool("S", "Bx", true));
  EXPECT_FALSE(ini.ReadBool("S", "Bx", false));
}

TEST_F(IniFileTest, LegacyFilesAreReadAsWindows1252AndUtf8MarksAreHonoured) {
  TMemIniFile legacy(std::string(LINTORA_TEST_FIXTURES) + "/config/legacy_cp1252.ini");
  EXPECT_EQ(legacy.ReadString("Lintora", "Initials", ""), "Rém");
  // The euro sign is a single byte in Windows-1252 but has no place in Latin-1, so this value
  // tells the two encodings apart.
  EXPECT_EQ(legacy.ReadString("Lintora", "Project Field 2", ""), "Café € bill");

  WriteAll(Path("bom.ini"), "\xEF\xBB\xBF[Lintora]\nInitials=Zoë\n");
  TMemIniFile bom(Path("bom.ini"));
  EXPECT_EQ(bom.ReadString("Lintora", "Initials", ""), "Zoë");

  // UTF-16 little-endian with its mark, as some editors save.
  std::string utf16 = "\xFF\xFE";
  // An ASCII character in little-endian UTF-16 is its own byte followed by a zero byte, so 'K'
  // becomes 4B 00. The zero is appended as a char because a C string literal would end at it.
  for (char c : std::string("[S]\r\nK=v\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  WriteAll(Path("u16.ini"), utf16);
  TMemIniFile u16(Path("u16.ini"));
  EXPECT_EQ(u16.ReadString("S", "K", ""), "v");
}

// ---------------------------------------------------------------- writing

TEST_F(IniFileTest, WritingKeepsCommentsUnknownSectionsAndLineEndings) {
  const std::string original =
      "; shared by the office\r\n[Lintora]\r\n; colours\r\nColour 21=1\r\nOdd line without equals\r\n\r\n"
      "[Other program]\r\nX = 1\r\n";
  WriteAll(Path("keep.ini"), original);
  TMemIniFile ini(Path("keep.ini"));
  // The section is found despite its different case and the value changes on its own line. Colour
  // 22 then goes straight after the last key line, ahead of the odd line, and the new section is
  // set off by a blank line. "X = 1" keeps its blanks because nobody wrote to it.
  ini.WriteString("lintora", "Colour 21", "2");
  ini.WriteString("Lintora", "Colour 22", "3");
  ini.WriteInteger("New section", "N", -4);
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(Path("keep.ini")),
            "; shared by the office\r\n[Lintora]\r\n; colours\r\nColour 21=2\r\nColour 22=3\r\n"
            "Odd line without equals\r\n\r\n[Other program]\r\nX = 1\r\n\r\n[New section]\r\nN=-4\r\n");
}

TEST_F(IniFileTest, CarriageReturnsAtLineEndsAreDroppedOnceAndForAll) {
  // The line endings are those of the first line; any carriage returns left
  // at the end of a line are line-end debris, not part of it.
  const struct {
    const char* file;
    const char* written;
  } cases[] = {
      {"[S]\nA=1\r\r\r\nB=2\r\n; c\r\r", "[S]\nA=1\nB=2\n; c\n"},
      {"[S]\r\nA=1\r\r\r\nB=2\n", "[S]\r\nA=1\r\nB=2\r\n"},
      {"[S]\nFont=Verda\r\r\r\r\r\r\r\r", "[S]\nFont=Verda\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAll(Path("cr.ini"), c.file);
    {
      TMemIniFile ini(Path("cr.ini"));
      // UpdateFile writes even though no value changed, which is what normalises the endings. In
      // the first case the first line ends in a bare LF, so B=2 loses its CR, and the unfinished
      // last line gains an LF.
      ini.UpdateFile();
    }
    EXPECT_EQ(ReadAll(Path("cr.ini")), c.written);
    // Written again, nothing changes.
    {
      TMemIniFile ini(Path("cr.ini"));
      ini.UpdateFile();
    }
    EXPECT_EQ(ReadAll(Path("cr.ini")), c.written);
  }
}

TEST_F(IniFileTest, DeleteAndEraseTouchOnlyWhatTheyName) {
  WriteAll(Path("d.ini"), "[A]\nx=1\ny=2\n[B]\nx=3\n");
  TMemIniFile ini(Path("d.ini"));
  // Both calls use the other letter case. Removing x from A must leave the x in B alone until that
  // section is erased, and Text shows the image without a save.
  ini.DeleteKey("a", "X");
  ini.EraseSection("b");
  EXPECT_FALSE(ini.ValueExists("A", "x"));
  EXPECT_TRUE(ini.ValueExists("A", "y"));
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_EQ(ini.Text(), "[A]\ny=2\n");
}

TEST_F(IniFileTest, AValueCannotBreakTheFileIntoTwoEntries) {
  TMemIniFile ini(Path("v.ini"));
  // The line break is turned into a blank, giving the single value "one Injected=1". Both the
  // image and the file read back are checked, since a raw break would only become a second entry
  // on reloading.
  ini.WriteString("S", "K", "one\nInjected=1");
  EXPECT_FALSE(ini.ValueExists("S", "Injected"));
  ini.UpdateFile();
  TMemIniFile back(Path("v.ini"));
  EXPECT_FALSE(back.ValueExists("S", "Injected"));
  EXPECT_EQ(back.ReadString("S", "K", ""), "one Injected=1");
}

TEST_F(IniFileTest, UpdateFileReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  WriteAll(Path("w/a.ini"), "[S]\nK=old\n");
  ::chmod(Path("w/a.ini").c_str(), 0640);
  ino_t before = Inode(Path("w/a.ini"));
  TMemIniFile ini(Path("w/a.ini"));
  ini.WriteString("S", "K", "new");
  ini.UpdateFile();
  EXPECT_NE(Inode(Path("w/a.ini")), before);  // renamed into place, not rewritten in place
  EXPECT_EQ(ReadAll(Path("w/a.ini")), "[S]\nK=new\n");
  struct stat st {};
  ::stat(Path("w/a.ini").c_str(), &st);
  // A newly created file would take its mode from the umask, so 0640 survives only if it is
  // carried over to the replacement.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The folder w holds nothing but this file, so a count of 2 would mean a leftover temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("w")), fs::directory_iterator{}), 1);
}

// Renaming onto the link itself would turn it into a plain file and leave the shared one stale, so
// the save has to go to the link's target.
TEST_F(IniFileTest, UpdateFileFollowsALinkToTheSharedFile) {
  WriteAll(Path("shared/office.ini"), "[S]\nK=1\n");
  fs::create_symlink(Path("shared/office.ini"), Path("link.ini"));
  TMemIniFile ini(Path("link.ini"));
  ini.WriteString("S", "K", "2");
  ini.UpdateFile();
  EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
  EXPECT_EQ(ReadAll(Path("shared/office.ini")), "[S]\nK=2\n");
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesAndTheOldOneStays) {
  // Opening and changing an INI under a missing folder is allowed; the error comes at UpdateFile,
  // which does not create the folder.
  TMemIniFile nowhere(Path("no/such/folder/a.ini"));
  nowhere.WriteString("S", "K", "v");
  EXPECT_THROW(nowhere.UpdateFile(), platform::EFileError);
  EXPECT_FALSE(fs::exists(Path("no")));

  // Root ignores the permission bits, so the rest could not fail as expected. The skip leaves the
  // test here, after the first half has run.
  if (::geteuid() == 0) GTEST_SKIP() << "an administrator may write read-only files";
  WriteAll(Path("ro.ini"), "[S]\nK=old\n");
  ::chmod(Path("ro.ini").c_str(), 0444);
  TMemIniFile ro(Path("ro.ini"));
  ro.WriteString("S", "K", "new");
  // The folder is writable, so a rename alone would succeed in spite of mode 0444. The refusal has
  // to come from the permissions of the file itself.
  EXPECT_THROW(ro.UpdateFile(), platform::EFileError);
  EXPECT_EQ(ReadAll(Path("ro.ini")), "[S]\nK=old\n");
}

// ---------------------------------------------------------------- TNxaIniFile

TEST_F(IniFileTest, OnlyTheSaveOperationsMakeTheFileBeWritten) {
  WriteAll(Path("s.ini"), "[S]\nK=1\n");
  {
    // WriteString and DeleteKey leave the flag clear, so the closing brace discards the edits and
    // K=1 stays on disk.
    TNxaIniFile ini(Path("s.ini"));
    ini.WriteString("S", "K", "2");  // changes the image only
    ini.DeleteKey("S", "K");
    EXPECT_FALSE(ini.DataChanged());
  }
  EXPECT_EQ(ReadAll(Path("s.ini")), "[S]\nK=1\n");
  {
    TNxaIniFile ini(Path("s.ini"));
    // An empty key sets the flag but adds no line, as the expected text below shows. An empty
    // value is different: E is kept as "E=".
    ini.SaveString("S", "", "ignored");  // no key: only the flag
    EXPECT_TRUE(ini.DataChanged());
    ini.SaveBool("S", "B", true);
    ini.SaveInteger("S", "I", -3);
    ini.SaveString("S", "E", "");
  }
  EXPECT_EQ(ReadAll(Path("s.ini")), "[S]\nK=1\nB=1\nI=-3\nE=\n");

  TNxaIniFile ini(Path("s.ini"));
  ini.SaveBool("S", "B", false);
  ini.UpdateFile();
  // A successful UpdateFile clears the flag, so the destructor has no pending change to save.
  EXPECT_FALSE(ini.DataChanged());
  EXPECT_EQ(TMemIniFile(Path("s.ini")).ReadString("S", "B", ""), "0");
}

TEST_F(IniFileTest, FreeRaisesAWriteFailureThatTheDestructorCanOnlyShow) {
  {
    TNxaIniFile ini(Path("missing/dir/a.ini"));
    ini.SaveString("S", "K", "v");
    // Free passes the write error on to its caller, and the destructor that runs at the closing
    // brace must not report the same failure again.
    EXPECT_THROW(ini.Free(), platform::EFileError);
  }
  EXPECT_TRUE(ui.boxes.empty());  // Free already said it; the destructor stays quiet
  {
    // Here only the destructor tries to save. An exception leaving a destructor would end the
    // program, so the failure appears as a message box instead.
    TNxaIniFile ini(Path("missing/dir/b.ini"));
    ini.SaveString("S", "K", "v");
  }
  // ASSERT rather than EXPECT, because the next line indexes the first box and must not run when
  // there is none.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + Path("missing/dir/b.ini"));
}

TEST_F(IniFileTest, CopyIniValuesAddsOnlyWhatIsMissing) {
  WriteAll(Path("old.ini"), "[Lintora]\nA=old a\nB=old b\n=nameless\n[Users]\nJS=1/1/2020\n");
  WriteAll(Path("new.ini"), "[Lintora]\nB=new b\n");
  {
    TNxaIniFile ini(Path("new.ini"));
    // The two copied entries are A and JS. B already has a value and keeps it, and the nameless
    // line is neither copied nor counted.
    EXPECT_EQ(ini.CopyIniValues(Path("old.ini")), 2);
  }
  TMemIniFile result(Path("new.ini"));
  EXPECT_EQ(result.ReadString("Lintora", "A", ""), "old a");
  EXPECT_EQ(result.ReadString("Lintora", "B", ""), "new b");
  EXPECT_EQ(result.ReadString("Users", "JS", ""), "1/1/2020");
  EXPECT_FALSE(result.ValueExists("Lintora", ""));

  // Nothing left to copy: 0, and the file is still rewritten.
  ino_t before = Inode(Path("new.ini"));
  {
    TNxaIniFile ini(Path("new.ini"));
    EXPECT_EQ(ini.CopyIniValues(Path("old.ini")), 0);
    EXPECT_TRUE(ini.DataChanged());
  }
  EXPECT_NE(Inode(Path("new.ini")), before);

  // No source: 0 and no write.
  before = Inode(Path("new.ini"));
  {
    TNxaIniFile ini(Path("new.ini"));
    EXPECT_EQ(ini.CopyIniValues(Path("nothing.ini")), 0);
    EXPECT_FALSE(ini.DataChanged());
  }
  EXPECT_EQ(Inode(Path("new.ini")), before);
}

TEST_F(IniFileTest, RemoveBlankKeyLinesRemovesEntriesWithoutAKey) {
  // Blanks before the equals sign still count as no key, so two lines go. "X==y" stays, being key
  // X with the value "=y".
  WriteAll(Path("r.ini"), "[S]\n=lost value\nK=1\n   =another\nX==y\n");
  EXPECT_EQ(RemoveBlankKeyLines(Path("r.ini")), 2);
  EXPECT_EQ(ReadAll(Path("r.ini")), "[S]\nK=1\nX==y\n");

  ino_t before = Inode(Path("r.ini"));
  EXPECT_EQ(RemoveBlankKeyLines(Path("r.ini")), 0);
  EXPECT_EQ(Inode(Path("r.ini")), before);  // not rewritten
  EXPECT_EQ(RemoveBlankKeyLines(Path("absent.ini")), 0);
}

// ---------------------------------------------------------------- locations

class IniLocationTest : public IniFileTest {
protected:
  IniLocationTest() {
    // The lambda reads the field at each call, so a test can change admin halfway through and the
    // next check sees it.
    SetIniAdminCheck([this] { return admin; });
  }
  ~IniLocationTest() override {
    // The check outlives the fixture and holds its address, so it must be removed before the
    // object is gone. Clearing the paths stops the next test from inheriting them.
    SetIniAdminCheck(nullptr);
    SetIniPaths("", "");
  }
  std::string MachineKey(const std::string& family) {
    return home.root + "/etc/xdg/" + family + "/registry.ini";
  }
  std::string UserKey(const std::string& family) {
    return home.root + "/home/.config/" + family + "/registry.ini";
  }
  std::string MasterDefault() { return home.root + "/usr/share/Corvane/Nxa_Apps.ini"; }
  std::string UserDefault() { return home.root + "/home/.local/share/Corvane/Nxa_Apps.ini"; }
  // Reads the key file directly instead of through the code under test. The match is exact in case
  // and blanks after the equals sign are kept, so an untouched value can be told from a rewritten
  // one; "<absent>" differs from an empty value.
  std::string Value(const std::string& keyFile, const std::string& name) {
    std::ifstream in(keyFile);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    return "<absent>";
  }
  // False by default, so a test that needs administrator rights must set it before the call
  // concerned.
  bool admin = false;
};

TEST_F(IniLocationTest, WithoutStoredValuesBothFilesLieInTheMakersFolders) {
  LocateIniFiles();
  EXPECT_EQ(MasterIniPath(), MasterDefault());
  EXPECT_EQ(UserIniPath(), UserDefault());
  EXPECT_TRUE(fs::is_directory(home.root + "/usr/share/Corvane"));
  EXPECT_TRUE(fs::is_directory(home.root + "/home/.local/share/Corvane"));
  EXPECT_EQ(MasterIniFamily(), "");
  EXPECT_FALSE(fs::exists(MachineKey("Corvane")));  // a key is not created to write back

  // An administrator's run writes both values back into keys that exist.
  WriteAll(MachineKey("Corvane"), "");
  // An empty file is enough for a key to exist, and that is all the write-back requires.
  WriteAll(UserKey("Corvane"), "");
  admin = true;
  LocateIniFiles();
  EXPECT_EQ(Value(MachineKey("Corvane"), "AppsMasterINIFile"), MasterDefault());
  EXPECT_EQ(Value(UserKey("Corvane"), "AppsINIFile"), UserDefault());
}

TEST_F(IniLocationTest, ABareNameIsNotUsedAndOnlyTheMachineValueIsRewritten) {
  // A name without a folder falls back to the default path. The machine value is replaced by that
  // path, while the user value keeps even its surrounding blanks. The family is still reported,
  // because its key was found.
  WriteAll(MachineKey("Corvane"), "AppsMasterINIFile=office.ini\n");
  WriteAll(UserKey("Corvane"), "AppsINIFile= mine.ini \n");
  admin = true;
  LocateIniFiles();
  EXPECT_EQ(MasterIniPath(), MasterDefault());
  EXPECT_EQ(UserIniPath(), UserDefault());
  EXPECT_EQ(MasterIniFamily(), "Corvane");
  EXPECT_EQ(Value(MachineKey("Corvane"), "AppsMasterINIFile"), MasterDefault());
  EXPECT_EQ(Value(UserKey("Corvane"), "AppsINIFile"), " mine.ini ");
}

TEST_F(IniLocationTest, ValuesNamingOneFileMakeASingleFileSetup) {
  const std::string shared = home.root + "/srv/office/Nxa_Apps.ini";
  WriteAll(MachineKey("Nxa"), "AppsMasterINIFile=" + shared + "\n");
  WriteAll(UserKey("Nxa"), "AppsINIFile=" + shared + "\n");
  // This runs without administrator rights: using stored paths and making their folder does not
  // need them.
  LocateIniFiles();
  EXPECT_EQ(MasterIniPath(), shared);
  EXPECT_EQ(UserIniPath(), MasterIniPath());
  EXPECT_TRUE(fs::is_directory(home.root + "/srv/office"));  // the named folder is made
  EXPECT_EQ(MasterIniFamily(), "Nxa");
  EXPECT_EQ(UserIniFamily(), "Nxa");
}

TEST_F(IniLocationTest, TheFamilyKeyNamesTheMasterFamilyEvenWithoutAValue) {
  // Both keys exist but hold neither path. That is enough to name the master family, whereas the
  // user family stays empty until its own value is present.
  WriteAll(MachineKey("Nxa"), "Other=1\n");
  WriteAll(UserKey("Nxa"), "Other=1\n");
  LocateIniFiles();
  EXPECT_EQ(MasterIniFamily(), "Nxa");
  EXPECT_EQ(UserIniFamily(), "");
}

TEST_F(IniLocationTest, ChangingTheMasterFileNeedsAnAdministrator) {
  LocateIniFiles();
  WriteAll(MasterIniPath(), "[Lintora]\nSetupLog=/x.log\n");

  // The comparison trims blanks, ignores case and comes before the rights check, so a user without
  // rights gets no message when nothing would change.
  SetMasterIniFile("  " + UpperCase(MasterIniPath()) + " ");  // the same file in other letters
  EXPECT_TRUE(ui.boxes.empty());

  SetMasterIniFile(home.root + "/srv/new.ini");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Master INI file name could not be changed to " + home.root +
                                  "/srv/new.ini: You need Administrator privileges to do this");
  EXPECT_EQ(MasterIniPath(), MasterDefault());

  admin = true;
  SetMasterIniFile(home.root + "/srv/new.ini");
  EXPECT_EQ(MasterIniPath(), home.root + "/srv/new.ini");
  // The test never creates this key, so SetMasterIniFile must have made it, unlike LocateIniFiles,
  // which writes back only to existing keys. The old file's SetupLog is carried into the new file
  // as well.
  EXPECT_EQ(Value(MachineKey("Corvane"), "AppsMasterINIFile"), home.root + "/srv/new.ini");
  EXPECT_EQ(TMemIniFile(MasterIniPath()).ReadString("Lintora", "SetupLog", ""), "/x.log");
}

TEST_F(IniLocationTest, ChangingTheUserFileCopiesTheOldKeysAndUpdatesBothFamilies) {
  admin = true;
  LocateIniFiles();
  WriteAll(UserIniPath(), "[Lintora]\nAutoSave=5\n");
  // Only the Nxa key is made by hand, yet both families must end up with the new path, so that
  // either one leads to the same file.
  WriteAll(UserKey("Nxa"), "");
  SetUserIniFile("work.ini");  // a bare name goes into the maker's folder
  const std::string moved = home.root + "/home/.local/share/Corvane/work.ini";
  EXPECT_EQ(UserIniPath(), moved);
  EXPECT_EQ(Value(UserKey("Corvane"), "AppsINIFile"), moved);
  EXPECT_EQ(Value(UserKey("Nxa"), "AppsINIFile"), moved);
  EXPECT_EQ(TMemIniFile(moved).ReadInteger("Lintora", "AutoSave", 0), 5);

  SetUserIniFile("");  // back to the default place
  EXPECT_EQ(UserIniPath(), UserDefault());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(IniLocationTest, AFolderThatCannotBeMadeLeavesThePath) {
  LocateIniFiles();
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever the
  // user's rights. Setting admin rules out a refusal for lack of privileges.
  WriteAll(home.root + "/blocker", "a file where a folder should be");
  admin = true;
  SetUserIniFile(home.root + "/blocker/sub/u.ini");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Could not create directory " + home.root + "/blocker/sub/");
  EXPECT_EQ(UserIniPath(), UserDefault());
}

TEST_F(IniLocationTest, TheUserStoreKeepsOtherLinesAndMatchesNamesWithoutCase) {
  WriteAll(UserKey("Corvane"), "# written by hand\nappsinifile=/a.ini\nOther=x\n");
  auto key = platform::StoreKey::Open(platform::StoreScope::User, "Corvane");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString("AppsINIFile"), "/a.ini");
  key->WriteString("AppsINIFile", "/b.ini");
  // The entry is replaced on its own line and takes the spelling passed to WriteString, while the
  // comment and the other entry stay where they were.
  EXPECT_EQ(ReadAll(UserKey("Corvane")), "# written by hand\nAppsINIFile=/b.ini\nOther=x\n");
  // Opening a key that does not exist gives an empty result, and the user key of the same family
  // does not stand in for the machine one.
  EXPECT_FALSE(platform::StoreKey::Open(platform::StoreScope::Machine, "Corvane"));
}
