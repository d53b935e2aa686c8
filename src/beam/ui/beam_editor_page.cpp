/*
 * Keeps one factory per editor page number and makes pages from them; a number outside 0 to 7 is
 * ignored on registration and gives nullptr on making.
 */
#include "beam/ui/beam_editor_page.h"

#include <array>

namespace {

std::array<TBeamEditorPageFactory, BeamEditorPageCount>& Factories() {
  // Made on first use, so a registration may come at any point of start-up.
  static std::array<TBeamEditorPageFactory, BeamEditorPageCount> f;
  return f;
}

bool Valid(TBeamEditorPageNo Page) { return Page >= 0 && Page < BeamEditorPageCount; }

}  // namespace

void RegisterBeamEditorPage(TBeamEditorPageNo Page, TBeamEditorPageFactory Factory) {
  if (Valid(Page)) Factories()[Page] = std::move(Factory);
}

void UnregisterBeamEditorPage(TBeamEditorPageNo Page) {
  if (Valid(Page)) Factories()[Page] = nullptr;
}

TBeamEditorPage* MakeBeamEditorPage(TBeamEditorPageNo Page, QWidget* Parent) {
  if (!Valid(Page) || !Factories()[Page]) return nullptr;
  return Factories()[Page](Parent);
}
