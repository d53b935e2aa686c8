#pragma once
// The beam editor's splices page: the splice type of a steel beam (none, end
// plate or flange plate), its positions and its record, the design actions at
// the positions and the splice drawing.

#include "beam/ui/beam_editor_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class TGivenSizes;
class TSpliceDrawingView;
struct TFPSpliceBoxes;

class TSplicePage : public TBeamEditorPage {
  Q_OBJECT

public:
  explicit TSplicePage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;

  // 0 none, 1 end plate, 2 flange plate.
  int SpliceTypeShown() const;
  void SetSpliceTypeShown(int Type);

  QButtonGroup* rgSplType;
  QDoubleSpinBox *aseSpl1xpos, *aseSpl2xpos;
  QComboBox* acoSplBoltGrade;
  QCheckBox* cbSpliceAnnotateDwg;
  QLabel *stSplSecName, *stSplSecDims1, *stSplBMSF1, *stSplBMSF2, *stSplUpdateDwg, *stNoSplice;
  QStackedWidget* pages;
  QSpinBox *aseSplEPHt, *aseSplEPWid, *aseSplEPThk, *aseSplEPBolt1Down, *aseSplEPBolt2Down,
      *aseSplEPBoltPairs, *aseSplEPBoltHPitch, *aseSplEPBoltVPitch;
  QComboBox* acoSplEPBoltDiam;
  QSpinBox *aseSplFPLen, *aseSplFPWid, *aseSplFPThk, *aseSplFPBoltPairs, *aseSplFPBolt1out,
      *aseSplFPBoltHPitch, *aseSplFPBoltLPitch, *aseSplFPWPWid, *aseSplFPWPHt, *aseSplFPWPThk,
      *aseSplFPWPBoltPairs, *aseSplFPWPHPitch, *aseSplFPWPVPitch;
  QComboBox *acoSplFPBoltDiam, *acoSplFPWPBoltDiam;
  QPlainTextEdit* memSplNotes;
  TSpliceDrawingView* imgSplice;

private:
  TFPSpliceBoxes Boxes() const;
  void TypeClicked();
  void ShowActions();
  void Mark();
  // A length in millimetres (Length) or a count.
  QSpinBox* Spin(QWidget* Owner, const char* Name, int Max, int Step, bool Length = true);
  int itemId_ = 0;
  bool canSplice_ = false;
  bool filling_ = false;
  int gatheredType_ = 0;
  // The sizes kept from the file whose boxes the user has edited.
  TGivenSizes* given_ = nullptr;
};

// Registers the page with the beam editor.
void RegisterSplicePage();
