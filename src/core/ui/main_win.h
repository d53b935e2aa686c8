#pragma once

#include <QMainWindow>

// The program's main window. For now a frame that loads the settings when it
// is created and saves them when it closes; menus, status bar and message
// handlers come as the program is built.
class TMainWin : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainWin(QWidget* parent = nullptr);
  ~TMainWin() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void RestoreWindowPosition();
  void StoreWindowPosition();
};

// Gives the logic layer the desktop it runs on: monitors, the main window's
// rectangle, font faces. Call once the QApplication exists.
void InstallDesktopProviders();
