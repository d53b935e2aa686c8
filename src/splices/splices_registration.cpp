#include "splices/splices_registration.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "beam/beam.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"
#include "splices/ep_splice.h"
#include "splices/fp_splice.h"
#include "splices/splice_drawing.h"
#include "splices/splice_part.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

TBaseItem* Item(WPARAM w) { return ProjectItemCount() > 0 ? ItemId(static_cast<int>(w)) : nullptr; }

// The splice of a steel beam, or a stand-alone splice item.
TBaseSplice* SpliceOf(WPARAM w) {
  TBaseItem* i = Item(w);
  if (auto* s = dynamic_cast<TBaseSplice*>(i)) return s;
  auto* b = dynamic_cast<TBeam*>(i);
  TSplicePart* p = b && b->HasSteelKind() ? SplicePartOf(b) : nullptr;
  return p ? p->Splice() : nullptr;
}

}  // namespace

void RegisterSpliceItems() {
  RegisterItemClass(EPSplice,
                    [](TItemTypes Kind, int xId, int wn, TWinOps wco) -> std::unique_ptr<TBaseItem> {
                      return MakeItem<TJxEPSpliceItem>(Kind, xId, wn, wco);
                    });
  RegisterItemClass(FPSplice,
                    [](TItemTypes Kind, int xId, int wn, TWinOps wco) -> std::unique_ptr<TBaseItem> {
                      return MakeItem<TJxFPSpliceItem>(Kind, xId, wn, wco);
                    });
  RegisterSplicePart();
  RegisterBeamSpliceMaker(sptBeamFlangePlate, [](int BeamId, int WinNo) -> std::unique_ptr<TBaseSplice> {
    return MakeItem<TJxFPBeamSplice>(BeamFPSplice, BeamId, WinNo, woSplice);
  });
}

void UnregisterSpliceItems() {
  UnregisterItemClass(EPSplice);
  UnregisterItemClass(FPSplice);
  RegisterBeamSpliceMaker(sptBeamFlangePlate, nullptr);
  UnregisterSplicePart();
}

void RegisterSpliceQueries(platform::MessageTarget& T) {
  On(T, WM_APP_GETSPLICETYPE, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseSplice* s = SpliceOf(w);
    return s ? static_cast<LRESULT>(s->SpliceType()) & 0x7F : 0;
  });
  On(T, WM_APP_GETSPLICE, [](WPARAM w, LPARAM) -> LRESULT { return RefToParam(SpliceOf(w)); });
  On(T, WM_APP_GETEPSPLICEDATA, [](WPARAM w, LPARAM) -> LRESULT {
    auto* s = dynamic_cast<TBaseEPSplice*>(SpliceOf(w));
    return s ? RefToParam(&s->GetData()) : 0;
  });
  On(T, WM_APP_GETFPSPLICEDATA, [](WPARAM w, LPARAM) -> LRESULT {
    auto* s = dynamic_cast<TBaseFPSplice*>(SpliceOf(w));
    return s ? RefToParam(&s->GetData()) : 0;
  });
  // The splice drawing for printed and PDF sheets, of a beam's splice or a
  // splice item; width in the low 16 bits, height (0: from the width) above.
  T.On(WM_APP_GETSPLICEJPEG, [](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (!SpliceOf(w)) return std::nullopt;
    const auto u = static_cast<std::uint64_t>(l);
    const int width = std::max(1, static_cast<int>(u & 0xFFFF));
    int height = static_cast<int>((u >> 16) & 0xFFFF);
    if (height <= 0) height = std::max(1, width / 2);
    return RefToParam(new TJPEG(SpliceDrawingJPEG(static_cast<int>(w), width, height)));
  });
  // A steel beam's splice becomes the type asked for; the answer is the new
  // splice (0 for none).
  On(T, WM_APP_SETSPLICETYPE, [](WPARAM w, LPARAM l) -> LRESULT {
    auto* b = dynamic_cast<TBeam*>(Item(w));
    if (!b || !b->HasSteelKind()) return 0;
    const auto type = static_cast<TSpliceType>(l);
    if (type != sptNone && type != sptBeamEndPlate && type != sptBeamFlangePlate) return 0;
    TSplicePart* p = SplicePartOf(b);
    if (!p && type != sptNone) p = dynamic_cast<TSplicePart*>(b->MakeSplicePart());
    if (!p) return 0;
    const bool had = p->Spliced();
    p->SetSpliceType(type);
    // A new splice prints with its beam unless the user leaves it out; a
    // beam without one has no splice sheet to print.
    if (!had && p->Spliced() && b->PrtPrjOps > 0) b->PrtPrjOps |= BeamSpliceSheet;
    if (had && !p->Spliced()) b->PrtPrjOps &= ~BeamSpliceSheet;
    b->SetEdited(true);
    return RefToParam(p->Splice());
  });
}
