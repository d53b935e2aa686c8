#include "pages/text_page.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_file.h"
#include "core/settings.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/project_file.h"
#include "model/sheet_layout.h"
#include "pages/script_trust.h"
#include "pages_test_support.h"

using namespace pagestest;

namespace {

class TextPages : public PagesTest {
protected:
  TTextPage* Add(TItemTypes kind, std::initializer_list<const char*> lines = {}) {
    auto* p = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(kind));
    for (const char* s : lines) p->CoreText.Add(s);
    return p;
  }
  // Saves the project and reads it back into a fresh list.
  void SaveAndReopen(const std::string& name = "job.zvb") {
    const std::string fn = Path(name);
    ASSERT_TRUE(ItemListInstance().SaveFile(fn));
    ResetItemListState();
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  }
  TTextPage* Page(int i) { return dynamic_cast<TTextPage*>(ItemListInstance().Items(i)); }
  // A fresh session that has answered nothing: no project, no trust, no box.
  void ForgetEveryAnswer() {
    ResetItemListState();
    ResetTextFileAnswers();
    ResetScriptTrust();
    fs::remove(ScriptTrustFileName());
    ui.taskDialogs.clear();
    ui.boxes.clear();
  }
  bool BoxShown(const std::string& title) const {
    for (const auto& b : ui.boxes)
      if (b.Title == title || b.Text == title) return true;
    return false;
  }
};

TEST_F(TextPages, HtmlIsRecognisedByTheFirstLineOnly) {
  struct Case {
    std::vector<std::string> lines;
    bool html;
  };
  const Case cases[] = {{{"<HTML><body>x"}, true}, {{"<html>"}, true},          {{"<HtMl>more"}, true},
                        {{" <html>"}, false},      {{"text", "<html>"}, false}, {{}, false},
                        {{"<htm>"}, false}};
  TTextPage* p = Add(PTP);
  for (const Case& c : cases) {
    p->CoreText.Clear();
    for (const auto& s : c.lines) p->CoreText.Add(s);
    EXPECT_EQ(p->IsHTML(), c.html) << (c.lines.empty() ? "(none)" : c.lines[0]);
  }
}

TEST_F(TextPages, LinkedLinesJoinPlainRunsIntoParagraphs) {
  platform::TStringList t;
  for (const char* s : {"a", "  b  ", "", "c", "<e>Head", "d", "!tab", "e"}) t.Add(s);
  EXPECT_EQ(LinkedLines(t, true).Lines(),
            (std::vector<std::string>{"<@>a b", "", "<@>c", "<e>Head", "<@>d", "!tab", "<@>e"}));
  EXPECT_EQ(LinkedLines(t, false).Lines(), t.Lines());
  TTextPage* p = Add(PTP, {"a", "b"});
  p->LinkLines = true;
  std::unique_ptr<platform::TStringList> v(p->ViewText());
  EXPECT_EQ(v->Lines(), std::vector<std::string>{"<@>a b"});
}

TEST_F(TextPages, CaptionsNamesAndQALines) {
  TTextPage* prj = Add(PTP);
  TTextPage* user = Add(UTP);
  user->SourceFile = "/home/ab/notes/site.txt";
  EXPECT_EQ(prj->GetCaption(), "1: PROJECT TEXT");
  EXPECT_EQ(user->GetCaption(), "2: USER TEXT PAGE /home/ab/notes/site.txt");
  EXPECT_EQ(prj->ItemName(), "Project text");
  EXPECT_EQ(user->ItemName(), "User page: site.txt");
  EXPECT_EQ(prj->PrjMgrLine(), "  1: Project text");
  EXPECT_EQ(user->PrjMgrLine(), "  2: User text page: /home/ab/notes/site.txt");
  user->SourceFile.clear();
  EXPECT_EQ(user->ItemName(), "User text page");
  platform::TStringList qa;
  prj->AddQALines(qa);
  EXPECT_EQ(qa[0], std::to_string(prj->UniqueId()) + ",ItemType,Project text");
  EXPECT_EQ(prj->DefPrint(), 2);
  EXPECT_EQ(prj->ValidPrtOps(), 3);
  EXPECT_EQ(prj->PrintDesc(2), "Text page");
  EXPECT_EQ(prj->PrintDesc(1), "N/A");
}

TEST_F(TextPages, SummaryShowsTheFirstRealLineUnderAKeptHeading) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> summary;
  };
  const Case cases[] = {
      {{}, {"  1:<!>Project text", "<!>First line: No text entered"}},
      {{"!21", "#note", ""}, {"  1:<!>Project text"}},
      {{"", "<e>Scope<-> of works", "more"}, {"  1:<!>Project text", "<!>First line: Scope of works"}},
  };
  for (const Case& c : cases) {
    ResetItemListState();
    RegisterPageItemClasses();
    TTextPage* p = Add(PTP);
    for (const auto& s : c.lines) p->CoreText.Add(s);
    platform::TStringList ts;
    ts.Add("before");
    p->AddSummaryLines(ts);
    ASSERT_EQ(ts.Count(), static_cast<int>(c.summary.size()) + 1);
    const std::string keep = std::string(1, lpKeepLines) + static_cast<char>(c.summary.size());
    EXPECT_EQ(ts[1], keep + c.summary[0]);
    for (std::size_t i = 1; i < c.summary.size(); ++i) EXPECT_EQ(ts[static_cast<int>(i) + 1], c.summary[i]);
  }
}

TEST_F(TextPages, EveryKindSurvivesAProjectSaveAndRead) {
  const std::string userFile = Path("texts/site.txt");
  testenv::WriteText(userFile, "Site line 1\r\nSite line 2\r\n");
  TTextPage* prj = Add(PTP, {"First \"quoted\" & <e>tagged<->", "", "  indented £ é"});
  prj->LinkLines = true;
  prj->PrtPrjOps = 2;
  Add(PTP, {"<HTML><body><p>Hello <a href=\"https://example.org\">there</a></p></body></html>"});
  TTextPage* user = Add(UTP);
  user->SourceFile = userFile;
  Add(PTP);  // no lines
  SaveAndReopen();

  ASSERT_EQ(ItemListInstance().Count(), 4);
  EXPECT_EQ(Page(0)->What(), PTP);
  EXPECT_EQ(Page(0)->CoreText.Lines(),
            (std::vector<std::string>{"First \"quoted\" & <e>tagged<->", "", "  indented £ é"}));
  EXPECT_TRUE(Page(0)->LinkLines);
  EXPECT_EQ(Page(0)->PrtPrjOps, 2);
  EXPECT_TRUE(Page(1)->IsHTML());
  EXPECT_EQ(Page(2)->What(), UTP);
  EXPECT_EQ(Page(2)->SourceFile, userFile);
  EXPECT_EQ(Page(2)->CoreText.Lines(), (std::vector<std::string>{"Site line 1", "Site line 2"}));
  EXPECT_FALSE(Page(2)->LinkLines);
  EXPECT_EQ(Page(3)->CoreText.Count(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Page(i)->IsNew);

  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(Path("job.zvb")));
  EXPECT_EQ(doc.Root().NodeByName("ITEM_4").ReadAttributeString("Lines", "?"), "0");
  // In the project's folder: named from there.
  EXPECT_EQ(doc.Root().NodeByName("ITEM_3").ReadAttributeString("SourceFile", "?"), "texts/site.txt");
  EXPECT_FALSE(doc.Root().NodeByName("ITEM_3").HasAttribute("Lines"));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TextPages, AUserPageWhoseFileVanishedLoadsWithAnErrorAndAsksWhenShown) {
  const std::string userFile = Path("gone.txt");
  testenv::WriteText(userFile, "x\n");
  Add(UTP)->SourceFile = userFile;
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  fs::remove(userFile);
  ResetItemListState();
  ItemListInstance().ReadProjectFile(Path("job.zvb"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Item 1: User text page error");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + userFile);
  EXPECT_EQ(Page(0)->SourceFile, "");
  // Shown next, it asks for a file.
  const std::string other = Path("other.txt");
  testenv::WriteText(other, "other\n");
  ui.AnswerFiles({other});
  std::unique_ptr<platform::TStringList> v(Page(0)->ViewText());
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].Title, "Item 1: Select User Text Page file (or enter new name to create file)");
  EXPECT_EQ(Page(0)->SourceFile, other);
  EXPECT_EQ(v->Lines(), std::vector<std::string>{"other"});
  EXPECT_EQ(GetSettingStr(cfgTextFolder), Path(""));
}

TEST_F(TextPages, ConvertingAProjectTextKeepsItsKindUntilTheTextIsSaved) {
  struct Case {
    const char* name;
    bool cancelDialog;
    bool existingFileRefused;
  };
  for (const Case c : {Case{"dialog cancelled", true, false}, Case{"overwrite refused", false, true}}) {
    ResetItemListState();
    RegisterPageItemClasses();
    ui.boxes.clear();
    TTextPage* p = Add(PTP, {"Only copy of this text"});
    const std::string target = Path("export.txt");
    testenv::WriteText(target, "someone else's file\n");
    ui.AnswerBox(platform::mrYes);  // export?
    if (c.cancelDialog) {
      ui.AnswerFiles({});
    } else {
      ui.AnswerFiles({target});
      ui.AnswerBox(platform::mrNo);  // replace existing file?
    }
    p->Convert();
    EXPECT_EQ(p->What(), PTP) << c.name;
    EXPECT_EQ(p->SourceFile, "") << c.name;
    EXPECT_EQ(testenv::ReadText(target), "someone else's file\n") << c.name;
    // The next project save still holds the text.
    SaveAndReopen();
    ASSERT_EQ(Page(0)->What(), PTP);
    EXPECT_EQ(Page(0)->CoreText.Lines(), std::vector<std::string>{"Only copy of this text"}) << c.name;
  }
}

TEST_F(TextPages, ConvertingBothWays) {
  TTextPage* p = Add(PTP, {"Exported text", "line 2"});
  const std::string target = Path("exported.txt");
  ui.AnswerBox(platform::mrYes);
  ui.AnswerFiles({Path("exported")});  // the extension is added
  p->Convert();
  EXPECT_EQ(p->What(), UTP);
  EXPECT_EQ(p->SourceFile, target);
  EXPECT_EQ(testenv::ReadText(target), "Exported text\r\nline 2\r\n");
  SaveAndReopen();
  EXPECT_EQ(Page(0)->CoreText.Lines(), (std::vector<std::string>{"Exported text", "line 2"}));

  ui.AnswerBox(platform::mrYes);
  Page(0)->Convert();
  EXPECT_EQ(Page(0)->What(), PTP);
  EXPECT_EQ(Page(0)->SourceFile, "");
  SaveAndReopen();
  EXPECT_EQ(Page(0)->What(), PTP);
  EXPECT_EQ(Page(0)->CoreText.Count(), 2);

  // No to the question changes nothing but still marks the project changed.
  platform::ProcessMessages();
  const int before = form.changed;
  ui.AnswerBox(platform::mrNo);
  Page(0)->Convert();
  platform::ProcessMessages();
  EXPECT_EQ(Page(0)->What(), PTP);
  EXPECT_EQ(form.changed, before + 1);
}

TEST_F(TextPages, SavingTextWithoutAFileNameIsCancelledWithAWarning) {
  TTextPage* p = Add(UTP, {"x"});
  ui.AnswerFiles({});
  EXPECT_FALSE(p->SaveText());
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "Save cancelled");
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].Title, "SAVE TEXT TO DISK");
  EXPECT_EQ(ui.fileDialogs[0].FileName.rfind("Text page ", 0), 0u);
}

// A read-only file the user agreed to replace is written in place and keeps
// the permissions it had (it was once left writable, the user not told).
TEST_F(TextPages, AReadOnlyFileReplacedKeepsItsPermissions) {
  TTextPage* p = Add(UTP, {"new text"});
  const std::string fn = Path("locked.txt");
  testenv::WriteText(fn, "old\n");
  ASSERT_EQ(::chmod(fn.c_str(), 0440), 0);
  ui.AnswerFiles({fn});
  ui.AnswerBox(platform::mrYes);
  ASSERT_TRUE(p->SaveText());
  EXPECT_EQ(testenv::ReadText(fn).rfind("new text", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(fn.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0440u);
}

TEST_F(TextPages, SaveTextAsKeepsTheOldFileUnlessTold) {
  const std::string a = Path("a.txt"), b = Path("b.txt");
  testenv::WriteText(a, "text\n");
  TTextPage* p = Add(UTP);
  std::string fn = a;
  p->ReadUTP(fn);
  ui.AnswerFiles({b});
  ui.AnswerBox(platform::mrNo);  // read from b in future?
  p->SaveTextAs();
  EXPECT_EQ(p->SourceFile, a);
  EXPECT_EQ(testenv::ReadText(b), "text\r\n");
  ui.AnswerFiles({Path("c.txt")});
  ui.AnswerBox(platform::mrYes);
  p->SaveTextAs();
  EXPECT_EQ(p->SourceFile, Path("c.txt"));
}

TEST_F(TextPages, CopiesTakeTheTextOrTheFile) {
  TTextPage* p = Add(PTP, {"one", "two"});
  p->LinkLines = true;
  auto copy = p->CreateCopy();
  auto* c = dynamic_cast<TTextPage*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Id(), 0);
  EXPECT_EQ(c->CoreText.Lines(), p->CoreText.Lines());
  const std::string f = Path("u.txt");
  testenv::WriteText(f, "from file\n");
  TTextPage* u = Add(UTP);
  u->SourceFile = f;
  auto ucopy = u->CreateCopy();
  EXPECT_EQ(dynamic_cast<TTextPage*>(ucopy.get())->CoreText.Lines(), std::vector<std::string>{"from file"});
}

TEST_F(TextPages, DisplayGoesToTheOutputOrTheHtmlWindow) {
  int text = 0, html = 0;
  PageWindows().ShowText = [&text](TTextPage&, bool) { ++text; };
  PageWindows().ShowHTML = [&html](TTextPage&, bool) { ++html; };
  TTextPage* p = Add(PTP, {"plain"});
  p->Disp(true);
  p->CoreText[0] = "<html>x";
  p->Disp(true);
  EXPECT_EQ(text, 1);
  EXPECT_EQ(html, 1);
  EXPECT_FALSE(p->IsNew);
  ProjectLoading = true;
  p->Disp(true);
  ProjectLoading = false;
  EXPECT_EQ(text + html, 2);
}

// A received project's user page may name any file of the user's. One
// outside the project's folder (an absolute name, or one through "..") is
// read only when the user says so, the question naming the file and
// defaulting to No; refused, the page says so and neither shows nor prints
// the file. A relative name is the project's folder's, never the working
// folder's.
TEST_F(TextPages, AReceivedPageReadsAFileOutsideTheProjectsFolderOnlyWhenAllowed) {
  const std::string secret = Path("private/secret.txt");
  testenv::WriteText(secret, "password line\n");
  const std::string folder = Path("received");
  testenv::WriteText(folder + "/notes.txt", "site notes\n");
  const std::string fn = folder + "/job.zvb";
  auto write = [&](const std::vector<std::string>& Sources) {
    std::string items;
    for (std::size_t k = 0; k < Sources.size(); ++k)
      items += "<ITEM_" + std::to_string(k + 1) + " ItemType=\"User text page\" UniqueID=\"" +
               std::to_string(700 + k) + "\" SourceFile=\"" + Sources[k] + "\"/>\n";
    testenv::WriteText(fn, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n<PROJECT Count=\"" +
                               std::to_string(Sources.size()) + "\"/>\n" + items + "</LINTORA>\n");
  };
  const std::string notRead =
      "The text of this page is kept in a file outside the project's folder and was not read.";
  // The working folder holds a file of the name the project gives.
  const fs::path was = fs::current_path();
  fs::current_path(Path("private"));
  struct TCase {
    const char* name;
    std::string src;
    int answer;  // 0: not asked
    std::vector<std::string> lines;
    std::string file;  // the page's file once read
  };
  const TCase cases[] = {
      {"absolute, No", secret, platform::mrNo, {notRead}, secret},
      {"through .., No", "../private/secret.txt", platform::mrNo, {notRead}, secret},
      {"absolute, closed", secret, platform::mrCancel, {notRead}, secret},
      {"absolute, Yes", secret, platform::mrYes, {"password line"}, secret},
      {"relative, in the folder", "notes.txt", 0, {"site notes"}, folder + "/notes.txt"},
      {"absolute, in the folder", folder + "/notes.txt", 0, {"site notes"}, folder + "/notes.txt"},
      {"relative to the working folder", "secret.txt", 0, {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetEveryAnswer();
    if (c.answer) ui.AnswerBox(c.answer);
    write({c.src});
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    ASSERT_EQ(ui.taskDialogs.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      const platform::TaskDialogRequest& q = ui.taskDialogs[0];
      EXPECT_EQ(q.Title, "Read a file outside the project's folder?");
      EXPECT_EQ(q.Footer, "File: " + secret);
      // The file's name is shown as typed, in the footer only.
      EXPECT_EQ(q.Text.find("secret"), std::string::npos);
      EXPECT_EQ(q.DefaultButton, platform::mrNo);
    }
    EXPECT_EQ(Page(0)->CoreText.Lines(), c.lines);
    EXPECT_EQ(Page(0)->SourceFile, c.file);
    std::unique_ptr<platform::TStringList> print(Page(0)->GetPrintLines(2));
    ASSERT_NE(print, nullptr);
    bool printed = false;
    for (const std::string& l : print->Lines()) printed = printed || l.find("password") != std::string::npos;
    EXPECT_EQ(printed, c.answer == platform::mrYes);
  }
  fs::current_path(was);

  // A No holds for this session, a Yes for the project.
  write({secret});
  for (int answer : {platform::mrNo, platform::mrYes}) {
    ResetItemListState();
    ResetTextFileAnswers();
    ui.taskDialogs.clear();
    ui.AnswerBox(answer);
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    ASSERT_EQ(ui.taskDialogs.size(), 1u);
    ResetItemListState();
    ResetScriptTrust();
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    EXPECT_EQ(ui.taskDialogs.size(), 1u);
    EXPECT_EQ(Page(0)->FileNotRead, answer == platform::mrNo);
  }

  // A page whose file was not read never writes over it: its text goes to a
  // file the user names.
  ResetItemListState();
  ResetScriptTrust();
  fs::remove(ScriptTrustFileName());
  ui.AnswerBox(platform::mrNo);
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_TRUE(Page(0)->FileNotRead);
  // No name given: the page keeps its file, still unread.
  ui.AnswerFiles({});
  EXPECT_FALSE(Page(0)->SaveText());
  EXPECT_EQ(Page(0)->SourceFile, secret);
  EXPECT_TRUE(Page(0)->FileNotRead);
  const std::string mine = Path("mine.txt");
  ui.AnswerFiles({mine});
  ASSERT_TRUE(Page(0)->SaveText());
  ASSERT_FALSE(ui.fileDialogs.empty());
  EXPECT_EQ(testenv::ReadText(secret), "password line\n");
  EXPECT_EQ(Page(0)->SourceFile, mine);

  // Three files outside: answered once for them all.
  ResetItemListState();
  ResetTextFileAnswers();
  ui.taskDialogs.clear();
  testenv::WriteText(Path("private/a.txt"), "a\n");
  testenv::WriteText(Path("private/b.txt"), "b\n");
  write({secret, Path("private/a.txt"), Path("private/b.txt")});
  ui.AnswerBox(platform::mrNo);
  ui.AnswerVerification(true);
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  EXPECT_EQ(ui.taskDialogs.size(), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Page(i)->FileNotRead) << i;
}

// A page's file in the project's folder was saved back by its absolute name,
// so that the project moved with its folder lost its page. It is saved as it
// was read where that was relative, and relative where it lies in the folder;
// a file elsewhere keeps its absolute name, and absolute names read as before.
TEST_F(TextPages, AUserPageFileIsSavedRelativeWhereItWasOrLiesInTheProjectsFolder) {
  const std::string folder = Path("received");
  testenv::WriteText(folder + "/notes.txt", "site notes\n");
  testenv::WriteText(folder + "/sub/more.txt", "more notes\n");
  testenv::WriteText(Path("shared/common.txt"), "common notes\n");
  testenv::WriteText(Path("elsewhere/site.txt"), "site\n");
  const std::string fn = folder + "/job.zvb";
  auto write = [&](const std::string& Src) {
    testenv::WriteText(fn,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n<PROJECT Count=\"1\"/>\n"
                       "<ITEM_1 ItemType=\"User text page\" UniqueID=\"700\" SourceFile=\"" +
                           Src + "\"/>\n</LINTORA>\n");
  };
  auto saved = [](const std::string& File) {
    TKqXML doc;
    EXPECT_TRUE(doc.LoadFromFile(File));
    return doc.Root().NodeByName("ITEM_1").ReadAttributeString("SourceFile");
  };
  struct TCase {
    const char* name;
    std::string src, written;
    std::vector<std::string> lines;
  };
  const TCase cases[] = {
      {"relative", "notes.txt", "notes.txt", {"site notes"}},
      {"relative, in a sub-folder", "sub/more.txt", "sub/more.txt", {"more notes"}},
      {"relative, through ..", "../shared/common.txt", "../shared/common.txt", {"common notes"}},
      {"absolute, in the folder", folder + "/sub/more.txt", "sub/more.txt", {"more notes"}},
      {"absolute, elsewhere", Path("elsewhere/site.txt"), Path("elsewhere/site.txt"), {"site"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetEveryAnswer();
    ui.AnswerBox(platform::mrYes);  // the files outside the folder are allowed
    write(c.src);
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    EXPECT_EQ(Page(0)->CoreText.Lines(), c.lines);
    ASSERT_TRUE(ItemListInstance().SaveFile(fn));
    EXPECT_EQ(saved(fn), c.written);
    // Read again, the page has the same file and text.
    ResetItemListState();
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    EXPECT_EQ(Page(0)->CoreText.Lines(), c.lines);
  }

  // The project moved with its folder still finds its pages, without a question.
  ResetItemListState();
  ResetScriptTrust();
  fs::remove(ScriptTrustFileName());
  ui.taskDialogs.clear();
  write("sub/more.txt");
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  ResetItemListState();
  fs::rename(folder, Path("moved"));
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(Path("moved/job.zvb")));
  EXPECT_EQ(Page(0)->SourceFile, Path("moved") + "/sub/more.txt");
  EXPECT_EQ(Page(0)->CoreText.Lines(), std::vector<std::string>{"more notes"});
  EXPECT_TRUE(ui.taskDialogs.empty());
  // Saved in another folder, the page's file stays where it is, by its full name.
  fs::create_directories(Path("other"));
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("other/job.zvb")));
  EXPECT_EQ(saved(Path("other/job.zvb")), Path("moved") + "/sub/more.txt");
}

// The user's own page whose file lies outside the project's folder is read
// without a question when the project is opened again after a save.
TEST_F(TextPages, AFileOutsideTheFolderOfTheUsersOwnProjectIsNotAskedAbout) {
  const std::string file = Path("elsewhere/site.txt");
  testenv::WriteText(file, "site\n");
  fs::create_directories(Path("jobs"));
  TTextPage* p = Add(UTP);
  p->SourceFile = file;
  p->CoreText.Add("site");
  form.projectPath = Path("jobs/own.zvb");
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("jobs/own.zvb")));
  ResetItemListState();
  ResetScriptTrust();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(Path("jobs/own.zvb")));
  EXPECT_TRUE(ui.taskDialogs.empty());
  EXPECT_EQ(Page(0)->CoreText.Lines(), std::vector<std::string>{"site"});
}

}  // namespace

TEST_F(TextPages, TheDefaultSheetIsThePageText) {
  TTextPage* p = Add(PTP, {"Roof notes", "Loads from the architect"});
  const std::vector<std::string> lines = ItemSheetLines(*p, 0);
  auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
  EXPECT_TRUE(has("Roof notes"));
  EXPECT_TRUE(has("Loads from the architect"));
  for (const auto& l : lines) EXPECT_EQ(l.find("called"), std::string::npos) << l;
}

// A project from elsewhere may give any count: only the lines the element
// holds are read, and a count that disagrees is reported. One that is no
// whole number ("nan", blank, another script's digits) read as none lost the
// text's lines, with no word, and the next save wrote none.
TEST_F(TextPages, ALineCountBeyondTheHeldLinesReadsWhatIsHeldAndSaysSo) {
  for (const char* count : {"5", "2000000000", "nan", "", "1,5", "-1", "\xD9\xA3"}) {
    ui.boxes.clear();
    TKqXML doc("Project");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    n.AttributeAdd("Lines", count);
    n.AttributeAdd("Line_1", "first");
    n.AttributeAdd("Line_2", "second");
    TTextPage* p = Add(PTP);
    p->XMLReadFromNode(n);
    EXPECT_EQ(p->CoreText.Lines(), (std::vector<std::string>{"first", "second"})) << count;
    ASSERT_EQ(ui.boxes.size(), 1u) << count;
    EXPECT_EQ(ui.boxes[0].Title, "Project text read error");
    EXPECT_NE(ui.boxes[0].Text.find(std::string("Lines=\"") + count + "\""), std::string::npos)
        << ui.boxes[0].Text;
  }
}

// A number missing from the element makes no line: a lone Line_100000 of a
// received project is one line, not 100,000.
TEST_F(TextPages, OnlyTheLinesTheElementHoldsAreMade) {
  struct TCase {
    const char* count;
    std::vector<std::pair<std::string, std::string>> held;
    std::vector<std::string> read;
  };
  const TCase cases[] = {
      {"100000", {{"Line_100000", "last"}}, {"last"}},
      {"3", {{"Line_1", "first"}, {"Line_3", "third"}}, {"first", "third"}},
      {"3", {{"Line_3", "c"}, {"Line_1", "a"}, {"Line_2", ""}}, {"a", "", "c"}},
  };
  for (const TCase& c : cases) {
    TKqXML doc("Project");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    n.AttributeAdd("Lines", c.count);
    for (const auto& [name, value] : c.held) n.AttributeAdd(name, value);
    TTextPage* p = Add(PTP);
    p->XMLReadFromNode(n);
    EXPECT_EQ(p->CoreText.Lines(), c.read) << c.count;
  }
}

// Pages, scripts and notes of one project hold no more lines in all than
// the limit: what is beyond is not read, and the read says so.
TEST_F(TextPages, AProjectHoldsNoMoreLinesInAllThanTheLimit) {
  std::string items;
  for (int i = 1; i <= 3; ++i) {
    items += "<ITEM_" + std::to_string(i) + " ItemType=\"Project text\" Lines=\"5\"";
    for (int j = 1; j <= 5; ++j) items += " Line_" + std::to_string(j) + "=\"p" + std::to_string(i) + "\"";
    items += "/>\n";
  }
  const std::string fn = Path("many.zvb");
  std::ofstream(fn) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><FILE Items=\"3\"/>\n"
                    << items << "</LINTORA>\n";
  const long long limit = ProjectLineLimit;
  ProjectLineLimit = 12;
  ResetItemListState();
  ui.boxes.clear();
  const bool read = ItemListInstance().ReadProjectFile(fn);
  ProjectLineLimit = limit;
  ASSERT_TRUE(read);
  ASSERT_EQ(ItemListInstance().Count(), 3);
  // 5 + 5 + 2 = 12 lines; the last 3 of page 3 are not read.
  EXPECT_EQ(Page(0)->CoreText.Count(), 5);
  EXPECT_EQ(Page(1)->CoreText.Count(), 5);
  EXPECT_EQ(Page(2)->CoreText.Count(), 2);
  bool said = false;
  for (const auto& b : ui.boxes)
    said = said || b.Text.find("3 lines of pages, scripts and notes beyond the 12") != std::string::npos;
  EXPECT_TRUE(said);
}

// A user page's file is read only when it is a plain file of a text's size.
TEST_F(TextPages, AUserPageNamingADeviceOrAHugeFileReadsNothing) {
  const std::string huge = Path("huge.txt");
  {
    std::ofstream f(huge);
    f << "line\n";
    f.seekp(17 << 20);
    f << "end\n";
  }
  for (const std::string& file : {std::string("/dev/zero"), huge}) {
    ui.boxes.clear();
    TKqXML doc("Project");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    n.AttributeAdd("SourceFile", file);
    TTextPage* p = Add(UTP);
    p->XMLReadFromNode(n);
    EXPECT_EQ(p->CoreText.Count(), 0) << file;
    ASSERT_EQ(ui.boxes.size(), 1u) << file;
    EXPECT_NE(ui.boxes[0].Text.find("not a plain text file"), std::string::npos) << ui.boxes[0].Text;
  }
}
