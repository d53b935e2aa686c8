#pragma once
// Joins PDF files into one, page after page, with qpdf: the pages are copied
// as they are, so their text stays text (selectable and searchable).

#include <string>
#include <vector>

struct TPdfMergeResult {
  bool Ok = false;
  int Pages = 0;
  std::string Error;  // what failed, naming the file
};

// Writes the pages of Inputs, in order, to Output. The output is replaced
// only once the merged file is complete; an input may not be the output.
TPdfMergeResult MergePdfFiles(const std::vector<std::string>& Inputs, const std::string& Output);
