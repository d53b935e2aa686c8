#pragma once
// The rows of a help page's table "What the ... sheet checks": each row names
// a rule, its mark ("checked", "refused" or "stated") and, in a comment
// <!--sheet:TEXT-->, the text its sheet line holds. A test of each design kind
// looks every row up in sheets of typical members of that kind.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace helpclauses {

struct TClauseRow {
  std::string SheetText, Mark;
};

inline std::string ReadHelpPage(const std::string& Page) {
  std::ifstream f(std::string(LINTORA_DATA_DIR) + "/../docs/help/" + Page);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The rows of the table that follows the anchor name="Anchor".
inline std::vector<TClauseRow> ClauseRows(const std::string& Page, const std::string& Anchor) {
  const std::string html = ReadHelpPage(Page);
  std::vector<TClauseRow> rows;
  const std::size_t from = html.find("name=\"" + Anchor + "\"");
  if (from == std::string::npos) return rows;
  const std::size_t to = html.find("</table>", from);
  std::size_t at = from;
  while ((at = html.find("<tr>", at)) != std::string::npos && at < to) {
    const std::size_t end = html.find("</tr>", at);
    const std::string row = html.substr(at, end - at);
    at = end;
    const std::size_t mark = row.find("<!--sheet:");
    if (mark == std::string::npos) continue;
    const std::size_t textEnd = row.find("-->", mark);
    const std::size_t lastCell = row.rfind("<td>");
    rows.push_back({row.substr(mark + 10, textEnd - mark - 10),
                    row.substr(lastCell + 4, row.rfind("</td>") - lastCell - 4)});
  }
  return rows;
}

// Whether the row is borne out by the lines: its text is on one of them, and
// that line says "not checked" exactly when the row is stated.
inline std::string RowProblem(const TClauseRow& Row, const std::vector<std::string>& Lines) {
  if (Row.Mark != "checked" && Row.Mark != "refused" && Row.Mark != "stated")
    return "mark \"" + Row.Mark + "\" is none of checked, refused, stated";
  for (const std::string& l : Lines) {
    if (l.find(Row.SheetText) == std::string::npos) continue;
    const bool saysNot =
        l.find("not checked") != std::string::npos || l.find("not been checked") != std::string::npos;
    if (Row.Mark == "stated" && !saysNot) return "line \"" + l + "\" does not say the rule is not checked";
    if (Row.Mark == "checked" && saysNot) return "line \"" + l + "\" says the rule is not checked";
    return "";
  }
  return "no sheet line holds \"" + Row.SheetText + "\"";
}

}  // namespace helpclauses
