#include "beam/ui/bearing_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "beam/beam.h"
#include "beam/beam_parts.h"
#include "beam/ui/masonry_strength_dialog.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/markup.h"

namespace {

const char* const TypeCaptions[4] = {"Omit", "User defined", "Padstone", "Bearing plate"};
const QString MoneyGreen = "background-color: #C0DCC0; color: black;";

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TBearingPage::TBearingPage(bool Timber, QWidget* Parent) : TBeamEditorPage(Parent), timber_(Timber) {
  setObjectName(Timber ? "TabSheetTimBear" : "TabSheetStlBear");
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  ReactStr = new QLabel;
  SecName = new QLabel;
  head->addWidget(ReactStr);
  head->addStretch();
  head->addWidget(SecName);
  top->addLayout(head);
  auto* both = new QHBoxLayout;
  top->addLayout(both);
  for (int n : {1, 2}) {
    TBearingControls& c = Bear[static_cast<std::size_t>(n)];
    auto* box = new QGroupBox(n == 1 ? "R1" : "R2");
    auto* g = new QGridLayout(box);
    c.Type = new QButtonGroup(box);
    auto* types = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
      auto* rb = new QRadioButton(TypeCaptions[i]);
      c.TypeButtons[static_cast<std::size_t>(i)] = rb;
      c.Type->addButton(rb, i);
      types->addWidget(rb);
    }
    g->addLayout(types, 0, 0, 1, 4);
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
    auto* addBox = new QGroupBox("Additional load");
    auto* ag = new QHBoxLayout(addBox);
    c.Add = new QCheckBox("Desc:");
    c.AddDesc = new QLineEdit;
    c.AddDead = new QLineEdit("0.00");
    c.AddDead->setToolTip("Additional dead load on bearing");
    c.AddLive = new QLineEdit("0.00");
    if (!timber_) c.AddLive->setToolTip("Additional live load on bearing");
    ag->addWidget(c.Add);
    ag->addWidget(c.AddDesc, 2);
    ag->addWidget(c.AddDead, 1);
    ag->addWidget(new QLabel("/"));
    ag->addWidget(c.AddLive, 1);
    ag->addWidget(new QLabel("kN"));
    g->addWidget(addBox, 6, 0, 1, 4);
    c.Details = new QPlainTextEdit;
    g->addWidget(c.Details, 7, 0, 1, 4);
    c.Recalc = new QPushButton("Recalc");
    c.Recalc->setToolTip("Calculate");
    g->addWidget(c.Recalc, 8, 3);
    if (n == 1) {
      CopyToR2 = new QToolButton;
      CopyToR2->setText(">>");
      CopyToR2->setToolTip("Copy values to R2");
      g->addWidget(CopyToR2, 8, 0);
    }
    both->addWidget(box);

    auto changed = [this] {
      if (!loading_) SetChanged(true);
    };
    connect(c.Type, &QButtonGroup::idClicked, this, [this, n] { TypeChanged(n); });
    connect(c.Add, &QCheckBox::toggled, this, [this, n] { AddChanged(n); });
    connect(c.MasonryWizard, &QToolButton::clicked, this, [this, n] { GetMasonry(n); });
    connect(c.Masonry, &QDoubleSpinBox::valueChanged, this, [this, n, changed](double v) {
      if (loading_) return;
      // A strength typed by hand is the user's, not the calculator's.
      if (std::fabs(v - masonryOnEntry_[static_cast<std::size_t>(n)]) > 0.005) MarkMasonry(n, false);
      changed();
    });
    for (QSpinBox* s : {c.Wid, c.Len, c.Thk}) connect(s, &QSpinBox::valueChanged, this, changed);
    connect(c.Unreinf, &QCheckBox::toggled, this, changed);
    for (QLineEdit* e : {c.AddDesc, c.AddDead, c.AddLive}) connect(e, &QLineEdit::textEdited, this, changed);
    connect(c.Details, &QPlainTextEdit::textChanged, this, changed);
    connect(c.Recalc, &QPushButton::clicked, this, [this, n] {
      // Length and thickness from zero: the next check sizes them again.
      TBearingControls& b = Bear[static_cast<std::size_t>(n)];
      b.Len->setValue(b.Len->minimum());
      b.Thk->setValue(0);
      SetChanged(true);
    });
  }
  connect(CopyToR2, &QToolButton::clicked, this, [this] { CopyR1ToR2(); });
}

TBearings* TBearingPage::BearingsOf(TBeam& Beam) const {
  TBeamPart* p = timber_ ? Beam.TimBeam() : Beam.StlBeam();
  return p ? p->Bearings() : nullptr;
}

QString TBearingPage::ByMagnitude(double X, double Magnitude) {
  const double m = std::fabs(Magnitude);
  const int d = std::isnan(m) || m < 0.5 ? 3 : m < 25 ? 2 : m < 100 ? 1 : 0;
  return Q(FloatToStrDP(d, false, X));
}

void TBearingPage::MarkMasonry(int n, bool Calculated) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  TMasonryDataRec& m = Masonry[static_cast<std::size_t>(n)];
  if (Calculated) {
    c.Masonry->setStyleSheet(MoneyGreen);
    c.Masonry->setToolTip(Q(MarkupToPlainText(m.UnitDesc())));
  } else {
    c.Masonry->setStyleSheet("");
    c.Masonry->setToolTip("");
    m.UnitType = utNone;
  }
}

void TBearingPage::Gather(TBeam& Beam) {
  try {
    TBearings* b = BearingsOf(Beam);
    if (!b) return;
    loading_ = true;
    TBearingData& d = b->Data;
    const float r1 = b->ReactLoad[1], r2 = b->ReactLoad[2];
    const double mag = std::isnan(r2) ? r1 : (std::fabs(r1) + std::fabs(r2)) / 2;
    ReactStr->setText("Factored reactions:\u00A0\u00A0R1: " + ByMagnitude(r1, mag) +
                      " kN\u00A0\u00A0\u00A0R2: " + ByMagnitude(r2, mag) + " kN");
    TBeamPart* part = timber_ ? Beam.TimBeam() : Beam.StlBeam();
    SecName->setText("Section: " + Q(part ? part->ShortSectName() : std::string()));
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      TBearingControls& c = Bear[i];
      const int minLen = timber_ ? d.ReqdLen[i] : d.MinLen;
      c.Len->setMinimum(std::max(0, minLen));
      if (!timber_ && d.BearLen[i] != d.MinLen)
        c.Len->setToolTip("Double click to reset to section width (" + QString::number(d.MinLen) + "mm)");
      c.TypeButtons[std::min<std::size_t>(d.BTyp[i], 3)]->setChecked(true);
      Masonry[i] = d.MasData[i];
      c.Masonry->setValue(d.MasonryStress[i]);
      masonryOnEntry_[i] = c.Masonry->value();
      const float tolerance = timber_ ? 0.0005f : 0.05f;
      TMasonryDataRec probe = Masonry[i];
      const bool calculated = d.MasonryStress[i] > 0.1f && Masonry[i].UnitType != utNone &&
                              std::fabs(d.MasonryStress[i] - probe.fdDesStrength()) < tolerance;
      MarkMasonry(n, calculated);
      c.Len->setValue(d.BearLen[i]);
      c.Wid->setValue(d.BearWid[i]);
      TypeChanged(n);  // sets the thickness range before the value
      c.Thk->setValue(d.BearHt[i]);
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
    SetChanged(false);
  } catch (const std::exception& e) {
    loading_ = false;
    ShowErrorBox("Error",
                 std::string(timber_ ? "TimBearGather error: " : "StlBearGather error: ") + e.what());
  }
}

void TBearingPage::Scatter(TBeam& Beam) {
  try {
    TBearings* b = BearingsOf(Beam);
    if (!b) return;
    TBearingData& d = b->Data;
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      TBearingControls& c = Bear[i];
      const int type = std::max(0, c.Type->checkedId());
      d.BTyp[i] = static_cast<unsigned char>(type);
      d.MasData[i] = Masonry[i];
      if (type != btypNone) {
        d.BearLen[i] = c.Len->value();
        d.BearWid[i] = c.Wid->value();
        d.BearHt[i] = c.Thk->value();
        d.UnreinfPS[i] = c.Unreinf->isChecked();
        d.Details[i].Clear();
        const QString text = c.Details->toPlainText();
        if (!text.isEmpty())
          for (const QString& l : text.split('\n')) d.Details[i].Add(l.toStdString());
        d.MasonryStress[i] = static_cast<float>(c.Masonry->value());
        d.IncAddLoad[i] = c.Add->isChecked();
        d.AddLoadDesc[i] = c.AddDesc->text().toStdString();
        d.AddLoadDeadXP[i] = c.AddDead->text().toStdString();
        d.AddLoadLiveXP[i] = c.AddLive->text().toStdString();
      } else {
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
    if (c.Thk->value() > 50) c.Thk->setValue(0);
    c.Thk->setMaximum(50);
    c.Thk->setSingleStep(1);
    c.MinThk->setToolTip("Minimum plate thickness required");
  } else if (n == 1) {
    c.MinLen->clear();
    c.MinThk->clear();
  }
  AddChanged(n);
  if (!loading_) SetChanged(true);
}

void TBearingPage::AddChanged(int n) {
  TBearingControls& c = Bear[static_cast<std::size_t>(n)];
  const bool on = c.Add->isChecked() && c.Add->isEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{c.AddDesc, c.AddDead, c.AddLive}) w->setEnabled(on);
  if (!loading_) SetChanged(true);
}

void TBearingPage::GetMasonry(int n) {
  const auto i = static_cast<std::size_t>(n);
  TMasonryDataRec rec = Masonry[i];
  if (ShowMasonryStrengthDialog(rec, this) != QDialog::Accepted) return;
  Masonry[i] = rec;
  TBearingControls& c = Bear[i];
  loading_ = true;
  c.Masonry->setValue(Masonry[i].fdDesStrength());
  masonryOnEntry_[i] = c.Masonry->value();
  loading_ = false;
  MarkMasonry(n, true);
  SetChanged(true);
  c.Wid->setFocus();
}

void TBearingPage::CopyR1ToR2() {
  TBearingControls &a = Bear[1], &b = Bear[2];
  loading_ = true;
  b.TypeButtons[static_cast<std::size_t>(std::max(0, a.Type->checkedId()))]->setChecked(true);
  TypeChanged(2);
  Masonry[2] = Masonry[1];
  b.Masonry->setValue(a.Masonry->value());
  masonryOnEntry_[2] = b.Masonry->value();
  b.Masonry->setStyleSheet(a.Masonry->styleSheet());
  b.Masonry->setToolTip(a.Masonry->toolTip());
  b.Wid->setValue(a.Wid->value());
  if (a.Type->checkedId() == btypPadstone) b.Unreinf->setChecked(a.Unreinf->isChecked());
  loading_ = false;
  b.Recalc->click();
}

void RegisterBearingPages() {
  RegisterBeamEditorPage(bepSteelBearings,
                         [](QWidget* p) -> TBeamEditorPage* { return new TBearingPage(false, p); });
  RegisterBeamEditorPage(bepTimberBearings,
                         [](QWidget* p) -> TBeamEditorPage* { return new TBearingPage(true, p); });
}
