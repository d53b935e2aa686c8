/*
 * Renders a Markdown file in a single parentless window, kept in a guarded pointer that the
 * functions here share. Closing the window deletes it, which nulls the pointer, so the next call
 * builds a fresh one.
 */
#include "core/ui/read_me_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<QDialog>& Window() {
  static QPointer<QDialog> window;
  return window;
}

QDialog* MakeWindow() {
  auto* dlg = new QDialog(nullptr, Qt::Window);
  dlg->setObjectName("ReadMeWindow");
  dlg->setWindowTitle("Lintora - Read me");
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dlg);
  auto* text = new QTextBrowser(dlg);
  text->setObjectName("ReadMeText");
  text->setOpenExternalLinks(true);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::close);
  layout->addWidget(buttons);
  // Wide enough for the read-me's lines, within the screen.
  QSize size(760, 620);
  // On a 1000 by 600 work area the limit is 900 by 540, so the window becomes 760 by 540.
  if (const QScreen* s = QGuiApplication::primaryScreen())
    size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
  dlg->resize(size);
  return dlg;
}

}  // namespace

void ShowReadMeWindow(const std::string& Path) {
  if (!Window()) Window() = MakeWindow();
  QFile file(QString::fromStdString(Path));
  // A file that cannot be opened gives empty text, which clears whatever the window showed before.
  QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  // The name must match the one MakeWindow sets.
  auto* browser = Window()->findChild<QTextBrowser*>("ReadMeText");
  browser->setMarkdown(text);
  Window()->show();
  Window()->raise();
  Window()->activateWindow();
}

QWidget* ReadMeWindow() { return Window(); }
