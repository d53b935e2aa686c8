#pragma once
// The splash screen of the first activation: the program's picture and its
// release, brightening for four seconds before the screen frees itself.

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

class TSplashScreen : public QWidget {
  Q_OBJECT
public:
  // Placed from the main window's height and its work area's centre.
  explicit TSplashScreen(QWidget* MainWindow = nullptr);
  ~TSplashScreen() override;

  QLabel* Image1;
  QLabel* stRelease;
  QLabel* stProduct;
  int TickCount = 0;

  // The tick at which the screen frees itself (SplashLastTick; tests shorten it).
  static int LastTick;
  // Tests stop it and fire its ticks themselves, so that none hangs on the wall clock.
  QTimer& TickTimer() { return Timer1; }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Timer1Timer();

  QTimer Timer1;
};

// The splash picture: the program's name over a steel section.
QPixmap SplashPicture();

// Creates the splash screen, shows it and paints it at once.
TSplashScreen* ShowSplashScreen(QWidget* MainWindow);
// The splash screen while it shows; nullptr otherwise.
TSplashScreen* CurrentSplashScreen();
// Runs the event loop until the splash screen has gone; SplashShowing is then clear.
bool WaitForSplashScreen();
// Frees the splash screen at once (another copy runs); SplashShowing is then clear.
void FreeSplashScreen();
