#pragma once
// The name a page heading template goes by, shared by the heading templates
// and the user setup's list of headings.

#include <algorithm>
#include <string>

// The template's file name without the folder, the extension or any "=".
inline std::string HeadingNameOfFile(const std::string& File) {
  const auto slash = File.find_last_of("/\\");
  std::string name = slash == std::string::npos ? File : File.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  name.erase(std::remove(name.begin(), name.end(), '='), name.end());
  return name;
}
