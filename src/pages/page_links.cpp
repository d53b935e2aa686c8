/*
 * Decides what becomes of the links, pictures and text files that a page names. A click runs
 * through FollowPageLink: ClassifyPageLink sorts the target, a mailto target loses its file
 * fields, one that cannot be shown whole is refused, the user is asked where needed, and only then
 * does the string reach ShellOpen. ShownControls and ShortLine prepare the page's text for those
 * message boxes. The path functions stand apart from the click: they turn names into files and
 * back, comparing paths part by part with the project's folder. No state is kept between calls.
 */
#include "pages/page_links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/guard_questions.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/user_interaction.h"

namespace {

// The bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) as their UTF-8 bytes: each turns the text around it
// about, so that a target can read as another.
std::size_t BidiControlAt(const std::string& Text, std::size_t At, unsigned& Code) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(Text[At + k]); };
  if (At + 1 < Text.size() && b(0) == 0xD8 && b(1) == 0x9C) {
    Code = 0x061C;
    return 2;
  }
  // The remaining controls all take three bytes starting with E2, so a shorter rest of the text
  // cannot hold one; a return of 0 tells the caller to copy one byte and move on.
  if (At + 2 >= Text.size() || b(0) != 0xE2) return 0;
  // The lead byte E2 gives 0x2000 and the other two bytes give six bits each: E2 80 AE becomes
  // 0x2000 + 0 + 0x2E = U+202E, and E2 81 A6 becomes 0x2000 + 0x40 + 0x26 = U+2066.
  const unsigned code = 0x2000u | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
  if ((b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return 0;
  if (code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
      (code >= 0x2066 && code <= 0x2069)) {
    Code = code;
    return 3;
  }
  return 0;
}

}  // namespace

std::string ShownControls(const std::string& Text) {
  std::string shown;
  shown.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    unsigned code = 0;
    if (const std::size_t n = BidiControlAt(Text, i, code)) {
      static const char hex[] = "0123456789ABCDEF";
      shown += "<U+";
      // Four hex digits, highest first, are enough because no code found by BidiControlAt exceeds
      // 0x2069.
      for (int shift = 12; shift >= 0; shift -= 4) shown += hex[(code >> shift) & 0xF];
      shown += '>';
      i += n;
    } else {
      shown += Text[i++];
    }
  }
  return shown;
}

std::string ShortLine(const std::string& RawText, std::size_t MaxChars) {
  // Controls are spelled out before counting, so one of them uses up eight of MaxChars and may
  // itself be cut short.
  const std::string Text = ShownControls(RawText);
  std::string line;
  std::size_t chars = 0;
  bool blank = false, cut = false;
  for (const char ch : Text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == ' ') {
      // A blank is only noted here and written before the next visible character, which drops
      // leading and trailing blanks and joins runs into one.
      blank = !line.empty();
      continue;
    }
    // A character of several bytes counts once and is never split.
    if ((c & 0xC0) == 0x80) {
      if (!line.empty()) line += ch;
      continue;
    }
    // The pending blank counts too: with MaxChars 3, "abc" fits, but "ab cd" stops at the c, since
    // 2 + 1 reaches 3, and gives "ab...". The dots come on top of MaxChars.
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

// The test is on the text before the first colon, in any letter case. A target without a colon,
// such as "page.html", falls through to AskThenOpen.
TLinkAction ClassifyPageLink(const std::string& Link) {
  const std::string t = Trim(Link);
  if (t.empty() || t[0] == '#') return TLinkAction::Ignore;
  const std::size_t colon = t.find(':');
  if (colon != std::string::npos && colon > 0) {
    const std::string scheme = LowerCase(t.substr(0, colon));
    bool plain = true;
    for (char c : scheme)
      plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
    if (plain && (scheme == "http" || scheme == "https")) return TLinkAction::OpenDirect;
  }
  return TLinkAction::AskThenOpen;
}

namespace {

// A text's %XX escapes decoded; others kept as they stand.
std::string PercentDecoded(const std::string& Text) {
  std::string out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '%' && i + 2 < Text.size() && std::isxdigit(static_cast<unsigned char>(Text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(Text[i + 2]))) {
      // Both digits were checked above, so stoi cannot throw. Decoding is a single pass: "%2541"
      // gives "%41", not "A".
      out += static_cast<char>(std::stoi(Text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += Text[i];
    }
  }
  return out;
}

}  // namespace

// Splits at each '&' and rebuilds the link from the fields it keeps:
// "mailto:a?attach=/x&subject=hi" gives "mailto:a?subject=hi", with "attach=/x" put in Dropped.
std::string MailLinkWithoutFiles(const std::string& Link, std::vector<std::string>* Dropped) {
  const std::size_t q = Link.find('?');
  if (q == std::string::npos) return Link;
  std::string kept = Link.substr(0, q);
  std::size_t from = q + 1;
  bool first = true;
  while (from <= Link.size()) {
    const std::size_t amp = std::min(Link.find('&', from), Link.size());
    const std::string param = Link.substr(from, amp - from);
    // At the last field amp is the link's length, so from passes it and ends the loop; a link
    // ending in '?' yields one empty field, which is skipped.
    from = amp + 1;
    if (param.empty()) continue;
    const std::size_t eq = param.find('=');
    // Names and values are decoded for the test only, so "%61ttach" is recognised as "attach"; a
    // kept field goes back as it was written. Splitting comes before decoding, so an escaped "%26"
    // does not start a new field.
    const std::string name = LowerCase(Trim(PercentDecoded(param.substr(0, eq))));
    const std::string value = Trim(PercentDecoded(eq == std::string::npos ? "" : param.substr(eq + 1)));
    const std::string lower = LowerCase(value);
    // A mail program takes a file to send from these, or from a value that
    // names one: a page must not send the user's files.
    const bool file =
        name.find("attach") != std::string::npos || name == "file" || name == "files" ||
        lower.rfind("file:", 0) == 0 || lower.rfind("smb:", 0) == 0 || value.rfind('/', 0) == 0 ||
        value.rfind('~', 0) == 0 || value.rfind('\\', 0) == 0 ||
        (value.size() > 1 && value[1] == ':' && std::isalpha(static_cast<unsigned char>(value[0])));
    if (file) {
      if (Dropped) Dropped->push_back(param);
      continue;
    }
    // The '?' goes to the first field kept, not the first one read, so dropping the leading field
    // still leaves a well-formed link.
    kept += (first ? "?" : "&") + param;
    first = false;
  }
  return kept;
}

bool FollowPageLink(const std::string& Link) {
  const TLinkAction action = ClassifyPageLink(Link);
  if (action == TLinkAction::Ignore) return false;
  std::string target = Trim(Link);
  std::vector<std::string> dropped;
  // This must come before the length check and the question, so that the target measured, shown
  // and opened is one and the same string.
  if (LowerCase(target.substr(0, 7)) == "mailto:") target = MailLinkWithoutFiles(target, &dropped);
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
  std::string left;
  for (const std::string& d : dropped) left += (left.empty() ? "" : ", ") + d;
  // The test of action comes first, so a web link never raises the question. Bidirectional
  // controls do not stop a target: the question spells them out, while ShellOpen gets the original
  // bytes.
  if (action == TLinkAction::AskThenOpen &&
      !AskBeforeActing(
          "Open link?",
          "This link does not lead to a web page. It opens the target below with the program "
          "your desktop chooses for it. Open it only if you trust the page it came from.",
          "Target: " + ShownControls(target) +
              (left.empty() ? "" : "\nLeft out, as it would send a file: " + ShortLine(left, 160))))
    return false;
  int code = 0;
  try {
    code = platform::Interaction().ShellOpen(target);
  } catch (const std::exception& e) {
    ShowErrorBox("Link access error", "Link: " + ShownControls(target) + " could not be accessed",
                 std::string("Error: ") + e.what());
    return false;
  }
  // Failure can come as an exception or as a code; 32 and below count as failure, 33 and above as
  // success.
  if (code <= 32) {
    ShowErrorBox("Link access error", "Link: " + ShownControls(target) + " could not be accessed",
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
  // weakly_canonical accepts a path whose last parts do not exist, so a file not yet there can
  // still be judged; any error counts as outside.
  const fs::path folder = fs::weakly_canonical(Folder, ec);
  if (ec) return false;
  const fs::path file = fs::weakly_canonical(File, ec);
  if (ec) return false;
  // For folder /p, the file /p/a.txt gives "a.txt", /p2/a.txt gives "../p2/a.txt" and the folder
  // itself gives "."; only the first is within.
  const auto rel = file.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string PageTextFile(const std::string& ProjectFolder, const std::string& Src, bool& Inside) {
  namespace fs = std::filesystem;
  // Set before the early returns, so that an empty result never comes with Inside true.
  Inside = false;
  if (Src.empty()) return "";
  const fs::path src(Src);
  if (src.is_relative() && ProjectFolder.empty()) return "";
  const std::string file =
      src.is_relative() ? (fs::path(ProjectFolder) / src).lexically_normal().string() : Src;
  // Tested on the very name that is returned. A file outside the folder is still returned; Inside
  // only reports it.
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
  // Refusing every colon rules out URL schemes and drive letters alike; what remains is a name to
  // be joined to the folder.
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
  // No test for "." is needed here, as it would mean the folder itself, which the regular file
  // check below turns away.
  if (rel.empty() || *rel.begin() == "..") return "";
  if (!fs::is_regular_file(file, ec) || ec) return "";
  // The size is asked for only once the file is known to be regular; exactly MaxPageImageBytes
  // still passes.
  const auto size = fs::file_size(file, ec);
  if (ec || size > MaxPageImageBytes) return "";
  // The resolved path is returned, so the caller gets the file that was checked rather than the
  // name as the page wrote it.
  return file.string();
}
