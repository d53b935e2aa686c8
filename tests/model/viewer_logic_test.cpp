/*
 * Exercises the logic of a viewer window without opening one: colours, menus, scrolling, window
 * bounds and the text document. A menu entry is turned into a message by ViewerEntryMessage, and
 * DeliverViewerMessage then posts it to the main form's queue or sends it at once. The two layout
 * functions must fill the scroll bars before keys, wheel or bar events mean anything, because
 * those work from the Max and page sizes set there. Settings, the theme flag, the main form and
 * the message queue are shared by the whole process, so a fixture resets them around its tests.
 * Expected values are worked by hand from small round inputs.
 */
#include "model/viewer_logic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"
#include "support/test_env.h"

namespace {

// Global state is reset both before and after a test, so neither an earlier test outside this
// fixture nor a later one sees leftovers.
class ViewerLogicTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ChangingTheme = false;
    platform::ClearMessageQueue();
  }
  void TearDown() override {
    ChangingTheme = false;
    // A test may register a target that is a local of its body. That object is already destroyed
    // when TearDown runs, so the pointer must be dropped before anything is delivered again.
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
    ResetSettings();
  }
};

platform::TStringList ListOf(std::initializer_list<const char*> Lines) {
  platform::TStringList L;
  for (const char* s : Lines) L.Add(s);
  return L;
}

// ---------------------------------------------------------------- content kinds and colours

TEST_F(ViewerLogicTest, ContentKindsKeepTheirOrdinals) {
  // Pinned as plain numbers: a kind inserted in the middle would shift those after it and fail
  // here. The count must stay one above the last kind, 34 + 1 = 35.
  EXPECT_EQ(vcUnknown, 0);
  EXPECT_EQ(vcSummary, 6);
  EXPECT_EQ(vcPrtPrj, 8);
  EXPECT_EQ(vcLoads, 9);
  EXPECT_EQ(vcStanchion, 20);
  EXPECT_EQ(vcConnection, 23);
  EXPECT_EQ(vcOLE, 31);
  EXPECT_EQ(vcBMSFDiagram, 34);
  EXPECT_EQ(ViewerContentCount, 35);
}

// Ties three things together for each number from 21 to 39: it is valid, it maps to one setting,
// and that setting starts with the given colour. A new colour number needs a row here and a move
// of the upper bound tested below.
TEST_F(ViewerLogicTest, ColourNumbersTakeTheirSettingsDefaults) {
  struct Case {
    int No;
    int Setting;
    platform::TColor Default;
  };
  const Case cases[] = {
      {21, cfgWinColourBeamLoads, 0xF9E7F9},
      {22, cfgWinColourSteelBeams, 0xF5EED9},
      {23, cfgWinColourSteelAnalysis, 0xF4F7F5},
      {24, cfgWinColourTimberBeam, 0xC9F3EE},
      {25, cfgWinColourTimberAnalysis, 0xFFFFE1},
      {26, cfgWinColourBeamSplices, 0xDAD8F1},
      {27, cfgWinColourWebOpenings, 0xEAEEF4},
      {28, cfgWinColourSteelColumns, 0xFCEEE9},
      {29, cfgWinColourTimberPosts, 0xE3F8E2},
      {30, cfgWinColourConnections, 0xE0FEFE},
      {31, cfgWinColourTextPages, 0xFADBBE},
      {32, cfgWinColourOther, 0xFFF0F0},
      {33, cfgWinColourFlashFrom, 0xFFE0E0},
      {34, cfgWinColourFlashTo, 0xFEB4C2},
      {35, cfgWinColour35, 0xFADBBE},
      {36, cfgWinColour36, 0xF4F7F5},
      {37, cfgHintColourFrom, 0xC0C0C0},
      {38, cfgHintColourTo, 0xFFFFFF},
      {39, cfgWinColourRCBeams, 0xFFFFFF},
  };
  // SetUp has just reset the settings, so the colours read below come from this call or from the
  // reset state, not from an earlier test.
  InitViewerDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.No);
    EXPECT_TRUE(ViewerColorNoValid(c.No));
    EXPECT_EQ(ViewerColourSetting(c.No), c.Setting);
    EXPECT_EQ(ViewerColour(c.No), c.Default);
  }
  // Number 32 is the cfgWinColourOther row of the table.
  EXPECT_EQ(DefaultViewerColorNo, 32);
}

TEST_F(ViewerLogicTest, NumbersOutsideTheRangeAreRefused) {
  // 20 and 40 are the direct neighbours of the valid range 21 to 39, so an off-by-one at either
  // end shows up. The validity check answers false, while the lookup throws, so callers with an
  // unchecked number must ask first.
  for (int n : {-1, 0, 20, 40, 100}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(ViewerColorNoValid(n));
    EXPECT_THROW(ViewerColourSetting(n), platform::ERangeError);
  }
}

TEST_F(ViewerLogicTest, StoredColoursWinOverTheDefaultsAndPlaceIsSet) {
  // An odd starting value, so that the rectangle expected below can come only from
  // InitViewerDefaults.
  NextViewerRect = {7, 8, 9, 10};
  InitViewerDefaults();
  EXPECT_EQ(NextViewerRect, (TViewerRect{50, 40, 400, 300}));
  // The ini files are read after the defaults: what they store is what shows.
  SetSettingColor(cfgWinColourSteelBeams, 0x123456);
  // 22 is the number that maps to cfgWinColourSteelBeams, whose default is 0xF5EED9. Running
  // InitViewerDefaults after the store instead could hide the stored colour.
  EXPECT_EQ(ViewerColour(22), 0x123456);
}

TEST_F(ViewerLogicTest, NegativeCreateEdgesAreRaisedKeepingRightAndBottom) {
  // Left -30 with width 400 has its right edge at 370; raising left to 0 therefore cuts the width
  // to 370. In the same way top -10 and height 300 give height 290. The next two cases show that
  // the axes are treated separately and that edges of 0 or more change nothing.
  EXPECT_EQ(ViewerCreateBounds({-30, -10, 400, 300}), (TViewerRect{0, 0, 370, 290}));
  EXPECT_EQ(ViewerCreateBounds({20, -5, 400, 300}), (TViewerRect{20, 0, 400, 295}));
  EXPECT_EQ(ViewerCreateBounds({20, 30, 400, 300}), (TViewerRect{20, 30, 400, 300}));
}

// ---------------------------------------------------------------- menus

TEST_F(ViewerLogicTest, RebuildGivesTheFixedEntriesAndDropsItemEntries) {
  TViewerMenus m;
  EXPECT_FALSE(m.MenuEnabled);
  ASSERT_TRUE(m.RebuildMenu());
  EXPECT_TRUE(m.MenuEnabled);

  struct Fixed {
    const char* Caption;
    const char* ShortCut;
    TViewerAction Action;
  };
  // The order counts, since entries are compared index by index.
  const Fixed main[] = {
      {"C&lose", "F4", TViewerAction::Close},         {"E&xpand", "F8", TViewerAction::Expand},
      {"Copy as &RTF", "", TViewerAction::CopyAsRTF}, {"&Next", "F6", TViewerAction::Next},
      {"Pre&vious", "F7", TViewerAction::Previous},   {"Save as PD&F ...", "", TViewerAction::SaveAsPdf}};
  // An ASSERT, not an EXPECT: with a shorter menu the loop below would index past its end.
  ASSERT_EQ(m.Main.size(), std::size(main));
  for (std::size_t i = 0; i < std::size(main); ++i) {
    EXPECT_EQ(m.Main[i].Caption, main[i].Caption);
    EXPECT_EQ(m.Main[i].ShortCut, main[i].ShortCut);
    EXPECT_EQ(m.Main[i].Action, main[i].Action);
  }
  const Fixed popup[] = {{"C&lose", "", TViewerAction::Close},
                         {"E&xpand", "", TViewerAction::Expand},
                         {"&Print", "", TViewerAction::Print},
                         {"Copy as &RTF", "", TViewerAction::CopyAsRTF},
                         {"Save as PD&F ...", "", TViewerAction::SaveAsPdf}};
  ASSERT_EQ(m.Popup.size(), std::size(popup));
  for (std::size_t i = 0; i < std::size(popup); ++i) {
    EXPECT_EQ(m.Popup[i].Caption, popup[i].Caption);
    EXPECT_EQ(m.Popup[i].Action, popup[i].Action);
  }
  // Index 2 is the Print entry, the same picture number that a creator passes for its own print
  // line further down.
  EXPECT_EQ(m.Popup[2].ImageIndex, 17);

  // Creators rebuild, then add: a second rebuild keeps only the fixed entries.
  m.AddMenuLine("-", "", "", 0, 0, -1);
  m.AddMenuLine("&Edit", "Alt+E", "Edit the item", 100, WM_APP_EDITITEM, 3);
  m.AddPopupLine("Copy to Clipboard", WM_APP_COPYPLAINTEXT, -1);
  // Six fixed entries plus the separator and the Edit line.
  EXPECT_EQ(m.Main.size(), std::size(main) + 2);
  // A copy of the first FixedMainEntries entries, taken before the rebuild changes m.Main.
  // Comparing the whole menu with it afterwards proves both that the two added lines are gone and
  // that the fixed ones came back unchanged.
  const auto fixedMain = std::vector<TViewerMenuEntry>(m.Main.begin(), m.Main.begin() + FixedMainEntries);
  ASSERT_TRUE(m.RebuildMenu());
  EXPECT_EQ(m.Main, fixedMain);
  EXPECT_EQ(m.Popup.size(), std::size(popup));
}

TEST_F(ViewerLogicTest, NothingIsRebuiltWhileTheThemeChanges) {
  TViewerMenus m;
  // The menu object is new, so it is empty and disabled. Staying that way, together with the false
  // result, shows that RebuildMenu left before touching anything.
  ChangingTheme = true;
  EXPECT_FALSE(m.RebuildMenu());
  EXPECT_TRUE(m.Main.empty());
  EXPECT_FALSE(m.MenuEnabled);
}

TEST_F(ViewerLogicTest, AddedEntriesKeepWhatTheCreatorGave) {
  TViewerMenus m;
  m.RebuildMenu();
  m.AddMenuLine("", "F5", "ignored", 1, 2, 3);  // no caption: nothing
  EXPECT_EQ(m.Main.size(), static_cast<std::size_t>(FixedMainEntries));

  m.AddMenuLine("&Print ...", "Alt+P", "Print the sheet", 100013, WM_APP_PRINTWINDOW, 17);
  // A reference into the menu's storage: it must not be used after the next AddMenuLine, which may
  // move the entries.
  const TViewerMenuEntry& e = m.Main.back();
  EXPECT_EQ(e.Caption, "&Print ...");
  EXPECT_EQ(e.ShortCut, "Alt+P");
  EXPECT_EQ(e.Hint, "Print the sheet");
  EXPECT_EQ(e.HelpContext, 100013);
  EXPECT_EQ(e.Tag, static_cast<int>(WM_APP_PRINTWINDOW));
  EXPECT_EQ(e.ImageIndex, 17);
  // Added lines get the Command action, and their Tag is the code that ViewerEntryMessage later
  // passes on.
  EXPECT_EQ(e.Action, TViewerAction::Command);
  EXPECT_TRUE(m.ShowHint);

  // Hints show exactly when the last hint given is not empty.
  m.AddMenuLine("-", "", "", 0, 0, -5);
  EXPECT_TRUE(m.Main.back().IsSeparator());
  // The -5 given above is stored as -1: negative picture numbers are brought to one value.
  EXPECT_EQ(m.Main.back().ImageIndex, -1);
  EXPECT_FALSE(m.ShowHint);

  // The right-click menu refuses no caption.
  m.AddPopupLine("", 7, -1);
  EXPECT_EQ(m.Popup.back().Caption, "");
  EXPECT_EQ(m.Popup.back().Tag, 7);
}

TEST_F(ViewerLogicTest, EntriesSendOrPostTheirMessages) {
  // Builds an entry with just the fields the message depends on. The caption matters because "-"
  // marks a separator, which gives no message even with a valid code.
  auto entry = [](TViewerAction A, int Tag = 0, const char* Cap = "x") {
    TViewerMenuEntry e;
    e.Caption = Cap;
    e.Action = A;
    e.Tag = Tag;
    return e;
  };
  struct Case {
    const char* Name;
    TViewerMenuEntry Entry;
    // Empty means there is nothing to deliver, as for Close, Expand and Save as PDF here, or for a
    // command code of 0 or below.
    std::optional<TViewerMessage> Want;
  };
  // Any window number will do, as long as it differs from the codes and from 0, so that a message
  // with swapped or absent parameters is noticed. In the expected messages it is the second
  // parameter, except for the RTF copy, which carries 0. The last field is true for posted and
  // false for sent.
  const int win = 140;
  const Case cases[] = {
      {"command", entry(TViewerAction::Command, 2084), TViewerMessage{WM_APP_ITEMCOMMAND, 2084, win, true}},
      {"no code", entry(TViewerAction::Command, 0), std::nullopt},
      {"negative code", entry(TViewerAction::Command, -3), std::nullopt},
      {"separator", entry(TViewerAction::Command, 2084, "-"), std::nullopt},
      {"next", entry(TViewerAction::Next), TViewerMessage{WM_APP_SHOWNEXTITEM, 1, win, false}},
      {"previous", entry(TViewerAction::Previous), TViewerMessage{WM_APP_SHOWNEXTITEM, 0, win, false}},
      {"print", entry(TViewerAction::Print), TViewerMessage{WM_PRINT, 0, win, false}},
      {"rtf", entry(TViewerAction::CopyAsRTF), TViewerMessage{WM_APP_COPYASRTF, 0, 0, false}},
      {"close", entry(TViewerAction::Close), std::nullopt},
      {"expand", entry(TViewerAction::Expand), std::nullopt},
      {"pdf", entry(TViewerAction::SaveAsPdf), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ViewerEntryMessage(c.Entry, win), c.Want);
  }
}

TEST_F(ViewerLogicTest, PostedCommandsArriveWhenTheQueueIsDrained) {
  platform::MessageTarget main;
  std::vector<std::pair<platform::WPARAM, platform::LPARAM>> got;
  // Records the parameters instead of acting, so the test can tell when the handler ran as well as
  // what it was given.
  main.On(WM_APP_ITEMCOMMAND, [&](platform::WPARAM w, platform::LPARAM l) {
    got.push_back({w, l});
    return 0;
  });
  // Adds the first parameter to 10, so the answer 11 below shows both that the parameter arrived
  // and that the handler's result came back to the caller.
  main.On(WM_APP_SHOWNEXTITEM, [&](platform::WPARAM w, platform::LPARAM) { return 10 + w; });
  SetMainForm(&main);

  // A posted message returns 0 straight away. The handler runs later, inside ProcessMessages,
  // which is why the list is still empty on the next line.
  EXPECT_EQ(DeliverViewerMessage({WM_APP_ITEMCOMMAND, 2290, 160, true}), 0);
  EXPECT_TRUE(got.empty());
  platform::ProcessMessages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, 2290);
  EXPECT_EQ(got[0].second, 160);
  // Sent ones run at once and give the handler's answer.
  EXPECT_EQ(DeliverViewerMessage({WM_APP_SHOWNEXTITEM, 1, 160, false}), 11);
}

// ---------------------------------------------------------------- scroll bars

TEST_F(ViewerLogicTest, HorizontalRangeFollowsTheLongestLine) {
  // CharWidPix 7.2: 50 characters are 360 pixels.
  struct Case {
    const char* Name;
    int ClientWidth;
    int StartPos;
    int Max;
    bool Visible;
    int Pos;
  };
  const Case cases[] = {
      {"fits", 500, 30, 360, false, 0},
      {"exactly as wide", 360, 0, 360, true, 0},
      {"wider than the window", 300, 20, 367, true, 20},
      {"position past the text", 300, 500, 367, true, 367 - (300 - 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TViewerBar b;
    // A starting position other than 0 shows what the layout does with it: a hidden bar goes back
    // to 0 (30 becomes 0), a valid position stays (20), and one past the end is pulled back to Max
    // less the page, 367 - 294 = 73.
    b.Position = c.StartPos;
    LayoutHorzBar(b, 50, 7.2f, c.ClientWidth, 6);
    // Text wider than the client area gets 7 extra pixels, 360 + 7 = 367. Text exactly as wide
    // shows the bar but gets no extra.
    EXPECT_EQ(b.Max, c.Max);
    EXPECT_EQ(b.Visible, c.Visible);
    EXPECT_EQ(b.Position, c.Pos);
    if (c.Visible) {
      EXPECT_EQ(b.PageSize, c.ClientWidth - 6);
      EXPECT_EQ(b.SmallChange, 6);
      EXPECT_EQ(b.LargeChange, c.ClientWidth - 6);
    } else {
      EXPECT_EQ(b.PageSize, 0);
    }
  }
}

TEST_F(ViewerLogicTest, VerticalBarAppearsWhenTheTextReachesTheClientHeight) {
  // Blank step 5, line step 16, font height 16, client 400.
  struct Case {
    const char* Name;
    int Y;
    bool Visible;
    int Max;
  };
  const Case cases[] = {
      {"document as tall as the client area", 400, false, 395},
      {"text height equal to the client height", 405, true, 400},
      {"taller", 905, true, 900 + 16},
      {"single blank line", 25, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TViewerBar b;
    b.Position = 50;
    // The trailing blank step is taken off Y first: 405 - 5 = 400 reaches the client height and
    // shows the bar, 400 - 5 = 395 does not. The font height is added to Max only above the client
    // height, so 905 gives 900 + 16 = 916.
    LayoutVertBar(b, c.Y, 5, 16, 400, 16);
    EXPECT_EQ(b.Visible, c.Visible);
    EXPECT_EQ(b.Max, c.Max);
    if (c.Visible) {
      EXPECT_EQ(b.PageSize, 400 - 16);
      EXPECT_EQ(b.SmallChange, 16);
      EXPECT_EQ(b.LargeChange, 400 - 16);
    } else {
      EXPECT_EQ(b.Position, 0);
    }
  }
}

// A 1000-pixel document in a 400-pixel window with 16-pixel lines.
TViewerScrollState TallState() {
  TViewerScrollState s;
  LayoutVertBar(s.Vert, 1005, 5, 16, 400, 16);  // Max 1016, page 384
  LayoutHorzBar(s.Horz, 100, 7.0f, 300, 6);     // Max 707, page 294
  // One less than the page size of 384, so the cases can tell which of the two a key uses: page up
  // moves by 383 - 5 = 378, page down by 384.
  s.VertBarHeight = 383;
  s.ClientHeight = 400;
  s.LineSpacePix = 16;
  s.BlankLinePix = 5;
  return s;
}

TEST_F(ViewerLogicTest, KeysMoveThePositionsAsTheTableSays) {
  // V0 and H0 are the starting positions, V and H the expected ones. End stops at Max less the
  // client height, 1016 - 400 = 616, while page down can go on to 632. Ctrl with left or right
  // moves by a horizontal page: 300 - 294 = 6, and 200 + 294 = 494 is held at 413.
  struct Case {
    const char* Name;
    TViewerKey Key;
    bool Ctrl;
    int V0, H0;
    int V, H;
  };
  // Last page starts at 1016 - 384 = 632; the horizontal one at 707 - 294 = 413.
  const Case cases[] = {
      {"page up", TViewerKey::PageUp, false, 500, 0, 500 - (383 - 5), 0},
      {"page up stops at the top", TViewerKey::PageUp, false, 100, 0, 0, 0},
      {"ctrl page up", TViewerKey::PageUp, true, 500, 0, 0, 0},
      {"page down", TViewerKey::PageDown, false, 100, 0, 484, 0},
      {"page down stops at the last page", TViewerKey::PageDown, false, 500, 0, 632, 0},
      {"ctrl page down", TViewerKey::PageDown, true, 0, 0, 632, 0},
      {"end", TViewerKey::End, false, 0, 50, 1016 - 400, 0},
      {"ctrl end", TViewerKey::End, true, 0, 0, 1016 - 400, 413},
      {"home", TViewerKey::Home, false, 300, 200, 0, 0},
      {"left", TViewerKey::Left, false, 0, 100, 0, 94},
      {"ctrl left", TViewerKey::Left, true, 0, 300, 0, 6},
      {"right", TViewerKey::Right, false, 0, 100, 0, 106},
      {"ctrl right stops at the last page", TViewerKey::Right, true, 0, 200, 0, 413},
      {"up", TViewerKey::Up, false, 100, 0, 84, 0},
      {"up needs a whole line step", TViewerKey::Up, false, 10, 0, 10, 0},
      {"down", TViewerKey::Down, false, 100, 0, 116, 0},
      {"down never passes the last page", TViewerKey::Down, false, 630, 0, 632, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case, because ViewerKey changes the positions in the state it is given.
    TViewerScrollState s = TallState();
    s.Vert.Position = c.V0;
    s.Horz.Position = c.H0;
    const TViewerKeyResult r = ViewerKey(s, c.Key, c.Ctrl);
    EXPECT_TRUE(r.Handled);
    EXPECT_EQ(s.Vert.Position, c.V);
    EXPECT_EQ(s.Horz.Position, c.H);
  }
}

TEST_F(ViewerLogicTest, KeysDoNothingOnHiddenBarsAndOtherKeysPassThrough) {
  TViewerScrollState s;
  // The text is 95 pixels high in 400 and 70 wide in 300, so both bars are hidden. The keys still
  // count as handled, though nothing moves; just an unknown key is left for others.
  LayoutVertBar(s.Vert, 100, 5, 16, 400, 16);
  LayoutHorzBar(s.Horz, 10, 7.0f, 300, 6);
  for (TViewerKey k : {TViewerKey::PageDown, TViewerKey::Down, TViewerKey::Right, TViewerKey::End}) {
    const TViewerKeyResult r = ViewerKey(s, k, true);
    EXPECT_TRUE(r.Handled);
    EXPECT_EQ(s.Vert.Position, 0);
    EXPECT_EQ(s.Horz.Position, 0);
  }
  EXPECT_FALSE(ViewerKey(s, TViewerKey::Other, false).Handled);
  EXPECT_TRUE(ViewerKey(s, TViewerKey::F1, false).Help);
  EXPECT_TRUE(ViewerKey(s, TViewerKey::F8, false).ToggleExpanded);
}

TEST_F(ViewerLogicTest, PlainWheelScrollsByTheFontHeightAndCtrlWheelAsksForFontSizes) {
  TViewerScrollState s = TallState();
  s.Vert.Position = 100;
  // A plain wheel turn moves the position in the state itself and returns no message; up by 16
  // gives 100 - 16 = 84.
  EXPECT_EQ(ViewerWheel(s, true, TWheelModifiers::None), std::nullopt);
  EXPECT_EQ(s.Vert.Position, 84);
  EXPECT_EQ(ViewerWheel(s, false, TWheelModifiers::None), std::nullopt);
  EXPECT_EQ(s.Vert.Position, 100);
  s.Vert.Position = 625;
  ViewerWheel(s, false, TWheelModifiers::None);
  // 625 + 16 = 641 is held at the last page start, 632.
  EXPECT_EQ(s.Vert.Position, 632);

  s.Vert.Position = 100;
  EXPECT_EQ(ViewerWheel(s, true, TWheelModifiers::CtrlOnly),
            (TViewerMessage{WM_APP_FONTLARGER, 0, 0, false}));
  EXPECT_EQ(ViewerWheel(s, false, TWheelModifiers::CtrlOnly),
            (TViewerMessage{WM_APP_FONTSMALLER, 0, 0, false}));
  EXPECT_EQ(ViewerWheel(s, false, TWheelModifiers::Other), std::nullopt);
  // Neither the Ctrl turns nor the one with other modifiers may move the text; the font size
  // messages are left for the caller to deliver.
  EXPECT_EQ(s.Vert.Position, 100);
}

TEST_F(ViewerLogicTest, BarEventsNeverScrollPastTheLastPage) {
  const TViewerScrollState s = TallState();
  TViewerBar b = s.Vert;
  b.Position = 630;
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::LineDown, 0), 632);
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::PageDown, 0), 632);
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::Bottom, 0), 632);
  // 630 - 16 = 614, not 632 - 16: ViewerBarScroll returns the new position and leaves the bar's
  // own unchanged, so the caller has to store it.
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::LineUp, 0), 614);
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::Top, 0), 0);
  EXPECT_EQ(ViewerBarScroll(b, TScrollCode::Position, 77), 77);
  b.Position = 77;
  EXPECT_EQ(VertBarHint(b), "77/1016");
}

// ---------------------------------------------------------------- window size

TEST_F(ViewerLogicTest, ExpandedFillsTheWorkAreaLessTwoPixels) {
  EXPECT_EQ(ExpandedBounds(1200, 800), (TViewerRect{1, 1, 1198, 798}));
  // The results exceed the arguments by 50 in width and 40 in height.
  EXPECT_EQ(ViewerMinSize(12, 30), (platform::TSize{62, 70}));
}

TEST_F(ViewerLogicTest, ShrinkFitsAShortSheet) {
  // Frame 10 x 30 around a 600 x 400 client area.
  TShrinkInput in;
  // The frame is found as bounds less client area: 610 - 600 = 10 and 430 - 400 = 30.
  in.Bounds = {40, 50, 610, 430};
  in.ClientWidth = 600;
  in.ClientHeight = 400;
  in.XHeight = 16;
  in.MainClientHeight = 700;

  // A 3-line sheet 250 pixels wide and 40 high: the client width is one
  // pixel wider than the text and the window at least 100 high.
  in.HorzMax = 250;
  in.VertMax = 40;
  // Width is 250 + 1 + 10 = 261. Height would be 40 + 16 + 30 = 86 and is raised to 100. The top
  // left corner stays where it was.
  auto r = ShrinkBounds(in);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Width - 10, 251);
  EXPECT_EQ(r->Height, 100);
  EXPECT_EQ(r->Left, 40);
  EXPECT_EQ(r->Top, 50);

  // A narrow text keeps 100 pixels of width.
  in.HorzMax = 20;
  // 20 + 1 + 10 = 31 lies below the minimum.
  EXPECT_EQ(ShrinkBounds(in)->Width, 100);

  // A taller one: client height = text + H("X").
  in.HorzMax = 250;
  in.VertMax = 300;
  EXPECT_EQ(ShrinkBounds(in)->Height, 30 + 300 + 16);

  // Taller than the main window's client area: that height less 2 H("X").
  in.MainClientHeight = 320;
  // The 346 of the previous case is over the limit of 288.
  EXPECT_EQ(ShrinkBounds(in)->Height, 320 - 32);

  // Text wider and taller than the window: nothing changes.
  in.HorzMax = 800;
  in.VertMax = 900;
  EXPECT_EQ(ShrinkBounds(in), std::nullopt);

  in.HorzMax = 250;
  in.VertMax = 40;
  // The sizes are those that did shrink at first, so the empty flag alone stops it here.
  in.Empty = true;
  EXPECT_EQ(ShrinkBounds(in), std::nullopt);
}

// ---------------------------------------------------------------- the document

TEST_F(ViewerLogicTest, AddingLinesAndTheNilList) {
  TViewerDocument d;
  // Cleared first, so that the check below shows AddLines setting it even for a null list, which
  // adds one line holding a single space.
  d.ContentChanged = false;
  d.AddLines(nullptr, false);
  ASSERT_EQ(d.Lines.Count(), 1);
  EXPECT_EQ(d.Lines[0], " ");
  EXPECT_TRUE(d.ContentChanged);

  const platform::TStringList sheet = ListOf({"<h>Beam 1", "", "M<\\>Ed</> = 45.2 kNm"});
  d.AddLines(&sheet, false);
  // With false the three lines go after the existing one, 1 + 3; with true, below, they replace
  // the whole text.
  EXPECT_EQ(d.Lines.Count(), 4);
  d.AddLines(&sheet, true);
  EXPECT_EQ(d.Lines.Lines(), sheet.Lines());

  // Items put a blank line, then their message, at the top: the message stands first.
  d.InsertLine("");
  d.InsertLine("<n>Member fails: bending");
  EXPECT_EQ(d.Lines[0], "<n>Member fails: bending");
  EXPECT_EQ(d.Lines[1], "");
  d.AddLine("end");
  EXPECT_EQ(d.Lines[d.Lines.Count() - 1], "end");

  // CopyOfViewerText hands over a new list that the caller must delete. It is independent of the
  // document: after Clear it still has its 6 lines, 3 from the sheet, 2 inserted and 1 added.
  std::unique_ptr<platform::TStringList> copy(d.CopyOfViewerText());
  EXPECT_EQ(copy->Lines(), d.Lines.Lines());
  d.Clear();
  EXPECT_TRUE(d.Lines.Empty());
  EXPECT_EQ(copy->Count(), 6);
}

TEST_F(ViewerLogicTest, AppendFromKeepsTheTextAroundTheTags) {
  TViewerDocument d;
  // A small earlier value that the appended lines must raise.
  d.LongestLine = 3;
  const platform::TStringList ini =
      ListOf({"Normal font=Arial,10,,0", "x <= 5 and <e>bold<-> text", "\xC2\xBD<\xC2\xBD>!"});
  d.AppendFrom(ini);
  ASSERT_EQ(d.Lines.Count(), 3);
  EXPECT_EQ(d.Lines[0], "Normal font=Arial,10,,0");
  // The "<" of "<=" opens no tag and stays, while <e> and <-> are taken out. In the next line the
  // two-byte character between brackets counts as a tag and goes too.
  EXPECT_EQ(d.Lines[1], "x <= 5 and bold text");
  EXPECT_EQ(d.Lines[2], "\xC2\xBD!");
  // Characters, not bytes.
  EXPECT_EQ(d.LongestLine, 23);
}

TEST_F(ViewerLogicTest, TextAsStringIsPlainTextWithLineBreaks) {
  TViewerDocument d;
  const platform::TStringList sheet =
      ListOf({"<e>Tensile resistance:<-><!>N<\\>t,Rd</>", "!-19,-31", " cm<4>; I<\\>z</>: ", ""});
  d.AddLines(&sheet, true);
  // Each line ends in a line break, the last included. The "!-19,-31" line keeps its place as an
  // empty line, <4> becomes ^4, and the subscript tags vanish so that the letters join up as Nt,Rd
  // and Iz.
  EXPECT_EQ(d.TextAsString(), "Tensile resistance: Nt,Rd\r\n\r\n cm^4; Iz: \r\n\r\n");
}

TEST_F(ViewerLogicTest, ReadFromFileReplacesTheDocumentOnlyWhenTheFileExists) {
  testenv::TempDir dir;
  TViewerDocument d;
  const platform::TStringList before = ListOf({"kept"});
  d.AddLines(&before, true);
  // A missing file is reported by false, and the old text stays.
  EXPECT_FALSE(d.ReadFromFile(dir / "missing.txt"));
  EXPECT_EQ(d.Lines.Lines(), before.Lines());

  testenv::WriteText(dir / "notes.txt", "first\r\nsecond <e>line\r\n");
  d.ContentChanged = false;
  EXPECT_TRUE(d.ReadFromFile(dir / "notes.txt"));
  // The tags are kept as read, unlike with AppendFrom, and the final line break adds no empty
  // line.
  EXPECT_EQ(d.Lines.Lines(), (std::vector<std::string>{"first", "second <e>line"}));
  EXPECT_TRUE(d.ContentChanged);
}

}  // namespace

// A plain TEST without the fixture, as all the input is in the arguments. Sizes grow to at least
// 400 x 300, are cut to the work area, and then the corner is moved: left 800 becomes 1000 - 400 =
// 600 and top 600 becomes 700 - 300 = 400. Raising a left of -30 to 0 keeps the width of 900,
// whereas ViewerCreateBounds takes the 30 off. A work area of 0 x 0 leaves the bounds alone.
TEST(ViewerUsableBounds, GrowToTheUsableSizeWithinTheWorkArea) {
  struct Case {
    TViewerRect in;
    int workWidth, workHeight;
    TViewerRect out;
  };
  const Case cases[] = {
      {{20, 20, 150, 230}, 1000, 700, {20, 20, 400, 300}},     // a short summary grows
      {{20, 20, 600, 500}, 1000, 700, {20, 20, 600, 500}},     // big enough stays
      {{800, 600, 150, 60}, 1000, 700, {600, 400, 400, 300}},  // moved back into the work area
      {{50, 50, 150, 60}, 300, 200, {0, 0, 300, 200}},         // a small work area is filled
      {{-30, -10, 900, 900}, 1000, 700, {0, 0, 900, 700}},     // cut to the work area
      {{5, 5, 150, 60}, 0, 0, {5, 5, 150, 60}},                // no work area known
  };
  for (const Case& c : cases)
    EXPECT_EQ(UsableViewerBounds(c.in, c.workWidth, c.workHeight), c.out)
        << c.in.Left << "," << c.in.Top << " " << c.in.Width << "x" << c.in.Height;
}
