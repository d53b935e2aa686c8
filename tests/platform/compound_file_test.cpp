#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/errors.h"
#include "support/test_env.h"

namespace {

using platform::TCompoundEntry;
using platform::TCompoundState;

TCompoundEntry Stream(const std::string& name, const std::string& data) {
  TCompoundEntry e;
  e.Name = name;
  e.Data = data;
  return e;
}

TEST(CompoundFile, StreamsAndStoragesRoundTrip) {
  testenv::TempDir dir;
  const std::string fn = dir / "a.cf";
  TCompoundEntry box;
  box.Name = "Box";
  box.Storage = true;
  box.Children = {Stream("inner", "in the box"), Stream("empty", "")};
  std::string big(70000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  platform::WriteCompoundFile(fn, {Stream("Titles", "A\r\nB\r\n"), box, Stream("0", big)});
  EXPECT_EQ(platform::CompoundFileState(fn), TCompoundState::Compound);
  const auto root = platform::ReadCompoundFile(fn);
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(platform::FindEntry(root, "Titles")->Data, "A\r\nB\r\n");
  EXPECT_EQ(platform::FindEntry(root, "0")->Data, big);
  const TCompoundEntry* b = platform::FindEntry(root, "Box");
  ASSERT_TRUE(b && b->Storage);
  ASSERT_EQ(b->Children.size(), 2u);
  EXPECT_EQ(platform::FindEntry(b->Children, "inner")->Data, "in the box");
  EXPECT_EQ(platform::FindEntry(b->Children, "empty")->Data, "");
  // Nothing is left beside the file.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(CompoundFile, StateTellsWhatIsAtThePath) {
  testenv::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    TCompoundState state;
  };
  const Case cases[] = {
      {"text", "plain text\n", TCompoundState::NotCompound},
      {"short", "\xD0\xCF", TCompoundState::NotCompound},
      {"signature only", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, 'q'),
       TCompoundState::NotCompound},
  };
  for (const Case& c : cases) {
    testenv::WriteText(dir / c.name, c.bytes);
    EXPECT_EQ(platform::CompoundFileState(dir / c.name), c.state) << c.name;
    EXPECT_THROW(platform::ReadCompoundFile(dir / c.name), platform::EFileError) << c.name;
  }
  EXPECT_EQ(platform::CompoundFileState(dir / "none"), TCompoundState::Missing);
  std::filesystem::create_directories(dir / "folder");
  EXPECT_EQ(platform::CompoundFileState(dir / "folder"), TCompoundState::Unreadable);
}

TEST(CompoundFile, AFailedWriteLeavesTheOldFile) {
  testenv::TempDir dir;
  const std::string fn = dir / "keep.cf";
  platform::WriteCompoundFile(fn, {Stream("1", "old")});
  const std::string before = testenv::ReadText(fn);
  // The new file is made beside the old one first; when that fails, the old one stays.
  std::filesystem::create_directories(fn + ".new-" + std::to_string(::getpid()));
  EXPECT_THROW(platform::WriteCompoundFile(fn, {Stream("1", "new")}), platform::EFileError);
  EXPECT_EQ(testenv::ReadText(fn), before);
}

TEST(CompoundFile, SetStreamReplacesOrAdds) {
  std::vector<TCompoundEntry> root = {Stream("1", "one")};
  platform::SetStream(root, "1", "uno");
  platform::SetStream(root, "2", "two");
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0].Data, "uno");
  EXPECT_EQ(root[1].Data, "two");
  EXPECT_EQ(platform::FindEntry(root, "3"), nullptr);
}

}  // namespace
