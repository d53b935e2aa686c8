/*
 * Keeps the main window's parts in one list, created on first use; registering a name again
 * replaces that part in place, keeping its turn.
 */
#include "core/ui/main_win_registry.h"

namespace {

std::vector<TMainWinPart>& Parts() {
  static std::vector<TMainWinPart> parts;
  return parts;
}

}  // namespace

void RegisterMainWinPart(TMainWinPart Part) {
  for (TMainWinPart& p : Parts())
    if (p.Name == Part.Name) {
      p = std::move(Part);
      return;
    }
  Parts().push_back(std::move(Part));
}

const std::vector<TMainWinPart>& MainWinParts() { return Parts(); }

void ClearMainWinParts() { Parts().clear(); }
