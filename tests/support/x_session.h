#pragma once
// A display of the test's own for tests that need a window manager: Xvfb on a
// free display number with openbox on it, both ended with the session. The
// waits here guard against a hang only; no test decides by them.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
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
    if (x_) ::xcb_disconnect(x_);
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

  // Where the window manager has put the frame of a mapped window (X id
  // Id): its client area on the screen with the frame extents it publishes
  // round it. Read over a connection of the test's own; empty until the
  // window is viewable and its extents are published.
  struct Frame {
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  std::optional<Frame> FrameOf(unsigned long Id) {
    xcb_connection_t* c = X();
    if (!c) return std::nullopt;
    const auto w = static_cast<xcb_window_t>(Id);
    xcb_get_window_attributes_reply_t* attr =
        ::xcb_get_window_attributes_reply(c, ::xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attr);
    if (!viewable) return std::nullopt;
    xcb_get_geometry_reply_t* size = ::xcb_get_geometry_reply(c, ::xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t* at =
        ::xcb_translate_coordinates_reply(c, ::xcb_translate_coordinates(c, w, Root(), 0, 0), nullptr);
    xcb_get_property_reply_t* ext = ::xcb_get_property_reply(
        c, ::xcb_get_property(c, 0, w, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<Frame> frame;
    if (size && at && ext && ext->format == 32 && ::xcb_get_property_value_length(ext) == 16) {
      // left, right, top, bottom
      const auto* e = static_cast<const std::uint32_t*>(::xcb_get_property_value(ext));
      const int l = static_cast<int>(e[0]), r = static_cast<int>(e[1]), t = static_cast<int>(e[2]),
                b = static_cast<int>(e[3]);
      frame = Frame{at->dst_x - l, at->dst_y - t, size->width + l + r, size->height + t + b};
    }
    std::free(size);
    std::free(at);
    std::free(ext);
    return frame;
  }

  // Moves a window's frame to (X, Y) through the window manager, as the
  // user's dragging or a pager does.
  void MoveFrameAsUser(unsigned long Id, int X, int Y) {
    xcb_connection_t* c = this->X();
    if (!c) return;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(Id);
    e.type = Atom("_NET_MOVERESIZE_WINDOW");
    // North-west gravity: the frame's top left; x and y given; from a pager.
    e.data.data32[0] = 1u | (3u << 8) | (2u << 12);
    e.data.data32[1] = static_cast<std::uint32_t>(X);
    e.data.data32[2] = static_cast<std::uint32_t>(Y);
    ::xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&e));
    ::xcb_flush(c);
  }

  // Asks the window manager to activate window Id as a click of the user's
  // on it does (a request from a pager, which the window manager obeys).
  void ActivateAsUser(unsigned long Id) {
    xcb_connection_t* c = this->X();
    if (!c) return;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(Id);
    e.type = Atom("_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;  // from a pager
    ::xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&e));
    ::xcb_flush(c);
  }

  // Returns once the window manager has handled every request the display
  // had before: it is asked for the frame extents of a window of the
  // test's own, and handles requests in order. False after the hang guard.
  bool SyncWithWindowManager() {
    xcb_connection_t* c = X();
    if (!c) return false;
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    if (!probe_) {
      probe_ = ::xcb_generate_id(c);
      ::xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, Root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    ::xcb_delete_property(c, probe_, extents);
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = probe_;
    e.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    ::xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&e));
    ::xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (std::chrono::steady_clock::now() < deadline) {
      xcb_get_property_reply_t* r = ::xcb_get_property_reply(
          c, ::xcb_get_property(c, 0, probe_, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
      const bool answered = r && r->format == 32 && ::xcb_get_property_value_length(r) == 16;
      std::free(r);
      if (answered) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Asks the window manager to close window Id as its close button or
  // Alt+F4 does (a request from a pager, which the window manager obeys).
  void CloseAsUser(unsigned long Id) {
    xcb_connection_t* c = this->X();
    if (!c) return;
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(Id);
    e.type = Atom("_NET_CLOSE_WINDOW");
    e.data.data32[1] = 2;  // from a pager
    ::xcb_send_event(c, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&e));
    ::xcb_flush(c);
  }

  // The window that has the keyboard's focus as the server sees it.
  unsigned long InputFocus() {
    xcb_connection_t* c = X();
    if (!c) return 0;
    xcb_get_input_focus_reply_t* r = ::xcb_get_input_focus_reply(c, ::xcb_get_input_focus(c), nullptr);
    const unsigned long focus = r ? r->focus : 0;
    std::free(r);
    return focus;
  }

  // A key (its keysym: 0xff0d Return, 0xff1b Escape) pressed and released in
  // the window that has the keyboard's focus, as the server hands a key to
  // it. False when the keyboard has no such key or nothing has the focus.
  bool KeyToFocus(unsigned Keysym) {
    xcb_connection_t* c = X();
    if (!c) return false;
    const xcb_setup_t* setup = ::xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = ::xcb_get_keyboard_mapping_reply(
        c, ::xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
    if (!map) return false;
    const xcb_keysym_t* syms = ::xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    for (int k = 0; k < count && code == 0; ++k)
      if (syms[k * map->keysyms_per_keycode] == Keysym)
        code = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    std::free(map);
    const unsigned long focus = InputFocus();
    if (code == 0 || focus <= 1) return false;  // 0: none, 1: the pointer's window
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
      xcb_key_press_event_t e;
      std::memset(&e, 0, sizeof e);
      e.response_type = type;
      e.detail = code;
      e.root = Root();
      e.event = static_cast<xcb_window_t>(focus);
      e.same_screen = 1;
      ::xcb_send_event(c, 1, static_cast<xcb_window_t>(focus),
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&e));
    }
    ::xcb_flush(c);
    return true;
  }

  // The window that window Id is transient for (its WM_TRANSIENT_FOR); 0 for none.
  unsigned long TransientFor(unsigned long Id) {
    xcb_connection_t* c = X();
    if (!c) return 0;
    xcb_get_property_reply_t* r =
        ::xcb_get_property_reply(c,
                                 ::xcb_get_property(c, 0, static_cast<xcb_window_t>(Id),
                                                    XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                                 nullptr);
    unsigned long owner = 0;
    if (r && r->format == 32 && ::xcb_get_property_value_length(r) == 4)
      owner = *static_cast<const std::uint32_t*>(::xcb_get_property_value(r));
    std::free(r);
    return owner;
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
  xcb_connection_t* X() {
    if (!x_ && !Display.empty()) {
      x_ = ::xcb_connect(Display.c_str(), nullptr);
      if (::xcb_connection_has_error(x_)) {
        ::xcb_disconnect(x_);
        x_ = nullptr;
      }
    }
    return x_;
  }
  xcb_window_t Root() { return ::xcb_setup_roots_iterator(::xcb_get_setup(x_)).data->root; }
  xcb_atom_t Atom(const char* Name) {
    xcb_intern_atom_reply_t* r = ::xcb_intern_atom_reply(
        x_, ::xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  }

  xcb_connection_t* x_ = nullptr;
  xcb_window_t probe_ = 0;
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
