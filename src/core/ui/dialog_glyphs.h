#pragma once
// Standard icons on a dialog's Help, OK and Cancel buttons, sized by the
// buttons' height.

class QAbstractButton;

// Any button may be nullptr. Call when the dialog is shown and again when a
// move ends: another monitor may have another scale.
void SetButtonGlyphs(QAbstractButton* Help, QAbstractButton* OK, QAbstractButton* Cancel);
