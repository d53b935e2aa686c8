#include "model/project_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/kept_item.h"
#include "model/note_lines.h"
#include "model/size_fields.h"
#include "model/stale_temp_files.h"
#include "platform/errors.h"
#include "platform/plain_file.h"

namespace {

// An item that takes results from itself or from an item read after it was
// worked out before that item was there: it, and every item that takes from
// it, is marked to be worked out again now that the whole project is read,
// each after its sources, so that what it brings forward is complete.
void MarkItemsReadBeforeTheirSources(TItemList& L) {
  const auto n = static_cast<std::size_t>(L.Count());
  // Each item's place by its number, in a sorted table (the first item of a
  // number where two share it): a few hundred items need no hashed nodes.
  std::vector<std::pair<int, std::size_t>> placeOf(n);
  for (std::size_t k = 0; k < n; ++k) placeOf[k] = {L.Items(static_cast<int>(k))->Id(), k};
  std::sort(placeOf.begin(), placeOf.end());
  auto place = [&placeOf](int Id) {
    const auto at = std::lower_bound(placeOf.begin(), placeOf.end(), std::pair<int, std::size_t>{Id, 0});
    return at != placeOf.end() && at->first == Id ? at->second : SIZE_MAX;
  };
  // Who takes from whom, from one look at every item: (source, user) pairs.
  std::vector<std::pair<std::size_t, std::size_t>> takes;
  std::vector<std::size_t> todo;
  std::vector<bool> mark(n, false);
  std::vector<int> ids;
  for (std::size_t k = 0; k < n; ++k) {
    ids.clear();
    L.Items(static_cast<int>(k))->ListSources(ids);
    for (int id : ids) {
      const std::size_t at = place(id);
      if (at == SIZE_MAX) continue;
      takes.emplace_back(at, k);
      if (at >= k && !mark[k]) {
        mark[k] = true;
        todo.push_back(k);
      }
    }
  }
  // Mostly every source comes first, and nothing is marked.
  if (todo.empty()) return;
  std::sort(takes.begin(), takes.end());
  while (!todo.empty()) {
    const std::size_t k = todo.back();
    todo.pop_back();
    auto u = std::lower_bound(takes.begin(), takes.end(), std::pair<std::size_t, std::size_t>{k, 0});
    for (; u != takes.end() && u->first == k; ++u)
      if (!mark[u->second]) {
        mark[u->second] = true;
        todo.push_back(u->second);
      }
  }
  std::vector<int> marked;
  for (std::size_t k = 0; k < n; ++k)
    if (mark[k]) marked.push_back(static_cast<int>(k));
  for (int k : L.SourcesFirst(marked)) L.Items(k)->SetEdited(true);
}

// Caller tag of the saved notice after reading: the project counts as unchanged.
constexpr platform::WPARAM kTagProjectRead = 765;

const char* const kMakerNotice = "Corvane structural design software";
const char* const kSupportComment = " Lintora project file. For support, see Help in Lintora. ";

// Whether something at fn opens for reading, asked without waiting on a pipe.
bool FileExists(const std::string& fn) {
  return platform::ProbePlainFile(fn) != platform::TPlainFault::CannotOpen;
}

// Whether the reader takes Text (the file without its byte-order mark) as it
// stands: XmlBytesToUtf8 converts only for the encoding that the declaration
// names, so the declaration alone tells, given a byte after it that a
// conversion could not leave as it is.
bool ReadAsWritten(std::string_view Text) {
  const std::size_t end = Text.find("?>");
  if (end == std::string_view::npos) return XmlBytesToUtf8(std::string(Text)) == Text;
  std::string head(Text.substr(0, end + 2));
  head += '\x80';
  return XmlBytesToUtf8(head) == head;
}

const char* AdvanceSteelText(TUseAdvSteel u) {
  switch (u) {
    case uAdvFlag:
      return "Flag";
    case uAdvIgnore:
      return "Ignore";
    default:
      return "Use";
  }
}

// Whether the file at fn is a project file the program could not read
// again: an XML text that is no UTF-8, holds a character XML excludes or does
// not parse. Another kind of file is taken as it stands.
bool UnreadableProjectFile(const std::string& fn) {
  std::string bytes;
  if (!platform::ReadPlainFile(fn, bytes)) return false;
  std::string text = XmlBytesToUtf8(std::move(bytes));
  if (text.empty() || text[0] != '<') return false;
  TKqXML doc;
  return !doc.LoadInPlace(text.data(), text.size());
}

// Writes fn safely: a complete temporary file first (WriteTemp answers its name, or an empty
// one when it made nothing and has said why), then the old file moved to its backup name
// (or, when it could not be read again and a backup is there, to the trash), then the
// temporary file renamed into place.
// Answers False after telling the user when anything fails; fn is then as it was.
bool WriteProjectFile(const std::string& fn, const std::function<std::string()>& WriteTemp) {
  RemoveStaleTempFiles(fn);
  // Asked before anything is written, so that no temporary waits on the answer.
  bool agreed = false;
  if (!AskToReplaceReadOnly(fn, agreed)) {
    ShowErrorBox(
        "Project save cancelled",
        "The project was not saved: the file is read-only, and you chose not to overwrite it. Save it "
        "under a different name to keep your changes.",
        "File name: " + fn);
    return false;
  }
  std::string temp;
  try {
    temp = WriteTemp();
    // Nothing was made to write; the maker has said why.
    if (temp.empty()) return false;
  } catch (const std::exception& e) {
    ShowErrorBox(
        "File error",
        std::string("An error occurred when trying to create the file shown below. Error: ") + e.what(),
        "File: " + fn);
    return false;
  }
  const bool existed = FileExists(fn);
  // A file that could not be read again (one an older save wrote with a text
  // XML cannot carry) is no backup: put in place of a good one, it would
  // leave none that reads.
  const bool trashed = existed && FileExists(BackupFileName(fn)) && UnreadableProjectFile(fn);
  if (!(trashed ? TrashKeepingBackup(fn, agreed) : BackupFile(fn, agreed))) {
    DiscardTempFile(temp);
    ShowErrorBox(
        "Project save cancelled",
        "File could not be backed up. Please try saving under a different name or to a different drive "
        "or folder",
        "File name: " + fn);
    return false;
  }
  try {
    CommitTempFile(temp, fn);
  } catch (const std::exception& e) {
    // Put the old file back where it was; one that could not be read stays in the trash.
    if (existed && !trashed && !FileExists(fn)) std::rename(BackupFileName(fn).c_str(), fn.c_str());
    ShowErrorBox(
        "File error",
        std::string("An error occurred when trying to create the file shown below. Error: ") + e.what(),
        "File: " + fn);
    return false;
  }
  return true;
}

bool WriteProjectBytes(const std::string& fn, const std::string& Bytes) {
  return WriteProjectFile(fn, [&] { return WriteTempBeside(fn, Bytes); });
}

constexpr char FoldedLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A pugixml name against a wanted one in one pass: 0 for another name, 1 for
// the name in another letter case, 2 for it as spelt.
int NameMatch(const char* Have, std::string_view Want) {
  bool spelt = true;
  for (std::size_t i = 0; i < Want.size(); ++i) {
    const char a = Have[i];
    if (a == Want[i]) continue;
    if (a == '\0' || FoldedLetter(a) != FoldedLetter(Want[i])) return 0;
    spelt = false;
  }
  if (Have[Want.size()] != '\0') return 0;
  return spelt ? 2 : 1;
}

// The number after Prefix (any letter case) when Name is Prefix and a whole
// number written plainly, 1 or more; 0 otherwise.
long long NumberAfter(const std::string& Prefix, const std::string& Name) {
  if (Name.size() <= Prefix.size() || Name.size() > Prefix.size() + 18 ||
      !SameText(Name.substr(0, Prefix.size()), Prefix) || Name[Prefix.size()] == '0')
    return 0;
  long long n = 0;
  for (std::size_t i = Prefix.size(); i < Name.size(); ++i) {
    if (Name[i] < '0' || Name[i] > '9') return 0;
    n = n * 10 + (Name[i] - '0');
  }
  return n;
}

// A UniqueID written as a whole number beyond MaxUniqueId.
bool UniqueIdBeyondLimit(const TXmlNode& E) {
  // Read in place: every item is asked.
  const std::string held = E.ReadAttributeString("UniqueID", "");
  std::string_view v = held;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };  // as Trim takes them
  while (!v.empty() && blank(v.front())) v.remove_prefix(1);
  while (!v.empty() && blank(v.back())) v.remove_suffix(1);
  if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
  if (v.size() > 10) return true;
  long long n = 0;
  for (const char c : v) n = n * 10 + (c - '0');
  return n > MaxUniqueId;
}

// Sets ProjectFileInProgress for a scope.
class TFileInProgress {
public:
  explicit TFileInProgress(const std::string& fn) : old_(ProjectFileInProgress) {
    ProjectFileInProgress = fn;
  }
  ~TFileInProgress() { ProjectFileInProgress = old_; }
  TFileInProgress(const TFileInProgress&) = delete;
  TFileInProgress& operator=(const TFileInProgress&) = delete;

private:
  std::string old_;
};

}  // namespace

std::string ProjectFileInProgress;
std::string ImportFileInProgress;

std::string ItemTypeText(TItemTypes Kind) {
  switch (Kind) {
    case whLdOnlyBeam:
    case whStlBeam:
    case whTimBeam:
    case whStlTimBeam:
    case whRCBeam:
      return "Beam";
    case whStlCol:
      return "Column";
    case whTimPost:
      return "Post or stud";
    case WebCleat:
      return "Angle cleat connection";
    case EndPlate:
      return "End plate connection";
    case FinPlate:
      return "Fin plate connection";
    case EPSplice:
      return "End plate splice";
    case FPSplice:
      return "Flange plate splice";
    case PTP:
      return "Project text";
    case UTP:
      return "User text page";
    case ScriptPage:
      return "Script page";
    case OLE:
      return "OLE page";
    default:
      return "";
  }
}

TItemTypes ItemKindOfElement(const TXmlNode& E) {
  // The four names in one pass over the attributes, without a string made:
  // each the first spelt as asked, else the first in another letter case, as
  // ReadAttributeString finds it. The pass ends once what decides the kind
  // is found as spelt.
  static constexpr std::string_view names[4] = {"ItemType", "Steel", "Timber", "RC"};
  const char* exact[4] = {};
  const char* loose[4] = {};
  auto visit = [&](const char* have, const char* v) {
    std::size_t i = 0;
    switch (FoldedLetter(*have)) {
      case 'i':
        i = 0;
        break;
      case 's':
        i = 1;
        break;
      case 't':
        i = 2;
        break;
      case 'r':
        i = 3;
        break;
      default:
        return true;
    }
    if (exact[i] != nullptr) return true;
    const int match = NameMatch(have, names[i]);
    if (match == 0) return true;
    if (match == 2) {
      exact[i] = v;
      if (exact[0] != nullptr && (std::strcmp(exact[0], "Beam") != 0 ||
                                  (exact[1] != nullptr && exact[2] != nullptr && exact[3] != nullptr)))
        return false;
    } else if (loose[i] == nullptr) {
      loose[i] = v;
    }
    return true;
  };
  ForEachXmlAttribute(E, visit);
  auto value = [&](std::size_t i) -> std::string_view {
    return exact[i] != nullptr ? exact[i] : loose[i] != nullptr ? loose[i] : "";
  };
  const std::string_view t = value(0);
  if (t == "Beam") {
    const bool steel = value(1) == "Y";
    const bool timber = value(2) == "Y";
    const bool rc = value(3) == "Y";
    if (rc) return whRCBeam;
    if (steel && timber) return whStlTimBeam;
    if (timber) return whTimBeam;
    if (steel) return whStlBeam;
    return whLdOnlyBeam;
  }
  static const TItemTypes others[] = {whStlCol, whTimPost, WebCleat, EndPlate,   FinPlate, EPSplice,
                                      FPSplice, PTP,       UTP,      ScriptPage, OLE};
  for (TItemTypes k : others)
    if (t == ItemTypeText(k)) return k;
  return Nul;
}

const char* YesNo(bool Value) { return Value ? "Y" : "N"; }
bool ReadYes(const std::string& Value) { return !Value.empty() && Value[0] == 'Y'; }

// ---- Saving

bool TItemList::SaveFile(const std::string& fn) { return SaveFileAsXML(fn) && FileExists(fn); }

bool TItemList::SaveFileAsXML(const std::string& fn) {
  TFileInProgress inProgress(fn);
  try {
    AssignItemIds();
    const std::size_t dot = fn.rfind('.');
    if (dot != std::string::npos && fn.substr(dot) == ".lwz6") {
      try {
        std::string q;
        if (!XMLSaveToString(q)) return false;
        // The scrambled form keeps a backup like any other save.
        return WriteProjectBytes(fn, EncodeWrapped(q));
      } catch (const std::exception& e) {
        ShowErrorBox("Save error", std::string("Project save error: ") + e.what(), "File: " + fn);
        return false;
      }
    }
    ShowFlashMessage("Saving project as", fn);
    // Each element goes to the file as soon as it is made, and is let go: a
    // large project is never held whole. A document that could not be built
    // completely is never written.
    const bool written = WriteProjectFile(fn, [&] {
      return WriteTempBeside(fn, [&](const std::function<void(const char*, std::size_t)>& Sink) {
        TKqXML doc("LINTORA");
        TLaidOutStream out(doc, Sink);
        const bool built =
            BuildProjectXML(doc, [&](const TXmlNode& Child) { out.WriteAndRemoveChild(Child); });
        if (built) out.Finish();
        return built;
      });
    });
    if (written) SaveOLEData();
    KillFlashMessages();
    SendToMainForm(WM_APP_PRJMGRUPDATE);
    return written;
  } catch (const std::exception& e) {
    KillFlashMessages();
    ShowErrorBox("Error", std::string("Item manager XML save error: ") + e.what());
    return false;
  }
}

std::string TItemList::ProgramCode() {
  std::string code = "Zv100";
  for (const auto& item : items_) code = std::max(code, item->ProgramCodeStr());
  return code;
}

bool TItemList::BuildProjectXML(TKqXML& doc, const std::function<void(const TXmlNode&)>& EachDone) {
  const auto done = [&](const TXmlNode& Child) {
    if (EachDone) EachDone(Child);
  };
  try {
    SendToMainForm(WM_APP_PROGRESS, 1, Count());
    Renumber();
    doc.AddComment(kSupportComment);
    const TXmlNode root = doc.Root();
    const std::string version = ProgramVersionText;

    const TXmlNode file = root.NodeNew("FILE");
    file.AttributeAdd("Producer", std::string(ProgramName) + version + " " + kMakerNotice);
    file.AttributeAdd("ProgramCode", ProgramCode());
    file.AttributeAdd("Originator", "Zv" + version);
    file.AttributeAdd("FileDate", TodayText());
    file.AttributeAdd("FileTime", Time12h());
    file.AttributeAdd("Author", UserInitials);

    const TXmlNode p = root.NodeNew("PROJECT");
    p.AttributeAdd("ProjectId", ProjectInfo.GetProjectId());
    p.AttributeAdd("Count", Count());
    p.AttributeAdd("LastSaved", TodayText() + " by " + UserInitials);
    // The reader reads Started; without it the start date and initials were lost.
    p.AttributeAdd("Started", ProjectInfo.Started);
    static constexpr int captions[4] = {cfgProjectFieldName1, cfgProjectFieldName2, cfgProjectFieldName3,
                                        cfgProjectFieldName4};
    for (int n = 0; n < 4; ++n)
      p.AttributeAdd("FieldDesc" + std::to_string(n + 1), GetSettingStr(captions[n]));
    for (int n = 0; n < 4; ++n)
      p.AttributeAdd("Field" + std::to_string(n + 1), ProjectInfo.Field[static_cast<std::size_t>(n)]);
    p.AttributeAdd("PrintCopies", 1);
    // An option kept as the file gave it goes back as it came.
    const auto option = [&](const std::string& Name, const std::string& Value) {
      p.AttributeAdd(Name, ProjectInfo.OptionText(Name, Value));
    };
    option("PrtPrjIncSumm", YesNo(ProjectInfo.PrtPrjIncSummary));
    option("SummIncNotes", YesNo(ProjectInfo.SummaryNotes));
    option("MakeQAFile", YesNo(ProjectInfo.MakeQAFile));
    option("AdvanceSteel", AdvanceSteelText(ProjectInfo.UseAdvSteel));
    option("LogPgNums", YesNo(LogPgNums));
    option("NewBeamAutoOW", YesNo(ProjectInfo.NewBeamAutoOW));
    option("DesignEquation", UseEquationName[ProjectInfo.UseEq == ueq610ab ? 1 : 0]);
    p.AttributeAdd("NoteLines", UserNotes.Count());
    for (int i = 0; i < UserNotes.Count(); ++i)
      p.AttributeAdd("NoteLine" + std::to_string(i + 1), UserNotes[i]);
    done(file);
    done(p);

    const TXmlNode index = root.NodeNew("ITEMLIST");
    for (int k = 0; k < Count(); ++k)
      index.AttributeAdd("Item_" + std::to_string(k + 1),
                         Trim(TrimLeftChar('?', TrimLeftChar('!', Items(k)->PrjMgrLine()))));
    done(index);

    for (int k = 0; k < Count(); ++k) {
      SendToMainForm(WM_APP_PROGRESS, k, Count());
      const TXmlNode item = root.NodeNew("ITEM_" + std::to_string(k + 1));
      Items(k)->XMLSaveToNode(item);
      done(item);
    }
    SaveOLEData();
    SendToMainForm(WM_APP_PRJMGRUPDATE);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Item manager XML save error: ") + e.what());
    return false;
  }
}

bool TItemList::XMLSaveToString(std::string& qProj) {
  try {
    TKqXML doc("LINTORA");
    if (!BuildProjectXML(doc)) return false;
    qProj = doc.WriteToString();
    SaveOLEData();
    SendToMainForm(WM_APP_PRJMGRUPDATE);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Item manager XML save to string error: ") + e.what());
    return false;
  }
}

// ---- Reading

namespace {

// A project text that could not be read: false, with the box that says why.
bool ProjectStringNotRead(const std::exception& e) {
  KillFlashMessages();
  ShowErrorBox("File read error", std::string("Error encountered while reading project string: ") + e.what(),
               "File: ");
  return false;
}

}  // namespace

bool TItemList::ReadProjectFile(const std::string& fn) { return ReadProjectFile(fn, nullptr); }

bool TItemList::ReadProjectFile(const std::string& fn, std::unique_ptr<TParsedProject> Parsed) {
  TFileInProgress inProgress(fn);
  RemoveStaleTempFiles(fn);
  try {
    ShowFlashMessage("Reading project file", fn);
    // The file was read and parsed once already to learn its kind; its
    // declaration tells whether the reader takes the text as it stands.
    if (Parsed && Parsed->Doc && Parsed->FileName == fn && Parsed->Head.compare(0, 5, "<?xml") == 0 &&
        ReadAsWritten(Parsed->Head)) {
      try {
        TKqXML doc;
        doc.Adopt(std::move(*Parsed->Doc));
        ReadProjectXML(doc);
        return true;
      } catch (const std::exception& e) {
        return ProjectStringNotRead(e);
      }
    }
    Parsed.reset();
    TFileBytes bytes = ReadFileBytes(fn);
    // The file as UTF-8, taken as it stands where it can be, not copied.
    char* start = bytes.Data();
    std::string_view text = bytes.View();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
      text.remove_prefix(3);
      start += 3;
    }
    std::string converted;
    if (!ReadAsWritten(text)) {
      converted = XmlBytesToUtf8(std::string(bytes.View()));
      text = converted;
      start = converted.data();
    }
    if (text.substr(0, 5) != "<?xml") {
      KillFlashMessages();
      ShowErrorBox("Error", "Lintora cannot read this file", fn);
      return false;
    }
    return ReadProjectText(start, text.size());
  } catch (const std::exception& e) {
    KillFlashMessages();
    ShowErrorBox("File read error", std::string("Error encountered while reading project file: ") + e.what(),
                 "File: " + fn);
    return false;
  }
}

bool TItemList::ReadProjectText(char* Text, std::size_t Size) {
  try {
    TKqXML doc;
    std::string error;
    if (!doc.LoadInPlace(Text, Size, &error)) throw platform::Exception(error);
    ReadProjectXML(doc);
    return true;
  } catch (const std::exception& e) {
    return ProjectStringNotRead(e);
  }
}

bool TItemList::XMLReadProjectString(const std::string& qProj) {
  try {
    ShowFlashMessage("Reading project file");
    TKqXML doc;
    std::string error;
    if (!doc.LoadFromString(qProj, &error)) throw platform::Exception(error);
    ReadProjectXML(doc);
    return true;
  } catch (const std::exception& e) {
    return ProjectStringNotRead(e);
  }
}

void TItemList::ReadProjectXML(TKqXML& doc) {
  // A fault met on many items is told once, when the read ends.
  const TReadFaultScope once;
  // Every item and part made asks where its window would go.
  const TWorkAreaHeld oneArea;
  try {
    // Each caller has said it is reading the project (the file's name with it
    // where there is one): said again here, the notice would be drawn anew.
    const TProjectLineCount lineCount;
    const TXmlNode root = doc.Root();
    const TXmlNode p = root.NodeByName("PROJECT");

    ProjectInfo.Started = p.ReadAttributeString("Started", "");
    if (ProjectInfo.Started.empty()) ProjectInfo.Started = TodayText() + " by " + UserInitials;
    ProjectInfo.ResetProjectId();
    const std::string id = p.ReadAttributeString("ProjectId", "");
    if (id.empty())
      ProjectInfo.GetProjectId();
    else
      ProjectInfo.SetProjectId(id);
    for (int n = 0; n < 4; ++n)
      ProjectInfo.Field[static_cast<std::size_t>(n)] =
          p.ReadAttributeString("Field" + std::to_string(n + 1), "");
    p.ReadAttributeInteger("PrintCopies", 1);
    // Each option as the file writes it; one missing takes its default, as a
    // file written before it was kept does. A text none of its values is
    // kept as given, told, and saved back (TPRJInfo::KeptOptions).
    ProjectInfo.KeptOptions.clear();
    std::string keptTold;
    const auto keep = [&](const char* Name, const std::string& Text, const std::string& StandIn,
                          const std::string& Taken) {
      ProjectInfo.KeptOptions.push_back({Name, Text, StandIn});
      keptTold += (keptTold.empty() ? "" : "; ") + std::string(Name) + " \"" + UnreadSizeShown(Text) +
                  "\" is taken as " + Taken;
    };
    // "Y" or "N", or a word starting so ("Yes").
    const auto flag = [&](const char* Name) {
      if (!p.HasAttribute(Name)) return false;
      const std::string text = p.ReadAttributeString(Name);
      if (!text.empty() && (text[0] == 'Y' || text[0] == 'N')) return text[0] == 'Y';
      keep(Name, text, "N", "N");
      return false;
    };
    LogPgNums = flag("LogPgNums");
    ProjectInfo.PrtPrjIncSummary = flag("PrtPrjIncSumm");
    ProjectInfo.SummaryNotes = flag("SummIncNotes");
    ProjectInfo.MakeQAFile = flag("MakeQAFile");
    ProjectInfo.NewBeamAutoOW = flag("NewBeamAutoOW");
    // Numbers beyond what is read, for one message at the end.
    std::vector<std::string> beyond;
    // The note lines held, by number, in one pass over the attributes.
    const int noteLines = p.ReadAttributeInteger("NoteLines", 0);
    std::map<long long, std::string> heldNotes;
    for (pugi::xml_attribute a = p.Raw().first_attribute(); a; a = a.next_attribute()) {
      const long long j = NumberAfter("NoteLine", a.name());
      if (j >= 1 && j <= std::min(noteLines, MaxProjectNoteLines)) heldNotes.emplace(j, a.value());
    }
    int notesRead = std::min(noteLines, MaxProjectNoteLines);
    if (noteLines > MaxProjectNoteLines) {
      beyond.push_back("NoteLines=\"" + std::to_string(noteLines) + "\" (at most " +
                       std::to_string(MaxProjectNoteLines) + " note lines are read)");
      notesRead = heldNotes.empty() ? 0 : static_cast<int>(heldNotes.rbegin()->first);
    }
    UserNotes.Clear();
    for (int i = 1; i <= notesRead; ++i) {
      const auto held = heldNotes.find(i);
      UserNotes.Add(held == heldNotes.end() ? std::string() : held->second);
    }
    const int count = p.ReadAttributeInteger("Count", 0);
    if (count > MaxProjectItems)
      beyond.push_back("Count=\"" + std::to_string(count) + "\" (at most " + std::to_string(MaxProjectItems) +
                       " items are read)");
    const std::string adv = p.ReadAttributeString("AdvanceSteel", "Use");
    ProjectInfo.UseAdvSteel = adv.empty()     ? uAdvUse
                              : adv[0] == 'F' ? uAdvFlag
                              : adv[0] == 'I' ? uAdvIgnore
                                              : uAdvUse;
    if (adv.empty() || (adv[0] != 'U' && adv[0] != 'F' && adv[0] != 'I'))
      keep("AdvanceSteel", adv, AdvanceSteelText(uAdvUse), AdvanceSteelText(uAdvUse));
    // Named exactly, as the file writes it: a text read for a letter in it
    // ("nan") would design to 6.10a/b unseen. A file written before the
    // choice was kept designs to 6.10a/b.
    ProjectInfo.UseEq = ueq610ab;
    if (p.HasAttribute("DesignEquation")) {
      const std::string eq = p.ReadAttributeString("DesignEquation");
      if (eq == UseEquationName[0]) {
        ProjectInfo.UseEq = ueq610;
      } else if (eq != UseEquationName[1]) {
        ProjectInfo.UseEq = ueq610;
        keep("DesignEquation", eq, UseEquationName[0],
             "6.10, which takes every action at least as high as 6.10a and 6.10b do");
      }
    }
    if (!keptTold.empty())
      ShowReadWholeErrorBox("File read error",
                            "Project options that are none of their values are kept as they are and saved "
                            "back until they are chosen in the project's details: " +
                                keptTold);

    ShowFlashMessage("Creating project items", "Please wait");
    // The items are the elements that are there, whatever the count says: a
    // count that disagrees is reported, so the project counts as read in part
    // and is not saved over its file with items left out. A missing element
    // before the last one present keeps its place, so that later numbers stay
    // as they were. The item elements are found in one pass; the first of a
    // number counts.
    std::map<long long, TXmlNode> elements;
    long long firstBeyond = 0;
    for (pugi::xml_node c = root.Raw().first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const long long k = NumberAfter("ITEM_", c.name());
      if (k >= 1 && k <= MaxProjectItems)
        elements.emplace(k, TXmlNode(c));
      else if (k > MaxProjectItems && (firstBeyond == 0 || k < firstBeyond))
        firstBeyond = k;
    }
    const int last = elements.empty() ? 0 : static_cast<int>(elements.rbegin()->first);
    if (firstBeyond > 0 && count <= MaxProjectItems)
      beyond.push_back("ITEM_" + std::to_string(firstBeyond) + " (at most " +
                       std::to_string(MaxProjectItems) + " items are read)");
    std::string mismatch;
    if (count != last && count <= MaxProjectItems && firstBeyond == 0)
      mismatch = "The item count of this project file (" + std::to_string(count) +
                 ") does not agree with its items (" +
                 (last == 0 ? std::string("none") : "ITEM_1 to ITEM_" + std::to_string(last)) +
                 "): the items present have been read.";
    std::string unknownList;
    int unknownCount = 0;
    for (int k = 1; k <= last; ++k) {
      SendToMainForm(WM_APP_PROGRESS, k, last);
      const auto found = elements.find(k);
      const TXmlNode plain = found == elements.end() ? TXmlNode() : found->second;
      // An item reads dozens of its element's attributes.
      const TXmlAttributeIndex index(plain);
      const TXmlNode e = plain.Indexed(index);
      const TItemTypes kind = ItemKindOfElement(e);
      TBaseItem* item = nullptr;
      if (kind == Nul) {
        // Skipping it would shift every later number and the references to them.
        item = Append(MakeItem<TKeptItem>(Nul, NextItemId(), NextWindowNumber(), woUnknown, true));
        item->SetLinks();
        ++unknownCount;
        const std::string type = e.ReadAttributeString("ItemType", "");
        unknownList += (unknownList.empty() ? "" : ", ") + std::string("ITEM_") + std::to_string(k) +
                       (type.empty() ? std::string(" (no kind)") : " (\"" + type + "\")");
      } else {
        item = CreateItem(kind);
      }
      if (item) item->XMLReadFromNode(e);
      if (UniqueIdBeyondLimit(e))
        beyond.push_back("UniqueID=\"" + Trim(e.ReadAttributeString("UniqueID", "")) + "\" of ITEM_" +
                         std::to_string(k) + " (a new id is given)");
    }
    if (const long long refused = RefusedProjectLines(); refused > 0)
      beyond.push_back(std::to_string(refused) + " lines of pages, scripts and notes beyond the " +
                       std::to_string(ProjectLineLimit) + " one project holds in all");
    MarkItemsReadBeforeTheirSources(*this);
    PostToMainForm(WM_APP_PROJECTSAVED, kTagProjectRead);
    SendToMainForm(WM_APP_PROGRESS, 0, 100);
    KillFlashMessages();
    if (!beyond.empty() || !mismatch.empty()) {
      std::string text = mismatch;
      if (!beyond.empty()) {
        std::string list;
        for (const std::string& b : beyond) list += (list.empty() ? "" : "; ") + b;
        text += std::string(text.empty() ? "" : " ") + "Some numbers in this project file are beyond what " +
                "Lintora reads: " + list + ". The rest of the file has been read.";
      }
      ShowErrorBox("File read error", text);
    }
    if (unknownCount > 0)
      ShowInfoBox("Unknown items kept",
                  "This project holds " + std::to_string(unknownCount) + " item" + PluralS(unknownCount) +
                      " of a kind this version of Lintora does not know: " + unknownList +
                      ". They are kept as they are and saved back unchanged.");
  } catch (const std::exception& e) {
    KillFlashMessages();
    ShowErrorBox("File read error", "Error encountered while processing project file", e.what());
  }
}
