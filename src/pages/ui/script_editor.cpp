#include "pages/ui/script_editor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/config.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"
#include "model/ui/view_pane.h"
#include "pages/script_trial.h"
#include "pages/script_trust.h"
#include "pages/std_notes.h"
#include "platform/folders.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TScriptEditor::TScriptEditor(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("SCRIPT EDITOR");
  setMinimumSize(525, 500);
  setMaximumSize(2000, 2000);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto tool = [this, top](const char* text) {
    auto* b = new QToolButton(this);
    b->setText(text);
    top->addWidget(b);
    return b;
  };
  QToolButton* use = tool("Use this note");
  QToolButton* add = tool("Add this note");
  QToolButton* load = tool("Load file from disk");
  QToolButton* save = tool("Save text to disk");
  top->addStretch();
  acoStdNotes = new QComboBox(this);
  acoStdNotes->setMinimumWidth(160);
  top->addWidget(acoStdNotes);
  layout->addLayout(top);
  ScriptMemo1 = new QPlainTextEdit(this);
  ScriptMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(ScriptMemo1, 3);
  vpOutput = new TKqViewPane(this);
  vpOutput->setObjectName("vpOutput");
  vpOutput->SetContentDesc("Script output");
  layout->addWidget(vpOutput, 1);
  auto* bar = new QHBoxLayout;
  btTest = new QPushButton("Test script", this);
  auto* help = new QPushButton("Help", this);
  btOK = new QPushButton("&OK", this);
  btClose = new QPushButton("Close", this);
  bar->addWidget(btTest);
  bar->addStretch();
  for (QPushButton* b : {help, btOK, btClose}) bar->addWidget(b);
  layout->addLayout(bar);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  btOK->setEnabled(false);

  resize(std::max(525, GetSettingInt(cfgScriptEditorWidth)),
         std::max(500, GetSettingInt(cfgScriptEditorHeight)));
  RestoreKeptPlace(this, GetSettingInt(cfgScriptEditorLeft), GetSettingInt(cfgScriptEditorTop));
  CheckPos(this);
  platform::TFont f;
  ApplyFontSetting(cfgEditorFont, &f);
  ScriptMemo1->setFont(boxui::ToQFont(f));

  platform::TStringList titles;
  FillStdNoteTitles(titles, 3);
  for (int i = 0; i < titles.Count(); ++i)
    acoStdNotes->addItem(Q(titles[i]),
                         QVariant::fromValue<qlonglong>(reinterpret_cast<std::intptr_t>(titles.Objects(i))));
  for (QWidget* w : std::initializer_list<QWidget*>{acoStdNotes, use, add}) w->setEnabled(titles.Count() > 0);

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
  connect(use, &QToolButton::clicked, this, [takeNote] { takeNote(false); });
  connect(add, &QToolButton::clicked, this, [takeNote] { takeNote(true); });
  connect(load, &QToolButton::clicked, this, &TScriptEditor::LoadFile);
  connect(save, &QToolButton::clicked, this, &TScriptEditor::SaveFile);
  connect(ScriptMemo1, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    SetTextChanged(true);
    btOK->setEnabled(true);
    btClose->setText("Cancel");
  });
  connect(btTest, &QPushButton::clicked, this, &TScriptEditor::TestScript);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100076); });
  connect(btOK, &QPushButton::clicked, this, [this] {
    setResult(QDialog::Accepted);
    close();
  });
  connect(btClose, &QPushButton::clicked, this, [this] {
    setResult(QDialog::Rejected);
    close();
  });
}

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
  FTextChanged = true;
  SetTextChanged(false);
  btOK->setEnabled(false);
  btClose->setText("Close");
}

void TScriptEditor::TestScript() {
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
  if (!inifile::ReadLines(fn, lines)) return;
  QStringList q;
  for (const auto& l : lines) q << Q(l);
  ScriptMemo1->setPlainText(q.join('\n'));
  PostToMainForm(WM_APP_PROJECTCHANGED, 329);
}

void TScriptEditor::SaveFile() {
  const std::string fn =
      SaveFileDlg("SAVE SCRIPT", ScriptFolder, "", ".kqlpas",
                  "Lintora script,*.kqlpas,Common script files,*.kqpas,Text file,*.txt,All files,*.*");
  if (fn.empty() || !BackupFile(fn)) return;
  std::vector<std::string> lines;
  for (const QString& l : ScriptMemo1->toPlainText().split('\n')) lines.push_back(l.toStdString());
  inifile::WriteLines(fn, lines, true);
  // A script saved here is never imported again by the library's update.
  const std::string handled = HandledScriptsFileName();
  std::vector<std::string> h;
  if (platform::FileExists(handled) && inifile::ReadLines(handled, h)) {
    std::set<std::string> sorted(h.begin(), h.end());
    sorted.insert(UpperCase(fn));
    if (BackupFile(handled)) inifile::WriteLines(handled, {sorted.begin(), sorted.end()}, true);
  }
}

void TScriptEditor::closeEvent(QCloseEvent* E) {
  if (FTextChanged && result() != QDialog::Accepted) {
    const int r = ConfirmChanges(windowTitle().toStdString(), "Script has changed");
    if (r == platform::mrCancel || r == platform::mrNone) {
      E->ignore();
      return;
    }
    if (r == platform::mrYes) setResult(QDialog::Accepted);
  }
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgScriptEditorLeft, kept.Left);
  SetSettingInt(cfgScriptEditorTop, kept.Top);
  SetSettingInt(cfgScriptEditorWidth, width());
  SetSettingInt(cfgScriptEditorHeight, height());
  Buffer.Clear();
  for (const QString& l : ScriptMemo1->toPlainText().split('\n')) Buffer.Add(l.toStdString());
  E->accept();
  QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

bool EditScriptModal(QWidget* Owner, const std::string& What, platform::TStringList& Lines, TItemTypes Kind,
                     int ItemId) {
  TScriptEditor ed(Owner);
  ed.fWhat = Kind;
  ed.ItemId = ItemId;
  for (int i = 0; i < Lines.Count(); ++i) ed.Buffer.Add(Lines[i]);
  ed.CoreCaption = What.empty() ? "SCRIPT EDITOR" : "Editing " + What;
  ed.LoadBuffer();
  if (ed.exec() != QDialog::Accepted) return false;
  Lines.Clear();
  for (int i = 0; i < ed.Buffer.Count(); ++i) Lines.Add(ed.Buffer[i]);
  return true;
}
