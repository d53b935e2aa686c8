#pragma once
// The import form: choose another project file, see its details and items,
// tick items and add copies of them to this project (model/import_items.h).

#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class TImportForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportForm(QWidget* Parent = nullptr);
  // Lists the file's details and items; False when it was refused.
  bool ListFile(const std::string& FileName);
  // Adds the ticked items (the Add button).
  void AddSelected();

  QListWidget* AdvListBox1;
  QListWidget* ListBox1;
  QLabel* lNowSelect;
  QPushButton* btOpen;
  QPushButton* btAdd;
  QPushButton* btHelp;
  QPushButton* btClose;
  std::string ImportFileName;

private:
  void ChooseFile();
  void TicksChanged();
};

void ShowImportItems(QWidget* Parent);
