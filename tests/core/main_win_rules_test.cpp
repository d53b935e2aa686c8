/*
 * Feeds plain values to the functions behind the main window's decisions and compares what they
 * return, so no window has to be opened. Start-up project tests work on real files in a temporary
 * directory; the others pass times, sizes, content codes or a filled-in TToolbarInput and read
 * back a number, a text or a state. Several expectations depend on position or numeric order, such
 * as theme indexes, caption lists and the range of content codes, so reordering those tables or
 * codes affects the tests even when no entry changes.
 */
#include "core/main_win_rules.h"

#include <gtest/gtest.h>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "support/test_env.h"

using platform::RGB;

namespace {

// Times are passed as fractions of a day, so 0.5 is noon and 30 * Second is half a minute.
constexpr double Second = 1.0 / 86400.0;

}  // namespace

// ---------------------------------------------------------------- start-up project

class StartupProjectTest : public ::testing::Test {
protected:
  // Google Test builds a new fixture for each test, so a DEFAULT.zvb made in one test cannot be
  // found by another.
  testenv::TempDir dir{"lintora-startup"};
  // Returns the path exactly as dir / name spells it, because the tests compare whole strings. A
  // bare XML header is content enough: the lookups are expected to succeed once the file exists.
  std::string Make(const std::string& name) {
    std::string p = dir / name;
    testenv::WriteText(p, "<?xml version=\"1.0\"?>");
    return p;
  }
};

// The parameters are first joined with blanks and tried as one path. If no such file exists they
// are tried singly, and the last one that exists is returned.
TEST_F(StartupProjectTest, TheWholeTailWinsThenTheLastExistingParameter) {
  const std::string spaced = Make("my job.zvb");
  const std::string a = Make("a.zvb");
  const std::string b = Make("b.zvb");
  // An unquoted path with a blank arrives as two parameters.
  EXPECT_EQ(StartupProjectFromArgs({dir / "my", "job.zvb"}), spaced);
  // Both a and b exist, so this fixes that the later one is taken. The missing file between them
  // does not end the search.
  EXPECT_EQ(StartupProjectFromArgs({a, dir / "missing.zvb", b}), b);
  EXPECT_EQ(StartupProjectFromArgs({b, dir / "missing.zvb"}), b);
  // An empty string means that nothing was found, the same answer as for no parameters.
  EXPECT_EQ(StartupProjectFromArgs({dir / "missing.zvb"}), "");
  EXPECT_EQ(StartupProjectFromArgs({}), "");
}

TEST_F(StartupProjectTest, FallsBackToTheRememberedProjectThenDefault) {
  // Just a path: the file is not created, yet the next check expects it back. A remembered project
  // is returned without having to exist.
  const std::string remembered = dir / "remembered.zvb";
  EXPECT_EQ(ChooseStartupProject({dir / "none.zvb"}, remembered, dir.path() + "/", "zvb"), remembered);
  // Has to run before DEFAULT.zvb is made below, or the default would be found. The folder is
  // passed with its trailing slash and the extension without a dot.
  EXPECT_EQ(ChooseStartupProject({}, "", dir.path() + "/", "zvb"), "");
  const std::string def = Make("DEFAULT.zvb");
  EXPECT_EQ(ChooseStartupProject({}, "", dir.path() + "/", "zvb"), def);
  // By now the default exists and a remembered path is passed too, so the last check shows that an
  // existing parameter goes before both.
  const std::string given = Make("given.zvb");
  EXPECT_EQ(ChooseStartupProject({given}, remembered, dir.path() + "/", "zvb"), given);
}

// ---------------------------------------------------------------- autosave

TEST(AutoSaveRules, SecondsLeftCountFromTheLastSaveAndNeverBelowAnInterval) {
  // The arguments are the interval in minutes, whether there is something to save, the time of the
  // last save and the time now.
  const double noon = 0.5;
  EXPECT_EQ(SecondsToAutoSave(1, true, noon, noon), 60);
  EXPECT_EQ(SecondsToAutoSave(1, true, noon, noon + 30 * Second), 30);
  // One second past the interval gives -1, the same answer as when autosave is off, so a caller
  // cannot tell the two apart by the result.
  EXPECT_EQ(SecondsToAutoSave(1, true, noon, noon + 61 * Second), -1);
  EXPECT_EQ(SecondsToAutoSave(5, true, noon, noon + 1 * Second), 299);
  // Off, or nothing to save.
  EXPECT_EQ(SecondsToAutoSave(0, true, noon, noon), -1);
  EXPECT_EQ(SecondsToAutoSave(1, false, noon, noon), -1);
  // Across midnight the elapsed time counts as 0.
  EXPECT_EQ(SecondsToAutoSave(1, true, 0.999, 0.001), 60);
}

// The colour is plain green from 30 s up, orange at 20 and red from 10 down, and each second
// between shifts the mix by 10 percent. At 29 s it is 90 percent green and 10 percent orange: red
// (50 * 90 + 255 * 10) / 100 = 70, green 198, blue 45.
TEST(AutoSaveRules, BarColourRunsFromGreenThroughOrangeToRed) {
  // Hand-worked: ColorMix takes P percent of the first colour, integer division.
  struct Case {
    int S;
    platform::TColor Expected;
  } cases[] = {
      {60, RGB(50, 205, 50)},  {30, RGB(50, 205, 50)}, {29, RGB(70, 198, 45)},
      {25, RGB(152, 172, 25)}, {20, RGB(255, 140, 0)}, {15, RGB(255, 70, 0)},
      {10, RGB(255, 0, 0)},    {9, RGB(255, 0, 0)},    {1, RGB(255, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoSaveBarColourFor(c.S), c.Expected) << c.S << " s left";
}

TEST(AutoSaveRules, HintCountsMinutesRoundedUpFromHundredSeconds) {
  EXPECT_EQ(AutoSaveCountdownText(300), ": 5 minutes to next autosave");
  EXPECT_EQ(AutoSaveCountdownText(241), ": 5 minutes to next autosave");
  // 100 is the first value shown in minutes: 100 / 60 = 1.67 becomes 2, just as 241 / 60 = 4.02
  // becomes 5 above. Below it the seconds are shown as they are.
  EXPECT_EQ(AutoSaveCountdownText(100), ": 2 minutes to next autosave");
  EXPECT_EQ(AutoSaveCountdownText(99), ": 99 seconds to next autosave");
  EXPECT_EQ(AutoSaveCountdownText(1), ": 1 seconds to next autosave");
  // The flag picks the first sentence; the second text is appended unchanged after a single
  // carriage return.
  EXPECT_EQ(StatusBarHintText(true, AutoSaveOffHint),
            "Project has not been saved.\rAutosave off: click on progress bar to enable");
  EXPECT_EQ(StatusBarHintText(false, "Autosave on"), "Project has been saved.\rAutosave on");
}

TEST(AutoSaveRules, BarLengthAndPanelUnderTheMouse) {
  // A 184-pixel panel: 180 pixels inside the 2-pixel margins.
  EXPECT_EQ(AutoSaveBarLength(184, 30, 60), 90);
  // The arguments are the panel width, the position and the maximum: 180 * 60 / 60 fills the whole
  // inside.
  EXPECT_EQ(AutoSaveBarLength(184, 60, 60), 180);
  EXPECT_EQ(AutoSaveBarLength(184, 0, 60), 9);     // idle: a twentieth
  EXPECT_EQ(AutoSaveBarLength(184, 50, 1), 9000);  // progress 50 of 1 overfills; painting clips it
  // The panels cover 0 to 9, 10 to 29 and 30 to 59. A left edge belongs to its own panel, and 60,
  // the sum of the widths, is already outside and gives -1.
  const std::vector<int> widths{10, 20, 30};
  EXPECT_EQ(PanelAtX(0, widths), 0);
  EXPECT_EQ(PanelAtX(9, widths), 0);
  EXPECT_EQ(PanelAtX(10, widths), 1);
  EXPECT_EQ(PanelAtX(59, widths), 2);
  EXPECT_EQ(PanelAtX(60, widths), -1);
}

// ---------------------------------------------------------------- toolbar

TEST(ToolbarRules, WithoutAChildOnlyTheProjectWideActionsFollowTheItemCount) {
  TToolbarInput in;
  // The rest of the input keeps its defaults, which here describe a window without a child.
  in.ItemCount = 3;
  TToolbarState s = ToolbarStateFor(in);
  EXPECT_TRUE(s.TileAll && s.Summary && s.PrtPrj);
  EXPECT_FALSE(s.ShowLoads || s.ShowStl || s.ShowTim || s.SteelCheck || s.LoadDiag || s.BMSFDiag || s.Edit ||
               s.ShowOpenings || s.Splice || s.EnablePrint || s.ConnToggleSet);
  in.ItemCount = 0;
  s = ToolbarStateFor(in);
  EXPECT_FALSE(s.TileAll || s.Summary || s.PrtPrj);
}

// The view button offers the other material: the steel view shows the timber button and the timber
// view the steel one. SteelCheck goes with the steel view.
TEST(ToolbarRules, SteelAndTimberViewsOfASteelAndTimberBeam) {
  TToolbarInput in;
  in.ItemCount = 1;
  in.Content = vcStlABeam;
  TToolbarState s = ToolbarStateFor(in);
  EXPECT_TRUE(s.ShowTim);
  EXPECT_TRUE(s.SteelCheck);
  EXPECT_FALSE(s.ShowStl);
  in.Content = vcTimABeam;
  s = ToolbarStateFor(in);
  EXPECT_TRUE(s.ShowStl);
  EXPECT_FALSE(s.ShowTim);
  EXPECT_FALSE(s.SteelCheck);
}

TEST(ToolbarRules, EditIsRefusedForTheViewsWithoutAnEditor) {
  // Runs through the codes as plain integers, so the expectation relies on their numeric order:
  // nothing below vcPrtPrj can be edited, and the three exceptions lie above it.
  for (int c = 0; c <= vcBMSFDiagram; ++c) {
    TToolbarInput in;
    in.Content = c;
    const bool expected = c >= vcPrtPrj && c != vcRCAnalysis && c != vcEPBeamSplice && c != vcFPBeamSplice &&
                          c <= vcBMSFDiagram;
    EXPECT_EQ(ToolbarStateFor(in).Edit, expected) << "content " << c;
  }
}

TEST(ToolbarRules, TheActiveItemDecidesOpeningsConnectionAndSplice) {
  TToolbarInput in;
  in.Content = vcStlBeam;
  EXPECT_TRUE(ToolbarStateFor(in).ShowOpenings);  // no item: the content alone
  // Once a beam is active its opening count decides, and the content that allowed openings a line
  // earlier no longer does.
  in.HasActiveItem = true;
  in.ActiveIsBeam = true;
  EXPECT_FALSE(ToolbarStateFor(in).ShowOpenings);  // a beam without openings
  in.ActiveOpeningCount = 2;
  EXPECT_TRUE(ToolbarStateFor(in).ShowOpenings);

  // The caption names the other view, not the one on show: "Dwg" in the calculation and "Conn" in
  // the drawing.
  in.Content = vcConnection;
  TToolbarState s = ToolbarStateFor(in);
  EXPECT_TRUE(s.ConnToggleSet && s.ConnToggle);
  EXPECT_EQ(s.ConnCaption, "Dwg");
  in.Content = vcConnDwg;
  s = ToolbarStateFor(in);
  EXPECT_TRUE(s.ConnToggle);
  EXPECT_EQ(s.ConnCaption, "Conn");

  // The input is carried on from above, so the active beam with two openings is still set; from
  // here on just the content and ActiveSpliced change.
  in.Content = vcBeamSplice;
  in.ActiveSpliced = true;
  s = ToolbarStateFor(in);
  EXPECT_TRUE(s.Splice);
  EXPECT_EQ(s.SpliceCaption, "Dwg");
  EXPECT_EQ(s.SpliceHint, "Splice drawing");
  in.Content = vcStlBeam;
  s = ToolbarStateFor(in);
  EXPECT_EQ(s.SpliceCaption, "Splice");
  EXPECT_EQ(s.SpliceHint, "Splice calculation");
  in.ActiveSpliced = false;
  in.Content = vcEPSplice;
  EXPECT_FALSE(ToolbarStateFor(in).Splice);  // the item, not the content, decides
}

// ---------------------------------------------------------------- themes

TEST(ThemeRules, EveryThemeHasItsStyleAndReadableColours) {
  EXPECT_STREQ(ThemeStyleName(1), "Amethyst Kamri");
  EXPECT_STREQ(ThemeCaption(19), "Smoky Quartz");
  // Two themes share the style name "Windows", so a theme cannot be found again from its style
  // name alone.
  EXPECT_STREQ(ThemeStyleName(23), "Windows");
  EXPECT_STREQ(ThemeStyleName(24), "Windows");
  // Running to ThemeCount means that a theme added to the table is held to the same contrast and
  // style checks without a change here.
  for (int i = 0; i < ThemeCount; ++i) {
    const TThemeColours& t = ThemeColours(i);
    // Text must stand out from its background.
    EXPECT_GT(std::abs(ColorBrightness(t.WindowText) - ColorBrightness(t.Window)), 100) << ThemeCaption(i);
    EXPECT_GT(std::abs(ColorBrightness(t.ButtonText) - ColorBrightness(t.Button)), 100) << ThemeCaption(i);
    // The style built for a theme must answer with the colours of its table entry, both through
    // style colours and through system colours.
    auto style = MakeThemeStyle(i);
    EXPECT_EQ(style->Color(platform::scButtonHot), t.ButtonHot);
    EXPECT_EQ(style->Color(platform::scGenericBackground), t.Window);
    EXPECT_EQ(style->SystemColor(platform::clBtnFace), t.Button);
  }
}

// ---------------------------------------------------------------- window messages

TEST(MessageRules, NextAndPreviousItemWrapAround) {
  EXPECT_EQ(NextItemPosition(-1, 5, true), 0);
  // Stepping back from -1 gives -2, which wraps in a list of five to 3.
  EXPECT_EQ(NextItemPosition(-1, 5, false), 3);  // no active item: the second-to-last
  EXPECT_EQ(NextItemPosition(4, 5, true), 0);
  EXPECT_EQ(NextItemPosition(0, 5, false), 4);
  EXPECT_EQ(NextItemPosition(0, 1, true), 0);
  EXPECT_EQ(NextItemPosition(0, 1, false), 0);
  EXPECT_EQ(NextItemPosition(-1, 1, false), 0);
  // An empty list has no position to go to, so the answer is -1 and must not be used as an index.
  EXPECT_EQ(NextItemPosition(0, 0, true), -1);
}

TEST(MessageRules, ProgressTakesAMaximumOfAtLeastOneAndRefusesANegativePosition) {
  int pos = 0, max = 0;
  // A position above the maximum is passed on as it is; only the maximum is raised, from 0 to 1,
  // so a later division by it cannot meet zero.
  ProgressBarValues(50, 0, pos, max);
  EXPECT_EQ(pos, 50);
  EXPECT_EQ(max, 1);
  ProgressBarValues(3, 10, pos, max);
  EXPECT_EQ(max, 10);
  ProgressBarValues(3, -4, pos, max);
  EXPECT_EQ(max, 1);
  // A negative position is not corrected the way the maximum is: it throws.
  EXPECT_THROW(ProgressBarValues(-1, 10, pos, max), platform::ERangeError);
}

TEST(MessageRules, FontKindsAndColourChanges) {
  EXPECT_EQ(FontSettingOfKind(0), cfgNormalFont);
  EXPECT_EQ(FontSettingOfKind(5), cfgPrjMgrFont);
  // Kinds 0 to 5 have a font setting; 0 is the answer for a kind without one.
  EXPECT_EQ(FontSettingOfKind(6), 0);
  EXPECT_EQ(FontSettingOfKind(7), 0);
  // Black to the dark colour $501010 is a small change; white to it a large one.
  EXPECT_FALSE(FontColourShouldChange(platform::clBlack, 0x501010));
  EXPECT_TRUE(FontColourShouldChange(platform::clWhite, 0x501010));
  EXPECT_EQ(DarkFontColours()[4].Setting, cfgSectionFont);
  EXPECT_EQ(DarkFontColours()[4].Colour, 0x501030);
  EXPECT_EQ(LightFontColours()[5].Setting, cfgECRefFont);
}

TEST(MessageRules, ShortCaptionsInTheirOrderAndLongOnesWithTheirAddedLetters) {
  const auto& s = ShortToolbarCaptions();
  // ASSERT stops the test here, since front() and back() on an empty list, or l[5] on a short one
  // further down, would read out of range.
  ASSERT_EQ(s.size(), 10u);
  EXPECT_STREQ(s.front().Button, "tbPrtPrj");
  EXPECT_STREQ(s.back().Caption, "+Beam");
  const auto& l = LongToolbarCaptions();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_STREQ(l[5].Added, "ee ec");
  EXPECT_STREQ(l[6].Caption, "Print Project");
}

// ---------------------------------------------------------------- print options

TEST(PrintOptionTextTest, HeadingAndOptionsByContent) {
  // N is 0 for the page heading and 1 to 10 for the options. "N/A" and the empty text are separate
  // answers: option 2 gives "N/A" for a stanchion but nothing for a connection.
  struct Case {
    int Content;
    int N;
    const char* Text;
  };
  const Case cases[] = {
      {vcReport, 0, "My report"},
      {vcSummary, 0, "Project summary"},
      {vcCatalogue, 0, "Catalogue"},
      {vcPrtPrj, 0, "Project"},
      {vcLoads, 0, "Page heading only"},
      {vcData, 1, "N/A"},
      {vcEPBeamSplice, 1, "N/A"},
      {vcStanchion, 1, "Steel column"},
      {vcStanchion, 2, "N/A"},
      {vcTimPost, 1, "Timber post/stud"},
      {vcConnection, 1, "Connection"},
      {vcConnection, 2, ""},
      {vcConnDwg, 1, "Connection"},
      {vcEPSplice, 1, "End plate splice"},
      {vcFPSplice, 1, "Flange plate splice"},
      {vcUTP, 1, "Text page"},
      {vcScriptPage, 1, "Script page"},
      {vcOLE, 1, "OLE page"},
      {vcOLE, 2, "N/A"},
      {vcLoads, 1, "Loads only"},
      {vcStlBeam, 2, "Loads + steel beam"},
      {vcRCBeam, 2, "Loads + RC beam"},
      {vcRCAnalysis, 3, "RC beam analysis"},
      {vcStlAnalysis, 3, "Steel beam analysis"},
      {vcWebHoles, 4, "Beam web openings"},
      {vcBMSFDiagram, 5, "Splice(s)"},
      {vcLoadDiagram, 6, "Loads + timber beam"},
      {vcTimBeam, 7, "Timber beam analysis"},
      {vcSpliceDwg, 8, "N/A"},
      {vcLoads, 9, "N/A"},
      {vcLoads, 10, ""},
  };
  // The same report title goes into every call, so the rows also show that it appears just in the
  // heading of vcReport.
  for (const Case& c : cases)
    EXPECT_EQ(PrintOptionText(c.Content, c.N, "My report"), c.Text) << c.Content << " " << c.N;
}
