#pragma once
// "SCREEN, PRINTER, PDF AND RTF FONTS": every font of the program's output
// and frame in one dialog. It edits the screen font settings and the
// printer, PDF and RTF font sets of the output fonts, so it lives with them
// in the project model.

#include <QDialog>
#include <array>
#include <functional>

#include "model/output_fonts.h"
#include "platform/graphics.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

// The RTF export's print width and blank line, kept for the run only.
struct TRtfLayout {
  bool Centimetres = false;
  float PrintWidth = 6.5f;  // in the unit
  float BlankLine = 0.15f;
};
extern TRtfLayout RtfLayout;

class TChangeFontDlg : public QDialog {
  Q_OBJECT
public:
  explicit TChangeFontDlg(QWidget* Parent = nullptr);
  static constexpr int PageCount = 4, FontsPerPage = 9;

  QTabBar* TabControl;
  QStackedWidget* PageControl;
  // Buffer fonts, page x 9 + button tag; the printer, PDF and RTF pages use tags 0 to 5.
  std::array<platform::TFont, PageCount * FontsPerPage> BufferFont{};
  std::array<QPushButton*, PageCount * FontsPerPage> FontButton{};
  std::array<QLabel*, PageCount * FontsPerPage> FontLab{};
  QSpinBox *aseLineSpacePC, *aseBlankLinePC, *asePtrLineSpacePC, *asePtrBlankLinePC, *asePDFLineSpacePC,
      *asePDFBlankLinePC;
  QDoubleSpinBox *aseRTFPrintWidth, *aseRTFBlankLine;
  QComboBox *coRTFPWUnit, *coRTFBLUnit;
  QLabel* lPrinterName;
  QPushButton* sbResetScreenFonts;

  void Fill();
  void Store();
  void ShowSamples();
  void EditFont(int Page, int Tag);
  void ResetScreenFonts();
  void ChangeOutputSizes(int Delta);
  void SetUnit(bool Centimetres);
  // Drops the sample From's face on the sample To.
  void DropFace(int From, int To);

  // The font dialog of a font button. Apply, when given, stores the font
  // being edited; replaceable (tests).
  static std::function<bool(platform::TFont& Font, const std::function<void(const platform::TFont&)>& Apply)>
      PickFont;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  bool unitCm_ = false;
};

// Runs the dialog; on OK stores the spacing, the nine screen fonts, the three
// font sets and the RTF layout. Its modal result.
int ShowFontsDialog();
// The setting a screen font button stores (tags 0 to 8).
int ScreenFontSetting(int Tag);
