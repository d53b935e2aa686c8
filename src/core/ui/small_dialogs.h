#pragma once
// The user's initials, the names of printed copies and the user's own
// documents list.

#include <QDialog>
#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class TInitialDlg : public QDialog {
  Q_OBJECT
public:
  explicit TInitialDlg(QWidget* Parent = nullptr);
  QLineEdit* edInitials;
  QButtonGroup* rgStatus;
  QPushButton* btOK;

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void TryOK();
};

// The initials dialog; on return Initials and Status hold what the user
// left. Raises "Invalid initials" for the initials ZZZ.
void AskInitials(std::string& Initials, int& Status);

class TAllocDlg : public QDialog {
  Q_OBJECT
public:
  explicit TAllocDlg(QWidget* Parent = nullptr);
  QLineEdit* Edits[8];
};

// The "Copy Allocations" dialog; OK stores the eight names. Its modal result.
int EditCopyAllocations();

class TWebDocDlg : public QDialog {
  Q_OBJECT
public:
  explicit TWebDocDlg(QWidget* Parent = nullptr);
  QTableWidget* Grid;
  QPushButton* btBrowse;
  QPushButton* btPasteURL;
  QPushButton* btUndo;
  bool Changed = false;
  void FillGrid();

public slots:
  void reject() override;
  void accept() override;

private:
  void UpdateButtons();
  QTimer* clipTimer_;
  bool filling_ = false;
};

// The "User Documents" dialog; OK stores the list (the main window then
// rebuilds its documents menu). Its modal result.
int ShowUserDocuments();
