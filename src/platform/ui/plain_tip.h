#pragma once
// Qt shows a tool tip as rich text whenever its first line looks like markup,
// and a rich text reads whatever file an <img> names. A tip that carries a
// name, description or path from a project goes through PlainTip, so that it
// shows as its characters and reads nothing.

#include <QString>

namespace platform {

// Text as a tip shows it: unchanged when Qt takes it as plain text, else
// escaped, its lines and spaces kept.
QString PlainTip(const QString& Text);

}  // namespace platform
