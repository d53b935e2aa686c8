/*
 * Checks that a ScriptedInteraction stands in for the global Interaction() during its lifetime,
 * records the boxes shown and replays queued answers.
 */
#include "platform/user_interaction.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ScriptedInteraction, RecordsBoxesAndAnswersInOrderThenByDefault) {
  ScriptedInteraction ui;
  ui.AnswerBox(mrYes);
  ui.defaultAnswer = mrNo;
  BoxRequest r;
  r.Kind = BoxKind::Question;
  r.Title = "Replace existing file?";
  r.ButtonSet = Buttons(mbYes, mbNo);
  // The queued mrYes is used up here, so the next call falls back to defaultAnswer.
  EXPECT_EQ(Interaction().ShowBox(r), mrYes);
  EXPECT_EQ(Interaction().ShowBox(r), mrNo);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Title, "Replace existing file?");
  EXPECT_TRUE(HasButton(ui.boxes[0].ButtonSet, mbNo));
  EXPECT_FALSE(HasButton(ui.boxes[0].ButtonSet, mbOK));
}

TEST(ScriptedInteraction, InstallsAndRestores) {
  UserInteraction* before = &Interaction();
  {
    ScriptedInteraction ui;
    EXPECT_EQ(&Interaction(), &ui);
    ui.AnswerFiles({"/tmp/a.zvb"});
    FileDialogRequest req;
    EXPECT_EQ(Interaction().FileDialog(req), std::vector<std::string>{"/tmp/a.zvb"});
    // The single queued file list is spent, and an empty result follows.
    EXPECT_TRUE(Interaction().FileDialog(req).empty());
  }
  // Leaving the block destroys ui, which puts the earlier object back.
  EXPECT_EQ(&Interaction(), before);
  // The headless stand-in opens nothing.
  EXPECT_EQ(Interaction().ShowBox(BoxRequest{}), mrNone);
}
