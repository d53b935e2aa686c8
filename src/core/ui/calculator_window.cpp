/*
 * Two tool windows: a calculator whose keys, keyboard shortcuts and edit line work on one
 * TCalculatorLogic, and a calendar that pages by month and year. A calculator key changes Logic
 * first, and Show then redraws the register, the expression and the key highlights from it. Typing
 * runs the other way, from the edit line into Logic.Expr. CalculatorSettings is read when the
 * calculator is shown and written when it is hidden. The calculator is reused, since closing it
 * only hides it, while a calendar is made anew for each call and deleted on close.
 */
#include "core/ui/calculator_window.h"

#include <QCalendarWidget>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/help_topics.h"
#include "core/message_boxes.h"
#include "core/ui/control_helpers.h"
#include "core/ui/dialog_glyphs.h"
#include "core/ui/form_helpers.h"
#include "platform/locale.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Turns null by itself when the owner destroys the calculator, so ShowCalculator makes a new one
// instead of using a dead pointer.
QPointer<TCalculator> theCalculator;
}  // namespace

TCalculator::TCalculator(QWidget* Owner) : QWidget(Owner, Qt::Window) {
  setObjectName("TCalculator");
  setProperty("HelpContext", CalculatorHelpContext);
  setWindowTitle("CALCULATOR");
  // Closing only hides the window, so Logic keeps its register and expression until it is shown
  // again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* lay = new QVBoxLayout(this);
  lbRegister = new QListWidget(this);
  lbRegister->setObjectName("lbRegister");
  lbRegister->setStyleSheet("QToolTip { background: #FFFFA0; }");
  lay->addWidget(lbRegister, 1);
  Expr = new QLineEdit(this);
  Expr->setObjectName("Expr");
  lay->addWidget(Expr);
  apButtons_ = new QWidget(this);
  apButtons_->setObjectName("apButtons");
  auto* grid = new QGridLayout(apButtons_);
  grid->setSpacing(3);
  lay->addWidget(apButtons_);

  // The caption is also the text the key inserts, so the decimal key types the separator of the
  // locale.
  const QString dp = QString("&") + QChar(platform::Locale().DecimalSeparator);
  // Rows of the key pad.
  AddKey("btSin", "&sin", 0, 0);
  AddKey("btCos", "&cos", 0, 1);
  AddKey("btTan", "&tan", 0, 2, "Angle in degrees");
  btArc = static_cast<QPushButton*>(AddKey("btArc", "&Arc", 0, 3));
  AddKey("sbPi", QString::fromUtf8("π"), 0, 4);
  AddKey("bt7", "&7", 1, 0);
  AddKey("bt8", "&8", 1, 1);
  AddKey("bt9", "&9", 1, 2);
  AddKey("btDiv", "&/", 1, 3);
  AddKey("btClr", "&C", 1, 4);
  AddKey("bt4", "&4", 2, 0);
  AddKey("bt5", "&5", 2, 1);
  AddKey("bt6", "&6", 2, 2);
  AddKey("btMult", "&x", 2, 3);
  AddKey("btClear", "C&M", 2, 4, "Clear register");
  AddKey("bt1", "&1", 3, 0);
  AddKey("bt2", "&2", 3, 1);
  AddKey("bt3", "&3", 3, 2);
  AddKey("btMinus", "&-", 3, 3);
  AddKey("btRecall", "&RM", 3, 4, "Recall highlighted result");
  AddKey("bt0", "&0", 4, 0);
  AddKey("btDP", dp, 4, 1);
  AddKey("btPower", "&^", 4, 2);
  AddKey("btPlus", "&+", 4, 3);
  AddKey("sbRecallExpr", "#", 4, 4, "Recall last expression");
  sbVAT = static_cast<QToolButton*>(AddKey("sbVAT", "&VAT", 5, 0));
  AddKey("btEquals", "&=", 5, 1);
  btClose = static_cast<QPushButton*>(AddKey("btClose", "Cl&ose", 5, 3));
  // Adding the button a second time moves it from its single cell to one that spans columns 3 and
  // 4.
  grid->addWidget(btClose, 5, 3, 1, 2);

  auto* dpRow = new QWidget(this);
  dpRow->setObjectName("pnDPButtons");
  auto* dl = new QHBoxLayout(dpRow);
  dl->setContentsMargins(2, 2, 2, 2);
  // The number is the value stored in Logic.DecPl; 15 is the one shown as F instead of as a
  // number.
  const std::pair<const char*, int> dps[] = {{"sbFDP", 15}, {"sb0DP", 0}, {"sb1DP", 1}, {"sb2DP", 2},
                                             {"sb3DP", 3},  {"sb4DP", 4}, {"sb5DP", 5}};
  for (auto [name, n] : dps) {
    auto* b = new QToolButton(dpRow);
    b->setObjectName(name);
    b->setText(n == 15 ? " F" : QString::number(n));
    b->setToolTip("Decimal places");
    b->setFocusPolicy(Qt::NoFocus);
    // Being in keys_ lets Show find these keys by name and gives them the event filter below.
    keys_[name] = b;
    dl->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, n] { SetDecimals(n); });
  }
  lay->addWidget(dpRow);

  // What the keys do.
  for (int d = 0; d <= 9; ++d) {
    const std::string digit = std::to_string(d);
    connect(Key("bt" + digit), &QAbstractButton::clicked, this, [this, digit] {
      Logic.Insert(digit);
      Show();
    });
  }
  for (const char* k : {"btDP", "btPlus", "btMinus", "btMult", "btDiv", "btPower"}) {
    QAbstractButton* b = Key(k);
    // The inserted text is the caption without its mnemonic mark and in lower case: "&x" inserts
    // "x". Changing a caption therefore changes what is calculated.
    connect(b, &QAbstractButton::clicked, this, [this, b] {
      Logic.Insert(b->text().remove('&').toLower().toStdString());
      Show();
    });
  }
  for (const char* k : {"btSin", "btCos", "btTan"}) {
    QAbstractButton* b = Key(k);
    connect(b, &QAbstractButton::clicked, this, [this, b] {
      Logic.InsertTrig(b->text().remove('&').toLower().toStdString());
      Show();
    });
  }
  connect(Key("sbPi"), &QAbstractButton::clicked, this, [this] {
    Logic.Insert("pi");
    Show();
  });
  connect(btArc, &QAbstractButton::clicked, this, [this] {
    Logic.ToggleArc();
    Show();
  });
  connect(Key("btClr"), &QAbstractButton::clicked, this, [this] { Run(&TCalculatorLogic::ClearInput); });
  connect(Key("btClear"), &QAbstractButton::clicked, this, [this] { Run(&TCalculatorLogic::ClearRegister); });
  connect(Key("btRecall"), &QAbstractButton::clicked, this, [this] { Run(&TCalculatorLogic::RecallResult); });
  connect(Key("sbRecallExpr"), &QAbstractButton::clicked, this,
          [this] { Run(&TCalculatorLogic::RecallExpr); });
  connect(Key("btEquals"), &QAbstractButton::clicked, this, [this] { Evaluate(); });
  connect(sbVAT, &QAbstractButton::clicked, this, [this] { Run(&TCalculatorLogic::AddVAT); });
  connect(btClose, &QAbstractButton::clicked, this, &QWidget::close);
  // Keeps Logic in step with a row the user clicks, which RecallResult and RecallExpr can then
  // work from.
  connect(lbRegister, &QListWidget::currentRowChanged, this, [this](int r) { Logic.Selected = r; });
  // textEdited is emitted for the user's typing but not for setText, so Show can refill the line
  // without feeding back into Logic.
  connect(Expr, &QLineEdit::textEdited, this, [this](const QString& t) { Logic.Expr = t.toStdString(); });

  // The filter sees key presses before the focused child does; without it the edit line would take
  // S or R as plain letters instead of shortcuts.
  Expr->installEventFilter(this);
  lbRegister->installEventFilter(this);
  for (auto& [name, b] : keys_) b->installEventFilter(this);
  SetDefFont(this);
}

// The name picks the class: "sb" gives a QToolButton, anything else a QPushButton. The
// constructor's casts for sbVAT, btArc and btClose rely on this. apButtons_ and its grid must
// exist before the first call. Keys refuse the focus so that a click leaves it in the edit line.
QAbstractButton* TCalculator::AddKey(const QString& Name, const QString& Caption, int Row, int Col,
                                     const QString& Hint) {
  QAbstractButton* b;
  if (Name.startsWith("sb"))
    b = new QToolButton(apButtons_);
  else
    b = new QPushButton(apButtons_);
  b->setObjectName(Name);
  b->setText(Caption);
  if (!Hint.isEmpty()) b->setToolTip(Hint);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumSize(40, 28);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  static_cast<QGridLayout*>(apButtons_->layout())->addWidget(b, Row, Col);
  keys_[Name.toStdString()] = b;
  return b;
}

// An unknown name gives null, so the constructor may look up only keys it has already added.
QAbstractButton* TCalculator::Key(const std::string& Name) const {
  auto it = keys_.find(Name);
  return it == keys_.end() ? nullptr : it->second;
}

void TCalculator::Run(void (TCalculatorLogic::*Step)()) {
  (Logic.*Step)();
  Show();
}

// Reads the edit line again first, because text put there by setText has not passed through the
// textEdited handler.
void TCalculator::Evaluate() {
  Logic.Expr = Expr->text().toStdString();
  Run(&TCalculatorLogic::Equals);
}

void TCalculator::SetDecimals(int DP) {
  Logic.DecPl = DP;
  Show();
}

// The logic's state on screen.
void TCalculator::Show() {
  // Row changes during the rebuild must not reach the currentRowChanged handler, which would
  // overwrite Logic.Selected before it is used to restore the row.
  lbRegister->blockSignals(true);
  lbRegister->clear();
  for (const std::string& s : Logic.Register) lbRegister->addItem(Q(s));
  lbRegister->setCurrentRow(Logic.Selected);
  lbRegister->blockSignals(false);
  Expr->setText(Q(Logic.Expr));
  // Focus and cursor go back to the end of the line, so typing carries on after whatever a key has
  // inserted.
  Expr->setFocus();
  Expr->setCursorPosition(static_cast<int>(Expr->text().size()));
  QFont f = btArc->font();
  f.setBold(Logic.ArcDown);
  btArc->setFont(f);
  sbVAT->setToolTip(Q(Logic.VATHint()));
  for (auto& [name, b] : keys_) {
    // Picks out the decimal keys by name: "sb2DP" passes and gives '2' - '0' = 2, "sbFDP" gives
    // 15, while "sbVAT" has five characters too but ends in "AT" and is skipped.
    if (name.size() != 5 || name.rfind("sb", 0) != 0 || name.substr(3) != "DP") continue;
    const int n = name[2] == 'F' ? 15 : name[2] - '0';
    QFont bf = b->font();
    bf.setPixelSize(n == Logic.DecPl ? 14 : 12);
    bf.setBold(n == Logic.DecPl);
    b->setFont(bf);
  }
}

// Returns true when the key was used, which stops it from going further. Digits, operators and
// other letters return false and reach the edit line as normal typing.
bool TCalculator::FormKey(QKeyEvent* E) {
  const int k = E->key();
  if (k == Qt::Key_Up || k == Qt::Key_Down) {
    Logic.MoveSelection(k == Qt::Key_Up ? -1 : 1);
    Show();
    return true;
  }
  if (k == Qt::Key_F11) {
    InfoDlg(
        "Lintora calculator: type an expression as in any numeric field and press Enter or =. "
        "~x1,y1,x2,y2,x interpolates; ++rate sets the VAT rate; RM and # recall a result or an "
        "expression from the register.");
    return true;
  }
  // Leaves Ctrl and Alt combinations alone, so Ctrl+C still copies and Alt+C presses the key
  // marked "&C" instead of inserting cos.
  if (E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString t = E->text().toUpper();
  // Keys without a single character of text, such as Home or Shift alone, are no shortcuts.
  if (t.size() != 1) return false;
  switch (t[0].toLatin1()) {
    case '#':
      Run(&TCalculatorLogic::RecallExpr);
      return true;
    case 'A':
      Logic.ToggleArc();
      Show();
      return true;
    case 'C':
      Logic.InsertTrig("cos");
      Show();
      return true;
    case 'M':
      Run(&TCalculatorLogic::ClearRegister);
      return true;
    case 'R':
      Run(&TCalculatorLogic::RecallResult);
      return true;
    case 'S':
      Logic.InsertTrig("sin");
      Show();
      return true;
    case 'T':
      Logic.InsertTrig("tan");
      Show();
      return true;
    case 'V':
      Run(&TCalculatorLogic::AddVAT);
      return true;
    default:
      return false;
  }
}

bool TCalculator::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return QWidget::eventFilter(Watched, Event);
  auto* e = static_cast<QKeyEvent*>(Event);
  if (Watched == Expr) {
    // Handled before FormKey and swallowed, so a typed = evaluates the line and is not added to
    // it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Equal) {
      Evaluate();
      return true;
    }
    if (e->key() == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return FormKey(e) || QWidget::eventFilter(Watched, Event);
}

// The filter is set on the child widgets only; this covers keys that arrive at the window itself.
void TCalculator::keyPressEvent(QKeyEvent* Event) {
  if (!FormKey(Event)) QWidget::keyPressEvent(Event);
}

void TCalculator::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  const TCalculatorSettings& c = CalculatorSettings;
  // Loaded before the call to Show below, which highlights the decimal key that matches DecPl and
  // fetches the VAT hint.
  Logic.DecPl = c.DP;
  Logic.VATRateText = c.VATRate;
  int screenH = 800;
  if (QScreen* s = QGuiApplication::primaryScreen()) screenH = s->availableGeometry().height();
  // The window is at least 2.1 times as high as the key pad, which leaves room for the register: a
  // pad of 200 gives 420.
  const int minH = apButtons_->sizeHint().height() * 21 / 10;
  // The saved height is cut to nine tenths of the screen but never below minH. With a screen of
  // 1000 and minH 420, a saved 950 gives 900 and a saved 0 gives 420.
  const int h = std::max(minH, std::min(c.Height, screenH * 9 / 10));
  setMinimumHeight(minH);
  // The limit shrinks as the window sits lower: with a screen of 1000 and Top 200 it is 720, and
  // resize below is held to that. The outer max keeps the maximum from falling under the minimum.
  setMaximumHeight(std::max(minH, (screenH - std::max(0, c.Top)) * 9 / 10));
  resize(std::max(width(), sizeHint().width()), h);
  move(c.Left, std::max(0, c.Top));
  Show();
  CheckPos(this);
}

// The counterpart of showEvent: each field saved here is read back there. It runs from hideEvent,
// so closing the window saves too.
void TCalculator::Remember() {
  TCalculatorSettings& c = CalculatorSettings;
  c.Left = x();
  c.Top = y();
  c.Height = height();
  c.DP = Logic.DecPl;
  c.VATRate = Logic.VATRateText;
}

void TCalculator::hideEvent(QHideEvent* Event) {
  Remember();
  QWidget::hideEvent(Event);
}

TCalculator* ShowCalculator(QWidget* Owner) {
  // Owner matters only when the window is made; later calls reuse the existing one whatever they
  // pass.
  if (!theCalculator) theCalculator = new TCalculator(Owner);
  theCalculator->show();
  theCalculator->raise();
  theCalculator->activateWindow();
  return theCalculator;
}

// ---------------------------------------------------------------- calendar

TCal::TCal(QWidget* Owner) : QWidget(Owner, Qt::Window) {
  setObjectName("TCal");
  setProperty("HelpContext", CalendarHelpContext);
  // The window frees itself on close, so a pointer returned by ShowCalendar must not be kept
  // beyond that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* lay = new QVBoxLayout(this);
  Calendar1 = new QCalendarWidget(this);
  Calendar1->setObjectName("Calendar1");
  Calendar1->setNavigationBarVisible(false);
  lay->addWidget(Calendar1);
  auto* row = new QHBoxLayout;
  auto button = [this, row](const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(hint);
    row->addWidget(b);
    return b;
  };
  sbPrevYear = button("sbPrevYear", "«", "Previous year [Ctrl+PgUp]");
  sbPrevMonth = button("sbPrevMonth", "‹", "Previous month [PgUp]");
  sbNextMonth = button("sbNextMonth", "›", "Next month [PgDn]");
  sbNextYear = button("sbNextYear", "»", "Next year [Ctrl+PgDn]");
  row->addStretch(1);
  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  row->addWidget(btClose);
  lay->addLayout(row);
  connect(sbPrevYear, &QToolButton::clicked, Calendar1, &QCalendarWidget::showPreviousYear);
  connect(sbPrevMonth, &QToolButton::clicked, Calendar1, &QCalendarWidget::showPreviousMonth);
  connect(sbNextMonth, &QToolButton::clicked, Calendar1, &QCalendarWidget::showNextMonth);
  connect(sbNextYear, &QToolButton::clicked, Calendar1, &QCalendarWidget::showNextYear);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  // Day 1 only completes a valid date; the format shows just the month and year.
  connect(Calendar1, &QCalendarWidget::currentPageChanged, this,
          [this](int y, int m) { setWindowTitle(QLocale().toString(QDate(y, m, 1), "MMMM yyyy")); });
  // No page change has been signalled yet, so the first title comes from today, the month a new
  // calendar opens on.
  setWindowTitle(QLocale().toString(QDate::currentDate(), "MMMM yyyy").toUpper());
}

void TCal::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  SetDefFont(this);
  SetButtonGlyphs(nullptr, nullptr, btClose);
}

void TCal::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  // The event comes on losing activation as well as on gaining it; the second test keeps only the
  // gain.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow())
    setWindowTitle(
        QLocale().toString(QDate(Calendar1->yearShown(), Calendar1->monthShown(), 1), "MMMM yyyy").toUpper());
}

// Clicks the buttons instead of paging directly, so keyboard and mouse take the same path.
void TCal::keyPressEvent(QKeyEvent* Event) {
  const bool ctrl = Event->modifiers() & Qt::ControlModifier;
  if (Event->key() == Qt::Key_PageUp)
    (ctrl ? sbPrevYear : sbPrevMonth)->click();
  else if (Event->key() == Qt::Key_PageDown)
    (ctrl ? sbNextYear : sbNextMonth)->click();
  else
    QWidget::keyPressEvent(Event);
}

TCal* ShowCalendar(QWidget* Owner) {
  auto* c = new TCal(Owner);
  c->show();
  // Centres the window on its owner: an owner centre of (600, 400) and a half size of (150, 100)
  // give (450, 300). The owner should be a top-level window, as the geometry of a child is
  // relative to its parent.
  if (Owner) c->move(Owner->geometry().center() - c->rect().center());
  return c;
}
