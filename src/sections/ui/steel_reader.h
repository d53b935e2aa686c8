#pragma once
// The borderless window that shows the progress of a steel data file load.

#include <QWidget>

#include "sections/steel_catalogue.h"

class QLabel;
class QProgressBar;
class QFrame;

class TSteelReader : public QWidget, public SteelReaderView {
public:
  // SplashTop: the top edge of the splash screen, above which the window sits.
  explicit TSteelReader(QWidget* Owner, int SplashTop);

  void Show(const std::string& Label, int Max) override;
  void SetPosition(int Position) override;
  void ProcessEvents() override;
  void Close() override;

  QLabel* lFileName() const { return lFileName_; }
  QProgressBar* ProgressBar1() const { return ProgressBar1_; }

private:
  int splashTop_;
  QFrame* pnBackground_;
  QLabel* lFileName_;
  QProgressBar* ProgressBar1_;
};
