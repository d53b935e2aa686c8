#pragma once
// What a user typing into a cell of a loads grid (the beam editor's, the
// columns') does: the cell made current, its editor opened, the text typed,
// then Enter as the item delegate answers it.

#include <gtest/gtest.h>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include "beam/ui/beam_editor_loads_page.h"
#include "platform/message_carrier.h"

namespace testui {

// The cell of Grid (Row from 1) made current beforehand by the caller.
inline void TypeInCurrentGridCell(QTableWidget* Grid, int Row, int Col, const QString& Text) {
  // The editor of the cell before goes on the next round of deferred deletes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Grid->editItem(Grid->item(Row - 1, Col));
  QLineEdit* ed = nullptr;
  for (QLineEdit* e : Grid->findChildren<QLineEdit*>())
    if (e->isVisible()) ed = e;
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  QTest::keyClicks(ed, Text);
  // The description's editor is a list with a line to type in.
  QWidget* editor = qobject_cast<QComboBox*>(ed->parentWidget()) ? ed->parentWidget() : ed;
  emit Grid->itemDelegate()->commitData(editor);
  emit Grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keys as a user types them ('\t' a Tab): each to the widget that has the
// focus, the window's posted messages and zero-time timers handled in
// between, as they are between two keystrokes.
inline void PressKeys(const QString& Keys) {
  for (const QChar k : Keys) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no focus for " << QString(k).toStdString();
    if (k == '\t')
      QTest::keyClick(to, Qt::Key_Tab);
    else
      QTest::keyClick(to, k.toLatin1());
    platform::ProcessMessages();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Keys typed faster than the program takes them, as a window system hands
// over the keys that queued while the program was busy: each to the widget
// that has the focus when it comes, with nothing run in between; what the
// keys left to be run afterwards runs at the end.
inline void PressKeysAtOnce(const QString& Keys) {
  for (const QChar k : Keys) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no focus for " << QString(k).toStdString();
    if (k == '\t')
      QTest::keyClick(to, Qt::Key_Tab);
    else
      QTest::keyClick(to, k.toLatin1());
  }
  for (int i = 0; i < 5; ++i) {
    platform::ProcessMessages();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

inline void TypeInLoadsGrid(TBeamLoadsPage* P, int Row, int Col, const QString& Text) {
  P->SetCurrentCell(Row, Col);
  TypeInCurrentGridCell(P->Grid1, Row, Col, Text);
}

}  // namespace testui
