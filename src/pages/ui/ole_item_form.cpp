/*
 * Keeps at most one registered window per OLE page and shows a painted placeholder where the
 * object would be. The callbacks set by InstallOLEWindows are the way in: they look the page up in
 * a map from page to form, create the form on demand, refresh it or destroy it. The form points
 * back at its page through owner_, and its handlers test that pointer because the page can detach
 * itself first. UpdateMenu brings menus, tooltip and frame title into line with the page, so it
 * runs after each change made here to the object or its description. Both ways of ending a window
 * remove the map entry.
 */
#include "pages/ui/ole_item_form.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <map>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "pages/ole_item.h"
#include "pages/page_windows.h"
#include "platform/ui/plain_tip.h"

namespace {

// Keyed by the page's address, so an entry must be gone before its page is destroyed. The map is a
// local static and is built on first use.
std::map<const TOLEItem*, TOleItemForm*>& Forms() {
  static std::map<const TOLEItem*, TOleItemForm*> forms;
  return forms;
}

const char* const kNeedsOLE = "Needs OLE, which this system does not have";

}  // namespace

// Uses find and not operator[], so asking about a page without a window adds no null entry.
TOleItemForm* TOleItemForm::Of(const TOLEItem& Page) {
  auto f = Forms().find(&Page);
  return f == Forms().end() ? nullptr : f->second;
}

TOleItemForm::TOleItemForm(QMdiArea* Area, TOLEItem& Page) : owner_(&Page) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The tag is the page's window number without its sign: -7 and 7 both give 7.
  SetFormTag(this, std::abs(Page.WinNo()));
  // The page's address travels as a plain integer and is valid only as long as the page lives.
  setProperty("AssocItem", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&Page)));
  Forms()[&Page] = this;

  menu_ = new QMenu("Object", this);
  menu_->setObjectName("View1");
  menu_->setToolTipsVisible(true);
  menu_->addAction("Next Item", QKeySequence("F6"), this,
                   [this] { PostToMainForm(WM_APP_SHOWNEXTITEM, 1, FormTag(this)); });
  menu_->addAction("Previous Item", QKeySequence("F7"), this,
                   [this] { PostToMainForm(WM_APP_SHOWNEXTITEM, 0, FormTag(this)); });
  menu_->addSeparator();
  for (const char* c : {"Cut", "Copy", "Paste", "Paste Special..."}) menu_->addAction(c);
  menu_->addAction("Clear", this, &TOleItemForm::DeleteObject);
  menu_->addAction("Save Changes");
  menu_->addSeparator();
  auto* sizes = new QActionGroup(this);
  const std::pair<const char*, TSizeMode> modes[] = {
      {"Autosize", smAutoSize}, {"Clip", smClip}, {"Centre", smCenter}, {"Scale", smScale}};
  for (const auto& [cap, mode] : modes) {
    QAction* a = menu_->addAction(cap);
    a->setCheckable(true);
    a->setChecked(Page.DispSzMode() == mode);
    sizes->addAction(a);
    // Mode is copied into m because each handler runs long after the loop has ended. The triggered
    // signal answers the user's choice, not the setChecked call above.
    connect(a, &QAction::triggered, this, [this, m = mode] {
      if (owner_) owner_->SetDispSzMode(m);
    });
  }
  QMenu* printing = menu_->addMenu("Printing options");
  auto* areas = new QActionGroup(this);
  QAction* whole = printing->addAction("Use whole sheet width");
  QAction* within = printing->addAction("Print within program margins");
  for (QAction* a : {whole, within}) {
    a->setCheckable(true);
    areas->addAction(a);
  }
  whole->setChecked(Page.PrintArea() == paPage);
  within->setChecked(Page.PrintArea() == paClient);
  connect(whole, &QAction::triggered, this, [this] {
    if (owner_) owner_->SetPrintArea(paPage);
  });
  connect(within, &QAction::triggered, this, [this] {
    if (owner_) owner_->SetPrintArea(paClient);
  });
  printing->addSeparator();
  QAction* heading = printing->addAction("Print page heading");
  heading->setCheckable(true);
  heading->setChecked(Page.PrintHeading());
  // Connected after setChecked: toggled also fires on changes made by code, so the other order
  // would write the starting state back to the page.
  connect(heading, &QAction::toggled, this, [this](bool on) {
    if (owner_) owner_->SetPrintHeading(on);
  });
  menu_->addSeparator();
  menu_->addAction("Object Properties");
  menu_->addAction("Replace Contents...");
  menu_->addAction("Change Description ...", this, &TOleItemForm::ChangeDescription);

  popup_ = new QMenu(this);
  popup_->setToolTipsVisible(true);
  popup_->addAction("Insert Object");
  popup_->addAction("Copy Object");
  popup_->addAction("Delete Object", this, &TOleItemForm::DeleteObject);
  popup_->addAction("Object Properties...");
  popup_->addAction("Change Description", this, &TOleItemForm::ChangeDescription);
  popup_->addSeparator();

  // The form becomes the frame's child, which is what Frame() relies on. UpdateMenu comes last
  // because it sets the title on that frame. Without an Area the frame is a window of its own.
  auto* frame = new QMdiSubWindow;
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWidget(this);
  if (Area) Area->addSubWindow(frame);
  UpdateMenu();
}

// Searches by form, not by page: closeEvent may already have removed the entry, and deletion is
// deferred, so the page may by then have a newer form whose entry must stay.
TOleItemForm::~TOleItemForm() {
  for (auto it = Forms().begin(); it != Forms().end();)
    it = it->second == this ? Forms().erase(it) : std::next(it);
}

QMdiSubWindow* TOleItemForm::Frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// Looks in the main menu first, then in the popup, at top level only; the printing submenu's
// entries are not found. Captions must match exactly: "Change Description ..." and "Change
// Description" are two different entries.
QAction* TOleItemForm::Entry(const QString& Caption) const {
  for (QMenu* m : {menu_, popup_})
    for (QAction* a : m->actions())
      if (a->text() == Caption) return a;
  return nullptr;
}

void TOleItemForm::UpdateMenu() {
  for (const char* c : {"Cut", "Copy", "Paste", "Paste Special...", "Save Changes", "Object Properties",
                        "Replace Contents...", "Insert Object", "Copy Object", "Object Properties..."})
    if (QAction* a = Entry(c)) {
      a->setEnabled(false);
      a->setToolTip(kNeedsOLE);
    }
  // Without an owner this is false, which also keeps the tooltip line below from reading through a
  // null pointer.
  const bool has = owner_ && owner_->HasObject();
  for (const char* c : {"Clear", "Delete Object"})
    if (QAction* a = Entry(c)) a->setEnabled(has);
  setToolTip(has ? platform::PlainTip(QString::fromStdString(owner_->GetObjDesc())) : "Container is empty");
  if (owner_ && Frame()) Frame()->setWindowTitle(QString::fromStdString(owner_->GetCaption()));
  update();
}

void TOleItemForm::DeleteObject() {
  if (!owner_ || !owner_->HasObject()) return;
  if (ConfirmDlg("Delete current OLE object?", platform::Buttons(platform::mbOK, platform::mbCancel)) !=
      platform::mrOk)
    return;
  owner_->DeleteObject();
  UpdateMenu();
}

void TOleItemForm::ChangeDescription() {
  if (!owner_) return;
  bool ok = false;
  const QString d = QInputDialog::getText(this, "OLE Object description", "Desc:", QLineEdit::Normal,
                                          QString::fromStdString(owner_->GetObjDesc()), &ok);
  // Only Cancel leaves the description alone; an empty text confirmed with OK is stored.
  if (!ok) return;
  owner_->SetObjDesc(d.toStdString());
  PostToMainForm(WM_APP_PROJECTCHANGED);
  UpdateMenu();
}

void TOleItemForm::SetExpanded(bool Value) {
  QMdiSubWindow* f = Frame();
  if (!f) return;
  // Back to normal state first, so that geometry() below yields the ordinary rectangle and not the
  // maximized or minimized one.
  if (f->isMaximized() || f->isMinimized()) f->showNormal();
  // Saved only on the step from unexpanded to expanded. A second call with true would otherwise
  // overwrite the rectangle to return to with the expanded one.
  if (Value && !fExpanded) fUnexpRect = f->geometry();
  fExpanded = Value;
  if (Value) {
    int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
    int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
    // A work area side under 100 is replaced by a default: 80 by 90 gives 400 by 300, while 1200
    // by 700 is used as it is.
    f->setGeometry(0, 0, w < 100 ? 400 : w, h < 100 ? 300 : h);
    f->raise();
  } else if (fUnexpRect.isValid()) {
    f->setGeometry(fUnexpRect);
  }
}

void TOleItemForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const QRect box = rect().adjusted(12, 12, -12, -12);
  p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
  p.drawRect(box);
  QString head;
  // Linked is tested before HasObject, so a linked page shows its source file whatever HasObject
  // says.
  if (!owner_)
    head = "OLE object";
  else if (owner_->Linked)
    head = "Linked OLE object: " + QString::fromStdString(owner_->GetObjDesc()) +
           "\nFile: " + QString::fromStdString(owner_->SourceFile);
  else if (owner_->HasObject())
    head = "Embedded OLE object: " + QString::fromStdString(owner_->GetObjDesc());
  else
    head = "Container is empty";
  p.setPen(Qt::black);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  const QRect inner = box.adjusted(10, 10, -10, -10);
  p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, head);
  p.setFont(font());
  p.setPen(QColor(90, 90, 90));
  p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, OLENotAvailableText);
}

void TOleItemForm::contextMenuEvent(QContextMenuEvent* E) {
  UpdateMenu();
  popup_->popup(E->globalPos());
}

void TOleItemForm::closeEvent(QCloseEvent* E) {
  if (owner_) {
    // An expanded window's bounds are not stored, so the page keeps its earlier rectangle. The map
    // entry goes before NoteFormClosed, so a lookup made from there no longer finds this form.
    if (!fExpanded) owner_->SetWinRect(FormBounds(this));
    Forms().erase(owner_);
    owner_->NoteFormClosed();
  }
  SetFormTag(this, 65535);
  QWidget::closeEvent(E);
}

void InstallOLEWindows() {
  TPageWindows& w = PageWindows();
  w.ShowOLE = [](TOLEItem& Page, bool BringToFront) {
    TOleItemForm* f = TOleItemForm::Of(Page);
    if (!f) {
      TMainWin* m = MainWin();
      f = new TOleItemForm(m ? m->MdiArea() : nullptr, Page);
    }
    QMdiSubWindow* s = f->Frame();
    QWidget* top = s ? static_cast<QWidget*>(s) : f;
    const platform::TRect& r = Page.WinRect();
    // A page with an empty stored rectangle leaves the window where Qt puts it.
    if (r.Width() > 0 && r.Height() > 0) top->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    top->showNormal();
    f->UpdateMenu();
    f->show();
    if (BringToFront) {
      top->raise();
      if (s && s->mdiArea()) s->mdiArea()->setActiveSubWindow(s);
    }
  };
  w.UpdateOLECaption = [](TOLEItem& Page) {
    if (TOleItemForm* f = TOleItemForm::Of(Page)) f->UpdateMenu();
  };
  w.CloseOLE = [](TOLEItem& Page) {
    if (TOleItemForm* f = TOleItemForm::Of(Page)) {
      // The link to the page is cut before the delete, so nothing that runs during destruction can
      // reach the page. Deleting the frame deletes the form with it as its child; only a form
      // without a frame is deleted directly.
      f->ForgetOwner();
      Forms().erase(&Page);
      SetFormTag(f, 65535);
      if (QMdiSubWindow* s = f->Frame())
        delete s;
      else
        delete f;
    }
  };
}
