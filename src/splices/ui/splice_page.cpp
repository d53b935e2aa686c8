/*
 * Forms the beam editor's splice page, where a beam gets no splice, an end plate splice or a
 * flange plate splice at one or two positions. Gather reads the beam's section, span and splice
 * record through the main form and fills the controls; Scatter sets the splice type on the beam
 * first and then writes the boxes into the record that comes back. The type number 0, 1 or 2 is at
 * once the radio button id, the index of the stacked page and the value sent to the main form.
 * While filling_ is set, changes of the controls do not mark the page changed.
 */
#include "splices/ui/splice_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "beam/beam.h"
#include "beam/ui/beam_editor_notes.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/ui/given_sizes.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "splices/ep_splice.h"
#include "splices/fp_splice.h"
#include "splices/splice_base.h"
#include "splices/splice_data.h"
#include "splices/ui/splice_controls.h"
#include "splices/ui/splice_drawing_window.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Owner is the stacked page the box sits on, but the signal goes to this page's Mark. It is
// connected after the range is set, and 0 stays allowed as the value for a size not given.
QSpinBox* TSplicePage::Spin(QWidget* Owner, const char* Name, int Max, int Step, bool Length) {
  // Lengths read a unit typed with them; counts are plain numbers.
  auto* s = Length ? new TMillimetreSpinBox(Owner) : new QSpinBox(Owner);
  s->setObjectName(Name);
  s->setRange(0, Max);
  s->setSingleStep(Step);
  connect(s, &QSpinBox::valueChanged, this, [this] { Mark(); });
  return s;
}

TSplicePage::TSplicePage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("SplicePage");
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* typeBox = new QGroupBox("Splice type", this);
  typeBox->setObjectName("rgSplType");
  auto* tb = new QVBoxLayout(typeBox);
  rgSplType = new QButtonGroup(this);
  int id = 0;
  // The ids count up from 0 in list order and must match the order in which the pages are added to
  // the stack below: none, end plate, flange plate.
  for (const char* t : {"None", "End plate", "Flange plate"}) {
    auto* r = new QRadioButton(t, typeBox);
    r->setObjectName(QString("rbSplType%1").arg(id));
    rgSplType->addButton(r, id++);
    tb->addWidget(r);
  }
  rgSplType->button(0)->setChecked(true);
  top->addWidget(typeBox);
  auto* pos = new QGridLayout;
  aseSpl1xpos = new TMetreSpinBox(this);
  aseSpl1xpos->setObjectName("aseSpl1xpos");
  aseSpl2xpos = new TMetreSpinBox(this);
  aseSpl2xpos->setObjectName("aseSpl2xpos");
  for (QDoubleSpinBox* s : {aseSpl1xpos, aseSpl2xpos}) {
    s->setDecimals(2);
    s->setSingleStep(0.1);
    s->setToolTip("Splice position(s) [0 if none]");
    // Besides marking the page, a new position refreshes the moment and shear shown beside it.
    // Gather mutes this and calls ShowActions once itself, when both positions are in.
    connect(s, &QDoubleSpinBox::valueChanged, this, [this] {
      if (filling_) return;
      Mark();
      ShowActions();
    });
  }
  stSplBMSF1 = new QLabel(this);
  stSplBMSF1->setObjectName("stSplBMSF1");
  stSplBMSF2 = new QLabel(this);
  stSplBMSF2->setObjectName("stSplBMSF2");
  pos->addWidget(new QLabel("Splice 1:", this), 0, 0);
  pos->addWidget(aseSpl1xpos, 0, 1);
  pos->addWidget(stSplBMSF1, 0, 2);
  pos->addWidget(new QLabel("Splice 2:", this), 1, 0);
  pos->addWidget(aseSpl2xpos, 1, 1);
  pos->addWidget(stSplBMSF2, 1, 2);
  acoSplBoltGrade = new QComboBox(this);
  acoSplBoltGrade->setObjectName("acoSplBoltGrade");
  acoSplBoltGrade->addItems({"8.8", "10.9"});
  connect(acoSplBoltGrade, &QComboBox::currentIndexChanged, this, [this] { Mark(); });
  cbSpliceAnnotateDwg = new QCheckBox("Annotate drawing", this);
  cbSpliceAnnotateDwg->setObjectName("cbSpliceAnnotateDwg");
  cbSpliceAnnotateDwg->setToolTip(
      "If checked, beam location and splice position(s) will be shown on drawing");
  connect(cbSpliceAnnotateDwg, &QCheckBox::toggled, this, [this] { Mark(); });
  pos->addWidget(new QLabel("Bolt grade:", this), 2, 0);
  pos->addWidget(acoSplBoltGrade, 2, 1);
  pos->addWidget(cbSpliceAnnotateDwg, 2, 2);
  top->addLayout(pos, 1);
  v->addLayout(top);
  stSplSecName = new QLabel(this);
  stSplSecName->setTextFormat(Qt::PlainText);  // a section name as the project gives it
  stSplSecName->setObjectName("stSplSecName");
  stSplSecDims1 = new QLabel(this);
  stSplSecDims1->setObjectName("stSplSecDims1");
  v->addWidget(stSplSecName);
  v->addWidget(stSplSecDims1);

  pages = new QStackedWidget(this);
  pages->setObjectName("pcSplType");
  auto* none = new QWidget(pages);
  auto* nl = new QVBoxLayout(none);
  stNoSplice = new QLabel(none);
  stNoSplice->setObjectName("stNoSplice");
  nl->addWidget(stNoSplice);
  nl->addStretch(1);
  pages->addWidget(none);

  auto* ep = new QWidget(pages);
  auto* eg = new QGridLayout(ep);
  aseSplEPHt = Spin(ep, "aseSplEPHt", 999, 10);
  aseSplEPWid = Spin(ep, "aseSplEPWid", 999, 10);
  aseSplEPThk = Spin(ep, "aseSplEPThk", 99, 1);
  aseSplEPBolt1Down = Spin(ep, "aseSplEPBolt1Down", 999, 5);
  aseSplEPBolt2Down = Spin(ep, "aseSplEPBolt2Down", 999, 5);
  aseSplEPBoltPairs = Spin(ep, "aseSplEPBoltPairs", 99, 1, false);
  aseSplEPBoltHPitch = Spin(ep, "aseSplEPBoltHPitch", 999, 5);
  aseSplEPBoltVPitch = Spin(ep, "aseSplEPBoltVPitch", 999, 5);
  acoSplEPBoltDiam = new QComboBox(ep);
  acoSplEPBoltDiam->setObjectName("acoSplEPBoltDiam");
  // The items are added before the signal is connected, because filling an empty combo box selects
  // its first entry and emits a change.
  acoSplEPBoltDiam->addItems(SpliceBoltDiams());
  connect(acoSplEPBoltDiam, &QComboBox::currentIndexChanged, this, [this] { Mark(); });
  SpliceGridRow(
      eg, 0,
      {{"End plate height mm:", aseSplEPHt}, {"x width:", aseSplEPWid}, {"x thickness:", aseSplEPThk}});
  SpliceGridRow(eg, 1, {{"Bolt pairs:", aseSplEPBoltPairs}, {"Dia M", acoSplEPBoltDiam}});
  SpliceGridRow(eg, 2, {{"Horizontal pitch:", aseSplEPBoltHPitch}, {EPPitchLabel, aseSplEPBoltVPitch}});
  SpliceGridRow(eg, 3,
                {{"Top of plate to first pair:", aseSplEPBolt1Down}, {"to second pair:", aseSplEPBolt2Down}});
  TiePitchToPairs(aseSplEPBoltPairs, aseSplEPBoltVPitch);
  pages->addWidget(ep);

  auto* fp = new QWidget(pages);
  auto* fg = new QGridLayout(fp);
  aseSplFPLen = Spin(fp, "aseSplFPLen", 999, 10);
  aseSplFPWid = Spin(fp, "aseSplFPWid", 999, 10);
  aseSplFPThk = Spin(fp, "aseSplFPThk", 99, 1);
  aseSplFPBoltPairs = Spin(fp, "aseSplFPBoltPairs", 99, 1, false);
  aseSplFPBolt1out = Spin(fp, "aseSplFPBolt1out", 999, 5);
  aseSplFPBoltHPitch = Spin(fp, "aseSplFPBoltHPitch", 999, 10);
  aseSplFPBoltLPitch = Spin(fp, "aseSplFPBoltLPitch", 999, 5);
  aseSplFPWPWid = Spin(fp, "aseSplFPWPWid", 999, 10);
  aseSplFPWPHt = Spin(fp, "aseSplFPWPHt", 999, 10);
  aseSplFPWPThk = Spin(fp, "aseSplFPWPThk", 99, 1);
  aseSplFPWPBoltPairs = Spin(fp, "aseSplFPWPBoltPairs", 99, 1, false);
  aseSplFPWPHPitch = Spin(fp, "aseSplFPWPHPitch", 999, 5);
  aseSplFPWPVPitch = Spin(fp, "aseSplFPWPVPitch", 999, 5);
  acoSplFPBoltDiam = new QComboBox(fp);
  acoSplFPBoltDiam->setObjectName("acoSplFPBoltDiam");
  acoSplFPWPBoltDiam = new QComboBox(fp);
  acoSplFPWPBoltDiam->setObjectName("acoSplFPWPBoltDiam");
  for (QComboBox* c : {acoSplFPBoltDiam, acoSplFPWPBoltDiam}) {
    c->addItems(SpliceBoltDiams());
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Mark(); });
  }
  // Possible only now that all the flange plate controls exist, as Boxes copies their pointers.
  Boxes().LayOut(fg, false);
  pages->addWidget(fp);
  v->addWidget(pages);

  const TSpliceDwgNotesTabs tabs = MakeSpliceDwgNotesTabs(
      this, [this] { return "Item " + std::to_string(itemId_) + " steel beam splice notes"; },
      [this] { Mark(); });
  stSplUpdateDwg = tabs.UpdateDwg;
  imgSplice = tabs.Drawing;
  memSplNotes = tabs.Notes;
  v->addWidget(tabs.Tabs, 1);

  // This signal comes from clicks by the user, not from setChecked, so code that checks a button
  // has to call TypeClicked itself.
  connect(rgSplType, &QButtonGroup::idClicked, this, [this] { TypeClicked(); });

  // From here on these boxes are watched for edits by the user; Scatter uses that to tell which
  // unread texts from the file may be dropped.
  given_ = new TGivenSizes(this);
  TEPSpliceBoxes{aseSplEPHt,        aseSplEPWid,        aseSplEPThk,
                 aseSplEPBoltPairs, aseSplEPBoltHPitch, aseSplEPBoltVPitch,
                 aseSplEPBolt1Down, aseSplEPBolt2Down,  acoSplEPBoltDiam}
      .WatchKept(*given_);
  Boxes().WatchKept(*given_);
  // A bolt grade a file named that is none of the box's stays until one is chosen.
  given_->Watch(acoSplBoltGrade, "BoltGrade");
  given_->Watch(aseSpl1xpos, "Splice1Pos");
  given_->Watch(aseSpl2xpos, "Splice2Pos");
}

// The group gives -1 when no button is checked, which counts as None.
int TSplicePage::SpliceTypeShown() const { return std::max(0, rgSplType->checkedId()); }

// A number without a button leaves the selection alone, but the page is still refreshed for the
// type that is checked.
void TSplicePage::SetSpliceTypeShown(int Type) {
  if (QAbstractButton* b = rgSplType->button(Type)) b->setChecked(true);
  TypeClicked();
}

void TSplicePage::Mark() {
  if (filling_) return;
  SetChanged(true);
  stSplUpdateDwg->setText(" Drawing will be updated when you press 'Apply' ");
}

// Brings the page into line with the checked type. It runs on a click and also from Gather, where
// filling_ keeps it from replacing the sizes just read and from marking the page changed.
void TSplicePage::TypeClicked() {
  const int t = SpliceTypeShown();
  const bool on = t != 0;
  aseSpl1xpos->setEnabled(on);
  aseSpl2xpos->setEnabled(on);
  imgSplice->setEnabled(on);
  pages->setCurrentIndex(t);
  stNoSplice->setText(canSplice_ ? "Splice type not selected"
                                 : "Splice design is only possible with single symmetrical I-sections");
  // A type the beam's record is not of starts from that splice's defaults.
  if (!filling_ && t == 2 && gatheredType_ != 2) {
    // The defaults come from the beam's own section; if the main form gives none, the boxes keep
    // what they show.
    if (TStlSection* s = ParamToRef<TStlSection>(
            SendToMainForm(WM_APP_GETSTEELSECTION, static_cast<platform::WPARAM>(itemId_)))) {
      TFPSpliceDims m;
      FillFPSpliceDefaults(m, FPSpliceSection(*s));
      // Muted so that the refill does not mark the page box by box; the single Mark at the end
      // covers the whole click.
      filling_ = true;
      Boxes().Show(m);
      filling_ = false;
    }
  }
  Mark();
}

// Works from the positions in the boxes, not from those stored in the record, so the actions
// follow the user's typing before anything is applied.
void TSplicePage::ShowActions() {
  auto text = [this](double x) -> QString {
    if (x <= 0) return "N/A";
    const TSpliceActions a = BeamSpliceActions(itemId_, static_cast<float>(x));
    // Where the moment takes both signs the splice is checked for both.
    const std::string bm = a.MSag > 0 && a.MHog < 0
                               ? FormatPropertyValue(a.MSag) + "/" + FormatPropertyValue(a.MHog)
                               : FormatPropertyValue(a.M());
    return Q("BM: " + bm + " kNm; SF: " + FormatPropertyValue(a.V()) + " kN");
  };
  stSplBMSF1->setText(text(aseSpl1xpos->value()));
  stSplBMSF2->setText(text(aseSpl2xpos->value()));
}

// Fills the page for one beam with the signals muted from start to end. The record is read first,
// then the type is settled and TypeClicked lays out the page to suit it; the changed mark is
// cleared last. An exception restores the signals before the message is shown.
void TSplicePage::Gather(TBeam& Beam) {
  try {
    filling_ = true;
    given_->SetQuiet(true);
    itemId_ = Beam.Id();
    const auto w = static_cast<platform::WPARAM>(itemId_);
    auto* sec = ParamToRef<TBaseStlSection>(SendToMainForm(WM_APP_GETSTEELSECTION, w));
    const int count = static_cast<int>(SendToMainForm(WM_APP_GETSTEELSECCOUNT, w));
    // A splice needs a section that exists, is an I-beam, is not ASB, and is the only one at most
    // in the beam's count. Otherwise the type buttons are disabled.
    canSplice_ = sec && sec->IsIBeam() && !sec->IsASB() && count <= 1;
    const float span = SendToMainFormGetFloat(WM_APP_GETSPAN, w);
    // The range is set before the values, because a spin box clamps what it is given: a position
    // valid for this beam could be cut to the limit of the one before. With a span of 6 the limit
    // is 5.4.
    for (QDoubleSpinBox* s : {aseSpl1xpos, aseSpl2xpos}) s->setRange(0, std::max(0.0, 0.9 * span));
    auto* splice = ParamToRef<TBaseSplice>(SendToMainForm(WM_APP_GETSPLICE, w));
    const TSpliceType t = splice ? splice->SpliceType() : sptNone;
    int shown = 0;
    TBaseSpliceData* base = nullptr;
    if (t == sptBeamEndPlate) {
      auto* d = ParamToRef<TEPSpliceData>(SendToMainForm(WM_APP_GETEPSPLICEDATA, w, 4898));
      base = d;
      // A splice whose record cannot be fetched is shown as None.
      shown = d ? 1 : 0;
      if (d) {
        aseSplEPHt->setValue(d->EPPlateHt);
        aseSplEPWid->setValue(d->EPPlateWid);
        aseSplEPThk->setValue(d->EPPlateThk);
        aseSplEPBolt1Down->setValue(d->EPBolt1Down);
        aseSplEPBolt2Down->setValue(d->EPBolt2Down);
        aseSplEPBoltPairs->setValue(d->EPBoltPairs);
        aseSplEPBoltHPitch->setValue(d->EPBoltHPitch);
        aseSplEPBoltVPitch->setValue(d->EPBoltVPitch);
        SelectBoltDiam(acoSplEPBoltDiam, d->EPBoltDiam, "16");
      }
    } else if (t == sptBeamFlangePlate) {
      auto* d = ParamToRef<TFPSpliceData>(SendToMainForm(WM_APP_GETFPSPLICEDATA, w, 0));
      base = d;
      shown = d ? 2 : 0;
      if (d) Boxes().Show(FPSpliceDims(*d));
    }
    if (base) {
      acoSplBoltGrade->setCurrentIndex(base->BoltGrade == bg109 ? 1 : 0);
      aseSpl1xpos->setValue(base->xPos1);
      aseSpl2xpos->setValue(base->xPos2);
      cbSpliceAnnotateDwg->setChecked(base->ShowLocOnDwg);
      memSplNotes->setPlainText(NotesText(base->Notes));
    }
    // The record's values are already in the boxes, but a beam that cannot be spliced still shows
    // None.
    if (!canSplice_) shown = 0;
    // Remembers which type the record was of. TypeClicked and Scatter compare against it to know
    // whether the boxes came from a stored splice or need defaults.
    gatheredType_ = shown;
    stSplSecName->setText(sec ? Q("Section: " + sec->Name()) : QString());
    if (sec) {
      auto f = [](float x) { return FloatToStrDP(1, false, x); };
      stSplSecDims1->setText(Q("B = " + f(sec->Width) + "  D = " + f(sec->Depth) + "  T = " +
                               f(sec->FlangeT) + "  t = " + f(sec->WebT) + "  dbf = " + f(sec->DBF)));
    }
    ShowActions();
    for (QAbstractButton* b : rgSplType->buttons()) b->setEnabled(canSplice_);
    rgSplType->button(shown)->setChecked(true);
    TypeClicked();
    // Without a first position the drawing gets -1 in place of an item. Testing only the first is
    // enough, since Scatter moves a lone second position into first place.
    imgSplice->SetItemId(aseSpl1xpos->value() > 0 ? itemId_ : -1);
    filling_ = false;
    given_->SetQuiet(false);
    given_->Reset();
    SetChanged(false);
    stSplUpdateDwg->clear();
  } catch (const std::exception& e) {
    filling_ = false;
    given_->SetQuiet(false);
    ShowErrorBox("Error", std::string("SpliceGather error: ") + e.what());
  }
}

// Writes in two stages: the type is set on the beam, then the sizes go into the record of the
// splice that the main form returns. The order cannot be reversed, as the kind of record depends
// on the type.
void TSplicePage::Scatter(TBeam& Beam) {
  itemId_ = Beam.Id();
  const auto w = static_cast<platform::WPARAM>(itemId_);
  const int t = SpliceTypeShown();
  auto* splice = ParamToRef<TBaseSplice>(SendToMainForm(WM_APP_SETSPLICETYPE, w, t));
  // For None, or when no splice comes back, there is no record to fill, and the page counts as
  // unchanged.
  if (t == 0 || !splice) {
    SetChanged(false);
    return;
  }
  TBaseSpliceData* base = nullptr;
  // The kind is taken from the splice itself rather than from the checked button, so the boxes
  // written always suit the record.
  if (auto* ep = dynamic_cast<TBaseEPSplice*>(splice)) {
    TEPSpliceData& d = ep->GetData();
    base = &d;
    d.EPPlateHt = aseSplEPHt->value();
    d.EPPlateWid = aseSplEPWid->value();
    d.EPPlateThk = aseSplEPThk->value();
    d.EPBolt1Down = aseSplEPBolt1Down->value();
    d.EPBolt2Down = aseSplEPBolt2Down->value();
    d.EPBoltPairs = aseSplEPBoltPairs->value();
    d.EPBoltHPitch = aseSplEPBoltHPitch->value();
    d.EPBoltVPitch = aseSplEPBoltVPitch->value();
    d.EPBoltDiam = acoSplEPBoltDiam->currentText().toInt();
    // A new record whose boxes were never filled takes the splice's defaults.
    if (gatheredType_ != 1 && d.EPPlateWid == 0) d.Normalize();
  } else if (auto* fp = dynamic_cast<TBaseFPSplice*>(splice)) {
    TFPSpliceData& d = fp->GetData();
    base = &d;
    SetFPSpliceDims(d, Boxes().Read());
  }
  if (base) {
    // A text the file gave that could not be taken stays until its box is
    // edited: the box shows a stand-in, never the user's value.
    given_->ForgetIn(base->Unread);
    // The fields from here down are common to both kinds and are written once, through the base
    // record.
    base->BoltGrade = acoSplBoltGrade->currentIndex() == 1 ? bg109 : bg88;
    float x1 = static_cast<float>(aseSpl1xpos->value()), x2 = static_cast<float>(aseSpl2xpos->value());
    // A lone position belongs in first place: 0 and 3 become 3 and 0.
    if (x1 <= 0 && x2 > 0) std::swap(x1, x2);
    // Two positions are stored in ascending order: 4 and 2 become 2 and 4. A second position of 0
    // means none and is left where it is.
    if (x2 > 0 && x2 < x1) std::swap(x1, x2);
    base->xPos1 = x1;
    base->xPos2 = x2;
    base->ShowLocOnDwg = cbSpliceAnnotateDwg->isChecked();
    SetNotes(base->Notes, memSplNotes->toPlainText());
  }
  splice->SetEdited(true);
  SetChanged(false);
  imgSplice->update();
}

// The order of the pointers is the order of the fields in the struct; a swapped pair would compile
// and exchange two sizes. All fifteen controls must exist before the first call.
TFPSpliceBoxes TSplicePage::Boxes() const {
  return {aseSplFPLen,         aseSplFPWid,        aseSplFPThk,      aseSplFPBoltPairs, aseSplFPBolt1out,
          aseSplFPBoltHPitch,  aseSplFPBoltLPitch, aseSplFPWPWid,    aseSplFPWPHt,      aseSplFPWPThk,
          aseSplFPWPBoltPairs, aseSplFPWPHPitch,   aseSplFPWPVPitch, acoSplFPBoltDiam,  acoSplFPWPBoltDiam};
}

// Registers a function that makes the page, not a page: one is built only when the function is
// called with its parent.
void RegisterSplicePage() {
  RegisterBeamEditorPage(bepSplices,
                         [](QWidget* Parent) -> TBeamEditorPage* { return new TSplicePage(Parent); });
}
