/*
 * Links the project's items to their windows and to the sheets Print Project prints. The marks
 * live in the PrtPrjOps bits of each item and in ProjectInfo.PrtPrjIncSummary: the choices dialog
 * shows them as tick boxes, its Apply writes them back, and MarkedSheetJobs turns them into sheet
 * jobs. TListWindows carries out window requests, such as captions, new numbers and the Print
 * Project list, and must be installed with a main window first and removed when no longer wanted.
 */
#include "model/ui/print_project_list.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/help_topics.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "core/ui/item_window_index.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/item_windows.h"
#include "model/sheet_layout.h"
#include "model/ui/viewer.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// The order counts: a leading "!" comes off before a "?", and spaces last, so what stood behind
// the marks starts the group's title.
std::string ListLine(TBaseItem& Item) {
  return TrimLeadingSpaces(TrimLeftChar('?', TrimLeftChar('!', Item.PrjMgrLine())));
}

class TListWindows : public TItemWindows {
public:
  explicit TListWindows(TMainWin& Win) : win_(&Win) {}
  void SetWindowCaption(int WinNo, const std::string& Caption) override {
    // The window is looked up by number through the main form. A viewer sets its own caption, any
    // other window gets a plain title, and with no window found nothing happens.
    QWidget* w = ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo));
    if (auto* v = qobject_cast<TViewer*>(w))
      v->SetCaption(Caption);
    else if (w)
      w->setWindowTitle(Q(Caption));
  }
  bool AnyNumbered(int WinNo) override { return win_ && !win_->ItemWindowIndex().Forms(WinNo).empty(); }
  // A renumbered item keeps its open windows: they answer to its new number.
  void RetagWindow(int WinNo, int NewTag) override {
    if (!win_) return;
    // A copy: each form retagged changes the index.
    const std::vector<QWidget*> numbered = win_->ItemWindowIndex().Forms(WinNo);
    for (QWidget* f : numbered) {
      const int tag = FormTag(f);
      if (std::abs(tag) != std::abs(WinNo)) continue;
      // The sign of a tag survives the new number: with NewTag 15, a form tagged 12 becomes 15 and
      // one tagged -12 becomes -15.
      const int t = tag < 0 ? -std::abs(NewTag) : std::abs(NewTag);
      if (auto* v = qobject_cast<TViewer*>(f))
        v->SetTag(t);
      else
        SetFormTag(f, t);
    }
  }
  // Reuses the open list window where there is one. The menu lines are added only to a new viewer,
  // or each refresh would add them again; tag, colour, caption and lines are set every time.
  void ShowPrintProjectList(const platform::TStringList& Lines, bool /*Create*/) override {
    if (!win_) return;
    auto* v = ParamToRef<TViewer>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNoPrintProject));
    if (!v) {
      v = new TViewer(win_->MdiArea());
      v->SetMenuName("Prin&t");
      v->RebuildMenu();
      v->AddMenuLine("-", "", "", 0, 0, -1);
      v->AddMenuLine("Add/remov&e items", "Alt+E", "", 0, WM_APP_EDITITEM, 15);
      v->AddMenuLine("Print ...", "Ctrl+Shift+P", "", 0, WM_APP_PRINTWINDOW, 17);
      v->AddPopupLine("-", 0, -1);
      v->AddPopupLine("Add/remove items", WM_APP_EDITITEM, 15);
    }
    // IsPrintProjectList knows the window by this tag.
    v->SetTag(WinNoPrintProject);
    v->SetColorNo(32);
    v->SetCaption("Print Project");
    v->SetContent(vcPrtPrj);
    v->AddLines(&Lines, true, true);
    v->ShowNormal();
    v->Shrink();
    win_->MdiArea()->setActiveSubWindow(v->Frame());
  }

  // Covers the 20 window numbers from WinNo on. repaint() draws at once, where update() would wait
  // for the event loop. The parent is repainted where there is one, so the frame around the form
  // is drawn too.
  void PaintNow(int WinNo) override {
    for (int k = 0; k < 20; ++k) {
      auto* w = ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo + k));
      QWidget* frame = w && w->parentWidget() ? w->parentWidget() : w;
      if (frame && frame->isVisible()) frame->repaint();
    }
  }
  // One question of the index for a whole block: an Apply asks it of every
  // item it refreshes.
  bool AnyOpen(int First, int Count) override {
    if (!win_) return TItemWindows::AnyOpen(First, Count);
    return win_->ItemWindowIndex().AnyItemWindow(First, Count);
  }

private:
  // Becomes null by itself when the main window is destroyed, which is why the methods test it
  // before use.
  QPointer<TMainWin> win_;
};

// Owns the object whose bare pointer is handed to InstallItemWindows, so it has to live as long as
// that pointer is installed.
std::unique_ptr<TListWindows> installed;

}  // namespace

// Jobs come in printing order: the summary if chosen, then the items in list order, each with its
// marked sheets in the order SheetChoices gives them.
std::vector<TSheetJob> MarkedSheetJobs(const std::string& ProjectName, TSheetMedium Medium) {
  std::vector<TSheetJob> jobs;
  TItemList& list = ItemListInstance();
  list.Renumber();
  if (ProjectInfo.PrtPrjIncSummary) {
    platform::TStringList lines;
    list.AddSummaryLines(lines);
    TSheetHeading h;
    h.ProjectName = ProjectName;
    h.ItemTitle = "Project summary";
    jobs.push_back(SheetJob(lines.Lines(), h, Medium));
  }
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    // A negative value counts as nothing marked, like 0; taken as bits it would seem to mark
    // nearly every sheet.
    if (!item || item->PrtPrjOps <= 0) continue;
    for (const TSheetChoice& c : SheetChoices(*item)) {
      // Ops is a mask, and any one shared bit is enough: marks of 5 meet a choice with Ops 6 in
      // bit 4, so its sheet is made.
      if (!(item->PrtPrjOps & c.Ops)) continue;
      try {
        jobs.push_back(ItemSheetJob(*item, c.Op, ProjectName, Medium));
      } catch (const std::exception& e) {
        // A sheet that fails is reported with its item's place, counted from 1, and the loop goes
        // on, so the other sheets still get their jobs.
        ShowErrorBox("Print error", "A sheet could not be made", "Item " + std::to_string(i + 1),
                     platform::Buttons(platform::mbOK), 0, e.what());
      }
    }
  }
  return jobs;
}

// A null widget or one that is not a viewer gives false, as qobject_cast returns null for both.
bool IsPrintProjectList(QWidget* W) {
  auto* v = qobject_cast<TViewer*>(W);
  return v && v->Tag() == WinNoPrintProject;
}

void InstallPrintProjectList(TMainWin& Win) {
  installed = std::make_unique<TListWindows>(Win);
  InstallItemWindows(installed.get());
}

void RemovePrintProjectList() {
  // Taken out of use before it is destroyed, so no request can reach a deleted object.
  InstallItemWindows(nullptr);
  installed.reset();
}

TPrintChoicesDialog::TPrintChoicesDialog(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Print Project: sheets to print"));
  setProperty("HelpContext", PrintingHelpContext);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QStringLiteral("Tick the sheets Print Project prints:"), this));
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget(scroll);
  auto* col = new QVBoxLayout(inner);
  summary_ = new QCheckBox(QStringLiteral("Project &summary"), inner);
  summary_->setChecked(ProjectInfo.PrtPrjIncSummary);
  col->addWidget(summary_);
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    if (!item) continue;
    const int valid = std::max(item->ValidPrtOps(), 0);
    const int marked = std::max(item->PrtPrjOps, 0) & kSheetBits;
    // An item with no valid sheet is still listed while it has marks, so that these can be seen
    // and cleared.
    if (valid <= 0 && marked == 0) continue;
    auto* group = new QGroupBox(Q(ListLine(*item)), inner);
    auto* g = new QVBoxLayout(group);
    for (const TSheetChoice& c : SheetChoices(*item)) {
      auto* box = new QCheckBox(Q(c.Desc), group);
      box->setChecked((marked & c.Ops) != 0);
      g->addWidget(box);
      // Keyed by the item's Id and the sheet's Op, not by position, so Apply can find the box
      // again from the item alone. The group box owns the check box; the map only points to it.
      boxes_[{item->Id(), c.Op}] = box;
      sheets_[{item->Id(), c.Op}] = c.Ops;
    }
    col->addWidget(group);
  }
  col->addStretch(1);
  scroll->setWidget(inner);
  top->addWidget(scroll, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  top->addWidget(buttons);
  resize(520, 560);
}

QCheckBox* TPrintChoicesDialog::Choice(int Id, int Op) const {
  auto it = boxes_.find({Id, Op});
  return it == boxes_.end() ? nullptr : it->second;
}

// Writes only what differs and returns whether anything did. An item is flagged as edited only
// when its own marks change.
bool TPrintChoicesDialog::Apply() {
  bool changed = false;
  if (summary_->isChecked() != ProjectInfo.PrtPrjIncSummary) {
    ProjectInfo.PrtPrjIncSummary = summary_->isChecked();
    changed = true;
  }
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    if (!item) continue;
    const int before = std::max(item->PrtPrjOps, 0);
    // Bits outside kSheetBits are carried over untouched. The sheet bits start cleared and come
    // back only through a ticked box.
    int ops = before & ~kSheetBits;
    bool any = false;
    for (int k = 0; k <= 9; ++k) {
      QCheckBox* b = Choice(item->Id(), 1 << k);
      if (!b) continue;
      any = true;
      if (!b->isChecked()) continue;
      // A sheet left ticked keeps the options it was marked by.
      const int sheet = sheets_[{item->Id(), 1 << k}];
      // With a sheet mask of 6 for Op 2, an item marked 4 keeps 4 when its box stays ticked, while
      // one newly ticked gets the plain Op, 2.
      ops |= (before & sheet) ? (before & sheet) : 1 << k;
    }
    // An item without a box in the dialog keeps its marks as they are.
    if (!any) continue;
    if (ops != std::max(item->PrtPrjOps, 0)) {
      item->PrtPrjOps = ops;
      item->SetEdited(true);
      changed = true;
    }
  }
  // Posted once after the loop, however many items changed.
  if (changed) PostToMainForm(WM_APP_PROJECTCHANGED, 2104);
  return changed;
}

void EditPrintChoices(QWidget* Parent) {
  TPrintChoicesDialog dlg(Parent);
  if (dlg.exec() != QDialog::Accepted) return;
  dlg.Apply();
  // The list is shown after every OK, even when no mark changed; Cancel returns before any mark is
  // touched.
  ItemListInstance().ShowPrtPrjList();
}
