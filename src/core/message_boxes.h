#pragma once
// The program's message boxes, shown through the platform's user-interaction
// seam. Each returns the modal result of the button that closed it (mrNone
// when no box could be shown).

#include <string>

#include "platform/user_interaction.h"

using platform::TMsgDlgButtons;

int ShowErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                 TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK), int HelpCtx = 0,
                 const std::string& ExpandedText = "", int CountdownSec = 0);
int ShowInfoBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK), int HelpCtx = 0,
                const std::string& ExpandedText = "", int CountdownSec = 0);
int ShowQuestionBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                    TMsgDlgButtons Buttons = platform::Buttons(platform::mbYes, platform::mbNo),
                    int HelpCtx = 0, const std::string& ExpandedText = "", int CountdownSec = 0);
int WarningDlg(const std::string& Text, TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK),
               int HelpCtx = 0);
int ConfirmDlg(const std::string& Text,
               TMsgDlgButtons Buttons = platform::Buttons(platform::mbYes, platform::mbNo), int HelpCtx = 0);
int InfoDlg(const std::string& Text, TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK),
            int HelpCtx = 0);

// A transient two-line notice over the main window. A time of 0 or less takes
// the flash time of the settings (at most 5000 ms); nothing shows when that is 0.
void ShowFlashMessage(const std::string& Line1, const std::string& Line2 = "", int TimeMs = -1);
// Closes every open flash notice at once.
void KillFlashMessages();
