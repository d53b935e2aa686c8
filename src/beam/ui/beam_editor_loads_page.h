#pragma once
// The loads page of the beam editor: span, location, kind, print options,
// automatic own weight, load notes and the load table. Every cell keeps the
// text the user typed (numbers or expressions); the load classes evaluate it.

#include <QList>
#include <QString>
#include <string>

#include "beam/ui/beam_editor_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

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

  QLineEdit* edBeamLocation = nullptr;
  QLineEdit* edSpan = nullptr;
  QComboBox* acoBeamType = nullptr;
  QCheckBox* cbPrintLoadingDiagram = nullptr;
  QCheckBox* cbPrintBMdiagram = nullptr;
  QCheckBox* cbAutoOW = nullptr;
  QTableWidget* Grid1 = nullptr;
  QToolButton* sbCopyLoad = nullptr;
  QToolButton* sbCutLoad = nullptr;
  QToolButton* btBFLoad = nullptr;
  QPlainTextEdit* memLoadNotes = nullptr;
  QComboBox* acoBeamNoteFormat = nullptr;

signals:
  // The user chose another beam kind (1 to 5).
  void KindChosen(int Kind);

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  void CheckExpressions(float Span);
  void TypeKey(int Row, int Col, QChar Key);
  void SpanKey(int Key);
  void RefreshButtons();
  void MarkChanged();
  bool loading_ = false;
  int itemId_ = 0;
  QList<QToolButton*> addButtons_;
};
