#pragma once
// What the splice editors and the beam editor's splices page share: the
// bolt diameter lists, the notes memo and the record's plate and bolt boxes.

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/string_list.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TGivenSizes;
class TSpliceDrawingView;
struct TFPSpliceDims;

// A length in whole millimetres: the number alone, or a length typed with its
// unit ("0.3 m", "30cm"). A text no unit of length reads, or that is not a
// whole millimetre within the box's range, is not taken: the box keeps its
// value.
class TMillimetreSpinBox : public QSpinBox {
public:
  // The value changes when the text is finished, never at a prefix of it
  // ("2" of "25 cm").
  explicit TMillimetreSpinBox(QWidget* Parent) : QSpinBox(Parent) { setKeyboardTracking(false); }

protected:
  QValidator::State validate(QString& Input, int& Pos) const override;
  int valueFromText(const QString& Text) const override;
};

// A position along a beam in metres, read the same way ("2700mm").
class TMetreSpinBox : public QDoubleSpinBox {
public:
  explicit TMetreSpinBox(QWidget* Parent) : QDoubleSpinBox(Parent) { setKeyboardTracking(false); }

protected:
  QValidator::State validate(QString& Input, int& Pos) const override;
  double valueFromText(const QString& Text) const override;
};

// "10", "12", "16", "20", "24".
const QStringList& SpliceBoltDiams();
// Selects Diam; Otherwise when the list does not hold it (empty: none).
void SelectBoltDiam(QComboBox* Box, int Diam, const QString& Otherwise);
// One row of the plate and bolt grid: each control after its label.
void SpliceGridRow(QGridLayout* Grid, int Row, std::initializer_list<std::pair<const char*, QWidget*>> Cells);
// The end plate's first two pairs are placed by their distances from the top
// of the plate; the pitch spaces only the pairs below the second, so it is
// open only while there are more than two.
inline constexpr const char* EPPitchLabel = "Pitch below second pair:";
void TiePitchToPairs(QSpinBox* Pairs, QWidget* Pitch);
// The drawing tab (a label above the drawing) and the notes tab (the memo
// under its note controls) of a splice.
struct TSpliceDwgNotesTabs {
  QTabWidget* Tabs;
  QLabel* UpdateDwg;
  TSpliceDrawingView* Drawing;
  QPlainTextEdit* Notes;
};
// NotesWhat names the notes for the note controls; Changed, when given, hears
// each change of the memo before the note controls do.
TSpliceDwgNotesTabs MakeSpliceDwgNotesTabs(QWidget* Parent, std::function<std::string()> NotesWhat,
                                           std::function<void()> Changed = {});
QString NotesText(const platform::TStringList& Lines);
void SetNotes(platform::TStringList& Lines, const QString& Text);

// The fifteen plate and bolt boxes of a flange plate splice, as the editor
// and the page both lay them out.
struct TFPSpliceBoxes {
  QSpinBox *Len, *Wid, *Thk, *BoltPairs, *Bolt1out, *BoltHPitch, *BoltLPitch, *WPWid, *WPHt, *WPThk,
      *WPBoltPairs, *WPHPitch, *WPVPitch;
  QComboBox *BoltDiam, *WPBoltDiam;
  TFPSpliceDims Read() const;
  // A diameter not in the lists shows "16".
  void Show(const TFPSpliceDims& Dims);
  // The six rows of labelled boxes; DiamFirst puts each bolt diameter before
  // its bolt count.
  void LayOut(QGridLayout* Grid, bool DiamFirst) const;
  // An edit of a box by the user gives the size the file names it by.
  void WatchKept(TGivenSizes& Given) const;
};

// The same of an end plate splice's boxes.
struct TEPSpliceBoxes {
  QSpinBox *Ht, *Wid, *Thk, *BoltPairs, *BoltHPitch, *BoltVPitch, *Bolt1Down, *Bolt2Down;
  QComboBox* BoltDiam;
  void WatchKept(TGivenSizes& Given) const;
};
