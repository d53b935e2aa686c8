#pragma once
// Reading a file whose name came from the user or from a settings file.
//
// A name can be anything: a pipe would leave the program waiting for a writer
// for ever, a device such as /dev/zero would be read until memory ran out, and
// a folder would read as empty. So the file is opened without waiting, asked
// what it is before any read, and read only when it is a regular file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class TPlainFault : std::uint8_t {
  None = 0,
  CannotOpen = 1,  // missing, or not ours to read
  NotAFile = 2,    // a folder, device or pipe: never read
  TooLarge = 3,    // more bytes than the caller reads
  ReadError = 4,
};

// How a read went. Why is the reason in words a user may be shown: the
// system's (such as "No such file or directory"), or "It is not a file (a
// folder, device or pipe)", or "It is larger than N bytes".
struct TPlainRead {
  TPlainFault Fault = TPlainFault::None;
  std::string Why;
  explicit operator bool() const { return Fault == TPlainFault::None; }
};

inline constexpr std::size_t kNoByteBound = static_cast<std::size_t>(-1);

// A file's bytes as read. The room is not cleared before the read, as a
// string's would be: a project file runs to megabytes.
class TPlainBytes {
public:
  std::string_view View() const { return {data_.get(), size_}; }
  // For a parse in place.
  char* Data() { return data_.get(); }

private:
  friend struct PlainBytesSink;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// The whole of the plain file at Path, read on to its end should it have
// grown since its size was asked. Refused before anything is read when it
// cannot be opened, is not a regular file, or holds more than MaxBytes; Out
// is then empty.
TPlainRead ReadPlainFile(const std::string& Path, std::string& Out, std::size_t MaxBytes = kNoByteBound);
TPlainRead ReadPlainFile(const std::string& Path, TPlainBytes& Out, std::size_t MaxBytes = kNoByteBound);
// No more than the first MaxBytes of the plain file at Path: a longer file is
// cut, not refused.
TPlainRead ReadPlainFileHead(const std::string& Path, std::string& Out, std::size_t MaxBytes);
// Whether something at Path opens for reading (None), and if so whether it is
// a regular file (NotAFile when not), asked without waiting and without
// reading.
TPlainFault ProbePlainFile(const std::string& Path);

}  // namespace platform
