/*
 * Turns a tab's colour setting and the dialog font into what is needed to paint it. The caption
 * becomes black or white according to the fill behind it.
 */
#include "core/coloured_tab.h"

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/errors.h"

TColouredTab ColouredTabFor(platform::TColor T, bool Active, const platform::TFont& DialogFont) {
  TColouredTab tab;
  tab.Pen = T;
  if (Active) {
    tab.Fill = LightenColor(T, 5);
    tab.Inset = true;
    tab.InsetFill = T;
    tab.TextFill = T;
  } else {
    // Inactive tabs are mixed with grey, so the active one stands out.
    tab.Fill = ColorMix(T, GreyShade(T, 7), 80);
    tab.TextFill = tab.Fill;
  }
  tab.Font = DialogFont;
  tab.Font.Color = IsLightColor(tab.TextFill) ? platform::clBlack : platform::clWhite;
  if (Active) {
    tab.Font.Bold = true;
    tab.Font.Size -= 1;
  } else {
    tab.Font.Bold = false;
  }
  return tab;
}

TColouredTab ColouredTab(int TabIndex, bool Active) {
  // The index is added to the first tab setting, so a larger one would read a different setting.
  if (TabIndex < 0 || TabIndex > 7) throw platform::ERangeError();
  platform::TFont font = DefaultUIFont();
  ApplyFontSetting(cfgDialogFont, &font);
  return ColouredTabFor(GetSettingColor(cfgTabColour0 + TabIndex), Active, font);
}

platform::TPoint ColouredTabTextPos(const platform::TRect& R, int TextWidth, int TextHeight) {
  return {(R.Left + R.Right - TextWidth) / 2, R.Top + (R.Bottom - R.Top - TextHeight) / 2};
}
