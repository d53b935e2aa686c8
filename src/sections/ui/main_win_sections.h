#pragma once
// The section and material data's part of the main window: the steel data
// file and the timber data file read at the first activation, and whether the
// steel catalogue is there for the commands that make items.

namespace platform {
class MessageTarget;
}

// The section lists of the picker and the property tables of the section
// table viewer, answered from the loaded catalogue.
void RegisterSectionQueries(platform::MessageTarget& T);

// The steel catalogue holds sections (the actions that need them may run).
bool SteelCatalogueLoaded();

// Registers the part with the main window (before the window is made).
void RegisterSectionsWithMainWin();
