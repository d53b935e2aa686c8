#include "beam/ui/beam_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/bearings.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "beam/ui/bearing_page.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/form_helpers.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "platform/errors.h"

using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;

namespace {

struct TPageInfo {
  const char* Tab;
  const char* Title;
  const char* Question;
  const char* Name;  // of its Gather and Scatter in error texts
  int Help;
};

const TPageInfo PageInfo[BeamEditorPageCount] = {
    {"Loads", "BEAM LOADING", "Load data has changed", "Load", 100018},
    {"Steel", "STEEL DESIGN PARAMETERS", "Steel design data has changed", "Stl", 100022},
    {"Bearings", "STEEL BEARING DETAILS", "Bearing data has changed", "StlBear", 100024},
    {"Openings", "BEAM WEB OPENINGS", "Opening data has changed", "Hole", 100028},
    {"Splices", "BEAM SPLICES", "Splice data has changed", "Splice", 100027},
    {"Timber", "TIMBER DESIGN PARAMETERS", "Timber design data has changed", "Tim", 100029},
    {"Bearings", "TIMBER BEARING DETAILS", "Timber bearing data has changed", "TimBear", 100024},
    {"RC", "RC DESIGN PARAMETERS", "RC data has changed", "RC", 100084},
};

// Pages asked about on leaving a page or the beam, and on closing.
constexpr int AskOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int CloseOrder[] = {5, 6, 1, 2, 7, 0, 3, 4};

// The view of the beam's output window that each page brings forward.
int ViewOfPage(int Page) {
  switch (Page) {
    case bepSteel:
    case bepSteelBearings:
      return 1;
    case bepOpenings:
      return 3;
    case bepSplices:
      return 4;
    case bepTimber:
    case bepTimberBearings:
      return 5;
    default:
      return -1;
  }
}

QPointer<TJxBeamEditDlg>& OpenEditor() {
  static QPointer<TJxBeamEditDlg> e;
  return e;
}

TBeamEditorPage* MakeLoadsPage(QWidget* Parent) { return new TBeamLoadsPage(Parent); }

}  // namespace

std::string TJxBeamEditDlg::PageTitle(int Page) { return PageInfo[Page].Title; }
std::string TJxBeamEditDlg::ChangeQuestion(int Page) { return PageInfo[Page].Question; }

TJxBeamEditDlg::TJxBeamEditDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("JxBeamEditDlg");
  setModal(false);
  // The first keys typed go to the first field of the page shown.
  FocusFieldOnShow(this, [this] { return FirstField(Page(shownPage_)); });
  auto* lay = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabsTop");
  tabs_->setExpanding(false);
  lay->addWidget(tabs_);
  stack_ = new QStackedWidget(this);
  lay->addWidget(stack_, 1);
  for (int p = 0; p < BeamEditorPageCount; ++p) {
    TBeamEditorPage* page = MakeBeamEditorPage(static_cast<TBeamEditorPageNo>(p), stack_);
    pages_[static_cast<std::size_t>(p)] = page;
    // Each page scrolls, so that the editor fits a small screen with its buttons in reach.
    auto* slot = new QScrollArea(stack_);
    slot->setWidgetResizable(true);
    slot->setFrameShape(QFrame::NoFrame);
    // A page nobody registered stays empty: its tab is disabled.
    slot->setWidget(page ? static_cast<QWidget*>(page) : new QWidget);
    slots_[static_cast<std::size_t>(p)] = slot;
    stack_->addWidget(slot);
    if (page)
      connect(page, &TBeamEditorPage::ChangedFlag, this, [this, p](bool) {
        if (p == shownPage_) UpdateButtons();
      });
  }
  if (TBeamLoadsPage* l = LoadsPage()) {
    connect(l, &TBeamLoadsPage::KindChosen, this, &TJxBeamEditDlg::KindChosen);
    // Editing starts once the key that asked for it has been handled.
    connect(l, &TBeamLoadsPage::EditCellLater, this,
            [this](int Col, int Row) { Target.Post(WM_APP_EDITGRIDCELL, Col, Row); });
  }

  auto* buttons = new QHBoxLayout;
  btHelp_ = new QPushButton("Help", this);
  btApply_ = new QPushButton("&Apply", this);
  btApply_->setObjectName("btApply");
  btUndo_ = new QPushButton("&Undo", this);
  btUndo_->setObjectName("btUndo");
  btClose_ = new QPushButton("&Close", this);
  btClose_->setObjectName("btClose");
  buttons->addWidget(btHelp_);
  buttons->addStretch();
  buttons->addWidget(btApply_);
  buttons->addWidget(btUndo_);
  buttons->addWidget(btClose_);
  lay->addLayout(buttons);
  btApply_->setAutoDefault(false);
  btUndo_->setAutoDefault(false);
  btClose_->setAutoDefault(false);

  connect(btApply_, &QPushButton::clicked, this, &TJxBeamEditDlg::Apply);
  connect(btUndo_, &QPushButton::clicked, this, &TJxBeamEditDlg::Undo);
  connect(btClose_, &QPushButton::clicked, this, &QWidget::close);
  connect(btHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(PageInfo[shownPage_].Help); });
  connect(tabs_, &QTabBar::currentChanged, this, &TJxBeamEditDlg::OnTabChanged);
  // Ctrl+Tab and Ctrl+Shift+Tab step through the enabled tabs.
  auto step = [this](int By) {
    for (int t = tabs_->currentIndex() + By; t >= 0 && t < tabs_->count(); t += By)
      if (tabs_->isTabEnabled(t)) {
        ChooseTab(t);
        return;
      }
  };
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
          [step] { step(1); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this), &QShortcut::activated,
          this, [step] { step(-1); });

  // A tab takes the colour of the page it stands for, whatever its place.
  if (!GetSettingBool(cfgTabsUseTheme))
    UseColouredTabs(tabs_, [this](int Tab) {
      return Tab >= 0 && Tab < static_cast<int>(tabPages_.size()) ? tabPages_[static_cast<std::size_t>(Tab)]
                                                                  : 0;
    });
  Target.On(WM_APP_ITEMIDCHANGED,
            [this](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              // The beam is followed first, so that a new number of the same beam asks nothing.
              FollowBeam();
              if (w != 0) SetItemId(static_cast<int>(w));
              if (auto* out = reinterpret_cast<int*>(l)) *out = curItemId_;
              return 0;
            });
  Target.On(WM_APP_REFRESHSECTION,
            [this](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
              Gather(bepSteel);
              UpdateButtons();
              return 0;
            });
  Target.On(WM_APP_FOCUSCONTROL,
            [this](platform::WPARAM, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              if (auto* w = reinterpret_cast<QWidget*>(l); w && isAncestorOf(w)) w->setFocus();
              return 0;
            });

  Target.On(WM_APP_EDITGRIDCELL,
            [this](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              if (TBeamLoadsPage* p = LoadsPage(); p && shownPage_ == bepLoads)
                p->EditCell(static_cast<int>(w), static_cast<int>(l));
              return 0;
            });
  Target.On(WM_APP_SETGRIDCELL,
            [this](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              TBeamLoadsPage* p = LoadsPage();
              if (!p) return 0;
              if (w < 0 || w >= LoadColCount || l > MaxBeamLoads) {
                ShowErrorBox("Error", "Beam edit error trying to set active cell to " + std::to_string(w) +
                                          "/" + std::to_string(l));
                return 0;
              }
              const int row = l > 0 ? static_cast<int>(l) : p->CurrentRow();
              const int col = w != 0 ? static_cast<int>(w) : p->Grid1->currentColumn();
              if (row >= 1) p->SetCurrentCell(row, col);
              if (w == lcW1) Target.Post(WM_APP_EDITGRIDCELL, 0, 0);
              return 0;
            });

  const int left = GetSettingInt(cfgBeamEditLeft);
  const int top = GetSettingInt(cfgBeamEditTop);
  // As wide as its widest page beside a scroll bar: a page that scrolls sideways hides its right-hand fields.
  int widest = 0;
  for (TBeamEditorPage* page : pages_)
    if (page) widest = std::max(widest, page->minimumSizeHint().width());
  stack_->setMinimumWidth(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
  resize(760, std::max(475, GetSettingInt(cfgBeamEditHeight)));
  if (left > 0 || top > 0) RestoreKeptPlace(this, left, top);
  SetBeamKind(1);
  ShowPageOnly(bepLoads);
}

TJxBeamEditDlg::~TJxBeamEditDlg() = default;

TBeamLoadsPage* TJxBeamEditDlg::LoadsPage() const { return qobject_cast<TBeamLoadsPage*>(pages_[bepLoads]); }

TBeam* TJxBeamEditDlg::Beam() const {
  if (curItemId_ <= 0) return nullptr;
  auto* b = dynamic_cast<TBeam*>(GetItemObject(curItemId_));
  // Another item that took the number is never written into.
  if (b && curUniqueId_ != 0 && b->UniqueId() != curUniqueId_) return nullptr;
  return b;
}

void TJxBeamEditDlg::FollowBeam() {
  if (curItemId_ <= 0 || curUniqueId_ == 0) return;
  int found = 0;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count() && found == 0; ++i)
    if (TBaseItem* I = list.Items(i); dynamic_cast<TBeam*>(I) && I->UniqueId() == curUniqueId_)
      found = I->Id();
  if (found == curItemId_) return;
  if (found == 0) {
    // The beam went: its pending edits have nowhere to go, and neither has the editor.
    for (TBeamEditorPage* p : pages_)
      if (p) p->SetChanged(false);
    curUniqueId_ = 0;
    curItemId_ = 0;
    if (TBeamLoadsPage* l = LoadsPage()) l->SetItemId(0);
    setWindowTitle("ITEM 0");
    close();
    return;
  }
  curItemId_ = found;
  if (TBeamLoadsPage* l = LoadsPage()) l->SetItemId(curItemId_);
  UpdateCaption();
  UpdateButtons();
}

int TJxBeamEditDlg::PageShown() const { return shownPage_; }

QStringList TJxBeamEditDlg::TabCaptions() const {
  QStringList l;
  for (int i = 0; i < tabs_->count(); ++i) l << tabs_->tabText(i);
  return l;
}

bool TJxBeamEditDlg::PageEnabled(int Page) const { return pages_[static_cast<std::size_t>(Page)] != nullptr; }

int TJxBeamEditDlg::GetCanClose() const {
  for (TBeamEditorPage* p : pages_)
    if (p && p->Changed()) return 0;
  return 1;
}

bool TJxBeamEditDlg::Gather(int Page) {
  TBeamEditorPage* p = pages_[static_cast<std::size_t>(Page)];
  TBeam* b = Beam();
  if (!p || !b) return false;
  try {
    if (auto* l = qobject_cast<TBeamLoadsPage*>(p)) l->SetItemId(curItemId_);
    p->Gather(*b);
    p->SetChanged(false);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string(PageInfo[Page].Name) + "Gather error: " + e.what());
    return false;
  }
}

bool TJxBeamEditDlg::Scatter(int Page) {
  TBeamEditorPage* p = pages_[static_cast<std::size_t>(Page)];
  // The beam may have moved to another number since the editor last looked.
  FollowBeam();
  TBeam* b = Beam();
  if (!p) return false;
  if (!b) {
    ShowErrorBox("Error", "Cannot scatter");
    return false;
  }
  // A size no bearing has is refused before anything is taken.
  if (auto* bearings = qobject_cast<TBearingPage*>(p); bearings && bearings->InputRefused()) return false;
  try {
    p->Scatter(*b);
    p->SetChanged(false);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string(PageInfo[Page].Name) + "Scatter error: " + e.what());
    return false;
  }
}

std::vector<int> TJxBeamEditDlg::TabPages(int Kind) const {
  switch (Kind) {
    case whStlBeam:
      return {0, 1, 2, 3, 4};
    case whTimBeam:
      return {0, 5, 6};
    case whStlTimBeam:
      return {0, 1, 2, 3, 4, 5, 6};
    case whRCBeam:
      return {0, 7};
    default:
      return {0};
  }
}

void TJxBeamEditDlg::SetBeamKind(int Kind) {
  if (Kind == curKind_) return;
  curKind_ = Kind;
  tabPages_ = TabPages(Kind);
  switching_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (int p : tabPages_) {
    const int t = tabs_->addTab(PageInfo[p].Tab);
    tabs_->setTabEnabled(t, PageEnabled(p));
  }
  tabs_->setCurrentIndex(0);
  lastTab_ = 0;
  switching_ = false;
  if (TBeamLoadsPage* l = LoadsPage()) {
    const QSignalBlocker block(l->acoBeamType);
    l->acoBeamType->setCurrentIndex(Kind - 1);
  }
  if (TBeam* b = Beam()) {
    if (static_cast<int>(b->What()) != Kind)
      SendToMainForm(WM_APP_SETITEMKIND, static_cast<platform::WPARAM>(curItemId_), Kind);
    GatherDesignPages();
  }
  if (shownPage_ != bepLoads) ShowPageOnly(bepLoads);
}

void TJxBeamEditDlg::GatherDesignPages() {
  for (int p : tabPages_)
    if (p != bepLoads) Gather(p);
}

template <std::size_t N>
bool TJxBeamEditDlg::SettlePages(const int (&Order)[N], bool ClearAbandoned) {
  bool scattered = false, settled = true;
  for (int p : Order) {
    TBeamEditorPage* page = pages_[static_cast<std::size_t>(p)];
    if (!page || !page->Changed()) continue;
    const int r = ConfirmChanges(this, "Item " + std::to_string(curItemId_), PageInfo[p].Question);
    if (r == mrYes) {
      scattered = Scatter(p) || scattered;
    } else if (r != mrNo) {
      settled = false;
      break;
    }
    if (ClearAbandoned) page->SetChanged(false);
  }
  if (scattered) SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(curItemId_), 0);
  return settled;
}

bool TJxBeamEditDlg::SetItemId(int NewId) {
  if (NewId == curItemId_) return true;
  try {
    // Every page with pending edits is asked about, not just loads and steel.
    // Cancel keeps the editor on its beam with the edits still pending.
    if (curItemId_ > 0 && !SettlePages(AskOrder, true)) return false;
    for (TBeamEditorPage* p : pages_)
      if (p) p->SetChanged(false);
    curItemId_ = NewId;
    if (NewId <= 0) {
      curUniqueId_ = 0;
      setWindowTitle("ITEM 0");
      return true;
    }
    curUniqueId_ = 0;
    TBeam* b = Beam();
    if (b) curUniqueId_ = b->UniqueId();
    if (!b) {
      // The beam went (deleted or renumbered) while the editor was away.
      WarningDlg("Cannot find beam load buffer [" + std::to_string(NewId) + "]");
      curItemId_ = 0;
      setWindowTitle("ITEM 0");
      return false;
    }
    const int kind = static_cast<int>(b->What());
    const int wanted = shownPage_;
    curKind_ = 0;  // the new beam's pages are gathered below whatever its kind
    SetBeamKind(kind < whLdOnlyBeam || kind > whRCBeam ? 1 : kind);
    Gather(bepLoads);
    // A cantilever alone has none of the span's pages; otherwise stay where we were.
    if (!CantileverOnly() && wanted != bepLoads) {
      for (std::size_t t = 0; t < tabPages_.size(); ++t)
        if (tabPages_[t] == wanted && tabs_->isTabEnabled(static_cast<int>(t))) ShowPage(wanted);
    }
    UpdateCaption();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("LoadEditDlg SetItemId error: ") + e.what());
  }
  return true;
}

bool TJxBeamEditDlg::CantileverOnly() const {
  TBeam* b = Beam();
  return b && b->GetSpan() == 0;
}

void TJxBeamEditDlg::Refuse(const std::string& Text) {
  ShowInfoBox("Unsupported option", Text, "", platform::Buttons(platform::mbClose), 0, "", 5);
}

bool TJxBeamEditDlg::LeavePages() {
  bool stay = false;
  bool scattered = false;
  for (int p : AskOrder) {
    TBeamEditorPage* page = pages_[static_cast<std::size_t>(p)];
    if (!page || !page->Changed()) continue;
    const std::string q = p == bepTimberBearings ? "Bearing data has changed" : PageInfo[p].Question;
    const int r = ConfirmChanges(this, "Item " + std::to_string(curItemId_), q);
    if (r == mrYes)
      scattered = Scatter(p) || scattered;
    else if (r == mrNo)
      Gather(p);
    else
      stay = true;  // the remaining pages are still asked
  }
  if (scattered) SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(curItemId_), 0);
  return !stay;
}

void TJxBeamEditDlg::ChooseTab(int Tab) {
  if (tabs_->isTabEnabled(Tab)) tabs_->setCurrentIndex(Tab);
}

void TJxBeamEditDlg::OnTabChanged(int Tab) {
  if (switching_ || Tab < 0) return;
  auto setTab = [this](int T) {
    switching_ = true;
    tabs_->setCurrentIndex(T);
    switching_ = false;
    lastTab_ = T;
  };
  if (!LeavePages()) {
    setTab(lastTab_);
    return;
  }
  int page = tabPages_[static_cast<std::size_t>(Tab)];
  if (CantileverOnly()) {
    // Which tab the beam falls back to: the design page of its own material.
    auto back = [&](const std::string& Text, int ToPage) {
      Refuse(Text);
      for (std::size_t t = 0; t < tabPages_.size(); ++t)
        if (tabPages_[t] == ToPage) setTab(static_cast<int>(t));
      page = ToPage;
    };
    const char* openings = "Openings in cantilevers are not handled by Lintora";
    const char* splices = "Splices in cantilevers are not handled by Lintora";
    const char* bearings = "Cantilever bearings are not handled by Lintora";
    if (page == bepOpenings)
      back(openings, bepSteel);
    else if (page == bepSplices)
      back(splices, bepSteel);
    else if (page == bepTimberBearings)
      back(bearings, bepTimber);
    else if (page == bepSteelBearings && curKind_ == whStlTimBeam)
      back(bearings, bepSteel);
  }
  lastTab_ = tabs_->currentIndex();
  Gather(page);
  ShowPageOnly(page);
}

void TJxBeamEditDlg::ShowPage(int Page) {
  for (std::size_t t = 0; t < tabPages_.size(); ++t)
    if (tabPages_[t] == Page && tabs_->isTabEnabled(static_cast<int>(t))) {
      switching_ = true;
      tabs_->setCurrentIndex(static_cast<int>(t));
      switching_ = false;
      lastTab_ = static_cast<int>(t);
      // Edits not yet applied stay (Edit again on the same beam).
      if (!pages_[static_cast<std::size_t>(Page)]->Changed()) Gather(Page);
      ShowPageOnly(Page);
      if (curItemId_ > 0)
        PostToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(curItemId_),
                       ViewOfPage(Page) < 0 ? 0 : ViewOfPage(Page));
      return;
    }
}

void TJxBeamEditDlg::ShowPageOnly(int Page) {
  shownPage_ = Page;
  stack_->setCurrentWidget(slots_[static_cast<std::size_t>(Page)]);
  UpdateCaption();
  UpdateButtons();
}

void TJxBeamEditDlg::UpdateCaption() {
  setWindowTitle(
      QString::fromStdString("ITEM " + std::to_string(curItemId_) + ": " + PageInfo[shownPage_].Title));
}

void TJxBeamEditDlg::UpdateButtons() {
  TBeamEditorPage* p = pages_[static_cast<std::size_t>(shownPage_)];
  const bool changed = p && p->Changed();
  btApply_->setEnabled(changed);
  btUndo_->setEnabled(changed);
}

namespace {

// The steel section the beam is designed in; empty for a beam without one.
std::string SteelSectionOf(TBeam* B) {
  TBeamPart* s = B && B->CanShowStl() ? B->StlBeam() : nullptr;
  return s ? s->ShortSectName() : "";
}

// The parts of a steel beam (splice, web openings, bearings) that fail with
// its section, each named with why; empty when all hold.
std::vector<std::string> FailingSteelParts(TBeam& B) {
  std::vector<std::string> parts;
  if (!B.CanShowStl()) return parts;
  if (const std::string s = B.SpliceFailMsg(); !s.empty()) parts.push_back("the splice (" + s + ")");
  for (int i = 0; i < B.OpeningCount(); ++i)
    if (const std::string m = B.OpeningFailMsg(i); !m.empty())
      parts.push_back("web opening " + std::to_string(i + 1) + " (" + m + ")");
  if (TBeamPart* s = B.StlBeam())
    if (TBearings* b = s->Bearings(); b && !b->OK()) parts.push_back("the bearings");
  return parts;
}

// Names, in a box, the parts of beam B that fail once an Apply has moved it
// off section Before (a load edit re-sizing it past its splice).
void TellPartsFailingAfterResize(TBeam* b, const std::string& Before, int ItemId) {
  const std::string after = SteelSectionOf(b);
  if (Before.empty() || after.empty() || after == Before) return;
  const std::vector<std::string> parts = FailingSteelParts(*b);
  if (parts.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < parts.size(); ++i)
    list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  ShowErrorBox(
      "Section changed",
      "The beam's section changed from " + Before + " to " + after + ", and with it " + list +
          (parts.size() == 1 ? " now fails." : " now fail."),
      "Item " + std::to_string(ItemId) + ": change the part or choose the section on the Steel page");
}

}  // namespace

void TJxBeamEditDlg::Apply() {
  const int page = shownPage_;
  btClose_->setEnabled(false);
  try {
    // The section before the edit: a load may re-size the beam past its parts.
    const std::string section = SteelSectionOf(Beam());
    if (Scatter(page)) {
      const platform::LPARAM what = page == bepOpenings ? 3 : page == bepSplices ? 4 : 0;
      SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(curItemId_), what);
      TellPartsFailingAfterResize(Beam(), section, curItemId_);
      if (ViewOfPage(page) > 0)
        SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(curItemId_), ViewOfPage(page));
      Gather(page);
      if (page == bepSteel) Gather(bepSteelBearings);
      if (page == bepTimber) Gather(bepTimberBearings);
    }
    raise();
    PostToMainForm(WM_APP_PROJECTCHANGED, 1464, 0);
    PostToMainForm(WM_APP_PRJMGRUPDATE, 0, 0);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Beam load edit Apply error: ") + e.what(),
                 "Page " + std::to_string(page + 1));
  }
  btClose_->setEnabled(true);
  UpdateButtons();
}

void TJxBeamEditDlg::Undo() {
  Gather(shownPage_);
  UpdateButtons();
}

void TJxBeamEditDlg::KindChosen(int Kind) {
  // The kind is the beam's: the loads as shown go with it.
  if (Scatter(bepLoads)) SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(curItemId_), 0);
  SetBeamKind(Kind);
  // The beam was worked out as its new kind: the grid shows the own weight
  // that goes with it.
  Gather(bepLoads);
  UpdateButtons();
}

void TJxBeamEditDlg::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_F1) {
    ShowHelpContext(PageInfo[shownPage_].Help);
    return;
  }
  QDialog::keyPressEvent(E);
}

void TJxBeamEditDlg::closeEvent(QCloseEvent* E) {
  // Pages committed here reach the sheet like any other commit.
  if (!SettlePages(CloseOrder, false)) {
    E->ignore();
    return;
  }
  for (TBeamEditorPage* p : pages_)
    if (p) p->SetChanged(false);
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgBeamEditTop, kept.Top);
  SetSettingInt(cfgBeamEditLeft, kept.Left);
  SetSettingInt(cfgBeamEditHeight, height());
  if (TBeamLoadsPage* l = LoadsPage()) SetSettingInt(cfgBeamEditSplit, l->SplitTop());
  PostToMainForm(WM_APP_EDITORCLOSED);
  PostToMainForm(WM_APP_BRINGTOFRONT);
  E->accept();
}

// ---------------------------------------------------------------- opening

TJxBeamEditDlg* OpenBeamEditor() { return OpenEditor().data(); }

void EditBeam(int ItemId, int Page) {
  // Another kind of editor with unsaved edits keeps the user where they are.
  if (!SettleOpenEditor({WM_APP_FINDSTANCHEDITOR, WM_APP_FINDSTEELCHECK, WM_APP_FINDPOSTEDITOR,
                         WM_APP_FINDTEXTEDITOR, WM_APP_FINDCONNEDITOR, WM_APP_FINDEPSPLICEEDITOR,
                         WM_APP_FINDFPSPLICEEDITOR}))
    return;
  SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(ItemId), 0);
  TJxBeamEditDlg* ed = nullptr;
  try {
    ed = OpenEditor().data();
    if (!ed) {
      ed = new TJxBeamEditDlg;
      ed->setAttribute(Qt::WA_DeleteOnClose);
      OpenEditor() = ed;
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("EditLoads instantiation error: ") + e.what());
    return;
  }
  try {
    // An editor following the window the user went to stays on its page for
    // the beam it shows: an Apply that brings the beam's sheet forward would
    // otherwise throw it back to the loads.
    const bool stay = ed->CurItemId() == ItemId && MainWin() && MainWin()->EditFollowing;
    if (!ed->SetItemId(ItemId)) {
      if (ed->CurItemId() == 0)
        ed->close();
      else
        ed->raise();
      return;
    }
    if (!stay) ed->ShowPage(Page % 5);
    ed->show();
    ed->raise();
    ed->activateWindow();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("EditLoads initial setup error: ") + e.what());
  }
}

void RegisterBeamEditor() {
  RegisterBeamEditorPage(bepLoads, MakeLoadsPage);
  TBeam::EditLoads = [](int ItemId, int Page) { EditBeam(ItemId, Page); };
}

void UnregisterBeamEditor() {
  if (TJxBeamEditDlg* ed = OpenEditor().data()) delete ed;
  UnregisterBeamEditorPage(bepLoads);
  TBeam::EditLoads = nullptr;
}
