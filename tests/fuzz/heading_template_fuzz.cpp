// A page heading as the program finds it: a template file from another
// office or a damaged one, and the same bytes as an ini file of the older
// headings. Each is read, drawn on a page, written and read back; what was
// written reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "core/ini_file.h"
#include "fuzz_support.h"
#include "model/page_headings.h"
#include "platform/canvas.h"

namespace {

void DrawAndRoundTrip(const TAdvHeading& H) {
  THeadingValues v;
  v.Initials = "AB", v.Page = "1 of 2", v.Allocation = "File", v.Date = "1 Jan 2026", v.Time = "09:00";
  v.Field = {"Site", "Job", "Client", "J-1"};
  platform::RecordingCanvas c;
  H.Print(c, platform::TRect{40, 40, 2040, 400}, 2800, v);
  for (const auto& item : H.Items) item->ImageRect(platform::TRect{40, 40, 2040, 400});
  H.BandHeight(2000);

  const std::string file = fuzzsupport::Env().Root() + "/again.svg";
  TAdvHeading copy;
  copy.Height1000 = H.Height1000;
  for (const auto& item : H.Items) {
    copy.Items.push_back(std::make_unique<THeadItem>(item->ItemType()));
    copy.Items.back()->Data = item->Data;
  }
  fuzzsupport::Require(copy.SaveToSVGFile(file));
  TAdvHeading back;
  back.ReadFromSVGFile(file);
  fuzzsupport::Require(back.SVGLines().Lines() == copy.SVGLines().Lines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  FreeHeadings();
  HeadingDictionary.clear();
  HeadingFolder.clear();
  const std::string svg = fuzzsupport::Env().File("heading.svg", Data, Size);
  TAdvHeading h;
  h.ReadFromSVGFile(svg);
  DrawAndRoundTrip(h);

  const std::string ini = fuzzsupport::Env().File("headings.ini", Data, Size);
  TNxaIniFile file(ini);
  for (const std::string& section : file.ReadSections()) {
    TAdvHeading old;
    old.ImportINI(file, section);
    DrawAndRoundTrip(old);
  }
  FreeHeadings();
  HeadingDictionary.clear();
  return 0;
}
