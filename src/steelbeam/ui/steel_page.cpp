/*
 * Builds the steel page of the beam editor and moves a beam's steel design data between the design
 * record and the widgets. The constructor lays out the fields and wires user edits to Mark, which
 * flags the page as changed. Gather loads a beam into the fields and Scatter writes them back, so
 * a Gather has to come first. While Gather runs, loading_ and the quiet state of given_ keep its
 * own changes from counting as edits. The chosen section lives in StlSecName rather than in a
 * widget, and given_ remembers which fields the user has supplied, so that Scatter can drop unread
 * file texts for those.
 */
#include "steelbeam/ui/steel_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_notes.h"
#include "beam/ui/bearing_page.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/ui/given_sizes.h"
#include "platform/ui/plain_tip.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "sections/ui/sec_type_boxes.h"
#include "sections/ui/section_picker.h"
#include "steelbeam/steel_beam_data.h"
#include "steelbeam/steel_beam_part.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }
// Trims as it converts, so a field holding just blanks reaches the record as an empty text.
std::string S(const QString& T) { return T.trimmed().toStdString(); }

// Indexed by TStlGrade in BuildGrades, so the order has to follow that enumeration.
const char* const GradeNames[] = {"S235", "S275", "S355"};

// The row number in the combo is the exposure: Gather sets the index from d.Exposure and Scatter
// casts it back to TBFExposure. Inserting or moving a text here changes the meaning of stored
// values.
const char* const BrittleNames[] = {"Omit",
                                    "Internal: plain",
                                    "Internal: bolted",
                                    "Internal: welded moderate",
                                    "Internal: welded severe",
                                    "Internal: welded very severe",
                                    "External: plain",
                                    "External: bolted",
                                    "External: welded moderate",
                                    "External: welded severe",
                                    "External: welded very severe"};

// The combo is editable and its text is what gets stored, not its index, so a typed limit such as
// L/250 is kept just like a listed one.
QComboBox* LimitCombo(QWidget* Parent, const char* Name, QStringList Items) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Name);
  c->setEditable(true);
  c->addItems(Items);
  c->setMinimumWidth(80);
  return c;
}

// QSpinBox clamps what it is given to 0..Max. A stored width of 1200 shows as 999 in a width box,
// and Scatter then reads back 999.
QSpinBox* Spin(QWidget* Parent, const char* Name, int Max, int Step) {
  auto* s = new QSpinBox(Parent);
  s->setObjectName(Name);
  s->setRange(0, Max);
  s->setSingleStep(Step);
  return s;
}

// An empty text stands for the usual value.
std::string Or(const QString& Text, const char* Default) {
  // The trimmed text is tested, so " " gives the default and " L/250 " gives "L/250".
  const std::string s = S(Text);
  return s.empty() ? Default : s;
}

// Throws rather than returning null, which lets Gather and Scatter work on a reference. In Scatter
// the call comes before the first write, so a beam without steel data is left untouched.
TStlBeam& DesignOf(TBeam& Beam) {
  TStlBeam* d = SteelDesignOf(Beam.StlBeam());
  if (!d) throw std::runtime_error("Could not collect steel data " + std::to_string(Beam.Id()));
  return *d;
}

}  // namespace

// Works in three stages: create and fill the widgets, connect their signals, then let given_ watch
// them. The stages keep handlers from running against widgets that do not exist yet.
TSteelPage::TSteelPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("TabSheetSteel");
  auto* lay = new QGridLayout(this);

  // ---- Widths and deflection limits
  auto* top = new QGridLayout;
  top->addWidget(new QLabel("Consider O/A section widths (mm) of "), 0, 0);
  enStlMinW = Spin(this, "enStlMinW", 999, 10);
  enStlMaxW = Spin(this, "enStlMaxW", 999, 10);
  auto* widths = new QHBoxLayout;
  widths->addWidget(enStlMinW);
  widths->addWidget(new QLabel("- "));
  widths->addWidget(enStlMaxW);
  widths->addStretch();
  top->addLayout(widths, 0, 1, 1, 3);
  top->addWidget(new QLabel("Deflection limits  Span:"), 1, 0);
  coStlMaxDefSpan = LimitCombo(this, "coStlMaxDefSpan", {"L/360", "L/200"});
  top->addWidget(coStlMaxDefSpan, 1, 1);
  top->addWidget(new QLabel("Cantilever(s)  R1/R2: "), 2, 0);
  coStlMaxDefCantR1 = LimitCombo(this, "coStlMaxDefCantR1", {"L/180", "L/100"});
  coStlMaxDefCantR2 = LimitCombo(this, "coStlMaxDefCantR2", {"L/180", "L/100"});
  top->addWidget(coStlMaxDefCantR1, 2, 1);
  top->addWidget(new QLabel("/"), 2, 2);
  top->addWidget(coStlMaxDefCantR2, 2, 3);
  top->addWidget(new QLabel("Cantilever effective length(s):"), 3, 0);
  aeStlCantR1EffL = new QLineEdit(this);
  aeStlCantR1EffL->setObjectName("aeStlCantR1EffL");
  aeStlCantR2EffL = new QLineEdit(this);
  aeStlCantR2EffL->setObjectName("aeStlCantR2EffL");
  for (QLineEdit* e : {aeStlCantR1EffL, aeStlCantR2EffL}) {
    e->setMaxLength(4);
    e->setFixedWidth(60);
  }
  top->addWidget(aeStlCantR1EffL, 3, 1);
  top->addWidget(new QLabel("/"), 3, 2);
  top->addWidget(aeStlCantR2EffL, 3, 3);
  lay->addLayout(top, 0, 0, 1, 3);

  // ---- Members, grade, section types
  auto* rgMembers = new QGroupBox("Members", this);
  auto* ml = new QVBoxLayout(rgMembers);
  const char* members[] = {"1 Single", "2 Twin", "3 Triple"};
  for (int i = 0; i < 3; ++i) {
    rbMembers[i] = new QRadioButton(members[i], rgMembers);
    ml->addWidget(rbMembers[i]);
    // clicked comes from the user or from click(), not from setChecked, so Gather has to call
    // ShowSection itself. The caption is redone here because its prefix depends on the number of
    // members.
    connect(rbMembers[i], &QRadioButton::clicked, this, [this] {
      ShowSection();
      Mark();
    });
  }
  lay->addWidget(rgMembers, 1, 0);
  rgStlGrade = new QGroupBox("Grade", this);
  rgStlGrade->setObjectName("rgStlGrade");
  gradeLayout_ = new QVBoxLayout(rgStlGrade);
  lay->addWidget(rgStlGrade, 1, 1);
  gbSecTypes = new QGroupBox("Consider", this);
  gbSecTypes->setObjectName("gbSecTypes");
  gbSecTypes->setMinimumSize(260, 110);
  const int n =
      CreateSecTypeBoxes(this, gbSecTypes, "cbStlUse", SecTypeLetters, [this](QCheckBox*) { Mark(); });
  // The boxes are found by their numbered names, cbStlUse1 upwards, and collected in that order.
  // Gather and Scatter pair box k with SecTypeLetters[k], so the list must stay in step with the
  // letters.
  for (int k = 1; k <= n; ++k)
    if (auto* b = gbSecTypes->findChild<QCheckBox*>(QString("cbStlUse%1").arg(k))) SecTypeBoxes << b;
  lay->addWidget(gbSecTypes, 1, 2);

  // ---- Section to check or design order
  gbConsider = new QGroupBox("Consider ", this);
  gbConsider->setObjectName("gbConsider");
  auto* cl = new QHBoxLayout(gbConsider);
  // Has no text of its own: the button beside it carries the name of the section being checked.
  rbStlCheck = new QRadioButton(gbConsider);
  rbStlCheck->setObjectName("rbStlCheck");
  btStlCheck = new QPushButton(gbConsider);
  btStlCheck->setObjectName("btStlCheck");
  btStlCheck->setMinimumWidth(200);
  // In a dialog a push button may otherwise become the default one, and Enter in a field would
  // then open the section picker.
  btStlCheck->setAutoDefault(false);
  btStlCheck->setToolTip("Press to change\rsection being checked");
  rbStlByWeight = new QRadioButton(" by Weight", gbConsider);
  rbStlByDepth = new QRadioButton(" by Depth", gbConsider);
  cl->addWidget(rbStlCheck);
  cl->addWidget(btStlCheck);
  cl->addWidget(rbStlByWeight);
  cl->addWidget(rbStlByDepth);
  cl->addStretch();
  lay->addWidget(gbConsider, 2, 0, 1, 3);

  // ---- Restraints
  auto* rest = new QGroupBox(" Restraints (if any):", this);
  rest->setStyleSheet("QGroupBox { background: #D6ECFF; }");
  auto* rl = new QGridLayout(rest);
  cbStlDestab = new QCheckBox("Loads are destabilizing", rest);
  cbStlDestab->setObjectName("cbStlDestab");
  rl->addWidget(cbStlDestab, 0, 0, 1, 2);
  acoStlRestraint = new QComboBox(rest);
  acoStlRestraint->setObjectName("acoStlRestraint");
  // The row number carries the meaning used by RestraintChanged, Gather and Scatter: 0 is full
  // restraint, 1 is none, 2 to 6 stand for one to five positions, and the last row is the user's
  // length.
  acoStlRestraint->addItems({"Fully restrained", "None (unrestrained)", "1 restraint", "2 restraints",
                             "3 restraints", "4 restraints", "5 restraints", "User effective length"});
  rl->addWidget(acoStlRestraint, 0, 2, 1, 1);
  aeStlUserEffL = new QLineEdit(rest);
  aeStlUserEffL->setObjectName("aeStlUserEffL");
  aeStlUserEffL->setMaxLength(12);
  aeStlUserEffL->setToolTip("Effective length, e.g. 0.9L or 4.5");
  rl->addWidget(aeStlUserEffL, 0, 3);
  connect(aeStlUserEffL, &QLineEdit::textEdited, this, [this] { Mark(); });
  rl->addWidget(new QLabel("Restraint positions (m. from R1): "), 1, 0);
  auto* pos = new QHBoxLayout;
  // A position is "N/A" or a distance, never below 0.
  const QRegularExpression posRx("N/A|[0-9]*\\.?[0-9]*");
  for (int k = 0; k < 5; ++k) {
    esStlRestPos[k] = new QLineEdit(rest);
    esStlRestPos[k]->setObjectName(QString("esStlRestPos%1").arg(k + 1));
    esStlRestPos[k]->setMaxLength(6);
    esStlRestPos[k]->setFixedWidth(55);
    // "N" counts as an unfinished entry, so "N/A" can be typed letter by letter, and an empty
    // field is accepted. The validator acts on typing, not on the setText calls in Gather.
    esStlRestPos[k]->setValidator(new QRegularExpressionValidator(posRx, esStlRestPos[k]));
    pos->addWidget(esStlRestPos[k]);
    connect(esStlRestPos[k], &QLineEdit::textEdited, this, [this] { Mark(); });
  }
  rl->addLayout(pos, 1, 1, 1, 3);
  rl->addWidget(new QLabel("C1:"), 2, 0, Qt::AlignRight);
  acoC1 = new QComboBox(rest);
  acoC1->setObjectName("acoC1");
  // The rows follow TC1source, since Gather and Scatter convert directly between index and
  // enumeration.
  acoC1->addItems({"1.0", "Auto", "User"});
  acoC1->setToolTip("Using 1.0 (always conservative) may return a larger than necessary section");
  rl->addWidget(acoC1, 2, 1);
  auto* c1 = new QHBoxLayout;
  c1->addWidget(new QLabel("Value(s):"));
  // Six factors serve five restraints, because n restraints divide the beam into n + 1 lengths.
  for (int k = 0; k < 6; ++k) {
    aeC1Value[k] = new QDoubleSpinBox(rest);
    aeC1Value[k]->setObjectName(QString("aeC1Value%1").arg(k));
    aeC1Value[k]->setDecimals(3);
    aeC1Value[k]->setRange(0, 9.999);
    aeC1Value[k]->setSingleStep(0.05);
    c1->addWidget(aeC1Value[k]);
    // valueChanged also fires when the program sets a value, as Gather and C1Changed do. During a
    // load it is loading_ that keeps this from marking the page as changed.
    connect(aeC1Value[k], &QDoubleSpinBox::valueChanged, this, [this] { Mark(); });
  }
  rl->addLayout(c1, 2, 2, 1, 2);
  rl->addWidget(new QLabel("Support Conditions:  R1: "), 3, 0);
  memStlSupR1 = new QComboBox(rest);
  memStlSupR1->setObjectName("memStlSupR1");
  memStlSupR2 = new QComboBox(rest);
  memStlSupR2->setObjectName("memStlSupR2");
  rl->addWidget(memStlSupR1, 3, 1, 1, 3);
  rl->addWidget(new QLabel(" R2: "), 4, 0, Qt::AlignRight);
  rl->addWidget(memStlSupR2, 4, 1, 1, 3);
  rl->addWidget(new QLabel("Bottom flange L<sub>E</sub> (m):"), 5, 0);
  aeStlLeffBottom = new QLineEdit(rest);
  aeStlLeffBottom->setObjectName("aeStlLeffBottom");
  aeStlLeffBottom->setMaxLength(12);
  aeStlLeffBottom->setToolTip(
      "Effective length of the bottom flange where the span hogs (beside a cantilever, under uplift), e.g. 6 "
      "or 3000mm; 0: held throughout; blank: free between the supports");
  rl->addWidget(aeStlLeffBottom, 5, 1);
  connect(aeStlLeffBottom, &QLineEdit::textEdited, this, [this] { Mark(); });
  for (QComboBox* c : {memStlSupR1, memStlSupR2}) {
    // The condition texts are long: the box shows their start, the list all.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    c->setToolTip("Click on arrowheads or use cursor keys to change");
    connect(c, &QComboBox::activated, this, [this] { Mark(); });
  }
  lay->addWidget(rest, 3, 0, 1, 3);

  // ---- Web checks, flag, details, brittle fracture
  auto* web = new QHBoxLayout;
  cbStlCheckWebR1 = new QCheckBox("Check web R1", this);
  cbStlCheckWebR2 = new QCheckBox("R2", this);
  aseStlR1SBL = Spin(this, "aseStlR1SBL", 250, 10);
  aseStlR2SBL = Spin(this, "aseStlR2SBL", 250, 10);
  for (QSpinBox* s : {aseStlR1SBL, aseStlR2SBL})
    s->setToolTip("Enter 0 to calculate required stiff bearing length");
  web->addWidget(cbStlCheckWebR1);
  web->addWidget(new QLabel("SBL"));
  web->addWidget(aseStlR1SBL);
  web->addWidget(cbStlCheckWebR2);
  web->addWidget(new QLabel("SBL"));
  web->addWidget(aseStlR2SBL);
  web->addSpacing(20);
  web->addWidget(new QLabel("Flag values >"));
  enStlFlag = Spin(this, "enStlFlag", 99, 1);
  enStlFlag->setToolTip("Query when actual > flag % of permissible");
  web->addWidget(enStlFlag);
  web->addWidget(new QLabel("%"));
  cbStlDetails = new QCheckBox(" Show details", this);
  cbStlDetails->setToolTip("Displays full calculation instead of summary");
  web->addWidget(cbStlDetails);
  web->addStretch();
  lay->addLayout(web, 4, 0, 1, 3);
  auto* brittle = new QHBoxLayout;
  brittle->addWidget(new QLabel("Brittle fracture:"));
  acoStlBrittle = new QComboBox(this);
  acoStlBrittle->setObjectName("acoStlBrittle");
  for (const char* b : BrittleNames) acoStlBrittle->addItem(b);
  brittle->addWidget(acoStlBrittle);
  brittle->addStretch();
  lay->addLayout(brittle, 5, 0, 1, 3);
  memStlNotes = new QPlainTextEdit(this);
  memStlNotes->setObjectName("memStlNotes");
  memStlNotes->setToolTip("Notes relating to this calculation");
  memStlNotes->setMaximumHeight(80);
  lay->addWidget(memStlNotes, 6, 0, 1, 3);
  // The title is made by a callback and not fixed here, because itemId_ changes with each Gather.
  lay->addLayout(MakeNoteControls(this, memStlNotes, 1,
                                  [this] { return "Item " + std::to_string(itemId_) + " steel beam notes"; }),
                 7, 0, 1, 3);
  lay->setRowStretch(8, 1);

  for (QSpinBox* s : {enStlMinW, enStlMaxW, aseStlR1SBL, aseStlR2SBL, enStlFlag})
    connect(s, &QSpinBox::valueChanged, this, [this] { Mark(); });
  for (QComboBox* c : {coStlMaxDefSpan, coStlMaxDefCantR1, coStlMaxDefCantR2}) {
    connect(c, &QComboBox::currentTextChanged, this, [this] { Mark(); });
  }
  for (QLineEdit* e : {aeStlCantR1EffL, aeStlCantR2EffL})
    connect(e, &QLineEdit::textEdited, this, [this] { Mark(); });
  for (QRadioButton* r : {rbStlCheck, rbStlByWeight, rbStlByDepth})
    connect(r, &QRadioButton::clicked, this, [this] {
      // The red fill set by Gather belongs to the choice that failed, so it goes as soon as
      // another way is picked.
      gbConsider->setStyleSheet("");
      UpdateSecTypeBoxes();
      Mark();
    });
  connect(btStlCheck, &QPushButton::clicked, this, [this] { ChooseSection(); });
  // The wording of the support conditions depends on this box, so both lists are refilled before
  // the page is marked.
  connect(cbStlDestab, &QCheckBox::clicked, this, [this] {
    FillSupportTexts();
    Mark();
  });
  // Connected after the lists are filled: adding rows to an empty combo moves its index from -1 to
  // 0, and the handler would then reach widgets that are created further down.
  connect(acoStlRestraint, &QComboBox::currentIndexChanged, this, [this] { RestraintChanged(); });
  connect(acoC1, &QComboBox::currentIndexChanged, this, [this] { C1Changed(); });
  // toggled, unlike clicked, also fires for setChecked, so the bearing length boxes follow the
  // ticks whichever way these change.
  for (QCheckBox* b : {cbStlCheckWebR1, cbStlCheckWebR2})
    connect(b, &QCheckBox::toggled, this, [this] {
      aseStlR1SBL->setEnabled(cbStlCheckWebR1->isChecked());
      aseStlR2SBL->setEnabled(cbStlCheckWebR2->isChecked());
      Mark();
    });
  for (QCheckBox* b : {cbStlDetails}) connect(b, &QCheckBox::clicked, this, [this] { Mark(); });
  connect(acoStlBrittle, &QComboBox::activated, this, [this] { Mark(); });
  connect(memStlNotes, &QPlainTextEdit::textChanged, this, [this] { Mark(); });
  BuildGrades(GetSettingBool(cfgShowS235));

  // The names tie widgets to the keys of the record's Unread texts, as in "Sections" or
  // "C1Value0". Scatter passes the fields given here to d.Unread, so a key spelt differently would
  // leave the old text in place. Several radio buttons may share one key, since together they hold
  // one value.
  given_ = new TGivenSizes(this);
  given_->Watch(enStlMinW, "MinW");
  given_->Watch(enStlMaxW, "MaxW");
  for (QRadioButton* r : rbMembers) given_->Watch(r, "Sections");
  given_->Watch(acoC1, "C1");
  for (int k = 0; k < 6; ++k) given_->Watch(aeC1Value[k], "C1Value" + std::to_string(k));
  given_->Watch(memStlSupR1, "EndRestraint1");
  given_->Watch(memStlSupR2, "EndRestraint2");
  given_->Watch(acoStlRestraint, "Restrained");
  for (QRadioButton* r : {rbStlCheck, rbStlByWeight, rbStlByDepth}) given_->Watch(r, "CheckOrder");
  for (QCheckBox* b : SecTypeBoxes) given_->Watch(b, "ConsiderSecTypes");
  // Full restraint takes no support conditions: they are no longer asked.
  connect(acoStlRestraint, &QComboBox::activated, this, [this](int Index) {
    if (Index != 0) return;
    given_->Give("EndRestraint1");
    given_->Give("EndRestraint2");
  });
  given_->Watch(aseStlR1SBL, "SBLR1");
  given_->Watch(aseStlR2SBL, "SBLR2");
  given_->Watch(acoStlBrittle, "Exposure");
  given_->Watch(cbStlDestab, "Destabilising");
  given_->Watch(cbStlCheckWebR1, "WebCheckR1");
  given_->Watch(cbStlCheckWebR2, "WebCheckR2");
}

// Edits pass through here so that one flag, loading_, can silence them all while Gather fills the
// fields.
void TSteelPage::Mark() {
  if (!loading_) SetChanged(true);
}

// Replaces the grade buttons, with or without S235, and leaves none checked, so the caller has to
// set the grade afterwards. The old buttons are deleted at once, so this must not run from one of
// their own click handlers. The grades are added in rising order, which keeps S355 last, as
// UpdateSecTypeBoxes expects.
void TSteelPage::BuildGrades(bool WithS235) {
  for (QRadioButton* b : gradeButtons_) delete b;
  gradeButtons_.clear();
  for (int g = WithS235 ? S235 : S275; g <= S355; ++g) {
    auto* b = new QRadioButton(GradeNames[g], rgStlGrade);
    // The position cannot stand for the grade: without S235 the first button is S275, and with it
    // the second one is.
    b->setProperty("grade", g);
    gradeLayout_->addWidget(b);
    gradeButtons_ << b;
    connect(b, &QRadioButton::clicked, this, [this] {
      // A grade kept from the file goes once one is chosen, the one shown included.
      if (given_) given_->Give("Grade");
      UpdateSecTypeBoxes();
      Mark();
    });
  }
}

QList<TStlGrade> TSteelPage::GradesShown() const {
  QList<TStlGrade> l;
  for (QRadioButton* b : gradeButtons_) l << static_cast<TStlGrade>(b->property("grade").toInt());
  return l;
}

// Uses click() and not setChecked, so the button's handler runs just as for a user: the grade
// counts as given, the section types are updated and the page is marked. A grade that has no
// button is ignored.
void TSteelPage::ChooseGrade(TStlGrade Grade) {
  for (QRadioButton* b : gradeButtons_)
    if (b->property("grade").toInt() == Grade) b->click();
}

// A new index runs RestraintChanged through currentIndexChanged. It does not emit activated, so
// the handler that gives the support conditions on full restraint stays out of it.
void TSteelPage::ChooseRestraint(int Index) { acoStlRestraint->setCurrentIndex(Index); }

// Rewrites both lists for the current load setting and keeps the chosen rows. Row r holds
// condition code r + 1, so the selection survives by position although its text changes.
void TSteelPage::FillSupportTexts() {
  const bool destab = cbStlDestab->isChecked();
  for (QComboBox* c : {memStlSupR1, memStlSupR2}) {
    // Read before clear(), which resets the index. With nothing selected, -1, the row of
    // DefaultRestraintCode is taken.
    const int i = c->currentIndex();
    const QSignalBlocker block(c);
    c->clear();
    for (int code = 1; code <= 7; ++code) c->addItem(Q(RestraintConditionText(code, true, destab)));
    c->setCurrentIndex(i < 0 ? DefaultRestraintCode - 1 : i);
  }
}

// Shows the fields that fit the chosen restraint. For "2 restraints" the index is 3, so C1 values
// 0 to 2 and positions 1 and 2 appear: three lengths between two restraints. "None" leaves one C1
// value and no position, and full restraint hides them all.
void TSteelPage::RestraintChanged() {
  const int chosen = acoStlRestraint->currentIndex();
  const bool user = chosen == UserEffLIndex;
  // A user's length may stand with restraint positions: all of them are offered.
  const int i = user ? 6 : chosen;
  aeStlUserEffL->setVisible(user);
  aeStlUserEffL->setEnabled(user);
  acoC1->setVisible(i > 0);
  for (int k = 0; k < 6; ++k) {
    aeC1Value[k]->setVisible(i > k);
    // Under 1.0 or Auto the values stay visible but cannot be edited. C1Changed applies the same
    // rule, so the two have to be changed together.
    aeC1Value[k]->setEnabled(i > k && acoC1->currentIndex() == c1User);
  }
  for (int k = 1; k <= 5; ++k) {
    esStlRestPos[k - 1]->setVisible(i > k);
    esStlRestPos[k - 1]->setEnabled(i > k);
  }
  // A fully restrained beam has no support conditions to give.
  memStlSupR1->setEnabled(i > 0);
  memStlSupR2->setEnabled(i > 0);
  Mark();
}

void TSteelPage::C1Changed() {
  const int c = acoC1->currentIndex();
  for (int k = 0; k < 6; ++k) {
    if (c == c1TakeAs1) aeC1Value[k]->setValue(1);
    if (c == c1User && (aeC1Value[k]->value() < 1 || aeC1Value[k]->value() > 3)) aeC1Value[k]->setValue(1);
    const int r = acoStlRestraint->currentIndex();
    aeC1Value[k]->setEnabled(c == c1User && (r == UserEffLIndex || r > k));
  }
  Mark();
}

// Greys out section types that cannot apply: all of them when one section is being checked, and
// the cold-formed ones unless S355 is chosen. The ticks are left alone, so they are back in force
// once a box is enabled again.
void TSteelPage::UpdateSecTypeBoxes() {
  const bool s355 = !gradeButtons_.isEmpty() && gradeButtons_.last()->isChecked();
  const bool check = rbStlCheck->isChecked();
  for (QCheckBox* b : SecTypeBoxes) {
    // Cold-formed families come only in S355 here.
    const bool cf = b->text().startsWith("CF");
    b->setEnabled(!check && (s355 || !cf));
  }
}

// Loads the beam in an order that matters, as several setters run handlers that change other
// fields. If anything throws, loading_ and the quiet state are undone before the exception goes
// on, or later edits would no longer mark the page.
void TSteelPage::Gather(TBeam& Beam) {
  loading_ = true;
  given_->SetQuiet(true);
  itemId_ = Beam.Id();
  try {
    TStlBeam& design = DesignOf(Beam);
    TBeamSteelData& d = design.Data;
    // Rebuilt for each beam: one already in S235 needs that button even when the setting hides the
    // grade.
    BuildGrades(GetSettingBool(cfgShowS235) || d.StlGrade == S235);
    enStlMinW->setValue(d.MinW);
    enStlMaxW->setValue(d.MaxW);
    coStlMaxDefSpan->setCurrentText(Q(d.SpanMaxDefXP));
    coStlMaxDefCantR1->setCurrentText(Q(d.CantR1MaxDefXP));
    coStlMaxDefCantR2->setCurrentText(Q(d.CantR2MaxDefXP));
    // No span: only the cantilever from R1 has a limit.
    coStlMaxDefSpan->setEnabled(Beam.GetSpan() > 0);
    coStlMaxDefCantR2->setEnabled(Beam.GetSpan() > 0);
    aeStlCantR1EffL->setText(Q(d.CantR1EffLXP));
    aeStlCantR2EffL->setText(Q(d.CantR2EffLXP));
    // Multi counts from 0, so 1 means twin; Members() counts from 1.
    rbMembers[std::clamp(d.Multi, 0, 2)]->setChecked(true);
    for (QRadioButton* b : gradeButtons_) b->setChecked(b->property("grade").toInt() == d.StlGrade);
    cbStlDestab->setChecked(d.Destab);
    memStlSupR1->setCurrentIndex(-1);
    // setChecked above emits no clicked, so the texts are refilled by hand. This also creates the
    // rows on the first load, before the support codes are selected below.
    FillSupportTexts();
    int rest = 1;
    if (d.RestCond == srcFull) {
      rest = 0;
    } else if (d.RestCond == srcSome) {
      rest = 2;
      // Searches from the end for the last position in use. With texts at 1 and 3, k stops at 3
      // and rest becomes 4, "3 restraints", with the second field empty. If none is filled, "1
      // restraint" stands.
      for (int k = 5; k >= 1; --k)
        if (!d.RestXP[static_cast<std::size_t>(k)].empty()) {
          rest = k + 1;
          break;
        }
    } else if (d.RestCond == srcUser && !Trim(d.UserEffLXP).empty()) {
      rest = UserEffLIndex;
    } else if (d.RestCond == srcUser) {
      // A user's condition without a length has nothing to keep.
      d.RestCond = srcNone;
      ShowInfoBox("Data changed", "Effective length changed from user-defined to unrestrained");
    }
    aeStlUserEffL->setText(Q(d.UserEffLXP));
    aeStlLeffBottom->setText(Q(d.LTBLengthBottomXP));
    acoStlRestraint->setCurrentIndex(rest);
    for (int k = 1; k <= 5; ++k) esStlRestPos[k - 1]->setText(Q(d.RestXP[static_cast<std::size_t>(k)]));
    memStlSupR1->setCurrentIndex(std::clamp(d.RSup[1], 1, 7) - 1);
    memStlSupR2->setCurrentIndex(std::clamp(d.RSup[2], 1, 7) - 1);
    // Has to come before the values: a changed index runs C1Changed, which may overwrite them. The
    // other way round, a stored 3.5 would turn into 1 when User is selected.
    acoC1->setCurrentIndex(d.C1Source);
    for (int k = 0; k < 6; ++k) aeC1Value[k]->setValue(d.C1Value[static_cast<std::size_t>(k)]);
    // Called outright, because selecting the row that is already current emits no signal and the
    // fields would keep the last beam's state.
    RestraintChanged();
    rbStlCheck->setChecked(d.SSort == soCheck);
    rbStlByDepth->setChecked(d.SSort == soDepth);
    // Takes up any order that is neither check nor depth, so one of the three buttons ends up
    // checked.
    rbStlByWeight->setChecked(d.SSort != soCheck && d.SSort != soDepth);
    for (int k = 0; k < SecTypeBoxes.size(); ++k)
      SecTypeBoxes[k]->setChecked(d.UseWhat.find(SecTypeLetters[static_cast<std::size_t>(k)]) !=
                                  std::string::npos);
    cbStlCheckWebR1->setChecked(d.WebCheckR1);
    cbStlCheckWebR2->setChecked(d.WebCheckR2);
    aseStlR1SBL->setValue(d.SBL[1]);
    aseStlR2SBL->setValue(d.SBL[2]);
    // Set directly as well, since toggled does not fire when the new beam has the same tick as the
    // last.
    aseStlR1SBL->setEnabled(d.WebCheckR1);
    aseStlR2SBL->setEnabled(d.WebCheckR2);
    enStlFlag->setValue(d.FlagIf);
    cbStlDetails->setChecked(d.ShowDetails);
    acoStlBrittle->setCurrentIndex(d.Exposure);
    QStringList notes;
    for (int i = 0; i < d.Notes.Count(); ++i) notes << Q(d.Notes[i]);
    memStlNotes->setPlainText(notes.join('\n'));
    TStlSection* s = SectionByIndex(d.StlSecIdx());
    // An index without a section gives an empty name and so a blank button.
    StlSecName = s ? s->Name() : std::string();
    // Comes after the member buttons are set, as the caption reads them. The section types on the
    // next line likewise need the grade and the check button in place.
    ShowSection();
    UpdateSecTypeBoxes();
    // A section that fails shows why on the group that chose it.
    const std::string fail = Beam.SteelFailMsg();
    gbConsider->setStyleSheet(fail.empty() ? "" : "QGroupBox#gbConsider { background: #FF8080; }");
    btStlCheck->setToolTip(fail.empty() ? "Press to change\rsection being checked"
                                        : platform::PlainTip(Q(fail)));
  } catch (...) {
    loading_ = false;
    given_->SetQuiet(false);
    throw;
  }
  loading_ = false;
  given_->SetQuiet(false);
  // Cleared once the fields are filled, so that what follows counts as given by the user and the
  // load itself does not.
  given_->Reset();
  SetChanged(false);
}

// Counts from 1 and falls back to 1 when no button is checked, which keeps the index into
// MultSectPrefix within 0 to 2.
int TSteelPage::Members() const {
  for (int i = 0; i < 3; ++i)
    if (rbMembers[i]->isChecked()) return i + 1;
  return 1;
}

// Builds the caption from the member prefix and StlSecName, so both must be up to date before the
// call. The casts give null when the page stands in another window or there is no such bearings
// page, and that label is then skipped.
void TSteelPage::ShowSection() {
  const QString caption = StlSecName.empty()
                              ? QString()
                              : Q(MultSectPrefix[static_cast<std::size_t>(Members() - 1)] + StlSecName);
  btStlCheck->setText(caption);
  // The bearings page names the section being checked too.
  if (auto* editor = qobject_cast<TJxBeamEditDlg*>(window()))
    if (auto* bearings = qobject_cast<TBearingPage*>(editor->Page(bepSteelBearings)))
      bearings->SecName->setText("Section: " + caption);
}

void TSteelPage::ChooseSection() {
  // Pressing the button chooses to check a section rather than to design one.
  if (!rbStlCheck->isChecked()) {
    // setChecked does not emit clicked, so the page is marked here and the group's colour and the
    // section types are refreshed at the end. Cancelling the picker leaves the check option
    // selected.
    rbStlCheck->setChecked(true);
    Mark();
  }
  // The picker works on copies, so a cancelled choice leaves the page's section and members alone.
  std::string name = StlSecName;
  int count = Members();
  if (SelectSteelSection(name, count) == 1) {
    // Brought to compact form before comparing, so a mere difference in how the name is written
    // does not count as a change.
    const std::string chosen = CompactSecName(name);
    if (chosen != StlSecName || count != Members()) {
      rbMembers[std::clamp(count, 1, 3) - 1]->setChecked(true);
      // The picker settles both the members and the section. "Section" has no watched widget, so
      // it is given by hand here.
      given_->Give("Sections");
      given_->Give("Section");
      StlSecName = chosen;
      ShowSection();
      Mark();
    }
  }
  gbConsider->setStyleSheet("");
  UpdateSecTypeBoxes();
}

// Writes the fields back to the record and then marks the design and the beam as edited. The page
// is reported unchanged at the very end, so it still counts as changed if an exception stops the
// work.
void TSteelPage::Scatter(TBeam& Beam) {
  TStlBeam& design = DesignOf(Beam);
  TBeamSteelData& d = design.Data;
  // A text the file gave that could not be taken stays until its field is
  // edited: the field shows a stand-in, never the user's value.
  given_->ForgetIn(d.Unread);
  d.MinW = enStlMinW->value();
  // The upper width is never stored below the lower one: 200 to 150 becomes 200 to 200.
  d.MaxW = std::max(enStlMaxW->value(), d.MinW);
  d.SpanMaxDefXP = Or(coStlMaxDefSpan->currentText(), "L/360");
  d.CantR1MaxDefXP = Or(coStlMaxDefCantR1->currentText(), "L/180");
  // Without a span the R2 box is disabled, so its text is passed over and the R1 limit serves for
  // both.
  d.CantR2MaxDefXP = Beam.GetSpan() == 0 ? d.CantR1MaxDefXP : Or(coStlMaxDefCantR2->currentText(), "L/180");
  d.CantR1EffLXP = Or(aeStlCantR1EffL->text(), "2.5L");
  d.CantR2EffLXP = Or(aeStlCantR2EffL->text(), "2.5L");
  for (int i = 0; i < 3; ++i)
    if (rbMembers[i]->isChecked()) d.Multi = i;
  for (QRadioButton* b : gradeButtons_)
    if (b->isChecked()) d.StlGrade = static_cast<TStlGrade>(b->property("grade").toInt());
  d.Destab = cbStlDestab->isChecked();
  const int rest = acoStlRestraint->currentIndex();
  // A user's length counts only when something is entered. Left blank, the choice is stored as
  // unrestrained and the positions are cleared, in line with what Gather does for such a record.
  const bool user = rest == UserEffLIndex && !Trim(S(aeStlUserEffL->text())).empty();
  d.LTBLengthBottomXP = Trim(S(aeStlLeffBottom->text()));
  // A condition kept as the file gave it keeps what it held until one is chosen.
  if (!d.Unread.Holds("Restrained")) {
    d.RestCond = user                                 ? srcUser
                 : rest == 0                          ? srcFull
                 : rest == 1 || rest == UserEffLIndex ? srcNone
                                                      : srcSome;
    // Written under a user's condition alone, so an earlier length stays in the record and is
    // shown again if the user returns to it.
    if (user) d.UserEffLXP = Trim(S(aeStlUserEffL->text()));
    // Positions beyond the chosen number are emptied. With "2 restraints", rest is 3, so 1 and 2
    // are stored and 3 to 5 cleared; Gather finds the count again from the last one filled.
    for (int k = 1; k <= 5; ++k)
      d.RestXP[static_cast<std::size_t>(k)] =
          rest > k && (user || rest != UserEffLIndex) ? S(esStlRestPos[k - 1]->text()) : std::string();
  }
  // Tests the stored condition and not the combo, because the two differ while a condition from
  // the file is being kept.
  if (d.RestCond == srcFull) {
    d.RSup[1] = d.RSup[2] = DefaultRestraintCode;
  } else {
    d.RSup[1] = memStlSupR1->currentIndex() + 1;
    d.RSup[2] = memStlSupR2->currentIndex() + 1;
  }
  d.C1Source = static_cast<TC1source>(acoC1->currentIndex());
  for (int k = 0; k < 6; ++k)
    d.C1Value[static_cast<std::size_t>(k)] = static_cast<float>(aeC1Value[k]->value());
  // Only the user's own factors are read: under Auto or 1.0 none is kept.
  if (d.C1Source != c1User)
    for (int k = 0; k < 6; ++k) d.Unread.Forget("C1Value" + std::to_string(k));
  if (rbStlCheck->isChecked()) {
    d.SSort = soCheck;
    // The record holds an index, so the name is looked up again. An unknown name stops here,
    // before MakeDefault and the edited marks. When designing, the stored index is not touched.
    const int idx = SteelSecIndexByName(StlSecName);
    if (idx < 0) throw std::runtime_error("No steel section is called " + StlSecName);
    d.SetStlSecIdx(idx);
  } else {
    d.SSort = rbStlByWeight->isChecked() ? soWeight : soDepth;
  }
  // A ticked but disabled box adds no letter: cold-formed types are left out below S355, and
  // UseWhat ends up empty when a section is being checked.
  d.UseWhat.clear();
  for (int k = 0; k < SecTypeBoxes.size(); ++k)
    if (SecTypeBoxes[k]->isChecked() && SecTypeBoxes[k]->isEnabled())
      d.UseWhat += SecTypeLetters[static_cast<std::size_t>(k)];
  d.WebCheckR1 = cbStlCheckWebR1->isChecked();
  d.WebCheckR2 = cbStlCheckWebR2->isChecked();
  d.SBL[1] = aseStlR1SBL->value();
  d.SBL[2] = aseStlR2SBL->value();
  d.FlagIf = enStlFlag->value();
  d.ShowDetails = cbStlDetails->isChecked();
  d.Exposure = static_cast<TBFExposure>(acoStlBrittle->currentIndex());
  d.Notes.Clear();
  // Splitting an empty text gives one empty line, so without this test a blank field would be
  // stored as a note.
  if (!memStlNotes->toPlainText().isEmpty())
    for (const QString& l : memStlNotes->toPlainText().split('\n')) d.Notes.Add(l.toStdString());
  // Left until the fields are written, so that it works on the complete record.
  d.MakeDefault();
  design.SetEdited(true);
  Beam.SetEdited(true);
  SetChanged(false);
}

// Registers a factory, not a page: a new page is made when the factory is called, and its Parent
// owns it as usual in Qt.
void RegisterSteelPage() {
  RegisterBeamEditorPage(bepSteel,
                         [](QWidget* Parent) -> TBeamEditorPage* { return new TSteelPage(Parent); });
}

// Undoes RegisterSteelPage, using the same bepSteel key.
void UnregisterSteelPage() { UnregisterBeamEditorPage(bepSteel); }
