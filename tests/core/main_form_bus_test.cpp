/*
 * Checks the message bus that carries requests to the main window, first its numbers at compile
 * time and then its carriers at run time. A fake main window answers a handful of numbers from one
 * beam, and the tests send to it, post to it, and pass texts, reals and object references through
 * it. The registered form, the one-slot text buffer and the queue of posted messages outlive a
 * single test, so the fixture resets all three before and after. A form has to be registered
 * before it can answer and taken down before it dies, which is why the tests declare the guard
 * after the form.
 */
#include "core/main_form_bus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// ---- The numbers --------------------------------------------------------------

struct NamedMessage {
  // The constant's spelling, made by the # operator in M, which does not expand its argument. The
  // prefix test below therefore sees the name as written and not its value.
  std::string_view Name;
  unsigned Number;
};

// clang-format off
#define M(name) NamedMessage{#name, name}
// Kept by hand: the compile-time checks below see just what is listed here, so a new message
// number needs its own entry before they can catch a clash.
constexpr NamedMessage kMessages[] = {
    M(WM_EXITSIZEMOVE),
    M(WM_DROPFILES),
    M(WM_PRINT),
    M(WM_APP_ADDENDPLATECONN),
    M(WM_APP_ADDFINPLATECONN),
    M(WM_APP_ADDOPENING),
    M(WM_APP_DUPLICATEITEM),
    M(WM_APP_ADDANGLECLEATCONN),
    M(WM_APP_BRINGTOFRONT),
    M(WM_APP_EDITCONNCOLOURS),
    M(WM_APP_GROWHEIGHT),
    M(WM_APP_STOREFONT),
    M(WM_APP_OLEMENUCHANGED),
    M(WM_APP_CLOSECONNEDITOR),
    M(WM_APP_CLOSEEPSPLICEEDITOR),
    M(WM_APP_CLOSEFPSPLICEEDITOR),
    M(WM_APP_CLOSEBEAMEDITOR),
    M(WM_APP_CLOSEPROGRAM),
    M(WM_APP_CLOSEPOSTEDITOR),
    M(WM_APP_CLOSESTANCHEDITOR),
    M(WM_APP_CLOSESTEELCHECK),
    M(WM_APP_CLOSETEXTEDITOR),
    M(WM_APP_SAVECONNDWGRECT),
    M(WM_APP_CONVERTTEXTPAGE),
    M(WM_APP_GETOPENINGLIST),
    M(WM_APP_COPYITEM),
    M(WM_APP_COPYPLAINTEXT),
    M(WM_APP_COPYASRTF),
    M(WM_APP_COPYSOURCE),
    M(WM_APP_CUTITEM),
    M(WM_APP_DELETEOPENING),
    M(WM_APP_CLOSEWINDOWS),
    M(WM_APP_DRAWCONN),
    M(WM_APP_EDITITEM),
    M(WM_APP_EDITORCLOSED),
    M(WM_APP_EXPANDACTIVE),
    M(WM_APP_EXPORTSCRIPTPAGE),
    M(WM_APP_TRUSTSCRIPTS),
    M(WM_APP_NEWPROJECT),
    M(WM_APP_OPENRECENT),
    M(WM_APP_GETSECTIONSBYTABLE),
    M(WM_APP_GETSECTIONSBYDEPTH),
    M(WM_APP_GETSECTIONSBYWEIGHT),
    M(WM_APP_FINDCONNEDITOR),
    M(WM_APP_FINDEPSPLICEEDITOR),
    M(WM_APP_FINDFPSPLICEEDITOR),
    M(WM_APP_FINDBEAMEDITOR),
    M(WM_APP_FINDPOSTEDITOR),
    M(WM_APP_FINDPROJECTMANAGER),
    M(WM_APP_FINDSTANCHEDITOR),
    M(WM_APP_FINDSTEELCHECK),
    M(WM_APP_FINDTEXTEDITOR),
    M(WM_APP_FINDITEMWINDOW),
    M(WM_APP_FOCUSCONTROL),
    M(WM_APP_FONTSMALLER),
    M(WM_APP_FONTLARGER),
    M(WM_APP_EDITGRIDCELL),
    M(WM_APP_GETACTIVEWINNO),
    M(WM_APP_GETAUTOOW),
    M(WM_APP_LISTSUPPORTITEMS),
    M(WM_APP_GETBMSFPRINTWITHLOADS),
    M(WM_APP_GETBMAT),
    M(WM_APP_GETBMAT610),
    M(WM_APP_GETBMAT610A),
    M(WM_APP_GETBMAT610B),
    M(WM_APP_GETBEAMJPEG2),
    M(WM_APP_GETBEAMDATA),
    M(WM_APP_LISTBEAMSBEFORE),
    M(WM_APP_GETLOADCOUNT),
    M(WM_APP_GETBEAMJPEG1),
    M(WM_APP_GETLOADLIST),
    M(WM_APP_GETLOADNOTES),
    M(WM_APP_GETCALCITEM),
    M(WM_APP_GETCANCLOSE),
    M(WM_APP_GETLHCANTLEN),
    M(WM_APP_GETRHCANTLEN),
    M(WM_APP_GETITEMCAPTION),
    M(WM_APP_GETCHARTBMAT),
    M(WM_APP_GETCHARTSFAT),
    M(WM_APP_GETCOLUMNDATA),
    M(WM_APP_GETCOLUMNLOADCOUNT),
    M(WM_APP_GETCOLUMNJPEG),
    M(WM_APP_GETCOLDATA),
    M(WM_APP_GETCOLUMNLOADS),
    M(WM_APP_GETCONNDATA),
    M(WM_APP_GETCONNJPEG),
    M(WM_APP_GETSPANBMATMAXEQ),
    M(WM_APP_GETDESIGNSFAT),
    M(WM_APP_GETWORKCENTREX),
    M(WM_APP_GETWORKHEIGHT),
    M(WM_APP_GETWORKWIDTH),
    M(WM_APP_GETEPSPLICEDATA),
    M(WM_APP_GETFPSPLICEDATA),
    M(WM_APP_GETSTEELFAILMSG),
    M(WM_APP_GETREFUSEDLOADS),
    M(WM_APP_GETFAMILYNAME),
    M(WM_APP_GETFAMILYCODE),
    M(WM_APP_GETOPENINGDIAGFLAG),
    M(WM_APP_GETOPENINGINTRONOTES),
    M(WM_APP_GETOPENINGCOUNT),
    M(WM_APP_GETOPENINGDATA),
    M(WM_APP_GETOPENINGFAILMSG),
    M(WM_APP_GETOPENINGS),
    M(WM_APP_GETOPENINGPRINTNOTES),
    M(WM_APP_GETITEM),
    M(WM_APP_GETCLIPBOARDDESC),
    M(WM_APP_LISTALLITEMS),
    M(WM_APP_GETACTIVEITEMID),
    M(WM_APP_GETLOADDIAGPRINTWITHLOADS),
    M(WM_APP_GETLOCATION),
    M(WM_APP_GETR1FACTMIN),
    M(WM_APP_GETR2FACTMIN),
    M(WM_APP_GETOLEJPEG),
    M(WM_APP_GETBEAMJPEG4),
    M(WM_APP_GETPLCOUNT),
    M(WM_APP_GETPLPERCENT),
    M(WM_APP_GETPLPOSITION),
    M(WM_APP_GETPRINTBMSFDIAGRAM),
    M(WM_APP_GETPRINTLOADDIAGRAM),
    M(WM_APP_GETPRJFIELDVALUE),
    M(WM_APP_GETPRJFIELDNAME),
    M(WM_APP_PROJECTINFO),
    M(WM_APP_GETITEMLINE),
    M(WM_APP_FILLPRJMGRLIST),
    M(WM_APP_GETPRODUCTTITLE),
    M(WM_APP_GETVERSIONTEXT),
    M(WM_APP_GETPROJECTFILENAME),
    M(WM_APP_GETPROJECTPATH),
    M(WM_APP_GETPRTPRJOPS),
    M(WM_APP_GETRCBEAMDATA),
    M(WM_APP_GETBEAMJPEG5),
    M(WM_APP_GETR1),
    M(WM_APP_GETR1DEAD),
    M(WM_APP_GETR1LIVEDOWN),
    M(WM_APP_GETR1LIVE),
    M(WM_APP_GETR1LIVEUP),
    M(WM_APP_GETR2),
    M(WM_APP_GETR2DEAD),
    M(WM_APP_GETR2LIVEDOWN),
    M(WM_APP_GETR2LIVE),
    M(WM_APP_GETR2LIVEUP),
    M(WM_APP_GETREACTIONS1),
    M(WM_APP_GETREACTIONS2),
    M(WM_APP_GETPRINTOPTIONTEXT),
    M(WM_APP_GETSFAT610),
    M(WM_APP_GETSFAT610A),
    M(WM_APP_GETSFAT610B),
    M(WM_APP_GETSCRIPTVARNAMES),
    M(WM_APP_GETSPAN),
    M(WM_APP_GETSPLICE),
    M(WM_APP_GETSPLICEJPEG),
    M(WM_APP_GETSPLICETYPE),
    M(WM_APP_GETSTANCHDATA),
    M(WM_APP_LISTSTANCHSBEFORE),
    M(WM_APP_GETSTANCHSUMSTRESS),
    M(WM_APP_AUTOSELECTSTEEL),
    M(WM_APP_LISTSTEELBEAMSBEFORE),
    M(WM_APP_GETBEARINGS),
    M(WM_APP_GETSTEELDATA),
    M(WM_APP_GETSTEELGRADE),
    M(WM_APP_GETRESTRAINT),
    M(WM_APP_GETSTEELSECTION),
    M(WM_APP_GETSTEELSECCOUNT),
    M(WM_APP_GETSECTIONTABLEBYDEPTH),
    M(WM_APP_GETSECTIONTABLEBYTABLE),
    M(WM_APP_GETSECTIONTABLEBYWEIGHT),
    M(WM_APP_GETSTEELDEPTH),
    M(WM_APP_GETSTEELSECINDEX),
    M(WM_APP_GETSTEELSECNAME),
    M(WM_APP_GETSTEELWIDTH),
    M(WM_APP_GETOFFEREDFAMILYNAME),
    M(WM_APP_GETOFFEREDFAMILYCODE),
    M(WM_APP_GETLINKLINES),
    M(WM_APP_GETTIMBERBEARINGS),
    M(WM_APP_GETTIMBERDATA),
    M(WM_APP_GETTIMBERFIELD),
    M(WM_APP_GETTIMBERGRADES),
    M(WM_APP_GETFC90D),
    M(WM_APP_GETFC90DLINE),
    M(WM_APP_GETTIMBERNAME),
    M(WM_APP_GETTIMBERGRADE),
    M(WM_APP_GETTIMBERNETWIDTH),
    M(WM_APP_GETTIMBEROAWIDTH),
    M(WM_APP_GETKC90),
    M(WM_APP_GETKC90LINE),
    M(WM_APP_GETVALIDPRTOPS),
    M(WM_APP_GETTEXTPAGELINES),
    M(WM_APP_GETITEMKIND),
    M(WM_APP_GETITEMWINNO),
    M(WM_APP_SETGRIDCELL),
    M(WM_APP_SAVEPAGEVIEWERRECT),
    M(WM_APP_IMPORTSCRIPTPAGE),
    M(WM_APP_GETDISPLINES),
    M(WM_APP_GETWINDOWSEXPANDED),
    M(WM_APP_ITEMIDCHANGED),
    M(WM_APP_DATAFILEMISSING),
    M(WM_APP_MAXIMIZE),
    M(WM_APP_MOVEOPENINGUP),
    M(WM_APP_MOVEITEMDOWN),
    M(WM_APP_MOVEITEMUP),
    M(WM_APP_SHOWNEXTITEM),
    M(WM_APP_ITEMCHANGED),
    M(WM_APP_REBUILDSPLITTER),
    M(WM_APP_CATALOGUELINK),
    M(WM_APP_PASTEITEM),
    M(WM_APP_PRINTBMDIAGRAM),
    M(WM_APP_PRINTOPENINGDIAGRAM),
    M(WM_APP_PRINTWINDOW),
    M(WM_APP_ASSIGNITEMIDS),
    M(WM_APP_PRJMGRCHANGEFONT),
    M(WM_APP_PRJMGRDBLCLICK),
    M(WM_APP_PRJMGRSELECTITEM),
    M(WM_APP_PRJMGRUPDATE),
    M(WM_APP_PROJECTCHANGED),
    M(WM_APP_PROJECTSAVED),
    M(WM_APP_ITEMCOMMAND),
    M(WM_APP_REBUILDREOPENMENU),
    M(WM_APP_REFRESHITEM),
    M(WM_APP_SHOWEQUATIONPANEL),
    M(WM_APP_LISTALLITEMS2),
    M(WM_APP_RELOADTEXTFILE),
    M(WM_APP_SAVEWINDOWSETTINGS),
    M(WM_APP_SAVEPROJECT),
    M(WM_APP_SAVETEXTPAGE),
    M(WM_APP_EDITSCRIPTDATA),
    M(WM_APP_EDITSCRIPT),
    M(WM_APP_EDITSCRIPTASTEXT),
    M(WM_APP_EDITSCRIPTVARS),
    M(WM_APP_SETAUTOOW),
    M(WM_APP_DARKFONTCOLOURS),
    M(WM_APP_LIGHTFONTCOLOURS),
    M(WM_APP_SETOPENINGDIAGFLAG),
    M(WM_APP_SETOPENINGINTRONOTES),
    M(WM_APP_SETOPENINGPRINTNOTES),
    M(WM_APP_SETLOCATION),
    M(WM_APP_SETPRINTBMSFDIAGRAM),
    M(WM_APP_SETPRINTLOADDIAGRAM),
    M(WM_APP_SETPRTPRJOPS),
    M(WM_APP_SETSCRIPTERVARS),
    M(WM_APP_SETSPAN),
    M(WM_APP_SETSPLICETYPE),
    M(WM_APP_SETSTEELSECTION),
    M(WM_APP_SETSTEELSECCOUNT),
    M(WM_APP_SETLINKLINES),
    M(WM_APP_SETITEMKIND),
    M(WM_APP_BMSFDIAGRAM),
    M(WM_APP_SHOWCONNBEAM),
    M(WM_APP_SHOWCONNSUPPORT),
    M(WM_APP_SHOWOPENINGS),
    M(WM_APP_SHOWITEM),
    M(WM_APP_ACTIVATEITEM),
    M(WM_APP_LOADDIAGRAM),
    M(WM_APP_SHOWLOADS),
    M(WM_APP_PRJMGRKEY),
    M(WM_APP_SHOWRCANALYSIS),
    M(WM_APP_SHOWSPLICES),
    M(WM_APP_SHOWSTEEL),
    M(WM_APP_SHOWSTLANALYSIS),
    M(WM_APP_TOGGLEDETAILS),
    M(WM_APP_SHOWTIMANALYSIS),
    M(WM_APP_SHOWTIMDETAILS),
    M(WM_APP_SHOWTIMSUMMARY),
    M(WM_APP_SHOWTIMBER),
    M(WM_APP_FOCUSITEMWINDOW),
    M(WM_APP_SAVESPLICEDWGRECT),
    M(WM_APP_REFRESHSECTION),
    M(WM_APP_STEELCHECK),
    M(WM_APP_TILEALL),
    M(WM_APP_TOGGLEEXPANDWINDOWS),
    M(WM_APP_RESTOREACTIVE),
    M(WM_APP_PROGRESS),
    M(WM_APP_STARTUPPOSTED),
    M(WM_APP_VIEWERACTIVATED),
    M(WM_APP_SAVEVIEWERRECT),
    M(WM_APP_CLEARPROJECTNAME),
};
#undef M
// clang-format on

constexpr bool IsStandardMessage(unsigned n) { return n == 562 || n == 563 || n == 791; }

// Private numbers only in 2049..2370, the standard ones only under their own
// names, and no number twice.
constexpr bool NumbersUniqueAndInRange() {
  // Evaluated by the compiler. An entry is compared with those before it, so a pair is looked at
  // once: 275 entries make 275 x 274 / 2 = 37675 comparisons at most.
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    const NamedMessage& m = kMessages[i];
    // The prefix decides which rule applies, so a private number defined under a name without
    // WM_APP_ would be held to the standard values and fail.
    const bool isPrivate = m.Name.starts_with("WM_APP_");
    // The range has 322 places and 272 private entries, so gaps are allowed; what counts is that a
    // number lies inside the limits and is not shared.
    if (isPrivate && (m.Number < 2049 || m.Number > 2370)) return false;
    if (!isPrivate && !IsStandardMessage(m.Number)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kMessages[j].Number == m.Number || kMessages[j].Name == m.Name) return false;
  }
  return true;
}
// A clash stops the build here, but the result is a plain false and does not say which entry
// caused it.
static_assert(NumbersUniqueAndInRange());
// Adding or removing an entry means changing this count too, so a line lost from the table by
// accident is noticed.
static_assert(std::size(kMessages) == 275, "272 private numbers and three standard ones");

// Numbers that callers quote in hexadecimal, and the ends of the range.
static_assert(WM_APP_GETRESTRAINT == 0x8B7);
static_assert(WM_APP_GETSTEELSECCOUNT == 0x8B9);
// 0x802 is 2050, near the lower limit of 2049; 0x942 on the next line is 2370, exactly the upper
// limit that the range check accepts.
static_assert(WM_APP_ADDENDPLATECONN == 0x802);
static_assert(WM_APP_CLEARPROJECTNAME == 0x942);
// In decimal these are 562, 563 and 791, the same three values that IsStandardMessage lists; the
// two places have to agree.
static_assert(WM_EXITSIZEMOVE == 0x232 && WM_DROPFILES == 0x233 && WM_PRINT == 0x317);

// ---- A fake main window ------------------------------------------------------------

// One simply supported beam (id 7) under a uniform load, answering the way the
// main window's handlers do: set the "not found" answer first, then look up.
constexpr WPARAM kBeamId = 7;
// With the load below, the span gives the figures the tests expect: a reaction of 10 x 6 / 2 = 30
// kN and a midspan moment of 10 x 3 x 3 / 2 = 45 kNm.
constexpr float kSpan = 6.0f;  // m
constexpr float kUdl = 10.0f;  // kN/m, factored

// SectionIndex starts at -1, which differs from both indices the tests send, 417 and 0, so a
// command that never arrived would show.
struct FakeItem {
  int Id = 0;
  std::string Location;
  int SectionIndex = -1;
};

// A handler returns a value to answer, or nullopt to decline the number. Many of the handlers
// capture this, so the form has to stay at its address for as long as messages can reach it.
class FakeMainForm : public platform::MessageTarget {
public:
  FakeItem Beam{static_cast<int>(kBeamId), "Grid line 3", -1};
  // Written by handlers as they run, so the order of the entries shows whether a message was
  // handled at once, nested inside another, or later from the queue.
  std::vector<std::string> Log;
  std::string LastLink;

  FakeMainForm() {
    // Text queries: one puts "UNKNOWN" for a missing item, one puts nothing.
    On(WM_APP_GETITEMCAPTION, [this](WPARAM id, LPARAM) -> std::optional<LRESULT> {
      // The result is 0 whether or not the item exists, so a caller can tell a missing item just
      // by the text.
      PutMainFormStr(id == kBeamId ? "B1 Beam over kitchen" : "UNKNOWN");
      return 0;
    });
    On(WM_APP_GETLOCATION, [this](WPARAM id, LPARAM) -> std::optional<LRESULT> {
      // Returns before any put, so what the caller then receives depends on the bus having emptied
      // the slot beforehand.
      if (id != kBeamId) return -1;  // nothing put
      PutMainFormStr(Beam.Location);
      return 0;
    });
    // Text command: take first, then act.
    On(WM_APP_SETLOCATION, [this](WPARAM id, LPARAM) -> std::optional<LRESULT> {
      // The take comes before the id check, so a refused id still empties the slot; the other way
      // round, the text would be left for whoever takes next.
      std::string text = TakeMainFormStr();
      if (id != kBeamId) return -1;
      Beam.Location = text;
      return 0;
    });
    On(WM_APP_CATALOGUELINK, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
      LastLink = TakeMainFormStr();
      return 0;
    });
    // A text query whose handler asks another text query before putting its own.
    On(WM_APP_GETITEMLINE, [this](WPARAM n, LPARAM) -> std::optional<LRESULT> {
      if (n != 1) {
        PutMainFormStr("");
        return 0;
      }
      std::string caption;
      // The inner query goes through the same single slot, so its answer must be held in a local
      // before this handler puts its own. A put made ahead of this call would be overwritten by
      // the caption.
      SendToMainFormGetStr(WM_APP_GETITEMCAPTION, kBeamId, caption, 0);
      PutMainFormStr("1  " + caption);
      return 0;
    });
    // Real queries: M(x) = w x (L - x) / 2, R1 = w L / 2.
    On(WM_APP_GETBMAT, [](WPARAM id, LPARAM l) -> std::optional<LRESULT> {
      // Integer 0 is also the bit pattern of 0.0f, so a missing item reads as a moment of zero and
      // cannot be told from the end of the span.
      if (id != kBeamId) return 0;
      const float x = platform::ParamToSingle(l);
      // At x = 1.5 this is 10 x 1.5 x 4.5 / 2 = 33.75. The float goes back as its bit pattern;
      // returning it directly would convert it to the integer 33.
      return platform::SingleToParam(kUdl * x * (kSpan - x) / 2.0f);
    });
    On(WM_APP_GETR1, [](WPARAM id, LPARAM) -> std::optional<LRESULT> {
      // Unlike the moment query, a missing item gives a NaN pattern here, so "no reaction" stays
      // distinct from a reaction of zero.
      if (id != kBeamId) return NoValueResult;
      return platform::SingleToParam(kUdl * kSpan / 2.0f);
    });
    On(WM_APP_GETLHCANTLEN, [](WPARAM id, LPARAM) -> std::optional<LRESULT> {
      // This is the integer -1, not the real -1.0: its low 32 bits are all ones, which read as a
      // float is a NaN.
      if (id != kBeamId) return -1;
      return platform::SingleToParam(0.0f);
    });
    On(WM_APP_SETSPAN, [](WPARAM id, LPARAM l) -> std::optional<LRESULT> {
      if (id != kBeamId) return -1;
      // The parameter is returned untouched, without passing through a float, so the caller can
      // compare the echo bit for bit.
      return l;
    });
    On(WM_APP_SETSTEELSECTION, [this](WPARAM id, LPARAM index) -> std::optional<LRESULT> {
      // An unknown id is ignored and still answered with 0, so the result does not tell the sender
      // whether a section was set.
      if (id == kBeamId) Beam.SectionIndex = static_cast<int>(index);
      return 0;
    });
    // Object references both ways.
    On(WM_APP_GETITEM,
       [this](WPARAM id, LPARAM) -> std::optional<LRESULT> { return id == kBeamId ? RefToParam(&Beam) : 0; });
    On(WM_APP_LISTALLITEMS, [](WPARAM, LPARAM l) -> std::optional<LRESULT> {
      auto* list = ParamToRef<platform::TStringList>(l);
      // The list belongs to the sender and is used just during the call. A parameter of 0 becomes
      // a null pointer, which is skipped.
      if (list) list->Add("1  B1 Beam over kitchen");
      return 0;
    });
    // A command that re-enters the bus.
    On(WM_APP_SHOWCONNBEAM, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
      Log.push_back("showconnbeam");
      // Sending runs the handler before it returns, so the "showitem" entry lands between the two
      // entries made here.
      SendToMainForm(WM_APP_SHOWITEM, kBeamId, 0);
      Log.push_back("showconnbeam done");
      return 0;
    });
    On(WM_APP_SHOWITEM, [this](WPARAM id, LPARAM view) -> std::optional<LRESULT> {
      Log.push_back("showitem " + std::to_string(id) + " view " + std::to_string(view));
      return 0;
    });
    On(WM_APP_PROJECTCHANGED, [this](WPARAM tag, LPARAM) -> std::optional<LRESULT> {
      Log.push_back("projectchanged " + std::to_string(tag));
      return 0;
    });
    On(WM_APP_GETWORKCENTREX, [this](WPARAM, LPARAM) -> std::optional<LRESULT> { return WorkCentreX; });
    // Declines, as a handler for a number the window does not really answer.
    On(WM_APP_GETWINDOWSEXPANDED, [](WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; });
  }

  // Read when the query arrives, so a test can change it after the form has been registered.
  LRESULT WorkCentreX = 960;
};

// The state reset here is global to the process. Without the reset a text, a queued message or a
// registered form left by one test would be seen by the next.
class MainFormBusTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
    ClearMainFormStrBuffer();
  }
};

// A test that registers a main form takes it down again before the form dies.
class Registered {
public:
  // Keeps no reference of its own; the bus holds the pointer. Declare the guard after the form, so
  // that it is destroyed first and the bus never points at a dead object.
  explicit Registered(platform::MessageTarget& form) { SetMainForm(&form); }
  // Clears whatever form is registered at that moment and does not restore an earlier one, so
  // guards must not be nested.
  ~Registered() { SetMainForm(nullptr); }
  // A copy would unregister the form when it was destroyed, while the first guard was still in
  // scope.
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;
};

// ---- No main form --------------------------------------------------------------

TEST_F(MainFormBusTest, EveryCarrierIsSafeWithoutAMainForm) {
  // Twice: before any main form, and after one has come and gone.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "never registered" : "registered, then gone");
    if (round == 1) {
      auto form = std::make_unique<FakeMainForm>();
      SetMainForm(form.get());
      // Unregistered by hand while the form is still alive; the unique_ptr destroys it at the end
      // of this block, before the checks below.
      SetMainForm(nullptr);
    }
    ASSERT_EQ(MainForm(), nullptr);

    EXPECT_EQ(SendToMainForm(WM_APP_GETITEM, kBeamId, 0), 0);
    EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETR1, kBeamId, 0), 0.0f);
    // -0.0f compares equal to 0.0f, so the line above would accept it; the sign bit shows that the
    // result is plain positive zero.
    EXPECT_FALSE(std::signbit(SendToMainFormGetFloat(WM_APP_GETR1, kBeamId, 0)));
    EXPECT_EQ(MainFormWorkCentreX(), 0);

    PostToMainForm(WM_APP_PROJECTCHANGED, 904, 0);
    // With nobody registered the post is discarded at once and not kept for a form that may be
    // registered later.
    EXPECT_EQ(platform::PendingMessages(), 0u);

    // The buffer keeps what it held; S keeps what it held.
    PutMainFormStr("held");
    // The text carriers answer -1 when there is no main form, but 0 when a form is there and does
    // not answer the number. Here the new text is not put, so the held one survives.
    EXPECT_EQ(SendToMainFormWithStr(WM_APP_SETLOCATION, kBeamId, "Grid line 4"), -1);
    EXPECT_EQ(MainFormStrBuffer(), "held");
    std::string s = "unchanged";
    EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETLOCATION, kBeamId, s, 0), -1);
    EXPECT_EQ(s, "unchanged");
    EXPECT_EQ(MainFormStrBuffer(), "held");
    // The buffer outlives the round, so it is emptied here for the second pass to start clean.
    ClearMainFormStrBuffer();
  }
}

// ---- Numbers nobody answers ------------------------------------------------------

TEST_F(MainFormBusTest, UnansweredOrDeclinedNumbersGiveZero) {
  FakeMainForm form;
  Registered reg(form);
  // Three ways to get no answer: numbers for which the fake has no handler,
  // WM_APP_GETWINDOWSEXPANDED whose handler returns nullopt, and two bare numbers from the private
  // range.
  for (unsigned msg : {WM_APP_GETBMSFPRINTWITHLOADS, WM_APP_TOGGLEEXPANDWINDOWS, WM_APP_GETWINDOWSEXPANDED,
                       WM_APP_PRINTWINDOW, 2049u, 2056u}) {
    SCOPED_TRACE(msg);
    EXPECT_EQ(SendToMainForm(msg, kBeamId, 1), 0);
    const float f = SendToMainFormGetFloat(msg, kBeamId, 1);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(std::isnan(f));
    std::string s = "old";
    EXPECT_EQ(SendToMainFormGetStr(msg, kBeamId, s, 0), 0);
    // With a form registered the caller's string is emptied even though nobody answered, whereas
    // without one it is left as it was.
    EXPECT_EQ(s, "");
    // A text sent to a number that nobody takes must not linger in the buffer.
    EXPECT_EQ(SendToMainFormWithStr(msg, kBeamId, "orphan"), 0);
    EXPECT_EQ(MainFormStrBuffer(), "");
  }
}

// ---- Texts -----------------------------------------------------------------------

TEST_F(MainFormBusTest, BufferIsOneSlotThatPutsOverwriteAndTakesEmpty) {
  EXPECT_EQ(TakeMainFormStr(), "");
  PutMainFormStr("first");
  // There is no queue of texts: the second put replaces the first, which is lost.
  PutMainFormStr("second");
  EXPECT_EQ(MainFormStrBuffer(), "second");
  EXPECT_EQ(TakeMainFormStr(), "second");
  EXPECT_EQ(MainFormStrBuffer(), "");
  EXPECT_EQ(TakeMainFormStr(), "");
  PutMainFormStr("left at the end");
  ClearMainFormStrBuffer();
  EXPECT_EQ(TakeMainFormStr(), "");
}

TEST_F(MainFormBusTest, TextQueryComesBackThroughTheBuffer) {
  FakeMainForm form;
  Registered reg(form);

  std::string s;
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETITEMCAPTION, kBeamId, s, 0), 0);
  EXPECT_EQ(s, "B1 Beam over kitchen");
  EXPECT_EQ(MainFormStrBuffer(), "");

  // Missing item: the handler's own "not found" text.
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETITEMCAPTION, 9999, s, 0), 0);
  EXPECT_EQ(s, "UNKNOWN");

  // Missing item, nothing put: -1 and an empty text, even with a stale text
  // left in the buffer by someone who put without a matching take.
  PutMainFormStr("stale");
  s = "old";
  // The handler returns without putting, so "stale" would come back as the beam's location unless
  // the slot is cleared before the handler runs.
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETLOCATION, 9999, s, 0), -1);
  EXPECT_EQ(s, "");
  EXPECT_EQ(MainFormStrBuffer(), "");

  // Non-ASCII text survives unchanged (UTF-8 throughout).
  form.Beam.Location = "Level 2 – bay 3, 45° corner";
  // The dash and the degree sign take several bytes each in UTF-8, so a carrier that converted or
  // cut the text by character would change them.
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETLOCATION, kBeamId, s, 0), 0);
  EXPECT_EQ(s, "Level 2 – bay 3, 45° corner");
}

TEST_F(MainFormBusTest, TextCommandIsTakenByTheHandler) {
  FakeMainForm form;
  Registered reg(form);

  EXPECT_EQ(SendToMainFormWithStr(WM_APP_SETLOCATION, kBeamId, "Grid line 4"), 0);
  EXPECT_EQ(form.Beam.Location, "Grid line 4");
  EXPECT_EQ(MainFormStrBuffer(), "");

  EXPECT_EQ(SendToMainFormWithStr(WM_APP_CATALOGUELINK, 0, "item:3004"), 0);
  EXPECT_EQ(form.LastLink, "item:3004");

  // Not a beam: -1, the beam keeps its text and nothing is left behind.
  EXPECT_EQ(SendToMainFormWithStr(WM_APP_SETLOCATION, 9999, "Grid line 5"), -1);
  EXPECT_EQ(form.Beam.Location, "Grid line 4");
  EXPECT_EQ(MainFormStrBuffer(), "");

  // An empty text is a text like any other.
  EXPECT_EQ(SendToMainFormWithStr(WM_APP_SETLOCATION, kBeamId, ""), 0);
  EXPECT_EQ(form.Beam.Location, "");
}

TEST_F(MainFormBusTest, TextQueryMayAskAnotherTextQueryFirst) {
  FakeMainForm form;
  Registered reg(form);
  std::string s;
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETITEMLINE, 1, s, 0), 0);
  EXPECT_EQ(s, "1  B1 Beam over kitchen");
  // Neither the inner caption nor the outer line is left in the slot once the nested queries are
  // over.
  EXPECT_EQ(MainFormStrBuffer(), "");
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETITEMLINE, 2, s, 0), 0);
  EXPECT_EQ(s, "");
}

// ---- Reals -------------------------------------------------------------------------

TEST_F(MainFormBusTest, RealQueryTravelsAsTheSinglePattern) {
  FakeMainForm form;
  Registered reg(form);
  // Simply supported, w = 10 kN/m, L = 6 m: M(x) = w x (L - x) / 2 by hand.
  struct Case {
    float X, M;
  };
  // Worked by hand: at 4.2 m the moment is 10 x 4.2 x 1.8 / 2 = 37.8, and at both supports one
  // factor is zero.
  const Case cases[] = {{0.0f, 0.0f}, {1.5f, 33.75f}, {3.0f, 45.0f}, {4.2f, 37.8f}, {6.0f, 0.0f}};
  // Reals cross as bit patterns and not as text, so changing the decimal separator must leave the
  // results the same.
  for (char decimal : {'.', ','}) {
    platform::ScopedLocale locale(decimal, decimal == '.' ? ',' : '.');
    for (const Case& c : cases) {
      SCOPED_TRACE(c.X);
      const float m = SendToMainFormGetFloat(WM_APP_GETBMAT, kBeamId, platform::SingleToParam(c.X));
      // Near 45 neighbouring floats are about 4e-6 apart, so this tolerance allows for a few
      // rounding steps but not for a wrong formula.
      EXPECT_NEAR(m, c.M, 1e-4f) << "kNm, single precision";
    }
    // R1 = w L / 2 = 30 kN.
    EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, kBeamId, 0), 30.0f, 1e-6f);
  }
  // Not a beam: the real queries answer the pattern 0, which reads as 0.0.
  EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETBMAT, 9999, platform::SingleToParam(3.0f)), 0.0f);
}

TEST_F(MainFormBusTest, ReactionOfAnItemWithoutOneIsTheNoValuePattern) {
  FakeMainForm form;
  Registered reg(form);

  // Sign bit set, exponent all ones and the top fraction bit set: a quiet NaN with a negative
  // sign. The cast drops any upper half, so the check holds for either width of LRESULT.
  EXPECT_EQ(static_cast<std::uint32_t>(NoValueResult), 0xFFC00000u);
  EXPECT_EQ(NoValueResult, platform::SingleToParam(platform::ParamToSingle(NoValueResult)));

  const LRESULT raw = SendToMainForm(WM_APP_GETR1, 9999, 0);
  // Compared as integers, because a NaN is not equal even to itself and a comparison of floats
  // would fail.
  EXPECT_EQ(raw, NoValueResult);
  const float r = SendToMainFormGetFloat(WM_APP_GETR1, 9999, 0);
  EXPECT_TRUE(std::isnan(r));
  EXPECT_TRUE(std::signbit(r));

  // The integer -1 of an unsuitable cantilever query also reads as a NaN.
  EXPECT_EQ(SendToMainForm(WM_APP_GETLHCANTLEN, 9999, 0), -1);
  // A caller reading this as a real must test with isnan, since 0.0 is a genuine length, as the
  // next line shows for the beam.
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETLHCANTLEN, 9999, 0)));
  EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETLHCANTLEN, kBeamId, 0), 0.0f);
}

TEST_F(MainFormBusTest, GetFloatReadsOnlyTheLow32Bits) {
  platform::MessageTarget form;
  Registered reg(form);
  LRESULT answer = 0;
  // Captures answer by reference, so each assignment below changes what the next query returns
  // without registering a new handler.
  form.On(WM_APP_GETSPAN, [&](WPARAM, LPARAM) -> std::optional<LRESULT> { return answer; });

  // Zero-extended and sign-extended forms of the same pattern read alike.
  answer = static_cast<LRESULT>(0xFFC00000u);
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETSPAN, kBeamId, 0)));
  answer = platform::SingleToParam(-7.25f);
  EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETSPAN, kBeamId, 0), -7.25f);
  // -7.25f is 0xC0E80000, with its top bit set. Going through uint32_t leaves the upper half of a
  // 64-bit result zero, where sign extension would fill it with ones.
  answer = static_cast<LRESULT>(static_cast<std::uint32_t>(platform::SingleToParam(-7.25f)));
  EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETSPAN, kBeamId, 0), -7.25f);
  // A 32-bit LRESULT has no upper half to fill, so the case exists just for the wide form.
  if constexpr (sizeof(LRESULT) == 8) {
    // Upper bits that a handler did not clear are not part of the value.
    answer = static_cast<LRESULT>((std::uint64_t{0x12345678} << 32) |
                                  static_cast<std::uint32_t>(platform::SingleToParam(2.5f)));
    EXPECT_EQ(SendToMainFormGetFloat(WM_APP_GETSPAN, kBeamId, 0), 2.5f);
  }
}

TEST_F(MainFormBusTest, SetterEchoesTheRealItWasGiven) {
  FakeMainForm form;
  Registered reg(form);
  // 5.4 and 0.1 have no exact binary form and 12.375 has one; exact equality holds for all three
  // because the pattern is copied and not recalculated.
  for (float span : {5.4f, 0.1f, 12.375f}) {
    const LRESULT result = SendToMainForm(WM_APP_SETSPAN, kBeamId, platform::SingleToParam(span));
    EXPECT_EQ(platform::ParamToSingle(result), span);  // bit for bit
  }
  EXPECT_EQ(SendToMainForm(WM_APP_SETSPAN, 9999, platform::SingleToParam(5.4f)), -1);
}

// ---- Object references and indices ---------------------------------------------------

TEST_F(MainFormBusTest, ReferencesSurviveWholeBothWays) {
  FakeMainForm form;
  Registered reg(form);

  // A reference as the result.
  auto* item = ParamToRef<FakeItem>(SendToMainForm(WM_APP_GETITEM, kBeamId, 0));
  // Compares addresses, so the caller gets the form's own item and not a copy. It remains the
  // form's property and is valid just while the form lives.
  ASSERT_EQ(item, &form.Beam);
  EXPECT_EQ(item->Location, "Grid line 3");
  EXPECT_EQ(ParamToRef<FakeItem>(SendToMainForm(WM_APP_GETITEM, 9999, 0)), nullptr);

  // A reference as a parameter, here on the heap.
  auto list = std::make_unique<platform::TStringList>();
  EXPECT_EQ(SendToMainForm(WM_APP_LISTALLITEMS, 0, RefToParam(list.get())), 0);
  // Stops the test if the list is empty, so that the next line does not index past its end.
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ((*list)[0], "1  B1 Beam over kitchen");

  // A result with the upper half set arrives unchanged.
  if constexpr (sizeof(LRESULT) == 8) {
    platform::MessageTarget wide;
    SetMainForm(&wide);
    const LRESULT big = static_cast<LRESULT>(0x7FEDCBA987654321LL);
    // Answers with the big value just when the parameter arrived whole; if either direction lost
    // the upper half, the check below would see a different number.
    wide.On(WM_APP_GETSPLICE, [&](WPARAM, LPARAM l) -> std::optional<LRESULT> { return l == big ? big : 0; });
    EXPECT_EQ(SendToMainForm(WM_APP_GETSPLICE, kBeamId, big), big);
    // Puts the first form back before wide is destroyed at the end of this block; otherwise the
    // bus would keep a pointer to a dead object.
    SetMainForm(&form);
  }
}

TEST_F(MainFormBusTest, SetSteelSectionCarriesTheCatalogueIndex) {
  FakeMainForm form;
  Registered reg(form);
  EXPECT_EQ(SendToMainForm(WM_APP_SETSTEELSECTION, kBeamId, 417), 0);
  EXPECT_EQ(form.Beam.SectionIndex, 417);
  // 0 is an ordinary index and must be stored like any other, not taken to mean that no section
  // was chosen.
  EXPECT_EQ(SendToMainForm(WM_APP_SETSTEELSECTION, kBeamId, 0), 0);
  EXPECT_EQ(form.Beam.SectionIndex, 0);
}

TEST_F(MainFormBusTest, WorkCentreXIsTheMainFormsAnswer) {
  FakeMainForm form;
  Registered reg(form);
  EXPECT_EQ(MainFormWorkCentreX(), 960);
  form.WorkCentreX = -640;  // a monitor left of the primary one
  // The answer is a signed integer read directly, not a float pattern, so a negative coordinate
  // has to keep its sign.
  EXPECT_EQ(MainFormWorkCentreX(), -640);
}

// ---- Sending, posting and re-entry ---------------------------------------------------

TEST_F(MainFormBusTest, HandlerMayReenterTheBus) {
  FakeMainForm form;
  Registered reg(form);
  EXPECT_EQ(SendToMainForm(WM_APP_SHOWCONNBEAM, 0, 0), 0);
  EXPECT_EQ(form.Log, (std::vector<std::string>{"showconnbeam", "showitem 7 view 0", "showconnbeam done"}));
}

TEST_F(MainFormBusTest, PostedMessageWaitsForTheQueue) {
  FakeMainForm form;
  Registered reg(form);
  PostToMainForm(WM_APP_PROJECTCHANGED, 904, 0);
  PostToMainForm(WM_APP_SHOWITEM, kBeamId, 4);
  // Nothing has run yet: posting just queues the message, while a send would already have written
  // to the log.
  EXPECT_TRUE(form.Log.empty());
  EXPECT_EQ(platform::PendingMessages(), 2u);
  // The return value counts the messages delivered, and the log below shows them handled in the
  // order they were posted.
  EXPECT_EQ(platform::ProcessMessages(), 2);
  EXPECT_EQ(form.Log, (std::vector<std::string>{"projectchanged 904", "showitem 7 view 4"}));
  EXPECT_EQ(platform::ProcessMessages(), 0);
}

TEST_F(MainFormBusTest, PostedMessageIsDroppedWhenTheMainFormHasGone) {
  int calls = 0;
  {
    platform::MessageTarget form;
    // Both handlers in this test raise the same counter, so a delivery to either the old form or
    // the new one would show.
    form.On(WM_APP_PROJECTCHANGED, [&](WPARAM, LPARAM) -> std::optional<LRESULT> { return ++calls; });
    Registered reg(form);
    PostToMainForm(WM_APP_PROJECTCHANGED, 1464, 0);
  }
  platform::MessageTarget next;  // a new main form does not receive the old one's posts
  next.On(WM_APP_PROJECTCHANGED, [&](WPARAM, LPARAM) -> std::optional<LRESULT> { return ++calls; });
  Registered reg(next);
  // The post was queued while the old form was registered, yet it is neither delivered nor
  // counted, although another form now answers the same number.
  EXPECT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
