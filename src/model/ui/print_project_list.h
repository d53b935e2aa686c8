#pragma once
// The print-project list (output window 17): what Print Project will print,
// the per-item choice of sheets, and printing what is marked.

#include <QDialog>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/item_list.h"
#include "model/ui/sheet_printer.h"

class QCheckBox;
class QWidget;
class TBaseItem;
class TMainWin;

// The marked sheets in project order: the summary when it is chosen, then
// each item's sheets (SheetChoices) its PrtPrjOps marks, each once. An item whose sheet cannot be
// made is left out after its error box.
std::vector<TSheetJob> MarkedSheetJobs(const std::string& ProjectName, TSheetMedium Medium);

// True when W is the print-project list window.
bool IsPrintProjectList(QWidget* W);

// The list window is made in Win's workspace while installed.
void InstallPrintProjectList(TMainWin& Win);
void RemovePrintProjectList();

// Which sheets of each item Print Project prints: a check box per sheet the
// item can print, and one for the project summary.
class TPrintChoicesDialog : public QDialog {
  Q_OBJECT
public:
  explicit TPrintChoicesDialog(QWidget* Parent = nullptr);
  // The box of sheet Op of item Id; nullptr when it has none.
  QCheckBox* Choice(int Id, int Op) const;
  QCheckBox* SummaryChoice() const { return summary_; }
  // Stores the choices; true when any changed.
  bool Apply();

private:
  QCheckBox* summary_ = nullptr;
  std::map<std::pair<int, int>, QCheckBox*> boxes_;
  // The options each box stands for.
  std::map<std::pair<int, int>, int> sheets_;
};

// Opens the choices; on OK stores them and shows the list again.
void EditPrintChoices(QWidget* Parent);
