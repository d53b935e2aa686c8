#include "core/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

TFileStamp StampOfFile(const std::string& Path) {
  TFileStamp stamp;
  struct stat st {};
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  if (!S_ISREG(st.st_mode)) return stamp;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return stamp;
  // FNV-1a's constants taken eight bytes at a time, each step folded so that
  // every byte reaches every bit: a change to tell, not a secret to keep.
  constexpr std::uint64_t prime = 1099511628211ull;
  std::uint64_t hash = 14695981039346656037ull, size = 0;
  std::vector<unsigned char> block(1 << 16);
  std::size_t held = 0;  // bytes of a word that a short read left at the front
  bool readable = true;
  for (;;) {
    const ssize_t n = ::read(fd, block.data() + held, block.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readable = false;
    if (n <= 0) break;
    size += static_cast<std::uint64_t>(n);
    const std::size_t got = held + static_cast<std::size_t>(n);
    std::size_t i = 0;
    for (; i + 8 <= got; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, block.data() + i, 8);
      hash = (hash ^ word) * prime;
      hash ^= hash >> 29;
    }
    held = got - i;
    std::memmove(block.data(), block.data() + i, held);
  }
  // The last bytes one by one, whatever sizes the reads came in.
  for (std::size_t i = 0; i < held; ++i) hash = (hash ^ block[i]) * prime;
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
