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
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <cmath>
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
#include "model/item_kinds.h"
#include "model/ui/bf_load_picker.h"

namespace {

constexpr int Rows = MaxBeamLoads;

QString Q(const std::string& S) { return QString::fromStdString(S); }

bool IsLoadType(const QString& T) { return T == "U" || T == "R" || T == "V" || T == "P"; }

const char* const DurKeys = "ABCDEFGHSTW";

const char* const DurMenu[] = {"QA: Residential",  "QB: Office",         "QC: Assembly",      "QD: Retail",
                               "QE: Storage",      "QF: Traffic <=30kN", "QG: Traffic >30kN", "QH: Roofs",
                               "QS: Snow <=1000m", "QT: Snow >1000m",    "QW: Wind"};

const QColor QueryColour(255, 215, 0);
const QColor BFBack(255, 255, 224);
const QColor BFText(75, 0, 130);
const QColor ReadOnlyOdd(222, 222, 222);
const QColor ReadOnlyEven(210, 210, 210);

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
  bool fromList_ = false;
};

// The description column edits through a list of the standard loads.
class TDescDelegate : public TComboTextDelegate {
public:
  TDescDelegate(TBeamLoadsPage* Page) : TComboTextDelegate(Page), page_(Page) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override {
    if (Index.column() != lcDesc) return QStyledItemDelegate::createEditor(Parent, Option, Index);
    auto* c = new TStdLoadCombo(Parent);
    c->setMaxVisibleItems(15);
    c->lineEdit()->setMaxLength(24);
    for (int n = 0; n <= 39; ++n) {
      const std::string name = StdLoadName(n);
      if (!name.empty()) c->addItem(Q(name), n);
    }
    const int row = Index.row() + 1;
    TBeamLoadsPage* page = page_;
    QObject::connect(c, &QComboBox::activated, c, [page, c, row](int i) {
      if (c->FromList()) page->PickStdLoad(row, c->itemData(i).toInt());
    });
    return c;
  }

private:
  TBeamLoadsPage* page_;
};

}  // namespace

TBeamLoadsPage::TBeamLoadsPage(QWidget* Parent) : TBeamEditorPage(Parent) {
  setObjectName("TabSheetLoads");
  auto* lay = new QVBoxLayout(this);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel("Beam:"), 0, 0);
  edBeamLocation = new QLineEdit(this);
  edBeamLocation->setObjectName("edBeamLocation");
  head->addWidget(edBeamLocation, 0, 1, 1, 3);
  head->addWidget(new QLabel("Span:"), 1, 0);
  edSpan = new QLineEdit(this);
  edSpan->setObjectName("edSpan");
  edSpan->setMaxLength(6);
  edSpan->setFixedWidth(70);
  edSpan->setToolTip("Span in metres");
  edSpan->installEventFilter(this);
  head->addWidget(edSpan, 1, 1);
  auto* typeLabel = new QLabel("Beam &type:", this);
  head->addWidget(typeLabel, 1, 2, Qt::AlignRight);
  acoBeamType = new QComboBox(this);
  typeLabel->setBuddy(acoBeamType);
  acoBeamType->setObjectName("acoBeamType");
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
  lay->addLayout(head);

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
    connect(b, &QToolButton::customContextMenuRequested, this, [this, b](const QPoint& At) {
      QMenu menu(this);
      for (const char* d : DurMenu) menu.addAction(d);
      if (QAction* a = menu.exec(b->mapToGlobal(At)))
        SetDefaultLiveDur(a->text().section(':', 0, 0).remove('&'));
    });
    addButtons_ << b;
    buttons->addWidget(b);
  }
  SetDefaultLiveDur(Q(GetSettingStr(cfgDefaultLiveLoadDur)));
  buttons->addSpacing(12);
  btBFLoad = new QToolButton(this);
  btBFLoad->setObjectName("btBFLoad");
  btBFLoad->setText("B/F");
  btBFLoad->setToolTip("Brings forward load from another member as a point load");
  buttons->addWidget(btBFLoad);
  buttons->addStretch();
  lay->addLayout(buttons);

  Grid1 = new QTableWidget(Rows, LoadColCount, this);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalHeaderLabels({"#", "T", "D", "Desc", "W1", "Start/Pos", "W2", "End"});
  Grid1->verticalHeader()->hide();
  Grid1->setToolTip("Press F2 or double click a cell to edit contents");
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  Grid1->installEventFilter(this);
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < LoadColCount; ++c) {
      auto* it = new QTableWidgetItem;
      if (c == lcNo) {
        it->setText(QString::number(r + 1));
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
  const int q = Grid1->fontMetrics().horizontalAdvance('Q');
  Grid1->setColumnWidth(lcNo, 3 * q);
  Grid1->setColumnWidth(lcType, 2 * q);
  Grid1->setColumnWidth(lcDur, 3 * q);
  for (int c = lcW1; c <= lcThru; ++c) Grid1->setColumnWidth(c, 7 * q);
  lay->addWidget(Grid1, 1);

  auto* notesHead = new QHBoxLayout;
  notesHead->addWidget(new QLabel("Notes"));
  notesHead->addStretch();
  notesHead->addWidget(new QLabel("Format:"));
  acoBeamNoteFormat = new QComboBox(this);
  acoBeamNoteFormat->addItems({"Text", "Pascal script"});
  notesHead->addWidget(acoBeamNoteFormat);
  lay->addLayout(notesHead);
  memLoadNotes = new QPlainTextEdit(this);
  memLoadNotes->setObjectName("memLoadNotes");
  memLoadNotes->setToolTip("Click here to enter notes or select script");
  memLoadNotes->setMaximumHeight(90);
  lay->addWidget(memLoadNotes);
  lay->addLayout(MakeNoteControls(this, memLoadNotes, 3,
                                  [this] { return "Item " + std::to_string(itemId_) + " beam load notes"; }));

  Grid1->setItemDelegate(new TDescDelegate(this));
  connect(Grid1, &QTableWidget::itemChanged, this, [this] {
    MarkChanged();
    RefreshColours();
  });
  connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { RefreshButtons(); });
  connect(edBeamLocation, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  connect(edSpan, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  connect(edSpan, &QLineEdit::editingFinished, this, [this] {
    if (!loading_ && edSpan->isModified()) NormaliseSpan();
  });
  for (QCheckBox* b : {cbPrintLoadingDiagram, cbPrintBMdiagram, cbAutoOW})
    connect(b, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(memLoadNotes, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(); });
  connect(acoBeamNoteFormat, &QComboBox::activated, this, [this] { MarkChanged(); });
  connect(acoBeamType, &QComboBox::activated, this, [this](int i) { emit KindChosen(i + 1); });
  connect(sbCopyLoad, &QToolButton::clicked, this, &TBeamLoadsPage::CopyLoad);
  connect(sbCutLoad, &QToolButton::clicked, this, &TBeamLoadsPage::DeleteLoad);
  connect(btBFLoad, &QToolButton::clicked, this, &TBeamLoadsPage::BringForward);
  RefreshButtons();
}

void TBeamLoadsPage::MarkChanged() {
  if (!loading_) SetChanged(true);
}

QString TBeamLoadsPage::Cell(int Row, int Col) const {
  QTableWidgetItem* it = Grid1->item(Row - 1, Col);
  return it ? it->text() : QString();
}

void TBeamLoadsPage::SetCell(int Row, int Col, const QString& Text) {
  if (QTableWidgetItem* it = Grid1->item(Row - 1, Col)) it->setText(Text);
}

int TBeamLoadsPage::CurrentRow() const { return Grid1->currentRow() + 1; }

void TBeamLoadsPage::SetCurrentCell(int Row, int Col) {
  Grid1->setFocus();
  Grid1->setCurrentCell(Row - 1, Col);
}

int TBeamLoadsPage::FirstFreeRow() const {
  // An own-weight row counts as a load: a new load must not overwrite it.
  int last = 0;
  for (int r = 1; r <= Rows; ++r)
    if (IsLoadType(Cell(r, lcType)) || Cell(r, lcType) == "O") last = r;
  return last + 1;
}

void TBeamLoadsPage::Gather(TBeam& Beam) {
  loading_ = true;
  try {
    acoBeamType->setCurrentIndex(std::clamp(static_cast<int>(Beam.What()) - 1, 0, 4));
    TBeamLoadList& L = Beam.Loads();
    edSpan->setText(Q(FloatToStrMax3DP(L.Span())));
    edBeamLocation->setText(Q(Beam.GetLocation()));
    QStringList notes;
    if (const platform::TStringList* n = L.NotesIfAny())
      for (int i = 0; i < n->Count(); ++i) notes << Q((*n)[i]);
    memLoadNotes->setPlainText(notes.join('\n'));
    acoBeamNoteFormat->setCurrentIndex(IsScriptText(L.NotesIfAny()) ? 1 : 0);
    cbPrintLoadingDiagram->setChecked(Beam.GetPrintLoadDiagram());
    cbPrintBMdiagram->setChecked(Beam.GetPrintBMSFDiagram());
    cbAutoOW->setChecked(Beam.GetAutoOW());
    for (int r = 1; r <= Rows; ++r) {
      if (r <= L.Count()) {
        const TBeamLoadRec& d = L.Load(r - 1)->Data();
        SetCell(r, lcType, d.LdName == "o.w." ? QString("O") : QString(QChar(d.TypChr)));
        SetCell(r, lcDur, LoadDurCode[d.Dur]);
        SetCell(r, lcDesc, Q(d.LdName));
        SetCell(r, lcW1, Q(d.Ld1XP));
        SetCell(r, lcFrom, Q(d.FromXP));
        SetCell(r, lcW2, Q(d.Ld2XP));
        SetCell(r, lcThru, Q(d.ThruXP));
      } else {
        SetCell(r, lcType, "-");
        for (int c = lcDur; c <= lcThru; ++c) SetCell(r, c, "");
      }
    }
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  RefreshButtons();
  RefreshColours();
  SetChanged(false);
}

bool TBeamLoadsPage::NormaliseSpan() {
  std::string s = edSpan->text().toStdString();
  const double v = StrToFloatLoose(s);
  // Nobody designs a beam over a kilometre long: a span like 6000 is mm.
  if (std::isfinite(v) && v > 1000) s = FloatToStrDP(3, false, v / 1000);
  if (!CheckNumStr(s, -1, 0, FLT_MAX)) {
    WarningDlg("Invalid span entered");
    edSpan->setFocus();
    return false;
  }
  edSpan->setText(Q(s));
  edSpan->setModified(false);
  return true;
}

void TBeamLoadsPage::Scatter(TBeam& Beam) {
  if (!NormaliseSpan()) throw std::runtime_error("Invalid span entered");
  const float span = static_cast<float>(StrToFloatLoose(edSpan->text().toStdString()));
  CheckExpressions(span);
  TBeamLoadList& L = Beam.Loads();
  L.SetSpan(span);
  Beam.SetLocation(edBeamLocation->text().toStdString());
  const QString notes = memLoadNotes->toPlainText();
  if (!notes.isEmpty() || L.NotesIfAny()) {
    platform::TStringList& n = L.Notes();
    n.Clear();
    if (!notes.isEmpty())
      for (const QString& line : notes.split('\n')) n.Add(line.toStdString());
  }
  Beam.SetPrintLoadDiagram(cbPrintLoadingDiagram->isChecked());
  Beam.SetPrintBMSFDiagram(cbPrintBMdiagram->isChecked());
  L.ZapLoads();
  for (int r = 1; r <= Rows; ++r)
    if (Cell(r, lcType) == "O") cbAutoOW->setChecked(true);
  // The beam keeps its loads grouped by kind.
  for (char letter : std::string("OURVP")) {
    for (int r = 1; r <= Rows; ++r) {
      const QString t = Cell(r, lcType);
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
  Beam.SetAutoOW(cbAutoOW->isChecked());
  Beam.SetEdited(true);
  SetChanged(false);
  PostToMainForm(WM_APP_PRJMGRUPDATE, 2806);
}

void TBeamLoadsPage::CheckExpressions(float Span) {
  // A text the evaluator cannot read goes to the correction dialog now, while
  // the beam still holds its loads: a cancelled correction stores nothing.
  const std::string spanText = SpanText(Span);
  for (int r = 1; r <= Rows; ++r) {
    const QString t = Cell(r, lcType);
    if (!IsLoadType(t) && t != "O") continue;
    for (int c : {lcW1, lcFrom, lcW2, lcThru}) {
      const std::string typed = Cell(r, c).trimmed().toStdString();
      if (typed.empty() || typed[0] == '#') continue;
      // "L" is the span, as the loads read it.
      std::string text = typed;
      if (text.find('L') != std::string::npos) text = ReplaceAll("L", "*" + spanText, text);
      if (text[0] == '*') text.erase(0, 1);
      const std::string before = text;
      EvaluateExpression(text, c == lcFrom || c == lcThru ? 14 : 20);
      if (LastExpressionCancelled())
        throw std::runtime_error("Row " + std::to_string(r) + ": " + typed + " is not a valid value");
      if (text != before) SetCell(r, c, QString::fromStdString(text));
    }
  }
}

void TBeamLoadsPage::TypeKey(int Row, int Col, QChar Key) {
  const QChar k = Key.toUpper();
  if (Col == lcType) {
    if (k == 'U' || k == 'R' || k == 'V' || k == 'P') {
      SetCell(Row, lcType, k);
      if (k == 'U') {
        SetCell(Row, lcFrom, "0");
        SetCell(Row, lcThru, "L");
      }
      Grid1->setCurrentCell(Row - 1, lcDur);
    } else {
      SetCell(Row, lcType, "-");
      if (k == '-')
        for (int c = lcDur; c <= lcThru; ++c) SetCell(Row, c, "");
    }
  } else if (Col == lcDur) {
    const QString cur = Cell(Row, lcDur);
    if (cur == "Q" && QString(DurKeys).contains(k)) {
      SetCell(Row, lcDur, QString("Q") + k);
      Grid1->setCurrentCell(Row - 1, lcDesc);
    } else if (k == 'G') {
      SetCell(Row, lcDur, "G");
      Grid1->setCurrentCell(Row - 1, lcDesc);
    } else if (k == 'Q') {
      SetCell(Row, lcDur, "Q");
    } else {
      SetCell(Row, lcDur, "");
    }
  }
  SetChanged(true);
}

void TBeamLoadsPage::SpanKey(int Key) {
  double v = std::round(StrToFloatLoose(edSpan->text().toStdString()) * 10) / 10;
  if (Key == Qt::Key_PageUp) v += 1;
  if (Key == Qt::Key_PageDown) v -= 1;
  if (Key == Qt::Key_Up) v += 0.1;
  if (Key == Qt::Key_Down) v -= 0.1;
  edSpan->setText(Q(FloatToStrDP(1, false, std::max(0.0, v))));
  SetChanged(true);
}

bool TBeamLoadsPage::eventFilter(QObject* Watched, QEvent* E) {
  if (E->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(E);
    if (Watched == Grid1) {
      const int c = Grid1->currentColumn();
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

void TBeamLoadsPage::AddLoad(char Letter, bool Live) {
  const int row = FirstFreeRow();
  if (row > Rows) {
    ShowInfoBox("Cannot add any more loads", "The limit is " + std::to_string(Rows) + " loads", "",
                platform::Buttons(platform::mbOK), 0, "", 10);
    return;
  }
  SetCell(row, lcType, QString(QChar(Letter)));
  SetCell(row, lcDur, Live ? Q(GetSettingStr(cfgDefaultLiveLoadDur)) : QString("G"));
  for (int c = lcDesc; c <= lcThru; ++c) SetCell(row, c, "");
  if (Letter == 'U') {
    SetCell(row, lcFrom, "0");
    SetCell(row, lcThru, "L");
  }
  SetCurrentCell(row, lcDesc);
  SetChanged(true);
}

void TBeamLoadsPage::CopyLoad() {
  const int from = CurrentRow();
  if (from < 1 || !IsLoadType(Cell(from, lcType))) return;
  const int row = FirstFreeRow();
  if (row > Rows) {
    WarningDlg("No room to append extra loads");
    return;
  }
  for (int c = lcType; c <= lcThru; ++c) SetCell(row, c, Cell(from, c));
  SetCurrentCell(row, Grid1->currentColumn() < lcType ? lcType : Grid1->currentColumn());
  SetChanged(true);
}

void TBeamLoadsPage::DeleteLoad() {
  const int row = CurrentRow();
  if (row < 1) return;
  if (Cell(row, lcType) == "O") {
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
    SetCell(row, lcDur, "BF");
    SetCell(row, lcDesc, Q(desc));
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

void TBeamLoadsPage::SetDefaultLiveDur(const QString& Code) {
  SetSettingStr(cfgDefaultLiveLoadDur, Code.toStdString());
  const TLoadDur d = LoadDurationOfCode(Code.toStdString());
  const QString hint = "Add dead load/Ctrl+click: add live load " + Code + " (" + LoadDurName[d] +
                       ")\r\nRight-click to change default live load duration";
  for (QToolButton* b : addButtons_) b->setToolTip(hint);
}

void TBeamLoadsPage::PickStdLoad(int Row, int Index) {
  const QStringList parts = Q(GetSettingStr(cfgLoadDesc0 + Index)).split('|');
  const QString type = parts.value(1).trimmed().toUpper();
  const QString dur = parts.value(2).trimmed().toUpper();
  const QString value = parts.value(3).trimmed();
  SetCell(Row, lcDesc, parts.value(0).trimmed());
  if (IsLoadType(type) && !IsLoadType(Cell(Row, lcType))) {
    SetCell(Row, lcType, type);
    if (type == "U") {
      SetCell(Row, lcFrom, "0");
      SetCell(Row, lcThru, "L");
    }
  }
  if (dur.startsWith('D'))
    SetCell(Row, lcDur, "G");
  else if (dur.startsWith('L'))
    SetCell(Row, lcDur, "QA");
  else if (dur.startsWith('G') || dur.startsWith('Q'))
    SetCell(Row, lcDur, dur);
  if (!value.isEmpty()) SetCell(Row, lcW1, value);
  SetChanged(true);
}

void TBeamLoadsPage::RefreshColours() {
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
      if (text.isEmpty() && r != current) {
        if (c == lcW1) needed = IsLoadType(t);
        if (c == lcFrom) needed = rvp;
        if (c == lcW2) needed = t == "V";
        if (c == lcThru) needed = t == "R" || t == "V";
        if ((t.isEmpty() || t == "-") && hasLoad) needed = true;
      }
      QBrush back;
      QBrush fore;
      if (unused) back = r % 2 ? ReadOnlyOdd : ReadOnlyEven;
      if (text.contains('?') || needed) back = QueryColour;
      if (c == lcDur && text == "BF") {
        back = BFBack;
        fore = BFText;
      }
      it->setBackground(back);
      it->setForeground(fore);
    }
  }
}

void TBeamLoadsPage::RefreshButtons() {
  const QString t = CurrentRow() >= 1 ? Cell(CurrentRow(), lcType) : QString();
  sbCopyLoad->setEnabled(IsLoadType(t));
  sbCutLoad->setEnabled(IsLoadType(t) || t == "O");
}
