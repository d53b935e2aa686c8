#pragma once
// The program's help for engineers: HTML pages kept in docs/help/ and built
// into the program. Windows ask for help by number (their help context); each
// number names one page and a heading on it.

#include <string>
#include <vector>

struct THelpTopic {
  int Context;
  const char* Page;    // file name in the help folder
  const char* Anchor;  // id of the heading on that page
};

// The contents page, shown for no topic or an unknown one.
inline constexpr const char* HelpContentsPage = "index.html";

// Printing and PDF files: the sheets to print, which has no Help button.
inline constexpr int PrintingHelpContext = 100014;
// The tool windows of the Miscellaneous menu, which have no Help button.
inline constexpr int CalculatorHelpContext = 100061;
inline constexpr int SteelDataHelpContext = 100066;
inline constexpr int CalendarHelpContext = 100067;

// Every help context the windows give.
const std::vector<THelpTopic>& HelpTopics();

// The topic of a help context; nullptr when none is known.
const THelpTopic* FindHelpTopic(int HelpCtx);

// "page.html#anchor" for a help context; the contents page for 0 or an unknown one.
std::string HelpTopicPath(int HelpCtx);
