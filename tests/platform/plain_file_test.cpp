#include "platform/plain_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/test_env.h"

using namespace platform;

namespace {

// A text whose every byte is known, so that a byte read twice or missed shows.
std::string Counted(std::size_t Size) {
  std::string s(Size, 'x');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

class PlainFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.path().empty());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), (tmp / "to-pipe").c_str()), 0);
    testenv::WriteText(tmp / "empty", "");
    testenv::WriteText(tmp / "one", "<");
    testenv::WriteText(tmp / "big", big);
  }
  testenv::TempDir tmp;
  const std::string pipe = tmp / "pipe";
  const std::string big = Counted(70003);
};

// Whatever is not a regular file is refused before any read: a pipe with no
// writer would never answer, /dev/zero never end, a folder read as empty. A
// regular file is read whole, to the byte, and one over the caller's bound
// is refused whole.
TEST_F(PlainFileTest, OnlyAPlainFileIsReadAndItIsReadToTheByte) {
  const std::string notAFile = "It is not a file (a folder, device or pipe)";
  constexpr std::size_t none = kNoByteBound;
  struct Case {
    std::string Path;
    std::size_t MaxBytes;
    TPlainFault Fault;
    std::string Why;  // empty: not checked
    std::string Bytes;
  } cases[] = {
      {pipe, none, TPlainFault::NotAFile, notAFile, ""},
      {tmp / "to-pipe", none, TPlainFault::NotAFile, notAFile, ""},
      {"/dev/zero", none, TPlainFault::NotAFile, notAFile, ""},
      {"/dev/zero", 16, TPlainFault::NotAFile, notAFile, ""},
      {tmp.path(), none, TPlainFault::NotAFile, notAFile, ""},
      {tmp / "missing", none, TPlainFault::CannotOpen, "No such file or directory", ""},
      {tmp / "empty", none, TPlainFault::None, "", ""},
      {tmp / "empty", 0, TPlainFault::None, "", ""},
      {tmp / "one", none, TPlainFault::None, "", "<"},
      {tmp / "one", 0, TPlainFault::TooLarge, "It is larger than 0 bytes", ""},
      {tmp / "big", none, TPlainFault::None, "", big},
      {tmp / "big", 70003, TPlainFault::None, "", big},
      {tmp / "big", 70002, TPlainFault::TooLarge, "It is larger than 70002 bytes", ""},
  };
  for (const Case& c : cases) {
    const std::string label = c.Path + " bound " + std::to_string(c.MaxBytes);
    std::string text = "left from before";
    const TPlainRead r = ReadPlainFile(c.Path, text, c.MaxBytes);
    EXPECT_EQ(r.Fault, c.Fault) << label;
    EXPECT_EQ(static_cast<bool>(r), c.Fault == TPlainFault::None) << label;
    if (!c.Why.empty()) {
      EXPECT_EQ(r.Why, c.Why) << label;
    }
    EXPECT_EQ(text, c.Bytes) << label;
    // The project reader's form reads the same bytes.
    TPlainBytes bytes;
    EXPECT_EQ(ReadPlainFile(c.Path, bytes, c.MaxBytes).Fault, c.Fault) << label;
    EXPECT_EQ(bytes.View(), c.Bytes) << label;
  }
}

// A head is the first bytes, a file shorter than it read whole; what is not a
// plain file gives no head at all.
TEST_F(PlainFileTest, AHeadIsCutNotRefused) {
  struct Case {
    std::string Path;
    std::size_t MaxBytes;
    TPlainFault Fault;
    std::string Bytes;
  } cases[] = {
      {tmp / "big", 10, TPlainFault::None, "abcdefghij"},
      {tmp / "big", 0, TPlainFault::None, ""},
      {tmp / "big", 70002, TPlainFault::None, big.substr(0, 70002)},
      {tmp / "big", 1 << 20, TPlainFault::None, big},
      {tmp / "empty", 8, TPlainFault::None, ""},
      {pipe, 8, TPlainFault::NotAFile, ""},
      {"/dev/zero", 8, TPlainFault::NotAFile, ""},
      {tmp.path(), 8, TPlainFault::NotAFile, ""},
      {tmp / "missing", 8, TPlainFault::CannotOpen, ""},
  };
  for (const Case& c : cases) {
    std::string head = "left from before";
    EXPECT_EQ(ReadPlainFileHead(c.Path, head, c.MaxBytes).Fault, c.Fault) << c.Path << " " << c.MaxBytes;
    EXPECT_EQ(head, c.Bytes) << c.Path << " " << c.MaxBytes;
  }
}

// A probe answers at once for a pipe, whose open for reading would otherwise
// wait for a writer.
TEST_F(PlainFileTest, AProbeTellsWhatIsThereWithoutWaiting) {
  EXPECT_EQ(ProbePlainFile(tmp / "one"), TPlainFault::None);
  EXPECT_EQ(ProbePlainFile(tmp / "empty"), TPlainFault::None);
  EXPECT_EQ(ProbePlainFile(pipe), TPlainFault::NotAFile);
  EXPECT_EQ(ProbePlainFile("/dev/zero"), TPlainFault::NotAFile);
  EXPECT_EQ(ProbePlainFile(tmp.path()), TPlainFault::NotAFile);
  EXPECT_EQ(ProbePlainFile(tmp / "missing"), TPlainFault::CannotOpen);
}

}  // namespace
