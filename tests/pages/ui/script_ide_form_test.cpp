// What the script IDE keeps of a project without its window: the form
// description it writes for the engine, the project file, event bindings and
// the handlers it adds, and the reference tabs' layout.

#include <gtest/gtest.h>

#include "pages/script_sfm.h"
#include "pages/ui/script_ide_form.h"
#include "pages/ui/script_ide_help.h"

namespace {

using namespace scriptide;
using script::SfmObject;
using script::SfmValue;

// Builds the form shared by the writing and the event tests. It keeps events in both places a
// description can hold them: the form's own as "Self.Event=Handler" strings in a list, the
// button's as a plain property of the button. The order of the SetProp calls matters, because the
// expected text lists the properties in that order.
SfmObject SmallForm() {
  SfmObject f;
  f.name = "Form2";
  f.className = "TScriptForm";
  SetProp(f, "Caption", StrValue("Beam's data"));
  SetProp(f, "ClientWidth", IntValue(320));
  // A negative number, so that the sign has to survive writing and parsing.
  SetProp(f, "Font.Height", IntValue(-13));
  SetProp(f, "Position", IdentValue("poDesktopCenter"));
  SfmValue events;
  events.kind = SfmValue::List;
  events.items = {"Self.OnShow=Form2Show", "Self.OnClose=Form2Close"};
  SetProp(f, "SaveEvents.Strings", events);
  SfmObject b;
  b.name = "Button1";
  b.className = "TButton";
  SetProp(b, "Left", IntValue(8));
  SfmValue anchors;
  anchors.kind = SfmValue::Set;
  anchors.items = {"akTop", "akLeft"};
  SetProp(b, "Anchors", anchors);
  SetProp(b, "OnClick", IdentValue("Button1Click"));
  // The form receives a copy of the button, so its properties must be set before this line.
  f.children.push_back(b);
  return f;
}

// Compares the whole text rather than parts of it, since the engine's parser has to accept exactly
// what is written here. The quote in the caption is doubled, the list's closing bracket follows
// its last string directly, and a set has no spaces after its commas.
TEST(script_ui_ide_form, AFormIsWrittenAsTheEngineReadsItAndReadsBackTheSame) {
  const std::string text = WriteSfm(SmallForm());
  EXPECT_EQ(text,
            "object Form2: TScriptForm\n"
            "  Caption = 'Beam''s data'\n"
            "  ClientWidth = 320\n"
            "  Font.Height = -13\n"
            "  Position = poDesktopCenter\n"
            "  SaveEvents.Strings = (\n"
            "    'Self.OnShow=Form2Show'\n"
            "    'Self.OnClose=Form2Close')\n"
            "  object Button1: TButton\n"
            "    Left = 8\n"
            "    Anchors = [akTop,akLeft]\n"
            "    OnClick = Button1Click\n"
            "  end\n"
            "end\n");
  const SfmObject back = script::ParseSfm(text, "Unit2.sfm");
  EXPECT_EQ(back.name, "Form2");
  EXPECT_EQ(back.Prop("Caption")->s, "Beam's data");
  EXPECT_EQ(back.Prop("Font.Height")->i, -13);
  // Stops the test here if the button was lost, since the next line indexes the children.
  ASSERT_EQ(back.children.size(), 1u);
  EXPECT_EQ(back.children[0].Prop("Anchors")->items, (std::vector<std::string>{"akTop", "akLeft"}));
  // The events come out as one list, the form's two from SaveEvents first and then the button's
  // OnClick, so the click is at index 2.
  const std::vector<script::SfmEvent> ev = script::SfmEvents(back);
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].object + "." + ev[0].event + "=" + ev[0].handler, "Self.OnShow=Form2Show");
  EXPECT_EQ(ev[2].object + "." + ev[2].event + "=" + ev[2].handler, "Button1.OnClick=Button1Click");
  // Written again, nothing changes.
  EXPECT_EQ(WriteSfm(back), text);
}

TEST(script_ui_ide_form, AnEventHasOneBindingWhereverTheFormKeptIt) {
  SfmObject f = SmallForm();
  // Binding OnShow anew takes its old entry out of SaveEvents, while the entry for OnClose stays.
  // Were the old string left there, the form would name two handlers for one event.
  SetEventHandler(f, f, true, "OnShow", "StartUp");
  EXPECT_EQ(f.Prop("SaveEvents.Strings")->items, std::vector<std::string>{"Self.OnClose=Form2Close"});
  EXPECT_EQ(EventHandler(f, f, true, "OnShow"), "StartUp");
  EXPECT_EQ(EventHandler(f, f, true, "OnClose"), "Form2Close");
  SfmObject& b = f.children[0];
  // An empty handler name unbinds the event: the property is removed, not stored empty. OnClick is
  // still offered by EventsOf afterwards, so an unbound event can be bound again.
  SetEventHandler(f, b, false, "OnClick", "");
  EXPECT_EQ(b.Prop("OnClick"), nullptr);
  EXPECT_EQ(EventHandler(f, b, false, "OnClick"), "");
  EXPECT_EQ(EventsOf(b, false), std::vector<std::string>{"OnClick"});
  EXPECT_EQ(EventsOf(f, true), (std::vector<std::string>{"OnShow", "OnClose"}));
}

TEST(script_ui_ide_form, AHandlerIsAddedOnceBeforeTheUnitsMainBlock) {
  const std::string unit =
      "{$FORM TForm2, Unit2.sfm}\nuses Classes;\n\nprocedure Form2Show(Sender: TObject);\nbegin\n  x := "
      "1;\nend;\n\n"
      "begin\nend;";
  // The new procedure goes between the last handler and the final begin, with an empty line in its
  // body. The rest of the unit must stay as it was, character for character.
  const std::string once = AddHandlerToUnit(unit, "Button1Click", "OnClick");
  EXPECT_EQ(
      once,
      "{$FORM TForm2, Unit2.sfm}\nuses Classes;\n\nprocedure Form2Show(Sender: TObject);\nbegin\n  x := 1;\n"
      "end;\n\nprocedure Button1Click(Sender: TObject);\nbegin\n\nend;\n\nbegin\nend;");
  // Names are compared without regard to case, as Pascal does, so a second request returns the
  // unit unchanged.
  EXPECT_EQ(AddHandlerToUnit(once, "button1click", "OnClick"), once);
  EXPECT_NE(AddHandlerToUnit(once, "Button1", "OnClick"), once);  // another name
  // OnClose handlers take a second, var parameter; the heading therefore depends on the event and
  // not only on the handler's name.
  EXPECT_NE(AddHandlerToUnit(unit, "Form2Close", "OnClose")
                .find("procedure Form2Close(Sender: TObject; var Action: TCloseAction);"),
            std::string::npos);
}

TEST(script_ui_ide_form, TheProjectFileListsTheUnitsAndTheMainUnit) {
  // FileCount stands before the files here, one entry has a full Windows path and a carriage
  // return at its end, and only the bare file name of it is kept.
  const TIdeProject p = ReadProjectFile(
      "[Files]\nLanguage1=0\nFileCount=3\nFile1=Unit1.psc\nFile2=C:\\jobs\\Unit2.psc\r\nFile3=Unit3."
      "psc\nMainUnit=Unit1");
  EXPECT_EQ(p.Units, (std::vector<std::string>{"Unit1.psc", "Unit2.psc", "Unit3.psc"}));
  EXPECT_EQ(p.MainUnit, "Unit1");
  // When written, each file is followed by its language line, and the count and main unit come
  // last.
  EXPECT_EQ(ProjectFileLines({"Unit1.psc", "Unit2.psc"}, "Unit1"),
            (std::vector<std::string>{"[Files]", "File1=Unit1.psc", "Language1=0", "File2=Unit2.psc",
                                      "Language2=0", "FileCount=2", "MainUnit=Unit1"}));
  EXPECT_EQ(FormFileOf("{$FORM TForm2, Unit2.sfm}\nuses Classes;"), "Unit2.sfm");
  // The directive's keyword matches in either case, and the space after the comma may be missing.
  EXPECT_EQ(FormClassOf("{$form TForm2,Unit2.sfm}"), "TForm2");
  EXPECT_EQ(FormFileOf("uses Classes;"), "");
}

TEST(script_ui_ide_form, InspectorValuesAreTakenOnlyWhenValidForTheirKind) {
  struct Case {
    const char* text;
    SfmValue::Kind kind;
    bool ok;
    const char* shown;  // ValueText of the value taken
  };
  // Spaces around a number are dropped, but trailing letters or an empty text refuse it. A string
  // may come with or without quotes and is shown quoted either way; a set needs its brackets; a
  // whole number taken as Float is shown as 3.0.
  const Case cases[] = {{"12", SfmValue::Int, true, "12"},
                        {" -7 ", SfmValue::Int, true, "-7"},
                        {"12a", SfmValue::Int, false, ""},
                        {"", SfmValue::Int, false, ""},
                        {"'It''s'", SfmValue::Str, true, "'It''s'"},
                        {"plain", SfmValue::Str, true, "'plain'"},
                        {"clRed", SfmValue::Ident, true, "clRed"},
                        {"cl Red", SfmValue::Ident, false, ""},
                        {"[akTop, akLeft]", SfmValue::Set, true, "[akTop,akLeft]"},
                        {"akTop", SfmValue::Set, false, ""},
                        {"2.5", SfmValue::Float, true, "2.5"},
                        {"3", SfmValue::Float, true, "3.0"}};
  for (const Case& c : cases) {
    SfmValue v;
    EXPECT_EQ(ParseValueText(c.text, c.kind, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ValueText(v), c.shown) << c.text;
    }
  }
}

TEST(script_ui_ide_form, NewControlsTakeTheFirstFreeNameAndTheirPaletteSize) {
  SfmObject f = NewForm("Form2");
  // Each control is added before the next is made, because the free name is looked for among the
  // form's present children.
  f.children.push_back(NewControl(f, "TButton", 16, 16));
  f.children.push_back(NewControl(f, "TButton", 16, 48));
  f.children.push_back(NewControl(f, "TEdit", 16, 80));
  EXPECT_EQ(f.children[0].name, "Button1");
  EXPECT_EQ(f.children[1].name, "Button2");
  EXPECT_EQ(f.children[2].name, "Edit1");
  EXPECT_EQ(IntProp(f.children[2], "Width", 0), 121);
  EXPECT_EQ(f.children[2].Prop("Text")->s, "Edit1");
  EXPECT_EQ(f.children[1].Prop("Caption")->s, "Button2");
  f.children.erase(f.children.begin());
  // With Button1 gone and Button2 left, the gap is filled first: the answer is Button1, not
  // Button3.
  EXPECT_EQ(UniqueName(f, "TButton"), "Button1");
}

TEST(script_ui_ide_help, NamesAreLaidOutColumnByColumn) {
  // Five names in 2 columns need 3 rows, filled downwards: row 0 holds names 0 and 3. Row 2 would
  // need a name 5, which does not exist; the last argument decides whether that cell is left out
  // or written empty.
  EXPECT_EQ(ColumnLines({"A", "B", "C", "D", "E"}, 2, false),
            (std::vector<std::string>{"<!>A<!>D", "<!>B<!>E", "<!>C"}));
  EXPECT_EQ(ColumnLines({"A", "B", "C", "D", "E"}, 2, true),
            (std::vector<std::string>{"<!>A<!>D", "<!>B<!>E", "<!>C<!>"}));
  // 1200 pixels: 8 columns of 150, at most 7. 16 types in 7 columns: 3 rows,
  // row 0 holds types 0, 3, 6, 9, 12 and 15.
  const std::vector<std::string> l = LibraryFunctionLines(1200);
  // The second heading is at index 9, so its nine rows take indexes 10 to 18, and one more line
  // follows them.
  ASSERT_EQ(l.size(), 20u);
  // Seven stops, 20 apart from 1: one for each column, even though the 16 types fill only six of
  // them.
  EXPECT_EQ(l[0], "!1,21,41,61,81,101,121");
  EXPECT_EQ(l[1], "<e>Standard variable types");
  EXPECT_EQ(l[2], "<!>Boolean<!>DateTime<!>Word<!>Longint<!>Single<!>Currency");
  EXPECT_EQ(l[8], "!1,21,41,61,81,101,121");
  EXPECT_EQ(l[9], "<e>Standard library functions and procedures");
  // 61 routines in 7 columns: 9 rows; the last row holds routines 8, 17, 26,
  // 35, 44 and 53 and one empty cell.
  EXPECT_EQ(l[18], "<!>DayOfWeek<!>Format<!>IntToHex<!>Ord<!>Sqr<!>TimeToStr<!>");
  // 300 pixels: 2 columns of 8 rows; row 0 holds types 0 and 8.
  EXPECT_EQ(LibraryFunctionLines(300)[2], "<!>Boolean<!>Integer");
}

}  // namespace
