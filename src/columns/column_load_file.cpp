// A column load list in the project file: "Loads" and one "LOAD_<n>" child per load.

#include <exception>
#include <string>
#include <vector>

#include "columns/column_load_internal.h"
#include "columns/column_load_list.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "model/note_lines.h"
#include "model/size_fields.h"

namespace {

std::string LoadElementName(int i) { return "LOAD_" + std::to_string(i); }

// One of the position codes, a lower-case letter counting as its capital.
bool IsPositionText(const std::string& Text) {
  return Text.size() == 1 && colload::IsLoadCode(colload::Upper(Text[0]));
}

// What an empty row of the grid holds as its load: nothing, or nought as the
// file writes it.
bool NoLoadText(const std::string& Text) {
  if (Text.find_first_not_of(' ') == std::string::npos) return true;
  double v = 0;
  return ReadDotNumber(Text, v) && v == 0;
}

}  // namespace

void TColLoadList::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("Loads", Count());
  for (int i = 0; i < Count(); ++i) {
    const TBaseColLoad& l = *Items(i);
    const TXmlNode el = Node.NodeNew(LoadElementName(i + 1));
    // What was refused as read goes back as given.
    const TColumnLoadRec& r = l.slData();
    el.AttributeAdd("LoadActsAt",
                    r.ActsAt == '?' ? r.ActsAtGiven : std::string(1, l.ActsAt() == '\0' ? '-' : l.ActsAt()));
    el.AttributeAdd("LoadDur", r.Dur == duNone && !r.DurGiven.empty() ? r.DurGiven : l.DurStr());
    el.AttributeAdd("LoadName", l.LdName());
    el.AttributeAdd("LoadXP", DotSeparatedExpr(l.LoadXP()));
    el.AttributeAdd("LoadOffset", DotSeparatedExpr(l.OffsetXP()));
  }
}

void TColLoadList::XMLReadFileNode(const TXmlNode& Node) {
  const std::string item = std::to_string(fOwnerId);
  ZapLoads();
  // The count is only a claim: the elements present are read, never more
  // than a list holds, so that a wrong or huge count neither makes empty
  // loads nor runs on.
  const int claimed = Node.HasAttribute("Loads") ? Node.ReadAttributeInteger("Loads", 0)
                                                 : Node.ReadAttributeInteger("LoadCount", 0);
  const std::vector<TXmlNode> byNumber = NumberedChildren(Node, "LOAD_", MaxColumnLoads);
  int found = 0;
  for (int i = 1; i <= MaxColumnLoads; ++i) {
    const TXmlNode& raw = byNumber[static_cast<std::size_t>(i)];
    if (raw.IsNull()) continue;
    ++found;
    try {
      const TXmlAttributeIndex index(raw);
      const TXmlNode el = raw.Indexed(index);
      TColumnLoadRec rec;
      const std::string actsAt = el.ReadAttributeString("LoadActsAt");
      const std::string dur = el.ReadAttributeString("LoadDur");
      rec.Dur = LoadDurationOfCode(dur);
      if (rec.Dur == duNone) rec.DurGiven = dur;
      // Cut as it is read, as a beam load's description is.
      rec.LdName = LoadNameText(el.ReadAttributeString("LoadName"), fOwnerId);
      const std::string fileLoad = el.ReadAttributeString("LoadXP");
      const std::string fileOffset = el.ReadAttributeString("LoadOffset");
      rec.LoadXP = SysSeparatedExpr(fileLoad);
      rec.OffsetXP = SysSeparatedExpr(fileOffset);
      // A load the column cannot take as given is never left out, nor read
      // as another: it is kept as given and refuses the column until the
      // editor gives it again.
      if ((actsAt.empty() || actsAt == "-") && NoLoadText(fileLoad)) {
        // An empty row of the grid, as the program writes one.
        rec.ActsAt = '-';
        if (rec.LoadXP.empty()) rec.LoadXP = "0";
      } else if (!IsPositionText(actsAt)) {
        rec.ActsAt = '?';
        rec.ActsAtGiven = actsAt;
        rec.Refused = "acts at \"" + UnreadSizeShown(actsAt) + "\", which is none of A, 1 to 4, Y and Z";
      } else {
        rec.ActsAt = actsAt[0];
        // Control characters alone are no more a value than blanks.
        if (Trim(fileLoad).empty())
          rec.Refused = "is given no value";
        else if (colload::IsFaceCode(rec.ActsAt) && el.HasAttribute("LoadOffset") && Trim(fileOffset).empty())
          rec.Refused = "is given no offset";
      }
      // "?" is the program's own code for a load of no known duration.
      if (rec.Refused.empty() && rec.ActsAt != '-' && rec.Dur == duNone && dur != "?") {
        rec.Refused = "has the duration \"" + UnreadSizeShown(dur) + "\", which is none of the load codes";
      }
      if (!rec.Refused.empty())
        ShowErrorBox("File read error",
                     "Error reading column load data [Item " + item + ": " + LoadElementName(i) + "]",
                     "The load " + rec.Refused + ": the column is not checked until the load is given again");
      AddLoad()->SetslData(rec);
      // The file never writes a comma: such a text is shown as it stands, to
      // be corrected, and the evaluator refuses it until then.
      for (const std::string* t : {&fileLoad, &fileOffset})
        if (CharInStr(',', *t))
          ShowErrorBox(
              "File read error",
              "Error reading column load data [Item " + item + ": " + LoadElementName(i) + "]",
              "\"" + *t +
                  "\" is not a number as the project file writes one; correct it in the column's editor");
    } catch (const std::exception& e) {
      // A load left out must not let the column pass without it.
      fReadIncomplete = true;
      ShowErrorBox("File read error",
                   "Error reading column load data [Item " + item + ": " + LoadElementName(i) + "]",
                   e.what());
    }
  }
  const bool beyond = !byNumber[static_cast<std::size_t>(MaxColumnLoads) + 1].IsNull();
  if (found != claimed || beyond)
    ShowErrorBox("File read error",
                 "The column load list gives " + std::to_string(claimed) + " loads but holds " +
                     (beyond ? "more than " + std::to_string(MaxColumnLoads) : std::to_string(found)) +
                     " load elements: " + std::to_string(Count()) + " loads were read",
                 "Item " + item);
  // The references are checked and fetched when the owner marks the list,
  // once every item of the project is read.
  InvalidateCaches();
}
