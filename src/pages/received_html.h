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
#include <functional>
#include <string>
#include <vector>

struct THtmlBounds {
  std::size_t MaxBytes = std::size_t{256} << 10;  // of the page's text
  int MaxElements = 10000;                        // start tags in all
  int MaxNesting = 64;                            // elements open at once
  int MaxTableNesting = 6;                        // tables open at once
  int MaxTableCells = 2000;                       // cells in all, each as many as it spans
  int MaxCellSpan = 64;                           // rows or columns one cell spans
  std::size_t MaxStyleBytes = 16u << 10;          // of all style sheets kept
  int MaxStyleSelectors = 100;                    // selectors kept in all
  int MaxSelectorDepth = 4;                       // compounds of one selector
  // Characters of one unbroken word: the layout measures a word whole at
  // every pass, and a table takes the widest word of its cells.
  int MaxWordChars = 200;
  // The layout's work: each character of the text weighs 3 for every table
  // open around it, since each table lays out what it holds about three
  // times over (its narrowest, its widest and its own width). Six tables
  // deep, some 11,000 characters.
  long long MaxLayoutWork = 8000000;
  // Decoded pictures (4 bytes a pixel), each file counted once whatever the
  // address it is asked for under.
  unsigned long long MaxPictureBytes = 128ull << 20;
};

// What a picture of the page (an <img> source, a background) costs once
// decoded: the file it is and its decoded bytes. No file: it will not be
// loaded at all (a placeholder shows), and costs nothing.
struct TPictureCost {
  std::string File;
  unsigned long long Bytes = 0;
};
using TPictureCoster = std::function<TPictureCost(const std::string& Src)>;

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
  // The files of the pictures kept (given a coster): only these may be
  // decoded, each once.
  std::vector<std::string> PictureFiles;
};

// The page within Bounds, written out again. Tables nested too deep and
// elements nested too deep lose their tags but keep their text (cells are set
// apart by a space, rows by a line break); past the bytes, elements or cells
// allowed the rest of the page is left out; style rules too deep or too many
// are left out; a word too long is broken by a line break; past the
// layout's work allowed the rest of the page is left out; given Pictures,
// the pictures past the decoded bytes allowed are left out (an <img>) or
// lose their background. When anything was cut a note saying what opens the
// body. Writing out what comes out again changes nothing.
TBoundedHtml BoundReceivedHtml(const std::string& Html, const THtmlBounds& Bounds = {},
                               const TPictureCoster& Pictures = {});
