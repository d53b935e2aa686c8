#include "pages/script_trust.h"

#include <glib.h>

#include <algorithm>
#include <map>

#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "model/item_list.h"
#include "pages/page_links.h"
#include "pages/script_page.h"
#include "platform/folders.h"
#include "platform/user_interaction.h"

namespace {

std::map<std::string, bool>& Session() {
  static std::map<std::string, bool> m;
  return m;
}

std::string Key(const std::string& Path, const std::string& Hash) { return Hash + "\t" + Path; }

std::vector<TScriptPage*> ProjectPages() {
  std::vector<TScriptPage*> out;
  if (ProjectItemCount() == 0) return out;
  TItemList& l = ItemListInstance();
  for (int i = 0; i < l.Count(); ++i)
    if (auto* p = dynamic_cast<TScriptPage*>(l.Items(i))) out.push_back(p);
  return out;
}

}  // namespace

std::string ScriptTrustFileName() { return platform::XdgConfigHome() + "/Lintora/script_trust.txt"; }

namespace {

// SHA-256, as hex: two texts that hash alike cannot be made on purpose, so a
// trusted project replaced at its path by another is asked about again. An
// answer kept under an older, shorter hash matches no key and is not trust.
std::string HashOf(const std::string& Text) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  // Fed in pieces: the length a call takes is a gssize.
  constexpr std::size_t piece = std::size_t{1} << 30;
  for (std::size_t at = 0; at < Text.size(); at += piece)
    g_checksum_update(sum, reinterpret_cast<const guchar*>(Text.data() + at),
                      static_cast<gssize>(std::min(piece, Text.size() - at)));
  std::string hex = g_checksum_get_string(sum);
  g_checksum_free(sum);
  return "sha256:" + hex;
}

// The question's list of pages: a few, and how many more, so that the box
// keeps its buttons on the screen however many pages the project holds.
constexpr std::size_t ListedPages = 8;

std::string PageList(const std::vector<std::string>& Lines) {
  std::string list;
  for (std::size_t k = 0; k < Lines.size() && k < ListedPages; ++k) list += "\n  " + Lines[k];
  if (Lines.size() > ListedPages) {
    const std::size_t more = Lines.size() - ListedPages;
    list += "\n  and " + std::to_string(more) + " more script page" + (more == 1 ? "" : "s");
  }
  return list;
}

// A question about running received code: No unless the user says Yes
// (Enter, Escape and the close box all answer No). What came with the
// project (the pages' descriptions) goes in the footer, shown as typed.
bool AskToRun(const std::string& Title, const std::string& Text, const std::string& Path,
              const std::string& Received = "") {
  TNxaTaskDialog d;
  d.Title = Title;
  d.Text = Text;
  d.Footer = "Project: " + (Path.empty() ? std::string("(not saved)") : Path) + Received;
  d.MainIcon = platform::tdiQuestion;
  d.CommonButtons = platform::Buttons(platform::mbYes, platform::mbNo);
  d.DefaultButton = platform::mrNo;
  d.AllowDialogCancellation = true;
  return d.Execute() && d.ModalResult == platform::mrYes;
}

}  // namespace

std::string TrustHash(const std::string& Text) { return HashOf(Text); }

std::string ProjectScriptHash() {
  std::string all;
  for (TScriptPage* p : ProjectPages()) all += p->ScriptText() + "\x1E";
  return HashOf(all);
}

bool ScriptTextMayRun(const std::string& Source, const std::string& What) {
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  const std::string hash = "note-" + HashOf(Source);
  switch (RememberedTrust(path, hash)) {
    case TScriptTrust::Trusted:
      return true;
    case TScriptTrust::Refused:
      return false;
    default:
      break;
  }
  const bool yes =
      AskToRun("Run this script?",
               "The script of " + ShortLine(What) +
                   " is a program that can read and write files and show windows; run it only when you trust "
                   "where it came from.",
               path);
  RememberTrust(path, hash, yes);
  return yes;
}

TScriptTrust RememberedTrust(const std::string& Path, const std::string& Hash) {
  const std::string k = Key(Path, Hash);
  if (auto f = Session().find(k); f != Session().end())
    return f->second ? TScriptTrust::Trusted : TScriptTrust::Refused;
  std::vector<std::string> lines;
  if (platform::FileExists(ScriptTrustFileName()) && inifile::ReadLines(ScriptTrustFileName(), lines))
    for (const std::string& l : lines)
      if (l.size() > 2 && l.substr(2) == k)
        return l[0] == 'Y' ? TScriptTrust::Trusted : TScriptTrust::Refused;
  return TScriptTrust::Unknown;
}

namespace {

// Rewrites the trust file without the answer for Key; Answer, when given,
// is added as the new one.
void RewriteTrust(const std::string& K, const char* Answer) {
  std::vector<std::string> lines, kept;
  if (platform::FileExists(ScriptTrustFileName())) inifile::ReadLines(ScriptTrustFileName(), lines);
  for (const std::string& l : lines)
    if (!(l.size() > 2 && l.substr(2) == K)) kept.push_back(l);
  if (Answer) kept.push_back(std::string(Answer) + "\t" + K);
  platform::ForceDirectories(platform::ExtractFilePath(ScriptTrustFileName()));
  try {
    inifile::WriteLines(ScriptTrustFileName(), kept, true);
  } catch (const std::exception&) {
    // The answer still holds for this session.
  }
}

}  // namespace

void RememberTrust(const std::string& Path, const std::string& Hash, bool Trusted) {
  const std::string k = Key(Path, Hash);
  Session()[k] = Trusted;
  RewriteTrust(k, Trusted ? "Y" : "N");
}

bool ScriptPageMayRun(TScriptPage& Page) {
  if (!Page.FromFile) return true;
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  const std::string hash = ProjectScriptHash();
  switch (RememberedTrust(path, hash)) {
    case TScriptTrust::Trusted:
      return true;
    case TScriptTrust::Refused:
      return false;
    default:
      break;
  }
  std::vector<std::string> pages;
  for (TScriptPage* p : ProjectPages())
    if (p->FromFile) pages.push_back("Item " + std::to_string(p->Id()) + ": " + ShortLine(p->PageDesc));
  if (pages.empty()) pages.push_back("Item " + std::to_string(Page.Id()) + ": " + ShortLine(Page.PageDesc));
  const bool yes = AskToRun("Run the scripts of this project?",
                            "This project holds script pages. Their scripts are programs that can read and "
                            "write files and show windows; run them only when you trust where the project "
                            "came from.",
                            path, "\nScript pages:" + PageList(pages));
  RememberTrust(path, hash, yes);
  return yes;
}

bool AskScriptTrustAgain(TScriptPage& Page) {
  if (!Page.FromFile) return true;
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  const std::string k = Key(path, ProjectScriptHash());
  Session().erase(k);
  RewriteTrust(k, nullptr);
  if (!ScriptPageMayRun(Page)) return false;
  for (TScriptPage* p : ProjectPages()) p->Refresh(0);
  return true;
}

void TrustOwnScripts(const std::string& Path) {
  if (Path.empty()) return;
  for (TScriptPage* p : ProjectPages())
    if (p->FromFile) return;  // a page from elsewhere must not be trusted along with them
  RememberTrust(Path, ProjectScriptHash(), true);
}

void ResetScriptTrust() { Session().clear(); }
