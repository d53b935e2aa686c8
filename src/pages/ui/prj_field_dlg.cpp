/*
 * Edits the four project field captions in a modal dialog. EditProjectFieldNames copies the
 * settings into the edit boxes, runs the dialog and writes the texts back only after acceptance,
 * so Cancel leaves the settings untouched.
 */
#include "pages/ui/prj_field_dlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/form_helpers.h"
#include "platform/user_interaction.h"

namespace {
TPRJFieldDlg* openDialog = nullptr;
// The position here ties a setting to an edit box: entry i belongs to edField[i], shown as "Field
// i + 1 name:".
constexpr int kFields[4] = {cfgProjectFieldName1, cfgProjectFieldName2, cfgProjectFieldName3,
                            cfgProjectFieldName4};
}  // namespace

TPRJFieldDlg::TPRJFieldDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Project field names");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (int i = 0; i < 4; ++i) {
    edField[static_cast<std::size_t>(i)] = new QLineEdit(this);
    edField[static_cast<std::size_t>(i)]->setObjectName(QString("edField%1").arg(i + 1));
    // The limit also applies to text set by code, so a longer stored caption is cut to 30
    // characters on display.
    edField[static_cast<std::size_t>(i)]->setMaxLength(30);
    edField[static_cast<std::size_t>(i)]->setMinimumWidth(220);
    form->addRow(QString("Field %1 name:").arg(i + 1), edField[static_cast<std::size_t>(i)]);
  }
  layout->addLayout(form);
  auto* bar = new QHBoxLayout;
  auto* help = new QPushButton("Help", this);
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btOK");
  auto* cancel = new QPushButton("Ca&ncel", this);
  cancel->setObjectName("btCancel");
  bar->addWidget(help);
  bar->addStretch();
  bar->addWidget(ok);
  bar->addWidget(cancel);
  layout->addLayout(bar);
  // With auto-default on, Qt would let Enter press one of these buttons; here Enter is left to
  // keyPressEvent.
  for (QPushButton* b : {help, ok, cancel}) b->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(100051); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  if (DialogsUseEnterEsc) UseEnterEscKeys(this);
  CheckPos(this);
  edField[0]->setFocus();
}

// Enter from either key block is consumed here in both cases, so QDialog never sees it. Other keys
// go on to QDialog, where Escape rejects.
void TPRJFieldDlg::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    if (DialogsUseEnterEsc) accept();
    return;  // without the option Enter closes nothing
  }
  QDialog::keyPressEvent(E);
}

int EditProjectFieldNames() {
  TPRJFieldDlg dlg;
  openDialog = &dlg;
  for (int i = 0; i < 4; ++i)
    dlg.edField[static_cast<std::size_t>(i)]->setText(QString::fromStdString(GetSettingStr(kFields[i])));
  const int result = dlg.exec();
  // All four captions are written on OK, changed or not, and an empty one is stored as empty. The
  // Qt result is then translated into the platform's modal codes for the caller.
  if (result == QDialog::Accepted)
    for (int i = 0; i < 4; ++i)
      SetSettingStr(kFields[i], dlg.edField[static_cast<std::size_t>(i)]->text().toStdString());
  openDialog = nullptr;
  return result == QDialog::Accepted ? platform::mrOk : platform::mrCancel;
}
