/*
 * Shows the property table of one steel family in a window of its own. One tab bar chooses the
 * family and the other the order; either change runs FillTable, which asks the main form for a
 * list of lines, splits them at the bars and puts them in the grid. The first line holds the
 * headings and sits in grid row 0, so sections start at row 1 and counts are one less than the
 * rows. LayoutColumns then shares out the width, and does so again after each resize. Size and
 * place are kept in the settings between openings.
 */
#include "sections/ui/section_table_viewer.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/help_topics.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "platform/string_list.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

std::vector<std::string> SplitBars(const std::string& Line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    // Empty cells are kept, so columns stay in step: "a||b" gives "a", "" and "b". An empty line
    // gives one empty cell, so the result has at least one entry.
    const std::size_t bar = Line.find('|', from);
    out.push_back(Line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

}  // namespace

TSteelDataForm::TSteelDataForm(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setObjectName("TSteelDataForm");
  setProperty("HelpContext", SteelDataHelpContext);
  // The window deletes itself when closed, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("STEEL SECTION DATA");
  setMinimumSize(600, 300);
  SetDefFont(this);
  auto* outer = new QVBoxLayout(this);
  auto* pnTop = new QHBoxLayout;
  TabSet1 = new QTabBar(this);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setExpanding(false);
  // Tabs follow the order of LoadedSecTypes; tab index plus 1 is therefore the family number the
  // table query expects.
  for (char c : LoadedSecTypes) TabSet1->addTab(Q(SectionFamilyCode(c)));
  TabSet2 = new QTabBar(this);
  TabSet2->setObjectName("TabSet2");
  TabSet2->setFixedWidth(200);
  for (const char* t : {"by table", "by weight", "by depth"}) TabSet2->addTab(t);
  TabSet1->setStyleSheet("QTabBar::tab:selected { background: lime; } QTabBar::tab { background: silver; }");
  TabSet2->setStyleSheet("QTabBar::tab:selected { background: yellow; } QTabBar::tab { background: white; }");
  pnTop->addWidget(TabSet1, 1);
  pnTop->addWidget(TabSet2);
  outer->addLayout(pnTop);
  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->verticalHeader()->hide();
  // Qt's own header is hidden because the headings are ordinary cells in row 0.
  Grid1->horizontalHeader()->hide();
  Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid1->setStyleSheet("QTableWidget::item:selected { background: yellow; color: black; }");
  QFont small = font();
  // A font sized in pixels reports -1 points; the lower limit turns that, and sizes under 7, into
  // 6.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
  Grid1->setFont(small);
  outer->addWidget(Grid1, 1);
  auto* pnButtons = new QHBoxLayout;
  stCount = new QLabel(this);
  stCount->setObjectName("stCount");
  btClose = new QPushButton("Close", this);
  pnButtons->addWidget(stCount);
  pnButtons->addStretch();
  pnButtons->addWidget(btClose);
  outer->addLayout(pnButtons);

  // Connected only after the tabs were added: the first addTab already emits currentChanged, which
  // would run FillTable before the grid exists.
  connect(TabSet1, &QTabBar::currentChanged, this, [this](int i) {
    SelSecIndex = i + 1;
    FillTable();
  });
  connect(TabSet2, &QTabBar::currentChanged, this, [this](int i) {
    // Must match the order in which the tabs were added: table, weight, depth.
    SecOrder = i == 1 ? soWeight : i == 2 ? soDepth : soTable;
    FillTable();
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int Row, int, int, int) {
    // The heading row and the -1 sent when the grid is emptied are passed over. In a grid of 46
    // rows, row 3 shows as "3/45".
    if (Row >= 1) stCount->setText(QString::number(Row) + "/" + QString::number(Grid1->rowCount() - 1));
  });
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
}

void TSteelDataForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Taken from the tab bar because the tab selected while the window was being built sent no
  // signal to this object.
  SelSecIndex = TabSet1->currentIndex() + 1;
  FillTable();
  const int w = GetSettingInt(cfgStlDataViewerWidth), h = GetSettingInt(cfgStlDataViewerHeight);
  // The limits equal the minimum size, so a setting that holds 0 leaves the default size alone.
  if (w >= 600 && h >= 300) resize(w, h);
  RestoreKeptPlace(this, GetSettingInt(cfgStlDataViewerLeft), GetSettingInt(cfgStlDataViewerTop));
  CheckPos(this);
  LayoutColumns();
}

void TSteelDataForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  LayoutColumns();
}

void TSteelDataForm::closeEvent(QCloseEvent* Event) {
  // Read while the window is still open; the base class call below lets the close go ahead, and
  // the window is then deleted.
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgStlDataViewerLeft, kept.Left);
  SetSettingInt(cfgStlDataViewerTop, kept.Top);
  SetSettingInt(cfgStlDataViewerWidth, width());
  SetSettingInt(cfgStlDataViewerHeight, height());
  QWidget::closeEvent(Event);
}

void TSteelDataForm::FillTable() {
  // Also covers the case of no loaded family, where the tab index is -1 and the number becomes 0.
  if (SelSecIndex < 1 || SelSecIndex > static_cast<int>(LoadedSecTypes.size())) return;
  const unsigned msg = SecOrder == soWeight  ? WM_APP_GETSECTIONTABLEBYWEIGHT
                       : SecOrder == soDepth ? WM_APP_GETSECTIONTABLEBYDEPTH
                                             : WM_APP_GETSECTIONTABLEBYTABLE;
  // The handler makes a new list for each request and gives it away; the unique_ptr frees it on
  // both ways out of this function.
  std::unique_ptr<platform::TStringList> lines(
      ParamToRef<platform::TStringList>(SendToMainForm(msg, static_cast<platform::WPARAM>(SelSecIndex), 0)));
  // Removes the old cells but keeps the grid's row and column counts, which are set anew below.
  Grid1->clear();
  if (!lines) {
    Grid1->setRowCount(0);
    stCount->setText("0");
    return;
  }
  const int rows = lines->Count();
  Grid1->setRowCount(rows);
  stCount->setText(QString::number(std::max(0, rows - 1)));
  // The heading line alone fixes the number of columns: surplus cells in a later line are dropped,
  // and a short line leaves its last cells without an item.
  const std::vector<std::string> header = rows > 0 ? SplitBars((*lines)[0]) : std::vector<std::string>{};
  Grid1->setColumnCount(static_cast<int>(header.size()));
  const QColor band(240, 240, 232);
  for (int r = 0; r < rows; ++r) {
    const std::vector<std::string> cells = SplitBars((*lines)[r]);
    for (int c = 0; c < static_cast<int>(cells.size()) && c < Grid1->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(Q(cells[static_cast<std::size_t>(c)]));
      QColor bg = r == 0 ? palette().color(QPalette::Button) : band;
      // The name column is a shade darker in every row, the heading row included.
      if (c == 0) bg = bg.darker(111);
      item->setBackground(bg);
      if (r == 0) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      } else if (c == 0) {
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
      // The grid takes ownership of the item and deletes it on the next clear().
      Grid1->setItem(r, c, item);
    }
  }
  // Indexed by tab, so it must keep the same order as the captions of TabSet2; with no current tab
  // the first text is used.
  const char* orders[3] = {" IN TABLE ORDER", " IN WEIGHT ORDER", " IN DEPTH ORDER"};
  setWindowTitle("STEEL SECTION DATA: " + TabSet1->tabText(TabSet1->currentIndex()) + "s " +
                 orders[std::max(0, TabSet2->currentIndex())]);
  LayoutColumns();
}

void TSteelDataForm::LayoutColumns() {
  const int cols = Grid1->columnCount();
  // A resize can arrive before the first table is filled; there are no columns to share out then.
  if (cols == 0) return;
  const QFontMetrics fm(Grid1->font());
  // The name column fits its longest name plus the width of two digits as margin. Row 0 is left
  // out, so a long heading does not widen it.
  int w0 = 0;
  for (int r = 1; r < Grid1->rowCount(); ++r)
    if (QTableWidgetItem* it = Grid1->item(r, 0)) w0 = std::max(w0, fm.horizontalAdvance(it->text() + "00"));
  Grid1->setColumnWidth(0, w0);
  if (cols > 1) {
    // The other columns share the rest equally. With 620 pixels to fill, a name column of 100 and
    // 9 columns, each gets 520 / 8 = 65, and column 1 gets 62. Below 20 pixels they stop shrinking
    // and the grid becomes wider than its view.
    const int rest = (Grid1->viewport()->width() - w0) / (cols - 1);
    for (int c = 1; c < cols; ++c) Grid1->setColumnWidth(c, std::max(20, rest));
    Grid1->setColumnWidth(1, std::max(20, rest - 3));
  }
}

TSteelDataForm* ShowSteelSectionData(QWidget* Owner) {
  // Each call opens another window. It goes when the user closes it, or with Owner if that is
  // destroyed first.
  auto* f = new TSteelDataForm(Owner);
  f->show();
  return f;
}
