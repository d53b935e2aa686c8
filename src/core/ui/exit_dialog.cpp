/*
 * Builds and runs two modal questions from a request that supplies their texts, button captions
 * and hints. Each button closes its dialog through done with an mr code, and that code travels
 * through RunOwnedBox into the answer. Sizing and centring wait for showEvent, after the base
 * class has handled it, because they depend on the final glyph, text and frame sizes. The helpers
 * at the top serve both dialogs.
 */
#include "core/ui/exit_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/colours_fonts.h"
#include "core/dialog_glyphs.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"
#include "platform/ui/plain_tip.h"

using namespace platform;
using namespace boxui;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The caption and hint of the request's button for Result, or the fallbacks.
std::pair<QString, QString> ButtonText(const TaskDialogRequest& r, int Result, const char* Caption) {
  // The first button with this result wins; a request that does not list it gets the fallback
  // caption and no hint.
  for (const TaskButton& b : r.CustomButtons)
    if (b.ModalResult == Result) return {Q(b.Caption), Q(b.Hint)};
  return {QLatin1String(Caption), {}};
}

QPushButton* MakeButton(QWidget* parent, const char* name, const std::pair<QString, QString>& text,
                        QStyle::StandardPixmap glyph) {
  auto* b = new QPushButton(text.first, parent);
  b->setObjectName(QLatin1String(name));
  if (!text.second.isEmpty()) b->setToolTip(text.second);
  b->setIcon(parent->style()->standardIcon(glyph));
  b->setMinimumWidth(88);
  return b;
}

// Glyphs as large as the button's height allows, never more than its glyph list.
void FitGlyphs(std::initializer_list<QPushButton*> buttons, int height) {
  // The icon stays 12 pixels below the button's height but is not pushed under 16 by that: height
  // 40 allows 28, height 24 allows 16. The glyph list may set a smaller size.
  const int size = std::min(DlgGlyphsForHeight(height), std::max(16, height - 12));
  for (QPushButton* b : buttons) b->setIconSize(QSize(size, size));
}

void CentreOn(QWidget* w, const QRect& r) {
  // Measures the frame, so the window must have its final size before this is called.
  const TPoint p = CentredOn(Bounds(r.x(), r.y(), r.width(), r.height()), w->frameGeometry().width(),
                             w->frameGeometry().height());
  w->move(p.X, p.Y);
}

// A panel with a vertical gradient behind its children.
class TGradientPanel : public QWidget {
public:
  TGradientPanel(QWidget* parent, QColor from, QColor to) : QWidget(parent), from_(from), to_(to) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The height is read at each paint, so the gradient spans the panel after a resize too.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, from_);
    g.setColorAt(1, to_);
    p.fillRect(rect(), g);
  }

private:
  QColor from_, to_;
};

}  // namespace

// ---------------------------------------------------------------- exit confirmation

// Owned by the window that asked, so that it stays above it and F1 in it
// gives that window's help.
TExitYNDialog::TExitYNDialog(const TaskDialogRequest& Request) : QDialog(boxui::BoxOwner()) {
  // The zero margins and spacing of the outer layout matter: FitLayout adds up only the label's
  // and the bottom panel's heights, so any other gap would be cut off the fixed height.
  setObjectName(QStringLiteral("ExitYNDialog"));
  setWindowTitle(Q(Request.Caption));
  setFont(DialogFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  pnTop = new QWidget(this);
  pnTop->setObjectName(QStringLiteral("pnTop"));
  auto* top = new QVBoxLayout(pnTop);
  top->setContentsMargins(0, 0, 0, 0);
  stExit = new QLabel(Q(Request.Text), pnTop);
  stExit->setObjectName(QStringLiteral("stExit"));
  // Plain text keeps a caption with angle brackets or ampersands from being read as markup.
  stExit->setTextFormat(Qt::PlainText);
  stExit->setAlignment(Qt::AlignCenter);
  stExit->setContentsMargins(16, 16, 16, 12);
  QFont big = font();
  // Uses the fractional size so that nothing is rounded away: 9 points become 13.5.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  stExit->setFont(big);
  top->addWidget(stExit);
  outer->addWidget(pnTop);

  pnBottom = new QWidget(this);
  pnBottom->setObjectName(QStringLiteral("pnBottom"));
  auto* bottom = new QVBoxLayout(pnBottom);
  bottom->setContentsMargins(12, 4, 12, 10);
  auto* row = new QHBoxLayout;
  btYes = MakeButton(pnBottom, "btYes", ButtonText(Request, mrYes, "Yes"), QStyle::SP_DialogYesButton);
  btNo = MakeButton(pnBottom, "btNo", ButtonText(Request, mrNo, "No"), QStyle::SP_DialogNoButton);
  btYes->setDefault(true);
  row->addStretch(1);
  row->addWidget(btYes);
  row->addWidget(btNo);
  row->addStretch(1);
  bottom->addLayout(row);
  cbAsk = new QCheckBox(Q(Request.VerificationText), pnBottom);
  cbAsk->setObjectName(QStringLiteral("cbAsk"));
  cbAsk->setChecked(Request.VerificationChecked);
  bottom->addWidget(cbAsk, 0, Qt::AlignHCenter);
  outer->addWidget(pnBottom);

  // The dialog ends with mrYes or mrNo instead of Qt's Accepted and Rejected, so callers can
  // compare the result with the request's button codes.
  connect(btYes, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(btNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  setMinimumWidth(260);
}

// Escape and the title bar's close box arrive here. The dialog has no Cancel button, so this is
// its one source of mrCancel.
void TExitYNDialog::reject() { done(mrCancel); }

void TExitYNDialog::FitLayout() {
  // Glyphs go first, since the icon size can change the buttons' height and with it the bottom
  // panel's hint used below.
  FitGlyphs({btYes, btNo}, btYes->sizeHint().height());
  // The question with its margins and the bottom panel, nothing more.
  setFixedHeight(stExit->sizeHint().height() + pnBottom->sizeHint().height());
}

void TExitYNDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  FitLayout();
  // Centred after FitLayout because the position depends on the new height. Without a main window
  // the dialog stays where Qt put it.
  if (QWidget* main = FindMainWindow()) CentreOn(this, main->frameGeometry());
}

TaskDialogAnswer RunExitYNDialog(const TaskDialogRequest& Request) {
  TExitYNDialog dlg(Request);
  const int result = boxui::RunOwnedBox(dlg);
  // The check box is read whatever the result, so its state comes back with mrCancel as well; the
  // caller decides whether it counts.
  return {result, dlg.cbAsk->isChecked()};
}

// ---------------------------------------------------------------- save changes

TQuerySaveDlg::TQuerySaveDlg(const TaskDialogRequest& Request) : QDialog(boxui::BoxOwner()) {
  setObjectName(QStringLiteral("QuerySaveDlg"));
  setWindowTitle(Q(Request.Caption));
  setFont(DialogFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  const TColor from = GetSettingColor(cfgFlashColour), to = GetSettingColor(cfgFlashColourTo);
  // One text colour has to be readable over the whole gradient, so it is chosen from both of its
  // ends.
  const QColor ink = ToQColor(ContrastTextColor(from, to));
  Panel1 = new TGradientPanel(this, ToQColor(from), ToQColor(to));
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 3, 3, 3);  // room for the red frame
  outer->addWidget(Panel1);

  auto* body = new QVBoxLayout(Panel1);
  body->setContentsMargins(14, 10, 14, 8);
  body->setSpacing(8);
  // Each call appends its label to the body layout, so the order of the calls below is the order
  // on screen. The ink goes into WindowText, the palette role QLabel draws its text with.
  auto label = [&](const QString& text, const char* name, int points, bool bold) {
    auto* l = new QLabel(text, Panel1);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ink);
    l->setPalette(p);
    body->addWidget(l);
    return l;
  };
  stHeading = label(Q(Request.Title), "stHeading", 14, true);
  stQuery = label(Q(Request.Text), "stQuery", 10, false);
  stFilename = label(Q(Request.Footer), "stFilename", 9, true);
  std::string fileName = Request.Footer;
  // Only a prefix at the very start is cut, 6 being its length: "File: a.txt" gives the tip
  // "a.txt", and a footer without it is shown whole.
  if (fileName.rfind("File: ", 0) == 0) fileName.erase(0, 6);
  stQuery->setToolTip(platform::PlainTip(Q(fileName)));
  stFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);

  pnButtons = new QWidget(Panel1);
  pnButtons->setObjectName(QStringLiteral("pnButtons"));
  auto* row = new QHBoxLayout(pnButtons);
  row->setContentsMargins(0, 6, 0, 0);
  btYes = MakeButton(pnButtons, "btYes", ButtonText(Request, mrYes, "&Yes"), QStyle::SP_DialogSaveButton);
  btCancel = MakeButton(pnButtons, "btCancel", ButtonText(Request, mrCancel, "C&ancel"),
                        QStyle::SP_DialogCancelButton);
  btNo = MakeButton(pnButtons, "btNo", ButtonText(Request, mrNo, "&No"), QStyle::SP_DialogDiscardButton);
  btYes->setDefault(true);
  row->addStretch(1);
  row->addWidget(btYes);
  row->addWidget(btCancel);
  row->addWidget(btNo);
  body->addWidget(pnButtons);

  connect(btYes, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(btNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  // The labels wrap, so the width limits decide how many lines a long text or file name takes.
  setMinimumWidth(460);
  setMaximumWidth(640);
}

// Escape and the close box give the same result as the Cancel button, so dismissing the question
// never reads as a No.
void TQuerySaveDlg::reject() { done(mrCancel); }

void TQuerySaveDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Glyphs before adjustSize, and adjustSize before centring: each step uses the size the one
  // before it leaves.
  FitGlyphs({btYes, btCancel, btNo}, btYes->sizeHint().height());
  adjustSize();
  QWidget* main = FindMainWindow();
  // A maximized main window gives way to the work area of its own screen; with no main window the
  // primary screen is used.
  if (main && !main->isMaximized())
    CentreOn(this, main->frameGeometry());
  else if (QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen())
    CentreOn(this, screen->availableGeometry());
}

void TQuerySaveDlg::paintEvent(QPaintEvent* Event) {
  QDialog::paintEvent(Event);
  QPainter p(this);
  // The pen's width equals the outer layout's margin of 3. A wider pen would run under Panel1,
  // which is painted over the dialog; the miter join keeps the corners square.
  QPen pen(Qt::red, 3);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The pen is centred on the edge: inset by half its width so all of it shows.
  p.drawRect(QRectF(1.5, 1.5, width() - 3, height() - 3));
}

TaskDialogAnswer RunQuerySaveDlg(const TaskDialogRequest& Request) {
  TQuerySaveDlg dlg(Request);
  // This dialog has no check box, so the verification part of the answer is fixed at false.
  return {boxui::RunOwnedBox(dlg), false};
}
