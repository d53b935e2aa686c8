/*
 * Edits one timber post in a two-page dialog, copying its load list and design data into widgets
 * and back. SetItemId binds a post, FetchRecords asks the main form for its two records,
 * LoadGather fills the widgets and LoadScatter finds the post again and writes them back. Signals
 * from the widgets set fChanged, which enables Apply and Undo; fGathering mutes them while the
 * widgets are filled. The callers of LoadScatter run EditsValid first, because the scatter step
 * stores the texts without checking them. OpenPostEditor reuses the open dialog or makes one, and
 * the post type reaches it through its OpenEditor hook.
 */
#include "columns/ui/post_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "beam/ui/beam_editor_notes.h"
#include "columns/column_data.h"
#include "columns/column_loads.h"
#include "columns/timber_post.h"
#include "columns/ui/column_loads_grid.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/form_helpers.h"
#include "core/ui/item_editor_messages.h"
#include "core/ui/main_win_parts.h"
#include "model/ui/given_sizes.h"
#include "sections/timber_grades.h"

namespace {

constexpr int HelpContext = 100042;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Makes a combo box that takes free text beside its preset items. NoInsert keeps typed text out of
// the drop-down list when Enter is pressed, and MaxLen limits the characters in the edit field.
QComboBox* EditCombo(QWidget* Parent, const char* Name, const QStringList& Items, int MaxLen) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(Items);
  c->lineEdit()->setMaxLength(MaxLen);
  return c;
}

// L stands for the post's length, so "0.7L" on a post of 3 m means 2.1 m.
const QStringList EffLengths = {"0", "0.5L", "0.7L", "0.85L", "1.0L", "1.2L", "1.5L", "2.0L"};

// Holds the one dialog OpenPostEditor made. The QPointer turns null by itself when the dialog is
// deleted, which happens on closing, so a later open sees that a new one is needed.
QPointer<TJxPostEditDlg>& TheEditor() {
  static QPointer<TJxPostEditDlg> ed;
  return ed;
}

}  // namespace

// Builds the whole dialog with no post bound; the widgets get their values later, through
// SetItemId. MakeLoadsPage has to run before MakeSectionPage, because it creates given_, which the
// section page uses for its radio buttons.
TJxPostEditDlg::TJxPostEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("TJxPostEditDlg");
  // The field is passed as a lambda because edLocation is created further down, in MakeLoadsPage.
  FocusFieldOnShow(this, [this] { return edLocation; });
  setWindowTitle("Timber Post/Stud");
  // A dialog, so that the window manager keeps it above the main window it belongs to.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* top = new QVBoxLayout(this);
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName("TabControl1");
  TabControl1->addTab("Loads");
  TabControl1->addTab("Section");
  top->addWidget(TabControl1);
  Pages = new QStackedWidget(this);
  // The pages must be added in the order of the tabs: the tab index is passed straight on as the
  // page index.
  Pages->addWidget(MakeLoadsPage());
  Pages->addWidget(MakeSectionPage());
  top->addWidget(Pages, 1);
  connect(TabControl1, &QTabBar::currentChanged, Pages, &QStackedWidget::setCurrentIndex);

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  auto button = [&](const char* Name, const char* Caption) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(Name);
    // In a dialog push buttons are auto-default, so without this Enter in a field could press one
    // of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  btUndo = button("btUndo", "&Undo");
  btClose = button("btClose", "&Close");
  btApply = button("btApply", "&Apply");
  btHelp = button("btHelp", "&Help");
  connect(btUndo, &QPushButton::clicked, this, [this] { Undo(); });
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });

  const int left = GetSettingInt(cfgPostEditLeft), topPos = GetSettingInt(cfgPostEditTop);
  // Two zeros mean that no place has been kept yet, and the window manager then chooses one.
  if (left > 0 || topPos > 0) RestoreKeptPlace(this, left, topPos);
  const int h = GetSettingInt(cfgPostEditHeight);
  // The width starts at 560, while the height is the kept one but at least 520: a kept 700 gives
  // 700, an unset 0 gives 520.
  resize(560, std::max(h, 520));

  // Lets code that knows just the message target ask whether the editor can close, make it follow
  // its post, give it another item and read the item's number.
  AnswerItemEditorMessages(Target, {[this] { return GetCanClose(); }, [this] { return Follow(); },
                                    [this](int Id) { SetItemId(Id); }, [this] { return fItemId; }});
  UpdateButtons();
}

TJxPostEditDlg::~TJxPostEditDlg() = default;

// Builds the first tab: location, lengths and the loads grid. The signals are connected last, once
// the widgets they read exist.
QWidget* TJxPostEditDlg::MakeLoadsPage() {
  auto* page = new QWidget(this);
  auto* lay = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  lay->addLayout(form);
  edLocation = new QLineEdit(page);
  edLocation->setObjectName("edLocation");
  edLocation->setMaxLength(60);
  form->addRow("Location:", edLocation);
  auto* row = new QHBoxLayout;
  coEffLmajor = EditCombo(page, "coEffLmajor", EffLengths, 12);
  coEffLmajor->setMaxVisibleItems(15);
  coEffLmajor->setToolTip("Major axis effective length");
  coEffLminor = EditCombo(page, "coEffLminor", EffLengths, 12);
  coEffLminor->setToolTip("Minor axis effective length");
  row->addWidget(coEffLmajor);
  row->addWidget(new QLabel("Minor axis:", page));
  row->addWidget(coEffLminor);
  form->addRow("Major axis effective length (m.)", row);
  edLength = new QDoubleSpinBox(page);
  edLength->setObjectName("edLength");
  edLength->setDecimals(2);
  edLength->setSingleStep(0.1);
  // The spin box holds its value within this range and rounds it to two decimals, so LoadGather
  // can show a slightly different length from the one in the record.
  edLength->setRange(0, MaxColumnLengthm);
  form->addRow("Length (m.):", edLength);
  // Lateral torsional buckling of bending about the major axis: its effective
  // length, or a compression edge held along the member (no check).
  auto* ltb = new QHBoxLayout;
  coLTBLen = EditCombo(page, "coLTBLen", {"0.5L", "0.7L", "0.8L", "0.9L", "1.0L", "1.2L"}, 12);
  coLTBLen->setToolTip("Effective length for lateral torsional buckling (EN 1995-1-1 Table 6.1)");
  cbLTBHeld = new QCheckBox("Compression edge held", page);
  cbLTBHeld->setObjectName("cbLTBHeld");
  cbLTBHeld->setToolTip(
      "The compression edge is held along its length (a stud in a sheathed wall): no lateral torsional "
      "buckling");
  ltb->addWidget(coLTBLen);
  ltb->addWidget(cbLTBHeld);
  form->addRow("Lateral buckling length (m.)", ltb);
  Grid = new TColLoadsGrid(TColEditorKind::Post, page);
  Grid->setObjectName("Grid1");
  lay->addWidget(Grid, 1);
  // The post's section between the position buttons: a maroon square.
  if (QWidget* place = Grid->PicturePlace()) {
    auto* square = new QFrame(place);
    square->setObjectName("PostSection");
    square->setFixedSize(40, 40);
    square->setStyleSheet("background-color: maroon;");
    // A widget can have one layout, so an existing one is reused and a new one is made just when
    // there is none.
    auto* pl = place->layout() ? place->layout() : new QHBoxLayout(place);
    pl->addWidget(square);
  }

  connect(edLocation, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  for (QComboBox* c : {coEffLmajor, coEffLminor}) {
    connect(c, &QComboBox::editTextChanged, this, [this] { SetChanged(true); });
    c->lineEdit()->installEventFilter(this);
  }
  // The record keeps the length as a float, so 2.7 comes back as about 2.70000005. The 0.001
  // tolerance keeps that from counting as an edit, while a step to 2.8 does count. Loads is still
  // null until a post has been bound.
  connect(edLength, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (Loads && std::fabs(v - Loads->Lengthm()) > 0.001) SetChanged(true);
  });
  // Edits of the watched widgets are noted under these names; LoadScatter later passes
  // Data->UnreadInputs to given_ to drop the names that were edited.
  given_ = new TGivenSizes(this);
  given_->Watch(edLength, "Length");
  given_->Watch(coEffLmajor, "LeMajor");
  given_->Watch(coEffLminor, "LeMinor");
  connect(Grid, &TColLoadsGrid::GridChanged, this, [this] { SetChanged(true); });
  connect(coLTBLen, &QComboBox::editTextChanged, this, [this] { SetChanged(true); });
  // toggled also fires when LoadGather sets the box; SetChanged ignores that call because
  // fGathering is set then.
  connect(cbLTBHeld, &QCheckBox::toggled, this, [this](bool Held) {
    coLTBLen->setEnabled(!Held);
    SetChanged(true);
  });
  return page;
}

// Builds the second tab: notes, grades, duration, service class, size and options. It relies on
// given_ having been made by MakeLoadsPage.
QWidget* TJxPostEditDlg::MakeSectionPage() {
  auto* page = new QWidget(this);
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(new QLabel("Notes", page));
  Memo1 = new QPlainTextEdit(page);
  Memo1->setObjectName("Memo1");
  lay->addWidget(Memo1, 1);
  // The title is fetched through a lambda because FetchRecords changes the window title with the
  // item number.
  lay->addLayout(MakeNoteControls(page, Memo1, 1, [this] { return S(windowTitle()) + " notes"; }));
  if (auto* full = page->findChild<QToolButton*>("sbFullEdit")) full->setToolTip("Large window editor");
  // A double click in the notes opens them in the large window editor too.
  Memo1->viewport()->installEventFilter(this);

  auto* mid = new QHBoxLayout;
  lay->addLayout(mid);
  auto* gradeLay = new QVBoxLayout;
  mid->addLayout(gradeLay);
  gradeLay->addWidget(new QLabel("Timber grade", page));
  lbTimSpecies = new QListWidget(page);
  lbTimSpecies->setObjectName("lbTimSpecies");
  platform::TStringList grades;
  TimberGrades().ListTo(grades);
  // The grades are listed in table order because the row number itself is the grade number that
  // LoadGather and LoadScatter exchange with the record.
  for (const std::string& g : grades.Lines()) lbTimSpecies->addItem(Q(g));
  gradeLay->addWidget(lbTimSpecies);
  gradeLay->addWidget(new QLabel("Sole plate and head binder grade", page));
  coPlateGrade = new QComboBox(page);
  coPlateGrade->setObjectName("coPlateGrade");
  coPlateGrade->setToolTip("The grade the ends of the post bear on (EN 1995-1-1 6.1.5)");
  // This extra entry takes index 0, so the grade at table position k stands at index k + 1. It is
  // stored as an empty grade name.
  coPlateGrade->addItem("Weakest in the table");
  for (const std::string& g : grades.Lines()) coPlateGrade->addItem(Q(g));
  gradeLay->addWidget(coPlateGrade);

  auto* radios = new QVBoxLayout;
  mid->addLayout(radios);
  auto group = [&](const char* Name, const char* Title, std::initializer_list<const char*> Texts,
                   QButtonGroup*& G) {
    auto* box = new QGroupBox(Title, page);
    box->setObjectName(Name);
    auto* bl = new QVBoxLayout(box);
    G = new QButtonGroup(this);
    // The button ids count from 0 in the order of the texts and are cast straight to TTimLoadDur
    // and TTimServClass. Reordering the texts without the enums would store the wrong choice.
    int k = 0;
    for (const char* t : Texts) {
      auto* r = new QRadioButton(t, box);
      bl->addWidget(r);
      G->addButton(r, k++);
    }
    radios->addWidget(box);
  };
  group("rgDuration", "Duration",
        {"Permanent (self weight)", "Long term (storage/water tanks)", "Medium term (imposed floor loading)",
         "Short term (snow/maintenance access)", "Instantaneous (wind/impact)"},
        rgDuration);
  group("rgServiceClass", "Service class", {"1 (dry, heated)", "2 (dry, unheated)", "3 (exposed)"},
        rgServiceClass);

  auto* size = new QHBoxLayout;
  lay->addLayout(size);
  cbLoadSharing = new QCheckBox("Load sharing", page);
  cbLoadSharing->setObjectName("cbLoadSharing");
  size->addWidget(cbLoadSharing);
  size->addWidget(new QLabel("Overall width x", page));
  coWidth = EditCombo(page, "coWidth", {"38", "47", "50", "75", "97", "100", "147", "150", "194", "200"}, 7);
  size->addWidget(coWidth);
  size->addWidget(new QLabel("Depth (mm):", page));
  coDepth = EditCombo(page, "coDepth",
                      {"63", "72", "75", "89", "97", "100", "122", "125", "147", "150", "194", "200"}, 7);
  size->addWidget(coDepth);

  auto* opts = new QHBoxLayout;
  lay->addLayout(opts);
  opts->addWidget(new QLabel("Flag values >", page));
  enPostFlag = new QSpinBox(page);
  enPostFlag->setObjectName("enPostFlag");
  enPostFlag->setRange(0, 99);
  enPostFlag->setToolTip("Highlight values that exceed this percentage of permissible");
  opts->addWidget(enPostFlag);
  opts->addWidget(new QLabel("%", page));
  cbDetails = new QCheckBox("Show details", page);
  cbDetails->setObjectName("cbDetails");
  opts->addWidget(cbDetails);
  opts->addStretch();

  // One slot serves the signals below whatever their arguments. The radio buttons and check boxes
  // report user clicks alone, but the text, index and value signals also fire when LoadGather sets
  // the widgets, and fGathering silences those.
  auto changed = [this] { SetChanged(true); };
  connect(Memo1, &QPlainTextEdit::textChanged, this, changed);
  connect(lbTimSpecies, &QListWidget::currentRowChanged, this, changed);
  connect(coPlateGrade, &QComboBox::currentIndexChanged, this, changed);
  connect(rgDuration, &QButtonGroup::idClicked, this, changed);
  connect(rgServiceClass, &QButtonGroup::idClicked, this, changed);
  // A service class kept from the file stays until one is chosen.
  for (QAbstractButton* b : rgServiceClass->buttons()) given_->Watch(b, "ServiceClass");
  for (QAbstractButton* b : rgDuration->buttons()) given_->Watch(b, "LoadDur");
  connect(cbLoadSharing, &QCheckBox::clicked, this, changed);
  connect(cbDetails, &QCheckBox::clicked, this, changed);
  connect(coWidth, &QComboBox::editTextChanged, this, changed);
  connect(coDepth, &QComboBox::editTextChanged, this, changed);
  connect(enPostFlag, &QSpinBox::valueChanged, this, changed);
  return page;
}

// Calls made while LoadGather fills the widgets are dropped; otherwise a freshly opened post would
// already count as edited.
void TJxPostEditDlg::SetChanged(bool V) {
  if (fGathering) return;
  fChanged = V;
  UpdateButtons();
}

void TJxPostEditDlg::UpdateButtons() {
  btApply->setEnabled(fChanged);
  btUndo->setEnabled(fChanged);
}

// Moves the editor to another post. Pending edits of the old one are offered for storing first,
// then the new post's records are fetched and shown; if either record is missing, the editor warns
// and closes.
void TJxPostEditDlg::SetItemId(int Value) {
  // An open cell is ended; the keys typed next go to the first field.
  if (isVisible()) {
    if (edLocation->isVisible())
      edLocation->setFocus();
    else
      setFocus();
  }
  // Opening the same post again stops here, so edits not yet applied stay in the widgets.
  if (Value == fItemId) return;
  // This must come before fItemId and fItem move on, because LoadScatter writes to the post that
  // fItem is bound to.
  if (fChanged && fItemId > 0 &&
      ConfirmDlg("Item " + std::to_string(fItemId) + " has changed: commit changes?",
                 platform::Buttons(platform::mbYes) | platform::Buttons(platform::mbNo)) == platform::mrYes &&
      EditsValid())
    StoreItemEdits(fItemId, [this] { return LoadScatter(); });
  fItemId = Value;
  fItem.Bind(Value);
  // Cleared before the records are fetched, so that a close caused by a missing record asks
  // nothing about changes.
  fChanged = false;
  FetchRecords();
  if (!Loads) {
    WarningDlg("Cannot find post loads [" + std::to_string(Value) + "]");
    // The close is queued because OpenPostEditor still calls show and raise after this returns;
    // closing at once would delete the dialog under it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  if (!Data) {
    WarningDlg("Cannot find post data [" + std::to_string(Value) + "]");
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  LoadGather();
}

// Fills the widgets from the two records and leaves the editor unchanged in state, with Apply and
// Undo disabled. It does nothing while either record is missing.
void TJxPostEditDlg::LoadGather() {
  if (!Loads || !Data) return;
  fGathering = true;
  // given_ is silenced along with fGathering, so that values set here are not taken for sizes
  // given by the user.
  given_->SetQuiet(true);
  try {
    edLocation->setText(Q(Loads->Location()));
    edLength->setValue(Loads->Lengthm());
    coWidth->setEditText(Q(Data->TimbXP()));
    coDepth->setEditText(Q(Data->TimdXP()));
    coEffLmajor->setEditText(Q(Loads->EffLenXPMajor()));
    coEffLminor->setEditText(Q(Loads->EffLenXPMinor()));
    cbLTBHeld->setChecked(Data->TimLTBHeld());
    // toggled fires just when the tick changes, so the enabled state is set here too for a post
    // whose tick equals the last one's.
    coLTBLen->setEnabled(!Data->TimLTBHeld());
    // A blank lateral buckling length is shown as the default text, and the next LoadScatter
    // stores that text.
    coLTBLen->setEditText(Q(Trim(Data->TimLTBLenXP()).empty() ? DefaultEffLenText() : Data->TimLTBLenXP()));
    Grid->GridFromLoads(*Loads);
    cbLoadSharing->setChecked(Data->TimLoadSharing());
    if (auto* b = rgDuration->button(static_cast<int>(Data->TimLLDur()))) b->setChecked(true);
    // A grade the table lacks shows no selection until one is chosen.
    const int g = Data->TimGradeNo();
    // The row is the grade number. With 12 grades, number 11 selects the last row, while 12 or -1
    // selects none.
    lbTimSpecies->setCurrentRow(g >= 0 && g < lbTimSpecies->count() ? g : -1);
    // A plate grade the table lacks shows none until one is chosen.
    const std::string plate = Trim(Data->TimPlateGrade());
    const int at = plate.empty() ? 0 : TimberGrades().ListPos(plate);
    // An empty name shows entry 0, a grade at table position 4 shows entry 5, and a name not found
    // shows no entry.
    coPlateGrade->setCurrentIndex(plate.empty() ? 0 : at >= 0 ? at + 1 : -1);
    enPostFlag->setValue(Data->FlagIf());
    if (auto* b = rgServiceClass->button(static_cast<int>(Data->TimWet()))) b->setChecked(true);
    QStringList notes;
    for (const std::string& l : Data->Notes.Lines()) notes << Q(l);
    Memo1->setPlainText(notes.join('\n'));
    cbDetails->setChecked(Data->ShowDetails());
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Post edit LoadGather error: ") + e.what());
  }
  // These resets stand after the catch, so a failed fill cannot leave the editor deaf to later
  // edits.
  fGathering = false;
  given_->SetQuiet(false);
  given_->Reset();
  Grid->ClearChanged();
  fChanged = false;
  UpdateButtons();
}

// Asks the main form for the load list and design data of fItemId and renews the title and the
// grid's item number with them. Either pointer is null when there is no such record.
void TJxPostEditDlg::FetchRecords() {
  setWindowTitle(Q("ITEM " + std::to_string(fItemId) + " TIMBER POST/STUD"));
  Grid->SetItemId(fItemId);
  Loads = ParamToRef<TColLoadList>(
      SendToMainForm(WM_APP_GETCOLUMNLOADS, static_cast<platform::WPARAM>(fItemId), 0));
  // The cast gives null for the data of another kind of column, which SetItemId then reports as
  // missing post data.
  Data = dynamic_cast<TTimPostData*>(
      ParamToRef<TBaseColData>(SendToMainForm(WM_APP_GETCOLDATA, static_cast<platform::WPARAM>(fItemId), 0)));
}

// Looks the bound post up again and takes over its present number and records. When it is gone,
// both pointers are cleared so that no old record is used.
bool TJxPostEditDlg::FindPost() {
  if (!fItem.Find()) {
    Loads = nullptr;
    Data = nullptr;
    return false;
  }
  fItemId = fItem.Id();
  FetchRecords();
  return Loads && Data;
}

// Returns true while the editor can stay open, which includes having no post bound yet. When the
// post is gone it closes the editor and returns false.
bool TJxPostEditDlg::Follow() {
  if (fItemId <= 0 || FindPost()) return true;
  // The post went: its edits have nowhere to go, and neither has the editor.
  fChanged = false;
  // fChanged is already false here, so closeEvent does not ask about changes.
  close();
  return false;
}

void TJxPostEditDlg::FollowItem() { Follow(); }

// Writes the widgets into the records. It returns false, with nothing written, when the post can
// no longer be found; the callers learn from this that there was nothing to store to.
bool TJxPostEditDlg::LoadScatter() {
  // A Cut or Move since the editor opened may have renumbered or freed the post.
  if (!FindPost()) {
    // With no post bound there is nothing to report, so the message is skipped.
    if (fItemId > 0) ShowErrorBox("Error", "The post being edited is no longer in the project");
    fChanged = false;
    return false;
  }
  try {
    Loads->SetLocation(S(edLocation->text()));
    Loads->SetLengthm(static_cast<float>(edLength->value()));
    // A length the file gave that could not be taken stays until its box is
    // edited: the box shows a stand-in, never the user's value.
    given_->ForgetIn(Data->UnreadInputs);
    Data->SetTimbXP(S(coWidth->currentText()));
    Data->SetTimdXP(S(coDepth->currentText()));
    const std::string major = Trim(S(coEffLmajor->currentText())),
                      minor = Trim(S(coEffLminor->currentText()));
    // An empty box stands for the full length: it is stored as "1.0L", and Apply then shows that
    // text when it gathers again.
    Loads->SetEffLenXPMajor(major.empty() ? "1.0L" : major);
    Loads->SetEffLenXPMinor(minor.empty() ? "1.0L" : minor);
    Data->SetTimLTBHeld(cbLTBHeld->isChecked());
    Data->SetTimLTBLenXP(Trim(S(coLTBLen->currentText())));
    Grid->GridToLoads(*Loads);
    // checkedId is -1 when no button is checked, and the stored class then stays as it is. The
    // duration below follows the same rule.
    if (rgServiceClass->checkedId() >= 0)
      Data->SetTimWet(static_cast<TTimServClass>(rgServiceClass->checkedId()));
    Data->SetTimLoadSharing(cbLoadSharing->isChecked());
    if (rgDuration->checkedId() >= 0) Data->SetTimLLDur(static_cast<TTimLoadDur>(rgDuration->checkedId()));
    // No selection keeps the grade read from the file.
    if (lbTimSpecies->currentRow() >= 0) Data->SetTimGradeNo(lbTimSpecies->currentRow());
    // Index 0 is stored as an empty name, which LoadGather reads as the weakest grade. Index -1
    // passes neither test, so a name the table lacks is kept.
    if (coPlateGrade->currentIndex() == 0) Data->SetTimPlateGrade("");
    if (coPlateGrade->currentIndex() > 0) Data->SetTimPlateGrade(S(coPlateGrade->currentText()));
    Data->SetFlagIf(enPostFlag->value());
    Data->Notes.Clear();
    const QString memo = Memo1->toPlainText();
    // Splitting an empty text gives one empty line, so without this test empty notes would be
    // stored as a blank line.
    if (!memo.isEmpty())
      for (const QString& l : memo.split('\n')) Data->Notes.Add(S(l));
    Data->SetShowDetails(cbDetails->isChecked());
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Post edit LoadScatter error: ") + e.what());
  }
  Grid->ClearChanged();
  fChanged = false;
  UpdateButtons();
  return true;
}

// Checks the typed texts in turn: effective lengths, lateral buckling length, width and depth. The
// first problem found is passed to the grid, which adds its own check and shows the message. True
// means the edits can be stored.
bool TJxPostEditDlg::EditsValid() {
  std::string problem = EffLenTextsProblem(S(coEffLmajor->currentText()), S(coEffLminor->currentText()),
                                           static_cast<float>(edLength->value()));
  // A held compression edge is said by its box, never by a length of 0; a
  // post not yet given its length (a new one) is refused by its sheet.
  if (const std::string ltb = Trim(S(coLTBLen->currentText())); problem.empty() && !cbLTBHeld->isChecked()) {
    double mm = 0;
    // The zero test below applies only to a post with a length: at 3 m a typed "0" is refused, but
    // at length 0 even "0.7L" would come to 0.
    const float len = static_cast<float>(edLength->value());
    if (const std::string p = EffLenTextProblem(ltb, len); !p.empty())
      problem = "Lateral buckling length \"" + ltb + "\" " + p;
    else if (len > 0 && EffLenTextValue(ltb, len, mm) && !(mm > 0))
      problem = "Lateral buckling length \"" + ltb +
                "\" is 0: a compression edge held along its length is "
                "said with \"Compression edge held\"";
  }
  // A size typed with a unit is read in it; one in no unit of length is refused.
  for (const auto& [box, what] : {std::pair{coWidth, "Width"}, std::pair{coDepth, "Depth"}}) {
    const std::string text = Trim(S(box->currentText()));
    // The first problem stands, and an empty size box is passed over here.
    if (!problem.empty() || text.empty()) continue;
    if (const std::string p = PostSizeTextProblem(text); !p.empty())
      problem = std::string(what) + " \"" + text + "\" " + p;
  }
  return !Grid->RefusesEdits(problem);
}

// Stores the edits and keeps the editor open. LoadGather then reads the records back, so the boxes
// show what was really stored and the editor counts as unchanged.
void TJxPostEditDlg::Apply() {
  if (!EditsValid()) return;
  if (!ApplyItemEdits(this, fItemId, [this] { return LoadScatter(); })) return;
  LoadGather();
  PostToMainForm(WM_APP_PROJECTCHANGED);
  raise();
}

// Tests one effective length box, warning and returning the focus to it when the text is bad. The
// text is tried as a sum with the length put in for L: "0.85l" at 3.00 becomes "0.85L" and then
// "0.85x3.00".
bool TJxPostEditDlg::CheckEffLength(QComboBox* Box) {
  std::string t = S(Box->currentText());
  for (char& c : t)
    if (c == 'l') c = 'L';
  const std::string len = Trim(S(edLength->text()));
  if (!len.empty()) t = ReplaceAll("L", "x" + len, t);
  const std::string typed = Trim(S(Box->currentText()));
  // The text must pass both as an expression and, unless empty, as an effective length for the
  // present post length.
  if (ExpressionSyntaxFlags(t) != 0 ||
      (!typed.empty() && !EffLenTextProblem(typed, static_cast<float>(edLength->value())).empty())) {
    WarningDlg("Invalid effective length entered");
    Box->setFocus();
    return false;
  }
  return true;
}

bool TJxPostEditDlg::eventFilter(QObject* Watched, QEvent* E) {
  if (E->type() == QEvent::MouseButtonDblClick && Watched == Memo1->viewport()) {
    if (auto* editor = Memo1->parentWidget()->findChild<QToolButton*>("sbFullEdit");
        editor && editor->isEnabled())
      editor->click();
    // Returning true ends the double click here, so the notes box does not also select a word.
    return true;
  }
  if (E->type() == QEvent::FocusOut)
    for (QComboBox* c : {coEffLmajor, coEffLminor})
      if (Watched == c->lineEdit()) CheckEffLength(c);
  return QDialog::eventFilter(Watched, E);
}

// Yes stores the edits and closes, No closes without them, and another answer keeps the editor
// open. The window's place is kept only once the close goes ahead.
void TJxPostEditDlg::closeEvent(QCloseEvent* E) {
  if (fChanged) {
    const int r = ConfirmChanges(this, S(windowTitle()), "Post/stud design data has changed");
    // This is tested before storing, because the event can still be ignored here.
    if (r == platform::mrYes && !EditsValid()) {
      // Edits that cannot be stored keep the editor open, to be corrected.
      E->ignore();
      return;
    }
    if (r == platform::mrYes) {
      StoreItemEdits(fItemId, [this] { return LoadScatter(); });
    } else if (r != platform::mrNo) {
      // The close was cancelled: the event must be ignored, or Qt would go on to hide and delete
      // the dialog.
      E->ignore();
      SendToMainForm(WM_APP_BRINGTOFRONT);
      return;
    }
  }
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgPostEditTop, kept.Top);
  SetSettingInt(cfgPostEditLeft, kept.Left);
  SetSettingInt(cfgPostEditHeight, height());
  // Posted, not sent, so the main form handles it after this close event has returned.
  PostToMainForm(WM_APP_EDITORCLOSED);
  E->accept();
}

// Shows the editor for a post. Other kinds of editor are settled first, and if one of them stays
// open nothing happens. The post editor is not in that list because it is reused: SetItemId asks
// about its pending edits.
void OpenPostEditor(int ItemId) {
  if (!SettleOpenEditor({WM_APP_FINDBEAMEDITOR, WM_APP_FINDSTEELCHECK, WM_APP_FINDSTANCHEDITOR,
                         WM_APP_FINDTEXTEDITOR, WM_APP_FINDCONNEDITOR, WM_APP_FINDEPSPLICEEDITOR,
                         WM_APP_FINDFPSPLICEEDITOR}))
    return;
  SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(ItemId), 0);
  TJxPostEditDlg* ed = TheEditor().data();
  // With no dialog of its own on record, the main form is asked for one; an answer of another
  // class casts to null and a new dialog is made.
  if (!ed) ed = qobject_cast<TJxPostEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDPOSTEDITOR)));
  if (!ed) {
    ed = new TJxPostEditDlg;
    // The dialog has no parent to delete it, so it deletes itself on closing.
    ed->setAttribute(Qt::WA_DeleteOnClose);
    TheEditor() = ed;
  }
  // The post is bound before show, so a new dialog appears already filled.
  ed->SetItemId(ItemId);
  ed->show();
  ed->raise();
}

// Gives the post type its way to open the editor, so that it need not know the dialog class.
void RegisterPostEditor() {
  TJxTimberPost::OpenEditor = [](int ItemId) { OpenPostEditor(ItemId); };
}

// Deletes an open dialog directly, which runs no closeEvent: nothing is asked and its place is not
// kept. The hook is cleared after that.
void UnregisterPostEditor() {
  if (TJxPostEditDlg* ed = TheEditor().data()) delete ed;
  TJxTimberPost::OpenEditor = nullptr;
}
