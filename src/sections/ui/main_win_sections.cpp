/*
 * Ties the section data to the main window: it reads the steel and timber files at startup,
 * answers queries for section lists, property tables and family names, and lends the setup code a
 * set of hooks. All of it hangs on one part record whose callbacks the main window runs. Answers
 * are worked out when a message arrives, so they follow the data loaded at that moment. Families
 * are numbered from 1 by their place in a string of letters. The hooks are filled in Create and
 * emptied in Close, since one of them holds the window's pointer.
 */
#include "sections/ui/main_win_sections.h"

#include <QCoreApplication>

#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "platform/errors.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_tables.h"
#include "sections/timber_grades.h"
#include "sections/ui/section_table_viewer.h"

// Both tests count: a file that loaded without yielding a section still leaves no catalogue.
bool SteelCatalogueLoaded() { return SteelDataLoaded && SteelSectionCount() > 0; }

namespace {

void LoadSteelAndTimberData() {
  // Steel data: the loader may hand back another name to try.
  std::string steel = GetSettingStr(cfgSteelDataFile);
  // An empty setting skips steel altogether, and sections already present keep the file from being
  // read a second time.
  if (!steel.empty() && SteelSectionCount() == 0) {
    QCoreApplication::processEvents();
    std::string name = steel;
    LoadSteelData(name);
    // One retry, made only when the first attempt failed and changed the name. The setting is
    // rewritten after that retry succeeds, so a failed one leaves the stored file name as it was.
    if (!SteelDataLoaded && name != steel) {
      LoadSteelData(name);
      if (SteelDataLoaded) {
        SetSettingStr(cfgSteelDataFile, name);
        ShowInfoBox("Data fix", "The steel data file name has been changed", "New file: " + name);
      }
    }
  }
  QCoreApplication::processEvents();

  // Timber data.
  std::string timber = GetSettingStr(cfgTimberDataFile);
  // With DEFAULT no file is read, and the word itself is stored as the setting.
  if (timber.empty()) timber = "DEFAULT";
  try {
    if (timber != "DEFAULT") {
      // The read works on a copy, so if it throws, timber still holds the configured name for both
      // messages below.
      std::string name = timber;
      ReadTimberGrades(name);
      timber = name;
    }
    SetSettingStr(cfgTimberDataFile, timber);
  } catch (const std::exception& e) {
    ShowErrorBox("Error reading timber data file", std::string("Timber data file error: ") + e.what(),
                 "File: " + timber);
    throw platform::Exception("Timber data file read error [" + timber + "]: " + e.what());
  }
}

// The picker's list of one family along one order: check-list names, added
// to the caller's list.
void AnswerSectionsInOrder(platform::MessageTarget& T, unsigned Msg, TStlOrder Order) {
  // Order is captured by value because the handler runs after this function has returned.
  T.On(Msg, [Order](platform::WPARAM W, platform::LPARAM L) {
    const char letter = static_cast<char>(W & 0xFFFF);
    auto* list = ParamToRef<platform::TStringList>(L);
    if (!list || !CharInStr(letter, LoadedSecTypes)) return platform::LRESULT{0};
    // The chain of an order is not split by family, so the wanted letter is picked out along the
    // way and its rows keep the chain's order.
    for (TStlSection* s = FirstSection[Order]; s; s = s->Next[Order])
      if (s->SecCode() == letter) list->Add(s->CheckListName());
    return platform::LRESULT{0};
  });
}

// The viewer's table of the n-th loaded family: a new list the sender frees.
void AnswerSectionTable(platform::MessageTarget& T, unsigned Msg, int Order) {
  T.On(Msg, [Order](platform::WPARAM W, platform::LPARAM) {
    // n counts from 1, so 1 reads LoadedSecTypes[0]; 0 and anything past the end throw instead of
    // giving an empty table.
    const auto n = static_cast<std::size_t>(W);
    if (n < 1 || n > LoadedSecTypes.size())
      throw platform::ERangeError("Section family " + std::to_string(n) + " out of range");
    auto* list = new platform::TStringList(SectionPropertyTable(LoadedSecTypes[n - 1], Order));
    return RefToParam(list);
  });
}

// The long name or short code of the n-th letter (low byte, from 1) of a
// family list; an empty text outside it.
void AnswerFamilyText(platform::MessageTarget& T, unsigned Msg, std::string (*Letters)(),
                      std::string (*Text)(char)) {
  T.On(Msg, [Letters, Text](platform::WPARAM W, platform::LPARAM) {
    // Letters is called for each message, so newly loaded data or a changed setting shows at once.
    // With three letters, 3 gives the last one, while 0 and 4 give an empty text. The text travels
    // through PutMainFormStr; the message result is 0 either way.
    const std::string letters = Letters();
    const auto n = static_cast<std::size_t>(W & 0xFF);
    PutMainFormStr(n >= 1 && n <= letters.size() ? Text(letters[n - 1]) : "");
    return platform::LRESULT{0};
  });
}

std::string PresentFamilies() { return LoadedSecTypes; }
std::string OfferedFamilies() { return GetSettingStr(cfgSteelSectionTypes); }

}  // namespace

void RegisterSectionQueries(platform::MessageTarget& T) {
  AnswerSectionsInOrder(T, WM_APP_GETSECTIONSBYWEIGHT, soWeight);
  AnswerSectionsInOrder(T, WM_APP_GETSECTIONSBYDEPTH, soDepth);
  AnswerSectionsInOrder(T, WM_APP_GETSECTIONSBYTABLE, soTable);
  AnswerSectionTable(T, WM_APP_GETSECTIONTABLEBYWEIGHT, 1);
  AnswerSectionTable(T, WM_APP_GETSECTIONTABLEBYDEPTH, 2);
  AnswerSectionTable(T, WM_APP_GETSECTIONTABLEBYTABLE, 3);
  AnswerFamilyText(T, WM_APP_GETFAMILYNAME, PresentFamilies, SectionFamilyName);
  AnswerFamilyText(T, WM_APP_GETFAMILYCODE, PresentFamilies, SectionFamilyCode);
  AnswerFamilyText(T, WM_APP_GETOFFEREDFAMILYNAME, OfferedFamilies, SectionFamilyName);
  AnswerFamilyText(T, WM_APP_GETOFFEREDFAMILYCODE, OfferedFamilies, SectionFamilyCode);
}

void RegisterSectionsWithMainWin() {
  TMainWinPart part;
  part.Name = "Section data";
  part.Create = [](TMainWin& Win) {
    Win.SteelDataReady = SteelCatalogueLoaded;
    // What the user setup and the configuration report need of the section data.
    TMainWin* w = &Win;
    SetupHooks.LoadedSecTypes = [] { return LoadedSecTypes; };
    SetupHooks.SteelSectionCount = [] { return SteelSectionCount(); };
    // The loader wants a name it can change, hence the copy; a changed name is not handed back to
    // the hook's caller.
    SetupHooks.LoadSteelData = [](const std::string& File) {
      std::string name = File;
      LoadSteelData(name);
    };
    // Keeps the raw window pointer, so this hook must not outlive the window.
    SetupHooks.EnableForSteelData = [w] { w->EnableForSteelData(); };
    SetupHooks.TimberGradeCount = [] { return TimberGradeCount(); };
    SetupHooks.SaveTimberGrades = [](const std::string& File) { SaveTimberGrades(File); };
  };
  part.Connect = [](TMainWin& Win) {
    RegisterSectionQueries(Win.Target());
    TMainWin* w = &Win;
    Win.OnAction("acMiscShowStlSecData", [w] {
      // Tested at each click, because the action is connected whether or not a catalogue is
      // loaded.
      if (SteelCatalogueLoaded()) ShowSteelSectionData(w);
    });
  };
  part.LoadStartupData = [](TMainWin&) { LoadSteelAndTimberData(); };
  part.Close = [](TMainWin&) {
    FreeTimberGrades();
    // Code using the hooks must expect them empty from here on; left set, EnableForSteelData would
    // keep pointing at the closed window.
    SetupHooks.LoadedSecTypes = nullptr;
    SetupHooks.SteelSectionCount = nullptr;
    SetupHooks.LoadSteelData = nullptr;
    SetupHooks.EnableForSteelData = nullptr;
    SetupHooks.TimberGradeCount = nullptr;
    SetupHooks.SaveTimberGrades = nullptr;
  };
  RegisterMainWinPart(std::move(part));
}
