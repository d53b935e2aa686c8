// The program runs one application object for its whole life, so the tests
// of the whole program do too: Qt's font engines do not survive an
// application object made again in the same process (a sheet painted after
// that crashed in FreeType, depending on the order the tests ran in).

#include <gtest/gtest.h>

#include <memory>

#include "app/guarded_application.h"
#include "support/app_scope.h"

namespace {

class OneApplication : public ::testing::Environment {
public:
  void SetUp() override { app_ = std::make_unique<TGuardedApplication>(testui::argc, testui::argv); }
  void TearDown() override { app_.reset(); }

private:
  std::unique_ptr<TGuardedApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const one = ::testing::AddGlobalTestEnvironment(new OneApplication);

}  // namespace
