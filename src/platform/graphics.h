#pragma once
// Colours, rectangles, plain font records and the active visual style's colours.
//
// A TColor is either an RGB value $00BBGGRR or a system colour (high byte $FF,
// low byte the system colour index). ColorToRGB resolves system colours from a
// table that starts with light-theme defaults; the Qt side replaces the table
// entries from its palette and may install its own visual style.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((static_cast<std::uint32_t>(r) & 0xFFu) |
                             ((static_cast<std::uint32_t>(g) & 0xFFu) << 8) |
                             ((static_cast<std::uint32_t>(b) & 0xFFu) << 16));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu); }
constexpr int GetGValue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFFu); }
constexpr int GetBValue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFFu); }

// Named RGB colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// Not colours: "no colour" and "the control's default colour".
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours: $FF000000 + the system colour index.
constexpr TColor SysColorId(int index) { return static_cast<TColor>(0xFF000000u | (index & 0xFF)); }
constexpr bool IsSystemColor(TColor c) { return c < 0; }
constexpr int SysColorCount = 31;

constexpr TColor clScrollBar = SysColorId(0);
constexpr TColor clBackground = SysColorId(1);
constexpr TColor clActiveCaption = SysColorId(2);
constexpr TColor clInactiveCaption = SysColorId(3);
constexpr TColor clMenu = SysColorId(4);
constexpr TColor clWindow = SysColorId(5);
constexpr TColor clWindowFrame = SysColorId(6);
constexpr TColor clMenuText = SysColorId(7);
constexpr TColor clWindowText = SysColorId(8);
constexpr TColor clCaptionText = SysColorId(9);
constexpr TColor clActiveBorder = SysColorId(10);
constexpr TColor clInactiveBorder = SysColorId(11);
constexpr TColor clAppWorkSpace = SysColorId(12);
constexpr TColor clHighlight = SysColorId(13);
constexpr TColor clHighlightText = SysColorId(14);
constexpr TColor clBtnFace = SysColorId(15);
constexpr TColor clBtnShadow = SysColorId(16);
constexpr TColor clGrayText = SysColorId(17);
constexpr TColor clBtnText = SysColorId(18);
constexpr TColor clInactiveCaptionText = SysColorId(19);
constexpr TColor clBtnHighlight = SysColorId(20);
constexpr TColor cl3DDkShadow = SysColorId(21);
constexpr TColor cl3DLight = SysColorId(22);
constexpr TColor clInfoText = SysColorId(23);
constexpr TColor clInfoBk = SysColorId(24);
constexpr TColor clHotLight = SysColorId(26);
constexpr TColor clGradientActiveCaption = SysColorId(27);
constexpr TColor clGradientInactiveCaption = SysColorId(28);
constexpr TColor clMenuHighlight = SysColorId(29);
constexpr TColor clMenuBar = SysColorId(30);

// A system colour's current RGB value; 0 for an index outside the table.
TColor SysColor(int index);
// The ui side sets the table from its palette; tests set single entries.
void SetSysColor(int index, TColor rgb);
// Back to the light-theme defaults.
void ResetSysColors();

// A system colour resolved to its RGB value; any other value is returned as it is.
TColor ColorToRGB(TColor c);

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// A font as logic keeps it: face, size in points, styles and colour. Windows
// turn it into a real font when they draw.
struct TFont {
  std::string Name = "Tahoma";
  int Size = 8;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clWindowText;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Colours of the active visual style.
enum TStyleColor {
  scBorder,
  scButtonDisabled,
  scButtonFocused,
  scButtonHot,
  scButtonNormal,
  scButtonPressed,
  scComboBox,
  scComboBoxDisabled,
  scEdit,
  scEditDisabled,
  scGrid,
  scGenericBackground,
  scListBox,
  scListBoxDisabled,
  scListView,
  scPanel,
  scPanelDisabled,
  scTreeView,
  scWindow
};

enum TStyleFont {
  sfButtonTextDisabled,
  sfButtonTextFocused,
  sfButtonTextHot,
  sfButtonTextNormal,
  sfButtonTextPressed,
  sfEditBoxTextDisabled,
  sfEditBoxTextFocused,
  sfEditBoxTextNormal,
  sfEditBoxTextSelected,
  sfGridItemFixedNormal,
  sfGridItemNormal,
  sfGridItemSelected,
  sfListItemTextDisabled,
  sfListItemTextNormal,
  sfListItemTextSelected,
  sfPanelTextDisabled,
  sfPanelTextNormal,
  sfWindowTextDisabled,
  sfWindowTextNormal
};

class VisualStyle {
public:
  virtual ~VisualStyle() = default;
  virtual std::string Name() const = 0;
  virtual TColor Color(TStyleColor c) const = 0;
  virtual TColor FontColor(TStyleFont f) const = 0;
  // A system colour as this style paints it (clBtnFace, clWindow, ...).
  virtual TColor SystemColor(TColor c) const = 0;
};

// The plain light style: every colour is the matching system colour.
class DefaultLightStyle : public VisualStyle {
public:
  std::string Name() const override { return "Windows"; }
  TColor Color(TStyleColor c) const override;
  TColor FontColor(TStyleFont f) const override;
  TColor SystemColor(TColor c) const override;
};

// The active style; the default light style until another is installed.
const VisualStyle& ActiveStyle();
// Installs a style (owned from then on); nullptr restores the default light style.
void InstallStyle(std::unique_ptr<VisualStyle> style);

TColor StyleColor(TStyleColor c);
TColor StyleFontColor(TStyleFont f);
TColor StyleSystemColor(TColor c);
// The style's button-face colour.
TColor StyleButtonFace();

}  // namespace platform
