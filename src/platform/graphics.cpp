#include "platform/graphics.h"

#include <array>

namespace platform {
namespace {

// A light desktop theme, so that logic and headless tests see sensible colours
// before (or without) the ui side filling the table from its palette.
constexpr std::array<TColor, SysColorCount> kLightSysColors{
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application work space
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(0, 0, 0),        // (unused index)
    RGB(0, 102, 204),    // hot-tracked item
    RGB(185, 209, 234),  // active caption gradient
    RGB(215, 228, 242),  // inactive caption gradient
    RGB(0, 120, 215),    // menu highlight
    RGB(240, 240, 240),  // menu bar
};

std::array<TColor, SysColorCount>& SysColors() {
  static std::array<TColor, SysColorCount> table = kLightSysColors;
  return table;
}

std::unique_ptr<VisualStyle>& InstalledStyle() {
  static std::unique_ptr<VisualStyle> style;
  return style;
}

}  // namespace

TColor SysColor(int index) {
  if (index < 0 || index >= SysColorCount) return 0;
  return SysColors()[static_cast<std::size_t>(index)];
}

void SetSysColor(int index, TColor rgb) {
  if (index < 0 || index >= SysColorCount) return;
  SysColors()[static_cast<std::size_t>(index)] = rgb & 0xFFFFFF;
}

void ResetSysColors() { SysColors() = kLightSysColors; }

TColor ColorToRGB(TColor c) { return IsSystemColor(c) ? SysColor(c & 0xFF) : c; }

TColor DefaultLightStyle::Color(TStyleColor c) const {
  switch (c) {
    case scBorder:
      return clWindowFrame;
    case scButtonHot:
      return clBtnHighlight;
    case scButtonPressed:
      return clBtnShadow;
    case scButtonDisabled:
    case scButtonFocused:
    case scButtonNormal:
    case scComboBoxDisabled:
    case scEditDisabled:
    case scGenericBackground:
    case scListBoxDisabled:
    case scPanel:
    case scPanelDisabled:
      return clBtnFace;
    case scComboBox:
    case scEdit:
    case scGrid:
    case scListBox:
    case scListView:
    case scTreeView:
    case scWindow:
      return clWindow;
  }
  return clBtnFace;
}

TColor DefaultLightStyle::FontColor(TStyleFont f) const {
  switch (f) {
    case sfButtonTextDisabled:
    case sfEditBoxTextDisabled:
    case sfListItemTextDisabled:
    case sfPanelTextDisabled:
    case sfWindowTextDisabled:
      return clGrayText;
    case sfEditBoxTextSelected:
    case sfGridItemSelected:
    case sfListItemTextSelected:
      return clHighlightText;
    case sfButtonTextFocused:
    case sfButtonTextHot:
    case sfButtonTextNormal:
    case sfButtonTextPressed:
    case sfGridItemFixedNormal:
    case sfPanelTextNormal:
      return clBtnText;
    case sfEditBoxTextFocused:
    case sfEditBoxTextNormal:
    case sfGridItemNormal:
    case sfListItemTextNormal:
    case sfWindowTextNormal:
      return clWindowText;
  }
  return clWindowText;
}

TColor DefaultLightStyle::SystemColor(TColor c) const { return c; }

const VisualStyle& ActiveStyle() {
  static const DefaultLightStyle light;
  const auto& installed = InstalledStyle();
  return installed ? *installed : static_cast<const VisualStyle&>(light);
}

void InstallStyle(std::unique_ptr<VisualStyle> style) { InstalledStyle() = std::move(style); }

TColor StyleColor(TStyleColor c) { return ActiveStyle().Color(c); }
TColor StyleFontColor(TStyleFont f) { return ActiveStyle().FontColor(f); }
TColor StyleSystemColor(TColor c) { return ActiveStyle().SystemColor(c); }
TColor StyleButtonFace() { return StyleSystemColor(clBtnFace); }

}  // namespace platform
