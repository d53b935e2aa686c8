#pragma once
// Compound (structured-storage) files through libgsf: the OLE side file and
// the standard notes library are such files. A file is read whole into a tree
// of streams and storages and written whole: libgsf cannot change a compound
// file in place, so a write makes a complete new file beside the old one and
// then renames it into place.

#include <string>
#include <vector>

namespace platform {

struct TCompoundEntry {
  std::string Name;
  bool Storage = false;
  std::string Data;                      // a stream's bytes
  std::vector<TCompoundEntry> Children;  // a storage's entries
};

enum class TCompoundState {
  Missing,      // nothing at the path
  Compound,     // a compound file that could be opened
  NotCompound,  // a file of another kind
  Unreadable,   // a file that could not be read at all (permissions, a folder)
  Refused,      // a compound file refused before it is read: deeper than CompoundLimits, or a
                // stream longer than the file
};

// What a file read here may be: the side files and notes libraries the
// program writes nest a few storages, and a directory's links for the
// entries of one storage are about as many as its entries when a writer
// chains them; a file deeper than these is refused before libgsf reads it.
struct CompoundLimits {
  static constexpr int MaxStorageNesting = 32;
  static constexpr int MaxDirectoryDepth = 4096;
};

// Why, when given, takes the reason a file is not Compound, such as "it is
// not a compound file" or a refusal's reason ("its storages are nested more
// than 32 deep, deeper than any real compound file"); empty for Compound and
// Missing.
TCompoundState CompoundFileState(const std::string& Path, std::string* Why = nullptr);

// The root's entries. Throws EFileError when the file is missing, cannot be
// read, is not a compound file or lies deeper than CompoundLimits.
std::vector<TCompoundEntry> ReadCompoundFile(const std::string& Path);

// Writes a new compound file holding Root; an existing file at Path is only
// replaced once the new one is complete. Throws EFileError.
void WriteCompoundFile(const std::string& Path, const std::vector<TCompoundEntry>& Root);

// The root entry of that name, or null.
const TCompoundEntry* FindEntry(const std::vector<TCompoundEntry>& Root, const std::string& Name);
// Sets (adding when missing) the stream of that name at the root.
void SetStream(std::vector<TCompoundEntry>& Root, const std::string& Name, const std::string& Data);

}  // namespace platform
