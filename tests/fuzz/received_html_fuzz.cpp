// Any bytes as a received HTML page: held to bounds before it is laid out,
// and small bounds too, so that short inputs reach every cut. What comes out
// is within the bounds it was held to, and is read as it was counted: held
// to bounds again (room for the note), it comes out unchanged with nothing
// cut.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pages/received_html.h"

namespace {

// Every picture a file named by its address up to a '?' or '#', of 5 MB
// decoded: one file under many addresses counts once.
TPictureCost FiveMegabytes(const std::string& Src) {
  return {Src.substr(0, Src.find_first_of("?#")), 5u << 20};
}

void Check(const std::string& Page, const THtmlBounds& B) {
  const TBoundedHtml b = BoundReceivedHtml(Page, B, FiveMegabytes);
  THtmlBounds again = B;
  again.MaxBytes = std::size_t{1} << 30;
  again.MaxElements += 2;
  again.MaxNesting += 2;
  // The note's own words.
  again.MaxLayoutWork += 4096;
  const TBoundedHtml twice = BoundReceivedHtml(b.Text, again, FiveMegabytes);
  if (!twice.Cuts.empty() || twice.Text != b.Text) std::abort();
  const THtmlShape s = MeasureHtml(b.Text);
  // The note is a paragraph with a bold run, where the body opens.
  if (s.Nesting > B.MaxNesting + 2 || s.TableNesting > B.MaxTableNesting || s.Elements > B.MaxElements + 2 ||
      s.TableCells > B.MaxTableCells)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string page(reinterpret_cast<const char*>(Data), Size);
  Check(page, THtmlBounds{});
  THtmlBounds small;
  small.MaxBytes = 512;
  small.MaxElements = 40;
  small.MaxNesting = 6;
  small.MaxTableNesting = 2;
  small.MaxTableCells = 8;
  small.MaxStyleBytes = 64;
  small.MaxStyleSelectors = 3;
  small.MaxSelectorDepth = 2;
  small.MaxWordChars = 12;  // the longest word of the note, "characters", is 10
  small.MaxLayoutWork = 4000;
  small.MaxPictureBytes = 12u << 20;
  Check(page, small);
  return 0;
}
