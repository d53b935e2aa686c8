/*
 * Builds and runs the editor page for solid timber, glulam and flitch beams, and the dialog for
 * the standard size lists. Gather loads a beam's record into the controls and keeps a pointer to
 * it, and Scatter writes the controls back, so Gather must come first. In between, handlers keep
 * dependent controls in step: a glulam's laminations set the width and depth, and a flitch beam
 * fixes the service class. filling_ keeps the page's own changes from counting as edits, while
 * filled_ and given_ let Scatter leave untouched texts as the record has them.
 */
#include "timberrc/ui/timber_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "beam/beam.h"
#include "beam/ui/beam_editor_notes.h"
#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/ui/given_sizes.h"
#include "sections/timber_grades.h"
#include "timberrc/timber_beam_part.h"

namespace {

// These comma-separated lists are stored when the user leaves a list blank in the dialog. Both
// begin with "?", the entry that asks for the size to be recalculated.
const char* const DefaultWidths = "?,38,47,50,63,75,100,2no 47,2no 50";
const char* const DefaultDepths =
    "?,72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A glulam size typed in its box, read as a length in millimetres ("0.045 m"
// is 45); -1 for a text that is none ("45abc", "45 kN"), never a number it
// starts with.
int GlulamMillimetres(const QString& Text) {
  // The range test is written as a negation so that a result that is not a number fails it too.
  // The upper bound also keeps the rounded value well within an int; 44.6 becomes 45.
  double mm = 0;
  if (!TryEvaluateLength(Text.trimmed().toStdString(), TLengthUnit::Millimetres, mm) ||
      !(mm >= 0 && mm <= 1e5))
    return -1;
  return static_cast<int>(std::lround(mm));
}
std::string S(const QString& s) { return s.toStdString(); }

// A size or limit box: it takes a text of any length, as the file does, so
// that one kept from a file is shown and stored whole.
QComboBox* EditCombo(QWidget* Parent, const char* Name, const QStringList& Items) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Name);
  c->setEditable(true);
  c->addItems(Items);
  return c;
}

// The names the page gives its text fields among the sizes it watches.
const char* const TextFieldNames[] = {
    "Width",        "Depth",        "FlitchPlateWidth", "FlitchPlateDepth", "MaxDefSpan",
    "MaxDefCantR1", "MaxDefCantR2", "LTBLength",        "LTBLengthBottom"};

}  // namespace

// Controls are created and filled first, signals are connected next and given_ is set up last.
// Filling the lists after connecting would need filling_ to be set, as FillTimberSizeLists does.
TTimberPage::TTimberPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("TimberPage");
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);

  grid->addWidget(new QLabel("Dimensions (mm) (?: Recalculate):", this), 0, 0, 1, 4);
  // Left empty here; FillTimberSizeLists adds the sizes from the settings once the controls exist.
  coTimWidth = EditCombo(this, "coTimWidth", {});
  coTimDepth = EditCombo(this, "coTimDepth", {});
  lbTimWidth = new QLabel("O/A Width:", this);
  lbTimWidth->setObjectName("lbTimWidth");
  grid->addWidget(lbTimWidth, 1, 0);
  stTimOAWidth = new QLabel(this);
  stTimOAWidth->setObjectName("stTimOAWidth");
  grid->addWidget(stTimOAWidth, 0, 4);
  grid->addWidget(coTimWidth, 1, 1);
  grid->addWidget(new QLabel("Depth:", this), 1, 2);
  grid->addWidget(coTimDepth, 1, 3);
  auto* stdDims = new QPushButton("Change std dims", this);
  stdDims->setObjectName("btStdTimDims");
  grid->addWidget(stdDims, 1, 4);

  coTimMaxDefSpan = EditCombo(this, "coTimMaxDefSpan", {"L/250", "L/150"});
  coTimMaxDefCantR1 = EditCombo(this, "coTimMaxDefCantR1", {"L/125", "L/75"});
  coTimMaxDefCantR2 = EditCombo(this, "coTimMaxDefCantR2", {"L/125", "L/75"});
  grid->addWidget(new QLabel("Max def:  Span:", this), 2, 0);
  grid->addWidget(coTimMaxDefSpan, 2, 1);
  grid->addWidget(new QLabel("Cant R1/2:", this), 2, 2);
  // Room for a whole limit such as "0.006L": the pair shares one grid cell.
  for (QComboBox* c : {coTimMaxDefCantR1, coTimMaxDefCantR2}) {
    c->setMinimumContentsLength(7);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  auto* cants = new QHBoxLayout;
  cants->addWidget(coTimMaxDefCantR1);
  cants->addWidget(new QLabel("/", this));
  cants->addWidget(coTimMaxDefCantR2);
  grid->addLayout(cants, 2, 3);

  pcTimGrade = new QTabWidget(this);
  pcTimGrade->setObjectName("pcTimGrade");
  auto* solid = new QWidget;
  auto* solidLay = new QVBoxLayout(solid);
  lbTimSpecies = new QListWidget(solid);
  lbTimSpecies->setObjectName("lbTimSpecies");
  solidLay->addWidget(lbTimSpecies);
  auto* glulam = new QWidget;
  auto* glLay = new QFormLayout(glulam);
  glLay->addRow(new QLabel("Single grade member horiz. laminations", glulam));
  acoTimGlulamGrade = new QComboBox(glulam);
  acoTimGlulamGrade->setObjectName("acoTimGlulamGrade");
  acoTimGlulamWidth = EditCombo(glulam, "acoTimGlulamWidth", {"65", "90", "115", "140", "165", "190", "215"});
  aseTimGlulamlLams = new QSpinBox(glulam);
  aseTimGlulamlLams->setObjectName("aseTimGlulamlLams");
  // Scatter holds a glulam to the same lower limit of 3 laminations.
  aseTimGlulamlLams->setRange(3, 99);
  aseTimGlulamlLams->setValue(7);
  acoTimGlulamLamThk = EditCombo(glulam, "acoTimGlulamLamThk", {"33", "40", "45"});
  acoTimGlulamLamThk->setCurrentText("45");
  glLay->addRow("Grade:", acoTimGlulamGrade);
  glLay->addRow("Width: ", acoTimGlulamWidth);
  glLay->addRow("Laminations: ", aseTimGlulamlLams);
  glLay->addRow("x ", acoTimGlulamLamThk);
  // The order of the tabs carries meaning: the rest of the page tests for index 0 as solid and
  // index 1 as glulam.
  pcTimGrade->addTab(solid, "Solid");
  pcTimGrade->addTab(glulam, "Glulam");
  // One table of grades feeds both tabs: names that begin with "GL" go to the glulam box and the
  // rest to the solid list.
  for (int i = 0; i < TimberGrades().Count(); ++i) {
    const QString n = Q(TimberGrades()[i].Spec);
    if (n.startsWith("GL"))
      acoTimGlulamGrade->addItem(n);
    else
      lbTimSpecies->addItem(n);
  }

  auto* mid = new QHBoxLayout;
  top->addLayout(mid);
  mid->addWidget(pcTimGrade);
  auto* radios = new QVBoxLayout;
  mid->addLayout(radios);
  auto* durBox = new QGroupBox("Loading duration", this);
  durBox->setObjectName("rgTimLLDur");
  auto* durLay = new QVBoxLayout(durBox);
  rgTimLLDur = new QButtonGroup(this);
  // The button ids are cast to and from TTimLoadDur in Scatter and Gather, so the labels must stay
  // in the order of that enumeration.
  int k = 0;
  for (const char* t : {"Permanent", "Long term", "Medium term", "Short term", "Instantaneous"}) {
    auto* r = new QRadioButton(t, durBox);
    durLay->addWidget(r);
    rgTimLLDur->addButton(r, k++);
  }
  auto* scBox = new QGroupBox("Service class", this);
  scBox->setObjectName("rgServiceClass");
  auto* scLay = new QVBoxLayout(scBox);
  rgServiceClass = new QButtonGroup(this);
  // These ids are cast to and from TTimServClass in the same way. Id 0, the dry class, is also the
  // one that FlitchClicked selects.
  k = 0;
  for (const char* t : {"1 (dry, heated)", "2 (dry, unheated)", "3 (exposed)"}) {
    auto* r = new QRadioButton(t, scBox);
    scLay->addWidget(r);
    rgServiceClass->addButton(r, k++);
  }
  radios->addWidget(durBox);
  radios->addWidget(scBox);

  auto* opts = new QHBoxLayout;
  top->addLayout(opts);
  cbTimFlitch = new QCheckBox("Flitch beam", this);
  cbTimFlitch->setObjectName("cbTimFlitch");
  cbTimLoadSharing = new QCheckBox("Load sharing", this);
  cbTimLoadSharing->setObjectName("cbTimLoadSharing");
  cbTimLoadSharing->setToolTip("Load sharing member (e.g. one of 4+ joists)");
  cbTimDetails = new QCheckBox("Show details", this);
  cbTimDetails->setObjectName("cbTimDetails");
  enTimFlag = new QSpinBox(this);
  enTimFlag->setObjectName("enTimFlag");
  enTimFlag->setRange(0, 99);
  enTimFlag->setToolTip("Highlight values that exceed this percentage of permissible");
  opts->addWidget(cbTimFlitch);
  opts->addWidget(cbTimLoadSharing);
  opts->addWidget(cbTimDetails);
  opts->addWidget(new QLabel("Flag >", this));
  opts->addWidget(enTimFlag);
  opts->addWidget(new QLabel("%", this));

  auto* ltb = new QHBoxLayout;
  top->addLayout(ltb);
  edTimLTBLength = new QLineEdit(this);
  edTimLTBLength->setObjectName("edTimLTBLength");
  edTimLTBLength->setToolTip(
      "Effective length for lateral torsional buckling; blank when the compression edge is held");
  ltb->addWidget(new QLabel("Lateral buckling l<sub>ef</sub> (m, blank: restrained):", this));
  ltb->addWidget(edTimLTBLength);
  edTimLTBLengthBottom = new QLineEdit(this);
  edTimLTBLengthBottom->setObjectName("edTimLTBLengthBottom");
  edTimLTBLengthBottom->setToolTip(
      "Effective length of the bottom edge, in compression where the moment hogs (uplift, a cantilever's "
      "root); blank: free between the supports, or over the cantilever");
  ltb->addWidget(new QLabel("Bottom edge, blank: free:", this));
  ltb->addWidget(edTimLTBLengthBottom);

  gbTimFlitch = new QGroupBox("Flitch beam data", this);
  gbTimFlitch->setObjectName("gbTimFlitch");
  auto* fl = new QFormLayout(gbTimFlitch);
  aeTimFlitchThick = new QLineEdit(gbTimFlitch);
  aeTimFlitchThick->setObjectName("aeTimFlitchThick");
  aeTimFlitchHeight = new QLineEdit(gbTimFlitch);
  aeTimFlitchHeight->setObjectName("aeTimFlitchHeight");
  acoFlitchBolts = new QComboBox(gbTimFlitch);
  acoFlitchBolts->setObjectName("acoFlitchBolts");
  acoFlitchBolts->addItems({"8", "10", "12", "16", "20", "24"});
  aseTimFlitchOffset = new QSpinBox(gbTimFlitch);
  aseTimFlitchOffset->setObjectName("aseTimFlitchOffset");
  aseTimFlitchOffset->setRange(0, 200);
  aseTimFlitchOffset->setSingleStep(5);
  aseTimFlitchOffset->setToolTip("Bolt centres offset from centre line of beam: D/4 recommended");
  cbTimFlitchHardwood = new QCheckBox("Timbers are hardwood", gbTimFlitch);
  cbTimFlitchHardwood->setObjectName("cbTimFlitchHardwood");
  cbTimFlitchPairedBolts = new QCheckBox("Paired bolts above/below C/L", gbTimFlitch);
  cbTimFlitchPairedBolts->setObjectName("cbTimFlitchPairedBolts");
  cbTimFlitchPairedBolts->setToolTip("Leave unchecked if bolts are staggered above/below C/L");
  fl->addRow("Plate thickness mm:", aeTimFlitchThick);
  fl->addRow("x  height (D=tim depth):", aeTimFlitchHeight);
  fl->addRow("Bolts M", acoFlitchBolts);
  fl->addRow("Bolt offset above/below C/L:", aseTimFlitchOffset);
  fl->addRow(cbTimFlitchHardwood);
  fl->addRow(cbTimFlitchPairedBolts);
  top->addWidget(gbTimFlitch);

  top->addWidget(new QLabel("Notes:", this));
  memTimNotes = new QPlainTextEdit(this);
  memTimNotes->setObjectName("memTimNotes");
  memTimNotes->setToolTip("Notes applicable to timber calculation");
  top->addWidget(memTimNotes);
  top->addLayout(MakeNoteControls(
      this, memTimNotes, 1, [this] { return "Item " + std::to_string(itemId_) + " timber beam notes"; }));

  FillTimberSizeLists();

  auto changed = [this] {
    if (!filling_) SetChanged(true);
  };
  // An empty depth, or one that starts with "?", is turned into a plain "?", so "?72" loses its
  // number. Setting the text calls this handler again, but the second time the text is already "?"
  // and no further signal follows.
  auto sizeChanged = [this] {
    if (filling_) return;
    const QString t = coTimDepth->currentText();
    if (t.isEmpty() || t.startsWith('?')) coTimDepth->setEditText("?");
    UpdateSizeHints();
    SetChanged(true);
  };
  // The overall width is only a readout, so it is kept up to date even while the page is being
  // filled; the hints and the changed flag are left to the user's edits.
  connect(coTimWidth, &QComboBox::editTextChanged, this, [this] {
    UpdateOAWidth();
    if (filling_) return;
    UpdateSizeHints();
    SetChanged(true);
  });
  for (QComboBox* c : {coTimDepth, coTimMaxDefSpan, coTimMaxDefCantR1, coTimMaxDefCantR2})
    connect(c, &QComboBox::editTextChanged, this, sizeChanged);
  for (QComboBox* c : {coTimMaxDefCantR1, coTimMaxDefCantR2})
    connect(c->lineEdit(), &QLineEdit::textEdited, this, [c](const QString& t) {
      // Typing "l/125" gives "L/125". The handler listens to textEdited, which setEditText does
      // not raise, so the replacement does not call it again.
      if (t.contains('l')) c->setEditText(QString(t).replace('l', 'L'));
    });
  // idClicked comes only from the user's clicks, so the classes that Gather and FlitchClicked
  // select in code do not arrive here.
  connect(rgTimLLDur, &QButtonGroup::idClicked, this, sizeChanged);
  for (QLineEdit* e : {aeTimFlitchThick, aeTimFlitchHeight})
    connect(e, &QLineEdit::textEdited, this, sizeChanged);
  connect(aeTimFlitchThick, &QLineEdit::textChanged, this, [this] { UpdateOAWidth(); });
  for (QCheckBox* c : {cbTimFlitchHardwood, cbTimFlitchPairedBolts})
    connect(c, &QCheckBox::clicked, this, sizeChanged);
  connect(lbTimSpecies, &QListWidget::currentRowChanged, this, changed);
  connect(rgServiceClass, &QButtonGroup::idClicked, this, changed);
  for (QCheckBox* c : {cbTimLoadSharing, cbTimDetails}) connect(c, &QCheckBox::clicked, this, changed);
  connect(enTimFlag, &QSpinBox::valueChanged, this, changed);
  connect(aseTimFlitchOffset, &QSpinBox::valueChanged, this, changed);
  connect(acoFlitchBolts, &QComboBox::currentIndexChanged, this, changed);
  connect(memTimNotes, &QPlainTextEdit::textChanged, this, changed);
  connect(edTimLTBLength, &QLineEdit::textEdited, this, changed);
  connect(edTimLTBLengthBottom, &QLineEdit::textEdited, this, changed);
  // setChecked raises no clicked signal. Code that changes this tick box must therefore call
  // FlitchClicked itself, as Gather and GradeTabChanged do.
  connect(cbTimFlitch, &QCheckBox::clicked, this, [this] { FlitchClicked(); });
  connect(pcTimGrade, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) GradeTabChanged();
  });
  connect(aseTimGlulamlLams, &QSpinBox::valueChanged, this, [this] {
    if (!filling_) GlulamSizeChanged();
  });
  for (QComboBox* c : {acoTimGlulamLamThk, acoTimGlulamWidth})
    connect(c, &QComboBox::editTextChanged, this, [this] {
      if (!filling_) GlulamSizeChanged();
    });
  connect(acoTimGlulamGrade, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) GlulamSizeChanged();
  });
  connect(stdDims, &QPushButton::clicked, this, [this] { EditStdDims(); });

  given_ = new TGivenSizes(this);
  given_->Watch(aseTimGlulamlLams, "Laminations");
  given_->Watch(acoTimGlulamLamThk, "LaminationThk");
  given_->Watch(acoFlitchBolts, "FlitchBoltDiam");
  given_->Watch(aseTimFlitchOffset, "FlitchBoltOffset");
  // The record has a single grade, so both grade controls are watched under the one name; an edit
  // in either counts as giving it.
  given_->Watch(acoTimGlulamGrade, "Grade");
  given_->Watch(lbTimSpecies, "Grade");
  for (QAbstractButton* b : rgServiceClass->buttons()) given_->Watch(b, "ServiceClass");
  for (QAbstractButton* b : rgTimLLDur->buttons()) given_->Watch(b, "LoadDur");
  given_->Watch(cbTimLoadSharing, "LoadSharing");
  given_->Watch(cbTimFlitch, "Flitched");
  given_->Watch(cbTimFlitchHardwood, "FlitchHardwood");
  given_->Watch(cbTimFlitchPairedBolts, "FlitchPairedBolts");
  // A click on the tab is what counts as the user's choice. Gather's change of tab raises
  // currentChanged but not this signal, while a click on the tab already open does raise it.
  connect(pcTimGrade->tabBar(), &QTabBar::tabBarClicked, this, [this] { given_->Give("Glulam"); });
  // Only what the user types or chooses gives a text field: the page's own
  // refilling of a box leaves the record's text as it is.
  for (int f = 0; f < tfCount; ++f) {
    const char* name = TextFieldNames[f];
    QLineEdit* edit = TextEdit(static_cast<TTextField>(f));
    given_->Watch(edit, name);
    // For an editable box the line edit's parent is the combo box. Picking from its list is not
    // typing, so activated has to report the field as given.
    if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget()))
      connect(box, &QComboBox::activated, this, [this, name] { given_->Give(name); });
  }
}

// Maps a field to the line edit that holds its text, for combo boxes and plain edits alike. A new
// field needs its own case here, since the default returns the bottom edge's box, and a name at
// the same position in TextFieldNames.
QLineEdit* TTimberPage::TextEdit(TTextField Field) const {
  switch (Field) {
    case tfWidth:
      return coTimWidth->lineEdit();
    case tfDepth:
      return coTimDepth->lineEdit();
    case tfPlateThick:
      return aeTimFlitchThick;
    case tfPlateHeight:
      return aeTimFlitchHeight;
    case tfDefSpan:
      return coTimMaxDefSpan->lineEdit();
    case tfDefCantR1:
      return coTimMaxDefCantR1->lineEdit();
    case tfDefCantR2:
      return coTimMaxDefCantR2->lineEdit();
    case tfLTB:
      return edTimLTBLength;
    default:
      return edTimLTBLengthBottom;
  }
}

std::string TTimberPage::FieldText(TTextField Field, const std::string& Record, bool TrimTyped) const {
  const QString now = TextEdit(Field)->text();
  const QString& filled = filled_[static_cast<std::size_t>(Field)];
  // Untouched and showing the record's text, or as much of it as it holds:
  // the record's text stands. A stand-in the page showed for a missing one
  // ("?", "10") is the field's.
  if (now == filled && !given_->Given(TextFieldNames[Field]) && Q(Record).startsWith(filled)) return Record;
  return TrimTyped ? Trim(S(now)) : S(now);
}

void TTimberPage::FillTimberSizeLists() {
  // The old value is put back at the end and not simply false, so that a call made during a fill
  // does not end that fill's protection.
  const bool was = filling_;
  filling_ = true;
  for (auto [combo, id] : {std::pair{coTimWidth, cfgTimberWidths}, std::pair{coTimDepth, cfgTimberDepths}}) {
    // clear() also empties the edit field, so the text is saved first and restored after the new
    // entries are in.
    const QString text = combo->currentText();
    combo->clear();
    std::string list = GetSettingStr(id);
    while (!list.empty()) combo->addItem(Q(Trim(CutField(list, ','))));
    // Lets the list open with all its sizes in view; an empty list still counts as 1.
    combo->setMaxVisibleItems(std::max(1, combo->count()));
    combo->setEditText(text);
  }
  filling_ = was;
}

void TTimberPage::UpdateSizeHints() {
  const QString w = coTimWidth->currentText();
  coTimWidth->setToolTip(w.isEmpty() || w.startsWith('?')
                             ? "? = width will be recalculated when necessary"
                             : "Enter overall width of members(s)\nmaking up this beam. ?=calculate");
  const QString d = coTimDepth->currentText();
  coTimDepth->setToolTip(d.isEmpty() || d.startsWith('?') ? "? = depth will be recalculated when necessary"
                                                          : "");
}

// The timbers and the plate side by side: the overall width the beam needs.
void TTimberPage::UpdateOAWidth() {
  // The plate counts only on the solid tab, because a glulam cannot be a flitch beam here.
  const bool flitch = cbTimFlitch->isChecked() && pcTimGrade->currentIndex() == 0;
  lbTimWidth->setText(flitch ? "Timber width:" : "O/A Width:");
  double timber = 0, plate = 0;
  // Timber of 100 and a plate of 10 show "O/A width: 110 mm". If either text is no length, or is
  // not above 0, the readout stays empty.
  const bool known = flitch &&
                     TryEvaluateLength(S(coTimWidth->currentText()), TLengthUnit::Millimetres, timber) &&
                     TryEvaluateLength(S(aeTimFlitchThick->text()), TLengthUnit::Millimetres, plate) &&
                     timber > 0 && plate > 0;
  stTimOAWidth->setText(known ? "O/A width: " + QString::number(timber + plate) + " mm" : QString());
}

void TTimberPage::FlitchClicked() {
  const bool on = cbTimFlitch->isChecked();
  if (on) {
    if (aeTimFlitchThick->text().isEmpty() || aeTimFlitchThick->text() == "N/A")
      aeTimFlitchThick->setText("10");
    if (aeTimFlitchHeight->text().isEmpty() || aeTimFlitchHeight->text() == "N/A")
      aeTimFlitchHeight->setText("D-25");
    // Load sharing and the service class are overwritten here, so Gather must set them from the
    // record after calling this method and not before.
    cbTimLoadSharing->setChecked(false);
    // Flitch beams are for dry conditions only: ticked by the user, that is
    // the service class given.
    rgServiceClass->button(0)->setChecked(true);
    if (!filling_) given_->Give("ServiceClass");
  }
  // The service class can be chosen only while the beam is not flitched; unticking frees the
  // buttons but leaves the dry class selected.
  for (QAbstractButton* b : rgServiceClass->buttons()) b->setEnabled(!on);
  gbTimFlitch->setEnabled(on);
  UpdateOAWidth();
  if (!filling_) SetChanged(true);
}

// Runs when the user changes tab. Gather changes the tab with filling_ set, which keeps this
// method out, and so it sets the enabled states itself.
void TTimberPage::GradeTabChanged() {
  const bool gl = pcTimGrade->currentIndex() == 1;
  if (gl) {
    GlulamSizeChanged();
    cbTimFlitch->setChecked(false);
    // Called by hand because unticking in code raises no click; it closes the plate data and frees
    // the service class buttons.
    FlitchClicked();
  } else {
    // Going back to solid only unlocks the two boxes. They keep the size last worked out for the
    // glulam, such as "315mm", until the user changes it.
    coTimWidth->setEnabled(true);
    coTimDepth->setEnabled(true);
  }
  cbTimFlitch->setEnabled(!gl);
  gbTimFlitch->setEnabled(!gl && cbTimFlitch->isChecked());
  UpdateOAWidth();
  SetChanged(true);
}

// Writes the glulam's size into the general width and depth boxes and locks them, since they are
// now derived. With 7 laminations of 45 the depth becomes "315mm".
void TTimberPage::GlulamSizeChanged() {
  const int n = aseTimGlulamlLams->value();
  // A thickness that is no length counts as 0 here, so the depth shows "0mm" while the user is
  // typing; Scatter refuses such a text.
  const int t = std::max(0, GlulamMillimetres(acoTimGlulamLamThk->currentText()));
  const bool was = filling_;
  // Stops the handlers of the two boxes from treating these texts as edits. Restoring the earlier
  // value lets Gather call this method in the middle of its own fill.
  filling_ = true;
  coTimDepth->setEditText(QString::number(n * t) + "mm");
  coTimWidth->setEditText(acoTimGlulamWidth->currentText());
  filling_ = was;
  coTimWidth->setEnabled(false);
  coTimDepth->setEnabled(false);
  if (!filling_) SetChanged(true);
}

// Loads the beam's timber record into the page. The order matters, because FlitchClicked and
// GlulamSizeChanged overwrite other controls, and filled_ has to be taken after them all.
void TTimberPage::Gather(TBeam& Beam) {
  // Cleared before the checks, so that for a beam without timber Scatter returns at once and
  // cannot write to the record of the beam shown before.
  data_ = nullptr;
  itemId_ = Beam.Id();
  if (!Beam.HasTimberKind()) return;
  TFlitchBeam* t = TimberDesignOf(Beam.TimBeam());
  if (!t) return;
  try {
    TBeamTimberData& d = t->Data;
    data_ = &d;
    filling_ = true;
    given_->SetQuiet(true);
    coTimWidth->setEditText(Q(d.bXP));
    coTimDepth->setEditText(Q(d.dXP));
    coTimMaxDefSpan->setEditText(Q(d.SpanMaxDefXP));
    coTimMaxDefCantR1->setEditText(Q(d.CantR1MaxDefXP));
    coTimMaxDefCantR2->setEditText(Q(d.CantR2MaxDefXP));
    // Without a span, the span limit and the second cantilever limit are locked; Scatter then
    // copies the first cantilever's limit to the second.
    const bool hasSpan = Beam.GetSpan() > 0;
    coTimMaxDefSpan->setEnabled(hasSpan);
    coTimMaxDefCantR2->setEnabled(hasSpan);
    enTimFlag->setValue(d.FlagIf);
    cbTimFlitch->setChecked(d.Flitched);
    if (d.Flitched) {
      aeTimFlitchThick->setText(Q(d.fbXP));
      aeTimFlitchHeight->setText(Q(d.fdXP));
      const int i = acoFlitchBolts->findText(QString::number(d.fBoltDiam));
      // Index 2 is the "12" entry, shown when the record's bolt diameter is not in the list.
      acoFlitchBolts->setCurrentIndex(i >= 0 ? i : 2);
      aseTimFlitchOffset->setValue(d.fBoltOffset);
      cbTimFlitchHardwood->setChecked(d.FlitchIsHardwood);
      cbTimFlitchPairedBolts->setChecked(d.FlitchBoltsPaired);
    } else {
      aeTimFlitchThick->setText("N/A");
      aeTimFlitchHeight->setText("N/A");
    }
    // Sets the texts and enabled states that go with the tick box. It stands before the load
    // sharing and service class lines so that the record's values for them have the last word.
    FlitchClicked();
    cbTimLoadSharing->setChecked(d.LoadSharing);
    const auto found = lbTimSpecies->findItems(Q(d.GradeName()), Qt::MatchExactly);
    // A grade missing from the solid list, such as a glulam's, leaves no row selected. Scatter
    // turns that into the first row only if the beam is stored as solid.
    lbTimSpecies->setCurrentRow(found.isEmpty() ? -1 : lbTimSpecies->row(found.first()));
    rgServiceClass->button(static_cast<int>(d.Wet))->setChecked(true);
    rgTimLLDur->button(static_cast<int>(d.LiveLoadDur))->setChecked(true);
    edTimLTBLength->setText(Q(d.LTBLengthXP));
    edTimLTBLengthBottom->setText(Q(d.LTBLengthBottomXP));
    if (d.IsGlulam) {
      pcTimGrade->setCurrentIndex(1);
      if (acoTimGlulamGrade->count() > 0) {
        const int i = acoTimGlulamGrade->findText(Q(d.GradeName()));
        acoTimGlulamGrade->setCurrentIndex(i >= 0 ? i : 0);
      }
      aseTimGlulamlLams->setValue(d.GlulamLamCt);
      acoTimGlulamLamThk->setEditText(QString::number(d.GlulamLamThk));
      int w = StrToIntOrZero(S(QString::fromStdString(d.bXP)));
      // The glulam width comes from the record's width text: "115" gives 115, while a value
      // outside 40 to 400, such as 0, is shown as 65.
      if (w < 40 || w > 400) w = 65;
      acoTimGlulamWidth->setEditText(QString::number(w));
      // Replaces the width and depth texts set near the top with those of the glulam, and locks
      // both boxes.
      GlulamSizeChanged();
    } else {
      pcTimGrade->setCurrentIndex(0);
      coTimWidth->setEnabled(true);
      coTimDepth->setEnabled(true);
    }
    cbTimDetails->setChecked(d.ShowDetails);
    memTimNotes->setPlainText(Q([&] {
      std::string s;
      for (int i = 0; i < d.Notes.Count(); ++i) s += (i ? "\n" : "") + d.Notes[i];
      return s;
    }()));
    UpdateSizeHints();
    cbTimFlitch->setEnabled(pcTimGrade->currentIndex() == 0);
    for (int f = 0; f < tfCount; ++f)
      filled_[static_cast<std::size_t>(f)] = TextEdit(static_cast<TTextField>(f))->text();
    // The guards come down only after the last control is set. The given fields and the changed
    // flag are then cleared, so the page starts as unedited.
    filling_ = false;
    given_->SetQuiet(false);
    given_->Reset();
    SetChanged(false);
  } catch (const std::exception& e) {
    // The guards must come down here as well, or edits made after a failed load would never mark
    // the page as changed.
    filling_ = false;
    given_->SetQuiet(false);
    ShowErrorBox("Error", std::string("TimGather error: ") + e.what());
  }
}

// Writes the page into the record kept by Gather, so Beam must be the beam gathered last. A glulam
// thickness or width that cannot be read throws before the record is touched, leaving the beam as
// it was and the page still marked as changed.
void TTimberPage::Scatter(TBeam& Beam) {
  if (!data_ || !Beam.HasTimberKind()) return;
  // A glulam size that is no length is refused before anything is taken,
  // never read as 0 and replaced by a size of the program's.
  if (pcTimGrade->currentIndex() == 1)
    for (const auto& [box, what] :
         {std::pair{acoTimGlulamLamThk, "lamination thickness"}, std::pair{acoTimGlulamWidth, "width"}})
      if (GlulamMillimetres(box->currentText()) < 0)
        throw std::runtime_error("invalid entry \"" + S(box->currentText()) + "\" in glulam " + what);
  TBeamTimberData& d = *data_;
  // Applied here, the data are the user's own.
  d.CarriedOver.clear();
  d.bXP = FieldText(tfWidth, d.bXP);
  d.dXP = FieldText(tfDepth, d.dXP);
  d.SpanMaxDefXP = FieldText(tfDefSpan, d.SpanMaxDefXP);
  // A limit that ends up empty is stored as L/360, and for a cantilever as L/180, so the record
  // always has a limit to work with.
  if (d.SpanMaxDefXP.empty()) d.SpanMaxDefXP = "L/360";
  d.CantR1MaxDefXP = FieldText(tfDefCantR1, d.CantR1MaxDefXP);
  if (d.CantR1MaxDefXP.empty()) d.CantR1MaxDefXP = "L/180";
  if (Beam.GetSpan() != 0) {
    d.CantR2MaxDefXP = FieldText(tfDefCantR2, d.CantR2MaxDefXP);
    if (d.CantR2MaxDefXP.empty()) d.CantR2MaxDefXP = "L/180";
  } else {
    // The box for the second cantilever is locked when there is no span, so its text is not read
    // and the first limit serves for both.
    d.CantR2MaxDefXP = d.CantR1MaxDefXP;
  }
  d.LoadSharing = cbTimLoadSharing->isChecked();
  d.IsGlulam = pcTimGrade->currentIndex() == 1;
  if (d.IsGlulam)
    d.SetGrade(S(acoTimGlulamGrade->currentText()));
  else {
    if (lbTimSpecies->currentRow() < 0 && lbTimSpecies->count() > 0) {
      // A stand-in for a grade kept from the file, not a grade chosen.
      given_->SetQuiet(true);
      lbTimSpecies->setCurrentRow(0);
      given_->SetQuiet(false);
    }
    d.SetGrade(lbTimSpecies->currentItem() ? S(lbTimSpecies->currentItem()->text()) : "");
  }
  // With no button checked the id is -1: the record's duration then stands, whereas the service
  // class on the next line becomes 0.
  if (rgTimLLDur->checkedId() >= 0) d.LiveLoadDur = static_cast<TTimLoadDur>(rgTimLLDur->checkedId());
  d.Wet = static_cast<TTimServClass>(std::max(0, rgServiceClass->checkedId()));
  d.GlulamLamCt = aseTimGlulamlLams->value();
  const int lam = GlulamMillimetres(acoTimGlulamLamThk->currentText());
  const int w = GlulamMillimetres(acoTimGlulamWidth->currentText());
  // Only a solid beam can bring a -1 this far, since a glulam with an unreadable thickness has
  // been refused above; it is stored as 0.
  d.GlulamLamThk = std::max(0, lam);
  // Must follow the FieldText calls, because it replaces their width and depth. A thickness under
  // 10 becomes 33 and a width of 37 or less becomes "65". With 7 laminations of 45 the depth is
  // stored as "315", without the "mm" shown on the page.
  if (d.IsGlulam) {
    if (d.GlulamLamCt < 3) d.GlulamLamCt = 3;
    if (d.GlulamLamThk < 10) d.GlulamLamThk = 33;
    d.bXP = w > 37 ? std::to_string(w) : "65";
    d.dXP = std::to_string(d.GlulamLamCt * d.GlulamLamThk);
  }
  d.FlagIf = enTimFlag->value();
  d.ShowDetails = cbTimDetails->isChecked();
  d.Flitched = cbTimFlitch->isChecked() && !d.IsGlulam;
  // For a beam that is not flitched the plate sizes, bolt diameter and the two tick boxes are not
  // read, so "N/A" never reaches the record and the earlier values stay there.
  if (d.Flitched) {
    d.fbXP = FieldText(tfPlateThick, d.fbXP);
    d.fdXP = FieldText(tfPlateHeight, d.fdXP);
    d.fBoltDiam = StrToIntOrZero(S(acoFlitchBolts->currentText()));
    d.FlitchIsHardwood = cbTimFlitchHardwood->isChecked();
    d.FlitchBoltsPaired = cbTimFlitchPairedBolts->isChecked();
  }
  d.fBoltOffset = aseTimFlitchOffset->value();
  // A text the file gave that could not be taken stays until its field is
  // edited: the field shows a stand-in, never the user's value. Sizes of a
  // glulam or a flitch beam the beam no longer is are not read.
  given_->ForgetIn(d.Unread);
  // What a refused choice carried back goes once the choice is given.
  if (!d.Unread.Holds("Glulam"))
    for (const char* name : {"Laminations", "LaminationThk"})
      if (d.Unread.Carries(name)) d.Unread.Forget(name);
  // The same rule for the flitch choice. It relies on ForgetIn having run, so that a tick box the
  // user has clicked is no longer held as unread when this is tested.
  if (!d.Unread.Holds("Flitched"))
    for (const char* name : {"FlitchPlateWidth", "FlitchPlateDepth", "FlitchBoltDiam", "FlitchBoltOffset",
                             "FlitchHardwood", "FlitchPairedBolts"})
      if (d.Unread.Carries(name)) d.Unread.Forget(name);
  // Once the beam is settled as not glulam, the lamination texts go even if they were not carried
  // back.
  if (!d.IsGlulam && !d.Unread.Holds("Glulam"))
    for (const char* name : {"Laminations", "LaminationThk"}) d.Unread.Forget(name);
  if (!d.Flitched && !d.Unread.Holds("Flitched"))
    for (const char* name : {"FlitchBoltDiam", "FlitchBoltOffset"}) d.Unread.Forget(name);
  // Typed lengths are trimmed, so a box holding only spaces is stored as blank, which has a
  // meaning of its own for both edges.
  d.LTBLengthXP = FieldText(tfLTB, d.LTBLengthXP, true);
  d.LTBLengthBottomXP = FieldText(tfLTBBottom, d.LTBLengthBottomXP, true);
  d.Notes.Clear();
  const QString notes = memTimNotes->toPlainText();
  // The test keeps an empty box from adding one empty line, which split would return for it.
  if (!notes.isEmpty())
    for (const QString& l : notes.split('\n')) d.Notes.Add(S(l));
  if (TBeamPart* p = Beam.TimBeam()) p->SetEdited(true);
  Beam.SetEdited(true);
  SetChanged(false);
}

// Nothing is stored unless the dialog is accepted. A list left blank is replaced by its default,
// and the size boxes are then refilled without losing the texts they show.
void TTimberPage::EditStdDims() {
  QString w = Q(GetSettingStr(cfgTimberWidths)), dd = Q(GetSettingStr(cfgTimberDepths));
  if (!EditStdTimDims(this, w, dd, DefaultWidths, DefaultDepths)) return;
  if (w.isEmpty()) w = DefaultWidths;
  if (dd.isEmpty()) dd = DefaultDepths;
  SetSettingStr(cfgTimberWidths, S(w));
  SetSettingStr(cfgTimberDepths, S(dd));
  FillTimberSizeLists();
}

// Shows the two lists for editing and waits for the answer. Widths and Depths are both input and
// result; they are written only on acceptance, so after a Cancel the caller still has its old
// texts.
bool EditStdTimDims(QWidget* Owner, QString& Widths, QString& Depths, const QString& DefWidths,
                    const QString& DefDepths) {
  QDialog dlg(Owner);
  dlg.setObjectName("TStdTimDimDlg");
  dlg.setWindowTitle("STANDARD TIMBER DIMENSIONS");
  auto* lay = new QFormLayout(&dlg);
  auto* edWidths = new QLineEdit(Widths, &dlg);
  edWidths->setObjectName("edWidths");
  edWidths->setToolTip("Separate dimensions with commas");
  auto* edDepths = new QLineEdit(Depths, &dlg);
  edDepths->setObjectName("edDepths");
  edDepths->setToolTip("Separate dimensions with commas");
  auto* defaults = new QPushButton("Restore defaults", &dlg);
  defaults->setObjectName("btDefaults");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  lay->addRow("Widths:", edWidths);
  lay->addRow("Depths:", edDepths);
  lay->addRow(defaults);
  lay->addRow(buttons);
  // Only fills the two boxes, so the defaults can still be edited or dropped with Cancel.
  // Capturing by reference holds because exec() does not return until the dialog is closed.
  QObject::connect(defaults, &QPushButton::clicked, &dlg, [&] {
    edWidths->setText(DefWidths);
    edDepths->setText(DefDepths);
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  // OK does not close the dialog by itself. Both lists are checked, so two wrong lists give two
  // warnings, and the dialog stays open until both pass.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
    bool ok = true;
    std::string bad;
    if (!ValidDimList(S(edWidths->text()), bad)) {
      WarningDlg("Invalid entry \"" + bad + "\" in timber widths");
      ok = false;
    }
    if (!ValidDimList(S(edDepths->text()), bad)) {
      WarningDlg("Invalid entry \"" + bad + "\" in timber depths");
      ok = false;
    }
    if (ok) dlg.accept();
  });
  if (dlg.exec() != QDialog::Accepted) return false;
  Widths = edWidths->text();
  Depths = edDepths->text();
  return true;
}

// Ties bepTimber to a function that creates the page, so no page exists until one is asked for
// with its parent.
void RegisterTimberBeamPage() {
  RegisterBeamEditorPage(bepTimber,
                         [](QWidget* Parent) -> TBeamEditorPage* { return new TTimberPage(Parent); });
}
