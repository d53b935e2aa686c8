#include "pages/script_trust.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"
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

// FNV-1a, as hex.
std::string HashOf(const std::string& Text) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : Text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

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
  platform::BoxRequest b;
  b.Kind = platform::BoxKind::Question;
  b.Title = "Run this script?";
  b.Text =
      "The script of " + What +
      " is a program that can read and write files and show windows; run it only when you trust where it "
      "came from.";
  b.Footer = "Project: " + (path.empty() ? std::string("(not saved)") : path);
  b.ButtonSet = platform::Buttons(platform::mbYes) | platform::Buttons(platform::mbNo);
  const bool yes = platform::Interaction().ShowBox(b) == platform::mrYes;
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
  std::string list;
  for (TScriptPage* p : ProjectPages())
    if (p->FromFile) list += "\n  Item " + std::to_string(p->Id()) + ": " + p->PageDesc;
  if (list.empty()) list = "\n  Item " + std::to_string(Page.Id()) + ": " + Page.PageDesc;
  platform::BoxRequest b;
  b.Kind = platform::BoxKind::Question;
  b.Title = "Run the scripts of this project?";
  b.Text =
      "This project holds script pages. Their scripts are programs that can read and write files and show "
      "windows; run them only when you trust where the project came from." +
      list;
  b.Footer = "Project: " + (path.empty() ? std::string("(not saved)") : path);
  b.ButtonSet = platform::Buttons(platform::mbYes) | platform::Buttons(platform::mbNo);
  const bool yes = platform::Interaction().ShowBox(b) == platform::mrYes;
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
