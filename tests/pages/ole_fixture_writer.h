#pragma once
// A small tool of the tests: writes an OLE side file straight through libgsf,
// as a project made elsewhere would have it. The program cannot make real OLE
// objects, so the objects are opaque byte streams here.

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pagestest {

struct FixtureStream {
  std::string Name;
  std::string Data;
  std::string Storage;  // non-empty: the stream sits in this storage
};

inline void WriteSideFixture(const std::string& Path, const std::vector<FixtureStream>& Streams) {
  gsf_init();
  GError* err = nullptr;
  GsfOutput* sink = gsf_output_stdio_new(Path.c_str(), &err);
  if (!sink) throw std::runtime_error("cannot create " + Path);
  GsfOutfile* root = gsf_outfile_msole_new(sink);
  g_object_unref(sink);
  for (const FixtureStream& s : Streams) {
    GsfOutfile* dir = root;
    GsfOutput* storage = nullptr;
    if (!s.Storage.empty()) {
      storage = gsf_outfile_new_child(root, s.Storage.c_str(), TRUE);
      dir = GSF_OUTFILE(storage);
    }
    GsfOutput* child = gsf_outfile_new_child(dir, s.Name.c_str(), FALSE);
    gsf_output_write(child, s.Data.size(), reinterpret_cast<const guint8*>(s.Data.data()));
    gsf_output_close(child);
    g_object_unref(child);
    if (storage) {
      gsf_output_close(storage);
      g_object_unref(storage);
    }
  }
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);
}

// Bytes that stand for an embedded object: every byte value, and more.
inline std::string ObjectBytes(int Seed, std::size_t Size) {
  std::string b(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i)
    b[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(Seed) * 13) & 0xFF);
  return b;
}

}  // namespace pagestest
