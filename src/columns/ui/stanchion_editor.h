#pragma once
// TJxStanchEditDlg, the modeless editor of one steel stanchion: its loads and
// lengths, its section (types to consider, grade, sizing or checking a given
// section) and its base plate. It edits the item's own record and load list
// in place: Gather fills the controls, Scatter writes them back, and every
// commit is followed by WM_APP_ITEMCHANGED so that the main window
// recalculates the item. At most one exists.

#include <QDialog>
#include <string>
#include <vector>

#include "model/item_binding.h"
#include "platform/message_carrier.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QWidget;
class TColLoadList;
class TColLoadsGrid;
class TColumnData;
class TKqSteelCrossSection;
class TGivenSizes;

class TJxStanchEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TJxStanchEditDlg(QWidget* Parent = nullptr);
  ~TJxStanchEditDlg() override;

  int ItemId() const { return fItemId; }
  // Binds the editor to another item, asking first about unapplied changes.
  void SetItemId(int Value);

  void Gather();
  // False when nothing was written (the stanchion went).
  bool Scatter();
  void Apply();
  void Undo();
  void ResetBase();
  void SetChanged(bool Value);
  bool Changed() const { return fChanged; }
  // WM_APP_GETCANCLOSE: 1 when nothing is unapplied.
  Q_INVOKABLE int GetCanClose() const { return fChanged ? 0 : 1; }
  // After items were renumbered or cut: takes its stanchion's new number, or
  // closes when the stanchion went (its edits have nowhere to go).
  Q_INVOKABLE void FollowItem();
  void ShowTab(int Tab);
  std::string EditorCaption() const;

  // The messages it answers: WM_APP_GETCANCLOSE, WM_APP_ITEMIDCHANGED,
  // WM_APP_FOCUSCONTROL and WM_APP_REFRESHSECTION.
  platform::MessageTarget Target;

  // ---- Controls (named as the program's other editors name them)
  QTabBar* TabControl1 = nullptr;
  QStackedWidget* Pages = nullptr;
  QLineEdit* edLocation = nullptr;
  QDoubleSpinBox* aseLength = nullptr;
  QComboBox* coLexXP = nullptr;
  QComboBox* coLeyXP = nullptr;
  QCheckBox* cbAbove = nullptr;
  QLineEdit* enLengthAbove = nullptr;
  QDoubleSpinBox* aseC1Factor = nullptr;
  TColLoadsGrid* Grid = nullptr;
  TKqSteelCrossSection* XSec = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* lCopyOfLocation1 = nullptr;
  QGroupBox* gbSections = nullptr;
  std::vector<QCheckBox*> cbStlUse;
  std::string DlgShowList;
  QGroupBox* rgStlGrade = nullptr;
  std::vector<QRadioButton*> GradeItems;
  QCheckBox* cbDetails = nullptr;
  QLabel* pnSumStress = nullptr;
  QRadioButton* rbMinDepth = nullptr;
  QRadioButton* rbMinWeight = nullptr;
  QRadioButton* rbStlCheck = nullptr;
  QPushButton* btStlCheck = nullptr;
  QLabel* lCopyOfLocation2 = nullptr;
  QLabel* lCopyOfSectionName = nullptr;
  QRadioButton* rbBaseYes = nullptr;
  QRadioButton* rbBaseNo = nullptr;
  QWidget* pnBaseFields = nullptr;
  QSpinBox* enBaseB = nullptr;
  QSpinBox* enBaseD = nullptr;
  QSpinBox* enBaseT = nullptr;
  QLabel* lMinBaseB = nullptr;
  QLabel* lMinBaseD = nullptr;
  QLabel* lMinBaseT = nullptr;
  QComboBox* acoConcfck = nullptr;
  QPushButton* btBaseReset = nullptr;
  QFrame* Shape1 = nullptr;
  TKqSteelCrossSection* BaseXSec = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btHelp = nullptr;

  // The section picker the "Check->" button runs (tests replace it); answers
  // the name chosen, or the same name when cancelled.
  static std::string (*PickSection)(const std::string& Current);

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }

private:
  // Texts that cannot be stored (an effective length below 0 or not a
  // length, a length above outside its range, a load that is not a number)
  // are said in a box; false when there is one, and nothing is then stored.
  bool EditsValid();
  void SetGradeList(bool WithS235);
  void UpdateSecTypeBoxes();
  void ShowSectionShape();
  void SetEditorCaption();
  void PickCheckSection();
  int SelectedGradeIndex() const;
  // The stanchion found again by its unique id, its records fetched afresh;
  // False when it left the project.
  bool FindStanchion();
  // FollowItem; False when the stanchion went and the editor closed.
  bool Follow();
  // The control a page starts on.
  QWidget* PageFocus(int Tab) const;

  int fItemId = -1;
  TItemBinding fItem;
  TColLoadList* Loads = nullptr;
  TColumnData* Data = nullptr;
  bool fChanged = false;
  bool gathering_ = false;
  // The sizes kept from the file whose fields the user has edited.
  TGivenSizes* given_ = nullptr;
};

// Opens the editor on a stanchion, reusing the open editor.
void ShowStanchionEditor(int ItemId);
// The open editor, or nullptr.
TJxStanchEditDlg* OpenStanchionEditor();
