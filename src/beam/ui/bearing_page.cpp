/*
 * Shows and edits the bearings R1 and R2 of a steel or timber beam, with one set of controls per
 * end, indexed 1 and 2. Gather copies the beam's bearing data into the controls and Scatter writes
 * it back; between the two, the masonry calculator's record lives in Masonry. While code fills the
 * controls, loading_ keeps their signals from counting as edits, and given_ tracks which fields
 * the user has given. TypeChanged sets what each bearing type may edit and then runs AddChanged
 * for the additional load. Recalc applies the page through the editor and compares the sizes
 * before and after.
 */
#include "beam/ui/bearing_page.h"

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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/beam_parts.h"
#include "beam/padstone_limits.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_notes.h"
#include "beam/ui/dimension_arrow.h"
#include "beam/ui/masonry_strength_dialog.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "model/ui/bf_load_picker.h"
#include "model/ui/given_sizes.h"
#include "platform/ui/plain_tip.h"

namespace {

// The position is also the radio button's id and the number stored in BTyp, so the order has to
// stay in step with the btyp constants.
const char* const TypeCaptions[4] = {"Omit", "User defined", "Padstone", "Bearing plate"};
// The figures of a bearing's masonry that its calculator takes.
const char* const UnitFields[] = {"UnitThk", "UnitStrength", "BearEndDist", "BearUSHeight"};
// Marks a strength that came from the calculator. It sets the text colour too, as the background
// no longer follows the palette.
const QString MoneyGreen = "background-color: #C0DCC0; color: black;";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The beam end on its bearing and the wall below, drawn for the bearing's
// type; the page places the height arrow beside the bearing block.
class TBearingSketch : public QWidget {
public:
  // The size is fixed because Block and paintEvent work in absolute pixels.
  explicit TBearingSketch(QWidget* Parent) : QWidget(Parent) { setFixedSize(136, 84); }
  void SetType(int Type) {
    type_ = Type;
    update();
  }
  // The bearing block in the sketch's pixels (empty for no block).
  QRect Block() const {
    // Both blocks end at y = 58, where paintEvent starts the wall: 24 + 34 for the padstone and 44
    // + 14 for the plate. Changing one means changing wallTop as well.
    if (type_ == btypPadstone) return {24, 24, 80, 34};
    if (type_ == btypPlate) return {34, 44, 60, 14};
    return {};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect block = Block();
    const int wallTop = 58;
    p.fillRect(QRect(14, wallTop, 100, height() - wallTop), QColor(0xC8, 0x78, 0x50));
    p.setPen(palette().color(QPalette::WindowText));
    // Joints between the courses every 9 pixels; at a height of 84 they fall at y = 67 and 76.
    for (int y = wallTop + 9; y < height(); y += 9) p.drawLine(14, y, 114, y);
    if (!block.isEmpty()) {
      p.fillRect(block, type_ == btypPadstone ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x60, 0x60, 0x80));
      p.drawRect(block);
    }
    // The beam's bottom flange sits on whatever is below it.
    const int flange = block.isEmpty() ? wallTop : block.top();
    p.fillRect(QRect(39, flange - 7, 50, 7), QColor(0x30, 0x50, 0x90));
    // The web overlaps both flanges by a pixel so that no gap shows. On a plate flange is 44: the
    // web covers y = 4 up to 38, while the bottom flange starts at 37 and the top one ends at 5.
    p.fillRect(QRect(60, 4, 8, flange - 10), QColor(0x30, 0x50, 0x90));
    p.fillRect(QRect(39, 0, 50, 5), QColor(0x30, 0x50, 0x90));
    // The letters tie the sketch to the "Width (A)" and "Length (B)" boxes, which mean nothing
    // without a block.
    if (!block.isEmpty()) {
      p.drawText(QRect(block.left(), block.bottom() + 2, block.width(), 14), Qt::AlignCenter, "A");
      p.drawText(QRect(0, block.top(), block.left() - 2, block.height()), Qt::AlignRight | Qt::AlignVCenter,
                 "B");
    }
  }

private:
  int type_ = 0;
};

}  // namespace

TBearingPage::TBearingPage(bool Timber, QWidget* Parent) : TBeamEditorPage(Parent), timber_(Timber) {
  setObjectName(Timber ? "TabSheetTimBear" : "TabSheetStlBear");
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  ReactStr = new QLabel;
  SecName = new QLabel;
  SecName->setTextFormat(Qt::PlainText);  // a section name as the project gives it
  head->addWidget(ReactStr);
  head->addStretch();
  head->addWidget(SecName);
  top->addLayout(head);
  NotAvailable = new QLabel(this);
  NotAvailable->setObjectName("lBearNotAvailable");
  NotAvailable->hide();
  top->addWidget(NotAvailable);
  auto* both = new QHBoxLayout;
  top->addLayout(both);
  for (int n : {1, 2}) {
    TBearingControls& c = Bear[static_cast<std::size_t>(n)];
    auto* box = new QGroupBox(n == 1 ? "R1" : "R2");
    auto* g = new QGridLayout(box);
    c.Type = new QButtonGroup(box);
    auto* types = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
      auto* rb = new QRadioButton(TypeCaptions[i]);
      c.TypeButtons[static_cast<std::size_t>(i)] = rb;
      c.Type->addButton(rb, i);
      types->addWidget(rb, i / 2, i % 2);
    }
    g->addLayout(types, 0, 0, 1, 2);
    c.Masonry = new QDoubleSpinBox;
    c.Masonry->setRange(0, timber_ ? 20.0 : 19.999);
    c.Masonry->setDecimals(3);
    c.Masonry->setSingleStep(0.1);
    c.MasonryWizard = new QToolButton;
    c.MasonryWizard->setText("...");
    c.MasonryWizard->setToolTip("Masonry strength wizard");
    g->addWidget(new QLabel("Design masonry strength:"), 1, 0);
    g->addWidget(c.Masonry, 1, 1);
    g->addWidget(c.MasonryWizard, 1, 2);
    c.Wid = new QSpinBox;
    if (timber_) {
      c.Wid->setRange(1, 999);
      c.Wid->setSingleStep(10);
    } else {
      c.Wid->setRange(0, 999999);
      c.Wid->setSingleStep(5);
    }
    g->addWidget(new QLabel("Width (A):"), 2, 0);
    g->addWidget(c.Wid, 2, 1);
    c.Len = new QSpinBox;
    c.Len->setRange(0, timber_ ? 9999 : 99999);
    c.Len->setSingleStep(timber_ ? 10 : 25);
    c.Len->setToolTip(timber_ ? "Double click to reset to zero" : "Double click to reset to beam width");
    c.MinLen = new QLabel;
    c.MinLen->setToolTip("Minimum length required");
    g->addWidget(new QLabel("Length (B):"), 3, 0);
    g->addWidget(c.Len, 3, 1);
    g->addWidget(c.MinLen, 3, 2);
    c.ThkLabel = new QLabel("Plate thickness:");
    c.Thk = new QSpinBox;
    c.Thk->setRange(0, 50);
    c.MinThk = new QLabel;
    g->addWidget(c.ThkLabel, 4, 0);
    g->addWidget(c.Thk, 4, 1);
    g->addWidget(c.MinThk, 4, 2);
    c.Unreinf = new QCheckBox("Unreinforced padstone");
    g->addWidget(c.Unreinf, 5, 0, 1, 2);
    auto* sketch = new TBearingSketch(box);
    c.Sketch = sketch;
    c.Arrow = new TKqArrow(sketch);
    c.Arrow->setObjectName(QString(Timber ? "arrTimBear%1" : "arrStlBear%1").arg(n));
    c.Arrow->SetAngle(90);
    c.Arrow->SetTextAngle(90);
    c.Arrow->SetColor(palette().color(QPalette::WindowText));
    c.Arrow->SetTextBackground(Qt::yellow);
    g->addWidget(sketch, 0, 2, 1, 2, Qt::AlignRight);
    auto* addBox = new QGroupBox("Additional load");
    auto* av = new QVBoxLayout(addBox);
    auto* ag = new QHBoxLayout;
    auto* ag2 = new QHBoxLayout;
    av->addLayout(ag);
    av->addLayout(ag2);
    c.Add = new QCheckBox("Desc:");
    c.AddDesc = new QLineEdit;
    c.AddDead = new QLineEdit("0.00");
    c.AddDead->setToolTip("Additional dead load on bearing");
    c.AddLive = new QLineEdit("0.00");
    if (!timber_) c.AddLive->setToolTip("Additional live load on bearing");
    c.BF = new QToolButton;
    c.BF->setText("B/F load");
    c.BF->setToolTip("Brings forward load from another member as a point load");
    ag->addWidget(c.Add);
    ag->addWidget(c.AddDesc, 1);
    ag->addWidget(c.BF);
    ag2->addStretch();
    ag2->addWidget(c.AddDead);
    ag2->addWidget(new QLabel("/"));
    ag2->addWidget(c.AddLive);
    ag2->addWidget(new QLabel("kN"));
    for (QLineEdit* e : {c.AddDead, c.AddLive}) e->setMaximumWidth(90);
    g->addWidget(addBox, 6, 0, 1, 4);
    c.Details = new QPlainTextEdit;
    c.Details->setMinimumHeight(40);
    g->addWidget(c.Details, 7, 0, 1, 4);
    g->setRowStretch(7, 1);
    // Mask 1 offers text notes only. No Taken is needed, since the memo's textChanged already
    // marks the page as changed.
    QHBoxLayout* notes = MakeNoteControls(box, c.Details, 1, [this, n] { return EditorCaption(n); });
    for (int k = 0; k < notes->count(); ++k) {
      QWidget* w = notes->itemAt(k)->widget();
      // The row comes back as a bare layout, so its controls are told apart by class, tooltip and
      // text. Rewording them in MakeNoteControls means rewording them here. The stretch in the row
      // has no widget, and the casts then give nullptr.
      if (auto* combo = qobject_cast<QComboBox*>(w)) c.Notes = combo;
      if (auto* t = qobject_cast<QToolButton*>(w)) {
        if (t->toolTip() == "Use this note") c.NoteUse = t;
        if (t->toolTip() == "Add this note") c.NoteAdd = t;
        if (t->text() == "Editor") c.NoteEditor = t;
      }
    }
    const QString side = QString(Timber ? "Tim" : "Stl") + "Bear" + QString::number(n);
    c.Notes->setObjectName("aco" + side + "StdNotes");
    c.NoteEditor->setToolTip("Activate large window editor");
    // An omitted bearing given details becomes user defined, so the editor is ours.
    QObject::disconnect(c.NoteEditor, &QToolButton::clicked, nullptr, nullptr);
    connect(c.NoteEditor, &QToolButton::clicked, this, [this, n] { EditDetails(n); });
    g->addLayout(notes, 8, 0, 1, 4);
    c.Recalc = new QPushButton("Recalc");
    c.Recalc->setToolTip("Calculate");
    // Enter in a size box must not resize the bearing and apply.
    c.Recalc->setAutoDefault(false);
    g->addWidget(c.Recalc, 5, 3);
    // Only the pass for R1 makes this button, so it is connected after the loop, once R2's
    // controls exist too.
    if (n == 1) {
      CopyToR2 = new QToolButton;
      CopyToR2->setText(">>");
      CopyToR2->setToolTip("Copy values to R2");
      g->addWidget(CopyToR2, 5, 2, Qt::AlignRight);
    }
    both->addWidget(box);
    boxes_[static_cast<std::size_t>(n)] = box;

    // The value, toggle and text signals fire for changes made by code as well, so the flag is
    // raised only outside loading.
    auto changed = [this] {
      if (!loading_) SetChanged(true);
    };
    connect(c.Type, &QButtonGroup::idClicked, this, [this, n] { TypeChanged(n); });
    connect(c.Add, &QCheckBox::toggled, this, [this, n] { AddChanged(n); });
    connect(c.MasonryWizard, &QToolButton::clicked, this, [this, n] { GetMasonry(n); });
    connect(c.Masonry, &QDoubleSpinBox::valueChanged, this, [this, n, changed](double v) {
      // Gather, GetMasonry and CopyR1ToR2 set the box under loading_. Going on here would clear
      // the UnitType they have just stored. Outside loading, a difference of up to 0.005 from
      // masonryOnEntry_ keeps the calculator's mark: from 1.250, a value of 1.254 keeps it and
      // 1.300 drops it.
      if (loading_) return;
      // A strength typed by hand is the user's, not the calculator's.
      if (std::fabs(v - masonryOnEntry_[static_cast<std::size_t>(n)]) > 0.005) MarkMasonry(n, false);
      changed();
    });
    for (QSpinBox* s : {c.Wid, c.Len, c.Thk}) connect(s, &QSpinBox::valueChanged, this, changed);
    connect(c.Unreinf, &QCheckBox::toggled, this, changed);
    for (QLineEdit* e : {c.AddDesc, c.AddDead, c.AddLive}) connect(e, &QLineEdit::textEdited, this, changed);
    connect(c.Details, &QPlainTextEdit::textChanged, this, changed);
    connect(c.Recalc, &QPushButton::clicked, this, [this, n] { Recalc(n); });
    connect(c.BF, &QToolButton::clicked, this, [this, n] { BringForward(n); });
    // The arrow's caption shows this value, so the sketch follows it even while loading.
    connect(c.Thk, &QSpinBox::valueChanged, this, [this, n] { UpdateSketch(n); });
    c.Thk->setToolTip("Double click to reset to zero");
    // A double click in a spin box lands on its inner line edit, and one in the memo on its
    // viewport, so the filter goes on those instead of on the controls.
    for (QWidget* w : std::initializer_list<QWidget*>{c.Len, c.Thk})
      if (auto* line = w->findChild<QLineEdit*>()) line->installEventFilter(this);
    c.Details->viewport()->installEventFilter(this);
    TGivenSizes* given = given_[static_cast<std::size_t>(n)] = new TGivenSizes(this);
    given->Watch(c.Wid, "Width");
    given->Watch(c.Len, "Length");
    // One box serves as padstone height and plate thickness, which the data keeps under two names,
    // so it is watched under both.
    given->Watch(c.Thk, "PadstoneHt");
    given->Watch(c.Thk, "PlateThk");
    given->Watch(c.Masonry, "MasonryStrength");
    for (QAbstractButton* b : c.Type->buttons()) given->Watch(b, "Type");
    given->Watch(c.Add, "AddLoad");
    given->Watch(c.Unreinf, "UnreinfPadstone");
    given->Watch(c.AddDead, "AddLoadDead");
    given->Watch(c.AddLive, "AddLoadLive");
  }
  connect(CopyToR2, &QToolButton::clicked, this, [this] { CopyR1ToR2(); });
}

// Gives nullptr both when the beam has no design of this material and when that design keeps no
// bearings. Gather, Scatter and Recalc each test for it.
TBearings* TBearingPage::BearingsOf(TBeam& Beam) const {
  TBeamPart* p = timber_ ? Beam.TimBeam() : Beam.StlBeam();
  return p ? p->Bearings() : nullptr;
}

QString TBearingPage::ByMagnitude(double X, double Magnitude) {
  const double m = std::fabs(Magnitude);
  // The decimals follow Magnitude, not X, so that figures shown side by side can share a format: 3
  // below 0.5, 2 below 25, 1 below 100 and none from there on. NaN also takes 3.
  const int d = std::isnan(m) || m < 0.5 ? 3 : m < 25 ? 2 : m < 100 ? 1 : 0;
  return Q(FloatToStrDP(d, false, X));
}

// The record has to be in Masonry[n] before this is called with True, as the tooltip is made from
// it. False also resets UnitType, which is how Scatter later knows that the strength was typed and
// not calculated.
void TBearingPage::MarkMasonry(int n, bool Calculated) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  TMasonryDataRec& m = Masonry[static_cast<std::size_t>(n)];
  if (Calculated) {
    c.Masonry->setStyleSheet(MoneyGreen);
    c.Masonry->setToolTip(platform::PlainTip(Q(MarkupToPlainText(m.UnitDesc()))));
  } else {
    c.Masonry->setStyleSheet("");
    c.Masonry->setToolTip("");
    m.UnitType = utNone;
  }
}

void TBearingPage::Gather(TBeam& Beam) {
  try {
    TBearings* b = BearingsOf(Beam);
    // A design that keeps no bearings of its own offers nothing to edit here.
    NotAvailable->setText(b ? QString()
                            : QString(timber_ ? "The timber design" : "The steel design") +
                                  " of this beam has no bearings to edit.");
    NotAvailable->setVisible(!b);
    for (int n : {1, 2}) boxes_[static_cast<std::size_t>(n)]->setEnabled(b != nullptr);
    CopyToR2->setEnabled(b != nullptr);
    // Leaves before loading_ and the quiet state are set, so neither has to be undone on this
    // path.
    if (!b) {
      SetChanged(false);
      return;
    }
    // From here to the end of the fill, the controls' signals must count neither as edits of the
    // page nor as fields given by the user.
    loading_ = true;
    for (int n : {1, 2}) given_[static_cast<std::size_t>(n)]->SetQuiet(true);
    itemId_ = Beam.Id();
    TBearingData& d = b->Data;
    const float r1 = b->ReactLoad[1], r2 = b->ReactLoad[2];
    // Both reactions are shown to the precision of their mean size: 30 and 60 give 45, so one
    // decimal each. When R2 is NaN, R1 alone decides.
    const double mag = std::isnan(r2) ? r1 : (std::fabs(r1) + std::fabs(r2)) / 2;
    ReactStr->setText("Factored reactions:\u00A0\u00A0R1: " + ByMagnitude(r1, mag) +
                      " kN\u00A0\u00A0\u00A0R2: " + ByMagnitude(r2, mag) + " kN");
    TBeamPart* part = timber_ ? Beam.TimBeam() : Beam.StlBeam();
    SecName->setText("Section: " + Q(part ? MarkupToPlainText(part->ShortSectName()) : std::string()));
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      TBearingControls& c = Bear[i];
      // The minimum is also what a double click on the length goes back to. It is set before the
      // value, so a stored length below it is shown raised: with a minimum of 150, a stored 100
      // appears as 150.
      const int minLen = timber_ ? d.ReqdLen[i] : d.MinLen;
      c.Len->setMinimum(std::max(0, minLen));
      if (!timber_ && d.BearLen[i] != d.MinLen)
        c.Len->setToolTip("Double click to reset to section width (" + QString::number(d.MinLen) + "mm)");
      // A stored type above 3 selects the last button. Checking a button from code does not raise
      // idClicked, which is why TypeChanged is called below.
      c.TypeButtons[std::min<std::size_t>(d.BTyp[i], 3)]->setChecked(true);
      Masonry[i] = d.MasData[i];
      c.Masonry->setValue(d.MasonryStress[i]);
      // Read back from the box, not from the data, because the box rounds to three decimals and
      // limits the range. Later edits are compared with what was really shown.
      masonryOnEntry_[i] = c.Masonry->value();
      const float tolerance = timber_ ? 0.0005f : 0.05f;
      TMasonryDataRec probe = Masonry[i];
      // A unit the file gave a figure of that could not be read stays the
      // calculator's: taken as typed, the figure kept would be dropped.
      bool unitKept = false;
      for (const char* name : UnitFields) unitKept = unitKept || d.Unread[i].Holds(name);
      // The stored strength counts as calculated when it agrees with what the unit's record gives
      // now. A stored 1.23 against 1.25 passes for steel (0.02 is below 0.05) but not for timber
      // (limit 0.0005). Otherwise it is taken as typed, and MarkMasonry drops the unit type.
      const bool calculated =
          Masonry[i].UnitType != utNone &&
          (unitKept ||
           (d.MasonryStress[i] > 0.1f && std::fabs(d.MasonryStress[i] - probe.fdDesStrength()) < tolerance));
      MarkMasonry(n, calculated);
      c.Len->setValue(d.BearLen[i]);
      c.Wid->setValue(d.BearWid[i]);
      // Under the maximum of 50 set at construction, a padstone height of 215 would be cut to 50.
      TypeChanged(n);  // sets the thickness range before the value
      c.Thk->setValue(d.BearHt[i]);
      // For steel the stored flag shows only on a padstone; for timber it shows whatever the type.
      c.Unreinf->setChecked((timber_ || d.BTyp[i] == btypPadstone) && d.UnreinfPS[i]);
      QStringList lines;
      for (const std::string& l : d.Details[i].Lines()) lines << Q(l);
      c.Details->setPlainText(lines.join('\n'));
      const bool sized = d.BTyp[i] == btypPadstone || d.BTyp[i] == btypPlate;
      c.MinLen->setText(sized ? "(" + QString::number(d.ReqdLen[i]) + ")" : QString());
      c.MinThk->setText((sized || timber_) && d.ReqdThk[i] > 0
                            ? "(" + ByMagnitude(d.ReqdThk[i], d.ReqdThk[i]) + ")"
                            : QString());
      c.Add->setChecked(d.IncAddLoad[i]);
      c.AddDesc->setText(Q(d.AddLoadDesc[i]));
      c.AddDead->setText(Q(d.AddLoadDeadXP[i]));
      c.AddLive->setText(Q(d.AddLoadLiveXP[i]));
      AddChanged(n);
    }
    loading_ = false;
    // Reset comes after the fill, so that only what the user does from now on counts as given.
    for (int n : {1, 2}) {
      given_[static_cast<std::size_t>(n)]->SetQuiet(false);
      given_[static_cast<std::size_t>(n)]->Reset();
    }
    SetChanged(false);
  } catch (const std::exception& e) {
    // A failure halfway must not leave these set, or the page would go on ignoring the user's
    // edits.
    loading_ = false;
    for (int n : {1, 2}) given_[static_cast<std::size_t>(n)]->SetQuiet(false);
    ShowErrorBox("Error",
                 std::string(timber_ ? "TimBearGather error: " : "StlBearGather error: ") + e.what());
  }
}

// True when a padstone is longer than MaxPadstoneLength. The length box itself accepts far more,
// as other bearing types share it. R1 is looked at first, and the check stops at the first refusal
// with the cursor in that box.
bool TBearingPage::InputRefused() {
  for (int n : {1, 2}) {
    TBearingControls& c = Bear[static_cast<std::size_t>(n)];
    if (c.Type->checkedId() != btypPadstone || c.Len->value() <= MaxPadstoneLength) continue;
    ShowErrorBox("Padstone length",
                 "Bearing R" + std::to_string(n) + ": a padstone " + std::to_string(c.Len->value()) +
                     " mm long is longer than any padstone (at most " + std::to_string(MaxPadstoneLength) +
                     " mm)",
                 "Type the padstone's length again");
    c.Len->setFocus();
    c.Len->selectAll();
    return true;
  }
  return false;
}

void TBearingPage::Scatter(TBeam& Beam) {
  try {
    TBearings* b = BearingsOf(Beam);
    if (!b) return;
    TBearingData& d = b->Data;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      TBearingControls& c = Bear[i];
      // checkedId is -1 when no button is checked; that is stored as 0, an omitted bearing.
      const int type = std::max(0, c.Type->checkedId());
      d.BTyp[i] = static_cast<unsigned char>(type);
      d.MasData[i] = Masonry[i];
      // A text the file gave that could not be taken stays until its field
      // is edited: the field shows a stand-in, never the user's value. What
      // the bearing no longer uses is not read, so not kept.
      TUnreadSizes& kept = d.Unread[i];
      given_[i]->ForgetIn(kept);
      const bool sized = type == btypPadstone || type == btypPlate;
      const bool calc = Masonry[i].UnitType != utNone;
      if (!sized)
        for (const char* name : {"Width", "Length"}) kept.Forget(name);
      if (type != btypPadstone) kept.Forget("PadstoneHt");
      if (type != btypPlate) kept.Forget("PlateThk");
      if (!sized || !calc)
        for (const char* name : UnitFields) kept.Forget(name);
      // A sized bearing draws its strength from one source only. With a unit type set, the typed
      // strength's unread text is forgotten; without one, the unit's figures are.
      if (!sized || calc) kept.Forget("MasonryStrength");
      // A user defined bearing stores its sizes too, although their boxes are disabled, so the
      // next Gather can show them again.
      if (type != btypNone) {
        d.BearLen[i] = c.Len->value();
        d.BearWid[i] = c.Wid->value();
        d.BearHt[i] = c.Thk->value();
        d.UnreinfPS[i] = c.Unreinf->isChecked();
        d.Details[i].Clear();
        const QString text = c.Details->toPlainText();
        // Splitting an empty text gives one empty string, so without this test an empty memo would
        // be stored as one blank line.
        if (!text.isEmpty())
          for (const QString& l : text.split('\n')) d.Details[i].Add(l.toStdString());
        d.MasonryStress[i] = static_cast<float>(c.Masonry->value());
        d.IncAddLoad[i] = c.Add->isChecked();
        d.AddLoadDesc[i] = c.AddDesc->text().toStdString();
        d.AddLoadDeadXP[i] = c.AddDead->text().toStdString();
        d.AddLoadLiveXP[i] = c.AddLive->text().toStdString();
      } else {
        // Omitting a bearing discards its sizes, notes and additional load here. Until then the
        // controls still hold them, so changing the type back before Scatter loses nothing.
        d.BearLen[i] = d.BearWid[i] = d.BearHt[i] = 0;
        d.MasonryStress[i] = 0;
        d.UnreinfPS[i] = d.IncAddLoad[i] = false;
        d.Details[i].Clear();
        d.AddLoadDesc[i].clear();
        d.AddLoadDeadXP[i].clear();
        d.AddLoadLiveXP[i].clear();
      }
    }
    SetChanged(false);
  } catch (const std::exception& e) {
    ShowErrorBox("Error",
                 std::string(timber_ ? "TimBearScatter error: " : "StlBearScatter error: ") + e.what());
  }
}

// Enables the controls that the checked type uses and sets the thickness range. The button signal
// comes only from a click, so code that checks a type button has to call this itself, as Gather,
// EditDetails and CopyR1ToR2 do.
void TBearingPage::TypeChanged(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  const int i = std::max(0, c.Type->checkedId());
  const bool sized = i > 1;
  for (QWidget* w : std::initializer_list<QWidget*>{c.Masonry, c.MasonryWizard, c.Wid, c.Len, c.Thk, c.Add})
    w->setEnabled(sized);
  c.Details->setEnabled(i > 0);
  c.Unreinf->setEnabled(i == btypPadstone);
  if (i == btypPadstone) {
    c.ThkLabel->setText("Padstone height");
    c.Thk->setMaximum(999);
    c.Thk->setSingleStep(10);
    c.MinThk->setToolTip("Minimum padstone height if unreinforced");
  } else if (i == btypPlate) {
    c.ThkLabel->setText("Plate thickness");
    // Has to come before the new maximum, which would cut a padstone height of 215 to a plate of
    // 50 mm; this way it becomes 0.
    if (c.Thk->value() > 50) c.Thk->setValue(0);
    c.Thk->setMaximum(50);
    c.Thk->setSingleStep(1);
    c.MinThk->setToolTip("Minimum plate thickness required");
  } else if (n == 1) {
    c.MinLen->clear();
    c.MinThk->clear();
  }
  UpdateNoteButtons(n);
  UpdateSketch(n);
  // Comes after the enabling above, because AddChanged reads whether the tick box is enabled.
  AddChanged(n);
  if (!loading_) SetChanged(true);
}

// Narrows what MakeNoteControls enabled: a bearing type is needed as well as notes to choose from.
// The editor button is left alone, as editing the notes of an omitted bearing is what makes it
// user defined.
void TBearingPage::UpdateNoteButtons(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  const bool on = c.Type->checkedId() > 0 && c.Notes->count() > 0 && BeamEditorNotes().Note;
  for (QWidget* w : std::initializer_list<QWidget*>{c.Notes, c.NoteUse, c.NoteAdd}) w->setEnabled(on);
}

void TBearingPage::UpdateSketch(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  auto* sketch = static_cast<TBearingSketch*>(c.Sketch);
  const int type = c.Type->checkedId();
  sketch->SetType(type);
  const QRect block = sketch->Block();
  c.Arrow->setVisible(!block.isEmpty());
  if (block.isEmpty()) return;
  // The arrow stands just right of the block and spans its height. For the padstone, right() is 24
  // + 80 - 1 = 103, so the arrow starts at x = 107 and ends within the sketch's 136 pixels.
  c.Arrow->SetBounds(block.right() + 4, block.top(), 18, block.height());
  c.Arrow->SetCaption(QString::number(c.Thk->value()));
}

// A page that is its own window has no editor title to borrow and names the item by its id
// instead.
std::string TBearingPage::EditorCaption(int n) const {
  const std::string form =
      window() != this ? window()->windowTitle().toStdString() : "Item " + std::to_string(itemId_);
  return form + (timber_ ? " timber beam R" + std::to_string(n) + " bearing notes"
                         : " steel bearing R" + std::to_string(n) + " notes");
}

void TBearingPage::EditDetails(int n) {
  const TBeamEditorNotes& notes = BeamEditorNotes();
  if (!notes.EditText) return;
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  std::string text = c.Details->toPlainText().toStdString();
  if (!notes.EditText(this, EditorCaption(n), text)) return;
  c.Details->setPlainText(Q(text));
  // Scatter clears the notes of an omitted bearing, so text entered here has to change the type or
  // it would be lost. An empty text leaves the bearing omitted.
  if (!text.empty() && c.Type->checkedId() == btypNone) {
    c.TypeButtons[btypUser]->setChecked(true);
    TypeChanged(n);
  }
  SetChanged(true);
}

void TBearingPage::BringForward(int n) {
  int id = 0, react = 0;
  std::string from = "N/A", desc;
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  desc = c.AddDesc->text().toStdString();
  SelectBFLoad(itemId_, id, react, from, desc);
  // Without an item chosen, the fields stay as they were.
  if (id <= 0) return;
  c.AddDesc->setText(Q(desc));
  // The dead load box gets a reference and not a figure: item 12 with reaction 2 gives "#12R2".
  c.AddDead->setText(QString("#%1R%2").arg(id).arg(react));
  c.AddLive->setText("N/A");
  // setText does not raise textEdited, the signal these boxes are connected to, so the change is
  // marked by hand.
  SetChanged(true);
}

// The check runs on the sizes entered: it raises only those too small for
// the reaction, and the user is told which it raised.
void TBearingPage::Recalc(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  // Noted before anything is applied, for the comparison at the end.
  const int len = c.Len->value(), wid = c.Wid->value(), thk = c.Thk->value();
  SetChanged(true);
  auto* editor = qobject_cast<TJxBeamEditDlg*>(window());
  // Goes on only as the page shown in the beam editor; anywhere else the page is just marked as
  // changed.
  if (!editor || editor->Page(editor->PageShown()) != this) return;
  editor->Apply();
  // A padstone given no height gets the least one that needs no reinforcement:
  // its projection, up to the next 25 mm, as an unreinforced padstone is sized.
  if (c.Type->checkedId() == btypPadstone && c.Thk->value() == 0) {
    auto* beam = dynamic_cast<TBeam*>(::ItemId(editor->CurItemId()));
    TBearings* b = beam ? BearingsOf(*beam) : nullptr;
    const float projection = b ? b->Data.ReqdThk[static_cast<std::size_t>(n)] : 0.0f;
    if (projection > 0) {
      // A projection of 130 gives 5.2 steps, rounded up to 6, so 150 mm. The small allowance keeps
      // a value a hair above a multiple, such as 125 with float noise, from going up to 150.
      c.Thk->setValue(25 * static_cast<int>(std::ceil(projection / 25 - 1e-6)));
      editor->Apply();
    }
  }
  std::vector<std::string> changes;
  auto note = [&](const char* What, int Was, int Now) {
    if (Was != Now)
      changes.push_back(std::string(What) + " changed from " + std::to_string(Was) + " to " +
                        std::to_string(Now) + " mm");
  };
  // The boxes are read again after Apply. A padstone height filled in above is reported as well,
  // for example as changed from 0 to 150 mm.
  note("length", len, c.Len->value());
  note("width", wid, c.Wid->value());
  note(c.Type->checkedId() == btypPlate ? "thickness" : "height", thk, c.Thk->value());
  std::string text = "R" + std::to_string(n) + ": ";
  if (changes.empty()) {
    text += "the sizes entered are large enough; nothing was changed";
  } else {
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i ? ", " : "") + changes[i];
    text += " (too small for the reaction)";
  }
  ShowInfoBox("Bearing recalculated", text);
}

bool TBearingPage::eventFilter(QObject* Watched, QEvent* E) {
  if (E->type() == QEvent::MouseButtonDblClick) {
    for (int n : {1, 2}) {
      TBearingControls& c = Bear[static_cast<std::size_t>(n)];
      // Sizes that the bearing's type does not use are disabled and must not be reset.
      if (!c.Len->isEnabled()) continue;
      if (Watched == c.Len->findChild<QLineEdit*>()) {
        // Back to the least the bearing may be: the beam's width (steel) or zero.
        given_[static_cast<std::size_t>(n)]->Give("Length");
        c.Len->setValue(c.Len->minimum());
        return true;
      }
      if (Watched == c.Thk->findChild<QLineEdit*>()) {
        // Setting 0 in a box that already shows 0 raises no signal, so the reset is reported to
        // given_ directly, under both names of the box.
        for (const char* name : {"PadstoneHt", "PlateThk"}) given_[static_cast<std::size_t>(n)]->Give(name);
        c.Thk->setValue(0);
        return true;
      }
    }
    // A loop of its own, because the memo of a user defined bearing is open to editing while its
    // length box is disabled, and the loop above skips such a bearing.
    for (int n : {1, 2})
      if (Watched == Bear[static_cast<std::size_t>(n)].Details->viewport()) {
        EditDetails(n);
        return true;
      }
  }
  return TBeamEditorPage::eventFilter(Watched, E);
}

void TBearingPage::AddChanged(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  // A tick left from an earlier type stays in the box but opens the load fields only while the box
  // itself is enabled.
  const bool on = c.Add->isChecked() && c.Add->isEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{c.AddDesc, c.AddDead, c.AddLive, c.BF}) w->setEnabled(on);
  if (!loading_) SetChanged(true);
}

void TBearingPage::GetMasonry(int n) {
  const auto i = static_cast<std::size_t>(n);
  // The dialog works on a copy, so cancelling leaves the bearing's masonry as it was.
  TMasonryDataRec rec = Masonry[i];
  if (ShowMasonryStrengthDialog(rec, this) != QDialog::Accepted) return;
  Masonry[i] = rec;
  TBearingControls& c = Bear[i];
  // Without this the strength's own handler could take the new figure for a typed one and reset
  // the unit type just stored.
  loading_ = true;
  c.Masonry->setValue(Masonry[i].fdDesStrength());
  masonryOnEntry_[i] = c.Masonry->value();
  loading_ = false;
  MarkMasonry(n, true);
  GiveMasonry(n);
  SetChanged(true);
  c.Wid->setFocus();
}

// Counts the whole masonry of bearing n as given by the user, so that Scatter keeps no unread text
// for a part of it. GetMasonry and CopyR1ToR2 both replace the record as a whole.
void TBearingPage::GiveMasonry(int n) {
  for (const char* name : UnitFields) given_[static_cast<std::size_t>(n)]->Give(name);
  // The masonry calculator gives the whole masonry.
  for (const char* name : {"MortarClass", "ThinJoint", "UnitType", "SpecialMfr", "SpecialConst", "Enhance"})
    given_[static_cast<std::size_t>(n)]->Give(name);
  given_[static_cast<std::size_t>(n)]->Give("MasonryStrength");
}

// Copies type, masonry and sizes from R1; R2 keeps its own notes and additional load.
void TBearingPage::CopyR1ToR2() {
  TBearingControls &a = Bear[1], &b = Bear[2];
  loading_ = true;
  b.TypeButtons[static_cast<std::size_t>(std::max(0, a.Type->checkedId()))]->setChecked(true);
  // Runs before the sizes are copied, so that R2's thickness box already has the range of the new
  // type.
  TypeChanged(2);
  Masonry[2] = Masonry[1];
  b.Masonry->setValue(a.Masonry->value());
  masonryOnEntry_[2] = b.Masonry->value();
  // The calculator's mark is copied as R1 shows it, since Masonry[2] already holds the matching
  // record.
  b.Masonry->setStyleSheet(a.Masonry->styleSheet());
  b.Masonry->setToolTip(a.Masonry->toolTip());
  b.Wid->setValue(a.Wid->value());
  // R2's own minimum still applies, so a shorter length from R1 is raised to it.
  b.Len->setValue(a.Len->value());
  b.Thk->setValue(a.Thk->value());
  if (a.Type->checkedId() == btypPadstone) b.Unreinf->setChecked(a.Unreinf->isChecked());
  // R2 takes every size R1 shows, the text R1 keeps aside.
  for (const char* name : {"Width", "Length", "PadstoneHt", "PlateThk"}) given_[2]->Give(name);
  GiveMasonry(2);
  loading_ = false;
  // Comes after loading_ is cleared. The click runs Recalc for R2, which marks the page as changed
  // and checks the copied sizes against R2's own reaction.
  b.Recalc->click();
}

// Registers one class under two page numbers, with the flag choosing timber or steel. It has to
// run before the editor asks for these pages, as MakeBeamEditorPage gives nullptr until then.
void RegisterBearingPages() {
  RegisterBeamEditorPage(bepSteelBearings,
                         [](QWidget* p) -> TBeamEditorPage* { return new TBearingPage(false, p); });
  RegisterBeamEditorPage(bepTimberBearings,
                         [](QWidget* p) -> TBeamEditorPage* { return new TBearingPage(true, p); });
}
