#pragma once
// The notes library and the text editor as the beam editor's pages use them.
// Both live in a higher layer (pages), whose registration installs them here;
// without them the note controls stay disabled.

#include <functional>
#include <string>
#include <vector>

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

// What the loads page needs for script load notes, from the same layer:
// without it a script note is shown and edited as text.
struct TBeamEditorScripts {
  // Edits a script note modally in the script editor, for the item ItemId of
  // kind Kind; True when the user applied the edit.
  std::function<bool(QWidget* Owner, const std::string& What, std::string& Text, int Kind, int ItemId)>
      EditScript;
  // Runs a script note with the values of item ItemId. A script the user did
  // not write here (Own false) runs only when its trust allows. Output gets
  // what the script wrote, even after a failure; Error gets the failure.
  // False when it did not run to the end (refused or failed).
  std::function<bool(const std::string& Source, int ItemId, bool Own, std::vector<std::string>& Output,
                     std::string& Error)>
      RunScript;
};

void InstallBeamEditorScripts(TBeamEditorScripts Scripts);
const TBeamEditorScripts& BeamEditorScripts();

// A row of note controls for a page's notes memo: the library's notes in a
// combo, "Use this note", "Add this note" and "Editor" (the modal text editor
// captioned by What()). Every change goes through the memo, so the page's
// own change handler sees it. A page with its own "Editor" gives Edit (True
// when the memo changed); Taken runs after a note or the editor changed it.
QHBoxLayout* MakeNoteControls(QWidget* Page, QPlainTextEdit* Memo, int Mask,
                              std::function<std::string()> What, std::function<bool()> Edit = {},
                              std::function<void()> Taken = {});
