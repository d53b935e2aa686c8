#include "pages/page_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// A target the question could not show whole on a line or two (5,000
// characters, or line breaks hiding its end) is never opened.
TEST_F(PageLinks, ATargetTooLongToShowWholeIsNotOpened) {
  const std::string targets[] = {"file:///home/ab/" + std::string(5000, 'a') + ".sh",
                                 "file:///home/ab/notes.txt\n\n\n\nfile:///home/ab/evil.sh"};
  for (const std::string& t : targets) {
    ui.boxes.clear();
    ui.AnswerBox(platform::mrYes);
    EXPECT_FALSE(FollowPageLink(t));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Title, "Link not opened");
    EXPECT_LE(ui.boxes[0].Footer.size(), 180u);
    EXPECT_EQ(ui.boxes[0].Footer.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(ui.openedDocuments.empty());
}

TEST_F(PageLinks, ALinkThatCannotBeOpenedIsReported) {
  ui.shellResult = 2;
  EXPECT_FALSE(FollowPageLink("https://example.org/missing"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Link access error");
  EXPECT_EQ(ui.boxes[0].Text, "Link: https://example.org/missing could not be accessed");
}

}  // namespace

// A page's pictures come only from plain image files of bounded size inside
// the project's folder.
TEST_F(PageLinks, PicturesLoadOnlyFromImageFilesInsideTheProjectFolder) {
  namespace fs = std::filesystem;
  const fs::path root = Path("pictures");
  const fs::path project = root / "job";
  fs::create_directories(project / "img");
  fs::create_directories(root / "elsewhere");
  auto write = [](const fs::path& p, std::size_t bytes) {
    std::ofstream f(p, std::ios::binary);
    f << std::string(bytes, 'x');
  };
  write(project / "img" / "plan.png", 100);
  write(project / "photo.JPG", 100);
  write(project / "notes.txt", 100);
  write(project / "big.png", static_cast<std::size_t>(MaxPageImageBytes) + 1);
  write(root / "elsewhere" / "other.png", 100);
  fs::create_directories(project / "dir.png");
  struct Case {
    const char* src;
    bool loads;
  };
  for (const Case c :
       {Case{"img/plan.png", true}, Case{"photo.JPG", true}, Case{"./img/../img/plan.png", true},
        Case{"notes.txt", false}, Case{"big.png", false}, Case{"missing.png", false}, Case{"dir.png", false},
        Case{"../elsewhere/other.png", false}, Case{"/dev/zero", false}, Case{"file:///dev/zero", false},
        Case{"", false}}) {
    const std::string got = PageImageFile(project.string(), c.src);
    EXPECT_EQ(!got.empty(), c.loads) << c.src << " -> " << got;
  }
  EXPECT_EQ(PageImageFile("", "img/plan.png"), "");
}
