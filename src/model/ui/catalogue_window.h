#pragma once
// The project file catalogue's window (window number 16) and its options
// dialog. The page is shown in a QTextBrowser that follows no link itself:
// a click goes to the main window as WM_APP_CATALOGUELINK.

#include <QDialog>
#include <QWidget>
#include <string>

#include "core/project_actions.h"
#include "model/catalogue.h"

class QLineEdit;
class QTextBrowser;
class QToolButton;
class QUrl;
class TMainWin;

class TCatalogueDlg : public QDialog {
  Q_OBJECT
public:
  explicit TCatalogueDlg(QWidget* Parent = nullptr);
  QLineEdit* edMask;
  QLineEdit* edSearchText;
};

// The options dialog on the two texts; True (and both copied back) on OK.
bool AskCatalogueOptions(std::string& Mask, std::string& SearchText);

class TCatViewer : public QWidget {
  Q_OBJECT
public:
  explicit TCatViewer(QWidget* Parent = nullptr);
  void LoadHTML(const std::string& HTMLText);
  // The link's click, as the view reports it.
  void LinkClicked(const QUrl& Url);
  // Asks for a file name and saves the page; what happened.
  TCatalogueSave SaveAs();
  void Find(bool Backwards);

  QLineEdit* aeFind;
  QToolButton* sbCopy;
  QToolButton* sbPrint;
  QToolButton* sbSave;
  QToolButton* sbFindReverse;
  QToolButton* sbFind;
  QTextBrowser* HTMLViewer1;
  std::string Mask;  // the mask the page was built with
  std::string Html;  // the page as built
};

// Builds the page (asking first when the request says so) and shows it in
// the catalogue window.
void ShowCatalogueWindow(TMainWin& Win, const TCatalogueRequest& Request, std::string& Mask);
