#pragma once
// The note lines of a design or bearing element. The count saved beside them
// is only a claim: a damaged or hostile file may say two billion, or fewer
// lines than it holds.

#include <string>

#include "model/kq_xml.h"
#include "platform/string_list.h"

inline constexpr int MaxNoteLines = 1000;

// What one project may hold in all the lines of its pages, scripts and notes:
// far above any real project, so that no file can make the program hold
// more. Tests may lower the limit in force.
inline constexpr long long MaxProjectLines = 2000000;
extern long long ProjectLineLimit;
// Counts the lines of the project being read while it lives.
class TProjectLineCount {
public:
  TProjectLineCount();
  ~TProjectLineCount();
  TProjectLineCount(const TProjectLineCount&) = delete;
  TProjectLineCount& operator=(const TProjectLineCount&) = delete;
};
// Takes up to Wanted lines of what the project being read may still hold;
// answers how many may be made (all of them when no project is being read).
int TakeProjectLines(int Wanted);
// The lines refused since the count started.
long long RefusedProjectLines();

// Fills Lines with the lines Line_1.. that Notes holds (by number, a gap read
// as an empty line), never more than Max, whatever Claimed says. Returns ""
// when Claimed agrees with what was read, else the words for the read's
// error box ("2147483647 note lines, 1 read").
std::string ReadNoteLines(const TXmlNode& Notes, int Claimed, platform::TStringList& Lines,
                          int Max = MaxNoteLines);

// The most characters an item's location (its one-line description) holds: the
// editors take 60, and no real one is longer than this. It heads the item's
// sheet, caption and manager entry, which lay it out whole.
inline constexpr int MaxLocationChars = 250;

// An item's "Location" attribute, cut to MaxLocationChars characters; a cut
// is told once for the file, with how often and where (Item: the item's
// number).
std::string ReadLocationText(const TXmlNode& Node, int Item);
// The same for a location already read from the element.
std::string LocationText(std::string Text, int Item);

// The most characters a load's description (a short line of its sheet, table
// and diagram; the editors take 24) holds when it is read from a file.
inline constexpr int MaxLoadNameChars = 250;

// A load's description read from a file, cut to MaxLoadNameChars characters,
// as a location is, so that a huge one is never laid out; a cut is told once
// for the file (Item: the item's number).
std::string LoadNameText(std::string Text, int Item);

// The most characters a short name read from a file holds (a section's name,
// an exposure class): far beyond any real one, and a sheet line shows it whole.
inline constexpr int MaxNameChars = 250;

// A section's name read from a file, cut to MaxNameChars characters as a
// location is; a cut is told once for the file (Item: the item's number).
std::string SectionNameText(std::string Text, int Item);
// The same for an exposure class.
std::string ExposureClassText(std::string Text, int Item);
