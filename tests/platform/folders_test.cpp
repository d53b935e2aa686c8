/*
 * Exercises the file system layer on real files: path texts, XDG locations, copying, moving,
 * atomic writes, the trash, desktop entry texts, helper programs and the search for removable
 * devices. Tests that write do so in temporary folders, and those that depend on the user's
 * locations run in a fixture whose HOME lies in such a folder, which keeps them away from the real
 * trash. Process-wide state that a test changes, such as the executable path, the program runner
 * or the current folder, is put back before the test ends, since later tests in the same process
 * read it too.
 */
#include "platform/folders.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_env.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/clock.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testenv::TempDir;

// Sets environment variables for a scope and puts the old values back.

using testenv::ReadText;
using testenv::ScopedEnv;
using testenv::WriteText;

// Sorted, because a directory iterator gives its entries in no fixed order and the callers compare
// whole lists. A folder that cannot be opened yields an empty list, as the error goes into ec
// instead of being thrown.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A home of our own with every XDG variable pointing into it.
class FoldersTest : public ::testing::Test {
protected:
  // The XDG variables are cleared, not set, so that the data and config locations fall back to
  // their defaults below home whatever the session running the tests has defined.
  void SetUp() override {
    home = tmp.path() + "/home";
    fs::create_directories(home);
    env.Set("HOME", home);
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_DATA_DIRS", std::nullopt);
  }
  // Declared before env and so destroyed after it: the variables are put back while the folder
  // they point into still exists.
  TempDir tmp;
  ScopedEnv env;
  std::string home;
};

}  // namespace

// ---- Simple queries and path texts

TEST(PathTexts, ExpandAndSplit) {
  // Dots and doubled slashes are resolved in the text alone, as none of these folders need exist.
  // A trailing slash is kept, and an empty name stays empty instead of becoming the current
  // folder.
  struct Case {
    std::string in, expanded;
  };
  for (const Case& c : {Case{"/a/b/../c", "/a/c"}, Case{"/a/./b//c", "/a/b/c"}, Case{"/", "/"}, Case{"", ""},
                        Case{"/a/b/", "/a/b/"}})
    EXPECT_EQ(ExpandFileName(c.in), c.expanded) << c.in;
  // Relative names are taken from the current folder.
  EXPECT_EQ(ExpandFileName("x/y.zvb"), fs::current_path().string() + "/x/y.zvb");

  // The folder part keeps its slash, so that folder and name joined give the input again. A text
  // ending in a slash has an empty name, and one without a slash has an empty folder.
  EXPECT_EQ(ExtractFilePath("/p/q/job.zvb"), "/p/q/");
  EXPECT_EQ(ExtractFileName("/p/q/job.zvb"), "job.zvb");
  EXPECT_EQ(ExtractFilePath("job.zvb"), "");
  EXPECT_EQ(ExtractFileName("job.zvb"), "job.zvb");
  EXPECT_EQ(ExtractFileName("/p/q/"), "");
}

TEST(PathTexts, ExistenceQueriesAndForceDirectories) {
  TempDir t;
  std::string file = t / "f.txt";
  WriteText(file, "x");
  // The link's target is never created. This tells the two queries apart: FileExists follows the
  // link and finds nothing, while PathExists sees the link itself, which still occupies the name.
  ASSERT_EQ(::symlink((t / "nowhere").c_str(), (t / "dangling").c_str()), 0);

  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(t.path()));
  EXPECT_TRUE(DirectoryExists(t.path()));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(FileExists(t / "dangling"));
  EXPECT_TRUE(PathExists(t / "dangling"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_TRUE(ForceDirectories(t / "a/b/c"));
  EXPECT_TRUE(DirectoryExists(t / "a/b/c"));
  EXPECT_TRUE(ForceDirectories(t / "a/b/c"));     // already there
  EXPECT_FALSE(ForceDirectories(file + "/sub"));  // under a file
  EXPECT_FALSE(ForceDirectories(""));
}

// ---- Locations

TEST_F(FoldersTest, XdgLocationsFollowTheVariablesAndTheirDefaults) {
  EXPECT_EQ(HomeFolder(), home);
  EXPECT_EQ(XdgDataHome(), home + "/.local/share");
  EXPECT_EQ(XdgConfigHome(), home + "/.config");
  EXPECT_EQ(XdgDataDirsFirst(), "/usr/local/share");

  // A trailing slash is dropped, so data/ reads back as data. Of the XDG_DATA_DIRS list the first
  // absolute entry counts: the relative one is passed over, and /usr/share is not reached.
  env.Set("XDG_DATA_HOME", tmp / "data/");
  env.Set("XDG_CONFIG_HOME", tmp / "config");
  env.Set("XDG_DATA_DIRS", "relative/ignored:" + tmp.path() + "/shared/:/usr/share");
  EXPECT_EQ(XdgDataHome(), tmp / "data");
  EXPECT_EQ(XdgConfigHome(), tmp / "config");
  EXPECT_EQ(XdgDataDirsFirst(), tmp / "shared");

  // Relative values are not valid and fall back to the defaults.
  env.Set("XDG_DATA_HOME", "data");
  // An empty value counts as not set, so this too falls back to the default.
  env.Set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(XdgDataHome(), home + "/.local/share");
  EXPECT_EQ(XdgConfigHome(), home + "/.config");

  // Without HOME there is nothing to build the defaults on. The answer must be empty, because
  // joining the rest to an empty home would name /.local/share at the root of the disk.
  env.Set("HOME", std::nullopt);
  EXPECT_EQ(HomeFolder(), "");
  EXPECT_EQ(XdgDataHome(), "");
  EXPECT_EQ(XdgUserDir("XDG_DOCUMENTS_DIR", "Documents"), "");
}

TEST_F(FoldersTest, UserDirsAreReadFromUserDirsDirs) {
  EXPECT_EQ(XdgUserDir("XDG_DOCUMENTS_DIR", "Documents"), home + "/Documents");

  fs::create_directories(home + "/.config");
  // Each line tries one rule: $HOME is expanded, an escaped quote is unescaped, a trailing slash
  // is cut, a relative folder is refused, and blanks around the name and the equals sign are
  // accepted. XDG_DOCUMENTS_DIRX stands last so that a reader matching only the start of the name,
  // and letting later lines win, would answer /wrong.
  WriteText(home + "/.config/user-dirs.dirs",
            "# written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n"
            "XDG_MUSIC_DIR=\"/srv/music/\"\n"
            "XDG_PICTURES_DIR=\"pictures\"\n"
            "  XDG_VIDEOS_DIR = \"$HOME\"\n"
            "XDG_DOCUMENTS_DIRX=\"/wrong\"\n");
  EXPECT_EQ(XdgUserDir("XDG_DESKTOP_DIR", "Desktop"), home + "/Bureau");
  EXPECT_EQ(XdgUserDir("XDG_DOCUMENTS_DIR", "Documents"), home + "/My \"Docs\"");
  EXPECT_EQ(XdgUserDir("XDG_MUSIC_DIR", "Music"), "/srv/music");
  EXPECT_EQ(XdgUserDir("XDG_PICTURES_DIR", "Pictures"), home + "/Pictures");  // invalid line
  EXPECT_EQ(XdgUserDir("XDG_VIDEOS_DIR", "Videos"), home);
  // A name the file does not mention gets the second argument as a folder below home.
  EXPECT_EQ(XdgUserDir("XDG_TEMPLATES_DIR", "Templates"), home + "/Templates");

  // XDG_CONFIG_HOME moves the file.
  env.Set("XDG_CONFIG_HOME", tmp / "cfg");
  // The new config folder holds no user-dirs.dirs, so the Bureau entry no longer counts and the
  // default name is back.
  EXPECT_EQ(XdgUserDir("XDG_DESKTOP_DIR", "Desktop"), home + "/Desktop");
}

TEST(Executable, PathFolderAndOverride) {
  std::string exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.front(), '/');
  // This ties the test to the name of its own binary: renaming the build target means changing it
  // here and in the next check.
  EXPECT_EQ(ExtractFileName(exe), "test_platform");
  EXPECT_EQ(ExecutableFolder() + "/test_platform", exe);

  SetExecutablePath("/opt/lintora/bin/lintora");
  EXPECT_EQ(ExecutablePath(), "/opt/lintora/bin/lintora");
  EXPECT_EQ(ExecutableFolder(), "/opt/lintora/bin");
  // An empty path removes the override, and the real path, kept in exe from before, must be found
  // again.
  SetExecutablePath("");
  EXPECT_EQ(ExecutablePath(), exe);
}

// ---- Copy and move

TEST(RawCopy, KeepsContentModeAndTimeAndNeverHalfWritesTheDestination) {
  TempDir t;
  std::string src = t / "src.dat", dst = t / "dst.dat";
  std::string content(200000, '\0');
  // As 7 is odd, the pattern runs through all 256 byte values before it repeats. Zero bytes and
  // line ends are therefore among the content, and a copy that treated it as text would show.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  WriteText(src, content);
  ASSERT_EQ(::chmod(src.c_str(), 0640), 0);
  // The first entry is the access time, the second the modification time. The 123 ms make sure
  // that the fraction of a second is carried over as well as the whole seconds.
  struct timespec times[2] = {{1600000000, 0}, {1500000000, 123000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);

  ASSERT_EQ(CopyFileRaw(src, dst, false), 0);
  EXPECT_EQ(ReadText(dst), content);
  struct stat st {};
  ASSERT_EQ(::stat(dst.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 123000000);

  // Without overwrite an existing destination stays as it is.
  WriteText(dst, "keep");
  EXPECT_EQ(CopyFileRaw(src, dst, false), EEXIST);
  EXPECT_EQ(ReadText(dst), "keep");
  EXPECT_EQ(CopyFileRaw(src, dst, true), 0);
  EXPECT_EQ(ReadText(dst), content);

  // Failures come back as errno values, with 0 for success. The destination's folder is not
  // created on the way: a missing one gives ENOENT, just as a missing source does.
  EXPECT_EQ(CopyFileRaw(t / "missing", t / "x", true), ENOENT);
  EXPECT_EQ(CopyFileRaw(t.path(), t / "x", true), EISDIR);
  EXPECT_EQ(CopyFileRaw(src, t / "no/such/folder/x", true), ENOENT);
  // A file onto itself (through a hard link) is left alone.
  ASSERT_EQ(::link(src.c_str(), (t / "hard").c_str()), 0);
  EXPECT_EQ(CopyFileRaw(src, t / "hard", true), 0);
  EXPECT_EQ(ReadText(src), content);
  // No temporary files are left behind.
  EXPECT_EQ(Names(t.path()), (std::vector<std::string>{"dst.dat", "hard", "src.dat"}));
}

TEST(RawMove, RenamesAndKeepsAnExistingDestinationWithoutOverwrite) {
  TempDir t;
  WriteText(t / "a", "A");
  WriteText(t / "b", "B");
  EXPECT_EQ(MoveFileRaw(t / "a", t / "b", false), EEXIST);
  EXPECT_EQ(ReadText(t / "a"), "A");
  EXPECT_EQ(ReadText(t / "b"), "B");
  EXPECT_EQ(MoveFileRaw(t / "a", t / "c", false), 0);
  EXPECT_FALSE(PathExists(t / "a"));
  EXPECT_EQ(ReadText(t / "c"), "A");
  EXPECT_EQ(MoveFileRaw(t / "c", t / "b", true), 0);
  EXPECT_EQ(ReadText(t / "b"), "A");
  EXPECT_EQ(MoveFileRaw(t / "missing", t / "d", true), ENOENT);
}

TEST(RawMove, AcrossFileSystemsCopiesThenRemoves) {
  TempDir a;
  // /dev/shm is normally a tmpfs mount and so a different device from the usual temporary folder,
  // where a plain rename cannot work. Where both turn out to have the same st_dev, or the folder
  // could not be made, the test is skipped, as it would only repeat the rename case.
  TempDir b("lintora-folders", "/dev/shm");
  struct stat sa {
  }, sb{};
  if (b.path().empty() || ::stat(a.path().c_str(), &sa) != 0 || ::stat(b.path().c_str(), &sb) != 0 ||
      sa.st_dev == sb.st_dev)
    GTEST_SKIP() << "needs two file systems";
  WriteText(a / "f", "data");
  // A copy is a new file with a mode of its own, so the 0600 must be carried over explicitly; a
  // rename would have kept it anyway.
  ASSERT_EQ(::chmod((a / "f").c_str(), 0600), 0);
  EXPECT_EQ(MoveFileRaw(a / "f", b / "f", false), 0);
  EXPECT_FALSE(PathExists(a / "f"));
  EXPECT_EQ(ReadText(b / "f"), "data");
  struct stat st {};
  ASSERT_EQ(::stat((b / "f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicWrite, WritesContentWithMode) {
  TempDir t;
  EXPECT_EQ(WriteFileAtomic(t / "x.desktop", "[Desktop Entry]\n", 0755), 0);
  EXPECT_EQ(ReadText(t / "x.desktop"), "[Desktop Entry]\n");
  struct stat st {};
  ASSERT_EQ(::stat((t / "x.desktop").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(WriteFileAtomic(t / "x.desktop", "second", 0644), 0);
  EXPECT_EQ(ReadText(t / "x.desktop"), "second");
  // A missing folder is an error and is not created. The listing below then shows that neither the
  // two good writes nor this failed one left a temporary file.
  EXPECT_NE(WriteFileAtomic(t / "missing/x", "y"), 0);
  EXPECT_EQ(Names(t.path()), std::vector<std::string>{"x.desktop"});
}

// ---- Trash

TEST(Trash, PercentEncoding) {
  // Slashes, letters, digits and the marks - _ . ~ stay as they are. Every other byte becomes a
  // percent sign and two upper-case hex digits, byte by byte: the é is C3 A9 in UTF-8 and gives
  // %C3%A9.
  EXPECT_EQ(PercentEncodePath("/home/u/Job A.zvb"), "/home/u/Job%20A.zvb");
  EXPECT_EQ(PercentEncodePath("/a-b_c.d~e/100%#?"), "/a-b_c.d~e/100%25%23%3F");
  EXPECT_EQ(PercentEncodePath("/caf\xC3\xA9"), "/caf%C3%A9");
}

TEST_F(FoldersTest, TrashKeepsTheFileAndARestorableRecord) {
  std::string data = tmp / "data";
  env.Set("XDG_DATA_HOME", data);
  std::string work = tmp / "my work";
  fs::create_directories(work);
  WriteText(work + "/job.~vb", "first");

  // With the clock fixed, the deletion date in the record can be compared as text. Its half second
  // is cut off, not rounded: 13:05:09.500 is written as 13:05:09.
  ScopedClock clock({2024, 2, 29, 13, 5, 9, 500});
  ASSERT_EQ(MoveToTrash(work + "/job.~vb"), 0);
  EXPECT_FALSE(PathExists(work + "/job.~vb"));
  EXPECT_EQ(ReadText(data + "/Trash/files/job.~vb"), "first");
  EXPECT_EQ(ReadText(data + "/Trash/info/job.~vb.trashinfo"),
            "[Trash Info]\nPath=" + PercentEncodePath(work) + "/job.~vb\nDeletionDate=2024-02-29T13:05:09\n");
  // The expected record above was built with PercentEncodePath itself, so the encoded blank is
  // checked once more as a literal.
  EXPECT_NE(ReadText(data + "/Trash/info/job.~vb.trashinfo").find("/my%20work/"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((data + "/Trash").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A second file of the same name gets a free name; both stay restorable.
  WriteText(work + "/job.~vb", "second");
  ASSERT_EQ(MoveToTrash(work + "/job.~vb"), 0);
  EXPECT_EQ(ReadText(data + "/Trash/files/job.~vb"), "first");
  // The number goes before the extension. Only the name in the trash changes: the record still
  // holds the original path, which is what restoring goes by.
  EXPECT_EQ(ReadText(data + "/Trash/files/job.2.~vb"), "second");
  EXPECT_NE(ReadText(data + "/Trash/info/job.2.~vb.trashinfo")
                .find("Path=" + PercentEncodePath(work) + "/job.~vb\n"),
            std::string::npos);

  // An orphan in files/ without its record is never overwritten.
  WriteText(data + "/Trash/files/job.3.~vb", "orphan");
  WriteText(work + "/job.~vb", "third");
  // Name 2 is taken by a trashed file and 3 by the orphan, so the file goes to 4. The try at 3
  // must leave no record behind, or the orphan would appear to have come from this path.
  ASSERT_EQ(MoveToTrash(work + "/job.~vb"), 0);
  EXPECT_EQ(ReadText(data + "/Trash/files/job.3.~vb"), "orphan");
  EXPECT_EQ(ReadText(data + "/Trash/files/job.4.~vb"), "third");
  EXPECT_FALSE(PathExists(data + "/Trash/info/job.3.~vb.trashinfo"));

  // Folders go as a whole.
  fs::create_directories(work + "/old/sub");
  // The trailing slash must not count as part of the path: the name after the last slash would be
  // empty, whereas the trash needs "old".
  ASSERT_EQ(MoveToTrash(work + "/old/"), 0);
  EXPECT_TRUE(DirectoryExists(data + "/Trash/files/old/sub"));
  EXPECT_TRUE(FileExists(data + "/Trash/info/old.trashinfo"));

  EXPECT_EQ(MoveToTrash(work + "/missing"), ENOENT);
  // A record without its file would list something in the trash that cannot be restored, so a
  // failed move must not leave one.
  EXPECT_FALSE(PathExists(data + "/Trash/info/missing.trashinfo"));
}

TEST_F(FoldersTest, TrashWithoutAUsableDataFolderFailsAndKeepsTheFile) {
  // A plain file where the data folder should be makes it impossible to create Trash below it.
  // Unlike a folder without write permission, this also stops a test run as root.
  WriteText(tmp / "blocker", "a file where the data folder should be");
  env.Set("XDG_DATA_HOME", tmp / "blocker");
  WriteText(tmp / "f.txt", "x");
  EXPECT_NE(MoveToTrash(tmp / "f.txt"), 0);
  EXPECT_EQ(ReadText(tmp / "f.txt"), "x");
}

TEST_F(FoldersTest, TrashAcrossFileSystemsCopiesAndRemovesOnlyAfterACopy) {
  TempDir shm("lintora-folders", "/dev/shm");
  struct stat sa {
  }, sb{};
  if (shm.path().empty() || ::stat(tmp.path().c_str(), &sa) != 0 || ::stat(shm.path().c_str(), &sb) != 0 ||
      sa.st_dev == sb.st_dev)
    GTEST_SKIP() << "needs two file systems";
  // The trash now lies on the other file system, so the file cannot simply be renamed into it.
  env.Set("XDG_DATA_HOME", shm / "data");
  WriteText(tmp / "f.txt", "x");
  ASSERT_EQ(MoveToTrash(tmp / "f.txt"), 0);
  EXPECT_FALSE(PathExists(tmp / "f.txt"));
  EXPECT_EQ(ReadText(shm / "data/Trash/files/f.txt"), "x");
  EXPECT_TRUE(FileExists(shm / "data/Trash/info/f.txt.trashinfo"));

  // A folder cannot be copied across: it stays, and no record is left.
  fs::create_directories(tmp / "folder");
  EXPECT_EQ(MoveToTrash(tmp / "folder"), EXDEV);
  EXPECT_TRUE(DirectoryExists(tmp / "folder"));
  EXPECT_FALSE(PathExists(shm / "data/Trash/info/folder.trashinfo"));
}

// ---- Desktop entries

namespace {

// Reads an Exec value back the way a launcher does: string-value escapes
// first, then the quoting rules, then field codes.
std::vector<std::string> ParseExec(const std::string& value) {
  std::string s;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      s += value[i];
      continue;
    }
    // A backslash at the very end has no character after it; the question mark stands in and ends
    // in the default case, which fails the test.
    char c = i + 1 < value.size() ? value[++i] : '?';
    switch (c) {
      case '\\':
        s += '\\';
        break;
      case 'n':
        s += '\n';
        break;
      case 't':
        s += '\t';
        break;
      case 'r':
        s += '\r';
        break;
      case 's':
        s += ' ';
        break;
      default:
        ADD_FAILURE() << "invalid string escape in " << value;
    }
  }
  std::vector<std::string> args;
  size_t i = 0;
  // Second pass, on the unescaped text. Blanks separate arguments, and an argument is either
  // quoted as a whole, where blanks belong to it, or runs to the next blank.
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (s[i] == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\') {
          ++i;
          // Inside quotes a backslash may stand only before a double quote, a backtick, a dollar
          // sign or another backslash. The backslash is dropped and the character after it is
          // kept.
          EXPECT_TRUE(std::string("\"`$\\").find(s[i]) != std::string::npos) << "bad escape in " << value;
        }
        arg += s[i];
      }
      EXPECT_LT(i, s.size()) << "unterminated quote in " << value;
      ++i;
    } else {
      for (; i < s.size() && s[i] != ' '; ++i) {
        EXPECT_EQ(std::string("\"'\\><~|&;$*?#()`").find(s[i]), std::string::npos)
            << "reserved character outside quotes in " << value;
        arg += s[i];
      }
    }
    // "%%" is a literal "%"; any other "%x" is a field code kept as it is.
    std::string out;
    // Copies the first percent sign of a pair and steps over the second, so 100%%f becomes 100%f.
    // This runs after the splitting and does not look at quotes, as field codes are independent of
    // them.
    for (size_t k = 0; k < arg.size(); ++k) {
      out += arg[k];
      if (arg[k] == '%' && k + 1 < arg.size() && arg[k + 1] == '%') ++k;
    }
    args.push_back(out);
  }
  return args;
}

}  // namespace

TEST(DesktopEntry, ExecArgumentsAreQuotedSoNothingCanChangeTheCommand) {
  EXPECT_EQ(DesktopExecArg("/usr/bin/lintora"), "\"/usr/bin/lintora\"");
  EXPECT_EQ(DesktopExecArg("/opt/My App/lintora"), "\"/opt/My App/lintora\"");
  // A quote inside the quotes needs \" which the file escapes once more.
  EXPECT_EQ(DesktopExecArg("/a\"b"), "\"/a\\\\\"b\"");
  EXPECT_EQ(DesktopExecArg("/a$b"), "\"/a\\\\$b\"");
  // Two layers of escaping add up: the quoting rules turn one backslash into two, and the string
  // value escapes each of those again, which makes four.
  EXPECT_EQ(DesktopExecArg("/a\\b"), "\"/a\\\\\\\\b\"");  // four backslashes in the file
  // A single percent sign followed by f would be taken as the place for a file name, so it is
  // doubled.
  EXPECT_EQ(DesktopExecArg("/100%f"), "\"/100%%f\"");

  for (const std::string& path : {std::string("/opt/My \"Odd\" $App/bin/lin`tora\\x 100%f;rm -rf ~"),
                                  std::string("/tab\there/new\nline"), std::string("/plain"),
                                  std::string("/caf\xC3\xA9 \xE2\x82\xAC")}) {
    // Builds the value as an entry would, with a field code after the program, and reads it back.
    // Exactly two arguments must come out: a blank, quote or semicolon that escaped the quoting
    // would split the path or alter it.
    auto args = ParseExec(DesktopExecArg(path) + " %f");
    ASSERT_EQ(args.size(), 2u) << path;
    EXPECT_EQ(args[0], path);
    EXPECT_EQ(args[1], "%f");
  }
}

TEST(DesktopEntry, StringValuesEscapeBackslashAndControlCharacters) {
  EXPECT_EQ(DesktopStringValue("Lintora"), "Lintora");
  EXPECT_EQ(DesktopStringValue("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
}

// ---- Running helper programs

TEST(RunProgramTest, RunsWithoutAShellAndReportsTheExitStatus) {
  EXPECT_EQ(RunProgram("true", {}), 0);
  EXPECT_EQ(RunProgram("false", {}), 1);
  // A program that cannot be started gives -1, which no exit status can equal, as those run from 0
  // to 255.
  EXPECT_EQ(RunProgram("no-such-program-lintora", {"x"}), -1);

  TempDir t;
  // A shell would split this name at the blanks and the semicolon and run the parts in it. Passed
  // directly, it is one argument and makes one file. The current folder is moved into the
  // temporary one so that any stray file, such as pwned, would land there and be counted.
  std::string odd = t / "a b; touch pwned $(id) `id`";
  fs::path before = fs::current_path();
  fs::current_path(t.path());
  EXPECT_EQ(RunProgram("touch", {odd}), 0);
  fs::current_path(before);
  EXPECT_TRUE(FileExists(odd));
  EXPECT_EQ(Names(t.path()).size(), 1u);
}

TEST(RunProgramTest, AnInstalledRunnerReceivesTheCalls) {
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;
  SetProgramRunner([&](const std::string& p, const std::vector<std::string>& a) {
    calls.emplace_back(p, a);
    return 3;
  });
  EXPECT_EQ(RunProgram("update-mime-database", {"/x/mime"}), 3);
  // The runner refers to the local list of calls, so it must be taken out before the test returns.
  // The last check shows that programs are really run again.
  SetProgramRunner({});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "update-mime-database");
  EXPECT_EQ(calls[0].second, std::vector<std::string>{"/x/mime"});
  EXPECT_EQ(RunProgram("true", {}), 0);
}

// ---- Removable devices

namespace {

// A small /sys: sda (fixed, partition sda1), sdb (removable, partition sdb1),
// dm-0 built on sdb1.
class FakeSys {
public:
  FakeSys() {
    Device("sda", "0", "8:0");
    Partition("sda", "sda1", "8:1");
    Device("sdb", "1", "8:16");
    Partition("sdb", "sdb1", "8:17");
    std::string dm = root / "devices/virtual/block/dm-0";
    fs::create_directories(dm + "/slaves");
    WriteText(dm + "/removable", "0\n");
    // dm-0 says 0 for itself, so the answer has to come from what it is built on: this link leads
    // to the sdb1 folder, and that lies in the folder of sdb, whose flag is 1.
    fs::create_symlink(root / "devices/pci/block/sdb/sdb1", dm + "/slaves/sdb1");
    fs::create_symlink(dm, root / "dev/block/254:0");
    fs::create_directories(root / "class/block");
    // Lets the partition be found by name. The mount with device number 0:44 has no entry under
    // dev/block, which leaves only its source, /dev/sdb1, to go by.
    fs::create_symlink(root / "devices/pci/block/sdb/sdb1", root / "class/block/sdb1");
  }
  TempDir root;

private:
  void Device(const std::string& name, const std::string& removable, const std::string& majmin) {
    std::string dir = root / ("devices/pci/block/" + name);
    fs::create_directories(dir);
    WriteText(dir + "/removable", removable + "\n");
    fs::create_directories(root / "dev/block");
    fs::create_symlink(dir, root / ("dev/block/" + majmin));
  }
  // A partition's folder lies inside its disk's and has no removable file of its own. Whoever asks
  // about sdb1 must therefore go up to sdb for the flag.
  void Partition(const std::string& disk, const std::string& name, const std::string& majmin) {
    std::string dir = root / ("devices/pci/block/" + disk + "/" + name);
    fs::create_directories(dir);
    WriteText(dir + "/partition", "1\n");
    fs::create_symlink(dir, root / ("dev/block/" + majmin));
  }
};

}  // namespace

TEST(Removable, FoundFromTheMountOfThePath) {
  FakeSys sys;
  // In the format of /proc/self/mountinfo: the third field is the device number, the fifth the
  // mount point with a blank written as \040, and after the dash come the type and the source.
  const std::string mounts =
      "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "30 21 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
      "31 21 8:0 / /media/usb\\040stickier rw - ext4 /dev/sda rw\n"
      "32 21 254:0 / /mnt/crypt rw - ext4 /dev/mapper/c rw\n"
      "33 21 8:17 / /mnt/stacked rw - vfat /dev/sdb1 rw\n"
      "34 21 8:1 / /mnt/stacked rw - ext4 /dev/sda1 rw\n"
      "35 21 0:44 / /mnt/anon rw - btrfs /dev/sdb1 rw\n"
      "36 21 0:45 / /mnt/tmp rw - tmpfs tmpfs rw\n";
  const std::string& s = sys.root.path();
  struct Case {
    std::string path;
    bool removable;
  };
  // The path is matched against the mount points as text, so it need not exist. For /mnt/crypt/x
  // the mount gives 254:0, which is dm-0, then its slave sdb1, then sdb with flag 1: removable.
  // For /mnt/stacked/x two mounts share the point, and the later one, on sda1, decides: not
  // removable.
  for (const Case& c : {Case{"/home/u/job.zvb", false}, Case{"/media/usb stick", true},
                        Case{"/media/usb stick/not/there/yet.zvb", true},
                        Case{"/media/usb stickier/job.zvb", false},  // a longer name, not a sub-folder
                        Case{"/mnt/crypt/x", true},                  // through its slave
                        Case{"/mnt/stacked/x", false},               // the last mount on top wins
                        Case{"/mnt/anon/x", true},                   // by its source device
                        Case{"/mnt/tmp/x", false}, Case{"", false}})
    EXPECT_EQ(IsOnRemovableDevice(c.path, &mounts, s), c.removable) << c.path;
}

TEST(Removable, TheRealSystemAnswersFromItsOwnTables) {
  // Kernel file systems sit on no block device at all.
  EXPECT_FALSE(IsOnRemovableDevice("/proc/self"));
  EXPECT_FALSE(IsOnRemovableDevice("/sys/block"));
  // Where the kernel marks no disk removable, no path can be on one.
  bool anyRemovable = false;
  // With an error code, a system without /sys/block gives an empty loop instead of an exception.
  std::error_code ec;
  for (const auto& disk : fs::directory_iterator("/sys/block", ec))
    if (ReadText((disk.path() / "removable").string()).rfind('1', 0) == 0) anyRemovable = true;
  // With a removable disk present nothing is claimed, since the system itself may be running from
  // it and the right answer for the root folder is then unknown here.
  if (!anyRemovable) {
    EXPECT_FALSE(IsOnRemovableDevice("/"));
    EXPECT_FALSE(IsOnRemovableDevice(fs::temp_directory_path().string() + "/no/such/file"));
  }
}
