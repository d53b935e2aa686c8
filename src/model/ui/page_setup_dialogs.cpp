/*
 * Lets the user set the margins of A4 sheets and merge several PDF files into one. The margins
 * dialog starts from the configured margins, and each change of a spin box redraws the sheet
 * picture; only ShowPageMargins stores the result, after OK. In the merge dialog the list widget
 * itself holds the paths in page order: adding, removing and moving work on its rows, and Merge
 * reads them back when it runs. NaturalLess sorts each batch of chosen files before it joins the
 * list.
 */
#include "model/ui/page_setup_dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "core/config.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "model/pdf_merge.h"
#include "platform/folders.h"
#include "platform/user_interaction.h"

namespace {

// Paths and captions cross between std::string and QString as UTF-8 in both directions, so a name
// with accents comes back from a widget as the same bytes that went in.
QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }
std::string S(const QString& T) { return T.toUtf8().toStdString(); }

// Push buttons in a QDialog are auto-default unless told otherwise, and would then take the Enter
// key when focused. With that off, Enter goes to the one button the dialog marks with setDefault.
// The object name lets the button be found by name.
QPushButton* Button(const QString& Caption, const char* Name, QWidget* Parent) {
  auto* b = new QPushButton(Caption, Parent);
  b->setObjectName(Name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Walks both names at once: where both stand at a digit, whole runs of digits are compared,
// otherwise single bytes without regard to case. Identical names give false both ways, as
// std::stable_sort requires of its ordering.
bool NaturalLess(const std::string& A, const std::string& B) {
  // The cast matters: isdigit and tolower are undefined for negative values, which a plain char
  // holding a UTF-8 byte may have.
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    if (digit(A[i]) && digit(B[j])) {
      std::size_t ie = i, je = j;
      while (ie < A.size() && digit(A[ie])) ++ie;
      while (je < B.size() && digit(B[je])) ++je;
      // Compare the runs by value: leading zeros aside, the longer is larger.
      std::size_t a = i, b = j;
      while (a + 1 < ie && A[a] == '0') ++a;
      while (b + 1 < je && B[b] == '0') ++b;
      // Runs are compared as text and never converted, so a run of any length cannot overflow.
      // "007" against "12" leaves "7", one digit against two, so it is smaller. The last digit is
      // never stripped, so "000" counts as "0".
      if (ie - a != je - b) return ie - a < je - b;
      const int c = A.compare(a, ie - a, B, b, je - b);
      if (c != 0) return c < 0;
      // Equal values move past the whole runs, leading zeros included, so i and j may differ from
      // here on: "02x" and "2x" go on at 2 and 1.
      i = ie, j = je;
      continue;
    }
    const int ca = std::tolower(static_cast<unsigned char>(A[i]));
    const int cb = std::tolower(static_cast<unsigned char>(B[j]));
    if (ca != cb) return ca < cb;
    ++i, ++j;
  }
  // At least one name is used up here, so the one with nothing left goes first: "Item" before
  // "Item 2".
  if ((A.size() - i) != (B.size() - j)) return A.size() - i < B.size() - j;
  // What is left differs only in case or leading zeros, such as "Item 02" and "Item 2". Plain byte
  // order settles it, so two different names never count as equal.
  return A < B;
}

// ---------------------------------------------------------------- margins

TMarginsPicture::TMarginsPicture(QWidget* Parent) : QWidget(Parent) {
  setObjectName("Picture");
  setMinimumSize(120, 170);
}

void TMarginsPicture::SetMargins(const TPageMargins& M) {
  margins_ = M;
  update();
}

// Everything is worked out afresh from the widget's present size, so a resize needs no other
// handling.
void TMarginsPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The sheet, 210 x 297 mm, as large as fits.
  const double scale = std::min((width() - 4) / 210.0, (height() - 4) / 297.0);
  // The 2 pixels on each side keep the outline inside the widget. At the size hint of 150 x 212
  // the scale is the smaller of 146/210 and 208/297, about 0.695, so the sheet is 146 pixels wide
  // and about 206 high.
  const QRectF sheet(2, 2, 210 * scale, 297 * scale);
  p.fillRect(sheet, Qt::white);
  p.setPen(Qt::black);
  p.drawRect(sheet);
  // Margins are in millimetres and share the sheet's scale: at 0.695 a left margin of 20 moves the
  // text area in by about 14 pixels.
  const QRectF text(sheet.left() + margins_.Left * scale, sheet.top() + margins_.Top * scale,
                    (210 - margins_.Left - margins_.Right) * scale,
                    (297 - margins_.Top - margins_.Bottom) * scale);
  p.fillRect(text, QColor(230, 238, 248));
  p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  p.drawRect(text);
}

TPageMarginsDlg::TPageMarginsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PageMarginsDlg");
  setWindowTitle("Page Margins");
  setProperty("HelpContext", 100062);
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left);
  auto* form = new QFormLayout;
  left->addLayout(form);
  auto spin = [this, form](const char* Name, const QString& Caption) {
    auto* s = new QSpinBox(this);
    s->setObjectName(Name);
    s->setRange(0, kMaxPageMargin);
    s->setSuffix(" mm");
    form->addRow(Caption, s);
    // The handler reads all four boxes and the picture, so none of them may change value before
    // all exist. Setting the range of a fresh box leaves it at 0, and the connection is made after
    // that.
    connect(s, &QSpinBox::valueChanged, this, [this] { Picture->SetMargins(Margins()); });
    return s;
  };
  Picture = new TMarginsPicture(this);
  seLeft = spin("seLeft", "&Left:");
  seTop = spin("seTop", "&Top:");
  seRight = spin("seRight", "&Right:");
  seBottom = spin("seBottom", "&Bottom:");
  auto* note = new QLabel(
      "Printed and PDF sheets of A4.\nA printer that cannot print so near the edge\nkeeps "
      "its own least margins.",
      this);
  left->addWidget(note);
  left->addStretch(1);
  auto* buttons = new QHBoxLayout;
  btDefaults = Button("&Defaults", "btDefaults", this);
  btOK = Button("OK", "btOK", this);
  btOK->setDefault(true);
  btCancel = Button("Cancel", "btCancel", this);
  buttons->addWidget(btDefaults);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  left->addLayout(buttons);
  top->addWidget(Picture, 1);
  // Only refills the boxes; the stored margins stay as they are until OK.
  connect(btDefaults, &QPushButton::clicked, this, [this] { SetMargins(TPageMargins{}); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Has to come after all four boxes and the picture are made, as it writes to each of them.
  SetMargins(PageMargins());
}

TPageMargins TPageMarginsDlg::Margins() const {
  return {seLeft->value(), seTop->value(), seRight->value(), seBottom->value()};
}

// Each setValue that changes a box already redraws the picture, with the other boxes still at
// their old values. The last call settles it on the final four, also when no box changed, and
// reads them back through Margins() because a spin box clamps what it is given to its range.
void TPageMarginsDlg::SetMargins(const TPageMargins& M) {
  seLeft->setValue(M.Left);
  seTop->setValue(M.Top);
  seRight->setValue(M.Right);
  seBottom->setValue(M.Bottom);
  Picture->SetMargins(Margins());
}

// False covers both Cancel and an OK that leaves the margins as they were; in neither case is
// anything stored.
bool ShowPageMargins(QWidget* Parent) {
  TPageMarginsDlg dlg(Parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  const TPageMargins m = dlg.Margins();
  if (m == PageMargins()) return false;
  SetPageMargins(m);
  return true;
}

// ---------------------------------------------------------------- merging PDF files

TPdfMergeDlg::TPdfMergeDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PdfMergeDlg");
  setWindowTitle("Merge PDF files");
  setProperty("HelpContext", 100063);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel("PDF files, in the order their pages are to follow:", this));
  auto* row = new QHBoxLayout;
  top->addLayout(row, 1);
  lbFiles = new QListWidget(this);
  lbFiles->setObjectName("lbFiles");
  lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  row->addWidget(lbFiles, 1);
  auto* side = new QVBoxLayout;
  row->addLayout(side);
  btAdd = Button("&Add ...", "btAdd", this);
  btRemove = Button("&Remove", "btRemove", this);
  btUp = Button("&Up", "btUp", this);
  btDown = Button("&Down", "btDown", this);
  for (QPushButton* b : {btAdd, btRemove, btUp, btDown}) side->addWidget(b);
  side->addStretch(1);
  auto* out = new QHBoxLayout;
  out->addWidget(new QLabel("Merged file:", this));
  edOutput = new QLineEdit(this);
  edOutput->setObjectName("edOutput");
  out->addWidget(edOutput, 1);
  btBrowse = Button("&Browse ...", "btBrowse", this);
  out->addWidget(btBrowse);
  top->addLayout(out);
  lbResult = new QLabel(this);
  lbResult->setObjectName("lbResult");
  top->addWidget(lbResult);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btMerge = Button("&Merge", "btMerge", this);
  btMerge->setDefault(true);
  btClose = Button("Close", "btClose", this);
  buttons->addWidget(btMerge);
  buttons->addWidget(btClose);
  top->addLayout(buttons);
  connect(btAdd, &QPushButton::clicked, this, [this] { BrowseInputs(); });
  connect(btRemove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(btUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(btDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(btBrowse, &QPushButton::clicked, this, [this] { BrowseOutput(); });
  connect(btMerge, &QPushButton::clicked, this, [this] { Merge(); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  const std::string folder = GetSettingStr(cfgPdfFolder);
  // A slash is added only where the folder lacks one: "/a/b" and "/a/b/" both give
  // "/a/b/Merged.pdf". Without a configured folder the field stays empty, and Merge refuses until
  // a name is entered.
  if (!folder.empty()) edOutput->setText(Q(folder + (folder.back() == '/' ? "" : "/") + "Merged.pdf"));
  resize(640, 380);
}

std::vector<std::string> TPdfMergeDlg::Files() const {
  std::vector<std::string> files;
  for (int i = 0; i < lbFiles->count(); ++i) files.push_back(S(lbFiles->item(i)->text()));
  return files;
}

// Appends at the end and keeps duplicates, so a file may be listed more than once. The row's text
// is the path itself, which Files() reads back.
void TPdfMergeDlg::AddFiles(const std::vector<std::string>& Files) {
  for (const std::string& f : Files)
    if (!f.empty()) lbFiles->addItem(Q(f));
}

void TPdfMergeDlg::BrowseInputs() {
  // The names one by one: a comma is at home in a path.
  platform::FileDialogRequest r;
  r.Title = "Add PDF files";
  r.Folder = GetSettingStr(cfgPdfFolder);
  r.DefaultExt = "pdf";
  r.Filter = "PDF files (*.pdf),*.pdf";
  r.MustExist = true;
  r.MultiSelect = true;
  std::vector<std::string> files = platform::Interaction().FileDialog(r);
  // Sheets saved as "Item 2" come before "Item 10".
  std::stable_sort(files.begin(), files.end(), NaturalLess);
  // Only the new batch was sorted; rows already in the list keep the order the user gave them.
  AddFiles(files);
}

void TPdfMergeDlg::BrowseOutput() {
  const std::string file = SaveFileDlg("Merged PDF file", GetSettingStr(cfgPdfFolder), "Merged.pdf", "pdf",
                                       "PDF files (*.pdf),*.pdf");
  if (!file.empty()) edOutput->setText(Q(file));
}

void TPdfMergeDlg::RemoveSelected() {
  // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a list of
  // its own, so the loop is not upset as rows disappear.
  for (QListWidgetItem* item : lbFiles->selectedItems()) delete item;
}

// Moves the current row alone, even when several are selected.
void TPdfMergeDlg::MoveSelected(int Delta) {
  const int i = lbFiles->currentRow(), j = i + Delta;
  // No current row gives i = -1, which needs its own test: with Delta 1, j would be 0 and look
  // valid. The other two stop a move past either end.
  if (i < 0 || j < 0 || j >= lbFiles->count()) return;
  // takeItem hands the item over to the caller until insertItem gives it back to the list. j is
  // right for the shortened list too: in A B C, moving A down leaves B C, and inserting at 1 gives
  // B A C.
  QListWidgetItem* item = lbFiles->takeItem(i);
  lbFiles->insertItem(j, item);
  lbFiles->setCurrentRow(j);
}

// The checks run before the overwrite question, so the user is asked about replacing a file only
// when there is something to merge. Declining returns false without a message.
bool TPdfMergeDlg::Merge() {
  const std::vector<std::string> files = Files();
  const std::string output = S(edOutput->text().trimmed());
  if (files.size() < 2) {
    ShowErrorBox("Merge PDF files", "Add at least two PDF files to merge");
    return false;
  }
  if (output.empty()) {
    ShowErrorBox("Merge PDF files", "Name the file to write the merged pages to");
    return false;
  }
  if (platform::FileExists(output) && !ConfirmOverwrite(output)) return false;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(output);
  const TPdfMergeResult r = MergePdfFiles(files, output);
  if (!r.Ok) {
    lbResult->setText("Not merged");
    ShowErrorBox("PDF error", "The PDF files could not be merged", r.Error);
    return false;
  }
  lbResult->setText(Q(std::to_string(r.Pages) + " pages written to " + output));
  ShowFlashMessage("PDF files merged", output);
  return true;
}

void ShowPdfMerge(QWidget* Parent) {
  TPdfMergeDlg dlg(Parent);
  dlg.exec();
}
