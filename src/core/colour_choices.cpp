/*
 * Holds the choices behind the colour dialogs and works out the colours that depend on others. The
 * drawing defaults consist of five fixed colours (selectors 1, 4, 7, 9 and 10) and nine shades
 * derived from them. Grid colours come from the active style on each call, so they follow a change
 * of style.
 */
#include "core/colour_choices.h"

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/errors.h"

using platform::TColor;

const std::array<TWindowKind, 13> WindowKinds{{
    {"acsBeamLoads", "Beam loads", cfgWinColourBeamLoads, 0x300018},
    {"acsStlBeam", "Steel beams", cfgWinColourSteelBeams, 0x040018},
    {"acsStlA", "Steel analysis", cfgWinColourSteelAnalysis, 0x281028},
    {"acsOpening", "Web openings", cfgWinColourWebOpenings, 0x4D0019},
    {"acsSplice", "Beam splices", cfgWinColourBeamSplices, 0x480030},
    {"acsTimBeam", "Timber beam", cfgWinColourTimberBeam, 0x200030},
    {"acsTimA", "Timber analysis", cfgWinColourTimberAnalysis, 0x501C28},
    {"acsRCBeam", "RC beams", cfgWinColourRCBeams, 0x003D1B},
    {"acsColumn", "Steel columns", cfgWinColourSteelColumns, 0x300818},
    {"acsPost", "Timber posts", cfgWinColourTimberPosts, 0x402020},
    {"acsConnection", "Connections", cfgWinColourConnections, 0x201830},
    {"acsText", "Text pages", cfgWinColourTextPages, 0x181010},
    {"acsOther", "Other", cfgWinColourOther, 0x403030},
}};

// Entry 0 labels selector 1, so the order must match the cases of DrawingColourDefault.
const std::array<const char*, 14> DrawingColourLabels{"Support beam section",
                                                      "Support beam/column edge",
                                                      "Support beam/column face",
                                                      "Beam section",
                                                      "Beam flange edge",
                                                      "Beam face",
                                                      "Connector edge",
                                                      "Connector face",
                                                      "Weld",
                                                      "Bolt section",
                                                      "Bolt end",
                                                      "Nut face",
                                                      "Nut facet 1",
                                                      "Nut facet 2"};

TColor TabColourDefault(int Page) {
  if (Page < 0 || Page > 7) throw platform::ERangeError("Tab page out of range");
  // The last page has its own default here; the table supplies the other seven.
  return Page == 7 ? 0xC0C0C0 : DefaultTabColours[static_cast<std::size_t>(Page)];
}

// Derived shades read the colours passed in, so a section colour the user has changed carries over
// to its edge and face: selector 2 darkens whatever selector 1 holds now. Numbers outside 1 to 14
// throw.
TColor DrawingColourDefault(int N, const std::array<TColor, 14>& C) {
  // Selectors count from 1 and the array from 0.
  auto sel = [&C](int n) { return C[static_cast<std::size_t>(n - 1)]; };
  switch (N) {
    case 1:
      return 0xC09070;
    case 2:
      return DarkenColor(sel(1), 1);
    case 3:
      return LightenColor(sel(1), 5);
    case 4:
      return 0xC08090;
    case 5:
      return DarkenColor(sel(4), 1);
    case 6:
      return LightenColor(sel(4), 5);
    case 7:
      return 0x32C8FA;
    case 8:
      return LightenColor(sel(7), 3);
    case 9:
      return 0xD870D8;
    case 10:
      return 0x303080;
    case 11:
      return DarkenColor(sel(10), 3);
    case 12:
      return LightenColor(sel(10), 3);
    case 13:
      return LightenColor(sel(10), 5);
    case 14:
      return LightenColor(sel(10), 4);
    default:
      throw platform::ERangeError("Drawing colour out of range");
  }
}

// Works on its own copy and overwrites it in ascending order. Each derived selector reads a
// lower-numbered one, which has been reset by then: 11 to 14 all build on the new 10. Another
// order would mix in old colours.
std::array<TColor, 14> DrawingColourDefaults(std::array<TColor, 14> Current) {
  for (int n = 1; n <= 14; ++n) Current[static_cast<std::size_t>(n - 1)] = DrawingColourDefault(n, Current);
  return Current;
}

const std::array<TColor, 14>& MonoDrawingColours() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::array<TColor, 14> mono{0x606060, 0x707070, 0xE0E0E0, 0x909090, 0xA0A0A0,
                                           0xD0D0D0, 0xC0C0C0, 0xB4B4B4, 0xD8D8D8, 0xA8A8A8,
                                           0xA8A8A8, 0x606060, 0x909090, 0xA0A0A0};
  return mono;
}

// The mix weighs the window colour at 95, which keeps the band close to the background.
TColor GridBandColor1() {
  return ColorMix(platform::StyleSystemColor(platform::clWindow),
                  platform::StyleSystemColor(platform::clMenu), 95);
}

TColor GridBandColor2() {
  const TColor c = GridBandColor1();
  // Shifts away from the band's own lightness, so the two bands stay distinguishable in light and
  // dark styles.
  return IsLightColor(c) ? DarkenColor(c, 1) : LightenColor(c, 1);
}

TColor GridRowColor(int Row, bool Banded) {
  // Row 0 is excluded although it is even, so a banded grid still gets a header; row 1 takes the
  // first band and row 2 the second.
  if (Banded && Row != 0) return Row % 2 == 1 ? GridBandColor1() : GridBandColor2();
  const TColor c = GridBandColor1();
  // Three steps instead of the second band's one set the header apart from both bands.
  return IsLightColor(c) ? DarkenColor(c, 3) : LightenColor(c, 3);
}
