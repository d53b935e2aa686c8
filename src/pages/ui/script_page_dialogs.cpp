/*
 * Implements the two modal dialogs of a script page: one edits the text of its files, the other
 * its description, edit-button action and persistent variables. Both take their data in first, let
 * the user change it in the dialog, and have it written back to the caller's references only when
 * exec returns Accepted. The text editor shows all files in one memo, so the shown text must be
 * stored before another file is displayed or the dialog is accepted. InstallScriptPageDialogs
 * connects both dialogs to the PageWindows hooks, which pass in a page's own members.
 */
#include "pages/ui/script_page_dialogs.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"
#include "pages/page_windows.h"
#include "pages/ui/script_ide_code.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// The files whose damage stops the page opening at all.
bool TouchyFile(const std::string& Name) {
  const std::string n = UpperCase(Name);
  // The size is compared first because the subtraction would wrap around for a name shorter than
  // the extension.
  auto ends = [&n](const std::string& Ext) {
    return n.size() >= Ext.size() && n.compare(n.size() - Ext.size(), Ext.size(), Ext) == 0;
  };
  return ends(".SSPROJ") || ends(".SFM");
}

constexpr int kVarRows = 20;
// The order matches the grid's header labels, and SetRows loops from colName to colValue, so a new
// column needs its place in all three.
enum { colNo, colName, colType, colValue };

// One type letter, upper-cased as it is typed.
class TTypeValidator : public QValidator {
public:
  using QValidator::QValidator;
  // Input is changed in place, so a typed f is stored as F. Invalid makes the line edit refuse the
  // key, while an empty text is acceptable so that a type can be cleared.
  State validate(QString& Input, int&) const override {
    Input = Input.toUpper();
    if (Input.isEmpty()) return Acceptable;
    return Input.size() == 1 && QString("FILS-").contains(Input) ? Acceptable : Invalid;
  }
};

// Each column's own editor; the value's follows the row's type.
class TVarGridDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Returning nullptr keeps a cell from being edited. That happens for the number column and for
  // the value of a row whose type is L, "-" or blank. The type is read as the editor opens, so it
  // has to be entered before the value.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                        const QModelIndex& Index) const override {
    auto* ed = new QLineEdit(Parent);
    ed->setFrame(false);
    switch (Index.column()) {
      case colName:
        ed->setMaxLength(24);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_]*"), ed));
        return ed;
      case colType:
        ed->setMaxLength(1);
        ed->setValidator(new TTypeValidator(ed));
        return ed;
      case colValue: {
        const QString t = Index.sibling(Index.row(), colType).data().toString().toUpper();
        if (t == "F") {
          ed->setValidator(new QRegularExpressionValidator(
              QRegularExpression("[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?"), ed));
          return ed;
        }
        if (t == "I") {
          ed->setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*"), ed));
          return ed;
        }
        if (t == "S") return ed;
        break;
      }
      default:
        break;
    }
    // The line edit already belongs to Parent and would stay there as a stray child if it were not
    // deleted.
    delete ed;
    return nullptr;
  }
};

}  // namespace

// ---------------------------------------------------------------- text editor

TScriptPageTextEditor::TScriptPageTextEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ScriptPageTextEditor");
  setWindowTitle("SCRIPT PAGE TEXT EDITOR");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  resize(820, 560);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout();
  lbFiles = new QListWidget(this);
  lbFiles->setObjectName("lbFiles");
  lbFiles->setMaximumWidth(180);
  Memo1 = new TScriptCodeEdit(this);
  Memo1->setObjectName("Memo1");
  body->addWidget(lbFiles);
  body->addWidget(Memo1, 1);
  outer->addLayout(body, 1);
  auto* bar = new QHBoxLayout();
  lCursorPos = new QLabel(" 1:1 ", this);
  lCursorPos->setObjectName("lCursorPos");
  lCursorPos->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lWarning = new QLabel(this);
  lWarning->setObjectName("lWarning");
  lWarning->setStyleSheet("color: red;");
  btFont = new QPushButton("Change editor font", this);
  btOK = new QPushButton("&OK", this);
  btCancel = new QPushButton("Ca&ncel", this);
  bar->addWidget(lCursorPos);
  bar->addWidget(lWarning, 1);
  bar->addWidget(btFont);
  bar->addWidget(btOK);
  bar->addWidget(btCancel);
  outer->addLayout(bar);
  // Push buttons in a QDialog are auto-default, so without this Enter could press one while the
  // focus is in the file list.
  for (QPushButton* b : {btFont, btOK, btCancel}) b->setAutoDefault(false);
  connect(lbFiles, &QListWidget::currentRowChanged, this, [this](int r) { ShowFile(r); });
  // ShowFile's setPlainText emits textChanged as well; loading_ keeps merely displaying a file
  // from counting as an edit.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) SetDataChanged(true);
  });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateCursorPos(); });
  connect(btFont, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, Memo1->font(), this);
    if (ok) Memo1->SetCodeFont(f);
  });
  // The memo's text reaches Buffer only through KeepShown, so without this call the latest edits
  // to the file on show would be missing from the result.
  connect(btOK, &QPushButton::clicked, this, [this] {
    KeepShown();
    accept();
  });
  connect(btCancel, &QPushButton::clicked, this, &TScriptPageTextEditor::reject);
  SetDefFont(this);
  if (DialogsUseEnterEsc) UseEnterEscKeys(this);
  platform::TFont f;
  ApplyFontSetting(cfgEditorFont, &f);
  Memo1->SetCodeFont(boxui::ToQFont(f));
  SetDataChanged(false);
}

// The font is stored however the dialog was closed, Cancel included. Memo1 can still be read here
// because child widgets are destroyed later, by the QWidget base destructor.
TScriptPageTextEditor::~TScriptPageTextEditor() { boxui::StoreQFontSetting(cfgEditorFont, Memo1->font()); }

// The flag covers the whole set of files: ShowFile does not clear it, so an edit in one file still
// counts after moving to another.
void TScriptPageTextEditor::SetDataChanged(bool V) {
  fDataChanged = V;
  lCursorPos->setStyleSheet(V ? "color: red;" : "color: purple;");
}

void TScriptPageTextEditor::UpdateCursorPos() {
  const QTextCursor c = Memo1->textCursor();
  lCursorPos->setText(
      Q(" " + std::to_string(c.blockNumber() + 1) + ":" + std::to_string(c.positionInBlock() + 1) + " "));
}

// Row i of lbFiles stands for index i of Buffer, so the sort has to come before the list is
// filled. FileName is matched in any letter case; if it is empty or not found, the first file is
// shown. The cursor is moved only for a CurY above 0, with CurX raised to at least 1.
void TScriptPageTextEditor::Load(int ItemId, const std::string& Desc, const TStringListx2& Source, int CurX,
                                 int CurY, const std::string& FileName) {
  Buffer.Assign(Source);
  Buffer.Sort();
  setWindowTitle(
      Q("SCRIPT PAGE TEXT EDITOR ITEM " + std::to_string(ItemId) + (Desc.empty() ? "" : ": " + Desc)));
  // With live signals, filling the list could call ShowFile too early, and its KeepShown would
  // store the memo's old text in the new Buffer.
  lbFiles->blockSignals(true);
  lbFiles->clear();
  int first = 0;
  for (int i = 0; i < Buffer.Count(); ++i) {
    lbFiles->addItem(Q(Buffer.Strings(i)));
    if (!FileName.empty() && UpperCase(Buffer.Strings(i)) == UpperCase(FileName)) first = i;
  }
  lbFiles->setCurrentRow(first);
  lbFiles->blockSignals(false);
  // Marks that no file is on show, so the KeepShown inside the coming ShowFile stores nothing.
  LastSel = -1;
  if (Buffer.Count() > 0) ShowFile(first);
  if (CurY > 0) Memo1->GoTo(CurY, std::max(CurX, 1));
  UpdateCursorPos();
  SetDataChanged(true);
  SetDataChanged(false);
}

// Reverses the join in ShowFile, so the lines "a" and "" come back as the same two lines. An empty
// memo gives one empty line, as split returns at least one part.
void TScriptPageTextEditor::KeepShown() {
  if (LastSel < 0 || LastSel >= Buffer.Count()) return;
  platform::TStringList* l = Buffer.GetSubList(LastSel);
  l->Clear();
  for (const QString& s : Memo1->toPlainText().split('\n')) l->Add(s.toStdString());
}

void TScriptPageTextEditor::ShowFile(int Index) {
  if (Index < 0 || Index >= Buffer.Count()) return;
  // Must run before LastSel changes, since it stores the memo under LastSel; the other way round,
  // the old file's text would land in the new file.
  KeepShown();
  LastSel = Index;
  // Changing the row emits currentRowChanged, which would call ShowFile again from inside itself.
  if (lbFiles->currentRow() != Index) {
    lbFiles->blockSignals(true);
    lbFiles->setCurrentRow(Index);
    lbFiles->blockSignals(false);
  }
  QStringList q;
  for (const std::string& l : Buffer.GetSubList(Index)->Lines()) q << Q(l);
  loading_ = true;
  // setPlainText also resets the undo history, so undo cannot bring one file's text into another.
  Memo1->setPlainText(q.join('\n'));
  loading_ = false;
  lWarning->setText(TouchyFile(Buffer.Strings(Index))
                        ? "- WARNING: Do not change this file unless you have a good reason to -"
                        : "");
}

// Overridden rather than handled in the button because QDialog also calls reject when the window
// is closed. Any answer other than Yes leaves the dialog open with the edits in place.
void TScriptPageTextEditor::reject() {
  if (fDataChanged &&
      WarningDlg("Lose any changes", platform::Buttons(platform::mbYes, platform::mbNo)) != platform::mrYes)
    return;
  QDialog::reject();
}

// An empty list returns Rejected without opening a window. After OK the caller's files are in the
// order Load sorted them into.
int EditScriptPageText(int ItemId, const std::string& Desc, TStringListx2& Buffer, int CurX, int CurY,
                       const std::string& FileName) {
  if (Buffer.Count() == 0) return QDialog::Rejected;
  TScriptPageTextEditor ed;
  ed.Load(ItemId, Desc, Buffer, CurX, CurY, FileName);
  const int result = ed.exec();
  if (result == QDialog::Accepted) Buffer.Assign(ed.Buffer);
  return result;
}

// ---------------------------------------------------------------- properties

TScriptVarEditor::TScriptVarEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ScriptVarEditor");
  setWindowTitle("Script page properties");
  resize(620, 600);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel("Page description:", this));
  aeDesc = new QLineEdit(this);
  aeDesc->setObjectName("aeDesc");
  outer->addWidget(aeDesc);
  auto* op = new QGroupBox("When edit button pressed ...", this);
  auto* opRows = new QVBoxLayout(op);
  // Both radio buttons have op as their parent, which makes them exclude each other although they
  // sit in different layouts.
  rbEditScript = new QRadioButton("Edit script", op);
  rbCallScriptProc = new QRadioButton("Call Procedure", op);
  aeScriptEditProc = new QLineEdit(op);
  aeScriptEditProc->setObjectName("aeScriptEditProc");
  opRows->addWidget(rbEditScript);
  auto* procRow = new QHBoxLayout();
  procRow->addWidget(rbCallScriptProc);
  procRow->addWidget(aeScriptEditProc, 1);
  procRow->addWidget(new QLabel(" within script main unit", op));
  opRows->addLayout(procRow);
  outer->addWidget(op);
  outer->addWidget(new QLabel("Persistent variables (names and values are saved with project)", this));
  Grid1 = new QTableWidget(0, 4, this);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "Name", "Type", "Cur value"});
  Grid1->verticalHeader()->hide();
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Grid1->setColumnWidth(colNo, 36);
  Grid1->setColumnWidth(colName, 180);
  Grid1->setColumnWidth(colType, 50);
  // setItemDelegate does not take ownership, so Grid1 is passed as the parent that frees the
  // delegate.
  Grid1->setItemDelegate(new TVarGridDelegate(Grid1));
  Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  StyleGridBands(Grid1);
  SetRows(kVarRows);
  outer->addWidget(Grid1, 1);
  pnInfo = new QLabel(this);
  pnInfo->setObjectName("pnInfo");
  pnInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnInfo->setMinimumHeight(pnInfo->fontMetrics().height() + 8);
  outer->addWidget(pnInfo);
  TDialogButtons b = MakeDialogButtons(this, 100078);
  btOK = b.OK;
  btCancel = b.Cancel;
  outer->addLayout(b.Row);
  // ShowInfo writes to pnInfo, so the grid's signals are connected only once that label exists.
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int r, int c) { ShowInfo(r, c); });
  // The value's hint follows a type typed in the same row.
  connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (it->column() == colType && it->row() == Grid1->currentRow())
      ShowInfo(it->row(), Grid1->currentColumn());
  });
  SetDefFont(this);
  if (DialogsUseEnterEsc) UseEnterEscKeys(this);
}

// Gives every cell of a new row an item, which Fill, Take and showEvent rely on when they use
// item() without a null check. Rows that remain keep their items and text.
void TScriptVarEditor::SetRows(int N) {
  const int old = Grid1->rowCount();
  Grid1->setRowCount(N);
  for (int r = old; r < N; ++r) {
    auto* no = new QTableWidgetItem(QString::number(r + 1) + " ");
    // Without the selectable and editable flags the row number can be neither selected nor
    // overwritten.
    no->setFlags(Qt::ItemIsEnabled);
    no->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setItem(r, colNo, no);
    for (int c = colName; c <= colValue; ++c) Grid1->setItem(r, c, new QTableWidgetItem);
  }
}

void TScriptVarEditor::showEvent(QShowEvent* E) {
  for (int r = 0; r < Grid1->rowCount(); ++r) Grid1->item(r, colNo)->setText(QString::number(r + 1) + " ");
  QDialog::showEvent(E);
}

// The value hint is empty for the same types for which the delegate opens no editor. For the
// number column the previous hint simply stays.
void TScriptVarEditor::ShowInfo(int Row, int Col) {
  switch (Col) {
    case colName:
      pnInfo->setText("Case immaterial, duplicate entries will be deleted");
      break;
    case colType:
      pnInfo->setText("F:Float; I:Integer; L:StringList; S:String; - Delete when OK pressed");
      break;
    case colValue: {
      const QTableWidgetItem* t = Grid1->item(Row, colType);
      const QString k = t ? t->text().toUpper() : QString();
      pnInfo->setText(k == "F" || k == "I" || k == "S" ? "Optional" : "");
      break;
    }
    default:
      break;
  }
}

// Rows beyond the given variables are not cleared, so call it on a newly built dialog, as
// EditScriptPageProperties does. An EditOp other than seoContent selects "Edit script".
void TScriptVarEditor::Fill(const std::string& Desc, TScrEditOp EditOp, const std::string& EditProc,
                            const platform::TStringList& VarList) {
  aeDesc->setText(Q(Desc));
  (EditOp == seoContent ? rbCallScriptProc : rbEditScript)->setChecked(true);
  aeScriptEditProc->setText(Q(EditProc));
  const std::vector<TScriptVarRow> rows = VarRowsOf(VarList);
  // A page with more variables than the grid's rows keeps them all.
  SetRows(std::max(kVarRows, static_cast<int>(rows.size())));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    Grid1->item(r, colName)->setText(Q(rows[i].Name));
    Grid1->item(r, colType)->setText(Q(rows[i].Type));
    Grid1->item(r, colValue)->setText(Q(rows[i].Value));
  }
}

// Does no filtering of its own: blank rows, repeated names and rows typed "-" all go to
// VarEntriesOf, whose result replaces the caller's list.
void TScriptVarEditor::Take(std::string& Desc, TScrEditOp& EditOp, std::string& EditProc,
                            platform::TStringList& VarList) {
  Desc = aeDesc->text().toStdString();
  EditOp = rbEditScript->isChecked() ? seoScript : seoContent;
  EditProc = aeScriptEditProc->text().toStdString();
  std::vector<TScriptVarRow> rows;
  for (int r = 0; r < Grid1->rowCount(); ++r) {
    auto cell = [&](int c) { return Grid1->item(r, c)->text().toStdString(); };
    rows.push_back({cell(colName), cell(colType), cell(colValue)});
  }
  VarList = VarEntriesOf(rows);
}

// The four references are written only after OK, and before the message goes out, so a receiver
// that reads them finds the new values. The message is sent even if nothing was altered.
int EditScriptPageProperties(std::string& Desc, TScrEditOp& EditOp, std::string& EditProc,
                             platform::TStringList& VarList) {
  TScriptVarEditor dlg;
  dlg.Fill(Desc, EditOp, EditProc, VarList);
  const int result = dlg.exec();
  if (result == QDialog::Accepted) {
    dlg.Take(Desc, EditOp, EditProc, VarList);
    SendToMainForm(WM_APP_PROJECTCHANGED);
  }
  return result;
}

// Has to run before the two hooks are used. Each returns true only for OK; the text hook replaces
// the page's CodeBuffer, and the properties hook writes straight into the page's members.
void InstallScriptPageDialogs() {
  PageWindows().EditScriptText = [](TScriptPage& P) {
    return EditScriptPageText(P.Id(), P.PageDesc, P.CodeBuffer) == QDialog::Accepted;
  };
  PageWindows().EditScriptProperties = [](TScriptPage& P) {
    return EditScriptPageProperties(P.PageDesc, P.ScrEditOp, P.ScriptEditProc, P.tsVarNames) ==
           QDialog::Accepted;
  };
}
