#pragma once
// The project manager: the project's items, one line each, docked at the left
// of the main window. It keeps no project data: it fills its list and runs
// every command through the main window's numbered messages, and the main
// window keeps it current through the manager's own four messages, which it
// performs with the slot Perform.

#include <QWidget>

#include "platform/message_carrier.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TProjectManager : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool BusyTiling MEMBER BusyTiling)
  Q_PROPERTY(bool ExpandChecked READ IsExpandChecked WRITE SetExpandChecked)
public:
  // Docked into Panel when one is given (filling it), else free-standing.
  explicit TProjectManager(QWidget* Panel);
  ~TProjectManager() override;

  // WM_APP_PRJMGRUPDATE, WM_APP_PRJMGRSELECTITEM, WM_APP_PRJMGRDBLCLICK and
  // WM_APP_PRJMGRCHANGEFONT; any other number gives 0.
  Q_INVOKABLE qintptr Perform(uint Msg, qintptr W, qintptr L);
  // The details button's hint: the project fields that hold a value.
  Q_INVOKABLE void UpdatePrjInfoHint();

  int SelIndex() const;
  void FillItemList();
  void UpdateButtons();
  bool IsExpandChecked() const;
  void SetExpandChecked(bool Checked);
  bool ShowButtons() const { return fShowButtons; }
  void SetShowButtons(bool Show);

  QListWidget* ListBox1;
  QWidget* pnButtons;
  QPushButton* btMoveUp;
  QPushButton* btMoveDown;
  QPushButton* btClose;
  QPushButton* btCut;
  QPushButton* btCopy;
  QPushButton* btPaste;
  QWidget* pnExpand;
  QToolButton* sbExpand;
  QCheckBox* cbExpand;
  QPushButton* btHelp;
  QPushButton* btPrjInfo;

  int NextSel = -1;
  bool HandlingClick = false;
  bool Updating = false;
  bool Busy = false;
  bool BusyTiling = false;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void Refill();
  void RowPressed(int Row);
  void DoubleClick();
  void CopyClick();
  void CutClick();
  void PasteClick();
  void MoveClick(bool Up);
  void ExpandChanged(bool Checked);
  void ApplyFonts();
  void SetListColour(bool Active);
  bool fShowButtons = true;
};

// The manager, made on first use (docked into Panel when it is made).
TProjectManager* GetProjectManager(QWidget* Panel = nullptr);
bool ProjectManagerOpen();
// Closes and frees the manager (program end, tests).
void FreeProjectManager();

// The setting that opens new item windows expanded; setting it ticks the
// manager's expand box when the manager exists.
bool PrjMgrExpandSetting();
void SetPrjMgrExpandSetting(bool Value);
// The manager's list font at start-up: Trebuchet MS 10 pt when installed, else Arial.
void InitPrjMgrFonts();
