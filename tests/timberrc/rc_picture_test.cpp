// An RC beam's drawing as the beam's picture 5, asked through the main
// window's message target as the sheet printer asks for it.

#include <memory>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/markup.h"
#include "model/pictures.h"
#include "rc_test_support.h"
#include "support/fake_bitmap_canvas.h"

using namespace rctest;

namespace {

class RCPicture : public RCFixture {
protected:
  TBeam* Beam() {
    return RCBeam(4, {Rec('U', duDead, "Wall", "12"), Rec('U', duQA, "Floor", "6")}, [](TBeamRCData& D) {
      D.TensBarCount1 = 3;
      D.TensBarDiam1 = 16;
    });
  }
  static std::unique_ptr<TJPEG> Picture(unsigned Msg, TBeam* b, int Width) {
    return std::unique_ptr<TJPEG>(
        ParamToRef<TJPEG>(SendToMainForm(Msg, static_cast<platform::WPARAM>(b->Id()), Width)));
  }
};

}  // namespace

TEST_F(RCPicture, TheDrawingIsPictureFiveAtTheAskedWidth) {
  testenv::FakeBitmapCanvasScope canvas;
  TBeam* b = Beam();
  const std::unique_ptr<TJPEG> j = Picture(WM_APP_GETBEAMJPEG5, b, 600);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->Width, 600);
  EXPECT_GT(j->Height, 1);
  ASSERT_GT(j->Data.size(), 2u);
  EXPECT_EQ(j->Data[0], 0xFF);
  EXPECT_EQ(j->Data[1], 0xD8);
  // An RC beam has no openings picture.
  EXPECT_EQ(Picture(WM_APP_GETBEAMJPEG4, b, 600), nullptr);
  // The printed sheet ends with the line that places it.
  const auto lines = b->GetPrintLines(4);
  ASSERT_NE(lines, nullptr);
  ASSERT_GT(lines->Count(), 0);
  EXPECT_EQ((*lines)[lines->Count() - 1], ItemPictureLine(b->Id(), 5));
}

// Without a bitmap canvas (no fonts) the picture is blank, one pixel high,
// and printing goes on.
TEST_F(RCPicture, WithoutABitmapCanvasThePictureIsBlank) {
  TBeam* b = Beam();
  const std::unique_ptr<TJPEG> j = Picture(WM_APP_GETBEAMJPEG5, b, 300);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->Width, 300);
  EXPECT_EQ(j->Height, 1);
}
