// Any file as the standard notes library (a compound file, as the OLE side
// file is too): the compound reader, the library's titles and notes decoded
// in each text encoding, and a library that was read is written again and
// reads back to the same notes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config.h"
#include "fuzz_support.h"
#include "pages/std_notes.h"
#include "platform/compound_file.h"
#include "platform/string_list.h"

namespace {

std::vector<std::string> Notes() {
  std::vector<std::string> all;
  platform::TStringList titles;
  FillStdNoteTitles(titles, 0xFF);
  for (int i = 0; i < titles.Count(); ++i) {
    std::string title;
    platform::TStringList lines;
    GetStdNote(i, title, lines);
    all.push_back(title);
    for (int j = 0; j < lines.Count(); ++j) all.push_back(lines[j]);
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto& env = fuzzsupport::Env();
  const std::string path = env.File("StdNotes.rfql", Data, Size);

  try {
    platform::CompoundFileState(path);
    for (const platform::TCompoundEntry& e : platform::ReadCompoundFile(path)) DecodeTextBytes(e.Data);
  } catch (const std::exception&) {
    // Not a compound file, or a damaged one: the reader says so.
  }

  ResetNotesLibraryState();
  StdNotesFileName = path;
  UpdateStdNotes = false;
  LoadNotesLibrary();
  if (NotesLibraryLoaded()) {
    const std::vector<std::string> read = Notes();
    try {
      if (SaveNotesLibrary()) {
        ResetNotesLibraryState();
        StdNotesFileName = path;
        LoadNotesLibrary();
        fuzzsupport::Require(Notes() == read);
      }
    } catch (const std::exception&) {
      // A write that fails is raised to the caller, who reports it.
    }
  }
  ResetNotesLibraryState();
  StdNotesFileName.clear();
  return 0;
}
