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

  static bool SheetHolds(TBaseConnect* c, const std::string& Text) { return Holds(*c->PrintLines, Text); }
  static bool SummaryHolds(TBaseConnect* c, const std::string& Text) { return Holds(*c->DispLines, Text); }
};

}  // namespace conntest
