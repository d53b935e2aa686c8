/*
 * Opens, saves and imports projects holding OLE pages, and compares the pages, the messages shown
 * and the bytes of the side file with what is expected. The side file is named after the whole
 * project file name plus ".OLEData", and each page refers to its stream there by number. Tests
 * that start from files write both to disk, set form.projectPath, read through the global item
 * list and then look at the pages. Saving goes back through the same list, so the tests can check
 * what a save must keep, what it may write anew, and when it has to leave the side file alone.
 * Stream contents come mostly from ObjectBytes, so the expected bytes can be computed again from
 * the number.
 */
#include "pages/ole_item.h"

#include <gtest/gtest.h>

#include "model/import_items.h"
#include "model/markup.h"
#include "ole_fixture_writer.h"
#include "pages_test_support.h"
#include "platform/compound_file.h"
#include "support/compound_bytes.h"

using namespace pagestest;

namespace {

class OLEPages : public PagesTest {
protected:
  // The fixture project beside its side file: objects 3 and 7, another
  // program's stream and a storage; object 12 is missing.
  std::string CopyFixtureProject() {
    const std::string fn = Path("ole_project.zvb");
    fs::copy_file(std::string(LINTORA_TEST_FIXTURES) + "/pages/ole_project.zvb", fn);
    // The sizes 5000 and 300 lie on either side of 4096 bytes, below which a compound file keeps a
    // stream in its mini stream, so both ways of storing are read. No page refers to "Other" or
    // "Box"; they are there to show whether a save keeps foreign entries.
    WriteSideFixture(fn + ".OLEData", {{"3", ObjectBytes(3, 5000), ""},
                                       {"7", ObjectBytes(7, 300), ""},
                                       {"Other", "not ours", ""},
                                       {"Inner", "inside a storage", "Box"}});
    return fn;
  }
  // The index counts from 0 while elements count from 1, so Page(1) is ITEM_2. An item of another
  // kind gives null.
  TOLEItem* Page(int i) { return dynamic_cast<TOLEItem*>(ItemListInstance().Items(i)); }
  // The load is checked with EXPECT, so a failed load marks the test as failed but the lookup
  // still runs.
  TXmlNode Element(TKqXML& doc, const std::string& fn, int i) {
    EXPECT_TRUE(doc.LoadFromFile(fn));
    return doc.Root().NodeByName("ITEM_" + std::to_string(i));
  }
  // The pairs stay in document order, so comparing two results also catches attributes that
  // changed places.
  static std::vector<std::pair<std::string, std::string>> Attributes(const TXmlNode& E) {
    std::vector<std::pair<std::string, std::string>> a;
    for (int i = 0; i < E.AttributeCount(); ++i) a.push_back({E.AttributeName(i), E.AttributeValue(i)});
    return a;
  }
};

TEST_F(OLEPages, PagesAndSideFileFromElsewhereSurviveOpenAndSaveByteForByte) {
  const std::string fn = CopyFixtureProject();
  // The side file and the elements are captured before opening, because the later save goes to the
  // same path and overwrites the originals. elements[0] is ITEM_2 and elements[2] is ITEM_4.
  const std::string side = testenv::ReadText(fn + ".OLEData");
  TKqXML before;
  std::vector<std::vector<std::pair<std::string, std::string>>> elements;
  for (int i = 2; i <= 4; ++i) elements.push_back(Attributes(Element(before, fn, i)));

  form.projectPath = fn;
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_EQ(ItemListInstance().Count(), 4);
  EXPECT_EQ(Page(1)->ObjectData(), ObjectBytes(3, 5000));
  EXPECT_EQ(Page(1)->GetCaption(), "ITEM 2: OLE object: Microsoft Excel Worksheet");
  EXPECT_EQ(Page(1)->DispSzMode(), smScale);
  EXPECT_EQ(Page(2)->PrintArea(), paClient);
  EXPECT_FALSE(Page(2)->PrintHeading());
  // The missing stream: a flash, an empty page, and the reference kept.
  EXPECT_FALSE(Page(3)->HasObject());
  EXPECT_EQ(Page(3)->GetCaption(), "ITEM 4: OLE object EMPTY!");
  // All flashes are searched, so others may come before or after this one.
  bool flashed = false;
  for (const auto& f : ui.flashes) flashed = flashed || f.Line1 == "Could not find OLE data for Item 4";
  EXPECT_TRUE(flashed);
  EXPECT_EQ(Page(3)->PrintArea(), paPage);
  EXPECT_EQ(Page(3)->DispSzMode(), smAutoSize);
  EXPECT_TRUE(ui.boxes.empty());

  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  // Equality of the whole file covers "Other" and "Box" too: saving under the same name must not
  // drop or rewrite what no page uses.
  EXPECT_EQ(testenv::ReadText(fn + ".OLEData"), side);
  TKqXML after;
  EXPECT_EQ(Attributes(Element(after, fn, 2)), elements[0]);
  EXPECT_EQ(Attributes(Element(after, fn, 3)), elements[1]);
  // Item 4 only loses the values this program does not know.
  auto four = elements[2];
  // The comparison goes by order, so the saved element must end with SizeMode and then PrintArea,
  // with the attributes before them unchanged. The two values are those the page showed after
  // reading, smAutoSize and paPage.
  four.back() = {"SizeMode", "Auto"};
  four.push_back({"PrintArea", "Page"});
  EXPECT_EQ(Attributes(Element(after, fn, 4)), four);

  // Saved under a new name, the objects go with it, byte for byte.
  const std::string copy = Path("copy.zvb");
  ASSERT_TRUE(ItemListInstance().SaveFile(copy));
  const auto root = platform::ReadCompoundFile(copy + ".OLEData");
  // Only the objects that pages hold go into the new side file: "Other" and "Box" stay behind, and
  // the missing object 12 gets no empty stream.
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(platform::FindEntry(root, "3")->Data, ObjectBytes(3, 5000));
  EXPECT_EQ(platform::FindEntry(root, "7")->Data, ObjectBytes(7, 300));
}

TEST_F(OLEPages, TwoEmbeddedObjectsGoToTwoStreamsOfTheSideFile) {
  TItemList& list = ItemListInstance();
  auto* a = dynamic_cast<TOLEItem*>(list.CreateOLEItem());
  auto* b = dynamic_cast<TOLEItem*>(list.CreateOLEItem());
  ASSERT_TRUE(a && b);
  // The exact numbers hold only if none was handed out or noted earlier in the process, so the
  // counter has to start afresh for this test.
  EXPECT_EQ(a->OLEId, 1);
  EXPECT_EQ(b->OLEId, 2);
  a->SetObjectData("first object");
  // The length is given because construction from a plain literal would stop at the zero byte: 6 +
  // 1 + 6 = 13 bytes. It shows that object data is treated as binary, not as text.
  b->SetObjectData(std::string("second\0object", 13));
  const std::string fn = Path("two.zvb");
  ASSERT_TRUE(list.SaveFile(fn));
  const auto root = platform::ReadCompoundFile(Path("two.zvb.OLEData"));
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(platform::FindEntry(root, "1")->Data, "first object");
  EXPECT_EQ(platform::FindEntry(root, "2")->Data, std::string("second\0object", 13));
}

TEST_F(OLEPages, AnImportedPageBringsItsOwnObjectUnderANewNumber) {
  const std::string source = CopyFixtureProject();
  // This project's object 3 is another one.
  TItemList& list = ItemListInstance();
  // Three pages are created just to reach number 3, the number that the imported page's object has
  // in its own side file. The first two stay empty.
  auto* own = dynamic_cast<TOLEItem*>(list.CreateOLEItem());
  auto* b = dynamic_cast<TOLEItem*>(list.CreateOLEItem());
  auto* c = dynamic_cast<TOLEItem*>(list.CreateOLEItem());
  ASSERT_TRUE(own && b && c);
  ASSERT_EQ(c->OLEId, 3);
  c->SetObjectData("this project's object 3");
  const std::string here = Path("here.zvb");
  form.projectPath = here;
  ASSERT_TRUE(list.SaveFile(here));

  // The number in front of each choice is the element's number in the source project: ITEM_2
  // refers to stream 3, ITEM_4 to the missing stream 12.
  const TImportResult r =
      ImportItems(source, {"2: OLE page: Microsoft Excel Worksheet", "4: OLE page: Gone"});
  ASSERT_EQ(r.Added.size(), 2u);
  auto* imported = dynamic_cast<TOLEItem*>(r.Added[0]);
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->ObjectData(), ObjectBytes(3, 5000));
  // Number 3 is taken here, so the object must move to a higher one. The exact value is left open.
  EXPECT_GT(imported->OLEId, 3);
  // Its object 12 is not in its side file: nothing of this project's is taken.
  auto* gone = dynamic_cast<TOLEItem*>(r.Added[1]);
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->HasObject());
  // -1 means that the page has no stream number. Keeping 12 could later tie the page to an
  // unrelated object of this project.
  EXPECT_EQ(gone->OLEId, -1);

  // The second save must write the brought object beside the old one without touching stream 3.
  ASSERT_TRUE(list.SaveFile(here));
  const auto root = platform::ReadCompoundFile(here + ".OLEData");
  EXPECT_EQ(platform::FindEntry(root, "3")->Data, "this project's object 3");
  const platform::TCompoundEntry* brought = platform::FindEntry(root, std::to_string(imported->OLEId));
  ASSERT_TRUE(brought);
  EXPECT_EQ(brought->Data, ObjectBytes(3, 5000));
}

TEST_F(OLEPages, ReadingAStreamNumberRaisesTheCounter) {
  const std::string fn = CopyFixtureProject();
  form.projectPath = fn;
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  // Number 12 counts although its stream is missing, because the page still keeps that reference
  // and a new page must not get the same number.
  EXPECT_GE(NextOLEId(), 13);  // above 3, 7 and 12
  ResetOLEIds();
  EXPECT_EQ(NextOLEId(), 1);
}

// A number from a file at the top of the int range once became the counter,
// and the next page's number overflowed.
TEST_F(OLEPages, AStreamNumberBeyondAnyAProjectMakesIsNotCountedOn) {
  ResetOLEIds();
  // The two highest int values are ignored rather than cut down to a limit, and zero or negative
  // numbers change nothing, so the next number is still 1.
  for (int id : {2147483647, 2147483646, -4, 0}) NoteOLEId(id);
  EXPECT_EQ(NextOLEId(), 1);
  NoteOLEId(12);
  EXPECT_EQ(NextOLEId(), 13);
}

TEST_F(OLEPages, ProjectFileValues) {
  struct Case {
    const char* sizeMode;
    const char* printArea;
    TSizeMode mode;
    TOLEPrintArea area;
  };
  // A null pointer means the attribute is left out. "client" is accepted like "Client", an unknown
  // or absent print area becomes paPage, and an absent size mode becomes smAutoSize, as does
  // "Stretch", which is not taken over on reading.
  const Case cases[] = {{"Clip", "Client", smClip, paClient},
                        {"middle", "Page", smCenter, paPage},
                        {"Scale", nullptr, smScale, paPage},
                        {"Stretch", "client", smAutoSize, paClient},
                        {nullptr, "other", smAutoSize, paPage}};
  for (const Case& c : cases) {
    TKqXML doc("LINTORA");
    const TXmlNode e = doc.Root().NodeNew("ITEM_1");
    e.AttributeAdd("ItemType", "OLE page");
    // With "None" the page holds no object whatever the other attributes say, which is why the
    // caption below is the empty one.
    e.AttributeAdd("Data", "None");
    if (c.sizeMode) e.AttributeAdd("SizeMode", c.sizeMode);
    if (c.printArea) e.AttributeAdd("PrintArea", c.printArea);
    auto* p = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
    p->XMLReadFromNode(e);
    EXPECT_EQ(p->DispSzMode(), c.mode) << (c.sizeMode ? c.sizeMode : "(none)");
    EXPECT_EQ(p->PrintArea(), c.area) << (c.printArea ? c.printArea : "(none)");
    // The caption's number is the page's own Id, not the 1 of the element it was read from.
    EXPECT_EQ(p->GetCaption(), "ITEM " + std::to_string(p->Id()) + ": OLE object EMPTY!");
    EXPECT_EQ(p->PrjMgrLine().substr(3), ": OLE Page [Empty]");
  }
  // Stretch is never written.
  auto* p = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
  p->SetDispSzMode(smStretch);
  TKqXML doc("LINTORA");
  const TXmlNode e = doc.Root().NodeNew("ITEM_1");
  p->XMLSaveToNode(e);
  EXPECT_FALSE(e.HasAttribute("SizeMode"));
  EXPECT_EQ(e.ReadAttributeString("Data", ""), "None");
  // A newly created page has Client, while an element without PrintArea reads as Page. The value
  // therefore has to be written out, or it would change on the next open.
  EXPECT_EQ(e.ReadAttributeString("PrintArea", ""), "Client");
}

TEST_F(OLEPages, ASideFileThatIsNotACompoundFileIsNeverReplaced) {
  const std::string fn = CopyFixtureProject();
  const std::string notOurs = "a file someone put here\n";
  testenv::WriteText(fn + ".OLEData", notOurs);
  form.projectPath = fn;
  ItemListInstance().ReadProjectFile(fn);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Title, "OLEItem error");
  // Cleared so that the count after the save covers only the save's own boxes.
  ui.boxes.clear();
  // Even with an object in hand, the save leaves the file alone and says so once.
  Page(1)->SetObjectData("new bytes");
  Page(2)->SetObjectData("more bytes");
  // The save still succeeds, since the project file itself is written; only the side file is held
  // back. Two changed pages give a single box.
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  EXPECT_EQ(testenv::ReadText(fn + ".OLEData"), notOurs);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "OLE data not saved");
}

TEST_F(OLEPages, ASideFileThatCouldNotBeReadIsNeverSavedOver) {
  const std::string fn = CopyFixtureProject();
  // The first eight bytes are the compound file signature and the rest is filler, so this stands
  // for a damaged side file rather than one of another kind.
  const std::string damaged = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(700, 'z');
  testenv::WriteText(fn + ".OLEData", damaged);
  form.projectPath = fn;
  ItemListInstance().ReadProjectFile(fn);
  // Repaired meanwhile (another copy of the program), it is still not ours to write this run.
  WriteSideFixture(fn + ".OLEData", {{"9", "theirs", ""}});
  // Read back after the repair, so the comparison is with the good file. A save that judged only
  // by what is on disk now would find a valid compound file and write to it; the failed read has
  // to be remembered.
  const std::string repaired = testenv::ReadText(fn + ".OLEData");
  Page(1)->SetObjectData("mine");
  ItemListInstance().SaveFile(fn);
  EXPECT_EQ(testenv::ReadText(fn + ".OLEData"), repaired);
}

TEST_F(OLEPages, LinesAndSummaries) {
  auto* p = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
  p->SetObjDesc("Drawing");
  platform::TStringList s;
  p->AddSummaryLines(s);
  // Without an object the summary says "Unassigned" and the page has no print lines. With an
  // object whose type is not known, the ending becomes "Unknown object type".
  EXPECT_EQ(s[0], "  1:<!>OLE object: Drawing Unassigned");
  EXPECT_EQ(p->GetPrintLines(0)->Count(), 0);
  p->SetObjectData("x");
  // Emptied so that s[0] is the line from the second call.
  s.Clear();
  p->AddSummaryLines(s);
  EXPECT_EQ(s[0], "  1:<!>OLE object: Drawing Unknown object type");
  p->SetPrintArea(paPage);
  // The print line starts with a one-character code that tells the print area, so changing the
  // area changes only that character.
  EXPECT_EQ((*p->GetPrintLines(0))[0], std::string(1, lpOLEWholeSheet) + "1");
  p->SetPrintArea(paClient);
  EXPECT_EQ((*p->GetPrintLines(0))[0], std::string(1, lpOLEWithinMargins) + "1");
  platform::TStringList qa;
  p->AddQALines(qa);
  ASSERT_EQ(qa.Count(), 2);
  EXPECT_EQ(qa[1], std::to_string(p->UniqueId()) + ",OLE Desc,Drawing");
  p->DeleteObject();
  EXPECT_EQ(p->OLEId, -1);
  EXPECT_FALSE(p->HasObject());
}

TEST_F(OLEPages, ALinkKeepsItsFileEvenWhenTheFileIsNotHere) {
  TKqXML doc("LINTORA");
  const TXmlNode e = doc.Root().NodeNew("ITEM_1");
  e.AttributeAdd("ItemType", "OLE page");
  e.AttributeAdd("ObjectDesc", "Linked sheet");
  e.AttributeAdd("Data", "Linked");
  e.AttributeAdd("LinkedFile", "/mnt/office/sheet.xlsx");
  auto* p = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
  p->XMLReadFromNode(e);
  // Reading reports the missing file once but keeps the link. The save below must write it
  // unchanged, or opening a project where the file is absent would lose the reference.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Could not find linked file: /mnt/office/sheet.xlsx");
  TKqXML out("LINTORA");
  const TXmlNode o = out.Root().NodeNew("ITEM_1");
  p->XMLSaveToNode(o);
  EXPECT_EQ(o.ReadAttributeString("Data", ""), "Linked");
  EXPECT_EQ(o.ReadAttributeString("LinkedFile", ""), "/mnt/office/sheet.xlsx");
  EXPECT_EQ(o.ReadAttributeString("ObjectDesc", ""), "Linked sheet");
}

TEST_F(OLEPages, EditSaysPlainlyThatObjectsCannotBeEditedHere) {
  auto* p = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
  p->Edit();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Edit not possible");
  EXPECT_NE(ui.boxes[0].Text.find("cannot be shown or edited"), std::string::npos);
}

}  // namespace

namespace {

// The printed picture of a page: a JPEG of the asked size, its frame grey
// (128) and its inside white; a size of 0 gives 320 x 240.
TEST(OLEPagePicture, IsAPlaceholderOfTheAskedSize) {
  // The page is built directly, outside the item list and with no object set, so the picture does
  // not depend on either.
  TOLEItem page(-1, 1, 10, woOLE);
  std::unique_ptr<TJPEG> jpeg = page.JPEG(1, {200, 100});
  ASSERT_NE(jpeg, nullptr);
  ASSERT_GT(jpeg->Data.size(), 4u);
  // 0xFF 0xD8 is the start-of-image marker that opens a JPEG stream. The size check above keeps
  // these two accesses in range.
  EXPECT_EQ(jpeg->Data[0], 0xFF);
  EXPECT_EQ(jpeg->Data[1], 0xD8);
  EXPECT_EQ(jpeg->Width, 200);
  EXPECT_EQ(jpeg->Height, 100);
  std::unique_ptr<TJPEG> byDefault = page.JPEG(1, {0, 0});
  EXPECT_EQ(byDefault->Width, 320);
  EXPECT_EQ(byDefault->Height, 240);
  // Other picture numbers show nothing.
  EXPECT_TRUE(page.JPEG(2, {200, 100})->Empty());
}

// 100 pages of one side file: the file is read once, however many pages
// read it, and pages of the same stream hold one copy of its bytes. Read
// again after a save that changed nothing, it is not read again.
TEST_F(OLEPages, PagesOfOneSideFileReadItOnceAndShareWhatTheyShare) {
  const std::string fn = Path("many.zvb");
  std::vector<FixtureStream> streams;
  // Each stream is 256 << 10 = 262,144 bytes. The pages below take the four in turn: items 1 and 5
  // use stream 1, item 4 uses stream 4, so each stream serves 25 pages.
  for (int id = 1; id <= 4; ++id) streams.push_back({std::to_string(id), ObjectBytes(id, 256 << 10), ""});
  WriteSideFixture(fn + ".OLEData", streams);
  std::string items;
  for (int k = 1; k <= 100; ++k)
    items += "<ITEM_" + std::to_string(k) + " ItemType=\"OLE page\" UniqueID=\"" + std::to_string(4000 + k) +
             "\" ObjectDesc=\"Sheet\" Data=\"OLE File\" ObjectID=\"" + std::to_string(1 + (k - 1) % 4) +
             "\"/>\n";
  testenv::WriteText(fn, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><PROJECT Count=\"100\"/>\n" +
                             items + "</LINTORA>\n");
  const std::string side = testenv::ReadText(fn + ".OLEData");
  form.projectPath = fn;
  // The counter is a running total, so the test works with the difference from here.
  const long reads = OLESideFileReads();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_EQ(ItemListInstance().Count(), 100);
  EXPECT_EQ(OLESideFileReads() - reads, 1);
  for (int k = 0; k < 100; ++k) {
    const int id = 1 + k % 4;
    ASSERT_EQ(Page(k)->ObjectData(), ObjectBytes(id, 256 << 10)) << k;
    // Every page of stream id holds the bytes of the first such page.
    EXPECT_EQ(Page(k)->ObjectData().data(), Page(id - 1)->ObjectData().data()) << k;
  }
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_TRUE(ItemListInstance().SaveFile(fn));
  EXPECT_EQ(testenv::ReadText(fn + ".OLEData"), side);
  EXPECT_EQ(OLESideFileReads() - reads, 1);
  // The side file made anew meanwhile is read anew.
  streams[0].Data = "changed";
  WriteSideFixture(fn + ".OLEData", streams);
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  EXPECT_EQ(OLESideFileReads() - reads, 2);
  // Pages 0 and 4 both use stream 1, the one that changed. Page 1 uses stream 2, which was written
  // again with the same bytes.
  EXPECT_EQ(Page(0)->ObjectData(), "changed");
  EXPECT_EQ(Page(4)->ObjectData(), "changed");
  EXPECT_EQ(Page(1)->ObjectData(), ObjectBytes(2, 256 << 10));
}

// A side file that is no compound file, beside 1,000 pages: one box for the
// read, naming a few of the pages and how many more.
TEST_F(OLEPages, ASideFileOfTheWrongKindIsToldOncePerRead) {
  const std::string fn = Path("wrong.zvb");
  std::string items;
  // Each page asks for a different stream number, so the grouping of messages cannot depend on
  // pages sharing a stream.
  for (int k = 1; k <= 1000; ++k)
    items += "<ITEM_" + std::to_string(k) + " ItemType=\"OLE page\" Data=\"OLE File\" ObjectID=\"" +
             std::to_string(k) + "\"/>\n";
  testenv::WriteText(fn, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><PROJECT Count=\"1000\"/>\n" +
                             items + "</LINTORA>\n");
  testenv::WriteText(fn + ".OLEData", "a plain text file, not a compound one\n");
  form.projectPath = fn;
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_EQ(ItemListInstance().Count(), 1000);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "OLEItem error");
  // Six pages are named and the rest counted: 6 + 994 = 1000.
  EXPECT_EQ(ui.boxes[0].Text,
            "ReadFromStore error: the OLE data file is not a compound file\n\nThe same was found 1000 times "
            "in this "
            "file: item 1, item 2, item 3, item 4, item 5, item 6 and 994 more.");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + fn + ".OLEData");
  // Read again, it is told again: once.
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  // The boxes were not cleared in between, so 2 means one box for each read.
  EXPECT_EQ(ui.boxes.size(), 2u);
}

// A side file of 25,000 storages each in the one before ran the stack out
// 0.8 s after Open. It is refused, told once with the refusal's reason (not
// as a file of the wrong kind), and never saved over.
TEST_F(OLEPages, ASideFileNestedDeeperThanAnyRealOneIsRefusedOnOpen) {
  const std::string fn = Path("deep.zvb");
  testenv::WriteText(fn,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><PROJECT Count=\"1\"/>\n"
                     "<ITEM_1 ItemType=\"OLE page\" Data=\"OLE File\" ObjectID=\"1\"/>\n</LINTORA>\n");
  const std::string deep = testcfb::NestedStorages(25000);
  testcfb::Write(fn + ".OLEData", deep);
  form.projectPath = fn;
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "OLEItem error");
  const std::string why = "its storages are nested more than 32 deep, deeper than any real compound file";
  EXPECT_EQ(ui.boxes[0].Text, "ReadFromStore error: the OLE data file is refused: " + why);
  // Gives the page an object to store, so that the save has a reason to write the side file and
  // must refuse.
  Page(0)->SetObjectData("mine");
  ItemListInstance().SaveFile(fn);
  EXPECT_EQ(testenv::ReadText(fn + ".OLEData"), deep);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Title, "OLE data not saved");
  // Both the box from the read and the one from the save must give the true reason, and neither
  // may fall back to the wording for a file of the wrong kind.
  for (const auto& b : ui.boxes) {
    EXPECT_NE(b.Text.find(why), std::string::npos) << b.Text;
    EXPECT_EQ(b.Text.find("not a compound file"), std::string::npos) << b.Text;
  }
}

}  // namespace
