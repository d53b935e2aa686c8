#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "core/ui/main_win_parts.h"
#include "support/app_scope.h"

namespace {

// The size the status panels had from measuring every size from 12 down: the
// first whose line height is within the limit, else 6.
int MeasuredEverySize(QFont F, int Limit) {
  F.setPointSize(12);
  while (QFontMetrics(F).height() > Limit && F.pointSize() > 6) F.setPointSize(F.pointSize() - 1);
  return F.pointSize();
}

struct TPanelFontCase {
  const char* Family;  // as the settings name it; some are only the desktop's stand-ins
  int LoadedSize;      // the size of the face already loaded, the window's font
  bool Bold;
};

class StatusPanelFontTest : public ::testing::TestWithParam<TPanelFontCase> {
protected:
  testui::AppScope app;
};

// Every limit from too small for any size to more than the largest needs:
// the sizes passed over unloaded leave the choice of each limit as it was.
TEST_P(StatusPanelFontTest, ChoosesTheSizeMeasuringEverySizeChose) {
  const TPanelFontCase& c = GetParam();
  QFont loaded(QString::fromLatin1(c.Family), c.LoadedSize);
  loaded.setBold(c.Bold);
  QFontMetrics(loaded).height();  // loaded, as the window's font is
  for (int limit = 4; limit <= 40; ++limit) {
    const QFont chosen = StatusPanelFont(loaded, loaded, limit);
    EXPECT_EQ(chosen.pointSize(), MeasuredEverySize(loaded, limit)) << c.Family << " limit " << limit;
    EXPECT_EQ(chosen.family(), loaded.family());
    EXPECT_EQ(chosen.bold(), c.Bold);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, StatusPanelFontTest,
    ::testing::Values(TPanelFontCase{"Arial", 8, false}, TPanelFontCase{"Arial", 10, false},
                      TPanelFontCase{"Tahoma", 8, false}, TPanelFontCase{"Sans", 9, true},
                      TPanelFontCase{"DejaVu Sans", 12, false}, TPanelFontCase{"Courier New", 7, false}));

}  // namespace
