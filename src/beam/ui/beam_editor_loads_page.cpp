/*
 * Shows a beam's span, location, print options, loads and notes in widgets and writes them back on
 * request. Gather fills the widgets from the beam with loading_ set, so that filling is not taken
 * for an edit; from then on the grid's own texts hold the loads. Clicks, keys and menus change
 * those texts through SetCell and mark the page changed. Scatter goes the other way: it settles
 * the span, checks the rows and expressions, and only then rebuilds the beam's load list from the
 * grid. Notes are shown as text or run as a script when the Output tab is opened.
 */
#include "beam/ui/beam_editor_loads_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <set>
#include <stdexcept>

#include "beam/beam.h"
#include "beam/ui/beam_editor_notes.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/grid_delegates.h"
#include "loads/load_list.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/ui/bf_load_picker.h"
#include "model/ui/view_pane.h"
#include "platform/locale.h"

namespace {

// Row numbers passed between the methods run from 1 to Rows, while the QTableWidget counts from 0;
// Cell and SetCell make the shift.
constexpr int Rows = MaxBeamLoads;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// The own weight's "O" and the empty row's "-" are not load types here; callers that must count
// the own weight test for "O" besides.
bool IsLoadType(const QString& T) { return T == "U" || T == "R" || T == "V" || T == "P"; }

// The letters TypeKey takes after a Q to complete an imposed duration, such as B for QB. A G in
// this place gives QG, not the dead load's G.
const char* const DurKeys = "ABCDEFGHSTW";

// The span's text stepped by Step metres from the span rounded to 0.1 m (not
// below 0), in the unit it was typed in and with that unit as typed ("3500
// mm" up is "3600 mm"; a plain number above 1000 is millimetres while it
// stays above 1000). A span in metres is shown by Metres; an expression is
// shown in metres. Empty when the text is no span: Apply refuses it then.
std::string SteppedSpan(const std::string& Text, double Step, std::string (*Metres)(double)) {
  const std::string t = Trim(Text);
  double metres = 0;
  // An infinite or NaN length is turned away here, since the rounding below would carry it into
  // the box.
  if (!SpanWithUnit(t, metres) || !std::isfinite(metres)) return "";
  const char dec = platform::Locale().DecimalSeparator;
  std::size_t n = 0;
  while (n < t.size() && (std::isdigit(static_cast<unsigned char>(t[n])) || t[n] == dec)) ++n;
  // The unit keeps the space before it, so that it can be put back just as typed: "3500 mm" leaves
  // " mm".
  const std::string unit = t.substr(n);
  const std::string word = Trim(unit);
  const bool plain = word.empty();
  // A plain number above 1000 is millimetres.
  const bool mm = plain && metres > 1000;
  // SpanWithUnit hands back a plain 3500 as 3500, so it is brought to 3.5 m here before the step
  // is applied in metres.
  const double span = mm ? metres / 1000 : metres;
  // Metres in one unit typed; 0 when the text is more than a number and its unit.
  double perUnit = mm ? 0.001 : plain ? 1 : 0;
  // A tail of letters and dots can be a unit; with a digit, an operator or an inner space the text
  // is an expression, perUnit stays 0 and the result is given in metres.
  if (!plain && std::all_of(word.begin(), word.end(),
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '.'; })) {
    // The unit's size is found by reading one of it: "1 mm" gives 0.001. This way the units known
    // are those SpanWithUnit knows, with no second list to keep in step.
    double one = 0;
    if (SpanWithUnit("1" + unit, one) && one > 0) perUnit = one;
  }
  // The span is rounded before the step, so an odd one falls on tenths at once: 3.52 m stepped up
  // by 0.1 becomes 3.5 + 0.1 = 3.6.
  const double v = std::max(0.0, std::round(span * 10) / 10 + Step);
  if (perUnit == 0) return Metres(v);
  // Back in the typed unit and rounded to three decimals, which drops the noise of the division:
  // 3.6 / 0.001 gives 3600. A plain 1100 stepped down gives 1000, which would be read as 1000
  // metres next time, so the next line shows it as 1 m instead.
  const double typed = std::round(v / perUnit * 1000) / 1000;
  // A plain number of 1000 or less is metres: the span is shown in them then.
  if (plain) return perUnit == 1 || typed <= 1000 ? Metres(v) : FloatToStrTrim(3, false, typed);
  return (perUnit == 1 ? Metres(v) : FloatToStrTrim(3, false, typed)) + unit;
}

// The display used for the span's keys; the arrow buttons pass FloatToStrMax3DP to SteppedSpan
// instead.
std::string OneDecimal(double Metres) { return FloatToStrDP(1, false, Metres); }

// The text before the colon is the code itself: both menus built from this list cut it out again
// and store it, so an entry must keep the form "code: words".
const char* const DurMenu[] = {"QA: Residential",  "QB: Office",         "QC: Assembly",      "QD: Retail",
                               "QE: Storage",      "QF: Traffic <=30kN", "QG: Traffic >30kN", "QH: Roofs",
                               "QS: Snow <=1000m", "QT: Snow >1000m",    "QW: Wind"};

const QColor QueryColour(255, 215, 0);
const QColor BFBack(255, 255, 224);
const QColor BFText(75, 0, 130);
const QColor ReadOnlyOdd(222, 222, 222);
const QColor ReadOnlyEven(210, 210, 210);

const char* const TypeHint = "Load type: U:UDL; R:Part UDL; V:Variable load; P:Point load";
const char* const DurHint =
    "Duration: G:Dead; QA:Residential; QB:Office; QC:Assembly; QD:Retail; QE:Storage; QF:Traffic (cars); "
    "QG:Traffic (other); QH:Roofs; QS:Snow<=1000m; QT:Snow>1000m; QW:Wind";

// Scripts the user wrote or changed in this run of the program: they run
// without the question a received script asks.
std::set<std::string>& OwnScripts() {
  // Scripts are remembered by their whole text, for as long as the program runs. A script that
  // differs in one character is a different entry.
  static std::set<std::string> s;
  return s;
}

platform::TStringList NotesLines(const QString& Text) {
  platform::TStringList l;
  // Splitting an empty text would give one empty line; the test keeps "no notes" a list of no
  // lines.
  if (!Text.isEmpty())
    for (const QString& line : Text.split('\n')) l.Add(line.toStdString());
  return l;
}

// The description's editor: a line to type in over the list of standard loads.
// Only a choice made in the open list is a standard load picked; Enter on the
// typed text is a description and nothing more (no item is inserted for it and
// no completion stands in for it).
class TStdLoadCombo : public QComboBox {
public:
  explicit TStdLoadCombo(QWidget* Parent) : QComboBox(Parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
  }
  void showPopup() override {
    // Raised before the popup opens, so it already holds when the user's choice arrives through
    // activated.
    fromList_ = true;
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // A choice in the list is reported just after the list closes.
    QTimer::singleShot(0, this, [this] { fromList_ = false; });
  }
  bool FromList() const { return fromList_; }

private:
  // True from the opening of the list until just after it closes; it tells a choice from the list
  // apart from Enter in the edit line, as both raise activated.
  bool fromList_ = false;
};

// The description column edits through a list of the standard loads.
class TDescDelegate : public TComboTextDelegate {
public:
  TDescDelegate(TBeamLoadsPage* Page) : TComboTextDelegate(Page), page_(Page) {}
  // The description gets the combo of standard loads; the other editable columns get Qt's plain
  // line editor with a limit on its length. Both line editors are handed to the grid's
  // FollowTyping.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    if (Index.column() != lcDesc) {
      QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
      // Loads may be expressions; positions are short.
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setMaxLength(Index.column() == lcFrom || Index.column() == lcThru ? 14 : 24);
        page_->Grid1->FollowTyping(e);
      }
      return w;
    }
    auto* c = new TStdLoadCombo(Parent);
    c->setMaxVisibleItems(15);
    // A description is kept as typed: the project file holds any length.
    for (int n = 0; n <= 39; ++n) {
      // Nameless standard loads are left out, so a place in the list is not the load's number; the
      // number travels as item data and is what PickStdLoad receives.
      const std::string name = StdLoadName(n);
      if (!name.empty()) c->addItem(Q(name), n);
    }
    // The model counts rows from 0 and the page from 1. The row is copied into the lambda below,
    // so the choice goes to the row the editor was opened on even if the current cell has moved.
    const int row = Index.row() + 1;
    TBeamLoadsPage* page = page_;
    page->Grid1->FollowTyping(c->lineEdit());
    QObject::connect(c, &QComboBox::activated, c, [page, c, row](int i) {
      if (c->FromList()) page->PickStdLoad(row, c->itemData(i).toInt());
    });
    return c;
  }

private:
  TBeamLoadsPage* page_;
};

}  // namespace

// Builds the widgets first and connects them last, so the texts put in while building raise no
// change. The parts depend on that order: the add buttons must exist before their hints are set,
// and the grid's items before the final RefreshButtons reads them.
TBeamLoadsPage::TBeamLoadsPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("TabSheetLoads");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  splLoads = new QSplitter(Qt::Vertical, this);
  splLoads->setObjectName("splLoads");
  splLoads->setChildrenCollapsible(false);
  outer->addWidget(splLoads);
  auto* top = new QWidget(splLoads);
  auto* lay = new QVBoxLayout(top);
  head_ = new QWidget(top);
  auto* head = new QGridLayout(head_);
  head->setContentsMargins(0, 0, 0, 0);
  head->addWidget(new QLabel("Beam:"), 0, 0);
  edBeamLocation = new QLineEdit(this);
  edBeamLocation->setObjectName("edBeamLocation");
  head->addWidget(edBeamLocation, 0, 1, 1, 3);
  head->addWidget(new QLabel("Span:"), 1, 0);
  edSpan = new QLineEdit(this);
  edSpan->setObjectName("edSpan");
  // Room for a span typed with its unit ("12500 mm").
  edSpan->setMaxLength(12);
  edSpan->setFixedWidth(70);
  edSpan->setToolTip("Span in metres");
  edSpan->installEventFilter(this);
  udSpanUp = new QToolButton(this);
  udSpanUp->setObjectName("udSpanUp");
  udSpanUp->setArrowType(Qt::UpArrow);
  udSpanDown = new QToolButton(this);
  udSpanDown->setObjectName("udSpanDown");
  udSpanDown->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {udSpanUp, udSpanDown}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
  }
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  spin->addWidget(udSpanUp);
  spin->addWidget(udSpanDown);
  auto* spanRow = new QHBoxLayout;
  spanRow->setSpacing(1);
  spanRow->addWidget(edSpan);
  spanRow->addLayout(spin);
  spanRow->addStretch();
  head->addLayout(spanRow, 1, 1);
  auto* typeLabel = new QLabel("Beam &type:", this);
  head->addWidget(typeLabel, 1, 2, Qt::AlignRight);
  acoBeamType = new QComboBox(this);
  typeLabel->setBuddy(acoBeamType);
  acoBeamType->setObjectName("acoBeamType");
  // The order matters: the index plus one is the beam kind, 1 to 5, both in Gather and in the
  // KindChosen signal.
  acoBeamType->addItems({"Loads only", "Steel", "Timber", "Steel/Timber", "Reinf. conc."});
  head->addWidget(acoBeamType, 1, 3);
  cbPrintLoadingDiagram = new QCheckBox("Print loading diagram", this);
  cbPrintBMdiagram = new QCheckBox("Print B.M. && S.F. diagram", this);
  cbAutoOW = new QCheckBox("Auto o.w.", this);
  cbAutoOW->setObjectName("cbAutoOW");
  auto* checks = new QHBoxLayout;
  checks->addWidget(cbPrintLoadingDiagram);
  checks->addWidget(cbPrintBMdiagram);
  checks->addWidget(cbAutoOW);
  checks->addStretch();
  head->addLayout(checks, 2, 0, 1, 4);
  lay->addWidget(head_);

  auto* buttons = new QHBoxLayout;
  sbCopyLoad = new QToolButton(this);
  sbCopyLoad->setText("Copy");
  sbCopyLoad->setToolTip("Copy selected load");
  sbCutLoad = new QToolButton(this);
  sbCutLoad->setText("Delete");
  sbCutLoad->setToolTip("Delete selected load");
  buttons->addWidget(sbCopyLoad);
  buttons->addWidget(sbCutLoad);
  buttons->addSpacing(12);
  for (const char* letter : {"U", "R", "V", "P"}) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString("sbAdd%1").arg(letter));
    b->setText(letter);
    b->setToolTip("Add dead load/Ctrl+click: add live load");
    const char l = letter[0];
    connect(b, &QToolButton::clicked, this,
            [this, l] { AddLoad(l, QApplication::keyboardModifiers() & Qt::ControlModifier); });
    // A right click sets the imposed duration that Ctrl+click adds.
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu's texts are "code: words", so the part before the colon is the code; the ampersand
    // goes because a style may have added a mnemonic to the text.
    connect(b, &QToolButton::customContextMenuRequested, this, [this, b](const QPoint& At) {
      QMenu menu(this);
      for (const char* d : DurMenu) menu.addAction(d);
      if (QAction* a = menu.exec(b->mapToGlobal(At)))
        SetDefaultLiveDur(a->text().section(':', 0, 0).remove('&'));
    });
    addButtons_ << b;
    buttons->addWidget(b);
  }
  // Run after the loop, since it writes the hint on the buttons collected in addButtons_. It also
  // stores the setting again with the value just read.
  SetDefaultLiveDur(Q(GetSettingStr(cfgDefaultLiveLoadDur)));
  buttons->addSpacing(12);
  btBFLoad = new QToolButton(this);
  btBFLoad->setObjectName("btBFLoad");
  btBFLoad->setText("B/F");
  btBFLoad->setToolTip("Brings forward load from another member as a point load");
  buttons->addWidget(btBFLoad);
  buttons->addStretch();
  lay->addLayout(buttons);

  lbCarriedOver = new QLabel(this);
  lbCarriedOver->setObjectName("lbCarriedOver");
  // Plain text, so that characters such as < in a part's message are shown and not taken as
  // markup.
  lbCarriedOver->setTextFormat(Qt::PlainText);
  lbCarriedOver->setWordWrap(true);
  lbCarriedOver->setFrameShape(QFrame::StyledPanel);
  lbCarriedOver->setMargin(3);
  lbCarriedOver->setAutoFillBackground(true);
  QPalette tip = lbCarriedOver->palette();
  tip.setColor(QPalette::Window, BFBack);
  tip.setColor(QPalette::WindowText, BFText);
  lbCarriedOver->setPalette(tip);
  // Hidden until Gather finds something to put in it.
  lbCarriedOver->hide();
  lay->addWidget(lbCarriedOver);

  Grid1 = new TTypingGrid(Rows, LoadColCount, this);
  // Tab goes through a load's own cells, then to the next row.
  Grid1->FirstColumn = lcType;
  Grid1->NextTabColumn = [this](int Row, int Col) { return NextTabColumn(Row, Col); };
  // The callback gives column first and row second, the same order as EditCell and the opposite of
  // Cell and SetCell.
  Grid1->EditLater = [this](int Col, int Row) { EditCell(Col, Row); };
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "T", "D", "Desc", "W1", "Start/Pos", "W2", "End"});
  Grid1->verticalHeader()->hide();
  Grid1->setToolTip("Press F2 or double click a cell to edit contents");
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  // The grid itself is filtered for keys and resizing; mouse events go to its viewport, which gets
  // the same filter further down.
  Grid1->installEventFilter(this);
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < LoadColCount; ++c) {
      // Every cell gets an item here, so the code that colours and measures cells can rely on
      // finding one.
      auto* it = new QTableWidgetItem;
      if (c == lcNo) {
        it->setText(QString::number(r + 1));
        // Without the selectable and editable flags the number can be neither picked nor typed
        // over; it still serves as the handle for dragging a row.
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      } else if (c == lcType || c == lcDur) {
        // Typed key by key (eventFilter), never in an in-place editor.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(Qt::AlignCenter);
      }
      Grid1->setItem(r, c, it);
    }
    Grid1->setRowHeight(r, 22);
  }
  QHeaderView* h = Grid1->horizontalHeader();
  h->setSectionResizeMode(lcDesc, QHeaderView::Stretch);
  // Widths are counted in the letter Q so that they follow the font. ResizeGrid later replaces
  // these first widths, except that of the number column.
  const int q = Grid1->fontMetrics().horizontalAdvance('Q');
  h->setMinimumSectionSize(q);
  Grid1->setColumnWidth(lcNo, 3 * q);
  Grid1->setColumnWidth(lcType, 2 * q);
  Grid1->setColumnWidth(lcDur, 3 * q);
  for (int c = lcW1; c <= lcThru; ++c) Grid1->setColumnWidth(c, 7 * q);
  lay->addWidget(Grid1, 1);

  auto* notes = new QWidget(splLoads);
  auto* notesLay = new QVBoxLayout(notes);
  notesBar_ = new QWidget(notes);
  auto* notesHead = new QHBoxLayout(notesBar_);
  notesHead->setContentsMargins(0, 0, 0, 0);
  notesHead->addWidget(new QLabel("Notes"));
  notesHead->addStretch();
  notesHead->addWidget(new QLabel("Format:"));
  acoBeamNoteFormat = new QComboBox(this);
  acoBeamNoteFormat->setObjectName("acoBeamNoteFormat");
  acoBeamNoteFormat->addItems({"Text", "Pascal script"});
  notesHead->addWidget(acoBeamNoteFormat);
  notesLay->addWidget(notesBar_);
  pcLoadNotes = new QTabWidget(notes);
  pcLoadNotes->setObjectName("pcLoadNotes");
  memLoadNotes = new QPlainTextEdit(pcLoadNotes);
  memLoadNotes->setObjectName("memLoadNotes");
  memLoadNotes->setToolTip("Click here to enter notes or select script");
  vpLoadNoteOutput = new TKqViewPane(pcLoadNotes);
  vpLoadNoteOutput->setObjectName("vpLoadNoteOutput");
  vpLoadNoteOutput->setToolTip("Click on the Source tab or Editor button to edit");
  vpLoadNoteOutput->SetContentDesc("Load notes");
  vpLoadNoteOutput->SetBackground(platform::clCream);
  vpLoadNoteOutput->SetLMargin(10);
  vpLoadNoteOutput->SetRMargin(10);
  pcLoadNotes->addTab(memLoadNotes, "Source");
  pcLoadNotes->addTab(vpLoadNoteOutput, "Output");
  notesLay->addWidget(pcLoadNotes, 1);
  notesLay->addLayout(MakeNoteControls(
      this, memLoadNotes, 3, [this] { return "Item " + std::to_string(itemId_) + " beam load notes"; },
      [this] { return EditNotes(); }, [this] { NotesTaken(); }));
  splLoads->addWidget(top);
  splLoads->addWidget(notes);
  splLoads->setStretchFactor(0, 1);
  splLoads->setStretchFactor(1, 0);
  // Neither part is squeezed below what it needs to be read: the notes keep
  // their bar, two lines and their buttons whole (the splitter holds them to
  // their layout's least size), however the split was left.
  top->setMinimumHeight(head_->sizeHint().height() * 5 / 2);
  // Two lines of text with the frame and a small margin; both tabs get the same least height, so
  // switching between them does not move the splitter.
  const int lines = memLoadNotes->fontMetrics().lineSpacing() * 2 + 2 * memLoadNotes->frameWidth() + 8;
  for (QWidget* w : {static_cast<QWidget*>(memLoadNotes), static_cast<QWidget*>(vpLoadNoteOutput)})
    w->setMinimumHeight(lines);

  Grid1->setItemDelegate(new TDescDelegate(this));
  // Runs for each text set in the grid, by hand or by SetCell. During Gather the mark is held back
  // by loading_, while the colours are still refreshed.
  connect(Grid1, &QTableWidget::itemChanged, this, [this] {
    MarkChanged();
    RefreshColours();
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { RefreshButtons(); });
  connect(edBeamLocation, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  // textEdited is raised by typing and not by setText, so filling the box in Gather does not count
  // as the user giving a span. The step methods use setText and therefore set spanGiven_
  // themselves.
  connect(edSpan, &QLineEdit::textEdited, this, [this] {
    spanGiven_ = true;
    MarkChanged();
  });
  // The modified flag is set by typing and cleared by setText, so merely passing through the box,
  // or stepping the span, brings no check here; Scatter checks the span in any case.
  connect(edSpan, &QLineEdit::editingFinished, this, [this] {
    if (!loading_ && edSpan->isModified()) NormaliseSpan();
  });
  // clicked comes from the user alone, not from setChecked, so the ticks that Gather sets do not
  // mark the page.
  for (QCheckBox* b : {cbPrintLoadingDiagram, cbPrintBMdiagram, cbAutoOW})
    connect(b, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  // The own weight's row is the tick's load: unticked, it leaves the table,
  // or Apply would find it there and tick the box again.
  connect(cbAutoOW, &QCheckBox::clicked, this, [this](bool On) {
    if (!On) RemoveOwnWeightRows();
  });
  // Unlike textEdited, textChanged is also raised by setPlainText, so loading must be tested here.
  // Otherwise a script that came with the beam would count as typed by the user and run as the
  // user's own.
  connect(memLoadNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    notesTyped_ = true;
    MarkChanged();
  });
  connect(pcLoadNotes, &QTabWidget::currentChanged, this, [this](int Tab) {
    if (Tab == 1)
      ShowNotesOutput();
    else
      memLoadNotes->setFocus();
  });
  connect(udSpanUp, &QToolButton::clicked, this, [this] { StepSpan(1); });
  connect(udSpanDown, &QToolButton::clicked, this, [this] { StepSpan(-1); });
  Grid1->viewport()->installEventFilter(this);
  // Moving to another column may follow an edit that changed the widths needed; moving within a
  // column leaves the widths alone.
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int, int Col, int, int OldCol) {
    if (Col != OldCol) ScheduleResize();
  });
  // The page only reports the kind chosen, 1 to 5; it does not change the beam.
  connect(acoBeamType, &QComboBox::activated, this, [this](int i) { emit KindChosen(i + 1); });
  connect(sbCopyLoad, &QToolButton::clicked, this, &TBeamLoadsPage::CopyLoad);
  connect(sbCutLoad, &QToolButton::clicked, this, &TBeamLoadsPage::DeleteLoad);
  connect(btBFLoad, &QToolButton::clicked, this, &TBeamLoadsPage::BringForward);
  RefreshButtons();
}

void TBeamLoadsPage::ChooseCode(int Row, int Col) {
  // The type and duration cells take a letter typed; F2 and a double click
  // open the list of what they take, as the other cells open their editors.
  if (Row < 1 || Row > Rows || Cell(Row, lcDur) == "BF") return;
  QMenu menu(this);
  menu.setObjectName(Col == lcType ? "puLoadType" : "puLoadDur");
  QStringList items;
  if (Col == lcType)
    items << "&U: UDL"
          << "&R: Part UDL"
          << "&V: Variable load"
          << "&P: Point load"
          << "&-: No load";
  else
    items << "G: &Permanent (dead)";  // G is the mnemonic of QG
  // The ampersand goes after the Q, giving "Q&A: Residential", so that the second letter is the
  // key that picks the entry.
  if (Col == lcDur)
    for (const char* d : DurMenu) items << QString(d).insert(1, '&');
  QAction* current = nullptr;
  for (const QString& i : items) {
    QAction* a = menu.addAction(i);
    // The entry matching the cell is found by the same code that is cut out on choosing; it opens
    // highlighted and lies under the mouse. A half-typed or empty code matches none.
    if (i.section(':', 0, 0).remove('&') == Cell(Row, Col)) current = a;
  }
  if (current) menu.setActiveAction(current);
  const QRect cell = Grid1->visualRect(Grid1->model()->index(Row - 1, Col));
  QAction* chosen = menu.exec(Grid1->viewport()->mapToGlobal(cell.bottomLeft()), current);
  if (!chosen) return;
  const QString code = chosen->text().section(':', 0, 0).remove('&');
  Grid1->setCurrentCell(Row - 1, Col);
  // The chosen code is played through TypeKey as if typed, so both ways give the same presets and
  // cursor moves. For "QB" the Q sets the cell to "Q" and the B completes it to "QB" and moves on
  // to the description.
  for (const QChar k : code) TypeKey(Row, Col, k);
}

// The flag for edits seen through signals: while Gather fills the widgets the same signals come
// in, and they must not make an untouched page look edited.
void TBeamLoadsPage::MarkChanged() {
  if (!loading_) SetChanged(true);
}

// Row counts from 1. A cell outside the grid reads as empty text.
QString TBeamLoadsPage::Cell(int Row, int Col) const {
  QTableWidgetItem* it = Grid1->item(Row - 1, Col);
  return it ? it->text() : QString();
}

// Setting a text raises itemChanged, so outside Gather each call marks the page changed and
// refreshes the colours. A cell outside the grid is ignored.
void TBeamLoadsPage::SetCell(int Row, int Col, const QString& Text) {
  if (QTableWidgetItem* it = Grid1->item(Row - 1, Col)) it->setText(Text);
}

// Gives 0 when the grid has no current cell, as Qt reports -1 then; callers test for a row below
// 1.
int TBeamLoadsPage::CurrentRow() const { return Grid1->currentRow() + 1; }

void TBeamLoadsPage::SetCurrentCell(int Row, int Col) {
  Grid1->setFocus();
  Grid1->setCurrentCell(Row - 1, Col);
}

// The row after the last load, not the first gap: with loads in rows 1 and 3 the answer is 4. When
// the last row is taken it is Rows + 1, so callers must compare it with Rows before writing.
int TBeamLoadsPage::FirstFreeRow() const {
  // An own-weight row counts as a load: a new load must not overwrite it.
  int last = 0;
  for (int r = 1; r <= Rows; ++r)
    if (IsLoadType(Cell(r, lcType)) || Cell(r, lcType) == "O") last = r;
  return last + 1;
}

// Fills all widgets from the beam. The flag loading_ is lowered on an exception too, or later
// edits would never mark the page; the changed flag is cleared at the very end, after the last
// refresh.
void TBeamLoadsPage::Gather(TBeam& Beam) {
  loading_ = true;
  try {
    // The beam's kind counts from 1 and the combo from 0; the clamp keeps a kind outside 1 to 5
    // from leaving the combo without a choice.
    acoBeamType->setCurrentIndex(std::clamp(static_cast<int>(Beam.What()) - 1, 0, 4));
    TBeamLoadList& L = Beam.Loads();
    edSpan->setText(Q(FloatToStrMax3DP(L.Span())));
    // From here on the span in the box is the beam's; Scatter looks at this flag before replacing
    // a span that the list has refused.
    spanGiven_ = false;
    edBeamLocation->setText(Q(Beam.GetLocation()));
    QStringList notes;
    if (const platform::TStringList* n = L.NotesIfAny())
      for (int i = 0; i < n->Count(); ++i) notes << Q((*n)[i]);
    memLoadNotes->setPlainText(notes.join('\n'));
    notesTyped_ = false;
    acoBeamNoteFormat->setCurrentIndex(IsScriptText(L.NotesIfAny()) ? 1 : 0);
    cbPrintLoadingDiagram->setChecked(Beam.GetPrintLoadDiagram());
    cbPrintBMdiagram->setChecked(Beam.GetPrintBMSFDiagram());
    cbAutoOW->setChecked(Beam.GetAutoOW());
    // Each design part the beam's kind takes, and that already exists, may add a message; they are
    // joined one to a line, and the label stays hidden when there is none.
    std::string carried;
    for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
      if (TBeamPart* part = Beam.TakesDesign(k) ? Beam.ExistingPart(k) : nullptr)
        if (const std::string c = part->CarriedOver(); !c.empty())
          carried += (carried.empty() ? "" : "\n") + c;
    lbCarriedOver->setText(Q(carried));
    lbCarriedOver->setVisible(!carried.empty());
    for (int r = 1; r <= Rows; ++r) {
      if (r <= L.Count()) {
        const TBeamLoadRec& d = L.Load(r - 1)->Data();
        // The own weight is known by its description "o.w.", whatever type letter its record
        // holds, and shown as "O".
        SetCell(r, lcType, d.LdName == "o.w." ? QString("O") : QString(QChar(d.TypChr)));
        SetCell(r, lcDur, LoadDurCode[d.Dur]);
        SetCell(r, lcDesc, Q(d.LdName));
        SetCell(r, lcW1, Q(d.Ld1XP));
        SetCell(r, lcFrom, Q(d.FromXP));
        SetCell(r, lcW2, Q(d.Ld2XP));
        SetCell(r, lcThru, Q(d.ThruXP));
      } else {
        // Rows past the last load are emptied, as they may still show the loads of the beam edited
        // before.
        SetCell(r, lcType, "-");
        for (int c = lcDur; c <= lcThru; ++c) SetCell(r, c, "");
      }
    }
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  // The signals raised while loading left the buttons and widths to be settled; one pass over the
  // filled grid does it.
  RefreshButtons();
  RefreshColours();
  ResizeGrid();
  if (pcLoadNotes->currentIndex() == 1) ShowNotesOutput();
  SetChanged(false);
}

// Turns the text of the span box into a plain number of metres and writes it back. On a bad span
// it warns, puts the cursor in the box and answers false, leaving the text to be corrected.
// Running it again on its own result changes nothing.
bool TBeamLoadsPage::NormaliseSpan() {
  std::string s = Trim(edSpan->text().toStdString());
  double v = 0;
  // A blank span is no span at all, not a cantilever's 0.
  bool read = SpanWithUnit(s, v) && std::isfinite(v) && v >= 0;
  // A plain 6000 becomes 6.000 m, while 1000 is not above the limit and stays 1000 m. Numbers up
  // to the limit are kept as typed.
  if (read && IsNumberText(s)) {
    // Nobody designs a beam over a kilometre long: a plain span like 6000 is mm.
    if (v > 1000) s = FloatToStrDP(3, false, v / 1000);
  } else if (read) {
    // A span typed with its unit is that length, in metres: over a kilometre
    // it is refused, never read as millimetres, and so is one too short to
    // show, never read as a cantilever's 0.
    read = v <= 1000 && !(v > 0 && v < 0.0005);
    // The unit is dropped and the length written in metres, so "3500 mm" ends as 3.5.
    s = FloatToStrMax3DP(v);
  }
  if (!read || !CheckNumStr(s, -1, 0, FLT_MAX)) {
    WarningDlg("Invalid span entered");
    edSpan->setFocus();
    return false;
  }
  edSpan->setText(Q(s));
  // Marks the text as settled, so that leaving the box does not check it again until something new
  // is typed.
  edSpan->setModified(false);
  return true;
}

// Stores the page in the beam. What can be refused is checked first and throws, so a refusal
// leaves the beam with its old loads and the page still marked as changed.
void TBeamLoadsPage::Scatter(TBeam& Beam) {
  if (!NormaliseSpan()) throw std::runtime_error("Invalid span entered");
  double read = 0;
  SpanWithUnit(edSpan->text().toStdString(), read);  // normalised above: a plain number of metres
  const float span = static_cast<float>(read);
  // Must come before ZapLoads: it may throw, and it may put corrected texts in the cells that are
  // read below.
  CheckExpressions(span);
  TBeamLoadList& L = Beam.Loads();
  // A span the file gave that is no length stays until the user gives one:
  // the box shows a stand-in, never the user's span.
  if (!L.SpanRefused() || spanGiven_) L.SetSpan(span);
  Beam.SetLocation(edBeamLocation->text().toStdString());
  const QString notes = memLoadNotes->toPlainText();
  // With no notes in the box and none in the beam, Notes() is not touched. When the beam had notes
  // and the box is empty, the list is cleared.
  if (!notes.isEmpty() || L.NotesIfAny()) {
    platform::TStringList& n = L.Notes();
    n.Clear();
    if (!notes.isEmpty())
      for (const QString& line : notes.split('\n')) n.Add(line.toStdString());
  }
  Beam.SetPrintLoadDiagram(cbPrintLoadingDiagram->isChecked());
  Beam.SetPrintBMSFDiagram(cbPrintBMdiagram->isChecked());
  L.ZapLoads();
  // The loads shown replace the list: elements kept as a file gave them go.
  L.DropKeptLoadElements();
  // An own-weight row in the grid counts as the tick, so the two cannot disagree when the beam is
  // stored.
  for (int r = 1; r <= Rows; ++r)
    if (Cell(r, lcType) == "O") cbAutoOW->setChecked(true);
  // The beam keeps its loads grouped by kind.
  for (char letter : std::string("OURVP")) {
    // One pass of the grid for each letter: rows P, U, R are stored as U, R, P, and rows of one
    // letter keep their order. The grid itself shows the new order at the next Gather.
    for (int r = 1; r <= Rows; ++r) {
      const QString t = Cell(r, lcType);
      // Rows marked "-" match none of the letters and so are not stored; CheckExpressions has
      // already made sure that they hold nothing typed.
      if (t.isEmpty() || t[0] != QChar(letter)) continue;
      TBeamLoadRec rec;
      rec.TypChr = letter;
      rec.Dur = LoadDurationOfCode(Cell(r, lcDur).toStdString());
      rec.LdName = Cell(r, lcDesc).toStdString();
      rec.Ld1XP = Cell(r, lcW1).toStdString();
      rec.FromXP = Cell(r, lcFrom).toStdString();
      rec.Ld2XP = Cell(r, lcW2).toStdString();
      rec.ThruXP = Cell(r, lcThru).toStdString();
      L.AddLoad(rec);
    }
  }
  // Read after the loop over the rows above, which may have set the tick.
  Beam.SetAutoOW(cbAutoOW->isChecked());
  Beam.SetEdited(true);
  // Cleared once everything has been stored, so an exception on the way leaves the edits pending.
  SetChanged(false);
  PostToMainForm(WM_APP_PRJMGRUPDATE, 2806);
}

namespace {

// Words the refusal of a "#" text typed anywhere but in the W1 of a point load. A point load is
// dealt with first, because its force cell is the right place and the advice differs; the last
// kind, "the own weight", stands for type O.
std::string BroughtForwardRefusal(int Row, const QString& Type, int Col, const std::string& Typed) {
  const std::string where = "Row " + std::to_string(Row) + ": " + Typed + " brings a reaction forward";
  if (Type == "P") return where + ", which only the load's W1 takes: a position is a length in m";
  const std::string kind = Type == "U"   ? "a UDL"
                           : Type == "R" ? "a part UDL"
                           : Type == "V" ? "a varying load"
                                         : "the own weight";
  if (Col == lcFrom || Col == lcThru) return where + ", which a position cannot take: it is a length in m";
  return where + ", which only a point load (P) takes: " + kind +
         " takes a load per metre (kN/m), as a number or an expression";
}

// The cells a load of type T cannot do without, as the grid shades them
// when they are left empty.
bool NeededCell(const QString& T, int Col) {
  const bool rvp = T == "R" || T == "V" || T == "P";
  return Col == lcW1 || (Col == lcFrom && rvp) || (Col == lcW2 && T == "V") ||
         (Col == lcThru && (T == "R" || T == "V"));
}

const char* CellName(int Col) {
  switch (Col) {
    case lcW1:
      return "its load (W1)";
    case lcFrom:
      return "its position (Start/Pos)";
    case lcW2:
      return "its end load (W2)";
    default:
      return "its end position (End)";
  }
}

// Why row Row cannot be stored as typed; empty when it can. A row that is
// not a load but holds something typed would be dropped without a word, and
// a load missing a cell would stand at nought.
std::string RowRefusal(int Row, const QStringList& Cells) {
  const QString& t = Cells[lcType];
  const std::string row = "Row " + std::to_string(Row) + ": ";
  if (!IsLoadType(t)) {
    // The own weight's row is accepted with empty cells; its texts are still evaluated later.
    if (t == "O") return "";
    for (int c = lcDur; c <= lcThru; ++c)
      if (!Cells[c].trimmed().isEmpty())
        return row + "\"" + Cells[c].trimmed().toStdString() +
               "\" is typed in a row with no load type: type U, R, V or P in its T cell, or - to clear the "
               "row";
    return "";
  }
  const QString d = Cells[lcDur].trimmed();
  // A lone Q is a code typed half way. "BF" passes, as it is neither empty nor "Q".
  if (d.isEmpty() || d == "Q")
    return row +
           "the load has no duration: type G, or Q and its category's letter (QA, QB ...), in its D cell";
  for (int c = lcW1; c <= lcThru; ++c)
    if (NeededCell(t, c) && Cells[c].trimmed().isEmpty()) {
      const std::string kind = t == "U"   ? "a UDL"
                               : t == "R" ? "a part UDL"
                               : t == "V" ? "a varying load"
                                          : "a point load";
      return row + kind + " needs " + CellName(c);
    }
  return "";
}

}  // namespace

// Throws with the row's number at the first text that cannot be stored. Cells corrected before
// that keep their correction, while the beam is untouched.
void TBeamLoadsPage::CheckExpressions(float Span) {
  // A text the evaluator cannot read goes to the correction dialog now, while
  // the beam still holds its loads: a cancelled correction stores nothing.
  const std::string spanText = SpanText(Span);
  // All rows are looked over for missing cells first, so the user is not led through corrections
  // only to be refused for a gap in a later row.
  for (int r = 1; r <= Rows; ++r) {
    QStringList cells;
    for (int c = 0; c < LoadColCount; ++c) cells << Cell(r, c);
    if (const std::string why = RowRefusal(r, cells); !why.empty()) throw std::runtime_error(why);
  }
  for (int r = 1; r <= Rows; ++r) {
    const QString t = Cell(r, lcType);
    // The own weight's cells are evaluated as well; rows without a load were found empty in the
    // first pass.
    if (!IsLoadType(t) && t != "O") continue;
    for (int c : {lcW1, lcFrom, lcW2, lcThru}) {
      const std::string typed = Cell(r, c).trimmed().toStdString();
      // A reaction brought forward is a force at a point: the load would
      // refuse it later and stand at nought, so it is refused here, whole.
      if (!typed.empty() && typed[0] == '#' && (t != "P" || c != lcW1))
        throw std::runtime_error(BroughtForwardRefusal(r, t, c, typed));
      if (typed.empty() || typed[0] == '#') continue;
      // "L" is the span, as the loads read it.
      std::string text = typed;
      // With a span of 6, "2L" becomes "2*6" and "L/2" becomes "*6/2"; the next line takes off the
      // leading star and leaves "6/2".
      if (text.find('L') != std::string::npos) text = ReplaceAll("L", "*" + spanText, text);
      if (text[0] == '*') text.erase(0, 1);
      // Kept to tell a corrected text from one left alone. An expression the evaluator leaves
      // alone is not written back, so the cell keeps its "L" and goes on following the span.
      const std::string before = text;
      // A value is read as the load reads it: a point load as a force, every
      // other load along the beam.
      if (c == lcFrom || c == lcThru)
        EvaluateLength(text, TLengthUnit::Metres, 14);
      else
        EvaluateQuantity(text, t == "P" ? TQuantity::Force : TQuantity::LineLoad, 20);
      // The answer concerns the evaluation just made, so it must be asked before the next one.
      if (LastExpressionCancelled())
        throw std::runtime_error("Row " + std::to_string(r) + ": " + typed + " is not a valid value");
      // A corrected text replaces the cell's, with the span's figure in it in place of "L".
      if (text != before) SetCell(r, c, QString::fromStdString(text));
    }
  }
}

// Handles one key in the type or duration cell, in either case of letter. ChooseCode feeds it the
// codes picked from a menu, so keys and menus follow the same rules.
void TBeamLoadsPage::TypeKey(int Row, int Col, QChar Key) {
  const QChar k = Key.toUpper();
  if (Col == lcType) {
    if (k == 'U' || k == 'R' || k == 'V' || k == 'P') {
      SetCell(Row, lcType, k);
      if (k == 'U') {
        // A UDL runs over the whole span: the start is 0 and the end "L", which stays right when
        // the span changes.
        SetCell(Row, lcFrom, "0");
        SetCell(Row, lcThru, "L");
      }
      Grid1->AdvanceTo(Row, lcDur);
    } else {
      // Any other key takes the load type away but leaves the rest of the row, so a slip can be
      // mended by typing the letter again; a typed "-" clears the row as well.
      SetCell(Row, lcType, "-");
      if (k == '-')
        for (int c = lcDur; c <= lcThru; ++c) SetCell(Row, c, "");
    }
  } else if (Col == lcDur) {
    const QString cur = Cell(Row, lcDur);
    // Tested before the plain G, or "QG" could not be typed. From an empty cell the keys q and b
    // give "Q", then "QB", and the cursor moves on to the description.
    if (cur == "Q" && QString(DurKeys).contains(k)) {
      SetCell(Row, lcDur, QString("Q") + k);
      Grid1->AdvanceTo(Row, lcDesc);
    } else if (k == 'G') {
      SetCell(Row, lcDur, "G");
      Grid1->AdvanceTo(Row, lcDesc);
    } else if (k == 'Q') {
      // Waits for the second letter, so the cursor stays; RowRefusal turns down a row left like
      // this.
      SetCell(Row, lcDur, "Q");
    } else {
      SetCell(Row, lcDur, "");
    }
  }
  SetChanged(true);
}

// Gives the next cell in the row worth a stop, or 0 when there is none left. A part UDL after W1
// goes to its start and then its end, passing over W2; a UDL has no stop after W1.
int TBeamLoadsPage::NextTabColumn(int Row, int Col) const {
  const QString t = Cell(Row, lcType);
  // Starting from the number column, or before it, the search begins at the type.
  for (int c = std::max(Col + 1, static_cast<int>(lcType)); c <= lcThru; ++c) {
    bool visit = false;
    if (IsLoadType(t) || t == "O") {
      // The cells this type of load uses, as the shading shows them.
      const bool rvp = t == "R" || t == "V" || t == "P";
      visit = c <= lcW1 || (c == lcFrom && rvp) || (c == lcW2 && t == "V") ||
              (c == lcThru && (t == "R" || t == "V"));
    } else {
      // A row without a load: only what has been typed in it.
      visit = c <= lcDur || !Cell(Row, c).isEmpty();
    }
    if (visit) return c;
  }
  return 0;
}

// Page Up and Page Down step by a metre, the arrows by a tenth. The last case stands for Key_Down,
// as eventFilter passes on just these four keys.
void TBeamLoadsPage::SpanKey(int Key) {
  const double step = Key == Qt::Key_PageUp     ? 1
                      : Key == Qt::Key_PageDown ? -1
                      : Key == Qt::Key_Up       ? 0.1
                                                : -0.1;
  const std::string stepped = SteppedSpan(edSpan->text().toStdString(), step, OneDecimal);
  // The text is no span: it stays in the box as it is, and nothing is marked.
  if (stepped.empty()) return;
  edSpan->setText(Q(stepped));
  spanGiven_ = true;
  SetChanged(true);
}

// Catches what the grid and the span box must not handle themselves. Returning true ends the event
// here; whatever is not taken goes on to the base class and then to the widget.
bool TBeamLoadsPage::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == Grid1 && E->type() == QEvent::Resize) ScheduleResize();
  // The span box is filtered before the constructor makes the grid, hence the test of Grid1 before
  // its viewport is asked for.
  if (Grid1 && Watched == Grid1->viewport()) {
    if (E->type() == QEvent::MouseButtonDblClick) {
      const QModelIndex at = Grid1->indexAt(static_cast<QMouseEvent*>(E)->position().toPoint());
      if (at.isValid() && (at.column() == lcType || at.column() == lcDur)) {
        ChooseCode(at.row() + 1, at.column());
        // Taken here, so the grid does not also handle the double click.
        return true;
      }
    }
    // A row is moved by dragging its number.
    if (E->type() == QEvent::MouseButtonPress || E->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(E);
      const QModelIndex at = Grid1->indexAt(m->position().toPoint());
      if (E->type() == QEvent::MouseButtonPress) {
        // The row a drag began on, from 1, or 0 when the press was not the left button on a row
        // number. The press itself goes on to the grid, so selecting works as usual.
        dragFrom_ = m->button() == Qt::LeftButton && at.isValid() && at.column() == lcNo ? at.row() + 1 : 0;
      } else if (dragFrom_ > 0) {
        if (at.isValid() && at.row() + 1 != dragFrom_) MoveRow(dragFrom_, at.row() + 1);
        // Ended on any release, also outside the rows, so a later release cannot move a row by
        // mistake.
        dragFrom_ = 0;
      }
    }
    return TBeamEditorPage::eventFilter(Watched, E);
  }
  if (E->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(E);
    if (Watched == Grid1 && k->modifiers() == Qt::ControlModifier &&
        (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      const int row = CurrentRow();
      const int to = row + (k->key() == Qt::Key_Up ? -1 : 1);
      if (row >= 1 && to >= 1 && to <= Rows) MoveRow(row, to);
      // The keys are taken even when the row stands at the edge and does not move; otherwise the
      // grid would move the cursor instead.
      return true;
    }
    // Asked before the letter keys below, because a Tab key press can carry a text of its own.
    if (Watched == Grid1 && Grid1->TabStays(k)) return true;
    if (Watched == Grid1 && k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier &&
        (Grid1->currentColumn() == lcType || Grid1->currentColumn() == lcDur)) {
      ChooseCode(Grid1->currentRow() + 1, Grid1->currentColumn());
      return true;
    }
    if (Watched == Grid1) {
      const int c = Grid1->currentColumn();
      // Keys without a printable text, such as the arrows, pass on to the grid and move the
      // cursor.
      if ((c == lcType || c == lcDur) && !k->text().isEmpty() && k->text()[0].isPrint()) {
        TypeKey(Grid1->currentRow() + 1, c, k->text()[0]);
        return true;
      }
    }
    if (Watched == edSpan) {
      const int key = k->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        SpanKey(key);
        return true;
      }
    }
  }
  return TBeamEditorPage::eventFilter(Watched, E);
}

// Appends a load after the last one, G for a dead load or the default imposed duration for a live
// one, and asks for the description's editor to open.
void TBeamLoadsPage::AddLoad(char Letter, bool Live) {
  const int row = FirstFreeRow();
  if (row > Rows) {
    ShowInfoBox("Cannot add any more loads", "The limit is " + std::to_string(Rows) + " loads", "",
                platform::Buttons(platform::mbOK), 0, "", 10);
    return;
  }
  SetCell(row, lcType, QString(QChar(Letter)));
  SetCell(row, lcDur, Live ? Q(GetSettingStr(cfgDefaultLiveLoadDur)) : QString("G"));
  // The row may still hold texts typed without a load type; they must not end up in the new load.
  for (int c = lcDesc; c <= lcThru; ++c) SetCell(row, c, "");
  if (Letter == 'U') {
    SetCell(row, lcFrom, "0");
    SetCell(row, lcThru, "L");
  }
  SetCurrentCell(row, lcDesc);
  SetChanged(true);
  // The signal carries column before row. The row is given outright, so it does not depend on
  // where the cursor is by then.
  emit EditCellLater(lcDesc, row);
}

// Copies the selected load to the row after the last load. The own weight is not copied, as
// IsLoadType does not accept "O".
void TBeamLoadsPage::CopyLoad() {
  const int from = CurrentRow();
  if (from < 1 || !IsLoadType(Cell(from, lcType))) return;
  const int row = FirstFreeRow();
  if (row > Rows) {
    WarningDlg("No room to append extra loads");
    return;
  }
  for (int c = lcType; c <= lcThru; ++c) SetCell(row, c, Cell(from, c));
  // The cursor stays in its column so the same cell of the copy can be changed at once, but never
  // lands on the row number.
  SetCurrentCell(row, Grid1->currentColumn() < lcType ? lcType : Grid1->currentColumn());
  SetChanged(true);
}

void TBeamLoadsPage::RemoveOwnWeightRows() {
  // Goes from the bottom up: removing a row moves the ones below it up, and going down would step
  // over the second of two own-weight rows in a row.
  for (int r = Rows; r >= 1; --r) {
    if (Cell(r, lcType) != "O") continue;
    for (int m = r; m < Rows; ++m)
      for (int c = lcType; c <= lcThru; ++c) SetCell(m, c, Cell(m + 1, c));
    // The last row has nothing below it to take over, so it is emptied.
    SetCell(Rows, lcType, "-");
    for (int c = lcDur; c <= lcThru; ++c) SetCell(Rows, c, "");
  }
  RefreshButtons();
}

// Removes the current row by moving the rows below it up by one and emptying the last.
void TBeamLoadsPage::DeleteLoad() {
  const int row = CurrentRow();
  if (row < 1) return;
  if (Cell(row, lcType) == "O") {
    // setChecked raises no clicked, so RemoveOwnWeightRows does not run here; if it did, the shift
    // below would take out a further row.
    cbAutoOW->setChecked(false);
    ShowFlashMessage("Auto o.w. option cancelled");
  }
  for (int r = row; r < Rows; ++r)
    for (int c = lcType; c <= lcThru; ++c) SetCell(r, c, Cell(r + 1, c));
  SetCell(Rows, lcType, "-");
  for (int c = lcDur; c <= lcThru; ++c) SetCell(Rows, c, "");
  SetChanged(true);
  RefreshButtons();
}

// Lets the user pick a reaction of another member and appends it as a point load. A choice that
// gives no id leaves the grid as it is, and an exception ends in an error box.
void TBeamLoadsPage::BringForward() {
  try {
    int id = 0, react = 0;
    std::string from = "0", desc;
    SelectBFLoad(itemId_, id, react, from, desc);
    if (id <= 0) return;
    const int row = FirstFreeRow();
    if (row > Rows) {
      WarningDlg("No room to append extra loads");
      return;
    }
    SetCell(row, lcType, "P");
    // This code locks the type and duration lists in ChooseCode and gives the cell its own
    // colours.
    SetCell(row, lcDur, "BF");
    SetCell(row, lcDesc, Q(desc));
    // Reaction 2 of item 15 is written "#15R2". CheckExpressions does not evaluate a text
    // beginning with "#", and accepts it in this cell of a point load alone.
    SetCell(row, lcW1, QString("#%1R%2").arg(id).arg(react));
    SetCell(row, lcFrom, Q(from));
    SetCell(row, lcW2, "");
    SetCell(row, lcThru, "");
    SetCurrentCell(row, lcDesc);
    SetChanged(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Beam load edit dialog B/F error: ") + e.what());
  }
}

// Stores the code as a setting, which AddLoad reads again at each live load, and rewrites the hint
// of the add buttons to show it.
void TBeamLoadsPage::SetDefaultLiveDur(const QString& Code) {
  SetSettingStr(cfgDefaultLiveLoadDur, Code.toStdString());
  const TLoadDur d = LoadDurationOfCode(Code.toStdString());
  const QString hint = "Add dead load/Ctrl+click: add live load " + Code + " (" + LoadDurName[d] +
                       ")\r\nRight-click to change default live load duration";
  for (QToolButton* b : addButtons_) b->setToolTip(hint);
}

// Fills the row from a standard load kept in the settings as description|type|duration|value. With
// "Roof|U|QH|0.6" an empty row becomes a UDL from 0 to L, duration QH, W1 0.6. Parts left out read
// as empty.
void TBeamLoadsPage::PickStdLoad(int Row, int Index) {
  const QStringList parts = Q(GetSettingStr(cfgLoadDesc0 + Index)).split('|');
  const QString type = parts.value(1).trimmed().toUpper();
  const QString dur = parts.value(2).trimmed().toUpper();
  const QString value = parts.value(3).trimmed();
  SetCell(Row, lcDesc, parts.value(0).trimmed());
  // A load type already in the row is kept; the standard load supplies one only where there is
  // none.
  if (IsLoadType(type) && !IsLoadType(Cell(Row, lcType))) {
    SetCell(Row, lcType, type);
    if (type == "U") {
      SetCell(Row, lcFrom, "0");
      SetCell(Row, lcThru, "L");
    }
  }
  // The first letter decides: D gives G, L gives QA, and a text starting with G or Q is taken as a
  // code as it stands. Anything else leaves the cell alone.
  if (dur.startsWith('D'))
    SetCell(Row, lcDur, "G");
  else if (dur.startsWith('L'))
    SetCell(Row, lcDur, "QA");
  else if (dur.startsWith('G') || dur.startsWith('Q'))
    SetCell(Row, lcDur, dur);
  if (!value.isEmpty()) SetCell(Row, lcW1, value);
  SetChanged(true);
  // W1 is opened next, as it is the figure the user has to check or fill in.
  emit EditCellLater(lcW1, Row);
}

void TBeamLoadsPage::RefreshColours() {
  // Setting a brush or hint raises itemChanged too; unblocked, the handler would call this method
  // again without end and mark the page as edited.
  const QSignalBlocker block(Grid1);
  const int current = CurrentRow();
  for (int r = 1; r <= Rows; ++r) {
    const QString t = Cell(r, lcType);
    const bool rvp = t == "R" || t == "V" || t == "P";
    const bool hasLoad = !Cell(r, lcW1).isEmpty();
    for (int c = lcType; c <= lcThru; ++c) {
      QTableWidgetItem* it = Grid1->item(r - 1, c);
      const QString text = it->text();
      const bool unused = (c == lcDur && text == "BF") || (c == lcFrom && !rvp) || (c == lcW2 && t != "V") ||
                          (c == lcThru && t != "R" && t != "V");
      bool needed = false;
      // The row being filled in is not shaded for its empty cells, so a new load does not light up
      // while it is typed.
      if (text.isEmpty() && r != current) {
        if (c == lcW1) needed = IsLoadType(t);
        if (c == lcFrom) needed = rvp;
        if (c == lcW2) needed = t == "V";
        if (c == lcThru) needed = t == "R" || t == "V";
        // A W1 without a load type belongs to no load, so all the empty cells of that row are lit.
        if ((t.isEmpty() || t == "-") && hasLoad) needed = true;
      }
      QBrush back;
      QBrush fore;
      // Later colours win: the grey of an unused cell, then the yellow of a question mark or a
      // missing value, then the colours of a load brought forward. A cell that fits none gets an
      // empty brush, which takes off its old colour.
      if (unused) back = r % 2 ? ReadOnlyOdd : ReadOnlyEven;
      if (text.contains('?') || needed) back = QueryColour;
      if (c == lcDur && text == "BF") {
        back = BFBack;
        fore = BFText;
      }
      it->setBackground(back);
      it->setForeground(fore);
      it->setToolTip(CellHint(r, c));
    }
  }
}

void TBeamLoadsPage::RefreshButtons() {
  const QString t = CurrentRow() >= 1 ? Cell(CurrentRow(), lcType) : QString();
  // The own weight can be deleted but not copied, in line with CopyLoad and DeleteLoad.
  sbCopyLoad->setEnabled(IsLoadType(t));
  sbCutLoad->setEnabled(IsLoadType(t) || t == "O");
}

// The units follow the type: W1 is a force in kN for a point load and kN/m for the others. An
// empty text takes the hint away from a cell the type does not use.
QString TBeamLoadsPage::CellHint(int Row, int Col) const {
  const QString t = Cell(Row, lcType);
  const bool p = t == "P", u = t == "U", r = t == "R", v = t == "V";
  switch (Col) {
    case lcType:
      return TypeHint;
    case lcDur:
      return DurHint;
    case lcDesc:
      return "Load desc";
    case lcW1:
      return p ? "Load kN" : r || v ? "Start load kN/m" : u ? "Load kN/m" : QString();
    case lcFrom:
      return p ? "Load position" : r || u || v ? "Load start position" : QString();
    case lcW2:
      return v ? "End load kN/m" : QString();
    case lcThru:
      return u || r || v ? "Load end position" : QString();
    default:
      return QString();
  }
}

// Moves to a cell and opens its editor. A row of 0 or less, or a column of 0, stands for the
// current one.
void TBeamLoadsPage::EditCell(int Col, int Row) {
  const int row = Row > 0 ? Row : CurrentRow();
  const int col = Col != 0 ? Col : Grid1->currentColumn();
  if (row < 1 || row > Rows || col < lcNo || col >= LoadColCount) return;
  Grid1->setFocus();
  Grid1->setCurrentCell(row - 1, col);
  QTableWidgetItem* it = Grid1->item(row - 1, col);
  // The number, type and duration cells are not editable in place; for them the move of the cursor
  // is all that happens.
  if (!it || !(it->flags() & Qt::ItemIsEditable)) return;
  Grid1->editItem(it);
  // A "!" in the text marks the spot to be filled in: it is selected, so that the first key typed
  // replaces it.
  const int bang = it->text().indexOf('!');
  if (bang < 0) return;
  // The open editor is recognised by being visible and holding the cell's text. The search goes
  // down through child widgets, so the line inside the description's combo is found too.
  for (QLineEdit* e : Grid1->viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden() && e->text() == it->text()) {
      e->setSelection(bang, 1);
      break;
    }
}

// Takes a row out and puts it in at another place; the rows between close up and keep their order.
void TBeamLoadsPage::MoveRow(int From, int To) {
  if (From < 1 || From > Rows || To < 1 || To > Rows || From == To) return;
  QStringList moved;
  for (int c = lcType; c <= lcThru; ++c) moved << Cell(From, c);
  const int step = To > From ? 1 : -1;
  // From 2 to 4: row 3 goes to 2, row 4 to 3, and the old row 2, saved above, is put in row 4.
  // Going towards To means that each row is copied before it is overwritten.
  for (int r = From; r != To; r += step)
    for (int c = lcType; c <= lcThru; ++c) SetCell(r, c, Cell(r + step, c));
  for (int c = lcType; c <= lcThru; ++c) SetCell(To, c, moved[c - lcType]);
  // The numbers stay 1 to 50 down the grid whatever moved.
  for (int r = 1; r <= Rows; ++r) SetCell(r, lcNo, QString::number(r));
  // The cursor goes with the moved row, so repeated Ctrl+Up or Ctrl+Down carry the same load on.
  Grid1->setCurrentCell(To - 1, std::max(Grid1->currentColumn(), static_cast<int>(lcType)));
  MarkChanged();
  RefreshColours();
  RefreshButtons();
}

// One click of an arrow button, Dir being 1 or -1, is a tenth of a metre; a span that cannot be
// read is left alone.
void TBeamLoadsPage::StepSpan(int Dir) {
  const std::string stepped = SteppedSpan(edSpan->text().toStdString(), Dir * 0.1, FloatToStrMax3DP);
  if (stepped.empty()) return;
  edSpan->setText(Q(stepped));
  spanGiven_ = true;
  MarkChanged();
}

// Several requests before the event loop runs again end in one resize. Waiting also lets the grid
// finish its own layout, so that the viewport's width is the new one.
void TBeamLoadsPage::ScheduleResize() {
  if (resizePending_) return;
  resizePending_ = true;
  QTimer::singleShot(0, this, [this] {
    resizePending_ = false;
    ResizeGrid();
  });
}

// Measures the header and texts of each column and shares out the width of the viewport.
void TBeamLoadsPage::ResizeGrid() {
  const QFontMetrics fm(Grid1->font());
  const int q = fm.horizontalAdvance('Q');
  const int pad = 8;  // the cell's margins either side of its text
  // The codes typed into the type and duration cells, each shown whole.
  int type = fm.horizontalAdvance(Grid1->horizontalHeaderItem(lcType)->text());
  for (const char* t : {"U", "R", "V", "P", "O", "-"}) type = std::max(type, fm.horizontalAdvance(t));
  int dur =
      std::max(fm.horizontalAdvance(Grid1->horizontalHeaderItem(lcDur)->text()), fm.horizontalAdvance("BF"));
  for (const char* d : LoadDurCode) dur = std::max(dur, fm.horizontalAdvance(d));
  Grid1->setColumnWidth(lcType, std::max(2 * q, type + pad));
  Grid1->setColumnWidth(lcDur, std::max(3 * q, dur + pad));
  const int space = Grid1->viewport()->width() - Grid1->columnWidth(lcNo) - Grid1->columnWidth(lcType) -
                    Grid1->columnWidth(lcDur);
  // A grid not laid out yet has no room to share; a later resize event brings another try.
  if (space <= 0) return;
  double m[LoadColCount] = {};
  double total = 0;
  for (int c = lcDesc; c <= lcThru; ++c) {
    int w = fm.horizontalAdvance(Grid1->horizontalHeaderItem(c)->text()) + pad;
    for (int r = 1; r <= Rows; ++r) w = std::max(w, fm.horizontalAdvance(Cell(r, c)) + pad);
    // Even an empty column stays wide enough to click and type in.
    m[c] = std::max(w, 3 * q);
    total += m[c];
  }
  // Too wide in all: the description is cut to 12 Q first, as it can be long. If that is not
  // enough, the columns shrink in proportion: 600 wanted in 450 makes an 80 wide column 60. With
  // room to spare, the five columns get a fifth of it each, so 400 wanted in 500 adds 20 to each.
  if (total > space) {
    total -= m[lcDesc];
    m[lcDesc] = std::min(m[lcDesc], 12.0 * q);
    total += m[lcDesc];
  }
  // The description takes what the others leave (it stretches).
  for (int c = lcW1; c <= lcThru; ++c)
    Grid1->setColumnWidth(
        c, static_cast<int>(total < space ? m[c] + (space - total) / 5 : m[c] * space / total));
}

// Brings the format and the output in line with a text the note controls have put in the box.
void TBeamLoadsPage::NotesTaken() {
  const platform::TStringList lines = NotesLines(memLoadNotes->toPlainText());
  acoBeamNoteFormat->setCurrentIndex(IsScriptText(&lines) ? 1 : 0);
  if (pcLoadNotes->currentIndex() == 1) ShowNotesOutput();
}

// Hands the notes to the script editor or the text editor and takes the result back. Answers false
// when no editor is set, when the user changed nothing, or after an error, and then the notes stay
// as they are.
bool TBeamLoadsPage::EditNotes() {
  const TBeamEditorNotes& n = BeamEditorNotes();
  const TBeamEditorScripts& s = BeamEditorScripts();
  std::string text = memLoadNotes->toPlainText().toStdString();
  bool edited = false;
  try {
    // Either editor may be unset. A script with no script editor falls through to the text editor.
    if (acoBeamNoteFormat->currentIndex() == 1 && s.EditScript)
      edited = s.EditScript(this, "Item " + std::to_string(itemId_), text, acoBeamType->currentIndex() + 1,
                            itemId_);
    else if (n.EditText)
      edited = n.EditText(this, "Item " + std::to_string(itemId_) + " beam load notes", text);
  } catch (const std::exception& e) {
    ShowErrorBox("Script edit error", std::string("Error: ") + e.what());
    return false;
  }
  if (!edited) return false;
  memLoadNotes->setPlainText(Q(text));
  // The edit is the user's, even when the text came back the same.
  notesTyped_ = true;
  MarkChanged();
  return true;
}

// Fills the Output tab: a script is run and its lines are shown, other notes go through
// MergeNotes.
void TBeamLoadsPage::ShowNotesOutput() {
  const platform::TStringList notes = NotesLines(memLoadNotes->toPlainText());
  platform::TStringList shown;
  if (IsScriptText(&notes)) {
    const TBeamEditorScripts& n = BeamEditorScripts();
    const std::string source = memLoadNotes->toPlainText().toStdString();
    // The typed script is entered by its text, so it still counts as the user's own when Gather
    // has lowered notesTyped_ and the same text comes up again.
    if (notesTyped_) OwnScripts().insert(source);
    std::vector<std::string> out;
    std::string error;
    // Stays false when no script runner is set; the tab then says that the script was not run and
    // does not look empty for no reason.
    bool ran = false;
    if (n.RunScript) ran = n.RunScript(source, itemId_, OwnScripts().count(source) > 0, out, error);
    for (const std::string& l : out) shown.Add(l);
    if (!ran && error.empty()) shown.Add("The script was not run.");
    // Lines the script gave before it failed are shown first, then the error box.
    vpLoadNoteOutput->SetLines(&shown);
    if (!error.empty()) ShowErrorBox("Script error", "LoadEdit NotesChanged error: " + error);
    return;
  }
  // MergeNotes works on a copy, as the list of notes itself is const.
  platform::TStringList copy = notes;
  MergeNotes(&copy, &shown, 0, false);
  vpLoadNoteOutput->SetLines(&shown);
}

// Until the split has been placed the splitter's sizes mean nothing to the user, so the stored
// setting is given back instead.
int TBeamLoadsPage::SplitTop() const {
  if (!splitPlaced_) return GetSettingInt(cfgBeamEditSplit);
  return splLoads->sizes().value(0);
}

void TBeamLoadsPage::SetSplitTop(int Top) {
  const int all = splLoads->sizes().value(0) + splLoads->sizes().value(1);
  // Before the first layout the sizes are 0. splitPlaced_ then stays false, and the next showEvent
  // tries again.
  if (Top <= 0 || all <= 0) return;
  // The lower part gets at least 1; the splitter then raises it to the least height set in the
  // constructor.
  splLoads->setSizes({Top, std::max(1, all - Top)});
  splitPlaced_ = true;
}

void TBeamLoadsPage::showEvent(QShowEvent* E) {
  TBeamEditorPage::showEvent(E);
  // Applied until it has succeeded once, so coming back to this tab does not undo a split the user
  // has dragged.
  if (!splitPlaced_) SetSplitTop(GetSettingInt(cfgBeamEditSplit));
  ScheduleResize();
}
