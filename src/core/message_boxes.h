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
