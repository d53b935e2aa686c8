#pragma once
// The project details dialog: the project's fields, dates, options and notes,
// and for a project without a file the folder and name it will be saved as.

#include <QDialog>
#include <string>

#include "model/item_kinds.h"
#include "platform/string_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TPRJDetailsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPRJDetailsDlg(QWidget* Parent = nullptr);
  // Fills the controls; FileName empty means a new project.
  void Gather(const TPRJInfo& Info, const platform::TStringList& Notes, const std::string& FileName);
  // Copies the controls back (OK).
  void Scatter(TPRJInfo& Info, platform::TStringList& Notes, std::string& FileName);

  QLineEdit* edField[4];
  QToolButton* edFieldButton[4];
  QLabel* lbField[4];
  QLineEdit* edStarted;
  QRadioButton* rgEquation[2];
  QRadioButton* rgAdvance[3];
  QCheckBox* cbPrintLoadDiagram;
  QCheckBox* cbPrintBMSFDiagram;
  QCheckBox* cbAutoOW;
  QCheckBox* cbSummaryNotes;
  QCheckBox* cbPPincSummary;
  QCheckBox* cbMakeQAFile;
  QPlainTextEdit* memNotes;
  QLineEdit* adeFolder;
  QLineEdit* aeFileName;
  QLabel* stFileName;
  QPushButton* btHelp;
  QPushButton* btOK;
  QPushButton* btCancel;
  bool IsNew = false;

protected:
  void done(int Result) override;

private:
  // Sized to show every row; placing it on a low screen makes it lower.
  void SizeToRows();
};

// Runs the dialog on the record, the notes and the file name; writes them back on OK.
void ShowProjectDetails(TPRJInfo& Info, platform::TStringList& Notes, std::string& FileName);
