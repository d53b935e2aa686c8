// The timber posts of the screenshot project, read from the file and checked;
// the second post's editor and sheet are saved as pictures when asked for.
//   P1: C24 100 x 100, L = 2.4 m, G = 20 kN, Q = 2 kN (domestic), medium term, SC1
//     lambda_rel = 1.40976, k_c = 0.42172 (EN 1995-1-1 6.3.2)
//     all actions: 30 kN against 0.42172 x (0.8 x 21/1.3) x 10 = 54.50 kN (0.550)
//     permanent alone: 27 kN against 0.42172 x (0.6 x 21/1.3) x 10 = 40.874 kN (0.661): governs
//   P2: GL28h 90 x 180, L = 3.6 m, G = 10 kN, Q = 12 kN at 50 mm from face 1, long term, SC2
//     N = 13.5 + 18 = 31.5 kN; M_y = 18 x (50 + 90)/1000 = 2.52 kNm
//     f_c,0,d = 0.7 x 28/1.25 = 15.68; k_c,z = 0.18416: f_c,z,d = 2.8876 N/mm2
//     sigma_c = 31500/16200 = 1.9444; f_m,y,d = 15.68 x 1.1 = 17.248; W_y = 486 cm3
//     sigma_m,y = 2520/486 = 5.1852; (6.24): 1.9444/2.8876 + 0.7 x 5.1852/17.248 = 0.6734 + 0.2104 = 0.8838

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <cstdlib>

#include "../post_test_support.h"
#include "columns/timber_post.h"
#include "columns/ui/post_editor.h"
#include "model/ui/viewer.h"
#include "model/viewer_logic.h"
#include "sections/timber_grades.h"
#include "support/app_scope.h"

namespace {

class PostScreenshots : public posttest::PostFixture {
protected:
  testui::AppScope app;
};

TEST_F(PostScreenshots, ReadsAndChecksThePostsOfTheScreenshotProject) {
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/timber_posts.zvb"));
  ProjectLoading = false;
  ASSERT_EQ(list.Count(), 2);
  auto* p1 = dynamic_cast<TJxTimberPost*>(list.Items(0));
  auto* p2 = dynamic_cast<TJxTimberPost*>(list.Items(1));
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  p1->AutoSelect();
  p2->AutoSelect();
  EXPECT_EQ(p1->Governing, 1);
  EXPECT_NEAR(p1->utBuckCapZ(), 40.874, 0.01);
  EXPECT_TRUE(p1->MemberOK());
  EXPECT_NEAR(p2->futMomY, 2.52, 1e-3);
  EXPECT_NEAR(p2->futRatioZ, 0.8838, 1e-3);
  EXPECT_TRUE(p2->MemberOK());
  EXPECT_EQ(p2->Name(), "90 x 180 GL28h");

  if (const char* dir = std::getenv("LINTORA_SCREENSHOT_DIR")) {
    TJxPostEditDlg ed;
    ed.SetItemId(p2->Id());
    ed.show();
    QApplication::processEvents();
    EXPECT_TRUE(ed.grab().save(QString(dir) + "/timber_post_editor_loads.png"));
    ed.TabControl1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(ed.grab().save(QString(dir) + "/timber_post_editor_section.png"));
    InitViewerDefaults();
    QMdiArea area;
    area.resize(900, 1250);
    area.show();
    auto* viewer = new TViewer(&area);
    viewer->SetCaption(p2->GetCaption());
    viewer->SetColorNo(29);
    viewer->AddLines(&p2->PrintLines, true, true);
    viewer->Frame()->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(area.grab().save(QString(dir) + "/timber_post_sheet.png"));
  }
}

}  // namespace
