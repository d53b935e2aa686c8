#pragma once
// A grid filled by typing, one row at a time, as the loads grids are: some
// cells take a letter and move the cursor on by themselves (a load's type or
// duration), the others are edited in place. Tab goes through the cells the
// row uses, then to the next row's first; the Tab a user types out of habit
// after a letter that moved on stays where the letter moved to.

#include <QTableWidget>
#include <functional>

class QKeyEvent;
class QLineEdit;

class TTypingGrid : public QTableWidget {
public:
  TTypingGrid(int Rows, int Cols, QWidget* Parent);

  // The next cell of row Row (from 1) after column Col that Tab visits; 0
  // when none is left and Tab goes on to the next row's FirstColumn.
  std::function<int(int Row, int Col)> NextTabColumn;
  int FirstColumn = 1;
  // Opens the editor of a cell (column, row from 1). Called once the key
  // that moved on to the cell has been handled, and only while the cursor is
  // still there with no editor open and the grid has the keyboard: keys typed
  // faster than that have moved on, and would be thrown back.
  std::function<void(int Col, int Row)> EditLater;

  // A typed key filled its cell and moves the cursor on to (Row from 1, Col).
  void AdvanceTo(int Row, int Col);
  // True once, when a key has just moved the cursor on to the current cell
  // and the cell has not been typed in or left since.
  bool TakeAdvanceTab();
  // Typing in an in-place editor of the grid ends that.
  void FollowTyping(QLineEdit* Editor);
  // What a key pressed in the grid does before anything else: true for the
  // Tab that stays (the key is then eaten); any other key ends the stay.
  bool TabStays(const QKeyEvent* E);
  // Whether a cell's editor is open.
  bool Editing() const { return state() == EditingState; }
  // Whether the keyboard is on cell (Row from 1, Col) with no editor open.
  bool WaitsAt(int Row, int Col) const;

protected:
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  // Entered by the keyboard on a cell that takes no typing (a row's number),
  // the cursor goes on to the row's first typed cell: the first key typed
  // there would be lost.
  void focusInEvent(QFocusEvent* E) override;

private:
  int advanceRow_ = 0, advanceCol_ = 0;
};
