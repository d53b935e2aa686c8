#pragma once
// A received HTML page is laid out by the desktop's rich text, whose time
// grows about threefold with each level of tables nested in tables, with the
// square of the nesting of other elements and with the cells of a table, and
// whose stack runs out on nesting some thousands deep; deep selectors of a
// style sheet are matched against every element. Before a page is laid out
// it is held to bounds here and written out again from what was counted, so
// that the desktop's reader meets no markup the bounds did not see: tag names
// as that reader decodes them (character references and all), every element
// closed by an end tag of its own, the text of a textarea or xmp as text, no
// title, script, comment or declaration, and style sheets of few and shallow
// rules. The page then says at its top what was cut.

#include <cstddef>
#include <string>
#include <vector>

struct THtmlBounds {
  std::size_t MaxBytes = std::size_t{256} << 10;  // of the page's text
  int MaxElements = 10000;                        // start tags in all
  int MaxNesting = 64;                            // elements open at once
  int MaxTableNesting = 6;                        // tables open at once
  int MaxTableCells = 2000;                       // cells in all
  std::size_t MaxStyleBytes = 16u << 10;          // of all style sheets kept
  int MaxStyleSelectors = 100;                    // selectors kept in all
  int MaxSelectorDepth = 4;                       // compounds of one selector
};

// The shape of a page as bounding reads it: elements open at once (void
// elements such as <br> and <img> are never open), tables open at once,
// start tags and table cells in all. An end tag closes the innermost open
// element of its name and every element inside it; a cell, row, list item
// or paragraph closes the one before it as the desktop's reader does.
struct THtmlShape {
  int Nesting = 0;
  int TableNesting = 0;
  int Elements = 0;
  int TableCells = 0;
};
THtmlShape MeasureHtml(const std::string& Html);

struct TBoundedHtml {
  std::string Text;               // the page as it may be laid out
  std::vector<std::string> Cuts;  // what was cut, in words; empty when nothing was
};

// The page within Bounds, written out again. Tables nested too deep and
// elements nested too deep lose their tags but keep their text (cells are set
// apart by a space, rows by a line break); past the bytes, elements or cells
// allowed the rest of the page is left out; style rules too deep or too many
// are left out. When anything was cut a note saying what opens the body.
// Writing out what comes out again changes nothing.
TBoundedHtml BoundReceivedHtml(const std::string& Html, const THtmlBounds& Bounds = {});
