#include "pages/page_links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/user_interaction.h"

std::string ShortLine(const std::string& Text, std::size_t MaxChars) {
  std::string line;
  std::size_t chars = 0;
  bool blank = false, cut = false;
  for (const char ch : Text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == ' ') {
      blank = !line.empty();
      continue;
    }
    // A character of several bytes counts once and is never split.
    if ((c & 0xC0) == 0x80) {
      if (!line.empty()) line += ch;
      continue;
    }
    if (chars + (blank ? 1 : 0) >= MaxChars) {
      cut = true;
      break;
    }
    if (blank) {
      line += ' ';
      ++chars;
      blank = false;
    }
    line += ch;
    ++chars;
  }
  return cut ? line + "..." : line;
}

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
  // The question shows the whole target on a line or two: one too long for
  // that, or holding line breaks or other control characters, is not opened.
  const bool unshown = std::any_of(target.begin(), target.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
  });
  if (action == TLinkAction::AskThenOpen && (target.size() > MaxAskedLinkChars || unshown)) {
    ShowErrorBox(
        "Link not opened",
        "This link does not lead to a web page, and its target is too long, or holds characters that "
        "cannot be shown, to be shown whole before it is opened.",
        "Target: " + ShortLine(target, 160));
    return false;
  }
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

namespace {

// Whether File lies in Folder after links and ".." are resolved.
bool WithinFolder(const std::filesystem::path& Folder, const std::filesystem::path& File) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(Folder, ec);
  if (ec) return false;
  const fs::path file = fs::weakly_canonical(File, ec);
  if (ec) return false;
  const auto rel = file.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string PageTextFile(const std::string& ProjectFolder, const std::string& Src, bool& Inside) {
  namespace fs = std::filesystem;
  Inside = false;
  if (Src.empty()) return "";
  const fs::path src(Src);
  if (src.is_relative() && ProjectFolder.empty()) return "";
  const std::string file =
      src.is_relative() ? (fs::path(ProjectFolder) / src).lexically_normal().string() : Src;
  Inside = !ProjectFolder.empty() && WithinFolder(ProjectFolder, file);
  return file;
}

std::string PageTextFileName(const std::string& ProjectFolder, const std::string& File) {
  namespace fs = std::filesystem;
  const fs::path file(File);
  if (ProjectFolder.empty() || File.empty() || file.is_relative()) return File;
  const fs::path rel = file.lexically_normal().lexically_relative(fs::path(ProjectFolder).lexically_normal());
  if (rel.empty() || rel == "." || *rel.begin() == "..") return File;
  return rel.string();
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
