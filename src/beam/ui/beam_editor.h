#pragma once
// TJxBeamEditDlg: the modeless beam editor. One editor at a time, moved from
// beam to beam; it addresses the beam by id through the main window and never
// keeps it. Each record of the beam is a page (beam/ui/beam_editor_page.h);
// the tab bar shows the pages of the beam's kind. Nothing reaches the beam
// before a page's Scatter (Apply, or "Apply changes" in a change question),
// and every commit is followed by WM_APP_ITEMCHANGED so that the main window
// recalculates the beam and refreshes its windows.

#include <QDialog>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "beam/ui/beam_editor_page.h"
#include "platform/message_carrier.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TBeam;
class TBeamLoadsPage;

class TJxBeamEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit TJxBeamEditDlg(QWidget* Parent = nullptr);
  ~TJxBeamEditDlg() override;

  // Binds the editor to another beam (0: none), asking first about every page
  // with pending edits. False when the user chose Cancel (the editor stays on
  // its beam with its edits) or when there is no such beam.
  bool SetItemId(int NewId);
  int CurItemId() const { return curItemId_; }
  // Rebuilds the tab bar for a beam kind (1 to 5) and tells the beam its kind.
  void SetBeamKind(int Kind);
  int CurKind() const { return curKind_; }

  // The page shown (bepLoads ... bepRC), the tab captions, the page of a tab.
  int PageShown() const;
  QStringList TabCaptions() const;
  // What a click on a tab does: the change questions, then the page.
  void ChooseTab(int Tab);
  // Shows a page by number as the form does when it opens.
  void ShowPage(int Page);
  // nullptr for a page nobody registered.
  TBeamEditorPage* Page(int Page) const { return pages_[static_cast<std::size_t>(Page)]; }
  TBeamLoadsPage* LoadsPage() const;
  bool PageEnabled(int Page) const;

  void Apply();
  void Undo();
  QPushButton* ApplyButton() const { return btApply_; }
  QPushButton* UndoButton() const { return btUndo_; }
  QTabBar* Tabs() const { return tabs_; }

  // After items were renumbered, cut or pasted: the editor takes its beam's
  // new id, found by the beam's unique id; when the beam went it closes.
  void FollowBeam();
  // What the main window calls on every open editor when items change.
  Q_INVOKABLE void FollowItem() { FollowBeam(); }
  // WM_APP_ITEMIDCHANGED, WM_APP_REFRESHSECTION, WM_APP_FOCUSCONTROL.
  platform::MessageTarget Target;

  // WM_APP_GETCANCLOSE: 1 when no page holds pending edits.
  Q_INVOKABLE int GetCanClose() const;

  // Page titles of the caption and the change question of each page.
  static std::string PageTitle(int Page);
  static std::string ChangeQuestion(int Page);

protected:
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }
  void keyPressEvent(QKeyEvent* E) override;

private:
  TBeam* Beam() const;
  bool Gather(int Page);
  bool Scatter(int Page);
  // Asks about every page with pending edits, in the order given: yes
  // commits the page, no abandons it (its flag cleared only when
  // ClearAbandoned), cancel stops and answers false. Commits are notified.
  template <std::size_t N>
  bool SettlePages(const int (&Order)[N], bool ClearAbandoned);
  void GatherDesignPages();
  // The questions on leaving the page shown; False when one was cancelled.
  bool LeavePages();
  void ShowPageOnly(int Page);
  void UpdateCaption();
  void UpdateButtons();
  void OnTabChanged(int Tab);
  void KindChosen(int Kind);
  std::vector<int> TabPages(int Kind) const;
  bool CantileverOnly() const;
  void Refuse(const std::string& Text);

  int curItemId_ = 0;
  int curUniqueId_ = 0;  // of the beam edited: ids change, this does not
  int curKind_ = 0;
  int lastTab_ = 0;
  int shownPage_ = bepLoads;
  bool switching_ = false;
  std::array<TBeamEditorPage*, BeamEditorPageCount> pages_{};
  std::array<QWidget*, BeamEditorPageCount> slots_{};
  std::vector<int> tabPages_;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QPushButton* btApply_ = nullptr;
  QPushButton* btUndo_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// Opens the editor on a beam (page taken modulo 5), reusing the open editor.
void EditBeam(int ItemId, int Page);
// The open editor, or nullptr.
TJxBeamEditDlg* OpenBeamEditor();
// The editor's own pages (loads) and the beam's Edit.
void RegisterBeamEditor();
void UnregisterBeamEditor();
