#pragma once
// The loads grid of the column editors: one load per row (position,
// duration, description, load, offset), a hint panel under it and the load
// buttons beside it around a picture of the member. Each editor owns one;
// its gather step fills the grid from the item's load list (GridFromLoads)
// and its scatter step writes it back (GridToLoads). The grid shows at least
// 25 rows and grows to hold every load of the list and one free row.

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/ui/typing_grid.h"

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class TColLoadList;

// Grid columns.
enum TColLoadCol { clcNo, clcPos, clcDur, clcDesc, clcLoad, clcOffset, ColLoadColCount };

// What differs between the stanchion's and the post's grid.
enum class TColEditorKind { Stanchion, Post };

class TColLoadsGrid : public QWidget {
  Q_OBJECT

public:
  TColLoadsGrid(TColEditorKind Kind, QWidget* Parent = nullptr);

  // The item edited (the B/F picker stops at it).
  void SetItemId(int Id) { itemId_ = Id; }
  int ItemIdEdited() const { return itemId_; }

  // ---- Gather and scatter
  void GridFromLoads(TColLoadList& Loads);
  // Writes the load rows back, grouped by position (A, 1, 2, 3, 4, Y, Z);
  // False, with the list untouched and the reason shown, when the rows hold
  // more loads than a list can.
  bool GridToLoads(TColLoadList& Loads);

  // ---- Rows (from 1)
  int RowCount() const;  // load rows the grid has
  QString Cell(int Row, int Col) const;
  void SetCell(int Row, int Col, const QString& Text);
  // The row after the last load row; RowCount() + 1 when the last row holds a
  // load and the grid cannot grow.
  int FirstFreeRow();
  int CurrentRow() const;
  int CurrentCol() const;
  void SetCurrentCell(int Row, int Col);
  bool IsLoadRow(int Row) const;
  bool IsReactionRow(int Row) const;

  // ---- What the keys, buttons and messages do
  void TypeKey(int Row, int Col, QChar Key);
  void LoadPosClick(QChar Pos);
  void AddDeadLoad();
  void AddLiveLoad();
  void BringForward();
  // After the picker: puts the reference to reaction ReactNo of item ItemId in the next free row.
  void PlaceBFLoad(int ItemId, int ReactNo, const std::string& Desc);
  void CopyLoad();
  void CutLoad();
  void ChooseDefaultLiveDur(const QString& Caption);
  void EditGridCell(int Col, int Row);
  void SetGridCell(int Col, int Row);
  // Whether the cursor may enter the cell; also sets the hint and buttons.
  bool SelectCell(int Col, int Row);
  bool Enterable(int Col, int Row) const;
  // Tab order: the next cell of Row after Col that its load uses (0 when
  // none is left, and Tab goes to the next row).
  int NextTabColumn(int Row, int Col) const;
  QString HintText() const;
  // The hover hint of a cell.
  QString CellHint(int Col, int Row) const;
  // A load or offset the evaluator cannot read wholly ("l00", "abc"): shown
  // in the error colour, and Apply is refused while one is there.
  bool Unreadable(int Col, int Row) const;
  // What keeps row Row's load from being read as its quantity; "" when it reads.
  std::string LoadProblem(int Row) const;
  // The first such cell as "Row 3: load "l00" is not a number"; "" when none.
  std::string ValueProblem() const;
  // An editor's Apply: the editor's own Problem, else the grid's, is said in
  // a box and nothing is stored; true when there was one.
  bool RefusesEdits(std::string Problem) const;
  // The background and text colours of a cell (invalid: the grid's own).
  QColor CellBackground(int Col, int Row) const;
  QColor CellForeground(int Col, int Row) const;
  void ResizeGrid();

  QChar AddLoadPosCh() const { return addLoadPosCh_; }
  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  // Where the editor puts its picture of the member (between the position buttons).
  QWidget* PicturePlace() const { return picturePlace_; }

  TTypingGrid* Grid1 = nullptr;
  QComboBox* DescCombo = nullptr;
  QFrame* pnLoadHints = nullptr;
  QPlainTextEdit* MemoLoadHint = nullptr;
  QToolButton* sbLoadPos1 = nullptr;
  QToolButton* sbLoadPos2 = nullptr;
  QToolButton* sbLoadPos3 = nullptr;
  QToolButton* sbLoadPos4 = nullptr;
  QToolButton* sbLoadPosA = nullptr;
  QToolButton* btAddDeadLoad = nullptr;
  QToolButton* btAddLiveLoad = nullptr;
  QToolButton* btBFReact = nullptr;
  QToolButton* sbCopyLoad = nullptr;
  QToolButton* sbCutLoad = nullptr;
  QMenu* puAddDur = nullptr;

  QColor clCellNoEditOdd;
  QColor clCellNoEditEven;
  QColor clCellMissingData{255, 215, 0};
  QColor clCellError{255, 140, 140};

signals:
  // The user changed something in the grid.
  void GridChanged();

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  void MarkChanged();
  void EnsureRows(int Rows);
  void NumberGridRows();
  void RefreshCaptions();
  void RefreshColours();
  QString ErrorPrefix() const;
  TColEditorKind kind_;
  bool tooMany_ = false;
  int hintCol_ = 0;
  int hintRow_ = 0;
  std::uint32_t lastResize_ = 0;
  int itemId_ = 0;
  QChar addLoadPosCh_ = 'A';
  bool changed_ = false;
  bool loading_ = false;
  QWidget* picturePlace_ = nullptr;
};
