#include "pages/page_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pages_test_support.h"

using namespace pagestest;

namespace {

class PageLinks : public PagesTest {};

TEST_F(PageLinks, OnlyWebLinksGoStraightToTheDesktop) {
  struct Case {
    const char* link;
    TLinkAction action;
  };
  const Case cases[] = {
      {"https://example.org/a?b=1", TLinkAction::OpenDirect},
      {"HTTP://EXAMPLE.ORG", TLinkAction::OpenDirect},
      // A mail link can name files for the mail program to send.
      {"mailto:ab@example.org", TLinkAction::AskThenOpen},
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
  // Enter, Escape and the close box answer No.
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].DefaultButton, platform::mrNo);
  EXPECT_TRUE(ui.taskDialogs[0].AllowCancel);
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

// A right-to-left override turns "invoice<U+202E>fdp.sh" into what reads as
// a PDF: the question shows every bidirectional control as its code, so the
// target reads as it is.
TEST_F(PageLinks, BidirectionalControlsShowAsTheirCodes) {
  const std::string rlo = "\xE2\x80\xAE", lri = "\xE2\x81\xA6", pdi = "\xE2\x81\xA9";
  const std::string target = "file:///home/ab/invoice" + rlo + "fdp.sh";
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(FollowPageLink(target));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Footer, "Target: file:///home/ab/invoice<U+202E>fdp.sh");
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"a\xE2\x80\xAA"
       "b\xE2\x80\xAB"
       "c\xE2\x80\xAC"
       "d\xE2\x80\xAD"
       "e",
       "a<U+202A>b<U+202B>c<U+202C>d<U+202D>e"},
      {lri + "x" +
           "\xE2\x81\xA7"
           "\xE2\x81\xA8" +
           pdi,
       "<U+2066>x<U+2067><U+2068><U+2069>"},
      {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "<U+200E><U+200F><U+061C>"},
      // Other characters of those lead bytes stay as they are.
      {"\xE2\x80\x94 \xE2\x82\xAC \xD8\xA8", "\xE2\x80\x94 \xE2\x82\xAC \xD8\xA8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownControls(c.text), c.shown);
    EXPECT_EQ(ShortLine(c.text, 200), c.shown);
  }
}

// A mail link is asked about as any other link, and whatever would have the
// mail program attach a file is left out of what is opened, and said.
TEST_F(PageLinks, MailLinksAreAskedAboutAndSendNoFile) {
  const std::string link =
      "mailto:ab@example.org?subject=Site%20notes&attach=/etc/passwd&body=hi&Attachment=%2Fhome%2Fab%2Fkey"
      "&x-attach=file:///tmp/a&cc=c@example.org&file=~/.ssh/id_rsa";
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(FollowPageLink(link));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Open link?");
  EXPECT_EQ(ui.taskDialogs.back().DefaultButton, platform::mrNo);
  const std::string kept = "mailto:ab@example.org?subject=Site%20notes&body=hi&cc=c@example.org";
  EXPECT_EQ(ui.boxes[0].Footer.rfind(
                "Target: " + kept + "\nLeft out, as it would send a file: attach=/etc/passwd, ", 0),
            0u)
      << ui.boxes[0].Footer;
  EXPECT_TRUE(ui.openedDocuments.empty());
  ui.AnswerBox(platform::mrYes);
  EXPECT_TRUE(FollowPageLink(link));
  EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{kept});
  std::vector<std::string> dropped;
  EXPECT_EQ(MailLinkWithoutFiles(link, &dropped), kept);
  EXPECT_EQ(dropped, (std::vector<std::string>{"attach=/etc/passwd", "Attachment=%2Fhome%2Fab%2Fkey",
                                               "x-attach=file:///tmp/a", "file=~/.ssh/id_rsa"}));
  EXPECT_EQ(MailLinkWithoutFiles("mailto:ab@example.org"), "mailto:ab@example.org");
  EXPECT_EQ(MailLinkWithoutFiles("mailto:ab@example.org?attach=C:%5Csecret.doc"), "mailto:ab@example.org");
}

TEST_F(PageLinks, ALinkThatCannotBeOpenedIsReported) {
  ui.shellResult = 2;
  EXPECT_FALSE(FollowPageLink("https://example.org/missing"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Link access error");
  EXPECT_EQ(ui.boxes[0].Text, "Link: https://example.org/missing could not be accessed");
  // After Yes, the box that says the link could not be opened shows its
  // bidirectional controls as the question did, not raw.
  ui.boxes.clear();
  ui.AnswerBox(platform::mrYes);
  EXPECT_FALSE(
      FollowPageLink("file:///home/ab/invoice\xE2\x80\xAE"
                     "fdp.sh"));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Title, "Link access error");
  EXPECT_EQ(ui.boxes[1].Text, "Link: file:///home/ab/invoice<U+202E>fdp.sh could not be accessed");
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
