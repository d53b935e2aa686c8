// The timber bearings page, on a timber beam whose design is a stand-in that
// only owns bearings (the timber design plugs in the same way).

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>

#include "beam/beam_test_support.h"
#include "beam/bearings.h"
#include "beam/ui/bearing_page.h"
#include "support/app_scope.h"

namespace {

// Holds its bearings by value and hands out a pointer to them, so that pointer is good only while
// the part lives.
class TimberWithBearings : public TBeamPart {
public:
  TBearings Own{btTimber, 0};
  TBearings* Bearings() override { return &Own; }
  std::string ShortSectName() override { return "2/47x200 C24"; }
};

class bearingTimberPageUi : public beamtest::BeamFixture {
protected:
  testui::AppScope app;
  void SetUp() override {
    BeamFixture::SetUp();
    RegisterBeamDesign(TBeamPartKind::Timber, [](int, int, TItemTypes) -> std::unique_ptr<TBeamPart> {
      return std::make_unique<TimberWithBearings>();
    });
    RegisterBearingPages();
  }
  void TearDown() override {
    UnregisterBeamEditorPage(bepSteelBearings);
    UnregisterBeamEditorPage(bepTimberBearings);
    UnregisterBeamDesign(TBeamPartKind::Timber);
    BeamFixture::TearDown();
  }
};

TEST_F(bearingTimberPageUi, GatherAndScatterTheTimberBearings) {
  TBeam* b = AddBeam(4, "Joist", {beamtest::Rec('U', duDead, "Floor", "2")}, whTimBeam);
  TBearings* br = b->TimBeam()->Bearings();
  ASSERT_NE(br, nullptr);
  // A reference into the beam's own bearings, so what Scatter writes further down is read back
  // through d without fetching it again.
  TBearingData& d = br->Data;
  d.BTyp[1] = btypPlate;
  d.BearLen[1] = 120;
  d.BearWid[1] = 100;
  d.BearHt[1] = 8;
  d.ReqdLen[1] = 110;
  d.ReqdThk[1] = 6.4f;
  d.MasonryStress[1] = 2.5f;
  d.UnreinfPS[1] = true;  // kept for any type on a timber page
  // Bearings count from 1: element 0 is filler, R1 is 0.2 and R2 is 0.3.
  br->ReactLoad = {0, 0.2f, 0.3f};

  // Made without a parent widget, so the unique_ptr alone owns the page; the cast pointer below
  // only borrows it.
  std::unique_ptr<TBeamEditorPage> made(MakeBeamEditorPage(bepTimberBearings, nullptr));
  auto* page = dynamic_cast<TBearingPage*>(made.get());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsTimber());
  page->Gather(*b);
  auto& c = page->Bear[1];
  EXPECT_EQ(page->SecName->text(), "Section: 2/47x200 C24");
  // Reactions 0.2 and 0.3 kN: mean 0.25 < 0.5, three decimals.
  EXPECT_EQ(page->ReactStr->text(),
            QString("Factored reactions:\u00A0\u00A0R1: 0.200 kN\u00A0\u00A0\u00A0R2: 0.300 kN"));
  // The required length of 110 becomes the lower limit of the box, so the 120 set above is kept as
  // it is.
  EXPECT_EQ(c.Len->minimum(), 110);
  EXPECT_EQ(c.Len->value(), 120);
  EXPECT_EQ(c.Wid->maximum(), 999);
  EXPECT_DOUBLE_EQ(c.Masonry->maximum(), 20.0);
  EXPECT_TRUE(c.Unreinf->isChecked());
  EXPECT_EQ(c.MinThk->text(), "(6.40)");
  // Bearing 2 was given no type above, so its first button shows the default.
  EXPECT_TRUE(page->Bear[2].TypeButtons[0]->isChecked());

  c.Wid->setValue(150);
  // click() emits clicked as a user's press does; setChecked() would emit only toggled.
  page->Bear[2].TypeButtons[1]->click();
  EXPECT_TRUE(page->Changed());
  page->Scatter(*b);
  EXPECT_EQ(d.BearWid[1], 150);
  EXPECT_EQ(d.BTyp[2], btypUser);
  EXPECT_FALSE(page->Changed());
}

}  // namespace
