#include "model/project_store.h"

#include <pugixml.hpp>

#include <filesystem>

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

// The document parsed to learn the file's kind is handed to the reader, which
// reads it without reading the file again; a read of the file alone reads the
// file as it is now.
TEST_F(ProjectStoreIt, TheDocumentParsedForTheKindIsHandedToTheReader) {
  TItemList& list = ItemListInstance();
  list.CreateItem(whStlBeam);
  const std::string path = dir + "/job.zvb";
  ASSERT_TRUE(list.SaveFile(path));
  const TFileStamp saved = StampOfFile(path);
  list.ZapItems();

  std::unique_ptr<TParsedProject> parsed;
  ASSERT_EQ(DetectProjectFileKind(path, &parsed), pfkXml);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->FileName, path);
  EXPECT_EQ(parsed->Head, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_STREQ(parsed->Doc->document_element().name(), "LINTORA");
  EXPECT_TRUE(SameFileContents(parsed->Stamp, saved)) << "the stamp of the bytes as read";

  // Saved with two items after the detection: a read alone reads the two.
  list.CreateItem(whStlBeam);
  list.CreateItem(whStlCol);
  ASSERT_TRUE(list.SaveFile(path));
  list.ZapItems();
  ASSERT_TRUE(list.ReadProjectFile(path));
  EXPECT_EQ(ProjectItemCount(), 2);

  // Handed over, what was parsed is read: the file is not read again.
  list.ZapItems();
  ASSERT_TRUE(std::filesystem::remove(path));
  ASSERT_TRUE(list.ReadProjectFile(path, std::move(parsed)));
  EXPECT_EQ(ProjectItemCount(), 1);

  // A parse of another file is not taken for this one.
  list.ZapItems();
  list.CreateItem(whStlBeam);
  list.CreateItem(whStlCol);
  ASSERT_TRUE(list.SaveFile(path));
  const std::string other = dir + "/other.zvb";
  list.ZapItems();
  list.CreateItem(whStlBeam);
  ASSERT_TRUE(list.SaveFile(other));
  list.ZapItems();
  ASSERT_EQ(DetectProjectFileKind(other, &parsed), pfkXml);
  ASSERT_TRUE(list.ReadProjectFile(path, std::move(parsed)));
  EXPECT_EQ(ProjectItemCount(), 2);

  // Not asked for, nothing is kept; a file that is not a project hands nothing.
  EXPECT_EQ(DetectProjectFileKind(path), pfkXml);
  WriteFile(dir + "/other.zvb", "<?xml version=\"1.0\"?><OTHER/>");
  EXPECT_EQ(DetectProjectFileKind(dir + "/other.zvb", &parsed), pfkUnknown);
  EXPECT_EQ(parsed, nullptr);
  // Nor does one without its declaration, which the reader refuses.
  WriteFile(dir + "/other.zvb", "<LINTORA><PROJECT Count=\"0\"/></LINTORA>");
  EXPECT_EQ(DetectProjectFileKind(dir + "/other.zvb", &parsed), pfkXml);
  EXPECT_EQ(parsed, nullptr);
}

}  // namespace

// Tile All closes the windows of the items it does not show. An RC beam
// whose only open window is its RC sheet (the beam's number + 10) has a
// window open, and it is closed; a window of the next item's block (+ 20)
// is not the beam's. (Items with nothing open in their first ten numbers
// were passed over, and the RC sheet stayed open.)
TEST_F(ProjectStoreIt, TileAllClosesAnItemsWindowAnywhereInItsBlock) {
  TBaseItem* beam = ItemListInstance().CreateItem(whStlBeam);
  ASSERT_NE(beam, nullptr);
  const int first = beam->WinNo();
  ASSERT_GE(first, 100);
  struct Case {
    int Offset;
    bool Closed;
  } cases[] = {{10, true}, {19, true}, {20, false}};
  for (const Case& c : cases) {
    form.openWindows = {first + c.Offset};
    form.closed.clear();
    ItemListProjectStore().CloseItemWindows(0);
    EXPECT_EQ(form.openWindows.empty(), c.Closed) << c.Offset;
  }
}
