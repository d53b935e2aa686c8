#include "core/ui/single_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A request is the greeting line and the project's path line; the answer is "OK".
const std::string Greeting = "LINTORA-OPEN\n";
const std::string Answer = "OK\n";
// A longer request is not one a copy of the program sent.
constexpr std::size_t MaxRequestBytes = 8192;

bool MakeAddress(const std::string& Path, sockaddr_un& Addr) {
  std::memset(&Addr, 0, sizeof Addr);
  Addr.sun_family = AF_UNIX;
  if (Path.empty() || Path.size() >= sizeof Addr.sun_path) return false;
  std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
  return true;
}

// Waits until the descriptor is ready for Events; False on time-out or error.
bool WaitFor(int Fd, short Events, int TimeoutMs) {
  pollfd p{Fd, Events, 0};
  int r;
  do {
    r = ::poll(&p, 1, TimeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & Events);
}

bool WriteAll(int Fd, const std::string& Data, int TimeoutMs) {
  std::size_t done = 0;
  while (done < Data.size()) {
    if (!WaitFor(Fd, POLLOUT, TimeoutMs)) return false;
    ssize_t n = ::send(Fd, Data.data() + done, Data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads until Lines newlines have come, the peer closes, or the time runs out.
std::string ReadLines(int Fd, int Lines, int TimeoutMs) {
  std::string data;
  char buf[512];
  while (static_cast<int>(std::count(data.begin(), data.end(), '\n')) < Lines &&
         data.size() <= MaxRequestBytes) {
    if (!WaitFor(Fd, POLLIN, TimeoutMs)) break;
    ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

// Connects without blocking longer than TimeoutMs; -1 when nobody listens.
int ConnectTo(const std::string& Path, int TimeoutMs) {
  sockaddr_un addr;
  if (!MakeAddress(Path, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (errno == EINPROGRESS || errno == EAGAIN) {
    int err = 0;
    socklen_t len = sizeof err;
    if (WaitFor(fd, POLLOUT, TimeoutMs) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
        err == 0)
      return fd;
  }
  ::close(fd);
  return -1;
}

// A folder that only this user can enter, or "" when none can be made.
std::string PrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/lintora-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  // Someone else's folder of that name, or one others may write in, is not used.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0)
    return "";
  return folder;
}

}  // namespace

TSingleCopy::TSingleCopy(QObject* parent) : QObject(parent) {}

TSingleCopy::~TSingleCopy() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

std::string TSingleCopy::SocketPath() {
  const std::string folder = PrivateFolder();
  return folder.empty() ? "" : folder + "/lintora-" + std::to_string(::getuid());
}

bool TSingleCopy::HandOverToRunningCopy(const std::string& Project, int TimeoutMs) {
  int fd = ConnectTo(SocketPath(), TimeoutMs);
  if (fd < 0) return false;
  std::string path = Project;
  for (char& c : path)
    if (c == '\n' || c == '\r') c = ' ';
  const std::string request = Greeting + path + "\n";
  WriteAll(fd, request, TimeoutMs);
  ReadLines(fd, 1, TimeoutMs);
  ::close(fd);
  // A copy that accepted the connection is running, even when its answer is slow.
  return true;
}

bool TSingleCopy::Listen() {
  if (fd_ >= 0) return true;
  path_ = SocketPath();
  sockaddr_un addr;
  if (!MakeAddress(path_, addr)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // A socket left by a copy that ended without removing it: nobody answers on it.
    if (errno != EADDRINUSE) {
      ::close(fd);
      return false;
    }
    if (int other = ConnectTo(path_, 100); other >= 0) {
      ::close(other);  // another copy listens there
      ::close(fd);
      return false;
    }
    ::unlink(path_.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      return false;
    }
  }
  ::chmod(path_.c_str(), 0600);
  if (::listen(fd, 4) != 0) {
    ::close(fd);
    ::unlink(path_.c_str());
    return false;
  }
  fd_ = fd;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void TSingleCopy::Accept() {
  for (;;) {
    int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    // The other copy writes its whole request at once; a slow or foreign peer
    // holds the program for at most this short wait.
    const std::string data = ReadLines(client, 2, 300);
    bool valid = data.size() <= MaxRequestBytes && data.compare(0, Greeting.size(), Greeting) == 0 &&
                 data.find('\n', Greeting.size()) != std::string::npos;
    std::string project;
    if (valid) {
      project = data.substr(Greeting.size(), data.find('\n', Greeting.size()) - Greeting.size());
      WriteAll(client, Answer, 300);
    }
    ::close(client);
    if (valid && OnRequest) OnRequest(project);
  }
}
