#pragma once
// TBFBeamDialog ("SELECT LOAD TO BRING FORWARD"): picks an earlier item whose
// reaction another item takes as a load: a beam it carries, or a beam,
// stanchion or post resting on it.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class TBFBeamDialog : public QDialog {
  Q_OBJECT

public:
  TBFBeamDialog(int StopAt, QWidget* Parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QRadioButton* rbR1 = nullptr;
  QRadioButton* rbR2 = nullptr;
  QLabel* lbFrom = nullptr;
  QLineEdit* aeFrom = nullptr;
  QToolButton* btUp = nullptr;
  QToolButton* btDown = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btCancel = nullptr;

  int StopAt() const { return stopAt_; }
  // The position edit is hidden when the caller needs no position.
  void SetWantsPosition(bool Value);
  // Fills the list through the main window, selects the first line and
  // widens the list for the longest.
  void FillList();

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override;
  void showEvent(QShowEvent* E) override;

private:
  void LineChosen();
  void Step(double By, int Decimals);
  int stopAt_;
  bool filled_ = false;
};

// The short description of a load brought forward from a project-manager
// line: "Beam:" lines get ": R" and the reaction; "Column:" and "post/stud:"
// lines are cut to fit; any other line gives an empty text.
std::string BFLoadDescription(const std::string& Line, int ReactNo);

// Runs the picker for item StopAt. FromPos "N/A" on entry: no position asked.
// ItemId and ReactNo are 0 when nothing was chosen; then Desc and FromPos are
// left as they were.
void SelectBFLoad(int StopAt, int& ItemId, int& ReactNo, std::string& FromPos, std::string& Desc);
