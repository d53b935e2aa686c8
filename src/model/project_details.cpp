/*
 * Works out names and folders to propose for a project, and carries its details between TPRJInfo
 * and the values a dialog edits. DetailsOf fills those values and ApplyDetails writes them back,
 * so a field added to one must be added to the other or it is lost on the way. The name helpers
 * only build strings, while the folder proposal also looks at the disk.
 */
#include "model/project_details.h"

#include "core/config.h"
#include "core/files.h"
#include "core/str_utils.h"
#include "platform/folders.h"

namespace {

// A dot counts only after the last separator and with something behind it: "a.b/c" and "name."
// have no extension, ".abc" has one.
bool HasExtension(const std::string& Name) {
  const auto dot = Name.rfind('.');
  const auto slash = Name.find_last_of("/\\");
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < Name.size();
}

// Stops at one character, so the root "/" survives.
std::string WithoutTrailingSeparator(std::string Folder) {
  while (Folder.size() > 1 && (Folder.back() == '/' || Folder.back() == '\\')) Folder.pop_back();
  return Folder;
}

// Empty without a separator, and also for a file directly under the root such as "/a".
std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : Path.substr(0, slash);
}

}  // namespace

std::string StartedOrDefault(const std::string& Started, const std::string& Today,
                             const std::string& Initials) {
  return Started.empty() ? Today + " by " + Initials : Started;
}

std::string ProposedProjectName(const std::string& HHMMSS) {
  return "NoName-" + HHMMSS + "." + DefaultProjectExtension();
}

std::string ProposedProjectFolder(const std::string& ProjectFolder, const platform::TStringList& Recent,
                                  bool& FromRecent) {
  FromRecent = false;
  std::string folder = WithoutTrailingSeparator(ProjectFolder);
  if (!folder.empty()) return folder;
  for (const std::string& f : Recent.Lines()) {
    const std::string dir = FolderOf(f);
    if (dir.empty()) continue;
    // The first recent file with a folder decides: when that folder is gone, older entries are not
    // tried and nothing is proposed.
    if (!platform::DirectoryExists(dir)) return "";
    FromRecent = true;
    return dir;
  }
  return "";
}

std::string FileNameFromField(const std::string& Field) {
  const std::string safe = Trim(SafeFileName(Field));
  if (safe.empty()) return "";
  return HasExtension(safe) ? safe : safe + "." + DefaultProjectExtension();
}

std::string NewProjectPath(const std::string& Folder, const std::string& Name) {
  if (Trim(Name).empty()) return "";
  const std::string name = HasExtension(Name) ? Name : Name + "." + DefaultProjectExtension();
  return AddBackslash(Folder) + name;
}

TProjectDetailsValues DetailsOf(const TPRJInfo& Info, const platform::TStringList& Notes) {
  TProjectDetailsValues v;
  for (int i = 0; i < 4; ++i) v.Field[i] = Info.Field[static_cast<std::size_t>(i)];
  v.Started = Info.Started;
  v.Equation = Info.UseEq == ueq610ab ? 1 : 0;
  v.Advance = static_cast<int>(Info.UseAdvSteel);
  v.PrintLoadDiagram = Info.PrtLoadDiagram;
  v.PrintBMSFDiagram = Info.PrtBMSFDiagram;
  v.AutoOW = Info.NewBeamAutoOW;
  v.SummaryNotes = Info.SummaryNotes;
  v.PrintIncSummary = Info.PrtPrjIncSummary;
  v.MakeQAFile = Info.MakeQAFile;
  // Line breaks stand between notes only: "a" and "b" are joined by one break, which ApplyDetails
  // splits into two notes again.
  for (int i = 0; i < Notes.Count(); ++i) v.Notes += (i ? "\n" : "") + Notes[i];
  return v;
}

void ApplyDetails(const TProjectDetailsValues& V, TPRJInfo& Info, platform::TStringList& Notes) {
  for (int i = 0; i < 4; ++i) Info.Field[static_cast<std::size_t>(i)] = V.Field[i];
  Info.Started = V.Started;
  Info.PrtLoadDiagram = V.PrintLoadDiagram;
  Info.PrtBMSFDiagram = V.PrintBMSFDiagram;
  Info.NewBeamAutoOW = V.AutoOW;
  Info.SummaryNotes = V.SummaryNotes;
  Info.PrtPrjIncSummary = V.PrintIncSummary;
  Info.MakeQAFile = V.MakeQAFile;
  Info.UseEq = V.Equation != 0 ? ueq610ab : ueq610;
  // Chosen in the dialog, which showed what each stood at.
  for (const char* shown :
       {"DesignEquation", "AdvanceSteel", "NewBeamAutoOW", "SummIncNotes", "PrtPrjIncSumm", "MakeQAFile"})
    Info.ForgetOption(shown);
  // Anything outside 0 to 2 becomes 0 before the cast, so a stray dialog index cannot reach the
  // enum.
  Info.UseAdvSteel = static_cast<TUseAdvSteel>(V.Advance < 0 || V.Advance > 2 ? 0 : V.Advance);
  Notes.Clear();
  std::string::size_type start = 0;
  if (!V.Notes.empty())
    while (true) {
      const auto nl = V.Notes.find('\n', start);
      // The last piece has no break after it and runs to the end; text ending in a break therefore
      // adds a final empty note.
      Notes.Add(V.Notes.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
}
