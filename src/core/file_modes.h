#pragma once
// The permissions a read-only file had before the user agreed to replace it
// and it was made writable for that (BackupFile, ConfirmOverwrite): the file
// that replaces it is given them again.

#include <string>
#include <utility>

// False when none were kept for Path.
bool KeptFileMode(const std::string& Path, unsigned& Mode);
void ForgetFileMode(const std::string& Path);

// Gives the file at Path back the permissions kept for it, once it has been
// written or its write has failed, and forgets them; the user is told when
// they cannot be given back. Nothing when none were kept or no file is there.
void GiveBackFileMode(const std::string& Path);

// Gives them back as it goes out of scope, so that every way out of a writer
// that asked ConfirmOverwrite (a refused backup, a failed write) does so.
class TGiveBackFileMode {
public:
  explicit TGiveBackFileMode(std::string Path) : path_(std::move(Path)) {}
  ~TGiveBackFileMode() { GiveBackFileMode(path_); }
  TGiveBackFileMode(const TGiveBackFileMode&) = delete;
  TGiveBackFileMode& operator=(const TGiveBackFileMode&) = delete;

private:
  std::string path_;
};
