/*
 * Checks that the environment variables listed by testenv::HermeticFolders() point inside a
 * temporary root, both for the running test program and while a testenv::TempHome exists; both
 * tests pass their root to one shared helper.
 */
#include "support/hermetic_env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/folders.h"
#include "support/test_env.h"

namespace {

// The added slash ends the match at a folder boundary: for root /tmp/a, /tmp/a/x passes but
// /tmp/ab and /tmp/a itself do not.
bool Under(const std::string& Path, const std::string& Root) {
  return !Root.empty() && Path.rfind(Root + "/", 0) == 0;
}

// Each variable names a folder in the temporary root; the lists hold that one folder.
void ExpectEveryFolderUnder(const std::string& Root, const std::string& Where) {
  for (const auto& [name, sub] : testenv::HermeticFolders()) {
    const char* value = std::getenv(name);
    // Stops before a null reaches std::string, but leaves only this helper; the calling test goes
    // on.
    ASSERT_NE(value, nullptr) << Where << ": " << name;
    EXPECT_TRUE(Under(value, Root)) << Where << ": " << name << "=" << value;
    EXPECT_EQ(std::string(value).find(':'), std::string::npos) << Where << ": " << name << "=" << value;
  }
  struct stat st {};
  ASSERT_EQ(::stat(std::getenv("XDG_RUNTIME_DIR"), &st), 0) << Where;
  EXPECT_EQ(st.st_mode & 0777, 0700u) << Where;
}

}  // namespace

TEST(HermeticEnv, EveryTestProgramHasItsHomeAndXdgFoldersInATemporaryFolder) {
  const std::string root = testenv::HermeticRoot();
  ASSERT_FALSE(root.empty());
  EXPECT_TRUE(Under(root, std::filesystem::temp_directory_path().string()));
  ExpectEveryFolderUnder(root, "test program");
  EXPECT_TRUE(Under(platform::XdgDataDirsFirst(), root));
  EXPECT_TRUE(Under(platform::XdgConfigHome(), root));
}

TEST(HermeticEnv, ATemporaryHomeMovesEveryXdgFolderIntoItsOwnFolder) {
  testenv::TempHome home;
  ExpectEveryFolderUnder(home.root, "temporary home");
}
