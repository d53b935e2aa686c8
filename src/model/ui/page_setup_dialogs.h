#pragma once
// The page margins of printed and PDF sheets, and the merging of PDF files
// into one.

#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>

#include "model/page_margins.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// An A4 sheet with its margins, as a small picture.
class TMarginsPicture : public QWidget {
  Q_OBJECT
public:
  explicit TMarginsPicture(QWidget* Parent = nullptr);
  void SetMargins(const TPageMargins& M);
  QSize sizeHint() const override { return {150, 212}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  TPageMargins margins_;
};

class TPageMarginsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPageMarginsDlg(QWidget* Parent = nullptr);
  TPageMargins Margins() const;
  void SetMargins(const TPageMargins& M);

  QSpinBox *seLeft, *seTop, *seRight, *seBottom;
  TMarginsPicture* Picture;
  QPushButton *btDefaults, *btOK, *btCancel;
};

// Runs the dialog on the configured margins; OK keeps the new ones. True when changed.
bool ShowPageMargins(QWidget* Parent = nullptr);

class TPdfMergeDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPdfMergeDlg(QWidget* Parent = nullptr);
  std::vector<std::string> Files() const;
  void AddFiles(const std::vector<std::string>& Files);
  // Asks for PDF files to add / for the merged file's name.
  void BrowseInputs();
  void BrowseOutput();
  void RemoveSelected();
  void MoveSelected(int Delta);
  // Merges the listed files into the output file; false after telling why.
  bool Merge();

  QListWidget* lbFiles;
  QPushButton *btAdd, *btRemove, *btUp, *btDown, *btBrowse, *btMerge, *btClose;
  QLineEdit* edOutput;
  QLabel* lbResult;
};

void ShowPdfMerge(QWidget* Parent = nullptr);

// File names in the order a reader expects: runs of digits by their value
// ("Item 2" before "Item 10"), letters regardless of case.
bool NaturalLess(const std::string& A, const std::string& B);
