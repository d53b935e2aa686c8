/*
 * Edits one connection at a time in a two-page dialog. SetItemId points the dialog at a
 * connection, Gather copies its record into the boxes, and Scatter copies the boxes back when the
 * user applies or agrees to keep changes. While gathering_ is set, box signals do not count as
 * edits; otherwise Touch notes the box altered, and Scatter leaves the sizes, grades and members
 * of untouched boxes as the record holds them. The connection may be renumbered or removed
 * meanwhile, so FindConnection fetches its record again before a store.
 */
#include "connections/ui/conn_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "beam/ui/beam_editor_notes.h"
#include "connections/conn_drawing.h"
#include "connections/connection.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/form_helpers.h"
#include "core/ui/item_editor_messages.h"
#include "core/ui/main_win_parts.h"
#include "loads/detail_drawing.h"
#include "model/calc_format.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "model/size_fields.h"
#include "platform/ui/qt_canvas.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/ui/section_picker.h"

namespace {

// The open dialog, or null. EditConn sets it and the destructor clears it, since the dialog
// deletes itself after closing.
TConnEditDlg* editor = nullptr;

// Goes with AngleThicknesses by position: "80 x 80" is entry 2 and offers 8 and 10. A size added
// to one needs its row in the other. Gather and Scatter also rely on the form "leg x leg", with
// spaces.
const char* const AngleSizes[] = {"60 x 60", "70 x 70", "80 x 80", "90 x 90", "100 x 100", "120 x 120"};
const std::vector<int> AngleThicknesses[] = {{5, 6, 8},      {7, 6},          {8, 10},
                                             {7, 8, 10, 12}, {8, 10, 12, 15}, {8, 10, 12, 15}};
// Scatter drops the first character and reads the rest as the diameter, so an entry must be one
// letter and a whole number.
const char* const BoltSizes[] = {"M10", "M12", "M16", "M20", "M24", "M27", "M30"};

std::string I(long long v) { return std::to_string(v); }

// What the data tab says of the typed load: the force as it reads, its sign
// kept (an upward load is checked on its magnitude, never shown as nought),
// or why it does not read.
QString LoadLabel(const QString& Typed) {
  const std::string t = Typed.trimmed().toStdString();
  double load = 0;
  std::string why;
  const bool read = TryEvaluateQuantity(t, TQuantity::Force, load, &why);
  // Written as "not within the limit" rather than "above it", so that a value that is not a number
  // is refused too.
  if (read && !(std::fabs(load) <= MaxConnectionLoad)) {
    return QString::fromStdString("Load not read: " + t + " is larger than any reaction");
  }
  // An empty box is shown as a load rather than as an error, which agrees with Scatter storing it
  // as 0. A load of -40 gets "(upward)" after it.
  if (read || t.empty())
    return QString::fromStdString("Load carried by connection: " + FormatShortValue(load) + " kN" +
                                  (load < 0 ? " (upward)" : ""));
  return QString::fromStdString("Load not read: " + why);
}

// A spin-button click lands on a multiple of the step (nearest, halves to
// even), so that a value typed off the grid goes back onto it; the ends of
// the range are kept, they are limits rather than grid points.
class TStepSpin : public QSpinBox {
public:
  // Switched off for the bolt count, where a click just adds or takes away one.
  bool RoundsToStep = true;
  // A length in millimetres, which may be typed with its unit ("0.25m",
  // "25 cm"); a text that is no length is never taken.
  bool Length = false;
  QValidator::State validate(QString& Text, int& Pos) const override {
    // The plain number check comes first. A text such as "0.25m" fails it, is read as 250 and is
    // accepted if within the range. Anything else is Intermediate rather than Invalid, so that the
    // user can go on typing towards a good length.
    const QValidator::State s = QSpinBox::validate(Text, Pos);
    if (s == QValidator::Acceptable || !Length) return s;
    int v = 0;
    return LengthOf(Text, v) && v >= minimum() && v <= maximum() ? QValidator::Acceptable
                                                                 : QValidator::Intermediate;
  }
  // Must read a text the same way as validate, or an accepted "25 cm" would be turned into another
  // number.
  int valueFromText(const QString& Text) const override {
    int v = 0;
    return Length && LengthOf(Text, v) ? v : QSpinBox::valueFromText(Text);
  }
  static bool LengthOf(const QString& Text, int& Value) {
    return LengthTextMillimetres(Text.toStdString(), Value);
  }
  void stepBy(int Steps) override {
    QSpinBox::stepBy(Steps);
    const int v = value(), s = singleStep();
    // At a limit the value stays: with step 10 and maximum 999, a click up from 995 stops at 999,
    // and a click down from there gives 989, then 990.
    if (!RoundsToStep || s <= 1 || v == minimum() || v == maximum()) return;
    int q = v / s;
    const int r = v % s;
    // With step 25, a click up from 60 gives 85: q is 3, r is 10, twice r is below 25, so 75 is
    // set. With step 10, 25 is a half and goes to the even 20, while 35 goes to 40.
    if (2 * r > s || (2 * r == s && q % 2 != 0)) ++q;
    setValue(q * s);
  }
};

// Makes a box without a parent; the layout it is put in takes it over. The object is a TStepSpin
// whatever the return type says, which the bolt count's cast relies on.
QSpinBox* Spin(int Step, int Max, bool Length = true) {
  auto* s = new TStepSpin;
  s->Length = Length;
  // A length is taken when it is finished: "2 ft" is never taken as its "2".
  s->setKeyboardTracking(!Length);
  s->setRange(0, Max);
  s->setSingleStep(Step);
  return s;
}

// A count or size of 0 would make no connection: it stands out until mended.
void MarkZero(QSpinBox* S) {
  S->setStyleSheet(S->value() == 0 ? "QSpinBox { border: 1px solid red; background: yellow; }" : QString());
}

// A value the record holds that Box does not offer is shown as an item of its
// own, marked kept, so that the box shows what Apply stores back.
void ShowKept(QComboBox* Box, const QString& Kept) {
  // An earlier kept item goes first, so there is at most one. Running backwards keeps the indexes
  // still to be visited right after a removal. Ordinary items carry no data and so read as false.
  // An empty Kept just clears the old one and leaves the choice alone.
  for (int i = Box->count() - 1; i >= 0; --i)
    if (Box->itemData(i).toBool()) Box->removeItem(i);
  if (Kept.isEmpty()) return;
  Box->addItem(Kept, true);
  Box->setCurrentIndex(Box->count() - 1);
}

bool ShowsKept(const QComboBox* Box) { return Box->currentData().toBool(); }

QString KeptText(const std::string& Text) { return QString::fromStdString(UnreadSizeShown(Text)); }

// Gives 0 both for the user's own section and for no selection. Callers that must tell the two
// apart have to look at the current row or at what was touched.
int ListItemId(QListWidget* L) {
  QListWidgetItem* i = L->currentItem();
  return i ? i->data(Qt::UserRole).toInt() : 0;
}

// Item 0 (the user's own section) and then the items the message lists.
void FillList(QListWidget* L, unsigned Msg, int Id, const QString& Item0) {
  // Remembers the row, not the item: after a refill the same row may be another member. Gather
  // therefore follows with SelectId.
  const int keep = L->currentRow();
  L->clear();
  auto* first = new QListWidgetItem(Item0, L);
  first->setData(Qt::UserRole, 0);
  platform::TStringList ts;
  // The list is filled during the call, so a local variable will do. This depends on the message
  // being sent, not posted.
  SendToMainForm(Msg, static_cast<platform::WPARAM>(Id), RefToParam(&ts));
  for (int i = 0; i < ts.Count(); ++i) {
    auto* it = new QListWidgetItem(QString::fromStdString(ts[i]), L);
    // The item number travels in the string's object slot as a pointer-sized integer; it is not an
    // address to follow.
    it->setData(Qt::UserRole, static_cast<int>(reinterpret_cast<std::intptr_t>(ts.Objects(i))));
  }
  L->setCurrentRow(keep >= 0 && keep < L->count() ? keep : 0);
}

// A member whose item was removed (Id -1) is none of those listed: none is selected.
void SelectId(QListWidget* L, int Id) {
  // Negative and unlisted numbers differ here: -1 clears the selection, while a positive number
  // not in the list falls back to row 0, the user's own section.
  if (Id < 0) {
    L->setCurrentRow(-1);
    return;
  }
  for (int i = 0; i < L->count(); ++i)
    if (L->item(i)->data(Qt::UserRole).toInt() == Id) {
      L->setCurrentRow(i);
      return;
    }
  L->setCurrentRow(0);
}

}  // namespace

// Builds the pages, fills the boxes and only then connects the signals. No connection is bound
// yet, so Data and the item number are settled later by SetItemId.
TConnEditDlg::TConnEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("TConnEditDlg");
  FocusFieldOnShow(this, [this] { return edLocation; });
  setWindowTitle("CONNECTION");
  auto* top = new QVBoxLayout(this);
  Tabs = new QTabWidget;
  top->addWidget(Tabs);

  // Members.
  auto* members = new QWidget;
  auto* m = new QGridLayout(members);
  m->addWidget(new QLabel("Supported beam:"), 0, 0);
  lbSupported = new QListWidget;
  m->addWidget(lbSupported, 1, 0, 1, 3);
  auto* react = new QGroupBox("Reaction");
  auto* rl = new QHBoxLayout(react);
  rbR1 = new QRadioButton("R1");
  rbR2 = new QRadioButton("R2");
  rl->addWidget(rbR1);
  rl->addWidget(rbR2);
  m->addWidget(react, 2, 0);
  btSelect1 = new QPushButton("Change section ...");
  m->addWidget(btSelect1, 2, 1);
  coUserSec1Grade = new QComboBox;
  m->addWidget(coUserSec1Grade, 2, 2);
  m->addWidget(new QLabel("Load kN:"), 3, 0);
  aeUserLoad = new QLineEdit;
  aeUserLoad->setToolTip("Factored load on connection (kN)");
  m->addWidget(aeUserLoad, 3, 1);
  auto* to = new QHBoxLayout;
  to->addWidget(new QLabel("connects to"));
  rbBeamWeb = new QRadioButton("Beam web");
  rbStnFlange = new QRadioButton("Column flange");
  rbStnWeb = new QRadioButton("Column web");
  to->addWidget(rbBeamWeb);
  to->addWidget(rbStnFlange);
  to->addWidget(rbStnWeb);
  m->addLayout(to, 4, 0, 1, 3);
  m->addWidget(new QLabel("of .."), 5, 0);
  lbSupport = new QListWidget;
  m->addWidget(lbSupport, 6, 0, 1, 3);
  btSelect2 = new QPushButton("Change section ...");
  m->addWidget(btSelect2, 7, 1);
  coUserSec2Grade = new QComboBox;
  m->addWidget(coUserSec2Grade, 7, 2);
  m->addWidget(new QLabel("Location:"), 8, 0);
  edLocation = new QLineEdit;
  edLocation->setMaxLength(60);
  m->addWidget(edLocation, 8, 1);
  cbShowLocOnDwg = new QCheckBox("Dwg");
  cbShowLocOnDwg->setToolTip("Check to include drawing on printout");
  m->addWidget(cbShowLocOnDwg, 8, 2);
  cbShowDetails = new QCheckBox("Show details");
  m->addWidget(cbShowDetails, 9, 0);
  auto* print = new QGroupBox("Include drawing on printout:");
  auto* pl = new QHBoxLayout(print);
  rgPrintOp = new QButtonGroup(this);
  // Button numbers run 0, 1, 2 in the order of the captions, and Gather and Scatter cast them to
  // and from TConnPrintOp. Reordering the captions would change what stored values mean.
  int k = 0;
  for (const char* t : {"No", "RH Beam", "LH Beam"}) {
    auto* b = new QRadioButton(t);
    rgPrintOp->addButton(b, k++);
    pl->addWidget(b);
  }
  m->addWidget(print, 9, 1, 1, 2);
  memNotes = new QPlainTextEdit;
  m->addLayout(
      MakeNoteControls(members, memNotes, 1, [this] { return windowTitle().toStdString() + " notes"; }), 10,
      0, 1, 3);
  m->addWidget(memNotes, 11, 0, 1, 3);
  Tabs->addTab(members, "Members");

  // Details.
  auto* details = new QWidget;
  auto* d = new QGridLayout(details);
  lReaction2 = new QLabel;
  lLocation2 = new QLabel;
  lSupportedName = new QLabel;
  lSupportName = new QLabel;
  lMaxCleat = new QLabel;
  int row = 0;
  for (QLabel* l : {lReaction2, lLocation2, lSupportedName, lSupportName, lMaxCleat}) {
    l->setTextFormat(Qt::PlainText);  // locations and names from the project
    d->addWidget(l, row++, 0, 1, 4);
  }
  aseTopCl = Spin(10, 999);
  aseNDT = Spin(10, 999);
  aseNDB = Spin(10, 999);
  aseNotchLen = Spin(25, 999);
  d->addWidget(new QLabel("Top of beam - top of plate or cleat:"), row, 0);
  d->addWidget(aseTopCl, row++, 1);
  d->addWidget(new QLabel("Notch depth (top):"), row, 0);
  d->addWidget(aseNDT, row, 1);
  d->addWidget(new QLabel("(bottom):"), row, 2);
  d->addWidget(aseNDB, row++, 3);
  d->addWidget(new QLabel("Notch length:"), row, 0);
  d->addWidget(aseNotchLen, row++, 1);
  auto* bolts = new QHBoxLayout;
  bolts->addWidget(new QLabel("Use"));
  aseBoltNo = Spin(1, MaxConnBoltRows, false);
  // Spin starts its ranges at 0; the count is raised to a least of 1.
  aseBoltNo->setRange(1, MaxConnBoltRows);
  static_cast<TStepSpin*>(aseBoltNo)->RoundsToStep = false;
  bolts->addWidget(aseBoltNo);
  bolts->addWidget(new QLabel("No sets of"));
  coBoltDiam = new QComboBox;
  for (const char* s : BoltSizes) coBoltDiam->addItem(s);
  bolts->addWidget(coBoltDiam);
  acoBoltGrade = new QComboBox;
  acoBoltGrade->addItems({"8.8", "10.9"});
  bolts->addWidget(acoBoltGrade);
  bolts->addWidget(new QLabel("bolts at"));
  aseBoltPitch = Spin(5, 990);
  bolts->addWidget(aseBoltPitch);
  bolts->addWidget(new QLabel("mm c/s"));
  d->addLayout(bolts, row++, 0, 1, 4);
  lBoltOffset = new QLabel("Bolt centres - face of support:");
  aseBoltOffset = Spin(5, 999);
  d->addWidget(lBoltOffset, row, 0);
  d->addWidget(aseBoltOffset, row++, 1);
  d->addWidget(new QLabel("Beam end - face of support:"), row, 0);
  aseEndCl = Spin(5, 99);
  d->addWidget(aseEndCl, row++, 1);
  // The page order is fixed by Gather, which picks page 0 for a web cleat, 1 for an end plate and
  // 2 for a fin plate.
  Notebook1 = new QStackedWidget;
  {
    auto* cleat = new QWidget;
    auto* g = new QGridLayout(cleat);
    coAngleSize = new QComboBox;
    for (const char* s : AngleSizes) coAngleSize->addItem(s);
    // Left empty here, as the choices depend on the angle size; FillThicknesses puts them in.
    coAngleThk = new QComboBox;
    aseCleatLen = Spin(10, 999);
    g->addWidget(new QLabel("Section size:"), 0, 0);
    g->addWidget(coAngleSize, 0, 1);
    g->addWidget(new QLabel("x"), 0, 2);
    g->addWidget(coAngleThk, 0, 3);
    g->addWidget(new QLabel("Angle cleat length:"), 1, 0);
    g->addWidget(aseCleatLen, 1, 1);
    Notebook1->addWidget(cleat);
  }
  // The box pointers are taken by reference, so the call sets the dialog's own members. The two
  // plate kinds get separate boxes, and Gather and Scatter use the set that matches the record's
  // kind.
  auto plate = [this](QSpinBox*& Len, QSpinBox*& Thk, QSpinBox*& Weld, QSpinBox*& Wid, int WidStep) {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Len = Spin(10, 999);
    Thk = Spin(1, 99);
    Weld = Spin(1, 99);
    Wid = Spin(WidStep, 999);
    g->addWidget(new QLabel("Plate length:"), 0, 0);
    g->addWidget(Len, 0, 1);
    g->addWidget(new QLabel("Thickness:"), 0, 2);
    g->addWidget(Thk, 0, 3);
    g->addWidget(new QLabel("Weld size:"), 1, 0);
    g->addWidget(Weld, 1, 1);
    g->addWidget(new QLabel("Width:"), 1, 2);
    g->addWidget(Wid, 1, 3);
    Notebook1->addWidget(p);
  };
  plate(aseEndPlateLen, aseEndPlateThk, aseEndPlateWeldSize, aseEndPlateWid, 5);
  plate(aseFinPlateLen, aseFinPlateThk, aseFinPlateWeldSize, aseFinPlateWid, 10);
  d->addWidget(Notebook1, row++, 0, 1, 4);
  imgConn = new QLabel;
  imgConn->setMinimumSize(400, 220);
  // The page gives the preview its room; a picture drawn for another size
  // must not stretch the page, or the page would cut it off.
  imgConn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // The label's show and resize events go to eventFilter, which redraws the preview at the new
  // size.
  imgConn->installEventFilter(this);
  // The room the page has beyond its fields is the preview's; the plates
  // above keep to what they need.
  Notebook1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  d->setRowStretch(row, 1);
  d->addWidget(imgConn, row++, 0, 1, 4);
  stUpdateDwg = new QLabel(" ");
  d->addWidget(stUpdateDwg, row++, 0, 1, 4);
  Tabs->addTab(details, "Details");

  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton("Help");
  buttons->addWidget(help);
  buttons->addStretch();
  btApply = new QPushButton("&Apply");
  btApply->setToolTip("Commits changes without closing dialog");
  btClose = new QPushButton("&Close");
  btUndo = new QPushButton("Undo");
  btUndo->setToolTip("Undoes any changes made since 'Apply' last pressed");
  for (QPushButton* b : {btApply, btClose, btUndo}) buttons->addWidget(b);
  top->addLayout(buttons);

  // S235 is offered only if the settings ask for it. A record that holds it regardless is shown by
  // Gather as a kept item.
  const bool s235 = GetSettingBool(cfgShowS235);
  for (QComboBox* g : {coUserSec1Grade, coUserSec2Grade}) {
    if (s235) g->addItem("S235");
    g->addItems({"S275", "S355"});
  }
  // Gives row 0 a text until Gather puts the record's own section there. If no section is found
  // the row is still made, with an empty name, because other code expects row 0 to exist.
  TStlSection* ub = FindSec('B', 3, soWeight);
  FillList(lbSupported, WM_APP_LISTSTEELBEAMSBEFORE, 0,
           ub ? QString::fromStdString(ub->LongName()) : QString());
  TStlSection* uc = FindSec('C', 3, soWeight);
  FillList(lbSupport, WM_APP_LISTSTANCHSBEFORE, 0, uc ? QString::fromStdString(uc->LongName()) : QString());

  // Every edit marks the dialog changed.
  auto changed = [this] {
    // Gather sets these same boxes, and without this test loading a record would mark it changed.
    if (!gathering_) SetChanged(true);
  };
  for (QSpinBox* s : {aseTopCl, aseNDT, aseNDB, aseNotchLen, aseBoltNo, aseBoltPitch, aseBoltOffset, aseEndCl,
                      aseCleatLen, aseEndPlateLen, aseEndPlateThk, aseEndPlateWeldSize, aseEndPlateWid,
                      aseFinPlateLen, aseFinPlateThk, aseFinPlateWeldSize, aseFinPlateWid})
    connect(s, &QSpinBox::valueChanged, this, changed);
  for (QComboBox* c : {coUserSec1Grade, coUserSec2Grade, coBoltDiam, acoBoltGrade, coAngleThk})
    connect(c, &QComboBox::currentIndexChanged, this, changed);
  for (QCheckBox* c : {cbShowLocOnDwg, cbShowDetails}) connect(c, &QCheckBox::toggled, this, changed);
  connect(edLocation, &QLineEdit::textEdited, this, changed);
  connect(memNotes, &QPlainTextEdit::textChanged, this, changed);
  connect(rgPrintOp, &QButtonGroup::idClicked, this, changed);
  // textEdited is sent for typing and not for setText, so a load filled in from a beam's reaction
  // does not pass here. Its label catches up through UpdateDataLabels when the Details page is
  // opened.
  connect(aeUserLoad, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (gathering_) return;
    lReaction2->setText(LoadLabel(t));
    SetChanged(true);
  });
  // A single row has no spacing to give.
  connect(aseBoltNo, &QSpinBox::valueChanged, this, [this](int n) { aseBoltPitch->setEnabled(n > 1); });
  for (QSpinBox* s :
       {aseBoltNo, aseBoltPitch, aseBoltOffset, aseEndPlateLen, aseEndPlateThk, aseEndPlateWeldSize,
        aseEndPlateWid, aseFinPlateLen, aseFinPlateThk, aseFinPlateWeldSize, aseFinPlateWid}) {
    MarkZero(s);
    connect(s, &QSpinBox::valueChanged, s, [s] { MarkZero(s); });
  }
  // FillThicknesses raises gathering_ while it refills the box, so the thickness box would not be
  // noted by its own signal. It is touched by hand for that reason, and the new thickness is then
  // stored along with the new size.
  connect(coAngleSize, &QComboBox::currentIndexChanged, this, [this, changed] {
    Touch(coAngleSize);
    Touch(coAngleThk);  // refilled for the size
    FillThicknesses();
    changed();
  });
  for (QComboBox* c : {coBoltDiam, coAngleThk})
    connect(c, &QComboBox::currentIndexChanged, this, [this, c] { Touch(c); });
  // A length given by the user, by its buttons or typed (even the value shown).
  for (QSpinBox* b : findChildren<QSpinBox*>()) {
    connect(b, &QSpinBox::valueChanged, this, [this, b] { Touch(b); });
    if (auto* line = b->findChild<QLineEdit*>())
      connect(line, &QLineEdit::textEdited, this, [this, b] { Touch(b); });
  }
  // A grade chosen by the user is the user's; one left alone keeps what it was given.
  for (QComboBox* c : {coUserSec1Grade, coUserSec2Grade, acoBoltGrade})
    connect(c, &QComboBox::currentIndexChanged, this, [this, c] { Touch(c); });
  connect(lbSupported, &QListWidget::itemClicked, this, [this] { SupportedClicked(); });
  for (QRadioButton* r : {rbR1, rbR2})
    connect(r, &QRadioButton::clicked, this, [this] { SupportedClicked(); });
  connect(lbSupport, &QListWidget::itemClicked, this, [this] { SupportClicked(); });
  // A member chosen from the keyboard is chosen too.
  for (QListWidget* l : {lbSupported, lbSupport}) {
    // This signal also comes from refilling a list. During Gather the touch is ignored, and
    // elsewhere Gather clears it or the refill means a new member anyway.
    connect(l, &QListWidget::currentRowChanged, this, [this, l] { Touch(l); });
    // The user's own section renamed.
    connect(l, &QListWidget::itemChanged, this, [this, l] { Touch(l); });
  }
  // What the connection is made to, chosen by the user.
  for (QRadioButton* r : {rbBeamWeb, rbStnFlange, rbStnWeb})
    connect(r, &QRadioButton::clicked, this, [this, r] { Touch(r); });
  // A beam web is supported by a beam, both column choices by a column, so the list offered
  // changes with the button.
  connect(rbBeamWeb, &QRadioButton::clicked, this, [this] { FillSupportList(true); });
  connect(rbStnFlange, &QRadioButton::clicked, this, [this] { FillSupportList(false); });
  connect(rbStnWeb, &QRadioButton::clicked, this, [this] { FillSupportList(false); });
  // Both buttons work on row 0 of their own list, the user's own section, and are enabled only
  // while that row is in use.
  for (auto [b, l] : {std::pair{btSelect1, lbSupported}, std::pair{btSelect2, lbSupport}})
    connect(b, &QPushButton::clicked, this, [this, l = l] {
      std::string name = l->item(0) ? l->item(0)->text().toStdString() : "";
      int count = -1;
      const std::string was = name;
      // A result other than 1, or the name that was there already, leaves the list and the changed
      // state alone.
      if (SelectSteelSection(name, count) == 1 && name != was) {
        // The catalogue's long name replaces the picked one where the section is found, so row 0
        // reads in the form Gather shows for a default section.
        if (TStlSection* s = FindSectionByName(name)) name = s->LongName();
        l->item(0)->setText(QString::fromStdString(name));
        l->setCurrentRow(0);
        Touch(l);
        SetChanged(true);
      }
    });
  if (!GetSettingBool(cfgTabsUseTheme)) UseColouredTabs(Tabs->tabBar());
  connect(Tabs, &QTabWidget::currentChanged, this, [this](int i) {
    // Page 1 is Details. Its labels and least notch depth depend on choices made on the Members
    // page, so they are worked out again on entry.
    if (i == 1) UpdateDataLabels();
    setProperty("HelpContext", HelpTopic());
  });
  setProperty("HelpContext", 100037);
  help->setObjectName("btHelp");
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpTopic()); });
  connect(btApply, &QPushButton::clicked, this, &TConnEditDlg::Apply);
  connect(btUndo, &QPushButton::clicked, this, &TConnEditDlg::Gather);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  // SetChanged does nothing when the state stays the same, so the buttons' opening state has to be
  // set here.
  btApply->setEnabled(false);
  btUndo->setEnabled(false);

  AnswerItemEditorMessages(Target, {[this] { return GetCanClose(); }, [this] { return Follow(); },
                                    [this](int Id) { SetItemId(Id); }, [this] { return FItemId; }});
  RestoreKeptPlace(this, GetSettingInt(cfgConnEditLeft), GetSettingInt(cfgConnEditTop));
  // The width is fixed at opening, and just the height is remembered between uses, with 640 as the
  // least.
  resize(560, std::max(640, GetSettingInt(cfgConnEditHeight)));
}

TConnEditDlg::~TConnEditDlg() {
  if (editor == this) editor = nullptr;
}

// Returns early if nothing changes, so the buttons and the hint are not reset at each keystroke.
// Gather has to get round that when it wants them refreshed.
void TConnEditDlg::SetChanged(bool Value) {
  if (Value == FChanged) return;
  FChanged = Value;
  btApply->setEnabled(Value);
  btUndo->setEnabled(Value);
  stUpdateDwg->setText(Value ? " Drawing will be updated when you press Apply " : " ");
}

// With no record yet, the Details page gives the same topic as an end plate.
int TConnEditDlg::HelpTopic() const {
  // The members are common to every kind; the details are the kind's own.
  if (Tabs->currentIndex() != 1) return 100037;
  if (Data && Data->What == WebCleat) return 100039;
  if (Data && Data->What == FinPlate) return 100041;
  return 100040;
}

// A grade the box does not list falls back to S275. That is display only: Gather then adds the
// real grade as a kept item, and Scatter leaves an untouched grade alone.
void TConnEditDlg::SelectGrade(QComboBox* Box, int Grade) {
  const QString name = Grade == S235 ? "S235" : Grade == S355 ? "S355" : "S275";
  const int i = Box->findText(name);
  Box->setCurrentIndex(i >= 0 ? i : Box->findText("S275"));
}

void TConnEditDlg::FillThicknesses() {
  // Keeps the position, not the thickness. Third place in 60 x 60 is 8; moving to 100 x 100 makes
  // it 10, and moving to 80 x 80, which has two entries, goes back to the first.
  const int keep = coAngleThk->currentIndex();
  // The old state is put back at the end rather than cleared, since Gather calls this with
  // gathering_ already set.
  const bool was = gathering_;
  gathering_ = true;
  coAngleThk->clear();
  // A size the box does not offer offers no thicknesses: the one held is shown kept.
  const int s = std::max(0, coAngleSize->currentIndex());
  if (!ShowsKept(coAngleSize))
    for (int t : AngleThicknesses[s]) coAngleThk->addItem(QString::number(t));
  coAngleThk->setCurrentIndex(keep >= 0 && keep < coAngleThk->count() ? keep : 0);
  gathering_ = was;
}

void TConnEditDlg::FillSupportList(bool Beams) {
  // Read before FillList, which clears the list and row 0 with it.
  const QString item0 = lbSupport->item(0) ? lbSupport->item(0)->text() : QString();
  FillList(lbSupport, Beams ? WM_APP_LISTSTEELBEAMSBEFORE : WM_APP_LISTSTANCHSBEFORE, FItemId, item0);
  // Another kind of support is another member: the list's is stored.
  Touch(lbSupport);
  Touch(coUserSec2Grade);
  if (!gathering_) SetChanged(true);
}

// Runs on a click in the beam list or on R1 or R2, and at the end of Gather to bring the load, the
// grade and the enabled boxes into line with the selected beam.
void TConnEditDlg::SupportedClicked() {
  try {
    // No selection is allowed while loading, where it shows that the beam was removed. Once the
    // user acts, the user's own section stands in for it.
    if (!gathering_ && lbSupported->count() > 0 && lbSupported->currentRow() < 0)
      lbSupported->setCurrentRow(0);
    const int id = ListItemId(lbSupported);
    if (id > 0) {
      // The beam's factored reaction at the chosen end becomes the load.
      std::string ref = "#" + I(id) + (rbR2->isChecked() ? "R2" : "R1");
      const float r = ReactionRefValue(ref);
      aeUserLoad->setText(QString::fromStdString(FormatShortValue(std::isfinite(r) ? r : 0)));
      SelectGrade(coUserSec1Grade, FetchStlGrade(id));
    }
    // A member chosen anew brings its grade, or lets the box's stand.
    Touch(lbSupported);
    Touch(coUserSec1Grade);
    // A listed beam supplies its own section, grade and load, so those boxes are closed and the
    // choice of end is open. For the user's own section it is the other way round.
    btSelect1->setEnabled(id == 0);
    coUserSec1Grade->setEnabled(id == 0);
    aeUserLoad->setEnabled(id == 0);
    rbR1->setEnabled(id > 0);
    rbR2->setEnabled(id > 0);
    if (!gathering_) SetChanged(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("lbSupportedClick error: ") + e.what());
  }
}

// The counterpart for the supporting member. Gather calls it as well, with gathering_ set, to get
// the enabled boxes right without marking an edit.
void TConnEditDlg::SupportClicked() {
  try {
    const int id = ListItemId(lbSupport);
    Touch(lbSupport);
    Touch(coUserSec2Grade);
    btSelect2->setEnabled(id == 0);
    coUserSec2Grade->setEnabled(id == 0);
    if (id > 0) SelectGrade(coUserSec2Grade, FetchStlGrade(id));
    if (!gathering_) SetChanged(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("lbSupportClick error: ") + e.what());
  }
}

void TConnEditDlg::SetItemId(int Value) {
  // Being pointed at the same connection again changes nothing, so edits not yet applied survive.
  if (Value == FItemId) return;
  try {
    // Must come before FItemId changes, as the edits belong to the old connection. Any answer but
    // Yes drops them.
    if (FChanged && FItemId > 0 &&
        ConfirmDlg("Item " + I(FItemId) + " has changed: commit changes ?") == platform::mrYes)
      StoreItemEdits(FItemId, [this] { return Scatter(); });
    SetChanged(false);
    FItemId = Value;
    // FItem keeps hold of the item itself, which lets FindConnection learn its new number if the
    // project is renumbered.
    FItem.Bind(Value);
    setWindowTitle(QString::fromStdString("ITEM " + I(Value)));
    // The reply is the record's address carried as an integer. The dialog does not own it, and it
    // can go stale when the project changes.
    Data = ParamToRef<TConnData>(SendToMainForm(WM_APP_GETCONNDATA, static_cast<platform::WPARAM>(Value)));
    if (!Data) {
      WarningDlg("Cannot find connection load data [" + I(Value) + "]");
      close();
      return;
    }
    TStlSection* ub = FindSec('B', 3, soWeight);
    // Filled again because the beams listed depend on the connection's number. This happens before
    // Gather raises gathering_, so it may leave touches behind, which Gather clears.
    FillList(lbSupported, WM_APP_LISTSTEELBEAMSBEFORE, Value,
             ub ? QString::fromStdString(ub->LongName()) : QString());
    Gather();
    Tabs->setCurrentIndex(0);
    edLocation->setFocus();
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("SetItemId error: ") + e.what());
  }
}

// Loads the boxes from the record, for a new connection, after Apply and for Undo. Undo works
// because the boxes do not write to the record until Scatter runs. The order counts: lists are
// filled before a row is selected, and SupportedClicked comes last to override the load and grade.
void TConnEditDlg::Gather() {
  if (!Data) {
    WarningDlg("Cannot find data for connection " + I(FItemId));
    close();
    return;
  }
  // Lowered again after the catch, so that an error halfway does not leave the dialog deaf to
  // edits.
  gathering_ = true;
  try {
    const TConnData& D = *Data;
    const char* kind = D.What == WebCleat   ? "ANGLE WEB CLEAT"
                       : D.What == EndPlate ? "END PLATE"
                                            : "FIN PLATE";
    setWindowTitle(QString::fromStdString("ITEM " + I(FItemId) + ": " + kind + " CONNECTION "));
    Notebook1->setCurrentIndex(D.What == WebCleat ? 0 : D.What == EndPlate ? 1 : 2);
    lBoltOffset->setText(D.What == EndPlate ? "Horizontal bolt centres" : "Bolt centres - face of support:");
    aseEndCl->setEnabled(D.What != EndPlate);
    (D.ReactNo == 2 ? rbR2 : rbR1)->setChecked(true);
    QRadioButton* to = D.ConnTo == cnBeamWeb ? rbBeamWeb : D.ConnTo == cnStnFlange ? rbStnFlange : rbStnWeb;
    to->setChecked(true);
    // The record holds the section name in the form CompactSecName makes; it is spaced out for
    // reading here and compacted again by Scatter.
    if (lbSupported->item(0))
      lbSupported->item(0)->setText(QString::fromStdString(SpacedSecName(D.SupportedSecName)));
    SelectId(lbSupported, D.BeamNo);
    const QString item0 = QString::fromStdString(D.SupportSecName);
    // The kind of support decides which members are listed, so the list is refilled before
    // SelectId looks for the held one.
    FillList(lbSupport, D.ConnTo == cnBeamWeb ? WM_APP_LISTSTEELBEAMSBEFORE : WM_APP_LISTSTANCHSBEFORE,
             FItemId, item0);
    SelectId(lbSupport, D.SupportNo);
    // A load that could not be read comes back as the text that was typed, so the user can mend
    // it.
    aeUserLoad->setText(
        QString::fromStdString(D.ConnLoadUnread.empty() ? FormatShortValue(D.ConnLoad) : D.ConnLoadUnread));
    SelectGrade(coUserSec1Grade, D.SupportedSecGrade);
    SelectGrade(coUserSec2Grade, D.SupportSecGrade);
    // A grade the boxes do not offer (S235 unless shown, or a file's text that
    // is no grade of the program's) is shown as it is held.
    auto keptGrade = [](QComboBox* Box, TStlGrade Grade, const std::string& Unread) {
      const QString name = Grade == S235 ? "S235" : Grade == S355 ? "S355" : "S275";
      ShowKept(Box, !Unread.empty() ? KeptText(Unread) : Box->findText(name) < 0 ? name : QString());
    };
    keptGrade(coUserSec1Grade, D.SupportedSecGrade, D.SupportedSecGradeUnread);
    keptGrade(coUserSec2Grade, D.SupportSecGrade, D.SupportSecGradeUnread);
    edLocation->setText(QString::fromStdString(D.Location));
    cbShowLocOnDwg->setChecked(D.ShowLocOnDwg);
    SupportClicked();
    if (D.What == WebCleat) {
      // The size of the leg held; a leg or thickness no size offers is shown as held.
      const QString leg = QString::number(D.PlateWid);
      // A leg of 80 is looked up as "80 x 80" and found. A leg of 65 is not among the sizes and is
      // added as the kept item "65 x 65".
      const int size = coAngleSize->findText(leg + " x " + leg);
      ShowKept(coAngleSize, size >= 0 ? QString() : leg + " x " + leg);
      if (size >= 0) coAngleSize->setCurrentIndex(size);
      // Has to follow the choice of size. Under a kept size the box is left empty, so the held
      // thickness is added as a kept item too.
      FillThicknesses();
      const int t = coAngleThk->findText(QString::number(D.PlateThk));
      coAngleThk->setCurrentIndex(t >= 0 ? t : 0);
      ShowKept(coAngleThk, t >= 0 ? QString() : QString::number(D.PlateThk));
      aseCleatLen->setValue(D.PlateLen);
    } else if (D.What == EndPlate) {
      aseEndPlateLen->setValue(D.PlateLen);
      aseEndPlateWid->setValue(D.PlateWid);
      aseEndPlateThk->setValue(D.PlateThk);
      aseEndPlateWeldSize->setValue(D.WeldSize);
    } else {
      aseFinPlateLen->setValue(D.PlateLen);
      aseFinPlateWid->setValue(D.PlateWid);
      aseFinPlateThk->setValue(D.PlateThk);
      aseFinPlateWeldSize->setValue(D.WeldSize);
    }
    // A value outside a box's range is shown at the nearest limit. The record still keeps the true
    // one, because the box stays untouched.
    aseTopCl->setValue(D.TopCl);
    aseNDT->setValue(D.NDT);
    aseNDB->setValue(D.NDB);
    aseNotchLen->setValue(D.NL);
    aseBoltNo->setValue(D.Bolt.No);
    aseBoltPitch->setValue(D.Bolt.Pitch);
    aseBoltPitch->setEnabled(D.Bolt.No > 1);
    const QString diam = QString::fromStdString("M" + I(D.Bolt.Diam));
    const int bd = coBoltDiam->findText(diam);
    // For a size such as M14 the first entry is chosen for a moment, then ShowKept adds the held
    // size and selects that.
    coBoltDiam->setCurrentIndex(bd >= 0 ? bd : 0);
    ShowKept(coBoltDiam, bd >= 0 ? QString() : diam);
    aseBoltOffset->setValue(D.Offset);
    aseEndCl->setValue(D.EndCl);
    if (QAbstractButton* b = rgPrintOp->button(static_cast<int>(D.PrintOp))) b->setChecked(true);
    cbShowDetails->setChecked(D.ShowDetails);
    acoBoltGrade->setCurrentIndex(D.Bolt.Grade == bg109 ? 1 : 0);
    ShowKept(acoBoltGrade, KeptText(D.BoltGradeUnread));
    {
      QStringList lines;
      for (const std::string& l : D.Notes.Lines()) lines << QString::fromStdString(l);
      memNotes->setPlainText(lines.join('\n'));
    }
    SupportedClicked();
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("Gather error: ") + e.what());
  }
  gathering_ = false;
  // Whatever was noted before belongs to the state just replaced.
  touched_.clear();
  // Set to true first so that SetChanged(false) does not return early, and the buttons and the
  // hint are brought up to date.
  FChanged = true;
  SetChanged(false);
  // Before the dialog is shown the preview has no real size; the label's show and resize events
  // draw it then.
  if (isVisible()) RedrawPreview();
  UpdateDataLabels();
}

// Boxes are noted by address, once each. Nothing is noted while the program itself is filling
// them.
void TConnEditDlg::Touch(const QObject* Box) {
  if (!gathering_ && !Touched(Box)) touched_.push_back(Box);
}

bool TConnEditDlg::Touched(const QObject* Box) const {
  return std::find(touched_.begin(), touched_.end(), Box) != touched_.end();
}

bool TConnEditDlg::FindConnection() {
  // Cleared first, so that a failed search leaves null and not the address of a record that may be
  // gone.
  Data = nullptr;
  if (!FItem.Find()) return false;
  // The number can differ from the one the dialog was opened with, and later messages must use the
  // new one.
  FItemId = FItem.Id();
  Data = ParamToRef<TConnData>(SendToMainForm(WM_APP_GETCONNDATA, static_cast<platform::WPARAM>(FItemId)));
  return Data != nullptr;
}

void TConnEditDlg::FollowItem() { Follow(); }

// Keeps the dialog with its connection after the project has changed. True means it may go on,
// also when no connection is bound; false means the connection has gone and the dialog is closing.
bool TConnEditDlg::Follow() {
  if (FItemId <= 0) return true;
  const int before = FItemId;
  if (!FindConnection()) {
    // Marked unchanged before closing, or closeEvent would offer to save edits to a connection
    // that no longer exists.
    SetChanged(false);
    close();
    return false;
  }
  if (FItemId != before) {
    // Replaces just the number: in "ITEM 12: FIN PLATE CONNECTION" the text from the colon on is
    // kept.
    const QString title = windowTitle();
    const int colon = title.indexOf(':');
    setWindowTitle("ITEM " + QString::number(FItemId) + (colon < 0 ? QString() : title.mid(colon)));
  }
  return true;
}

// Writes the boxes into the record, which it looks up afresh first. Sizes, grades and members are
// written if touched; the location, load, notes and tick boxes are written regardless. Returns
// false if the connection is gone.
bool TConnEditDlg::Scatter() {
  // A Cut or Move since the editor opened may have renumbered or freed the connection.
  if (!FindConnection()) {
    if (FItemId > 0)
      ShowErrorBox("Connection edit error", "The connection being edited is no longer in the project");
    SetChanged(false);
    return false;
  }
  // Reading half-typed texts comes first because it can change a box's value, and so mark it
  // touched, before the tests below look.
  try {
    // What is being typed in a field counts, as if it were finished.
    for (QSpinBox* s : findChildren<QSpinBox*>()) s->interpretText();
    TConnData& D = *Data;
    D.ReactNo = rbR2->isChecked() ? 2 : 1;
    D.ConnTo = rbBeamWeb->isChecked() ? cnBeamWeb : rbStnFlange->isChecked() ? cnStnFlange : cnStnWeb;
    // What the connection is made to, kept as a file gave it, stays until chosen.
    if (Touched(rbBeamWeb) || Touched(rbStnFlange) || Touched(rbStnWeb)) D.Unread.Forget("ConnectsTo");
    // A member left alone stays as held: one whose item was removed is listed
    // no more, and stays refused until another is chosen.
    if (Touched(lbSupported)) {
      // Choosing a beam settles the number, section and grade together, so the texts held for all
      // three are dropped.
      D.Unread.Forget("SupportedBeamNo");
      D.Unread.Forget("SupportedBeam");
      D.Unread.Forget("SupportedBeamGrade");
      // For a listed beam the number is enough. With 0 the section name from row 0 is stored as
      // well.
      D.BeamNo = ListItemId(lbSupported);
      if (D.BeamNo == 0 && lbSupported->item(0))
        D.SupportedSecName = CompactSecName(lbSupported->item(0)->text().toStdString());
    }
    if (Touched(lbSupport)) {
      D.Unread.Forget("SupportNo");
      D.Unread.Forget("SupportSection");
      D.Unread.Forget("SupportSectionGrade");
      D.SupportNo = ListItemId(lbSupport);
      if (D.SupportNo == 0 && lbSupport->item(0))
        D.SupportSecName = CompactSecName(lbSupport->item(0)->text().toStdString());
    }
    // An upward load keeps its sign: the connection is checked on its magnitude and says it is upward.
    // A text that is no force is kept as typed and refuses the connection, never read as nought.
    const std::string typed = Trim(aeUserLoad->text().toStdString());
    // An empty box counts as a load of 0 and is not an error. Other text must read as a force
    // within the limit in either direction.
    double load = 0;
    const bool read = typed.empty() || (TryEvaluateQuantity(typed, TQuantity::Force, load) &&
                                        std::fabs(load) <= MaxConnectionLoad);
    // A refused text stores a load of 0 together with the text itself. The text being there is
    // what tells a refused load from a real 0.
    D.ConnLoad = read ? static_cast<float>(load) : 0;
    D.ConnLoadUnread = read ? "" : typed;
    if (!typed.empty()) D.Unread.Forget("ConnLoad");
    // A grade kept from a file that is none of the boxes' stays until its box is chosen.
    if (Touched(coUserSec1Grade) && !ShowsKept(coUserSec1Grade)) {
      D.SupportedSecGrade = SteelGradeCode(coUserSec1Grade->currentText().toStdString());
      D.SupportedSecGradeUnread.clear();
    }
    if (Touched(coUserSec2Grade) && !ShowsKept(coUserSec2Grade)) {
      D.SupportSecGrade = SteelGradeCode(coUserSec2Grade->currentText().toStdString());
      D.SupportSecGradeUnread.clear();
    }
    D.Location = edLocation->text().toStdString();
    D.ShowLocOnDwg = cbShowLocOnDwg->isChecked();
    // A size left alone keeps what the record holds, which its box may not
    // offer or reach (a 65 leg, M0, a length above the box's range), and a
    // file's text that was refused stays refused; one given is the user's.
    auto spin = [this, &D](QSpinBox* Box, auto& Field, const char* Name) {
      // Name is the key under which a refused text is held. It is forgotten once the user gives a
      // value, together with the write to the field.
      if (!Touched(Box)) return;
      Field = static_cast<std::remove_reference_t<decltype(Field)>>(Box->value());
      D.Unread.Forget(Name);
    };
    // The same rule for list boxes. It answers whether the caller should read the box, so a kept
    // item returns false and the field is not written.
    auto offered = [this, &D](QComboBox* Box, const char* Name) {
      if (!Touched(Box) || ShowsKept(Box)) return false;
      D.Unread.Forget(Name);
      return true;
    };
    if (D.What == WebCleat) {
      spin(aseCleatLen, D.PlateLen, "PlateCleatLen");
      // The text up to the first space is the leg: "80 x 80" stores 80.
      if (offered(coAngleSize, "PlateWidth"))
        D.PlateWid = coAngleSize->currentText().split(' ').value(0).toInt();
      if (offered(coAngleThk, "PlateCleatThk")) D.PlateThk = coAngleThk->currentText().toInt();
    } else if (D.What == EndPlate) {
      spin(aseEndPlateLen, D.PlateLen, "PlateCleatLen");
      spin(aseEndPlateThk, D.PlateThk, "PlateCleatThk");
      spin(aseEndPlateWid, D.PlateWid, "PlateWidth");
      spin(aseEndPlateWeldSize, D.WeldSize, "WeldSize");
    } else {
      spin(aseFinPlateLen, D.PlateLen, "PlateCleatLen");
      spin(aseFinPlateThk, D.PlateThk, "PlateCleatThk");
      spin(aseFinPlateWid, D.PlateWid, "PlateWidth");
      spin(aseFinPlateWeldSize, D.WeldSize, "WeldSize");
    }
    spin(aseTopCl, D.TopCl, "TopBmTopConn");
    spin(aseNDT, D.NDT, "NotchDepthTop");
    spin(aseNDB, D.NDB, "NotchDepthBottom");
    spin(aseNotchLen, D.NL, "NotchLength");
    spin(aseBoltNo, D.Bolt.No, "Bolts");
    spin(aseBoltPitch, D.Bolt.Pitch, "BoltPitch");
    // The text after the M is the diameter: "M20" stores 20.
    if (offered(coBoltDiam, "BoltDiam"))
      D.Bolt.Diam = static_cast<std::uint16_t>(coBoltDiam->currentText().mid(1).toInt());
    spin(aseBoltOffset, D.Offset, "BoltOffset");
    spin(aseEndCl, D.EndCl, "EndClearance");
    // The notes are replaced as a whole. Empty text is tested for because splitting it would give
    // one blank line and turn no notes into a note.
    D.Notes.Clear();
    if (!memNotes->toPlainText().isEmpty())
      for (const QString& l : memNotes->toPlainText().split('\n')) D.Notes.Add(l.toStdString());
    D.ShowDetails = cbShowDetails->isChecked();
    // With no button checked the number is -1, which is taken as 0, the "No" button.
    D.PrintOp = static_cast<TConnPrintOp>(std::max(0, rgPrintOp->checkedId()));
    if (Touched(acoBoltGrade) && !ShowsKept(acoBoltGrade)) {
      D.Bolt.Grade = acoBoltGrade->currentText() == "10.9" ? bg109 : bg88;
      D.BoltGradeUnread.clear();
    }
    SetChanged(false);
    PostToMainForm(WM_APP_PRJMGRUPDATE);
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("Scatter error: ") + e.what());
  }
  return true;
}

// Stops if nothing could be stored. Otherwise the record is read back, so the boxes show what it
// now holds and the touched boxes are forgotten, and the next Apply starts clean.
void TConnEditDlg::Apply() {
  if (!ApplyItemEdits(this, FItemId, [this] { return Scatter(); })) return;
  Gather();
  RedrawPreview();
  PostToMainForm(WM_APP_PRJMGRUPDATE);
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

void TConnEditDlg::UpdateDataLabels() {
  try {
    lLocation2->setText("Location: " + edLocation->text());
    lReaction2->setText(LoadLabel(aeUserLoad->text()));
    // Works from the boxes rather than the record, so the labels follow choices not yet applied.
    const int sid = ListItemId(lbSupported);
    TBaseStlSection* s =
        sid > 0 ? FetchStlSection(sid)
                : FindSectionByName(lbSupported->item(0) ? lbSupported->item(0)->text().toStdString() : "");
    int a = 0, m = 0, b = 0;
    if (s) {
      lSupportedName->setText(QString::fromStdString("Supported beam [" + I(sid) + "]: " + s->LongName() +
                                                     "  (web thickness = " + Fixed(1, s->WebT) +
                                                     "mm) connects"));
      // The notch depth from the supported beam, rounded up to a whole even number: 22.4 becomes
      // 23, then 24.
      a = static_cast<int>(std::ceil(s->FlangeRad()));
      if (a % 2 != 0) ++a;
      m = static_cast<int>(std::trunc(s->DBF));
    } else {
      lSupportedName->clear();
    }
    const int pid = ListItemId(lbSupport);
    TBaseStlSection* p =
        pid > 0 ? FetchStlSection(pid)
                : FindSectionByName(lbSupport->item(0) ? lbSupport->item(0)->text().toStdString() : "");
    const bool flange = rbStnFlange->isChecked();
    if (p) {
      lSupportName->setText(QString::fromStdString(
          std::string("to ") + (flange ? "flange" : "web") + " of " +
          (rbBeamWeb->isChecked() ? "beam [" : "column [") + I(pid) + "]: " + p->LongName() + "  (" +
          (flange ? "flange thickness = " + Fixed(1, p->FlangeT) : "web thickness = " + Fixed(1, p->WebT)) +
          "mm)"));
      // Works out how far the supporting beam's root radius lets the notch be reduced. With a
      // radius of 10 and an end clearance of 4, c is 6 and the root is 8, so a FlangeRad of 25.5
      // gives 17.5, rounded up to 18. A clearance of the radius or more makes c 0 and takes off
      // the whole radius.
      const double r = p->RootRad, c = std::max(r - aseEndCl->value(), 0.0);
      b = static_cast<int>(std::ceil(p->FlangeRad() - std::sqrt(std::max(0.0, r * r - c * c))));
    } else {
      lSupportName->clear();
    }
    // The least depth shown moves the box, not the user: the depth held stays.
    const bool was = gathering_;
    // Raising the minimum can push the box's value up and send valueChanged, which would otherwise
    // pass for a user's edit.
    gathering_ = true;
    if (rbBeamWeb->isChecked()) {
      aseNDT->setMinimum(std::max(a, b));
      aseNDT->setToolTip(QString::fromStdString("Min required notch depth = " + I(std::max(a, b)) + "mm"));
      // The larger of the two depths is the least notch, while the longest plate changes by their
      // difference. With a at 24, b at 18 and a depth of 200 it becomes 206.
      m = m + a - b;
    } else {
      // A column needs no notch, so a minimum left from a beam web is lifted.
      aseNDT->setMinimum(0);
      aseNDT->setToolTip("");
    }
    gathering_ = was;
    lMaxCleat->setText(QString::fromStdString("Maximum cleat/plate length = " + I(m) + "mm"));
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("UpdateDataLabels error: ") + e.what());
  }
}

// Draws the stored connection by its number, not the boxes, so edits show only after Apply, as the
// hint under the picture says. The picture is at least 200 by 120.
void TConnEditDlg::RedrawPreview() {
  const int w = std::max(200, imgConn->width()), h = std::max(120, imgConn->height());
  preview_ = QImage(w, h, QImage::Format_RGB32);
  preview_.fill(QColor(255, 251, 240));
  QPainter p(&preview_);
  platform::QtCanvas c(&preview_);
  c.SetPainter(&p);
  DwgLabelBackColour = platform::clWhite;
  ConnDraw(FItemId, 0, 0, w, h, c);
  p.end();
  imgConn->setPixmap(QPixmap::fromImage(preview_));
}

void TConnEditDlg::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // Until a connection is bound there is nothing to draw.
  if (FItemId > 0) RedrawPreview();
}

bool TConnEditDlg::eventFilter(QObject* Watched, QEvent* E) {
  // The Details page is laid out only when first shown: the preview is drawn
  // again at the size it is given then, and at every size after.
  if (Watched == imgConn && (E->type() == QEvent::Resize || E->type() == QEvent::Show) && FItemId > 0)
    RedrawPreview();
  // The filter just watches; the event goes on to the label as usual.
  return QDialog::eventFilter(Watched, E);
}

// Cancel keeps the dialog open with its edits. Yes stores them, No drops them, and both go on to
// save the window's place and close.
void TConnEditDlg::closeEvent(QCloseEvent* E) {
  try {
    if (FChanged && FItemId > 0) {
      const int r = ConfirmChanges("Item " + I(FItemId), "Connection data has changed", HelpTopic());
      if (r == platform::mrCancel) {
        E->ignore();
        return;
      }
      if (r == platform::mrYes) StoreItemEdits(FItemId, [this] { return Scatter(); });
      // Cleared for No as well, so that a further close does not ask again.
      SetChanged(false);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("FormCloseQuery error: ") + e.what());
  }
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgConnEditLeft, kept.Left);
  SetSettingInt(cfgConnEditTop, kept.Top);
  SetSettingInt(cfgConnEditHeight, height());
  // Posted rather than sent, so it is dealt with after this handler has returned.
  PostToMainForm(WM_APP_EDITORCLOSED);
  E->accept();
  // The dialog is still inside its own event handler, so it cannot be deleted at once. The
  // destructor clears the editor pointer when the deletion comes.
  deleteLater();
}

TConnEditDlg* ConnEditor() { return editor; }

// Opens the dialog for a connection, or points the open one at it. Another kind of editor that is
// open is dealt with first, and if that does not work out nothing here is changed.
void EditConn(int ItemId) {
  try {
    if (!SettleOpenEditor({WM_APP_FINDBEAMEDITOR, WM_APP_FINDSTEELCHECK, WM_APP_FINDSTANCHEDITOR,
                           WM_APP_FINDTEXTEDITOR, WM_APP_FINDEPSPLICEEDITOR, WM_APP_FINDFPSPLICEEDITOR}))
      return;
    SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(ItemId), 0);
    if (!editor) {
      editor = new TConnEditDlg;
      // Shown before SetItemId, so that Gather finds the dialog visible and draws the preview.
      editor->show();
    }
    editor->SetItemId(ItemId);
    // If the record was not found SetItemId has closed the dialog, but its deletion waits for the
    // event loop, so the pointer still holds here.
    editor->raise();
  } catch (const std::exception& e) {
    ShowErrorBox("Connection edit error", std::string("EditConn error: ") + e.what());
  }
}
