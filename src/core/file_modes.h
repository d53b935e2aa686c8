#pragma once
// The permissions a read-only file had before the user agreed to replace it
// and it was made writable for that (BackupFile, ConfirmOverwrite): the file
// that replaces it is given them again.

#include <string>

// False when none were kept for Path.
bool KeptFileMode(const std::string& Path, unsigned& Mode);
void ForgetFileMode(const std::string& Path);
