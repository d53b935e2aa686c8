#include "core/ui/main_win.h"

TMainWin::TMainWin(QWidget* parent) : QMainWindow(parent) {
  setObjectName("TLintora");
  setWindowTitle("Lintora");
  resize(1024, 700);
}
