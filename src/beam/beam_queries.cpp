/*
 * Answers the messages by which other code asks about a beam, or changes it, by item number. Each
 * handler finds its beam through one of two lookups: questions about inputs take the beam as it
 * stands once its reading is finished, and questions about results have a changed beam analysed
 * first. Single-precision values travel packed in the message parameters, other answers as plain
 * integers, as references or through the main form's string. The handlers hold no beam between
 * calls, so an item may be deleted or renumbered between two messages.
 */
#include "beam/beam_queries.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "beam/beam.h"
#include "beam/bearings.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The beam numbered Id, or nullptr when the project is empty or the item is of another kind.
// Callers must test the result.
TCustomBeam* BeamOf(WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  auto* b = dynamic_cast<TCustomBeam*>(ItemId(static_cast<int>(Id)));
  // A beam fresh from the project file is finished here, so neither lookup hands on a half-read
  // one.
  if (b) b->WorkOutIfJustRead();
  return b;
}

// A beam answers from its latest analysis: one changed since is analysed
// first, so that an item bringing its values forward never reads stale ones.
TCustomBeam* AnalysedBeamOf(WPARAM Id) {
  TCustomBeam* b = BeamOf(Id);
  // The edited mark decides this, so a setter that changes what the analysis uses has to leave the
  // mark raised, or old results are answered.
  if (b && b->Edited()) b->RecalcAndRefresh();
  return b;
}

// Width in the low 16 bits, height in the next 16.
TBMPRect PictureSizeOfParam(LPARAM l) {
  // A parameter of 0x00C80140 gives a width of 0x0140, which is 320, and a height of 0x00C8, which
  // is 200. The unsigned type keeps the shift free of sign bits.
  const auto u = static_cast<std::uint64_t>(l);
  return {static_cast<std::uint16_t>(u & 0xFFFF), static_cast<std::uint16_t>((u >> 16) & 0xFFFF)};
}

LRESULT Real(float x) { return platform::SingleToParam(x); }
float X(LPARAM l) { return platform::ParamToSingle(l); }

void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  // Whatever F returns counts as an answer, 0 included. A handler that must be able to decline a
  // message is registered with T.On itself and returns nullopt.
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

// A beam's answer to a reaction query; the item queries answer for other kinds.
void OnReaction(platform::MessageTarget& T, unsigned Msg, float (TCustomBeam::*Of)()) {
  T.On(Msg, [Of](WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (TCustomBeam* b = AnalysedBeamOf(w)) return Real((b->*Of)());
    return NoValueResult;
  });
}

}  // namespace

void RegisterBeamQueries(platform::MessageTarget& T) {
  const TLoadDurs all = AllDurations();
  // For questions of the form "value at position x". T is held by reference because this helper is
  // used during registration only; F is moved into the handler, which outlives this function.
  auto beamReal = [&T](unsigned Msg, std::function<float(TCustomBeam&, float)> F) {
    On(T, Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> LRESULT {
      TCustomBeam* b = AnalysedBeamOf(w);
      return b ? Real(F(*b, X(l))) : 0;
    });
  };
  // Asks unfactored with loAll, where the three factored messages below ask with loMax. An
  // exception is shown in a box and answered with 0, so it does not reach the sender.
  On(T, WM_APP_GETBMAT, [all](WPARAM w, LPARAM l) -> LRESULT {
    try {
      TCustomBeam* b = AnalysedBeamOf(w);
      return b ? Real(b->GetBMat(loAll, all, eqNoFactor, X(l))) : 0;
    } catch (const std::exception& e) {
      ShowErrorBox("Error", std::string("MainWin wmGetBMat error: ") + e.what());
      return 0;
    }
  });
  const std::pair<unsigned, TEquation> bm[] = {
      {WM_APP_GETBMAT610, eq610}, {WM_APP_GETBMAT610A, eq610a}, {WM_APP_GETBMAT610B, eq610b}};
  // The equation is copied into each handler by its own capture, since the loop's binding is gone
  // by the time a message arrives.
  for (auto [msg, eq] : bm)
    beamReal(msg, [all, eq = eq](TCustomBeam& b, float x) { return b.GetBMat(loMax, all, eq, x); });
  const std::pair<unsigned, TEquation> sf[] = {
      {WM_APP_GETSFAT610, eq610}, {WM_APP_GETSFAT610A, eq610a}, {WM_APP_GETSFAT610B, eq610b}};
  for (auto [msg, eq] : sf)
    beamReal(msg, [all, eq = eq](TCustomBeam& b, float x) { return b.GetSFat(all, eq, x); });
  beamReal(WM_APP_GETCHARTBMAT, [](TCustomBeam& b, float x) { return b.GetChartBMat(x); });
  beamReal(WM_APP_GETCHARTSFAT, [](TCustomBeam& b, float x) { return b.GetChartSFat(x); });
  beamReal(WM_APP_GETSPANBMATMAXEQ, [](TCustomBeam& b, float x) { return b.GetSpanBMatMaxEq(x); });
  beamReal(WM_APP_GETDESIGNSFAT, [](TCustomBeam& b, float x) { return b.GetDesignSFat(x); });
  // The position is unpacked here too but not used: span and percentage belong to the whole beam.
  beamReal(WM_APP_GETSPAN, [](TCustomBeam& b, float) { return b.GetSpan(); });
  beamReal(WM_APP_GETPLPERCENT, [](TCustomBeam& b, float) { return b.GetPLpercent(); });
  // Cantilever lengths are inputs, so no analysis is run for them. The -1 for "no beam" is a plain
  // integer and not a packed single.
  On(T, WM_APP_GETLHCANTLEN, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b ? Real(b->Loads().LHCantLen()) : -1;
  });
  On(T, WM_APP_GETRHCANTLEN, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b ? Real(b->Loads().RHCantLen()) : -1;
  });
  On(T, WM_APP_GETPLCOUNT, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = AnalysedBeamOf(w);
    return b ? b->GetPLCount() : 0;
  });
  On(T, WM_APP_GETPLPOSITION, [](WPARAM w, LPARAM l) -> LRESULT {
    TCustomBeam* b = AnalysedBeamOf(w);
    // The parameter is the index of the load as a plain integer, not a packed position.
    return b ? Real(b->GetPLPos(static_cast<int>(l))) : 0;
  });
  On(T, WM_APP_GETAUTOOW, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b && b->GetAutoOW() ? 1 : 0;
  });
  On(T, WM_APP_GETPRINTBMSFDIAGRAM, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b && b->GetPrintBMSFDiagram() ? 1 : 0;
  });
  On(T, WM_APP_GETPRINTLOADDIAGRAM, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b && b->GetPrintLoadDiagram() ? 1 : 0;
  });
  On(T, WM_APP_GETLOCATION, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    if (!b) return -1;
    // The text goes into the main form's string; the result tells only whether there was a beam, 0
    // for yes and -1 for no.
    PutMainFormStr(b->GetLocation());
    return 0;
  });
  On(T, WM_APP_GETBEAMDATA, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b ? RefToParam(&b->GetBeamData()) : 0;
  });
  On(T, WM_APP_GETLOADLIST, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b ? RefToParam(&b->Loads()) : 0;
  });
  On(T, WM_APP_GETLOADNOTES, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b && b->Loads().HasNotes() ? RefToParam(&b->Loads().Notes()) : 0;
  });
  On(T, WM_APP_GETLOADCOUNT, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    return b ? b->Loads().Count() : 0;
  });
  On(T, WM_APP_GETR1FACTMIN, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = AnalysedBeamOf(w);
    return b ? Real(b->Loads().R1FactMin()) : NoValueResult;
  });
  On(T, WM_APP_GETR2FACTMIN, [](WPARAM w, LPARAM) -> LRESULT {
    TCustomBeam* b = AnalysedBeamOf(w);
    return b ? Real(b->Loads().R2FactMin()) : NoValueResult;
  });
  On(T, WM_APP_GETDISPLINES, [](WPARAM w, LPARAM l) -> LRESULT {
    TCustomBeam* b = AnalysedBeamOf(w);
    auto* ts = ParamToRef<platform::TStringList>(l);
    if (b && ts) {
      const platform::TStringList& lines = *ItemSheetLines(b);
      // Inserted at the front from last to first, which keeps their order and puts them before
      // what the list held: A and B put into a list holding C give A, B, C.
      for (int i = lines.Count() - 1; i >= 0; --i) ts->Insert(0, lines[i]);
    }
    return 0;
  });
  // The steel design's bearings, for the editor's bearing page.
  On(T, WM_APP_GETBEARINGS, [](WPARAM w, LPARAM) -> LRESULT {
    TBeamPart* p = BeamOf(w) ? BeamOf(w)->StlBeam() : nullptr;
    return p ? RefToParam(p->Bearings()) : 0;
  });
  // A load that cannot be read refuses the beam: an item that takes its
  // reactions is refused with it, never given them worked out with nought.
  T.On(WM_APP_GETREFUSEDLOADS,
       [before = T.Handler(WM_APP_GETREFUSEDLOADS)](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
         // The argument is evaluated before On runs, so "before" is the handler registered until
         // now. It answers for items that are no beam, which makes the order of registration
         // matter.
         TCustomBeam* b = BeamOf(w);
         if (!b) return before ? before(w, l) : std::nullopt;
         // Only the first reason is passed on; a beam whose loads can all be read leaves the
         // string alone.
         if (const std::vector<std::string> r = b->Loads().UnreadReasons(); !r.empty())
           PutMainFormStr(r.front());
         return 0;
       });
  On(T, WM_APP_GETSTEELFAILMSG, [](WPARAM w, LPARAM) -> LRESULT {
    if (TCustomBeam* b = AnalysedBeamOf(w)) PutMainFormStr(b->SteelFailMsg());
    return 0;
  });
  // The beam's pictures; the asker owns the JPEG answered. A splice item
  // (when there is one) answers its own splice picture.
  const std::pair<unsigned, int> pictures[] = {{WM_APP_GETBEAMJPEG1, 1},
                                               {WM_APP_GETBEAMJPEG2, 2},
                                               {WM_APP_GETSPLICEJPEG, 3},
                                               {WM_APP_GETBEAMJPEG4, 4},
                                               {WM_APP_GETBEAMJPEG5, 5}};
  for (auto [msg, no] : pictures)
    T.On(msg, [no = no](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
      TCustomBeam* b = AnalysedBeamOf(w);
      if (!b) return std::nullopt;
      return RefToParam(b->JPEG(no, PictureSizeOfParam(l)).release());
    });

  // Reactions for other items: a beam answers; anything else is the item
  // queries' (a column's loads, or no value).
  OnReaction(T, WM_APP_GETR1, &TCustomBeam::GetR1FactMax);
  OnReaction(T, WM_APP_GETR2, &TCustomBeam::GetR2FactMax);
  OnReaction(T, WM_APP_GETR1DEAD, &TCustomBeam::GetR1UnfDead);
  OnReaction(T, WM_APP_GETR2DEAD, &TCustomBeam::GetR2UnfDead);
  OnReaction(T, WM_APP_GETR1LIVE, &TCustomBeam::GetR1UnfLive);
  OnReaction(T, WM_APP_GETR2LIVE, &TCustomBeam::GetR2UnfLive);
  OnReaction(T, WM_APP_GETR1LIVEDOWN, &TCustomBeam::GetR1UnfLiveDown);
  OnReaction(T, WM_APP_GETR2LIVEDOWN, &TCustomBeam::GetR2UnfLiveDown);
  OnReaction(T, WM_APP_GETR1LIVEUP, &TCustomBeam::GetR1UnfLiveUp);
  OnReaction(T, WM_APP_GETR2LIVEUP, &TCustomBeam::GetR2UnfLiveUp);
  for (int support : {1, 2})
    On(T, support == 1 ? WM_APP_GETREACTIONS1 : WM_APP_GETREACTIONS2,
       [support](WPARAM w, LPARAM l) -> LRESULT {
         auto* a = ParamToRef<TDurValueArray>(l);
         // Without an array or an item the array is left as it came.
         if (!a || !ItemId(static_cast<int>(w))) return 0;
         // Cleared for each duration first, so an item that is no beam yields zeros rather than
         // the asker's old figures.
         for (int d = duDead; d <= duTotal; ++d) {
           a->SetDurVal(static_cast<TLoadDur>(d), 0);
           a->SetLiftVal(static_cast<TLoadDur>(d), 0);
         }
         if (TCustomBeam* b = AnalysedBeamOf(w)) b->Loads().FillReacts(support, *a);
         return 0;
       });

  // ---- Setters
  On(T, WM_APP_SETSPAN, [](WPARAM w, LPARAM l) -> LRESULT {
    TCustomBeam* b = BeamOf(w);
    if (!b) return -1;
    b->Loads().SetSpan(X(l));
    // The packed span goes back unchanged as the sign of success.
    return l;
  });
  On(T, WM_APP_SETLOCATION, [](WPARAM w, LPARAM) -> LRESULT {
    // Taken before the beam is looked up, so the text is taken even when the answer is -1.
    const std::string text = TakeMainFormStr();
    TCustomBeam* b = BeamOf(w);
    if (!b) return -1;
    b->SetLocation(text);
    return 0;
  });
  auto flagSetter = [&T](unsigned Msg, bool (TCustomBeam::*Get)(), void (TCustomBeam::*Set)(bool)) {
    On(T, Msg, [Get, Set](WPARAM w, LPARAM l) -> LRESULT {
      TCustomBeam* b = BeamOf(w);
      if (!b) return 0;
      // The value is read back after setting, not compared with the parameter, so a setting that
      // changes nothing does not mark the beam. An earlier mark stays: the expression can raise it
      // but never clears it.
      const bool before = (b->*Get)();
      (b->*Set)(l != 0);
      b->SetEdited(b->Edited() || before != (b->*Get)());
      return 0;
    });
  };
  flagSetter(WM_APP_SETAUTOOW, &TCustomBeam::GetAutoOW, &TCustomBeam::SetAutoOW);
  flagSetter(WM_APP_SETPRINTBMSFDIAGRAM, &TCustomBeam::GetPrintBMSFDiagram,
             &TCustomBeam::SetPrintBMSFDiagram);
  flagSetter(WM_APP_SETPRINTLOADDIAGRAM, &TCustomBeam::GetPrintLoadDiagram,
             &TCustomBeam::SetPrintLoadDiagram);
}
