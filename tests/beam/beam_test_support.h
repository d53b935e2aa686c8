#pragma once
// Shared fixture of the beam tests: a message target standing in for the main
// window with the item and beam queries registered on it, a scripted user, a
// temporary home, the beam classes registered, and helpers that make beams
// with loads as the editor would.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "loads/load_list.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "support/load_checks.h"
#include "support/reset.h"
#include "support/test_env.h"

namespace beamtest {

using testenv::Single;

using testenv::Rec;

class BeamFixture : public ::testing::Test {
protected:
  void SetUp() override {
    testenv::ResetStoredSettings();
    ResetItemListState();
    ResetProjectInfo();
    ResetBeamLoadKinds();
    RegisterBeamItems();
    main.On(WM_APP_FINDITEMWINDOW, [](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{0}; });
    RegisterItemQueries(main);
    RegisterBeamQueries(main);
    SetMainForm(&main);
  }
  void TearDown() override {
    ResetItemListState();
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
    UnregisterBeamItems();
    ResetProjectInfo();
    ResetBeamLoadKinds();
    testenv::ResetStoredSettings();
  }

  // A new loads-only beam at the end of the project, with its span and loads
  // given through its data as the editor gives them.
  TBeam* AddBeam(float Span, const std::string& Location, std::initializer_list<TBeamLoadRec> Loads,
                 TItemTypes Kind = whLdOnlyBeam) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(Kind));
    EXPECT_NE(b, nullptr);
    b->SetLocation(Location);
    b->Loads().SetSpan(Span);
    for (const TBeamLoadRec& r : Loads) b->Loads().AddLoad(r);
    b->SetEdited(true);
    return b;
  }

  // Whether a line of the list holds the text.
  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }

  testenv::TempHome home{[] { testenv::ResetStoredSettings(); }};
  platform::ScriptedInteraction ui;
  platform::MessageTarget main;
};

}  // namespace beamtest
