#pragma once
// The notes library and the text editor as the beam editor's pages use them.
// Both live in a higher layer (pages), whose registration installs them here;
// without them the note controls stay disabled.

#include <functional>
#include <string>

#include "platform/string_list.h"

class QHBoxLayout;
class QPlainTextEdit;
class QWidget;

struct TBeamEditorNotes {
  // The titles of the library's notes (Mask 1 text, 2 scripts, 3 both), each
  // with its library index as object.
  std::function<void(platform::TStringList& Titles, int Mask)> Titles;
  std::function<void(int Index, platform::TStringList& Lines)> Note;
  // Edits Text modally; True when the user applied the edit.
  std::function<bool(QWidget* Owner, const std::string& What, std::string& Text)> EditText;
};

void InstallBeamEditorNotes(TBeamEditorNotes Notes);
const TBeamEditorNotes& BeamEditorNotes();

// A row of note controls for a page's notes memo: the library's notes in a
// combo, "Use this note", "Add this note" and "Editor" (the modal text editor
// captioned by What()). Every change goes through the memo, so the page's
// own change handler sees it.
QHBoxLayout* MakeNoteControls(QWidget* Page, QPlainTextEdit* Memo, int Mask,
                              std::function<std::string()> What);
