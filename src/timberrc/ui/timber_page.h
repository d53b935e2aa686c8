#pragma once
// The beam editor's timber page: sizes (given, or "?" for the design to
// find), strength class or glulam grade, loading duration and service class,
// load sharing, deflection limits, the flitch plate and its bolts, and notes.

#include <QString>
#include <array>
#include <string>

#include "beam/ui/beam_editor_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class TBeamTimberData;
class TGivenSizes;

class TTimberPage : public TBeamEditorPage {
  Q_OBJECT

public:
  explicit TTimberPage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;
  // Refills the size combos from the standard dimension settings.
  void FillTimberSizeLists();

private:
  void FlitchClicked();
  void GradeTabChanged();
  void GlulamSizeChanged();
  void UpdateSizeHints();
  void UpdateOAWidth();
  void EditStdDims();

  // The record's texts that have a field of their own: sizes, deflection
  // limits and buckling lengths, which a file may give at any length.
  enum TTextField {
    tfWidth,
    tfDepth,
    tfPlateThick,
    tfPlateHeight,
    tfDefSpan,
    tfDefCantR1,
    tfDefCantR2,
    tfLTB,
    tfLTBBottom,
    tfCount
  };
  QLineEdit* TextEdit(TTextField Field) const;
  // The text to store for Field: the record's own, whole, while the field
  // still shows it as Gather put it there (a field holds at most 32767
  // characters) and the user has not typed in it; else what the field
  // holds, trimmed of blanks when TrimTyped.
  std::string FieldText(TTextField Field, const std::string& Record, bool TrimTyped = false) const;

  TBeamTimberData* data_ = nullptr;
  int itemId_ = 0;
  bool filling_ = false;
  // The sizes kept from the file whose fields the user has edited.
  TGivenSizes* given_ = nullptr;
  // What each text field showed once Gather had filled it.
  std::array<QString, tfCount> filled_;
  QComboBox *coTimWidth, *coTimDepth, *coTimMaxDefSpan, *coTimMaxDefCantR1, *coTimMaxDefCantR2;
  // A flitch beam's width box holds the timbers alone; the overall width is shown beside it.
  QLabel *lbTimWidth, *stTimOAWidth;
  QTabWidget* pcTimGrade;
  QListWidget* lbTimSpecies;
  QComboBox *acoTimGlulamGrade, *acoTimGlulamWidth, *acoTimGlulamLamThk;
  QSpinBox* aseTimGlulamlLams;
  QButtonGroup *rgTimLLDur, *rgServiceClass;
  QCheckBox *cbTimFlitch, *cbTimLoadSharing, *cbTimDetails;
  QSpinBox* enTimFlag;
  QGroupBox* gbTimFlitch;
  QLineEdit *aeTimFlitchThick, *aeTimFlitchHeight, *edTimLTBLength, *edTimLTBLengthBottom;
  QComboBox* acoFlitchBolts;
  QSpinBox* aseTimFlitchOffset;
  QCheckBox *cbTimFlitchHardwood, *cbTimFlitchPairedBolts;
  QPlainTextEdit* memTimNotes;
};

// The standard timber dimensions dialog: true when the user confirmed; the
// lists are then in Widths and Depths.
bool EditStdTimDims(QWidget* Owner, QString& Widths, QString& Depths, const QString& DefWidths,
                    const QString& DefDepths);

void RegisterTimberBeamPage();
