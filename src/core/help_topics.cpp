/*
 * Maps the numeric help contexts to places in the HTML help, each a page and an anchor on it. One
 * table holds the mapping; the lookup scans it, and the path builder turns the entry found into a
 * relative link, or falls back to the contents page when there is none.
 */
#include "core/help_topics.h"

// The table is built on the first call and lives until the program ends, so the reference, and
// pointers to its entries, stay valid between calls.
const std::vector<THelpTopic>& HelpTopics() {
  static const std::vector<THelpTopic> topics = {
      {100006, "projects.html", "catalogue"},
      {100009, "projects.html", "project-details"},
      {100010, "projects.html", "project-manager"},
      {100012, "projects.html", "import"},
      {100013, "sheets.html", "summary"},
      {100014, "sheets.html", "printing"},  // PrintingHelpContext
      {100018, "loads.html", "loads-page"},
      {100021, "loads.html", "brought-forward"},
      {100022, "steel_beams.html", "steel-page"},
      {100024, "bearings.html", "bearings-page"},
      {100025, "bearings.html", "masonry"},
      {100026, "steel_beams.html", "section-picker"},
      {100027, "splices.html", "splices"},
      {100028, "web_openings.html", "openings-page"},
      {100029, "timber_beams.html", "timber-page"},
      {100032, "columns.html", "stanchion"},
      {100033, "columns.html", "stanchion-loads"},
      {100034, "columns.html", "stanchion-section"},
      {100035, "columns.html", "stanchion-base"},
      {100037, "connections.html", "connections"},
      {100039, "connections.html", "web-cleats"},
      {100040, "connections.html", "end-plates"},
      {100041, "connections.html", "fin-plates"},
      {100042, "columns.html", "timber-post"},
      {100043, "pages.html", "text-pages"},
      {100044, "pages.html", "text-editor"},
      {100051, "pages.html", "project-fields"},
      {100053, "pages.html", "notes"},
      {100054, "settings.html", "fonts"},
      {100055, "settings.html", "colours"},
      {100056, "loads.html", "diagrams"},
      {100057, "settings.html", "user-setup"},
      {100058, "settings.html", "data-files"},
      {100059, "settings.html", "program-information"},
      {100060, "settings.html", "headings"},
      {100061, "projects.html", "calculator"},  // CalculatorHelpContext
      {100062, "sheets.html", "margins"},
      {100063, "sheets.html", "merge-pdf"},
      {100064, "sheets.html", "reading"},
      {100065, "settings.html", "initials"},
      {100066, "projects.html", "section-data"},  // SteelDataHelpContext
      {100067, "projects.html", "calendar"},      // CalendarHelpContext
      {100068, "settings.html", "user-documents"},
      {100070, "loads.html", "expressions"},
      {100076, "pages.html", "script-editor"},
      {100077, "pages.html", "script-designer"},
      {100078, "pages.html", "script-pages"},
      {100084, "rc_beams.html", "rc-page"},
  };
  return topics;
}

// A linear search from the top: the order of the entries does not matter, but if a context were
// listed twice the first would win. The result points into the shared table, so the caller must
// not delete it, and it is null for an unlisted number such as 100007.
const THelpTopic* FindHelpTopic(int HelpCtx) {
  for (const THelpTopic& t : HelpTopics())
    if (t.Context == HelpCtx) return &t;
  return nullptr;
}

// For example, 100063 gives "sheets.html#merge-pdf".
std::string HelpTopicPath(int HelpCtx) {
  const THelpTopic* t = FindHelpTopic(HelpCtx);
  // An unknown context still gives a page to open, and the null pointer is never read below.
  if (!t) return HelpContentsPage;
  return std::string(t->Page) + "#" + t->Anchor;
}
