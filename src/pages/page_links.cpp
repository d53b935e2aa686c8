#include "pages/page_links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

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

std::string PageImageFile(const std::string& ProjectFolder, const std::string& Src) {
  namespace fs = std::filesystem;
  if (ProjectFolder.empty() || Src.empty() || Src.find(':') != std::string::npos || Src[0] == '/' ||
      Src[0] == '\\')
    return "";
  std::string ext = fs::path(Src).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kinds[] = {".png", ".jpg", ".jpeg", ".gif", ".bmp"};
  if (std::find(std::begin(kinds), std::end(kinds), ext) == std::end(kinds)) return "";
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(ProjectFolder, ec);
  if (ec) return "";
  const fs::path file = fs::weakly_canonical(folder / Src, ec);
  if (ec) return "";
  // Inside the folder after links and ".." are resolved.
  const auto rel = file.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == "..") return "";
  if (!fs::is_regular_file(file, ec) || ec) return "";
  const auto size = fs::file_size(file, ec);
  if (ec || size > MaxPageImageBytes) return "";
  return file.string();
}
