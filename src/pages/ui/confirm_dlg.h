#pragma once
// TConfirmDlg ("CONFIRM"): the box the item editors show before unsaved
// changes would be lost: "&Apply changes" (mrYes), "Abandon changes" (mrNo)
// and "Cancel" (mrCancel, also Escape). The buttons share the width of their
// row in proportion to what their captions need. It shows the core's
// ConfirmChanges questions once InstallConfirmDlg has run.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TConfirmDlg : public QDialog {
  Q_OBJECT
public:
  TConfirmDlg(const std::string& Caption, const std::string& Text, QWidget* Parent = nullptr);
  QLabel* pnBody = nullptr;
  QPushButton* btApply = nullptr;
  QPushButton* btAbandon = nullptr;
  QPushButton* btCancel = nullptr;
  int Run();

protected:
  void resizeEvent(QResizeEvent* E) override;
  void reject() override { done(2); }

private:
  void ShareButtonWidths();
  QWidget* pnButtons = nullptr;
};

void InstallConfirmDlg();
void RemoveConfirmDlg();
