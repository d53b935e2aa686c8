// Every reader of a file a user or a settings file names, given a named pipe
// and /dev/zero: each refuses at once by its own error path. A pipe with no
// writer would hold an open for ever and /dev/zero never end, so a reader
// that still opened either plainly would hang here until the test's timeout.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/setup_logic.h"
#include "model/catalogue.h"
#include "model/import_items.h"
#include "model/kq_xml.h"
#include "model/model_test_support.h"
#include "model/page_headings.h"
#include "model/qa_file.h"
#include "platform/compound_file.h"

namespace modeltest {
namespace {

using PlainFileReaders = ModelTest;

const std::string kNotAFile = "It is not a file (a folder, device or pipe)";

// A pipe and a link to /dev/zero of the name Name in folder Folder.
std::vector<std::string> Unreadables(const std::string& Folder, const std::string& Name) {
  fs::create_directories(Folder);
  const std::string pipe = Folder + "/pipe-" + Name, zero = Folder + "/zero-" + Name;
  EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
  fs::create_symlink("/dev/zero", zero);
  return {pipe, zero};
}

TEST_F(PlainFileReaders, APipeOrADeviceIsRefusedByEveryReader) {
  struct Case {
    const char* Reader;
    const char* Name;  // the file's name: some readers go by its extension
    // Reads the path and says whether the reader's error path was taken.
    std::function<void(const std::string& Path)> Check;
  } cases[] = {
      {"TKqXML::LoadFromFile", "job.xml",
       [](const std::string& Path) {
         TKqXML doc;
         std::string error;
         EXPECT_FALSE(doc.LoadFromFile(Path, &error));
         EXPECT_EQ(error, "Cannot open file " + Path + ". " + kNotAFile);
       }},
      {"XMLRootName", "job.xml", [](const std::string& Path) { EXPECT_EQ(XMLRootName(Path), ""); }},
      {"ReadImportFile", "other.zvb",
       [this](const std::string& Path) {
         TImportFile file;
         EXPECT_FALSE(ReadImportFile(Path, file));
         ASSERT_EQ(ui.boxes.size(), 1u);
         EXPECT_EQ(ui.boxes[0].Text, Path + " is not a valid Lintora project file");
       }},
      {"ImportItems", "other.zvb",
       [this](const std::string& Path) {
         const TImportResult r = ImportItems(Path, {"1: Beam: B1"});
         EXPECT_TRUE(r.Added.empty());
         EXPECT_EQ(ItemListInstance().Count(), 0);
       }},
      {"ReadLines", "settings.ini",
       [](const std::string& Path) {
         std::vector<std::string> lines{"left"};
         EXPECT_FALSE(inifile::ReadLines(Path, lines));
         EXPECT_TRUE(lines.empty());
       }},
      {"TMemIniFile", "settings.ini",
       [](const std::string& Path) {
         const TMemIniFile ini(Path);
         EXPECT_TRUE(ini.ReadSections().empty());
       }},
      {"TAdvHeading::ReadFromSVGFile", "firm.svg",
       [this](const std::string& Path) {
         TAdvHeading h;
         h.ReadFromSVGFile(Path);
         EXPECT_TRUE(h.Items.empty());
         ASSERT_EQ(ui.boxes.size(), 1u);
         EXPECT_EQ(ui.boxes[0].Title, "Heading error");
         FreeHeadings();
         HeadingDictionary.clear();
       }},
      {"HeadingImage", "logo.png",
       [this](const std::string& Path) {
         EXPECT_EQ(HeadingImage(Path), nullptr);
         ASSERT_EQ(ui.boxes.size(), 1u);
         EXPECT_EQ(ui.boxes[0].Text, "This file does not appear to be a valid PNG file");
         FreeHeadings();
       }},
      {"CompoundFileState", "side.ole",
       [](const std::string& Path) {
         std::string why;
         EXPECT_EQ(platform::CompoundFileState(Path, &why), platform::TCompoundState::Unreadable);
         EXPECT_EQ(why, "it is not a file that can be read");
       }},
      {"ReadCompoundFile", "side.ole",
       [](const std::string& Path) {
         try {
           platform::ReadCompoundFile(Path);
           ADD_FAILURE() << "read";
         } catch (const platform::EFileError& e) {
           EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + Path + "\". " + kNotAFile);
         }
       }},
  };
  for (const Case& c : cases) {
    for (const std::string& path : Unreadables(Path(c.Reader), c.Name)) {
      SCOPED_TRACE(std::string(c.Reader) + " " + path);
      ui.boxes.clear();
      c.Check(path);
    }
  }
}

// A QA file already there is left alone; a pipe or a device of its name is
// neither opened nor replaced.
TEST_F(PlainFileReaders, AQAFileOfThatNameIsLeftAlone) {
  const std::string pipeProject = Path("pipe.zvb"), zeroProject = Path("zero.zvb");
  ASSERT_EQ(::mkfifo(QAFileName(pipeProject).c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", QAFileName(zeroProject));
  AddBeam(whStlBeam, "B1");
  ItemListInstance().MakeQAFile(pipeProject);
  ItemListInstance().MakeQAFile(zeroProject);
  EXPECT_TRUE(fs::is_fifo(QAFileName(pipeProject)));
  EXPECT_TRUE(fs::is_symlink(QAFileName(zeroProject)));
  EXPECT_TRUE(ui.boxes.empty());
}

// The catalogue reads each project the mask matches and passes over a pipe
// or a device among them.
TEST_F(PlainFileReaders, TheCataloguePassesOverAPipeOrADevice) {
  const std::string folder = Path("jobs");
  Unreadables(folder, "job.zvb");
  std::ofstream(folder + "/real.zvb") << ChainProject();
  const std::vector<std::string> page = BuildCataloguePage(folder + "/*.zvb", "", "1 Jan 2025");
  const std::string all = [&] {
    std::string s;
    for (const std::string& line : page) s += line + "\n";
    return s;
  }();
  EXPECT_NE(all.find("<P>1 files found</P>"), std::string::npos) << all;
  EXPECT_NE(all.find("real.zvb"), std::string::npos);
  EXPECT_EQ(all.find("pipe-job.zvb"), std::string::npos);
  EXPECT_EQ(all.find("zero-job.zvb"), std::string::npos);
}

}  // namespace
}  // namespace modeltest
