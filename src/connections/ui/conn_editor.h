#pragma once
// The connection editor: one modeless dialog that edits the input record of
// any connection in place, with a preview of its drawing. At most one exists;
// EditConn points it at another item or makes it.

#include <QDialog>
#include <QImage>
#include <vector>

#include "model/item_binding.h"
#include "platform/message_carrier.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TConnData;

class TConnEditDlg : public QDialog {
  Q_OBJECT
public:
  explicit TConnEditDlg(QWidget* Parent = nullptr);
  ~TConnEditDlg() override;

  int ItemId() const { return FItemId; }
  void SetItemId(int Value);
  void Gather();
  // False when nothing was written (the connection went).
  bool Scatter();
  void Apply();
  void UpdateDataLabels();
  bool Changed() const { return FChanged; }
  void SetChanged(bool Value);
  // WM_APP_GETCANCLOSE: 1 when nothing is unapplied.
  Q_INVOKABLE int GetCanClose() const { return FChanged ? 0 : 1; }
  // After items were renumbered or cut: takes its connection's new number,
  // or closes when the connection went (its edits have nowhere to go).
  Q_INVOKABLE void FollowItem();
  const QImage& Preview() const { return preview_; }
  void RedrawPreview();

  platform::MessageTarget Target;
  TConnData* Data = nullptr;

  QTabWidget* Tabs = nullptr;
  QListWidget* lbSupported = nullptr;
  QRadioButton* rbR1 = nullptr;
  QRadioButton* rbR2 = nullptr;
  QPushButton* btSelect1 = nullptr;
  QComboBox* coUserSec1Grade = nullptr;
  QLineEdit* aeUserLoad = nullptr;
  QRadioButton* rbBeamWeb = nullptr;
  QRadioButton* rbStnFlange = nullptr;
  QRadioButton* rbStnWeb = nullptr;
  QListWidget* lbSupport = nullptr;
  QPushButton* btSelect2 = nullptr;
  QComboBox* coUserSec2Grade = nullptr;
  QLineEdit* edLocation = nullptr;
  QCheckBox* cbShowLocOnDwg = nullptr;
  QCheckBox* cbShowDetails = nullptr;
  QButtonGroup* rgPrintOp = nullptr;
  QPlainTextEdit* memNotes = nullptr;
  QLabel* lReaction2 = nullptr;
  QLabel* lLocation2 = nullptr;
  QLabel* lSupportedName = nullptr;
  QLabel* lSupportName = nullptr;
  QLabel* lMaxCleat = nullptr;
  QLabel* imgConn = nullptr;
  QLabel* stUpdateDwg = nullptr;
  QSpinBox* aseTopCl = nullptr;
  QSpinBox* aseNDT = nullptr;
  QSpinBox* aseNDB = nullptr;
  QSpinBox* aseNotchLen = nullptr;
  QSpinBox* aseBoltNo = nullptr;
  QComboBox* coBoltDiam = nullptr;
  QComboBox* acoBoltGrade = nullptr;
  QSpinBox* aseBoltPitch = nullptr;
  QSpinBox* aseBoltOffset = nullptr;
  QLabel* lBoltOffset = nullptr;
  QSpinBox* aseEndCl = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QComboBox* coAngleSize = nullptr;
  QComboBox* coAngleThk = nullptr;
  QSpinBox* aseCleatLen = nullptr;
  QSpinBox* aseEndPlateLen = nullptr;
  QSpinBox* aseEndPlateThk = nullptr;
  QSpinBox* aseEndPlateWeldSize = nullptr;
  QSpinBox* aseEndPlateWid = nullptr;
  QSpinBox* aseFinPlateLen = nullptr;
  QSpinBox* aseFinPlateThk = nullptr;
  QSpinBox* aseFinPlateWeldSize = nullptr;
  QSpinBox* aseFinPlateWid = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;

protected:
  void closeEvent(QCloseEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Watched, QEvent* E) override;
  void reject() override { close(); }

private:
  void FillSupportList(bool Beams);
  void SupportedClicked();
  void SupportClicked();
  void FillThicknesses();
  void SelectGrade(QComboBox* Box, int Grade);
  // The help of the page shown.
  int HelpTopic() const;
  // The connection found again by its unique id, its record fetched afresh;
  // False when it left the project.
  bool FindConnection();
  // Finds its item again by unique id; false (and closed) when it has gone.
  bool Follow();
  // The boxes the user has edited since Gather. A box left alone stores back
  // the value it was given, which it may be unable to show (a grade or size
  // it does not offer, a length beyond its range, an item no longer listed).
  void Touch(const QObject* Box);
  bool Touched(const QObject* Box) const;
  std::vector<const QObject*> touched_;
  int FItemId = -1;
  TItemBinding FItem;
  bool FChanged = false;
  bool gathering_ = false;
  QImage preview_;
};

// Opens the editor on connection ItemId.
void EditConn(int ItemId);
// The open editor; nullptr when none.
TConnEditDlg* ConnEditor();
