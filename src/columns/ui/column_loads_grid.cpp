#include "columns/ui/column_loads_grid.h"

#include <QTableWidget>

#include "columns/column_loads.h"

TColLoadsGrid::TColLoadsGrid(TColEditorKind Kind, QWidget* Parent) : QWidget(Parent), kind_(Kind) {
  Grid1 = new QTableWidget(26, ColLoadColCount, this);
  picturePlace_ = new QWidget(this);
}

void TColLoadsGrid::GridFromLoads(TColLoadList&) {}
bool TColLoadsGrid::GridToLoads(TColLoadList&) { return true; }
int TColLoadsGrid::RowCount() const { return Grid1->rowCount() - 1; }
QString TColLoadsGrid::Cell(int, int) const { return {}; }
void TColLoadsGrid::SetCell(int, int, const QString&) {}
int TColLoadsGrid::FirstFreeRow() { return 1; }
int TColLoadsGrid::CurrentRow() const { return 1; }
int TColLoadsGrid::CurrentCol() const { return 1; }
void TColLoadsGrid::SetCurrentCell(int, int) {}
bool TColLoadsGrid::IsLoadRow(int) const { return false; }
bool TColLoadsGrid::IsReactionRow(int) const { return false; }
void TColLoadsGrid::TypeKey(int, int, QChar) {}
void TColLoadsGrid::LoadPosClick(QChar) {}
void TColLoadsGrid::AddDeadLoad() {}
void TColLoadsGrid::AddLiveLoad() {}
void TColLoadsGrid::BringForward() {}
void TColLoadsGrid::PlaceBFLoad(int, int, const std::string&) {}
void TColLoadsGrid::CopyLoad() {}
void TColLoadsGrid::CutLoad() {}
void TColLoadsGrid::ChooseDefaultLiveDur(const QString&) {}
void TColLoadsGrid::EditGridCell(int, int) {}
void TColLoadsGrid::SetGridCell(int, int) {}
bool TColLoadsGrid::SelectCell(int, int) { return true; }
QString TColLoadsGrid::HintText() const { return {}; }
QString TColLoadsGrid::CellHint(int, int) const { return {}; }
QColor TColLoadsGrid::CellBackground(int, int) const { return {}; }
QColor TColLoadsGrid::CellForeground(int, int) const { return {}; }
void TColLoadsGrid::ResizeGrid() {}
bool TColLoadsGrid::eventFilter(QObject* Watched, QEvent* E) { return QWidget::eventFilter(Watched, E); }
void TColLoadsGrid::MarkChanged() {}
void TColLoadsGrid::EnsureRows(int) {}
void TColLoadsGrid::NumberGridRows() {}
void TColLoadsGrid::RefreshCaptions() {}
void TColLoadsGrid::RefreshColours() {}
QString TColLoadsGrid::ErrorPrefix() const {
  return kind_ == TColEditorKind::Stanchion ? "Column edit" : "Post edit";
}
