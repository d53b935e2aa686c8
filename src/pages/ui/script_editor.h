#pragma once
// TScriptEditor ("SCRIPT EDITOR"): the modal editor of a script note. It
// edits, loads and saves the script and offers the library's notes; running a
// trial of the script needs the script engine, which is not part of this
// build, so "Test script" says so.

#include <QDialog>
#include <string>

#include "model/item_kinds.h"
#include "platform/string_list.h"

class QComboBox;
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

  void LoadBuffer();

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
