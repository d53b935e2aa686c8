#include "core/ui/form_helpers.h"

#include <optional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "platform/system.h"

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

TKeptPlace KeptPlaceOf(const QWidget* Form) {
  if (!Form) return {};
  const QRect frame = Form->frameGeometry();
  return {frame.x(), frame.y()};
}

namespace {

// Whether a window placed before it is mapped is placed by its frame or by
// its client area is the window manager's and the platform's affair, and on a
// busy machine the frame comes late: once the frame is known, the frame is put
// where it was kept, if anywhere, and kept on the screen.
class TKeptFrameOnMap : public QObject {
public:
  TKeptFrameOnMap(QWidget* Form, std::optional<QPoint> At) : QObject(Form), at_(At) { setObjectName(Name); }
  static constexpr const char* Name = "keptFrameOnMap";

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    const QEvent::Type t = E->type();
    if (O != parent() || (t != QEvent::Move && t != QEvent::Resize && t != QEvent::WindowActivate))
      return false;
    auto* form = static_cast<QWidget*>(O);
    if (!form->isVisible() || form->frameGeometry() == form->geometry()) return false;
    form->removeEventFilter(this);
    deleteLater();
    if (at_ && form->frameGeometry().topLeft() != *at_) form->move(*at_);
    FitOnScreen(form);
    return false;
  }

private:
  std::optional<QPoint> at_;
};

}  // namespace

void RestoreKeptPlace(QWidget* Form, int Left, int Top) {
  if (!Form) return;
  Form->move(Left, Top);
  if (!Form->isVisible()) Form->installEventFilter(new TKeptFrameOnMap(Form, QPoint(Left, Top)));
}

namespace {

// The frame's widths around the client area: the window's own once it has
// been mapped, else the main window's (the window manager decorates alike).
QMargins FrameMargins(const QWidget* Form) {
  for (const QWidget* w : {Form, static_cast<const QWidget*>(MainWindow())})
    if (w && w->isVisible()) {
      const QRect f = w->frameGeometry(), g = w->geometry();
      if (f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    }
  return {};
}

class TFitOnScreenFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show && O->isWidgetType()) {
      auto* w = static_cast<QWidget*>(O);
      const Qt::WindowType t = w->windowType();
      if (w->isWindow() && (t == Qt::Dialog || t == Qt::Window || t == Qt::Tool) &&
          !w->windowFlags().testFlag(Qt::FramelessWindowHint) && w != MainWindow()) {
        FitOnScreen(w);
        if (w->frameGeometry() == w->geometry() &&
            !w->findChild<QObject*>(TKeptFrameOnMap::Name, Qt::FindDirectChildrenOnly))
          w->installEventFilter(new TKeptFrameOnMap(w, std::nullopt));
      }
    }
    return false;
  }
};

}  // namespace

void FitOnScreen(QWidget* Form) {
  if (!Form || Form->isMaximized() || Form->isFullScreen()) return;
  const QMargins m = FrameMargins(Form);
  const QRect client = Form->geometry();
  // Before its first mapping a window's place is where its frame is to go.
  const bool framed = Form->frameGeometry() != client;
  QScreen* screen = QGuiApplication::screenAt(client.center());
  if (!screen) screen = Form->screen();
  if (!screen) return;
  const QRect work = screen->availableGeometry();
  // Smaller first, as far as the window allows.
  const int w = std::max(Form->minimumWidth(), std::min(client.width(), work.width() - m.left() - m.right()));
  const int h =
      std::max(Form->minimumHeight(), std::min(client.height(), work.height() - m.top() - m.bottom()));
  if (w != client.width() || h != client.height()) Form->resize(w, h);
  // Then onto the work area, the frame's top left kept in it first.
  const int frameW = w + m.left() + m.right(), frameH = h + m.top() + m.bottom();
  const QPoint frame = framed ? Form->frameGeometry().topLeft() : client.topLeft();
  const int left = std::max(work.left(), std::min(frame.x(), work.right() + 1 - frameW));
  const int top = std::max(work.top(), std::min(frame.y(), work.bottom() + 1 - frameH));
  if (left != frame.x() || top != frame.y()) Form->move(left, top);
}

void InstallFitOnScreen(QObject* Owner) { qApp->installEventFilter(new TFitOnScreenFilter(Owner)); }

int MonitorNo(QWidget* Form) { return MonitorNo(FormPlacementOf(Form), ScreenMonitors()); }
