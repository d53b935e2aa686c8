#pragma once
// The project file's kind texts. Items write their kind as the ItemType
// attribute (and a beam its Steel, Timber and RC flags); the reader chooses
// the kind to create from them. The file itself is read and written by
// TItemList (item_list.h).

#include <string>

#include "model/item_kinds.h"
#include "model/kq_xml.h"

// The ItemType text of a kind ("Beam" for every beam kind); empty for a kind
// that is never an item of its own.
std::string ItemTypeText(TItemTypes Kind);

// The kind the reader creates for an item element: from ItemType and, for
// "Beam", the flags Steel, Timber and RC. Texts and "Y" are compared exactly;
// Nul when ItemType matches no kind text (or the element is missing).
TItemTypes ItemKindOfElement(const TXmlNode& E);

// "Y" or "N", and back: True exactly when the first character is "Y".
const char* YesNo(bool Value);
bool ReadYes(const std::string& Value);

// The project file TItemList is reading or saving, while it does so; empty
// otherwise. Items that keep files beside the project (OLE pages) place them
// by it, since during Save As the project still carries its old name.
extern std::string ProjectFileInProgress;
// The project file items are being imported from, while they are read;
// empty otherwise. Files kept beside a project are found beside this one.
extern std::string ImportFileInProgress;
