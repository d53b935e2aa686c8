#pragma once

#include <QMainWindow>

// The program's main window. For now an empty frame; it grows its menus,
// status bar and message handlers as the program is built.
class TMainWin : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainWin(QWidget* parent = nullptr);
};
