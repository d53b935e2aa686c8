#include "pages/ui/script_page_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "pages/page_windows.h"
#include "platform/user_interaction.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

std::vector<std::string> SplitLines(const QString& Text) {
  std::vector<std::string> out;
  for (const QString& l : Text.split('\n')) out.push_back(l.toStdString());
  return out;
}

constexpr int kVarRows = 40;

}  // namespace

// ---------------------------------------------------------------- text editor

TScriptTextEditor::TScriptTextEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ScriptTextEditor");
  setWindowTitle("SCRIPT PAGE TEXT EDITOR");
  resize(820, 560);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout();
  lbFiles = new QListWidget(this);
  lbFiles->setObjectName("lbFiles");
  lbFiles->setMaximumWidth(180);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  body->addWidget(lbFiles);
  body->addWidget(Memo1, 1);
  outer->addLayout(body, 1);
  auto* bar = new QHBoxLayout();
  lWarning = new QLabel(this);
  lWarning->setObjectName("lWarning");
  lWarning->setStyleSheet("color: purple;");
  btOK = new QPushButton("&OK", this);
  btCancel = new QPushButton("Ca&ncel", this);
  bar->addWidget(lWarning, 1);
  bar->addWidget(btOK);
  bar->addWidget(btCancel);
  outer->addLayout(bar);
  for (QPushButton* b : {btOK, btCancel}) b->setAutoDefault(false);
  connect(lbFiles, &QListWidget::currentRowChanged, this, [this](int r) { ShowFile(r); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) Changed = true;
  });
  connect(btOK, &QPushButton::clicked, this, [this] {
    KeepShown();
    accept();
  });
  connect(btCancel, &QPushButton::clicked, this, &TScriptTextEditor::reject);
  SetDefFont(this);
  UseEnterEscKeys(this);
}

void TScriptTextEditor::Load(int ItemId, const std::string& Desc, TStringListx2& Buffer,
                             const std::string& FileName) {
  files_.clear();
  for (int i = 0; i < Buffer.Count(); ++i) {
    platform::TStringList* l = Buffer.GetSubList(i);
    files_.push_back({Buffer.Strings(i), l ? l->Lines() : std::vector<std::string>{}});
  }
  std::sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  setWindowTitle(
      Q("SCRIPT PAGE TEXT EDITOR ITEM " + std::to_string(ItemId) + (Desc.empty() ? "" : ": " + Desc)));
  lbFiles->blockSignals(true);
  lbFiles->clear();
  int first = 0;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    lbFiles->addItem(Q(files_[i].first));
    if (files_[i].first == FileName) first = static_cast<int>(i);
  }
  lbFiles->blockSignals(false);
  shown_ = -1;
  if (!files_.empty()) lbFiles->setCurrentRow(first);
  Changed = false;
}

void TScriptTextEditor::KeepShown() {
  if (shown_ >= 0 && shown_ < static_cast<int>(files_.size()))
    files_[static_cast<std::size_t>(shown_)].second = SplitLines(Memo1->toPlainText());
}

void TScriptTextEditor::ShowFile(int Index) {
  if (Index < 0 || Index >= static_cast<int>(files_.size())) return;
  KeepShown();
  shown_ = Index;
  const auto& f = files_[static_cast<std::size_t>(Index)];
  QStringList q;
  for (const std::string& l : f.second) q << Q(l);
  loading_ = true;
  Memo1->setPlainText(q.join('\n'));
  loading_ = false;
  const bool touchy =
      f.first.find(".ssproj") != std::string::npos || f.first.find(".sfm") != std::string::npos;
  lWarning->setText(touchy ? "- WARNING: Do not change this file unless you have a good reason to -" : "");
}

void TScriptTextEditor::Store(TStringListx2& Buffer) {
  KeepShown();
  Buffer.Clear();
  for (const auto& [name, lines] : files_) {
    const int i = Buffer.Add(name);
    platform::TStringList* l = Buffer.GetSubList(i);
    for (const std::string& s : lines) l->Add(s);
  }
}

void TScriptTextEditor::reject() {
  if (Changed && ShowQuestionBox("Script page text editor", "Lose any changes") != platform::mrYes) return;
  QDialog::reject();
}

bool EditScriptPageText(TScriptPage& Page) {
  if (Page.CodeBuffer.Count() == 0) return false;
  TScriptTextEditor dlg;
  dlg.Load(Page.Id(), Page.PageDesc, Page.CodeBuffer);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.Store(Page.CodeBuffer);
  return true;
}

// ---------------------------------------------------------------- properties

TScriptPropertiesDlg::TScriptPropertiesDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ScriptPropertiesDlg");
  setWindowTitle("Script page properties");
  resize(620, 520);
  auto* outer = new QVBoxLayout(this);
  auto* descRow = new QHBoxLayout();
  descRow->addWidget(new QLabel("Description:", this));
  aeDesc = new QLineEdit(this);
  aeDesc->setObjectName("aeDesc");
  descRow->addWidget(aeDesc, 1);
  outer->addLayout(descRow);
  auto* opRow = new QHBoxLayout();
  opRow->addWidget(new QLabel("Edit:", this));
  rbEditScript = new QRadioButton("Edit script", this);
  rbCallProc = new QRadioButton("Call Procedure", this);
  aeScriptEditProc = new QLineEdit(this);
  aeScriptEditProc->setObjectName("aeScriptEditProc");
  opRow->addWidget(rbEditScript);
  opRow->addWidget(rbCallProc);
  opRow->addWidget(aeScriptEditProc, 1);
  outer->addLayout(opRow);
  sgVars = new QTableWidget(kVarRows, 3, this);
  sgVars->setObjectName("sgVars");
  sgVars->setHorizontalHeaderLabels({"Name", "Type", "Cur value"});
  sgVars->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < kVarRows; ++r)
    sgVars->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1) + " "));
  outer->addWidget(sgVars, 1);
  lInfo = new QLabel(this);
  lInfo->setObjectName("lInfo");
  outer->addWidget(lInfo);
  auto* bar = new QHBoxLayout();
  auto* help = new QPushButton("Help", this);
  btOK = new QPushButton("&OK", this);
  btCancel = new QPushButton("Cancel", this);
  bar->addWidget(help);
  bar->addStretch();
  bar->addWidget(btOK);
  bar->addWidget(btCancel);
  outer->addLayout(bar);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100078); });
  connect(sgVars, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (c == 0) {
      lInfo->setText("Case immaterial, duplicate entries will be deleted");
    } else if (c == 1) {
      lInfo->setText("F:Float; I:Integer; L:StringList; S:String; - Delete when OK pressed");
    } else {
      const QTableWidgetItem* t = sgVars->item(r, 1);
      const QString k = t ? t->text().toUpper() : QString();
      lInfo->setText(k == "F" || k == "I" || k == "S" ? "Optional" : "");
    }
  });
  // Names and types as the script can use them: a name of letters, digits and
  // underscores (24 at most), a type of one letter, upper-cased.
  connect(sgVars, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    QString t = it->text();
    QString fixed;
    if (it->column() == 0) {
      for (QChar ch : t)
        if ((ch.isLetterOrNumber() && ch.unicode() < 128) || ch == '_') fixed += ch;
      fixed = fixed.left(24);
    } else if (it->column() == 1) {
      for (QChar ch : t.toUpper())
        if (QString("FILS-").contains(ch)) {
          fixed = ch;
          break;
        }
    } else {
      return;
    }
    if (fixed != t) it->setText(fixed);
  });
  SetDefFont(this);
  UseEnterEscKeys(this);
}

void TScriptPropertiesDlg::Gather(const TScriptPage& Page) {
  aeDesc->setText(Q(Page.PageDesc));
  (Page.ScrEditOp == seoContent ? rbCallProc : rbEditScript)->setChecked(true);
  aeScriptEditProc->setText(Q(Page.ScriptEditProc));
  const std::vector<TScriptVarRow> rows = VarRowsOf(Page.tsVarNames);
  sgVars->setRowCount(std::max(kVarRows, static_cast<int>(rows.size()) + 10));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    sgVars->setItem(r, 0, new QTableWidgetItem(Q(rows[i].Name)));
    sgVars->setItem(r, 1, new QTableWidgetItem(Q(rows[i].Type)));
    sgVars->setItem(r, 2, new QTableWidgetItem(Q(rows[i].Value)));
  }
}

void TScriptPropertiesDlg::Scatter(TScriptPage& Page) {
  Page.PageDesc = aeDesc->text().toStdString();
  Page.ScrEditOp = rbEditScript->isChecked() ? seoScript : seoContent;
  Page.ScriptEditProc = aeScriptEditProc->text().toStdString();
  std::vector<TScriptVarRow> rows;
  for (int r = 0; r < sgVars->rowCount(); ++r) {
    auto cell = [&](int c) {
      const QTableWidgetItem* it = sgVars->item(r, c);
      return it ? it->text().toStdString() : std::string();
    };
    rows.push_back({cell(0), cell(1), cell(2)});
  }
  Page.tsVarNames = VarEntriesOf(rows);
  SendToMainForm(WM_APP_PROJECTCHANGED);
}

bool EditScriptPageProperties(TScriptPage& Page) {
  TScriptPropertiesDlg dlg;
  dlg.Gather(Page);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.Scatter(Page);
  return true;
}

void InstallScriptPageDialogs() {
  PageWindows().EditScriptText = EditScriptPageText;
  PageWindows().EditScriptProperties = EditScriptPageProperties;
}
