#include "model/note_lines.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "core/message_boxes.h"

namespace {

// The number of a "Line_<n>" attribute (any letter case), n a plain whole
// number from 1; 0 for any other name.
long long LineNumber(const char* Name) {
  static const char prefix[] = "line_";
  std::size_t i = 0;
  for (; prefix[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(Name[i])) != prefix[i]) return 0;
  if (Name[i] < '1' || Name[i] > '9') return 0;
  long long v = 0;
  for (std::size_t digits = 0; Name[i] != '\0'; ++i, ++digits) {
    if (Name[i] < '0' || Name[i] > '9' || digits >= 12) return 0;
    v = v * 10 + (Name[i] - '0');
  }
  return v;
}

bool counting = false;
long long linesTaken = 0;
long long linesRefused = 0;

}  // namespace

long long ProjectLineLimit = MaxProjectLines;

TProjectLineCount::TProjectLineCount() {
  counting = true;
  linesTaken = 0;
  linesRefused = 0;
}

TProjectLineCount::~TProjectLineCount() { counting = false; }

int TakeProjectLines(int Wanted) {
  if (Wanted <= 0) return 0;
  if (!counting) return Wanted;
  const long long left = std::max(0LL, ProjectLineLimit - linesTaken);
  const int given = static_cast<int>(std::min<long long>(Wanted, left));
  linesTaken += given;
  linesRefused += Wanted - given;
  return given;
}

long long RefusedProjectLines() { return linesRefused; }

std::string ReadNoteLines(const TXmlNode& Notes, int Claimed, platform::TStringList& Lines, int Max) {
  Lines.Clear();
  std::map<long long, std::string> held;
  bool beyond = false;
  if (!Notes.IsNull())
    for (pugi::xml_attribute a = Notes.Raw().first_attribute(); a; a = a.next_attribute()) {
      const long long j = LineNumber(a.name());
      if (j > Max)
        beyond = true;
      else if (j >= 1)
        held.emplace(j, a.value());
    }
  // The numbers held are at most Max; what the project may still hold bounds them too.
  const int last = TakeProjectLines(held.empty() ? 0 : static_cast<int>(held.rbegin()->first));
  for (long long j = 1; j <= last; ++j) {
    const auto it = held.find(j);
    Lines.Add(it == held.end() ? std::string() : it->second);
  }
  if (!beyond && Claimed == Lines.Count()) return "";
  return std::to_string(Claimed) + " note lines, " + std::to_string(Lines.Count()) + " read" +
         (beyond || Claimed > Max ? " (at most " + std::to_string(Max) + ")" : "");
}

std::string ReadLocationText(const TXmlNode& Node, int Item) {
  return LocationText(Node.ReadAttributeString("Location", ""), Item);
}

namespace {

// Text cut to Max characters, never within one; true when it was cut.
bool CutToChars(std::string& Text, int Max) {
  int chars = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // A byte that starts a character (not a UTF-8 continuation byte).
    if ((static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80) continue;
    if (chars++ < Max) continue;
    Text.resize(i);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// A text cut as it is read to Max characters, the cut told once per file.
// The words of the message are literals, made into strings only for a text
// that is cut: every location and load description read passes here.
std::string CutAsRead(std::string Text, int Max, const char* Key, const char* Holder, int Item) {
  if (CutToChars(Text, Max))
    ShowReadFault(Key, "item " + std::to_string(Item),
                  {"File read error",
                   std::string(Holder) + " holds more than " + std::to_string(Max) +
                       " characters: the first " + std::to_string(Max) + " have been read",
                   "Item " + std::to_string(Item)});
  return Text;
}

}  // namespace

std::string LocationText(std::string Text, int Item) {
  return CutAsRead(std::move(Text), MaxLocationChars, "location too long", "An item's location", Item);
}

std::string LoadNameText(std::string Text, int Item) {
  return CutAsRead(std::move(Text), MaxLoadNameChars, "load description too long", "A load's description",
                   Item);
}

std::string SectionNameText(std::string Text, int Item) {
  return CutAsRead(std::move(Text), MaxNameChars, "section name too long", "A section's name", Item);
}

std::string ExposureClassText(std::string Text, int Item) {
  return CutAsRead(std::move(Text), MaxNameChars, "exposure class too long", "An exposure class", Item);
}
