#pragma once
// A display of the test's own for tests that need a window manager: Xvfb on a
// free display number with openbox on it, both ended with the session. The
// waits here guard against a hang only; no test decides by them.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testx {

// How long anything here may take before the session gives up.
inline constexpr std::chrono::seconds HangGuard{60};

// The path of a program on PATH; empty when there is none.
inline std::string FindProgram(const std::string& Name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t end = dirs.find(':', at);
    const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::filesystem::path p = std::filesystem::path(dir.empty() ? "." : dir) / Name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

class XSession {
public:
  // Starts Xvfb (Width x Height) and openbox; false with the reason when it cannot.
  bool Start(int Width, int Height, std::string& Why) {
    const std::string xvfb = FindProgram("Xvfb"), openbox = FindProgram("openbox"),
                      xprop = FindProgram("xprop");
    if (xvfb.empty() || openbox.empty() || xprop.empty()) {
      Why = "needs Xvfb, openbox and xprop (Debian: xvfb openbox x11-utils)";
      return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
      Why = "no pipe";
      return false;
    }
    const std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    // Xvfb picks a free display itself and writes its number to the pipe.
    xvfb_ = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                  {}, fds[1]);
    ::close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    pollfd p{fds[0], POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
      Why = "Xvfb did not start";
      return false;
    }
    Display = ":" + number;
    // The window manager reads its own configuration from the system folders.
    home_ = std::filesystem::temp_directory_path() / ("lintora-wm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    wm_ =
        Spawn({openbox}, {"DISPLAY=" + Display, "HOME=" + home_.string(), "XDG_CONFIG_HOME=" + home_.string(),
                          "XDG_CONFIG_DIRS=/etc/xdg", "XDG_DATA_DIRS=/usr/share"});
    while (std::chrono::steady_clock::now() < deadline) {
      if (Run(xprop + " -display " + Display + " -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
          std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Why = "openbox did not start";
    return false;
  }

  ~XSession() {
    for (pid_t p : {wm_, xvfb_})
      if (p > 0) {
        ::kill(p, SIGTERM);
        ::waitpid(p, nullptr, 0);
      }
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }

  // The X windows from the bottom of the stack to the top, as the window manager keeps them.
  std::vector<unsigned long> Stacking() const {
    std::vector<unsigned long> ids;
    const std::string out =
        Run(FindProgram("xprop") + " -display " + Display + " -root _NET_CLIENT_LIST_STACKING");
    const std::size_t hash = out.find('#');
    if (hash == std::string::npos) return ids;
    std::size_t at = hash + 1;
    while ((at = out.find("0x", at)) != std::string::npos) {
      ids.push_back(std::stoul(out.substr(at), nullptr, 16));
      at += 2;
    }
    return ids;
  }

  // The title the window manager shows for window Id (its _NET_WM_NAME).
  std::string WindowName(unsigned long Id) const {
    const std::string out =
        Run(FindProgram("xprop") + " -display " + Display + " -id " + std::to_string(Id) + " _NET_WM_NAME");
    const std::size_t first = out.find('"'), last = out.rfind('"');
    return first == std::string::npos || last <= first ? "" : out.substr(first + 1, last - first - 1);
  }

  std::string Display;

private:
  static pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                     int KeepFd = -1) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const std::string& e : Env) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != KeepFd) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  static std::string Run(const std::string& Command) {
    std::string out;
    if (FILE* f = ::popen((Command + " 2>/dev/null").c_str(), "r")) {
      char buf[512];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      ::pclose(f);
    }
    return out;
  }

  pid_t xvfb_ = -1, wm_ = -1;
  std::filesystem::path home_;
};

}  // namespace testx
