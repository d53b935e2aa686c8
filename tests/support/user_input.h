#pragma once
// What a user does in an editor's field, for the window tests: types over
// what it shows, or chooses an entry of its list.

#include <QComboBox>
#include <QString>
#include <QTest>

namespace testui {

// Typed over the whole text, as a user who selects it first types.
template <class TBox>
void TypeOver(TBox* Box, const char* Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, Text);
}

// Chosen as a user chooses: activated, even when it is the entry shown.
inline void Choose(QComboBox* Box, int Index) {
  Box->setCurrentIndex(Index);
  emit Box->activated(Index);
}
inline void Choose(QComboBox* Box, const QString& Text) { Choose(Box, Box->findText(Text)); }

}  // namespace testui
