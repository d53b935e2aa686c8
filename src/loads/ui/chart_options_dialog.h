#pragma once
// "Loading and BM/SF diagram options": the screen, printer and PDF records.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "core/config.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class TGradientLabel;
namespace platform {
class TColourSelector;
}

// A preview rectangle: filled, with an outline.
class TChartSwatch : public QWidget {
  Q_OBJECT
public:
  explicit TChartSwatch(QWidget* Parent = nullptr);
  platform::TColor Fill() const { return fill_; }
  platform::TColor Outline() const { return outline_; }
  void SetColours(platform::TColor Fill, platform::TColor Outline);

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  platform::TColor fill_ = platform::clWhite;
  platform::TColor outline_ = platform::clBlack;
};

class TChartOpsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TChartOpsDlg(QWidget* Parent = nullptr);

  // One page: 0 screen, 1 printer, 2 PDF.
  struct Page {
    // In the order of ChartColour; the printer and PDF pages use the first five.
    std::array<platform::TColourSelector*, 7> Colours{};
    int ColourCount = 5;
    QComboBox* LineWidth = nullptr;    // the screen's one width, else the SF line
    QComboBox* BMLineWidth = nullptr;  // nullptr on the screen page
    QPushButton* TitleButton = nullptr;
    QPushButton* LegendButton = nullptr;
    QLabel* TitleFont = nullptr;
    QLabel* LegendFont = nullptr;
    platform::TFont Title, Legend;
    QSpinBox *Width = nullptr, *Height = nullptr, *Border = nullptr;
    QRadioButton *SideBySide = nullptr, *Vertically = nullptr;
    TGradientLabel* Heading = nullptr;
    QLabel *LoadGroup = nullptr, *BMSFGroup = nullptr;
    // Previews: the load panel holds the three load swatches, the BM/SF panel
    // the two line swatches.
    TChartSwatch *LoadPanel = nullptr, *BMSFPanel = nullptr;
    TChartSwatch *TotalSwatch = nullptr, *DeadSwatch = nullptr, *LiveSwatch = nullptr;
    TChartSwatch *SFLineSwatch = nullptr, *BMLineSwatch = nullptr;
    QWidget* Widget = nullptr;
  };

  void LoadOptions();
  void StoreOptions();
  // The "Default" entry of a selector.
  void ChooseDefault(int PageNo, int Index);
  void SetColour(int PageNo, int Index, platform::TColor Colour);
  void RefreshFontLabels();
  // The swatches of the active page.
  void UpdateSwatches();
  // Line swatch heights: drop-down value + 1.
  void UpdateLineSwatches();
  // The picker style pop-up's entry with that tag (0 palette, 1 hex picker, 2 spectrum).
  void SetPickerStyle(int Tag);
  // The font dialog on a page's title or legend label.
  void PickFont(int PageNo, bool Title);

  std::array<Page, 3> Pages;
  QTabBar* Tabs = nullptr;
  QStackedWidget* PageControl = nullptr;
  QMenu* PickerMenu = nullptr;
  std::array<QAction*, 3> PickerEntries{};
  QPushButton *btHelp = nullptr, *btOK = nullptr, *btCancel = nullptr;

  // The default printer's name, "" when no printer is installed; tests
  // install their own, nullptr restores the print system's.
  static void SetPrinterNameSource(std::function<QString()> Source);
  // The font dialog: the font chosen, nothing when cancelled; nullptr
  // restores QFontDialog.
  static void SetFontDialog(
      std::function<std::optional<platform::TFont>(const platform::TFont&, QWidget*)> Fn);

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void BuildPage(int PageNo);
  void TabChanged(int Index);
};

// Shows the dialog modally; its result (QDialog::Accepted or Rejected).
int ShowChartOptions();
