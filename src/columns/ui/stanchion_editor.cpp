/*
 * Edits one steel stanchion in a modeless window with a loads, a section and a baseplate page.
 * SetItemId binds the item and fetches its load list and data record from the main window by
 * message; Gather copies them into the controls and Scatter copies the controls back. Apply checks
 * the edits, scatters and gathers again, while closing or switching item offers to store first.
 * The records belong to the project and may move or vanish, so FindStanchion fetches both pointers
 * afresh before each write. gathering_ keeps the form's own filling from counting as an edit, and
 * fChanged drives the Apply and Undo buttons.
 */
#include "columns/ui/stanchion_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "beam/ui/beam_editor_notes.h"
#include "columns/baseplate.h"
#include "columns/column_data.h"
#include "columns/column_loads.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/steel_cross_section.h"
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
#include "model/ui/given_sizes.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_tables.h"
#include "sections/ui/section_picker.h"

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so a closed editor is seen here as
// no editor and not as a stale address.
QPointer<TJxStanchEditDlg>& Open() {
  static QPointer<TJxStanchEditDlg> ed;
  return ed;
}

// Both directions go through UTF-8, so accented letters in locations and notes survive the trip
// between control and record.
QString Q(const std::string& S) { return QString::fromStdString(S); }
std::string S(const QString& Q) { return Q.toStdString(); }

// Only suggestions: the boxes are editable, and a typed text is checked in EditsValid before it is
// stored.
const char* const EffLens[] = {"0", "0.5L", "0.7L", "0.85L", "1.0L", "1.2L", "1.5L", "2.0L"};
// The classes offered; any other class from C12/15 to C50/60 may be typed.
const char* const ConcGrades[] = {"C12/15", "C16/20", "C20/25", "C25/30", "C28/35", "C30/37",
                                  "C32/40", "C35/45", "C40/50", "C45/55", "C50/60"};
// Indexed by tab number, like HelpContexts below, so both must keep the order in which the
// constructor adds the tabs.
const char* const PageTitles[] = {"COLUMN LOADING", "COLUMN DETAILS", "COLUMN BASEPLATE DETAILS"};
const int HelpContexts[] = {100033, 100034, 100035};

// The picker works on a copy of the current name. PickCheckSection takes an empty or unchanged
// name as no new choice.
std::string DefaultPick(const std::string& Current) {
  std::string name = Current;
  int count = -1;
  SelectSteelSection(name, count);
  return name;
}

// The length above in metres, or typed with its unit; false for a text that is no length.
bool LengthAboveValue(const std::string& Text, double& Value) {
  // Zeroed before any test, so an empty or unreadable text leaves 0. A negative length is not
  // refused here: the range belongs to EditsValid.
  Value = 0;
  return !Text.empty() && LengthTextReadable(Text, TLengthUnit::Metres) &&
         TryEvaluateLength(Text, TLengthUnit::Metres, Value) && std::isfinite(Value);
}

// 4 decimals below 1, 3 below 10, 2 below 100, 1 below 1000, none above; "0.000" for 0.
std::string LengthAboveText(double X) {
  if (X == 0) return "0.000";
  const double a = std::fabs(X);
  // The limits are exclusive: 0.45 gets 4 decimals, 3.6 gets 3, 10 already falls in the next band
  // and gets 2, and 1000 gets none. A negative takes the decimals of its size.
  const int d = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatToStrDP(d, true, X);
}

}  // namespace

// Held as a static function pointer, so one assignment changes the way of choosing a section for
// every instance of the dialog.
std::string (*TJxStanchEditDlg::PickSection)(const std::string&) = DefaultPick;

TJxStanchEditDlg::TJxStanchEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("StanchEditDlg");
  FocusFieldOnShow(this, [this] { return edLocation; });
  // CustomizeWindowHint with only the title hint leaves a title bar without a close button, so the
  // mouse closes the editor through btClose.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  TabControl1 = new QTabBar(this);
  for (const char* t : {"Loads", "Section", "Base"}) TabControl1->addTab(t);
  if (!GetSettingBool(cfgTabsUseTheme)) UseColouredTabs(TabControl1);
  top->addWidget(TabControl1);
  Pages = new QStackedWidget(this);
  top->addWidget(Pages, 1);
  // SetChanged uses btApply and btUndo, which are made last. Each control therefore gets its range
  // and items before it is connected; a signal fired earlier would reach buttons that do not exist
  // yet.
  auto changed = [this] { SetChanged(true); };

  // ---- Loads
  auto* loads = new QWidget;
  auto* lg = new QGridLayout(loads);
  edLocation = new QLineEdit;
  edLocation->setMaxLength(60);
  aseLength = new QDoubleSpinBox;
  aseLength->setDecimals(2);
  aseLength->setSingleStep(0.1);
  // The same limit bounds the length above in EditsValid, where the field is free text and cannot
  // enforce it by itself.
  aseLength->setMaximum(MaxColumnLengthm);
  coLexXP = new QComboBox;
  coLeyXP = new QComboBox;
  for (QComboBox* c : {coLexXP, coLeyXP}) {
    c->setEditable(true);
    for (const char* e : EffLens) c->addItem(e);
    // On an editable combo box this fires for typing and for picking from the list alike. It also
    // fires for Gather's setEditText, which gathering_ keeps from counting.
    connect(c, &QComboBox::editTextChanged, this, changed);
  }
  cbAbove = new QCheckBox("Continues above:");
  enLengthAbove = new QLineEdit;
  enLengthAbove->setMaxLength(10);
  enLengthAbove->setAlignment(Qt::AlignRight);
  aseC1Factor = new QDoubleSpinBox;
  aseC1Factor->setDecimals(2);
  aseC1Factor->setRange(MinC1Factor, MaxC1Factor);
  aseC1Factor->setSingleStep(0.1);
  aseC1Factor->setToolTip("Generally 1.77; 1.0 is conservative");
  lg->addWidget(new QLabel("Location:"), 0, 0);
  lg->addWidget(edLocation, 0, 1, 1, 5);
  lg->addWidget(new QLabel("Length (m):"), 1, 0);
  lg->addWidget(aseLength, 1, 1);
  lg->addWidget(new QLabel("Eff. len Major axis:"), 1, 2);
  lg->addWidget(coLexXP, 1, 3);
  lg->addWidget(new QLabel("Minor:"), 1, 4);
  lg->addWidget(coLeyXP, 1, 5);
  lg->addWidget(cbAbove, 2, 0);
  lg->addWidget(new QLabel("Length (m):"), 2, 1);
  lg->addWidget(enLengthAbove, 2, 2);
  lg->addWidget(new QLabel("C1 factor"), 2, 3);
  lg->addWidget(aseC1Factor, 2, 4);
  Grid = new TColLoadsGrid(TColEditorKind::Stanchion);
  // The member's picture among the grid's position buttons.
  XSec = new TKqSteelCrossSection;
  lg->addWidget(Grid, 3, 0, 1, 6);
  if (QWidget* place = Grid->PicturePlace()) {
    // A widget takes only one layout, so one is made only where the grid has not already given the
    // place its own.
    if (!place->layout()) new QVBoxLayout(place);
    place->layout()->setContentsMargins(0, 0, 0, 0);
    place->layout()->addWidget(XSec);
  }
  lg->setRowStretch(3, 1);
  XSec->SetBackground(palette().color(QPalette::Button));
  // Picks a section colour that stands out from the button colour: a lightness of 240 gives navy,
  // one of 50 gives yellow.
  XSec->SetSectionColor(palette().color(QPalette::Button).lightness() > 127 ? QColor(0, 0, 128)
                                                                            : QColor(Qt::yellow));
  Pages->addWidget(loads);
  // textEdited fires for the user's typing only, unlike valueChanged below, which setValue fires
  // too and which therefore relies on gathering_ during a Gather.
  connect(edLocation, &QLineEdit::textEdited, this, changed);
  connect(aseLength, &QDoubleSpinBox::valueChanged, this, changed);
  connect(enLengthAbove, &QLineEdit::textEdited, this, changed);
  connect(aseC1Factor, &QDoubleSpinBox::valueChanged, this, changed);
  connect(Grid, &TColLoadsGrid::GridChanged, this, changed);
  // Ties each control to the name under which an unreadable text from the file is kept, so that
  // Scatter can drop that text once the field has been edited. The dialog owns it as its parent.
  given_ = new TGivenSizes(this);
  given_->Watch(aseLength, "Length");
  given_->Watch(aseC1Factor, "C1Factor");
  given_->Watch(enLengthAbove, "LengthAbove");
  given_->Watch(coLexXP, "LeMajor");
  given_->Watch(coLeyXP, "LeMinor");
  // clicked fires for the user but not for setChecked, so Gather can set the tick without this
  // handler replacing the stored length above.
  connect(cbAbove, &QCheckBox::clicked, this, [this] {
    given_->Give("LengthAbove");
    SetChanged(true);
    if (cbAbove->isChecked())
      enLengthAbove->setText(StrToFloatLoose(S(enLengthAbove->text())) == 0
                                 ? Q(FloatToStrDP(2, false, aseLength->value()))
                                 : QString("0.00"));
    enLengthAbove->setEnabled(cbAbove->isChecked());
  });

  // ---- Section
  auto* sec = new QWidget;
  auto* sg = new QGridLayout(sec);
  lCopyOfLocation1 = new QLabel;
  lCopyOfLocation1->setTextFormat(Qt::PlainText);  // the location as the project gives it
  sg->addWidget(lCopyOfLocation1, 0, 0, 1, 3);
  gbSections = new QGroupBox("Consider");
  auto* boxes = new QGridLayout(gbSections);
  // A copy of the loaded families without those for beams only. Box i of cbStlUse stands for entry
  // i of this list, and Gather and Scatter rely on the two staying in step.
  DlgShowList = LoadedSecTypes;
  RemoveBeamOnlySecTypes(DlgShowList);
  for (std::size_t i = 0; i < DlgShowList.size() && i < 19; ++i) {
    auto* b = new QCheckBox(Q(SectionFamilyCode(DlgShowList[i])));
    b->setObjectName(QString("cbStlUse%1").arg(i + 1));
    b->setToolTip(Q(SectionFamilyName(DlgShowList[i])));
    // Fills columns of four: box 6 goes to row 2, column 1.
    boxes->addWidget(b, static_cast<int>(i % 4), static_cast<int>(i / 4));
    connect(b, &QCheckBox::clicked, this, changed);
    cbStlUse.push_back(b);
  }
  sg->addWidget(gbSections, 1, 0);
  rgStlGrade = new QGroupBox("Grade");
  // The group needs its layout now, as SetGradeList adds the grade buttons to it later, and again
  // on every Gather.
  new QVBoxLayout(rgStlGrade);
  sg->addWidget(rgStlGrade, 1, 1);
  auto* choice = new QGroupBox("Section choice:");
  auto* cl = new QVBoxLayout(choice);
  rbMinDepth = new QRadioButton("Select shallowest section");
  rbMinWeight = new QRadioButton("Select lightest section");
  rbStlCheck = new QRadioButton("Check->");
  btStlCheck = new QPushButton;
  auto* chk = new QHBoxLayout;
  chk->addWidget(rbStlCheck);
  chk->addWidget(btStlCheck, 1);
  cl->addWidget(rbMinDepth);
  cl->addWidget(rbMinWeight);
  // Through the layouts all three buttons become children of the same group box, which is what
  // makes them exclude each other.
  cl->addLayout(chk);
  sg->addWidget(choice, 1, 2);
  cbDetails = new QCheckBox("Details");
  pnSumStress = new QLabel;
  // A label does not paint its own background by default; without this the red that Gather sets
  // for a high stress sum would not show.
  pnSumStress->setAutoFillBackground(true);
  sg->addWidget(cbDetails, 2, 0);
  sg->addWidget(pnSumStress, 2, 1, 1, 2);
  sg->addWidget(new QLabel("Notes"), 3, 0);
  Memo1 = new QPlainTextEdit;
  // The notes library's text notes and the large window editor, as the post's editor has them.
  sg->addLayout(MakeNoteControls(sec, Memo1, 1, [this] { return EditorCaption() + " notes"; }), 4, 0, 1, 3);
  if (auto* full = sec->findChild<QToolButton*>("sbFullEdit")) full->setToolTip("Large window editor");
  sg->addWidget(Memo1, 5, 0, 1, 3);
  sg->setRowStretch(5, 1);
  Pages->addWidget(sec);
  connect(cbDetails, &QCheckBox::clicked, this, changed);
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!gathering_) SetChanged(true);
  });
  for (QRadioButton* r : {rbMinDepth, rbMinWeight})
    connect(r, &QRadioButton::clicked, this, [this] {
      // Undoes the blanket disabling of check mode; UpdateSecTypeBoxes then takes out again the
      // families that the chosen grade does not allow.
      for (std::size_t i = 0; i < cbStlUse.size(); ++i) cbStlUse[i]->setEnabled(true);
      UpdateSecTypeBoxes();
      SetChanged(true);
    });
  // Checking one named section makes the choice of families pointless, so their boxes are
  // disabled. Scatter counts a disabled box as unticked.
  connect(rbStlCheck, &QRadioButton::clicked, this, [this] {
    for (QCheckBox* b : cbStlUse) b->setEnabled(false);
    SetChanged(true);
  });
  connect(btStlCheck, &QPushButton::clicked, this, [this] { PickCheckSection(); });

  // ---- Base
  auto* base = new QWidget;
  auto* bg = new QGridLayout(base);
  lCopyOfLocation2 = new QLabel;
  lCopyOfSectionName = new QLabel;
  for (QLabel* l : {lCopyOfLocation2, lCopyOfSectionName}) l->setTextFormat(Qt::PlainText);
  bg->addWidget(lCopyOfLocation2, 0, 0, 1, 4);
  bg->addWidget(lCopyOfSectionName, 1, 0, 1, 4);
  auto* addBase = new QGroupBox("Include baseplate calculation");
  auto* al = new QHBoxLayout(addBase);
  rbBaseYes = new QRadioButton("Yes");
  rbBaseNo = new QRadioButton("No");
  al->addWidget(rbBaseYes);
  al->addWidget(rbBaseNo);
  bg->addWidget(addBase, 2, 0, 1, 4);
  pnBaseFields = new QWidget;
  auto* fl = new QGridLayout(pnBaseFields);
  // The range starts at 0 because ResetBase puts 0 into all three boxes.
  auto spin = [](int Max, int Step) {
    auto* s = new QSpinBox;
    s->setRange(0, Max);
    s->setSingleStep(Step);
    return s;
  };
  enBaseB = spin(999999, 10);
  enBaseD = spin(999999, 10);
  enBaseT = spin(99, 1);
  lMinBaseB = new QLabel;
  lMinBaseD = new QLabel;
  lMinBaseT = new QLabel;
  acoConcfck = new QComboBox;
  acoConcfck->setEditable(true);
  for (const char* g : ConcGrades) acoConcfck->addItem(g);
  acoConcfck->setToolTip("First value is cylinder strength, second cube strength");
  btBaseReset = new QPushButton("Reset dimensions to minimum required.");
  // The plate, a light blue square, with the section in its middle.
  const QColor plateColour(240, 251, 255);
  Shape1 = new QFrame;
  Shape1->setFixedSize(120, 120);
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setAutoFillBackground(true);
  QPalette platePalette = Shape1->palette();
  platePalette.setColor(QPalette::Window, plateColour);
  Shape1->setPalette(platePalette);
  BaseXSec = new TKqSteelCrossSection;
  BaseXSec->setFixedSize(64, 64);
  BaseXSec->SetBackground(plateColour);
  // Reads the colour already given to XSec, so the Loads page has to be built before this one.
  BaseXSec->SetSectionColor(XSec->SectionColor());
  auto* plateLayout = new QGridLayout(Shape1);
  plateLayout->addWidget(BaseXSec, 0, 0, Qt::AlignCenter);
  fl->addWidget(new QLabel("Concrete base grade"), 0, 0);
  fl->addWidget(acoConcfck, 0, 1);
  fl->addWidget(new QLabel("Plate thickness (mm):"), 0, 2);
  fl->addWidget(enBaseT, 0, 3);
  fl->addWidget(lMinBaseT, 0, 4);
  fl->addWidget(new QLabel("B:"), 1, 0);
  fl->addWidget(enBaseB, 1, 1);
  fl->addWidget(lMinBaseB, 1, 2);
  fl->addWidget(Shape1, 2, 0, 1, 2, Qt::AlignCenter);
  fl->addWidget(new QLabel("D:"), 2, 2);
  fl->addWidget(enBaseD, 2, 3);
  fl->addWidget(lMinBaseD, 2, 4);
  fl->addWidget(btBaseReset, 3, 0, 1, 5);
  bg->addWidget(pnBaseFields, 3, 0, 1, 4);
  bg->setRowStretch(4, 1);
  Pages->addWidget(base);
  for (QSpinBox* s : {enBaseB, enBaseD, enBaseT}) connect(s, &QSpinBox::valueChanged, this, changed);
  given_->Watch(enBaseB, "BaseDim1");
  given_->Watch(enBaseD, "BaseDim2");
  given_->Watch(enBaseT, "BaseThk");
  given_->Watch(acoConcfck, "BaseConcfck");
  for (QRadioButton* r : {rbMinDepth, rbMinWeight, rbStlCheck}) given_->Watch(r, "CheckOrder");
  connect(acoConcfck, &QComboBox::currentIndexChanged, this, changed);
  connect(acoConcfck, &QComboBox::editTextChanged, this, changed);
  for (QRadioButton* r : {rbBaseYes, rbBaseNo})
    connect(r, &QRadioButton::clicked, this, [this] {
      // These two buttons are not watched by given_, so the edit is reported by hand.
      given_->Give("Base");
      pnBaseFields->setVisible(rbBaseYes->isChecked());
      pnBaseFields->setEnabled(rbBaseYes->isChecked());
      SetChanged(true);
    });
  connect(btBaseReset, &QPushButton::clicked, this, [this] { ResetBase(); });

  // ---- Buttons
  auto* buttons = new QHBoxLayout;
  btUndo = new QPushButton("Undo");
  btUndo->setToolTip("Undoes any changes made since 'Apply' last pressed");
  btClose = new QPushButton("&Close");
  btApply = new QPushButton("&Apply");
  btApply->setToolTip("Commits changes without closing dialog");
  btHelp = new QPushButton("Help");
  buttons->addWidget(btUndo);
  buttons->addStretch(1);
  buttons->addWidget(btClose);
  buttons->addWidget(btApply);
  buttons->addWidget(btHelp);
  top->addLayout(buttons);
  connect(btUndo, &QPushButton::clicked, this, [this] { Undo(); });
  connect(btClose, &QPushButton::clicked, this, [this] { close(); });
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btHelp, &QPushButton::clicked, this,
          [this] { ShowHelpContext(HelpContexts[std::max(0, TabControl1->currentIndex())]); });
  // Connected only after the tabs and pages exist: adding the first tab already emits
  // currentChanged, and ShowTab would then run on a half-built dialog.
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int t) { ShowTab(t); });

  AnswerItemEditorMessages(Target, {[this] { return GetCanClose(); }, [this] { return Follow(); },
                                    [this](int Id) { SetItemId(Id); }, [this] { return fItemId; }});
  // Follow also answers true when no item is bound, hence the test of fItemId before it. Follow
  // may renumber the item or close the editor, so Gather runs only after it has succeeded.
  Target.On(WM_APP_REFRESHSECTION,
            [this](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
              // Gathered from the stanchion found again by its unique id, never from a stale record.
              if (fItemId > 0 && Follow()) Gather();
              return 0;
            });
  Target.On(WM_APP_FOCUSCONTROL,
            [this](platform::WPARAM, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              // The parameter may be anything: only a control of this editor is focused.
              auto* c = reinterpret_cast<QWidget*>(l);
              // The address is only compared with the children until it is found among them, so a
              // control destroyed between the posting and the delivery is passed over and not
              // touched.
              if (c && findChildren<QWidget*>().contains(c)) c->setFocus();
              if (isVisible()) activateWindow();
              return 0;
            });

  // It opens on the Loads page: F1 gives that page's help, as Help does.
  setProperty("HelpContext", HelpContexts[0]);
  btApply->setEnabled(false);
  btUndo->setEnabled(false);
  SetGradeList(GetSettingBool(cfgShowS235));
  const int topY = GetSettingInt(cfgStanchionEditTop), left = GetSettingInt(cfgStanchionEditLeft),
            h = GetSettingInt(cfgStanchionEditHeight);
  // A kept height below 560, or none at all, opens at 560. The width is not kept and starts at
  // 720.
  resize(720, std::max(560, h));
  // A place of 0, 0 counts as none kept, and the window system then chooses where the dialog
  // appears.
  if (topY > 0 || left > 0) RestoreKeptPlace(this, left, topY);
}

TJxStanchEditDlg::~TJxStanchEditDlg() = default;

// Builds the grade buttons anew, in rising order with S355 last. UpdateSecTypeBoxes and Scatter
// count from the end of the list, so a stronger grade added after S355 would break both. The new
// buttons start unchecked, and the caller has to check one.
void TJxStanchEditDlg::SetGradeList(bool WithS235) {
  for (QRadioButton* r : GradeItems) delete r;
  GradeItems.clear();
  std::vector<const char*> names;
  if (WithS235) names.push_back("S235");
  names.push_back("S275");
  names.push_back("S355");
  for (const char* n : names) {
    auto* r = new QRadioButton(n, rgStlGrade);
    rgStlGrade->layout()->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] {
      // A grade kept from the file goes once one is chosen, the one shown included.
      if (given_) given_->Give("Grade");
      UpdateSecTypeBoxes();
      SetChanged(true);
    });
    GradeItems.push_back(r);
  }
}

// Gives the position in GradeItems, not a grade: position 0 is S235 or S275 depending on whether
// S235 is offered. It is -1 when no button is checked.
int TJxStanchEditDlg::SelectedGradeIndex() const {
  for (std::size_t i = 0; i < GradeItems.size(); ++i)
    if (GradeItems[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// Families whose code starts with CF are offered only in S355, the last button of the list. In
// check mode every box is disabled whatever the grade. The result depends on the grade and choice
// buttons, so it has to run after either changes.
void TJxStanchEditDlg::UpdateSecTypeBoxes() {
  const bool s355 = !GradeItems.empty() && GradeItems.back()->isChecked();
  for (QCheckBox* b : cbStlUse)
    b->setEnabled(!rbStlCheck->isChecked() && (s355 || !b->text().startsWith("CF")));
}

// Asks the main window for the item's present section and draws it on the Loads and Base pages.
// Without an item or a section the last picture stays. RHS and SHS share one shape, and whatever
// is not a channel or a hollow section is drawn as an I-beam.
void TJxStanchEditDlg::ShowSectionShape() {
  if (fItemId <= 0) return;
  auto* s = ParamToRef<TBaseStlSection>(
      SendToMainForm(WM_APP_GETSTEELSECTION, static_cast<platform::WPARAM>(fItemId)));
  if (!s) return;
  const TSteelCrossSectionType t = s->IsChannel()             ? xsChannel
                                   : s->IsRHS() || s->IsSHS() ? xsRHS
                                   : s->IsCHS()               ? xsCHS
                                                              : xsIBeam;
  XSec->SetShape(t);
  BaseXSec->SetShape(t);
}

// Item 7 on the second page gives "ITEM 7: COLUMN DETAILS". The notes window uses the same text
// with " notes" after it.
std::string TJxStanchEditDlg::EditorCaption() const {
  const int p = std::max(0, TabControl1->currentIndex());
  return "ITEM " + std::to_string(fItemId) + ": " + PageTitles[p];
}

void TJxStanchEditDlg::SetEditorCaption() { setWindowTitle(Q(EditorCaption())); }

// Picks the control to focus when a page is shown. A disabled box cannot take the focus, so the
// Section page gives the first enabled family, or the group box itself when check mode has
// disabled them all.
QWidget* TJxStanchEditDlg::PageFocus(int Tab) const {
  if (Tab == 1) {
    for (QCheckBox* b : cbStlUse)
      if (b->isEnabled()) return b;
    return gbSections;
  }
  if (Tab == 2) return rbBaseNo->isChecked() ? rbBaseNo : rbBaseYes;
  return edLocation;
}

void TJxStanchEditDlg::ShowTab(int Tab) {
  // Tab bars report -1 when no tab is current; the clamp keeps the number inside the pages and the
  // help table.
  Tab = std::clamp(Tab, 0, 2);
  Pages->setCurrentIndex(Tab);
  if (Tab == 0) ShowSectionShape();
  setProperty("HelpContext", HelpContexts[Tab]);
  // Posted: the page being left may still hold the focus while it is switched.
  Target.Post(WM_APP_FOCUSCONTROL, 0, RefToParam(PageFocus(Tab)));
  SetEditorCaption();
}

// Does nothing while Gather fills the form, as the setters fire the same signals as the user. It
// also returns early when the state is unchanged, so code that must have the buttons refreshed
// first sets fChanged to the opposite value.
void TJxStanchEditDlg::SetChanged(bool Value) {
  if (gathering_) return;
  if (Value == fChanged) return;
  fChanged = Value;
  btApply->setEnabled(Value);
  btUndo->setEnabled(Value);
}

// Switches the editor to another item, or to none for 0 or less. Edits of the old item are stored
// while fItemId and fItem still point to it, since Scatter writes to whatever item fItem finds.
// Answering no drops them.
void TJxStanchEditDlg::SetItemId(int Value) {
  if (Value == fItemId) return;
  if (fChanged && fItemId > 0 &&
      ConfirmDlg("Item " + std::to_string(fItemId) + " has changed: commit changes?") == platform::mrYes &&
      EditsValid())
    StoreItemEdits(fItemId, [this] { return Scatter(); });
  // Set true first so that SetChanged(false) does not return early and really turns Apply and Undo
  // off.
  fChanged = true;
  SetChanged(false);
  fItemId = Value;
  fItem.Bind(Value);
  // Cleared before fetching, so a failed request leaves null and not the previous stanchion's
  // records.
  Data = nullptr;
  Loads = nullptr;
  if (Value > 0) {
    Loads =
        ParamToRef<TColLoadList>(SendToMainForm(WM_APP_GETCOLUMNLOADS, static_cast<platform::WPARAM>(Value)));
    if (!Loads) {
      WarningDlg("Cannot find column loads [" + std::to_string(Value) + "]");
      close();
      return;
    }
    Data =
        ParamToRef<TColumnData>(SendToMainForm(WM_APP_GETCOLUMNDATA, static_cast<platform::WPARAM>(Value)));
    if (!Data) {
      WarningDlg("Cannot find column load data [" + std::to_string(Value) + "]");
      close();
      return;
    }
    Grid->SetItemId(Value);
    Gather();
    ShowSectionShape();
  }
  SetEditorCaption();
}

void TJxStanchEditDlg::Gather() {
  if (!Data || !Loads) {
    WarningDlg("No column data found");
    return;
  }
  // Both switches go on before the first setter and come off after the catch block. An exception
  // caught there thus still reaches the lines that lower them; otherwise the form would ignore all
  // later edits.
  gathering_ = true;
  given_->SetQuiet(true);
  try {
    Grid->GridFromLoads(*Loads);
    edLocation->setText(Q(Loads->Location()));
    lCopyOfLocation1->setText(Q("Location: " + Loads->Location()));
    lCopyOfLocation2->setText(Q("Location: " + Loads->Location()));
    QStringList notes;
    for (const std::string& l : Data->Notes.Lines()) notes << Q(l);
    Memo1->setPlainText(notes.join('\n'));
    cbDetails->setChecked(Data->ShowDetails());
    aseLength->setValue(Loads->Lengthm());
    coLexXP->setEditText(Q(Loads->EffLenXPMajor()));
    coLeyXP->setEditText(Q(Loads->EffLenXPMinor()));
    cbAbove->setChecked(Loads->ExtendsAbove());
    enLengthAbove->setText(Q(LengthAboveText(Loads->LenAbove())));
    enLengthAbove->setEnabled(cbAbove->isChecked());
    aseC1Factor->setValue(Data->C1Factor());
    // S235 is offered when the settings ask for it or when this stanchion already has it;
    // otherwise its stored grade would have no button to check.
    SetGradeList(Data->StlGrade() == S235 || GetSettingBool(cfgShowS235));
    const char* grade = StlGradeNames[Data->StlGrade()];
    for (QRadioButton* r : GradeItems) r->setChecked(r->text() == grade);
    switch (Data->StlSort()) {
      case soCheck:
        rbStlCheck->setChecked(true);
        break;
      case soDepth:
        rbMinDepth->setChecked(true);
        break;
      default:
        rbMinWeight->setChecked(true);
    }
    for (QCheckBox* b : cbStlUse) b->setEnabled(true);
    // Reads the grade and the section choice, so both have to be set by now; the ticks below in
    // turn depend on which boxes it leaves enabled.
    UpdateSecTypeBoxes();
    // The families are stored as their codes run together in one text, the way Scatter builds it,
    // so a box is ticked when its code is found in that text.
    const std::string use = Data->UseWhat();
    for (std::size_t i = 0; i < cbStlUse.size(); ++i)
      cbStlUse[i]->setChecked(cbStlUse[i]->isEnabled() && use.find(DlgShowList[i]) != std::string::npos);
    enBaseB->setValue(Data->BaseB());
    enBaseD->setValue(Data->BaseD());
    enBaseT->setValue(Data->BaseT());
    // The class stored, as offered or as typed; else the offered class of
    // the stored strength; else C20/25, which a strength of 0 stands for.
    const std::string named = Data->BaseConcGradeName();
    const int fck = Data->Basefck();
    // The stored name counts only if it agrees with the stored strength. With a strength of 25 and
    // a name that disagrees, the loop looks for an offered class of strength 25. A typed class
    // that agrees but is not in the list leaves conc at -1 and is shown as edit text.
    int conc = ConcreteClassFck(named) == fck ? acoConcfck->findText(Q(named)) : -1;
    for (int i = acoConcfck->count() - 1; conc < 0 && i >= 0; --i)
      if (ConcreteClassFck(S(acoConcfck->itemText(i))) == fck) conc = i;
    if (conc < 0 && fck != 0 && ConcreteClassFck(named) == fck)
      acoConcfck->setEditText(Q(named));
    else
      acoConcfck->setCurrentIndex(conc >= 0 ? conc : acoConcfck->findText("C20/25"));
    lMinBaseB->setText(Q("(" + std::to_string(Data->BaseMinB()) + ")"));
    lMinBaseD->setText(Q("(" + std::to_string(Data->BaseMinD()) + ")"));
    lMinBaseT->setText(Q("(" + FloatToStrDP(1, false, Data->BaseMinT()) + ")"));
    rbBaseYes->setChecked(Data->Base());
    rbBaseNo->setChecked(!Data->Base());
    pnBaseFields->setVisible(Data->Base());
    pnBaseFields->setEnabled(Data->Base());
    std::string name;
    SendToMainFormGetStr(WM_APP_GETSTEELSECNAME, static_cast<platform::WPARAM>(fItemId), name);
    if (!name.empty()) {
      lCopyOfSectionName->setText(Q("SECTION SIZE: " + name));
      // The button's text is more than a label: Scatter looks up the section to check by it.
      btStlCheck->setText(Q(CompactSecName(name)));
    }
    const float s = SendToMainFormGetFloat(WM_APP_GETSTANCHSUMSTRESS, static_cast<platform::WPARAM>(fItemId));
    // A negative sum is not shown, and the label then keeps its text. Written as a negation so
    // that a NaN is shown as well.
    if (!(s < 0)) {
      pnSumStress->setText(Q("  Sum of stress ratios = " + FloatToStrMag(s) + (s > 1 ? " !!!  " : "  ")));
      QPalette p = pnSumStress->palette();
      // Red starts at exactly 1, while the exclamation marks need more than 1: 0.85 is plain, 1.0
      // is red, 1.2 is red with marks. A NaN turns red too.
      const bool red = !(s < 1);
      p.setColor(QPalette::Window, red ? QColor(Qt::red) : palette().color(QPalette::Button));
      p.setColor(QPalette::WindowText, red ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
      pnSumStress->setPalette(p);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Column Edit gather error: ") + e.what());
  }
  // Has to come before SetChanged below, which does nothing while this is true.
  gathering_ = false;
  given_->SetQuiet(false);
  // The fields now show what is stored, so edits noted earlier no longer count. This is also how
  // Undo forgets them.
  given_->Reset();
  fChanged = true;
  SetChanged(false);
  Grid->ClearChanged();
  ShowSectionShape();
}

// Finds the item by its binding and not by its number, which a cut or move elsewhere can change.
// The old pointers are dropped first, so on failure both are null. A new number is passed on to
// the grid and the caption before the records are fetched with it.
bool TJxStanchEditDlg::FindStanchion() {
  Data = nullptr;
  Loads = nullptr;
  if (!fItem.Find()) return false;
  if (fItem.Id() != fItemId) {
    fItemId = fItem.Id();
    Grid->SetItemId(fItemId);
    SetEditorCaption();
  }
  Loads =
      ParamToRef<TColLoadList>(SendToMainForm(WM_APP_GETCOLUMNLOADS, static_cast<platform::WPARAM>(fItemId)));
  Data =
      ParamToRef<TColumnData>(SendToMainForm(WM_APP_GETCOLUMNDATA, static_cast<platform::WPARAM>(fItemId)));
  return Data && Loads;
}

// True when the stanchion is still there or none is bound. When it has gone, the changed flag is
// cleared before close(), so closeEvent neither asks about the edits nor tries to store them, and
// the item is unbound.
bool TJxStanchEditDlg::Follow() {
  if (fItemId <= 0 || FindStanchion()) return true;
  // The stanchion went: its edits have nowhere to go, and neither has the editor.
  SetChanged(false);
  fItemId = 0;
  fItem.Clear();
  Grid->SetItemId(0);
  close();
  return false;
}

void TJxStanchEditDlg::FollowItem() { Follow(); }

// Writes every page into the project's own records and returns false when nothing was written. The
// item is looked up again first, because the pointers held since the last Gather may no longer be
// valid.
bool TJxStanchEditDlg::Scatter() {
  // A Cut or Move since the editor opened may have renumbered or freed the stanchion.
  if (!FindStanchion()) {
    if (fItemId > 0) ShowErrorBox("Error", "The stanchion being edited is no longer in the project");
    SetChanged(false);
    return false;
  }
  // Checked before the first write, so a refused concrete class leaves the whole record as it was
  // and not half updated.
  const std::string conc = Trim(S(acoConcfck->currentText()));
  if (const int fck = ConcreteClassFck(conc); !ConcreteStrengthOffered(fck)) {
    ShowErrorBox("Concrete grade", "The concrete grade " + conc + " is not a class from C" +
                                       std::to_string(MinBasefck) + " to C" + std::to_string(MaxBasefck));
    return false;
  }
  Loads->SetLocation(S(edLocation->text()));
  // Rebuilt from nothing. The test for an empty memo matters because splitting an empty text gives
  // one empty line, which would be stored as a note.
  Data->Notes.Clear();
  if (!Memo1->toPlainText().isEmpty())
    for (const QString& l : Memo1->toPlainText().split('\n')) Data->Notes.Add(S(l));
  Data->SetShowDetails(cbDetails->isChecked());
  Grid->GridToLoads(*Loads);
  Loads->SetLengthm(static_cast<float>(aseLength->value()));
  const std::string maj = Trim(S(coLexXP->currentText())), min = Trim(S(coLeyXP->currentText()));
  // An emptied box is stored as the full length, 1.0L.
  Loads->SetEffLenXPMajor(maj.empty() ? "1.0L" : maj);
  Loads->SetEffLenXPMinor(min.empty() ? "1.0L" : min);
  Loads->SetExtendsAbove(cbAbove->isChecked());
  // Stays 0 unless the tick is on, whatever the disabled field still shows. The result of the
  // reading is not tested here: Apply, PickCheckSection, SetItemId and closeEvent run EditsValid
  // beforehand.
  double above = 0;
  if (cbAbove->isChecked()) LengthAboveValue(Trim(S(enLengthAbove->text())), above);
  Loads->SetLenAbove(static_cast<float>(above));
  Data->SetC1Factor(static_cast<float>(aseC1Factor->value()));
  // A text the file gave that could not be taken stays until its field is
  // edited: the spin box shows a stand-in, never the user's value.
  given_->ForgetIn(Data->UnreadInputs);
  std::string use;
  for (std::size_t i = 0; i < cbStlUse.size(); ++i)
    if (cbStlUse[i]->isEnabled() && cbStlUse[i]->isChecked()) use += DlgShowList[i];
  Data->SetUseWhat(use);
  const int g = SelectedGradeIndex(), n = static_cast<int>(GradeItems.size());
  // Counted from the end because S235 may be absent. With three buttons, positions 2, 1, 0 give
  // S355, S275, S235; with two, positions 1 and 0 give S355 and S275.
  Data->SetStlGrade(g == n - 1 ? S355 : g == n - 2 ? S275 : S235);
  if (rbStlCheck->isChecked()) {
    Data->SetStlSort(soCheck);
    // The section is stored only in check mode; with the other choices the index in the record is
    // left alone.
    Data->SetStlSecIdx(SteelSecIndexByName(S(btStlCheck->text())));
  } else {
    Data->SetStlSort(rbMinDepth->isChecked() ? soDepth : soWeight);
  }
  Data->SetBase(rbBaseYes->isChecked());
  Data->SetBaseB(enBaseB->value());
  Data->SetBaseD(enBaseD->value());
  Data->SetBaseT(enBaseT->value());
  given_->ForgetIn(Data->Unread);
  Data->SetBaseConcGradeName(conc);
  Data->SetBasefck(ConcreteClassFck(conc));
  PostToMainForm(WM_APP_PRJMGRUPDATE);
  return true;
}

// Carries the first problem found to the grid, which has the last word. The length above is looked
// at only if the effective lengths passed and the tick is on, since Scatter stores 0 without it.
// Both ends of its range are allowed, so 0 passes.
bool TJxStanchEditDlg::EditsValid() {
  std::string problem = EffLenTextsProblem(S(coLexXP->currentText()), S(coLeyXP->currentText()),
                                           static_cast<float>(aseLength->value()));
  if (problem.empty() && cbAbove->isChecked()) {
    const std::string text = Trim(S(enLengthAbove->text()));
    double v = 0;
    if (!LengthAboveValue(text, v) || v < 0 || v > MaxColumnLengthm)
      problem = "Length above \"" + text + "\" is not a length from 0 to " +
                FloatToStrDP(0, false, static_cast<float>(MaxColumnLengthm)) + " m";
  }
  return !Grid->RefusesEdits(problem);
}

// Edits that are refused stay in the controls and the editor stays changed, as both early returns
// come before Gather.
void TJxStanchEditDlg::Apply() {
  if (!EditsValid()) return;
  if (!ApplyItemEdits(this, fItemId, [this] { return Scatter(); })) return;
  // Shows the record as it now stands, for example 1.0L in an effective length box that was
  // emptied, and turns Apply and Undo off.
  Gather();
  PostToMainForm(WM_APP_PROJECTCHANGED);
  PostToMainForm(WM_APP_PRJMGRUPDATE);
  raise();
}

void TJxStanchEditDlg::Undo() { Gather(); }

// The names are given by hand because setValue(0) on a box already at 0 fires no signal, and a
// text kept from the file would then survive the reset. It ends in Apply, so other pending edits
// are stored along with it.
void TJxStanchEditDlg::ResetBase() {
  for (const char* name : {"BaseDim1", "BaseDim2", "BaseThk"}) given_->Give(name);
  enBaseB->setValue(0);
  enBaseD->setValue(0);
  enBaseT->setValue(0);
  Apply();
}

void TJxStanchEditDlg::PickCheckSection() {
  rbStlCheck->setChecked(true);
  // setChecked does not fire clicked, so the handler of rbStlCheck does not run and its disabling
  // is repeated here.
  for (QCheckBox* b : cbStlUse) b->setEnabled(false);
  if (!EditsValid()) return;
  // Puts the present edits, check mode included, into the record before the picker opens.
  Scatter();
  const std::string current = S(btStlCheck->text());
  const std::string name = PickSection(current);
  if (name != current && !name.empty()) {
    btStlCheck->setText(Q(CompactSecName(name)));
    // No control is watched under this name, so the choice has to be reported here.
    given_->Give("Section");
    SetChanged(true);
    // The sum belonged to the previous section; the label stays blank until a later Gather fills
    // it.
    pnSumStress->clear();
  }
}

// Keeps the window's place even if the closing is then cancelled. With unapplied changes, cancel
// keeps the editor open, yes stores them and no lets them go. WM_APP_EDITORCLOSED is posted only
// on the paths where the window really closes.
void TJxStanchEditDlg::closeEvent(QCloseEvent* E) {
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgStanchionEditTop, kept.Top);
  SetSettingInt(cfgStanchionEditLeft, kept.Left);
  SetSettingInt(cfgStanchionEditHeight, height());
  if (fChanged) {
    const int r = ConfirmChanges(windowTitle().toStdString(), "Column data has changed", 100032);
    if (r == platform::mrCancel) {
      SendToMainForm(WM_APP_BRINGTOFRONT);
      E->ignore();
      return;
    }
    if (r == platform::mrYes) {
      // Edits that cannot be stored keep the editor open, to be corrected.
      if (!EditsValid()) {
        E->ignore();
        return;
      }
      StoreItemEdits(fItemId, [this] { return Scatter(); });
    }
  }
  PostToMainForm(WM_APP_EDITORCLOSED);
  E->accept();
}

// Null when no stanchion editor exists; it never creates one.
TJxStanchEditDlg* OpenStanchionEditor() { return Open().data(); }

// Shows the single stanchion editor for an item, once the editors of other kinds have been
// settled; if they are not, nothing opens. An editor already open is reused, and SetItemId asks
// about its unapplied changes. For the item it already shows, the window just comes to the front.
void ShowStanchionEditor(int ItemId) {
  if (!SettleOpenEditor({WM_APP_FINDBEAMEDITOR, WM_APP_FINDCONNEDITOR, WM_APP_FINDPOSTEDITOR,
                         WM_APP_FINDSTEELCHECK, WM_APP_FINDTEXTEDITOR, WM_APP_FINDEPSPLICEEDITOR,
                         WM_APP_FINDFPSPLICEEDITOR}))
    return;
  TJxStanchEditDlg* ed = Open().data();
  if (!ed) {
    ed = new TJxStanchEditDlg;
    // The dialog deletes itself on closing, which empties the pointer in Open(), so a later call
    // builds a new one.
    ed->setAttribute(Qt::WA_DeleteOnClose);
    Open() = ed;
  }
  ed->SetItemId(ItemId);
  if (!Open()) return;
  ed->show();
  ed->raise();
  ed->activateWindow();
}
