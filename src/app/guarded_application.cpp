/*
 * Catches what a Qt event handler throws, reports it in an error box and lets the event loop carry
 * on.
 */
#include "app/guarded_application.h"

#include <exception>

#include "core/message_boxes.h"

void ReportEscapedException(const std::string& What) {
  // A box that cannot be shown must not end the program either.
  try {
    ShowErrorBox("Error", "The command could not be completed: " + What,
                 "The program and your project are still open. Save your work before going on.");
  } catch (...) {
  }
}

bool TGuardedApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& e) {
    ReportEscapedException(e.what());
  } catch (...) {
    ReportEscapedException("an unexpected error");
  }
  // Reached only after an exception, when the receiver gave no result, so the event counts as not
  // handled.
  return false;
}
