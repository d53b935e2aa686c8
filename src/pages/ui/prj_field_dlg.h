#pragma once
// TPRJFieldDlg ("Project field names"): the captions of the four free project
// fields, kept in the settings cfgProjectFieldName1 to 4.

#include <QDialog>
#include <array>

class QLineEdit;

class TPRJFieldDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPRJFieldDlg(QWidget* Parent = nullptr);
  std::array<QLineEdit*, 4> edField{};

protected:
  void keyPressEvent(QKeyEvent* E) override;
};

// Runs the dialog; the captions are stored only after OK. Returns the modal result.
int EditProjectFieldNames();
