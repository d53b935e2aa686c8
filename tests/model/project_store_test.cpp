#include "model/project_store.h"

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

}  // namespace
