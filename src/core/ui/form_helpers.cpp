#include "core/ui/form_helpers.h"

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
  const QRect client = Form->geometry();
  return {client.x(), client.y()};
}

namespace {

// Puts a window's client area at its kept place when it shows, sized by then
// and not yet mapped, then goes.
class TKeptPlaceOnShow : public QObject {
public:
  TKeptPlaceOnShow(QWidget* Form, int Left, int Top) : QObject(Form), left_(Left), top_(Top) {}

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show && O == parent()) {
      auto* form = static_cast<QWidget*>(O);
      form->setGeometry(left_, top_, form->width(), form->height());
      form->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

private:
  int left_, top_;
};

}  // namespace

void RestoreKeptPlace(QWidget* Form, int Left, int Top) {
  if (!Form) return;
  if (Form->isVisible()) {
    Form->setGeometry(Left, Top, Form->width(), Form->height());
    return;
  }
  // Near the place until it shows (so that it is not centred instead), and
  // exactly there once its size is known.
  Form->move(Left, Top);
  Form->installEventFilter(new TKeptPlaceOnShow(Form, Left, Top));
}

int MonitorNo(QWidget* Form) { return MonitorNo(FormPlacementOf(Form), ScreenMonitors()); }
