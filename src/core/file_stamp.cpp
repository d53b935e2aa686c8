#include "core/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// FNV-1a's constants taken eight bytes at a time: a change to tell, not a
// secret to keep.
constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr std::uint64_t kStart = 14695981039346656037ull;

inline std::uint64_t Word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// A block is eight words, each folded in by a multiply, then the high bits
// are brought down once. Every step is one-to-one in the hash and in the word,
// so any one word changed changes the stamp; the shift once a block is enough
// for bytes to reach the low bits. A megabyte file is sixteen thousand blocks,
// and two instructions a word is what the loop costs.
constexpr std::size_t kBlock = 64;

// The whole blocks of Bytes into Hash; answers how many bytes they took.
std::size_t HashBlocks(std::uint64_t& Hash, const unsigned char* Bytes, std::size_t Count) {
  std::uint64_t hash = Hash;
  std::size_t i = 0;
  for (; i + kBlock <= Count; i += kBlock) {
    for (std::size_t k = 0; k < kBlock; k += 8) hash = (hash ^ Word(Bytes + i + k)) * kPrime;
    hash ^= hash >> 29;
  }
  Hash = hash;
  return i;
}

// What is left after the last whole block: its whole words one at a time,
// then the bytes after them.
std::uint64_t HashTail(std::uint64_t Hash, const unsigned char* Bytes, std::size_t Count) {
  std::size_t i = 0;
  for (; i + 8 <= Count; i += 8) {
    Hash = (Hash ^ Word(Bytes + i)) * kPrime;
    Hash ^= Hash >> 29;
  }
  for (; i < Count; ++i) Hash = (Hash ^ Bytes[i]) * kPrime;
  return Hash;
}

}  // namespace

TFileStamp StampOfFile(const std::string& Path) {
  TFileStamp stamp;
  struct stat st {};
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  if (!S_ISREG(st.st_mode)) return stamp;
  const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return stamp;
  std::uint64_t hash = kStart, size = 0;
  std::vector<unsigned char> block(1 << 16);
  std::size_t held = 0;  // bytes of a block that a short read left at the front
  bool readable = true;
  for (;;) {
    const ssize_t n = ::read(fd, block.data() + held, block.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readable = false;
    if (n <= 0) break;
    size += static_cast<std::uint64_t>(n);
    const std::size_t got = held + static_cast<std::size_t>(n);
    const std::size_t i = HashBlocks(hash, block.data(), got);
    held = got - i;
    std::memmove(block.data(), block.data() + i, held);
  }
  hash = HashTail(hash, block.data(), held);
  ::close(fd);
  stamp.Readable = readable;
  stamp.Size = size;
  stamp.Hash = hash;
  return stamp;
}

TFileStamp StampOfBytes(std::string_view Bytes) {
  TFileStamp stamp;
  stamp.Exists = true;
  stamp.Readable = true;
  stamp.Size = Bytes.size();
  const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
  std::uint64_t hash = kStart;
  const std::size_t blocks = HashBlocks(hash, p, Bytes.size());
  stamp.Hash = HashTail(hash, p + blocks, Bytes.size() - blocks);
  return stamp;
}

bool SameFileContents(const TFileStamp& A, const TFileStamp& B) {
  if (!A.Exists || !B.Exists) return A.Exists == B.Exists;
  return A.Readable && B.Readable && A.Size == B.Size && A.Hash == B.Hash;
}
