/*
 * Builds three small modal dialogs and the functions that run them: one asks for the user's
 * initials and status, one edits the eight names of printed copies, one edits a list of twenty
 * titled documents. Each function makes its dialog on the stack, runs it and takes the result from
 * the dialog's public controls or leaves the storing to its accept. Copy names and documents are
 * written back on OK alone, while AskInitials takes the fields as they stand however its dialog
 * closed.
 */
#include "core/ui/small_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/ui/control_helpers.h"
#include "core/ui/message_dialogs.h"
#include "platform/errors.h"

using namespace boxui;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

// ---------------------------------------------------------------- initials

TInitialDlg::TInitialDlg(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TInitialDlg");
  setWindowTitle("USER INITIALS");
  auto* lay = new QVBoxLayout(this);
  auto* group = new QGroupBox("I am ...", this);
  group->setObjectName("rgStatus");
  auto* gl = new QVBoxLayout(group);
  rgStatus = new QButtonGroup(this);
  const char* items[] = {"1. the only user of this program", "2. the usual user of this program",
                         "3. one of a number of users"};
  for (int i = 0; i < 3; ++i) {
    // The ids 0 to 2 are the status values themselves: AskInitials picks a button by Status and
    // reads checkedId back into it.
    auto* r = new QRadioButton(items[i], group);
    r->setObjectName(QString("rbStatus%1").arg(i));
    rgStatus->addButton(r, i);
    gl->addWidget(r);
  }
  lay->addWidget(group);
  edInitials = new QLineEdit(this);
  edInitials->setObjectName("edInitials");
  edInitials->setAlignment(Qt::AlignCenter);
  edInitials->setMaxLength(4);
  edInitials->setPlaceholderText("Initials");
  lay->addWidget(edInitials);
  // textEdited is sent for typing but not for setText, so putting the filtered text back does not
  // call this handler again. The cursor then stands at the end, wherever the letter was typed.
  connect(edInitials, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString f = Q(FilterInitials(S(t)));
    if (f != t) edInitials->setText(f);
    edInitials->setCursorPosition(static_cast<int>(f.size()));
  });
  TDialogButtons b = MakeDialogButtons(this, 100065);
  btOK = b.OK;
  // TryOK has to be the one slot on OK: a connection straight to accept would close the dialog
  // with empty initials.
  disconnect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btOK, &QPushButton::clicked, this, [this] { TryOK(); });
  b.Cancel->hide();
  lay->addLayout(b.Row);
  SetDefFont(this);
}

void TInitialDlg::TryOK() {
  if (edInitials->text().isEmpty()) {
    WarningDlg("You must enter your initials");
    edInitials->setFocus();
    return;
  }
  accept();
}

// Enter accepts here without the warning TryOK gives: with empty initials it is swallowed and the
// dialog stays open. Other keys, Esc among them, go on to QDialog.
void TInitialDlg::keyPressEvent(QKeyEvent* Event) {
  const int k = Event->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    if (!edInitials->text().isEmpty()) accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

namespace {
// The status keys 1 to 3 choose the status and are not typed.
class TStatusKeys : public QObject {
public:
  TStatusKeys(TInitialDlg* Dlg) : QObject(Dlg), dlg_(Dlg) {}
  // Sees the keys of the initials field before the field does; true eats the key. Qt's digit key
  // codes are consecutive, so key 2 gives 1, the id of the second status button. Enter is answered
  // as in the dialog's keyPressEvent, with empty initials keeping the dialog open.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_3) {
      dlg_->rgStatus->button(k - Qt::Key_1)->setChecked(true);
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (!dlg_->edInitials->text().isEmpty()) dlg_->accept();
      return true;
    }
    return false;
  }

private:
  TInitialDlg* dlg_;
};
}  // namespace

void AskInitials(std::string& Initials, int& Status) {
  // Folds any number into 0 to 2, so that button(Status) exists: 4 becomes 1, and -1 becomes (-1 +
  // 3) % 3 = 2. A plain % 3 would leave -1 negative.
  Status = ((Status % 3) + 3) % 3;
  TInitialDlg dlg;
  dlg.edInitials->installEventFilter(new TStatusKeys(&dlg));
  dlg.rgStatus->button(Status)->setChecked(true);
  dlg.edInitials->setText(Q(OfferedInitials(Initials)));
  PrepareDialog(&dlg);
  // The keyboard in the initials, which are what the dialog is for.
  dlg.edInitials->setFocus();
  dlg.edInitials->selectAll();
  dlg.exec();
  Initials = S(dlg.edInitials->text());
  Status = dlg.rgStatus->checkedId();
  if (Initials == "ZZZ") throw platform::Exception("Invalid initials");
}

// ---------------------------------------------------------------- copy allocations

TAllocDlg::TAllocDlg(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TAllocDlg");
  setWindowTitle("Copy Allocations");
  auto* lay = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The eight settings must have consecutive keys: box i reads cfgCopyAllocation1 + i, and
  // EditCopyAllocations writes by the same sum. The & in the label makes Alt with the digit 1 to 8
  // jump to its box.
  for (int i = 0; i < 8; ++i) {
    Edits[i] = new QLineEdit(this);
    Edits[i]->setObjectName(QString("edAlloc%1").arg(i + 1));
    Edits[i]->setMaxLength(20);
    Edits[i]->setMinimumWidth(220);
    Edits[i]->setText(Q(GetSettingStr(cfgCopyAllocation1 + i)));
    form->addRow(QString("&%1:").arg(i + 1), Edits[i]);
  }
  lay->addLayout(form);
  TDialogButtons b = MakeDialogButtons(this, 0);
  b.Help->setText("&Help");
  lay->addLayout(b.Row);
}

int EditCopyAllocations() {
  TAllocDlg dlg;
  PrepareDialog(&dlg);
  const int r = dlg.exec();
  if (r == QDialog::Accepted)
    for (int i = 0; i < 8; ++i) SetSettingStr(cfgCopyAllocation1 + i, S(dlg.Edits[i]->text()));
  return r == QDialog::Accepted ? platform::mrOk : platform::mrCancel;
}

// ---------------------------------------------------------------- user documents

TWebDocDlg::TWebDocDlg(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TWebDocDlg");
  setWindowTitle("User Documents");
  setMinimumSize(550, 225);
  setMaximumSize(900, 600);
  auto* lay = new QVBoxLayout(this);
  // Row 0 serves as the heading and rows 1 to 20 hold documents; Qt's own headers are hidden.
  Grid = new QTableWidget(21, 3, this);
  Grid->setObjectName("Grid");
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->hide();
  Grid->setColumnWidth(0, 30);
  Grid->setColumnWidth(1, 200);
  Grid->setColumnWidth(2, 341);
  Grid->verticalHeader()->setSectionsMovable(true);
  lay->addWidget(Grid);
  auto* row = new QHBoxLayout;
  btBrowse = new QPushButton("Browse", this);
  btBrowse->setObjectName("btBrowse");
  btPasteURL = new QPushButton("Paste URL", this);
  btPasteURL->setObjectName("btPasteURL");
  btUndo = new QPushButton("Undo changes", this);
  btUndo->setObjectName("btUndo");
  for (QPushButton* b : {btBrowse, btPasteURL, btUndo}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  lay->addLayout(row);
  TDialogButtons b = MakeDialogButtons(this, 100068);
  lay->addLayout(b.Row);
  StyleGridBands(Grid);
  FillGrid();
  connect(Grid, &QTableWidget::itemChanged, this, [this] {
    if (!filling_) Changed = true;
  });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  connect(btBrowse, &QPushButton::clicked, this, [this] {
    const int r = std::max(1, Grid->currentRow());
    QTableWidgetItem* it = Grid->item(r, 2);
    const std::string f = OpenFileDlg("Find Document File", "", it ? S(it->text()) : "", "pdf",
                                      "All files,*.*,PDF files,*.pdf,HTML files,*.htm;*.html", true, false);
    if (f.empty()) return;
    Grid->setItem(r, 2, new QTableWidgetItem(Q(f)));
    Grid->setCurrentCell(r, 1);
  });
  connect(btPasteURL, &QPushButton::clicked, this, [this] {
    const int r = std::max(1, Grid->currentRow());
    Grid->setItem(r, 2, new QTableWidgetItem(QApplication::clipboard()->text()));
    Grid->setCurrentCell(r, 1);
  });
  connect(btUndo, &QPushButton::clicked, this, [this] {
    FillGrid();
    Changed = false;
  });
  clipTimer_ = new QTimer(this);
  // The clipboard can change in another program without any signal from the grid, so the buttons
  // are checked by the clock: first after 100 ms, then once a second.
  connect(clipTimer_, &QTimer::timeout, this, [this] {
    clipTimer_->setInterval(1000);
    UpdateButtons();
  });
  clipTimer_->start(100);
  UpdateButtons();
  resize(620, 420);
}

// Shows UserDocuments[r - 1] in row r, so the list must hold at least 20 entries. filling_ is set
// throughout, numbering included, so that loading does not count as a change. setItem frees the
// item it replaces, which lets Undo simply call this again.
void TWebDocDlg::FillGrid() {
  filling_ = true;
  const char* head[] = {"#", "Title", "URL or File"};
  for (int c = 0; c < 3; ++c) {
    auto* it = new QTableWidgetItem(head[c]);
    QFont f = it->font();
    f.setBold(true);
    it->setFont(f);
    it->setFlags(Qt::ItemIsEnabled);
    Grid->setItem(0, c, it);
  }
  for (int r = 1; r <= 20; ++r) {
    const TUserDocument& d = UserDocuments[static_cast<std::size_t>(r - 1)];
    auto* n = new QTableWidgetItem;
    n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setFlags(Qt::ItemIsEnabled);
    Grid->setItem(r, 0, n);
    Grid->setItem(r, 1, new QTableWidgetItem(Q(d.Title)));
    Grid->setItem(r, 2, new QTableWidgetItem(Q(d.File)));
  }
  NumberGridRows(Grid);
  filling_ = false;
}

void TWebDocDlg::UpdateButtons() {
  const bool inFile = Grid->currentColumn() == 2;
  btBrowse->setEnabled(inFile);
  btPasteURL->setEnabled(inFile && QApplication::clipboard()->text().startsWith("http"));
}

// Runs for Cancel, Esc and the window's close button. Anything but Yes keeps the dialog open with
// the edits in it.
void TWebDocDlg::reject() {
  if (Changed && ConfirmDlg("Lose changes") != platform::mrYes) return;
  QDialog::reject();
}

void TWebDocDlg::accept() {
  // Rows in the order they stand on screen (they may have been dragged).
  std::vector<TUserDocument> rows;
  for (int v = 1; v < Grid->rowCount(); ++v) {
    // Goes from the place on screen to the row's own index: if row 5 was dragged to the second
    // place, v = 1 gives r = 5 and its document comes first in rows.
    const int r = Grid->verticalHeader()->logicalIndex(v);
    if (r == 0) continue;
    auto text = [this, r](int c) { return Grid->item(r, c) ? S(Grid->item(r, c)->text()) : std::string(); };
    rows.push_back({text(1), text(2)});
  }
  UserDocuments = CompactUserDocuments(rows);
  QDialog::accept();
}

int ShowUserDocuments() {
  TWebDocDlg dlg;
  PrepareDialog(&dlg);
  return dlg.exec() == QDialog::Accepted ? platform::mrOk : platform::mrCancel;
}
