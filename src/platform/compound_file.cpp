#include "platform/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/errors.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

std::string ErrorText(GError* err, const std::string& fallback) {
  std::string text = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  return text;
}

// A GObject reference released at the end of its scope.
template <class T>
class Ref {
public:
  explicit Ref(T* p = nullptr) : p_(p) {}
  ~Ref() {
    if (p_) g_object_unref(p_);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_;
};

std::vector<TCompoundEntry> ReadStorage(GsfInfile* dir) {
  std::vector<TCompoundEntry> entries;
  const int n = gsf_infile_num_children(dir);
  for (int i = 0; i < n; ++i) {
    TCompoundEntry e;
    const char* name = gsf_infile_name_by_index(dir, i);
    e.Name = name ? name : "";
    GError* err = nullptr;
    Ref<GsfInput> child(gsf_infile_child_by_index(dir, i));
    if (!child) throw EFileError("Compound file entry \"" + e.Name + "\" could not be opened");
    (void)err;
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      e.Storage = true;
      e.Children = ReadStorage(GSF_INFILE(child.get()));
    } else {
      const gsf_off_t size = gsf_input_size(child.get());
      e.Data.resize(static_cast<std::size_t>(size));
      if (size > 0 &&
          !gsf_input_read(child.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(e.Data.data())))
        throw EFileError("Compound file stream \"" + e.Name + "\" could not be read");
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

void WriteStorage(GsfOutfile* dir, const std::vector<TCompoundEntry>& entries) {
  for (const TCompoundEntry& e : entries) {
    Ref<GsfOutput> child(gsf_outfile_new_child(dir, e.Name.c_str(), e.Storage ? TRUE : FALSE));
    if (!child) throw EFileError("Compound file entry \"" + e.Name + "\" could not be made");
    if (e.Storage) {
      WriteStorage(GSF_OUTFILE(child.get()), e.Children);
    } else if (!e.Data.empty() && !gsf_output_write(child.get(), e.Data.size(),
                                                    reinterpret_cast<const guint8*>(e.Data.data()))) {
      throw EFileError("Compound file stream \"" + e.Name + "\" could not be written");
    }
    if (!gsf_output_close(child.get())) throw EFileError("Compound file entry \"" + e.Name + "\" not closed");
  }
}

}  // namespace

TCompoundState CompoundFileState(const std::string& Path) {
  std::error_code ec;
  const fs::file_status st = fs::status(Path, ec);
  if (ec || !fs::exists(st)) return TCompoundState::Missing;
  if (!fs::is_regular_file(st)) return TCompoundState::Unreadable;
  std::ifstream in(Path, std::ios::binary);
  if (!in) return TCompoundState::Unreadable;
  unsigned char head[8] = {};
  in.read(reinterpret_cast<char*>(head), 8);
  if (in.gcount() != 8 || !std::equal(head, head + 8, kSignature)) return TCompoundState::NotCompound;
  try {
    ReadCompoundFile(Path);
  } catch (const EFileError&) {
    return TCompoundState::NotCompound;
  }
  return TCompoundState::Compound;
}

std::vector<TCompoundEntry> ReadCompoundFile(const std::string& Path) {
  InitGsf();
  GError* err = nullptr;
  Ref<GsfInput> input(gsf_input_stdio_new(Path.c_str(), &err));
  if (!input) throw EFileError("Cannot open file \"" + Path + "\". " + ErrorText(err, "Read error"));
  Ref<GsfInfile> root(gsf_infile_msole_new(input.get(), &err));
  if (!root) throw EFileError("\"" + Path + "\" is not a compound file. " + ErrorText(err, ""));
  return ReadStorage(root.get());
}

void WriteCompoundFile(const std::string& Path, const std::vector<TCompoundEntry>& Root) {
  InitGsf();
  const std::string temp = Path + ".new-" + std::to_string(::getpid());
  try {
    GError* err = nullptr;
    Ref<GsfOutput> sink(gsf_output_stdio_new(temp.c_str(), &err));
    if (!sink) throw EFileError("Cannot create file \"" + temp + "\". " + ErrorText(err, "Write error"));
    {
      Ref<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
      if (!root) throw EFileError("Cannot make a compound file at \"" + temp + "\"");
      WriteStorage(root.get(), Root);
      if (!gsf_output_close(GSF_OUTPUT(root.get()))) throw EFileError("Write error on \"" + temp + "\"");
    }
    if (!gsf_output_is_closed(sink.get()) && !gsf_output_close(sink.get()))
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
