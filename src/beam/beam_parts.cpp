/*
 * Holds a table of factories, one slot for each part kind, through which a beam gets parts whose
 * classes it does not know. Registering fills a slot, unregistering empties it, and making a part
 * calls what the slot holds. The element names and the texts for a missing design are looked up by
 * the same kinds.
 */
#include "beam/beam_parts.h"

#include <array>

namespace {

std::array<TBeamPartFactory, BeamPartKindCount>& Factories() {
  // Built on the first call, so a registration made during static initialisation in another file
  // still finds a table.
  static std::array<TBeamPartFactory, BeamPartKindCount> factories;
  return factories;
}

std::size_t Slot(TBeamPartKind Kind) { return static_cast<std::size_t>(Kind); }

}  // namespace

long& DesignCheckCount() {
  static long count = 0;
  return count;
}

void RegisterBeamDesign(TBeamPartKind Kind, TBeamPartFactory Factory) {
  // A second registration of a kind replaces the first.
  Factories()[Slot(Kind)] = std::move(Factory);
}

void UnregisterBeamDesign(TBeamPartKind Kind) { Factories()[Slot(Kind)] = nullptr; }

bool BeamDesignRegistered(TBeamPartKind Kind) { return static_cast<bool>(Factories()[Slot(Kind)]); }

std::unique_ptr<TBeamPart> MakeBeamPart(TBeamPartKind Kind, int ItemId, int WinNo, TItemTypes BeamKind) {
  const TBeamPartFactory& f = Factories()[Slot(Kind)];
  if (!f) return nullptr;
  // For a beam with window number 200 the timber part gets 203 and the splice 208.
  return f(ItemId, WinNo + BeamPartWinOffset(Kind), BeamKind);
}

const char* BeamPartElement(TBeamPartKind Kind) {
  switch (Kind) {
    case TBeamPartKind::Steel:
      return "STEEL";
    case TBeamPartKind::Timber:
      return "TIMBER";
    case TBeamPartKind::RC:
      return "RC";
    case TBeamPartKind::WebOpenings:
      return "OPENINGS";
    case TBeamPartKind::Splice:
      return "SPLICE";
  }
  return "";
}

std::string BeamPartUnavailableText(TBeamPartKind Kind) {
  switch (Kind) {
    case TBeamPartKind::Steel:
      return "Steel beam design is not available in this version";
    case TBeamPartKind::Timber:
      return "Timber beam design is not available in this version";
    case TBeamPartKind::RC:
      return "RC beam design is not available in this version";
    case TBeamPartKind::WebOpenings:
      return "Web opening checks are not available in this version";
    case TBeamPartKind::Splice:
      return "Splice checks are not available in this version";
  }
  return "";
}
