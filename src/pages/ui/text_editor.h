#pragma once
// TTextEditor ("TEXT EDITOR"): the plain text editor. Modeless on the lines of
// a text page (EditTextPage), which it edits in place and stores with Apply;
// modal on any note text of an item editor or the notes library
// (EditTextModal). Offers the library's text notes for use or addition.

#include <QDialog>
#include <string>

#include "model/item_binding.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TTextEditor : public QDialog {
  Q_OBJECT
public:
  explicit TTextEditor(QWidget* Parent = nullptr);
  ~TTextEditor() override;

  void SetItemId(int Value);
  int ItemId() const { return FItemId; }
  bool TextChanged() const { return FTextChanged; }
  void SetTextChanged(bool V);
  void LoadText();
  void StoreText();
  // WM_APP_GETCANCLOSE: 1 when nothing is unsaved.
  Q_INVOKABLE int GetCanClose() const { return FTextChanged ? 0 : 1; }
  // The messages it answers (WM_APP_GETCANCLOSE, WM_APP_ITEMIDCHANGED).
  platform::MessageTarget Target;
  // After items were renumbered or cut: takes its page's new number, or
  // closes when the page went (its edits have nowhere to go).
  Q_INVOKABLE void FollowItem();

  // The list edited: a page's own lines (not owned) or the modal working list.
  platform::TStringList* tsTextPtr = nullptr;

  QPlainTextEdit* Memo1 = nullptr;
  QCheckBox* cbMergeLines = nullptr;
  QComboBox* acoStdNotes = nullptr;
  QToolButton* sbUseNote = nullptr;
  QToolButton* sbAddNote = nullptr;
  QLabel* lCursorPos = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btUndo = nullptr;
  QPushButton* btClose = nullptr;
  bool Modal = false;

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }

private:
  void Apply();
  void UseNote(bool Append);
  void ShowCursorPos();
  int FItemId = 0;
  TItemBinding FItem;
  bool FindItem();
  // Finds its item again by unique id; false (and closed) when it has gone.
  bool Follow();
  void UpdateCaption();
  bool FTextChanged = false;
  bool loading_ = false;
};

// The modeless editor on a text page's lines; FileName empty for a project text.
void EditTextPage(const std::string& FileName, int ItemId);
// Edits Text modally; True (and Text changed) when the user applied the edit.
bool EditTextModal(QWidget* Owner, const std::string& What, std::string& Text);
