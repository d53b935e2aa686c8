#pragma once
// The "Window Colours" dialog (output window backgrounds by kind, flash and
// hint colours, owner-drawn tab colours) and the drawing colours dialog of
// the connection, splice and web-opening drawings.

#include <QDialog>
#include <array>
#include <functional>

#include "platform/graphics.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabBar;
class TColourSelector;

class TWinColorDialog : public QDialog {
  Q_OBJECT
public:
  explicit TWinColorDialog(QWidget* Parent = nullptr);
  std::array<TColourSelector*, 13> Kinds{};
  TColourSelector *acsFlash1, *acsFlash2, *acsHint1, *acsHint2, *acsTabs;
  QPushButton *btSetLightColors, *btSetDarkColors, *btSetTabColours;
  QTabBar* pcTabColours;
  QCheckBox* cbThemeTabs;
  QMenu* PopupMenu;
  std::array<platform::TColor, 8> TabColours{};
  bool LightSet = false, DarkSet = false;

  void SetLightDefaults();
  void SetDarkDefaults();
  void SetPickerStyle(int Style);
  void ThemeTabsChanged();

private:
  void ShowTabColour();
  QList<TColourSelector*> Selectors() const;
};

class TConnColorDialog : public QDialog {
  Q_OBJECT
public:
  explicit TConnColorDialog(QWidget* Parent = nullptr);
  std::array<TColourSelector*, 14> Selectors{};
  QPushButton *btMono, *btColor, *btLegend;
  QLabel* stFontName;
  QSpinBox* asePtrBorderWidth;
  QMenu* PopupMenu;
  platform::TFont LegendFont;

  std::array<platform::TColor, 14> Colours() const;
  void SetColours(const std::array<platform::TColor, 14>& C);
  void ShowFontName();
  void SetPickerStyle(int Style);
  // The font dialog of "Text and dimension font"; replaceable (tests).
  static std::function<bool(platform::TFont& Font)> PickFont;
};

// Run the dialogs and store the result on OK; the modal result (mrOk, mrCancel).
int EditWindowColours();
int EditConnColours();
