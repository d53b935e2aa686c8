/*
 * Small helpers that place controls, colour and number grids, and give dialogs their common
 * buttons and position. A dialog calls MakeDialogButtons while it is being built and PrepareDialog
 * once its contents are complete, since the latter measures the form and may look for the buttons
 * by name.
 */
#include "core/ui/control_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "core/colour_choices.h"
#include "core/config.h"
#include "core/message_boxes.h"
#include "core/ui/dialog_glyphs.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"

using namespace boxui;

// One past the last pixel row, unlike QRect::bottom: y 10 and height 20 give 30.
int ControlBottom(const QWidget* C) { return C->y() + C->height(); }
int ControlRight(const QWidget* C) { return C->x() + C->width(); }
int ControlMidY(const QWidget* C) { return C->y() + C->height() / 2; }
// Halves the height just as ControlMidY does, so the two agree for odd heights: height 25 and Y
// 100 give a top of 88, and 88 + 12 is 100 again.
void SetControlMidY(QWidget* C, int Y) { C->move(C->x(), Y - C->height() / 2); }
void SetControlRight(QWidget* C, int X) { C->move(X - C->width(), C->y()); }

void StretchBitmapDIB(const QImage& Picture, QPainter& Painter, const QRect& Rect) {
  // Through a plain 32-bit image, which every device (printers too) can take.
  Painter.drawImage(Rect, Picture.convertToFormat(QImage::Format_RGB32));
}

void NumberGridRows(QTableWidget* Grid) {
  // Row 0 is left alone. A cell without an item gets a new one, which the grid then owns.
  for (int r = 1; r < Grid->rowCount(); ++r) {
    QTableWidgetItem* it = Grid->item(r, 0);
    if (!it) Grid->setItem(r, 0, it = new QTableWidgetItem);
    it->setText(QString::number(r));
  }
}

void StyleGridBands(QTableWidget* Grid) {
  QPalette p = Grid->palette();
  // Qt paints rows 0, 2, 4 in Base and the rows between them in AlternateBase.
  p.setColor(QPalette::Base, ToQColor(GridBandColor1()));
  p.setColor(QPalette::AlternateBase, ToQColor(GridBandColor2()));
  p.setColor(QPalette::Text, ToQColor(platform::StyleFontColor(platform::sfWindowTextNormal)));
  Grid->setPalette(p);
  Grid->setAlternatingRowColors(true);
}

void ClearGridBands(QTableWidget* Grid) {
  QPalette p = Grid->palette();
  // Takes whatever Base is now, so Base and the text colour stay as they were last set.
  p.setColor(QPalette::AlternateBase, p.color(QPalette::Base));
  Grid->setPalette(p);
  Grid->setAlternatingRowColors(false);
}

void SetDefFont(QWidget* Form) { Form->setFont(DialogFont()); }

TDialogButtons MakeDialogButtons(QDialog* Form, int HelpContext, const char* OKCaption,
                                 const char* CancelCaption) {
  TDialogButtons b;
  // The row has no parent yet: the caller must add it to the dialog's layout. The buttons belong
  // to the form and are freed with it.
  b.Row = new QHBoxLayout;
  b.Help = new QPushButton("Help", Form);
  b.Help->setObjectName("btHelp");
  // Help and Cancel must not become the default button when they get the focus, or Enter would
  // press them instead of OK.
  b.Help->setAutoDefault(false);
  b.OK = new QPushButton(OKCaption, Form);
  b.OK->setObjectName("btOK");
  b.Cancel = new QPushButton(CancelCaption, Form);
  b.Cancel->setObjectName("btCancel");
  b.Cancel->setAutoDefault(false);
  b.Row->addWidget(b.Help);
  b.Row->addStretch(1);
  b.Row->addWidget(b.OK);
  b.Row->addWidget(b.Cancel);
  QObject::connect(b.Help, &QPushButton::clicked, Form, [HelpContext] { ShowHelpContext(HelpContext); });
  QObject::connect(b.OK, &QPushButton::clicked, Form, &QDialog::accept);
  QObject::connect(b.Cancel, &QPushButton::clicked, Form, &QDialog::reject);
  SetButtonGlyphs(b.Help, b.OK, b.Cancel);
  return b;
}

void PrepareDialog(QDialog* Form) {
  // The font comes first because adjustSize measures the contents with it, and the centring below
  // needs the final size.
  SetDefFont(Form);
  if (DialogsUseEnterEsc) UseEnterEscKeys(Form);
  Form->adjustSize();
  QWidget* main = FindMainWindow();
  QRect area;
  if (main && !main->isMaximized())
    area = main->frameGeometry();
  else if (QScreen* s = QApplication::primaryScreen())
    area = s->availableGeometry();
  // With neither a usable main window nor a screen the form stays where it is. An area at x 100,
  // 1000 wide, puts a form 400 wide at x 400.
  if (area.isValid()) {
    const QSize sz = Form->frameGeometry().size();
    Form->move(area.x() + (area.width() - sz.width()) / 2, area.y() + (area.height() - sz.height()) / 2);
  }
}
