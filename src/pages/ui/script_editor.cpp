/*
 * Runs a modal editor for one script, with an outline tree, a trial run and output panes.
 * EditScriptModal fills Buffer, LoadBuffer moves it into the memo, and closeEvent moves the memo
 * back and settles the result; the caller's lines change only on acceptance. Between those points
 * the memo holds the current text, and testing and saving to disk read it from there. FTextChanged
 * decides whether closing asks a question, loading_ keeps the initial fill from counting as an
 * edit, and shown_ holds back work that needs real widget sizes.
 */
#include "pages/ui/script_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"
#include "model/ui/view_pane.h"
#include "pages/script_outline.h"
#include "pages/script_trial.h"
#include "pages/script_trust.h"
#include "pages/std_notes.h"
#include "pages/ui/script_ide_code.h"
#include "pages/ui/script_ide_help.h"
#include "platform/folders.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

platform::TFont FontOf(const QFont& F) {
  platform::TFont f;
  f.Name = F.family().toStdString();
  // QFont reports -1 points when its size was set in pixels; the TFont then keeps its default
  // size.
  if (F.pointSize() > 0) f.Size = F.pointSize();
  f.Bold = F.bold();
  f.Italic = F.italic();
  return f;
}

// A font setting no larger than MaxSize points: the panes are small.
platform::TFont CappedFont(int Setting, int MaxSize) {
  platform::TFont f;
  ApplyFontSetting(Setting, &f);
  // This only lowers the size: with a limit of 11, a 14 point setting becomes 11 and a 9 point one
  // stays 9.
  f.Size = std::min(f.Size, MaxSize);
  return f;
}
}  // namespace

// Kept in a replaceable function object, so another picker can stand in for the Qt dialog. A
// picker returns false on cancel and then leaves Font as it was.
std::function<bool(QFont& Font)> TScriptEditor::PickFont = [](QFont& Font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, Font, QApplication::activeWindow());
  if (ok) Font = chosen;
  return ok;
};

TScriptEditor::TScriptEditor(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("SCRIPT EDITOR");
  // The title bar gets no close button, so the user leaves through the buttons or the keyboard.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(525, 500);
  setMaximumSize(2000, 2000);
  SetDefFont(this);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto tool = [this, top](const char* text, const char* name) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(name);
    top->addWidget(b);
    return b;
  };
  sbCut = tool("Cut", "sbCut");
  sbCopy = tool("Copy", "sbCopy");
  sbPaste = tool("Paste", "sbPaste");
  QToolButton* use = tool("Use this note", "sbUseNote");
  QToolButton* add = tool("Add this note", "sbAddNote");
  sbFind = tool("Find and replace", "sbFind");
  sbRedo = tool("Redo", "sbRedo");
  sbUndo = tool("Undo", "sbUndo");
  sbFont = tool("Change editor font", "sbFont");
  sbLoad = tool("Load file from disk", "sbLoad");
  sbSave = tool("Save text to disk", "sbSave");
  top->addStretch();
  acoStdNotes = new QComboBox(this);
  acoStdNotes->setMinimumWidth(160);
  top->addWidget(acoStdNotes);
  layout->addLayout(top);

  SourceExplorer = new QTreeWidget(this);
  SourceExplorer->setObjectName("SourceExplorer");
  SourceExplorer->setHeaderHidden(true);
  ScriptMemo1 = new TScriptCodeEdit(this);
  ScriptMemo1->setObjectName("ScriptMemo1");
  // The document is the highlighter's parent and owns it, so no pointer is kept.
  new TPascalHighlighter(ScriptMemo1->document());
  EditSplit = new QSplitter(Qt::Horizontal, this);
  EditSplit->addWidget(SourceExplorer);
  EditSplit->addWidget(ScriptMemo1);
  EditSplit->setStretchFactor(1, 1);

  pcOutput = new QTabWidget(this);
  pcOutput->setObjectName("pcOutput");
  vpOutput = new TKqViewPane(pcOutput);
  vpOutput->setObjectName("vpOutput");
  vpOutput->SetContentDesc("Script output");
  vpVars = new TKqViewPane(pcOutput);
  vpVars->setObjectName("vpVars");
  vpVars->SetContentDesc("Script variables");
  memCodeExamples = new QPlainTextEdit(pcOutput);
  memCodeExamples->setObjectName("memCodeExamples");
  memCodeExamples->setReadOnly(true);
  memCodeExamples->setLineWrapMode(QPlainTextEdit::NoWrap);
  vpLibFuncs = new TKqViewPane(pcOutput);
  vpLibFuncs->setObjectName("vpLibFuncs");
  vpLibFuncs->SetContentDesc("Library functions");
  pcOutput->addTab(vpOutput, "Script output");
  pcOutput->addTab(vpVars, "Script variables");
  pcOutput->addTab(memCodeExamples, "Useful functions");
  pcOutput->addTab(vpLibFuncs, "Library functions");
  if (GetSettingBool(cfgTabsUseTheme))
    ResetTabDrawing(pcOutput->tabBar());
  else
    UseColouredTabs(pcOutput->tabBar());
  for (TKqViewPane* p : {vpOutput, vpLibFuncs}) p->SetBackground(GetSettingColor(cfgWinColourSteelBeams));
  vpVars->SetBackground(platform::clCream);

  OutputSplit = new QSplitter(Qt::Vertical, this);
  OutputSplit->setObjectName("OutputSplit");
  OutputSplit->addWidget(EditSplit);
  OutputSplit->addWidget(pcOutput);
  OutputSplit->setStretchFactor(0, 1);
  layout->addWidget(OutputSplit, 1);

  auto* bar = new QHBoxLayout;
  lCursorPos = new QLabel(" -:- ", this);
  lCursorPos->setObjectName("lCursorPos");
  lCursorPos->setToolTip("Row/column");
  bar->addWidget(lCursorPos);
  btFont = new QPushButton("Change editor font", this);
  btFont->setObjectName("btFont");
  bar->addWidget(btFont);
  btTest = new QPushButton("Test script", this);
  btTest->setObjectName("btTest");
  auto* help = new QPushButton("Help", this);
  btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  bar->addStretch();
  bar->addWidget(btTest);
  bar->addStretch();
  for (QPushButton* b : {help, btOK, btClose}) bar->addWidget(b);
  layout->addLayout(bar);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  btOK->setEnabled(false);
  // Enter presses OK when the user wants dialogs to answer it; Escape closes
  // through closeEvent, which asks about unsaved changes.
  if (DialogsUseEnterEsc) UseEnterEscKeys(this);

  // Stored sizes are raised to the minimum: a width of 0 gives 525, while 700 stays 700.
  resize(std::max(525, GetSettingInt(cfgScriptEditorWidth)),
         std::max(500, GetSettingInt(cfgScriptEditorHeight)));
  RestoreKeptPlace(this, GetSettingInt(cfgScriptEditorLeft), GetSettingInt(cfgScriptEditorTop));
  CheckPos(this);
  platform::TFont f;
  ApplyFontSetting(cfgEditorFont, &f);
  SetMemoFont(boxui::ToQFont(f));
  FindDlg = new TScriptFindDialog(ScriptMemo1, this);

  platform::TStringList titles;
  FillStdNoteTitles(titles, 3);
  // The Objects slot of each title carries a number, not a real pointer. It is kept as the item's
  // data and later handed to GetStdNote, so the row in the list need not match the note's number.
  for (int i = 0; i < titles.Count(); ++i)
    acoStdNotes->addItem(Q(titles[i]),
                         QVariant::fromValue<qlonglong>(reinterpret_cast<std::intptr_t>(titles.Objects(i))));
  for (QWidget* w : std::initializer_list<QWidget*>{acoStdNotes, use, add}) w->setEnabled(titles.Count() > 0);

  // Replaces the memo's text or adds to its end. Since loading_ is false here, both go through
  // textChanged and count as user edits. Replacing with setPlainText also clears the undo history.
  auto takeNote = [this](bool append) {
    if (acoStdNotes->currentIndex() < 0) return;
    std::string title;
    platform::TStringList lines;
    GetStdNote(static_cast<int>(acoStdNotes->currentData().toLongLong()), title, lines);
    QStringList q;
    for (int i = 0; i < lines.Count(); ++i) q << Q(lines[i]);
    if (append)
      ScriptMemo1->appendPlainText(q.join('\n'));
    else
      ScriptMemo1->setPlainText(q.join('\n'));
  };
  // The lambda is captured by value because takeNote is a local of the constructor and is gone by
  // the time of a click.
  connect(use, &QToolButton::clicked, this, [takeNote] { takeNote(false); });
  connect(add, &QToolButton::clicked, this, [takeNote] { takeNote(true); });
  connect(sbLoad, &QToolButton::clicked, this, &TScriptEditor::LoadFile);
  connect(sbSave, &QToolButton::clicked, this, &TScriptEditor::SaveFile);
  connect(sbCut, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::cut);
  connect(sbCopy, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::copy);
  connect(sbPaste, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::paste);
  connect(sbUndo, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::undo);
  connect(sbRedo, &QToolButton::clicked, ScriptMemo1, &QPlainTextEdit::redo);
  connect(sbFind, &QToolButton::clicked, this, [this] { FindDlg->ShowFor(true); });
  connect(sbFont, &QToolButton::clicked, this, &TScriptEditor::ChangeFont);
  connect(btFont, &QPushButton::clicked, this, &TScriptEditor::ChangeFont);
  // The signals below report only changes of availability, so the starting state has to be set by
  // hand.
  sbUndo->setEnabled(false);
  sbRedo->setEnabled(false);
  connect(ScriptMemo1, &QPlainTextEdit::undoAvailable, sbUndo, &QToolButton::setEnabled);
  connect(ScriptMemo1, &QPlainTextEdit::redoAvailable, sbRedo, &QToolButton::setEnabled);
  connect(ScriptMemo1, &QPlainTextEdit::cursorPositionChanged, this, &TScriptEditor::ShowCursorPos);
  ScriptMemo1->installEventFilter(this);
  connect(ScriptMemo1, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    Edited();
  });
  connect(SourceExplorer, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it, int) {
    // Group nodes carry no line data and read as 0, so activating one does not move the cursor.
    const int line = it->data(0, Qt::UserRole).toInt();
    if (line > 0) {
      ScriptMemo1->GoTo(line, 1);
      ScriptMemo1->setFocus();
    }
  });
  // Switching to the library tab fills it again, because its lines are made for a given width and
  // the pane's own width is known only once it is visible.
  connect(pcOutput, &QTabWidget::currentChanged, this, [this](int i) {
    if (shown_ && pcOutput->widget(i) == vpLibFuncs) FillLibraryFunctions();
  });
  connect(btTest, &QPushButton::clicked, this, &TScriptEditor::TestScript);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100076); });
  connect(btOK, &QPushButton::clicked, this, [this] {
    // The result must be set before close(), since closeEvent reads it: Accepted skips the
    // question about changes, Rejected lets it be asked.
    setResult(QDialog::Accepted);
    close();
  });
  connect(btClose, &QPushButton::clicked, this, [this] {
    setResult(QDialog::Rejected);
    close();
  });
  FillCodeExamples();
}

// All font changes go through here, so that the tooltips of both font buttons describe the font in
// use.
void TScriptEditor::SetMemoFont(const QFont& F) {
  ScriptMemo1->SetCodeFont(F);
  const std::string hint = "Change font from " + FontDescription(FontOf(F));
  for (QWidget* w : std::initializer_list<QWidget*>{sbFont, btFont}) w->setToolTip(Q(hint));
}

void TScriptEditor::ChangeFont() {
  QFont f = ScriptMemo1->font();
  if (PickFont && PickFont(f)) SetMemoFont(f);
  // Runs after a cancel as well and rebuilds the tooltips from the font the memo itself now
  // reports.
  SetMemoFont(ScriptMemo1->font());
}

// Runs on each text change outside LoadBuffer. OK becomes usable with the first edit, and Close
// turns into Cancel because there is now something to lose.
void TScriptEditor::Edited() {
  SetTextChanged(true);
  btOK->setEnabled(true);
  btClose->setText("Cancel");
  RebuildExplorer();
}

void TScriptEditor::ShowCursorPos() {
  const QTextCursor c = ScriptMemo1->textCursor();
  // Qt counts blocks and positions from 0 and the label from 1, so the start of the text shows as
  // 1:1.
  lCursorPos->setText(QString("%1:%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

// Parses the whole text anew and rebuilds the tree in two passes: first the groups that have
// entries, in the fixed order, then the entries below them.
void TScriptEditor::RebuildExplorer() {
  SourceExplorer->clear();
  std::map<std::string, QTreeWidgetItem*> groups;
  // Entries find their parent by group name, so each group name that ScriptOutline returns must be
  // in this list.
  const char* order[] = {"Uses", "Constants", "Types", "Variables", "Procedures", "Functions"};
  const std::vector<TOutlineEntry> outline = ScriptOutline(ScriptMemo1->toPlainText().toStdString());
  for (const char* g : order) {
    bool any = false;
    for (const TOutlineEntry& e : outline) any = any || e.Group == g;
    if (!any) continue;
    auto* node = new QTreeWidgetItem(SourceExplorer, QStringList{g});
    groups[g] = node;
  }
  for (const TOutlineEntry& e : outline) {
    auto* it = new QTreeWidgetItem(groups[e.Group], QStringList{Q(e.Name)});
    it->setData(0, Qt::UserRole, e.Line);
  }
  SourceExplorer->expandAll();
}

// The title is written only when the flag flips, so repeated edits cost nothing here.
void TScriptEditor::SetTextChanged(bool V) {
  if (V == FTextChanged) return;
  FTextChanged = V;
  setWindowTitle(Q(V ? "* " + CoreCaption : CoreCaption));
}

void TScriptEditor::LoadBuffer() {
  loading_ = true;
  QStringList q;
  for (int i = 0; i < Buffer.Count(); ++i) q << Q(Buffer[i]);
  ScriptMemo1->setPlainText(q.join('\n'));
  loading_ = false;
  // Forces a change of state: SetTextChanged returns early when the value is the same, and the
  // title would then not take on CoreCaption.
  FTextChanged = true;
  SetTextChanged(false);
  btOK->setEnabled(false);
  btClose->setText("Close");
  RebuildExplorer();
  ShowCursorPos();
}

void TScriptEditor::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // Fonts and panel sizes are set on the first show only; a later one must not undo what the user
  // has dragged since.
  if (shown_) return;
  shown_ = true;
  vpOutput->SetFont(CappedFont(cfgNormalFont, 11));
  vpOutput->SetNoteFont(CappedFont(cfgNoteFont, 11));
  vpOutput->SetEmpFont(CappedFont(cfgEmphasisFont, 11));
  vpOutput->SetSecFont(CappedFont(cfgSectionFont, 12));
  vpOutput->SetHeadFont(CappedFont(cfgSubheadFont, 12));
  // The panel heights and the explorer width as the user left them.
  const int out = std::clamp(GetSettingInt(cfgScriptEditorOutputHeight), 40, std::max(40, height() - 150));
  // In a dialog 600 high the stored output height is held between 40 and 450, so 900 becomes 450.
  // The inner std::max calls keep each upper bound from falling below the lower one, which
  // std::clamp requires.
  OutputSplit->setSizes({std::max(60, OutputSplit->height() - out), out});
  const int left = std::clamp(GetSettingInt(cfgScriptEditorLeftPanelWidth), 0, std::max(0, width() - 200));
  EditSplit->setSizes({left, std::max(100, EditSplit->width() - left)});
  pcOutput->setCurrentWidget(vpOutput);
  ShowVars();
  FillLibraryFunctions();
}

void TScriptEditor::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // The library lines depend on the width, so they are made again on resizing, but not before the
  // first show has set up the panels.
  if (shown_) FillLibraryFunctions();
}

void TScriptEditor::changeEvent(QEvent* E) {
  QDialog::changeEvent(E);
  // Acts only when the dialog becomes the active window, not when it loses activation.
  if (E->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  RebuildExplorer();
  // Back from a box or dialog an edited script still has something to cancel.
  if (!FTextChanged) btClose->setText("Close");
}

bool TScriptEditor::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == ScriptMemo1 && E->type() == QEvent::FocusIn) SourceExplorer->expandAll();
  // The focus event is passed on, so the memo still handles it; the filter only watches.
  return QDialog::eventFilter(Watched, E);
}

void TScriptEditor::ShowVars() {
  platform::TStringList l;
  // ProductCode is a variant; when it holds something other than a string, an empty code is
  // passed.
  const auto* code = std::get_if<std::string>(&ProductCode);
  for (const std::string& s : ScriptVarLines(fWhat, code ? *code : "")) l.Add(s);
  vpVars->SetLines(&l);
}

void TScriptEditor::FillLibraryFunctions() {
  platform::TStringList l;
  // The tab's pane has no width of its own until it is shown: the panel's.
  const int w = vpLibFuncs->isVisible() ? vpLibFuncs->viewport()->width() : pcOutput->width() - 20;
  for (const std::string& s : scriptide::LibraryFunctionLines(w)) l.Add(s);
  vpLibFuncs->SetLines(&l);
}

void TScriptEditor::FillCodeExamples() {
  memCodeExamples->setPlainText(Q(scriptide::UsefulFunctionsText(false)));
}

// Runs the memo's current text, saved or not. The output is cleared first, so after a refusal or a
// failure no result of an earlier run remains.
void TScriptEditor::TestScript() {
  pcOutput->setCurrentWidget(vpOutput);
  vpOutput->Clear();
  const std::string source = ScriptMemo1->toPlainText().toStdString();
  // Text the user has not changed came with the note, maybe from elsewhere:
  // it asks as any received script does.
  if (!TextChanged() && !ScriptTextMayRun(source, "this note")) return;
  const TScriptTrial t = RunScriptTrial(source, ItemId, windowTitle().toStdString(), "");
  platform::TStringList lines;
  for (const std::string& l : t.Output) lines.Add(l);
  vpOutput->SetLines(&lines);
  if (t.Ok) return;
  ShowErrorBox("Script error", "Editor run error: " + t.Error);
  // Without a line number there is nowhere to jump to, and the cursor stays put.
  if (t.Line <= 0) return;
  QTextCursor c(ScriptMemo1->document()->findBlockByNumber(t.Line - 1));
  if (c.isNull()) return;
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::max(0, t.Col - 1));
  ScriptMemo1->setTextCursor(c);
  ScriptMemo1->ensureCursorVisible();
  ScriptMemo1->setFocus();
}

void TScriptEditor::LoadFile() {
  const std::string fn =
      OpenFileDlg("SELECT SCRIPT FILE", ScriptFolder, "", "kqpas",
                  "Common script files,*.kqpas,Lintora script files,*.kqlpas,All files,*.*,"
                  "Text files,*.txt",
                  true, false);
  if (fn.empty()) return;
  std::vector<std::string> lines;
  // The memo is touched only after a successful read. The new text then counts as an edit through
  // textChanged, so closing will ask about it.
  if (!inifile::ReadLines(fn, lines)) return;
  QStringList q;
  for (const auto& l : lines) q << Q(l);
  ScriptMemo1->setPlainText(q.join('\n'));
  PostToMainForm(WM_APP_PROJECTCHANGED, 329);
  vpOutput->Clear();
}

void TScriptEditor::SaveFile() {
  const std::string fn =
      SaveFileDlg("SAVE SCRIPT", ScriptFolder, "", ".kqlpas",
                  "Lintora script,*.kqlpas,Common script files,*.kqpas,Text file,*.txt,All files,*.*");
  // Stops without writing when the user cancels or the backup fails. Saving to disk does not reset
  // the changed flag, because the caller's script still differs.
  if (fn.empty() || !BackupFile(fn)) return;
  std::vector<std::string> lines;
  for (const QString& l : ScriptMemo1->toPlainText().split('\n')) lines.push_back(l.toStdString());
  // Names the file being written at the moment, so the error box shows the right one: first the
  // script, later the list of handled scripts.
  std::string file = fn;
  try {
    inifile::WriteLines(fn, lines, true);
    // A script saved here is never imported again by the library's update.
    const std::string handled = HandledScriptsFileName();
    std::vector<std::string> h;
    if (platform::FileExists(handled) && inifile::ReadLines(handled, h)) {
      // The set sorts the names and drops duplicates, so saving the same script twice leaves one
      // entry. The list is updated only if it already exists and can be read.
      std::set<std::string> sorted(h.begin(), h.end());
      sorted.insert(UpperCase(fn));
      file = handled;
      if (BackupFile(handled)) inifile::WriteLines(handled, {sorted.begin(), sorted.end()}, true);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("File write error", std::string("The script could not be saved. Error: ") + e.what(),
                 "File: " + file);
  }
}

void TScriptEditor::closeEvent(QCloseEvent* E) {
  if (FTextChanged && result() != QDialog::Accepted) {
    const int r = ConfirmChanges(windowTitle().toStdString(), "Script has changed");
    if (r == platform::mrCancel || r == platform::mrNone) {
      // Ignoring the event keeps the dialog open and exec() running, with the text as it was.
      E->ignore();
      return;
    }
    // Yes turns the close into an acceptance. No leaves the result as it is, so the caller's lines
    // stay unchanged.
    if (r == platform::mrYes) setResult(QDialog::Accepted);
  }
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgScriptEditorLeft, kept.Left);
  SetSettingInt(cfgScriptEditorTop, kept.Top);
  SetSettingInt(cfgScriptEditorWidth, width());
  SetSettingInt(cfgScriptEditorHeight, height());
  // Panel sizes mean nothing before the first show, and storing them then would overwrite the
  // user's own.
  if (shown_) {
    SetSettingInt(cfgScriptEditorOutputHeight, pcOutput->height());
    SetSettingInt(cfgScriptEditorLeftPanelWidth, SourceExplorer->width());
  }
  boxui::StoreQFontSetting(cfgEditorFont, ScriptMemo1->font());
  // Buffer is refilled whatever the result; the caller reads it only after acceptance. Splitting
  // an empty text yields one empty string, so an emptied script comes back as one blank line, not
  // as no lines.
  Buffer.Clear();
  for (const QString& l : ScriptMemo1->toPlainText().split('\n')) Buffer.Add(l.toStdString());
  E->accept();
  // Ends exec() with one of the two standard results, so its caller sees nothing else.
  QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

bool EditScriptModal(QWidget* Owner, const std::string& What, platform::TStringList& Lines, TItemTypes Kind,
                     int ItemId) {
  TScriptEditor ed(Owner);
  ed.fWhat = Kind;
  ed.ItemId = ItemId;
  for (int i = 0; i < Lines.Count(); ++i) ed.Buffer.Add(Lines[i]);
  ed.CoreCaption = What.empty() ? "SCRIPT EDITOR" : "Editing " + What;
  // Must follow the filling of Buffer and CoreCaption, since it copies the one into the memo and
  // the other into the title.
  ed.LoadBuffer();
  if (ed.exec() != QDialog::Accepted) return false;
  // Reached only after acceptance; on any other result Lines keeps its contents and the function
  // returns false.
  Lines.Clear();
  for (int i = 0; i < ed.Buffer.Count(); ++i) Lines.Add(ed.Buffer[i]);
  return true;
}
