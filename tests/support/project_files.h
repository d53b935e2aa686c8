#pragma once
// Two saved project files compared as documents: a save, a read and a second
// save must give the same one, but for the time of saving.

#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "model/item_list.h"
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

// The project's items emptied and the file read back, as opening it does.
inline void ReadProjectBack(const std::string& fn) {
  TItemList& list = ItemListInstance();
  list.ZapItems();
  ProjectLoading = true;
  EXPECT_TRUE(list.ReadProjectFile(fn));
  ProjectLoading = false;
}

}  // namespace testenv
