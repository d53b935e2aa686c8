#include "core/ui/form_helpers.h"

#include <optional>
#include <utility>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QWindow>

#include "platform/system.h"
#include "platform/ui/wm_frames.h"

namespace {

platform::TRect ToRect(const QRect& r) { return platform::Bounds(r.x(), r.y(), r.width(), r.height()); }

// Adds a window-wide key that clicks the button, once per form and key.
void AddKey(QWidget* form, QAbstractButton* button, const QKeySequence& key, const QString& name) {
  if (form->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* shortcut = new QShortcut(key, form);
  shortcut->setObjectName(name);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isVisible() && button->isEnabled()) button->click();
  });
}

// The program's main window, found by its class name.
QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "TLintora") return w;
  return nullptr;
}

}  // namespace

bool UseEnterEscKeys(QWidget* Form) {
  if (!Form) return false;
  auto* ok = Form->findChild<QPushButton*>("btOK");
  auto* cancel = Form->findChild<QPushButton*>("btCancel");
  if (ok) {
    ok->setDefault(true);
    // A dialog presses its default button itself; other windows need the keys.
    if (!qobject_cast<QDialog*>(Form)) {
      AddKey(Form, ok, QKeySequence(Qt::Key_Return), "UseEnterEscKeys.Return");
      AddKey(Form, ok, QKeySequence(Qt::Key_Enter), "UseEnterEscKeys.Enter");
    }
  }
  // Escape clicks the button rather than rejecting the dialog behind its back,
  // so whatever the button does on cancel still runs.
  if (cancel) AddKey(Form, cancel, QKeySequence(Qt::Key_Escape), "UseEnterEscKeys.Escape");
  return ok || cancel;
}

int xHeight10(QWidget* Form, int N) {
  if (!Form) return 0;
  const int h = QFontMetrics(Form->font()).size(Qt::TextSingleLine, QStringLiteral("x")).height();
  return platform::MulDiv(h, N, 10);
}

std::vector<platform::MonitorInfo> ScreenMonitors() {
  std::vector<platform::MonitorInfo> out;
  const auto screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) out.push_back({ToRect(primary->geometry()), ToRect(primary->availableGeometry())});
  for (QScreen* s : screens)
    if (s != primary) out.push_back({ToRect(s->geometry()), ToRect(s->availableGeometry())});
  return out;
}

TFormPlacement FormPlacementOf(QWidget* Form) {
  TFormPlacement p;
  if (!Form) return p;
  const QRect frame = Form->frameGeometry();
  p.Left = frame.x();
  p.Top = frame.y();
  p.Width = frame.width();
  p.Height = frame.height();
  p.Sizeable = Form->minimumSize() != Form->maximumSize();
  p.Maximised = Form->isMaximized();
  p.IsMainWindow = Form == MainWindow();
  return p;
}

void CheckPos(QWidget* Form) {
  if (!Form) return;
  const TFormPlacement before = FormPlacementOf(Form);
  TFormPlacement after = before;
  std::optional<platform::TRect> main;
  if (QWidget* m = MainWindow(); m && m != Form) main = ToRect(m->frameGeometry());
  CheckPos(after, ScreenMonitors(), main);

  if (after.Width != before.Width || after.Height != before.Height) {
    // The record holds the outer size; the frame itself does not change.
    const int dw = before.Width - Form->width(), dh = before.Height - Form->height();
    Form->resize(after.Width - dw, after.Height - dh);
  }
  if (after.Left != before.Left || after.Top != before.Top) Form->move(after.Left, after.Top);
}

namespace {

// The frame's widths round a window's client area as Qt knows them: the
// window's own once it has been mapped, else the main window's (the window
// manager decorates alike).
QMargins FrameMargins(const QWidget* Form) {
  for (const QWidget* w : {Form, static_cast<const QWidget*>(MainWindow())})
    if (w && w->isVisible()) {
      const QRect f = w->frameGeometry(), g = w->geometry();
      if (f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    }
  return {};
}

// The frame a window is to have: what the window manager publishes for it,
// else for the main window, else what Qt knows.
QMargins ExpectedFrame(const QWidget* Form) {
  for (const QWidget* w : {Form, static_cast<const QWidget*>(MainWindow())})
    if (w)
      if (const std::optional<QMargins> m = wmframes::PublishedExtents(w)) return *m;
  return FrameMargins(Form);
}

// The client area that puts a window's frame, of widths M, wholly on the
// work area of its screen, from the client area Client it would have: made
// smaller first where the window allows, then moved, its top left kept on
// the work area before all.
QRect OnScreen(const QWidget* Form, const QRect& Client, const QMargins& M) {
  QScreen* screen = QGuiApplication::screenAt(Client.center());
  if (!screen) screen = Form->screen();
  if (!screen) return Client;
  const QRect work = screen->availableGeometry();
  const int w = std::max(Form->minimumWidth(), std::min(Client.width(), work.width() - M.left() - M.right()));
  const int h =
      std::max(Form->minimumHeight(), std::min(Client.height(), work.height() - M.top() - M.bottom()));
  const int frameW = w + M.left() + M.right(), frameH = h + M.top() + M.bottom();
  const QPoint frame = Client.topLeft() - QPoint(M.left(), M.top());
  const int left = std::max(work.left(), std::min(frame.x(), work.right() + 1 - frameW));
  const int top = std::max(work.top(), std::min(frame.y(), work.bottom() + 1 - frameH));
  return {left + M.left(), top + M.top(), w, h};
}

// Places a window by the window manager's own answer: when it is shown, its
// client area goes where the frame the window manager gives the program's
// windows puts the frame at its kept place (or where it was, on the
// screen); once mapped, the frame extents the window manager publishes for
// it and the place it reports are checked, and the window manager is asked
// again until they agree. Where the window manager gives no answer (no
// frame extents, or no window manager), the window is placed as Qt knows.
class TPlaceKeeper : public QObject {
public:
  static constexpr const char* Name = "placeKeeper";
  static TPlaceKeeper* For(QWidget* Form) {
    if (auto* k = Form->findChild<TPlaceKeeper*>(Name, Qt::FindDirectChildrenOnly)) return k;
    return new TPlaceKeeper(Form);
  }

  void Keep(QPoint At) { at_ = At; }
  std::optional<QRect> LastFrame() const { return last_; }

  // About to be mapped.
  void Shown() {
    asks_ = 0;
    stale_ = 0;
    placed_ = false;
    if (!watch_) watch_ = wmframes::WatchAnswers(form_, [this] { Answered(); });
    if (!watch_) {
      FitOnScreen(form_);
      return;
    }
    // Shown again: where it was left, unless a kept place was given since.
    if (!at_ && last_) at_ = last_->topLeft();
    if (!at_) {
      FitOnScreen(form_);
      return;
    }
    const QMargins m = ExpectedFrame(form_);
    const QRect client = OnScreen(form_, QRect(*at_ + QPoint(m.left(), m.top()), form_->size()), m);
    form_->setGeometry(client);
  }

private:
  explicit TPlaceKeeper(QWidget* Form) : QObject(Form), form_(Form) { setObjectName(Name); }

  // Asks up to this many times; a window manager that places the window
  // elsewhere each time has the last word.
  static constexpr int MaxAsks = 4;
  // Answers unchanged since an ask that are waited through, far more than a
  // window's own events before a window manager, however slow, acts.
  static constexpr int MaxStale = 64;

  void Answered() {
    if (!form_->isVisible()) return;
    const std::optional<wmframes::TWmAnswer> a = wmframes::Answer(form_);
    if (!a) return;
    last_ = a->Frame();
    if (placed_) return;
    if (form_->isMaximized() || form_->isFullScreen()) {
      Placed();
      return;
    }
    QRect want = a->Client;
    if (at_) want.moveTopLeft(*at_ + QPoint(a->Extents.left(), a->Extents.top()));
    want = OnScreen(form_, want, a->Extents);
    if (want == a->Client || asks_ >= MaxAsks) {
      Placed();
      return;
    }
    // The window manager has not acted on the last ask yet: on a busy
    // machine other events of the window (its exposure, its focus, a
    // property) come first and report the place it had. Only an answer that
    // has changed since is the window manager's word on the ask.
    if (asks_ > 0 && a->Client == askedFrom_.Client && a->Extents == askedFrom_.Extents) {
      if (++stale_ >= MaxStale) Placed();
      return;
    }
    askedFrom_ = *a;
    stale_ = 0;
    ++asks_;
    if (!wmframes::AskClientRect(form_, want)) form_->setGeometry(want);
  }

  void Placed() {
    placed_ = true;
    // The kept place is taken; where the window goes from here is the user's.
    at_.reset();
  }

  QWidget* form_;
  QPointer<QObject> watch_;
  std::optional<QPoint> at_;
  std::optional<QRect> last_;
  int asks_ = 0;
  int stale_ = 0;
  wmframes::TWmAnswer askedFrom_;  // the answer the last ask was made from
  bool placed_ = false;
};

// A dialog or tool window made without a parent belongs to the modal dialog
// running, else to the main window: the window manager keeps it above its
// owner. Left alone, the platform makes it transient for a hidden window of
// its own, and a click on the main window buried it.
void KeepWithOwner(QWidget* W) {
  const Qt::WindowType t = W->windowType();
  if ((t != Qt::Dialog && t != Qt::Tool) || W->parentWidget()) return;
  QWindow* handle = W->windowHandle();
  if (!handle || handle->transientParent()) return;
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner || owner == W) owner = MainWindow();
  if (!owner || owner == W || !owner->isVisible() || !owner->windowHandle()) return;
  handle->setTransientParent(owner->windowHandle());
}

class TFitOnScreenFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show && O->isWidgetType()) {
      auto* w = static_cast<QWidget*>(O);
      const Qt::WindowType t = w->windowType();
      if (w->isWindow()) KeepWithOwner(w);
      if (w->isWindow() && (t == Qt::Dialog || t == Qt::Window || t == Qt::Tool) &&
          !w->windowFlags().testFlag(Qt::FramelessWindowHint) && w != MainWindow())
        TPlaceKeeper::For(w)->Shown();
    }
    return false;
  }
};

}  // namespace

TKeptPlace KeptPlaceOf(const QWidget* Form) {
  if (!Form) return {};
  // The window manager's answer where it gives one: Qt learns of the frame later.
  QRect frame = Form->frameGeometry();
  if (const std::optional<wmframes::TWmAnswer> a = wmframes::Answer(Form))
    frame = a->Frame();
  else if (auto* k = Form->findChild<TPlaceKeeper*>(TPlaceKeeper::Name, Qt::FindDirectChildrenOnly);
           k && k->LastFrame() && !Form->isVisible())
    frame = *k->LastFrame();
  return {frame.x(), frame.y()};
}

void RestoreKeptPlace(QWidget* Form, int Left, int Top) {
  if (!Form) return;
  // Without a window manager's answer this is where the frame goes.
  Form->move(Left, Top);
  TPlaceKeeper* keeper = TPlaceKeeper::For(Form);
  keeper->Keep(QPoint(Left, Top));
  if (Form->isVisible()) keeper->Shown();
}

void FitOnScreen(QWidget* Form) {
  if (!Form || Form->isMaximized() || Form->isFullScreen()) return;
  const QMargins m = FrameMargins(Form);
  const QRect client = Form->geometry();
  // Before its first mapping a window's place is where its frame is to go.
  const bool framed = Form->frameGeometry() != client;
  const QPoint frame = framed ? Form->frameGeometry().topLeft() : client.topLeft();
  const QRect fit = OnScreen(Form, QRect(frame + QPoint(m.left(), m.top()), client.size()), m);
  if (fit.size() != client.size()) Form->resize(fit.size());
  const QPoint frameAt = fit.topLeft() - QPoint(m.left(), m.top());
  if (frameAt != frame) Form->move(frameAt);
}

void InstallFitOnScreen(QObject* Owner) { qApp->installEventFilter(new TFitOnScreenFilter(Owner)); }

int MonitorNo(QWidget* Form) { return MonitorNo(FormPlacementOf(Form), ScreenMonitors()); }

namespace {

class TFocusOnShow : public QObject {
public:
  TFocusOnShow(QWidget* Window, std::function<QWidget*()> Field)
      : QObject(Window), window_(Window), field_(std::move(Field)) {
    Window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override {
    // Shown, or brought forward by a focus given to the window itself (as
    // the commands that open an editor do), the keys go to its field.
    if (Watched == window_ && (E->type() == QEvent::Show || E->type() == QEvent::FocusIn)) {
      QWidget* f = field_ ? field_() : nullptr;
      if (!f) f = FirstField(window_);
      if (f && f->isVisible() && f->isEnabled()) f->setFocus(Qt::ActiveWindowFocusReason);
    }
    return false;
  }

private:
  QWidget* window_;
  std::function<QWidget*()> field_;
};

bool IsField(const QWidget* W) {
  if (qobject_cast<const QLineEdit*>(W) || qobject_cast<const QAbstractSpinBox*>(W) ||
      qobject_cast<const QPlainTextEdit*>(W) || qobject_cast<const QTextEdit*>(W) ||
      qobject_cast<const QAbstractItemView*>(W))
    return true;
  if (const auto* c = qobject_cast<const QComboBox*>(W)) return c->isEditable();
  return false;
}

}  // namespace

QWidget* FirstField(QWidget* Within) {
  if (!Within) return nullptr;
  for (QWidget* w = Within->nextInFocusChain(); w && w != Within; w = w->nextInFocusChain()) {
    if (!Within->isAncestorOf(w)) continue;
    if (IsField(w) && w->isVisibleTo(Within) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !(qobject_cast<QLineEdit*>(w) && qobject_cast<QLineEdit*>(w)->isReadOnly()))
      return w;
  }
  return nullptr;
}

void FocusFieldOnShow(QWidget* Window, std::function<QWidget*()> Field) {
  if (Window) new TFocusOnShow(Window, std::move(Field));
}
