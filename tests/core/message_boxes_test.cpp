#include "core/message_boxes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBoxes, EachBoxReachesTheSeamWithItsKindAndWords) {
  ScriptedInteraction ui;
  ui.AnswerBox(mrYes);
  EXPECT_EQ(ShowQuestionBox("Replace existing file?", "CONTINUE?", "File: a"), mrYes);
  EXPECT_EQ(ShowErrorBox("Error", "Save error: disk full"), mrOk);  // default answer
  ShowInfoBox("Info", "Done");
  WarningDlg("Careful");
  ConfirmDlg("Sure?");
  InfoDlg("Note");

  ASSERT_EQ(ui.boxes.size(), 6u);
  const BoxKind kinds[] = {BoxKind::Question, BoxKind::Error,   BoxKind::Info,
                           BoxKind::Warning,  BoxKind::Confirm, BoxKind::Information};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ui.boxes[i].Kind, kinds[i]) << i;
  EXPECT_EQ(ui.boxes[0].Footer, "File: a");
  EXPECT_TRUE(HasButton(ui.boxes[0].ButtonSet, mbYes) && HasButton(ui.boxes[0].ButtonSet, mbNo));
  EXPECT_EQ(ui.boxes[1].ButtonSet, Buttons(mbOK));
  // Flash notices are closed before every modal box.
  EXPECT_EQ(ui.killCount, 6);
}
