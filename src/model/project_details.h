#pragma once
// What the project details dialog decides without a window: the texts it
// proposes and the file name it makes for a new project.

#include <string>

#include "model/item_kinds.h"
#include "platform/string_list.h"

// Started as shown: an empty one becomes Today + " by " + Initials.
std::string StartedOrDefault(const std::string& Started, const std::string& Today,
                             const std::string& Initials);
// "NoName-" + the time as hhmmss + "." + the default project extension.
std::string ProposedProjectName(const std::string& HHMMSS);
// The folder a new project is proposed in: the project folder without its
// trailing separator, else the folder of the most recent file that has one
// and exists (Found tells which). Empty when neither.
std::string ProposedProjectFolder(const std::string& ProjectFolder, const platform::TStringList& Recent,
                                  bool& FromRecent);
// A file name made from a project field: the characters a file name cannot
// hold dropped, the default extension added when it has none; empty when
// nothing remains.
std::string FileNameFromField(const std::string& Field);
// The path of a new project: Folder, a separator and Name, the default
// extension added when Name has none; empty for an empty name.
std::string NewProjectPath(const std::string& Folder, const std::string& Name);

// The dialog's values, copied into the record on OK.
struct TProjectDetailsValues {
  std::string Field[4];
  std::string Started;
  int Equation = 0;  // 0: 6.10, 1: 6.10a/6.10b
  int Advance = 0;   // the three Advance choices in order
  bool PrintLoadDiagram = false, PrintBMSFDiagram = false, AutoOW = false;
  bool SummaryNotes = false, PrintIncSummary = false;
  bool MakeQAFile = false;  // a QA file written beside the project on each save
  std::string Notes;        // the memo, lines separated by "\n"
};
TProjectDetailsValues DetailsOf(const TPRJInfo& Info, const platform::TStringList& Notes);
void ApplyDetails(const TProjectDetailsValues& V, TPRJInfo& Info, platform::TStringList& Notes);
