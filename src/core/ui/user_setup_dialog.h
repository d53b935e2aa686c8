#pragma once
// The user setup: general preferences, and the file names and folders the
// program uses, with small tools for them (registering the project file
// extensions, a desktop shortcut, viewing, copying and checking files).

#include <QDialog>
#include <map>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

class TSetupDlg : public QDialog {
  Q_OBJECT
public:
  explicit TSetupDlg(QWidget* Parent = nullptr);

  QTabBar* Tabs;
  QStackedWidget* PageControl1;
  // Preferences
  QSpinBox *epHistory, *epAutoSave, *aseFlashTime;
  QComboBox *coTileCount, *acoMultSectDesc, *coHeading;
  QCheckBox *cbReload, *cbShowFullPath, *cbExitPrompt, *cbAdvance, *cbShowS235steel, *cbInvertBMDiag,
      *cbEnterEsc, *cbAltEuronormDesc, *cbShowStartupDlg;
  QPushButton* btCreateShortcut;
  QPushButton* btInitials;  // the initials dialog, also under Miscellaneous
  QRadioButton *rbS275, *rbS355;
  QGroupBox* gbSteelSecs;
  std::vector<QCheckBox*> SecTypeBoxes;
  std::string SecTypeLetters;
  // File names and folders
  QLineEdit *afeStlFile, *afneHelpFile, *afneMasterINIFile, *afneTimFile, *edPRJextn, *afneStdNotesFile,
      *afneUserINIFile, *aeSetupLog, *afneCurrHeading;
  QPushButton* btRegExt;
  QMenu* PopupMenu1;
  QAction *puCopy, *puView, *puEdit, *puCheck;

  void Fill();
  void Store();
  void ExtnChanged();
  void RegisterExtensions();
  void CreateShortcut();
  // The pop-up menu's entries on the edit Target.
  void CopyToFile(QLineEdit* Target);
  void View(QLineEdit* Target);
  void Check(QLineEdit* Target);

private:
  QLineEdit* FileEdit(QWidget* Page, class QGridLayout* Grid, int Row, const char* Name, const char* Label,
                      const char* Filter, const char* Title, bool Browse);
  QLineEdit* popupTarget_ = nullptr;
  std::map<QLineEdit*, std::string> labels_;
};

// Fills the dialog from the settings, runs it and, on OK, stores every
// control back. True when confirmed.
bool ApplyUserSetup();
