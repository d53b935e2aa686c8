#pragma once
// The section picker: section families on the left, the sections of the
// chosen family on the right in weight, depth or table order, and for a beam
// the number of members side by side. Every editor and the main window's
// steel check reach it through SelectSteelSection.

#include <QDialog>
#include <array>
#include <string>

#include "sections/steel_tables.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TStlCheckDlg : public QDialog {
  Q_OBJECT
public:
  // Count > 0 offers the member buttons x1, x2 and x3 in place of OK; 0 or
  // less offers OK and leaves out the families only beams use.
  TStlCheckDlg(const std::string& InitName, int Count, QWidget* Parent = nullptr);

  // The chosen designation without its marks, and the member count.
  std::string ChosenName() const { return chosen_; }
  int Count() const { return fCount; }
  // The order kept for the next opening in this run (table order at first).
  static TStlOrder& LastOrder();

  QListWidget* lbSecTypes;
  QPushButton* btShow;
  QTreeWidget* lvSections;
  QRadioButton* rbWeight;
  QRadioButton* rbDepth;
  QRadioButton* rbTable;
  QLabel* stAdvance;
  QPushButton* btHelp;
  QPushButton* btApply;
  std::array<QPushButton*, 3> btx{};
  QPushButton* btClose;

  bool SpliceableOnly = false;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Result) override;

private:
  void FillFamilies();
  void FillSections(std::string Select);
  void FamilyClicked(int Row);
  void SectionClicked();
  void OrderClicked(TStlOrder Order);
  void ShowAllClicked();
  void Finish(int Members);
  std::string CurrentCaption() const;
  TStlOrder CheckedOrder() const;

  int fCount = 0;
  bool fShow3Buttons = false;
  char chCurSel = 0;
  std::string LBSecList;
  std::array<std::string, 26> Sel;
  TStlOrder ListOrder = soTable;
  std::string InitSecName;
  std::string chosen_;
  bool filling_ = false;
};

// Runs the picker modally; 1 for a choice (Name and Count then hold it),
// otherwise both are left as they were.
int SelectSteelSection(std::string& Name, int& Count);
