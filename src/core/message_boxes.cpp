#include "core/message_boxes.h"

#include <algorithm>

#include "core/config.h"

using namespace platform;

namespace {

int Box(BoxKind kind, const std::string& title, const std::string& text, const std::string& footer,
        TMsgDlgButtons buttons, int helpCtx, const std::string& expanded, int countdown) {
  Interaction().KillFlashes();  // a flash notice never covers a modal box
  BoxRequest r;
  r.Kind = kind;
  r.Title = title;
  r.Text = text;
  r.Footer = footer;
  r.ButtonSet = buttons;
  r.HelpCtx = helpCtx;
  r.ExpandedText = expanded;
  r.CountdownSec = countdown;
  return Interaction().ShowBox(r);
}

}  // namespace

int ShowErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                 TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return Box(BoxKind::Error, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
}

int ShowInfoBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return Box(BoxKind::Info, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
}

int ShowQuestionBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                    TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return Box(BoxKind::Question, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
}

int WarningDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return Box(BoxKind::Warning, "", Text, "", Buttons, HelpCtx, "", 0);
}

int ConfirmDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return Box(BoxKind::Confirm, "", Text, "", Buttons, HelpCtx, "", 0);
}

int InfoDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return Box(BoxKind::Information, "", Text, "", Buttons, HelpCtx, "", 0);
}

void ShowFlashMessage(const std::string& Line1, const std::string& Line2, int TimeMs) {
  if (TimeMs <= 0) TimeMs = std::min(FlashTimeMs, 5000);
  if (TimeMs <= 0) return;
  Interaction().ShowFlash(Line1, Line2, TimeMs);
}

void KillFlashMessages() { Interaction().KillFlashes(); }
