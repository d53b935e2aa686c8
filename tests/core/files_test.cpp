/*
 * Exercises the folder, path, stamp, backup, copy, file-type and dialog routines on real files in
 * temporary folders, then checks what is on disk and what the user was asked. FilesTest points
 * HOME and the XDG variables into such a folder and records helper programs instead of running
 * them. Folder lookups are cached, so a test that changes the environment calls ResetFolderCaches
 * before it expects a new answer. Answers for a ScriptedInteraction are queued before the call
 * that asks, and its recorded boxes are read afterwards. Failures are mostly provoked by putting
 * an ordinary file where a folder would be needed.
 */
#include "core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_env.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_modes.h"
#include "core/file_stamp.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testenv::TempDir;

using testenv::ReadText;
using testenv::ScopedEnv;
using testenv::WriteText;

// Keeps only the nine read, write and execute bits, so a result compares directly with an octal
// constant such as 0444. A path that cannot be examined gives 0.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Every location of the user and of all users inside a temporary folder; the
// folder caches are reset before and after, and helper programs are not run.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    home = tmp / "home";
    data = tmp / "data";
    shared = tmp / "shared";
    // Only the home folder is made in advance; the data and shared folders do not exist yet, so
    // tests can see that the routines create what they need.
    fs::create_directories(home);
    env.Set("HOME", home);
    env.Set("XDG_DATA_HOME", data);
    env.Set("XDG_DATA_DIRS", shared + ":/usr/share");
    env.Set("XDG_CONFIG_HOME", tmp / "config");
    // Comes after the variables are set; a folder remembered from an earlier test would otherwise
    // still be returned.
    ResetFolderCaches();
    SetProgramRunner([this](const std::string& program, const std::vector<std::string>& args) {
      // Keeps the program and its first argument as one text, such as "update-mime-database
      // <folder>". Returning 0 reports success to the caller.
      runs.push_back(program + (args.empty() ? "" : " " + args.front()));
      return 0;
    });
  }
  void TearDown() override {
    // The runner holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed. The executable path and the caches are process-wide too and would carry over into
    // the next test.
    SetProgramRunner({});
    SetExecutablePath("");
    ResetFolderCaches();
  }
  // The trash keeps a deleted file under "files" and a record of where it came from under "info",
  // with the same name plus ".trashinfo".
  std::string TrashFile(const std::string& name) { return data + "/Trash/files/" + name; }
  std::string TrashInfo(const std::string& name) {
    return ReadText(data + "/Trash/info/" + name + ".trashinfo");
  }

  TempDir tmp;
  ScopedEnv env;
  std::string home, data, shared;
  std::vector<std::string> runs;
};

}  // namespace

// ---- Folders

TEST_F(FilesTest, SpecialFoldersMapToTheXdgLocations) {
  EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), shared);
  // Local and roaming application data share one folder here, while the Windows and system folders
  // have no counterpart and give an empty text.
  EXPECT_EQ(SpecialFolderPath(CSIDL_LOCAL_APPDATA), data);
  EXPECT_EQ(SpecialFolderPath(CSIDL_APPDATA), data);
  EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home + "/Documents");
  EXPECT_EQ(SpecialFolderPath(CSIDL_DESKTOP), home + "/Desktop");
  EXPECT_EQ(SpecialFolderPath(CSIDL_WINDOWS), "");
  EXPECT_EQ(SpecialFolderPath(CSIDL_SYSTEM), "");
  EXPECT_EQ(WindowsFolder(), "");
  EXPECT_EQ(SystemFolder(), "");

  fs::create_directories(tmp / "config");
  WriteText(tmp / "config/user-dirs.dirs",
            "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"/srv/desk\"\n");
  // The caches are not reset after the file is written, so the new locations show that this lookup
  // reads the settings afresh. "$HOME" in an entry is expanded; an absolute path is taken as it
  // is.
  EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), home + "/Dokumente");
  EXPECT_EQ(SpecialFolderPath(CSIDL_DESKTOP), "/srv/desk");

  env.Set("HOME", std::nullopt);
  env.Set("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(SpecialFolderPath(CSIDL_PERSONAL), "");
  // Without a home folder even the desktop entry with an absolute path is no longer used.
  EXPECT_EQ(SpecialFolderPath(CSIDL_DESKTOP), "");
  EXPECT_EQ(SpecialFolderPath(CSIDL_LOCAL_APPDATA), "");
}

TEST_F(FilesTest, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(ProgramFolder(), ExecutableFolder());
  // Relies on the test program being called "test_core", since the program folder is the one the
  // running executable lies in.
  EXPECT_TRUE(FileExists(ProgramFolder() + "/test_core"));
  EXPECT_NE(ProgramFolder().back(), '/');
}

TEST_F(FilesTest, MakerCommonDataFolderPrefersTheFamilyFolderAndIsCached) {
  EXPECT_EQ(CommonDataFolder(), shared);
  EXPECT_EQ(MakerCommonDataFolder(), shared + "/Corvane");
  // Asking for the path also creates the folder: nothing existed under the shared location before
  // the call.
  EXPECT_TRUE(DirectoryExists(shared + "/Corvane"));
  EXPECT_EQ(HeadingsFolder(), shared + "/Corvane/Headings");
  EXPECT_TRUE(DirectoryExists(shared + "/Corvane/Headings"));

  // Found once: a family folder made later counts only after a reset.
  fs::create_directories(shared + "/Nxa");
  EXPECT_EQ(MakerCommonDataFolder(), shared + "/Corvane");
  ResetFolderCaches();
  EXPECT_EQ(MakerCommonDataFolder(), shared + "/Nxa");
  EXPECT_EQ(HeadingsFolder(), shared + "/Nxa/Headings");
}

TEST_F(FilesTest, CommonDataFoldersFallBackToTheProgramFolder) {
  SetExecutablePath(tmp / "prog/lintora");
  fs::create_directories(tmp / "prog");
  // An ordinary file in the place of a parent folder makes creation fail for every user, root
  // included, which removing permissions would not do.
  WriteText(tmp / "blocker", "");
  env.Set("XDG_DATA_DIRS", tmp / "blocker/share");  // cannot be created
  EXPECT_EQ(CommonDataFolder(), tmp / "prog");
  EXPECT_EQ(MakerCommonDataFolder(), tmp / "prog/Corvane");

  // Nothing can be created at all: the program folder itself; the headings
  // folder under it cannot be made either and is empty.
  ResetFolderCaches();
  WriteText(tmp / "progfile", "");
  // The program folder itself is now an ordinary file, so nothing can be created below it either,
  // and the last fallback is its bare path.
  SetExecutablePath(tmp / "progfile/lintora");
  EXPECT_EQ(CommonDataFolder(), tmp / "progfile");
  EXPECT_EQ(MakerCommonDataFolder(), tmp / "progfile");
  EXPECT_EQ(HeadingsFolder(), "");
}

TEST_F(FilesTest, MakerUserDataFolderUnderTheLocalDataFolder) {
  EXPECT_EQ(MakerUserDataFolder(), data + "/Corvane");
  EXPECT_TRUE(DirectoryExists(data + "/Corvane"));
  ResetFolderCaches();
  fs::create_directories(data + "/Nxa");
  EXPECT_EQ(MakerUserDataFolder(), data + "/Nxa");

  // A folder that cannot be created gives an empty text, worked out again next time.
  ResetFolderCaches();
  WriteText(tmp / "blocker", "");
  env.Set("XDG_DATA_HOME", tmp / "blocker");
  EXPECT_EQ(MakerUserDataFolder(), "");
  env.Set("XDG_DATA_HOME", tmp / "later");
  // No cache reset comes between the failed lookup and this one: an empty result is not
  // remembered, whereas a folder that was found is.
  EXPECT_EQ(MakerUserDataFolder(), tmp / "later/Corvane");

  // No home and no data folder: the program folder.
  ResetFolderCaches();
  env.Set("HOME", std::nullopt);
  env.Set("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(MakerUserDataFolder(), ProgramFolder());
}

TEST_F(FilesTest, DocumentsFolderChoicesWithTheirTrailingDelimiter) {
  std::string d = home + "/Documents";
  // Neither folder: the maker's folder is created and keeps its trailing "/".
  EXPECT_EQ(DocumentsFolder(), d + "/Corvane/");
  EXPECT_TRUE(DirectoryExists(d + "/Corvane"));

  ResetFolderCaches();
  fs::create_directories(d + "/Corvane/Lintora");
  EXPECT_EQ(DocumentsFolder(), d + "/Corvane/Lintora");

  ResetFolderCaches();
  fs::create_directories(d + "/Nxa");
  // The family folder wins although the maker's folder already has the program's subfolder. The
  // full order is family subfolder, family folder, maker's subfolder, maker's folder.
  EXPECT_EQ(DocumentsFolder(), d + "/Nxa/");

  ResetFolderCaches();
  fs::create_directories(d + "/Nxa/Lintora");
  EXPECT_EQ(DocumentsFolder(), d + "/Nxa/Lintora");

  // Unknown documents folder, or one that cannot be made: the program folder.
  ResetFolderCaches();
  env.Set("HOME", std::nullopt);
  EXPECT_EQ(DocumentsFolder(), ProgramFolder());
  ResetFolderCaches();
  // Home is now an ordinary file, so the documents folder has a path but cannot be created.
  env.Set("HOME", tmp / "homefile");
  WriteText(tmp / "homefile", "");
  EXPECT_EQ(DocumentsFolder(), ProgramFolder());
}

// ---- Paths

TEST(PathRoutines, AddBackslashAddFileExtFileNameNoExt) {
  EXPECT_EQ(AddBackslash("/data"), "/data/");
  EXPECT_EQ(AddBackslash("/data/"), "/data/");
  // An empty path stays empty, because a lone "/" would name the root folder.
  EXPECT_EQ(AddBackslash(""), "");

  // The dot in the folder name "a.b" is not taken for an extension, so "job" still gets one. A
  // name that has an extension keeps it.
  EXPECT_EQ(AddFileExt("/a.b/job", "zvb"), "/a.b/job.zvb");
  EXPECT_EQ(AddFileExt("/a/job.txt", "zvb"), "/a/job.txt");
  EXPECT_EQ(AddFileExt("job", "zvb"), "job.zvb");

  struct Case {
    std::string path, name;
  };
  // Only the last extension goes, so "report.final.txt" keeps ".final". A name that starts with
  // its only dot, such as ".ini", stays whole, and a dot at the very end is dropped.
  for (const Case& c :
       {Case{"/x/report.final.txt", "report.final"}, Case{"/x/.ini", ".ini"}, Case{"/x.d/job", "job"},
        Case{"job.zvb", "job"}, Case{"/x/job.", "job"}, Case{"", ""}})
    EXPECT_EQ(FileNameNoExt(c.path), c.name) << c.path;
}

TEST(PathRoutines, FixedAndRemovablePaths) {
  EXPECT_FALSE(IsFixedPath(""));
  EXPECT_FALSE(IsRemovablePath(""));
  EXPECT_TRUE(IsFixedPath("//server/share/x"));
  EXPECT_FALSE(IsRemovablePath("//server/share/x"));
  // The build machine's temporary folder is on a fixed disk.
  std::string t = fs::temp_directory_path().string();
  EXPECT_TRUE(IsFixedPath(t));
  EXPECT_FALSE(IsRemovablePath(t));
  // The kind of disk behind this path is unknown, so the test asks only that the two answers are
  // opposite. The empty path above is the exception: it is neither fixed nor removable.
  EXPECT_EQ(IsFixedPath("/some/relative/../path"), !IsRemovablePath("/some/relative/../path"));
}

TEST(FileRoutines, FileDateTimeIsTheLocalModificationTime) {
  TempDir t;
  std::string f = t / "f.txt";
  WriteText(f, "x");
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2 means March. With tm_isdst at -1,
  // mktime works out for itself whether summer time applies.
  tm.tm_year = 2021 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 4;
  tm.tm_hour = 5;
  tm.tm_min = 6;
  tm.tm_sec = 7;
  tm.tm_isdst = -1;
  // The first entry is the access time and the second the modification time. Only the second has
  // the extra half second, so reading the wrong one misses by far more than the tolerance.
  struct timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
  // 2021-03-04 05:06:07.5 local; within 1 ms (1.2e-8 day).
  EXPECT_NEAR(FileDateTime(f), EncodeDateTime({2021, 3, 4, 5, 6, 7, 500}), 1.2e-8);
  // The same moment written out: 44259 is the day number of 2021-03-04 counted from 1899-12-30,
  // and 5 h 6 min 7.5 s is 18,367.5 of the day's 86,400 seconds.
  EXPECT_NEAR(FileDateTime(f), 44259.0 + (5 * 3600 + 6 * 60 + 7.5) / 86400.0, 1.2e-8);
  EXPECT_EQ(FileDateTime(t / "missing"), 0);
  EXPECT_EQ(FileDateTime(""), 0);
}

TEST(FileRoutines, ListFilesFillsSortedMatchesInOneUpdate) {
  TempDir t;
  for (const char* n : {"b.svg", "A.SVG", "c.txt", ".hidden.svg", "a.svg"}) WriteText(t / n, "");
  // A folder whose name fits the pattern must not be listed, and neither must the hidden file
  // above. Letter case is ignored when matching, so "A.SVG" belongs in the result.
  fs::create_directories(t / "dir.svg");

  TStringList list;
  list.Add("old entry");
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  ListFiles(t.path(), "*.svg", list, 0);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A.SVG", "a.svg", "b.svg"}));
  // Removing the old entry and adding three names has to reach listeners as a single change. An
  // update count back at 0 shows that the update was closed again.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.UpdateCount(), 0);

  // The last argument chooses between full paths (1) and bare names (0). A folder given with a
  // trailing "/" must not lead to a doubled one.
  ListFiles(t.path() + "/", "c.*", list, 1);
  EXPECT_EQ(list.Lines(), std::vector<std::string>{t / "c.txt"});
  ListFiles(t.path(), "c.*", list, 0);
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"c.txt"});

  ListFiles(t / "missing", "*", list, 1);
  // A folder that does not exist still empties the list, so earlier entries do not remain.
  EXPECT_TRUE(list.Empty());
}

TEST(FileRoutines, ReadFileHeadGivesBytesAsTheyAre) {
  TempDir t;
  ScriptedInteraction ui;
  WriteText(t / "three", "abc");
  EXPECT_EQ(ReadFileHead(t / "three", 5), "abc");
  EXPECT_EQ(ReadFileHead(t / "three", 2), "ab");
  EXPECT_EQ(ReadFileHead(t / "three", 0), "");
  // The length is given explicitly because the bytes contain a zero, at which a plain C string
  // would end.
  WriteText(t / "ole", std::string("\xD0\xCF\x11\xE0\0\x01", 6));
  EXPECT_EQ(ReadFileHead(t / "ole", 8), std::string("\xD0\xCF\x11\xE0\0\x01", 6));
  EXPECT_TRUE(ui.boxes.empty());

  // A short or empty result alone is not an error; a file that cannot be opened gives an empty
  // text as well, but also shows a box.
  EXPECT_EQ(ReadFileHead(t / "missing", 4), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "EFOpenError");
  EXPECT_NE(ui.boxes[0].Text.find(t / "missing"), std::string::npos);

  // A folder, a pipe and a device are refused unread: the pipe would give
  // nothing and the device whatever it makes.
  const std::string pipe = t / "pipe";
  // Opening a pipe for reading normally waits until something writes to it, so a routine that
  // simply opened this path would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {t.path(), pipe, std::string("/dev/zero")}) {
    ui.boxes.clear();
    EXPECT_EQ(ReadFileHead(path, 4), "") << path;
    ASSERT_EQ(ui.boxes.size(), 1u) << path;
    EXPECT_EQ(ui.boxes[0].Title, "EFOpenError") << path;
    EXPECT_NE(ui.boxes[0].Text.find("It is not a file"), std::string::npos) << path;
  }
}

// A stamp tells any one byte changed, wherever it lies: in the first or last
// bytes of a word, in the bytes after the last whole word, and across the
// blocks the file is read in; the same bytes give the same stamp.
TEST(FileRoutines, AStampTellsAnyByteChanged) {
  TempDir t;
  const std::string path = t / "stamped";
  // The sizes cover less than a word (1 and 7), exactly one word (8), a word and five bytes (13),
  // whole blocks only (65,536) and a long file with a remainder: 70,003 is 1,093 blocks of 64
  // bytes, six words and three bytes.
  for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{13},
                                 std::size_t{65536}, std::size_t{70003}}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    WriteText(path, bytes);
    const TFileStamp first = StampOfFile(path);
    ASSERT_TRUE(first.Exists && first.Readable) << size;
    EXPECT_EQ(first.Size, size);
    EXPECT_TRUE(SameFileContents(first, StampOfFile(path))) << size;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 16); ++i) at.push_back(i);
    // Positions on both sides of 65,536 and the last byte are added where the file is long enough.
    // A position that gets listed twice is merely tested twice.
    for (std::size_t i : {std::size_t{65535}, std::size_t{65536}, size - 1})
      if (i < size) at.push_back(i);
    for (const std::size_t i : at)
      for (const unsigned char flip : {0x01, 0x80}) {
        std::string changed = bytes;
        // Flips the lowest or the highest bit of one byte. The length stays the same, so the hash
        // alone has to show the difference.
        changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ flip);
        WriteText(path, changed);
        EXPECT_FALSE(SameFileContents(first, StampOfFile(path))) << size << " at " << i << " flip " << +flip;
      }
  }
  const TFileStamp missing = StampOfFile(t / "missing");
  EXPECT_FALSE(missing.Exists);
  // Two missing files count as having the same contents, so a file that is absent both times reads
  // as unchanged.
  EXPECT_TRUE(SameFileContents(missing, StampOfFile(t / "also missing")));
}

// A stamp's value is kept from one version to the next, and bytes already
// read stamp as the file that holds them. Worked apart from the code (in
// Python): h starts at 14695981039346656037 (0xcbf29ce484222325); in each
// whole block of 64 bytes, each word (little-endian) h = ((h ^ w) x
// 1099511628211) mod 2^64, then once for the block h ^= h >> 29; after the
// last whole block, each whole word the same, with h ^= h >> 29 after each;
// each byte after the last whole word h = (h ^ b) x the prime.
TEST(FileRoutines, AStampOfBytesIsTheStampOfTheFileThatHoldsThem) {
  TempDir t;
  const std::string path = t / "stamped";
  // 'a' + i mod 23 for each byte i: one whole block; a block, a word and five
  // bytes; and more than the file is read in at a time.
  auto letters = [](std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
  };
  // The fixed hashes matter because the file and the byte version could change together and still
  // agree with each other. The empty text gives the starting value itself, 13 bytes are a word and
  // five single bytes, and 77 bytes are a block, a word and five bytes.
  const struct {
    std::string bytes;
    std::uint64_t hash;
  } cases[] = {{"", 0xcbf29ce484222325ull},
               {"a", 0xaf63dc4c8601ec8cull},
               {"abcdefgh", 0x3919eeb1c62e930cull},
               {"abcdefghijklm", 0x4d7c9584dd8502f7ull},
               {letters(64), 0x762fc72ca39d647aull},
               {letters(77), 0x91c7b0575f368f10ull},
               {letters(70003), 0xb004f8d0aa875606ull}};
  for (const auto& c : cases) {
    WriteText(path, c.bytes);
    const TFileStamp file = StampOfFile(path), bytes = StampOfBytes(c.bytes);
    EXPECT_EQ(file.Hash, c.hash) << c.bytes.size();
    EXPECT_EQ(bytes.Hash, c.hash) << c.bytes.size();
    EXPECT_EQ(bytes.Size, c.bytes.size());
    // A stamp made from bytes claims to exist and be readable although no file was opened;
    // otherwise it could not equal the stamp of a file.
    EXPECT_TRUE(bytes.Exists && bytes.Readable);
    EXPECT_TRUE(SameFileContents(file, bytes)) << c.bytes.size();
  }
}

// ---- Backups and overwriting

TEST(Backup, BackupNames) {
  struct Case {
    std::string path, backup;
  };
  // The first character of the extension becomes "~", so "zvb" turns into "~vb" and a missing
  // extension into ".~". An extension that already starts with "~" gets another at its end, since
  // replacing would give "x.~ab" its own name as backup. Unlike in FileNameNoExt, ".cfg" counts as
  // an extension here.
  for (const Case& c :
       {Case{"/p/job.zvb", "/p/job.~vb"}, Case{"/p/job", "/p/job.~"}, Case{"/p.d/job", "/p.d/job.~"},
        Case{"/p/x.~ab", "/p/x.~ab~"}, Case{"/p/job.", "/p/job.~"}, Case{"/p/a.b.c", "/p/a.b.~"},
        Case{"/p/x.~", "/p/x.~~"}, Case{"/p/.cfg", "/p/.~fg"}})
    EXPECT_EQ(BackupFileName(c.path), c.backup) << c.path;
}

TEST_F(FilesTest, BackupFileRenamesAndSendsAnOlderBackupToTheTrash) {
  ScriptedInteraction ui;
  // With no file there is nothing to lose, so a missing one counts as backed up and the caller may
  // go on to write.
  EXPECT_TRUE(BackupFile(tmp / "missing.zvb"));

  std::string job = tmp / "job.zvb";
  WriteText(job, "new");
  WriteText(tmp / "job.~vb", "older backup");
  EXPECT_TRUE(BackupFile(job));
  // The backup is made by renaming, so the original path is free afterwards. The older backup that
  // held the name has to go to the trash first.
  EXPECT_FALSE(PathExists(job));
  EXPECT_EQ(ReadText(tmp / "job.~vb"), "new");
  EXPECT_EQ(ReadText(TrashFile("job.~vb")), "older backup");
  EXPECT_NE(TrashInfo("job.~vb").find("Path=" + PercentEncodePath(tmp / "job.~vb") + "\n"),
            std::string::npos);

  // A name whose extension starts with "~" gets one more "~".
  WriteText(tmp / "x.~ab", "x");
  EXPECT_TRUE(BackupFile(tmp / "x.~ab"));
  EXPECT_EQ(ReadText(tmp / "x.~ab~"), "x");

  // Hidden files are backed up under the same rule and keep their leading ".".
  WriteText(tmp / ".job.zvb", "h");
  EXPECT_TRUE(BackupFile(tmp / ".job.zvb"));
  EXPECT_EQ(ReadText(tmp / ".job.~vb"), "h");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FilesTest, BackupFileAsksAboutReadOnlyFiles) {
  ScriptedInteraction ui;
  std::string job = tmp / "ro.zvb";
  WriteText(job, "data");
  ASSERT_EQ(::chmod(job.c_str(), 0444), 0);

  ui.AnswerBox(mrNo);
  // No leaves the file where it is with its mode untouched, and the false result tells the writer
  // to stop.
  EXPECT_FALSE(BackupFile(job));
  EXPECT_EQ(Mode(job), 0444u);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Asked with No the default button and Escape's answer.
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].MainIcon, tdiWarning);
  EXPECT_EQ(ui.taskDialogs[0].DefaultButton, mrNo);
  EXPECT_TRUE(ui.taskDialogs[0].AllowCancel);
  EXPECT_EQ(ui.boxes[0].Text, "File " + job + " exists\nand is marked as read-only\n OVERWRITE?");
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbYes, mbNo));

  // Yes: the backup is the old file, as read-only as it was (it was left
  // writable).
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(BackupFile(job));
  EXPECT_FALSE(PathExists(job));
  EXPECT_EQ(Mode(tmp / "ro.~vb"), 0444u);
  EXPECT_EQ(ui.boxes.size(), 2u);

  // Asked already, by a writer that asks before it writes: not again.
  WriteText(job, "data");
  ASSERT_EQ(::chmod(job.c_str(), 0440), 0);
  bool agreed = false;
  ui.AnswerBox(mrYes);
  // The consent is passed on through "agreed": this call shows the third box, and BackupFile,
  // given the flag, shows none. The backup still ends with the file's own mode, 0440.
  EXPECT_TRUE(AskToReplaceReadOnly(job, agreed));
  EXPECT_TRUE(agreed);
  EXPECT_TRUE(BackupFile(job, agreed));
  EXPECT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(Mode(tmp / "ro.~vb"), 0440u);
  ::chmod((tmp / "ro.~vb").c_str(), 0644);
}

TEST_F(FilesTest, BackupFileReportsAFailureAndLeavesTheFile) {
  ScriptedInteraction ui;
  std::string job = tmp / "job.zvb";
  WriteText(job, "current");
  WriteText(tmp / "job.~vb", "older");
  WriteText(tmp / "blocker", "");
  // The older backup cannot be moved out of the way, so the whole operation must stop before the
  // current file is renamed; both files keep their contents.
  env.Set("XDG_DATA_HOME", tmp / "blocker");  // no trash to send the older backup to

  EXPECT_FALSE(BackupFile(job));
  EXPECT_EQ(ReadText(job), "current");
  EXPECT_EQ(ReadText(tmp / "job.~vb"), "older");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "Delete file error");
  // Finding the text at position 0 tests how the message begins. What follows the colon is left
  // open, because it depends on the cause of the failure.
  EXPECT_EQ(ui.boxes[0].Text.rfind("An attempt to back up the file below failed: ", 0), 0u);
  EXPECT_EQ(ui.boxes[0].Footer, job);
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbOK));
}

TEST_F(FilesTest, ConfirmOverwriteAsksBeforeReplacing) {
  ScriptedInteraction ui;
  EXPECT_TRUE(ConfirmOverwrite(tmp / "missing.zvb"));
  EXPECT_TRUE(ui.boxes.empty());

  std::string job = tmp / "j.zvb";
  WriteText(job, "x");
  // Answers are used in the order they were queued: the first call gets Yes, the second No.
  ui.AnswerBox(mrYes);
  ui.AnswerBox(mrNo);
  EXPECT_TRUE(ConfirmOverwrite(job));
  EXPECT_FALSE(ConfirmOverwrite(job));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Question);
  EXPECT_EQ(ui.boxes[0].Title, "Replace existing file?");
  EXPECT_EQ(ui.boxes[0].Text, "You are about to overwrite an existing file. CONTINUE?");
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbYes, mbNo));
  EXPECT_EQ(ReadText(job), "x");  // the test open neither truncates nor changes it
}

TEST_F(FilesTest, ConfirmOverwriteShortensLongFooters) {
  ScriptedInteraction ui;
  ui.defaultAnswer = mrYes;
  // "File: " + path of exactly 54 characters stays; 80 characters become 20 + "..." + 26.
  std::string base = tmp.path() + "/";
  // Lengthens the name until "File: " plus the path reaches the wanted length, and creates the
  // file so that the overwrite question is asked. The fill has to be a single byte, or the loop
  // could step past the exact length.
  auto makeFooterOf = [&](size_t len, const std::string& fill) {
    std::string footer = "File: " + base;
    std::string name;
    while (("File: " + base + name + ".zvb").size() < len) name += fill;
    std::string path = base + name + ".zvb";
    WriteText(path, "");
    return path;
  };
  if (("File: " + base).size() + 5 > 54) GTEST_SKIP() << "temporary folder name too long";

  // 54 characters is the longest footer shown whole.
  std::string p54 = makeFooterOf(54, "a");
  ASSERT_EQ(("File: " + p54).size(), 54u);
  EXPECT_TRUE(ConfirmOverwrite(p54));
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + p54);

  std::string p80 = makeFooterOf(80, "b");
  std::string f80 = "File: " + p80;
  ASSERT_EQ(f80.size(), 80u);
  EXPECT_TRUE(ConfirmOverwrite(p80));
  // The first 20 characters, three dots and the last 26, taken from position 54 onwards, make 49.
  EXPECT_EQ(ui.boxes.back().Footer, f80.substr(0, 20) + "..." + f80.substr(80 - 26));
  EXPECT_EQ(ui.boxes.back().Footer.size(), 49u);

  // Characters, not bytes: a name of two-byte letters is cut between letters.
  std::string wide = base +
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.zvb";
  WriteText(wide, "");
  // A cut counted in bytes would keep just 11 of these two-byte letters before ".zvb" instead of
  // 22.
  EXPECT_TRUE(ConfirmOverwrite(wide));
  std::string footer = ui.boxes.back().Footer;
  // The last 26 characters are 22 "é" and ".zvb": 48 bytes.
  std::string tail;
  for (int i = 0; i < 22; ++i) tail += "\xC3\xA9";
  tail += ".zvb";
  EXPECT_EQ(footer.substr(footer.size() - tail.size()), tail);
  EXPECT_EQ(footer.substr(0, 20), ("File: " + base).substr(0, 20));
}

TEST_F(FilesTest, ConfirmOverwriteRefusesAFileHeldByAnotherProgram) {
  ScriptedInteraction ui;
  std::string job = tmp / "held.zvb";
  WriteText(job, "x");
  int holder = ::open(job.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  // A flock lock belongs to one opening of the file, so the routine's own open conflicts with it
  // even in the same process. That lets the test play the other program by itself.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  EXPECT_FALSE(ConfirmOverwrite(job));
  ASSERT_EQ(ui.boxes.size(), 1u);  // nothing else is asked
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "File access denied");
  EXPECT_EQ(ui.boxes[0].Text, "This file is currently being used by another application/user");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + job);
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbOK));

  ::close(holder);
  // Closing the descriptor released the lock, so the ordinary overwrite question is asked again.
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(ConfirmOverwrite(job));
}

TEST_F(FilesTest, ConfirmOverwriteAsksAboutReadOnlyFiles) {
  ScriptedInteraction ui;
  std::string job = tmp / "ro.zvb";
  WriteText(job, "x");
  ASSERT_EQ(::chmod(job.c_str(), 0444), 0);

  ui.AnswerBox(mrNo);
  EXPECT_FALSE(ConfirmOverwrite(job));
  EXPECT_EQ(Mode(job), 0444u);
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(ConfirmOverwrite(job));
  // Yes adds the owner's write bit, 0444 to 0644, so that the file can be written in place. The
  // original mode is given back through GiveBackFileMode.
  EXPECT_EQ(Mode(job), 0644u);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.taskDialogs[0].MainIcon, tdiWarning);
  EXPECT_EQ(ui.taskDialogs[0].DefaultButton, mrNo);
  EXPECT_EQ(ui.boxes[0].Text, "File " + job + " exists\nand is marked as read-only\n OVERWRITE?");
}

// A read-only file the user agreed to replace and that is written in place
// (or not written at all: a refused backup, a failed write) is given back the
// permissions it had, once; a file that is no longer there is told nothing.
TEST_F(FilesTest, AFileMadeWritableToBeReplacedIsGivenBackItsPermissions) {
  ScriptedInteraction ui;
  for (const unsigned mode : {0444u, 0440u, 0400u}) {
    SCOPED_TRACE(mode);
    const std::string job = tmp / "ro.txt";
    WriteText(job, "old");
    ASSERT_EQ(::chmod(job.c_str(), mode), 0);
    ui.AnswerBox(mrYes);
    ASSERT_TRUE(ConfirmOverwrite(job));
    {
      // The guard gives the permissions back when the block ends. The stream below is a temporary
      // that closes at the end of its statement, so writing has finished by then.
      const TGiveBackFileMode giveBack(job);
      std::ofstream(job, std::ios::trunc) << "new";  // in place, through the write bit added
    }
    EXPECT_EQ(ReadText(job), "new");
    EXPECT_EQ(Mode(job), mode);
    // Nothing kept any more: a later write changes nothing.
    ASSERT_EQ(::chmod(job.c_str(), 0644), 0);
    // The kept mode was used up by the guard. If it were still stored, this call would make the
    // file read-only again and the mode would no longer be 0644.
    GiveBackFileMode(job);
    EXPECT_EQ(Mode(job), 0644u);
    // Agreed to but never written: it is read-only again as it was.
    ASSERT_EQ(::chmod(job.c_str(), mode), 0);
    ui.AnswerBox(mrYes);
    // The guard here has no write to wait for: consent alone changed the mode, so a writer that
    // gives up afterwards must still restore it.
    ASSERT_TRUE(ConfirmOverwrite(job));
    { const TGiveBackFileMode giveBack(job); }
    EXPECT_EQ(Mode(job), mode);
    ASSERT_EQ(::chmod(job.c_str(), 0644), 0);
    fs::remove(job);
  }
  // Moved away and not written again: no file to give them to, and no box.
  const std::string gone = tmp / "gone.txt";
  WriteText(gone, "x");
  ASSERT_EQ(::chmod(gone.c_str(), 0444), 0);
  ui.AnswerBox(mrYes);
  ASSERT_TRUE(ConfirmOverwrite(gone));
  // The backup renames the file after the consent, so the path no longer exists when its
  // permissions are due back.
  ASSERT_TRUE(BackupFile(gone));
  ui.boxes.clear();
  GiveBackFileMode(gone);
  EXPECT_FALSE(PathExists(gone));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FilesTest, DeleteToRecycleBinMovesToTheTrash) {
  EXPECT_TRUE(DeleteToRecycleBin(tmp / "missing"));
  // A missing file counts as deleted, and the trash folders are not created for it.
  EXPECT_FALSE(PathExists(data + "/Trash"));

  fs::create_directories(tmp / "w");
  WriteText(tmp / "w/a b.zvb", "x");
  fs::path before = fs::current_path();
  // The working folder belongs to the whole process, so it is put back right after the call,
  // before a check can fail. The record must hold the full path, with the space written as "%20".
  fs::current_path(tmp / "w");
  bool ok = DeleteToRecycleBin("a b.zvb");  // relative: recorded with its full path
  fs::current_path(before);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(PathExists(tmp / "w/a b.zvb"));
  EXPECT_EQ(ReadText(TrashFile("a b.zvb")), "x");
  EXPECT_NE(TrashInfo("a b.zvb").find("Path=" + PercentEncodePath(tmp / "w") + "/a%20b.zvb\n"),
            std::string::npos);

  WriteText(tmp / "blocker", "");
  env.Set("XDG_DATA_HOME", tmp / "blocker");
  WriteText(tmp / "keep", "x");
  // With no trash available the file is kept and the call fails; it is not deleted for good
  // instead.
  EXPECT_FALSE(DeleteToRecycleBin(tmp / "keep"));
  EXPECT_TRUE(FileExists(tmp / "keep"));
}

// ---- Copy and move

TEST_F(FilesTest, ShellFileCopyRules) {
  ScriptedInteraction ui;
  std::string src = tmp / "src.zvb";
  WriteText(src, "source");
  ASSERT_EQ(::chmod(src.c_str(), 0640), 0);
  // Sets a moment well in the past, so a copy that simply got the current time would be noticed.
  struct timespec times[2] = {{1500000000, 0}, {1500000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);

  EXPECT_FALSE(ShellFileCopy("", tmp / "d", ""));
  EXPECT_FALSE(ShellFileCopy(src, "", ""));
  EXPECT_FALSE(ShellFileCopy(tmp / "missing", tmp / "d", ""));
  // Copying a file onto itself succeeds without a question, whereas an empty name or a missing
  // source fails.
  EXPECT_TRUE(ShellFileCopy(src, src, ""));

  // A fresh destination, with missing folders made; mode and time kept.
  EXPECT_TRUE(ShellFileCopy(src, tmp / "new/sub/copy.zvb", "Copying"));
  EXPECT_EQ(ReadText(tmp / "new/sub/copy.zvb"), "source");
  EXPECT_EQ(Mode(tmp / "new/sub/copy.zvb"), 0640u);
  EXPECT_EQ(fs::last_write_time(tmp / "new/sub/copy.zvb"), fs::last_write_time(src));
  // Into an existing folder.
  EXPECT_TRUE(ShellFileCopy(src, tmp / "new", ""));
  EXPECT_EQ(ReadText(tmp / "new/src.zvb"), "source");
  EXPECT_TRUE(ui.boxes.empty());

  // An existing destination: asked first.
  std::string dst = tmp / "dst.zvb";
  WriteText(dst, "old");
  ui.AnswerBox(mrNo);
  // A refusal gives false just as a failure does, but without an error box, since the user made
  // that choice.
  EXPECT_FALSE(ShellFileCopy(src, dst, ""));
  EXPECT_EQ(ReadText(dst), "old");
  ASSERT_EQ(ui.boxes.size(), 1u);  // no error box after a refusal
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Question);
  EXPECT_EQ(ui.boxes[0].Title, "Replace existing file?");
  EXPECT_NE(ui.boxes[0].Text.find(dst), std::string::npos);
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(ShellFileCopy(src, dst, ""));
  EXPECT_EQ(ReadText(dst), "source");

  // No confirmation: replaced without a question. Rename on collision: kept.
  WriteText(dst, "old");
  size_t shown = ui.boxes.size();
  EXPECT_TRUE(ShellFileCopy(src, dst, "", nullptr, FOF_NOCONFIRMATION));
  EXPECT_EQ(ReadText(dst), "source");
  WriteText(dst, "old");
  // The call is made twice on purpose: the first copy takes "dst (2).zvb" and the second has to
  // move on to "(3)", while the old destination stays as it was.
  EXPECT_TRUE(ShellFileCopy(src, dst, "", nullptr, FOF_RENAMEONCOLLISION));
  EXPECT_TRUE(ShellFileCopy(src, dst, "", nullptr, FOF_RENAMEONCOLLISION));
  EXPECT_EQ(ReadText(dst), "old");
  EXPECT_EQ(ReadText(tmp / "dst (2).zvb"), "source");
  EXPECT_EQ(ReadText(tmp / "dst (3).zvb"), "source");
  EXPECT_EQ(ui.boxes.size(), shown);
}

TEST_F(FilesTest, ShellFileCopyTreatsOnlyTheSameFileAsSame) {
  ScriptedInteraction ui;
  std::string src = tmp / "Job.zvb";
  WriteText(src, "x");
  // The same file under a second name: nothing to copy.
  ASSERT_EQ(::link(src.c_str(), (tmp / "JOB.zvb").c_str()), 0);
  // A hard link gives one file two names, so sameness has to be judged by the file and not by its
  // path. Otherwise the existing destination would bring up the replace question.
  EXPECT_TRUE(ShellFileCopy(src, tmp / "JOB.zvb", ""));
  EXPECT_TRUE(ui.boxes.empty());
  // Names that differ in letter case are two files here: the copy is made.
  EXPECT_TRUE(ShellFileCopy(src, tmp / "job.zvb", ""));
  EXPECT_EQ(ReadText(tmp / "job.zvb"), "x");
}

TEST_F(FilesTest, ShellFileCopyReportsAFailure) {
  ScriptedInteraction ui;
  std::string src = tmp / "s.zvb";
  WriteText(src, "x");
  WriteText(tmp / "file", "");
  std::string dest = tmp / "file/sub/d.zvb";  // its folder cannot exist
  EXPECT_FALSE(ShellFileCopy(src, dest, ""));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "ShellFileCopy error");
  EXPECT_EQ(ui.boxes[0].Text, "Error copying " + src + " to " + dest);
  // The footer carries the system's error number. It is ENOTDIR because a part of the destination
  // path is an ordinary file.
  EXPECT_EQ(ui.boxes[0].Footer, "Error " + std::to_string(ENOTDIR));
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbOK));
}

TEST_F(FilesTest, ShellFileMoveKeepsAnExistingDestination) {
  ScriptedInteraction ui;
  std::string a = tmp / "a.zvb";
  WriteText(a, "A");
  // Moving a file onto itself succeeds and leaves it in place; the move further down still finds
  // it.
  EXPECT_TRUE(ShellFileMove(a, a));
  EXPECT_FALSE(ShellFileMove(tmp / "missing", tmp / "x"));
  EXPECT_FALSE(ShellFileMove("", tmp / "x"));

  EXPECT_TRUE(ShellFileMove(a, tmp / "new/folder/b.zvb"));
  EXPECT_FALSE(PathExists(a));
  EXPECT_EQ(ReadText(tmp / "new/folder/b.zvb"), "A");

  WriteText(a, "A2");
  // A move neither replaces nor asks: with the name taken, the file arrives as "b (2).zvb" and the
  // one already there keeps its contents.
  EXPECT_TRUE(ShellFileMove(a, tmp / "new/folder/b.zvb"));
  EXPECT_EQ(ReadText(tmp / "new/folder/b.zvb"), "A");
  EXPECT_EQ(ReadText(tmp / "new/folder/b (2).zvb"), "A2");
  WriteText(a, "A3");
  EXPECT_TRUE(ShellFileMove(a, tmp / "new/folder"));  // into the folder
  EXPECT_EQ(ReadText(tmp / "new/folder/a.zvb"), "A3");

  // Letter case makes a different name here: the file really moves.
  WriteText(a, "A4");
  EXPECT_TRUE(ShellFileMove(a, tmp / "A.zvb"));
  EXPECT_FALSE(PathExists(a));
  EXPECT_EQ(ReadText(tmp / "A.zvb"), "A4");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FilesTest, CopyFileIfMissingCopiesOnlyOnce) {
  ScriptedInteraction ui;
  std::string src = tmp / "StdNotes.rfql";
  WriteText(src, "notes");
  std::string dst = tmp / "user/StdNotes.rfql";
  fs::create_directories(tmp / "user");
  EXPECT_TRUE(CopyFileIfMissing("standard notes", src, dst));
  EXPECT_EQ(ReadText(dst), "notes");
  WriteText(dst, "edited");
  // False means that nothing was copied, not that something went wrong: the user's edited file is
  // kept. An identical path or a missing source gives false as well, without a box.
  EXPECT_FALSE(CopyFileIfMissing("standard notes", src, dst));
  EXPECT_EQ(ReadText(dst), "edited");
  EXPECT_FALSE(CopyFileIfMissing("standard notes", src, src));
  EXPECT_FALSE(CopyFileIfMissing("standard notes", tmp / "missing", tmp / "user/x"));
  EXPECT_TRUE(ui.boxes.empty());
}

// ---- File types

namespace {

std::map<std::string, std::string> DesktopKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Splits at the first "=", so a value may contain further ones. Lines without "=", such as the
    // group heading, are dropped, and a repeated key keeps its last value.
    size_t eq = line.find('=');
    if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// The Exec value back as arguments: string escapes, then quoting, then "%%".
std::vector<std::string> ExecArgs(const std::string& value) {
  // The escapes of the file format are the outer layer and have to be undone first. Inside quotes,
  // four backslashes in the file become two here and one in the loop below.
  std::string s;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      char c = value[++i];
      s += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      s += value[i];
    }
  }
  std::vector<std::string> args;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (s[i] == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // Within quotes a backslash makes the next character literal, so an escaped quotation mark
        // does not end the argument.
        if (s[i] == '\\') ++i;
        arg += s[i];
      }
      ++i;
    } else {
      for (; i < s.size() && s[i] != ' '; ++i) arg += s[i];
    }
    std::string out;
    for (size_t k = 0; k < arg.size(); ++k) {
      out += arg[k];
      // Only a doubled "%" is reduced, so "100%%f" gives "100%f", while a single "%f" stays
      // visible as the placeholder for the opened file.
      if (arg[k] == '%' && k + 1 < arg.size() && arg[k + 1] == '%') ++k;
    }
    args.push_back(out);
  }
  return args;
}

}  // namespace

TEST_F(FilesTest, RegisterFileTypeWritesAMimePackageAndADesktopEntry) {
  // The path holds the characters that need care in an Exec value: spaces, quotation marks, "$", a
  // backtick, a backslash and "%". Its final "%f" must come back as part of the name and not act
  // as a placeholder.
  const std::string exe = "/opt/My \"Odd\" $App/bin/lin`tora\\x 100%f";
  SetExecutablePath(exe);
  ASSERT_TRUE(RegisterFileType("zvb", "Lintora <project> & more"));

  pugi::xml_document doc;
  // Loading through an XML parser shows that "<", ">" and "&" in the description were escaped;
  // written raw, they would break the package or change the text.
  ASSERT_TRUE(doc.load_file((data + "/mime/packages/lintora-zvb.xml").c_str()));
  auto type = doc.child("mime-info").child("mime-type");
  EXPECT_STREQ(doc.child("mime-info").attribute("xmlns").value(),
               "http://www.freedesktop.org/standards/shared-mime-info");
  EXPECT_STREQ(type.attribute("type").value(), "application/x-lintora-zvb");
  EXPECT_STREQ(type.child("comment").text().get(), "Lintora <project> & more");
  EXPECT_STREQ(type.child("glob").attribute("pattern").value(), "*.zvb");

  std::string entry = ReadText(data + "/applications/lintora-zvb.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  auto keys = DesktopKeys(entry);
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Name"], "Lintora");
  EXPECT_EQ(keys["MimeType"], "application/x-lintora-zvb;");
  EXPECT_EQ(keys["NoDisplay"], "true");
  EXPECT_EQ(ExecArgs(keys["Exec"]), (std::vector<std::string>{exe, "%f"}));

  // Both databases are refreshed, types before applications, each with the folder that was written
  // to.
  EXPECT_EQ(runs, (std::vector<std::string>{"update-mime-database " + data + "/mime",
                                            "update-desktop-database " + data + "/applications"}));
  EXPECT_TRUE(OpenFileTypeKey("zvb"));
  EXPECT_TRUE(OpenFileTypeKey("ZVB"));
  EXPECT_FALSE(OpenFileTypeKey("nxpl"));

  UnregisterFileType("zvb");
  EXPECT_FALSE(OpenFileTypeKey("zvb"));
  EXPECT_FALSE(PathExists(data + "/applications/lintora-zvb.desktop"));
  // Two runs come from registering and two from removing: the databases have to be refreshed after
  // a removal too.
  EXPECT_EQ(runs.size(), 4u);
}

TEST_F(FilesTest, RegisterFileTypeRefusesExtensionsThatAreNotPlainNames) {
  // The extension becomes part of file names such as "lintora-zvb.xml", so a "/" would lead into
  // another folder. A refused one must leave no folder behind and start no program.
  for (const std::string& ext : {std::string(""), std::string("../x"), std::string("a/b"),
                                 std::string("z vb"), std::string(".zvb"), std::string("x\n")})
    EXPECT_FALSE(RegisterFileType(ext, "x")) << ext;
  EXPECT_FALSE(PathExists(data + "/mime"));
  EXPECT_FALSE(OpenFileTypeKey("../x"));
  EXPECT_TRUE(runs.empty());
}

TEST_F(FilesTest, RegisterFileTypesHonoursForce) {
  SetExecutablePath("/usr/bin/lintora");
  // Reads the description back from the package. pugixml answers for missing nodes with an empty
  // text, so an unregistered extension gives "" and does not fail here.
  auto comment = [&](const std::string& ext) {
    pugi::xml_document doc;
    doc.load_file((data + "/mime/packages/lintora-" + ext + ".xml").c_str());
    return std::string(doc.child("mime-info").child("mime-type").child("comment").text().get());
  };
  ASSERT_TRUE(RegisterFileType("zvb", "Old"));
  // Without force, the extension already registered keeps its old description, and the one still
  // missing is added.
  RegisterFileTypes("zvb;nxpl", "New", false);
  EXPECT_EQ(comment("zvb"), "Old");
  EXPECT_EQ(comment("nxpl"), "New");

  // Both ";" and "," separate the list, blanks around an item are ignored, and the empty items
  // after the last name are skipped.
  RegisterFileTypes("zvb, nxpl;;", "Newer", true);
  EXPECT_EQ(comment("zvb"), "Newer");
  EXPECT_EQ(comment("nxpl"), "Newer");
  EXPECT_TRUE(OpenFileTypeKey("nxpl"));
}

// ---- Dialogs and shortcut

TEST(Dialogs, OpenAndSaveGoThroughTheInteraction) {
  ScriptedInteraction ui;
  ui.AnswerFiles({"/p/a.zvb", "/p/b.zvb"});
  // With multiple selection each path is followed by a comma, the last one included. The single
  // selection below returns the bare path.
  EXPECT_EQ(OpenFileDlg("Open", "/p", "a.zvb", "zvb", "Project files,*.zvb,All files,*.*", true, true),
            "/p/a.zvb,/p/b.zvb,");
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& r = ui.fileDialogs[0];
  EXPECT_FALSE(r.Save);
  EXPECT_EQ(r.Title, "Open");
  EXPECT_EQ(r.Folder, "/p");
  EXPECT_EQ(r.FileName, "a.zvb");
  EXPECT_EQ(r.DefaultExt, "zvb");
  EXPECT_EQ(r.Filter, "Project files,*.zvb,All files,*.*");
  EXPECT_TRUE(r.MustExist);
  EXPECT_TRUE(r.MultiSelect);

  ui.AnswerFiles({"/p/a.zvb"});
  EXPECT_EQ(OpenFileDlg("Open", "", "", "", "", false, false), "/p/a.zvb");
  // No answer is queued for this call, so the dialog counts as cancelled and the result is empty.
  EXPECT_EQ(OpenFileDlg("Open", "", "", "", "", false, true), "");  // cancelled

  ui.AnswerFiles({"/p/new.zvb"});
  EXPECT_EQ(SaveFileDlg("Save as", "/p", "new", "zvb", "Project files,*.zvb"), "/p/new.zvb");
  EXPECT_TRUE(ui.fileDialogs.back().Save);
  EXPECT_EQ(ui.fileDialogs.back().DefaultExt, "zvb");
  EXPECT_EQ(SaveFileDlg("Save as", "/p", "new", "zvb", ""), "");
}

TEST_F(FilesTest, CreateDesktopShortcutWritesALauncher) {
  SetExecutablePath("/opt/Lintora Suite/bin/lintora");
  // An empty target stands for the program itself, whose folder also becomes the launcher's
  // working folder.
  std::string path = CreateDesktopShortcut("Lintora", "");
  EXPECT_EQ(path, home + "/Desktop/Lintora.desktop");
  // The launcher must be executable, so an ordinary file mode is not enough.
  EXPECT_EQ(Mode(path), 0755u);
  auto keys = DesktopKeys(ReadText(path));
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Name"], "Lintora");
  EXPECT_EQ(ExecArgs(keys["Exec"]), std::vector<std::string>{"/opt/Lintora Suite/bin/lintora"});
  EXPECT_EQ(keys["Path"], "/opt/Lintora Suite/bin");

  std::string target = tmp / "tools/run \"me\".sh";
  path = CreateDesktopShortcut("Run: me/now", target);
  // ":" and "/" are left out of the file name only; the Name entry still shows the title as it was
  // given.
  EXPECT_EQ(path, home + "/Desktop/Run menow.desktop");  // no folder can sneak in through the name
  keys = DesktopKeys(ReadText(path));
  EXPECT_EQ(keys["Name"], "Run: me/now");
  EXPECT_EQ(ExecArgs(keys["Exec"]), std::vector<std::string>{target});
  EXPECT_EQ(keys["Path"], tmp / "tools");

  EXPECT_EQ(CreateDesktopShortcut("", target), "");
  env.Set("HOME", std::nullopt);
  // An unknown desktop folder gives an empty path, as does an empty title.
  EXPECT_EQ(CreateDesktopShortcut("Lintora", ""), "");
}
