#include "steelbeam/ui/web_opening_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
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
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "sections/steel_section.h"
#include "steelbeam/web_opening.h"

namespace {

// Caller tags of the project-changed notices.
constexpr platform::WPARAM kTagDelete = 4906;
constexpr platform::WPARAM kTagMoveUp = 4924;
constexpr platform::WPARAM kTagMoveDown = 4887;

QButtonGroup* Radios(QWidget* Owner, QBoxLayout* Box, const QStringList& Texts) {
  auto* g = new QButtonGroup(Owner);
  for (int i = 0; i < Texts.size(); ++i) {
    auto* r = new QRadioButton(Texts[i], Owner);
    g->addButton(r, i);
    Box->addWidget(r);
  }
  g->button(0)->setChecked(true);
  return g;
}

QGroupBox* Group(QWidget* Owner, const char* Title, QBoxLayout*& Box, bool Vertical = false) {
  auto* g = new QGroupBox(Title, Owner);
  Box = Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : new QHBoxLayout(g);
  return g;
}

std::string Q2S(const QString& s) { return s.toStdString(); }

// The shape of the opening, laid out around the height H: a rectangle 3H/2
// wide, a circle H across, or two circles H across half overlapped with the
// rectangle between their centres.
class TOpeningSketch : public QWidget {
public:
  explicit TOpeningSketch(QButtonGroup* Shape, QWidget* Parent) : QWidget(Parent), shape_(Shape) {
    setObjectName("OpeningSketch");
    setMinimumSize(160, 90);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int H = std::max(20, height() - 20);
    const int left = 20, top = 10;
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(235, 235, 250));
    switch (shape_->checkedId()) {
      case 1:
        p.drawEllipse(left, top, H, H);
        break;
      case 2: {
        QPainterPath path;
        path.addEllipse(left, top, H, H);
        path.addEllipse(left + H / 2, top, H, H);
        path.addRect(left + H / 2, top, H / 2, H);
        p.drawPath(path.simplified());
        break;
      }
      default:
        p.drawRect(left, top, H * 3 / 2, H);
        break;
    }
  }

private:
  QButtonGroup* shape_;
};

}  // namespace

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
  top->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  lHoleSecName = new QLabel(this);
  lHoleSecDims = new QLabel(this);
  right->addWidget(lHoleSecName);
  right->addWidget(lHoleSecDims);
  QBoxLayout* box = nullptr;
  right->addWidget(Group(this, "Shape", box));
  rgOpenShape = Radios(this, box, {"Rectangle", "Circle", "Elongated"});
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("To edge (m.)", this), 0, 0);
  enHoleX1 = new QDoubleSpinBox(this);
  enHoleX1->setRange(0, 99.99);
  enHoleX1->setDecimals(2);
  enHoleX1->setSingleStep(0.05);
  grid->addWidget(enHoleX1, 0, 1);
  lHoleWidth = new QLabel("Width (mm)", this);
  grid->addWidget(lHoleWidth, 1, 0);
  aseHoleWidth = new QSpinBox(this);
  aseHoleWidth->setRange(0, 9999);
  aseHoleWidth->setSingleStep(10);
  grid->addWidget(aseHoleWidth, 1, 1);
  lOpenHt = new QLabel("Ht (mm)", this);
  grid->addWidget(lOpenHt, 2, 0);
  aseOpenHt = new QSpinBox(this);
  aseOpenHt->setRange(0, 9999);
  aseOpenHt->setSingleStep(5);
  grid->addWidget(aseOpenHt, 2, 1);
  grid->addWidget(new QLabel("Top of beam to top of opening (mm):", this), 3, 0);
  edHoleVPos = new QLineEdit(this);
  edHoleVPos->setMaxLength(12);
  grid->addWidget(edHoleVPos, 3, 1);
  grid->addWidget(new QLabel("(= centered)", this), 3, 2);
  right->addLayout(grid);
  sketch_ = new TOpeningSketch(rgOpenShape, this);
  right->addWidget(sketch_);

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
  right->addWidget(gbStiffeners);
  stiffControls_ = {thk, weld, num, wl, aseHoleDefStiffWid};
  memOpenNotes = new QPlainTextEdit(this);
  memOpenNotes->setToolTip("Notes relating to this calculation");
  right->addWidget(memOpenNotes, 1);
  top->addLayout(right, 2);

  connect(btAdd, &QPushButton::clicked, this, [this] { AddOpening(); });
  connect(btDelete, &QPushButton::clicked, this, [this] { DeleteOpening(); });
  connect(btUp, &QPushButton::clicked, this, [this] { MoveUp(); });
  connect(btDown, &QPushButton::clicked, this, [this] { MoveDown(); });
  connect(lbHoleList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* I) { SelectOpening(lbHoleList->row(I)); });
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
  auto mark = [this] {
    if (!loading_) MarkChanged();
  };
  connect(enHoleX1, &QDoubleSpinBox::valueChanged, this, mark);
  connect(aseOpenHt, &QSpinBox::valueChanged, this, mark);
  connect(edHoleVPos, &QLineEdit::textEdited, this, mark);
  connect(aseHoleDefStiffWid, &QSpinBox::valueChanged, this, mark);
  connect(memOpenNotes, &QPlainTextEdit::textChanged, this, mark);
  connect(cbOpenPrintNotes, &QCheckBox::toggled, this, mark);
  for (QButtonGroup* g : {rgHoleStiffThk, rgHoleWeldSize, rgHoleStiffCt})
    connect(g, &QButtonGroup::idClicked, this, mark);
  UpdateHoleButtons();
}

void TWebOpeningPage::RefillList() {
  platform::TStringList ts;
  SendToMainForm(WM_APP_GETOPENINGLIST, static_cast<platform::WPARAM>(itemId_), RefToParam(&ts));
  const QSignalBlocker block(lbHoleList);
  lbHoleList->clear();
  for (const std::string& l : ts.Lines()) lbHoleList->addItem(QString::fromStdString(l));
}

void TWebOpeningPage::HoleGather() {
  loading_ = true;
  try {
    const int keep = lbHoleList->currentRow();
    RefillList();
    HoleData = nullptr;
    if (lbHoleList->count() > 0) {
      const int row = keep >= 0 && keep < lbHoleList->count() ? keep : 0;
      lbHoleList->setCurrentRow(row);
      HoleData = ParamToRef<THolePosData>(
          SendToMainForm(WM_APP_GETOPENINGDATA, static_cast<platform::WPARAM>(itemId_), row));
    }
    if (HoleData) {
      const THolePosData& d = *HoleData;
      rgOpenShape->button(static_cast<int>(d.Shape))->setChecked(true);
      enHoleX1->setValue(d.x1);
      aseHoleWidth->setValue(d.Len);
      aseOpenHt->setValue(d.Ht);
      edHoleVPos->setText(QString::fromStdString(d.VPosXP));
      rgHoleStiffSizing->button(d.UseDefStiffDims ? 1 : 0)->setChecked(true);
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
    cbOpenPrintNotes->setChecked(
        SendToMainForm(WM_APP_GETOPENINGINTRONOTES, static_cast<platform::WPARAM>(itemId_)) != 0);
    ShapeChanged();
    SizingChanged();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("HoleGather error: ") + e.what());
  }
  loading_ = false;
  SetChanged(false);
  UpdateHoleButtons();
}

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
      d.UseDefStiffDims = rgHoleStiffSizing->checkedId() == 1;
      static const int thk[] = {6, 8, 10, 12};
      d.DefStiffThk = thk[std::clamp(rgHoleStiffThk->checkedId(), 0, 3)];
      d.DefStiffCount = std::max(0, rgHoleStiffCt->checkedId());
      d.DefStiffWid = aseHoleDefStiffWid->value();
      static const int weld[] = {5, 6, 8};
      d.DefStiffWeldSize = weld[std::clamp(rgHoleWeldSize->checkedId(), 0, 2)];
      d.Notes.Clear();
      const QString text = memOpenNotes->toPlainText();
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
  itemId_ = Beam.Id();
  ShowHoleSection();
  HoleGather();
}

void TWebOpeningPage::Scatter(TBeam& Beam) {
  itemId_ = Beam.Id();
  HoleScatter();
}

void TWebOpeningPage::AddOpening() {
  SendToMainForm(WM_APP_ADDOPENING, static_cast<platform::WPARAM>(itemId_));
  RefillList();
  lbHoleList->setCurrentRow(lbHoleList->count() - 1);
  HoleGather();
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
    HoleData = nullptr;
    if (lbHoleList->count() > 0) {
      lbHoleList->setCurrentRow(std::min(i, lbHoleList->count() - 1));
      HoleGather();
    }
    PostToMainForm(WM_APP_PROJECTCHANGED, kTagDelete);
  }
  UpdateHoleButtons();
  HoleScatter();
}

void TWebOpeningPage::MoveUp() {
  const int i = lbHoleList->currentRow();
  if (i < 0) return;
  HoleScatter();
  SendToMainForm(WM_APP_MOVEOPENINGUP, static_cast<platform::WPARAM>(itemId_), i);
  RefillList();
  lbHoleList->setCurrentRow(i > 0 ? i - 1 : i);
  HoleGather();
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagMoveUp);
  UpdateHoleButtons();
}

void TWebOpeningPage::MoveDown() {
  const int i = lbHoleList->currentRow();
  if (i < 0 || i + 1 >= lbHoleList->count()) return;
  HoleScatter();
  SendToMainForm(WM_APP_MOVEOPENINGUP, static_cast<platform::WPARAM>(itemId_), i + 1);
  RefillList();
  lbHoleList->setCurrentRow(i + 1);
  HoleGather();
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagMoveDown);
  UpdateHoleButtons();
}

void TWebOpeningPage::SelectOpening(int Index) {
  HoleScatter();
  lbHoleList->setCurrentRow(Index);
  HoleGather();
  UpdateHoleButtons();
}

void TWebOpeningPage::UpdateHoleButtons() {
  const int n = lbHoleList->count(), i = lbHoleList->currentRow();
  const bool sel = n > 0 && i >= 0;
  btDelete->setEnabled(n > 0);
  btUp->setEnabled(sel);
  btDown->setEnabled(sel && i < n - 1);
  enHoleX1->setEnabled(sel);
  aseHoleWidth->setEnabled(sel);
  edHoleVPos->setEnabled(sel);
  gbStiffeners->setEnabled(sel);
  rgOpenShape->button(0)->parentWidget()->setEnabled(sel);
  aseOpenHt->setEnabled(sel && rgOpenShape->checkedId() != 1);
  memOpenNotes->setEnabled(sel);
}

void TWebOpeningPage::ShapeChanged() {
  const bool circle = rgOpenShape->checkedId() == 1;
  lOpenHt->setVisible(!circle);
  aseOpenHt->setVisible(!circle);
  aseOpenHt->setEnabled(!circle && lbHoleList->currentRow() >= 0);
  lHoleWidth->setText(circle ? "Dia. (mm)" : "Width (mm)");
  if (circle) aseOpenHt->setValue(aseHoleWidth->value());
  sketch_->update();
}

void TWebOpeningPage::SizingChanged() {
  const bool user = rgHoleStiffSizing->checkedId() == 1;
  for (QWidget* w : stiffControls_) w->setEnabled(user);
}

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
  aseHoleWidth->setToolTip(
      QString::fromStdString("Max " + std::to_string(static_cast<int>(std::trunc(1.5 * D))) + "/" +
                             std::to_string(static_cast<int>(std::trunc(2 * D))) + "mm"));
  aseOpenHt->setToolTip(QString::fromStdString(
      "Max " + std::to_string(static_cast<int>(std::trunc(std::min(d, 0.6 * D)))) + "/" +
      std::to_string(static_cast<int>(std::trunc(std::min(d - 50, 0.7 * D)))) + "mm"));
  const double v = 2 * D >= 100 * L + 9 ? 2 * D : 100 * L + 9;
  std::string s1 = "Openings should be positioned\rat least " +
                   std::to_string(10 * static_cast<int>(std::trunc(v / 10))) + "mm from supports";
  if (pl > 0)
    s1 +=
        "\rand " + std::to_string(10 * static_cast<int>(std::trunc((D + 9) / 10))) + "mm from any point load";
  enHoleX1->setToolTip(QString::fromStdString(ReplaceChar('\r', '\n', s1)));
  enHoleX1->setStatusTip(QString::fromStdString(ReplaceChar('\r', ' ', s1)));
}
