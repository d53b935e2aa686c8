#pragma once
// The beam editor's RC page: section, concrete, exposure, bars and links of a
// simple reinforced-concrete member, with a drawing of the beam as last
// applied under the inputs.

#include <QImage>

#include "beam/ui/beam_editor_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TBeamRCData;
class TGivenSizes;

class TRCEditorPage : public TBeamEditorPage {
  Q_OBJECT

public:
  explicit TRCEditorPage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;
  // Redraws the picture from the applied record.
  void ShowRCDrawing();
  const QImage& Drawing() const { return drawing_; }

  QSpinBox *aseRCWidth, *aseRCHeight, *aseRCBearLen;
  QComboBox *acoRCExposure, *acoRCConcGrade;
  QCheckBox* cbRCIsMinor;
  QSpinBox *aseRCCompBarDepth, *aseRCCompBarCount;
  QComboBox* acoRCCompBarDiam;
  QSpinBox *aseRCTensBarDepth, *aseRCTensBarCount1;
  QComboBox* acoRCTensBarDiam1;
  QCheckBox* cbRCTwoBarSizes;
  QSpinBox* aseRCTensBarCount2;
  QComboBox* acoRCTensBarDiam2;
  QComboBox *acoRCLinksAlways, *acoRCLinkDiam;
  QSpinBox* aseRCLinkSpacing;
  QPlainTextEdit* memRCNotes;
  QLabel* imgRCBeam;
  QLabel* stRCDwgRefresh;
  QPushButton* btRCReset;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void TwoBarSizesClick();
  void Reset();
  void OnChangedFlag(bool Value);
  TBeamRCData* data_ = nullptr;
  int itemId_ = 0;
  TBeam* beam_ = nullptr;
  QImage drawing_;
  bool filling_ = false;
  // The sizes kept from the file whose fields the user has edited.
  TGivenSizes* given_ = nullptr;
};
