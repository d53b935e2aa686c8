/*
 * Keeps one function per key in a map and runs them in key order over an item, joining their
 * reports into one list; it also marks a load's name as unlinked.
 */
#include "model/unlinked_loads.h"

#include <map>

#include "model/note_lines.h"

namespace {

std::map<std::string, TValueKeeper>& Keepers() {
  static std::map<std::string, TValueKeeper> keepers;
  return keepers;
}

}  // namespace

std::string UnlinkedLoadName(std::string Name) {
  static const std::string mark = " (unlinked)";
  if (Name.size() >= mark.size() && Name.compare(Name.size() - mark.size(), mark.size(), mark) == 0)
    return Name;
  // Cut between characters, so that the mark is read with the name.
  const int room = MaxLoadNameChars - static_cast<int>(mark.size());
  // Counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) is skipped, so the cut
  // falls on a lead byte. With the limit of 250 and the mark's 11, room is 239.
  int chars = 0;
  for (std::size_t i = 0; i < Name.size(); ++i) {
    if ((static_cast<unsigned char>(Name[i]) & 0xC0) == 0x80) continue;
    if (chars++ < room) continue;
    Name.resize(i);
    break;
  }
  return Name + mark;
}

void RegisterValueKeeper(const std::string& Key, TValueKeeper Keeper) {
  if (Keeper)
    Keepers()[Key] = std::move(Keeper);
  else
    Keepers().erase(Key);
}

std::vector<TUnlinkedLoad> KeepValuesFrom(TBaseItem& Item, int Source) {
  std::vector<TUnlinkedLoad> told;
  for (const auto& [key, keep] : Keepers())
    for (TUnlinkedLoad& u : keep(Item, Source)) told.push_back(std::move(u));
  return told;
}
