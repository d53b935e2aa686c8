#pragma once
// One copy of the program per user: the first copy listens on a local socket
// that belongs to the user; a copy started later hands its command line's
// project to it, which comes forward, and ends before it reads or writes
// anything.
//
// The check runs once, in the newly started process, before the main window
// exists; a running copy never looks for other copies.

#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;

class TSingleCopy : public QObject {
  Q_OBJECT
public:
  explicit TSingleCopy(QObject* parent = nullptr);
  ~TSingleCopy() override;

  // The socket's path for this user: $XDG_RUNTIME_DIR/lintora-<uid> when that
  // folder is set, else a folder of the user's own in the temporary folder.
  static std::string SocketPath();

  // True when a running copy answered and was handed Project (may be empty):
  // this process should end now. Waits at most TimeoutMs.
  static bool HandOverToRunningCopy(const std::string& Project, int TimeoutMs = 500);

  // Starts listening; a socket left behind by a copy that died is replaced.
  // False when no socket could be made (the program still runs).
  bool Listen();
  bool Listening() const { return fd_ >= 0; }

  // Runs, on the GUI thread, for each later start: the project it was handed.
  std::function<void(const std::string& Project)> OnRequest;

private:
  void Accept();

  int fd_ = -1;
  std::string path_;
  QSocketNotifier* notifier_ = nullptr;
};
