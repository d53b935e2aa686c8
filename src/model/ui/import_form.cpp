/*
 * Lets the user choose another project file, lists its details and its items with tick boxes, and
 * copies the ticked items into the current project. Listing a file remembers its name and fills
 * both lists, ticking a row switches the add button, and adding hands the file name and the texts
 * of the ticked rows to the import. The main window is then told of the change, and the user is
 * told which loads and references lost the item they came from.
 */
#include "model/ui/import_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/control_helpers.h"
#include "model/import_items.h"
#include "model/item_base.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

// Builds the file dialog's filter from the extensions in the settings, parted by semicolons or
// commas, with leading dots and blanks dropped: ".abc; def" gives "*.abc;*.def". Empty parts are
// skipped, and the default extension is used when nothing is left.
std::string ProjectFilter() {
  std::string exts = GetSettingStr(cfgProjectExtensions);
  std::string joined;
  std::string::size_type start = 0;
  // The test lets start equal the length, where substr gives an empty string and does not throw;
  // an empty setting or a trailing separator is then just one more empty part.
  while (start <= exts.size()) {
    auto end = exts.find_first_of(";,", start);
    std::string e = exts.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!e.empty() && (e.front() == '.' || e.front() == ' ')) e.erase(0, 1);
    while (!e.empty() && e.back() == ' ') e.pop_back();
    if (!e.empty()) joined += (joined.empty() ? "*." : ";*.") + e;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (joined.empty()) joined = "*." + DefaultProjectExtension();
  return "Project files," + joined + ",All files,*.*";
}

}  // namespace

TImportForm::TImportForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ImportForm");
  setWindowTitle("Add item(s) from another Lintora project");
  auto* outer = new QHBoxLayout(this);
  AdvListBox1 = new QListWidget(this);
  AdvListBox1->setObjectName("AdvListBox1");
  AdvListBox1->setMinimumWidth(300);
  outer->addWidget(AdvListBox1, 1);
  auto* right = new QVBoxLayout();
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  right->addWidget(ListBox1, 1);
  lNowSelect = new QLabel("<-  Now select the required items from this list", this);
  lNowSelect->setObjectName("lNowSelect");
  lNowSelect->setEnabled(false);
  right->addWidget(lNowSelect);
  btOpen = new QPushButton("Choose file", this);
  btAdd = new QPushButton("Add selected items to current project", this);
  btAdd->setEnabled(false);
  btHelp = new QPushButton("Help", this);
  btClose = new QPushButton("Close", this);
  for (QPushButton* b : {btOpen, btAdd, btHelp, btClose}) right->addWidget(b);
  outer->addLayout(right, 1);
  connect(btOpen, &QPushButton::clicked, this, [this] { ChooseFile(); });
  connect(btAdd, &QPushButton::clicked, this, [this] { AddSelected(); });
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100012); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(AdvListBox1, &QListWidget::itemChanged, this, [this] { TicksChanged(); });
  SetDefFont(this);
  resize(760, 420);
}

void TImportForm::ChooseFile() {
  // Emptied before the dialog opens, so a cancelled choice leaves no rows of an earlier file
  // behind.
  AdvListBox1->clear();
  ListBox1->clear();
  const std::string fn = OpenFileDlg("Select file to copy item(s) from", GetSettingStr(cfgProjectFolder), "",
                                     DefaultProjectExtension(), ProjectFilter(), true, false);
  if (fn.empty()) return;
  ListFile(fn);
}

bool TImportForm::ListFile(const std::string& FileName) {
  // Kept even when the file is then refused; the lists are empty and the button is off by that
  // time, so there is no row to add from it.
  ImportFileName = FileName;
  btAdd->setEnabled(false);
  AdvListBox1->clear();
  ListBox1->clear();
  TImportFile file;
  if (!ReadImportFile(FileName, file)) return false;
  for (const std::string& l : file.Info) ListBox1->addItem(Q(l));
  // Each row belongs to the list from its construction, so setting its flags and tick would raise
  // itemChanged and run TicksChanged for every row.
  AdvListBox1->blockSignals(true);
  for (const TImportEntry& e : file.Entries) {
    auto* it = new QListWidgetItem(Q(e.Text()), AdvListBox1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  AdvListBox1->blockSignals(false);
  // A file that gave detail lines moves the form to its second step: the button for choosing a
  // file goes, and the hint to select items lights up.
  if (ListBox1->count() > 0) {
    lNowSelect->setEnabled(true);
    btOpen->hide();
    lNowSelect->setStyleSheet("background: yellow;");
    setWindowTitle(Q("Project: " + FileName));
  }
  return true;
}

void TImportForm::TicksChanged() {
  int ticked = 0;
  for (int i = 0; i < AdvListBox1->count(); ++i) {
    QListWidgetItem* it = AdvListBox1->item(i);
    const bool on = it->checkState() == Qt::Checked;
    // Selecting a row changes none of its data, so it does not raise itemChanged and call this
    // method again.
    it->setSelected(on);
    ticked += on ? 1 : 0;
  }
  btAdd->setEnabled(ticked > 0);
  btAdd->setToolTip(ticked > 0 ? "Press to add items" : "Select one or more items first");
}

// Rows are passed to the import by their text, in list order, so a row must keep the text it was
// given when the file was listed.
void TImportForm::AddSelected() {
  std::vector<std::string> texts;
  for (int i = 0; i < AdvListBox1->count(); ++i)
    if (AdvListBox1->item(i)->checkState() == Qt::Checked)
      texts.push_back(AdvListBox1->item(i)->text().toStdString());
  const TImportResult r = ImportItems(ImportFileName, texts);
  // AddedTexts runs parallel to Added: the same index must name the same item in both.
  for (std::size_t n = 0; n < r.Added.size(); ++n) {
    ShowFlashMessage(r.AddedTexts[n] + " added");
    r.Added[n]->Disp(true);
  }
  PostToMainForm(WM_APP_PRJMGRUPDATE, 288);
  PostToMainForm(WM_APP_TILEALL);
  SendToMainForm(WM_APP_PROJECTCHANGED, 290);
  // The ticks stay as they are; changing one of them runs TicksChanged, which switches the button
  // on again while a row is ticked.
  btAdd->setEnabled(false);
  std::string text;
  if (!r.Kept.empty()) {
    text =
        "Loads brought forward from items that were not imported keep the values those items gave them, "
        "as loads of their own marked (unlinked) that no longer follow any item:";
    for (const std::string& k : r.Kept) text += "\n" + k;
  }
  // Both notes share one box, and the blank line between them goes in only when the first note is
  // there.
  if (!r.Broken.empty()) {
    text +=
        std::string(text.empty() ? "" : "\n\n") + "Some references point to items that were not imported:";
    for (const std::string& b : r.Broken) text += "\n" + b;
  }
  if (!text.empty()) ShowInfoBox("Imported items", text);
}

void ShowImportItems(QWidget* Parent) {
  TImportForm form(Parent);
  form.exec();
}
