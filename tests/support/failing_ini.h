#pragma once
// An ini file with one value that cannot be read: a settings group that meets
// it fails, and the configuration goes on with the others.

#include <string>
#include <utility>

#include "core/ini_file.h"
#include "core/str_utils.h"
#include "platform/errors.h"

namespace testenv {

class FailingIni : public TNxaIniFile {
public:
  FailingIni(const std::string& path, std::string badKey) : TNxaIniFile(path), badKey_(std::move(badKey)) {}
  std::string ReadString(const std::string& s, const std::string& k, const std::string& d) const override {
    Check(k);
    return TNxaIniFile::ReadString(s, k, d);
  }
  int ReadInteger(const std::string& s, const std::string& k, int d) const override {
    Check(k);
    return TNxaIniFile::ReadInteger(s, k, d);
  }
  bool ReadBool(const std::string& s, const std::string& k, bool d) const override {
    Check(k);
    return TNxaIniFile::ReadBool(s, k, d);
  }

private:
  void Check(const std::string& key) const {
    if (SameText(key, badKey_)) throw platform::Exception("unreadable value");
  }
  std::string badKey_;
};

}  // namespace testenv
