/*
 * Edits the loads on a stanchion or post as rows of text in a table. GridFromLoads turns load
 * records into cells; keys, in-place editors and buttons then change those cells, and GridToLoads
 * gathers them back into records. Between the two calls the cell text is the working copy, and the
 * position cell decides whether a row is a load, takes an offset or is free. The methods here
 * count rows from 1 while the table widget counts from 0, so row 1 is the widget's row 0. Code
 * that fills many cells blocks the grid's signals first, then calls MarkChanged and RefreshColours
 * itself where the change is an edit.
 */
#include "columns/ui/column_loads_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "columns/column_loads.h"
#include "core/dates_forms.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/grid_delegates.h"
#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "model/ui/bf_load_picker.h"
#include "platform/ui/plain_tip.h"

namespace {

// The grid keeps at least this many rows, however short the load list is.
constexpr int ShownRows = 25;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// Decides whether a row counts as a load. A "-", an empty cell or a text such as "B" does not.
bool IsLoadPos(const QString& P) {
  return P == "A" || P == "1" || P == "2" || P == "3" || P == "4" || P == "Y" || P == "Z";
}
// These four positions are the ones that take an offset. A, Y and Z are loads too, but their
// offset cell can be neither entered nor edited.
bool IsReactionPos(const QString& P) { return P == "1" || P == "2" || P == "3" || P == "4"; }

const QColor BFBack(255, 255, 224);
const QColor BFText(75, 0, 130);
const QColor PanelBlue(204, 236, 255);

// Longest text typed into each column.
constexpr int EditLength[ColLoadColCount] = {0, 2, 2, 24, 20, 5};

// ChooseDefaultLiveDur takes the text before the colon as the duration code, so an entry must keep
// the form "code: name".
const char* const DurMenu[] = {"QA: Residential",  "QB: Office",         "QC: Assembly",      "QD: Retail",
                               "QE: Storage",      "QF: Traffic <=30kN", "QG: Traffic >30kN", "QH: Roofs",
                               "QS: Snow <=1000m", "QT: Snow >1000m",    "QW: Wind"};

// Description, load and offset cells edit in place, each to its length; the
// description through a list of the standard load names.
class TCellDelegate : public TComboTextDelegate {
public:
  explicit TCellDelegate(TColLoadsGrid* Grid) : TComboTextDelegate(Grid), grid_(Grid) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    const int col = Index.column();
    // Cells other than the description get Qt's usual editor. The length limit is set just when
    // that editor is a line edit, and comes from EditLength by column number, so that table must
    // stay in column order.
    if (col != clcDesc) {
      QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setMaxLength(EditLength[col]);
        grid_->Grid1->FollowTyping(e);
      }
      return w;
    }
    auto* c = new QComboBox(Parent);
    c->setEditable(true);
    c->setMaxVisibleItems(15);
    c->lineEdit()->setMaxLength(EditLength[clcDesc]);
    grid_->Grid1->FollowTyping(c->lineEdit());
    // Numbers without a standard name come back empty and are left out of the list. If none has a
    // name, the list still offers "o.w.".
    for (int n = 0; n <= 39; ++n) {
      const std::string name = StdLoadName(n);
      if (!name.empty()) c->addItem(Q(name));
    }
    if (c->count() == 0) c->addItem("o.w.");
    c->view()->setMinimumWidth(120);
    const int row = Index.row() + 1;
    TColLoadsGrid* grid = grid_;
    QObject::connect(c, &QComboBox::activated, c, [grid, c, row](int) {
      // The name chosen: move on to the load, or to the position of an empty row.
      grid->SetCell(row, clcDesc, c->currentText());
      // A "-" marks a free row. Choosing a name there clears the mark and sends the cursor to the
      // position; in a row already at "1" the position stays and the cursor goes to the load.
      const bool empty = grid->Cell(row, clcPos) == "-";
      if (empty) grid->SetCell(row, clcPos, "");
      // The move waits for the event loop, because the combo box is still inside its own signal
      // and is still the open editor at this point.
      const int next = empty ? clcPos : clcLoad;
      // Only from the description still: keys typed ahead may have moved on.
      QTimer::singleShot(0, grid, [grid, next, row] {
        if (grid->CurrentRow() == row && grid->CurrentCol() == clcDesc) grid->EditGridCell(next, row);
      });
    });
    return c;
  }

private:
  TColLoadsGrid* grid_;
};

}  // namespace

// Builds the widgets first and connects the grid's signals last, because the handlers reach the
// hint memo and the copy and delete buttons through SelectCell.
TColLoadsGrid::TColLoadsGrid(TColEditorKind Kind, QWidget* Parent) : QWidget(Parent), kind_(Kind) {
  setObjectName("ColLoadsGrid");
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  lay->addLayout(left, 1);

  Grid1 = new TTypingGrid(0, ColLoadColCount, this);
  Grid1->setObjectName("Grid1");
  // Tab goes through a load's own cells, then to the next row.
  Grid1->FirstColumn = clcPos;
  // Both hooks pass their row straight to methods that count from 1. Mind the argument order: this
  // one takes the row first, EditLater takes the column first.
  Grid1->NextTabColumn = [this](int Row, int Col) { return NextTabColumn(Row, Col); };
  Grid1->EditLater = [this](int Col, int Row) { EditGridCell(Col, Row); };
  Grid1->setHorizontalHeaderLabels({"#", "Pos", "Dur", "Desc", "Load kN", "Offset"});
  Grid1->verticalHeader()->hide();
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  Grid1->setDragDropMode(QAbstractItemView::NoDragDrop);
  Grid1->setItemDelegate(new TCellDelegate(this));
  // Key presses and focus changes of the table reach eventFilter before the table acts on them.
  Grid1->installEventFilter(this);
  // Without mouse tracking the table reports cellEntered only while a button is held, and the cell
  // tips would not follow the pointer.
  Grid1->setMouseTracking(true);
  Grid1->horizontalHeader()->setSectionResizeMode(clcDesc, QHeaderView::Stretch);
  EnsureRows(ShownRows);
  left->addWidget(Grid1, 1);

  pnLoadHints = new QFrame(this);
  pnLoadHints->setObjectName(kind_ == TColEditorKind::Stanchion ? "pnLoadHints" : "pnLoadHint");
  pnLoadHints->setAutoFillBackground(true);
  QPalette pal = pnLoadHints->palette();
  pal.setColor(QPalette::Window, kind_ == TColEditorKind::Stanchion
                                     ? PanelBlue
                                     : QApplication::palette().color(QPalette::Highlight));
  pnLoadHints->setPalette(pal);
  auto* hints = new QHBoxLayout(pnLoadHints);
  hints->setContentsMargins(2, 2, 2, 2);
  sbCopyLoad = new QToolButton(pnLoadHints);
  sbCopyLoad->setObjectName("sbCopyLoad");
  sbCopyLoad->setText("Copy");
  sbCopyLoad->setToolTip("Copy selected load");
  sbCutLoad = new QToolButton(pnLoadHints);
  sbCutLoad->setObjectName("sbCutLoad");
  sbCutLoad->setText("Del");
  sbCutLoad->setToolTip("Delete selected load");
  MemoLoadHint = new QPlainTextEdit(pnLoadHints);
  MemoLoadHint->setObjectName("MemoLoadHint");
  MemoLoadHint->setReadOnly(true);
  // A click on the hint must not take the focus, or the grid's FocusOut would fold the panel away.
  MemoLoadHint->setFocusPolicy(Qt::NoFocus);
  hints->addWidget(sbCopyLoad);
  hints->addWidget(sbCutLoad);
  hints->addWidget(MemoLoadHint, 1);
  // The panel starts folded; eventFilter opens it when the grid gets the focus and folds it again
  // afterwards.
  pnLoadHints->setFixedHeight(kind_ == TColEditorKind::Stanchion ? 1 : 0);
  sbCopyLoad->hide();
  sbCutLoad->hide();
  left->addWidget(pnLoadHints);

  // The load buttons around the picture of the member, like a compass.
  auto* right = new QVBoxLayout;
  lay->addLayout(right);
  auto* compass = new QGridLayout;
  auto posButton = [this](const char* Name, const char* Caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(Name);
    b->setText(Caption);
    b->setCheckable(true);
    // Buttons under the same parent exclude one another, so one load position is pressed at a
    // time.
    b->setAutoExclusive(true);
    // The first character of the caption is the position itself, so a caption must begin with it.
    connect(b, &QToolButton::clicked, this, [this, b] { LoadPosClick(b->text().at(0)); });
    return b;
  };
  sbLoadPos1 = posButton("sbLoadPos1", "1");
  sbLoadPos2 = posButton("sbLoadPos2", "2");
  sbLoadPos3 = posButton("sbLoadPos3", "3");
  sbLoadPos4 = posButton("sbLoadPos4", "4");
  sbLoadPosA = posButton("sbLoadPosA", "A");
  sbLoadPosA->setChecked(true);
  picturePlace_ = new QWidget(this);
  picturePlace_->setObjectName("PicturePlace");
  picturePlace_->setFixedSize(37, 50);
  auto* centre = new QVBoxLayout(picturePlace_);
  centre->setContentsMargins(0, 0, 0, 0);
  compass->addWidget(sbLoadPos1, 0, 1, Qt::AlignCenter);
  compass->addWidget(sbLoadPos3, 1, 0, Qt::AlignCenter);
  compass->addWidget(picturePlace_, 1, 1, Qt::AlignCenter);
  compass->addWidget(sbLoadPos4, 1, 2, Qt::AlignCenter);
  compass->addWidget(sbLoadPos2, 2, 1, Qt::AlignCenter);
  compass->addWidget(sbLoadPosA, 3, 1, Qt::AlignCenter);
  right->addLayout(compass);

  btAddDeadLoad = new QToolButton(this);
  btAddDeadLoad->setObjectName("btAddDeadLoad");
  btAddDeadLoad->setToolTip("Add dead load");
  btAddLiveLoad = new QToolButton(this);
  btAddLiveLoad->setObjectName("btAddLiveLoad");
  btAddLiveLoad->setToolTip("Right-click to change default duration");
  btAddLiveLoad->setContextMenuPolicy(Qt::CustomContextMenu);
  puAddDur = new QMenu(this);
  puAddDur->setObjectName("puAddDur");
  for (const char* d : DurMenu) {
    QAction* a = puAddDur->addAction(d);
    connect(a, &QAction::triggered, this, [this, a] { ChooseDefaultLiveDur(a->text()); });
  }
  connect(btAddLiveLoad, &QToolButton::customContextMenuRequested, this,
          [this](const QPoint& At) { puAddDur->popup(btAddLiveLoad->mapToGlobal(At)); });
  btBFReact = new QToolButton(this);
  btBFReact->setObjectName("btBFReact");
  for (QToolButton* b : {btAddDeadLoad, btAddLiveLoad, btBFReact}) right->addWidget(b);
  right->addStretch();
  // The stanchion's tip names the default duration from the start. The post keeps the shorter tip
  // until a duration is chosen from the menu.
  if (kind_ == TColEditorKind::Stanchion) {
    const std::string c = GetSettingStr(cfgDefaultLiveLoadDur);
    btAddLiveLoad->setToolTip("Add live load " + Q(c) + " (" + LoadDurNames[LoadDurationOfCode(c)] +
                              ")\nRight-click to change default duration");
  }
  RefreshCaptions();

  connect(btAddDeadLoad, &QToolButton::clicked, this, &TColLoadsGrid::AddDeadLoad);
  connect(btAddLiveLoad, &QToolButton::clicked, this, &TColLoadsGrid::AddLiveLoad);
  connect(btBFReact, &QToolButton::clicked, this, &TColLoadsGrid::BringForward);
  connect(sbCopyLoad, &QToolButton::clicked, this, &TColLoadsGrid::CopyLoad);
  connect(sbCutLoad, &QToolButton::clicked, this, &TColLoadsGrid::CutLoad);
  // Setting a brush or flags on an item also emits itemChanged, so RefreshColours has to block the
  // grid's signals or it would call itself again from here.
  connect(Grid1, &QTableWidget::itemChanged, this, [this] {
    MarkChanged();
    RefreshColours();
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int Row, int Col, int PrevRow, int PrevCol) {
    if (Row < 0 || Col < 0) return;
    // SelectCell has already switched the hint and the buttons to the new cell when it refuses, so
    // it is called again for the old one. Going from the load to the offset of a row at "A" ends
    // back on the load. With no previous cell there is nowhere to return to, and the cursor stays.
    if (!SelectCell(Col, Row + 1) && PrevRow >= 0 && PrevCol >= 0) {
      // A cell that may not be entered: the cursor stays where it was.
      const QSignalBlocker block(Grid1);
      Grid1->setCurrentCell(PrevRow, PrevCol);
      SelectCell(PrevCol, PrevRow + 1);
    }
    RefreshColours();
  });
  connect(Grid1, &QTableWidget::cellEntered, this, [this](int Row, int Col) {
    if (QTableWidgetItem* it = Grid1->item(Row, Col))
      it->setToolTip(platform::PlainTip(CellHint(Col, Row + 1)));
  });
  RefreshColours();
}

// ---- Rows

void TColLoadsGrid::EnsureRows(int Rows) {
  // Adds rows and never removes any; GridFromLoads does the shrinking. Every new cell gets its
  // item here, which lets NumberGridRows and RefreshColours use item() without testing for null.
  // Signals are blocked because making rows is no edit.
  const QSignalBlocker block(Grid1);
  const int had = Grid1->rowCount();
  if (Rows <= had) return;
  Grid1->setRowCount(Rows);
  for (int r = had; r < Rows; ++r)
    for (int c = 0; c < ColLoadColCount; ++c) {
      auto* it = new QTableWidgetItem;
      if (c == clcNo) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      } else if (c == clcPos || c == clcDur) {
        // Typed key by key, never in an in-place editor.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(Qt::AlignCenter);
      }
      // A new row starts out free.
      if (c == clcPos) it->setText("-");
      Grid1->setItem(r, c, it);
    }
  NumberGridRows();
}

void TColLoadsGrid::NumberGridRows() {
  const QSignalBlocker block(Grid1);
  for (int r = 0; r < Grid1->rowCount(); ++r) Grid1->item(r, clcNo)->setText(QString::number(r + 1));
}

int TColLoadsGrid::RowCount() const { return Grid1->rowCount(); }

// A row or column outside the table reads as empty text, so such a row is no load.
QString TColLoadsGrid::Cell(int Row, int Col) const {
  QTableWidgetItem* it = Grid1->item(Row - 1, Col);
  return it ? it->text() : QString();
}

// Does nothing outside the table. Unless the grid's signals are blocked, a changed text runs the
// itemChanged handler, which marks the change and recolours the grid.
void TColLoadsGrid::SetCell(int Row, int Col, const QString& Text) {
  if (QTableWidgetItem* it = Grid1->item(Row - 1, Col)) it->setText(Text);
}

bool TColLoadsGrid::IsLoadRow(int Row) const { return IsLoadPos(Cell(Row, clcPos)); }
bool TColLoadsGrid::IsReactionRow(int Row) const { return IsReactionPos(Cell(Row, clcPos)); }

// Gives 0 when there is no current cell, which callers test as a row below 1.
int TColLoadsGrid::CurrentRow() const { return Grid1->currentRow() + 1; }
int TColLoadsGrid::CurrentCol() const { return Grid1->currentColumn(); }

void TColLoadsGrid::SetCurrentCell(int Row, int Col) { Grid1->setCurrentCell(Row - 1, Col); }

// Looks for the last load from the bottom up, so gaps are not filled: loads in rows 1 and 3 give
// row 4, and no loads give row 1. When the last row is taken and the grid may not grow, the result
// is one past the end, and callers must pass it to RoomAt before writing.
int TColLoadsGrid::FirstFreeRow() {
  int last = 0;
  for (int r = RowCount(); r >= 1; --r)
    if (IsLoadRow(r)) {
      last = r;
      break;
    }
  // The grid grows to keep a free row, up to what a load list holds.
  if (last + 1 > RowCount() && RowCount() < MaxColumnLoads) EnsureRows(last + 1);
  return last + 1;
}

// ---- Gather and scatter

void TColLoadsGrid::GridFromLoads(TColLoadList& Loads) {
  // While this is set MarkChanged does nothing, so filling the grid is not announced as an edit.
  loading_ = true;
  {
    const QSignalBlocker block(Grid1);
    const int n = Loads.Count();
    // Every load shown, and one free row, as far as a list goes.
    const int rows = std::max(ShownRows, std::min(n + 1, MaxColumnLoads));
    if (Grid1->rowCount() > rows) Grid1->setRowCount(rows);
    EnsureRows(rows);
    // Remembered for GridToLoads, which then refuses to write: gathering the visible rows would
    // lose the loads that did not fit.
    tooMany_ = n > RowCount();
    for (int r = 1; r <= RowCount(); ++r) {
      if (r <= n) {
        // A position of zero is shown as "-", and '?' brings back the text in ActsAtGiven. Other
        // characters are shown as they are.
        const TColumnLoadRec& d = Loads.Items(r - 1)->slData();
        // A position kept as the file gave it is shown so, to be chosen again.
        SetCell(r, clcPos,
                d.ActsAt != '?' ? QString(QChar(d.ActsAt == '\0' ? '-' : d.ActsAt)) : Q(d.ActsAtGiven));
        SetCell(r, clcDur, LoadDurCodes[d.Dur]);
        SetCell(r, clcDesc, Q(d.LdName));
        SetCell(r, clcLoad, Q(d.LoadXP));
        SetCell(r, clcOffset, Q(d.OffsetXP));
      } else {
        SetCell(r, clcPos, "-");
        for (int c = clcDur; c <= clcOffset; ++c) SetCell(r, c, "");
      }
    }
  }
  loading_ = false;
  changed_ = false;
  lastResize_ = 0;  // a gather always lets the next sizing run
  ResizeGrid();
  RefreshColours();
}

// Returns false and leaves the list as it was if the grid could not show all its loads. Otherwise
// it gathers the rows and writes them back in one call.
bool TColLoadsGrid::GridToLoads(TColLoadList& Loads) {
  if (tooMany_) {
    ShowErrorBox("Error",
                 ErrorPrefix().toStdString() + ": this column holds " + std::to_string(Loads.Count()) +
                     " loads, more than the grid can show (" + std::to_string(RowCount()) + ")",
                 "The loads were not changed");
    return false;
  }
  std::vector<TColumnLoadRec> rows;
  // Room for every row at once: the rows are gathered at each Apply.
  rows.reserve(static_cast<std::size_t>(std::max(RowCount(), 0)));
  // One pass for each position, so loads come out grouped by position and in grid order within a
  // group. Rows at "2", "A", "2" are written as the A load, then the two at 2.
  for (QChar p : QString("A1234YZ"))
    for (int r = 1; r <= RowCount(); ++r) {
      if (Cell(r, clcPos) != QString(p)) continue;
      TColumnLoadRec rec;
      rec.ActsAt = p.toLatin1();
      rec.Dur = LoadDurationOfCode(Cell(r, clcDur).toStdString());
      rec.LdName = Cell(r, clcDesc).toStdString();
      // Load and offset go over as typed text; no number is worked out here.
      rec.LoadXP = Cell(r, clcLoad).toStdString();
      rec.OffsetXP = Cell(r, clcOffset).toStdString();
      rows.push_back(std::move(rec));
    }
  // A row still showing a position kept as given keeps its load, refused,
  // until a position is chosen: Apply never drops it.
  for (int r = 1; r <= RowCount(); ++r) {
    const QString pos = Cell(r, clcPos);
    // Rows with an empty or "-" position are free and are not written, even if other cells hold
    // text.
    if (pos.isEmpty() || pos == "-" || IsLoadPos(pos)) continue;
    TColumnLoadRec rec;
    // The '?' with the text beside it is the pair GridFromLoads shows again, so an unknown
    // position survives the trip through the grid.
    rec.ActsAt = '?';
    rec.ActsAtGiven = pos.toStdString();
    rec.Refused = "acts at \"" + UnreadSizeShown(rec.ActsAtGiven) + "\", which is none of A, 1 to 4, Y and Z";
    rec.Dur = LoadDurationOfCode(Cell(r, clcDur).toStdString());
    rec.LdName = Cell(r, clcDesc).toStdString();
    rec.LoadXP = Cell(r, clcLoad).toStdString();
    rec.OffsetXP = Cell(r, clcOffset).toStdString();
    rows.push_back(std::move(rec));
  }
  // Loads the grid did not change keep what they worked out.
  Loads.WriteBack(rows);
  return true;
}

// ---- Keys

bool TColLoadsGrid::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == Grid1) {
    if (E->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(E);
      // Tab is offered to the typing grid first; a key it keeps goes no further.
      if (Grid1->TabStays(k)) return true;
      const int col = CurrentCol();
      const QString text = k->text();
      // Position and duration have no in-place editor. TypeKey takes their printable keys, and
      // returning true keeps the table from handling them too. Arrows and other keys without
      // printable text pass on.
      if ((col == clcPos || col == clcDur) && !text.isEmpty() && text.at(0).isPrint()) {
        TypeKey(CurrentRow(), col, text.at(0));
        return true;
      }
      // A printable key elsewhere counts as a change at once, before an editor has handed its text
      // to the cell.
      if (!text.isEmpty() && text.at(0).isPrint()) MarkChanged();
    } else if (E->type() == QEvent::FocusIn) {
      pnLoadHints->setFixedHeight(kind_ == TColEditorKind::Stanchion ? sbCutLoad->sizeHint().height() + 8
                                                                     : 38);
      sbCopyLoad->show();
      sbCutLoad->show();
      // The post's grid edits its cell as it is entered; the focus coming
      // back from one of its own cell editors, or going on to the next,
      // enters nothing, or each would reopen the other.
      if (kind_ == TColEditorKind::Post)
        QTimer::singleShot(0, this, [this] {
          // Zero for both arguments means the current cell.
          if (Grid1->hasFocus() && !Grid1->Editing()) EditGridCell(0, 0);
        });
    } else if (E->type() == QEvent::FocusOut) {
      // The panel stays open when the focus goes to the B/F button.
      if (QApplication::focusWidget() != btBFReact) {
        pnLoadHints->setFixedHeight(kind_ == TColEditorKind::Stanchion ? 1 : 0);
        sbCopyLoad->hide();
        sbCutLoad->hide();
      }
    }
  }
  return QWidget::eventFilter(Watched, E);
}

// Takes one typed key for the position or duration cell, in either case of letter. A key that
// completes the cell moves the cursor on; one that does not fit resets the cell.
void TColLoadsGrid::TypeKey(int Row, int Col, QChar Key) {
  MarkChanged();
  const QChar k = Key.toUpper();
  if (Col == clcPos) {
    if (QString("-A1234YZ").contains(k)) {
      SetCell(Row, clcPos, QString(k));
      // These act on no face of the member, so there is no offset to enter.
      if (k == 'A' || k == 'Y' || k == 'Z') SetCell(Row, clcOffset, "N/A");
      if (k == '-') {
        // Typing "-" frees the row, so the rest of it is cleared as well.
        for (int c = clcDur; c <= clcOffset; ++c) SetCell(Row, c, "");
      } else {
        Grid1->AdvanceTo(Row, clcDur);
        RefreshColours();
        return;
      }
    } else {
      // An unknown key resets just the position; the other cells keep their text.
      SetCell(Row, clcPos, "-");
    }
    // The stanchion's grid starts editing the position again; the post's stays.
    if (kind_ == TColEditorKind::Stanchion)
      QTimer::singleShot(0, this, [this, Row] {
        // The position cell is not editable, so EditGridCell here just returns focus and cursor to
        // it. WaitsAt is asked when the timer fires, as the cursor may have moved meanwhile.
        if (Grid1->WaitsAt(Row, clcPos)) EditGridCell(clcPos, Row);
      });
    RefreshColours();
    return;
  }
  if (Col == clcDur) {
    // The duration of a load brought forward is fixed and cannot be typed over.
    if (Cell(Row, clcDur) == "BF") return;
    // A live code takes two keys: "Q" waits in the cell, then "C" makes "QC" and moves to the
    // description. This test must come before the one for G, so that G after "Q" gives "QG" while
    // G on its own means dead load.
    if (Cell(Row, clcDur) == "Q" && QString("ABCDEFGHSTW").contains(k)) {
      SetCell(Row, clcDur, QString("Q") + k);
      Grid1->AdvanceTo(Row, clcDesc);
    } else if (k == 'G') {
      SetCell(Row, clcDur, "G");
      Grid1->AdvanceTo(Row, clcDesc);
    } else if (k == 'Q') {
      SetCell(Row, clcDur, "Q");
    } else {
      // Any other key empties the cell. With "QC" already there, "S" clears it, because a second
      // letter is accepted only after a lone "Q".
      SetCell(Row, clcDur, "");
      QTimer::singleShot(0, this, [this, Row] {
        if (Grid1->WaitsAt(Row, clcDur)) EditGridCell(clcDur, Row);
      });
    }
    RefreshColours();
  }
}

// ---- Buttons

void TColLoadsGrid::RefreshCaptions() {
  // The captions show what the next click will add: with "QA" as default and position 1 chosen,
  // the live button reads "QA [1]".
  const QString x(addLoadPosCh_);
  const QString c = Q(GetSettingStr(cfgDefaultLiveLoadDur));
  if (kind_ == TColEditorKind::Stanchion) {
    btAddDeadLoad->setText(" G [" + x + "]");
    btAddLiveLoad->setText(c + " [" + x + "]");
    btBFReact->setText("B/F [" + x + "]");
  } else {
    btAddDeadLoad->setText("G [" + x + "]");
    btAddLiveLoad->setText(c + " [" + x + "]");
    btBFReact->setText(" B/F [" + x + "]");
  }
}

void TColLoadsGrid::LoadPosClick(QChar Pos) {
  if (QString("1234A").contains(Pos)) addLoadPosCh_ = Pos;
  RefreshCaptions();
}

void TColLoadsGrid::ChooseDefaultLiveDur(const QString& Caption) {
  // "QF: Roofs" would give "QF": the part before the first colon, without any mnemonic '&' or
  // blanks.
  const QString code = Caption.section(':', 0, 0).remove('&').trimmed();
  // Must be stored before RefreshCaptions, which reads the code back from the settings, as
  // AddLiveLoad does.
  SetSettingStr(cfgDefaultLiveLoadDur, code.toStdString());
  btAddLiveLoad->setToolTip("Add live load " + code + " (" +
                            LoadDurNames[LoadDurationOfCode(code.toStdString())] +
                            ")\nRight-click to change default duration");
  RefreshCaptions();
}

namespace {

// Refuses when the grid is full, and says so.
bool RoomAt(TColLoadsGrid& G, int Row) {
  // Expects the row from FirstFreeRow, which lies past the end just when the grid can grow no
  // more.
  if (Row <= G.RowCount()) return true;
  ShowErrorBox("Error", "No room for another load: a column holds at most " + std::to_string(MaxColumnLoads) +
                            " loads");
  return false;
}

}  // namespace

void TColLoadsGrid::AddDeadLoad() {
  Grid1->setFocus();
  const int r = FirstFreeRow();
  if (!RoomAt(*this, r)) return;
  SetCell(r, clcPos, QString(addLoadPosCh_));
  SetCell(r, clcDur, "G");
  // The other positions offered by the buttons, 1 to 4, need an offset, so theirs is left for the
  // user to fill in.
  if (addLoadPosCh_ == 'A') SetCell(r, clcOffset, "N/A");
  MarkChanged();
  RefreshColours();
  EditGridCell(clcDesc, r);
}

void TColLoadsGrid::AddLiveLoad() {
  Grid1->setFocus();
  const int r = FirstFreeRow();
  if (!RoomAt(*this, r)) return;
  SetCell(r, clcPos, QString(addLoadPosCh_));
  // Read at each click, so a default changed from the menu applies to the next load.
  SetCell(r, clcDur, Q(GetSettingStr(cfgDefaultLiveLoadDur)));
  if (addLoadPosCh_ == 'A') SetCell(r, clcOffset, "N/A");
  MarkChanged();
  RefreshColours();
  EditGridCell(clcDesc, r);
}

void TColLoadsGrid::BringForward() {
  try {
    int id = 0, react = 0;
    std::string pos = "N/A", desc;
    SelectBFLoad(itemId_, id, react, pos, desc);
    // An id still 0 after the picker means there is nothing to place.
    if (id == 0) return;
    PlaceBFLoad(id, react, desc);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", ErrorPrefix().toStdString() + " B/F error: " + e.what());
  }
}

void TColLoadsGrid::PlaceBFLoad(int ItemId, int ReactNo, const std::string& Desc) {
  const int r = FirstFreeRow();
  if (!RoomAt(*this, r)) return;
  {
    // Blocked so that the half-filled row is not reported or coloured cell by cell; the calls at
    // the end do both once.
    const QSignalBlocker block(Grid1);
    // Text already standing in the free row is kept: position, description and offset are filled
    // in only where blank, while duration and load are always replaced.
    if (Cell(r, clcPos).isEmpty() || Cell(r, clcPos) == "-") SetCell(r, clcPos, QString(addLoadPosCh_));
    SetCell(r, clcDur, "BF");
    if (Cell(r, clcDesc).isEmpty()) SetCell(r, clcDesc, Desc.empty() ? QString("React B/F") : Q(Desc));
    // Reaction 2 of item 12 is written as "#12R2".
    SetCell(r, clcLoad, QString("#%1R%2").arg(ItemId).arg(ReactNo));
    if (Cell(r, clcOffset).isEmpty())
      SetCell(r, clcOffset,
              Cell(r, clcPos) == "A" ? QString("N/A")
                                     : QString(kind_ == TColEditorKind::Stanchion ? "100" : "0"));
  }
  SetCurrentCell(r, clcDesc);
  if (Grid1->isVisible()) Grid1->setFocus();
  MarkChanged();
  RefreshColours();
}

void TColLoadsGrid::CopyLoad() {
  const int from = CurrentRow();
  // The copy goes below the last load. Growing the grid adds rows at the end, so the source row
  // number stays valid.
  if (from < 1 || !IsLoadRow(from)) return;
  const int r = FirstFreeRow();
  if (!RoomAt(*this, r)) return;
  for (int c = clcPos; c <= clcOffset; ++c) SetCell(r, c, Cell(from, c));
  if (Grid1->isVisible()) {
    // The cursor keeps its column in the copied row.
    SetCurrentCell(r, CurrentCol() > 0 ? CurrentCol() : clcPos);
    Grid1->setFocus();
  }
  MarkChanged();
  RefreshColours();
}

void TColLoadsGrid::CutLoad() {
  const int row = CurrentRow();
  if (row < 1) return;
  {
    const QSignalBlocker block(Grid1);
    // Moves the rows below up by one and empties the last. With loads in rows 1 to 3, cutting row
    // 2 puts the third load in row 2 and the blank row 4 in row 3. The number column is left
    // alone.
    for (int r = row; r < RowCount(); ++r)
      for (int c = clcPos; c <= clcOffset; ++c) SetCell(r, c, Cell(r + 1, c));
    SetCell(RowCount(), clcPos, "-");
    for (int c = clcDur; c <= clcOffset; ++c) SetCell(RowCount(), c, "");
  }
  MarkChanged();
  RefreshColours();
}

// ---- Cells

void TColLoadsGrid::EditGridCell(int Col, int Row) {
  Grid1->setFocus();
  // Zero stands for the current column or row, so the number column cannot be asked for.
  const int col = Col != 0 ? Col : CurrentCol();
  const int row = Row > 0 ? Row : CurrentRow();
  if (col < 0 || row < 1) return;
  SetCurrentCell(row, col);
  QTableWidgetItem* it = Grid1->item(row - 1, col);
  // SetCurrentCell can be turned back by SelectCell, so the cursor is checked again before an
  // editor opens; otherwise it would open on a cell that may not be entered.
  if (it && (it->flags() & Qt::ItemIsEditable) && CurrentCol() == col && CurrentRow() == row)
    Grid1->editItem(it);
}

// Moves the cursor by the same zero rule as EditGridCell, but opens no editor.
void TColLoadsGrid::SetGridCell(int Col, int Row) {
  try {
    const int col = Col != 0 ? Col : CurrentCol();
    const int row = Row > 0 ? Row : CurrentRow();
    SetCurrentCell(row, col);
    if (Grid1->isVisible()) Grid1->setFocus();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", ErrorPrefix().toStdString() + " error trying to set active cell to " +
                              std::to_string(Col) + "/" + std::to_string(Row) + e.what());
  }
}

// Says where the cursor may go, for both SelectCell and NextTabColumn. The number column is
// barred, as are the duration of a "BF" row and the offset of a load not at 1 to 4.
bool TColLoadsGrid::Enterable(int Col, int Row) const {
  switch (Col) {
    case clcPos:
    case clcDesc:
    case clcLoad:
      return true;
    case clcDur:
      return Cell(Row, clcDur) != "BF";
    case clcOffset:
      return IsReactionPos(Cell(Row, clcPos));
    default:
      return false;
  }
}

// Returns 0 when the row has no further cell to visit. In a row at "A", Tab from the load gives 0,
// as the offset cannot be entered.
int TColLoadsGrid::NextTabColumn(int Row, int Col) const {
  const bool load = IsLoadPos(Cell(Row, clcPos));
  for (int c = std::max(Col + 1, static_cast<int>(clcPos)); c <= clcOffset; ++c)
    // A row without a load: only what has been typed in it.
    if (Enterable(c, Row) && (load || c <= clcDur || !Cell(Row, c).isEmpty())) return c;
  return 0;
}

// Points the hint and the copy and delete buttons at the cell, then tells whether the cursor may
// stay there. The first part happens even when the answer is no.
bool TColLoadsGrid::SelectCell(int Col, int Row) {
  const QString pos = Cell(Row, clcPos);
  hintCol_ = Col;
  hintRow_ = Row;
  MemoLoadHint->setPlainText(HintText());
  QFont f = font();
  // The duration hint is the long one, so it is set a point smaller. A font sized in pixels
  // reports a point size of -1 and is left alone.
  if (Col == clcDur && f.pointSize() > 1) f.setPointSize(f.pointSize() - 1);
  MemoLoadHint->setFont(f);
  sbCopyLoad->setEnabled(IsLoadPos(pos));
  sbCutLoad->setEnabled(IsLoadPos(pos) || pos == "-");
  return Enterable(Col, Row);
}

QString TColLoadsGrid::HintText() const {
  const QString pos = Cell(hintRow_, clcPos);
  switch (hintCol_) {
    case clcPos:
      return QString(
                 "Load position: A: Axial; 1/2: Offset from major axis; 3/4: do. minor; Y/Z: moments about "
                 "major/minor axis") +
             (pos == "-" ? "" : "; '-': Delete");
    case clcDur:
      return QString(
                 "Duration: G:Dead; QA:Residential; QB:Office; QC:Assembly; QD:Retail; QE:Storage; "
                 "QF:Traffic (cars); ") +
             (kind_ == TColEditorKind::Stanchion ? "QG:Traffic (oth)" : "QG:Traffic (other)") +
             "; QH:Roofs; QS:Snow<=1000m; QT:Snow>1000m; QW:Wind";
    case clcDesc:
      return "Load description";
    case clcLoad:
      // At Y and Z the load cell holds a moment, not a force.
      return pos == "Y" || pos == "Z" ? "Moment kNm" : "Load kN";
    case clcOffset:
      return "Load offset mm. from face of member";
    default:
      return "";
  }
}

QString TColLoadsGrid::CellHint(int Col, int Row) const {
  const QString pos = Cell(Row, clcPos);
  // A value that cannot be read takes over the tip, so the user sees the problem instead of the
  // cell's usual description.
  if (Unreadable(Col, Row)) {
    const std::string problem = Col == clcLoad ? LoadProblem(Row) : "is not a number";
    return problem == "is not a number" ? "Not a number: " + Cell(Row, Col)
                                        : "\"" + Cell(Row, Col) + "\" " + QString::fromStdString(problem);
  }
  const bool moment = pos == "Y" || pos == "Z";
  switch (Col) {
    case clcDur:
      return "Duration: G:Dead; QA:Residential; QB:Office; QC:Assembly; QD:Retail; QE:Storage; QF:Traffic "
             "(cars); QG:Traffic (other); QH:Roofs; QS:Snow<=1000m; QT:Snow>1000m; QW:Wind";
    case clcDesc:
      return moment ? "Moment desc" : "Load desc";
    case clcLoad:
      return moment ? "Moment kNm" : "Load kN";
    case clcOffset:
      return IsReactionPos(pos) ? "Offset from face of member mm." : "";
    default:
      return "";
  }
}

// An empty result means the text can be read.
std::string TColLoadsGrid::LoadProblem(int Row) const {
  // Read as the load reads it: a force, or a moment about Y or Z.
  return LoadTextProblem(Cell(Row, clcLoad).toStdString(),
                         LoadQuantityAt(FirstChar(Cell(Row, clcPos).toStdString())));
}

// Judges a cell only where its value counts: the load in a load row, the offset at 1 to 4. The
// "N/A" of an axial load and stray text in a free row are therefore no errors.
bool TColLoadsGrid::Unreadable(int Col, int Row) const {
  if (Col == clcLoad && IsLoadRow(Row)) return !LoadProblem(Row).empty();
  // An offset is a length in millimetres, as the load reads it.
  return Col == clcOffset && IsReactionRow(Row) &&
         !LengthTextReadable(Cell(Row, Col).toStdString(), TLengthUnit::Millimetres);
}

// Reports the first problem, going down the rows with load before offset, for example: Row 3:
// offset "abc" is not a number. Empty means none was found.
std::string TColLoadsGrid::ValueProblem() const {
  for (int r = 1; r <= RowCount(); ++r)
    for (int c : {clcLoad, clcOffset})
      if (Unreadable(c, r))
        return "Row " + std::to_string(r) + ": " + (c == clcLoad ? "load" : "offset") + " \"" +
               Cell(r, c).toStdString() + "\" " + (c == clcLoad ? LoadProblem(r) : "is not a number");
  return "";
}

bool TColLoadsGrid::RefusesEdits(std::string Problem) const {
  // A problem passed in by the caller comes first; the grid's own values are checked only without
  // one. True means the user has been warned and the edits must not be applied.
  if (Problem.empty()) Problem = ValueProblem();
  if (Problem.empty()) return false;
  WarningDlg(Problem + ": the changes were not applied");
  return true;
}

// The order of the tests sets the priority: brought forward, unreadable, not editable, then
// missing. An invalid colour means the cell has none of its own, and RefreshColours gives it an
// empty brush.
QColor TColLoadsGrid::CellBackground(int Col, int Row) const {
  const QString text = Cell(Row, Col);
  if (Col == clcDur && text == "BF") return BFBack;
  if (Unreadable(Col, Row)) return clCellError;
  QColor back;
  if (Col == clcOffset && !IsReactionRow(Row)) back = Row % 2 ? clCellNoEditOdd : clCellNoEditEven;
  // Blank cells in the current row are not marked as missing, since the user may still be filling
  // them in.
  if (Row != CurrentRow() && text.isEmpty()) {
    const bool needed =
        (IsLoadRow(Row) && Col >= clcDur && Col <= clcLoad) || (Col == clcOffset && IsReactionRow(Row));
    return needed ? clCellMissingData : back;
  }
  if (text.contains('?')) return clCellMissingData;
  return back;
}

QColor TColLoadsGrid::CellForeground(int Col, int Row) const {
  return Col == clcDur && Cell(Row, clcDur) == "BF" ? BFText : QColor();
}

void TColLoadsGrid::RefreshColours() {
  // A load in the last row: the grid grows to keep a free row.
  if (IsLoadRow(RowCount()) && RowCount() < MaxColumnLoads) EnsureRows(RowCount() + 1);
  // The shades for cells closed to editing are worked out from the grid's base colour once, at the
  // first call.
  if (!clCellNoEditOdd.isValid()) {
    const QColor base = Grid1->palette().color(QPalette::Base);
    clCellNoEditOdd = base.darker(110);
    clCellNoEditEven = base.darker(115);
  }
  const QSignalBlocker block(Grid1);
  for (int r = 1; r <= RowCount(); ++r)
    for (int c = clcPos; c <= clcOffset; ++c) {
      QTableWidgetItem* it = Grid1->item(r - 1, c);
      const QColor b = CellBackground(c, r);
      const QColor f = CellForeground(c, r);
      it->setBackground(b.isValid() ? QBrush(b) : QBrush());
      it->setForeground(f.isValid() ? QBrush(f) : QBrush());
      // The offset of a load that acts on no face, and the duration of a load
      // brought forward, cannot be edited.
      Qt::ItemFlags fl = it->flags();
      if (c == clcOffset || c == clcDesc || c == clcLoad) {
        // Position and duration are outside this test and keep the flags EnsureRows gave them.
        const bool editable = c != clcOffset || IsReactionRow(r);
        fl.setFlag(Qt::ItemIsEditable, editable);
        it->setFlags(fl);
      }
    }
}

void TColLoadsGrid::ResizeGrid() {
  if (kind_ == TColEditorKind::Stanchion) {
    // Sizing measures every cell: at most once in two seconds.
    const std::uint32_t now = TimeOfDayCs();
    // Zero means no sizing is on record, so it runs; GridFromLoads sets that to force one. The
    // limit holds for the stanchion alone.
    if (lastResize_ != 0 && now <= lastResize_ + 200) return;
  }
  const QFontMetrics fm(Grid1->font());
  const int qw = fm.horizontalAdvance('Q');
  // A stretched column ignores widths set from code, so the description is made resizable for the
  // calculation and stretched again at the end.
  Grid1->horizontalHeader()->setSectionResizeMode(clcDesc, QHeaderView::Interactive);
  Grid1->setColumnWidth(clcNo, 3 * qw);
  Grid1->setColumnWidth(clcPos, 3 * qw);
  // Every duration code shown whole ("QW" was cut to "...").
  int dur =
      std::max(fm.horizontalAdvance(Grid1->horizontalHeaderItem(clcDur)->text()), fm.horizontalAdvance("BF"));
  for (const char* d : LoadDurCodes) dur = std::max(dur, fm.horizontalAdvance(d));
  // With a Q 10 wide and the widest code 30, this takes the larger of 33 and 38.
  Grid1->setColumnWidth(clcDur, std::max((3 * qw * 11) / 10, dur + 8));
  // The width the three text columns have now is shared out anew between them.
  const int avail = Grid1->columnWidth(clcDesc) + Grid1->columnWidth(clcLoad) + Grid1->columnWidth(clcOffset);
  int need[3];
  for (int i = 0; i < 3; ++i) {
    const int c = clcDesc + i;
    need[i] = 2 * qw;
    if (kind_ == TColEditorKind::Stanchion)
      need[i] = std::max(need[i], fm.horizontalAdvance(Grid1->horizontalHeaderItem(c)->text()) + 8);
    for (int r = 1; r <= RowCount(); ++r) need[i] = std::max(need[i], fm.horizontalAdvance(Cell(r, c)) + 8);
  }
  int sum = need[0] + need[1] + need[2];
  // A long description is cut to ten Q widths so that it does not squeeze the other two. With a Q
  // of 10, needs of 300, 60 and 50 and 250 available, the first drops to 100 and the sum to 210.
  if (sum > avail && need[0] > 10 * qw) {
    need[0] = 10 * qw;
    sum = need[0] + need[1] + need[2];
  }
  for (int i = 0; i < 3; ++i) {
    int w;
    // Continuing with 210 needed of 250, the stanchion adds (250 - 210 - 8) / 4 = 8 to each column
    // and the post adds 40 / 3 = 13. When space is short the stanchion scales the columns in
    // proportion, while the post takes the same amount off each.
    if (kind_ == TColEditorKind::Stanchion)
      w = sum < avail ? need[i] + (avail - sum - 8) / 4
                      : static_cast<int>(need[i] * (float(avail) / float(sum)) + 0.5f);
    else
      w = need[i] + (avail - sum) / 3;
    Grid1->setColumnWidth(clcDesc + i, std::max(w, qw));
  }
  Grid1->horizontalHeader()->setSectionResizeMode(clcDesc, QHeaderView::Stretch);
  lastResize_ = TimeOfDayCs();
}

void TColLoadsGrid::MarkChanged() {
  // GridFromLoads sets loading_ during its fill, and clears changed_ once it is done.
  if (loading_) return;
  changed_ = true;
  emit GridChanged();
}

QString TColLoadsGrid::ErrorPrefix() const {
  return kind_ == TColEditorKind::Stanchion ? "Column edit" : "Post edit";
}
