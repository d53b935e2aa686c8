#include "core/ui/main_win.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "core/app_state.h"
#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_locations.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/startup_logic.h"
#include "core/ui/form_helpers.h"
#include "core/ui/help_window.h"
#include "core/ui/item_window_index.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/read_me_window.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/system.h"
#include "platform/ui/plain_tip.h"

namespace {

TMainWin* theMainWin = nullptr;

// A project asked for (dropped, handed over by a second copy) before the
// start-up has read the steel data waits for it: its items would be read
// without their sections. One main window runs at a time.
struct TWaitingOpen {
  std::string Path;
  bool SteelRead = false;  // the start-up's read of the steel data has run
};
TWaitingOpen waitingOpen;

bool OpenMustWait(const TMainWin& W) {
  return W.SteelDataReady && !waitingOpen.SteelRead && !W.SteelDataReady();
}

std::string LowerAscii(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

// A splitter whose handles fill themselves with the colour in its property
// "HandleColour" when it holds one.
class TColouredSplitter : public QSplitter {
public:
  using QSplitter::QSplitter;

protected:
  QSplitterHandle* createHandle() override {
    class Handle : public QSplitterHandle {
    public:
      using QSplitterHandle::QSplitterHandle;

    protected:
      void paintEvent(QPaintEvent* E) override {
        const QVariant c = splitter()->property("HandleColour");
        if (!c.isValid()) {
          QSplitterHandle::paintEvent(E);
          return;
        }
        QPainter p(this);
        p.fillRect(rect(), c.value<QColor>());
      }
    };
    return new Handle(orientation(), this);
  }
};

// Whether a face is installed, from the families listed once (and again
// after the font database changes), not listed afresh for every face asked.
bool QtFontFaceInstalled(const std::string& Name) {
  static std::unordered_set<std::string> faces;
  static bool listed = false;
  static QMetaObject::Connection watch;
  if (!watch && qGuiApp)
    watch = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { listed = false; });
  if (!listed) {
    faces.clear();
    for (const QString& f : QFontDatabase::families())
      faces.insert(LowerAscii(platform::FaceWithoutFoundry(f.toStdString())));
    listed = true;
  }
  return faces.count(LowerAscii(Name)) != 0;
}

}  // namespace

TMainWin* MainWin() { return theMainWin; }

void InstallDesktopProviders() {
  platform::SetMonitorsProvider([] { return ScreenMonitors(); });
  platform::SetPrintersProvider([]() -> std::optional<platform::PrinterList> {
    platform::PrinterList list;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) list.Names.push_back(n.toStdString());
    const QString def = QPrinterInfo::defaultPrinterName();
    for (std::size_t i = 0; i < list.Names.size(); ++i)
      if (QString::fromStdString(list.Names[i]) == def) list.Selected = static_cast<int>(i);
    return list;
  });
  platform::SetFontFacesProvider([] {
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    return faces;
  });
  platform::SetFontFaceProvider(QtFontFaceInstalled);
}

// ---------------------------------------------------------------- creation

TMainWin::TMainWin(QWidget* parent, std::vector<std::string> Args)
    : QMainWindow(parent), args_(std::move(Args)) {
  theMainWin = this;
  waitingOpen = {};
  setObjectName("TLintora");
  setWindowTitle("Lintora");
  setAcceptDrops(true);
  AskExit = ::AskExit;
  ShowStartDialog = [](const std::string& ReloadName) { StartHereDialog(ReloadName); };
  WaitForSplash = [] {
    while (SplashShowing) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    SplashShowing = false;
  };
  OpenWithDesktop = [](const std::string& Url) { return OpenURL(Url) > 32; };
  project_ = std::make_unique<TProjectActions>(*this);
  platform::SetMainWindowProvider([this]() -> std::optional<platform::TRect> {
    QRect g = frameGeometry();
    return platform::TRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  });
  ConfigHooks.MainWindowMaximized = [this] { return isMaximized(); };
  // Every Help button and F1 opens the help at its window's topic.
  SetHelpContextHandler([](int HelpCtx) { ShowHelpTopic(HelpCtx); });
  InstallHelpKey(this);
  InstallFitOnScreen(this);
  FormCreate();
}

void TMainWin::SetSplitterColour(const QColor& Colour) {
  splitter_->setProperty("HandleColour", Colour);
  for (int i = 0; i < splitter_->count(); ++i)
    if (QSplitterHandle* h = splitter_->handle(i)) h->update();
}

TMainWin::~TMainWin() {
  if (!closed_) FormClose();
  // The windows still in the work area are hidden as the frame goes: their
  // activation must not reach a main window that is no longer whole.
  disconnect(mdi_, nullptr, this, nullptr);
  if (MainForm() == &target_) SetMainForm(nullptr);
  ConfigHooks.MainWindowMaximized = nullptr;
  SetHelpContextHandler(nullptr);
  platform::SetMainWindowProvider({});
  if (theMainWin == this) theMainWin = nullptr;
}

void TMainWin::FormCreate() {
  StartingUp = true;
  LocateIniFiles();
  QuitAtOnce = false;
  InitConfig();
  ApplyWindowColourDefaults();
  ApplyStdFontDefaults();
  // The window's font before its widgets are made: the status bar's size
  // grip, made and dropped, would otherwise load the default font for nothing.
  ApplyFontsToWindow();
  UseProgramStyle();

  // The frame: the project manager's dock panel and the work area side by side.
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new TColouredSplitter(Qt::Horizontal, central);
  splitter_->setObjectName("Splitter1");
  splitter_->setToolTip("Drag left/right to resize Project Manager");
  prjMgrPanel_ = new QFrame(splitter_);
  prjMgrPanel_->setObjectName("pnPrjMgr");
  prjMgrPanel_->resize(120, prjMgrPanel_->height());
  prjMgrPanel_->hide();  // until a project manager docks into it
  mdi_ = new QMdiArea(splitter_);
  mdi_->setObjectName("shDeskBackground");
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  windowIndex_ = new TItemWindowIndex(mdi_);
  splitter_->addWidget(prjMgrPanel_);
  splitter_->addWidget(mdi_);
  splitter_->setStretchFactor(1, 1);
  // Narrower than the manager wants: at 100 pixels or less it is hidden.
  prjMgrPanel_->setMinimumWidth(1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
  layout->addWidget(splitter_);
  setCentralWidget(central);

  CreateActions();
  CreateMenus();
  CreateToolbar();
  CreateStatusBar();

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { TimerTick(); });
  idle_ = new QTimer(this);
  idle_->setSingleShot(true);
  idle_->setInterval(0);
  connect(idle_, &QTimer::timeout, this, [this] { AppIdle(); });

  project_->SetModified(true);
  project_->SetModified(false);
  Closing = false;
  project_->SetProjectFileName("*");
  project_->SetProjectFileName("");

  StatusBarResize();
  panels_->Texts[5] = " " + TodayText() + " ";
  panels_->Texts[6] = " Please wait ";

  // The start-up routines of the subsystems above the core.
  for (const TMainWinPart& p : MainWinParts())
    if (p.Create) p.Create(*this);
  ReadConfig();

  ApplyFontsToWindow();
  // The toolbar's font before its buttons are first measured and laid out.
  platform::TFont tf;
  ApplyFontSetting(cfgToolbarFont, &tf);
  if (!tf.Name.empty() && tf.Size > 0) toolBar_->setFont(QFont(boxui::ShownFace(tf.Name), tf.Size));
  const bool captions = GetSettingBool(cfgShowToolbarCaptions);
  ShowToolbarCaptions(captions);
  if (QAction* a = Action("puToolbarCaptions")) a->setChecked(captions);

  int remembered = CurrentThemeIndex;
  CurrentThemeIndex = 24;
  ApplyTheme(remembered);

  int w = GetSettingInt(cfgMainWidth), h = GetSettingInt(cfgMainHeight);
  if (w > 100 && h > 100) {
    setGeometry(GetSettingInt(cfgMainLeft), GetSettingInt(cfgMainTop), w, h);
    CheckPos(this);
  } else {
    resize(1024, 700);
  }
  if (GetSettingBool(cfgMainMaximized)) setWindowState(windowState() | Qt::WindowMaximized);

  RegisterHandlers();
  for (const TMainWinPart& p : MainWinParts())
    if (p.Connect) p.Connect(*this);
  SetMainForm(&target_);
  // The program losing the focus saves a modified named project (autosave on).
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
    if (State == Qt::ApplicationInactive && firstActivationDone_ && !closed_) ApplicationDeactivated();
  });
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
    MergeChildMenu();
    SyncActiveWindow();
  });
}

void TMainWin::ApplyFontsToWindow() {
  platform::TFont f;
  ApplyFontSetting(cfgDialogFont, &f);
  QFont q(boxui::ShownFace(f.Name), f.Size > 0 ? f.Size : 9);
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  setFont(q);
}

// ---------------------------------------------------------------- show and activation

void TMainWin::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!formShown_) {
    formShown_ = true;
    FormShow();
  }
}

void TMainWin::FormShow() {
  if (QuitAtOnce) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  setWindowTitle("Lintora");
  startupProject_ = ChooseStartupProject(
      args_, RememberedProject, AddBackslash(GetSettingStr(cfgProjectFolder)), DefaultProjectExtension());
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int px = screen && screen->logicalDotsPerInch() >= 120 ? 32 : 24;
  toolBar_->setIconSize(QSize(px, px));
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMainWin::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivationDone_ && !closed_)
    FormActivate();
}

void TMainWin::FormActivate() {
  if (closed_ || Closing) return;
  try {
    SuppressSync = true;
    if (!firstActivationDone_) FirstActivation();
    EnableForSteelData();
    InstallIdleHandler(true);
    SuppressSync = false;
  } catch (const std::exception&) {
    // The failing step has shown its box; the steps after it do not run.
    SuppressSync = false;
    StartingUp = false;
    return;
  }
  panels_->Texts[5] = " " + TodayText() + " ";
  EnableToolbar(true);
  SyncActiveWindow();
  target_.Send(WM_EXITSIZEMOVE);
}

void TMainWin::RunGuarded(const std::string& Prefix, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception& e) {
    std::string msg = Prefix + e.what();
    WarningDlg(msg);
    throw platform::Exception(msg);
  }
}

void TMainWin::FirstActivation() {
  firstActivationDone_ = true;
  SetSettingBool(cfgStartupDone, true);
  LastMonitor = -1;

  // The window where it was left, kept on a monitor.
  int w = GetSettingInt(cfgMainWidth), h = GetSettingInt(cfgMainHeight);
  if (w > 100 && h > 100 && !isMaximized()) {
    setGeometry(GetSettingInt(cfgMainLeft), GetSettingInt(cfgMainTop), w, h);
    CheckPos(this);
  }
  if (GetSettingBool(cfgMainMaximized)) setWindowState(windowState() | Qt::WindowMaximized);

  if (ShowSplash) ShowSplash();

  // The window's own fonts before the data's notices let it paint: painted
  // in the default fonts first, all of it would be laid out and painted again.
  RunGuarded("MainForm customise error 4: ", [this] { ApplyFontsToWindow(); });
  // So too what the window's activation sets (the commands the steel data
  // allows, the toolbar's captions) and the layouts all this asks for: the
  // activation comes while the data loads, and the window would be laid out
  // and painted a second time.
  EnableForSteelData();
  UpdateToolbarButtons();
  Relayout();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  layout()->activate();

  LoadStartupData();
  waitingOpen.SteelRead = true;

  // Menus that the settings decide.
  RunGuarded("MainForm customise error 1: ", [this] {
    Action("acWindowFontIncSize")
        ->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
    Action("acWindowFontDecSize")
        ->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)));
    QAction* web = Action("acMiscGotoWebsite");
    web->setText(WithMnemonic(GetSettingStr(cfgWebSiteCaption)));
    web->setEnabled(GetSettingBool(cfgWebSiteAccess));
  });

  RunGuarded("MainForm customise error 4: ", [this] {
    QFontMetrics fm(panels_->font());
    statusBar()->setFixedHeight(platform::MulDiv(fm.height(), 3, 2) + 4);
    panels_->Widths[1] = 200;
    panels_->Widths[2] = fm.horizontalAdvance("6.10a/6.10b") + 20;
    panels_->Widths[3] = 50;
    panels_->Widths[4] = 180;
    StatusBarResize();
    project_->RebuildReopenMenu();
    // The sheets print the initials as their author's, and each user's
    // recent files go by them.
    // Initials refused are told in their own box: the rest of the start goes on.
    if (AskInitialsAtStart && (UserInitials.empty() || GetSettingInt(cfgUserStatus) != 0)) {
      try {
        ChangeInitials();
      } catch (const std::exception& e) {
        WarningDlg(e.what());
      }
    }
    RebuildDocumentsMenu();
    panels_->Texts[6] = " Waiting ";
    project_->LastSaveTime = TimeOfDayFraction();
    InstallIdleHandler(true);
    panels_->Texts[6] = "  ";
    Action("acFileNew")->setEnabled(SteelReady());
    Action("acFileOpen")->setEnabled(SteelReady());
  });

  RunGuarded("MainForm customise error 5: ", [this] {
    project_->RebuildReopenMenu();
    setAcceptDrops(true);
  });

  if (!waitingOpen.Path.empty()) {
    // What the user asked for while the data loaded comes before the reload.
    const std::string path = std::exchange(waitingOpen.Path, std::string());
    if (SteelReady())
      OpenFile(path);
    else
      ShowErrorBox("Project not opened", "No steel data is loaded: the project has not been opened",
                   "File: " + path);
  } else if (SteelReady()) {
    try {
      // A project named on the command line, or the last one when the setup
      // says to reload it, opens at once: "Start here" is for a start with none.
      if (!startupProject_.empty() && platform::FileExists(startupProject_)) {
        ShowFlashMessage("Reloading project file", startupProject_);
        project_->OpenFile(startupProject_);
      } else {
        startupProject_.clear();
        if (GetSettingBool(cfgShowStartupDialog) && ShowStartDialog) {
          std::string reload;
          if (RecentFiles.Count() > 0 && platform::FileExists(RecentFiles[0]))
            reload = platform::ExtractFileName(RecentFiles[0]);
          ShowStartDialog(reload);
        }
      }
    } catch (const std::exception& e) {
      ShowErrorBox("Error", std::string("Project reload error: ") + e.what(), "File: " + startupProject_);
      throw platform::Exception(std::string("Project reload error: ") + e.what() + " [" + startupProject_ +
                                "]");
    }
  }

  if (WaitForSplash) WaitForSplash();
  timerArmed_ = true;
  timer_->start(1000);
  StartingUp = false;
}

void TMainWin::InstallIdleHandler(bool On) {
  idleInstalled_ = On;
  if (On && RelayoutPending) idle_->start();
  if (!On) idle_->stop();
}

void TMainWin::AppIdle() {
  if (RelayoutPending) target_.Post(WM_EXITSIZEMOVE);
}

void TMainWin::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RelayoutPending = true;
  if (idleInstalled_) idle_->start();
}

// ---------------------------------------------------------------- active window

QMdiSubWindow* TMainWin::SubWindowOf(QWidget* Form) {
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (s == Form || s->widget() == Form) return s;
  return nullptr;
}

std::vector<QWidget*> TMainWin::ChildForms() {
  std::vector<QWidget*> forms;
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) forms.push_back(FormOfSubWindow(s));
  return forms;
}

QWidget* TMainWin::ActiveChild() {
  QMdiSubWindow* s = mdi_->activeSubWindow();
  if (!s) s = mdi_->currentSubWindow();
  return FormOfSubWindow(s);
}

int TMainWin::ActiveContent() {
  QWidget* c = ActiveChild();
  if (!c) return vcUnknown;
  if (IsViewer(c)) return ViewerContentOf(c);
  if (IsOleForm(c)) return vcOLE;
  if (IsLoadDiagram(c)) return vcLoadDiagram;
  if (IsBMSFDiagram(c)) return vcBMSFDiagram;
  if (IsConnDwgForm(c)) return vcConnDwg;
  if (IsSpliceDwgForm(c)) return vcSpliceDwg;
  // A window of a subsystem that is no viewer may say what it shows.
  if (const QVariant v = c->property("Content"); v.isValid()) return v.toInt();
  return vcUnknown;
}

TItemWindowState TMainWin::ActiveItemState() {
  QWidget* c = ActiveChild();
  if (!c) return {};
  return ProjectStore().ItemWindowState(FormTag(c));
}

namespace {

std::vector<QWidget*> ScreenForms(QMdiArea* mdi) {
  std::vector<QWidget*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) forms.push_back(w);
  for (QMdiSubWindow* s : mdi->subWindowList(QMdiArea::CreationOrder)) forms.push_back(FormOfSubWindow(s));
  return forms;
}

QWidget* LastFormOf(QMdiArea* mdi, const std::function<bool(QWidget*)>& Test) {
  QWidget* found = nullptr;
  for (QWidget* w : ScreenForms(mdi))
    if (Test(w)) found = w;
  return found;
}

}  // namespace

bool TMainWin::AnyEditorOpen() { return FindEditorForm() != nullptr; }

QWidget* TMainWin::FindEditorForm() {
  return LastFormOf(mdi_, [](QWidget* w) { return IsEditorForm(w); });
}

QWidget* TMainWin::FindProjectManager() {
  // Docked in its panel, or free-standing in the work area.
  for (QWidget* w : prjMgrPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->inherits("TProjectManager")) return w;
  return LastFormOf(mdi_, [](QWidget* w) { return w->inherits("TProjectManager"); });
}

platform::LRESULT TMainWin::PerformOnProjectManager(unsigned Msg, platform::WPARAM W, platform::LPARAM L) {
  QWidget* pm = FindProjectManager();
  if (!pm) return 0;
  qintptr result = 0;
  QMetaObject::invokeMethod(pm, "Perform", Qt::DirectConnection, Q_RETURN_ARG(qintptr, result),
                            Q_ARG(uint, Msg), Q_ARG(qintptr, W), Q_ARG(qintptr, L));
  return result;
}

void TMainWin::WorkAreaRect(platform::TRect& R) {
  R = platform::TRect{0, 0, static_cast<int>(target_.Send(WM_APP_GETWORKWIDTH)),
                      static_cast<int>(target_.Send(WM_APP_GETWORKHEIGHT))};
}

void TMainWin::SyncActiveWindow() {
  if (Closing || SuppressSync || ProjectLoading || ThemeChanging) return;
  UpdateToolbarButtons();
  QWidget* c = ActiveChild();
  int tag = IsViewer(c) ? FormTag(c) : 0;
  if (tag == LastActiveTag || tag <= 0) return;
  LastActiveTag = tag;
  const TItemWindowState item = ActiveItemState();
  if (item.Exists && item.Position >= 0) PerformOnProjectManager(WM_APP_PRJMGRSELECTITEM, item.Position);
  if (AnyEditorOpen() && !SuppressSync) {
    if (item.IsOlePage)
      CloseAllEditors();
    else if (item.Exists)
      // The open editor follows this window's item; the window's tag goes with
      // the message so that it reaches no other window that is active by then.
      target_.Post(WM_APP_EDITITEM, static_cast<platform::WPARAM>(tag), 1972);
  }
}

// The active output or diagram window's own menu stands in the menu bar before Window.
void TMainWin::MergeChildMenu() {
  QWidget* c = ActiveChild();
  QMenu* menu = c ? c->findChild<QMenu*>("View1", Qt::FindDirectChildrenOnly) : nullptr;
  if (c && !menu) menu = c->findChild<QMenu*>("Graph", Qt::FindDirectChildrenOnly);
  if (mergedMenu_ && mergedMenu_ != menu) menuBar()->removeAction(mergedMenu_->menuAction());
  if (menu && mergedMenu_ != menu) menuBar()->insertMenu(Menu("mnWindow")->menuAction(), menu);
  mergedMenu_ = menu;
}

// ---------------------------------------------------------------- windows

bool TMainWin::CloseAllEditors() {
  // With none open there is no closing to let settle: the events waiting
  // (the tool bar just disabled by an open, say) would only be painted twice.
  if (!AnyEditorOpen()) return true;
  bool closed = true;
  for (unsigned m : {WM_APP_CLOSEBEAMEDITOR, WM_APP_CLOSEPOSTEDITOR, WM_APP_CLOSESTANCHEDITOR,
                     WM_APP_CLOSECONNEDITOR, WM_APP_CLOSESTEELCHECK, WM_APP_CLOSETEXTEDITOR,
                     WM_APP_CLOSEEPSPLICEEDITOR, WM_APP_CLOSEFPSPLICEEDITOR})
    if (target_.Send(m) == 0) {
      // The user kept that editor open: the others are left alone too.
      closed = false;
      break;
    }
  QCoreApplication::processEvents();
  return closed;
}

void TMainWin::CloseChartForms() {
  for (QWidget* f : ChildForms())
    if (IsChartForm(f))
      if (QMdiSubWindow* s = SubWindowOf(f)) delete s;
}

void TMainWin::ReleaseViewers() {
  SuppressSync = true;
  for (QWidget* f : ChildForms())
    if (IsViewer(f)) {
      ClearViewerItem(f);
      SetFormTag(f, 1);
      if (QMdiSubWindow* s = SubWindowOf(f)) delete s;
    }
  SuppressSync = false;
}

void TMainWin::CloseItemWindowsLeft() {
  SuppressSync = true;
  auto subs = mdi_->subWindowList(QMdiArea::CreationOrder);
  for (int i = subs.size() - 1; i >= 0; --i) {
    QWidget* f = FormOfSubWindow(subs[i]);
    if (f && std::abs(FormTag(f)) >= FirstItemWinNo) {
      SetFormTag(f, 0);
      delete subs[i];
    }
  }
  SuppressSync = false;
}

void TMainWin::CloseAllWindows() {
  if (mdi_->subWindowList().isEmpty()) return;
  ProjectStore().CloseOLEWindows();
  auto subs = mdi_->subWindowList(QMdiArea::CreationOrder);
  for (int i = subs.size() - 1; i >= 0; --i) delete subs[i];
}

bool TMainWin::CloseWindowsNo(int WinNo) {
  bool freed = false;
  // A copy: each window freed changes the index.
  const std::vector<QWidget*> numbered = windowIndex_->Forms(WinNo);
  for (QWidget* f : numbered) {
    QMdiSubWindow* s = SubWindowOf(f);
    if (IsViewer(f) && s && !s->isMaximized() && !s->isMinimized())
      if (const std::uintptr_t item = ViewerItemRef(f)) {
        QRect g = s->geometry();
        ProjectStore().KeepItemWinRect(item, platform::Bounds(g.x(), g.y(), g.width(), g.height()));
      }
    SetFormTag(f, 0);
    delete s;
    freed = true;
  }
  return freed;
}

void TMainWin::StoreToolbarFont() {
  platform::TFont kept;
  ApplyFontSetting(cfgToolbarFont, &kept);
  const QFont f = toolBar_->font();
  StoreFontSetting(cfgToolbarFont, platform::TFont{boxui::SettingFace(f, kept.Name), f.pointSize(), f.bold(),
                                                   f.italic(), false, platform::clBlack});
}

void TMainWin::SaveWindowSettings() {
  StoreToolbarFont();
  RememberedProject = project_->MustSaveAs() ? "" : project_->ProjectPath();
  QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  if (g.width() > 0 && g.height() > 0) {
    SetSettingInt(cfgMainLeft, g.left());
    SetSettingInt(cfgMainTop, g.top());
    SetSettingInt(cfgMainWidth, g.width());
    SetSettingInt(cfgMainHeight, g.height());
  }
  if (!Closing) SetSettingBool(cfgMainMaximized, isMaximized());
  ConfigSave();
}

void TMainWin::ExpandActiveIfLocked() {
  // The project manager's expand box decides; without a project manager nothing is locked.
  if (mdi_->subWindowList().isEmpty() || !FindProjectManager()) return;
  if (!FindProjectManager()->property("ExpandChecked").toBool()) return;
  QWidget* c = ActiveChild();
  if (IsViewer(c) || IsOleForm(c)) SetFormExpanded(c, true);
}

void TMainWin::RefreshViewers() {
  resize(width() - 1, height());
  resize(width() + 1, height());
  for (QWidget* f : ChildForms())
    if (IsViewer(f)) MarkViewerChanged(f);
}

// ---------------------------------------------------------------- close

bool TMainWin::TimerRunning() const { return timer_->isActive(); }

bool TMainWin::FormCloseQuery() {
  if (QuitAtOnce) {
    SuppressSync = true;
    return true;
  }
  // The items and the script engine must outlive a run under way.
  if (!NoRunUnderWay()) return false;
  timer_->stop();
  // An editor whose user chose Cancel keeps the program open with it.
  if (!CloseAllEditors()) {
    if (timerArmed_) timer_->start(1000);
    return false;
  }
  // An autosave, not the user's: its error box is shown and the questions
  // below still protect the work.
  if (AutoSaveOn() && project_->Modified() && !project_->MustSaveAs()) project_->AutoSave();
  bool canClose = false;
  Closing = true;
  CloseChartForms();
  if (!mdi_->subWindowList().isEmpty()) mdi_->subWindowList(QMdiArea::CreationOrder).first()->setFocus();

  bool ask = GetSettingBool(cfgExitPrompt);
  if (ask) {
    if (AskExit("Lintora", ask) != platform::mrYes) {
      Closing = false;
      if (timerArmed_) timer_->start(1000);
      return false;
    }
    SetSettingBool(cfgExitPrompt, ask);
  }
  SetSettingBool(cfgMainMaximized, isMaximized());

  const int answer = project_->Modified() ? AskSaveChanges(project_->ProjectPath()) : platform::mrNo;
  if (answer == platform::mrNo) {
    canClose = true;
  } else if (answer == platform::mrYes) {
    try {
      project_->SaveOrSaveAs();
    } catch (const std::exception&) {
      // Shown by the save; the project stays modified and the window open.
    }
    canClose = !project_->Modified();
  }
  Closing = canClose;
  if (canClose) {
    hide();
    SaveWindowSettings();
  } else if (timerArmed_) {
    timer_->start(1000);
  }
  return canClose;
}

void TMainWin::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (FormCloseQuery()) {
    FormClose();
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainWin::FormClose() {
  if (closed_) return;
  closed_ = true;
  InstallIdleHandler(false);
  timer_->stop();
  KillFlashMessages();
  if (QWidget* pm = FindProjectManager()) delete pm;
  auto subs = mdi_->subWindowList(QMdiArea::CreationOrder);
  if (!subs.isEmpty()) subs.first()->setFocus();
  for (int i = subs.size() - 1; i >= 0; --i) {
    QWidget* f = FormOfSubWindow(subs[i]);
    if (IsViewer(f)) {
      SetFormTag(f, 1);
      subs[i]->showNormal();
      delete subs[i];
    }
  }
  // The shut-down routines of the subsystems above the core, in order.
  for (const TMainWinPart& p : MainWinParts())
    if (p.Close) p.Close(*this);
  FreeHelperFonts();
  delete ReadMeWindow();
  delete HelpWindow();
  if (MainForm() == &target_) SetMainForm(nullptr);
}

// ---------------------------------------------------------------- project

void TMainWin::OpenFile(const std::string& FileName) {
  if (!FileName.empty() && OpenMustWait(*this)) {
    waitingOpen.Path = FileName;
    return;
  }
  try {
    project_->OpenFile(FileName);
  } catch (const std::exception&) {
    // OpenFile has shown the error.
  }
}

void TMainWin::ApplicationDeactivated() {
  project_->AutoSaving = true;
  if (AutoSaveOn() && project_->Modified() && !project_->MustSaveAs() && !Closing) {
    try {
      project_->AutoSave();
    } catch (const std::exception&) {
    }
  }
  project_->AutoSaving = false;
}

void TMainWin::BringForward(const std::string& ProjectToOpen) {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  ShowFlashMessage("Lintora is already running. You can only run one copy",
                   " at a time. The currently running copy is being restored.", 1500);
  if (ProjectToOpen.empty() || !platform::FileExists(ProjectToOpen)) return;
  if (OpenMustWait(*this))
    waitingOpen.Path = ProjectToOpen;
  else if (SteelReady())
    QTimer::singleShot(0, this, [this, ProjectToOpen] { OpenFile(ProjectToOpen); });
}

void TMainWin::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWin::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  std::string path = urls.first().toLocalFile().left(512).toStdString();
  event->acceptProposedAction();
  target_.Send(WM_DROPFILES, RefToParam(&path), 0);
}

void TMainWin::DropFile(const std::string& Path) { OpenFile(Path); }

bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == toolBar_ && event->type() == QEvent::Enter) UpdateToolbarButtons();
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TProjectWindowHost

int TMainWin::AskSaveChanges(const std::string& FileName) { return ::AskSaveChanges(FileName); }

void TMainWin::ResetDefaultDesignRecords() {
  for (const auto& reset : DefaultDesignResets) reset();
}

void TMainWin::SetCaption(const std::string& Caption) { setWindowTitle(QString::fromStdString(Caption)); }

void TMainWin::SetApplicationTitle(const std::string& Title) {
  QGuiApplication::setApplicationDisplayName(QString::fromStdString(Title));
  // The platform adds the name to the titles it shows only when a title is
  // set: without this, a closed project's name stayed in the title bar.
  for (QWindow* w : QGuiApplication::topLevelWindows()) w->setTitle(w->title());
}

void TMainWin::EnableSaveAction(bool Enabled) { Action("acFileSave")->setEnabled(Enabled); }

void TMainWin::SetStatusBarHint(const std::string& Hint) {
  panels_->setToolTip(platform::PlainTip(QString::fromStdString(Hint)));
}

void TMainWin::LayOutStatusBar() { StatusBarResize(); }

void TMainWin::EnableToolbar(bool Enabled) {
  // Each button is held, not the bar: the bar disabled would paint itself and
  // every button again, twice an open, where only the buttons enabled of
  // their own look any different. The bar's own panel is drawn alike either way.
  toolbarHeld_ = !Enabled;
  for (QToolButton* b : toolBar_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QVariant own = b->property("OwnEnabled");
    b->setEnabled(Enabled && (!own.isValid() || own.toBool()));
  }
}

void TMainWin::SetToolButtonEnabled(QToolButton* Button, bool Enabled) {
  Button->setProperty("OwnEnabled", Enabled);
  Button->setEnabled(Enabled && !toolbarHeld_);
}

void TMainWin::EnableConnToggle(bool Enabled) { Action("acItemConnToggle")->setEnabled(Enabled); }

int TMainWin::ClientWidth() { return width(); }

int TMainWin::ClientHeight() { return height() - (menuBar()->isVisible() ? menuBar()->height() : 0); }

void TMainWin::ShowCatalogue(const TCatalogueRequest& Request, std::string& Mask) {
  if (CatalogueWindow) CatalogueWindow(Request, Mask);
}

bool TMainWin::ProjectManagerExists() { return FindProjectManager() != nullptr; }

void TMainWin::UpdateProjectManager() { PerformOnProjectManager(WM_APP_PRJMGRUPDATE); }

void TMainWin::UpdateProjectInfoHint() {
  if (QWidget* pm = FindProjectManager()) QMetaObject::invokeMethod(pm, "UpdatePrjInfoHint");
}

void TMainWin::ShowProjectDetails() {
  if (ProjectDetailsDialog) ProjectDetailsDialog();
}

void TMainWin::SetBusyTiling(bool Busy) {
  if (QWidget* pm = FindProjectManager()) pm->setProperty("BusyTiling", Busy);
}

bool TMainWin::ProjectManagerExpanded() {
  QWidget* pm = FindProjectManager();
  return pm && pm->property("ExpandChecked").toBool();
}

void TMainWin::SetProjectManagerExpanded(bool Expanded) {
  if (QWidget* pm = FindProjectManager()) pm->setProperty("ExpandChecked", Expanded);
}

void TMainWin::SelectInProjectManager(int Row) { PerformOnProjectManager(WM_APP_PRJMGRSELECTITEM, Row); }

void TMainWin::Splitter1Moved() {
  QWidget* pm = FindProjectManager();
  if (!pm || pm->parentWidget() != prjMgrPanel_) return;
  const int total = splitter_->width();
  if (prjMgrPanel_->width() <= 100) {
    pm->hide();
    splitter_->setToolTip("Drag to right to show Project Manager");
    // A sliver stays to be dragged open again.
    prjMgrPanel_->show();
    splitter_->setSizes({3, std::max(0, total - 3)});
  } else {
    SetSettingInt(cfgPrjMgrDockWidth, prjMgrPanel_->contentsRect().width());
    pm->show();
    splitter_->setToolTip("Drag to resize; drag to border to close");
  }
}

// ---------------------------------------------------------------- TTileHost

TTileFrame TMainWin::Frame() {
  TTileFrame f;
  f.ClientWidth = ClientWidth();
  f.ClientHeight = ClientHeight();
  f.SplitterLeft = prjMgrPanel_->isVisible() ? prjMgrPanel_->width() : 0;
  f.ToolbarHeight = toolBar_->isVisible() ? toolBar_->height() : 0;
  f.StatusBarHeight = statusBar()->isVisible() ? statusBar()->height() : 0;
  return f;
}

void TMainWin::EnableTileAll(bool Enabled) { Action("acProjectTileAll")->setEnabled(Enabled); }

void TMainWin::ShowScrollBars(bool Shown) {
  mdi_->setHorizontalScrollBarPolicy(Shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  mdi_->setVerticalScrollBarPolicy(Shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TMainWin::ProcessMessages() { QCoreApplication::processEvents(); }

void TMainWin::FreeNonItemViewers() {
  for (QWidget* f : ChildForms())
    if (IsViewer(f) && !TilingKeepsViewer(ViewerContentOf(f)))
      if (QMdiSubWindow* s = SubWindowOf(f)) delete s;
}

void TMainWin::FreeHtmlViewers() {
  for (QWidget* f : ChildForms())
    if (IsHtmlViewer(f))
      if (QMdiSubWindow* s = SubWindowOf(f)) delete s;
}

void TMainWin::SetAutoSaveBarHot() { AutoSaveBarColour = platform::StyleColor(platform::scButtonHot); }

void TMainWin::ResetAutoSaveBar() {
  AutoSaveBarPos = 0;
  panels_->Refresh();
}

void TMainWin::NormaliseChildWindows() {
  for (QMdiSubWindow* s : mdi_->subWindowList())
    if (s->isMaximized() || s->isMinimized()) s->showNormal();
}

void TMainWin::StoreViewerBounds() {
  for (QWidget* f : ChildForms()) {
    QMdiSubWindow* s = SubWindowOf(f);
    if (!IsViewer(f) || !s || s->isMaximized() || s->isMinimized()) continue;
    if (const std::uintptr_t item = ViewerItemRef(f)) {
      QRect g = s->geometry();
      ProjectStore().KeepItemWinRect(item, platform::Bounds(g.x(), g.y(), g.width(), g.height()));
    }
  }
}
