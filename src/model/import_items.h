#pragma once
// Items copied from another project file into this one. Each copy is a new
// item at the end of the project that reads the other file's element.
//
// References between items are by number, so a copy would point at whatever
// item has that number here. References between items imported together are
// moved to their new numbers. A load brought forward from an item left behind
// keeps the value that item gives it, in its parts, as loads of its own named
// as no longer linked; any other reference to an item left behind (or a load
// whose source gives no value) is marked invalid ("#?R...") and reported,
// never silently redirected.

#include <string>
#include <vector>

#include "model/item_kinds.h"
#include "model/kq_xml.h"

class TBaseItem;

// One item of the other file as the import form lists it.
struct TImportEntry {
  int Position = 0;      // 1-based, the number of its ITEM_ element
  std::string KindText;  // "Steel beam", "Column", ...
  std::string Location;
  // "3: Steel beam: B1"
  std::string Text() const;
};

struct TImportFile {
  std::vector<std::string> Info;  // "Started: ...", "Last saved: ...", "<field>: <value>"
  std::vector<TImportEntry> Entries;
  int Count = 0;  // the items the file says it holds
};

// The kind text of an item element: its ItemType, a beam's by its flags.
std::string ImportKindText(const TXmlNode& E);
// The kind an entry's kind text makes; Nul for none.
TItemTypes ImportKindOf(const std::string& KindText);
// The position and kind text of an entry's text ("3: Steel beam: B1"); False
// when it has no number before its first ":".
bool ParseImportEntry(const std::string& EntryText, int& Position, std::string& KindText);

// Reads the other file; False, after its error box, when it is missing or
// not a project file.
bool ReadImportFile(const std::string& FileName, TImportFile& Out);

struct TImportResult {
  std::vector<TBaseItem*> Added;
  std::vector<std::string> AddedTexts;  // the entry text of each added item
  // One line per reference to an item that was not imported, marked missing.
  std::vector<std::string> Broken;
  // One line per load that kept the value an item not imported gave it.
  std::vector<std::string> Kept;
  // Entries whose kind makes no item.
  std::vector<std::string> Skipped;
};

// Adds copies of the chosen entries (their texts, in list order) to the
// project; the references among them are moved as described above. The items
// are neither shown nor announced: the caller does that.
TImportResult ImportItems(const std::string& FileName, const std::vector<std::string>& EntryTexts);
