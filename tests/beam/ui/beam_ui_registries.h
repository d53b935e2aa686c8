#pragma once
// What the beam's windows register for a test (the editor and its pages),
// taken away again so that the next test in the same process starts without
// them.

#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_page.h"

namespace beamuitest {

inline void ForgetBeamEditorRegistrations() {
  for (int p = bepSteel; p < BeamEditorPageCount; ++p)
    UnregisterBeamEditorPage(static_cast<TBeamEditorPageNo>(p));
  UnregisterBeamEditor();
}

}  // namespace beamuitest
