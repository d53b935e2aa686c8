/*
 * Edits the record of one flange plate or end plate splice in a modeless dialog: a base class
 * holds what both kinds share, two subclasses hold the plate and bolt sizes. Load binds an item
 * and fetches its record through the main form, Gather copies the record into the controls and
 * makes up sizes left at 0, Scatter copies the controls back. Apply runs Scatter, tells the main
 * form and gathers again. While filling_ is set, control signals do not count as user edits.
 * EditEPSplice and EditFPSplice reuse an open editor of their kind or create one.
 */
#include "splices/ui/splice_editors.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "beam/ui/beam_editor_notes.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/form_helpers.h"
#include "core/ui/main_win_parts.h"
#include "model/ui/given_sizes.h"
#include "platform/ui/plain_tip.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "sections/ui/section_picker.h"
#include "splices/fp_splice.h"
#include "splices/splice_data.h"
#include "splices/ui/splice_controls.h"
#include "splices/ui/splice_drawing_window.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An index that finds no section gives an empty line, so ShowSection can call this without testing
// first.
std::string DimsLine(int Index) {
  TStlSection* s = SectionByIndex(Index);
  if (!s) return "";
  auto f = [](float x) { return FloatToStrDP(1, false, x); };
  return "D = " + f(s->Depth) + "  B = " + f(s->Width) + "  T = " + f(s->FlangeT) + "  t = " + f(s->WebT) +
         "  d = " + f(s->DBF);
}

}  // namespace

// ---------------------------------------------------------------- common

TSpliceEditDlg::TSpliceEditDlg(bool FlangePlate, QWidget* Parent)
    : QDialog(Parent), flangePlate_(FlangePlate) {
  setModal(false);
  // The field is passed as a lambda because edLocation is not created until further down; its
  // pointer is read only when the lambda runs.
  FocusFieldOnShow(this, [this] { return edLocation; });
  auto* v = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  aebSecName = new QLineEdit(this);
  aebSecName->setObjectName("aebSecName");
  aebSecName->setReadOnly(true);
  btSecName = new QPushButton("...", this);
  btSecName->setObjectName("aebSecNameBtn");
  stSecDims = new QLabel(this);
  stSecDims->setObjectName("stSecDims");
  acoStlGrade = new QComboBox(this);
  acoStlGrade->setObjectName("acoStlGrade");
  if (GetSettingBool(cfgShowS235)) acoStlGrade->addItem("S235");
  acoStlGrade->addItems({"S275", "S355"});
  edLocation = new QLineEdit(this);
  edLocation->setObjectName("edLocation");
  cbShowLocOnDwg = new QCheckBox("Dwg", this);
  cbShowLocOnDwg->setObjectName("cbShowLocOnDwg");
  cbShowLocOnDwg->setToolTip("Check to show on connection drawing");
  top->addWidget(new QLabel("Section size:", this), 0, 0);
  top->addWidget(aebSecName, 0, 1);
  top->addWidget(btSecName, 0, 2);
  top->addWidget(acoStlGrade, 0, 3);
  top->addWidget(stSecDims, 1, 1, 1, 3);
  top->addWidget(new QLabel("Desc/Location:", this), 2, 0);
  top->addWidget(edLocation, 2, 1, 1, 2);
  top->addWidget(cbShowLocOnDwg, 2, 3);
  v->addLayout(top);
  // The kind's controls go in a grid the subclass fills.
  auto* data = new QWidget(this);
  data->setObjectName("pnData");
  data->setLayout(new QGridLayout);
  v->addWidget(data);
  stMadeUp = new QLabel(this);
  stMadeUp->setObjectName("stMadeUp");
  stMadeUp->setWordWrap(true);
  stMadeUp->hide();
  v->addWidget(stMadeUp);
  // The item text is a lambda too, so that it gives the number current when it is asked for;
  // itemId_ changes on Load and when the item is renumbered.
  const TSpliceDwgNotesTabs tabs =
      MakeSpliceDwgNotesTabs(this, [this] { return "Item " + std::to_string(itemId_); });
  tabs.Tabs->setObjectName("pcSpliceDwgNotes");
  stSplUpdateDwg = tabs.UpdateDwg;
  stSplUpdateDwg->setStyleSheet("background: lime");
  imgSplice = tabs.Drawing;
  memSplNotes = tabs.Notes;
  v->addWidget(tabs.Tabs, 1);
  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton("Help", this);
  help->setObjectName("btHelp");
  btApply = new QPushButton("&Apply", this);
  btApply->setObjectName("btApply");
  btApply->setToolTip("Commits changes without closing dialog");
  btUndo = new QPushButton("Undo", this);
  btUndo->setObjectName("btUndo");
  btUndo->setToolTip("Undoes any changes made since 'Apply' last pressed");
  btClose = new QPushButton("&Close", this);
  btClose->setObjectName("btClose");
  buttons->addWidget(help);
  buttons->addStretch(1);
  buttons->addWidget(btApply);
  buttons->addWidget(btUndo);
  buttons->addWidget(btClose);
  v->addLayout(buttons);
  // Matches the initial dataChanged_ of false. SetDataChanged returns early when the value is
  // unchanged, so it would not disable these buttons itself.
  btApply->setEnabled(false);
  btUndo->setEnabled(false);

  // Created before the subclass constructors run, since they register their own boxes with it.
  given_ = new TGivenSizes(this);
  // A grade a file named that is none of the box's stays until one is chosen.
  given_->Watch(acoStlGrade, "BeamGrade");
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100027); });
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  // Undo refills every control from the record, which drops the edits. If the record still has
  // sizes at 0, Gather makes them up again and the editor is marked changed once more.
  connect(btUndo, &QPushButton::clicked, this, [this] { Gather(); });
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  connect(btSecName, &QPushButton::clicked, this, [this] { PickSection(); });
  Watch(acoStlGrade);
  Watch(edLocation);
  Watch(cbShowLocOnDwg);
  Watch(memSplNotes);

  const int left = GetSettingInt(cfgSpliceEditLeft), topPos = GetSettingInt(cfgSpliceEditTop);
  RestoreKeptPlace(this, left, topPos);
  // Each kind keeps its own height, while both share one left and top. A stored height below 560,
  // or one never stored, opens at 560.
  resize(560, std::max(GetSettingInt(FlangePlate ? cfgFPSpliceEditHeight : cfgEPSpliceEditHeight), 560));
}

// Finds the panel by the object name the constructor gave it. Renaming pnData, or giving it a
// layout other than a grid, breaks the cast here.
QGridLayout* TSpliceEditDlg::DataGrid() {
  return static_cast<QGridLayout*>(findChild<QWidget*>("pnData")->layout());
}

// The lower bound of 0 is needed: 0 stands for a size not given, which FillDefaults looks for.
// Watch comes last, so that setting the range and step cannot mark the editor changed.
QSpinBox* TSpliceEditDlg::Spin(const char* Name, int Max, int Step, bool Length) {
  // Lengths read a unit typed with them; counts are plain numbers.
  auto* s = Length ? new TMillimetreSpinBox(this) : new QSpinBox(this);
  s->setObjectName(Name);
  s->setRange(0, Max);
  s->setSingleStep(Step);
  Watch(s);
  return s;
}

// Adding items to an empty combo box selects the first one and emits a change, so the items go in
// before Watch connects the signal.
QComboBox* TSpliceEditDlg::BoltCombo(const char* Name) {
  auto* c = new QComboBox(this);
  c->setObjectName(Name);
  c->addItems(SpliceBoltDiams());
  Watch(c);
  return c;
}

// Tries each control type in turn and connects the change signal of the one that fits; a control
// of another type is silently left unwatched, so a new type needs its own line. The flag filling_
// is read when the signal arrives, not when it is connected, which lets Gather and FillDefaults
// mute the controls for a while.
void TSpliceEditDlg::Watch(QWidget* Control) {
  auto mark = [this] {
    if (!filling_) SetDataChanged(true);
  };
  if (auto* s = qobject_cast<QSpinBox*>(Control)) connect(s, &QSpinBox::valueChanged, this, mark);
  if (auto* c = qobject_cast<QComboBox*>(Control)) connect(c, &QComboBox::currentIndexChanged, this, mark);
  if (auto* e = qobject_cast<QLineEdit*>(Control)) connect(e, &QLineEdit::textChanged, this, mark);
  if (auto* b = qobject_cast<QCheckBox*>(Control)) connect(b, &QCheckBox::toggled, this, mark);
  if (auto* m = qobject_cast<QPlainTextEdit*>(Control)) connect(m, &QPlainTextEdit::textChanged, this, mark);
}

// Has to run after Gather has cleared the changed mark, or the mark set here would be lost and
// Apply would stay disabled with made-up sizes on show.
void TSpliceEditDlg::ShowMadeUp(const std::vector<TMadeUpSize>& Sizes) {
  stMadeUp->setText(Sizes.empty() ? QString() : Q("Made up where left at 0: " + MadeUpText(Sizes)));
  stMadeUp->setVisible(!Sizes.empty());
  if (!Sizes.empty()) SetDataChanged(true);
}

// Acts only on a change of state. The drawing note is set on the way to changed but not removed on
// the way back; Gather clears it.
void TSpliceEditDlg::SetDataChanged(bool Value) {
  if (Value == dataChanged_) return;
  dataChanged_ = Value;
  btApply->setEnabled(Value);
  btUndo->setEnabled(Value);
  if (Value) stSplUpdateDwg->setText("Drawing will be updated when Apply is pressed");
}

// Keeps the index in secIdx_ for Scatter to store and for FillDefaults to size from. An index
// without a section leaves the name and the dimensions blank.
void TSpliceEditDlg::ShowSection(int Index) {
  secIdx_ = Index;
  TStlSection* s = SectionByIndex(Index);
  aebSecName->setText(Q(s ? s->Name() : std::string()));
  stSecDims->setText(Q(DimsLine(Index)));
  stSecDims->setToolTip(platform::PlainTip(stSecDims->text()));
}

// The picker gets the present name and returns the chosen one in the same string. Cancelling, or
// choosing the same section again, leaves the editor unchanged.
void TSpliceEditDlg::PickSection() {
  std::string name = aebSecName->text().toStdString();
  int count = -1;
  if (SelectSteelSection(name, count) != 1 || name == aebSecName->text().toStdString()) return;
  ShowSection(SteelSecIndexByName(name));
  // The section name box is read-only and not watched, so the choice is reported to given_ by
  // hand. Scatter then treats the section as edited by the user.
  given_->Give("Section");
  SetDataChanged(true);
}

void TSpliceEditDlg::ShowCaption() {
  setWindowTitle(
      Q("ITEM " + std::to_string(itemId_) + (flangePlate_ ? ": FLANGE PLATE SPLICE" : ": END PLATE SPLICE")));
}

bool TSpliceEditDlg::FindSplice() {
  // Cleared first, so that when the item is not found no pointer to an old record is left for
  // Gather to read.
  base_ = nullptr;
  if (!item_.Find()) return false;
  // The item kept its identity but has a new number: the caption and the drawing must follow
  // before the record is fetched by that number.
  if (item_.Id() != itemId_) {
    itemId_ = item_.Id();
    ShowCaption();
    imgSplice->SetItemId(itemId_);
  }
  base_ = Fetch(itemId_);
  return base_ != nullptr;
}

void TSpliceEditDlg::FollowItem() {
  if (itemId_ <= 0 || FindSplice()) return;
  // The mark is cleared before closing, so that closeEvent does not ask about edits that can no
  // longer be stored.
  SetDataChanged(false);
  close();
}

// The item is bound here so that FindSplice can find it later under another number. When no record
// comes back the controls are left as they were, and the caller decides what becomes of the
// window.
bool TSpliceEditDlg::Load(int ItemId) {
  itemId_ = ItemId;
  item_.Bind(ItemId);
  ShowCaption();
  base_ = Fetch(ItemId);
  if (!base_) {
    ShowErrorBox(
        "Error",
        flangePlate_ ? "Could not get flange plate splice data" : "Could not get end plate splice data",
        "Item " + std::to_string(ItemId));
    return false;
  }
  imgSplice->SetItemId(ItemId);
  Gather();
  return true;
}

// Answering No only clears the mark; the controls still show the dropped edits. The caller
// therefore has to load a record next, as OpenSpliceEditor does.
bool TSpliceEditDlg::SettleChanges() {
  if (!dataChanged_) return true;
  switch (ConfirmChanges(this, "Item " + std::to_string(itemId_), "Splice data has changed")) {
    case platform::mrYes:
      Apply();
      return true;
    case platform::mrNo:
      SetDataChanged(false);
      return true;
    default:
      raise();
      return false;
  }
}

// Runs in a fixed order: mute the signals, fill the common controls, let the subclass fill its
// own, clear the changed mark, then make up missing sizes. The defaults come last because they may
// set the mark again, and they rely on the section index that ShowSection has stored. Without a
// record nothing happens.
void TSpliceEditDlg::Gather() {
  if (!base_) return;
  try {
    filling_ = true;
    given_->SetQuiet(true);
    edLocation->setText(Q(base_->Location));
    ShowSection(base_->StlSecIdx());
    cbShowLocOnDwg->setChecked(base_->ShowLocOnDwg);
    // The box offers the splice's own grade, S235 though the setting hides it,
    // so that Apply keeps it unless another is chosen.
    const QString grade = base_->BeamGrade == S235 ? "S235" : base_->BeamGrade == S355 ? "S355" : "S275";
    // Rebuilding the list emits index changes, which filling_ and the quiet state of given_ keep
    // from counting as a choice by the user.
    acoStlGrade->clear();
    if (grade == "S235" || GetSettingBool(cfgShowS235)) acoStlGrade->addItem("S235");
    acoStlGrade->addItems({"S275", "S355"});
    acoStlGrade->setCurrentIndex(acoStlGrade->findText(grade));
    memSplNotes->setPlainText(NotesText(base_->Notes));
    GatherKind();
    filling_ = false;
    // Forces the next call past its early return, so that both buttons are disabled whatever the
    // state was before.
    dataChanged_ = true;
    SetDataChanged(false);
    stSplUpdateDwg->clear();
    // Defaults shown mark the editor changed, so that Apply stores them.
    // None is made up while a size the file gave is kept, as the check
    // makes none up then either.
    if (base_->Unread.Empty()) FillDefaults();
    // Sound is restored only after the defaults are in, so that made-up values do not pass for
    // sizes the user edited.
    given_->SetQuiet(false);
    given_->Reset();
  } catch (const std::exception& e) {
    filling_ = false;
    given_->SetQuiet(false);
    ShowErrorBox("Error", std::string("SpliceGather error: ") + e.what());
  }
  imgSplice->update();
}

// Finds the splice afresh before writing, because the pointer from the last Gather may be out of
// date. Only then do the common fields go into the record, followed by those of the subclass.
bool TSpliceEditDlg::Scatter() {
  // A Cut or Move since the editor opened may have renumbered or freed the splice.
  if (!FindSplice()) {
    if (itemId_ > 0) ShowErrorBox("Error", "The splice being edited is no longer in the project");
    SetDataChanged(false);
    return false;
  }
  try {
    base_->Location = edLocation->text().toStdString();
    base_->SetStlSecIdx(secIdx_);
    base_->ShowLocOnDwg = cbShowLocOnDwg->isChecked();
    base_->BeamGrade = SteelGradeCode(acoStlGrade->currentText().toStdString());
    SetNotes(base_->Notes, memSplNotes->toPlainText());
    // A text the file gave that could not be taken stays until its box is
    // edited: the box shows a stand-in, never the user's value.
    given_->ForgetIn(base_->Unread);
    ScatterKind();
    SetDataChanged(false);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("SpliceScatter error: ") + e.what());
  }
  return true;
}

// When the splice is gone Scatter has already cleared the changed mark, so close asks nothing.
// Otherwise the main form is told first and Gather runs last, so that the controls show the record
// as it stands after the item was updated.
void TSpliceEditDlg::Apply() {
  if (!Scatter()) {
    close();
    return;
  }
  const auto w = static_cast<platform::WPARAM>(itemId_);
  SendToMainForm(WM_APP_ITEMCHANGED, w);
  SendToMainForm(WM_APP_SHOWITEM, w);
  PostToMainForm(WM_APP_PROJECTCHANGED);
  Gather();
}

void TSpliceEditDlg::closeEvent(QCloseEvent* Event) {
  if (dataChanged_) {
    const int r = ConfirmChanges(this, "Item " + std::to_string(itemId_), "Splice data has changed");
    // Cancel keeps the window open with its edits. Any answer other than Yes lets them go: they
    // live only in the controls until Scatter writes them.
    if (r == platform::mrCancel) {
      Event->ignore();
      return;
    }
    if (r == platform::mrYes && Scatter()) {
      const auto w = static_cast<platform::WPARAM>(itemId_);
      SendToMainForm(WM_APP_ITEMCHANGED, w);
      SendToMainForm(WM_APP_SHOWITEM, w);
      PostToMainForm(WM_APP_PROJECTCHANGED);
    }
    // Cleared whatever the answer was, so that a further close event does not ask again.
    dataChanged_ = false;
  }
  SendToMainForm(WM_APP_BRINGTOFRONT);
  // The place is saved only once closing is certain, after the question about changes.
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgSpliceEditLeft, kept.Left);
  SetSettingInt(cfgSpliceEditTop, kept.Top);
  SetSettingInt(flangePlate_ ? cfgFPSpliceEditHeight : cfgEPSpliceEditHeight, height());
  PostToMainForm(WM_APP_EDITORCLOSED);
  Event->accept();
}

// ---------------------------------------------------------------- flange plate

TJxFPSpliceEditDlg::TJxFPSpliceEditDlg(QWidget* Parent) : TSpliceEditDlg(true, Parent) {
  setObjectName("JxFPSpliceEditDlg");
  aseSplFPLen = Spin("aseSplFPLen", 999, 10);
  aseSplFPWid = Spin("aseSplFPWid", 999, 10);
  aseSplFPThk = Spin("aseSplFPThk", 99, 1);
  acoSplFPBoltDiam = BoltCombo("acoSplFPBoltDiam");
  aseSplFPBoltPairs = Spin("aseSplFPBoltPairs", 99, 1, false);
  aseSplFPBoltHPitch = Spin("aseSplFPBoltHPitch", 999, 10);
  aseSplFPBolt1out = Spin("aseSplFPBolt1out", 999, 5);
  aseSplFPBoltLPitch = Spin("aseSplFPBoltLPitch", 999, 5);
  aseSplFPWPWid = Spin("aseSplFPWPWid", 999, 10);
  aseSplFPWPHt = Spin("aseSplFPWPHt", 999, 10);
  aseSplFPWPThk = Spin("aseSplFPWPThk", 99, 1);
  acoSplFPWPBoltDiam = BoltCombo("acoSplFPWPBoltDiam");
  aseSplFPWPBoltPairs = Spin("aseSplFPWPBoltPairs", 99, 1, false);
  aseSplFPWPHPitch = Spin("aseSplFPWPHPitch", 999, 5);
  aseSplFPWPVPitch = Spin("aseSplFPWPVPitch", 999, 5);
  // Boxes copies the control pointers, so it may be called only after all of the controls above
  // exist.
  Boxes().LayOut(DataGrid(), true);
  Boxes().WatchKept(*given_);
}

// Sets data_ and returns the same record for base_. The two must point to one record, since Gather
// and Scatter test base_ and the kind's methods then use data_ untested.
TBaseSpliceData* TJxFPSpliceEditDlg::Fetch(int ItemId) {
  data_ = ParamToRef<TFPSpliceData>(
      SendToMainForm(WM_APP_GETFPSPLICEDATA, static_cast<platform::WPARAM>(ItemId)));
  return data_;
}

// The pointers are matched by position, not by name: a swapped pair would still compile and would
// mix up two sizes in reading and writing.
TFPSpliceBoxes TJxFPSpliceEditDlg::Boxes() const {
  return {aseSplFPLen,         aseSplFPWid,        aseSplFPThk,      aseSplFPBoltPairs, aseSplFPBolt1out,
          aseSplFPBoltHPitch,  aseSplFPBoltLPitch, aseSplFPWPWid,    aseSplFPWPHt,      aseSplFPWPThk,
          aseSplFPWPBoltPairs, aseSplFPWPHPitch,   aseSplFPWPVPitch, acoSplFPBoltDiam,  acoSplFPWPBoltDiam};
}

void TJxFPSpliceEditDlg::GatherKind() { Boxes().Show(FPSpliceDims(*data_)); }

void TJxFPSpliceEditDlg::ScatterKind() { SetFPSpliceDims(*data_, Boxes().Read()); }

// Works on the sizes shown rather than on the record, so the record stays as it is until Apply.
// Without a section there is nothing to size from and no default is made.
void TJxFPSpliceEditDlg::FillDefaults() {
  TStlSection* s = SectionByIndex(SecIdx());
  if (!s) return;
  // The check's own defaults, on what the controls show.
  TFPSpliceDims m = Boxes().Read();
  std::vector<TMadeUpSize> made;
  if (FillFPSpliceDefaults(m, FPSpliceSection(*s), &made)) {
    // Muted while the boxes are refilled; ShowMadeUp below decides whether the editor counts as
    // changed.
    filling_ = true;
    Boxes().Show(m);
    filling_ = false;
  }
  ShowMadeUp(made);
}

// ---------------------------------------------------------------- end plate

TJxEPSpliceEditDlg::TJxEPSpliceEditDlg(QWidget* Parent) : TSpliceEditDlg(false, Parent) {
  setObjectName("JxEPSpliceEditDlg");
  QGridLayout* g = DataGrid();
  aseSplEPHt = Spin("aseSplEPHt", 999, 10);
  aseSplEPWid = Spin("aseSplEPWid", 999, 10);
  aseSplEPThk = Spin("aseSplEPThk", 99, 1);
  aseSplEPBoltPairs = Spin("aseSplEPBoltPairs", 99, 1, false);
  acoSplEPBoltDiam = BoltCombo("acoSplEPBoltDiam");
  aseSplEPBoltHPitch = Spin("aseSplEPBoltHPitch", 999, 10);
  aseSplEPBolt1Down = Spin("aseSplEPBolt1Down", 999, 10);
  aseSplEPBolt2Down = Spin("aseSplEPBolt2Down", 999, 10);
  aseSplEPBoltVPitch = Spin("aseSplEPBoltVPitch", 999, 10);
  acoSplBoltGrade = new QComboBox(this);
  acoSplBoltGrade->setObjectName("acoSplBoltGrade");
  acoSplBoltGrade->addItems({"8.8", "10.9"});
  Watch(acoSplBoltGrade);
  given_->Watch(acoSplBoltGrade, "BoltGrade");
  SpliceGridRow(
      g, 0, {{"End plate height mm:", aseSplEPHt}, {"x width:", aseSplEPWid}, {"x thickness:", aseSplEPThk}});
  SpliceGridRow(
      g, 1,
      {{"Bolt pairs:", aseSplEPBoltPairs}, {"Dia M", acoSplEPBoltDiam}, {"Bolt grade:", acoSplBoltGrade}});
  SpliceGridRow(g, 2, {{"Horizontal pitch:", aseSplEPBoltHPitch}, {EPPitchLabel, aseSplEPBoltVPitch}});
  SpliceGridRow(g, 3,
                {{"Top of plate to first pair:", aseSplEPBolt1Down}, {"to second pair:", aseSplEPBolt2Down}});
  TiePitchToPairs(aseSplEPBoltPairs, aseSplEPBoltVPitch);
  TEPSpliceBoxes{aseSplEPHt,        aseSplEPWid,        aseSplEPThk,
                 aseSplEPBoltPairs, aseSplEPBoltHPitch, aseSplEPBoltVPitch,
                 aseSplEPBolt1Down, aseSplEPBolt2Down,  acoSplEPBoltDiam}
      .WatchKept(*given_);
}

TBaseSpliceData* TJxEPSpliceEditDlg::Fetch(int ItemId) {
  data_ = ParamToRef<TEPSpliceData>(
      SendToMainForm(WM_APP_GETEPSPLICEDATA, static_cast<platform::WPARAM>(ItemId), 162));
  return data_;
}

// Any bolt grade other than bg109 shows as 8.8, and ScatterKind turns the list position back into
// a grade in the same way, so the order of the two entries matters.
void TJxEPSpliceEditDlg::GatherKind() {
  TEPSpliceData& d = *data_;
  acoSplBoltGrade->setCurrentIndex(d.BoltGrade == bg109 ? 1 : 0);
  aseSplEPHt->setValue(d.EPPlateHt);
  aseSplEPWid->setValue(d.EPPlateWid);
  aseSplEPThk->setValue(d.EPPlateThk);
  aseSplEPBoltHPitch->setValue(d.EPBoltHPitch);
  aseSplEPBolt1Down->setValue(d.EPBolt1Down);
  aseSplEPBoltVPitch->setValue(d.EPBoltVPitch);
  aseSplEPBolt2Down->setValue(d.EPBolt2Down);
  aseSplEPBoltPairs->setValue(d.EPBoltPairs);
  SelectBoltDiam(acoSplEPBoltDiam, d.EPBoltDiam, "");
}

void TJxEPSpliceEditDlg::ScatterKind() {
  TEPSpliceData& d = *data_;
  d.BoltGrade = acoSplBoltGrade->currentIndex() == 1 ? bg109 : bg88;
  d.EPPlateHt = aseSplEPHt->value();
  d.EPPlateWid = aseSplEPWid->value();
  d.EPPlateThk = aseSplEPThk->value();
  d.EPBoltPairs = aseSplEPBoltPairs->value();
  // With no diameter selected the text is empty and converts to 0.
  d.EPBoltDiam = acoSplEPBoltDiam->currentText().toInt();
  d.EPBoltHPitch = aseSplEPBoltHPitch->value();
  d.EPBoltVPitch = aseSplEPBoltVPitch->value();
  d.EPBolt1Down = aseSplEPBolt1Down->value();
  d.EPBolt2Down = aseSplEPBolt2Down->value();
}

// The order of the steps matters, because later sizes are worked out from boxes filled earlier:
// the cross centres need the plate width, the top row and the pitch need the bolt diameter, and
// the second row needs the height, the top row and the pitch.
void TJxEPSpliceEditDlg::FillDefaults() {
  TStlSection* s = SectionByIndex(SecIdx());
  if (!s) return;
  const float D = s->Depth, B = s->Width, T = s->FlangeT;
  auto f1 = [](float x) { return FloatToStrDP(1, false, x); };
  // Only a size left at 0 is made up: a size typed stays as typed, and the
  // detailing check says whether it will do.
  std::vector<TMadeUpSize> made;
  // If a step below throws, the handler in Gather resets this flag.
  filling_ = true;
  // Fills a box only when it stands at 0 and records the value with its reason for the note. A box
  // that already has a size keeps it, and later steps then work from that size.
  auto fill = [&made](QSpinBox* Box, int Value, const char* What, std::string Why) {
    if (Box->value() > 0) return false;
    Box->setValue(Value);
    made.push_back({What, Value, std::move(Why)});
    return true;
  };
  // A depth of 303.4 gives 30.34, rounded up to 31, so the plate is 310 high.
  fill(aseSplEPHt, static_cast<int>(std::ceil(D / 10)) * 10, "plate height",
       "the section depth " + f1(D) + " mm rounded up to 10 mm");
  // A width of 165.1 gives 33.02, rounded up to 34, so the plate is 170 wide.
  fill(aseSplEPWid, static_cast<int>(std::ceil(B / 5)) * 5, "plate width",
       "the flange width " + f1(B) + " mm rounded up to 5 mm");
  fill(aseSplEPThk, NextPlateThickness(T), "plate thickness",
       "the next plate not thinner than the flange, " + f1(T) + " mm");
  // A combo box has no 0 to test for, so having no entry selected stands for a size not given.
  if (acoSplEPBoltDiam->currentIndex() < 0) {
    const int diam = D < 300 ? 16 : 20;
    acoSplEPBoltDiam->setCurrentIndex(acoSplEPBoltDiam->findText(QString::number(diam)));
    made.push_back(
        {"bolt diameter", diam, D < 300 ? "section depth below 300 mm" : "section depth 300 mm or more"});
  }
  const int diam = acoSplEPBoltDiam->currentText().toInt();
  // Dividing by 20 and multiplying by 10 halves and rounds in one step: a plate 150 wide gives
  // 7.5, rounded up to 8, so the centres are 80.
  fill(aseSplEPBoltHPitch, static_cast<int>(std::ceil(aseSplEPWid->value() / 20.0)) * 10, "cross centres",
       "half the plate width, rounded up to 10 mm");
  // For M20 bolts and a 10.2 flange, 50.2 is rounded up to 60.
  fill(aseSplEPBolt1Down, static_cast<int>(std::ceil((2 * diam + T) / 10)) * 10, "top row",
       "two bolt diameters and the flange below the plate top, rounded up to 10 mm");
  // A quarter of the diameter times ten is 2.5 diameters: M20 gives 5 and so 50, M16 gives 4 and
  // so 40.
  fill(aseSplEPBoltVPitch, static_cast<int>(std::ceil(diam / 4.0)) * 10, "vertical pitch",
       "2.5 bolt diameters, rounded up to 10 mm");
  if (aseSplEPBolt2Down->value() <= 0) {
    // The bottom row as far above the plate bottom as the top row is below
    // its top, the rows between at the pitch; a count typed is kept.
    const int ht = aseSplEPHt->value(), vp = aseSplEPBoltVPitch->value(), b1 = aseSplEPBolt1Down->value();
    const int typed = aseSplEPBoltPairs->value();
    // Here g is the depth of the second row from the plate top, starting at the bottom row, and n
    // is the number of rows, starting with the top and bottom ones.
    int g = ht - b1, n = 2;
    if (typed > 0) {
      // With a typed count the rows between top and bottom are stacked up from the bottom row. A
      // height of 400, a top row at 60, a pitch of 50 and 3 pairs give 340 less 50, so the second
      // row is at 290.
      g -= std::max(0, typed - 2) * vp;
    } else {
      // Adds rows upwards while the next one would still lie below mid-height. With a height of
      // 400, a top row at 60 and a pitch of 50, g goes from 340 to 290 to 240 and stops, leaving 4
      // pairs at 60, 240, 290 and 340. The test on vp prevents an endless loop at a pitch of 0.
      while (vp > 0 && g > ht / 2 + vp) {
        g -= vp;
        ++n;
      }
    }
    fill(aseSplEPBolt2Down, g, "second row",
         "the bottom row as far from the plate bottom as the top row from its top");
    fill(aseSplEPBoltPairs, n, "bolt pairs", "the rows at the pitch up from the bottom row to mid-height");
  }
  // Takes effect only when the second row was given but the count was not; otherwise the box is
  // already filled.
  fill(aseSplEPBoltPairs, 2, "bolt pairs", "two");
  filling_ = false;
  ShowMadeUp(made);
}

// ---------------------------------------------------------------- entry

namespace {

// Opens or reuses the editor of one kind. Editors of other sorts, including the other splice kind,
// are settled first, and a refusal there ends the call. An editor already on this item with
// unapplied changes matches none of the branches: it is only brought to the front, so its edits
// survive.
template <class Editor>
void OpenSpliceEditor(int ItemId, unsigned FindOwn, unsigned FindOther, const char* What) {
  try {
    if (!SettleOpenEditor({WM_APP_FINDBEAMEDITOR, WM_APP_FINDSTEELCHECK, WM_APP_FINDSTANCHEDITOR,
                           WM_APP_FINDPOSTEDITOR, WM_APP_FINDTEXTEDITOR, WM_APP_FINDCONNEDITOR, FindOther}))
      return;
    SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(ItemId));
    auto* ed = qobject_cast<Editor*>(ParamToRef<QWidget>(SendToMainForm(FindOwn)));
    if (ed && ed->ItemId() != ItemId) {
      // Another item's changes are settled before its record leaves the screen.
      if (!ed->SettleChanges()) return;
      ed->Load(ItemId);
    } else if (ed && !ed->DataChanged()) {
      ed->Load(ItemId);
    } else if (!ed) {
      ed = new Editor;
      // The window has no parent, so it must delete itself on closing. If Load fails it was never
      // shown or closed, and it is deleted explicitly instead.
      ed->setAttribute(Qt::WA_DeleteOnClose);
      if (!ed->Load(ItemId)) {
        ed->deleteLater();
        return;
      }
    }
    ed->show();
    ed->raise();
    ed->activateWindow();
  } catch (const std::exception& e) {
    ShowErrorBox("Splice edit error", std::string(What) + " error: " + e.what());
  }
}

}  // namespace

// The two find messages swap places between this function and EditFPSplice: the first finds the
// editor to reuse, the second the one to settle.
void EditEPSplice(int ItemId) {
  OpenSpliceEditor<TJxEPSpliceEditDlg>(ItemId, WM_APP_FINDEPSPLICEEDITOR, WM_APP_FINDFPSPLICEEDITOR,
                                       "EditEPSplice");
}

void EditFPSplice(int ItemId) {
  OpenSpliceEditor<TJxFPSpliceEditDlg>(ItemId, WM_APP_FINDFPSPLICEEDITOR, WM_APP_FINDEPSPLICEEDITOR,
                                       "EditFPSplice");
}
