#pragma once
// What a user typing into a cell of the beam editor's loads grid does: the
// cell made current, its editor opened, the text typed, then Enter as the
// item delegate answers it.

#include <gtest/gtest.h>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include "beam/ui/beam_editor_loads_page.h"

namespace testui {

inline void TypeInLoadsGrid(TBeamLoadsPage* P, int Row, int Col, const QString& Text) {
  P->SetCurrentCell(Row, Col);
  // The editor of the cell before goes on the next round of deferred deletes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  P->Grid1->editItem(P->Grid1->item(Row - 1, Col));
  QLineEdit* ed = nullptr;
  for (QLineEdit* e : P->Grid1->findChildren<QLineEdit*>())
    if (e->isVisible()) ed = e;
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  QTest::keyClicks(ed, Text);
  // The description's editor is a list with a line to type in.
  QWidget* editor = qobject_cast<QComboBox*>(ed->parentWidget()) ? ed->parentWidget() : ed;
  emit P->Grid1->itemDelegate()->commitData(editor);
  emit P->Grid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testui
