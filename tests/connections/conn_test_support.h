#pragma once
// Shared fixture of the connection tests: the steel beam fixture (catalogue
// loaded, steel beams and their queries) with the connection items and their
// queries registered, and helpers that make connections as the editor would.

#include <string>

#include "../steelbeam/steelbeam_test_support.h"
#include "connections/conn_kinds.h"
#include "connections/connections_registration.h"
#include "steelbeam/web_opening_part.h"

namespace conntest {

using steeltest::Rec;

class ConnFixture : public steeltest::SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterConnectionItems();
    RegisterConnectionQueries(main);
    // The steel grade of a beam item, as the main window answers it.
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterConnectionItems();
    SteelFixture::TearDown();
  }

  // A connection of Kind in the project, given its sections by name: the
  // supported beam and the support, both S275, and the factored load.
  template <class T>
  T* Conn(TItemTypes Kind, const std::string& Beam, const std::string& Support, TConnTo To, float Load) {
    auto* c = dynamic_cast<T*>(ItemListInstance().CreateItem(Kind));
    EXPECT_NE(c, nullptr);
    c->Data.BeamNo = 0;
    c->Data.SupportNo = 0;
    c->Data.SupportedSecName = Beam;
    c->Data.SupportedSecGrade = S275;
    c->Data.SupportSecName = Support;
    c->Data.SupportSecGrade = S275;
    c->Data.ConnTo = To;
    c->Data.ConnLoad = Load;
    c->Data.Bolt.Grade = bg88;
    c->Data.EndCl = 10;
    c->SetEdited(true);
    return c;
  }

  // Conn with ThreeRowsOfM20.
  template <class T>
  T* ConnOfThreeRows(TItemTypes Kind, const std::string& Beam, const std::string& Support, TConnTo To,
                     float Load) {
    T* c = Conn<T>(Kind, Beam, Support, To, Load);
    ThreeRowsOfM20(c);
    return c;
  }

  // Three rows of M20 8.8 at 70 mm in a connector 250 long and 10 thick, 50
  // below the beam's top, with 8 mm welds: the sizes the check tests work.
  static void ThreeRowsOfM20(TBaseConnect* c) {
    c->Data.Bolt.No = 3;
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 250;
    c->Data.PlateThk = 10;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 50;
  }

  static bool SheetHolds(TBaseConnect* c, const std::string& Text) { return Holds(c->PrintLines, Text); }
  static bool SummaryHolds(TBaseConnect* c, const std::string& Text) { return Holds(c->DispLines, Text); }
  // Whether a line of the connection's lines in the project summary holds Text.
  static bool SummaryListHolds(TBaseConnect* c, const std::string& Text) {
    platform::TStringList ts;
    c->AddSummaryLines(ts);
    return Holds(ts, Text);
  }
  // Refused with the reason on both sheets, nothing checked, and failed
  // wherever the connection is listed.
  static void ExpectRefused(TBaseConnect* c, const std::string& Reason) {
    c->Recalc();
    EXPECT_GT(c->FailCount, 0) << Reason;
    EXPECT_TRUE(SummaryHolds(c, "<e>" + Reason)) << Reason;
    EXPECT_TRUE(SheetHolds(c, "<e>" + Reason)) << Reason;
    EXPECT_EQ(c->VRd[1], 0) << Reason;
    EXPECT_EQ(c->VRd[0], 0) << Reason;
    EXPECT_EQ(c->GetCaption().rfind("!!! ", 0), 0u) << Reason;
    EXPECT_EQ(c->PrjMgrLine().rfind("!! ", 0), 0u) << Reason;
    EXPECT_TRUE(SummaryListHolds(c, "<!><e>Connection design unsuitable")) << Reason;
  }
};

}  // namespace conntest
