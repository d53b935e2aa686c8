/*
 * Offers the items the main window lists, so that a reaction from one can be applied as a load on
 * another, and returns the choice as an item number, a reaction number, a position text and a
 * short description. SelectBFLoad drives it: it settles whether a position is asked, fills the
 * list, runs the dialog and reads the controls after OK. Each row carries its item number as user
 * data, which LineChosen uses to decide whether the reaction buttons apply. Step serves both the
 * arrow buttons and the keys caught by the event filter.
 */
#include "model/ui/bf_load_picker.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "model/calc_item.h"
#include "platform/string_list.h"

namespace {

// Position of the last blank from 1, 0 when there is none.
int LastBlank(const std::string& S) {
  const auto p = S.rfind(' ');
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace

std::string BFLoadDescription(const std::string& Line, int ReactNo) {
  std::string s = Line;
  // The span and section in brackets do not fit a load description.
  if (const auto b = s.rfind('['); b != std::string::npos) s.erase(b);
  if (const auto p = s.find("Beam:"); p != std::string::npos) {
    s = s.substr(p, 23);
    int d = LastBlank(s);
    // LastBlank counts from 1, so below 7 means no blank beyond the one straight after "Beam:",
    // and 23 means the cut fell exactly at the end of a word. "Beam: First floor beam B12" is
    // first cut to 23 characters ending in a blank, so d becomes 22 and no word is lost; the label
    // is then shortened to give "Bm: First floor beam", and ": R1" follows.
    if (d < 7 || d == 23) d = 22;
    s = s.substr(0, static_cast<std::size_t>(d));
    if (s.size() > 20) s.erase(1, 2);  // "Bm:"
    return s + ": R" + std::to_string(ReactNo);
  }
  if (const auto p = s.find("Column:"); p != std::string::npos) {
    s = s.substr(p, 28);
    int e = LastBlank(s);
    if (e <= 8 || e == 28) e = 27;
    if (e > 24) s.erase(3, 3);  // "Col:"
    return s;
  }
  if (const auto p = s.find("post/stud:"); p != std::string::npos) {
    s = s.substr(p, 28);
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    int f = LastBlank(s);
    // The 0 of a text without blanks is caught here too. A text shorter than 24 is returned whole,
    // as substr stops at its end.
    if (f <= 8 || f > 24) f = 24;
    return s.substr(0, static_cast<std::size_t>(f));
  }
  return "";
}

TBFBeamDialog::TBFBeamDialog(int StopAt, QWidget* Parent) : QDialog(Parent), stopAt_(StopAt) {
  setObjectName("BFBeamDialog");
  setWindowTitle("SELECT LOAD TO BRING FORWARD");
  auto* lay = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setMinimumSize(420, 200);
  lay->addWidget(ListBox1);

  auto* row = new QHBoxLayout;
  auto* rgReact = new QGroupBox("Apply reaction", this);
  rgReact->setObjectName("rgReact");
  rgReact->setToolTip("Ignored if you select a column or timber post");
  auto* rl = new QHBoxLayout(rgReact);
  rbR1 = new QRadioButton("R&1", rgReact);
  rbR2 = new QRadioButton("R&2", rgReact);
  rbR1->setChecked(true);
  rl->addWidget(rbR1);
  rl->addWidget(rbR2);
  row->addWidget(rgReact);
  row->addStretch();
  lbFrom = new QLabel("&Position on this member (m):", this);
  lbFrom->setObjectName("lbFrom");
  row->addWidget(lbFrom);
  aeFrom = new QLineEdit("0", this);
  aeFrom->setObjectName("aeFrom");
  aeFrom->setMaxLength(5);
  aeFrom->setFixedWidth(60);
  aeFrom->setToolTip("Position where load acts on supporting member ");
  // Lets eventFilter see the arrow and page keys before the edit does.
  aeFrom->installEventFilter(this);
  lbFrom->setBuddy(aeFrom);
  row->addWidget(aeFrom);
  btUp = new QToolButton(this);
  btUp->setArrowType(Qt::UpArrow);
  btDown = new QToolButton(this);
  btDown->setArrowType(Qt::DownArrow);
  row->addWidget(btUp);
  row->addWidget(btDown);
  row->addSpacing(5);
  lay->addLayout(row);

  auto* buttons = new QHBoxLayout;
  auto* btHelp = new QPushButton("Help", this);
  btOK = new QPushButton("&OK", this);
  btCancel = new QPushButton("Ca&ncel", this);
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  lay->addLayout(buttons);

  SetDefFont(this);
  if (UseEnterEscKeys(this)) btOK->setDefault(true);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100021); });
  // Connected before the list is filled, so that FillList's choice of the first row already sets
  // the reaction buttons.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { LineChosen(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // The buttons step from the value as a Single shows it, to one decimal.
  connect(btUp, &QToolButton::clicked, this, [this] { Step(0.1, 1); });
  connect(btDown, &QToolButton::clicked, this, [this] { Step(-0.1, 1); });
}

void TBFBeamDialog::SetWantsPosition(bool Value) {
  // The hidden edit holds "N/A" because SelectBFLoad copies its text back on OK; a caller that
  // asked for no position so gets its own marker again.
  aeFrom->setText(Value ? QString::fromStdString(FloatToStrDP(2, false, 0)) : QString("N/A"));
  aeFrom->setEnabled(Value);
  aeFrom->setVisible(Value);
  lbFrom->setVisible(Value);
  btUp->setVisible(Value);
  btDown->setVisible(Value);
}

void TBFBeamDialog::FillList() {
  // Marks the list as filled, so that showEvent does not ask the main window a second time.
  filled_ = true;
  platform::TStringList lines;
  // The main window adds the lines straight into this local list, so the message has to be handled
  // before the call returns.
  SendToMainForm(WM_APP_LISTSUPPORTITEMS, static_cast<platform::WPARAM>(stopAt_), RefToParam(&lines));
  ListBox1->clear();
  for (int i = 0; i < lines.Count(); ++i) {
    auto* it = new QListWidgetItem(QString::fromStdString(lines[i]), ListBox1);
    // The object slot of each line holds the item's number, not a pointer to anything; it is cast
    // back to a number and must never be dereferenced.
    it->setData(Qt::UserRole, static_cast<int>(reinterpret_cast<std::intptr_t>(lines.Objects(i))));
  }
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  // Each item's line read whole where the screen has the room (the 12 is an
  // item's own margins).
  int widest = 0;
  for (int i = 0; i < ListBox1->count(); ++i)
    widest = std::max(widest, ListBox1->fontMetrics().horizontalAdvance(ListBox1->item(i)->text()));
  const int needed = widest + 2 * ListBox1->frameWidth() + 2 * ListBox1->spacing() + 12 +
                     ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // Without a screen to measure, room equals needed and only the 420 minimum counts.
  const int room = screen ? screen->availableGeometry().width() - 80 : needed;
  // The inner max keeps the upper limit from falling below 420, which std::clamp requires. On a
  // screen 1920 wide room is 1840, so a needed width of 600 is taken as it is; on one 480 wide
  // room is 400 and the list stays at 420.
  ListBox1->setMinimumWidth(std::clamp(needed, 420, std::max(420, room)));
  if (isVisible()) adjustSize();
}

void TBFBeamDialog::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // Covers a dialog that is shown without a call to FillList; showing it again keeps the lines it
  // has.
  if (!filled_) FillList();
}

void TBFBeamDialog::LineChosen() {
  QListWidgetItem* it = ListBox1->currentItem();
  if (!it) return;
  const TItemTypes kind = GetItemType(it->data(Qt::UserRole).toInt());
  // Only a beam has two reactions to choose from.
  const bool beam = kind >= whLdOnlyBeam && kind <= whRCBeam;
  // The parent is the group box, so both reaction buttons go grey together.
  rbR1->parentWidget()->setEnabled(beam);
  // Goes back to R1, so that an R2 left from a beam is not returned for a column or post.
  if (!beam) rbR1->setChecked(true);
}

void TBFBeamDialog::Step(double By, int Decimals) {
  // The position read as a length in metres ("2.5 m" is 2.5, never a
  // number cut short at its unit); one that does not read is left as typed,
  // never stepped from 0.
  double v = 0;
  if (!TryEvaluateQuantity(aeFrom->text().trimmed().toStdString(), TQuantity::Length, v) || !std::isfinite(v))
    return;
  if (Decimals == 1) v = static_cast<float>(v);
  // The keys keep two decimals and the buttons one: from 2.45 the Up key gives 2.55.
  aeFrom->setText(QString::fromStdString(FloatToStrDP(Decimals, false, v + By)));
}

bool TBFBeamDialog::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == aeFrom && E->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(E)->key()) {
      case Qt::Key_Up:
        Step(0.1, 2);
        // True ends the event here, so the edit does not act on the key as well.
        return true;
      case Qt::Key_Down:
        Step(-0.1, 2);
        return true;
      case Qt::Key_PageUp:
        Step(1, 2);
        return true;
      case Qt::Key_PageDown:
        Step(-1, 2);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(Watched, E);
}

void SelectBFLoad(int StopAt, int& ItemId, int& ReactNo, std::string& FromPos, std::string& Desc) {
  // Cleared before the dialog runs, so that Cancel and an OK on an empty list both return 0 for
  // "nothing chosen".
  ItemId = 0;
  ReactNo = 0;
  TBFBeamDialog dlg(StopAt);
  dlg.SetWantsPosition(FromPos != "N/A");
  // Filled before it shows, so that it opens wide enough for its lines.
  dlg.FillList();
  if (dlg.exec() != QDialog::Accepted) return;
  QListWidgetItem* it = dlg.ListBox1->currentItem();
  if (!it) return;
  ReactNo = dlg.rbR2->isChecked() ? 2 : 1;
  ItemId = it->data(Qt::UserRole).toInt();
  Desc = BFLoadDescription(it->text().toStdString(), ReactNo);
  // The text goes back as typed, without being evaluated here; the caller has to read it as a
  // length.
  FromPos = dlg.aeFrom->text().toStdString();
}
