#pragma once
// For tests of modal Qt dialogs: act on a dialog once it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace testui {

// Runs the action on the modal dialog once it shows (checked every few ms).
// A dialog the action left open (a failed check) is closed after a minute, so
// that a failing test cannot hang.
inline void OnModal(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(w);
    QPointer<QDialog> dlg(qobject_cast<QDialog*>(w));
    QTimer::singleShot(60000, [dlg] {
      if (dlg && dlg->isVisible()) {
        ADD_FAILURE() << "dialog left open";
        dlg->done(-1);
      }
    });
  });
  timer->start();
}

}  // namespace testui
