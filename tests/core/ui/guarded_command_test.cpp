// A command that fails tells what it was doing in the error box and ends.

#include "core/ui/guarded_command.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/user_interaction.h"

namespace {

TEST(GuardedCommandTest, AFailureIsToldAfterItsPrefixAndEndsTheCommand) {
  platform::ScriptedInteraction ui;
  bool after = false;
  // The box is shown and the exception still leaves the call, so a caller sees the failure as
  // well.
  EXPECT_THROW(GuardedCommand("Library edit error: ",
                              [&after] {
                                throw std::runtime_error("disk full");
                                // Not reached: the throw leaves the lambda, so after stays false.
                                after = true;
                              }),
               std::runtime_error);
  EXPECT_FALSE(after);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "Library edit error: disk full");

  int runs = 0;
  GuardedCommand("Project fieldnames edit error: ", [&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  // Still the one box from the failure; a command that succeeds runs once and shows none.
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
