#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kNotAFile = "It is not a file (a folder, device or pipe)";

std::string SystemWhy(int Err) { return std::generic_category().message(Err); }

TPlainRead Refused(TPlainFault Fault, std::string Why) { return {Fault, std::move(Why)}; }

// The descriptor of a plain file, opened without waiting: a pipe opened for
// reading would otherwise wait for a writer before fstat could tell.
class TOpened {
public:
  explicit TOpened(const std::string& Path)
      : fd_(::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0) {
      result_ = Refused(TPlainFault::CannotOpen, SystemWhy(errno));
    } else if (::fstat(fd_, &st_) != 0) {
      result_ = Refused(TPlainFault::ReadError, SystemWhy(errno));
    } else if (!S_ISREG(st_.st_mode)) {
      result_ = Refused(TPlainFault::NotAFile, kNotAFile);
    }
  }
  ~TOpened() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOpened(const TOpened&) = delete;
  TOpened& operator=(const TOpened&) = delete;

  const TPlainRead& Result() const { return result_; }
  int Fd() const { return fd_; }
  std::size_t Size() const { return static_cast<std::size_t>(std::max<off_t>(st_.st_size, 0)); }

private:
  int fd_;
  struct stat st_ {};
  TPlainRead result_;
};

std::string TooLargeWhy(std::size_t MaxBytes) {
  return "It is larger than " + std::to_string(MaxBytes) + " bytes";
}

}  // namespace

// Room for the bytes of a read, kept by a string or by TPlainBytes.
struct PlainBytesSink {
  static char* Room(std::string& S, std::size_t Size) {
    S.resize(Size);
    return S.data();
  }
  static char* Room(TPlainBytes& B, std::size_t Size) {
    std::unique_ptr<char[]> more(new char[Size]);
    std::copy_n(B.data_.get(), B.size_, more.get());
    B.data_ = std::move(more);
    return B.data_.get();
  }
  static void Keep(std::string& S, std::size_t Size) { S.resize(Size); }
  static void Keep(TPlainBytes& B, std::size_t Size) { B.size_ = Size; }
  static void Clear(std::string& S) { S.clear(); }
  static void Clear(TPlainBytes& B) { B = TPlainBytes(); }
};

namespace {

// Reads the plain file at Path into Out: all of it, refusing more than
// MaxBytes, or (Cut) no more than MaxBytes of it.
template <class Bytes>
TPlainRead ReadInto(const std::string& Path, Bytes& Out, std::size_t MaxBytes, bool Cut) {
  PlainBytesSink::Clear(Out);
  const TOpened file(Path);
  if (!file.Result()) return file.Result();
  const std::size_t size = file.Size();
  if (!Cut && size > MaxBytes) return Refused(TPlainFault::TooLarge, TooLargeWhy(MaxBytes));
  // A whole read goes one byte past its bound to learn that the file grew
  // past it since its size was asked.
  const std::size_t cap = Cut || MaxBytes == kNoByteBound ? MaxBytes : MaxBytes + 1;
  // The size asked and one byte more to meet the end; read on past it should
  // the file have grown since.
  std::size_t room = std::min(size < kNoByteBound ? size + 1 : size, cap);
  char* data = PlainBytesSink::Room(Out, room);
  std::size_t got = 0;
  for (;;) {
    if (got == room) {
      if (room == cap) break;
      room = room > cap / 2 ? cap : room * 2;
      PlainBytesSink::Keep(Out, got);
      data = PlainBytesSink::Room(Out, room);
    }
    const ssize_t n = ::read(file.Fd(), data + got, room - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      PlainBytesSink::Clear(Out);
      return Refused(TPlainFault::ReadError, SystemWhy(err));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (!Cut && got > MaxBytes) {
    PlainBytesSink::Clear(Out);
    return Refused(TPlainFault::TooLarge, TooLargeWhy(MaxBytes));
  }
  PlainBytesSink::Keep(Out, got);
  return {};
}

}  // namespace

TPlainRead ReadPlainFile(const std::string& Path, std::string& Out, std::size_t MaxBytes) {
  return ReadInto(Path, Out, MaxBytes, false);
}

TPlainRead ReadPlainFile(const std::string& Path, TPlainBytes& Out, std::size_t MaxBytes) {
  return ReadInto(Path, Out, MaxBytes, false);
}

TPlainRead ReadPlainFileHead(const std::string& Path, std::string& Out, std::size_t MaxBytes) {
  return ReadInto(Path, Out, MaxBytes, true);
}

TPlainFault ProbePlainFile(const std::string& Path) { return TOpened(Path).Result().Fault; }

}  // namespace platform
