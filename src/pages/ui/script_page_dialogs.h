#pragma once
// The script page's plain text editor of all its files and its properties
// dialog (description, what Edit does, the edit procedure, the persistent
// variables).

#include <QDialog>
#include <string>

#include "model/item_kinds.h"
#include "pages/script_page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TScriptCodeEdit;

class TScriptPageTextEditor : public QDialog {
  Q_OBJECT
public:
  explicit TScriptPageTextEditor(QWidget* Parent = nullptr);
  ~TScriptPageTextEditor() override;
  // A working copy of the files sorted by name; FileName (or the first) shown,
  // the cursor at CurY:CurX (1-based, 0 leaves it).
  void Load(int ItemId, const std::string& Desc, const TStringListx2& Source, int CurX, int CurY,
            const std::string& FileName);
  void ShowFile(int Index);
  void SetDataChanged(bool V);

  TStringListx2 Buffer;
  int LastSel = -1;
  bool fDataChanged = false;

  QListWidget* lbFiles;
  TScriptCodeEdit* Memo1;
  QLabel* lCursorPos;
  QLabel* lWarning;
  QPushButton* btFont;
  QPushButton* btOK;
  QPushButton* btCancel;

protected:
  void reject() override;

private:
  void KeepShown();
  void UpdateCursorPos();
  bool loading_ = false;
};

class TScriptVarEditor : public QDialog {
  Q_OBJECT
public:
  explicit TScriptVarEditor(QWidget* Parent = nullptr);
  void Fill(const std::string& Desc, TScrEditOp EditOp, const std::string& EditProc,
            const platform::TStringList& VarList);
  void Take(std::string& Desc, TScrEditOp& EditOp, std::string& EditProc, platform::TStringList& VarList);

  QLineEdit* aeDesc;
  QRadioButton* rbEditScript;
  QRadioButton* rbCallScriptProc;
  QLineEdit* aeScriptEditProc;
  QTableWidget* Grid1;
  QLabel* pnInfo;
  QPushButton* btOK;
  QPushButton* btCancel;

protected:
  void showEvent(QShowEvent* E) override;

private:
  void SetRows(int N);
  void ShowInfo(int Row, int Col);
};

// Both return the dialog's result; the buffer or the properties change only on OK.
int EditScriptPageText(int ItemId, const std::string& Desc, TStringListx2& Buffer, int CurX = 0, int CurY = 0,
                       const std::string& FileName = "");
int EditScriptPageProperties(std::string& Desc, TScrEditOp& EditOp, std::string& EditProc,
                             platform::TStringList& VarList);
// Installs both into the pages' windows.
void InstallScriptPageDialogs();
