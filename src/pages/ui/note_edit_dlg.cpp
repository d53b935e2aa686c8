/*
 * Edits two things in one dialog: the forty standard load descriptions, kept in the settings, and
 * the standard notes and scripts, kept in the notes library. EditNotesLibrary fills the load grid
 * from the settings, runs the dialog and writes both back afterwards. Note changes go from the
 * title and memo fields into the library list at once when a button is pressed, and reach the file
 * only when the dialog has ended. Two flags stop the dialog's own updates from being taken for
 * user input: loadingNote_ while fields or titles are filled, tidying_ while grid cells are
 * corrected.
 */
#include "pages/ui/note_edit_dlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/guard_questions.h"
#include "core/ini_file.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/form_helpers.h"
#include "model/item_kinds.h"
#include "pages/std_notes.h"
#include "pages/ui/script_editor.h"
#include "pages/ui/text_editor.h"
#include "platform/compound_file.h"
#include "platform/folders.h"
#include "platform/ui/plain_tip.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An empty memo gives one empty line, not an empty list, because split returns one empty part for
// an empty string. A final newline likewise adds an empty last line.
std::vector<std::string> MemoLines(const QPlainTextEdit* m) {
  std::vector<std::string> out;
  for (const QString& l : m->toPlainText().split('\n')) out.push_back(l.toStdString());
  return out;
}

platform::TStringList ToList(const std::vector<std::string>& v) {
  platform::TStringList l;
  for (const auto& s : v) l.Add(s);
  return l;
}

// setPlainText emits textChanged, which enables the save buttons. Callers that merely load a note
// set loadingNote_ around this call; OpenEditor leaves it unset, since its text is a change.
void SetMemo(QPlainTextEdit* m, const platform::TStringList& l) {
  QStringList q;
  for (int i = 0; i < l.Count(); ++i) q << Q(l[i]);
  m->setPlainText(q.join('\n'));
}

const char* const kGridNote =
    "These descriptions appear in the load description drop-down lists in the beam and column edit dialogs. "
    "Double click on a cell or press [F2] to put it into editing mode. Optionally you can enter a load type, "
    "duration and value (!=user input here)";

}  // namespace

// Cuts at the first three bars and fills absent parts with empty strings: "Floor|P" gives "Floor",
// "P", "" and "". The fourth part also ends at a bar, so anything after a fourth bar is dropped.
std::array<std::string, 4> SplitLoadDesc(const std::string& S) {
  std::array<std::string, 4> parts;
  std::string rest = S;
  for (std::string& p : parts) {
    const std::size_t k = rest.find('|');
    if (k != std::string::npos) {
      p = rest.substr(0, k);
      rest = rest.substr(k + 1);
    } else {
      p = rest;
      rest.clear();
    }
  }
  return parts;
}

// Trailing bars are trimmed, so a description with only a type is stored as "Floor|P" and not
// "Floor|P||"; SplitLoadDesc restores the empty parts. Only the first part is stripped of outer
// blanks.
std::string JoinLoadDesc(const std::array<std::string, 4>& P) {
  return TrimRightChar('|', Trim(P[0]) + "|" + P[1] + "|" + P[2] + "|" + P[3]);
}

TNoteEditDlg::TNoteEditDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("LIBRARY");
  auto* layout = new QVBoxLayout(this);
  TabControl = new QTabBar(this);
  TabControl->addTab("Standard load names");
  TabControl->addTab("Standard notes and scripts");
  layout->addWidget(TabControl);
  PageControl1 = new QStackedWidget(this);
  layout->addWidget(PageControl1);

  // Load names.
  auto* loads = new QWidget;
  auto* ll = new QVBoxLayout(loads);
  Grid1 = new QTableWidget(40, 5, loads);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "Desc", "Typ", "Dur", "Val"});
  Grid1->verticalHeader()->hide();
  Grid1->setColumnWidth(0, 30);
  Grid1->setColumnWidth(2, 40);
  Grid1->setColumnWidth(3, 44);
  Grid1->setColumnWidth(4, 64);
  Grid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grid1->setAlternatingRowColors(true);
  for (int r = 0; r < 40; ++r) {
    auto* n = new QTableWidgetItem(QString::number(r + 1));
    // Enabled without the editable flag: the row number can't be typed over.
    n->setFlags(Qt::ItemIsEnabled);
    n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setItem(r, 0, n);
    for (int c = 1; c <= 4; ++c) {
      // Each cell gets an item here because SetLoadRow and LoadRow use item() without testing for
      // null. The itemChanged signal is connected further down, so this filling does not start a
      // tidy run.
      auto* it = new QTableWidgetItem;
      if (c == 2 || c == 3) it->setTextAlignment(Qt::AlignCenter);
      Grid1->setItem(r, c, it);
    }
    Grid1->setRowHeight(r, 21);
  }
  ll->addWidget(Grid1);
  auto* note = new QLabel(kGridNote, loads);
  note->setWordWrap(true);
  ll->addWidget(note);
  PageControl1->addWidget(loads);

  // Notes.
  auto* notes = new QWidget;
  auto* nl = new QGridLayout(notes);
  nl->addWidget(new QLabel("Standard notes:"), 0, 0);
  lbStdNoteTitles = new QListWidget(notes);
  nl->addWidget(lbStdNoteTitles, 1, 0);
  auto* column = new QVBoxLayout;
  btDelete = new QPushButton("Delete");
  btMoveUp = new QPushButton("Move Up");
  btMoveDown = new QPushButton("Move Down");
  btImport = new QPushButton("Import");
  btExport = new QPushButton("Export");
  for (QPushButton* b : {btDelete, btMoveUp, btMoveDown}) column->addWidget(b);
  column->addStretch();
  column->addWidget(btImport);
  column->addWidget(btExport);
  nl->addLayout(column, 1, 1);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel("Title:"));
  edNoteTitle = new QLineEdit(notes);
  titleRow->addWidget(edNoteTitle);
  nl->addLayout(titleRow, 2, 0, 1, 2);
  nl->addWidget(new QLabel("Text/Script:"), 3, 0);
  memNoteText = new QPlainTextEdit(notes);
  memNoteText->setLineWrapMode(QPlainTextEdit::NoWrap);
  nl->addWidget(memNoteText, 4, 0, 1, 2);
  auto* row = new QHBoxLayout;
  btEditor = new QPushButton("Editor");
  btEditor->setToolTip("Edit selected note in large window editor");
  btSaveChanges = new QPushButton("Save changes");
  btAddNew = new QPushButton("Add as new note");
  for (QPushButton* b : {btEditor, btSaveChanges, btAddNew}) row->addWidget(b);
  nl->addLayout(row, 5, 0, 1, 2);
  stFileName = new QLabel(Q("Notes file: " + StdNotesFileName), notes);
  stFileName->setToolTip(platform::PlainTip(Q(StdNotesFileName)));
  nl->addWidget(stFileName, 6, 0, 1, 2);
  PageControl1->addWidget(notes);

  auto* bottom = new QHBoxLayout;
  auto* help = new QPushButton("Help");
  btClose = new QPushButton("Close");
  bottom->addWidget(help);
  bottom->addStretch();
  bottom->addWidget(btClose);
  layout->addLayout(bottom);
  // Otherwise Enter in the title field could press one of the buttons. This has to follow the
  // addLayout and addWidget calls, since buttons made without a parent become children of the
  // dialog only through them.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  btSaveChanges->setEnabled(false);
  btAddNew->setEnabled(false);

  resize(560, std::max(GetSettingInt(cfgLibraryHeight), 520));
  connect(TabControl, &QTabBar::currentChanged, PageControl1, &QStackedWidget::setCurrentIndex);
  connect(Grid1, &QTableWidget::itemChanged, this, [this] { TidyLoadGrid(); });
  connect(lbStdNoteTitles, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!loadingNote_) SelectNote(r);
  });
  // textEdited fires for typing but not for setText, so the title needs no loadingNote_ test. The
  // memo's textChanged fires for both and does need it.
  connect(edNoteTitle, &QLineEdit::textEdited, this, [this] { SetEditButtons(true); });
  connect(memNoteText, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingNote_) SetEditButtons(true);
  });
  connect(btSaveChanges, &QPushButton::clicked, this, &TNoteEditDlg::SaveChanges);
  connect(btAddNew, &QPushButton::clicked, this, &TNoteEditDlg::AddAsNew);
  connect(btDelete, &QPushButton::clicked, this, &TNoteEditDlg::DeleteNote);
  connect(btMoveUp, &QPushButton::clicked, this, [this] { MoveNote(-1); });
  connect(btMoveDown, &QPushButton::clicked, this, [this] { MoveNote(1); });
  connect(btImport, &QPushButton::clicked, this, &TNoteEditDlg::ImportNote);
  connect(btExport, &QPushButton::clicked, this, &TNoteEditDlg::ExportNote);
  connect(btEditor, &QPushButton::clicked, this, &TNoteEditDlg::OpenEditor);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100053); });
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  FillTitles();
}

// Row counts from 1 and column 0 holds the row number, so for Row 1 the third part goes to cell
// (0, 3). Row must lie within 1 to 40, as nothing is checked here.
void TNoteEditDlg::SetLoadRow(int Row, const std::array<std::string, 4>& Parts) {
  for (int c = 0; c < 4; ++c) Grid1->item(Row - 1, c + 1)->setText(Q(Parts[static_cast<std::size_t>(c)]));
}

std::array<std::string, 4> TNoteEditDlg::LoadRow(int Row) const {
  std::array<std::string, 4> p;
  for (int c = 0; c < 4; ++c)
    p[static_cast<std::size_t>(c)] = Grid1->item(Row - 1, c + 1)->text().toStdString();
  return p;
}

// Reduces the type to one of U, P, R, V and the duration to D, L, G or Q with one following
// character; anything else is emptied. "roof" becomes "R", "day" becomes "D", "q2x" becomes "Q2"
// and "m" becomes "". setText emits itemChanged, which calls this method again, so tidying_ turns
// the nested calls away.
void TNoteEditDlg::TidyLoadGrid() {
  if (tidying_) return;
  tidying_ = true;
  for (int r = 0; r < Grid1->rowCount(); ++r) {
    QTableWidgetItem* typ = Grid1->item(r, 2);
    QTableWidgetItem* dur = Grid1->item(r, 3);
    if (!typ || !dur) continue;
    const QString t = typ->text().left(1).toUpper();
    // contains() is true for an empty string, hence the separate isEmpty test.
    const QString nt = QString("UPRV").contains(t) && !t.isEmpty() ? t : QString();
    if (typ->text() != nt) typ->setText(nt);
    const QString d = dur->text().toUpper();
    QString nd;
    if (!d.isEmpty() && QString("DLG").contains(d[0]))
      nd = d.left(1);
    else if (d.startsWith('Q'))
      nd = d.left(2);
    if (dur->text() != nd) dur->setText(nd);
  }
  tidying_ = false;
}

int TNoteEditDlg::Selected() const { return lbStdNoteTitles->currentRow(); }

// Clearing the list changes the current row, and loadingNote_ keeps that from reaching SelectNote.
// The selection is lost, so callers remember the index beforehand and call SelectNote afterwards.
void TNoteEditDlg::FillTitles() {
  loadingNote_ = true;
  lbStdNoteTitles->clear();
  for (int i = 0; i < StdNotesList().Count(); ++i) lbStdNoteTitles->addItem(Q(StdNotesList().Title(i)));
  loadingNote_ = false;
}

void TNoteEditDlg::SetEditButtons(bool Edited) {
  btSaveChanges->setEnabled(Edited);
  btAddNew->setEnabled(Edited);
}

// Delete needs at least two notes, so the last remaining one can't be removed. With three notes
// and the third selected, Up and Delete are enabled and Down is not.
void TNoteEditDlg::SetMoveButtons() {
  const int s = Selected();
  btMoveUp->setEnabled(s > 0);
  btMoveDown->setEnabled(s >= 0 && s < lbStdNoteTitles->count() - 1);
  btDelete->setEnabled(lbStdNoteTitles->count() >= 2 && s >= 0);
}

// Brings list, title and memo to the same note and marks it unedited. An index outside the list,
// such as -1 for an empty library, clears both fields. The flag is set before setCurrentRow, whose
// signal would otherwise call this method again.
void TNoteEditDlg::SelectNote(int Index) {
  loadingNote_ = true;
  if (lbStdNoteTitles->currentRow() != Index) lbStdNoteTitles->setCurrentRow(Index);
  if (Index >= 0 && Index < StdNotesList().Count()) {
    std::string title;
    platform::TStringList lines;
    GetStdNote(Index, title, lines);
    edNoteTitle->setText(Q(title));
    SetMemo(memNoteText, lines);
  } else {
    edNoteTitle->clear();
    memNoteText->clear();
  }
  loadingNote_ = false;
  SetMoveButtons();
  SetEditButtons(false);
}

void TNoteEditDlg::ShowPage(int Page) {
  TabControl->setCurrentIndex(Page);
  PageControl1->setCurrentIndex(Page);
}

void TNoteEditDlg::SaveChanges() {
  // Read before FillTitles, which loses the selection.
  const int s = Selected();
  SetStdNote(s, edNoteTitle->text().toStdString(), ToList(MemoLines(memNoteText)));
  FillTitles();
  SelectNote(s < 0 ? 0 : s);
}

void TNoteEditDlg::AddAsNew() {
  // The index one past the last note asks for a new entry, which is then selected as the last one.
  SetStdNote(StdNotesList().Count(), edNoteTitle->text().toStdString(), ToList(MemoLines(memNoteText)));
  FillTitles();
  SelectNote(StdNotesList().Count() - 1);
}

void TNoteEditDlg::DeleteNote() {
  const int s = Selected();
  if (s < 0) return;
  if (AskBeforeActing("", "DELETE \"" + edNoteTitle->text().toStdString() + "\" from library")) {
    DeleteStdNote(s);
    FillTitles();
  }
  // After a deletion the same index shows the note that followed; if the last was deleted, the new
  // last one is taken. Deleting index 2 of three notes selects index 1.
  SelectNote(std::min(s, StdNotesList().Count() - 1));
}

void TNoteEditDlg::MoveNote(int By) {
  const int s = Selected();
  const int t = s + By;
  // Covers no selection as well as a move past either end. The order changes in the library list
  // itself, and the moved note stays selected.
  if (s < 0 || t < 0 || t >= StdNotesList().Count()) return;
  StdNotesList().Exchange(s, t);
  FillTitles();
  SelectNote(t);
}

void TNoteEditDlg::ImportNote() {
  const std::string fn =
      OpenFileDlg("Import standard note or script from file", AddBackslash(ProgramFolder()) + "Scripts", "",
                  "kqpas", "Common scripts,*.kqpas,All files,*.*", true, false);
  if (fn.empty()) return;
  std::vector<std::string> lines;
  if (!inifile::ReadLines(fn, lines)) return;
  // The fields are filled first because AddAsNew takes the new note from them. The flag keeps this
  // filling from counting as an edit.
  loadingNote_ = true;
  SetMemo(memNoteText, ToList(lines));
  // The title is the file name without folder and last extension: "wind.v2.kqpas" gives "wind.v2".
  // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole name is used.
  std::string title = fn.substr(fn.rfind('/') + 1);
  if (const std::size_t dot = title.rfind('.'); dot != std::string::npos) title = title.substr(0, dot);
  edNoteTitle->setText(Q(title));
  loadingNote_ = false;
  AddAsNew();
  const std::size_t dot = fn.rfind('.');
  // Only the first three characters of the extension are compared, so ".kqpas" matches. Importing
  // a plain text file leaves the script folder as it was.
  if (dot != std::string::npos && fn.compare(dot, 3, ".kq") == 0) ScriptFolder = fn.substr(0, fn.rfind('/'));
}

void TNoteEditDlg::ExportNote() {
  const int s = Selected();
  if (s < 0) return;
  std::string title;
  platform::TStringList stored;
  GetStdNote(s, title, stored);
  std::vector<std::string> lines = stored.Lines();
  const platform::TStringList memo = ToList(MemoLines(memNoteText));
  std::string name = SafeFileName(edNoteTitle->text().toStdString());
  std::string kind = "note text";
  if (IsScriptText(&memo)) {
    lines.insert(lines.begin(), "// Corvane Pascal script exported " + TodayText() + " by " + UserInitials +
                                    " Lintora " + ProgramVersionText);
    name += ".kqpas";
    kind = "script";
  } else {
    name += ".txt";
  }
  std::string fn =
      SaveFileDlg("EXPORT FILE NAME", ScriptFolder, name, "txt", "Text files,*.txt,All files,*.*");
  if (fn.empty()) return;
  // The name written is the name asked about.
  fn = AddFileExt(fn, "txt");
  if (!ConfirmOverwrite(fn)) return;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(fn);
  // Comes after the overwrite question and before the write: a file the user wants kept is left
  // alone, and without a successful backup nothing is written.
  if (!BackupFile(fn)) return;
  try {
    inifile::WriteLines(fn, lines, true);
  } catch (const std::exception& e) {
    ShowErrorBox("File write error", "The " + kind + " could not be exported. Error: " + e.what(),
                 "File: " + fn);
    return;
  }
  if (platform::FileExists(fn))
    ShowInfoBox("Export OK", "The " + kind + " has been exported to the file below", fn);
}

// The memo's text, not the stored note, decides which editor opens. The result returns only to the
// memo, which enables the save buttons; the library changes when one of them is used. Cancelling
// leaves the memo untouched, since both editors work on a copy.
void TNoteEditDlg::OpenEditor() {
  const platform::TStringList memo = ToList(MemoLines(memNoteText));
  if (IsScriptText(&memo)) {
    platform::TStringList lines = memo;
    if (EditScriptModal(this, "Standard note", lines, whStlTimBeam, 0)) SetMemo(memNoteText, lines);
  } else {
    std::string text = memNoteText->toPlainText().toStdString();
    if (EditTextModal(this, "Standard note " + edNoteTitle->text().toStdString(), text))
      memNoteText->setPlainText(Q(text));
  }
  raise();
}

void TNoteEditDlg::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  move(GetSettingInt(cfgLibraryLeft), GetSettingInt(cfgLibraryTop));
  CheckPos(this);
  const int n = StdNotesList().Count();
  // If the remembered index no longer exists, the middle note is taken: index 2 of five notes. An
  // empty library gives -1, which clears the fields.
  SelectNote(LibraryLastNote < n ? LibraryLastNote : (n > 0 ? n / 2 : -1));
  ShowPage(LibraryLastPage);
  Grid1->setCurrentCell(0, 1);
}

void TNoteEditDlg::closeEvent(QCloseEvent* E) {
  // The button's enabled state serves as the mark for unsaved edits. Cancel keeps the dialog open,
  // No closes without storing the fields, and Yes stores them before the selected note is
  // remembered below.
  if (btSaveChanges->isEnabled()) {
    const int r =
        ConfirmDlg("Save changes", platform::Buttons(platform::mbYes, platform::mbNo, platform::mbCancel));
    if (r == platform::mrCancel) {
      E->ignore();
      return;
    }
    if (r == platform::mrYes) SaveChanges();
  }
  LibraryLastPage = TabControl->currentIndex();
  // Without a selection currentRow is -1, so 0 is remembered instead.
  LibraryLastNote = std::max(0, Selected());
  SetSettingInt(cfgLibraryLeft, x());
  SetSettingInt(cfgLibraryTop, y());
  SetSettingInt(cfgLibraryHeight, height());
  E->accept();
  // Ends the exec() call in EditNotesLibrary, which then writes the settings and the library.
  QDialog::done(QDialog::Accepted);
}

void EditNotesLibrary() {
  LoadNotesLibrary();
  // Refuses to open the dialog unless the file is a compound file and the library was loaded, so
  // the save at the end can't run on a library that was never read.
  if (platform::CompoundFileState(StdNotesFileName) != platform::TCompoundState::Compound ||
      !NotesLibraryLoaded()) {
    ShowErrorBox("Editing Standard Notes not possible", "The Standard Notes file could not be opened",
                 "File: " + StdNotesFileName);
    return;
  }
  TNoteEditDlg dlg;
  for (int j = 0; j < 40; ++j) dlg.SetLoadRow(j + 1, SplitLoadDesc(GetSettingStr(cfgLoadDesc0 + j)));
  // Values from the settings get the same correction as typed ones.
  dlg.TidyLoadGrid();
  dlg.exec();
  dlg.TidyLoadGrid();
  // All forty slots are emptied first, because the rows are written back without gaps and may fill
  // fewer than before. With only rows 1 and 4 filled, they land in slots 0 and 1.
  for (int j = 0; j < 40; ++j) SetSettingStr(cfgLoadDesc0 + j, "");
  int next = 0;
  for (int r = 1; r <= 40; ++r) {
    const std::array<std::string, 4> p = dlg.LoadRow(r);
    // A row without a description is dropped, even when its type, duration or value is filled in.
    if (Trim(p[0]).empty()) continue;
    SetSettingStr(cfgLoadDesc0 + next++, JoinLoadDesc(p));
  }
  // A failed save is reported and goes no further; the load descriptions are already in the
  // settings by then and stay there.
  try {
    SaveNotesLibrary();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error saving standard note file: ") + e.what(),
                 "File: " + StdNotesFileName);
  }
}
