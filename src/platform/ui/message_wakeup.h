#pragma once

namespace platform {

// Makes posted messages drain on the Qt event loop: each post schedules a queued
// call that delivers the waiting messages. Call once the QApplication exists.
void InstallQtMessageWakeup();
void RemoveQtMessageWakeup();

}  // namespace platform
