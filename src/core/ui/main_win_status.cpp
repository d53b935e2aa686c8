// The main window's status bar, clock, autosave countdown and re-layout.

#include <QAction>
#include <QFontMetrics>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/form_helpers.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "platform/system.h"
#include "platform/ui/plain_tip.h"

void TMainWin::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  panels_ = new TStatusPanels(bar);
  bar->addWidget(panels_, 1);
  panels_->OnClick = [this](int X) { StatusBarClick(X); };
  panels_->Texts[2] = "6.10";
}

// Panels count from 0 to 6; any other number gives an empty text, not an error.
std::string TMainWin::PanelText(int Panel) const {
  return Panel >= 0 && Panel < 7 ? panels_->Texts[Panel] : std::string();
}

bool TMainWin::AutoSaveOn() const { return GetSettingInt(cfgAutoSaveMinutes) > 0; }

int TMainWin::SecondsToAutoSave() const {
  // The leading :: picks the free function: unqualified, the name would find this method, which
  // takes no arguments.
  return ::SecondsToAutoSave(GetSettingInt(cfgAutoSaveMinutes), project_->Modified(), project_->LastSaveTime,
                             TimeOfDayFraction());
}

void TMainWin::TimerTick() {
  if (!settled_ && firstActivationDone_ && !StartingUp && !ProjectLoading && !SuppressSync && !Closing) {
    // Set before the parts are called, so that a tick arriving while one of them works cannot
    // start them all a second time.
    settled_ = true;
    for (const TMainWinPart& p : MainWinParts())
      if (p.Settled) p.Settled(*this);
  }
  panels_->Texts[6] = " " + Time12h() + "   ";
  // An unnamed project, or one that must get a new name first, is never autosaved.
  if (AutoSaveOn() && project_->IsNamed() && !project_->MustSaveAs()) {
    const int S = SecondsToAutoSave();
    const int total = GetSettingInt(cfgAutoSaveMinutes) * 60;
    // Started afresh on each tick, because the countdown below is appended to it.
    AutoSaveHint = "Autosave on";
    AutoSaveBarMax = total;
    if (project_->Modified() && S <= 0 && !Closing) {
      ShowFlashMessage("Autosaving project");
      try {
        project_->AutoSave();
      } catch (const std::exception&) {
        // The save's own error box has been shown.
      }
      // A failed save is tried again one interval later.
      if (project_->Modified()) project_->LastSaveTime = TimeOfDayFraction();
      AutoSaveBarPos = 0;
    } else if (S <= 0) {
      // Due, but nothing is modified or the window is closing: no save is made and the bar stays
      // empty.
      AutoSaveBarPos = 0;
    } else {
      // The bar shows time gone, not time left: at 5 minutes total is 300, so with 60 seconds to
      // go it stands at 240.
      AutoSaveBarPos = total - S;
      AutoSaveBarColour = AutoSaveBarColourFor(S);
      AutoSaveHint += AutoSaveCountdownText(S) + "\r\n" + AutoSaveCancelHint;
    }
  } else {
    AutoSaveBarMax = 100;
    AutoSaveBarPos = 0;
    AutoSaveHint = AutoSaveOffHint;
  }
  if (QToolButton* b = ToolButton("tbTileAll"))
    b->setToolTip(QString::fromStdString(TileAllHint(ProjectStore().ItemCount(), TimeOfDayCs())));
  // The hint and the bar values above must be settled first: these two calls only copy them to the
  // panels.
  StatusBarHint();
  RepaintStatusBar();
}

void TMainWin::RepaintStatusBar() {
  panels_->LampColour = !project_->Modified() ? platform::clSilver
                        : AutoSaveOn()        ? LampModifiedAutoSave
                                              : platform::clRed;
  panels_->BarPos = AutoSaveBarPos;
  panels_->BarMax = AutoSaveBarMax;
  panels_->BarColour = AutoSaveBarColour;
  panels_->BarBackColour = platform::StyleColor(platform::scButtonNormal);
  panels_->BarIdleColour = platform::StyleColor(platform::scButtonHot);
  panels_->Refresh();
}

// Panels 5 and 6 are measured in the panels' present font, so this must run again after that font
// or the width changes. Panel 0 takes what is left: a width of 800 with 500 for the others gives
// 800 - 3 - 500 = 297. At 230 or less it keeps its former width.
void TMainWin::StatusBarResize() {
  QFontMetrics fm(panels_->font());
  panels_->Widths[5] = fm.horizontalAdvance(QString::fromStdString("XXX   " + TodayText()));
  panels_->Widths[6] = fm.horizontalAdvance(QString::fromStdString("XXX   " + Time12h())) + fm.height();
  const int w = panels_->width();
  if (w > 230) {
    int rest = w - 3;
    for (int i = 1; i < 7; ++i) rest -= panels_->Widths[i];
    panels_->Widths[0] = std::max(0, rest);
  }
  panels_->Refresh();
}

void TMainWin::StatusBarClick(int X) {
  std::vector<int> widths(panels_->Widths.begin(), panels_->Widths.end());
  // Only panel 4 answers a click; it switches autosaving on or off.
  if (PanelAtX(X, widths) != 4) return;
  if (AutoSaveOn()) {
    if (ConfirmDlg("Turn off autosaving") != platform::mrYes) return;
    SetSettingInt(cfgAutoSaveMinutes, 0);
    InfoDlg(
        "AutoSave has been turned off\r\nRestore in Config, User Setup\r\nor by clicking on progress bar");
  } else {
    if (ConfirmDlg("Turn on autosaving") != platform::mrYes) return;
    SetSettingInt(cfgAutoSaveMinutes, 5);
    InfoDlg("AutoSave has been turned on, every 5 minutes\r\nInterval can be changed in Config, User Setup");
    if (project_->Modified()) project_->LastSaveTime = TimeOfDayFraction();
  }
  // Empty until the next tick works out the position under the new setting.
  AutoSaveBarPos = 0;
  RepaintStatusBar();
}

void TMainWin::StatusBarHint() {
  panels_->setToolTip(
      platform::PlainTip(QString::fromStdString(StatusBarHintText(project_->Modified(), AutoSaveHint))));
}

// ---------------------------------------------------------------- re-layout

void TMainWin::HoldStateButtonWidths() {
  // Each button is held at the width of its widest caption, so a change of state does not move its
  // neighbours: captions 40 and 55 wide give a minimum of 55. The caption shown is put back after
  // measuring.
  for (const TStateCaptions& s : StateToolbarCaptions()) {
    QToolButton* b = ToolButton(s.Button);
    if (!b) continue;
    const QString shown = b->text();
    int widest = 0;
    for (const char* c : s.Captions) {
      b->setText(QString::fromUtf8(c));
      widest = std::max(widest, b->sizeHint().width());
    }
    b->setText(shown);
    b->setMinimumWidth(widest);
  }
}

int TMainWin::ToolbarRoom() {
  // The room must not depend on which window is active.
  HoldStateButtonWidths();
  // Drops the sizes the layout has cached, which may date from an earlier font or caption.
  toolBar_->layout()->invalidate();
  int used = 0;
  // Only the bar's own "tb" buttons count, not helpers such as Qt's extension button.
  for (QToolButton* b : toolBar_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (b->objectName().startsWith("tb"))
      used += std::max(b->sizeHint().width(), b->minimumWidth()) + toolBar_->layout()->spacing();
  // Negative when the buttons do not fit: 1000 wide with 900 used and a margin of 4 leaves 1000 -
  // 900 - 8 - 8 = 84.
  return ClientWidth() - used - 2 * toolBar_->layout()->contentsMargins().left() - 8;
}

void TMainWin::Relayout() {
  RelayoutPending = false;
  const int monitor = MonitorNo(this);
  if (monitor != LastMonitor) {
    CheckPos(this);
    LastMonitor = monitor;
    // Three quarters of the panel height: 24 gives 18.
    const int limit = platform::MulDiv(std::max(1, panels_->height()), 3, 4);
    panels_->setFont(StatusPanelFont(panels_->font(), panels_->font(), limit));
  }
  // The room is measured again only once a font or a caption has changed:
  // each measure asks every button for its size.
  QFont tf = toolBar_->font();
  int room = ToolbarRoom();
  // Grows the font a point at a time, up to 11, while more than a third of the bar is free.
  while (tf.pointSize() < 11 && room > toolBar_->width() / 3) {
    tf.setPointSize(tf.pointSize() + 1);
    toolBar_->setFont(tf);
    room = ToolbarRoom();
  }
  // Keeps room current for the loops below; a caption already in place costs no new measure.
  auto setCaption = [this, &room](const TCaptionChange& c) {
    QToolButton* b = ToolButton(c.Button);
    const QString caption = QString::fromUtf8(c.Caption);
    if (b->text() == caption) return;
    b->setText(caption);
    room = ToolbarRoom();
  };
  // Captions are shortened in list order, and only until the room reaches 2.
  for (const TCaptionChange& c : ShortToolbarCaptions())
    if (room < 2) setCaption(c);
  const QFontMetrics fm(toolBar_->font());
  for (const TCaptionChange& c : LongToolbarCaptions())
    if (fm.horizontalAdvance(QString::fromUtf8(c.Added)) < room) setCaption(c);
  // The last resort, once shorter captions were not enough: the font shrinks to 6 points at the
  // least, and each step is stored and asks for another pass.
  while (room < 0 && tf.pointSize() > 6 && !StartingUp) {
    tf.setPointSize(tf.pointSize() - 1);
    toolBar_->setFont(tf);
    room = ToolbarRoom();
    RelayoutPending = true;
    StoreToolbarFont();
  }
  StatusBarResize();
  if (RelayoutPending && idleInstalled_) idle_->start();
}
