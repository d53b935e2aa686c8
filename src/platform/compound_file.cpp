#include "platform/compound_file.h"

#include <dlfcn.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "platform/errors.h"
#include "platform/plain_file.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// libgsf, loaded when a compound file is first read or written: linked to
// the program it would be loaded, with GIO, libxml2 and their libraries, at
// every start.
struct GsfLibrary {
  decltype(&gsf_init) Init = nullptr;
  decltype(&gsf_input_stdio_new) InputStdioNew = nullptr;
  decltype(&gsf_infile_msole_new) InfileMsoleNew = nullptr;
  decltype(&gsf_infile_get_type) InfileGetType = nullptr;
  decltype(&gsf_infile_num_children) InfileNumChildren = nullptr;
  decltype(&gsf_infile_name_by_index) InfileNameByIndex = nullptr;
  decltype(&gsf_infile_child_by_index) InfileChildByIndex = nullptr;
  decltype(&gsf_input_size) InputSize = nullptr;
  decltype(&gsf_input_read) InputRead = nullptr;
  decltype(&gsf_output_stdio_new) OutputStdioNew = nullptr;
  decltype(&gsf_outfile_msole_new) OutfileMsoleNew = nullptr;
  decltype(&gsf_outfile_new_child) OutfileNewChild = nullptr;
  decltype(&gsf_output_write) OutputWrite = nullptr;
  decltype(&gsf_output_close) OutputClose = nullptr;
  decltype(&gsf_output_is_closed) OutputIsClosed = nullptr;
  decltype(&g_type_check_instance_is_a) IsA = nullptr;
  decltype(&g_object_unref) Unref = nullptr;
  decltype(&g_error_free) ErrorFree = nullptr;
};

// The library's functions, initialised once; throws EFileError where it is not installed.
const GsfLibrary& Gsf() {
  static const GsfLibrary* loaded = []() -> const GsfLibrary* {
    void* lib = dlopen("libgsf-1.so.114", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static GsfLibrary l;
    bool all = true;
    auto get = [&](auto& Fn, const char* Name) {
      Fn = reinterpret_cast<std::remove_reference_t<decltype(Fn)>>(dlsym(lib, Name));
      all = all && Fn;
    };
    get(l.Init, "gsf_init");
    get(l.InputStdioNew, "gsf_input_stdio_new");
    get(l.InfileMsoleNew, "gsf_infile_msole_new");
    get(l.InfileGetType, "gsf_infile_get_type");
    get(l.InfileNumChildren, "gsf_infile_num_children");
    get(l.InfileNameByIndex, "gsf_infile_name_by_index");
    get(l.InfileChildByIndex, "gsf_infile_child_by_index");
    get(l.InputSize, "gsf_input_size");
    get(l.InputRead, "gsf_input_read");
    get(l.OutputStdioNew, "gsf_output_stdio_new");
    get(l.OutfileMsoleNew, "gsf_outfile_msole_new");
    get(l.OutfileNewChild, "gsf_outfile_new_child");
    get(l.OutputWrite, "gsf_output_write");
    get(l.OutputClose, "gsf_output_close");
    get(l.OutputIsClosed, "gsf_output_is_closed");
    get(l.IsA, "g_type_check_instance_is_a");
    get(l.Unref, "g_object_unref");
    get(l.ErrorFree, "g_error_free");
    if (!all) return nullptr;
    l.Init();
    return &l;
  }();
  if (!loaded) throw EFileError("Compound files need libgsf (libgsf-1.so.114), which is not installed");
  return *loaded;
}

std::string ErrorText(GError* err, const std::string& fallback) {
  std::string text = err && err->message ? err->message : fallback;
  if (err) Gsf().ErrorFree(err);
  return text;
}

// A GObject reference released at the end of its scope.
template <class T>
class Ref {
public:
  explicit Ref(T* p = nullptr) : p_(p) {}
  ~Ref() {
    if (p_) Gsf().Unref(p_);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_;
};

// A file refused before libgsf reads it for lying deeper, or holding more, than any
// real one,
// with the reason the user is told.
class ERefused : public EFileError {
public:
  ERefused(const std::string& Path, const std::string& Why)
      : EFileError("\"" + Path + "\" is refused: " + Why), Reason(Why) {}
  std::string Reason;
};

// The storages under the root as read, without a call per level: a storage
// is read whole before its entries go to the storage that holds it. The
// streams of a real file lie in its sectors each once, so that together they
// hold no more bytes than the file; libgsf lets any number of entries name
// the same sectors, and a file of a few megabytes could be read as terabytes.
std::vector<TCompoundEntry> ReadStorage(GsfInfile* Root, const std::string& Path, gsf_off_t FileBytes) {
  const GsfLibrary& gsf = Gsf();
  struct TLevel {
    GsfInfile* Dir;  // held by the entry of the level above, or the root
    GsfInput* Held;  // released with the level; null for the root
    int Next = 0, Count = 0;
    std::vector<TCompoundEntry> Entries;
  };
  std::vector<TLevel> levels;
  auto release = [&] {
    for (TLevel& l : levels)
      if (l.Held) gsf.Unref(l.Held);
  };
  levels.push_back({Root, nullptr, 0, gsf.InfileNumChildren(Root), {}});
  gsf_off_t streamBytes = 0;
  try {
    while (true) {
      TLevel& top = levels.back();
      if (top.Next >= top.Count) {
        if (levels.size() == 1) break;
        std::vector<TCompoundEntry> done = std::move(top.Entries);
        gsf.Unref(top.Held);
        levels.pop_back();
        levels.back().Entries.back().Children = std::move(done);
        continue;
      }
      const int i = top.Next++;
      TCompoundEntry e;
      const char* name = gsf.InfileNameByIndex(top.Dir, i);
      e.Name = name ? name : "";
      GsfInput* child = gsf.InfileChildByIndex(top.Dir, i);
      if (!child) throw EFileError("Compound file entry \"" + e.Name + "\" could not be opened");
      auto* dir = gsf.IsA(reinterpret_cast<GTypeInstance*>(child), gsf.InfileGetType())
                      ? reinterpret_cast<GsfInfile*>(child)
                      : nullptr;
      if (dir && gsf.InfileNumChildren(dir) >= 0) {
        e.Storage = true;
        top.Entries.push_back(std::move(e));
        levels.push_back({dir, child, 0, gsf.InfileNumChildren(dir), {}});
        continue;
      }
      Ref<GsfInput> stream(child);
      const gsf_off_t size = gsf.InputSize(child);
      if (size < 0 || size > FileBytes - streamBytes)
        throw ERefused(Path, "its streams hold more bytes than the file, as no real compound file's do");
      streamBytes += size;
      e.Data.resize(static_cast<std::size_t>(size));
      if (size > 0 &&
          !gsf.InputRead(child, static_cast<size_t>(size), reinterpret_cast<guint8*>(e.Data.data())))
        throw EFileError("Compound file stream \"" + e.Name + "\" could not be read");
      top.Entries.push_back(std::move(e));
    }
  } catch (...) {
    release();
    throw;
  }
  return std::move(levels.front().Entries);
}

// Little-endian numbers of the file.
std::uint32_t U32(const unsigned char* P) {
  return static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8 |
         static_cast<std::uint32_t>(P[2]) << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}
std::uint16_t U16(const unsigned char* P) { return static_cast<std::uint16_t>(P[0] | P[1] << 8); }

constexpr std::uint32_t kLastSector = 0xFFFFFFFA;  // numbers above it mark free, end and FAT sectors

// Reads the directory of the compound file at Path straight from its bytes
// and refuses one whose entries, by the links between them, lie deeper than
// CompoundLimits allows. libgsf follows those links by calling itself once a
// link, so that a file made deep enough would run its stack out.
void CheckDepth(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  auto refuse = [&](const std::string& Why) {
    throw EFileError("\"" + Path + "\" is not a compound file this program reads: " + Why);
  };
  auto refused = [&](const std::string& Why) { throw ERefused(Path, Why); };
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  in.seekg(0);
  unsigned char head[512];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || !std::equal(head, head + 8, kSignature))
    refuse("its header could not be read");
  const unsigned shift = U16(head + 0x1E);
  if (shift != 9 && shift != 12) refuse("its sectors are of no size a compound file has");
  const std::uint64_t sectorSize = std::uint64_t{1} << shift;
  const std::uint64_t sectors =
      fileSize > sectorSize ? (fileSize - sectorSize + sectorSize - 1) / sectorSize : 0;
  auto readSector = [&](std::uint32_t Sector, std::vector<unsigned char>& Buf) {
    Buf.assign(sectorSize, 0);
    if (Sector >= sectors) refuse("a sector lies past its end");
    in.clear();
    in.seekg(static_cast<std::streamoff>((std::uint64_t{Sector} + 1) * sectorSize));
    in.read(reinterpret_cast<char*>(Buf.data()), static_cast<std::streamsize>(sectorSize));
  };
  // The sectors of the table of sectors: 109 in the header, the rest in a chain.
  std::vector<std::uint32_t> fatSectors;
  const std::uint32_t fatCount = U32(head + 0x2C);
  if (fatCount > sectors) refuse("its table of sectors is larger than the file");
  for (int k = 0; k < 109 && fatSectors.size() < fatCount; ++k)
    fatSectors.push_back(U32(head + 0x4C + 4 * k));
  std::vector<unsigned char> buf;
  for (std::uint32_t d = U32(head + 0x44), hops = 0; fatSectors.size() < fatCount && d <= kLastSector;
       ++hops) {
    if (hops > sectors) refuse("its table of sectors runs round a loop");
    readSector(d, buf);
    for (std::uint64_t k = 0; k + 1 < sectorSize / 4 && fatSectors.size() < fatCount; ++k)
      fatSectors.push_back(U32(buf.data() + 4 * k));
    d = U32(buf.data() + sectorSize - 4);
  }
  std::vector<std::uint32_t> fat;
  fat.reserve(fatSectors.size() * (sectorSize / 4));
  for (std::uint32_t f : fatSectors) {
    readSector(f, buf);
    for (std::uint64_t k = 0; k < sectorSize / 4; ++k) fat.push_back(U32(buf.data() + 4 * k));
  }
  // The directory: 128 bytes an entry, in the chain of sectors from its first.
  struct TDirEntry {
    std::uint32_t Left, Right, Child;
    bool Storage;
    bool Stream;
    std::uint64_t Size;  // the bytes a stream claims
    std::string Name;
  };
  std::vector<TDirEntry> dir;
  for (std::uint32_t d = U32(head + 0x30), hops = 0; d <= kLastSector;
       d = d < fat.size() ? fat[d] : 0xFFFFFFFE) {
    if (++hops > sectors) refuse("its directory runs round a loop");
    readSector(d, buf);
    for (std::uint64_t at = 0; at + 128 <= sectorSize; at += 128) {
      const unsigned char* e = buf.data() + at;
      const unsigned type = e[66];
      // Any kind but a stream may hold a child for all a reader knows. A
      // file of small sectors keeps only the low half of a size.
      const std::uint64_t size =
          U32(e + 120) | (shift == 9 ? 0 : static_cast<std::uint64_t>(U32(e + 124)) << 32);
      std::string name;
      for (unsigned k = 0; k + 1 < std::min<unsigned>(U16(e + 64), 64); k += 2) {
        const unsigned c = U16(e + k);
        if (c == 0) break;
        name += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
      }
      dir.push_back({U32(e + 68), U32(e + 72), U32(e + 76), type != 2, type == 2, size, name});
    }
  }
  if (dir.empty()) refuse("it has no directory");
  // Every entry's storages around it (the root's aside) and the links
  // followed to reach it from the root.
  struct TVisit {
    std::uint32_t Entry;
    int Storages, Links;
  };
  std::vector<bool> seen(dir.size(), false);
  std::vector<TVisit> todo{{0, 0, 0}};
  while (!todo.empty()) {
    const TVisit v = todo.back();
    todo.pop_back();
    if (v.Entry >= dir.size() || seen[v.Entry]) continue;
    seen[v.Entry] = true;
    const TDirEntry& e = dir[v.Entry];
    // libgsf leaves out a stream longer than the file without a word.
    if (e.Stream && e.Size > fileSize)
      refused("its entry \"" + e.Name + "\" claims " + std::to_string(e.Size) +
              " bytes, more than the file's " + std::to_string(fileSize));
    if (v.Storages + (e.Storage && v.Entry != 0 ? 1 : 0) > CompoundLimits::MaxStorageNesting)
      refused("its storages are nested more than " + std::to_string(CompoundLimits::MaxStorageNesting) +
              " deep, deeper than any real compound file");
    if (v.Links > CompoundLimits::MaxDirectoryDepth)
      refused("its directory is more than " + std::to_string(CompoundLimits::MaxDirectoryDepth) +
              " links deep, deeper than any real compound file");
    // In libgsf's order (left, right, then child), so that an entry reached
    // twice is measured where libgsf meets it.
    if (e.Storage) todo.push_back({e.Child, v.Storages + (v.Entry != 0 ? 1 : 0), v.Links + 1});
    todo.push_back({e.Right, v.Storages, v.Links + 1});
    todo.push_back({e.Left, v.Storages, v.Links + 1});
  }
}

void WriteStorage(GsfOutfile* dir, const std::vector<TCompoundEntry>& entries) {
  for (const TCompoundEntry& e : entries) {
    Ref<GsfOutput> child(Gsf().OutfileNewChild(dir, e.Name.c_str(), e.Storage ? TRUE : FALSE));
    if (!child) throw EFileError("Compound file entry \"" + e.Name + "\" could not be made");
    if (e.Storage) {
      WriteStorage(reinterpret_cast<GsfOutfile*>(child.get()), e.Children);
    } else if (!e.Data.empty() && !Gsf().OutputWrite(child.get(), e.Data.size(),
                                                     reinterpret_cast<const guint8*>(e.Data.data()))) {
      throw EFileError("Compound file stream \"" + e.Name + "\" could not be written");
    }
    if (!Gsf().OutputClose(child.get()))
      throw EFileError("Compound file entry \"" + e.Name + "\" not closed");
  }
}

}  // namespace

TCompoundState CompoundFileState(const std::string& Path, std::string* Why) {
  auto is = [Why](TCompoundState State, const std::string& Reason) {
    if (Why) *Why = Reason;
    return State;
  };
  std::error_code ec;
  const fs::file_status st = fs::status(Path, ec);
  if (ec || !fs::exists(st)) return is(TCompoundState::Missing, "");
  if (!fs::is_regular_file(st)) return is(TCompoundState::Unreadable, "it is not a file that can be read");
  std::string head;
  const TPlainRead read = ReadPlainFileHead(Path, head, 8);
  if (read.Fault == TPlainFault::NotAFile)
    return is(TCompoundState::Unreadable, "it is not a file that can be read");
  if (!read) return is(TCompoundState::Unreadable, "it could not be read");
  if (head.size() != 8 || std::memcmp(head.data(), kSignature, 8) != 0)
    return is(TCompoundState::NotCompound, "it is not a compound file");
  try {
    ReadCompoundFile(Path);
  } catch (const ERefused& e) {
    return is(TCompoundState::Refused, e.Reason);
  } catch (const EFileError&) {
    return is(TCompoundState::NotCompound, "it is not a compound file");
  }
  return is(TCompoundState::Compound, "");
}

std::vector<TCompoundEntry> ReadCompoundFile(const std::string& Path) {
  const GsfLibrary& gsf = Gsf();
  GError* err = nullptr;
  // libgsf would wait on a pipe and copy a device into memory: only a plain
  // file is given to it.
  if (ProbePlainFile(Path) == TPlainFault::NotAFile)
    throw EFileError("Cannot open file \"" + Path + "\". It is not a file (a folder, device or pipe)");
  Ref<GsfInput> input(gsf.InputStdioNew(Path.c_str(), &err));
  if (!input) throw EFileError("Cannot open file \"" + Path + "\". " + ErrorText(err, "Read error"));
  CheckDepth(Path);
  Ref<GsfInfile> root(gsf.InfileMsoleNew(input.get(), &err));
  if (!root) throw EFileError("\"" + Path + "\" is not a compound file. " + ErrorText(err, ""));
  return ReadStorage(root.get(), Path, gsf.InputSize(input.get()));
}

void WriteCompoundFile(const std::string& Path, const std::vector<TCompoundEntry>& Root) {
  const GsfLibrary& gsf = Gsf();
  const std::string temp = Path + ".new-" + std::to_string(::getpid());
  try {
    GError* err = nullptr;
    Ref<GsfOutput> sink(gsf.OutputStdioNew(temp.c_str(), &err));
    if (!sink) throw EFileError("Cannot create file \"" + temp + "\". " + ErrorText(err, "Write error"));
    {
      Ref<GsfOutfile> root(gsf.OutfileMsoleNew(sink.get()));
      if (!root) throw EFileError("Cannot make a compound file at \"" + temp + "\"");
      WriteStorage(root.get(), Root);
      if (!gsf.OutputClose(reinterpret_cast<GsfOutput*>(root.get())))
        throw EFileError("Write error on \"" + temp + "\"");
    }
    if (!gsf.OutputIsClosed(sink.get()) && !gsf.OutputClose(sink.get()))
      throw EFileError("Write error on \"" + temp + "\"");
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  std::error_code ec;
  fs::rename(temp, Path, ec);
  if (ec) {
    std::remove(temp.c_str());
    throw EFileError("Cannot replace \"" + Path + "\". " + ec.message());
  }
}

const TCompoundEntry* FindEntry(const std::vector<TCompoundEntry>& Root, const std::string& Name) {
  for (const TCompoundEntry& e : Root)
    if (e.Name == Name) return &e;
  return nullptr;
}

void SetStream(std::vector<TCompoundEntry>& Root, const std::string& Name, const std::string& Data) {
  for (TCompoundEntry& e : Root)
    if (e.Name == Name) {
      e.Storage = false;
      e.Children.clear();
      e.Data = Data;
      return;
    }
  TCompoundEntry e;
  e.Name = Name;
  e.Data = Data;
  Root.push_back(std::move(e));
}

}  // namespace platform
