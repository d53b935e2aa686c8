#pragma once
// Reads a QA line back as a spreadsheet would (RFC 4180): commas split fields
// except inside quotes, and a doubled quote inside quotes is one quote.

#include <string>
#include <vector>

inline std::vector<std::string> SplitQALine(const std::string& Line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (quoted) {
      if (c == '"' && i + 1 < Line.size() && Line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}
