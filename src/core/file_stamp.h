#pragma once
// What a file held when it was read or written: a later stamp tells whether
// another program, or another copy of this one, has written it since.

#include <cstdint>
#include <string>
#include <string_view>

struct TFileStamp {
  bool Exists = false;
  bool Readable = false;
  std::uint64_t Size = 0;
  std::uint64_t Hash = 0;  // of the contents
};

TFileStamp StampOfFile(const std::string& Path);
// The stamp of a file that holds Bytes, for bytes already read.
TFileStamp StampOfBytes(std::string_view Bytes);
// The same contents in both, or both missing. The contents are compared, not
// the time: a shared folder may keep the time only to a second or two, and a
// file written again with the same contents has lost nothing.
bool SameFileContents(const TFileStamp& A, const TFileStamp& B);
