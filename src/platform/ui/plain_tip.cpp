/*
 * Escapes a tip text that Qt would take for markup, leaving other text unchanged.
 */
#include "platform/ui/plain_tip.h"

#include <QTextDocument>

namespace platform {

QString PlainTip(const QString& Text) {
  if (!Qt::mightBeRichText(Text)) return Text;
  return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace platform
