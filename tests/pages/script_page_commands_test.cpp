// What a script page's menu reaches besides running: the variable list of the
// script windows, the properties' variable rows, and export and import of a
// page.

#include <pugixml.hpp>

#include "pages/script_page.h"
#include "pages_test_support.h"

namespace {

using namespace pagestest;

class script_page_commands : public PagesTest {
protected:
  TScriptPage* Add() {
    auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
    p->IsNew = false;
    return p;
  }
};

TEST_F(script_page_commands, VariableNamesAreGroupedByType) {
  TScriptPage* p = Add();
  for (const char* v : {"Span,F,4.5", "Count,I,3", "Note,S,x", "Area,F,1", "Lines,L,", "Odd,X,1"})
    p->tsVarNames.Add(v);
  platform::TStringList ts;
  ts.Add("left over");
  p->GetScripterVarNames(ts);
  EXPECT_EQ(ts.Lines(),
            (std::vector<std::string>{"", "Integer(s):<!>Count", "", "Float(s):<!>Area", "<!>Span", "",
                                      "String(s):<!>Note", "", "String List(s):<!>Lines"}));
  p->tsVarNames.Clear();
  p->GetScripterVarNames(ts);
  EXPECT_EQ(ts.Count(), 0);
}

TEST_F(script_page_commands, PropertyRowsBecomeSortedEntriesOnce) {
  const std::vector<TScriptVarRow> rows = {
      {"Txt", "s", "hello, world"},  // a lower-case type is taken as upper case
      {"Span", "F", "2.5"},
      {"SPAN", "f", "2.5"},  // the same entry in other letters: once
      {"Old", "-", "1"},     // marked for deletion
      {"", "S", "no name"},
      {"Q", "X", ""},  // no such type
      {"q", "", "1"},
      {"Count", "I", ""},
  };
  EXPECT_EQ(VarEntriesOf(rows).Lines(),
            (std::vector<std::string>{"Count,I,", "Span,F,2.5", "Txt,S,hello, world"}));
  platform::TStringList entries;
  entries.Add("Span,F,2.5");
  entries.Add("Memo,S,a,b,c");
  const std::vector<TScriptVarRow> back = VarRowsOf(entries);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Name, "Memo");
  EXPECT_EQ(back[1].Type, "S");
  EXPECT_EQ(back[1].Value, "a,b,c");
}

TEST_F(script_page_commands, AnExportedPageImportsIntoAnotherUnchanged) {
  TScriptPage* p = Add();
  p->MakeFormTemplate();
  p->PageDesc = "Lintel schedule & loads";
  p->tsVarNames.Add("Span,F,3.6");
  const std::string file = Path("lintels.zvbs");
  ASSERT_TRUE(p->ExportPage(file));
  ASSERT_EQ(ui.flashes.size(), 1u);

  // What the import reads: a one-item file of root LINTORA.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file.c_str()));
  const pugi::xml_node item = doc.child("LINTORA").child("ITEM_1");
  ASSERT_TRUE(item);
  EXPECT_STREQ(item.attribute("ItemType").value(), "Script page");
  EXPECT_STREQ(item.attribute("Desc").value(), "Lintel schedule & loads");

  TScriptPage* q = Add();
  q->ImportPage(file);
  EXPECT_EQ(q->PageDesc, p->PageDesc);
  EXPECT_EQ(q->ScriptEditProc, "EditContent");
  EXPECT_EQ(q->tsVarNames.Lines(), p->tsVarNames.Lines());
  ASSERT_EQ(q->CodeBuffer.Count(), p->CodeBuffer.Count());
  for (int i = 0; i < p->CodeBuffer.Count(); ++i) {
    EXPECT_EQ(q->CodeBuffer.Strings(i), p->CodeBuffer.Strings(i));
    EXPECT_EQ(q->CodeBuffer.GetSubList(i)->Count(), p->CodeBuffer.GetSubList(i)->Count()) << i;
  }
  EXPECT_TRUE(q->RefreshNeeded);

  // No name chosen: nothing written.
  EXPECT_FALSE(p->ExportPage(""));
}

}  // namespace
