// Every item's sheet text, summary and QA lines of the shipped and test
// projects, opened as the program opens them, against the texts kept in
// tests/fixtures/sheets/. Work saved on an open or an edit must not change a
// word of what any sheet says. With LINTORA_WRITE_SHEET_TEXTS set the texts
// are written there from the code as it is (tools/sheet_texts.sh).

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "platform/clock.h"
#include "platform/user_interaction.h"
#include "support/main_win_start.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

const std::string SheetTextsDir = LINTORA_TEST_FIXTURES "/sheets";

// The projects: the screenshots' and the test fixtures'.
std::vector<fs::path> Projects() {
  std::vector<fs::path> found;
  for (const fs::path& dir :
       {fs::path(LINTORA_TEST_FIXTURES "/../../docs/screenshots"), fs::path(LINTORA_TEST_FIXTURES)})
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".zvb") found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

// A golden file's name: the project's path under the source tree, '/' as '_'.
std::string TextName(const fs::path& Project) {
  std::string rel = fs::relative(Project, fs::path(LINTORA_TEST_FIXTURES "/../..")).generic_string();
  for (char& c : rel)
    if (c == '/') c = '_';
  return rel + ".txt";
}

void AddLines(std::ostringstream& Out, const std::string& Head, const std::vector<std::string>& Lines) {
  Out << "--- " << Head << "\n";
  for (const std::string& l : Lines) Out << l << "\n";
}

// Everything the items of the open project say, in item order.
std::string ProjectText() {
  std::ostringstream out;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    out << "=== " << item->Id() << " " << item->ItemName() << "\n";
    out << "caption: " << item->GetCaption() << "\n";
    out << "manager: " << item->PrjMgrLine() << "\n";
    if (auto ts = item->DefPrintLines()) AddLines(out, "sheet", ts->Lines());
    const int ops = item->ValidPrtOps();
    for (int op = 2; op <= 128; op *= 2)
      if (ops & op)
        if (auto ts = item->GetPrintLines(op)) AddLines(out, "print " + std::to_string(op), ts->Lines());
    platform::TStringList summary;
    item->AddSummaryLines(summary);
    AddLines(out, "summary", summary.Lines());
    platform::TStringList qa;
    item->AddQALines(qa);
    AddLines(out, "qa", qa.Lines());
  }
  return out.str();
}

std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where two texts first differ, with the line.
std::string FirstDifference(const std::string& Want, const std::string& Got) {
  std::istringstream a(Want), b(Got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + "\n  kept: " + (ha ? la : "<end>") +
             "\n  now:  " + (hb ? lb : "<end>");
  }
}

class ProjectSheets : public testenv::ProgramTest {
protected:
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};

  void SetUp() override {
    fs::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf",
                  fs::copy_options::overwrite_existing);
  }
};

TEST_F(ProjectSheets, SayWhatTheKeptTextsSay) {
  const char* write = std::getenv("LINTORA_WRITE_SHEET_TEXTS");
  const std::vector<fs::path> projects = Projects();
  ASSERT_GE(projects.size(), 10u);
  for (const fs::path& p : projects) {
    SCOPED_TRACE(p.filename().string());
    // Opened from the command line: the program's own open, refresh included.
    const fs::path copy = fs::path(home.root) / p.filename();
    fs::copy_file(p, copy, fs::copy_options::overwrite_existing);
    ResetItemListState();
    auto win = std::make_unique<TMainWin>(nullptr, std::vector<std::string>{copy.string()});
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingBool(cfgExitPrompt, false);
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
    ASSERT_TRUE(win->FirstActivationDone());
    testenv::SettleEvents();
    const std::string text = ProjectText();
    const fs::path kept = fs::path(SheetTextsDir) / TextName(p);
    if (write) {
      fs::create_directories(SheetTextsDir);
      std::ofstream(kept, std::ios::binary) << text;
    } else {
      ASSERT_TRUE(fs::exists(kept)) << kept << " is missing: run tools/sheet_texts.sh";
      const std::string want = ReadFile(kept);
      EXPECT_TRUE(want == text) << TextName(p) << " differs at " << FirstDifference(want, text);
    }
    win.reset();
    ResetItemListState();
  }
}

}  // namespace
