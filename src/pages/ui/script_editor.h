#pragma once
// TScriptEditor ("SCRIPT EDITOR"): the modal editor of a script note. It
// edits, loads and saves the script, offers the library's notes, and runs a
// trial of the script ("Test script") whose output it shows below the text,
// beside the variables, the useful functions and the library's routines.

#include <QDialog>
#include <functional>
#include <string>

#include "model/item_kinds.h"
#include "pages/ui/script_ide_code.h"
#include "platform/string_list.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TKqViewPane;

class TScriptEditor : public QDialog {
  Q_OBJECT
public:
  explicit TScriptEditor(QWidget* Parent = nullptr);

  void SetTextChanged(bool V);
  bool TextChanged() const { return FTextChanged; }
  std::string CoreCaption;
  platform::TStringList Buffer;
  int ItemId = 0;
  TItemTypes fWhat = Nul;

  TScriptCodeEdit* ScriptMemo1 = nullptr;
  QTreeWidget* SourceExplorer = nullptr;
  QSplitter* EditSplit = nullptr;    // explorer | memo
  QSplitter* OutputSplit = nullptr;  // editor above the output panel
  QComboBox* acoStdNotes = nullptr;
  QToolButton* sbCut = nullptr;
  QToolButton* sbCopy = nullptr;
  QToolButton* sbPaste = nullptr;
  QToolButton* sbFind = nullptr;
  QToolButton* sbUndo = nullptr;
  QToolButton* sbRedo = nullptr;
  QToolButton* sbFont = nullptr;
  QToolButton* sbLoad = nullptr;
  QToolButton* sbSave = nullptr;
  QPushButton* btFont = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btClose = nullptr;
  QPushButton* btTest = nullptr;
  QLabel* lCursorPos = nullptr;
  QTabWidget* pcOutput = nullptr;
  TKqViewPane* vpOutput = nullptr;
  TKqViewPane* vpVars = nullptr;
  QPlainTextEdit* memCodeExamples = nullptr;
  TKqViewPane* vpLibFuncs = nullptr;
  TScriptFindDialog* FindDlg = nullptr;

  // The font dialog of "Change editor font"; replaceable (tests).
  static std::function<bool(QFont& Font)> PickFont;

  void LoadBuffer();
  // Runs the memo's script on the engine and shows what it wrote; an error
  // is reported and the cursor put where it happened.
  void TestScript();
  void ShowVars();
  void FillLibraryFunctions();
  void FillCodeExamples();
  void RebuildExplorer();
  void ChangeFont();
  void SaveFile();
  void LoadFile();

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }
  void showEvent(QShowEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void changeEvent(QEvent* E) override;
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  void SetMemoFont(const QFont& F);
  void ShowCursorPos();
  void Edited();
  bool FTextChanged = false;
  bool loading_ = false;
  bool shown_ = false;
};

bool EditScriptModal(QWidget* Owner, const std::string& What, platform::TStringList& Lines, TItemTypes Kind,
                     int ItemId);
