#pragma once
// The loads page of the beam editor: span, location, kind, print options,
// automatic own weight, load notes and the load table. Every cell keeps the
// text the user typed (numbers or expressions); the load classes evaluate it.

#include <QList>
#include <QString>
#include <string>

#include "beam/ui/beam_editor_page.h"
#include "core/ui/typing_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TKqViewPane;

// Grid columns.
enum TLoadCol { lcNo, lcType, lcDur, lcDesc, lcW1, lcFrom, lcW2, lcThru, LoadColCount };

class TBeamLoadsPage : public TBeamEditorPage {
  Q_OBJECT

public:
  explicit TBeamLoadsPage(QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;

  QString Cell(int Row, int Col) const;  // Row from 1
  void SetCell(int Row, int Col, const QString& Text);
  // The row after the last load row (from 1); 51 when the grid is full.
  int FirstFreeRow() const;
  int CurrentRow() const;
  void SetCurrentCell(int Row, int Col);

  // What the buttons do.
  void AddLoad(char Letter, bool Live);
  void CopyLoad();
  void DeleteLoad();
  // The list of what a type or duration cell takes, chosen from at the cell.
  void ChooseCode(int Row, int Col);
  // Takes the own weight's rows out of the table.
  void RemoveOwnWeightRows();
  void BringForward();
  // The span as typed, made a number of metres (typed above 1000: taken as
  // millimetres); False and a warning when it is not a span.
  bool NormaliseSpan();
  // A standard load description (cfgLoadDesc0 + Index: "name|type|duration|
  // value") picked into a row: its name, and its type, duration and value
  // where it gives them.
  void PickStdLoad(int Row, int Index);
  // The imposed duration ("QA" ...) that Ctrl+click on an add button gives.
  void SetDefaultLiveDur(const QString& Code);
  QList<QToolButton*> AddButtons() const { return addButtons_; }
  // Shades the cells a row's type does not use and marks in gold the cells
  // that still need a value or hold a "?".
  void RefreshColours();
  // The id of the beam edited (for the picker and captions).
  void SetItemId(int Id) { itemId_ = Id; }

  // In-place editing of a cell (column 0 and row <= 0 keep the current one);
  // a "!" in the text (where a standard load's number goes) is selected so
  // that typing replaces it.
  void EditCell(int Col, int Row);
  // Moves load row From to row To (from 1), the rows between closing up.
  void MoveRow(int From, int To);
  // What a cell's hint says, by the type of its row.
  QString CellHint(int Row, int Col) const;
  // The span spinner: 0.1 m up (Dir 1) or down (-1) from the span rounded to 0.1 m.
  void StepSpan(int Dir);
  // Column widths from the widest texts and the space the grid has.
  void ResizeGrid();
  // The load notes as the "Output" tab shows them: a script's output, or
  // the merged text.
  void ShowNotesOutput();
  // The notes' own editor: the script editor for "Pascal script", else the
  // text editor. True when the notes changed.
  bool EditNotes();
  // Tab order: the next cell of Row after Col that its load uses (0 when
  // none is left, and Tab goes to the next row).
  int NextTabColumn(int Row, int Col) const;
  // The height of the part above the splitter (table), and placing it.
  int SplitTop() const;
  void SetSplitTop(int Top);

  QLineEdit* edBeamLocation = nullptr;
  QLineEdit* edSpan = nullptr;
  QComboBox* acoBeamType = nullptr;
  QCheckBox* cbPrintLoadingDiagram = nullptr;
  QCheckBox* cbPrintBMdiagram = nullptr;
  QCheckBox* cbAutoOW = nullptr;
  TTypingGrid* Grid1 = nullptr;
  QToolButton* sbCopyLoad = nullptr;
  QToolButton* sbCutLoad = nullptr;
  QToolButton* btBFLoad = nullptr;
  QPlainTextEdit* memLoadNotes = nullptr;
  QComboBox* acoBeamNoteFormat = nullptr;
  QTabWidget* pcLoadNotes = nullptr;
  TKqViewPane* vpLoadNoteOutput = nullptr;
  QSplitter* splLoads = nullptr;
  QToolButton* udSpanUp = nullptr;
  QToolButton* udSpanDown = nullptr;
  // Which design data a new beam took from the last one of its kind.
  QLabel* lbCarriedOver = nullptr;

signals:
  // The user chose another beam kind (1 to 5).
  void KindChosen(int Kind);
  // Editing is to start in a cell once the key that asked for it is done.
  void EditCellLater(int Col, int Row);

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;
  void showEvent(QShowEvent* E) override;

private:
  void CheckExpressions(float Span);
  void TypeKey(int Row, int Col, QChar Key);
  void SpanKey(int Key);
  void RefreshButtons();
  void MarkChanged();
  void NotesTaken();
  void ScheduleResize();
  bool loading_ = false;
  bool notesTyped_ = false;  // the memo changed by the user since the gather
  bool spanGiven_ = false;   // the span typed or stepped by the user since the gather
  bool splitPlaced_ = false;
  bool resizePending_ = false;
  int dragFrom_ = 0;
  int itemId_ = 0;
  QWidget* head_ = nullptr;
  QWidget* notesBar_ = nullptr;
  QList<QToolButton*> addButtons_;
};
