#pragma once
// The calculator and the calendar of the Miscellaneous menu: ordinary
// windows owned by the main window. The calculator's working is
// TCalculatorLogic (core/calculator.h); this window shows it and its keys.

#include <QWidget>
#include <map>

#include "core/calculator.h"

class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TCalculator : public QWidget {
  Q_OBJECT
public:
  explicit TCalculator(QWidget* Owner);
  TCalculatorLogic Logic;
  QListWidget* lbRegister;
  QLineEdit* Expr;
  QToolButton* sbVAT;
  QPushButton* btArc;
  QPushButton* btClose;
  // The keys by their names ("bt7", "btPlus", "sb2DP", ...).
  QAbstractButton* Key(const std::string& Name) const;
  void Evaluate();
  void SetDecimals(int DP);

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  QAbstractButton* AddKey(const QString& Name, const QString& Caption, int Row, int Col,
                          const QString& Hint = {});
  void Run(void (TCalculatorLogic::*Step)());
  void Show();
  bool FormKey(QKeyEvent* Event);
  void Remember();
  std::map<std::string, QAbstractButton*> keys_;
  QWidget* apButtons_;
};

// The one calculator, made on first use; then shown.
TCalculator* ShowCalculator(QWidget* Owner);

class TCal : public QWidget {
  Q_OBJECT
public:
  explicit TCal(QWidget* Owner);
  QCalendarWidget* Calendar1;
  QToolButton *sbPrevYear, *sbPrevMonth, *sbNextMonth, *sbNextYear;
  QPushButton* btClose;

protected:
  void changeEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
};

// A further calendar window each time.
TCal* ShowCalendar(QWidget* Owner);
