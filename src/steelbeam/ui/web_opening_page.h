#pragma once
// The beam editor's web openings page: the list of the beam's openings and
// the input of the selected one, with the section's depths, the advice on
// sizes and positions, and a dimensioned sketch of the opening.

#include <string>

#include "beam/ui/beam_editor_page.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TKqArrow;
class THolePosData;
class TGivenSizes;

class TWebOpeningPage : public TBeamEditorPage {
  Q_OBJECT
public:
  explicit TWebOpeningPage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;

  // The list operations, as the buttons run them.
  void AddOpening();
  void DeleteOpening();
  void MoveUp();
  void MoveDown();
  void SelectOpening(int Index);

  QListWidget* HoleList() const { return lbHoleList; }
  QButtonGroup* Shape() const { return rgOpenShape; }
  QDoubleSpinBox* X1() const { return enHoleX1; }
  QSpinBox* HoleWidth() const { return aseHoleWidth; }
  QSpinBox* HoleHeight() const { return aseOpenHt; }
  QLineEdit* VPos() const { return edHoleVPos; }
  QCheckBox* ConstructionStage() const { return cbHoleConstruction; }
  QButtonGroup* StiffSizing() const { return rgHoleStiffSizing; }
  QButtonGroup* StiffThk() const { return rgHoleStiffThk; }
  QButtonGroup* WeldSize() const { return rgHoleWeldSize; }
  QButtonGroup* StiffCount() const { return rgHoleStiffCt; }
  QSpinBox* StiffWidth() const { return aseHoleDefStiffWid; }
  QPlainTextEdit* Notes() const { return memOpenNotes; }
  QCheckBox* PrintNotes() const { return cbOpenPrintNotes; }
  QLabel* SectionName() const { return lHoleSecName; }
  QLabel* SectionDims() const { return lHoleSecDims; }
  QPushButton* DeleteButton() const { return btDelete; }
  QPushButton* UpButton() const { return btUp; }
  QPushButton* DownButton() const { return btDown; }
  QWidget* Sketch() const { return sketch_; }
  TKqArrow* XposArrow() const { return arrOpenXpos; }
  TKqArrow* WidthArrow() const { return arrOpenWidth; }
  TKqArrow* HeightArrow() const { return arrOpenHt; }
  TKqArrow* VposArrow() const { return arrVpos; }
  // Edits the notes in the modal text editor ("Editor", or a double click).
  void EditNotes();

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  // Shows Want (else the opening shown so far) wherever it now stands.
  void HoleGather(const THolePosData* Want = nullptr);
  THolePosData* OpeningData(int Index) const;
  void HoleScatter();
  void RefillList();
  void UpdateHoleButtons();
  void ShowHoleSection();
  void ShapeChanged();
  void SizingChanged();
  void MarkChanged() { SetChanged(true); }
  // Commits the shown opening's pending edits before another is shown, and
  // tells the main window, so they are neither lost nor left off the sheet.
  void CommitShown();
  // Places the sketch's arrows and boxes around the shape chosen.
  void LaySketch();
  std::string NotesCaption() const;

  int itemId_ = 0;
  THolePosData* HoleData = nullptr;
  // Which of the opening's fields the user gave since it was shown: a field
  // kept as the file gave it is kept until its own is given.
  TGivenSizes* given_ = nullptr;
  bool loading_ = false;
  QListWidget* lbHoleList;
  QButtonGroup* rgOpenShape;
  QDoubleSpinBox* enHoleX1;
  QSpinBox* aseHoleWidth;
  QSpinBox* aseOpenHt;
  QLabel* lHoleWidth;
  QLabel* lOpenHt;
  QLineEdit* edHoleVPos;
  QCheckBox* cbHoleConstruction;
  QGroupBox* gbStiffeners;
  QButtonGroup* rgHoleStiffSizing;
  QButtonGroup* rgHoleStiffThk;
  QButtonGroup* rgHoleWeldSize;
  QButtonGroup* rgHoleStiffCt;
  QSpinBox* aseHoleDefStiffWid;
  QPlainTextEdit* memOpenNotes;
  QCheckBox* cbOpenPrintNotes;
  QLabel* lHoleSecName;
  QLabel* lHoleSecDims;
  QPushButton* btAdd;
  QPushButton* btDelete;
  QPushButton* btUp;
  QPushButton* btDown;
  QList<QWidget*> stiffControls_;
  // The note controls, with whether the notes library lets them work at all.
  QList<QPair<QWidget*, bool>> noteControls_;
  QWidget* sketch_ = nullptr;
  TKqArrow* arrOpenXpos;
  TKqArrow* arrOpenWidth;
  TKqArrow* arrOpenHt;
  TKqArrow* arrVpos;
};
