#pragma once
// The two questions of a closing session: the exit confirmation and the
// save-changes question. Their words come with the request (startup_logic).

#include <QDialog>

#include "platform/user_interaction.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TExitYNDialog : public QDialog {
  Q_OBJECT
public:
  explicit TExitYNDialog(const platform::TaskDialogRequest& Request);

  QWidget* pnTop;
  QLabel* stExit;
  QWidget* pnBottom;
  QPushButton* btYes;
  QPushButton* btNo;
  QCheckBox* cbAsk;

public slots:
  void reject() override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void FitLayout();
};

class TQuerySaveDlg : public QDialog {
  Q_OBJECT
public:
  explicit TQuerySaveDlg(const platform::TaskDialogRequest& Request);

  QWidget* Panel1;
  QLabel* stHeading;
  QLabel* stQuery;
  QLabel* stFilename;
  QWidget* pnButtons;
  QPushButton* btYes;
  QPushButton* btCancel;
  QPushButton* btNo;

public slots:
  void reject() override;

protected:
  void showEvent(QShowEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
};

// Shown modally; the answer with the state of "Don't ask me again".
platform::TaskDialogAnswer RunExitYNDialog(const platform::TaskDialogRequest& Request);
platform::TaskDialogAnswer RunQuerySaveDlg(const platform::TaskDialogRequest& Request);
