#pragma once
// The program's main window: a multiple-document frame with the menus,
// toolbar and status bar of the program, the autosave clock, the project's
// file commands and the numbered messages through which the rest of the
// program reaches it. The decisions it takes without a window live in
// core/main_win_rules.h, the project's file commands in core/project_actions.h
// and the tiling in core/tiling.h.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/project_actions.h"
#include "core/tiling.h"
#include "platform/graphics.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QFrame;
class TItemWindowIndex;
class TStatusPanels;

class TMainWin : public QMainWindow, public TProjectWindowHost, public TTileHost {
  Q_OBJECT
public:
  // Args: the command line's parameters after the program's own name.
  explicit TMainWin(QWidget* parent = nullptr, std::vector<std::string> Args = {});
  ~TMainWin() override;

  // The target that answers the numbered messages. Other parts of the program
  // add their handlers here (On/Off); the window's own are registered first.
  platform::MessageTarget& Target() { return target_; }
  TProjectActions& Project() { return *project_; }

  // ---- Life cycle (the form's events, callable directly by tests)
  void FormShow();
  void FormActivate();
  void FirstActivation();
  // The close query: True when the window may close.
  bool FormCloseQuery();
  void FormClose();
  bool FirstActivationDone() const { return firstActivationDone_; }
  const std::string& StartupProject() const { return startupProject_; }

  // ---- Active window
  void SyncActiveWindow() override;
  int ActiveContent();
  // The item the active output window shows (its window number is the
  // window's tag); not Exists when none.
  TItemWindowState ActiveItemState();
  bool AnyEditorOpen();
  QWidget* FindEditorForm();
  QWidget* FindProjectManager();
  QWidget* ActiveChild();
  // The MDI children's forms in the area's creation order.
  std::vector<QWidget*> ChildForms();
  // The MDI children's forms by window number, kept as they open, close and
  // take new numbers.
  TItemWindowIndex& ItemWindowIndex() { return *windowIndex_; }
  void WorkAreaRect(platform::TRect& R);

  // ---- Windows
  bool CloseAllEditors() override;
  void CloseChartForms() override;
  void ReleaseViewers() override;
  void CloseItemWindowsLeft() override;
  void CloseAllWindows() override;
  bool CloseWindowsNo(int WinNo) override;
  void SaveWindowSettings();
  // The toolbar's font into its setting, under the face name the setting holds
  // while the toolbar shows that face's stand-in.
  void StoreToolbarFont();
  void ExpandActiveIfLocked();
  void RefreshViewers();
  QMdiArea* MdiArea() const { return mdi_; }

  // ---- Actions, toolbar, themes
  QAction* Action(const std::string& Name) const;
  // What action Name does, given by the subsystem that owns it; it runs
  // guarded (a failure has shown its box and ends the command).
  void OnAction(const std::string& Name, std::function<void()> Run);
  QMenu* Menu(const std::string& Name) const;
  QToolButton* ToolButton(const std::string& Name) const;
  QToolBar* ToolBar() const { return toolBar_; }
  // A toolbar button's own state; while an open holds the bar, the button
  // stays disabled and takes the state when the bar is let go.
  void SetToolButtonEnabled(QToolButton* Button, bool Enabled);
  void UpdateToolbarButtons();
  void EnableForSteelData();
  void ApplyTheme(int Index);
  void RebuildDocumentsMenu();

  // ---- Status bar and autosave
  void TimerTick();
  bool AutoSaveOn() const;
  int SecondsToAutoSave() const;
  void StatusBarResize();
  void StatusBarClick(int X);
  void StatusBarHint();
  QTimer* Timer() const { return timer_; }
  bool TimerRunning() const;
  std::string PanelText(int Panel) const;
  TStatusPanels* Panels() const { return panels_; }
  int AutoSaveBarPos = 0;
  int AutoSaveBarMax = 100;
  platform::TColor AutoSaveBarColour = 0;
  std::string AutoSaveHint;
  bool RelayoutPending = false;
  int LastMonitor = 0;
  bool EditInProgress = false;
  // Set while the open editor follows the item of the window just made
  // active, rather than the user asking to edit it.
  bool EditFollowing = false;
  int LastActiveTag = 0;

  // ---- Project (caption and state through Project())
  void OpenFile(const std::string& FileName);
  // The application lost the focus: a modified named project is saved.
  void ApplicationDeactivated();

  // ---- TProjectWindowHost
  void SetCaption(const std::string& Caption) override;
  void SetApplicationTitle(const std::string& Title) override;
  void EnableSaveAction(bool Enabled) override;
  void SetStatusBarHint(const std::string& Hint) override;
  void RepaintStatusBar() override;
  void LayOutStatusBar() override;
  void SetReopenMenu(const std::vector<TReopenEntry>& Entries) override;
  void EnableToolbar(bool Enabled) override;
  void EnableConnToggle(bool Enabled) override;
  int ClientWidth() override;
  int ClientHeight() override;
  void ShowCatalogue(const TCatalogueRequest& Request, std::string& Mask) override;
  bool ProjectManagerExists() override;
  void UpdateProjectManager() override;
  void UpdateProjectInfoHint() override;
  void ShowProjectDetails() override;
  int AskSaveChanges(const std::string& FileName) override;
  // File > New and Close: the default design records go back to their
  // starting values; each design subsystem adds its reset (Create).
  void ResetDefaultDesignRecords() override;
  std::vector<std::function<void()>> DefaultDesignResets;

  // ---- TTileHost
  TTileFrame Frame() override;
  void EnableTileAll(bool Enabled) override;
  void ShowScrollBars(bool Shown) override;
  void ProcessMessages() override;
  void FreeNonItemViewers() override;
  void FreeHtmlViewers() override;
  void SetAutoSaveBarHot() override;
  void ResetAutoSaveBar() override;
  void NormaliseChildWindows() override;
  void StoreViewerBounds() override;
  void SetBusyTiling(bool Busy) override;
  bool ProjectManagerExpanded() override;
  void SetProjectManagerExpanded(bool Expanded) override;
  void SelectInProjectManager(int Row) override;

  // The panel at the left of the work area that the project manager docks into.
  QFrame* ProjectManagerPanel() const { return prjMgrPanel_; }
  QSplitter* ProjectManagerSplitter() const { return splitter_; }
  // After the dock panel's width changed: at 100 pixels or less the project
  // manager is hidden behind a 3-pixel panel, otherwise the width is kept.
  void Splitter1Moved();
  // Performs one of the project manager's own messages on it (its slot
  // "Perform"); 0 when there is no manager.
  platform::LRESULT PerformOnProjectManager(unsigned Msg, platform::WPARAM W = 0, platform::LPARAM L = 0);

  // Another copy of the program was started: this one comes forward and
  // opens the project it was handed (if any).
  void BringForward(const std::string& ProjectToOpen);

  // How the exit question is asked: mrYes, mrNo; clears Ask when the user
  // ticks "Don't ask me again". Replaceable (tests, the Qt dialog).
  std::function<int(const std::string& Caption, bool& Ask)> AskExit;
  // The splash screen, its wait, and the "Start here" dialog (offered the name
  // of the project it can reload); the program installs them, tests leave
  // them empty.
  std::function<void()> ShowSplash;
  std::function<void()> WaitForSplash;
  std::function<void(const std::string& ReloadName)> ShowStartDialog;
  // Whether the first activation asks for the user's initials when there are
  // none, or when the user is not the only user: the running program's start
  // does, a window made for a test or a measurement does not.
  bool AskInitialsAtStart = false;
  // Opens a document or web address (a URL) with the desktop's default
  // application; False when nothing could open it. Replaceable (tests).
  std::function<bool(const std::string& Url)> OpenWithDesktop;
  // The steel catalogue holds sections, so the commands that make items may
  // run; given by the sections subsystem (none: False).
  std::function<bool()> SteelDataReady;
  // The project's own dialogs and windows, given by the project model (none:
  // the command does nothing): the project details dialog, and the catalogue
  // window built with Mask (which the build may change).
  std::function<void()> ProjectDetailsDialog;
  std::function<void(const TCatalogueRequest& Request, std::string& Mask)> CatalogueWindow;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void CreateActions();
  void CreateMenus();
  void CreateToolbar();
  void CreateStatusBar();
  void RegisterHandlers();
  void InstallIdleHandler(bool On);
  void AppIdle();
  void Relayout();
  void LoadStartupData();
  void RunGuarded(const std::string& Prefix, const std::function<void()>& Step);
  int ToolbarRoom();
  // The buttons whose caption follows the active window keep the width of
  // their widest caption.
  void HoldStateButtonWidths();
  bool SteelReady() const { return SteelDataReady && SteelDataReady(); }
  void OpenReadMe();
  void GotoWebSite();
  void PrinterSetup();
  void ChangeInitials();
  // What follows a change of the user's initials (Before: those before).
  void FollowInitials(const std::string& Before);
  void ConnectConfigActions();
  void UserSetup();
  void ToolbarCaptionsClick();
  void ShowToolbarCaptions(bool On);
  void ToolbarFontClick();
  void StoreFont(std::intptr_t Kind, std::intptr_t FontRef);
  void ChangeFontColours(bool Dark);
  void ApplyFontsToWindow();
  void SetCurrentTheme(int Index);
  // The program's style, set once before the first widget asks for one.
  static void UseProgramStyle();
  // The splitter's handle takes the theme's colour (without a style sheet,
  // which would restyle every window in the work area).
  void SetSplitterColour(const QColor& Colour);
  void DropFile(const std::string& Path);
  QMdiSubWindow* SubWindowOf(QWidget* Form);
  void MergeChildMenu();

  platform::MessageTarget target_;
  std::unique_ptr<TProjectActions> project_;
  std::vector<std::string> args_;
  std::string startupProject_;
  bool firstActivationDone_ = false;
  bool formShown_ = false;
  bool idleInstalled_ = false;
  bool closed_ = false;
  bool timerArmed_ = false;  // the clock runs from the end of the first activation
  bool settled_ = false;     // the parts' Settled has run

  QMdiArea* mdi_ = nullptr;
  TItemWindowIndex* windowIndex_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QFrame* prjMgrPanel_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  bool toolbarHeld_ = false;  // an open has disabled every button
  TStatusPanels* panels_ = nullptr;
  QTimer* timer_ = nullptr;
  QTimer* idle_ = nullptr;
  QActionGroup* themeGroup_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QToolButton*> buttons_;
  QPointer<QWidget> calculator_;
  QPointer<QMenu> mergedMenu_;  // the active output window's menu in the menu bar
};

// Gives the logic layer the desktop it runs on: monitors, the main window's
// rectangle, font faces. Call once the QApplication exists.
void InstallDesktopProviders();

// The one main window while it exists.
TMainWin* MainWin();

// Whether the toolbar pictures' letters take the notices' face loaded once
// and set to each size (on, as the program runs) or load the face afresh
// at each size (off): the two draw the same pixels.
void SizeTileFaceFromNotices(bool On);

// A menu caption with a mnemonic: its own "&", else its first character.
QString WithMnemonic(const std::string& Caption);
