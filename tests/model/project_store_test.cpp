#include "model/project_store.h"

#include <pugixml.hpp>

#include "model/kq_xml.h"
#include "model_test_support.h"

using namespace modeltest;

namespace {

class Host : public TProjectWindowHost {};

class ProjectStoreIt : public ModelTest {};

TEST_F(ProjectStoreIt, OpenSaveAsAndPartialReadThroughTheRealItemList) {
  InstallProjectStore(&ItemListProjectStore());
  TItemList& list = ItemListInstance();
  list.CreateItem(whStlBeam);
  list.CreateItem(whStlCol);
  const std::string path = dir + "/job.zvb";
  ASSERT_TRUE(list.SaveFile(path));
  list.ZapItems();

  Host host;
  TProjectActions actions(host);
  actions.OpenFile(path);
  EXPECT_EQ(ProjectItemCount(), 2);
  EXPECT_EQ(actions.ProjectPath(), path);
  EXPECT_FALSE(actions.Modified());
  EXPECT_EQ(DetectProjectFileKind(path), pfkXml);

  // The scrambled save is recognised by its header.
  ASSERT_TRUE(list.SaveFile(dir + "/job.lwz6"));
  EXPECT_EQ(DetectProjectFileKind(dir + "/job.lwz6"), pfkEncoded);

  // The column's class fails while the file is read.
  WriteFile(dir + "/broken.zvb", ReadFile(path));
  RegisterItemClass(whStlCol, [](TItemTypes, int, int, TWinOps) -> std::unique_ptr<TBaseItem> {
    throw std::runtime_error("column data damaged");
  });
  actions.OpenFile(dir + "/broken.zvb");
  // One of the two items was read: the project is not named after the file
  // and stays changed, so no save can replace the whole file with the part.
  EXPECT_EQ(ProjectItemCount(), 1);
  EXPECT_EQ(actions.ProjectPath(), "");
  EXPECT_TRUE(actions.Modified());
  EXPECT_TRUE(actions.MustSaveAs());
  InstallProjectStore(nullptr);
}

// The document parsed to learn the file's kind is the one read, once, and
// only while the file still says what was parsed.
TEST_F(ProjectStoreIt, TheDocumentParsedForTheKindIsReadOnlyWhileTheFileIsUnchanged) {
  TItemList& list = ItemListInstance();
  list.CreateItem(whStlBeam);
  const std::string path = dir + "/job.zvb";
  ASSERT_TRUE(list.SaveFile(path));
  // As the reader has it: UTF-8 without a byte-order mark.
  const std::string text = XmlBytesToUtf8(ReadFile(path));
  list.ZapItems();

  ASSERT_EQ(DetectProjectFileKind(path), pfkXml);
  EXPECT_EQ(TakeDetectedProject(dir + "/other.zvb", text), nullptr);
  ASSERT_EQ(DetectProjectFileKind(path), pfkXml);
  const auto doc = TakeDetectedProject(path, text);
  ASSERT_NE(doc, nullptr);
  EXPECT_STREQ(doc->document_element().name(), "LINTORA");
  EXPECT_EQ(TakeDetectedProject(path, text), nullptr) << "taken once";

  // Detected with one item, then saved with two before it is read: the two
  // are read, not the document held from the detection.
  ASSERT_EQ(DetectProjectFileKind(path), pfkXml);
  list.CreateItem(whStlBeam);
  list.CreateItem(whStlCol);
  ASSERT_TRUE(list.SaveFile(path));
  list.ZapItems();
  ASSERT_TRUE(list.ReadProjectFile(path));
  EXPECT_EQ(ProjectItemCount(), 2);
}

}  // namespace
