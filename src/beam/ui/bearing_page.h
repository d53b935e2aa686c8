#pragma once
// The beam editor's bearing pages (steel and timber): the two bearings R1 and
// R2 of the design, each with its type, masonry strength (and calculator),
// sizes, additional load and notes.

#include <array>

#include "beam/bearings.h"
#include "beam/ui/beam_editor_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TGivenSizes;
class TKqArrow;

class TBearingPage : public TBeamEditorPage {
  Q_OBJECT
public:
  TBearingPage(bool Timber, QWidget* Parent = nullptr);

  void Gather(TBeam& Beam) override;
  void Scatter(TBeam& Beam) override;
  // True, once the user has been told why, when a size cannot be applied: a
  // padstone longer than any.
  bool InputRefused();
  bool IsTimber() const { return timber_; }

  // The controls of one bearing.
  struct TBearingControls {
    QButtonGroup* Type = nullptr;
    std::array<QRadioButton*, 4> TypeButtons{};  // "Omit", "User defined", "Padstone", "Bearing plate"
    QDoubleSpinBox* Masonry = nullptr;
    QToolButton* MasonryWizard = nullptr;
    QSpinBox *Wid = nullptr, *Len = nullptr, *Thk = nullptr;
    QLabel* ThkLabel = nullptr;
    QCheckBox* Unreinf = nullptr;
    QCheckBox* Add = nullptr;
    QLineEdit *AddDesc = nullptr, *AddDead = nullptr, *AddLive = nullptr;
    QPlainTextEdit* Details = nullptr;
    QLabel *MinLen = nullptr, *MinThk = nullptr;
    QPushButton* Recalc = nullptr;
    QToolButton* BF = nullptr;  // "B/F load"
    // The library's notes and the large editor for the details.
    QComboBox* Notes = nullptr;
    QToolButton *NoteUse = nullptr, *NoteAdd = nullptr, *NoteEditor = nullptr;
    // The sketch of the bearing and the arrow dimensioning its height.
    QWidget* Sketch = nullptr;
    TKqArrow* Arrow = nullptr;
  };
  std::array<TBearingControls, 3> Bear{};  // 1 and 2
  QLabel* ReactStr = nullptr;
  QLabel* SecName = nullptr;
  QToolButton* CopyToR2 = nullptr;
  // Shown in place of the bearings when the design has none to edit.
  QLabel* NotAvailable = nullptr;
  // The editor's working copies of the two masonry records.
  std::array<TMasonryDataRec, 3> Masonry{};

  // The masonry calculator of bearing n, as its "..." button opens it.
  void GetMasonry(int n);
  // "Copy values to R2".
  void CopyR1ToR2();
  // The details of bearing n in the large text editor.
  void EditDetails(int n);
  // "B/F load": the reaction of an earlier item as the additional load.
  void BringForward(int n);
  // "Recalc": Apply when the page is in the editor, so that the check raises
  // the sizes entered that are too small; the user is told what changed.
  void Recalc(int n);
  // Text of a value shown by magnitude (reactions, minimum thickness).
  static QString ByMagnitude(double X, double Magnitude);

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;

private:
  void UpdateNoteButtons(int n);
  void UpdateSketch(int n);
  std::string EditorCaption(int n) const;
  TBearings* BearingsOf(TBeam& Beam) const;
  void TypeChanged(int n);
  void AddChanged(int n);
  void MarkMasonry(int n, bool Calculated);
  bool timber_;
  bool loading_ = false;
  int itemId_ = 0;
  std::array<double, 3> masonryOnEntry_{};
  std::array<QWidget*, 3> boxes_{};
  // Of each bearing, the sizes kept from the file whose fields the user has
  // edited.
  std::array<TGivenSizes*, 3> given_{};
  // Every size of bearing n given at once (copied from R1, its masonry
  // calculated).
  void GiveMasonry(int n);
};

void RegisterBearingPages();
