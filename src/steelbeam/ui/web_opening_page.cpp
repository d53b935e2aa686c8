/*
 * Builds the web openings page of the beam editor and moves one opening at a time between its
 * controls and the record the main window hands out. Every request goes to the main window as a
 * message carrying itemId_; HoleGather fills the controls through HoleData and HoleScatter writes
 * them back through the same pointer. The list operations save the shown opening first, then send
 * their message, refill the list, set the row and gather again. While loading_ is set, changes
 * made by the code do not mark the page as edited. The anonymous namespace holds the layout
 * helpers and the painted sketch.
 */
#include "steelbeam/ui/web_opening_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "beam/beam.h"
#include "beam/ui/beam_editor_notes.h"
#include "beam/ui/dimension_arrow.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/ui/given_sizes.h"
#include "sections/steel_section.h"
#include "steelbeam/web_opening.h"

namespace {

// Caller tags of the project-changed notices.
constexpr platform::WPARAM kTagDelete = 4906;
constexpr platform::WPARAM kTagMoveUp = 4924;
constexpr platform::WPARAM kTagMoveDown = 4887;
constexpr platform::WPARAM kTagCommit = 1464;

// Button ids are the positions in Texts, so checkedId() can be used directly as a choice number
// and the order of the texts matters to HoleGather and HoleScatter. Adding a button to Box
// reparents it to the group box that owns the layout; UpdateHoleButtons relies on this to reach
// the Shape box.
QButtonGroup* Radios(QWidget* Owner, QBoxLayout* Box, const QStringList& Texts) {
  auto* g = new QButtonGroup(Owner);
  for (int i = 0; i < Texts.size(); ++i) {
    auto* r = new QRadioButton(Texts[i], Owner);
    g->addButton(r, i);
    Box->addWidget(r);
  }
  // One button is checked from the start, so checkedId() is not -1 before the first gather. Texts
  // must not be empty.
  g->button(0)->setChecked(true);
  return g;
}

// Box is an output: it receives the layout already installed on the new group box, ready for
// Radios to fill.
QGroupBox* Group(QWidget* Owner, const char* Title, QBoxLayout*& Box, bool Vertical = false) {
  auto* g = new QGroupBox(Title, Owner);
  Box = Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : new QHBoxLayout(g);
  return g;
}

std::string Q2S(const QString& s) { return s.toStdString(); }

// Sketch geometry in pixels: the beam's end at the left, the opening a
// little in, its height H that of the height arrow.
constexpr int kBeamLeft = 8;
constexpr int kBeamTop = 8;
constexpr int kFlange = 6;
// With the values here the opening starts at x = 88, y = 42. LaySketch and paintEvent both build
// on these constants, so a change moves the drawing and the arrows together.
constexpr int kOpeningTop = kBeamTop + 34;
constexpr int kOpeningLeft = kBeamLeft + 80;
constexpr int kH = 60;
constexpr int kWeb = 22;  // web left below the opening
constexpr int kBoxWidth = 72;
constexpr int kSketchWidth = 320;
constexpr int kSketchHeight = 186;

// The beam's end with the opening drawn in its web: a rectangle 3H/2 wide,
// a circle H across, or two circles H across overlapping by half with the
// rectangle between their centres.
class TOpeningSketch : public QWidget {
public:
  explicit TOpeningSketch(QWidget* Parent) : QWidget(Parent) {
    setObjectName("OpeningSketch");
    // The size is fixed because LaySketch places the child arrows and boxes at absolute pixels,
    // with no layout to move them.
    setFixedSize(kSketchWidth, kSketchHeight);
  }
  // Only stores the shape number, which is the id of the Shape button, and asks for a repaint; the
  // drawing is done later in paintEvent.
  void SetOpening(int Shape, const QRect& R) {
    shape_ = Shape;
    opening_ = R;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int right = width() - 4;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. For the opening at y =
    // 42 and 60 high: 101 + 1 + 22 + 6 = 130, the first row below the beam.
    const int bottom = opening_.bottom() + 1 + kWeb + kFlange;
    const QColor steel(150, 158, 172), web(206, 211, 222);
    // The web is filled over the full depth and the flanges are painted over it, so the order
    // counts. The two corner points are inclusive, hence bottom - 1.
    p.fillRect(QRect(QPoint(kBeamLeft, kBeamTop), QPoint(right, bottom - 1)), web);
    p.fillRect(kBeamLeft, kBeamTop, right - kBeamLeft + 1, kFlange, steel);
    p.fillRect(kBeamLeft, bottom - kFlange, right - kBeamLeft + 1, kFlange, steel);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(kBeamLeft, kBeamTop, kBeamLeft, bottom - 1);
    const QRect& r = opening_;
    const int H = r.height();
    QPainterPath path;
    switch (shape_) {
      case 1:
        path.addEllipse(QRectF(r.left(), r.top(), H, H));
        break;
      case 2:
        path.addEllipse(QRectF(r.left(), r.top(), H, H));
        // For a 90 by 60 opening at x = 88 the circles span 88 to 148 and 118 to 178, so their
        // centres lie at 118 and 148. The rectangle added next is 30 wide and joins exactly those
        // centres.
        path.addEllipse(QRectF(r.right() + 1 - H, r.top(), H, H));
        path.addRect(QRectF(r.left() + H / 2.0, r.top(), r.width() - H, H));
        // Merges the three overlapping parts into one outline. Without it the inner arcs would be
        // drawn, and the default odd-even fill would leave gaps where the parts overlap.
        path = path.simplified();
        break;
      default:
        path.addRect(QRectF(r));
        break;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }

private:
  int shape_ = 0;
  QRect opening_;
};

}  // namespace

// Creates the controls, then the connections, then the watches. LaySketch and UpdateHoleButtons
// come last because they use the shape buttons, the arrows and noteControls_; with the list still
// empty, the latter disables the inputs of an opening.
TWebOpeningPage::TWebOpeningPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("TabSheetOpenings");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  lbHoleList = new QListWidget(this);
  lbHoleList->setObjectName("lbHoleList");
  lbHoleList->setToolTip("Click on 'Add' to add openings to list");
  left->addWidget(lbHoleList, 1);
  auto* buttons = new QGridLayout;
  btAdd = new QPushButton("Add", this);
  btDelete = new QPushButton("Delete", this);
  btUp = new QPushButton("Move Up", this);
  btDown = new QPushButton("Move Down", this);
  buttons->addWidget(btAdd, 0, 0);
  buttons->addWidget(btDelete, 0, 1);
  buttons->addWidget(btUp, 1, 0);
  buttons->addWidget(btDown, 1, 1);
  left->addLayout(buttons);
  cbOpenPrintNotes = new QCheckBox(" Print explanatory notes first", this);
  left->addWidget(cbOpenPrintNotes);
  top->addLayout(left, 2);

  auto* right = new QVBoxLayout;
  lHoleSecName = new QLabel(this);
  lHoleSecName->setTextFormat(Qt::PlainText);  // a section name as the project gives it
  lHoleSecDims = new QLabel(this);
  right->addWidget(lHoleSecName);
  right->addWidget(lHoleSecDims);
  QBoxLayout* box = nullptr;
  QGroupBox* shape = Group(this, "Shape", box, true);
  rgOpenShape = Radios(this, box, {"Rectangle", "Circle", "Elongated"});
  box->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("To edge (m.)", this), 0, 0);
  enHoleX1 = new QDoubleSpinBox(this);
  enHoleX1->setRange(0, 99.99);
  enHoleX1->setDecimals(2);
  enHoleX1->setSingleStep(0.05);
  grid->addWidget(enHoleX1, 0, 1);
  grid->addWidget(new QLabel("Top of beam to top of opening (mm):", this), 1, 0);
  edHoleVPos = new QLineEdit(this);
  edHoleVPos->setMaxLength(12);
  // Wide enough for the centred position the check writes back, "= (127)".
  edHoleVPos->setMaximumWidth(edHoleVPos->fontMetrics().horizontalAdvance("= (0000)") + 16);
  grid->addWidget(edHoleVPos, 1, 1);
  grid->addWidget(new QLabel("(= centered)", this), 1, 2);
  cbHoleConstruction = new QCheckBox(" Construction stage analysis", this);
  cbHoleConstruction->setObjectName("cbHoleConstruction");
  cbHoleConstruction->setToolTip(
      "A long opening in high shear is accepted only in a construction stage analysis; otherwise it fails");
  grid->addWidget(cbHoleConstruction, 2, 0, 1, 3);
  grid->setColumnStretch(3, 1);
  right->addLayout(grid);

  // The width and height boxes sit on the sketch, by their arrows.
  sketch_ = new TOpeningSketch(this);
  // The arrows, like the width and height boxes, are children of the sketch, so their bounds are
  // in the sketch's own pixels.
  arrOpenXpos = new TKqArrow(sketch_);
  arrOpenXpos->setObjectName("arrOpenXpos");
  arrOpenWidth = new TKqArrow(sketch_);
  arrOpenWidth->setObjectName("arrOpenWidth");
  arrOpenHt = new TKqArrow(sketch_);
  arrOpenHt->setObjectName("arrOpenHt");
  arrOpenHt->SetAngle(90);
  arrVpos = new TKqArrow(sketch_);
  arrVpos->setObjectName("arrVpos");
  arrVpos->SetAngle(90);
  lHoleWidth = new QLabel("Width (mm)", sketch_);
  lHoleWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  aseHoleWidth = new QSpinBox(sketch_);
  aseHoleWidth->setObjectName("aseHoleWidth");
  aseHoleWidth->setRange(0, 9999);
  aseHoleWidth->setSingleStep(10);
  lOpenHt = new QLabel("Ht (mm)", sketch_);
  aseOpenHt = new QSpinBox(sketch_);
  aseOpenHt->setObjectName("aseOpenHt");
  aseOpenHt->setRange(0, 9999);
  aseOpenHt->setSingleStep(5);
  auto* shapeRow = new QHBoxLayout;
  shapeRow->addWidget(shape);
  shapeRow->addWidget(sketch_);
  shapeRow->addStretch();
  right->addLayout(shapeRow);

  QBoxLayout* stiff = nullptr;
  gbStiffeners = Group(this, "Stiffeners", stiff, true);
  QBoxLayout* b2 = nullptr;
  stiff->addWidget(Group(this, "Dimensions", b2));
  rgHoleStiffSizing = Radios(this, b2, {"Auto", "As below"});
  QBoxLayout* b3 = nullptr;
  QGroupBox* thk = Group(this, "Thickness", b3);
  stiff->addWidget(thk);
  rgHoleStiffThk = Radios(this, b3, {" 6mm", " 8mm", " 10mm", " 12mm"});
  QBoxLayout* b4 = nullptr;
  QGroupBox* weld = Group(this, "Weld size", b4);
  stiff->addWidget(weld);
  rgHoleWeldSize = Radios(this, b4, {" 5mm", " 6mm", " 8mm"});
  QBoxLayout* b5 = nullptr;
  QGroupBox* num = Group(this, "Number", b5);
  stiff->addWidget(num);
  rgHoleStiffCt = Radios(this, b5, {"0", "1", "2"});
  auto* wrow = new QHBoxLayout;
  auto* wl = new QLabel("Width mm.", this);
  wrow->addWidget(wl);
  aseHoleDefStiffWid = new QSpinBox(this);
  aseHoleDefStiffWid->setRange(0, 100);
  aseHoleDefStiffWid->setSingleStep(10);
  wrow->addWidget(aseHoleDefStiffWid);
  stiff->addLayout(wrow);
  wrow->addStretch();
  left->addWidget(gbStiffeners);
  // The "Dimensions" group is left out on purpose of use: it holds the Auto / As below choice and
  // must stay usable while Auto disables the rest.
  stiffControls_ = {thk, weld, num, wl, aseHoleDefStiffWid};
  memOpenNotes = new QPlainTextEdit(this);
  memOpenNotes->setObjectName("memOpenNotes");
  memOpenNotes->setToolTip("Notes relating to this calculation");
  memOpenNotes->setMinimumHeight(48);
  // Mouse events of a text edit arrive at its viewport, so the filter for the double click has to
  // sit there and not on the edit itself.
  memOpenNotes->viewport()->installEventFilter(this);
  right->addWidget(memOpenNotes, 1);
  // The caption is passed as a function because the item number and the current row change after
  // the page is built.
  QHBoxLayout* notes = MakeNoteControls(this, memOpenNotes, 1, [this] { return NotesCaption(); });
  for (int i = 0; i < notes->count(); ++i)
    if (QWidget* w = notes->itemAt(i)->widget()) {
      if (qobject_cast<QComboBox*>(w)) w->setObjectName("acoOpenStdNotes");
      // The enabled state must be recorded before UpdateHoleButtons first runs: that call disables
      // the controls while no opening is selected, and they would then be remembered as unusable
      // for good.
      noteControls_.append({w, w->isEnabled()});
    }
  right->addLayout(notes);
  top->addLayout(right, 3);

  connect(btAdd, &QPushButton::clicked, this, [this] { AddOpening(); });
  connect(btDelete, &QPushButton::clicked, this, [this] { DeleteOpening(); });
  connect(btUp, &QPushButton::clicked, this, [this] { MoveUp(); });
  connect(btDown, &QPushButton::clicked, this, [this] { MoveDown(); });
  // itemClicked comes from the user's click and not from setCurrentRow, so refilling the list and
  // setting its row does not lead back into SelectOpening.
  connect(lbHoleList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* I) { SelectOpening(lbHoleList->row(I)); });
  // idClicked is not emitted by setChecked, so no loading_ test is needed here. For the same
  // reason HoleGather has to call ShapeChanged and SizingChanged itself.
  connect(rgOpenShape, &QButtonGroup::idClicked, this, [this] {
    ShapeChanged();
    MarkChanged();
  });
  connect(rgHoleStiffSizing, &QButtonGroup::idClicked, this, [this] {
    SizingChanged();
    MarkChanged();
  });
  connect(aseHoleWidth, &QSpinBox::valueChanged, this, [this](int v) {
    // A circle's height is its diameter.
    if (rgOpenShape->checkedId() == 1) aseOpenHt->setValue(v);
    if (!loading_) MarkChanged();
  });
  // Shared by signals such as valueChanged, toggled and textChanged, which also fire when the code
  // sets a value. Without the loading_ test, showing an opening would mark the page as edited.
  auto mark = [this] {
    if (!loading_) MarkChanged();
  };
  connect(enHoleX1, &QDoubleSpinBox::valueChanged, this, mark);
  connect(aseOpenHt, &QSpinBox::valueChanged, this, mark);
  connect(edHoleVPos, &QLineEdit::textEdited, this, mark);
  connect(aseHoleDefStiffWid, &QSpinBox::valueChanged, this, mark);
  connect(memOpenNotes, &QPlainTextEdit::textChanged, this, mark);
  connect(cbOpenPrintNotes, &QCheckBox::toggled, this, mark);
  connect(cbHoleConstruction, &QCheckBox::toggled, this, mark);
  for (QButtonGroup* g : {rgHoleStiffThk, rgHoleWeldSize, rgHoleStiffCt})
    connect(g, &QButtonGroup::idClicked, this, mark);
  given_ = new TGivenSizes(this);
  // The buttons of a group are registered under one name, since together they give one field of
  // the opening.
  for (QAbstractButton* b : rgOpenShape->buttons()) given_->Watch(b, "Shape");
  given_->Watch(enHoleX1, "StartPos");
  given_->Watch(aseHoleWidth, "Length");
  given_->Watch(aseOpenHt, "Depth");
  given_->Watch(cbHoleConstruction, "Construction");
  for (QAbstractButton* b : rgHoleStiffSizing->buttons()) given_->Watch(b, "AutoStiff");
  for (QAbstractButton* b : rgHoleStiffThk->buttons()) given_->Watch(b, "StiffThk");
  for (QAbstractButton* b : rgHoleWeldSize->buttons()) given_->Watch(b, "WeldSize");
  for (QAbstractButton* b : rgHoleStiffCt->buttons()) given_->Watch(b, "DefStiffCt");
  given_->Watch(aseHoleDefStiffWid, "StiffWid");
  LaySketch();
  UpdateHoleButtons();
}

// The main window fills the local list through the reference passed in the message. Clearing the
// list also drops the current row, so callers must read the row beforehand if they need it, and
// set one afterwards.
void TWebOpeningPage::RefillList() {
  platform::TStringList ts;
  SendToMainForm(WM_APP_GETOPENINGLIST, static_cast<platform::WPARAM>(itemId_), RefToParam(&ts));
  const QSignalBlocker block(lbHoleList);
  lbHoleList->clear();
  for (const std::string& l : ts.Lines()) lbHoleList->addItem(QString::fromStdString(l));
}

// HoleGather compares these pointers to recognise an opening and HoleScatter writes through them,
// so the page depends on a record keeping its address while the openings are sorted.
THolePosData* TWebOpeningPage::OpeningData(int Index) const {
  return ParamToRef<THolePosData>(
      SendToMainForm(WM_APP_GETOPENINGDATA, static_cast<platform::WPARAM>(itemId_), Index));
}

// Refills the list, picks the opening to show and loads its controls. The row is chosen by record
// when Want or HoleData is given; with both null the current row is kept, or row 0 if it no longer
// exists. Callers that set HoleData to null first are therefore choosing by row.
void TWebOpeningPage::HoleGather(const THolePosData* Want) {
  loading_ = true;
  given_->SetQuiet(true);
  try {
    const int keep = lbHoleList->currentRow();
    // The sheet sorts the openings by position, so the opening shown is
    // found again by its record, not by its old place in the list.
    if (!Want) Want = HoleData;
    RefillList();
    // Cleared before the search, so that with an empty list no record is left for HoleScatter to
    // write to.
    HoleData = nullptr;
    if (lbHoleList->count() > 0) {
      int row = keep >= 0 && keep < lbHoleList->count() ? keep : 0;
      for (int i = 0; Want && i < lbHoleList->count(); ++i)
        if (OpeningData(i) == Want) row = i;
      lbHoleList->setCurrentRow(row);
      HoleData = OpeningData(row);
    }
    if (HoleData) {
      const THolePosData& d = *HoleData;
      // Uses the enum value as the button id, so the values must run rectangle, circle, elongated
      // from 0, the order in which HoleScatter maps them back.
      rgOpenShape->button(static_cast<int>(d.Shape))->setChecked(true);
      enHoleX1->setValue(d.x1);
      // With the circle already checked, a new width is copied into the height box by the width
      // handler. The stored height then overwrites it, and ShapeChanged below makes the two equal
      // again.
      aseHoleWidth->setValue(d.Len);
      aseOpenHt->setValue(d.Ht);
      edHoleVPos->setText(QString::fromStdString(d.VPosXP));
      cbHoleConstruction->setChecked(d.ConstructionStage);
      rgHoleStiffSizing->button(d.UseDefStiffDims ? 1 : 0)->setChecked(true);
      // Thickness to button: 6 gives 0, 10 gives 2, 12 gives 3, and 8 or a thickness not offered
      // gives 1. The table thk in HoleScatter is the reverse, so both must change with the button
      // texts.
      rgHoleStiffThk->button(d.DefStiffThk == 6    ? 0
                             : d.DefStiffThk == 10 ? 2
                             : d.DefStiffThk == 12 ? 3
                                                   : 1)
          ->setChecked(true);
      rgHoleWeldSize->button(d.DefStiffWeldSize == 5 ? 0 : d.DefStiffWeldSize == 8 ? 2 : 1)->setChecked(true);
      rgHoleStiffCt->button(std::clamp(d.DefStiffCount, 0, 2))->setChecked(true);
      aseHoleDefStiffWid->setValue(d.DefStiffWid);
      std::string notes;
      for (int i = 0; i < d.Notes.Count(); ++i) notes += (i ? "\n" : "") + d.Notes[i];
      memOpenNotes->setPlainText(QString::fromStdString(notes));
    }
    // This setting belongs to the beam item and not to one opening, so it is read even when the
    // list is empty.
    cbOpenPrintNotes->setChecked(
        SendToMainForm(WM_APP_GETOPENINGINTRONOTES, static_cast<platform::WPARAM>(itemId_)) != 0);
    ShapeChanged();
    SizingChanged();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("HoleGather error: ") + e.what());
  }
  // Placed after the catch so that a failed load also ends the quiet state. The reset starts the
  // record of edited fields afresh for the opening now shown.
  given_->SetQuiet(false);
  given_->Reset();
  loading_ = false;
  SetChanged(false);
  UpdateHoleButtons();
}

// Writes the controls into HoleData, if a row is current and a record is held, and then sends the
// intro notes setting in either case. It does not tell the main window that the item changed;
// callers such as CommitShown and MoveUp do that.
void TWebOpeningPage::HoleScatter() {
  try {
    if (lbHoleList->currentRow() >= 0 && HoleData) {
      THolePosData& d = *HoleData;
      const int shape = rgOpenShape->checkedId();
      d.Shape = shape == 1 ? hsCircle : shape == 2 ? hsElongated : hsRect;
      d.x1 = static_cast<float>(enHoleX1->value());
      d.Len = aseHoleWidth->value();
      d.Ht = aseOpenHt->value();
      d.VPosXP = Q2S(edHoleVPos->text());
      d.ConstructionStage = cbHoleConstruction->isChecked();
      d.UseDefStiffDims = rgHoleStiffSizing->checkedId() == 1;
      static const int thk[] = {6, 8, 10, 12};
      d.DefStiffThk = thk[std::clamp(rgHoleStiffThk->checkedId(), 0, 3)];
      d.DefStiffCount = std::max(0, rgHoleStiffCt->checkedId());
      d.DefStiffWid = aseHoleDefStiffWid->value();
      static const int weld[] = {5, 6, 8};
      d.DefStiffWeldSize = weld[std::clamp(rgHoleWeldSize->checkedId(), 0, 2)];
      // given_ knows the fields edited since the last HoleGather, so this must run before the next
      // gather resets it.
      given_->ForgetIn(d.Unread);
      d.Notes.Clear();
      const QString text = memOpenNotes->toPlainText();
      // Splitting an empty text would give one empty line, so empty notes are stored as no lines
      // at all. Blank lines inside the text are kept.
      if (!text.isEmpty())
        for (const QString& l : text.split('\n')) d.Notes.Add(Q2S(l));
    }
    SendToMainForm(WM_APP_SETOPENINGINTRONOTES, static_cast<platform::WPARAM>(itemId_),
                   cbOpenPrintNotes->isChecked() ? 1 : 0);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("HoleScatter error: ") + e.what());
  }
  SetChanged(false);
}

void TWebOpeningPage::Gather(TBeam& Beam) {
  // A record of another beam must not be looked for here. For the same beam the old pointer is
  // kept so that HoleGather can find the opening again; there it is only compared, not read, until
  // a new one is fetched.
  if (Beam.Id() != itemId_) HoleData = nullptr;
  itemId_ = Beam.Id();
  ShowHoleSection();
  HoleGather();
}

void TWebOpeningPage::Scatter(TBeam& Beam) {
  itemId_ = Beam.Id();
  HoleScatter();
}

// Does nothing without pending edits, so it can be called before any change of the opening shown.
// The edits are written to the record before the main window is told of them.
void TWebOpeningPage::CommitShown() {
  if (!Changed()) return;
  HoleScatter();
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(itemId_), 3);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagCommit);
}

void TWebOpeningPage::AddOpening() {
  // The pending edits must be saved now, because HoleGather below overwrites the controls.
  CommitShown();
  SendToMainForm(WM_APP_ADDOPENING, static_cast<platform::WPARAM>(itemId_));
  RefillList();
  // The last row is taken as the new opening: with two openings before, the count is 3 and row 2
  // is shown. HoleData is then cleared so that HoleGather keeps this row instead of returning to
  // the previous opening.
  lbHoleList->setCurrentRow(lbHoleList->count() - 1);
  HoleData = nullptr;
  HoleGather();
  // HoleGather clears the changed flag, so it is set after it. The new opening then counts as a
  // pending edit, and the next commit reports it to the main window.
  SetChanged(true);
}

void TWebOpeningPage::DeleteOpening() {
  const int i = lbHoleList->currentRow();
  if (i < 0) return;
  const std::string text = Q2S(lbHoleList->item(i)->text());
  if (WarningDlg("About to delete web opening\r" + text + ". CONTINUE",
                 platform::Buttons(platform::mbYes, platform::mbNo)) == platform::mrYes) {
    SendToMainForm(WM_APP_DELETEOPENING, static_cast<platform::WPARAM>(itemId_), i);
    RefillList();
    // The record is gone, so the pointer must be dropped before anything can write through it.
    HoleData = nullptr;
    SetChanged(false);  // the edits belonged to the opening deleted
    // The opening that moved into the gap is shown, or the new last one. Of four openings,
    // deleting row 1 shows row 1 again, while deleting row 3 shows min(3, 2) = 2.
    if (lbHoleList->count() > 0) lbHoleList->setCurrentRow(std::min(i, lbHoleList->count() - 1));
    // The sheet and the drawing must lose the opening now, not at the next Apply.
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(itemId_), 3);
    PostToMainForm(WM_APP_PROJECTCHANGED, kTagDelete);
    if (lbHoleList->count() > 0) HoleGather();
  }
  UpdateHoleButtons();
  // After a deletion the changed flag is already clear and this does nothing; when the user
  // declines, it saves the edits still pending.
  CommitShown();
}

void TWebOpeningPage::MoveUp() {
  const int i = lbHoleList->currentRow();
  if (i < 0) return;
  // Saves directly instead of through CommitShown, since the notices to the main window follow
  // below in any case.
  HoleScatter();
  SendToMainForm(WM_APP_MOVEOPENINGUP, static_cast<platform::WPARAM>(itemId_), i);
  RefillList();
  // The selection follows the opening to its new row; the first one stays at row 0.
  lbHoleList->setCurrentRow(i > 0 ? i - 1 : i);
  HoleData = nullptr;
  HoleGather();
  // The opening shown was saved and the order changed: the sheet follows now.
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(itemId_), 3);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagMoveUp);
  UpdateHoleButtons();
}

void TWebOpeningPage::MoveDown() {
  const int i = lbHoleList->currentRow();
  if (i < 0 || i + 1 >= lbHoleList->count()) return;
  HoleScatter();
  // Moving an opening down is done by moving the next one up. With A, B, C and A selected, B is
  // moved up, giving B, A, C, and A is now at i + 1. The test above guarantees that a next one
  // exists.
  SendToMainForm(WM_APP_MOVEOPENINGUP, static_cast<platform::WPARAM>(itemId_), i + 1);
  RefillList();
  lbHoleList->setCurrentRow(i + 1);
  HoleData = nullptr;
  HoleGather();
  // The opening shown was saved and the order changed: the sheet follows now.
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(itemId_), 3);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagMoveDown);
  UpdateHoleButtons();
}

void TWebOpeningPage::SelectOpening(int Index) {
  // The record is fetched before the commit, since saving may re-sort the openings and Index would
  // then mean another one. Example: openings at 1.0 and 2.0, the first edited to 3.0, then row 1
  // clicked. After sorting, the clicked opening is at row 0, and HoleGather finds it there by its
  // record.
  THolePosData* clicked = OpeningData(Index);
  // A click has already moved the list's current row, but HoleData still points to the opening
  // shown before, so the edits go to the right record.
  CommitShown();
  lbHoleList->setCurrentRow(Index);
  HoleGather(clicked);
  UpdateHoleButtons();
}

void TWebOpeningPage::EditNotes() {
  const TBeamEditorNotes& n = BeamEditorNotes();
  // The text editor is a replaceable function and may be unset. The notes box is disabled while no
  // opening is selected, and then there is nothing to edit.
  if (!n.EditText || !memOpenNotes->isEnabled()) return;
  std::string text = Q2S(memOpenNotes->toPlainText());
  // The text is put back only if the editor returns true. Setting it fires textChanged, which
  // marks the page as edited.
  if (n.EditText(this, NotesCaption(), text)) memOpenNotes->setPlainText(QString::fromStdString(text));
}

std::string TWebOpeningPage::NotesCaption() const {
  return "Item " + std::to_string(itemId_) + " beam web opening " +
         std::to_string(lbHoleList->currentRow() + 1) + " notes";
}

bool TWebOpeningPage::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == memOpenNotes->viewport() && E->type() == QEvent::MouseButtonDblClick) {
    EditNotes();
    // The double click is consumed, so the text edit does not also select a word.
    return true;
  }
  return TBeamEditorPage::eventFilter(Watched, E);
}

// Enables the inputs only while a row is current, so it must be called after the count or the row
// has changed. Down is also off on the last row: with three openings and row 2 selected, 2 < 2 is
// false.
void TWebOpeningPage::UpdateHoleButtons() {
  const int n = lbHoleList->count(), i = lbHoleList->currentRow();
  const bool sel = n > 0 && i >= 0;
  btDelete->setEnabled(n > 0);
  btUp->setEnabled(sel);
  btDown->setEnabled(sel && i < n - 1);
  enHoleX1->setEnabled(sel);
  aseHoleWidth->setEnabled(sel);
  edHoleVPos->setEnabled(sel);
  cbHoleConstruction->setEnabled(sel);
  gbStiffeners->setEnabled(sel);
  // The parent of a shape button is the Shape group box, which has no member of its own.
  rgOpenShape->button(0)->parentWidget()->setEnabled(sel);
  aseOpenHt->setEnabled(sel && rgOpenShape->checkedId() != 1);
  memOpenNotes->setEnabled(sel);
  // A control that was disabled when the page was built stays disabled, whatever is selected.
  for (const auto& [w, usable] : noteControls_) w->setEnabled(sel && usable);
}

void TWebOpeningPage::ShapeChanged() {
  const bool circle = rgOpenShape->checkedId() == 1;
  lOpenHt->setVisible(!circle);
  aseOpenHt->setVisible(!circle);
  aseOpenHt->setEnabled(!circle && lbHoleList->currentRow() >= 0);
  lHoleWidth->setText(circle ? "Dia. (mm)" : "Width (mm)");
  // The height box is hidden for a circle but still read by HoleScatter, so it must hold the
  // diameter.
  if (circle) aseOpenHt->setValue(aseHoleWidth->value());
  LaySketch();
}

// Places everything from the opening's corner (88, 42). A rectangle or elongated opening is 60
// high and 90 wide, a circle 60 by 60. The sketch has fixed proportions and does not follow the
// sizes entered.
void TWebOpeningPage::LaySketch() {
  const int shape = rgOpenShape->checkedId();
  const bool circle = shape == 1;
  // Everything follows the height arrow: the opening is H high and 3H/2
  // wide, or H across for a circle.
  arrOpenHt->setVisible(!circle);
  const int H = kH;
  const int W = circle ? H : H * 3 / 2;
  const int x = kOpeningLeft, y = kOpeningTop;
  arrOpenHt->SetBounds(x + W + 4, y, 20, H);
  arrVpos->SetBounds(x + W / 2 - 10, kBeamTop, 20, y - kBeamTop);
  arrOpenXpos->SetBounds(kBeamLeft, y + H / 2 - 7, x - kBeamLeft, 15);
  // Three pixels below the beam as paintEvent draws it: 42 + 60 + 22 + 6 + 3 = 133. The two sums
  // must be kept in step.
  const int below = y + H + kWeb + kFlange + 3;
  arrOpenWidth->SetBounds(x, below, W, 15);
  const int boxH = aseHoleWidth->sizeHint().height();
  // Centres the 72 pixel box under the opening: x = 88 + 9 = 97 for a width of 90, and 88 - 6 = 82
  // for a circle, where the box is wider than the opening.
  aseHoleWidth->setGeometry(x + (W - kBoxWidth) / 2, below + 16, kBoxWidth, boxH);
  lHoleWidth->setGeometry(0, below + 16, x + (W - kBoxWidth) / 2 - 4, boxH);
  lOpenHt->setGeometry(x + W + 28, y + H / 2 - boxH, kBoxWidth, boxH);
  aseOpenHt->setGeometry(x + W + 28, y + H / 2, kBoxWidth, boxH);
  // The cast holds because the constructor puts a TOpeningSketch in sketch_; the header can only
  // name it as a QWidget, as the class is local to this file.
  static_cast<TOpeningSketch*>(sketch_)->SetOpening(shape, QRect(x, y, W, H));
}

void TWebOpeningPage::SizingChanged() {
  const bool user = rgHoleStiffSizing->checkedId() == 1;
  // If gbStiffeners itself is disabled, Qt keeps these controls off until the group is enabled
  // again.
  for (QWidget* w : stiffControls_) w->setEnabled(user);
}

// Needs itemId_ to be set already, which is why Gather assigns it first. Without a steel section
// the labels are cleared and the tips keep their last text.
void TWebOpeningPage::ShowHoleSection() {
  const int pl = static_cast<int>(SendToMainForm(WM_APP_GETPLCOUNT, static_cast<platform::WPARAM>(itemId_)));
  const float L = SendToMainFormGetFloat(WM_APP_GETSPAN, static_cast<platform::WPARAM>(itemId_));
  auto* s = ParamToRef<TBaseStlSection>(
      SendToMainForm(WM_APP_GETSTEELSECTION, static_cast<platform::WPARAM>(itemId_)));
  if (!s) {
    lHoleSecName->clear();
    lHoleSecDims->clear();
    return;
  }
  const double D = s->Depth, d = s->DBF, t = s->WebT;
  auto f1 = [](double v) { return FloatToStrDP(1, false, v); };
  lHoleSecName->setText(QString::fromStdString("Section: " + s->LongName()));
  lHoleSecDims->setText(QString::fromStdString("D = " + f1(D) + "   d = " + f1(d) + "   t = " + f1(t)));
  // Two limits are given, 1.5 D and 2 D, cut to whole millimetres: D = 400 gives "Max 600/800mm".
  aseHoleWidth->setToolTip(
      QString::fromStdString("Max " + std::to_string(static_cast<int>(std::trunc(1.5 * D))) + "/" +
                             std::to_string(static_cast<int>(std::trunc(2 * D))) + "mm"));
  // With D = 400 and d = 350 the limits are min(350, 240) = 240 and min(300, 280) = 280.
  aseOpenHt->setToolTip(QString::fromStdString(
      "Max " + std::to_string(static_cast<int>(std::trunc(std::min(d, 0.6 * D)))) + "/" +
      std::to_string(static_cast<int>(std::trunc(std::min(d - 50, 0.7 * D)))) + "mm"));
  // The larger of 2 D and 100 L governs. The + 9 makes the later cut to tens round 100 L up: D =
  // 400 and L = 9.23 give 932 against 800, shown as 930.
  const double v = 2 * D >= 100 * L + 9 ? 2 * D : 100 * L + 9;
  std::string s1 = "Openings should be positioned\rat least " +
                   std::to_string(10 * static_cast<int>(std::trunc(v / 10))) + "mm from supports";
  // The distance to a point load is advised only if the beam has any. It is D rounded up to tens:
  // 403 gives 412, shown as 410.
  if (pl > 0)
    s1 +=
        "\rand " + std::to_string(10 * static_cast<int>(std::trunc((D + 9) / 10))) + "mm from any point load";
  // The '\r' in the text marks the line breaks: the tool tip gets real line breaks, the one-line
  // status tip gets spaces.
  enHoleX1->setToolTip(QString::fromStdString(ReplaceChar('\r', '\n', s1)));
  enHoleX1->setStatusTip(QString::fromStdString(ReplaceChar('\r', ' ', s1)));
}
