#pragma once
// The editors of the stand-alone splice items, one window of each kind. An
// editor edits one item's record: Gather fills the controls, Apply writes
// them back and recalculates the item. Opened for another item while it
// holds changes, it asks first, then shows the new item's record.

#include <QDialog>
#include <string>
#include <vector>

#include "model/item_binding.h"
#include "splices/splice_fixings.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TBaseSpliceData;
class TEPSpliceData;
class TFPSpliceData;
class TGivenSizes;
class TSpliceDrawingView;
struct TFPSpliceBoxes;

class TSpliceEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TSpliceEditDlg(bool FlangePlate, QWidget* Parent = nullptr);

  // 1 without unapplied changes, 0 with.
  Q_INVOKABLE int GetCanClose() const { return dataChanged_ ? 0 : 1; }
  int ItemId() const { return itemId_; }
  bool DataChanged() const { return dataChanged_; }
  // Takes item ItemId: fetches its record and fills the controls. False when
  // the item has no record of this kind (the error box has said so).
  bool Load(int ItemId);
  // Before the editor turns to another item: asks about unapplied changes.
  // False when the user cancels (the editor stays on its item).
  bool SettleChanges();
  void Gather();
  // False when nothing was written (the splice went).
  bool Scatter();
  void Apply();
  // After items were renumbered or cut: takes its splice's new number, or
  // closes when the splice went (its edits have nowhere to go).
  Q_INVOKABLE void FollowItem();

  // Controls common to both kinds.
  QLineEdit* aebSecName;
  QPushButton* btSecName;
  QLabel* stSecDims;
  QComboBox* acoStlGrade;
  QLineEdit* edLocation;
  QCheckBox* cbShowLocOnDwg;
  QPlainTextEdit* memSplNotes;
  TSpliceDrawingView* imgSplice;
  QLabel* stSplUpdateDwg;
  // What the editor made up where a size was left at 0, and why.
  QLabel* stMadeUp;
  QPushButton* btApply;
  QPushButton* btUndo;
  QPushButton* btClose;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void SetDataChanged(bool Value);
  // A length in millimetres (Length) or a count.
  QSpinBox* Spin(const char* Name, int Max, int Step, bool Length = true);
  QComboBox* BoltCombo(const char* Name);
  // The grid the kind's plate and bolt boxes go in.
  QGridLayout* DataGrid();
  // The section index shown (the record changes only on Apply).
  int SecIdx() const { return secIdx_; }
  void ShowSection(int Index);
  // A change of any control marks the editor changed.
  void Watch(QWidget* Control);
  // Shows the sizes made up (none: the note is cleared) and marks the
  // editor changed when there are any, so that Apply stores them.
  void ShowMadeUp(const std::vector<TMadeUpSize>& Sizes);

  virtual TBaseSpliceData* Fetch(int ItemId) = 0;
  virtual void GatherKind() = 0;
  virtual void ScatterKind() = 0;
  virtual void FillDefaults() = 0;

  TBaseSpliceData* base_ = nullptr;
  bool filling_ = false;
  // The sizes kept from the file whose boxes the user has edited.
  TGivenSizes* given_ = nullptr;

private:
  void PickSection();
  // The splice found again by its unique id, its record fetched afresh;
  // False when it left the project.
  bool FindSplice();
  void ShowCaption();
  bool flangePlate_;
  int itemId_ = 0;
  TItemBinding item_;
  int secIdx_ = -1;
  bool dataChanged_ = false;
};

class TJxFPSpliceEditDlg : public TSpliceEditDlg {
  Q_OBJECT

public:
  explicit TJxFPSpliceEditDlg(QWidget* Parent = nullptr);
  TFPSpliceData* Data() const { return data_; }

  QSpinBox *aseSplFPLen, *aseSplFPWid, *aseSplFPThk, *aseSplFPBoltPairs, *aseSplFPBoltHPitch,
      *aseSplFPBolt1out, *aseSplFPBoltLPitch, *aseSplFPWPWid, *aseSplFPWPHt, *aseSplFPWPThk,
      *aseSplFPWPBoltPairs, *aseSplFPWPHPitch, *aseSplFPWPVPitch;
  QComboBox *acoSplFPBoltDiam, *acoSplFPWPBoltDiam;

protected:
  TBaseSpliceData* Fetch(int ItemId) override;
  void GatherKind() override;
  void ScatterKind() override;
  void FillDefaults() override;

private:
  TFPSpliceBoxes Boxes() const;
  TFPSpliceData* data_ = nullptr;
};

class TJxEPSpliceEditDlg : public TSpliceEditDlg {
  Q_OBJECT

public:
  explicit TJxEPSpliceEditDlg(QWidget* Parent = nullptr);
  TEPSpliceData* Data() const { return data_; }

  QSpinBox *aseSplEPHt, *aseSplEPWid, *aseSplEPThk, *aseSplEPBoltPairs, *aseSplEPBoltHPitch,
      *aseSplEPBolt1Down, *aseSplEPBolt2Down, *aseSplEPBoltVPitch;
  QComboBox *acoSplEPBoltDiam, *acoSplBoltGrade;

protected:
  TBaseSpliceData* Fetch(int ItemId) override;
  void GatherKind() override;
  void ScatterKind() override;
  void FillDefaults() override;

private:
  TEPSpliceData* data_ = nullptr;
};

// Open the editor for a stand-alone splice item, as the items' Edit does.
void EditEPSplice(int ItemId);
void EditFPSplice(int ItemId);
