#pragma once
// TScriptEditor ("SCRIPT EDITOR"): the modal editor of a script note. It
// edits, loads and saves the script, offers the library's notes, and runs a
// trial of the script ("Test script") whose output it shows below the text.

#include <QDialog>
#include <string>

#include "model/item_kinds.h"
#include "platform/string_list.h"

class QComboBox;
class TKqViewPane;
class QPlainTextEdit;
class QPushButton;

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

  QPlainTextEdit* ScriptMemo1 = nullptr;
  QComboBox* acoStdNotes = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btClose = nullptr;
  QPushButton* btTest = nullptr;
  TKqViewPane* vpOutput = nullptr;

  void LoadBuffer();
  // Runs the memo's script on the engine and shows what it wrote; an error
  // is reported and the cursor put where it happened.
  void TestScript();

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }

private:
  void LoadFile();
  void SaveFile();
  bool FTextChanged = false;
  bool loading_ = false;
};

bool EditScriptModal(QWidget* Owner, const std::string& What, platform::TStringList& Lines, TItemTypes Kind,
                     int ItemId);
