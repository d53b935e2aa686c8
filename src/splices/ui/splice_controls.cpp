#include "splices/ui/splice_controls.h"

#include <QComboBox>

const QStringList& SpliceBoltDiams() {
  static const QStringList diams = {"10", "12", "16", "20", "24"};
  return diams;
}

void SelectBoltDiam(QComboBox* Box, int Diam, const QString& Otherwise) {
  const int i = Box->findText(QString::number(Diam));
  Box->setCurrentIndex(i >= 0 ? i : Box->findText(Otherwise));
}

QString NotesText(const platform::TStringList& Lines) {
  QStringList out;
  for (const std::string& l : Lines.Lines()) out << QString::fromStdString(l);
  return out.join('\n');
}

void SetNotes(platform::TStringList& Lines, const QString& Text) {
  Lines.Clear();
  if (Text.isEmpty()) return;
  for (const QString& l : Text.split('\n')) Lines.Add(l.toStdString());
}
