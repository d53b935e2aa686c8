/*
 * Questions asked at start-up and on exit, and the colour and position arithmetic of the splash
 * window. Each dialog function builds a task dialog, runs it and evaluates the answer only if
 * Execute succeeded. Opening or creating a project is not done here: StartHereDialog posts a
 * message to the main form instead. The check boxes are worded as "don't", so their state is
 * inverted before it is stored.
 */
#include "core/startup_logic.h"

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "platform/system.h"

using namespace platform;

bool SplashShowing = false;
int SplashTop = 0;

int StartHereDialog(const std::string& FileName) {
  TNxaTaskDialog dlg;
  dlg.Caption = "Lintora";
  dlg.MainIcon = tdiInformation;
  dlg.Title = "Start here";
  dlg.Text = "Please choose an option";
  dlg.ExpandedText =
      "If starting a new project, enter the project details in the dialog that appears next, then the file "
      "name under which it is to be saved. Then add beams and columns using the toolbar buttons or Project "
      "menu options";
  dlg.ExpandButtonCaption = "More information";
  dlg.VerificationText = "Don't show this again";
  dlg.CommandLinks = true;
  dlg.AddButton("Open a saved project", srOpenProject);
  dlg.AddButton("Start a new project", srNewProject);
  if (!FileName.empty()) dlg.AddButton("Reload " + FileName, srReloadProject);
  dlg.AddButton("Close this dialog", srCloseDialog);
  if (!dlg.Execute()) return mrNone;

  switch (dlg.ModalResult) {
    case srOpenProject:
      PostToMainForm(WM_APP_OPENRECENT, 0, 0);  // the open dialog follows
      break;
    case srNewProject:
      PostToMainForm(WM_APP_NEWPROJECT, 0, 0);
      break;
    case srReloadProject:
      // A first parameter of 1 asks for the reload, where the 0 used above leads to the open
      // dialog.
      if (!FileName.empty()) PostToMainForm(WM_APP_OPENRECENT, 1, 0);
      break;
    default:
      break;
  }
  // Reached for each button, "Close this dialog" included, so the tick counts whichever choice was
  // made.
  SetSettingBool(cfgShowStartupDialog, !dlg.VerificationChecked);
  return dlg.ModalResult;
}

void AddItemsHintDialog() {
  TNxaTaskDialog dlg;
  dlg.MainIcon = tdiInformation;
  dlg.CommonButtons = platform::Buttons(tcbOk);
  dlg.Title = "Start here";
  dlg.Text =
      "To add beams, columns or other items to your project, close this message box then use the toolbar "
      "'Add ...' buttons or menu options";
  dlg.VerificationText = "Don't show this again";
  if (dlg.Execute()) SetSettingBool(cfgShowAddItemsHint, !dlg.VerificationChecked);
}

int AskExit(const std::string& Caption, bool& Ask) {
  TNxaTaskDialog dlg;
  dlg.Form = "ExitYNDialog";
  dlg.Caption = Caption;
  dlg.MainIcon = tdiNone;
  dlg.Text = "Exit?";
  dlg.AddButton("Yes", mrYes);
  dlg.AddButton("No", mrNo);
  dlg.VerificationText = "Don't ask me again";
  dlg.AllowDialogCancellation = true;  // the close box answers Cancel
  if (!dlg.Execute()) return mrNone;
  // Ask changes only on Yes. A tick given together with No or Cancel is ignored and the caller's
  // value stands.
  if (dlg.ModalResult == mrYes) Ask = !dlg.VerificationChecked;
  return dlg.ModalResult;
}

int AskSaveChanges(const std::string& FileName) {
  TNxaTaskDialog dlg;
  dlg.Form = "QuerySaveDlg";
  dlg.Caption = "Lintora";
  dlg.MainIcon = tdiNone;
  dlg.Title = "Do you want to save your changes?";
  dlg.Text =
      "You have made changes to your project since it was last saved. They will be lost unless you save them "
      "now. SAVE?";
  dlg.Footer = "File: " + FileName;
  dlg.AddButton("&Yes", mrYes, "Changes will be saved");
  dlg.AddButton("C&ancel", mrCancel, "Return to program");
  dlg.AddButton("&No", mrNo, "Changes will NOT be saved");
  dlg.AllowDialogCancellation = true;  // Escape and the close box return to the program
  // Unasked, nothing may be thrown away: a dialog that could not be shown cancels.
  return dlg.Execute() ? dlg.ModalResult : mrCancel;
}

TColor SplashReleaseColour(int Tick) {
  // Each channel climbs at its own rate and wraps at 256: tick 0 gives (10, 90, 130), tick 41
  // gives (0, 254, 253). Tick should not be negative, as % would then yield negative channels.
  return RGB((6 * Tick + 10) % 256, (4 * Tick + 90) % 256, (3 * Tick + 130) % 256);
}

TRect SplashBounds(int PictureWidth, int PictureHeight, int MainHeight, int WorkCentreX) {
  // The window is 10 pixels larger than the picture each way, centred on WorkCentreX, with its top
  // at 9/20 of MainHeight. A 400 x 200 picture with MainHeight 100 and centre 960 gives left 755,
  // top 45, size 410 x 210.
  const int width = PictureWidth + 10, height = PictureHeight + 10;
  return Bounds(WorkCentreX - width / 2, MulDiv(MainHeight, 9, 20), width, height);
}
