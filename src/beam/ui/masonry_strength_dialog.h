#pragma once
// The masonry strength calculator: edits one bearing's masonry record and
// shows the design compressive strength as the unit and mortar change.

#include <QDialog>

#include "beam/masonry_strength.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class TBrickDialog : public QDialog {
  Q_OBJECT
public:
  explicit TBrickDialog(QWidget* Parent = nullptr);

  // The record being edited; Gather fills the controls from it.
  TMasonryDataRec Data;
  void Gather();
  void Scatter();
  void Recalc();
  bool EnhancementAllowed() const;

  QComboBox* acoUnitType = nullptr;
  QComboBox* coUnitStrength = nullptr;
  QComboBox* coBlockThk = nullptr;
  QRadioButton *rbMortarM12 = nullptr, *rbMortarM6 = nullptr, *rbMortarM4 = nullptr, *rbMortarM2 = nullptr;
  QCheckBox* cbMortarThinJoint = nullptr;
  QRadioButton *rbExecClass1 = nullptr, *rbExecClass2 = nullptr;
  QRadioButton *rbCategoryI = nullptr, *rbCategoryII = nullptr;
  QGroupBox* gbEnhancement = nullptr;
  QDoubleSpinBox* aseHeightToUS = nullptr;
  QSpinBox* aseEdgeDist = nullptr;
  QCheckBox* cbEnhance = nullptr;
  QToolButton* btEnhInfo = nullptr;
  QLabel* lResult = nullptr;
  QLabel* lStrengthWhy = nullptr;  // why the unit strength gives no result
  QPushButton *btOK = nullptr, *btCancel = nullptr, *btHelp = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void UnitTypeChanged();
  void OKClick();
  bool loadingData_ = true;
};

// Edits Rec in the calculator; Rec changes only on OK. The dialog's result.
int ShowMasonryStrengthDialog(TMasonryDataRec& Rec, QWidget* Parent = nullptr);
// The conditions for enhanced bearing stresses.
void ShowEnhancedBearingInfo(QWidget* Owner);
// The information window's page.
QString EnhancedBearingInfoHtml();
