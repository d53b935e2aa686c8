#pragma once
// TNoteEditDlg ("LIBRARY"): the 40 standard load names that the beam and
// column editors offer, and the notes of the standard notes library: titles,
// texts and scripts, their order, import and export, and the full-window
// editors. Run through EditNotesLibrary, which loads the library first and
// saves it afterwards.

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

class TNoteEditDlg : public QDialog {
  Q_OBJECT
public:
  explicit TNoteEditDlg(QWidget* Parent = nullptr);

  QTabBar* TabControl = nullptr;
  QStackedWidget* PageControl1 = nullptr;
  QTableWidget* Grid1 = nullptr;
  QListWidget* lbStdNoteTitles = nullptr;
  QLineEdit* edNoteTitle = nullptr;
  QPlainTextEdit* memNoteText = nullptr;
  QLabel* stFileName = nullptr;
  QPushButton *btDelete = nullptr, *btMoveUp = nullptr, *btMoveDown = nullptr, *btImport = nullptr,
              *btExport = nullptr, *btEditor = nullptr, *btSaveChanges = nullptr, *btAddNew = nullptr,
              *btClose = nullptr;

  // The grid's texts, row j + 1 for load name j; columns 1 to 4.
  void SetLoadRow(int Row, const std::array<std::string, 4>& Parts);
  std::array<std::string, 4> LoadRow(int Row) const;
  // Typ and Dur cut to what they accept.
  void TidyLoadGrid();
  void FillTitles();
  void SelectNote(int Index);
  void ShowPage(int Page);
  void SaveChanges();
  void AddAsNew();
  void DeleteNote();
  void MoveNote(int By);
  void ImportNote();
  void ExportNote();
  void OpenEditor();

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;
  void reject() override { close(); }

private:
  void SetEditButtons(bool Edited);
  void SetMoveButtons();
  int Selected() const;
  bool tidying_ = false;
  bool loadingNote_ = false;
  bool closing_ = false;
};

void EditNotesLibrary();
// The load-names rule: the four parts of a stored name, and back.
std::array<std::string, 4> SplitLoadDesc(const std::string& S);
std::string JoinLoadDesc(const std::array<std::string, 4>& Parts);
