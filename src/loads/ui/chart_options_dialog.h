#pragma once
// "Loading and BM/SF diagram options": the screen, printer and PDF records.

#include <QDialog>
#include <array>

#include "core/config.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TChartOpsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TChartOpsDlg(QWidget* Parent = nullptr);

  // One colour selector: its tag picks its "Default" colour.
  struct Selector {
    int Tag = 0;
    platform::TColor Colour = platform::clBlack;
    QPushButton* Button = nullptr;
  };
  // One page: 0 screen, 1 printer, 2 PDF.
  struct Page {
    std::array<Selector, 7> Colours;  // the printer and PDF pages use the first five
    int ColourCount = 5;
    QComboBox* LineWidth = nullptr;    // the screen's one width, else the SF line
    QComboBox* BMLineWidth = nullptr;  // nullptr on the screen page
    QLabel* TitleFont = nullptr;
    QLabel* LegendFont = nullptr;
    platform::TFont Title, Legend;
    QSpinBox *Width = nullptr, *Height = nullptr, *Border = nullptr;
    QRadioButton *SideBySide = nullptr, *Vertically = nullptr;
    QLabel* Heading = nullptr;
  };

  void LoadOptions();
  void StoreOptions();
  // The "Default" entry of a selector.
  void ChooseDefault(int PageNo, int Index);
  void SetColour(int PageNo, int Index, platform::TColor Colour);
  void RefreshFontLabels();

  std::array<Page, 3> Pages;
  QTabWidget* Tabs = nullptr;

private:
  void BuildPage(int PageNo);
  void UpdateSwatches(int PageNo);
  void PickColour(int PageNo, int Index);
  void PickFont(int PageNo, bool Title);
};

// Shows the dialog modally; its result (QDialog::Accepted or Rejected).
int ShowChartOptions();
