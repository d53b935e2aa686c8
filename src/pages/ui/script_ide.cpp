/*
 * Edits the files of a script page in a dialog and tries them out on an engine of its own.
 * LoadProject unpacks CodeBuffer into files_, where a unit has a text document and perhaps a form
 * tree, and puts what it cannot place into extras_; SaveFiles packs it all back. SetActiveFile and
 * ShowDesign decide what the code editor, designer, inspector and tabs show, with FUpdatingTabset
 * keeping tab changes made by code from coming back as clicks. RunScript feeds the engine from the
 * open documents, so a trial run uses edits not yet saved. EditScriptPageInIDE drives the whole
 * and hands the result to the caller's buffer after OK.
 */
#include "pages/ui/script_ide.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "model/item_windows.h"
#include "model/ui/view_pane.h"
#include "pages/script_page.h"
#include "pages/script_trust.h"
#include "pages/script_value.h"
#include "pages/ui/script_ide_code.h"
#include "pages/ui/script_ide_designer.h"
#include "pages/ui/script_ide_form.h"
#include "pages/ui/script_ide_help.h"
#include "platform/folders.h"
#include "platform/plain_file.h"
#include "platform/user_interaction.h"

using namespace scriptide;

namespace {

// The side panels' widths, kept while the program runs. The inspector's
// starts wide enough for a property and its value.
int LeftPanelWidth = 170;
// Both widths are read by showEvent and written by done, which keeps neither below 50 pixels.
int RightPanelWidth = 120;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Folds names for comparing without regard to case, one byte at a time. The cast to unsigned char
// is needed because toupper is undefined for negative values, which a plain char can hold.
std::string Up(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Cuts after the last slash or backslash, so "units/Unit1.psc" gives "Unit1.psc". A name without a
// separator comes back whole.
std::string NoFolder(const std::string& n) {
  const std::size_t s = n.find_last_of("/\\");
  return s == std::string::npos ? n : n.substr(s + 1);
}

// Cuts at the last dot only: "a.b.psc" gives "a.b". Without a dot rfind returns npos and the whole
// name is kept. A folder is not removed, so callers with a path use NoFolder first.
std::string Stem(const std::string& n) { return n.substr(0, n.rfind('.')); }

// Puts line breaks between the lines and none after the last; an empty list gives an empty text.
// SplitInto goes the other way.
std::string Joined(const platform::TStringList& L) {
  std::string s;
  for (int i = 0; i < L.Count(); ++i) s += (i ? "\n" : "") + L[i];
  return s;
}

// Adds to L without clearing it. A break at the very end makes no extra line: "a\r\nb\n" adds "a"
// and "b". Empty text adds nothing.
void SplitInto(const std::string& Text, platform::TStringList& L) {
  std::istringstream in(Text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    L.Add(l);
  }
}

// The first entry whose name matches in any case, or -1. The whole name must match, extension
// included, unlike FindFile.
int FindEntry(const TStringListx2& B, const std::string& Name) {
  for (int i = 0; i < B.Count(); ++i)
    if (Up(B.Strings(i)) == Up(Name)) return i;
  return -1;
}

// The file, or nothing when it is not a plain file that reads (a pipe or a
// device is never read).
std::string ReadWholeFile(const std::string& Path) {
  std::string text;
  platform::ReadPlainFile(Path, text);
  return text;
}

}  // namespace

// BuildWindow has to come before the last line, which fills a memo made there. The editor has its
// own engine and host, apart from the program's engine.
TScriptPageEditor::TScriptPageEditor(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Script editor");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  SetDefFont(this);
  BuildWindow();
  engine_.SetHost(&host_);
  UsefulMemo->setPlainText(Q(UsefulFunctionsText()));
}

// The font is stored here, so a change is kept after Cancel as well as after OK. IDEMemo still
// exists, since child widgets go later, in the base class. Exceptions are caught because one that
// left a destructor would end the program.
TScriptPageEditor::~TScriptPageEditor() {
  try {
    boxui::StoreQFontSetting(cfgEditorFont, IDEMemo->font());
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Script editor FormDestroy error: ") + e.what());
  }
}

// ---- The window

void TScriptPageEditor::BuildWindow() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  BuildToolBar();
  lay->addWidget(tbTools);

  // Left: the inspector; middle: file and view tabs over code or design;
  // right: the palette; below: output and reference tabs.
  FInspector = new TScriptInspector(this);
  auto* middle = new QWidget(this);
  auto* ml = new QVBoxLayout(middle);
  ml->setContentsMargins(0, 0, 0, 0);
  ml->setSpacing(0);
  FileTabs = new QTabBar(middle);
  FileTabs->setExpanding(false);
  ViewTabs = new QTabBar(middle);
  ViewTabs->setShape(QTabBar::RoundedSouth);
  ViewTabs->setExpanding(false);
  Views = new QStackedWidget(middle);
  IDEMemo = new TScriptCodeEdit(Views);
  Designer = new TScriptFormDesigner;
  auto* scroll = new QScrollArea(Views);
  // The designer is made without a parent; the scroll area takes ownership of it here.
  scroll->setWidget(Designer);
  scroll->setBackgroundRole(QPalette::Mid);
  // The order fixes the indexes used by DesignView and ShowDesign: 0 is code and 1 is design.
  // ViewTabs keeps its tabs in the same order.
  Views->addWidget(IDEMemo);
  Views->addWidget(scroll);
  ml->addWidget(FileTabs);
  ml->addWidget(Views, 1);
  ml->addWidget(ViewTabs);

  PalettePanel = new QWidget(this);
  auto* pl = new QVBoxLayout(PalettePanel);
  pl->setContentsMargins(2, 0, 2, 0);
  pl->setSpacing(2);
  auto* arrow = new QToolButton(PalettePanel);
  arrow->setText("Select");
  arrow->setObjectName("palette_select");
  arrow->setToolButtonStyle(Qt::ToolButtonTextOnly);
  arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  pl->addWidget(arrow);
  connect(arrow, &QToolButton::clicked, this, [this] { Designer->SetPlacing(""); });
  for (const TPaletteEntry& e : Palette()) {
    auto* b = new QToolButton(PalettePanel);
    // The caption drops the first letter of the class name, so a class TButton would read
    // "Button". The tool tip and object name keep it whole, and PaletteButton finds the button by
    // that object name.
    b->setText(Q(std::string(e.ClassName).substr(1)));
    b->setToolTip(e.ClassName);
    b->setObjectName(Q(std::string("palette_") + e.ClassName));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pl->addWidget(b);
    // A copy of the name, so that the handler does not depend on the loop's reference.
    const std::string cls = e.ClassName;
    connect(b, &QToolButton::clicked, this, [this, cls] { Designer->SetPlacing(cls); });
  }
  pl->addStretch();

  hSplit_ = new QSplitter(Qt::Horizontal, this);
  hSplit_->addWidget(FInspector);
  hSplit_->addWidget(middle);
  hSplit_->addWidget(PalettePanel);
  // The middle part takes the extra width when the window grows, and the side panels keep theirs.
  hSplit_->setStretchFactor(1, 1);

  BottomTabs = new QTabWidget(this);
  OutputPane = new TKqViewPane(BottomTabs);
  VarsPane = new TKqViewPane(BottomTabs);
  UsefulMemo = new QPlainTextEdit(BottomTabs);
  UsefulMemo->setReadOnly(true);
  UsefulMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  LibraryPane = new TKqViewPane(BottomTabs);
  BottomTabs->addTab(OutputPane, "Script output");
  BottomTabs->addTab(VarsPane, "Script variables");
  BottomTabs->addTab(UsefulMemo, "Useful functions");
  BottomTabs->addTab(LibraryPane, "Library functions");

  vSplit_ = new QSplitter(Qt::Vertical, this);
  vSplit_->addWidget(hSplit_);
  vSplit_->addWidget(BottomTabs);
  vSplit_->setStretchFactor(0, 1);
  lay->addWidget(vSplit_, 1);

  auto* row = new QHBoxLayout;
  lbCursor = new QLabel(" 1:1 ", this);
  lbCursor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  btRun = new QPushButton("Run Script", this);
  btFont = new QPushButton("Change editor font", this);
  btHelp = new QPushButton("Help", this);
  btOK = new QPushButton("OK", this);
  btCancel = new QPushButton("Cancel", this);
  shChanged = new QFrame(this);
  shChanged->setFixedSize(12, 12);
  row->addWidget(lbCursor);
  row->addWidget(btRun);
  row->addWidget(btFont);
  row->addStretch();
  row->addWidget(btHelp);
  row->addWidget(shChanged);
  row->addSpacing(24);  // the changed mark sits 36 pixels left of OK
  row->addWidget(btOK);
  row->addWidget(btCancel);
  lay->addLayout(row);
  // Push buttons in a QDialog are auto-default, so Enter could press one of them. The loop comes
  // before the find dialog is made and so leaves that dialog's buttons alone.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  SetTextChanged(false);

  FindDlg = new TScriptFindDialog(IDEMemo, this);

  connect(btRun, &QPushButton::clicked, this, [this] { RunScript(); });
  connect(btFont, &QPushButton::clicked, this, [this] { ChangeEditorFont(); });
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100077); });
  // OK goes straight to done, while Cancel goes through reject, which asks before changes are
  // lost.
  connect(btOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(btCancel, &QPushButton::clicked, this, [this] { reject(); });
  // The signal also fires when code fills or switches the tabs, and with -1 when the last tab
  // goes. The flag and the index test let through just the user's choice.
  connect(FileTabs, &QTabBar::currentChanged, this, [this](int i) {
    if (!FUpdatingTabset && i >= 0) SetActiveFile(i);
  });
  connect(ViewTabs, &QTabBar::currentChanged, this, [this](int i) {
    if (!FUpdatingTabset) ShowDesign(i == 1);
  });
  connect(IDEMemo, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateCursorPos(); });
  FInspector->SetDesigner(Designer);
  FInspector->OnHandlerBound = [this](const std::string& Ev, const std::string& H) { BindHandler(Ev, H); };
  Designer->OnChanged = [this] { SetTextChanged(true); };
  Designer->OnSelectionChanged = [this] { FInspector->Refresh(); };
}

void TScriptPageEditor::BuildToolBar() {
  tbTools = new QToolBar(this);
  tbTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tbTools->setIconSize(QSize(20, 20));
  QStyle* st = style();
  // Returns the action so that menuButton can hang a menu on it. The run function is copied into
  // the connection and so outlives this method.
  auto add = [this](const char* caption, const char* hint, QIcon icon, std::function<void()> run) {
    QAction* a = tbTools->addAction(icon, caption);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, [run] { run(); });
    if (auto* b = qobject_cast<QToolButton*>(tbTools->widgetForAction(a))) b->setMinimumHeight(37);
    return a;
  };
  add("Open", "Open disk file and add to project", st->standardIcon(QStyle::SP_DialogOpenButton), [this] {
    platform::FileDialogRequest r;
    r.Title = "Open";
    r.Folder = GetSettingStr(cfgProjectFolder);
    r.Filter = "Script units,*.psc,All files,*.*";
    r.DefaultExt = "psc";
    r.MustExist = true;
    const std::vector<std::string> f = platform::Interaction().FileDialog(r);
    // An empty list means that no file was chosen.
    if (!f.empty()) OpenFile(f.front());
  });
  add("Save", "Save unit to disk", st->standardIcon(QStyle::SP_DialogSaveButton),
      [this] { SaveFileToDisk(); });
  tbTools->addSeparator();
  add("New Unit", "Add a new unit", st->standardIcon(QStyle::SP_FileIcon), [this] { NewUnit(); });
  add("New Form", "Add a new form", st->standardIcon(QStyle::SP_FileDialogDetailedView),
      [this] { NewForm(); });
  tbTools->addSeparator();
  add("Remove", "Remove unit/form from project", st->standardIcon(QStyle::SP_TrashIcon),
      [this] { RemoveActiveFile(); });
  tbTools->addSeparator();
  add("Toggle", "Toggle form/unit", st->standardIcon(QStyle::SP_BrowserReload), [this] { Toggle(); });
  tbTools->addSeparator();
  auto menuButton = [&](const char* caption, const char* hint, QIcon icon,
                        std::vector<std::pair<const char*, std::function<void()>>> entries) {
    // The button's own action does nothing: InstantPopup below opens the menu on a click, and the
    // entries do the work.
    QAction* a = add(caption, hint, icon, [] {});
    auto* m = new QMenu(this);
    for (auto& [text, run] : entries) connect(m->addAction(text), &QAction::triggered, this, run);
    a->setMenu(m);
    if (auto* b = qobject_cast<QToolButton*>(tbTools->widgetForAction(a)))
      b->setPopupMode(QToolButton::InstantPopup);
  };
  using D = TScriptFormDesigner;
  menuButton("Align", "Align the selected controls to the first",
             st->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
             {{"Left edges", [this] { Designer->AlignSelection(D::alLefts); }},
              {"Right edges", [this] { Designer->AlignSelection(D::alRights); }},
              {"Tops", [this] { Designer->AlignSelection(D::alTops); }},
              {"Bottoms", [this] { Designer->AlignSelection(D::alBottoms); }},
              {"Horizontal centres", [this] { Designer->AlignSelection(D::alHCentres); }},
              {"Vertical centres", [this] { Designer->AlignSelection(D::alVCentres); }}});
  menuButton("Size", "Size the selected controls as the first",
             st->standardIcon(QStyle::SP_TitleBarMaxButton),
             {{"Same width", [this] { Designer->SizeSelection(D::szWidth); }},
              {"Same height", [this] { Designer->SizeSelection(D::szHeight); }},
              {"Same size", [this] { Designer->SizeSelection(D::szBoth); }}});
  add("Tab Order", "The order in which Tab moves through the controls",
      st->standardIcon(QStyle::SP_ArrowRight), [this] { Designer->EditTabOrder(); });
  tbTools->addSeparator();
  add("Copy", "Copy", st->standardIcon(QStyle::SP_FileLinkIcon), [this] { CopySel(); });
  add("Cut", "Cut", st->standardIcon(QStyle::SP_DialogDiscardButton), [this] { CutSel(); });
  add("Paste", "Paste", st->standardIcon(QStyle::SP_DialogApplyButton), [this] { PasteSel(); });
  tbTools->addSeparator();
  add("Undo", "Undo", st->standardIcon(QStyle::SP_ArrowBack), [this] { UndoLast(); });
  add("Find", "Find", st->standardIcon(QStyle::SP_FileDialogContentsView), [this] { FindText(false); });
  add("Replace", "Replace", st->standardIcon(QStyle::SP_BrowserReload), [this] { FindText(true); });
}

// Looks the button up by its visible caption, so a changed caption must be changed for the callers
// too. Returns nullptr when no action has that text.
QToolButton* TScriptPageEditor::ToolButton(const std::string& Caption) const {
  for (QAction* a : tbTools->actions())
    if (a->text().toStdString() == Caption) return qobject_cast<QToolButton*>(tbTools->widgetForAction(a));
  return nullptr;
}

QToolButton* TScriptPageEditor::PaletteButton(const std::string& ClassName) const {
  return PalettePanel->findChild<QToolButton*>(Q("palette_" + ClassName));
}

// Keeps the flag and the mark's colour together: red for changed, blue for unchanged. reject reads
// the flag to decide whether to ask.
void TScriptPageEditor::SetTextChanged(bool V) {
  fTextChanged = V;
  shChanged->setStyleSheet(V ? "background: red; border-radius: 6px;"
                             : "background: blue; border-radius: 6px;");
}

void TScriptPageEditor::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // A window can get more than one show event, for instance when it comes back from being
  // minimized. Size, splitters and font are restored on the first only, or the user's changes
  // would be undone.
  if (shown_) return;
  shown_ = true;
  try {
    const int w = GetSettingInt(cfgScriptEditorWidth), h = GetSettingInt(cfgScriptEditorHeight);
    // Stored sizes below 900 by 640 are raised to that. With nothing useful stored, a width or
    // height of 0 also skips the stored position.
    resize(std::max(w, 900), std::max(h, 640));
    if (w > 0 && h > 0)
      RestoreKeptPlace(this, GetSettingInt(cfgScriptEditorLeft), GetSettingInt(cfgScriptEditorTop));
    CheckPos(this);
    const int out = std::max(GetSettingInt(cfgScriptEditorOutputHeight), 120);
    // The output part gets its stored height, at least 120, and the rest goes above it. A height
    // of 640 with 200 stored gives 440 and 200.
    vSplit_->setSizes({std::max(200, height() - out), out});
    // At a width of 900 and the starting panel widths, the middle gets 900 - 170 - 120 = 610
    // pixels. It is never asked to be under 300.
    hSplit_->setSizes(
        {LeftPanelWidth, std::max(300, width() - LeftPanelWidth - RightPanelWidth), RightPanelWidth});
    platform::TFont f;
    ApplyFontSetting(cfgEditorFont, &f);
    IDEMemo->SetCodeFont(boxui::ToQFont(f));
    FInspector->SetPage(0);
    ShowVariables();
    ShowLibrary();
    BottomTabs->setCurrentIndex(0);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Script editor FormShow error: ") + e.what());
  }
}

void TScriptPageEditor::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // The library lines are made for a given width, so they are made again on a resize. Resizes
  // before the first show are skipped, as showEvent fills the pane.
  if (shown_) ShowLibrary();
}

void TScriptPageEditor::ShowVariables() {
  // The page's own list, as the main window answers it for any script window.
  platform::TStringList names;
  // The main window fills names through the pointer passed here; ItemId tells it which item is
  // asking.
  SendToMainForm(WM_APP_GETSCRIPTVARNAMES, static_cast<platform::WPARAM>(ItemId), RefToParam(&names));
  platform::TStringList l;
  l.Add("!25");
  for (int i = 0; i < names.Count(); ++i) l.Add(names[i]);
  VarsPane->SetLines(&l);
}

void TScriptPageEditor::ShowLibrary() {
  platform::TStringList l;
  // A pane on a tab that has not been laid out yet can report a tiny width. At 50 pixels or less
  // the dialog's width is used instead.
  const int w = LibraryPane->viewport()->width() > 50 ? LibraryPane->viewport()->width() : width();
  for (const std::string& s : LibraryFunctionLines(w)) l.Add(s);
  LibraryPane->SetLines(&l);
}

// ---- Files

int TScriptPageEditor::AddFile(const std::string& Name, const std::string& Text) {
  // Builds the document for a file and returns its index in files_. Tabs and the active file are
  // left alone, so callers go on with FillFileTabs and SetActiveFile.
  auto f = std::make_unique<TIdeFile>();
  f->Name = Name;
  f->Doc = new QTextDocument(this);
  // QPlainTextEdit accepts only documents with this layout, and IDEMemo is given this one in
  // SetActiveFile.
  f->Doc->setDocumentLayout(new QPlainTextDocumentLayout(f->Doc));
  f->Doc->setPlainText(Q(Text));
  new TPascalHighlighter(f->Doc);
  // modificationChanged fires when the flag flips, so the document has to start as unmodified for
  // the first edit to be noticed.
  f->Doc->setModified(false);
  // Edits only: highlighting and fonts change the contents' formats too.
  connect(f->Doc, &QTextDocument::modificationChanged, this, [this](bool m) {
    // Undoing back to the start sends false, which is ignored: the changed mark stays on once set.
    // loading_ keeps the mark off while LoadProject builds the files.
    if (m && !loading_) SetTextChanged(true);
  });
  files_.push_back(std::move(f));
  return FileCount() - 1;
}

// Rebuilds files_ and extras_ from CodeBuffer: first the project entry, then the units it names
// with their forms, then the rest. The changed mark is put back at the end as it was at the start,
// so loading does not count as an edit.
void TScriptPageEditor::LoadProject() {
  const bool was = fTextChanged;
  loading_ = true;
  files_.clear();
  extras_.clear();
  // One flag for each CodeBuffer entry, set once the entry has a place in the project. Entries
  // still unset at the end go to extras_. It must grow whenever CodeBuffer does, as below for a
  // missing unit.
  std::vector<bool> used(static_cast<std::size_t>(CodeBuffer.Count()), false);
  int p = -1;
  // The loop does not stop at a match, so the last project entry counts and an earlier one ends up
  // in extras_.
  for (int i = 0; i < CodeBuffer.Count(); ++i)
    if (Up(CodeBuffer.Strings(i)).find(".SSPROJ") != std::string::npos) p = i;
  TIdeProject proj;
  if (p >= 0) {
    used[static_cast<std::size_t>(p)] = true;
    projectName_ = CodeBuffer.Strings(p);
    proj = ReadProjectFile(Joined(*CodeBuffer.GetSubList(p)));
  } else {
    // Without a project entry a single Unit1.psc is assumed; other entries are still kept as
    // extras.
    proj.Units = {"Unit1.psc"};
  }
  // A project that names no main unit gets its first one: "Start.psc" makes the main unit "Start".
  mainUnit_ = proj.MainUnit.empty() && !proj.Units.empty() ? Stem(proj.Units.front()) : proj.MainUnit;
  for (const std::string& u : proj.Units) {
    // A unit named twice, or two names that differ only in extension, give one file.
    if (FindFile(u) >= 0) continue;
    // A unit the page lacks comes in empty, as the engine would ask for it.
    int k = FindEntry(CodeBuffer, u);
    if (k < 0) {
      k = CodeBuffer.Add(u);
      used.push_back(false);
    }
    used[static_cast<std::size_t>(k)] = true;
    const std::string text = Joined(*CodeBuffer.GetSubList(k));
    TIdeFile& f = *files_[static_cast<std::size_t>(AddFile(CodeBuffer.Strings(k), text))];
    const std::string sfm = FormFileOf(text);
    // The form is looked up by its bare name, whatever folder the unit's text gives. A unit
    // without a form, or whose form is not on the page, stays a plain unit.
    const int s = sfm.empty() ? -1 : FindEntry(CodeBuffer, NoFolder(sfm));
    if (s < 0) continue;
    try {
      f.Form = std::make_unique<script::SfmObject>(script::ParseSfm(Joined(*CodeBuffer.GetSubList(s)), sfm));
      f.FormFile = CodeBuffer.Strings(s);
      // Set only after the parse has succeeded. A form that fails stays unmarked, so its text goes
      // to extras_ and SaveFiles writes it back instead of losing it.
      used[static_cast<std::size_t>(s)] = true;
    } catch (const std::exception& e) {
      // Kept as it is: the text editor can mend it.
      ShowErrorBox("Error", std::string("Script editor EngineLoadFile error: ") + e.what(), "File: " + sfm);
    }
  }
  for (int i = 0; i < CodeBuffer.Count(); ++i)
    if (!used[static_cast<std::size_t>(i)])
      extras_.push_back({CodeBuffer.Strings(i), Joined(*CodeBuffer.GetSubList(i))});
  // Reached when the project names no units. The rest of the editor then still has one file to
  // show.
  if (files_.empty()) {
    AddFile("Unit1.psc", "begin\nend.");
    mainUnit_ = "Unit1";
  }
  loading_ = false;
  FillFileTabs();
  SetActiveFile(0);
  SetTextChanged(was);
}

// Builds the project text from the files as they are now. SaveFiles and LoadFileEvent both use it,
// so a trial run sees the same project as would be saved.
void TScriptPageEditor::WriteProjectLines(std::vector<std::string>& Lines) const {
  std::vector<std::string> units;
  for (const auto& f : files_) units.push_back(f->Name);
  Lines = ProjectFileLines(units, mainUnit_);
}

// Empties CodeBuffer and writes it anew: the units, each followed by its form, then the extras and
// last the project. A removed unit is in none of these and so disappears. The caller's own buffer
// is not touched here.
void TScriptPageEditor::SaveFiles() {
  CodeBuffer.Clear();
  auto put = [this](const std::string& Name, const std::string& Text) {
    const int k = CodeBuffer.Add(Name);
    SplitInto(Text, *CodeBuffer.GetSubList(k));
  };
  for (const auto& f : files_) {
    put(f->Name, f->Doc->toPlainText().toStdString());
    if (f->Form) put(f->FormFile, WriteSfm(*f->Form));
  }
  for (const auto& [n, t] : extras_) put(n, t);
  std::vector<std::string> lines;
  WriteProjectLines(lines);
  platform::TStringList* pl = CodeBuffer.GetSubList(CodeBuffer.Add(projectName_));
  for (const std::string& l : lines) pl->Add(l);
}

std::string TScriptPageEditor::FileName(int I) const {
  return I >= 0 && I < FileCount() ? files_[static_cast<std::size_t>(I)]->Name : "";
}

std::string TScriptPageEditor::FileText(int I) const {
  return I >= 0 && I < FileCount() ? files_[static_cast<std::size_t>(I)]->Doc->toPlainText().toStdString()
                                   : "";
}

// False for an index out of range, so it can be asked with -1 when no file is active.
bool TScriptPageEditor::IsForm(int I) const {
  return I >= 0 && I < FileCount() && files_[static_cast<std::size_t>(I)]->Form != nullptr;
}

// Finds a file by name in any case, with or without folder and extension: "units/unit1.sfm" finds
// "Unit1.psc". The test of the stem against the whole name serves unit names with a dot, so that
// "a.b" finds "a.b.psc". Returns -1 if there is none.
int TScriptPageEditor::FindFile(const std::string& Name) const {
  const std::string n = Up(NoFolder(Name)), s = Up(Stem(NoFolder(Name)));
  for (int i = 0; i < FileCount(); ++i) {
    const std::string f = Up(files_[static_cast<std::size_t>(i)]->Name);
    if (f == n || Up(Stem(f)) == n || Up(Stem(f)) == s) return i;
  }
  return -1;
}

void TScriptPageEditor::FillFileTabs() {
  // Removing and adding tabs changes the current one. Without the flag SetActiveFile would run on
  // a half-filled bar.
  FUpdatingTabset = true;
  while (FileTabs->count()) FileTabs->removeTab(0);
  for (const auto& f : files_) FileTabs->addTab(Q(Stem(f->Name)));
  // A tab bar filled while hidden keeps the empty bar's height in the layout.
  FileTabs->setMinimumHeight(FileTabs->sizeHint().height());
  FUpdatingTabset = false;
}

// Switches the tab, code editor and designer to one file; an index out of range changes nothing.
// It always ends in the code view, so a caller that wants the design calls ShowDesign afterwards.
void TScriptPageEditor::SetActiveFile(int I) {
  if (I < 0 || I >= FileCount()) return;
  try {
    active_ = I;
    TIdeFile& f = *files_[static_cast<std::size_t>(I)];
    FUpdatingTabset = true;
    FileTabs->setCurrentIndex(I);
    FUpdatingTabset = false;
    // The font is read before the document is exchanged and set again after, so that the new
    // document does not bring its own.
    const QFont font = IDEMemo->font();
    IDEMemo->SetFileDocument(f.Doc);
    IDEMemo->setFont(font);
    // The designer gets a bare pointer to the form that files_ owns, or null for a plain unit.
    Designer->SetForm(f.Form.get());
    ShowDesign(false);
    UpdateCursorPos();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Script editor EngineActiveFileChanged error: ") + e.what());
  }
}

bool TScriptPageEditor::DesignView() const { return Views->currentIndex() == 1; }

// Design is a wish: a unit without a form stays in code. Tabs, caption and side panels are
// therefore set from DesignView, which tells what is really shown, and not from the argument.
void TScriptPageEditor::ShowDesign(bool Design) {
  if (Closing) return;
  const bool form = IsForm(active_);
  Views->setCurrentIndex(Design && form ? 1 : 0);
  UpdateViewTabs();
  UpdateCaption();
  const bool design = DesignView();
  FInspector->setEnabled(design);
  PalettePanel->setEnabled(design);
  if (design) {
    FInspector->Refresh();
    Designer->setFocus();
  } else {
    // Drops a component picked from the palette but not yet placed when the design is left.
    Designer->SetPlacing("");
  }
}

// Brings the tabs in line with the file: one tab for a plain unit, two for a form. It follows the
// view already set in Views, so it must run after that has changed.
void TScriptPageEditor::UpdateViewTabs() {
  if (Closing) return;
  FUpdatingTabset = true;
  ViewTabs->setVisible(active_ >= 0);
  if (ViewTabs->count() == 0) ViewTabs->addTab(" Code ");
  const bool form = IsForm(active_);
  if (form && ViewTabs->count() == 1) ViewTabs->addTab(" Design ");
  if (!form && ViewTabs->count() == 2) ViewTabs->removeTab(1);
  ViewTabs->setCurrentIndex(DesignView() ? 1 : 0);
  ViewTabs->setMinimumHeight(ViewTabs->sizeHint().height());
  FUpdatingTabset = false;
}

void TScriptPageEditor::UpdateCaption() {
  if (Closing || active_ < 0) return;
  // Item 12 with Unit1 open gives "ITEM 12: Unit1", and " Form" is added in the design view.
  setWindowTitle(
      Q("ITEM " + std::to_string(ItemId) + ": " + Stem(FileName(active_)) + (DesignView() ? " Form" : "")));
}

void TScriptPageEditor::UpdateCursorPos() {
  const QTextCursor c = IDEMemo->textCursor();
  // Qt counts lines and columns from 0, the label from 1.
  lbCursor->setText(
      Q(" " + std::to_string(c.blockNumber() + 1) + ":" + std::to_string(c.positionInBlock() + 1) + " "));
}

// The first free number counting from 1. Extras count as taken too, since a form file that did not
// parse is kept there: with Unit1.psc open and Unit2.sfm in extras_ the answer is "Unit3".
std::string TScriptPageEditor::UnusedUnitName() const {
  for (int n = 1;; ++n) {
    const std::string u = "Unit" + std::to_string(n);
    bool taken = FindFile(u) >= 0;
    for (const auto& [name, t] : extras_) taken = taken || Up(Stem(name)) == Up(u);
    if (!taken) return u;
  }
}

int TScriptPageEditor::NewUnit() {
  const std::string u = UnusedUnitName();
  const int i = AddFile(u + ".psc", NewUnitText(u));
  FillFileTabs();
  SetActiveFile(i);
  SetTextChanged(true);
  return i;
}

int TScriptPageEditor::NewForm() {
  const std::string u = UnusedUnitName();
  // Skips the four letters of "Unit" and keeps the number, so "Unit3" goes with "Form3". This
  // relies on the prefix used in UnusedUnitName.
  const std::string form = "Form" + u.substr(4);
  const int i = AddFile(u + ".psc", NewFormUnitText(u, form));
  // The scriptide:: is needed because this method hides the function of the same name. Form and
  // file name are set before SetActiveFile, which hands the form to the designer.
  files_[static_cast<std::size_t>(i)]->Form = std::make_unique<script::SfmObject>(scriptide::NewForm(form));
  files_[static_cast<std::size_t>(i)]->FormFile = u + ".sfm";
  FillFileTabs();
  SetActiveFile(i);
  // Comes after SetActiveFile, which opens a file in the code view.
  ShowDesign(true);
  SetTextChanged(true);
  return i;
}

bool TScriptPageEditor::RemoveActiveFile() {
  if (active_ < 0) return false;
  const std::string name = FileName(active_);
  // The project text written by WriteProjectLines names the main unit, and RunScript starts by
  // showing it, so it has to stay.
  if (Up(Stem(name)) == Up(mainUnit_)) {
    ShowErrorBox("Error", "The main unit cannot be removed from the project", "File: " + name);
    return false;
  }
  if (ConfirmDlg("Remove " + name + (IsForm(active_) ? " and its form" : "") + " from the project?") !=
      platform::mrYes)
    return false;
  files_.erase(files_.begin() + active_);
  FillFileTabs();
  // active_ still holds the removed index, where the next file now stands. If the last of three
  // files went, min(2, 1) picks the new last one.
  SetActiveFile(std::min(active_, FileCount() - 1));
  SetTextChanged(true);
  return true;
}

void TScriptPageEditor::Toggle() { ShowDesign(!DesignView()); }

void TScriptPageEditor::OpenFile(const std::string& Path) {
  const std::string name = NoFolder(Path);
  // FindFile compares stems, so a file that differs from an open one only in folder or extension
  // is turned away too.
  if (FindFile(name) >= 0) {
    ShowErrorBox("Error", "The project already has a file " + Stem(name), "File: " + Path);
    return;
  }
  if (!platform::FileExists(Path) || platform::ProbePlainFile(Path) == platform::TPlainFault::NotAFile)
    return;
  const std::string text = ReadWholeFile(Path);
  // A name that does not end in .psc, in any case, gets that extension for the project:
  // "notes.txt" becomes "notes.psc".
  const std::string psc =
      Up(name).size() > 4 && Up(name).substr(Up(name).size() - 4) == ".PSC" ? name : Stem(name) + ".psc";
  const int i = AddFile(psc, text);
  const std::string sfm = FormFileOf(text);
  if (!sfm.empty()) {
    // What is left of the path before the name, separator included. The form is sought beside the
    // unit, even if the unit's text gives another folder.
    const std::string folder = Path.substr(0, Path.size() - name.size());
    try {
      files_[static_cast<std::size_t>(i)]->Form =
          std::make_unique<script::SfmObject>(script::ParseSfm(ReadWholeFile(folder + NoFolder(sfm)), sfm));
      files_[static_cast<std::size_t>(i)]->FormFile = NoFolder(sfm);
    } catch (const std::exception& e) {
      // The unit stays open as plain code when its form cannot be parsed.
      ShowErrorBox("Error", std::string("Script editor EngineLoadFile error: ") + e.what(), "File: " + sfm);
    }
  }
  FillFileTabs();
  SetActiveFile(i);
  SetTextChanged(true);
}

// Writes a copy of the active file as it stands in the editor. The project and the changed mark
// stay as they are.
void TScriptPageEditor::SaveFileToDisk() {
  if (active_ < 0) return;
  platform::FileDialogRequest r;
  r.Save = true;
  r.Title = "Save";
  r.Folder = GetSettingStr(cfgProjectFolder);
  r.FileName = FileName(active_);
  r.Filter = "Script units,*.psc,All files,*.*";
  r.DefaultExt = "psc";
  const std::vector<std::string> f = platform::Interaction().FileDialog(r);
  if (f.empty()) return;
  // Binary mode keeps the line breaks as the document has them, a bare \n, on any platform.
  std::ofstream(f.front(), std::ios::binary) << FileText(active_);
  const TIdeFile& file = *files_[static_cast<std::size_t>(active_)];
  // The form goes into the same folder under its own file name, even if another name was chosen
  // for the unit.
  if (file.Form) {
    const std::string folder = f.front().substr(0, f.front().size() - NoFolder(f.front()).size());
    std::ofstream(folder + file.FormFile, std::ios::binary) << WriteSfm(*file.Form);
  }
}

// ---- Editing

void TScriptPageEditor::CopySel() {
  if (DesignView()) {
    const std::string s = Designer->CopySelection();
    // With nothing selected the clipboard keeps what it had.
    if (!s.empty()) QApplication::clipboard()->setText(Q(s));
  } else {
    IDEMemo->copy();
  }
}

void TScriptPageEditor::CutSel() {
  if (DesignView()) {
    // Copying comes first, as the selection is gone after the deletion.
    CopySel();
    Designer->DeleteSelection();
  } else {
    IDEMemo->cut();
  }
}

void TScriptPageEditor::PasteSel() {
  if (DesignView())
    Designer->Paste(QApplication::clipboard()->text().toStdString());
  else
    IDEMemo->paste();
}

void TScriptPageEditor::UndoLast() {
  if (DesignView())
    Designer->Undo();
  else
    IDEMemo->undo();
}

void TScriptPageEditor::FindText(bool Replace) {
  // The find dialog works on the code editor, so the code has to be in view.
  ShowDesign(false);
  FindDlg->ShowFor(Replace);
}

// Called by the inspector when an event gets a handler. AddHandlerToUnit returns the unit's text
// with the handler in it; the same text back means there is nothing to add, and the document is
// left untouched.
void TScriptPageEditor::BindHandler(const std::string& Event, const std::string& Handler) {
  if (active_ < 0) return;
  TIdeFile& f = *files_[static_cast<std::size_t>(active_)];
  const std::string code = f.Doc->toPlainText().toStdString();
  const std::string added = AddHandlerToUnit(code, Handler, Event);
  if (added == code) return;
  // One edit, so that Undo in the code takes it back whole.
  QTextCursor c(f.Doc);
  c.select(QTextCursor::Document);
  c.insertText(Q(added));
}

void TScriptPageEditor::ChangeEditorFont() {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, IDEMemo->font(), this);
  // Sets the font in the editor only; the destructor stores it in the settings.
  if (ok) IDEMemo->SetCodeFont(f);
}

// ---- Trial runs

bool TScriptPageEditor::LoadFileEvent(const std::string& Name, std::string& Text) const {
  const std::string n = Up(NoFolder(Name));
  // Any name with .ssproj in it gets the project as it is now in the editor, not the entry that
  // was loaded.
  if (n == Up(projectName_) || n.find(".SSPROJ") != std::string::npos) {
    std::vector<std::string> lines;
    WriteProjectLines(lines);
    Text.clear();
    for (const std::string& l : lines) Text += l + "\n";
    return true;
  }
  // The engine's request is answered from the open documents and form trees, then from the extras.
  // Names must match whole, extension included, and false tells that the project has no such file.
  for (const auto& f : files_) {
    if (Up(f->Name) == n) {
      Text = f->Doc->toPlainText().toStdString();
      return true;
    }
    if (f->Form && Up(f->FormFile) == n) {
      Text = WriteSfm(*f->Form);
      return true;
    }
  }
  for (const auto& [name, t] : extras_)
    if (Up(name) == n) {
      Text = t;
      return true;
    }
  return false;
}

void TScriptPageEditor::ShowScriptError(const script::ScriptError& E) {
  ShowErrorBox(E.compile ? "Compile error" : "Runtime error", "Error: " + E.message,
               "Line " + std::to_string(E.line) + " Col " + std::to_string(E.col));
  // Where the fault is, ready to mend.
  int f = FindFile(E.unit);
  bool design = false;
  // Reached when no unit has the name. It may belong to a form file called differently from its
  // unit: with Main.sfm on Unit1.psc, a fault in "main" opens the design of Unit1.
  for (int i = 0; f < 0 && i < FileCount(); ++i)
    if (IsForm(i) && Up(Stem(files_[static_cast<std::size_t>(i)]->FormFile)) == Up(Stem(E.unit))) {
      f = i;
      design = true;
    }
  if (f < 0) return;
  SetActiveFile(f);
  ShowDesign(design);
  // Must come after SetActiveFile, so that the position is looked up in the right document. A line
  // of 0 gives no place to go to.
  if (!design && E.line > 0) IDEMemo->GoTo(E.line, E.col);
}

// Runs the project as it stands in the editor and returns true only if it ran to the end. The
// engine is set up first, then the project is loaded and run; failures in either part halt the
// engine and are shown.
bool TScriptPageEditor::RunScript() {
  // Both the editor's and the program's engine must be idle, so that one script runs at a time.
  if (engine_.Running() || script::ProgramEngine().Running()) {
    ShowErrorBox("Error", "Another script is running");
    return false;
  }
  BottomTabs->setCurrentWidget(OutputPane);
  tsScriptOutput.Clear();
  tsScriptSummary.Clear();
  const int main = FindFile(mainUnit_);
  if (main >= 0) {
    SetActiveFile(main);
    ShowDesign(false);
  }
  // The leading :: calls the global function; inside the class the plain name means the member
  // that holds the item's number.
  auto* page = dynamic_cast<TScriptPage*>(::ItemId(ItemId));
  // The same question as for the page itself when its project came from elsewhere.
  if (page && !ScriptPageMayRun(*page)) return false;
  try {
    engine_.NewProject();
    engine_.OnLoadFile = [this](const std::string& n, std::string& t) { return LoadFileEvent(n, t); };
    // Asks LoadFileEvent and throws the text away, so a file counts as present exactly when it can
    // be loaded.
    engine_.OnCheckValidFile = [this](const std::string& n) {
      std::string t;
      return LoadFileEvent(n, t);
    };
    engine_.ProjectName = projectName_;
    engine_.StepBudget = ScriptStepBudget;
    // The item publishes through the main window, as for the note editors' trial runs.
    const std::unique_ptr<TScripter> pub = engine_.Publisher();
    SendToMainForm(WM_APP_SETSCRIPTERVARS, static_cast<platform::WPARAM>(ItemId), RefToParam(pub.get()));
    // The script writes through this object into tsScriptOutput, which is copied to the pane when
    // the run ends or fails.
    engine_.AddObject("Output", script::WrapStringList(&tsScriptOutput));
    engine_.AddObject("Summary", script::WrapStringList(&tsScriptSummary));
    engine_.AddObject("Application", script::ApplicationObject());
  } catch (const std::exception& e) {
    engine_.Halt();
    ShowErrorBox("Error", std::string("Script page run setup error: ") + e.what());
    return false;
  }
  OutputPane->Clear();
  bool ok = false;
  try {
    engine_.LoadProject();
    engine_.Run();
    ok = true;
  } catch (const script::ScriptError& e) {
    engine_.Halt();
    // Shows what the script wrote before the fault, ahead of the message box.
    OutputPane->SetLines(&tsScriptOutput);
    ShowScriptError(e);
    return false;
  } catch (const std::exception& e) {
    engine_.Halt();
    // Other exceptions carry no place in the code, so the main unit is shown again. The method
    // then goes on to show the output and returns false.
    if (main >= 0) SetActiveFile(main);
    ShowErrorBox("Error", std::string("Script page run error: ") + e.what());
  }
  OutputPane->SetLines(&tsScriptOutput);
  return ok;
}

// ---- Closing

void TScriptPageEditor::reject() {
  // QDialog also calls reject for Escape and for the window's close button, so these ask as Cancel
  // does. Without changes there is no question.
  if (fTextChanged &&
      WarningDlg("Lose any changes", platform::Buttons(platform::mbYes, platform::mbNo)) != platform::mrYes)
    return;
  done(QDialog::Rejected);
}

// OK and Cancel both end here, so the window's place is kept either way.
void TScriptPageEditor::done(int R) {
  try {
    FindDlg->hide();
    // A maximized or minimized size would be useless as the next normal size, and before the first
    // show there is no real one.
    if (!isMaximized() && !isMinimized() && shown_) {
      const TKeptPlace kept = KeptPlaceOf(this);
      SetSettingInt(cfgScriptEditorTop, kept.Top);
      SetSettingInt(cfgScriptEditorLeft, kept.Left);
      SetSettingInt(cfgScriptEditorWidth, width());
      SetSettingInt(cfgScriptEditorHeight, height());
      SetSettingInt(cfgScriptEditorOutputHeight, BottomTabs->height());
      const QList<int> s = hSplit_->sizes();
      if (s.size() == 3) {
        // A panel dragged shut reports 0; the floor of 50 makes it visible the next time.
        LeftPanelWidth = std::max(50, s[0]);
        RightPanelWidth = std::max(50, s[2]);
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Script editor FormClose error: ") + e.what());
  }
  // Outside the try block, so the dialog closes even if its place could not be stored.
  QDialog::done(R);
}

// ---- The runner

int EditScriptPageInIDE(QWidget* Owner, const std::string& Caption, TStringListx2& Buffer, int ItemId) {
  // Works on a copy of Buffer and writes back only after OK, so Cancel leaves the caller's files
  // as they were. Returns the dialog's result.
  int result = QDialog::Rejected;
  // Tells in the error message how far it got: "2" is loading, "3" the dialog itself, "4" saving
  // the files.
  std::string step = "1";
  std::unique_ptr<TScriptPageEditor> ed;
  try {
    ed = std::make_unique<TScriptPageEditor>(Owner);
    ed->SetTextChanged(true);
    // The item number and the buffer must be in place before LoadProject, which reads the files
    // from the buffer and shows the number in the title.
    ed->ItemId = ItemId;
    ed->CodeBuffer.Assign(Buffer);
    if (!Caption.empty()) ed->setWindowTitle(Q("Editing " + Caption));
    step = "2";
    ed->LoadProject();
    // LoadProject puts the mark back as it found it, so it is cleared here for a freshly opened
    // project.
    ed->SetTextChanged(false);
    step = "3";
    result = ed->exec();
    if (result == QDialog::Accepted) {
      step = "4";
      // SaveFiles brings CodeBuffer up to date with the edits; only then is it worth copying to
      // the caller.
      ed->SaveFiles();
      step = "5";
      Buffer.Assign(ed->CodeBuffer);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Edit Script Page error " + step + ": " + e.what());
  }
  return result;
}
