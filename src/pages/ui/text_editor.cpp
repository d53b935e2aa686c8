/*
 * Runs one plain text dialog in two ways: modeless on the lines of a text page, and modal on a
 * working list that EditTextModal splits from a string and joins again. Both go through SetItemId,
 * LoadText and StoreText, with tsTextPtr naming the list and an item number above zero marking a
 * page. FTextChanged drives the Apply and Undo buttons and the question on closing. Because pages
 * can be renumbered or freed while the window is open, loading and storing first look the page up
 * again.
 */
#include "pages/ui/text_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/form_helpers.h"
#include "core/ui/item_editor_messages.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/message_dialogs.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "pages/std_notes.h"
#include "pages/text_page.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Cuts blanks and tabs from the end only, so a line of nothing but blanks becomes empty; StoreText
// relies on that to find the blank lines at the end.
std::string RightTrimmed(const std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
  return s.substr(0, n);
}

QToolButton* Tool(QWidget* parent, const QString& text, QLayout* layout) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  layout->addWidget(b);
  return b;
}

}  // namespace

TTextEditor::TTextEditor(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("TEXT EDITOR");
  FocusFieldOnShow(this, [this] { return Memo1; });
  setMinimumSize(525, 200);
  setMaximumSize(2000, 2000);
  auto* layout = new QVBoxLayout(this);

  auto* header = new QHBoxLayout;
  QToolButton* cut = Tool(this, "Cut", header);
  QToolButton* copy = Tool(this, "Copy", header);
  QToolButton* paste = Tool(this, "Paste", header);
  cbMergeLines = new QCheckBox("Link lines", this);
  cbMergeLines->setToolTip("If checked consecutive untagged lines will be linked into paragraphs");
  header->addWidget(cbMergeLines);
  header->addStretch();
  sbUseNote = Tool(this, "Use this note", header);
  sbAddNote = Tool(this, "Add this note", header);
  acoStdNotes = new QComboBox(this);
  acoStdNotes->setMinimumWidth(160);
  header->addWidget(acoStdNotes);
  layout->addLayout(header);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1);

  auto* footer = new QHBoxLayout;
  lCursorPos = new QLabel(" -:- ", this);
  lCursorPos->setToolTip("Row/column");
  footer->addWidget(lCursorPos);
  auto* font = new QPushButton("Font", this);
  footer->addWidget(font);
  footer->addStretch();
  auto* help = new QPushButton("Help", this);
  btApply = new QPushButton("&Apply", this);
  btUndo = new QPushButton("Undo", this);
  btClose = new QPushButton("&Close", this);
  for (QPushButton* b : {help, btApply, btUndo, btClose}) {
    b->setAutoDefault(false);
    footer->addWidget(b);
  }
  layout->addLayout(footer);
  btApply->setEnabled(false);
  btUndo->setEnabled(false);

  // resize keeps within the limits set above, so a stored width of 400 opens as 525. CheckPos
  // follows move because it has to see the restored position.
  resize(GetSettingInt(cfgEditorWidth), GetSettingInt(cfgEditorHeight));
  move(GetSettingInt(cfgEditorLeft), GetSettingInt(cfgEditorTop));
  CheckPos(this);
  platform::TFont f;
  ApplyFontSetting(cfgEditorFont, &f);
  Memo1->setFont(boxui::ToQFont(f));

  // Each title's object slot holds the note's number, not a pointer to an object. It travels as
  // the entry's data to UseNote, which hands it to GetStdNote.
  platform::TStringList titles;
  FillStdNoteTitles(titles, 1);
  for (int i = 0; i < titles.Count(); ++i)
    acoStdNotes->addItem(Q(titles[i]),
                         QVariant::fromValue<qlonglong>(reinterpret_cast<std::intptr_t>(titles.Objects(i))));
  const bool notes = titles.Count() > 0;
  acoStdNotes->setEnabled(notes);
  sbUseNote->setEnabled(notes);
  sbAddNote->setEnabled(notes);

  connect(cut, &QToolButton::clicked, this, [this] {
    Memo1->cut();
    SetTextChanged(true);
  });
  connect(copy, &QToolButton::clicked, Memo1, &QPlainTextEdit::copy);
  connect(paste, &QToolButton::clicked, this, [this] {
    Memo1->paste();
    SetTextChanged(true);
  });
  // clicked fires for the user's clicks but not for setChecked, so LoadText can set the box
  // without marking the text as changed.
  connect(cbMergeLines, &QCheckBox::clicked, this, [this] { SetTextChanged(true); });
  // setPlainText emits textChanged too; loading_ keeps a load from counting as an edit.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) SetTextChanged(true);
  });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TTextEditor::ShowCursorPos);
  connect(sbUseNote, &QToolButton::clicked, this, [this] { UseNote(false); });
  connect(sbAddNote, &QToolButton::clicked, this, [this] { UseNote(true); });
  connect(font, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Memo1->font(), this);
    if (ok) Memo1->setFont(chosen);
  });
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100044); });
  connect(btApply, &QPushButton::clicked, this, &TTextEditor::Apply);
  connect(btUndo, &QPushButton::clicked, this, &TTextEditor::LoadText);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);

  AnswerItemEditorMessages(Target, {[this] { return GetCanClose(); }, [this] { return Follow(); },
                                    [this](int Id) { SetItemId(Id); }, [this] { return FItemId; }});
}

TTextEditor::~TTextEditor() = default;

void TTextEditor::SetTextChanged(bool V) {
  if (V == FTextChanged) return;
  FTextChanged = V;
  btApply->setEnabled(V);
  btUndo->setEnabled(V);
}

// Also the Undo button's action: drops the edits by showing the list as last stored. When the page
// is gone the flag is cleared before close(), or closeEvent would ask about edits that have
// nowhere to go.
void TTextEditor::LoadText() {
  if (!FindItem()) {
    SetTextChanged(false);
    close();
    return;
  }
  if (tsTextPtr) {
    loading_ = true;
    QStringList lines;
    for (int i = 0; i < tsTextPtr->Count(); ++i) lines << Q((*tsTextPtr)[i]);
    Memo1->setPlainText(lines.join('\n'));
    loading_ = false;
  }
  if (cbMergeLines->isEnabled()) cbMergeLines->setChecked(SendToMainForm(WM_APP_GETLINKLINES, FItemId) == 1);
  SetTextChanged(false);
}

// The page is found again by its unique id: a Cut, Move or Close after a
// cancelled close may have renumbered or freed it since the editor opened.
bool TTextEditor::FindItem() {
  // No page to look for: the modal editor runs under -1, and its tsTextPtr must stay on the
  // working list.
  if (FItemId <= 0) return true;
  // Cleared first, so a failed search leaves no pointer into a freed page.
  tsTextPtr = nullptr;
  auto* p = dynamic_cast<TTextPage*>(FItem.Find());
  if (!p) return false;
  FItemId = FItem.Id();
  tsTextPtr = &p->CoreText;
  return true;
}

void TTextEditor::FollowItem() { Follow(); }

// Refreshes FItemId and tsTextPtr through FindItem but leaves the memo and its unsaved edits
// alone. If page 12 has become 9, the caption changes from ITEM 12 to ITEM 9.
bool TTextEditor::Follow() {
  if (FItemId <= 0) return true;
  const int before = FItemId;
  if (!FindItem()) {
    SetTextChanged(false);
    close();
    return false;
  }
  if (FItemId != before) UpdateCaption();
  return true;
}

void TTextEditor::UpdateCaption() {
  // A project text's caption carries its number; a user page's its file.
  if (windowTitle().startsWith("ITEM ")) setWindowTitle(QString("ITEM %1 PROJECT TEXT").arg(FItemId));
}

void TTextEditor::StoreText() {
  if (!FindItem()) {
    ShowErrorBox("Text editor", "The text page being edited is no longer in the project");
    SetTextChanged(false);
    close();
    return;
  }
  if (tsTextPtr) {
    // Blank lines at the end are dropped, but one line is kept: "a ", "", "" is stored as "a", and
    // an empty memo as a single empty line.
    std::vector<std::string> lines;
    for (const QString& l : Memo1->toPlainText().split('\n')) lines.push_back(RightTrimmed(l.toStdString()));
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    tsTextPtr->BeginUpdate();
    tsTextPtr->Clear();
    for (const std::string& l : lines) tsTextPtr->Add(l);
    tsTextPtr->EndUpdate();
  }
  if (cbMergeLines->isEnabled())
    SendToMainForm(WM_APP_SETLINKLINES, FItemId, cbMergeLines->isChecked() ? 1 : 0);
  SetTextChanged(false);
  if (FItemId > 0) {
    SendToMainForm(WM_APP_SHOWITEM, FItemId, 0);
    SendToMainForm(WM_APP_SAVETEXTPAGE, FItemId, 0);
  }
  PostToMainForm(WM_APP_PRJMGRUPDATE, 346);
}

// Asking for the item already shown returns at once, so its unsaved edits survive. Otherwise the
// question comes before FItemId changes, because StoreText writes to the page the editor is still
// bound to.
void TTextEditor::SetItemId(int Value) {
  if (Value == FItemId) return;
  if (FTextChanged && ConfirmDlg("Save changes?") == platform::mrYes) StoreText();
  FItemId = Value;
  // A negative number keeps the list the caller put into tsTextPtr beforehand. Bind has to precede
  // LoadText, which finds the page through FItem.
  if (Value >= 0)
    tsTextPtr = ParamToRef<platform::TStringList>(SendToMainForm(WM_APP_GETTEXTPAGELINES, Value));
  FItem.Bind(Value);
  LoadText();
}

// The modeless editor stays open after storing; the modal one ends with Accepted, on which
// EditTextModal copies the list back.
void TTextEditor::Apply() {
  StoreText();
  PostToMainForm(WM_APP_PRJMGRUPDATE, 0);
  if (FItemId < 0) done(QDialog::Accepted);
}

void TTextEditor::UseNote(bool Append) {
  if (acoStdNotes->currentIndex() < 0) return;
  std::string title;
  platform::TStringList lines;
  GetStdNote(static_cast<int>(acoStdNotes->currentData().toLongLong()), title, lines);
  QStringList l;
  for (int i = 0; i < lines.Count(); ++i) l << Q(lines[i]);
  if (Append)
    Memo1->appendPlainText(l.join('\n'));
  else
    Memo1->setPlainText(l.join('\n'));
  SetTextChanged(true);
}

// Shows the start of the selection, counted from 1. With the lines "ab" and "cde" and the cursor
// before d, the position is 4 and the second block starts at 3, giving 2:2.
void TTextEditor::ShowCursorPos() {
  const QTextCursor c = Memo1->textCursor();
  const QTextBlock b = Memo1->document()->findBlock(c.selectionStart());
  lCursorPos->setText(QString(" %1:%2 ").arg(b.blockNumber() + 1).arg(c.selectionStart() - b.position() + 1));
}

// Escape arrives here as well, since reject() calls close(). Cancel, or a question left without an
// answer, keeps the window open; No goes on without storing; Yes stores first and, when modal,
// sets the result to Accepted.
void TTextEditor::closeEvent(QCloseEvent* E) {
  if (FTextChanged && result() != QDialog::Accepted) {
    const int r = ConfirmChanges(windowTitle().toStdString(), "Text has changed");
    if (r == platform::mrCancel || r == platform::mrNone) {
      E->ignore();
      SendToMainForm(WM_APP_BRINGTOFRONT);
      return;
    }
    if (r == platform::mrYes) {
      StoreText();
      if (Modal) setResult(QDialog::Accepted);
    }
  }
  if (!isMaximized() && !isMinimized()) {
    SetSettingInt(cfgEditorLeft, x());
    SetSettingInt(cfgEditorTop, y());
    SetSettingInt(cfgEditorWidth, width());
    SetSettingInt(cfgEditorHeight, height());
  }
  boxui::StoreQFontSetting(cfgEditorFont, Memo1->font());
  PostToMainForm(WM_APP_EDITORCLOSED);
  E->accept();
  // Ends exec() in EditTextModal with the result; after No it is Rejected and the caller's string
  // stays as it was.
  if (Modal) QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// ---- Runners

void EditTextPage(const std::string& FileName, int ItemId) {
  if (!SettleOpenEditor({WM_APP_FINDBEAMEDITOR, WM_APP_FINDSTANCHEDITOR, WM_APP_FINDSTEELCHECK,
                         WM_APP_FINDPOSTEDITOR, WM_APP_FINDCONNEDITOR, WM_APP_FINDEPSPLICEEDITOR,
                         WM_APP_FINDFPSPLICEEDITOR}))
    return;
  auto* ed = qobject_cast<TTextEditor*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDTEXTEDITOR)));
  if (!ed) {
    ed = new TTextEditor;
    ed->setAttribute(Qt::WA_DeleteOnClose);
  }
  ed->SetItemId(ItemId);
  // UpdateCaption recognises a project text by the leading "ITEM ", so the two must agree.
  ed->setWindowTitle(FileName.empty() ? QString("ITEM %1 PROJECT TEXT").arg(ItemId)
                                      : Q("EDITING USER TEXT PAGE FILE " + FileName));
  ed->show();
  ed->raise();
}

bool EditTextModal(QWidget* Owner, const std::string& What, std::string& Text) {
  // The page editor whose user chose Cancel stays, and nothing else opens.
  if (auto* open = ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDTEXTEDITOR)); open && !open->close())
    return false;
  // The box is disabled and the list set before SetItemId(-1), because that call fills the memo at
  // once and would otherwise ask the main form about linked lines. After OK, the lines "a ", "b",
  // "" come back as "a" and "b" joined by one line break, with none at the end.
  TTextEditor ed(Owner);
  ed.Modal = true;
  ed.cbMergeLines->setChecked(true);
  ed.cbMergeLines->setEnabled(false);
  auto work = std::make_unique<platform::TStringList>();
  for (const QString& l : Q(Text).split('\n')) work->Add(l.toStdString());
  ed.tsTextPtr = work.get();
  ed.btApply->setText("OK");
  if (!What.empty()) ed.setWindowTitle(Q("Editing " + What));
  ed.SetItemId(-1);
  if (ed.exec() != QDialog::Accepted) return false;
  std::string out;
  for (int i = 0; i < work->Count(); ++i) out += (i ? "\n" : "") + (*work)[i];
  Text = out;
  return true;
}
