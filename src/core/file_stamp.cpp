#include "core/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// FNV-1a's constants taken eight bytes at a time, each step folded so that
// every byte reaches every bit: a change to tell, not a secret to keep.
constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr std::uint64_t kStart = 14695981039346656037ull;

inline std::uint64_t WordStep(std::uint64_t hash, const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  hash = (hash ^ word) * kPrime;
  return hash ^ (hash >> 29);
}

// The whole words of Bytes into Hash; answers how many bytes they took. Eight
// at a time: a megabyte file is some hundred thousand words, and a step is
// five instructions, so the loop's own count weighs.
std::size_t HashWords(std::uint64_t& Hash, const unsigned char* Bytes, std::size_t Count) {
  std::uint64_t hash = Hash;
  std::size_t i = 0;
  for (; i + 64 <= Count; i += 64)
    for (std::size_t k = 0; k < 64; k += 8) hash = WordStep(hash, Bytes + i + k);
  for (; i + 8 <= Count; i += 8) hash = WordStep(hash, Bytes + i);
  Hash = hash;
  return i;
}

// The last bytes one by one, whatever sizes the reads came in.
std::uint64_t HashTail(std::uint64_t Hash, const unsigned char* Bytes, std::size_t Count) {
  for (std::size_t i = 0; i < Count; ++i) Hash = (Hash ^ Bytes[i]) * kPrime;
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
  std::size_t held = 0;  // bytes of a word that a short read left at the front
  bool readable = true;
  for (;;) {
    const ssize_t n = ::read(fd, block.data() + held, block.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readable = false;
    if (n <= 0) break;
    size += static_cast<std::uint64_t>(n);
    const std::size_t got = held + static_cast<std::size_t>(n);
    const std::size_t i = HashWords(hash, block.data(), got);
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
  const std::size_t words = HashWords(hash, p, Bytes.size());
  stamp.Hash = HashTail(hash, p + words, Bytes.size() - words);
  return stamp;
}

bool SameFileContents(const TFileStamp& A, const TFileStamp& B) {
  if (!A.Exists || !B.Exists) return A.Exists == B.Exists;
  return A.Readable && B.Readable && A.Size == B.Size && A.Hash == B.Hash;
}
