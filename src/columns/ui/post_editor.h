#pragma once
// TJxPostEditDlg, the modeless editor of one timber post or stud: a Loads page
// (location, length, effective lengths, the lateral buckling length or a held
// compression edge, and the loads grid) and a Section page
// (notes, grade, load duration, service class, load sharing, width and depth,
// flag percentage, details). It edits the post's own load list and record in
// place: gather fills the controls, scatter writes them back, Apply scatters
// and has the main window recalculate the item. One exists at a time.

#include <QDialog>

#include "model/item_binding.h"
#include "platform/message_carrier.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class TGivenSizes;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class TColLoadList;
class TColLoadsGrid;
class TTimPostData;

class TJxPostEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TJxPostEditDlg(QWidget* Parent = nullptr);
  ~TJxPostEditDlg() override;

  int ItemId() const { return fItemId; }
  // Binds the editor to another post (asking first about unapplied changes).
  void SetItemId(int Value);

  void LoadGather();
  // False when nothing was written (the post went, or nothing to write to).
  bool LoadScatter();
  void Apply();
  void Undo() { LoadGather(); }
  bool Changed() const { return fChanged; }
  void SetChanged(bool V);
  // WM_APP_GETCANCLOSE: 1 when nothing is unapplied.
  Q_INVOKABLE int GetCanClose() const { return fChanged ? 0 : 1; }
  // On leaving an effective-length box: False, with a warning, for a text that does not read.
  bool CheckEffLength(QComboBox* Box);
  // Texts that cannot be stored (an effective length below 0 or not a
  // length, a load that is not a number) are said in a box; false when there
  // is one, and nothing is then stored.
  bool EditsValid();

  // The messages it answers (WM_APP_GETCANCLOSE, WM_APP_ITEMIDCHANGED).
  platform::MessageTarget Target;
  // After items were renumbered or cut: takes its post's new number, or
  // closes when the post went (its edits have nowhere to go).
  Q_INVOKABLE void FollowItem();

  QTabBar* TabControl1 = nullptr;
  QStackedWidget* Pages = nullptr;
  QLineEdit* edLocation = nullptr;
  QComboBox* coEffLmajor = nullptr;
  QComboBox* coEffLminor = nullptr;
  QDoubleSpinBox* edLength = nullptr;
  QComboBox* coLTBLen = nullptr;
  QCheckBox* cbLTBHeld = nullptr;
  TColLoadsGrid* Grid = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QListWidget* lbTimSpecies = nullptr;
  QButtonGroup* rgDuration = nullptr;
  QButtonGroup* rgServiceClass = nullptr;
  QCheckBox* cbLoadSharing = nullptr;
  QComboBox* coPlateGrade = nullptr;
  QComboBox* coWidth = nullptr;
  QComboBox* coDepth = nullptr;
  QSpinBox* enPostFlag = nullptr;
  QCheckBox* cbDetails = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btHelp = nullptr;

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  QWidget* MakeLoadsPage();
  QWidget* MakeSectionPage();
  void UpdateButtons();

  // The post found again by its unique id, its records fetched afresh;
  // False when it left the project.
  bool FindPost();
  // Finds its post again by unique id; false (and closed) when it has gone.
  bool Follow();
  void FetchRecords();

  int fItemId = -1;
  TItemBinding fItem;
  TColLoadList* Loads = nullptr;
  TTimPostData* Data = nullptr;
  bool fChanged = false;
  bool fGathering = false;
  // The sizes kept from the file whose fields the user has edited.
  TGivenSizes* given_ = nullptr;
};

// Opens the editor for a post, unless another editor holds unapplied changes.
void OpenPostEditor(int ItemId);
// The post item opens its editor through this.
void RegisterPostEditor();
void UnregisterPostEditor();
