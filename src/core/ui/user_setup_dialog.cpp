/*
 * Shows and stores the user's settings on two pages, preferences and file names. ApplyUserSetup
 * sets the order: the constructor builds the controls empty, Fill loads them from the settings and
 * globals, the dialog runs, and Store writes them back if it was accepted. The buttons and the
 * pop-up file tools act at once, outside that path, so Cancel does not undo new initials,
 * registered extensions, a shortcut, a copied file or a checked INI file.
 */
#include "core/ui/user_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "core/app_state.h"
#include "core/config.h"
#include "core/config_info.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/guard_questions.h"
#include "core/heading_name.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/str_utils.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/control_helpers.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/report_window.h"
#include "core/ui/small_dialogs.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/plain_file.h"
#include "platform/ui/plain_tip.h"

using namespace boxui;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QCheckBox* Box(QWidget* P, const char* Name, const char* Caption, const char* Hint = nullptr) {
  auto* b = new QCheckBox(Caption, P);
  b->setObjectName(Name);
  if (Hint) b->setToolTip(Hint);
  return b;
}

QSpinBox* Spin(QWidget* P, const char* Name, int Lo, int Hi, int Step = 1) {
  auto* s = new QSpinBox(P);
  s->setObjectName(Name);
  s->setRange(Lo, Hi);
  s->setSingleStep(Step);
  return s;
}

}  // namespace

TSetupDlg::TSetupDlg(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TSetupDlg");
  setWindowTitle(" User Setup");
  auto* lay = new QVBoxLayout(this);
  Tabs = new QTabBar(this);
  Tabs->setObjectName("Tabs");
  Tabs->addTab("Preferences");
  Tabs->addTab("File names and folders");
  if (!GetSettingBool(cfgTabsUseTheme)) UseColouredTabs(Tabs);
  lay->addWidget(Tabs);
  PageControl1 = new QStackedWidget(this);
  PageControl1->setObjectName("PageControl1");
  lay->addWidget(PageControl1, 1);
  // The tab number is used as the page number, so pages must be added in the order of the tabs.
  connect(Tabs, &QTabBar::currentChanged, PageControl1, &QStackedWidget::setCurrentIndex);

  // ---- Preferences
  auto* p1 = new QWidget(PageControl1);
  auto* g1 = new QGridLayout(p1);
  int r = 0;
  g1->addWidget(new QLabel("File menu history items:", p1), r, 0);
  g1->addWidget(epHistory = Spin(p1, "epHistory", 0, 20), r++, 1);
  g1->addWidget(new QLabel("Autosave:", p1), r, 0);
  epAutoSave = Spin(p1, "epAutoSave", 0, 20);
  epAutoSave->setToolTip("0 disables autosaving");
  epAutoSave->setSuffix(" mins. (0=disable)");
  g1->addWidget(epAutoSave, r++, 1);
  g1->addWidget(new QLabel("Flash messages for", p1), r, 0);
  aseFlashTime = Spin(p1, "aseFlashTime", 0, 20000, 100);
  aseFlashTime->setSuffix(" ms");
  g1->addWidget(aseFlashTime, r++, 1);
  auto* tile = new QGroupBox("On reading in project", p1);
  auto* tl = new QHBoxLayout(tile);
  tl->addWidget(new QLabel("Tile", tile));
  coTileCount = new QComboBox(tile);
  coTileCount->setObjectName("coTileCount");
  // Editable, so numbers other than the choices can be typed; Store reads the text through
  // StrToIntLoose.
  coTileCount->setEditable(true);
  for (int n : TileCountChoices()) coTileCount->addItem(QString::number(n));
  coTileCount->setMaxVisibleItems(static_cast<int>(TileCountChoices().size()));
  tl->addWidget(coTileCount);
  tl->addWidget(new QLabel("items", tile));
  g1->addWidget(tile, r++, 0, 1, 2);
  g1->addWidget(cbReload = Box(p1, "cbReload", "Reload last project on startup"), r++, 0, 1, 2);
  g1->addWidget(cbShowFullPath = Box(p1, "cbShowFullPath", "Show full path in title bar"), r++, 0, 1, 2);
  g1->addWidget(new QLabel("Multiple section description:", p1), r, 0);
  acoMultSectDesc = new QComboBox(p1);
  acoMultSectDesc->setObjectName("acoMultSectDesc");
  acoMultSectDesc->setEditable(true);
  // The leading spaces belong to the choices: Store saves the text as it stands.
  acoMultSectDesc->addItems({"No", " x", " of"});
  g1->addWidget(acoMultSectDesc, r++, 1);
  g1->addWidget(new QLabel("Page heading:", p1), r, 0);
  coHeading = new QComboBox(p1);
  coHeading->setObjectName("coHeading");
  g1->addWidget(coHeading, r++, 1);
  btCreateShortcut = new QPushButton("Create shortcut", p1);
  btCreateShortcut->setObjectName("btCreateShortcut");
  // Without this Enter could press the button in place of OK, as push buttons in a QDialog are
  // auto-default.
  btCreateShortcut->setAutoDefault(false);
  g1->addWidget(btCreateShortcut, r, 0);
  btInitials = new QPushButton("User &initials ...", p1);
  btInitials->setObjectName("btInitials");
  btInitials->setAutoDefault(false);
  g1->addWidget(btInitials, r++, 1);
  // Second column.
  int c = 0;
  // The right-hand controls have their own row counter c, so either column can grow without
  // renumbering the other.
  g1->addWidget(cbExitPrompt = Box(p1, "cbExitPrompt", "Ask before closing program"), c++, 2);
  g1->addWidget(
      cbAdvance = Box(p1, "cbAdvance", "Use Tata Advance\u2122 designation", "Use Corus Advance\u2122 names"),
      c++, 2);
  g1->addWidget(cbShowS235steel = Box(p1, "cbShowS235steel", "Show S235 steel grade ",
                                      "Check to make S235 available in edit dialogs"),
                c++, 2);
  g1->addWidget(cbInvertBMDiag = Box(p1, "cbInvertBMDiag", "Invert BM diagram"), c++, 2);
  auto* grade = new QGroupBox("Default steel grade", p1);
  grade->setObjectName("rgDefStlGrade");
  auto* gl = new QHBoxLayout(grade);
  rbS275 = new QRadioButton("S275", grade);
  rbS355 = new QRadioButton("S355", grade);
  gl->addWidget(rbS275);
  gl->addWidget(rbS355);
  g1->addWidget(grade, c++, 2);
  g1->addWidget(
      cbEnterEsc = Box(p1, "cbEnterEsc", "Dialogs handle Enter/Esc", "If checked Enter=OK, Esc=Cancel"), c++,
      2);
  gbSteelSecs = new QGroupBox("Steel section types to be displayed:", p1);
  gbSteelSecs->setObjectName("gbSteelSecs");
  // Left empty here: the section letters are known in Fill, which casts this layout to
  // QGridLayout, so it must stay one.
  new QGridLayout(gbSteelSecs);
  // The box covers three grid rows, hence c += 3; a step of one would put the next check box on
  // top of it.
  g1->addWidget(gbSteelSecs, c, 2, 3, 1);
  c += 3;
  g1->addWidget(cbAltEuronormDesc = Box(p1, "cbAltEuronormDesc", "Use alt desc for HE/IPE secs",
                                        "If checked shows (say) HEA240 rather than HE 240 A"),
                c++, 2);
  g1->addWidget(cbShowStartupDlg = Box(p1, "cbShowStartupDlg", "Show startup dialog"), c++, 2);
  PageControl1->addWidget(p1);

  // ---- File names and folders
  auto* p2 = new QWidget(PageControl1);
  auto* g2 = new QGridLayout(p2);
  afeStlFile = FileEdit(p2, g2, 0, "afeStlFile", "Steel data file:", "Data files (*.dta);;All files (*)",
                        "Steel data file", true);
  // The help is built into the program: there is no file to choose.
  afneHelpFile = FileEdit(p2, g2, 1, "afneHelpFile", "Help file:", nullptr, nullptr, false);
  // Read-only and without a menu, as it shows a text that Fill takes from HelpBuiltIn; Store does
  // not read it back.
  afneHelpFile->setReadOnly(true);
  afneHelpFile->setContextMenuPolicy(Qt::NoContextMenu);
  afneMasterINIFile =
      FileEdit(p2, g2, 2, "afneMasterINIFile", "Program settings file:", nullptr, nullptr, false);
  afneTimFile = FileEdit(p2, g2, 3, "afneTimFile", "Timber data file:", "DTA files (*.dta);;All files (*)",
                         "Timber data file", true);
  afneTimFile->setToolTip("Enter DEFAULT to use internal data");
  g2->addWidget(new QLabel("Project file extension(s):", p2), 4, 0);
  edPRJextn = new QLineEdit(p2);
  edPRJextn->setObjectName("edPRJextn");
  edPRJextn->setMaxLength(20);
  edPRJextn->setToolTip("Separate extensions with semi-colons;\rdefault extension first");
  g2->addWidget(edPRJextn, 4, 1);
  btRegExt = new QPushButton("Register extension(s)", p2);
  btRegExt->setObjectName("btRegExt");
  btRegExt->setAutoDefault(false);
  g2->addWidget(btRegExt, 4, 2);
  g2->addWidget(new QLabel("Separate multiple extensions with semi-colons; default extension first", p2), 5,
                1, 1, 2);
  afneStdNotesFile =
      FileEdit(p2, g2, 6, "afneStdNotesFile",
               "Standard notes file:", "Note files (StdNotes.*);;All files (*)", "Standard Notes file", true);
  afneUserINIFile =
      FileEdit(p2, g2, 7, "afneUserINIFile", "User settings file:", "INI files (*.ini);;All files (*)",
               "User settings file", true);
  aeSetupLog = FileEdit(p2, g2, 8, "aeSetupLog", "Setup log file:", nullptr, nullptr, false);
  aeSetupLog->setReadOnly(true);
  afneCurrHeading =
      FileEdit(p2, g2, 9, "afneCurrHeading", "Current heading file:", "Heading files (*.svg);;All files (*)",
               "Current heading file", true);
  g2->setRowStretch(10, 1);
  g2->setColumnMinimumWidth(1, 360);
  PageControl1->addWidget(p2);

  // The file tools of the edits' pop-up menu.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // The actions read popupTarget_ when chosen, so one menu serves five edits; the request handler
  // below sets it before the menu opens.
  puCopy = PopupMenu1->addAction("Copy to file ...", this, [this] { CopyToFile(popupTarget_); });
  puView = PopupMenu1->addAction("View", this, [this] { View(popupTarget_); });
  puEdit = PopupMenu1->addAction("Edit");
  puEdit->setVisible(false);
  puCheck = PopupMenu1->addAction("Check", this, [this] { Check(popupTarget_); });
  for (QLineEdit* e : {afeStlFile, afneTimFile, afneMasterINIFile, afneUserINIFile, aeSetupLog}) {
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) {
      popupTarget_ = e;
      // Check works on INI files and must not be offered for the data files or the log:
      // TSetupDlg::Check takes every target but the master file for the user's INI file.
      puCheck->setEnabled(e == afneMasterINIFile || e == afneUserINIFile);
      puEdit->setEnabled(e != aeSetupLog);
      PopupMenu1->popup(e->mapToGlobal(p));
    });
  }

  connect(edPRJextn, &QLineEdit::textChanged, this, [this] { ExtnChanged(); });
  connect(btRegExt, &QPushButton::clicked, this, [this] { RegisterExtensions(); });
  connect(btCreateShortcut, &QPushButton::clicked, this, [this] { CreateShortcut(); });
  // Works on UserInitials and the stored status directly, not by way of Store. An exception from
  // AskInitials, raised for ZZZ, leaves the stored status as it was.
  connect(btInitials, &QPushButton::clicked, this, [this] {
    int status = GetSettingInt(cfgUserStatus);
    AskInitials(UserInitials, status);
    SetSettingInt(cfgUserStatus, status);
    btInitials->setToolTip(QString::fromStdString("Current user is " + UserInitials));
  });
  // Choosing a heading by name fills in its file, and Store saves the file. A name not in
  // HeadingDictionary, as Fill may list for the heading in use, changes no file; if two entries
  // share a name the last one wins.
  connect(coHeading, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    for (const THeadingEntry& h : HeadingDictionary)
      if (Q(h.Name) == name) afneCurrHeading->setText(Q(h.File));
    coHeading->setToolTip(platform::PlainTip(name));
  });

  TDialogButtons b = MakeDialogButtons(this, 100057);
  lay->addLayout(b.Row);
  SetDefFont(this);
  epHistory->setFocus();
}

// Adds one row: label, edit and, with Browse, a button that opens the file dialog. The edit is
// returned and not yet assigned to its member while this runs; the button's handler may compare e
// with the members because it runs later, on a click. Filter and Title may be null.
QLineEdit* TSetupDlg::FileEdit(QWidget* Page, QGridLayout* Grid, int Row, const char* Name, const char* Label,
                               const char* Filter, const char* Title, bool Browse) {
  Grid->addWidget(new QLabel(Label, Page), Row, 0);
  auto* e = new QLineEdit(Page);
  e->setObjectName(Name);
  // Kept for View, which uses the label as the report's caption.
  labels_[e] = Label;
  Grid->addWidget(e, Row, 1);
  // Rewrites the tip at each change of text, setText included, so a different tip must be set
  // after the text.
  connect(e, &QLineEdit::textChanged, e,
          [e](const QString& t) { e->setToolTip(platform::PlainTip(t + "|Right click for options")); });
  if (Browse) {
    auto* b = new QToolButton(Page);
    b->setObjectName(QString(Name) + "Browse");
    b->setText("...");
    Grid->addWidget(b, Row, 2);
    // Copied into strings for the handler; a std::string must not be made from a null pointer,
    // hence the tests.
    const std::string filter = Filter ? Filter : "", title = Title ? Title : "";
    connect(b, &QToolButton::clicked, this, [this, e, filter, title] {
      const std::string now = S(e->text());
      std::string folder;
      if (platform::FileExists(now))
        folder = FolderOfFile(now);
      else if (e == afneStdNotesFile || e == afneUserINIFile)
        folder = MakerUserDataFolder();
      else if (e == afneCurrHeading)
        folder = HeadingFolder.empty() ? HeadingsFolder() : HeadingFolder;
      else
        folder = ProgramFolder();
      // The file dialog's filter is "Description|mask|..." in the program's own form.
      std::string f = ReplaceAll(";;", "|", filter);
      // For example "Data files (*.dta);;All files (*)" becomes "Data files|*.dta|All files|*":
      // first the double semicolon turns into a bar, then the space with its opening bracket, and
      // last the closing bracket goes.
      f = ReplaceAll(" (", "|", f);
      f = ReplaceAll(")", "", f);
      const std::string chosen =
          OpenFileDlg(title, folder, platform::ExtractFileName(now), "", f, false, false);
      if (!chosen.empty()) e->setText(Q(chosen));
    });
  }
  return e;
}

// Called once, before the dialog runs: it adds headings and section boxes without removing earlier
// ones, so a second call would show the boxes twice.
void TSetupDlg::Fill() {
  btInitials->setToolTip(QString::fromStdString("Current user is " + UserInitials));
  afeStlFile->setText(Q(GetSettingStr(cfgSteelDataFile)));
  afneTimFile->setText(Q(GetSettingStr(cfgTimberDataFile)));
  afneCurrHeading->setText(Q(DefaultHeadingFile));
  afneHelpFile->setText(Q(HelpBuiltIn));
  afneMasterINIFile->setText(Q(MasterIniPath()));
  afneUserINIFile->setText(Q(UserIniPath()));
  afneStdNotesFile->setText(Q(StdNotesFileName));
  const std::string timber = GetSettingStr(cfgTimberDataFile);
  // DEFAULT stands for the internal data, and a missing file has nothing to copy or view, so the
  // file menu is switched off.
  if (timber == "DEFAULT" || !platform::FileExists(timber))
    afneTimFile->setContextMenuPolicy(Qt::NoContextMenu);

  std::vector<std::string> names;
  std::string current;
  for (const THeadingEntry& h : HeadingDictionary) {
    names.push_back(h.Name);
    if (h.File == DefaultHeadingFile) current = h.Name;
  }
  // The heading in use is listed even before any template was read this
  // session, under the name the designer gives it: its file's name.
  if (current.empty() && !DefaultHeadingFile.empty()) {
    current = HeadingNameOfFile(DefaultHeadingFile);
    names.push_back(current);
  }
  // unique drops only neighbours, so the names must be sorted first. The heading in use may have
  // been added above under a name already listed.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  // Adding the first item to an empty combo box selects it, and the handler would then put that
  // heading's file in afneCurrHeading over the one in use. With signals off the tip has to be set
  // by hand.
  coHeading->blockSignals(true);
  for (const std::string& n : names) coHeading->addItem(Q(n));
  if (!current.empty()) {
    coHeading->setCurrentText(Q(current));
    coHeading->setToolTip(platform::PlainTip(Q(current)));
  }
  coHeading->blockSignals(false);

  epHistory->setValue(GetSettingInt(cfgHistoryCount));
  epAutoSave->setValue(GetSettingInt(cfgAutoSaveMinutes));
  aseFlashTime->setValue(FlashTimeMs);
  acoMultSectDesc->setCurrentText(Q(GetSettingStr(cfgMultSectDesc)));
  coTileCount->setCurrentText(QString::number(GetSettingInt(cfgTileCount)));
  edPRJextn->setText(Q(GetSettingStr(cfgProjectExtensions)));
  cbReload->setChecked(GetSettingBool(cfgReloadLastProject));
  cbShowFullPath->setChecked(GetSettingBool(cfgFullPathInTitle));
  cbExitPrompt->setChecked(GetSettingBool(cfgExitPrompt));
  cbAdvance->setChecked(GetSettingBool(cfgAdvanceDesignations));
  cbShowS235steel->setChecked(GetSettingBool(cfgShowS235));
  cbInvertBMDiag->setChecked(GetSettingBool(cfgInvertBMDiagram));
  cbEnterEsc->setChecked(DialogsUseEnterEsc);
  cbAltEuronormDesc->setChecked(GetSettingBool(cfgAltEuronormNames));
  cbShowStartupDlg->setChecked(GetSettingBool(cfgShowStartupDialog));
  (DefaultSteelGrade == dsgS355 ? rbS355 : rbS275)->setChecked(true);

  // The hook may be unset; there are then no letters and no boxes.
  SecTypeLetters = SetupHooks.LoadedSecTypes ? SetupHooks.LoadedSecTypes() : "";
  const std::string shown = GetSettingStr(cfgSteelSectionTypes);
  auto* grid = static_cast<QGridLayout*>(gbSteelSecs->layout());
  // Box i stands for letter i, an order Store depends on. Five go in a row: the eighth, i = 7,
  // lands in row 1, column 2.
  for (std::size_t i = 0; i < SecTypeLetters.size(); ++i) {
    auto* b = new QCheckBox(QString(QChar(SecTypeLetters[i])), gbSteelSecs);
    b->setObjectName(QString("cbStlShow%1").arg(i + 1));
    b->setChecked(shown.find(SecTypeLetters[i]) != std::string::npos);
    grid->addWidget(b, static_cast<int>(i / 5), static_cast<int>(i % 5));
    SecTypeBoxes.push_back(b);
  }

  const std::string log = GetSettingStr(cfgSetupLog);
  if (!log.empty() && platform::FileExists(log)) {
    aeSetupLog->setText(Q(log));
    aeSetupLog->setToolTip(platform::PlainTip(Q(log)));
    aeSetupLog->setEnabled(true);
  } else {
    // The text goes first: its change sets the right-click tip, which the next line then clears.
    aeSetupLog->setText("None");
    aeSetupLog->setToolTip("");
    aeSetupLog->setEnabled(false);
  }

  const bool admin = IniUserIsAdmin();
  // Store looks at this enabled state and leaves the master file's name alone for a user who may
  // not change it.
  afneMasterINIFile->setEnabled(admin);
  if (!admin)
    afneMasterINIFile->setToolTip("You need to have Administrator\nprivileges to change this entry");
  btRegExt->setEnabled(admin);
  // Needed for an empty setting: textChanged is not sent when the text stays empty, and the
  // button's hint would not be set.
  ExtnChanged();
}

// Writes the controls back to the settings or globals that Fill loaded them from. The help file
// and the setup log are for show and are not stored. Fill must have run before, since an unfilled
// dialog would store empty values.
void TSetupDlg::Store() {
  SetSettingStr(cfgSteelDataFile, S(afeStlFile->text()));
  SetSettingStr(cfgTimberDataFile, S(afneTimFile->text()));
  StdNotesFileName = S(afneStdNotesFile->text());
  DefaultHeadingFile = S(afneCurrHeading->text());
  // With no heading file the last heading folder is kept, so Browse still starts there.
  if (!DefaultHeadingFile.empty()) HeadingFolder = FolderOfFile(DefaultHeadingFile);
  if (afneMasterINIFile->isEnabled()) SetMasterIniFile(IniFileNameWithExt(S(afneMasterINIFile->text())));
  SetUserIniFile(IniFileNameWithExt(S(afneUserINIFile->text())));
  SetSettingInt(cfgHistoryCount, epHistory->value());
  SetSettingInt(cfgAutoSaveMinutes, epAutoSave->value());
  SetSettingStr(cfgMultSectDesc, S(acoMultSectDesc->currentText()));
  FlashTimeMs = aseFlashTime->value();
  SetSettingBool(cfgExitPrompt, cbExitPrompt->isChecked());
  SetSettingBool(cfgShowS235, cbShowS235steel->isChecked());
  SetSettingBool(cfgAltEuronormNames, cbAltEuronormDesc->isChecked());
  SetSettingStr(cfgProjectExtensions, S(edPRJextn->text()));
  SetSettingBool(cfgShowStartupDialog, cbShowStartupDlg->isChecked());
  SetSettingBool(cfgReloadLastProject, cbReload->isChecked());
  SetSettingBool(cfgFullPathInTitle, cbShowFullPath->isChecked());
  DialogsUseEnterEsc = cbEnterEsc->isChecked();
  SetSettingBool(cfgInvertBMDiagram, cbInvertBMDiag->isChecked());
  SetSettingBool(cfgAdvanceDesignations, cbAdvance->isChecked());
  SetSettingInt(cfgTileCount, StrToIntLoose(S(coTileCount->currentText())));
  // Only a change resets the default design records (and the grade of the
  // last beam designed that they hold).
  const int grade = rbS355->isChecked() ? dsgS355 : dsgS275;
  if (grade != DefaultSteelGrade) SetDefaultSteelGrade(grade);
  std::vector<bool> checked;
  // The flags must run in step with SecTypeLetters, one for each letter in the order Fill made the
  // boxes.
  for (QCheckBox* b : SecTypeBoxes) checked.push_back(b->isChecked());
  SetSettingStr(cfgSteelSectionTypes, CheckedSecTypes(SecTypeLetters, checked));
  if (SetupHooks.ZapSectionNames) SetupHooks.ZapSectionNames();
}

void TSetupDlg::ExtnChanged() {
  const std::string hint = ExtensionHint(S(edPRJextn->text()));
  btRegExt->setToolTip(Q(hint));
  btRegExt->setStatusTip(Q(hint));
}

// Registers the extensions as now typed, even if they are not stored yet, and their backup forms
// as a second file type. Blank text ends after the question with nothing registered.
void TSetupDlg::RegisterExtensions() {
  const std::string exts = S(edPRJextn->text());
  if (!AskBeforeActing("", ExtensionHint(exts)) || Trim(exts).empty()) return;
  RegisterFileTypes(exts, "Lintora project file", true);
  RegisterFileTypes(BackupExtensions(exts), "Lintora project backup", true);
  ShowFlashMessage("Extensions registered");
}

void TSetupDlg::CreateShortcut() {
  std::string title;
  SendToMainFormGetStr(WM_APP_GETPRODUCTTITLE, 0, title);
  if (title.empty()) title = ProgramName;
  if (!AskBeforeActing("", "Create " + title + " desktop shortcut")) return;
  CreateDesktopShortcut(title, platform::ExecutablePath());
}

// For the INI files and the log the source is the path in use, not the text in the edit, which may
// have been changed and not stored. The data files are taken from the edit. Any other target falls
// to the user's INI file. An empty answer from the save dialog means no copy is made.
void TSetupDlg::CopyToFile(QLineEdit* Target) {
  std::string source, description, ext;
  if (Target == afneMasterINIFile) {
    source = MasterIniPath(), description = "program settings", ext = "ini";
  } else if (Target == aeSetupLog) {
    source = GetSettingStr(cfgSetupLog), description = "setup log", ext = "log";
  } else if (Target == afeStlFile || Target == afneTimFile) {
    // A data file edit copies the data file it names.
    source = S(Target->text()), description = Target == afeStlFile ? "steel data" : "timber data",
    ext = "dta";
  } else {
    source = UserIniPath(), description = "user settings", ext = "ini";
  }
  const std::string dest = SaveFileDlg("Save copy of " + description, FolderOfFile(source),
                                       CopyFileProposal(description, TodayText(), ext), ext,
                                       "All files,*.*,INI files,*.ini,Log files,*.log");
  if (!dest.empty()) ShellFileCopy(source, dest, "Copying file");
}

// Changes the file on disk and does not just report: the count from RemoveBlankKeyLines goes into
// the message, so 1 gives "1 error corrected" and 3 gives "3 errors corrected".
void TSetupDlg::Check(QLineEdit* Target) {
  const std::string file = Target == afneMasterINIFile ? MasterIniPath() : UserIniPath();
  const int n = RemoveBlankKeyLines(file);
  if (n > 0)
    WarningDlg(std::to_string(n) + " error" + (n == 1 ? "" : "s") + " corrected");
  else
    ConfirmDlg("No errors found", platform::Buttons(platform::mbOK));
}

// Builds a report window in one of two forms: an INI file as its sorted entries under two
// sections, or another file line by line. Its size follows the main window: 1200 by 900 gives 600
// wide and 900 * 2 / 3 = 600 high; without a main window 800 by 600 is assumed.
void TSetupDlg::View(QLineEdit* Target) {
  QWidget* main = FindMainWindow();
  const int cw = main ? main->width() : 800, ch = main ? main->height() : 600;
  TReportWindow r;
  r.Left = 20, r.Top = 20, r.Width = cw / 2, r.Height = ch * 2 / 3;
  if (Target == afneMasterINIFile || Target == afneUserINIFile) {
    const bool master = Target == afneMasterINIFile;
    const std::string file = master ? MasterIniPath() : UserIniPath();
    r.WinNo = master ? 19 : 20;
    r.MenuName = "&INI file";
    r.Caption = std::string(master ? "Program" : "Current user") + " INI file " + file;
    r.Lines = {std::string(ProgramName) + " release " + ProgramVersionText, "",
               " Extract from file " + file + "  " + TodayText() + " " + Time12h(), ""};
    TMemIniFile ini(file);
    for (const char* section : {"Nxa", "Lintora"}) {
      r.PlainLines.push_back(std::string("[") + section + "]");
      r.PlainLines.push_back("");
      std::vector<std::string> entries;
      for (const auto& [k, v] : ini.ReadSectionValues(section)) entries.push_back(k + "=" + v);
      // The entries are sorted within their section, so the view's order can differ from the
      // file's.
      std::sort(entries.begin(), entries.end());
      r.PlainLines.insert(r.PlainLines.end(), entries.begin(), entries.end());
      r.PlainLines.push_back("");
    }
  } else {
    std::string caption = labels_[Target];
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    r.WinNo = 22;
    r.Left = 80, r.Top = 80;
    r.MenuName = "&Data file";
    r.Caption = caption;
    r.Lines = {
        std::string(ProgramName) + " release " + ProgramVersionText + " Build date: " + ProgramBuildDateText,
        "", caption, ""};
    // The file named may be a pipe or a device: only a plain file is read.
    std::string text;
    if (!platform::ReadPlainFile(S(Target->text()), text))
      throw platform::EOSError("Cannot read " + S(Target->text()));
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // getline cuts at the line feed and leaves the carriage return of a CR LF file on the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      r.PlainLines.push_back(line);
    }
  }
  // Comes after the file has been read: a data file or log that cannot be read raises above, and
  // neither this message nor the new window follows.
  SendToMainForm(WM_APP_CLOSEWINDOWS, 0, r.WinNo);
  if (ShowReportWindow) ShowReportWindow(r);
}

// The dialog lives on the stack, so Store can still read its controls after exec has returned.
// False means it was cancelled and Store did not run.
bool ApplyUserSetup() {
  TSetupDlg dlg;
  dlg.Fill();
  PrepareDialog(&dlg);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.Store();
  return true;
}
