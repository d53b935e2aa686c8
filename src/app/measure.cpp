#include "app/measure.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/ui/main_win.h"
#include "model/ui/viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point T) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - T).count() / 1000.0;
}

void Report(const char* Format, double A, double B = 0, double C = 0) {
  std::printf(Format, A, B, C);
  std::fflush(stdout);
  std::_Exit(0);
}

// Watches the sheets' paint events from the open command on.
class TOpenMeasure : public QObject {
public:
  TOpenMeasure(TMainWin& Win, std::string File) : win_(Win), file_(std::move(File)) {
    qApp->installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(1);
  }

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (opening_ && E->type() == QEvent::Paint && qobject_cast<TViewer*>(O)) {
      const bool first = paints_.empty();
      ++paints_[O];
      if (first) {
        // The clock stops once the page is drawn, not when its paint arrives:
        // the filter hands the event on itself and reads the clock after.
        O->event(E);
        firstPaintMs_ = MsSince(t0_);
        return true;
      }
    }
    return false;
  }

private:
  // The main window shown and settled, then the open; once the first sheet
  // has painted, a second and a half for whatever paints follow.
  void Poll() {
    if (!opening_) {
      if (!win_.isVisible() || !win_.FirstActivationDone() || !(win_.SteelDataReady && win_.SteelDataReady()))
        return;
      if (shownAt_ == Clock::time_point{}) shownAt_ = Clock::now();
      if (MsSince(shownAt_) < 500) return;
      poll_.stop();
      opening_ = true;
      drawsBefore_ = ViewerPageDrawCount();
      t0_ = Clock::now();
      win_.OpenFile(file_);
      poll_.start(1);
      return;
    }
    if (paints_.empty()) {
      if (MsSince(t0_) > 60000) Report("no sheet painted within %.0f ms\n", MsSince(t0_));
      return;
    }
    if (MsSince(t0_) < firstPaintMs_ + 1500) return;
    long paints = 0;
    for (const auto& [sheet, n] : paints_) paints += n;
    const double sheets = static_cast<double>(paints_.size());
    std::printf("sheets %.0f, paints per sheet %.2f, page draws per sheet %.2f\n", sheets, paints / sheets,
                static_cast<double>(ViewerPageDrawCount() - drawsBefore_) / sheets);
    Report("open %.1f ms to the first sheet painted\n", firstPaintMs_);
  }

  TMainWin& win_;
  std::string file_;
  QTimer poll_;
  bool opening_ = false;
  Clock::time_point shownAt_{}, t0_{};
  double firstPaintMs_ = 0;
  long drawsBefore_ = 0;
  std::map<QObject*, long> paints_;
};

}  // namespace

bool InstallMeasurement(TMainWin& MainWin, Clock::time_point Started) {
  if (std::getenv("LINTORA_MEASURE_STARTUP")) {
    auto* ready = new QTimer(&MainWin);
    QObject::connect(ready, &QTimer::timeout, [&MainWin, Started] {
      if (MainWin.isVisible() && MainWin.SteelDataReady && MainWin.SteelDataReady())
        Report("ready %.1f ms\n", MsSince(Started));
    });
    ready->start(1);
    return true;
  }
  const char* file = std::getenv("LINTORA_MEASURE_OPEN");
  if (!file || !*file) return false;
  MainWin.ShowStartDialog = nullptr;
  new TOpenMeasure(MainWin, file);
  return true;
}
