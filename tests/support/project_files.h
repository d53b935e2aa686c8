#pragma once
// Two saved project files compared as documents: a save, a read and a second
// save must give the same one, but for the time of saving.

#include <gtest/gtest.h>

#include <string>

#include "model/kq_xml.h"

namespace testenv {

inline bool IgnoreSaveTime(const std::string& Element, const std::string& Attribute) {
  return Element == "FILE" && Attribute == "FileTime";
}

// Reads both files into A and B and expects the same document in each.
inline void ExpectSameProjectFiles(const std::string& PathA, const std::string& PathB, TKqXML& A, TKqXML& B) {
  std::string error;
  EXPECT_TRUE(A.LoadFromFile(PathA, &error)) << error;
  EXPECT_TRUE(B.LoadFromFile(PathB, &error)) << error;
  std::string diff;
  EXPECT_TRUE(SameXmlContent(A.Root(), B.Root(), IgnoreSaveTime, &diff)) << diff;
}

}  // namespace testenv
