// The project windows' logic: importing items from another project (with the
// references between them), the project file catalogue and the project
// details' file names.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/import_items.h"
#include "model/model_test_support.h"
#include "model/project_details.h"

namespace modeltest {
namespace {

using ProjectWindows = ModelTest;

// The Steel, Timber and RC flags count only when ItemType is "Beam". Steel and Timber both "Y"
// give the plain "Beam", one of them alone names the material, and with all three "N" the beam is
// loads-only. The other item types come back as their own text.
TEST_F(ProjectWindows, ImportKindTextsFollowTheBeamFlags) {
  struct Case {
    const char* Attrs;
    const char* Text;
  } cases[] = {
      {"ItemType=\"Beam\" Steel=\"Y\" Timber=\"Y\" RC=\"N\"", "Beam"},
      {"ItemType=\"Beam\" Steel=\"Y\" Timber=\"N\" RC=\"N\"", "Steel beam"},
      {"ItemType=\"Beam\" Steel=\"N\" Timber=\"Y\" RC=\"N\"", "Timber beam"},
      {"ItemType=\"Beam\" Steel=\"N\" Timber=\"N\" RC=\"N\"", "Loads-only beam"},
      {"ItemType=\"Beam\" Steel=\"N\" Timber=\"N\" RC=\"Y\"", "RC beam"},
      {"ItemType=\"Column\"", "Column"},
      {"ItemType=\"End plate splice\"", "End plate splice"},
  };
  for (const Case& c : cases) {
    TKqXML doc;
    // A failed assert leaves the whole test, so the root of a document that did not load is never
    // looked at.
    ASSERT_TRUE(doc.LoadFromString(std::string("<ITEM_1 ") + c.Attrs + "/>"));
    EXPECT_EQ(ImportKindText(doc.Root()), c.Text) << c.Attrs;
  }
}

// The first three characters settle most kinds: "Timber truss" becomes whTimBeam because it starts
// like "Timber beam". They cannot settle them all, since "End plate connection" and "End plate
// splice" both start with "End" yet give EndPlate and EPSplice. A text with no match, the empty
// one included, gives Nul.
TEST_F(ProjectWindows, ImportKindsByTheFirstThreeCharacters) {
  struct Case {
    const char* Text;
    TItemTypes Kind;
  } cases[] = {
      {"Loads-only beam", whLdOnlyBeam},
      {"RC beam", whRCBeam},
      {"Steel beam", whStlBeam},
      {"Timber beam", whTimBeam},
      {"Beam", whStlTimBeam},
      {"Column", whStlCol},
      {"Post or stud", whTimPost},
      {"OLE page", OLE},
      {"Angle cleat connection", WebCleat},
      {"End plate connection", EndPlate},
      {"Fin plate connection", FinPlate},
      {"Project text", PTP},
      {"User text file", UTP},
      {"Script page", ScriptPage},
      {"Flange plate splice", FPSplice},
      {"End plate splice", EPSplice},
      {"Timber truss", whTimBeam},
      {"Roof truss", Nul},
      {"", Nul},
  };
  for (const Case& c : cases) EXPECT_EQ(ImportKindOf(c.Text), c.Kind) << c.Text;
}

// An entry's text is its position in the file, its kind and its location, joined by ": ".
// ImportItems is given these same texts in the tests below, so a change of format has to be made
// in the parser as well.
TEST_F(ProjectWindows, ImportEntriesCarryPositionKindAndLocation) {
  WriteFile(Path("other.zvb"), ChainProject());
  TImportFile f;
  ASSERT_TRUE(ReadImportFile(Path("other.zvb"), f));
  const std::vector<std::string> info = {"Started: 1 Mar 2024 by CD", "Last saved: 2 Mar 2024 by CD",
                                         "Site address: 4 Mill Lane"};
  EXPECT_EQ(f.Info, info);
  // Asserted rather than expected, because the next lines index three entries.
  ASSERT_EQ(f.Entries.size(), 3u);
  EXPECT_EQ(f.Entries[0].Text(), "1: Steel beam: Ridge");
  EXPECT_EQ(f.Entries[1].Text(), "2: Timber beam: Floor");
  EXPECT_EQ(f.Entries[2].Text(), "3: Loads-only beam: Lintel");
  int k = 0;
  std::string kind;
  // Only the first colon splits the entry: 12 goes to k and the rest stays whole, so the "kind"
  // still carries the location "S1" behind it.
  EXPECT_TRUE(ParseImportEntry("12: End plate splice: S1", k, kind));
  EXPECT_EQ(k, 12);
  EXPECT_EQ(kind, "End plate splice: S1");
  EXPECT_FALSE(ParseImportEntry("no number here", k, kind));
  EXPECT_FALSE(ParseImportEntry("x: Column", k, kind));
}

// Both refusals return false and show one box, but they name the file in different places: the
// footer for a missing file, the text itself for a foreign one.
TEST_F(ProjectWindows, ImportRefusesMissingAndForeignFiles) {
  TImportFile f;
  EXPECT_FALSE(ReadImportFile(Path("missing.zvb"), f));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Project file not found");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + Path("missing.zvb"));
  WriteFile(Path("old.zvb"), "{ not xml }");
  EXPECT_FALSE(ReadImportFile(Path("old.zvb"), f));
  // The boxes pile up over the test, so the second refusal is the second box, at index 1.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Text, Path("old.zvb") + " is not a valid Lintora project file");
  EXPECT_TRUE(f.Info.empty());
  EXPECT_TRUE(f.Entries.empty());
}

// With three items already here, the file's items 1 and 2 become 4 and 5. The second one's
// reference to 1 has to be translated to 4 as well; left alone it would point at an unrelated item
// without any sign of it.
TEST_F(ProjectWindows, ImportedItemsKeepTheirLinksAndTakeNewNumbers) {
  // The current project already has three items, so the old numbers 1 and 2
  // name other items here.
  AddBeam(whStlBeam, "Here 1");
  AddBeam(whStlBeam, "Here 2");
  AddBeam(whStlBeam, "Here 3");
  WriteFile(Path("other.zvb"), ChainProject());
  const TImportResult r = ImportItems(Path("other.zvb"), {"1: Steel beam: Ridge", "2: Timber beam: Floor"});
  ASSERT_EQ(r.Added.size(), 2u);
  EXPECT_TRUE(r.Broken.empty());
  auto* b1 = dynamic_cast<TTestBeam*>(r.Added[0]);
  auto* b2 = dynamic_cast<TTestBeam*>(r.Added[1]);
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(b1->Id(), 4);
  EXPECT_EQ(b2->Id(), 5);
  EXPECT_EQ(b1->What(), whStlBeam);
  EXPECT_EQ(b2->What(), whTimBeam);
  EXPECT_EQ(b1->Desc, "B1");
  EXPECT_EQ(b2->BFFrom, 4);  // still the imported B1, not "Here 1"
  // The unique ids are renewed along with the numbers, so an import does not bring in the ids held
  // in the file.
  EXPECT_NE(b1->UniqueId(), 3101);
  EXPECT_NE(b2->UniqueId(), 3102);
  EXPECT_NE(b1->UniqueId(), b2->UniqueId());
  EXPECT_TRUE(b1->Edited() && b2->Edited());
  EXPECT_EQ(ItemListInstance().Count(), 5);
}

// Item 3 of the file refers to item 2, which is not imported. This project has an item 2 of its
// own, so keeping the number would tie the beam to the wrong item. The reference is set to 0 and
// described in Broken.
TEST_F(ProjectWindows, AReferenceToAnItemLeftBehindIsCutAndReported) {
  AddBeam(whStlBeam, "Here 1");
  AddBeam(whStlBeam, "Here 2");
  WriteFile(Path("other.zvb"), ChainProject());
  const TImportResult r = ImportItems(Path("other.zvb"), {"3: Loads-only beam: Lintel"});
  ASSERT_EQ(r.Added.size(), 1u);
  auto* b3 = dynamic_cast<TTestBeam*>(r.Added[0]);
  EXPECT_EQ(b3->Id(), 3);
  EXPECT_EQ(b3->BFFrom, 0);  // not "Here 2"
  ASSERT_EQ(r.Broken.size(), 1u);
  EXPECT_NE(r.Broken[0].find("refers to item 2"), std::string::npos) << r.Broken[0];
  EXPECT_NE(r.Broken[0].find("Item 3"), std::string::npos) << r.Broken[0];
}

// The kind is taken from the entry's text: "Roof truss" gives Nul, so the entry is skipped even
// though the file does have an item 1. Skipped returns the entry as it was passed in, and
// AddedTexts runs parallel to Added, so its index 0 is the second entry asked for.
TEST_F(ProjectWindows, AnEntryOfAnUnknownKindAddsNothingAndTheOthersAreAdded) {
  WriteFile(Path("other.zvb"), ChainProject());
  const TImportResult r = ImportItems(Path("other.zvb"), {"1: Roof truss: R", "2: Timber beam: Floor"});
  ASSERT_EQ(r.Added.size(), 1u);
  ASSERT_EQ(r.Skipped.size(), 1u);
  EXPECT_EQ(r.Skipped[0], "1: Roof truss: R");
  EXPECT_EQ(r.AddedTexts[0], "2: Timber beam: Floor");
  EXPECT_EQ(ItemListInstance().Count(), 1);
}

// The last case shows that text already escaped is escaped again, so a value must go through
// exactly once. The ampersand must not be replaced after the others either, or the "&lt;" made
// from "<" would turn into "&amp;lt;".
TEST_F(ProjectWindows, HtmlEscapeCoversEveryMarkupCharacter) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {{"plain", "plain"},
               {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
               {"Smith & Sons", "Smith &amp; Sons"},
               {"say \"hi\"", "say &quot;hi&quot;"},
               {"O'Brien", "O&#39;Brien"},
               {"&amp;", "&amp;amp;"}};
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.In), c.Out) << c.In;
}

// Each line gets a newline, the last one too, so a search can cover the whole page without knowing
// which line holds the text.
std::string Joined(const std::vector<std::string>& Lines) {
  std::string s;
  for (const std::string& l : Lines) s += l + "\n";
  return s;
}

TEST_F(ProjectWindows, CatalogueListsProjectsWithTheirFieldsEscaped) {
  fs::create_directories(Path("a"));
  fs::create_directories(Path("b"));
  WriteFile(Path("a/one.zvb"), ChainProject(" Field3=\"<b>Bold</b> &amp; Co\" FieldDesc3=\"Client\""));
  WriteFile(Path("a/two<x>.zvb"), ChainProject());
  WriteFile(Path("a/one.zvb~"), ChainProject());  // a backup: skipped
  WriteFile(Path("a/old.zvb"), "PRJ 1990\n");     // not "<": not listed
  WriteFile(Path("b/three.zvb"), ChainProject());
  // Masks are separated by ";" or ",", and a blank after the separator is ignored. The third one
  // names a file the first already matches. The three files found are one.zvb, two<x>.zvb and
  // three.zvb.
  const std::string mask = Path("a") + "/*.zvb;" + Path("b") + "/*.zvb, " + Path("a") + "/one.zvb";
  const std::string page = Joined(BuildCataloguePage(mask, "", "28 Sep 2021"));
  EXPECT_NE(page.find("<P>3 files found</P>"), std::string::npos) << page;
  // The field is decoded from the XML first and then escaped for HTML: "&amp;" is read as "&" and
  // written as "&amp;". Escaping the raw attribute would give "&amp;amp;".
  EXPECT_NE(page.find("<P>Client: &lt;b&gt;Bold&lt;/b&gt; &amp; Co</P>"), std::string::npos) << page;
  EXPECT_EQ(page.find("<b>Bold"), std::string::npos);
  EXPECT_NE(page.find(">two&lt;x&gt;.zvb</A>"), std::string::npos);
  EXPECT_NE(page.find("HREF=\"file://" + Path("a/one.zvb") + "\""), std::string::npos);
  EXPECT_EQ(page.find("one.zvb~"), std::string::npos);
  EXPECT_EQ(page.find("old.zvb"), std::string::npos);
  EXPECT_NE(page.find("<P>Project started: 1 Mar 2024 by CD</P>"), std::string::npos);
  EXPECT_NE(page.find("<P>Filter: None - all files catalogued</P>"), std::string::npos);
  EXPECT_NE(page.find("<H2>Lintora file summary produced 28 Sep 2021</H2>"), std::string::npos);
  EXPECT_NE(page.rfind("</BODY></HTML>\n"), std::string::npos);
  // The same file through two masks once.
  std::size_t links = 0;
  // The closing quote is part of the search text, so a longer name that starts the same way is not
  // counted.
  for (std::size_t at = page.find("file://" + Path("a/one.zvb") + "\""); at != std::string::npos;
       at = page.find("file://" + Path("a/one.zvb") + "\"", at + 1))
    ++links;
  EXPECT_EQ(links, 1u);
}

TEST_F(ProjectWindows, CatalogueLinksKeepEveryCharacterOfTheFileName) {
  // "#" would start a fragment, "?" a query and "%41" read back as "A".
  WriteFile(Path("job #2? 50%41.zvb"), ChainProject());
  const std::string page = Joined(BuildCataloguePage(Path("") + "*.zvb", "", "today"));
  // Blank, "#", "?" and "%" become %20, %23, %3F and %25, so "50%41" is written "50%2541" and
  // decodes to the real name. The slashes of the path stay as they are.
  EXPECT_NE(page.find("HREF=\"file://" + Path("") + "job%20%232%3F%2050%2541.zvb\""), std::string::npos)
      << page;
}

// The search text is matched against field values without regard to case, but the page repeats it
// as typed.
TEST_F(ProjectWindows, CatalogueSearchIgnoresCaseAndCountsOnlyMatches) {
  WriteFile(Path("one.zvb"), ChainProject(" Field3=\"Mrs Brown\""));
  WriteFile(Path("two.zvb"), ChainProject());
  const std::string page = Joined(BuildCataloguePage(Path("") + "*.zvb", "mrs BROWN", "today"));
  EXPECT_NE(page.find("<P>1 files found</P>"), std::string::npos) << page;
  EXPECT_NE(page.find("Files containing \"mrs BROWN\" only"), std::string::npos);
  EXPECT_EQ(page.find("two.zvb"), std::string::npos);
  const std::string none = Joined(BuildCataloguePage(Path("") + "*.none", "", "today"));
  EXPECT_NE(none.find("No files found"), std::string::npos);
  EXPECT_NE(none.find("<P>0 files found</P>"), std::string::npos);
}

TEST_F(ProjectWindows, CatalogueLinksAndSaving) {
  EXPECT_EQ(CatalogueLinkPath("file:///home/ab/job.zvb"), "/home/ab/job.zvb");
  EXPECT_EQ(CatalogueLinkPath("file://"), "");
  EXPECT_EQ(SaveCatalogue(Path("cat.htm"), "<HTML></HTML>"), csSaved);
  EXPECT_EQ(ReadFile(Path("cat.htm")), "<HTML></HTML>");
  // A missing folder is not created; the save reports failure.
  EXPECT_EQ(SaveCatalogue(Path("no/such/folder/cat.htm"), "x"), csFailed);
  // A read-only catalogue replaced keeps the permissions it had.
  ASSERT_EQ(::chmod(Path("cat.htm").c_str(), 0444), 0);
  // The answer is set up before the call because the question about replacing the file comes up
  // inside SaveCatalogue.
  ui.AnswerBox(platform::mrYes);
  EXPECT_EQ(SaveCatalogue(Path("cat.htm"), "<HTML>2</HTML>"), csSaved);
  EXPECT_EQ(ReadFile(Path("cat.htm")), "<HTML>2</HTML>");
  struct stat st {};
  ASSERT_EQ(::stat(Path("cat.htm").c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits for the
  // comparison.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// A start text already present wins over the default built from date and initials. In names,
// characters such as ":" and "/" are dropped, so "A:B/C" becomes "ABC", and the extension is added
// only where there is none. If nothing is left, as with "/:", the result is empty rather than a
// bare extension.
TEST_F(ProjectWindows, DetailsFileNamesAndDefaults) {
  EXPECT_EQ(StartedOrDefault("", "28 Sep 2021", "AB"), "28 Sep 2021 by AB");
  EXPECT_EQ(StartedOrDefault("1 Jan 2020 by CD", "28 Sep 2021", "AB"), "1 Jan 2020 by CD");
  const std::string ext = DefaultProjectExtension();
  EXPECT_EQ(ProposedProjectName("140503"), "NoName-140503." + ext);
  struct Case {
    const char* Field;
    std::string Name;
  } cases[] = {
      {"Job 42", "Job 42." + ext}, {"A:B/C", "ABC." + ext}, {"job.zvb", "job.zvb"}, {"  ", ""}, {"/:", ""}};
  for (const Case& c : cases) EXPECT_EQ(FileNameFromField(c.Field), c.Name) << c.Field;
  // An empty name gives an empty path, not the folder. The separator is added only when the folder
  // lacks one.
  EXPECT_EQ(NewProjectPath("/p", ""), "");
  EXPECT_EQ(NewProjectPath("/p", "job"), "/p/job." + ext);
  EXPECT_EQ(NewProjectPath("/p/", "job.zvb"), "/p/job.zvb");
}

// Equation and Advance hold positions in a list of choices: 0 and 1 stand for ueq610 and ueq610ab,
// 1 and 2 for uAdvFlag and uAdvIgnore. Reordering either side would change the setting that gets
// stored.
TEST_F(ProjectWindows, DetailsRoundTripThroughTheRecord) {
  TPRJInfo info;
  info.Field = {"a", "b", "c", "d"};
  info.UseEq = ueq610ab;
  info.UseAdvSteel = uAdvIgnore;
  platform::TStringList notes;
  notes.Add("first");
  notes.Add("second");
  TProjectDetailsValues v = DetailsOf(info, notes);
  EXPECT_EQ(v.Equation, 1);
  EXPECT_EQ(v.Advance, 2);
  EXPECT_EQ(v.Notes, "first\nsecond");
  v.Equation = 0;
  v.Advance = 1;
  v.Notes = "only";
  v.Field[2] = "changed";
  // A fresh record is filled, so the values checked below can only have come from v.
  TPRJInfo out;
  platform::TStringList outNotes;
  ApplyDetails(v, out, outNotes);
  EXPECT_EQ(out.UseEq, ueq610);
  EXPECT_EQ(out.UseAdvSteel, uAdvFlag);
  EXPECT_EQ(out.Field[2], "changed");
  ASSERT_EQ(outNotes.Count(), 1);
  EXPECT_EQ(outNotes[0], "only");
  // Notes are replaced, not appended to: the earlier "only" goes, and empty text leaves no lines
  // rather than one blank line.
  v.Notes = "";
  ApplyDetails(v, out, outNotes);
  EXPECT_EQ(outNotes.Count(), 0);
}

}  // namespace
}  // namespace modeltest
