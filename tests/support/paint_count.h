#pragma once

#include <QEvent>
#include <QObject>

namespace testui {

// Counts the paint events of the widgets it is installed on.
struct TPaintCount : QObject {
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

}  // namespace testui
