#pragma once
// The steel page of the beam editor: the input of a beam's steel check or
// design (TBeamSteelData), with the section to check and the lateral
// restraints and their support conditions.

#include <QList>
#include <string>

#include "beam/ui/beam_editor_page.h"
#include "model/steel_kinds.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TBeamSteelData;
class TGivenSizes;

class TSteelPage : public TBeamEditorPage {
  Q_OBJECT

public:
  explicit TSteelPage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;

  // The grades the list offers for the beam last gathered, top to bottom.
  QList<TStlGrade> GradesShown() const;
  void ChooseGrade(TStlGrade Grade);
  // Number of restraints chosen: 0 full, 1 none, 2.. 1 to 5 restraints,
  // UserEffLIndex the user's effective length.
  void ChooseRestraint(int Index);
  static constexpr int UserEffLIndex = 7;
  // The section button: the section picker on the section and members shown.
  void ChooseSection();

  QSpinBox* enStlMinW = nullptr;
  QSpinBox* enStlMaxW = nullptr;
  QComboBox* coStlMaxDefSpan = nullptr;
  QComboBox* coStlMaxDefCantR1 = nullptr;
  QComboBox* coStlMaxDefCantR2 = nullptr;
  QLineEdit* aeStlCantR1EffL = nullptr;
  QLineEdit* aeStlCantR2EffL = nullptr;
  QRadioButton* rbMembers[3] = {};
  QGroupBox* rgStlGrade = nullptr;
  QGroupBox* gbSecTypes = nullptr;
  QGroupBox* gbConsider = nullptr;
  QRadioButton* rbStlCheck = nullptr;
  QPushButton* btStlCheck = nullptr;
  // Catalogue name of the section to check.
  std::string StlSecName;
  QRadioButton* rbStlByWeight = nullptr;
  QRadioButton* rbStlByDepth = nullptr;
  QCheckBox* cbStlDestab = nullptr;
  QComboBox* acoStlRestraint = nullptr;
  QLineEdit* esStlRestPos[5] = {};
  // The user's effective length, in terms of L.
  QLineEdit* aeStlUserEffL = nullptr;
  // The bottom flange's effective length under uplift; blank: as the top.
  QLineEdit* aeStlLeffBottom = nullptr;
  QComboBox* acoC1 = nullptr;
  QDoubleSpinBox* aeC1Value[6] = {};
  QComboBox* memStlSupR1 = nullptr;
  QComboBox* memStlSupR2 = nullptr;
  QCheckBox* cbStlCheckWebR1 = nullptr;
  QCheckBox* cbStlCheckWebR2 = nullptr;
  QSpinBox* aseStlR1SBL = nullptr;
  QSpinBox* aseStlR2SBL = nullptr;
  QSpinBox* enStlFlag = nullptr;
  QCheckBox* cbStlDetails = nullptr;
  QComboBox* acoStlBrittle = nullptr;
  QPlainTextEdit* memStlNotes = nullptr;
  // One per section type letter, in the order of secTypeLetters.
  QList<QCheckBox*> SecTypeBoxes;
  std::string SecTypeLetters;

private:
  void BuildGrades(bool WithS235);
  void RestraintChanged();
  void C1Changed();
  void FillSupportTexts();
  void UpdateSecTypeBoxes();
  void Mark();
  void ShowSection();
  int Members() const;
  bool loading_ = false;
  int itemId_ = 0;
  // The sizes kept from the file whose fields the user has edited.
  TGivenSizes* given_ = nullptr;
  QVBoxLayout* gradeLayout_ = nullptr;
  QList<QRadioButton*> gradeButtons_;
};

void RegisterSteelPage();
void UnregisterSteelPage();
