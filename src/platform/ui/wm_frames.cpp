/*
 * Reads a top-level window's frame extents and place from the X server over Qt's own xcb
 * connection, and asks the window manager to move its client area. Atoms() caches the atoms and
 * what the window manager supports; the queries and the move request start there and give up
 * without X11 or the needed support. Sizes are converted between display and Qt pixels by the
 * window's device pixel ratio. For watching, one native event filter matches events to windows and
 * pokes their TWatch, which calls back later from the event loop.
 */
#include "platform/ui/wm_frames.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace wmframes {

namespace {

// An xcb reply, freed with the C library's free as xcb asks.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> Own(T* R) {
  // A failed request gives a null reply; the pointer is then empty and free is not called.
  return Reply<T>(R, &std::free);
}

// Null without a QGuiApplication, or when Qt runs on a platform other than X11.
xcb_connection_t* Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// This waits for the server's reply. The 0 asks for the atom to be created if it does not exist,
// so XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t Atom(xcb_connection_t* C, const char* Name) {
  auto r = Own(xcb_intern_atom_reply(
      C, xcb_intern_atom(C, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The atoms asked about, interned once for the display the program runs on.
struct TAtoms {
  xcb_connection_t* For = nullptr;
  // For and App together are the key of the cache. The QPointer clears itself when the application
  // is destroyed, so a later one at the same address is not taken for it.
  QPointer<QCoreApplication> App;
  xcb_atom_t FrameExtents = XCB_ATOM_NONE, MoveResize = XCB_ATOM_NONE;
  // Read together with the atoms and kept until the connection or the application changes.
  bool Extents = false, Moves = false;  // what the window manager says it supports
};

// The iterator starts at the first screen, so this is that screen's root.
xcb_window_t Root(xcb_connection_t* C) { return xcb_setup_roots_iterator(xcb_get_setup(C)).data->root; }

const TAtoms* Atoms() {
  static TAtoms atoms;
  xcb_connection_t* c = Connection();
  if (!c) return nullptr;
  if (atoms.For != c || atoms.App != QCoreApplication::instance()) {
    atoms = {};
    atoms.For = c;
    atoms.App = QCoreApplication::instance();
    atoms.FrameExtents = Atom(c, "_NET_FRAME_EXTENTS");
    atoms.MoveResize = Atom(c, "_NET_MOVERESIZE_WINDOW");
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    auto r = Own(xcb_get_property_reply(c, xcb_get_property(c, 0, Root(c), supported, XCB_ATOM_ATOM, 0, 4096),
                                        nullptr));
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
      const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
      // The request's limit of 4096 counts 32-bit units, but the length here is in bytes: 280
      // bytes are 70 atoms.
      const int n = xcb_get_property_value_length(r.get()) / 4;
      atoms.Extents = std::find(a, a + n, atoms.FrameExtents) != a + n;
      atoms.Moves = std::find(a, a + n, atoms.MoveResize) != a + n;
    }
  }
  return &atoms;
}

xcb_window_t WindowOf(const QWidget* Form) {
  // internalWinId gives 0 while there is no native window, where winId would create one. Callers
  // take 0 as no window to ask about, which also covers null and child widgets.
  return Form && Form->isWindow() ? static_cast<xcb_window_t>(Form->internalWinId()) : 0;
}

// The display's pixels to Qt's: one and the same unless the program is scaled.
double Ratio(const QWidget* Form) {
  const QWindow* w = Form->windowHandle();
  return w ? w->devicePixelRatio() : 1.0;
}
// The casts cut towards zero: at a ratio of 1.5, 100 display pixels become 66, and 66 go back as
// 99.
int ToQt(int V, double R) { return R == 1.0 ? V : static_cast<int>(V / R); }
int ToX(int V, double R) { return R == 1.0 ? V : static_cast<int>(V * R); }

std::optional<QMargins> ExtentsOf(xcb_connection_t* C, const TAtoms& A, xcb_window_t W, double R) {
  auto r = Own(
      xcb_get_property_reply(C, xcb_get_property(C, 0, W, A.FrameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  // Four 32-bit values make 16 bytes; a property that is absent or has another shape counts as not
  // published.
  if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
    return std::nullopt;
  // Published as left, right, top, bottom.
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
  // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3: published 4, 5, 24, 6
  // becomes left 4, top 24, right 5, bottom 6.
  return QMargins(ToQt(static_cast<int>(v[0]), R), ToQt(static_cast<int>(v[2]), R),
                  ToQt(static_cast<int>(v[1]), R), ToQt(static_cast<int>(v[3]), R));
}

}  // namespace

bool Available() {
  const TAtoms* a = Atoms();
  return a && a->Extents;
}

std::optional<QMargins> PublishedExtents(const QWidget* Form) {
  const TAtoms* a = Atoms();
  const xcb_window_t w = WindowOf(Form);
  if (!a || !a->Extents || !w) return std::nullopt;
  return ExtentsOf(a->For, *a, w, Ratio(Form));
}

std::optional<TWmAnswer> Answer(const QWidget* Form) {
  const TAtoms* a = Atoms();
  const xcb_window_t w = WindowOf(Form);
  if (!a || !a->Extents || !w) return std::nullopt;
  xcb_connection_t* c = a->For;
  // All three requests go out before the first reply is awaited, so they cost about one round trip
  // instead of three.
  const auto attrCookie = xcb_get_window_attributes(c, w);
  const auto geomCookie = xcb_get_geometry(c, w);
  // The geometry's own x and y are relative to the parent, which may be the frame, so the window's
  // origin is translated to the root instead.
  const auto atCookie = xcb_translate_coordinates(c, w, Root(c), 0, 0);
  auto attr = Own(xcb_get_window_attributes_reply(c, attrCookie, nullptr));
  auto geom = Own(xcb_get_geometry_reply(c, geomCookie, nullptr));
  auto at = Own(xcb_translate_coordinates_reply(c, atCookie, nullptr));
  // Viewable: mapped, and so is the frame round it.
  if (!attr || attr->map_state != XCB_MAP_STATE_VIEWABLE || !geom || !at) return std::nullopt;
  const double r = Ratio(Form);
  const std::optional<QMargins> extents = ExtentsOf(c, *a, w, r);
  if (!extents) return std::nullopt;
  return TWmAnswer{
      *extents, QRect(ToQt(at->dst_x, r), ToQt(at->dst_y, r), ToQt(geom->width, r), ToQt(geom->height, r))};
}

// True means that the request was sent, not that it was granted; Answer shows where the window
// ended up.
bool AskClientRect(const QWidget* Form, const QRect& Rect) {
  const TAtoms* a = Atoms();
  const xcb_window_t w = WindowOf(Form);
  if (!a || !a->Moves || !w) return false;
  const double r = Ratio(Form);
  xcb_client_message_event_t e;
  std::memset(&e, 0, sizeof e);
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = w;
  e.type = a->MoveResize;
  // Static gravity: the place asked for is the client area's own, whatever
  // the frame; x, y, width and height given; asked by the program itself.
  constexpr std::uint32_t StaticGravity = 10, AllGiven = 0xf << 8, FromProgram = 1 << 12;
  // Gravity fills the low byte, bits 8 to 11 mark the four values as given, and bit 12 names the
  // source: 0x0a + 0xf00 + 0x1000 = 0x1f0a.
  e.data.data32[0] = StaticGravity | AllGiven | FromProgram;
  e.data.data32[1] = static_cast<std::uint32_t>(ToX(Rect.x(), r));
  e.data.data32[2] = static_cast<std::uint32_t>(ToX(Rect.y(), r));
  // X allows no window of width or height 0, so both are at least 1.
  e.data.data32[3] = static_cast<std::uint32_t>(std::max(1, ToX(Rect.width(), r)));
  e.data.data32[4] = static_cast<std::uint32_t>(std::max(1, ToX(Rect.height(), r)));
  // The message goes to the root window, where the window manager listens, and names the window to
  // move inside the event.
  xcb_send_event(a->For, 0, Root(a->For),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  // xcb buffers its requests; without the flush this one could wait for some later traffic.
  xcb_flush(a->For);
  return true;
}

namespace {

// A child of the form, so it is deleted with it. The queued call has the watch as its context, so
// Qt drops the call if the watch is deleted first.
class TWatch : public QObject {
public:
  TWatch(QWidget* Form, std::function<void()> Changed)
      : QObject(Form), form_(Form), changed_(std::move(Changed)) {}
  // Once per turn of the event loop however many events came.
  void Poke() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared before the callback, so that an event arriving while Changed runs can queue
          // another call.
          pending_ = false;
          if (form_) changed_();
        },
        Qt::QueuedConnection);
  }
  const QWidget* Form() const { return form_; }

private:
  QPointer<QWidget> form_;
  std::function<void()> changed_;
  bool pending_ = false;
};

// The list owns nothing: watches die with their form or by the caller's delete, which turns their
// entries null until the filter sweeps them out.
std::vector<QPointer<TWatch>>& Watches() {
  static std::vector<QPointer<TWatch>> watches;
  return watches;
}

class TAnswerFilter : public QAbstractNativeEventFilter {
public:
  // Runs before Qt handles the event, which is why Poke only queues. It returns false on every
  // path, so Qt still gets the event.
  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(Message);
    xcb_window_t w = 0;
    // The top bit marks events sent by another client, as window managers do with configure
    // notices; masking it treats both kinds alike.
    switch (e->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY:
        w = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
        break;
      case XCB_MAP_NOTIFY:
        w = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
        break;
      case XCB_REPARENT_NOTIFY:
        w = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window;
        break;
      case XCB_PROPERTY_NOTIFY:
        w = reinterpret_cast<const xcb_property_notify_event_t*>(e)->window;
        break;
      case XCB_EXPOSE:
        w = reinterpret_cast<const xcb_expose_event_t*>(e)->window;
        break;
      case XCB_FOCUS_IN:
        w = reinterpret_cast<const xcb_focus_in_event_t*>(e)->event;
        break;
      default:
        return false;
    }
    auto& watches = Watches();
    // Null entries go first, since the loop uses each watch without a test.
    watches.erase(std::remove(watches.begin(), watches.end(), nullptr), watches.end());
    for (const QPointer<TWatch>& watch : watches)
      if (WindowOf(watch->Form()) == w) watch->Poke();
    return false;
  }
};

}  // namespace

QObject* WatchAnswers(QWidget* Form, std::function<void()> Changed) {
  if (!Form || !Available()) return nullptr;
  static TAnswerFilter filter;
  static QPointer<QCoreApplication> filtered;
  // The one filter is installed once for each application object, and again if a new application
  // replaces the old.
  if (filtered != QCoreApplication::instance()) {
    filtered = QCoreApplication::instance();
    filtered->installNativeEventFilter(&filter);
  }
  auto* watch = new TWatch(Form, std::move(Changed));
  Watches().push_back(watch);
  return watch;
}

}  // namespace wmframes
