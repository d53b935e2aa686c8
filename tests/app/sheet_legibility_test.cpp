// Every line of every kind's sheet can be read: on every sheet of the shipped
// and test projects, laid out on screen at several font sizes and on the PDF
// page, no two runs of text print over each other, no bar, rule or box edge
// is drawn through text, and no line is shrunk to the page past reading.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "model/output_fonts.h"
#include "model/sheet_layout.h"
#include "model/ui/markup_painter.h"
#include "model/ui/sheet_printer.h"
#include "platform/clock.h"
#include "platform/string_list.h"
#include "support/main_win_start.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Projects() {
  std::vector<fs::path> found;
  for (const fs::path& dir :
       {fs::path(LINTORA_TEST_FIXTURES "/../../docs/screenshots"), fs::path(LINTORA_TEST_FIXTURES)})
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".zvb") found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

struct Sheet {
  std::string Name;
  std::vector<std::string> Lines;
};

// Every sheet the open project's items give, and the project summary.
std::vector<Sheet> ProjectSheetsNow() {
  std::vector<Sheet> out;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    const std::string name = "item " + std::to_string(item->Id());
    if (auto ts = item->DefPrintLines()) out.push_back({name, ts->Lines()});
    const int ops = item->ValidPrtOps();
    for (int op = 2; op <= 128; op *= 2)
      if (ops & op)
        if (auto ts = item->GetPrintLines(op))
          out.push_back({name + " print " + std::to_string(op), ts->Lines()});
  }
  platform::TStringList summary;
  list.AddSummaryLines(summary);
  out.push_back({"summary", summary.Lines()});
  return out;
}

bool Crosses(int A1, int A2, int B1, int B2) { return std::max(A1, B1) < std::min(A2, B2); }

// What prints over what: runs whose ink boxes share more than their edges,
// and bars or box edges through the ink of a run.
std::vector<std::string> Overprints(const std::vector<TDrawnRun>& Runs,
                                    const std::vector<TDrawnShape>& Shapes) {
  std::vector<std::string> found;
  auto text = [](const TDrawnRun& r) {
    std::ostringstream s;
    s << "\"" << r.Text << "\" at " << r.X << "," << r.Y;
    return s.str();
  };
  for (std::size_t i = 0; i < Runs.size(); ++i) {
    const TDrawnRun& a = Runs[i];
    if (a.Text.find_first_not_of(' ') == std::string::npos) continue;
    for (std::size_t j = i + 1; j < Runs.size(); ++j) {
      const TDrawnRun& b = Runs[j];
      if (b.Text.find_first_not_of(' ') == std::string::npos) continue;
      if (Crosses(a.X, a.X + a.Width, b.X, b.X + b.Width) &&
          Crosses(a.Top, a.Bottom + 1, b.Top, b.Bottom + 1))
        found.push_back(text(a) + " and " + text(b));
    }
    for (const TDrawnShape& s : Shapes) {
      if (s.Type == TDrawnShape::Root) continue;
      if (s.Y1 == s.Y2) {
        if (s.Y1 > a.Top && s.Y1 < a.Bottom &&
            Crosses(std::min(s.X1, s.X2), std::max(s.X1, s.X2), a.X + 1, a.X + a.Width - 1))
          found.push_back("bar at y " + std::to_string(s.Y1) + " through " + text(a));
      }
    }
  }
  return found;
}

class SheetLegibility : public testenv::ProgramTest {
protected:
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};

  void SetUp() override {
    fs::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf",
                  fs::copy_options::overwrite_existing);
  }

  template <typename Check>
  void ForEveryProject(Check&& Run) {
    const std::vector<fs::path> projects = Projects();
    ASSERT_GE(projects.size(), 10u);
    for (const fs::path& p : projects) {
      SCOPED_TRACE(p.filename().string());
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
      for (const Sheet& s : ProjectSheetsNow()) Run(p.filename().string() + " " + s.Name, s.Lines);
      win.reset();
      ResetItemListState();
    }
  }
};

TEST_F(SheetLegibility, NoTextPrintsOverOtherTextOnThePdfPage) {
  int sheets = 0;
  ForEveryProject([&](const std::string& Name, const std::vector<std::string>& Lines) {
    ++sheets;
    TSheetHeading h;
    h.ProjectName = "legibility";
    h.ItemTitle = Name;
    const std::vector<TSheetPageTrace> pages = TraceSheetPdf(SheetJob(Lines, h, smPdf));
    for (std::size_t n = 0; n < pages.size(); ++n)
      for (const std::string& o : Overprints(pages[n].Runs, pages[n].Shapes))
        ADD_FAILURE() << Name << ", page " << n + 1 << ": " << o;
  });
  EXPECT_GT(sheets, 30);
}

// The most a row of text is shrunk to the page's width: a line that would
// need more is wrapped or broken into rows at its own size.
constexpr double LeastShare = 0.75;

// Every run of text on the PDF page is drawn at a size one can read: a line
// too long for the width wraps or breaks, and a table shrunk to the width
// (its columns kept in line) stays near its size.
TEST_F(SheetLegibility, NoTextIsPrintedBelowALegibleSize) {
  int sheets = 0;
  ForEveryProject([&](const std::string& Name, const std::vector<std::string>& Lines) {
    ++sheets;
    TSheetHeading h;
    h.ProjectName = "legibility";
    h.ItemTitle = Name;
    const std::vector<TSheetPageTrace> pages = TraceSheetPdf(SheetJob(Lines, h, smPdf));
    for (std::size_t n = 0; n < pages.size(); ++n)
      for (const TDrawnRun& r : pages[n].Runs)
        if (r.Text.find_first_not_of(' ') != std::string::npos && r.Scale < LeastShare)
          ADD_FAILURE() << Name << ", page " << n + 1 << ": \"" << r.Text << "\" at " << r.PointSize * r.Scale
                        << " pt, " << r.Scale << " of its size";
  });
  EXPECT_GT(sheets, 30);
}

TEST_F(SheetLegibility, NoTextPrintsOverOtherTextOnScreenAtAnySize) {
  QImage measure(1, 1, QImage::Format_RGB32);
  measure.setDotsPerMeterX(3780);  // 96 dpi
  measure.setDotsPerMeterY(3780);
  ForEveryProject([&](const std::string& Name, const std::vector<std::string>& Lines) {
    for (int zoom : {-2, 0, 3, 8}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom));
      const TOutputFontSet kept = TMarkupPainter::ScreenFonts();
      ChangeOutputFontSizes(zoom);
      TMarkupPainter painter;
      painter.UseScreenSettings();
      ASSERT_TRUE(painter.Measure(&measure));
      TMarkupArea area;
      area.Width = 1200;
      const TMarkupLayout L = painter.Layout(Lines, area);
      std::vector<TDrawnRun> runs;
      std::vector<TDrawnShape> shapes;
      painter.RunTrace = &runs;
      painter.ShapeTrace = &shapes;
      painter.TraceInk = true;
      QPicture pic;
      QPainter p(&pic);
      painter.PaintView(p, Lines, L, area, 0, L.Bottom + 100);
      p.end();
      for (const std::string& o : Overprints(runs, shapes))
        ADD_FAILURE() << Name << ", zoom " << zoom << ": " << o;
      for (int i = 0; i < OutputFontCount; ++i)
        StoreFontSetting(OutputFontSettings[static_cast<std::size_t>(i)], kept[static_cast<std::size_t>(i)]);
    }
  });
}

}  // namespace
