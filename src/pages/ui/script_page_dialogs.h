#pragma once
// The script page's plain text editor of all its files and its properties
// dialog (description, what Edit does, the edit procedure, the persistent
// variables).

#include <QDialog>
#include <string>
#include <vector>

#include "pages/script_page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TScriptTextEditor : public QDialog {
  Q_OBJECT
public:
  explicit TScriptTextEditor(QWidget* Parent = nullptr);
  // A working copy of the files, sorted by name; the first (or FileName) shown.
  void Load(int ItemId, const std::string& Desc, TStringListx2& Buffer, const std::string& FileName = "");
  // The edited copy into Buffer.
  void Store(TStringListx2& Buffer);
  void ShowFile(int Index);

  QListWidget* lbFiles;
  QPlainTextEdit* Memo1;
  QLabel* lWarning;
  QPushButton* btOK;
  QPushButton* btCancel;
  bool Changed = false;

protected:
  void reject() override;

private:
  void KeepShown();
  std::vector<std::pair<std::string, std::vector<std::string>>> files_;
  int shown_ = -1;
  bool loading_ = false;
};

class TScriptPropertiesDlg : public QDialog {
  Q_OBJECT
public:
  explicit TScriptPropertiesDlg(QWidget* Parent = nullptr);
  void Gather(const TScriptPage& Page);
  void Scatter(TScriptPage& Page);

  QLineEdit* aeDesc;
  QRadioButton* rbEditScript;
  QRadioButton* rbCallProc;
  QLineEdit* aeScriptEditProc;
  QTableWidget* sgVars;
  QLabel* lInfo;
  QPushButton* btOK;
  QPushButton* btCancel;
};

bool EditScriptPageText(TScriptPage& Page);
bool EditScriptPageProperties(TScriptPage& Page);
// Installs both into the pages' windows.
void InstallScriptPageDialogs();
