/*
 * Builds and runs the dialog that edits a project's fields, options and notes and, while the
 * project has no file, its folder and file name. ShowProjectDetails is the path through it: Gather
 * copies the record into the controls, the dialog runs, and Scatter copies the controls back after
 * OK only. IsNew, set in Gather from an empty file name, decides in both whether the folder and
 * name boxes take part. The rows sit in a scroll area with the buttons outside it, and the window
 * is sized again whenever rows are shown or hidden.
 */
#include "model/ui/project_details_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/config.h"
#include "core/dates_forms.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/control_helpers.h"
#include "core/ui/form_helpers.h"
#include "model/project_details.h"
#include "platform/ui/plain_tip.h"

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }
std::string S(const QString& Q) { return Q.toStdString(); }

// Setting ids of the four field captions, in the order of lbField, edField and the Field values,
// so one index serves them all.
constexpr int FieldNames[4] = {cfgProjectFieldName1, cfgProjectFieldName2, cfgProjectFieldName3,
                               cfgProjectFieldName4};

// Holds the rows above the buttons. It asks for all their height, so that the
// dialog shows them whole where the screen has room, and can be made as low as
// a few rows, scrolling, where it has not; never narrower than the rows.
class TRowsArea : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override { return Around(widget() ? widget()->sizeHint() : QSize()); }
  QSize minimumSizeHint() const override {
    const QSize rows = widget() ? widget()->minimumSizeHint() : QSize();
    // Six text lines cap the minimum height: with a 15 pixel font, rows needing 400 can shrink to
    // 90, while rows needing only 60 keep 60.
    return Around(QSize(rows.width(), std::min(rows.height(), 6 * fontMetrics().height())));
  }

protected:
  // The rows' layout changed (a font, a row shown or hidden): so does what
  // this asks for, which the dialog's layout otherwise keeps from before.
  bool eventFilter(QObject* O, QEvent* E) override {
    // QScrollArea installs itself as event filter on the widget given to setWidget, so the rows'
    // events arrive here without further set-up. The base class must still get each event, as it
    // resizes the rows by them.
    if (O == widget() && E->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(O, E);
  }

private:
  // Adds the frame on both sides and the width of the vertical bar, whether or not the bar is
  // showing, so that its appearance takes no width from the rows. With no frame and a 16 pixel
  // bar, rows of 500 by 400 ask for 516 by 400.
  QSize Around(QSize Rows) const {
    const int f = 2 * frameWidth();
    return {Rows.width() + f + verticalScrollBar()->sizeHint().width(), Rows.height() + f};
  }
};

}  // namespace

// Makes the controls without values; captions, texts and checks come from Gather, which must run
// before the dialog is shown.
TPRJDetailsDlg::TPRJDetailsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("PRJDetailsDlg");
  setWindowTitle("Project details and options");
  auto* dialogL = new QVBoxLayout(this);
  auto* body = new QWidget(this);
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* fields = new QGridLayout();
  for (int i = 0; i < 4; ++i) {
    lbField[i] = new QLabel(this);
    edField[i] = new QLineEdit(this);
    edField[i]->setObjectName(QString("edField%1").arg(i + 1));
    edField[i]->setMinimumWidth(360);
    edFieldButton[i] = new QToolButton(this);
    edFieldButton[i]->setObjectName(QString("edField%1Button").arg(i + 1));
    edFieldButton[i]->setText("...");
    fields->addWidget(lbField[i], i, 0);
    fields->addWidget(edField[i], i, 1);
    fields->addWidget(edFieldButton[i], i, 2);
    // The lambda takes i by value because it runs long after the loop has ended. An empty field
    // gets no tip, as its button would then have no text to use.
    connect(edField[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      edFieldButton[i]->setToolTip(t.isEmpty() ? "" : "Use field content as project filename");
    });
    // A field that yields no file name leaves the present one alone. Once a name is taken over,
    // the tip asking for a more meaningful one is cleared.
    connect(edFieldButton[i], &QToolButton::clicked, this, [this, i] {
      const std::string name = FileNameFromField(S(edField[i]->text()));
      if (name.empty()) return;
      aeFileName->setText(Q(name));
      aeFileName->setToolTip("");
    });
  }
  fields->addWidget(new QLabel("Started:", this), 4, 0);
  edStarted = new QLineEdit(this);
  edStarted->setObjectName("edStarted");
  fields->addWidget(edStarted, 4, 1);
  outer->addLayout(fields);

  auto* options = new QHBoxLayout();
  auto* eq = new QGroupBox("Design loading factor(s)", this);
  eq->setObjectName("rgEquation");
  auto* eqL = new QVBoxLayout(eq);
  // Radio buttons exclude one another within one parent, so the two sets need their own group
  // boxes: with a shared parent, choosing an equation would clear the Advance choice.
  rgEquation[0] = new QRadioButton("Eq 6.10 (conservative)", eq);
  rgEquation[1] = new QRadioButton("Eqs 6.10a/6.10b", eq);
  // Each choice as wide as its label: a radio button or box takes a click on
  // its label alone, and a row wider than that would show a place that takes none.
  for (QRadioButton* r : rgEquation) eqL->addWidget(r, 0, Qt::AlignLeft);
  auto* adv = new QGroupBox("Additional Advance steel sections", this);
  adv->setObjectName("rgAdvance");
  auto* advL = new QVBoxLayout(adv);
  rgAdvance[0] = new QRadioButton("Include with standard sections", adv);
  rgAdvance[1] = new QRadioButton("Show any Advance alternative", adv);
  rgAdvance[2] = new QRadioButton("Skip when selecting sections", adv);
  for (QRadioButton* r : rgAdvance) advL->addWidget(r, 0, Qt::AlignLeft);
  options->addWidget(eq);
  options->addWidget(adv);
  outer->addLayout(options);

  auto* checks = new QHBoxLayout();
  auto* beams = new QGroupBox("Defaults for new beams", this);
  auto* beamsL = new QVBoxLayout(beams);
  cbPrintLoadDiagram = new QCheckBox("Print beam loading diagram", beams);
  // The doubled ampersand shows as one; a single one would mark a shortcut letter.
  cbPrintBMSFDiagram = new QCheckBox("Print B.M. && S.F. diagram", beams);
  cbAutoOW = new QCheckBox("Automatically calculate beam o.w.", beams);
  for (QCheckBox* c : {cbPrintLoadDiagram, cbPrintBMSFDiagram, cbAutoOW})
    beamsL->addWidget(c, 0, Qt::AlignLeft);
  auto* summary = new QGroupBox("Project summary", this);
  auto* summaryL = new QVBoxLayout(summary);
  cbSummaryNotes = new QCheckBox("Show notes in project summary", summary);
  cbPPincSummary = new QCheckBox("Print Project includes summary", summary);
  // The QA file the help describes is written only when the project asks for it.
  cbMakeQAFile = new QCheckBox("Write a QA file on saving", summary);
  cbMakeQAFile->setObjectName("cbMakeQAFile");
  cbMakeQAFile->setToolTip("Key results of every item, comma-separated, beside the project file (.kqqa)");
  for (QCheckBox* c : {cbSummaryNotes, cbPPincSummary, cbMakeQAFile})
    summaryL->addWidget(c, 0, Qt::AlignLeft);
  summaryL->addStretch();
  checks->addWidget(beams);
  checks->addWidget(summary);
  outer->addLayout(checks);

  auto* notesLabel = new QLabel("Notes:", this);
  notesLabel->setToolTip("These notes are not used by the program but are saved in the project file");
  outer->addWidget(notesLabel);
  memNotes = new QPlainTextEdit(this);
  memNotes->setObjectName("memNotes");
  memNotes->setToolTip(notesLabel->toolTip());
  memNotes->setMaximumHeight(90);
  outer->addWidget(memNotes);

  auto* file = new QGroupBox("Project file folder and file name", this);
  auto* fileL = new QVBoxLayout(file);
  adeFolder = new QLineEdit(file);
  adeFolder->setObjectName("adeFolder");
  aeFileName = new QLineEdit(file);
  aeFileName->setObjectName("aeFileName");
  aeFileName->setToolTip("Change this name to something more meaningful");
  stFileName = new QLabel(file);
  // Plain text shows a path as it is; the label would otherwise guess the format and could treat
  // characters in it as markup.
  stFileName->setTextFormat(Qt::PlainText);
  stFileName->setObjectName("stFileName");
  stFileName->setMinimumWidth(475);
  stFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileL->addWidget(adeFolder);
  fileL->addWidget(aeFileName);
  fileL->addWidget(stFileName);
  outer->addWidget(file);
  auto* rows = new TRowsArea(this);
  rows->setObjectName("sbDetails");
  rows->setFrameShape(QFrame::NoFrame);
  rows->setWidgetResizable(true);
  // No horizontal bar is needed, as the area's minimum width already covers the rows and the
  // vertical bar.
  rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows->setWidget(body);
  // The stretch gives all spare height to the rows, and the buttons below stay in view while the
  // rows scroll.
  dialogL->addWidget(rows, 1);

  auto* buttons = new QHBoxLayout();
  btHelp = new QPushButton("Help", this);
  btOK = new QPushButton("&OK", this);
  btCancel = new QPushButton("Ca&ncel", this);
  btOK->setDefault(true);
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  dialogL->addLayout(buttons);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(100009); });

  // The order matters: the font decides how high the rows are, so it is set before the dialog is
  // sized, and the kept place is restored last, when the size is known.
  SetDefFont(this);
  UseEnterEscKeys(this);
  SizeToRows();
  RestoreKeptPlace(this, GetSettingInt(cfgPrjInfLeft), GetSettingInt(cfgPrjInfTop));
}

void TPRJDetailsDlg::SizeToRows() {
  // Its whole height: where the screen is lower, placing the dialog on it
  // makes it lower and the rows scroll. Left to Qt, a window is cut to two
  // thirds of the screen.
  if (auto* rows = findChild<TRowsArea*>()) {
    // Works from the inside out: the rows' layout is brought up to date, the area's cached hint is
    // dropped, and then the dialog's layout is recomputed. Without this, sizeHint could still
    // answer for the rows as they were before some were hidden.
    rows->widget()->layout()->activate();
    rows->updateGeometry();
  }
  layout()->activate();
  resize(sizeHint());
}

// Both accept and reject end here, so the window's place is kept after Cancel as well as OK. It is
// read before the base class hides the dialog.
void TPRJDetailsDlg::done(int Result) {
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgPrjInfLeft, kept.Left);
  SetSettingInt(cfgPrjInfTop, kept.Top);
  QDialog::done(Result);
}

void TPRJDetailsDlg::Gather(const TPRJInfo& Info, const platform::TStringList& Notes,
                            const std::string& FileName) {
  const TProjectDetailsValues v = DetailsOf(Info, Notes);
  for (int i = 0; i < 4; ++i) {
    lbField[i]->setText(Q(GetSettingStr(FieldNames[i]) + ":"));
    edField[i]->setText(Q(v.Field[i]));
  }
  edStarted->setText(Q(StartedOrDefault(v.Started, TodayText(), UserInitials)));
  cbPrintLoadDiagram->setChecked(v.PrintLoadDiagram);
  cbPrintBMSFDiagram->setChecked(v.PrintBMSFDiagram);
  cbAutoOW->setChecked(v.AutoOW);
  cbSummaryNotes->setChecked(v.SummaryNotes);
  cbPPincSummary->setChecked(v.PrintIncSummary);
  cbMakeQAFile->setChecked(v.MakeQAFile);
  // Equation is itself the index of the button, 0 for Eq 6.10 and 1 for Eqs 6.10a/6.10b; Scatter
  // writes back the same two values.
  rgEquation[v.Equation]->setChecked(true);
  memNotes->setPlainText(Q(v.Notes));
  IsNew = FileName.empty();
  if (IsNew) {
    bool fromRecent = false;
    const std::string folder =
        ProposedProjectFolder(GetSettingStr(cfgProjectFolder), RecentFiles, fromRecent);
    // A folder taken from the recent files is stored at once, so it remains the project folder
    // setting even if the dialog is cancelled.
    if (fromRecent) SetSettingStr(cfgProjectFolder, folder);
    adeFolder->setText(Q(folder));
    adeFolder->setToolTip(platform::PlainTip(Q(folder)));
    aeFileName->setText(Q(ProposedProjectName(TimeHHMMSS())));
    stFileName->hide();
    // A new project's Advance choice always starts at the first.
    rgAdvance[0]->setChecked(true);
  } else {
    stFileName->setText(Q(FileName));
    stFileName->show();
    adeFolder->setEnabled(false);
    adeFolder->hide();
    aeFileName->setEnabled(false);
    aeFileName->hide();
    for (QToolButton* b : edFieldButton) b->hide();
    // A value outside 0 to 2 selects the first button: 3 shows as 0, and Scatter then reads 0.
    rgAdvance[v.Advance >= 0 && v.Advance <= 2 ? v.Advance : 0]->setChecked(true);
  }
  // The rows shown or hidden above change its height.
  SizeToRows();
}

// Fills a fresh set of values from the controls and hands it to ApplyDetails, which puts it in
// Info and Notes. FileName can change only for a new project.
void TPRJDetailsDlg::Scatter(TPRJInfo& Info, platform::TStringList& Notes, std::string& FileName) {
  TProjectDetailsValues v;
  for (int i = 0; i < 4; ++i) v.Field[i] = S(edField[i]->text());
  v.Started = S(edStarted->text());
  if (IsNew) {
    const std::string path = NewProjectPath(S(adeFolder->text()), S(aeFileName->text()));
    // With no usable path, FileName stays empty and the folder setting is left as it was, but the
    // other details are still stored.
    if (!path.empty()) {
      FileName = path;
      SetSettingStr(cfgProjectFolder, S(adeFolder->text()));
    }
  }
  v.PrintLoadDiagram = cbPrintLoadDiagram->isChecked();
  v.PrintBMSFDiagram = cbPrintBMSFDiagram->isChecked();
  v.AutoOW = cbAutoOW->isChecked();
  v.SummaryNotes = cbSummaryNotes->isChecked();
  v.PrintIncSummary = cbPPincSummary->isChecked();
  v.MakeQAFile = cbMakeQAFile->isChecked();
  v.Equation = rgEquation[1]->isChecked() ? 1 : 0;
  v.Advance = rgAdvance[1]->isChecked() ? 1 : rgAdvance[2]->isChecked() ? 2 : 0;
  v.Notes = S(memNotes->toPlainText());
  ApplyDetails(v, Info, Notes);
  // Comes last, when Info, Notes and FileName already hold the new values.
  PostToMainForm(WM_APP_PROJECTCHANGED, 264);
}

void ShowProjectDetails(TPRJInfo& Info, platform::TStringList& Notes, std::string& FileName) {
  // A new dialog serves each call, because Gather hides and disables controls for a project with a
  // file and does not bring them back.
  TPRJDetailsDlg dlg;
  dlg.Gather(Info, Notes, FileName);
  if (dlg.exec() == QDialog::Accepted) dlg.Scatter(Info, Notes, FileName);
}
