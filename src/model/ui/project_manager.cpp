/*
 * Shows the project's items as a list and turns clicks and keys into messages to the main form,
 * which does the work on the items. The panel holds only lines of text: FillItemList asks the main
 * form for them anew, and Perform takes the messages that come the other way. NextSel carries the
 * wanted row across a refill, while Busy, Updating and HandlingClick keep messages raised during
 * the panel's own work from starting it again. One panel exists at a time, held in theManager from
 * GetProjectManager until it is closed or freed.
 */
#include "model/ui/project_manager.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "platform/graphics.h"
#include "platform/string_list.h"
#include "platform/system.h"
#include "platform/ui/plain_tip.h"

namespace {

// A QPointer turns null by itself when the panel is destroyed, whether by FreeProjectManager, its
// Close button or the parent widget that owns it.
QPointer<TProjectManager> theManager;

QString Q(const std::string& S) { return QString::fromStdString(S); }

QPushButton* Button(QWidget* Parent, const char* Name, const char* Caption, const char* Hint = "") {
  auto* b = new QPushButton(QString::fromUtf8(Caption), Parent);
  b->setObjectName(Name);
  b->setToolTip(QString::fromUtf8(Hint));
  // Without focus of their own, the buttons leave it in the list on a click, so the list keeps its
  // active colour and its keys.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// With a Panel the manager is placed in that widget's layout; with none it becomes a tool window
// of its own with limits on its size.
TProjectManager::TProjectManager(QWidget* Panel) : QWidget(Panel) {
  setObjectName("ProjectManager");
  // Docked in the main window, whose own F1 is the contents.
  setProperty("HelpContext", 100010);
  setWindowTitle("Project Manager");
  if (!Panel) {
    setWindowFlags(Qt::Tool);
    setMinimumSize(120, 360);
    setMaximumWidth(300);
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(2);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->installEventFilter(this);
  outer->addWidget(ListBox1, 1);

  btPrjInfo = Button(this, "btPrjInfo", "Project Details ...");
  outer->addWidget(btPrjInfo);

  pnButtons = new QWidget(this);
  pnButtons->setObjectName("pnButtons");
  auto* col = new QVBoxLayout(pnButtons);
  col->setContentsMargins(1, 1, 1, 1);
  col->setSpacing(1);
  btMoveUp = Button(pnButtons, "btMoveUp", "Move Up");
  btMoveDown = Button(pnButtons, "btMoveDown", "Move Down");
  btClose = Button(pnButtons, "btClose", "Close", "Close Project Manager");
  btCut = Button(pnButtons, "btCut", "Cut");
  btCopy = Button(pnButtons, "btCopy", "Copy");
  btPaste = Button(pnButtons, "btPaste", "Paste");
  pnExpand = new QWidget(pnButtons);
  pnExpand->setObjectName("pnExpand");
  auto* exp = new QHBoxLayout(pnExpand);
  exp->setContentsMargins(0, 0, 0, 0);
  sbExpand = new QToolButton(pnExpand);
  sbExpand->setObjectName("sbExpand");
  sbExpand->setText("-      Expand");
  sbExpand->setToolTip("Press to expand selected item window");
  sbExpand->setCheckable(true);
  sbExpand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cbExpand = new QCheckBox("|", pnExpand);
  cbExpand->setObjectName("cbExpand");
  cbExpand->setToolTip("Check to lock button down");
  exp->addWidget(sbExpand, 1);
  exp->addWidget(cbExpand);
  btHelp = Button(pnButtons, "btHelp", "Help");
  for (QWidget* w :
       {static_cast<QWidget*>(btMoveUp), static_cast<QWidget*>(btMoveDown), static_cast<QWidget*>(btClose),
        static_cast<QWidget*>(btCut), static_cast<QWidget*>(btCopy), static_cast<QWidget*>(btPaste), pnExpand,
        static_cast<QWidget*>(btHelp)})
    col->addWidget(w);
  outer->addWidget(pnButtons);

  // The item is activated on the press, not the release; the click that follows only refreshes the
  // buttons.
  connect(ListBox1, &QListWidget::itemPressed, this,
          [this](QListWidgetItem* it) { RowPressed(ListBox1->row(it)); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { UpdateButtons(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { DoubleClick(); });
  connect(btCopy, &QPushButton::clicked, this, [this] { CopyClick(); });
  connect(btCut, &QPushButton::clicked, this, [this] { CutClick(); });
  connect(btPaste, &QPushButton::clicked, this, [this] { PasteClick(); });
  connect(btMoveUp, &QPushButton::clicked, this, [this] { MoveClick(true); });
  connect(btMoveDown, &QPushButton::clicked, this, [this] { MoveClick(false); });
  connect(btPrjInfo, &QPushButton::clicked, this, [] { SendToMainForm(WM_APP_PROJECTINFO); });
  connect(cbExpand, &QCheckBox::toggled, this, [this](bool on) { ExpandChanged(on); });
  connect(sbExpand, &QToolButton::clicked, this, [this] {
    // The button's text comes from asking the main form afterwards, not from the button's own
    // checked state.
    SendToMainForm(WM_APP_TOGGLEEXPANDWINDOWS);
    UpdateButtons();
  });
  connect(btClose, &QPushButton::clicked, this, [this] {
    sbExpand->setChecked(false);
    // Remembered outside the panel, so that the next one made starts with its buttons shown or
    // hidden as they were.
    PrjMgrButtonsShown = fShowButtons;
    if (QWidget* p = parentWidget()) {
      // The minimum width goes first, or it would stop the panel from shrinking to 5.
      p->setMinimumWidth(0);
      p->resize(5, p->height());
      p->hide();
    }
    // This runs inside a signal of a child button, so the panel is deleted later; deleting it here
    // would destroy the button while it is still emitting.
    deleteLater();
  });
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100010); });

  if (Panel) {
    // A widget can have only one layout, so one already on the panel is reused.
    auto* l = Panel->layout() ? Panel->layout() : new QVBoxLayout(Panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(this);
  }
  SetShowButtons(PrjMgrButtonsShown);
  ApplyFonts();
  FillItemList();
}

TProjectManager::~TProjectManager() {
  // Clears the pointer at the start of destruction, so ProjectManagerOpen already answers false
  // while the child widgets go.
  if (theManager == this) theManager = nullptr;
}

// Takes the messages meant for the panel. Every message, known or not, answers 0, so the result
// tells the sender nothing.
qintptr TProjectManager::Perform(uint Msg, qintptr W, qintptr /*L*/) {
  switch (Msg) {
    case WM_APP_PRJMGRUPDATE:
      Refill();
      return 0;
    case WM_APP_PRJMGRSELECTITEM: {
      // A selection request is dropped while the panel is itself filling, activating or handling a
      // press; obeying it then could move the row the user has just chosen.
      if (Busy || BusyTiling || HandlingClick || ProjectLoading) return 0;
      const int row = static_cast<int>(W);
      if (row >= 0 && row < ListBox1->count() && row != SelIndex()) {
        ListBox1->setCurrentRow(row);
        NextSel = row;
      }
      UpdateButtons();
      return 0;
    }
    case WM_APP_PRJMGRDBLCLICK:
      DoubleClick();
      return 0;
    case WM_APP_PRJMGRCHANGEFONT:
      ApplyFonts();
      FillItemList();
      return 0;
    default:
      return 0;
  }
}

void TProjectManager::Refill() {
  // FillItemList sends messages that are answered before it goes on, so an update request can
  // arrive in the middle of this one; Updating ends that loop.
  if (BusyTiling || Updating) return;
  Updating = true;
  ApplyFonts();
  // Read before the refill clears the list. If the row no longer exists, such as row 4 with three
  // lines left, the selection made by FillItemList stands.
  int row = SelIndex();
  FillItemList();
  if (row == -1 && ListBox1->count() > 0) row = 0;
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
  UpdateButtons();
  Updating = false;
}

// A list can have a current row that is not selected, so both are tested; -1 means no selection.
int TProjectManager::SelIndex() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && ListBox1->item(row) && ListBox1->item(row)->isSelected() ? row : -1;
}

void TProjectManager::FillItemList() {
  if (Renumbering || ProjectLoading || BusyTiling) return;
  Busy = true;
  ListBox1->clear();
  ListBox1->setUpdatesEnabled(false);
  if (MainForm()) {
    platform::TStringList lines;
    // The list is a local passed by reference, so this has to be sent and answered here; a posted
    // message would find it gone.
    SendToMainForm(WM_APP_FILLPRJMGRLIST, 0, RefToParam(&lines));
    for (const std::string& l : lines.Lines()) ListBox1->addItem(Q(l));
  }
  ListBox1->setUpdatesEnabled(true);
  // NextSel is brought down to the last row: 4 with three rows becomes 2, and with no rows it
  // becomes -1, which selects nothing.
  const int rows = ListBox1->count();
  while (NextSel >= rows) --NextSel;
  if (rows > 0) {
    if (NextSel >= 0)
      ListBox1->setCurrentRow(NextSel);
    else if (SelIndex() < 0)
      ListBox1->setCurrentRow(0);
  }
  ListBox1->setToolTip(rows > 0 ? "Click item to select" : "");
  UpdateButtons();
  std::string desc;
  SendToMainFormGetStr(WM_APP_GETCLIPBOARDDESC, 0, desc);
  // Trimmed first, so a description of blanks alone counts as an empty clipboard and disables
  // Paste.
  desc = Trim(desc);
  btPaste->setToolTip(platform::PlainTip(Q("Adds a copy of '" + desc + "' to project")));
  btPaste->setEnabled(!desc.empty());
  NextSel = SelIndex();
  Busy = false;
}

// With three rows, row 0 can only move down, row 2 only up and row 1 both ways; with no selection
// neither button is enabled.
void TProjectManager::UpdateButtons() {
  const int rows = ListBox1->count();
  const int sel = SelIndex();
  btCopy->setEnabled(rows > 0);
  btCut->setEnabled(rows > 0);
  btMoveUp->setEnabled(rows >= 2 && sel > 0);
  btMoveDown->setEnabled(rows >= 2 && sel >= 0 && sel < rows - 1);
  // ExpandChanged disables the button when it is locked down, and its text then has to stay as set
  // there.
  if (sbExpand->isEnabled())
    sbExpand->setText(SendToMainForm(WM_APP_GETWINDOWSEXPANDED) == 1 ? "-   Restore" : "+   Expand");
}

void TProjectManager::RowPressed(int Row) {
  HandlingClick = true;
  if (Row >= 0 && Row < ListBox1->count()) {
    NextSel = Row;
    SendToMainForm(WM_APP_ACTIVATEITEM, Row, 0);
  }
  // Handling the activation may have changed the list or its selection, so the pressed row is set
  // again if it still exists.
  if (NextSel >= 0 && NextSel < ListBox1->count()) ListBox1->setCurrentRow(NextSel);
  HandlingClick = false;
  UpdateButtons();
  if (cbExpand->isChecked()) PostToMainForm(WM_APP_EXPANDACTIVE, 0, 0);
}

// Restores the active window first and then asks for the selected item to be activated. Enter,
// Ctrl+C and a paste also come through here.
void TProjectManager::DoubleClick() {
  Busy = true;
  UpdateButtons();
  SendToMainForm(WM_APP_RESTOREACTIVE);
  if (SelIndex() >= 0) PostToMainForm(WM_APP_ACTIVATEITEM, SelIndex(), 0);
  ListBox1->update();
  Busy = false;
}

void TProjectManager::CopyClick() {
  NextSel = SelIndex();
  SendToMainForm(WM_APP_COPYITEM, NextSel);
  // The refill is for the Paste button, whose tip and state follow the clipboard; NextSel keeps
  // the row selected through it.
  FillItemList();
}

void TProjectManager::CutClick() {
  // Keeps the position for the next refill, so the item that moves up into it is selected. If the
  // last of three rows goes, 2 becomes 1.
  NextSel = SelIndex();
  SendToMainForm(WM_APP_CUTITEM, NextSel);
}

void TProjectManager::PasteClick() {
  // With nothing selected, row 0 is sent. Afterwards the last row is selected and opened,
  // whichever row was sent.
  const int row = ListBox1->count() > 0 && SelIndex() >= 0 ? SelIndex() : 0;
  SendToMainForm(WM_APP_PASTEITEM, row);
  FillItemList();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
  DoubleClick();
}

void TProjectManager::MoveClick(bool Up) {
  QPushButton* b = Up ? btMoveUp : btMoveDown;
  // The pressed button is silenced and both are disabled until the end, so a second click cannot
  // start another move during this one.
  b->blockSignals(true);
  btMoveUp->setEnabled(false);
  btMoveDown->setEnabled(false);
  const int row = SelIndex();
  // A nonzero answer means the item moved, and the selection follows it: row 2 moved up gives
  // NextSel 1. On 0 the list is left as it is.
  if (SendToMainForm(Up ? WM_APP_MOVEITEMUP : WM_APP_MOVEITEMDOWN, row) != 0) {
    NextSel = Up ? row - 1 : row + 1;
    FillItemList();
  }
  const int sel = SelIndex();
  btMoveUp->setEnabled(sel > 0);
  btMoveDown->setEnabled(sel >= 0 && sel < ListBox1->count() - 1);
  b->blockSignals(false);
}

void TProjectManager::ExpandChanged(bool Checked) {
  if (Checked) {
    // This calls setChecked on the box that raised the change, but the box is already checked, so
    // no second signal follows.
    SetPrjMgrExpandSetting(true);
    PostToMainForm(WM_APP_EXPANDACTIVE, 0, 0);
    cbExpand->setToolTip("Uncheck to release button");
    // setChecked does not emit clicked, so the main form gets no toggle message from this.
    sbExpand->setChecked(true);
    QFont f = sbExpand->font();
    f.setBold(true);
    sbExpand->setFont(f);
    sbExpand->setText("+     Expand");
    sbExpand->setToolTip("");
    sbExpand->setEnabled(false);
  } else {
    SetPrjMgrExpandSetting(false);
    cbExpand->setToolTip("Check to lock button down");
    sbExpand->setChecked(false);
    sbExpand->setEnabled(true);
    QFont f = sbExpand->font();
    f.setBold(false);
    sbExpand->setFont(f);
    sbExpand->setText("-     Expand");
    sbExpand->setToolTip("Press to expand selected window");
  }
  pnExpand->setToolTip(cbExpand->toolTip());
}

bool TProjectManager::IsExpandChecked() const { return cbExpand->isChecked(); }

void TProjectManager::SetExpandChecked(bool Checked) { cbExpand->setChecked(Checked); }

void TProjectManager::SetShowButtons(bool Show) {
  fShowButtons = Show;
  // The Project Details button lies outside pnButtons and stays visible either way.
  pnButtons->setVisible(Show);
}

// Makes one "caption: value" entry for each of the four fields that has a value. The tip puts them
// on separate lines, the status text joins them with "; ", and the Hint property holds both forms
// with a bar between them.
void TProjectManager::UpdatePrjInfoHint() {
  std::string text;
  for (int n = 1; n <= 4; ++n) {
    std::string caption, value;
    SendToMainFormGetStr(WM_APP_GETPRJFIELDNAME, n, caption);
    SendToMainFormGetStr(WM_APP_GETPRJFIELDVALUE, n, value);
    if (value.empty()) continue;
    if (!text.empty()) text += "\n";
    text += caption + ": " + value;
  }
  std::string oneLine = text;
  std::string::size_type p = 0;
  while ((p = oneLine.find('\n', p)) != std::string::npos) oneLine.replace(p, 1, "; ");
  btPrjInfo->setToolTip(platform::PlainTip(Q(text)));
  btPrjInfo->setStatusTip(Q(oneLine));
  btPrjInfo->setProperty("Hint", Q(text + "|" + oneLine));
}

void TProjectManager::ApplyFonts() {
  platform::TFont dialog, list;
  ApplyFontSetting(cfgDialogFont, &dialog);
  ApplyFontSetting(cfgPrjMgrFont, &list);
  // An empty font name leaves the present font in place.
  if (!dialog.Name.empty()) setFont(boxui::ToQFont(dialog));
  if (!list.Name.empty()) ListBox1->setFont(boxui::ToQFont(list));
}

void TProjectManager::SetListColour(bool Active) {
  const platform::TColor c = Active ? platform::clCream : platform::StyleColor(platform::scWindow);
  QPalette p = ListBox1->palette();
  p.setColor(QPalette::Base, boxui::ToQColor(c));
  ListBox1->setPalette(p);
}

void TProjectManager::changeEvent(QEvent* Event) {
  // The list can keep focus inside a window that is no longer active, so both are needed for the
  // active colour.
  if (Event->type() == QEvent::ActivationChange) SetListColour(isActiveWindow() && ListBox1->hasFocus());
  QWidget::changeEvent(Event);
}

bool TProjectManager::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ListBox1) {
    if (Event->type() == QEvent::FocusIn) SetListColour(true);
    if (Event->type() == QEvent::FocusOut) SetListColour(false);
    if (Event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(Event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        DoubleClick();
        // Returning true uses up the key, so the list does not act on it as well.
        return true;
      }
      if (k->modifiers() & Qt::ControlModifier) {
        if (k->key() == Qt::Key_C) {
          // The row is noted before DoubleClick, whose messages could change the selection, so the
          // copy is of the row that was selected when the key was pressed.
          NextSel = SelIndex();
          DoubleClick();
          SendToMainForm(WM_APP_COPYITEM, NextSel);
          FillItemList();
          PostToMainForm(WM_APP_PRJMGRKEY);
          return true;
        }
        if (k->key() == Qt::Key_V) {
          PasteClick();
          return true;
        }
      }
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

TProjectManager* GetProjectManager(QWidget* Panel) {
  // Panel counts only when the manager is made; later calls return the existing one, whatever they
  // pass. The constructor fills the list before theManager is set, so ProjectManagerOpen is still
  // false during that first fill.
  if (!theManager) theManager = new TProjectManager(Panel);
  return theManager;
}

bool ProjectManagerOpen() { return !theManager.isNull(); }

// Deleting null does nothing, so this may be called with no panel open.
void FreeProjectManager() { delete theManager.data(); }

bool PrjMgrExpandSetting() { return GetSettingBool(cfgExpandItemWindows); }

void SetPrjMgrExpandSetting(bool Value) {
  SetSettingBool(cfgExpandItemWindows, Value);
  // Checking the box runs ExpandChanged, which calls back here once; the box is then already
  // checked and it ends. False is only stored, and does not uncheck the box.
  if (Value && theManager) theManager->cbExpand->setChecked(true);
}

// Overwrites the stored list font with a 10 point one, using Arial where Trebuchet MS is not
// installed.
void InitPrjMgrFonts() {
  platform::TFont f;
  f.Name = platform::FontFaceInstalled("Trebuchet MS") ? "Trebuchet MS" : "Arial";
  f.Size = 10;
  StoreFontSetting(cfgPrjMgrFont, f);
}
