/*
 * Supplies the boxes, grids and tabs that edit a splice. Typed lengths go through LengthOf, first
 * in validate, which decides whether the text can stand, and then in valueFromText, which turns it
 * into the number. The box structs only point at widgets made elsewhere: Show fills them from a
 * dims record, Read collects them into a new one, and WatchKept ties each box to the name of its
 * size.
 */
#include "splices/ui/splice_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "beam/ui/beam_editor_notes.h"
#include "core/evaluator.h"
#include "model/ui/given_sizes.h"
#include "splices/flange_plate_splice_check.h"
#include "splices/ui/splice_drawing_window.h"

namespace {

// The box's text in its unit, when a length reads from it.
bool LengthOf(const QString& Text, TLengthUnit Unit, double& Value) {
  // Infinity and NaN are refused here because the callers' tests would let a NaN through:
  // comparing it with the minimum, the maximum or the tolerance is false each time.
  return TryEvaluateLength(Text.trimmed().toStdString(), Unit, Value) && std::isfinite(Value);
}

}  // namespace

// Answers Intermediate, never Invalid, because Invalid would block the keystroke and a unit could
// not be typed letter by letter. With a range that holds 300, "0.3 m" reads as 300 and is
// acceptable, while "0.3005 m" reads as 300.5, half a millimetre off a whole one, and is not.
QValidator::State TMillimetreSpinBox::validate(QString& Input, int& /*Pos*/) const {
  double v = 0;
  // A whole millimetre, whatever a unit's decimal fraction leaves in the last digits.
  if (!LengthOf(Input, TLengthUnit::Millimetres, v) || std::fabs(v - std::round(v)) > 1e-6 || v < minimum() ||
      v > maximum())
    return QValidator::Intermediate;
  return QValidator::Acceptable;
}

int TMillimetreSpinBox::valueFromText(const QString& Text) const {
  double v = 0;
  // Rounds rather than truncates, since a converted length may come out as 299.9999999 and a plain
  // cast would make it 299. Text that does not read gives back the present value.
  return LengthOf(Text, TLengthUnit::Millimetres, v) ? static_cast<int>(std::lround(v)) : value();
}

QValidator::State TMetreSpinBox::validate(QString& Input, int& /*Pos*/) const {
  double v = 0;
  // Unlike the millimetre box there is no whole number test, so a fraction of a metre passes as
  // long as it is in range.
  if (!LengthOf(Input, TLengthUnit::Metres, v) || v < minimum() || v > maximum())
    return QValidator::Intermediate;
  return QValidator::Acceptable;
}

double TMetreSpinBox::valueFromText(const QString& Text) const {
  double v = 0;
  // The length is already in metres here: "2700mm" gives 2.7. Unreadable text leaves the value as
  // it was.
  return LengthOf(Text, TLengthUnit::Metres, v) ? v : value();
}

const QStringList& SpliceBoltDiams() {
  static const QStringList diams = {"10", "12", "16", "20", "24"};
  return diams;
}

void SelectBoltDiam(QComboBox* Box, int Diam, const QString& Otherwise) {
  const int i = Box->findText(QString::number(Diam));
  // findText gives -1 for a text the list lacks. With the list 10 to 24, a Diam of 18 and
  // Otherwise "16" select 16; if Otherwise is missing too, index -1 clears the selection.
  Box->setCurrentIndex(i >= 0 ? i : Box->findText(Otherwise));
}

void SpliceGridRow(QGridLayout* Grid, int Row,
                   std::initializer_list<std::pair<const char*, QWidget*>> Cells) {
  // Each cell takes two columns, so the third cell has its label in column 4 and its control in
  // column 5.
  int c = 0;
  for (const auto& [label, w] : Cells) {
    Grid->addWidget(new QLabel(label, w->parentWidget()), Row, c++);
    Grid->addWidget(w, Row, c++);
  }
}

void TiePitchToPairs(QSpinBox* Pairs, QWidget* Pitch) {
  const auto follow = [Pairs, Pitch] {
    const bool used = Pairs->value() > 2;
    Pitch->setEnabled(used);
    Pitch->setToolTip(used ? "Pitch of the pairs below the second"
                           : "Not used: the two pairs are placed from the top of the plate");
  };
  // Pitch is the context object, so the connection ends when either box is destroyed and the
  // lambda is not left with a dead pointer.
  QObject::connect(Pairs, &QSpinBox::valueChanged, Pitch, follow);
  // The signal comes only on a change, so the state for the starting count has to be set once by
  // hand.
  follow();
}

// Every widget made here gets a parent under Tabs, and Tabs belongs to Parent, so Qt frees them
// all. The returned struct holds plain pointers that are good only as long as Parent and the tabs
// live.
TSpliceDwgNotesTabs MakeSpliceDwgNotesTabs(QWidget* Parent, std::function<std::string()> NotesWhat,
                                           std::function<void()> Changed) {
  TSpliceDwgNotesTabs t;
  t.Tabs = new QTabWidget(Parent);
  auto* dwg = new QWidget(t.Tabs);
  auto* dv = new QVBoxLayout(dwg);
  t.UpdateDwg = new QLabel(dwg);
  t.UpdateDwg->setObjectName("stSplUpdateDwg");
  t.Drawing = new TSpliceDrawingView(dwg);
  t.Drawing->SetGround(true);
  dv->addWidget(t.UpdateDwg);
  dv->addWidget(t.Drawing, 1);
  t.Tabs->addTab(dwg, "Drawing");
  auto* notes = new QWidget(t.Tabs);
  auto* nv = new QVBoxLayout(notes);
  t.Notes = new QPlainTextEdit(notes);
  t.Notes->setObjectName("memSplNotes");
  // Qt calls slots in the order they were connected, so this must stay ahead of MakeNoteControls.
  // Parent is the context, which ends the connection when Parent goes.
  if (Changed) QObject::connect(t.Notes, &QPlainTextEdit::textChanged, Parent, Changed);
  nv->addLayout(MakeNoteControls(notes, t.Notes, 1, std::move(NotesWhat)));
  nv->addWidget(t.Notes, 1);
  t.Tabs->addTab(notes, "Notes");
  return t;
}

// Puts line breaks between the lines and none after the last, so SetNotes splits the text back
// into the same lines. The exception is a list of one blank line, which becomes an empty text and
// is stored as no lines.
QString NotesText(const platform::TStringList& Lines) {
  QStringList out;
  for (const std::string& l : Lines.Lines()) out << QString::fromStdString(l);
  return out.join('\n');
}

void SetNotes(platform::TStringList& Lines, const QString& Text) {
  Lines.Clear();
  // Splitting an empty text gives one empty piece, so without this return an empty memo would be
  // stored as one blank line.
  if (Text.isEmpty()) return;
  for (const QString& l : Text.split('\n')) Lines.Add(l.toStdString());
}

TFPSpliceDims TFPSpliceBoxes::Read() const {
  TFPSpliceDims m;
  m.FPPlateLen = Len->value();
  m.FPPlateWid = Wid->value();
  m.FPPlateThk = Thk->value();
  m.FPBoltPairs = BoltPairs->value();
  // A box with nothing selected reads as 0, because toInt gives 0 for text that is not a number.
  m.FPBoltDiam = BoltDiam->currentText().toInt();
  m.FPBoltHPitch = BoltHPitch->value();
  m.FPBolt1Pitch = Bolt1out->value();
  m.FPBoltLPitch = BoltLPitch->value();
  m.FPWPWid = WPWid->value();
  m.FPWPHt = WPHt->value();
  m.FPWPThk = WPThk->value();
  m.FPWPBoltPairs = WPBoltPairs->value();
  m.FPWPBoltDiam = WPBoltDiam->currentText().toInt();
  m.FPWPBoltHPitch = WPHPitch->value();
  m.FPWPBoltVPitch = WPVPitch->value();
  return m;
}

// Read after Show need not give the same record: a spin box pulls a value outside its range to the
// nearest limit, and a bolt diameter of 18 comes back as 16.
void TFPSpliceBoxes::Show(const TFPSpliceDims& m) {
  Len->setValue(m.FPPlateLen);
  Wid->setValue(m.FPPlateWid);
  Thk->setValue(m.FPPlateThk);
  BoltPairs->setValue(m.FPBoltPairs);
  SelectBoltDiam(BoltDiam, m.FPBoltDiam, "16");
  BoltHPitch->setValue(m.FPBoltHPitch);
  Bolt1out->setValue(m.FPBolt1Pitch);
  BoltLPitch->setValue(m.FPBoltLPitch);
  WPWid->setValue(m.FPWPWid);
  WPHt->setValue(m.FPWPHt);
  WPThk->setValue(m.FPWPThk);
  WPBoltPairs->setValue(m.FPWPBoltPairs);
  SelectBoltDiam(WPBoltDiam, m.FPWPBoltDiam, "16");
  WPHPitch->setValue(m.FPWPBoltHPitch);
  WPVPitch->setValue(m.FPWPBoltVPitch);
}

void TFPSpliceBoxes::LayOut(QGridLayout* Grid, bool DiamFirst) const {
  using TCell = std::pair<const char*, QWidget*>;
  // Only the order within rows 1 and 4 depends on DiamFirst; both orders use the same boxes and
  // labels.
  const TCell diam{"Flange plate bolts dia. M", BoltDiam}, pairs{"Pairs per flange:", BoltPairs};
  const TCell wpDiam{"Web plate bolts dia. M", WPBoltDiam}, wpPairs{"Bolt pairs:", WPBoltPairs};
  SpliceGridRow(Grid, 0, {{"Flange plates: Length mm:", Len}, {"x width:", Wid}, {"x thickness:", Thk}});
  SpliceGridRow(Grid, 1, {DiamFirst ? diam : pairs, DiamFirst ? pairs : diam, {"Cross pitch:", BoltHPitch}});
  SpliceGridRow(Grid, 2,
                {{"Dist between bolt pairs nearest splice:", Bolt1out},
                 {"Other bolts longtitudinal pitch:", BoltLPitch}});
  SpliceGridRow(Grid, 3, {{"Web plates: Width mm:", WPWid}, {"x height:", WPHt}, {"x thickness:", WPThk}});
  SpliceGridRow(Grid, 4,
                {DiamFirst ? wpDiam : wpPairs, DiamFirst ? wpPairs : wpDiam, {"Pitch H:", WPHPitch}});
  SpliceGridRow(Grid, 5, {{"V:", WPVPitch}});
}

// The names are keys for the sizes, not captions, so a box paired with the wrong name would mark
// another size as given by the user.
void TFPSpliceBoxes::WatchKept(TGivenSizes& Given) const {
  Given.Watch(Len, "FlangePlateLength");
  Given.Watch(Wid, "FlangePlateWidth");
  Given.Watch(Thk, "FlangePlateThk");
  Given.Watch(BoltPairs, "FlangePlateBoltPairs");
  Given.Watch(BoltDiam, "FlangePlateBoltDiam");
  Given.Watch(Bolt1out, "FlangePlateBolt1Pitch");
  Given.Watch(BoltLPitch, "FlangePlateBoltLPitch");
  Given.Watch(BoltHPitch, "FlangePlateBoltHPitch");
  Given.Watch(WPWid, "WebPlateWidth");
  Given.Watch(WPHt, "WebPlateHt");
  Given.Watch(WPThk, "WebPlateThk");
  Given.Watch(WPBoltPairs, "WebPlateBoltPairs");
  Given.Watch(WPBoltDiam, "WebPlateBoltDiam");
  Given.Watch(WPVPitch, "WebPlateBoltVPitch");
  Given.Watch(WPHPitch, "WebPlateBoltHPitch");
}

// Same pairing of box and key as for the flange plate boxes; the first two bolt distances and the
// pitch below them are kept as separate sizes.
void TEPSpliceBoxes::WatchKept(TGivenSizes& Given) const {
  Given.Watch(Ht, "EndPlateHt");
  Given.Watch(Wid, "EndPlateWidth");
  Given.Watch(Thk, "EndPlateThk");
  Given.Watch(BoltPairs, "EndPlateBoltPairs");
  Given.Watch(BoltDiam, "EndPlateBoltDiam");
  Given.Watch(BoltHPitch, "EndPlateBoltHPitch");
  Given.Watch(BoltVPitch, "EndPlateBoltVPitch");
  Given.Watch(Bolt1Down, "EndPlateBolt1Down");
  Given.Watch(Bolt2Down, "EndPlateBolt2Down");
}
