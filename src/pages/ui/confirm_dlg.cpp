/*
 * Asks a question with three possible answers and returns the chosen one as a result code.
 * InstallConfirmDlg registers a handler under the name ConfirmDlg; a request then builds a box on
 * the stack, runs it and passes its code back. The buttons end the box through done(), and
 * RemoveConfirmDlg puts a null handler under the same name.
 */
#include "pages/ui/confirm_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "platform/user_interaction.h"

TConfirmDlg::TConfirmDlg(const std::string& Caption, const std::string& Text, QWidget* Parent)
    : QDialog(Parent) {
  setObjectName("ConfirmDlg");
  setWindowTitle(QString::fromStdString(Caption.empty() ? "CONFIRM" : Caption));
  // These hints leave out the close button, so the box is left through one of its buttons or
  // Escape.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* layout = new QVBoxLayout(this);
  pnBody = new QLabel(QString::fromStdString(Text), this);
  pnBody->setTextFormat(Qt::PlainText);  // it may name what a project holds
  pnBody->setAlignment(Qt::AlignCenter);
  pnBody->setWordWrap(true);
  pnBody->setMinimumHeight(50);
  layout->addWidget(pnBody);
  pnButtons = new QWidget(this);
  pnButtons->setMinimumHeight(34);
  layout->addWidget(pnButtons);
  btApply = new QPushButton("&Apply changes", pnButtons);
  btAbandon = new QPushButton("Abandon changes", pnButtons);
  btCancel = new QPushButton("Cancel", pnButtons);
  connect(btApply, &QPushButton::clicked, this, [this] { done(platform::mrYes); });
  connect(btAbandon, &QPushButton::clicked, this, [this] { done(platform::mrNo); });
  connect(btCancel, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });
  btApply->setDefault(true);
  resize(420, 130);
  if (QWidget* m = MainWin()) move(m->geometry().center() - rect().center());
}

// A button needs its caption's width plus the row height as padding; the '&' is not counted
// because it only marks the shortcut. With needs of 100, 100 and 50 in a row 500 wide, Cancel gets
// 100, Abandon 200 and Apply the remaining 200. Giving Apply the remainder keeps rounding from
// leaving a gap or an overlap.
void TConfirmDlg::ShareButtonWidths() {
  const int w = pnButtons->width();
  const int h = pnButtons->height();
  auto need = [this, h](QPushButton* b) {
    return fontMetrics().horizontalAdvance(b->text().remove('&')) + h;
  };
  const double sum = need(btApply) + need(btAbandon) + need(btCancel);
  const int cancel = static_cast<int>(std::lround(need(btCancel) * w / sum));
  const int abandon = static_cast<int>(std::lround(need(btAbandon) * w / sum));
  const int apply = w - cancel - abandon;
  btApply->setGeometry(0, 0, apply, h);
  btAbandon->setGeometry(apply, 0, abandon, h);
  btCancel->setGeometry(apply + abandon, 0, cancel, h);
}

// The button row has no layout of its own, so the buttons must be placed again whenever the size
// changes.
void TConfirmDlg::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  ShareButtonWidths();
}

int TConfirmDlg::Run() { return boxui::RunOwnedBox(*this); }

void InstallConfirmDlg() {
  SetTaskDialogForm("ConfirmDlg", [](const platform::TaskDialogRequest& R) {
    // The editor that asks owns its question, so that it keeps the top after it.
    TConfirmDlg dlg(R.Caption, R.Text, boxui::BoxOwner());
    return platform::TaskDialogAnswer{dlg.Run(), false};
  });
}

void RemoveConfirmDlg() { SetTaskDialogForm("ConfirmDlg", nullptr); }
