#pragma once
// The characters a user sees of a tool tip or a label, taken as Qt takes
// them: a tip or an automatic label is rich text when its first line looks
// like markup, and a picture in rich text shows as one object character.

#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace testui {

inline QString RichOrPlainAsShown(const QString& Text, bool Rich) {
  QTextDocument doc;
  if (Rich)
    doc.setHtml(Text);
  else
    doc.setPlainText(Text);
  return doc.toPlainText();
}

inline QString TipAsShown(const QString& Tip) { return RichOrPlainAsShown(Tip, Qt::mightBeRichText(Tip)); }

inline QString LabelAsShown(const QLabel& Label) {
  const Qt::TextFormat f = Label.textFormat();
  const bool rich = f == Qt::RichText || (f == Qt::AutoText && Qt::mightBeRichText(Label.text()));
  return RichOrPlainAsShown(Label.text(), rich);
}

}  // namespace testui
