/*
 * Asks which project files to catalogue, has the page built as HTML and shows it in a window of
 * the main window's MDI area. ShowCatalogueWindow runs the whole path: options, page, viewer,
 * placement. The viewer keeps the mask and the HTML source beside the displayed page, because a
 * click on the mask link needs the one and saving needs the other. Link clicks are not followed
 * here but sent to the main window as text.
 */
#include "model/ui/catalogue_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/dates_forms.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/ui/control_helpers.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "model/item_list.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// The button belongs to Parent, which deletes it.
QToolButton* Tool(QWidget* Parent, const char* Name, const char* Text, const char* Hint) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Name);
  b->setText(Text);
  b->setToolTip(Hint);
  return b;
}

}  // namespace

TCatalogueDlg::TCatalogueDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Catalogue Disk Files");
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edMask = new QLineEdit(this);
  edMask->setObjectName("edMask");
  edMask->setMinimumWidth(420);
  edSearchText = new QLineEdit(this);
  edSearchText->setObjectName("edSearchText");
  form->addRow("&Catalogue files like:", edMask);
  form->addRow("containing the text:", edSearchText);
  outer->addLayout(form);
  outer->addWidget(new QLabel("leave blank to list all files matching mask", this));
  auto* buttons = new QDialogButtonBox(this);
  // The roles, not the captions, decide which of the three signals below a button raises.
  buttons->addButton("&Help", QDialogButtonBox::HelpRole);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("Ca&ncel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpContext(100006); });
  outer->addWidget(buttons);
  SetDefFont(this);
}

bool AskCatalogueOptions(std::string& Mask, std::string& SearchText) {
  TCatalogueDlg dlg;
  dlg.edMask->setText(Q(Mask));
  dlg.edSearchText->setText(Q(SearchText));
  if (dlg.exec() != QDialog::Accepted) return false;
  Mask = dlg.edMask->text().toStdString();
  SearchText = dlg.edSearchText->text().toStdString();
  return true;
}

TCatViewer::TCatViewer(QWidget* Parent) : QWidget(Parent) {
  setObjectName("CatViewer");
  setWindowTitle("Project File Catalogue");
  // Closing deletes the viewer, so no pointer to it may be kept beyond that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout();
  top->addWidget(new QLabel("Find:", this));
  aeFind = new QLineEdit(this);
  aeFind->setObjectName("aeFind");
  top->addWidget(aeFind);
  sbFindReverse = Tool(this, "sbFindReverse", "<", "Find previous");
  sbFind = Tool(this, "sbFind", ">", "Find next");
  sbCopy = Tool(this, "sbCopy", "Copy", "Copy catalogue to clipboard");
  sbPrint = Tool(this, "sbPrint", "Print", "Print");
  sbSave = Tool(this, "sbSave", "Save", "Save catalogue as an HTML file");
  for (QToolButton* b : {sbFindReverse, sbFind, sbCopy, sbPrint, sbSave}) top->addWidget(b);
  outer->addLayout(top);
  HTMLViewer1 = new QTextBrowser(this);
  HTMLViewer1->setObjectName("HTMLViewer1");
  // The page is ours, but what it shows comes from other people's files:
  // links are handled by the program, never followed by the view.
  HTMLViewer1->setOpenLinks(false);
  HTMLViewer1->setOpenExternalLinks(false);
  outer->addWidget(HTMLViewer1, 1);
  // The browser still reports a click with its own link handling turned off, and this is the only
  // way a link takes effect.
  connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) { LinkClicked(u); });
  connect(sbFind, &QToolButton::clicked, this, [this] { Find(false); });
  connect(sbFindReverse, &QToolButton::clicked, this, [this] { Find(true); });
  connect(aeFind, &QLineEdit::returnPressed, this, [this] { Find(false); });
  connect(sbCopy, &QToolButton::clicked, this, [this] {
    // The copy works on the selection, so the whole page is selected first, which drops any
    // selection the user had made.
    HTMLViewer1->selectAll();
    HTMLViewer1->copy();
    // textCursor gives a copy; clearing the selection shows only once the cursor is set back.
    QTextCursor c = HTMLViewer1->textCursor();
    c.clearSelection();
    HTMLViewer1->setTextCursor(c);
  });
  connect(sbPrint, &QToolButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted) HTMLViewer1->document()->print(&printer);
  });
  connect(sbSave, &QToolButton::clicked, this, [this] { SaveAs(); });
}

void TCatViewer::LoadHTML(const std::string& HTMLText) {
  // The source is kept because SaveAs writes it unchanged; the browser's own HTML would be its
  // rewritten form of the page.
  Html = HTMLText;
  HTMLViewer1->setHtml(Q(HTMLText));
}

void TCatViewer::LinkClicked(const QUrl& Url) {
  // File links carry the project's path; the only other link is the mask's.
  const std::string target =
      Url.isLocalFile() ? "file://" + Url.toLocalFile().toStdString() : "File mask:" + Mask;
  SendToMainFormWithStr(WM_APP_CATALOGUELINK, 0, target);
}

TCatalogueSave TCatViewer::SaveAs() {
  std::string folder;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, folder);
  const auto slash = folder.find_last_of("/\\");
  // Drops the last part of the path, so that "/jobs/house/p1.prj" offers the folder "/jobs/house".
  // A path with no separator, or an empty one, gives an empty folder.
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  const std::string fn =
      SaveFileDlg("SAVE PROJECT CATALOGUE", folder, "Lintora projects " + TodayText() + ".htm", "htm",
                  "HTML files,*.htm;*.html,All files,*.*");
  // No file name means that the user gave up the save, so nothing is written or reported.
  if (fn.empty()) return csRefused;
  const TCatalogueSave result = SaveCatalogue(fn, Html);
  if (result == csSaved)
    ShowFlashMessage("This catalogue has been saved as", fn);
  else if (result == csFailed)
    ShowErrorBox("Save failed", "The catalogue could not be saved", "File: " + fn);
  // Only a save and a failure are announced above; any other result reaches the caller without a
  // message.
  return result;
}

void TCatViewer::Find(bool Backwards) {
  QTextDocument::FindFlags flags;
  if (Backwards) flags |= QTextDocument::FindBackward;
  // The search starts at the text cursor and a match becomes the new selection, so pressing again
  // moves on to the next one. It does not wrap round, and without a match the cursor stays where
  // it is.
  HTMLViewer1->find(aeFind->text(), flags);
}

void ShowCatalogueWindow(TMainWin& Win, const TCatalogueRequest& Request, std::string& Mask) {
  std::string page;
  auto join = [&page](const std::vector<std::string>& lines) {
    page.clear();
    for (const std::string& l : lines) page += l + "\n";
  };
  // The dialog is skipped when the request does not ask for it, and the mask and search text are
  // then used as they stand. On Cancel the window still opens, but with the page head alone.
  // CatalogueSearchText lives outside this function, so an accepted text is offered again next
  // time.
  if (Request.AskFirst && !AskCatalogueOptions(Mask, CatalogueSearchText)) {
    join(CataloguePageHead(Request.Title));
  } else {
    join(BuildCataloguePage(Mask, CatalogueSearchText, TodayText()));
  }
  // Made without a parent, as addSubWindow takes the viewer over.
  auto* v = new TCatViewer();
  // Set before the window is shown, since LinkClicked sends this text for the mask's link.
  v->Mask = Mask;
  SetFormTag(v, WinNoProjectCatalogue);
  QMdiSubWindow* s = Win.MdiArea()->addSubWindow(v);
  // Bounds holds edges but setGeometry wants a size: Left 10 and Right 610 give a width of 600.
  s->setGeometry(Request.Bounds.Left, Request.Bounds.Top, Request.Bounds.Right - Request.Bounds.Left,
                 Request.Bounds.Bottom - Request.Bounds.Top);
  v->LoadHTML(page);
  s->show();
  Win.MdiArea()->setActiveSubWindow(s);
}
