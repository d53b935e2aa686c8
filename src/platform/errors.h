#pragma once
// Exceptions that stand in for the platform's own error classes. Callers catch
// them by class where the program distinguishes them and by std::exception
// (whose what() is the message shown in error boxes) everywhere else.

#include <stdexcept>
#include <string>

namespace platform {

// A plain failure with a message (the program's "Exception").
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
  // Class name shown as the title of some error boxes.
  virtual const char* ClassName() const { return "Exception"; }
};

class EIntOverflow : public Exception {
public:
  EIntOverflow() : Exception("Integer overflow") {}
  const char* ClassName() const override { return "EIntOverflow"; }
};

class ERangeError : public Exception {
public:
  explicit ERangeError(const std::string& msg = "Range check error") : Exception(msg) {}
  const char* ClassName() const override { return "ERangeError"; }
};

class EConvertError : public Exception {
public:
  explicit EConvertError(const std::string& msg) : Exception(msg) {}
  const char* ClassName() const override { return "EConvertError"; }
};

class EOSError : public Exception {
public:
  explicit EOSError(const std::string& msg) : Exception(msg) {}
  const char* ClassName() const override { return "EOSError"; }
};

class EFileError : public Exception {
public:
  explicit EFileError(const std::string& msg) : Exception(msg) {}
  const char* ClassName() const override { return "EFOpenError"; }
};

}  // namespace platform
