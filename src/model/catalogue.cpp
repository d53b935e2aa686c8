/*
 * Builds the project catalogue as a list of HTML lines and saves it. BuildCataloguePage takes its
 * head from CataloguePageHead, turns the masks into a sorted set of paths, then reads each file,
 * drops those that don't qualify and adds a link, dates and fields for the rest. Text from files,
 * masks and the search box passes through HtmlEscape before it joins the markup. SaveCatalogue is
 * a separate step that takes the finished page as one string, and CatalogueLinkPath turns a link's
 * target back into a path.
 */
#include "model/catalogue.h"

#include <algorithm>
#include <set>

#include "core/colours_fonts.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/plain_file.h"
#include "platform/string_list.h"

std::string CatalogueSearchText;

namespace {

std::string Upper(std::string S) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(S.begin(), S.end(), S.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return S;
}

// The file, or nothing when it is not a plain file that reads: a pipe or a
// device among the files matched is passed over.
std::string FileText(const std::string& FileName) {
  std::string text;
  platform::ReadPlainFile(FileName, text);  // left empty when refused
  return text;
}

std::vector<std::string> SplitMasks(const std::string& Mask) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  // "a;" leaves start equal to size, where substr still gives an empty piece and the loop ends.
  // Empty pieces are dropped, so "a;;b" gives two masks.
  while (start <= Mask.size()) {
    const auto end = Mask.find_first_of(";,", start);
    const std::string m =
        Trim(Mask.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!m.empty()) out.push_back(m);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Text goes in as markup, so callers must escape it first.
std::string Para(const std::string& Text) { return "<P>" + Text + "</P>"; }

}  // namespace

// One pass over the input, so the "&" of an entity just added is not escaped again: "a<b" gives
// "a&lt;b". Both quote marks are covered because results also go inside HREF values.
std::string HtmlEscape(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<std::string> CataloguePageHead(const std::string& Title) {
  const std::string body = ColorToRGBText(GetSettingColor(cfgWinColourOther));
  // Only the colour of this font is used; the face and sizes are fixed in the style rules.
  platform::TFont normal;
  ApplyFontSetting(cfgNormalFont, &normal);
  const std::string text = ColorToRGBText(normal.Color);
  const std::string font = "font-family: Arial, Helvetica, sans-serif;";
  std::vector<std::string> page = {
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">",
      "<HTML><HEAD><TITLE>" + HtmlEscape(Title) + "</TITLE>", "<STYLE TYPE=\"text/css\">",
      "<!--body{ background-color: " + body + ";color: " + text + "; " + font + " font-size: 9pt;}",
      "p {" + font + " font-size: 9pt; margin:0px; padding: 0px;}"};
  // Entry i styles heading i + 1, so h1 is 14pt with margins of 12px above and 8px below.
  const int sizes[4] = {14, 12, 11, 10}, bottoms[4] = {8, 6, 6, 6}, tops[4] = {12, 10, 8, 6};
  for (int i = 0; i < 4; ++i)
    page.push_back("h" + std::to_string(i + 1) + " {" + font +
                   " text-align: center; font-weight: bold; font-size: " + std::to_string(sizes[i]) +
                   "pt; margin-bottom: " + std::to_string(bottoms[i]) +
                   "px; margin-top: " + std::to_string(tops[i]) + "px; padding: 0px;}");
  page.insert(page.end(), {"-->", "</STYLE>", "</HEAD><BODY>"});
  return page;
}

std::vector<std::string> BuildCataloguePage(const std::string& Mask, const std::string& SearchText,
                                            const std::string& Today) {
  std::vector<std::string> page = CataloguePageHead("Lintora Project Files");
  ShowFlashMessage("Please wait");
  const std::string search = Upper(SearchText);
  // A set, so a path matched by two masks is listed once, and the page runs in path order.
  std::set<std::string> files;
  for (const std::string& m : SplitMasks(Mask)) {
    const auto slash = m.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : m.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? m : m.substr(slash + 1);
    platform::TStringList found;
    ListFiles(folder, pattern, found, 1);
    for (const std::string& f : found.Lines())
      if (!f.empty() && f.back() != '~') files.insert(f);
  }
  page.push_back("<H2>Lintora file summary produced " + HtmlEscape(Today) + "</H2>");
  page.push_back("<H3>File mask:&nbsp;&nbsp;<A HREF=\"" + HtmlEscape("File mask:" + Mask) + "\">" +
                 HtmlEscape(Mask) + "</A></H3>");
  page.push_back(
      Para("Filter: " + (search.empty() ? std::string("None - all files catalogued")
                                        : "Files containing \"" + HtmlEscape(SearchText) + "\" only")));
  // The count is known only after the loop, so its place is kept as an index; an iterator would
  // not survive the later push_backs.
  const std::size_t countAt = page.size();
  page.push_back("<HR>");
  int n = 0;
  // Runs on both the normal and the exception path, so the flash message is taken down either way.
  auto finish = [&] {
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(countAt),
                Para(std::to_string(n) + " files found"));
    page.push_back("</BODY></HTML>");
    KillFlashMessages();
  };
  try {
    if (files.empty()) page.push_back("No files found");
    int index = 0;
    for (const std::string& f : files) {
      // Sent before any file is skipped, so progress covers every match and not just those listed.
      SendToMainForm(WM_APP_PROGRESS, index++, static_cast<platform::LPARAM>(files.size()));
      const std::string text = FileText(f);
      if (text.empty() || text[0] != '<') continue;
      if (!search.empty() && Upper(text).find(search) == std::string::npos) continue;
      // Only files that pass both tests are numbered, so the total can be less than the number
      // matched.
      ++n;
      const auto slash = f.find_last_of("/\\");
      const std::string name = slash == std::string::npos ? f : f.substr(slash + 1);
      // Encoded: "#", "?" and "%" in a file name would cut the link short.
      page.push_back(Para(std::to_string(n) + ": FILE: <B><A HREF=\"" +
                          HtmlEscape("file://" + platform::PercentEncodePath(f)) + "\">" + HtmlEscape(name) +
                          "</A></B>"));
      TKqXML doc;
      // The file is already counted and linked here, so one that doesn't parse keeps its entry
      // without details.
      if (!doc.LoadFromString(XmlBytesToUtf8(text))) continue;
      const TXmlNode p = doc.Root().NodeByName("PROJECT");
      if (!p) continue;
      const std::string started = p.ReadAttributeString("Started", "");
      const std::string saved = p.ReadAttributeString("LastSaved", "");
      if (!started.empty()) page.push_back(Para("Project started: " + HtmlEscape(started)));
      if (!saved.empty()) page.push_back(Para("Last saved: " + HtmlEscape(saved)));
      // Each field under its own description.
      for (int k = 1; k <= 4; ++k) {
        const std::string value = p.ReadAttributeString("Field" + std::to_string(k), "");
        // An empty field is left out; a value with no description is labelled by number, such as
        // "Field 3".
        if (value.empty()) continue;
        const std::string desc = p.ReadAttributeString("FieldDesc" + std::to_string(k), "");
        page.push_back(
            Para(HtmlEscape(desc.empty() ? "Field " + std::to_string(k) : desc) + ": " + HtmlEscape(value)));
      }
    }
    page.push_back("<HR>");
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return page;
}

std::string CatalogueLinkPath(const std::string& Target) {
  return Target.size() > 7 ? Trim(Target.substr(7)) : std::string();
}

TCatalogueSave SaveCatalogue(const std::string& FileName, const std::string& Html) {
  if (!ConfirmOverwrite(FileName)) return csRefused;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(FileName);
  if (!BackupFile(FileName)) return csRefused;
  try {
    // The page is written in full to a temporary file before the commit puts it in FileName's
    // place; a standard exception from either step gives csFailed.
    const std::string temp = WriteTempBeside(FileName, Html);
    CommitTempFile(temp, FileName);
    return csSaved;
  } catch (const std::exception&) {
    return csFailed;
  }
}
