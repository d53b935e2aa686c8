/*
 * Builds and runs the editor page for a simple RC beam. Gather copies the beam's record into the
 * boxes and keeps a pointer to that record; Scatter writes the boxes back through the same
 * pointer, so a Gather must come first. While filling_ is set, the change handlers do not mark the
 * page as changed, and given_ is quiet so that filling a box does not count as the user's edit.
 * The picture is drawn from the record by item number, not from the boxes, so it lags behind the
 * inputs until they are applied.
 */
#include "timberrc/ui/rc_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "beam/beam.h"
#include "beam/ui/beam_editor_notes.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/ui/given_sizes.h"
#include "platform/ui/qt_canvas.h"
#include "timberrc/rc_beam_part.h"
#include "timberrc/rc_drawing.h"

namespace {

const QStringList BarDiams = {"6", "8", "10", "12", "14", "16", "18", "20", "25"};
const QStringList TensDiams = {"6", "8", "10", "12", "14", "16", "18", "20", "25", "32", "40"};
// Gather selects these by position and Scatter stores the first three characters, so each entry
// must begin with its class and the order must stay as it is.
const QStringList Exposures = {"XC1 - Dry or permanently wet", "XC2 - Wet, rarely dry",
                               "XC3 - Moderate humidity", "XC4 - Cyclic wet and dry"};
// The length of this list is also a boundary: in the grade box, an index of Grades.size() or more
// is the extra entry for a class kept from the record.
const QStringList Grades = {"C16/20", "C20/25", "C25/30", "C28/35", "C30/37", "C32/40", "C35/45", "C40/50"};

// Made without a parent; the layout that takes the box gives it one.
QSpinBox* Spin(int Min, int Max, int Step) {
  auto* s = new QSpinBox;
  s->setRange(Min, Max);
  s->setSingleStep(Step);
  return s;
}

QComboBox* Combo(const QStringList& Items, bool Editable = false) {
  auto* c = new QComboBox;
  c->addItems(Items);
  c->setEditable(Editable);
  return c;
}

// Shows Value as the record holds it: a value beyond the box's range widens
// the range, never changes the value (Scatter would store the changed one).
void SetSpin(QSpinBox* s, int Value) {
  if (Value < s->minimum()) s->setMinimum(Value);
  if (Value > s->maximum()) s->setMaximum(Value);
  s->setValue(Value);
}

// Selects the entry equal to Value, else Fallback.
void SelectDiam(QComboBox* c, int Value, const QString& Fallback) {
  int i = c->findText(QString::number(Value));
  // A diameter of 13 in BarDiams is not found, so a Fallback of "12" selects index 3. If neither
  // text is in the list the index is -1 and nothing is selected.
  if (i < 0) i = c->findText(Fallback);
  c->setCurrentIndex(i);
}

}  // namespace

// Creates and fills the controls before any signal is connected, so building the page does not
// mark it as changed.
TRCEditorPage::TRCEditorPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  auto* top = new QVBoxLayout(this);
  auto* banner = new QLabel("N.B. Use for simple members such as lintels and small ground beams");
  banner->setStyleSheet("background: yellow; padding: 2px;");
  top->addWidget(banner);
  auto* pnRCTop = new QWidget;
  pnRCTop->setObjectName("pnRCTop");
  auto* g = new QGridLayout(pnRCTop);
  aseRCWidth = Spin(0, 5000, 10);
  aseRCHeight = Spin(0, 5000, 10);
  aseRCBearLen = Spin(0, 5000, 10);
  acoRCExposure = Combo(Exposures, true);
  acoRCConcGrade = Combo(Grades);
  acoRCConcGrade->setToolTip("Cylinder/cube strength");
  cbRCIsMinor = new QCheckBox("'Minor' member");
  cbRCIsMinor->setToolTip("Lintel or similar, distributed load, span<=2m");
  aseRCCompBarDepth = Spin(0, 5000, 10);
  aseRCCompBarCount = Spin(0, 100, 1);
  aseRCCompBarCount->setToolTip("?=calculate required number");
  acoRCCompBarDiam = Combo(BarDiams);
  aseRCTensBarDepth = Spin(0, 5000, 10);
  aseRCTensBarCount1 = Spin(0, 100, 1);
  aseRCTensBarCount1->setToolTip("?=calculate required number");
  acoRCTensBarDiam1 = Combo(TensDiams);
  cbRCTwoBarSizes = new QCheckBox("+");
  aseRCTensBarCount2 = Spin(0, 100, 1);
  aseRCTensBarCount2->setToolTip("?=calculate required number");
  acoRCTensBarDiam2 = Combo(TensDiams);
  acoRCLinksAlways = Combo({"Nominal links if OK", "Alway use these ->"});
  acoRCLinkDiam = Combo(BarDiams);
  aseRCLinkSpacing = Spin(0, 10000, 10);
  int r = 0;
  g->addWidget(new QLabel("Beam width, b:"), r, 0);
  g->addWidget(aseRCWidth, r, 1);
  g->addWidget(new QLabel("x height, h:"), r, 2);
  g->addWidget(aseRCHeight, r, 3);
  g->addWidget(new QLabel("Bearing length:"), r, 4);
  g->addWidget(aseRCBearLen, r, 5);
  ++r;
  g->addWidget(new QLabel("Exposure:"), r, 0);
  g->addWidget(acoRCExposure, r, 1, 1, 2);
  g->addWidget(new QLabel("Conc. grade:"), r, 3);
  g->addWidget(acoRCConcGrade, r, 4);
  g->addWidget(cbRCIsMinor, r, 5);
  ++r;
  g->addWidget(new QLabel("Compression bars: Depth, d':"), r, 0);
  g->addWidget(aseRCCompBarDepth, r, 1);
  g->addWidget(new QLabel("Use:"), r, 2);
  g->addWidget(aseRCCompBarCount, r, 3);
  g->addWidget(new QLabel("No. H"), r, 4);
  g->addWidget(acoRCCompBarDiam, r, 5);
  ++r;
  g->addWidget(new QLabel("Tension bars: Depth, d:"), r, 0);
  g->addWidget(aseRCTensBarDepth, r, 1);
  g->addWidget(new QLabel("Use:"), r, 2);
  g->addWidget(aseRCTensBarCount1, r, 3);
  g->addWidget(new QLabel("No H"), r, 4);
  g->addWidget(acoRCTensBarDiam1, r, 5);
  ++r;
  g->addWidget(cbRCTwoBarSizes, r, 2);
  g->addWidget(aseRCTensBarCount2, r, 3);
  g->addWidget(new QLabel("No H"), r, 4);
  g->addWidget(acoRCTensBarDiam2, r, 5);
  ++r;
  g->addWidget(new QLabel("Links:"), r, 0);
  g->addWidget(acoRCLinksAlways, r, 1, 1, 2);
  g->addWidget(new QLabel("H"), r, 3);
  g->addWidget(acoRCLinkDiam, r, 4);
  g->addWidget(new QLabel("Spacing:"), r, 5);
  g->addWidget(aseRCLinkSpacing, r, 6);
  top->addWidget(pnRCTop);
  memRCNotes = new QPlainTextEdit;
  memRCNotes->setMinimumHeight(30);
  auto* notes = MakeNoteControls(this, memRCNotes, 1,
                                 [this] { return "Item " + std::to_string(itemId_) + " RC beam notes"; });
  notes->insertWidget(0, new QLabel("Notes:"));
  top->addLayout(notes);
  top->addWidget(memRCNotes, 1);
  btRCReset = new QPushButton("Reset");
  top->addWidget(btRCReset, 0, Qt::AlignLeft);
  stRCDwgRefresh = new QLabel;
  stRCDwgRefresh->setStyleSheet("background: #FFFF80;");
  top->addWidget(stRCDwgRefresh);
  imgRCBeam = new QLabel;
  imgRCBeam->setObjectName("imgRCBeam");
  imgRCBeam->setMinimumSize(200, 60);
  top->addWidget(imgRCBeam);

  auto changed = [this] {
    // Gather sets values through the same signals that the user's edits raise; the flag tells the
    // two apart.
    if (!filling_) SetChanged(true);
  };
  for (QSpinBox* s : {aseRCWidth, aseRCHeight, aseRCBearLen, aseRCCompBarDepth, aseRCCompBarCount,
                      aseRCTensBarDepth, aseRCTensBarCount1, aseRCTensBarCount2, aseRCLinkSpacing})
    connect(s, &QSpinBox::valueChanged, this, changed);
  for (QComboBox* c : {acoRCExposure, acoRCConcGrade, acoRCCompBarDiam, acoRCTensBarDiam1, acoRCTensBarDiam2,
                       acoRCLinksAlways, acoRCLinkDiam})
    connect(c, &QComboBox::currentTextChanged, this, changed);
  connect(cbRCIsMinor, &QCheckBox::toggled, this, changed);
  connect(memRCNotes, &QPlainTextEdit::textChanged, this, changed);
  connect(cbRCTwoBarSizes, &QCheckBox::toggled, this, [this] { TwoBarSizesClick(); });
  connect(btRCReset, &QPushButton::clicked, this, [this] { Reset(); });
  connect(this, &TBeamEditorPage::ChangedFlag, this, [this](bool v) { OnChangedFlag(v); });

  // Each box is tied to the name its value has in the record's Unread list. Reset and Scatter use
  // the same names as plain strings, so a renamed field must be changed there too.
  given_ = new TGivenSizes(this);
  given_->Watch(aseRCBearLen, "BearLen");
  given_->Watch(aseRCWidth, "Breadth");
  given_->Watch(aseRCHeight, "Height");
  given_->Watch(aseRCCompBarDepth, "dComp");
  given_->Watch(aseRCTensBarDepth, "dTens");
  given_->Watch(aseRCCompBarCount, "CompBarCount");
  given_->Watch(acoRCCompBarDiam, "CompBarDiam");
  given_->Watch(aseRCTensBarCount1, "TensBarCount1");
  given_->Watch(acoRCTensBarDiam1, "TensBarDiam1");
  given_->Watch(aseRCTensBarCount2, "TensBarCount2");
  given_->Watch(acoRCTensBarDiam2, "TensBarDiam2");
  given_->Watch(acoRCLinkDiam, "LinkDiam");
  given_->Watch(aseRCLinkSpacing, "LinkSpacing");
}

// The picture shows the record and not the boxes, so the notice stands for as long as there are
// changes that have not been applied.
void TRCEditorPage::OnChangedFlag(bool Value) {
  stRCDwgRefresh->setText(Value ? "Drawing will be updated when you press Apply" : "");
}

// Runs on a click and also from Gather, which needs the enabled states set. Switching the second
// size off puts 0 and "12" in its boxes, but Scatter then stores 0 for both.
void TRCEditorPage::TwoBarSizesClick() {
  if (!filling_) SetChanged(true);
  const bool on = cbRCTwoBarSizes->isChecked();
  if (!on) {
    aseRCTensBarCount2->setValue(0);
    acoRCTensBarDiam2->setCurrentText("12");
  }
  aseRCTensBarCount2->setEnabled(on);
  acoRCTensBarDiam2->setEnabled(on);
}

void TRCEditorPage::Gather(TBeam& Beam) {
  beam_ = &Beam;
  itemId_ = Beam.Id();
  // Cleared before the checks, so that after an early return Scatter and ShowRCDrawing find no
  // record and do nothing, instead of working on the beam shown before.
  data_ = nullptr;
  if (Beam.What() != whRCBeam) return;
  try {
    TRCBeam* d = RCDesignOf(Beam.RCBeam());
    if (!d) return;
    TBeamRCData& D = d->Data();
    // This points into the design's own data and is no copy: what Scatter writes through it is in
    // the beam at once.
    data_ = &D;
    // Both guards stay up for the whole fill and must come down on every way out, the catch block
    // included; otherwise later edits by the user would go unnoticed.
    filling_ = true;
    given_->SetQuiet(true);
    SetSpin(aseRCBearLen, D.BearLen);
    SetSpin(aseRCWidth, D.Breadth);
    SetSpin(aseRCHeight, D.Height);
    // A class the design does not take is shown as an entry of its own, so
    // that Apply keeps it rather than storing whatever the box held. The
    // entry shows it bounded; the record keeps it whole.
    while (acoRCConcGrade->count() > Grades.size()) acoRCConcGrade->removeItem(acoRCConcGrade->count() - 1);
    if (D.ConcGradeNotTaken) {
      acoRCConcGrade->addItem(QString::fromStdString(D.ConcGradeShown()));
      acoRCConcGrade->setCurrentIndex(acoRCConcGrade->count() - 1);
    } else {
      acoRCConcGrade->setCurrentText(QString::fromStdString(D.ConcGradeName()));
    }
    SetSpin(aseRCCompBarDepth, D.dComp);
    SetSpin(aseRCCompBarCount, D.CompBarCount);
    SelectDiam(acoRCCompBarDiam, D.CompBarDiam, "12");
    SetSpin(aseRCTensBarDepth, D.dTens);
    SetSpin(aseRCTensBarCount1, D.TensBarCount1);
    SelectDiam(acoRCTensBarDiam1, D.TensBarDiam1, "16");
    cbRCTwoBarSizes->setChecked(D.TwoBarSizes);
    if (D.TwoBarSizes) {
      SetSpin(aseRCTensBarCount2, D.TensBarCount2);
      SelectDiam(acoRCTensBarDiam2, D.TensBarDiam2, "16");
    } else {
      aseRCTensBarCount2->setValue(0);
      acoRCTensBarDiam2->setCurrentText("12");
    }
    acoRCLinksAlways->setCurrentIndex(D.LinksAlways ? 1 : 0);
    SelectDiam(acoRCLinkDiam, D.LinkDiam, "12");
    SetSpin(aseRCLinkSpacing, D.LinkSpacing);
    cbRCIsMinor->setChecked(D.IsMinor);
    // Positions in Exposures. A text other than XC1, XC3 or XC4, an empty one included, selects
    // index 1, the XC2 entry.
    const int ex = D.Exposure == "XC1" ? 0 : D.Exposure == "XC3" ? 2 : D.Exposure == "XC4" ? 3 : 1;
    acoRCExposure->setCurrentIndex(ex);
    QStringList notes;
    for (const std::string& l : D.Notes.Lines()) notes << QString::fromStdString(l);
    memRCNotes->setPlainText(notes.join('\n'));
    // Called for the enabled states, since setChecked emits nothing when the tick does not change.
    // It has to run before filling_ is cleared, or loading a beam would mark the page as changed.
    TwoBarSizesClick();
    filling_ = false;
    given_->SetQuiet(false);
    // The fill is over, so the list of fields the user has edited starts afresh for this beam.
    given_->Reset();
    ShowRCDrawing();
    SetChanged(false);
    OnChangedFlag(false);
  } catch (const std::exception& e) {
    filling_ = false;
    given_->SetQuiet(false);
    ShowErrorBox("Error", std::string("RCGather error: ") + e.what());
  }
}

void TRCEditorPage::Scatter(TBeam& Beam) {
  // The values go to the record of the last Gather, while the checks and the edited flags use
  // Beam, so the caller must pass the beam that was last gathered.
  if (Beam.Id() == 0 || Beam.What() != whRCBeam || !data_) return;
  try {
    TBeamRCData& D = *data_;
    D.Breadth = aseRCWidth->value();
    D.Height = aseRCHeight->value();
    D.BearLen = aseRCBearLen->value();
    // "XC3 - Moderate humidity" is stored as "XC3"; a text typed into the box is cut in the same
    // way.
    D.Exposure = acoRCExposure->currentText().left(3).toStdString();
    // The kept class's own entry still chosen: the record's text stays as the
    // file gave it.
    if (acoRCConcGrade->currentIndex() < Grades.size())
      D.SetConcGradeName(acoRCConcGrade->currentText().toStdString());
    D.IsMinor = cbRCIsMinor->isChecked();
    D.dComp = aseRCCompBarDepth->value();
    D.CompBarCount = aseRCCompBarCount->value();
    D.CompBarDiam = StrToIntLoose(acoRCCompBarDiam->currentText().toStdString());
    D.dTens = aseRCTensBarDepth->value();
    D.TensBarCount1 = aseRCTensBarCount1->value();
    D.TensBarDiam1 = StrToIntLoose(acoRCTensBarDiam1->currentText().toStdString());
    D.TwoBarSizes = cbRCTwoBarSizes->isChecked();
    // With the second size off, zeros are stored and not the "12" that the disabled box shows.
    if (D.TwoBarSizes) {
      D.TensBarCount2 = aseRCTensBarCount2->value();
      D.TensBarDiam2 = StrToIntLoose(acoRCTensBarDiam2->currentText().toStdString());
    } else {
      D.TensBarCount2 = 0;
      D.TensBarDiam2 = 0;
    }
    D.LinksAlways = acoRCLinksAlways->currentIndex() == 1;
    D.LinkDiam = StrToIntLoose(acoRCLinkDiam->currentText().toStdString());
    D.LinkSpacing = aseRCLinkSpacing->value();
    // A text the file gave that could not be taken stays until its field is
    // edited: the field shows a stand-in, never the user's value. A second
    // bar size no longer asked for is not read.
    given_->ForgetIn(D.Unread);
    if (!D.TwoBarSizes)
      for (const char* name : {"TensBarCount2", "TensBarDiam2"}) D.Unread.Forget(name);
    D.Notes.Clear();
    // Splitting an empty text would give one empty line, so an empty box is tested for and leaves
    // the notes without lines.
    const QString text = memRCNotes->toPlainText();
    if (!text.isEmpty())
      for (const QString& l : text.split('\n')) D.Notes.Add(l.toStdString());
    if (TBeamPart* p = Beam.RCBeam()) p->SetEdited(true);
    // The beam's own flag is set as well as the part's; the drawing command of the main window
    // tests it to decide whether to recalculate.
    Beam.SetEdited(true);
    SetChanged(false);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("RCScatter error: ") + e.what());
    // Passed on after the message, so that the caller does not carry on as if the values were
    // stored. Reset, for one, then stops before it tells the main form.
    throw;
  }
}

// Sets the tension bar count, the compression bar count and the link spacing to 0, applies the
// whole page, reports the item as changed and loads the record again. Other edits waiting on the
// page are therefore applied with it.
void TRCEditorPage::Reset() {
  if (!beam_) return;
  // Named outright because a box that already shows 0 emits no signal when set to 0, and a text
  // kept from the file for that field would then survive Scatter.
  for (const char* name : {"TensBarCount1", "CompBarCount", "LinkSpacing"}) given_->Give(name);
  aseRCTensBarCount1->setValue(0);
  aseRCCompBarCount->setValue(0);
  aseRCLinkSpacing->setValue(0);
  Scatter(*beam_);
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(itemId_), 0);
  Gather(*beam_);
}

// Finds the width, asks for the height the drawing needs at that width, limits it to the space on
// the page and only then paints.
void TRCEditorPage::ShowRCDrawing() {
  if (!data_ || itemId_ <= 0) return;
  // The label's width counts only above 100 pixels; below that the page's width is used. A label
  // of 90 on a page of 640 gives 620, and the result is at least 200.
  const int w = std::max(200, imgRCBeam->width() > 100 ? imgRCBeam->width() : width() - 20);
  // Nothing is painted on this single pixel; the canvas needs an image to measure with.
  QImage probe(1, 1, QImage::Format_RGB32);
  platform::QtCanvas measure(&probe);
  int h = RCBeamDrawingHeight(measure, itemId_, w, 1.0f);
  // Keeps 200 pixels for the inputs. On a page 700 high a drawing of 620 is cut to 500; on one 250
  // high the room is 50, too little to be used as a limit.
  const int room = height() - 200;
  if (room > 60) h = std::min(h, room);
  h = std::max(h, 20);
  // Filled before painting starts, so a drawing that fails still leaves a plain cream picture to
  // show.
  drawing_ = QImage(w, h, QImage::Format_RGB32);
  drawing_.fill(QColor(platform::GetRValue(platform::clCream), platform::GetGValue(platform::clCream),
                       platform::GetBValue(platform::clCream)));
  try {
    // The painter lives inside the try block, so painting has ended before the image is turned
    // into a pixmap below.
    QPainter p(&drawing_);
    platform::QtCanvas c(&drawing_);
    c.SetPainter(&p);
    DrawRCBeam(itemId_, 0, 0, w, h, c);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "An error occurred while drawing the RC beam", e.what());
  }
  imgRCBeam->setPixmap(QPixmap::fromImage(drawing_));
  // Clears the notice even when changes are waiting, which is why showEvent sets it again from
  // Changed().
  stRCDwgRefresh->setText("");
}

void TRCEditorPage::resizeEvent(QResizeEvent* e) {
  TBeamEditorPage::resizeEvent(e);
  // A hidden page is not redrawn here; showEvent does that once the real width is known.
  if (data_ && isVisible()) ShowRCDrawing();
}

void TRCEditorPage::showEvent(QShowEvent* e) {
  TBeamEditorPage::showEvent(e);
  // Gathered while hidden, the picture was drawn for a guessed width.
  if (!data_) return;
  ShowRCDrawing();
  OnChangedFlag(Changed());
}
