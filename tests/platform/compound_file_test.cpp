#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/errors.h"
#include "support/compound_bytes.h"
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

// Files from elsewhere deeper than any program writes. libgsf follows the
// directory's links by calling itself once a link, and the storages were read
// the same way: 25,000 storages nested ran the stack out. Such a file is
// refused, with its reason, before libgsf reads it.
TEST(CompoundFile, AFileDeeperThanAnyRealOneIsRefusedBeforeItIsRead) {
  testenv::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"25,000 storages nested", testcfb::NestedStorages(25000), "its storages are nested more than 32 deep"},
      {"33 storages nested", testcfb::NestedStorages(33), "its storages are nested more than 32 deep"},
      // The root's child and a chain of 5,000 streams: 5,000 links.
      {"5,000 streams chained", testcfb::ChainedStreams(5000), "its directory is more than 4096 links deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fn = dir / "deep.cf";
    testcfb::Write(fn, c.bytes);
    // The refusal keeps its reason for whoever tells the user.
    std::string why;
    EXPECT_EQ(platform::CompoundFileState(fn, &why), TCompoundState::Refused);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_NE(why.find("deeper than any real compound file"), std::string::npos) << why;
    try {
      platform::ReadCompoundFile(fn);
      ADD_FAILURE() << "read";
    } catch (const platform::EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

// Entries that name the same sectors: libgsf reads each as a stream of its
// own, so that 200 streams of 8 sectors read 800 KB from a file of 31 KB,
// and a file of megabytes would be read as terabytes. The streams of a real
// file hold no more than the file; one whose streams hold more is refused.
TEST(CompoundFile, StreamsHoldingMoreThanTheFileAreRefused) {
  testenv::TempDir dir;
  const std::string fn = dir / "shared.cf";
  testcfb::Write(fn, testcfb::SharedStreams(200, 8));
  ASSERT_LT(std::filesystem::file_size(fn), 200u * 8 * 512);
  std::string why;
  EXPECT_EQ(platform::CompoundFileState(fn, &why), TCompoundState::Refused);
  EXPECT_NE(why.find("its streams hold more bytes than the file"), std::string::npos) << why;
  EXPECT_THROW(platform::ReadCompoundFile(fn), platform::EFileError);
  // One stream of those sectors is a file as any other.
  testcfb::Write(fn, testcfb::SharedStreams(1, 8));
  const std::vector<TCompoundEntry> one = platform::ReadCompoundFile(fn);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Data.size(), 8u * 512);
}

// A stream whose size says more than the file holds was left out by libgsf
// without a word, so that a page's object read as "Container is empty". Such
// a file is refused, and the reason names the entry.
TEST(CompoundFile, AStreamLongerThanItsFileIsRefusedWithItsName) {
  testenv::TempDir dir;
  const std::string fn = dir / "long.cf";
  const std::uint32_t start = testcfb::DataStart(2, 8);
  auto file = [&](std::uint32_t Size) {
    return testcfb::Build({{"Root Entry", 5, testcfb::NoEntry, testcfb::NoEntry, 1},
                           {"Object", 2, testcfb::NoEntry, testcfb::NoEntry, testcfb::NoEntry, start, Size}},
                          8);
  };
  testcfb::Write(fn, file(4000000000u));
  std::string why;
  EXPECT_EQ(platform::CompoundFileState(fn, &why), TCompoundState::Refused);
  EXPECT_NE(why.find("its entry \"Object\" claims 4000000000 bytes, more than the file's "),
            std::string::npos)
      << why;
  EXPECT_THROW(platform::ReadCompoundFile(fn), platform::EFileError);
  // The same stream of a size the file holds is read.
  testcfb::Write(fn, file(8 * 512));
  EXPECT_EQ(platform::CompoundFileState(fn, &why), TCompoundState::Compound) << why;
  const std::vector<TCompoundEntry> read = platform::ReadCompoundFile(fn);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Data.size(), 8u * 512);
}

// As deep as allowed, a file is read whole: 32 storages each in the one
// before, and 4,000 streams whose links make a chain 4,000 long.
TEST(CompoundFile, FilesAsDeepAsAllowedAreReadWhole) {
  testenv::TempDir dir;
  testcfb::Write(dir / "nested.cf", testcfb::NestedStorages(32));
  ASSERT_EQ(platform::CompoundFileState(dir / "nested.cf"), TCompoundState::Compound);
  std::vector<TCompoundEntry> level = platform::ReadCompoundFile(dir / "nested.cf");
  for (int k = 1; k <= 32; ++k) {
    ASSERT_EQ(level.size(), 1u) << k;
    EXPECT_EQ(level[0].Name, "S" + std::to_string(k));
    EXPECT_TRUE(level[0].Storage);
    std::vector<TCompoundEntry> inner = std::move(level[0].Children);
    level = std::move(inner);
  }
  EXPECT_TRUE(level.empty());

  testcfb::Write(dir / "chained.cf", testcfb::ChainedStreams(4000));
  const std::vector<TCompoundEntry> chained = platform::ReadCompoundFile(dir / "chained.cf");
  ASSERT_EQ(chained.size(), 4000u);
  EXPECT_NE(platform::FindEntry(chained, "T4000"), nullptr);

  // The program's own files, however many objects they hold, are read back.
  std::vector<TCompoundEntry> many;
  for (int k = 0; k < 3000; ++k) many.push_back(Stream(std::to_string(k), "object " + std::to_string(k)));
  TCompoundEntry box;
  box.Name = "Box";
  box.Storage = true;
  box.Children = {Stream("inner", "deep")};
  for (int k = 0; k < 31; ++k) {
    TCompoundEntry outer;
    outer.Name = "Box";
    outer.Storage = true;
    outer.Children = {std::move(box)};
    box = std::move(outer);
  }
  many.push_back(std::move(box));
  platform::WriteCompoundFile(dir / "own.cf", many);
  const std::vector<TCompoundEntry> own = platform::ReadCompoundFile(dir / "own.cf");
  ASSERT_EQ(own.size(), 3001u);
  EXPECT_EQ(platform::FindEntry(own, "2999")->Data, "object 2999");
  const TCompoundEntry* e = platform::FindEntry(own, "Box");
  for (int k = 0; k < 31 && e; ++k) e = platform::FindEntry(e->Children, "Box");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(platform::FindEntry(e->Children, "inner")->Data, "deep");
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
