#pragma once
// The program's application object. An exception that escapes a window's
// handler would otherwise leave the event loop and end the program with the
// project unsaved: here it is reported and the program goes on.

#include <QApplication>
#include <string>

class TGuardedApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Tells the user that a command failed with What and that the program and
// the project are still open.
void ReportEscapedException(const std::string& What);
