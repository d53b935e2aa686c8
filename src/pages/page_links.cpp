#include "pages/page_links.h"

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/user_interaction.h"

TLinkAction ClassifyPageLink(const std::string& Link) {
  const std::string t = Trim(Link);
  if (t.empty() || t[0] == '#') return TLinkAction::Ignore;
  const std::size_t colon = t.find(':');
  if (colon != std::string::npos && colon > 0) {
    const std::string scheme = LowerCase(t.substr(0, colon));
    bool plain = true;
    for (char c : scheme)
      plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
    if (plain && (scheme == "http" || scheme == "https" || scheme == "mailto"))
      return TLinkAction::OpenDirect;
  }
  return TLinkAction::AskThenOpen;
}

bool FollowPageLink(const std::string& Link) {
  const TLinkAction action = ClassifyPageLink(Link);
  if (action == TLinkAction::Ignore) return false;
  const std::string target = Trim(Link);
  if (action == TLinkAction::AskThenOpen &&
      ShowQuestionBox("Open link?",
                      "This link does not lead to a web page. It opens the target below with the program "
                      "your desktop chooses for it. Open it only if you trust the page it came from.",
                      "Target: " + target) != platform::mrYes)
    return false;
  int code = 0;
  try {
    code = platform::Interaction().ShellOpen(target);
  } catch (const std::exception& e) {
    ShowErrorBox("Link access error", "Link: " + target + " could not be accessed",
                 std::string("Error: ") + e.what());
    return false;
  }
  if (code <= 32) {
    ShowErrorBox("Link access error", "Link: " + target + " could not be accessed",
                 "Error: " + std::to_string(code));
    return false;
  }
  return true;
}
