#include "pages/page_links.h"

#include <gtest/gtest.h>

#include "pages_test_support.h"

using namespace pagestest;

namespace {

class PageLinks : public PagesTest {};

TEST_F(PageLinks, OnlyWebAndMailLinksGoStraightToTheDesktop) {
  struct Case {
    const char* link;
    TLinkAction action;
  };
  const Case cases[] = {
      {"https://example.org/a?b=1", TLinkAction::OpenDirect},
      {"HTTP://EXAMPLE.ORG", TLinkAction::OpenDirect},
      {"mailto:ab@example.org", TLinkAction::OpenDirect},
      {"file:///home/ab/run.sh", TLinkAction::AskThenOpen},
      {"/usr/bin/xterm", TLinkAction::AskThenOpen},
      {"notes.txt", TLinkAction::AskThenOpen},
      {"ftp://example.org/x", TLinkAction::AskThenOpen},
      {"javascript:alert(1)", TLinkAction::AskThenOpen},
      {"smb://server/share", TLinkAction::AskThenOpen},
      {"https", TLinkAction::AskThenOpen},
      {"#section2", TLinkAction::Ignore},
      {"  ", TLinkAction::Ignore},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyPageLink(c.link), c.action) << c.link;
}

TEST_F(PageLinks, WebLinksOpenWithoutAQuestion) {
  EXPECT_TRUE(FollowPageLink("https://example.org"));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{"https://example.org"});
}

TEST_F(PageLinks, OtherLinksAskFirstShowingTheWholeTarget) {
  const std::string target = "file:///home/ab/evil script.sh; rm -rf ~";
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(FollowPageLink(target));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Footer, "Target: " + target);
  EXPECT_TRUE(ui.openedDocuments.empty());

  ui.AnswerBox(platform::mrYes);
  EXPECT_TRUE(FollowPageLink(target));
  // The target goes whole to the opener, never split or passed to a shell.
  EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{target});
}

TEST_F(PageLinks, ALinkThatCannotBeOpenedIsReported) {
  ui.shellResult = 2;
  EXPECT_FALSE(FollowPageLink("https://example.org/missing"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Link access error");
  EXPECT_EQ(ui.boxes[0].Text, "Link: https://example.org/missing could not be accessed");
}

}  // namespace
