// A column load list in the project file: "Loads" and one "LOAD_<n>" child per load.

#include <exception>
#include <string>
#include <vector>

#include "columns/column_load_list.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "model/note_lines.h"

namespace {

std::string LoadElementName(int i) { return "LOAD_" + std::to_string(i); }

}  // namespace

void TColLoadList::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("Loads", Count());
  for (int i = 0; i < Count(); ++i) {
    const TBaseColLoad& l = *Items(i);
    const TXmlNode el = Node.NodeNew(LoadElementName(i + 1));
    el.AttributeAdd("LoadActsAt", std::string(1, l.ActsAt() == '\0' ? '-' : l.ActsAt()));
    el.AttributeAdd("LoadDur", l.DurStr());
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
      rec.ActsAt = FirstChar(el.ReadAttributeString("LoadActsAt"));
      if (rec.ActsAt == '\0') rec.ActsAt = '-';
      rec.Dur = LoadDurationOfCode(el.ReadAttributeString("LoadDur"));
      // Cut as it is read, as a beam load's description is.
      rec.LdName = LoadNameText(el.ReadAttributeString("LoadName"), fOwnerId);
      const std::string fileLoad = el.ReadAttributeString("LoadXP");
      const std::string fileOffset = el.ReadAttributeString("LoadOffset");
      rec.LoadXP = SysSeparatedExpr(fileLoad);
      if (rec.LoadXP.empty()) {
        rec.ActsAt = '-';
        rec.LoadXP = "0";
      }
      rec.OffsetXP = SysSeparatedExpr(fileOffset);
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
