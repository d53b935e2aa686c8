// What other windows ask the main window of a steel beam, its openings and
// its pictures, sent through the main window's message target as they send it.

#include <memory>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/pictures.h"
#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "steelbeam_test_support.h"
#include "support/fake_bitmap_canvas.h"

using namespace steeltest;

namespace {

class DesignDataQueries : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterWebOpeningsDesign();
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    UnregisterWebOpeningsDesign();
    SteelFixture::TearDown();
  }
  TBeam* Beam() {
    TBeam* b =
        SteelBeam(6, {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "5")}, "305x127x42 UB", S275);
    b->SetAutoOW(false);
    Recalc(b);
    return b;
  }
  static platform::WPARAM W(TBeam* b) { return static_cast<platform::WPARAM>(b->Id()); }
  // A picture query; the asker owns the answer.
  static std::unique_ptr<TJPEG> Picture(unsigned Msg, platform::WPARAM Id, int Width) {
    return std::unique_ptr<TJPEG>(ParamToRef<TJPEG>(SendToMainForm(Msg, Id, Width)));
  }
  testenv::FakeBitmapCanvasScope canvas;
};

}  // namespace

// Picture 4 is the openings elevation at the asked width. Its height, with
// the recording canvas's text 10 x 96 / 72 x 1.15 = 15.3, so 15 px high:
// round(800 x 1.5 x 307.2 / (6000 + 400) + 15 x (1 + 1) x 1.5) =
// round(57.6 + 45) = 103 for one opening in a 305x127x42 UB (D 307.2 mm).
TEST_F(DesignDataQueries, TheBeamAnswersItsPictures) {
  TBeam* b = Beam();
  EXPECT_EQ(Picture(WM_APP_GETBEAMJPEG4, W(b), 800), nullptr);  // no openings yet
  TBaseHole* h = OpeningsOf(b->Id(), true)->AddHole();
  h->PosData->Len = 600;
  h->PosData->Ht = 200;
  h->PosData->x1 = 1.4f;
  b->SetEdited(true);

  const std::unique_ptr<TJPEG> j = Picture(WM_APP_GETBEAMJPEG4, W(b), 800);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->Width, 800);
  EXPECT_EQ(j->Height, 103);
  ASSERT_GT(j->Data.size(), 2u);
  EXPECT_EQ(j->Data[0], 0xFF);
  EXPECT_EQ(j->Data[1], 0xD8);

  // A steel beam has no RC drawing and, not spliced, no splice picture; an id
  // that no item has gets 0. (Its diagrams, pictures 1 and 2, are tested with
  // the diagrams.)
  for (unsigned msg : {WM_APP_GETBEAMJPEG5, WM_APP_GETSPLICEJPEG})
    EXPECT_EQ(SendToMainForm(msg, W(b), 800), 0) << msg;
  EXPECT_EQ(SendToMainForm(WM_APP_GETBEAMJPEG4, 999, 800), 0);
}

// The openings answers follow whether the beam has openings, not whether its
// list was ever made.
TEST_F(DesignDataQueries, OpeningAnswersNeedOpenings) {
  TBeam* b = Beam();
  OpeningsOf(b->Id(), true);  // an empty list
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGS, W(b)), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGDIAGFLAG, W(b)), 0);
  SendToMainForm(WM_APP_SETOPENINGINTRONOTES, W(b), 1);
  EXPECT_FALSE(OpeningsOf(b->Id())->AddIntroNotes);

  EXPECT_EQ(SendToMainForm(WM_APP_ADDOPENING, W(b)), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGCOUNT, W(b)), 1);
  EXPECT_EQ(ParamToRef<TBaseHoleList>(SendToMainForm(WM_APP_GETOPENINGS, W(b))), OpeningsOf(b->Id()));
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGDIAGFLAG, W(b)), 1);  // a new list draws its picture
  SendToMainForm(WM_APP_SETOPENINGDIAGFLAG, W(b), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGDIAGFLAG, W(b)), 0);
  SendToMainForm(WM_APP_SETOPENINGINTRONOTES, W(b), 1);
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGINTRONOTES, W(b)), 1);
}

// Grades: the steel beam's own; another calculated item its GetStlGrade (a
// beam without steel: S275, 1); no item 0. Section names: beams answer 0,
// a steel beam with its short name (section and grade); other ids -1 and nothing is put.
TEST_F(DesignDataQueries, GradeAndSectionNameOfEachKindOfItem) {
  TBeam* steel = SteelBeam(5, {Rec('U', duDead, "Slab", "5")}, "305x127x42 UB", S355);
  TBeam* loads = AddBeam(4, "Loads", {Rec('U', duDead, "Slab", "5")});
  EXPECT_EQ(SendToMainForm(WM_APP_GETSTEELGRADE, W(steel)), 2);
  EXPECT_EQ(SendToMainForm(WM_APP_GETSTEELGRADE, W(loads)), 1);
  EXPECT_EQ(SendToMainForm(WM_APP_GETSTEELGRADE, 999), 0);

  std::string s = "before";
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETSTEELSECNAME, W(steel), s), 0);
  EXPECT_EQ(s, "305x127x42 UB [S355]");
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETSTEELSECNAME, W(loads), s), 0);
  EXPECT_EQ(s, "");
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETSTEELSECNAME, 999, s), -1);
  EXPECT_EQ(s, "");
}
