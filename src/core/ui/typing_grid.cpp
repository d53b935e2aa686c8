/*
 * Moves the cursor of a grid filled by typing. AdvanceTo goes to a cell and remembers it; the next
 * Tab, whether it comes through TabStays or moveCursor, asks TakeAdvanceTab and stays put if that
 * cell is still current. Taking the mark clears it, so one Tab is held at most.
 */
#include "core/ui/typing_grid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

TTypingGrid::TTypingGrid(int Rows, int Cols, QWidget* Parent) : QTableWidget(Rows, Cols, Parent) {}

void TTypingGrid::AdvanceTo(int Row, int Col) {
  setCurrentCell(Row - 1, Col);
  // The key already moved on: a Tab the user types next out of habit must not move again.
  advanceRow_ = Row;
  advanceCol_ = Col;
  if (!EditLater) return;
  // Put off until the key has been handled; WaitsAt is asked then because faster typing may have
  // moved the cursor.
  QTimer::singleShot(0, this, [this, Row, Col] {
    if (EditLater && WaitsAt(Row, Col)) EditLater(Col, Row);
  });
}

bool TTypingGrid::WaitsAt(int Row, int Col) const {
  return hasFocus() && !Editing() && currentRow() + 1 == Row && currentColumn() == Col;
}

bool TTypingGrid::TakeAdvanceTab() {
  // Rows are kept from 1, so the cleared mark 0, 0 matches no cell.
  const bool pending = advanceRow_ == currentRow() + 1 && advanceCol_ == currentColumn();
  advanceRow_ = advanceCol_ = 0;
  return pending;
}

void TTypingGrid::FollowTyping(QLineEdit* Editor) {
  connect(Editor, &QLineEdit::textEdited, Editor, [this] { TakeAdvanceTab(); });
}

QModelIndex TTypingGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
  if (Action == MoveNext && currentIndex().isValid() && NextTabColumn) {
    const int row = currentIndex().row() + 1;
    if (TakeAdvanceTab()) return currentIndex();
    const int col = NextTabColumn(row, currentIndex().column());
    // A col of 0 means the row has no further cell; after the last row Qt's own move takes over.
    if (col > 0) return model()->index(row - 1, col);
    if (row < rowCount()) return model()->index(row, FirstColumn);
  }
  return QTableWidget::moveCursor(Action, Modifiers);
}

bool TTypingGrid::TabStays(const QKeyEvent* E) {
  const bool tab = E->key() == Qt::Key_Tab && E->modifiers() == Qt::NoModifier;
  return TakeAdvanceTab() && tab;
}

void TTypingGrid::focusInEvent(QFocusEvent* E) {
  const Qt::FocusReason why = E->reason();
  if ((why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason) &&
      rowCount() > 0 && currentColumn() < FirstColumn)
    setCurrentCell(std::max(currentRow(), 0), FirstColumn);
  QTableWidget::focusInEvent(E);
}
