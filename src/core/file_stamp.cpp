#include "core/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

TFileStamp StampOfFile(const std::string& Path) {
  TFileStamp stamp;
  struct stat st {};
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  if (!S_ISREG(st.st_mode)) return stamp;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return stamp;
  // 64-bit FNV-1a: a change to tell, not a secret to keep.
  std::uint64_t hash = 14695981039346656037ull, size = 0;
  std::vector<unsigned char> block(1 << 16);
  bool readable = true;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readable = false;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) hash = (hash ^ block[static_cast<std::size_t>(i)]) * 1099511628211ull;
    size += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  stamp.Readable = readable;
  stamp.Size = size;
  stamp.Hash = hash;
  return stamp;
}

bool SameFileContents(const TFileStamp& A, const TFileStamp& B) {
  if (!A.Exists || !B.Exists) return A.Exists == B.Exists;
  return A.Readable && B.Readable && A.Size == B.Size && A.Hash == B.Hash;
}
