#pragma once
// The temporary files of saves (WriteTempBeside, kq_xml.h) that were killed
// part-way.

#include <string>

// A temporary file is named after its file: Path, this mark and six letters
// or digits.
std::string TempFileMark();
// Removes the temporary files that saves of Path left beside it: only files so
// named, plain files of this user, that no save holds.
void RemoveStaleTempFiles(const std::string& Path);
