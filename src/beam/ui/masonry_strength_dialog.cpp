/*
 * Works out a masonry design strength from the choices in a dialog. Gather loads Data into the
 * controls when the dialog is shown, Scatter reads them back, and Recalc runs Scatter after a
 * change and shows either the strength or the reason there is none. While loadingData_ is set
 * Recalc does nothing, because a half-filled dialog would otherwise overwrite the Data still being
 * loaded. ShowMasonryStrengthDialog works on a copy of the caller's record and hands it back only
 * on OK. A small window listing the conditions for enhanced bearing stresses is here too.
 */
#include "beam/ui/masonry_strength_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "core/ui/control_helpers.h"

namespace {

constexpr int HelpMasonryStrength = 100025;
const char* const BlockThicknesses[] = {"100", "115", "125", "130", "140", "150",
                                        "190", "200", "215", "265", "300"};
const double BrickStrengths[] = {5, 7, 10, 15, 20, 30, 40, 50};
const double BlockStrengths[] = {2.9, 3.6, 5.2, 7.3, 10.4, 17.5, 22.5, 30, 40};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& q) { return q.toStdString(); }

// Items of the unit list are unit types 1 to 9.
TUnitType UnitOfIndex(int i) { return static_cast<TUnitType>(i + 1); }

// The unit strength typed, read as a stress in N/mm2: false, with the reason,
// for a text that is none ("abc", "1e999", "7 kN"), which is never read as 0.
bool ReadStrength(const QString& Text, double& Value, std::string* Why = nullptr) {
  // The FLT_MAX limit is there because Scatter stores the result in a float: 1e39 is a finite
  // double but does not fit. Negative values do read, and OKClick turns them down separately.
  const bool read = TryEvaluateQuantity(Text.trimmed().toStdString(), TQuantity::Stress, Value, Why) &&
                    std::isfinite(Value) && std::fabs(Value) <= FLT_MAX;
  // The evaluator's own reason is kept when it gave one; this text fills in only when Why is still
  // empty.
  if (!read && Why && Why->empty()) *Why = "no unit strength entered: a stress takes N/mm2";
  if (!read) Value = 0;
  return read;
}

// The block thickness typed, read as a length in millimetres ("0.215 m" is
// 215); 0 for a text that is none, which OK refuses.
int ReadThickness(const QString& Text) {
  double mm = 0;
  // The range test is written as a negated "inside" so that NaN fails it as well, and the upper
  // limit keeps the rounded value well within an int. 214.6 becomes 215, and 0.4 becomes 0, which
  // counts as no thickness.
  if (!TryEvaluateLength(Text.trimmed().toStdString(), TLengthUnit::Millimetres, mm) ||
      !(mm >= 0 && mm <= 1e6))
    return 0;
  return static_cast<int>(std::lround(mm));
}

// Why a block thickness is refused: outside the shape factor's table, or none.
std::string ThicknessRefusal(int Thk) {
  // Returns the tail of a sentence starting with "is"; the caller supplies the subject. For 0 it
  // says that this is no thickness, for 350 it begins "is 350 mm, outside the shape factor table".
  const std::string range = std::to_string(MinBlockThk) + " to " + std::to_string(MaxBlockThk) + " mm";
  if (Thk <= 0) return "is not a thickness in mm: the shape factor table takes " + range;
  return "is " + std::to_string(Thk) + " mm, outside the shape factor table, " + range;
}

}  // namespace

// Builds the controls first, then fills them, and connects the signals last, so that filling the
// lists does not set off a recalculation for each change. The values set here are only
// placeholders: Gather replaces them from Data when the dialog is shown.
TBrickDialog::TBrickDialog(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Masonry Strength Calculator");
  setObjectName("TBrickDialog");
  SetDefFont(this);
  auto* top = new QVBoxLayout(this);

  auto* unitBox = new QGroupBox("Masonry type (Table 2)");
  auto* ug = new QGridLayout(unitBox);
  acoUnitType = new QComboBox;
  for (const char* t : UnitTypeDialogTexts) acoUnitType->addItem(t);
  coUnitStrength = new QComboBox;
  coUnitStrength->setEditable(true);
  coBlockThk = new QComboBox;
  coBlockThk->setEditable(true);
  ug->addWidget(acoUnitType, 0, 0, 1, 4);
  ug->addWidget(new QLabel("Unit strength:"), 1, 0);
  ug->addWidget(coUnitStrength, 1, 1);
  ug->addWidget(new QLabel("N/mm\xC2\xB2"), 1, 2);
  ug->addWidget(new QLabel("Block thickness:"), 2, 0);
  ug->addWidget(coBlockThk, 2, 1);
  ug->addWidget(new QLabel("mm"), 2, 2);
  top->addWidget(unitBox);

  auto* mortarBox = new QGroupBox("Mortar type");
  auto* mg = new QVBoxLayout(mortarBox);
  // The fractions are UTF-8 bytes written as hex escapes. Such an escape swallows any hex digits
  // that follow it, so a text going on with 0-9 or a-f straight after one needs its literal split
  // there.
  rbMortarM12 = new QRadioButton("M12 (i) (1:0:3-1:\xC2\xBC:3)");
  rbMortarM6 = new QRadioButton("M6 (ii) (1:\xC2\xBD:4-1:\xC2\xBD:4\xC2\xBD)");
  rbMortarM4 = new QRadioButton("M4 (iii) (1:1:5-6)");
  rbMortarM2 = new QRadioButton("M2 (iv) (1:1:8-1:1:9)");
  cbMortarThinJoint = new QCheckBox("Thin-joint mortar");
  for (QWidget* w :
       std::initializer_list<QWidget*>{rbMortarM12, rbMortarM6, rbMortarM4, rbMortarM2, cbMortarThinJoint})
    mg->addWidget(w);
  top->addWidget(mortarBox);

  auto* controls = new QHBoxLayout;
  // Radio buttons exclude each other within one parent widget. The separate group boxes are what
  // keep the execution class, the unit category and the mortar as independent choices.
  auto* exec = new QGroupBox("Execution Control ");
  auto* eg = new QVBoxLayout(exec);
  rbExecClass1 = new QRadioButton("1: Enhanced");
  rbExecClass2 = new QRadioButton("2: Normal");
  eg->addWidget(rbExecClass1);
  eg->addWidget(rbExecClass2);
  auto* cat = new QGroupBox("Unit category");
  auto* cg = new QVBoxLayout(cat);
  rbCategoryI = new QRadioButton("I: Special");
  rbCategoryII = new QRadioButton("II: Normal");
  cg->addWidget(rbCategoryI);
  cg->addWidget(rbCategoryII);
  controls->addWidget(exec);
  controls->addWidget(cat);
  top->addLayout(controls);

  gbEnhancement = new QGroupBox("Enhancement parameters");
  auto* enh = new QGridLayout(gbEnhancement);
  // The height is entered in metres and the edge distance below in millimetres. Scatter stores
  // both without converting, so USHeight and EndDist in the record have different units.
  aseHeightToUS = new QDoubleSpinBox;
  aseHeightToUS->setRange(0, 99.99);
  aseHeightToUS->setDecimals(2);
  aseHeightToUS->setSingleStep(0.1);
  aseEdgeDist = new QSpinBox;
  aseEdgeDist->setRange(0, 99999);
  aseEdgeDist->setSingleStep(25);
  cbEnhance = new QCheckBox("Apply enhancement factor ");
  cbEnhance->setToolTip("Concentrated load enhancement: 1.2 + 0.4a1/hc, not above 1.5");
  btEnhInfo = new QToolButton;
  btEnhInfo->setText("?");
  btEnhInfo->setToolTip("Show conditions applicable to enhanced bearing stresses");
  enh->addWidget(new QLabel("Height to level of load, h<sub>c</sub> (m):"), 0, 0);
  enh->addWidget(aseHeightToUS, 0, 1);
  enh->addWidget(new QLabel("End of wall to load, a<sub>1</sub> (mm):"), 1, 0);
  enh->addWidget(aseEdgeDist, 1, 1);
  enh->addWidget(cbEnhance, 2, 0);
  enh->addWidget(btEnhInfo, 2, 1, Qt::AlignLeft);
  top->addWidget(gbEnhancement);

  auto* result = new QHBoxLayout;
  result->addWidget(new QLabel("Strength"));
  lResult = new QLabel;
  lResult->setObjectName("lResult");
  QFont big = lResult->font();
  big.setPointSize(16);
  big.setBold(true);
  lResult->setFont(big);
  result->addWidget(lResult);
  result->addWidget(new QLabel("N/mm\xC2\xB2"));
  result->addStretch();
  top->addLayout(result);
  // Why there is no strength to show: the unit strength does not read.
  lStrengthWhy = new QLabel;
  lStrengthWhy->setObjectName("lStrengthWhy");
  lStrengthWhy->setWordWrap(true);
  lStrengthWhy->setTextFormat(Qt::PlainText);  // it quotes the text as read
  top->addWidget(lStrengthWhy);

  auto* buttons = new QHBoxLayout;
  btOK = new QPushButton("OK");
  btCancel = new QPushButton("Cancel");
  btHelp = new QPushButton("Help");
  btOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  buttons->addWidget(btHelp);
  top->addLayout(buttons);

  for (const char* t : BlockThicknesses) coBlockThk->addItem(t);
  coBlockThk->setCurrentIndex(0);
  // Has to come after every control exists, because it ends in Recalc, which reads the combo boxes
  // and radio buttons and writes to the result labels.
  UnitTypeChanged();
  coUnitStrength->setEditText(Q(FloatToStrDP(1, false, 7.0)));

  auto recalc = [this] { Recalc(); };
  // Gather changes the index itself and then calls UnitTypeChanged directly, so the signal is
  // ignored while loading.
  connect(acoUnitType, &QComboBox::currentIndexChanged, this, [this] {
    if (!loadingData_) UnitTypeChanged();
  });
  connect(coUnitStrength, &QComboBox::currentTextChanged, this, recalc);
  connect(coBlockThk, &QComboBox::currentTextChanged, this, recalc);
  // Choosing another radio button toggles two of them, the old one off and the new one on, so
  // Recalc runs twice and the last result stands.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           rbMortarM12, rbMortarM6, rbMortarM4, rbMortarM2, cbMortarThinJoint, rbExecClass1, rbExecClass2,
           rbCategoryI, rbCategoryII, cbEnhance})
    connect(b, &QAbstractButton::toggled, this, recalc);
  connect(aseHeightToUS, &QDoubleSpinBox::valueChanged, this, recalc);
  connect(aseEdgeDist, &QSpinBox::valueChanged, this, recalc);
  connect(btEnhInfo, &QToolButton::clicked, this, [this] { ShowEnhancedBearingInfo(cbEnhance); });
  connect(btOK, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(HelpMasonryStrength); });
}

// Loading waits until the dialog is shown because the caller assigns Data after construction.
void TBrickDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  Gather();
}

bool TBrickDialog::EnhancementAllowed() const {
  return UnitAllowsEnhancement(UnitOfIndex(acoUnitType->currentIndex()));
}

// Refills the strength list for bricks (indexes 0 to 3, unit types 1 to 4) or blocks, and enables
// the enhancement controls to suit. With 12 typed, a change from index 2 to index 5 keeps the 12
// and lists 2.9 to 40; with the field blank it is set to 2.9.
void TBrickDialog::UnitTypeChanged() {
  const std::string typed = S(coUnitStrength->currentText());
  // What the user typed stays, read or not: OK refuses it with its reason.
  const bool given = !Trim(typed).empty();
  const bool brick = acoUnitType->currentIndex() <= 3;
  // The earlier state is put back at the end instead of false, so that a call from within Gather
  // leaves loading switched on and the closing Recalc does nothing.
  const bool was = loadingData_;
  loadingData_ = true;
  // Clearing an editable combo box also wipes its edit text, and adding the first item can set it
  // again. The typed text is therefore saved before this and written back after the list is
  // filled.
  coUnitStrength->clear();
  if (brick)
    for (double v : BrickStrengths) coUnitStrength->addItem(Q(FloatToStrDP(1, false, v)));
  else
    for (double v : BlockStrengths) coUnitStrength->addItem(Q(FloatToStrDP(1, false, v)));
  // A strength the user already gave stays.
  if (given)
    coUnitStrength->setEditText(Q(typed));
  else
    coUnitStrength->setEditText(Q(FloatToStrDP(1, false, brick ? 7.0 : 2.9)));
  if (!brick && coBlockThk->currentText().isEmpty()) coBlockThk->setCurrentIndex(0);
  const bool enh = EnhancementAllowed();
  for (QWidget* w : std::initializer_list<QWidget*>{cbEnhance, aseHeightToUS, aseEdgeDist, gbEnhancement})
    w->setEnabled(enh);
  loadingData_ = was;
  Recalc();
}

// Copies Data into the controls with recalculation held off, then recalculates once. It also mends
// Data on the way, replacing an unknown unit type and a missing strength with defaults.
void TBrickDialog::Gather() {
  loadingData_ = true;
  // Unit types start at 1 and the list at 0, so a type outside the range would select a wrong
  // entry or none.
  if (Data.UnitType < utClayBrick || Data.UnitType > utArtStone) Data.UnitType = utClayBrick;
  acoUnitType->setCurrentIndex(static_cast<int>(Data.UnitType) - 1);
  // Called explicitly since the signal is muted here, and setCurrentIndex sends none at all when
  // the index stays the same.
  UnitTypeChanged();
  switch (Data.MortarType) {
    case mtM12:
      rbMortarM12->setChecked(true);
      break;
    case mtM6:
      rbMortarM6->setChecked(true);
      break;
    case mtM2:
      rbMortarM2->setChecked(true);
      break;
    default:
      rbMortarM4->setChecked(true);
      break;
  }
  // A strength of 0 is taken as not yet given: clay brick, perforated clay brick and utArtStone
  // start at 7, the four block types at 2.9, and a type in neither list keeps 0.
  if (Data.CompStress == 0) {
    const TUnitType u = Data.UnitType;
    if (u == utClayBrick || u == utClayPerfBrick || u == utArtStone)
      Data.CompStress = 7;
    else if (u == utBlock || u == utPerfBlock || u == utAACBlock || u == utBlockFlat)
      Data.CompStress = 2.9f;
  }
  // Must follow UnitTypeChanged, which otherwise leaves the text from before the load in the
  // field.
  coUnitStrength->setEditText(Q(FloatToStrTrim(1, false, Data.CompStress)));
  cbMortarThinJoint->setChecked(Data.ThinJoint);
  (Data.MfrCategory == mcSpecial ? rbCategoryI : rbCategoryII)->setChecked(true);
  (Data.SiteControl == scSpecial ? rbExecClass1 : rbExecClass2)->setChecked(true);
  coBlockThk->setEditText(QString::number(Data.BlockThk));
  aseHeightToUS->setValue(Data.USHeight);
  cbEnhance->setChecked(Data.Enhanced);
  aseEdgeDist->setValue(Data.EndDist);
  loadingData_ = false;
  Recalc();
}

// Reads the controls into Data without refusing anything: an unreadable strength or thickness is
// stored as 0. Recalc and OKClick do the checking and give the reasons.
void TBrickDialog::Scatter() {
  Data.UnitType = UnitOfIndex(acoUnitType->currentIndex());
  // With no mortar button checked the result is M4, the same fallback that Gather uses.
  Data.MortarType = rbMortarM12->isChecked()  ? mtM12
                    : rbMortarM6->isChecked() ? mtM6
                    : rbMortarM2->isChecked() ? mtM2
                                              : mtM4;
  double strength = 0;
  ReadStrength(coUnitStrength->currentText(), strength);
  Data.CompStress = static_cast<float>(strength);
  Data.ThinJoint = cbMortarThinJoint->isChecked();
  Data.MfrCategory = rbCategoryI->isChecked() ? mcSpecial : mcNormal;
  Data.SiteControl = rbExecClass1->isChecked() ? scSpecial : scNormal;
  Data.BlockThk = ReadThickness(coBlockThk->currentText());
  // For a unit that allows no enhancement the flag is forced off even if the disabled box is still
  // checked, while the height and end distance in Data keep their last values.
  if (EnhancementAllowed()) {
    Data.Enhanced = cbEnhance->isChecked();
    Data.USHeight = static_cast<float>(aseHeightToUS->value());
    Data.EndDist = aseEdgeDist->value();
  } else {
    Data.Enhanced = false;
  }
}

// Scatter goes first because the thickness check and fdDesStrength both work on Data. The
// thickness is judged before the strength, so when both are wrong only the thickness is reported.
// The strength text is read a second time just to learn why it failed, since Data holds a plain 0
// by then.
void TBrickDialog::Recalc() {
  if (loadingData_) return;
  Scatter();
  double strength = 0;
  std::string why;
  if (!BlockThkInRange(Data)) {
    // A shape factor beyond its table is no strength at all.
    lResult->setText("-");
    lStrengthWhy->setText(Q("Block thickness " + ThicknessRefusal(Data.BlockThk)));
  } else if (ReadStrength(coUnitStrength->currentText(), strength, &why)) {
    lResult->setText(Q(FloatToStrDP(3, false, Data.fdDesStrength())));
    lStrengthWhy->clear();
  } else {
    lResult->setText("-");
    lStrengthWhy->setText(Q("Unit strength not read: " + why));
  }
  // Set on every run, including those that show no strength, so the thickness field follows the
  // unit type at once.
  coBlockThk->setEnabled(UnitUsesThickness(UnitOfIndex(acoUnitType->currentIndex())));
}

// Checks the strength, then the thickness. The first failure shows its message, puts the focus on
// the field concerned and leaves the dialog open with the text untouched.
void TBrickDialog::OKClick() {
  // A strength of 0 or text that is no stress gives no masonry at all.
  double strength = 0;
  std::string why;
  if (!ReadStrength(coUnitStrength->currentText(), strength, &why)) {
    ShowErrorBox("Error", "Invalid unit strength entered: " + why);
    coUnitStrength->setFocus();
    return;
  }
  // Catches 0 and negative stresses, which ReadStrength accepts as readable.
  if (!(strength > 0)) {
    ShowErrorBox("Error", "Invalid unit strength entered: enter a strength greater than 0 N/mm2");
    coUnitStrength->setFocus();
    return;
  }
  // The thickness stays as typed: the user mends it.
  TMasonryDataRec typed;
  typed.UnitType = UnitOfIndex(acoUnitType->currentIndex());
  typed.BlockThk = ReadThickness(coBlockThk->currentText());
  if (!BlockThkInRange(typed)) {
    ShowErrorBox("Error",
                 "Invalid block thickness entered: the thickness " + ThicknessRefusal(typed.BlockThk));
    coBlockThk->setFocus();
    return;
  }
  // Brings Data up to date with the controls before accept() ends exec(), as the caller copies
  // Data straight afterwards.
  Scatter();
  accept();
}

// Returns the dialog's result code. Rec is written only when that is Accepted, so after Cancel it
// holds what it held before, including any values Gather would have replaced.
int ShowMasonryStrengthDialog(TMasonryDataRec& Rec, QWidget* Parent) {
  TBrickDialog dlg(Parent);
  dlg.Data = Rec;
  const int result = dlg.exec();
  if (result == QDialog::Accepted) Rec = dlg.Data;
  return result;
}

// Comparison signs in the text are written as entities, because a bare "<" would be read as the
// start of a tag.
QString EnhancedBearingInfoHtml() {
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"
         "<html><head><style type=\"text/css\">"
         "body { background-color: white; }"
         "p { font-family: Arial; font-size: 10pt; margin-top: 6px; margin-bottom: 0px; }"
         "h1, h2, h3, h4 { font-family: Arial; font-weight: bold; text-align: center; }"
         "h1 { font-size: 14pt; } h2 { font-size: 12pt; } h3 { font-size: 11pt; } h4 { font-size: 10pt; }"
         "li { font-family: Arial; font-size: 10pt; font-weight: bold; }"
         "</style></head><body>"
         "<h2>Enhanced bearing conditions</h2>"
         "<p>For an enhancement factor to be applied to the design masonry strength under the padstone or "
         "bearing "
         "plate, the following conditions must be satisfied:</p>"
         "<ol><li>Reaction eccentricity &lt;=t/4</li>"
         "<li>Bearing area &lt;= 2t\xC2\xB2</li>"
         "<li>Class 1 masonry units (voids&lt;25%)</li></ol>"
         "<p align=\"center\"><i>where t = wall thickness</i></p></body></html>";
}

// Blocks until it is closed, although it has the look of a tool window. The layout makes the text
// view a child of the dialog, so it is deleted with it on return.
void ShowEnhancedBearingInfo(QWidget* Owner) {
  QDialog info(Owner);
  info.setWindowTitle("Enhanced Bearing Info");
  info.setObjectName("TEnhBearingInfo");
  info.setWindowFlag(Qt::Tool);
  auto* lay = new QVBoxLayout(&info);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* view = new QTextBrowser;
  view->setObjectName("HTMLViewer1");
  view->setHtml(EnhancedBearingInfoHtml());
  lay->addWidget(view);
  info.resize(420, 260);
  info.exec();
}
