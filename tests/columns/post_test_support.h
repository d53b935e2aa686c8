#pragma once
// Shared fixture of the timber post tests: the beam fixture's stand-in main
// window with the post class and the column and post queries registered, the
// built-in grade table and a fresh default post record, and helpers that make
// a post and give it loads as its editor would.

#include <string>

#include "../beam/beam_test_support.h"
#include "columns/column_queries.h"
#include "columns/timber_post.h"
#include "sections/timber_grades.h"

namespace posttest {

class PostFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    FreeTimberGrades();
    FreeDefTimPostData();
    RegisterTimberPostItem();
    RegisterColumnQueries(main);
    RegisterTimberPostQueries(main);
  }
  void TearDown() override {
    UnregisterItemClass(whTimPost);
    FreeDefTimPostData();
    BeamFixture::TearDown();
    FreeTimberGrades();
  }

  // A new post "Post P1" of Width x Depth in Grade, Len m long, effective
  // lengths 1.0L, service class 1, imposed loads of Dur, on D70 plates.
  TJxTimberPost* Post(const std::string& Width, const std::string& Depth, const std::string& Grade, float Len,
                      TTimLoadDur Dur = tldMed) {
    auto* p = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
    EXPECT_NE(p, nullptr);
    p->Loads.SetLocation("Post P1");
    p->Loads.SetLengthm(Len);
    p->Data.SetTimbXP(Width);
    p->Data.SetTimdXP(Depth);
    p->Data.SetTimGradeNo(TimberGrades().ListPos(Grade));
    p->Data.SetTimLLDur(Dur);
    p->Data.SetTimWet(TimSC1);
    // D70 plates (f_c,90,k 13.5 N/mm2), so that the member's own checks
    // govern; the plates' bearing has tests of its own.
    p->Data.SetTimPlateGrade("D70");
    return p;
  }
  // A load at position At (A, 1 to 4, Y, Z) of duration Dur.
  static void Load(TJxTimberPost* p, char At, TLoadDur Dur, const std::string& Value,
                   const std::string& Offset = "") {
    TColumnLoadRec r;
    r.ActsAt = At;
    r.Dur = Dur;
    r.LdName = "Load";
    r.LoadXP = Value;
    r.OffsetXP = Offset;
    p->Loads.AddLoad()->SetslData(r);
    p->SetEdited(true);
  }
};

}  // namespace posttest
