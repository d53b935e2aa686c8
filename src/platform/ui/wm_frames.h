#pragma once
// What the window manager says of one of the program's top-level windows on
// X11: the frame extents it publishes (_NET_FRAME_EXTENTS) and where the
// window stands once it is mapped. Off X11, without a window manager that
// publishes frame extents, and before it has answered, there is no answer:
// callers keep to what Qt knows.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace wmframes {

// Whether a window manager that publishes frame extents runs on the display.
bool Available();

struct TWmAnswer {
  QMargins Extents;  // the frame's widths round the client area
  QRect Client;      // the client area on the screen
  QRect Frame() const { return Client.marginsAdded(Extents); }
};

// The window manager's answer for a mapped window: empty until the window is
// viewable and its frame extents are published.
std::optional<TWmAnswer> Answer(const QWidget* Form);

// The frame extents published for a window, mapped or not.
std::optional<QMargins> PublishedExtents(const QWidget* Form);

// Asks the window manager to put the window's client area at Rect (its top
// left and size), as the program itself asks; false when it cannot be asked
// that way.
bool AskClientRect(const QWidget* Form, const QRect& Rect);

// Calls Changed after Qt has handled each event of the display that may
// change the answer for Form (mapping, frame extents, place). The watch ends
// when the returned object is deleted, or with Form; nullptr when there is no
// window manager to watch.
QObject* WatchAnswers(QWidget* Form, std::function<void()> Changed);

}  // namespace wmframes
