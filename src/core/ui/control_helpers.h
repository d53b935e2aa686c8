#pragma once
// What the program's dialogs share for their controls: geometry, the dialog
// frame (font, Help/OK/Cancel buttons, Enter and Escape), banded grids and
// drawing a picture stretched onto any painter.

#include <QRect>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QImage;
class QPainter;
class QPushButton;
class QTableWidget;
class QWidget;

int ControlBottom(const QWidget* Control);  // Top + Height
int ControlRight(const QWidget* Control);   // Left + Width
int ControlMidY(const QWidget* Control);    // Top + Height div 2
void SetControlMidY(QWidget* Control, int Y);
void SetControlRight(QWidget* Control, int X);

// Draws the picture stretched into the rectangle, pixel for pixel as the
// painter's device takes it, so that it prints as it shows.
void StretchBitmapDIB(const QImage& Picture, QPainter& Painter, const QRect& Rect);

// The grid's rows 1 to RowCount - 1 numbered 1, 2, ... in column 0.
void NumberGridRows(QTableWidget* Grid);
// Bands in GridBandColor1 and GridBandColor2, text in the style's window-text colour.
void StyleGridBands(QTableWidget* Grid);
// Both bands the grid's own colour.
void ClearGridBands(QTableWidget* Grid);

// The dialog font on the form.
void SetDefFont(QWidget* Form);

// The usual bottom row of a dialog: "Help" (btHelp, opening HelpContext),
// then OK (btOK) and Cancel (btCancel) at the right, with their glyphs.
// OK accepts and Cancel rejects unless the caller connects otherwise.
struct TDialogButtons {
  QHBoxLayout* Row = nullptr;
  QPushButton* Help = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;
};
TDialogButtons MakeDialogButtons(QDialog* Form, int HelpContext, const char* OKCaption = "&OK",
                                 const char* CancelCaption = "Ca&ncel");
// The dialog font, Enter and Escape when the option is on, and a place on
// the main window's middle (on the screen when it is maximized).
void PrepareDialog(QDialog* Form);
