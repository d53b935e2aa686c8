// The script editor's source explorer lists a script's main-level
// declarations with their lines; its variables view lists what a script for
// an item kind may use.

#include <gtest/gtest.h>

#include "pages/script_outline.h"

namespace {

// Checks the outline of a script's source and the list of variables offered for an item kind. Flat
// turns each outline entry into one string of group, name and line, such as "Types TPair 4", so
// that a whole outline compares as a plain list and a mismatch prints readably. The outline tests
// pass source text to ScriptOutline, first complete and then broken off. The last test calls
// ScriptVarLines directly and needs no source.
std::vector<std::string> Flat(const std::vector<TOutlineEntry>& O) {
  std::vector<std::string> out;
  for (const auto& e : O) out.push_back(e.Group + " " + e.Name + " " + std::to_string(e.Line));
  return out;
}

TEST(script_outline, ListsMainLevelDeclarationsWithTheirLines) {
  // Each literal ends in one newline, so the numbers at the right are the line numbers expected in
  // the entries. Adding or removing a line shifts the expected numbers after it.
  const std::string src =
      "uses Classes, Forms;\n"                                                 // 1
      "const\n"                                                                // 2
      "  Gamma = 1.35; Psi = 0.7;\n"                                           // 3
      "type TPair = record a, b: Integer; end;\n"                              // 4
      "var Span, Load: Single;\n"                                              // 5
      "  Msg: string; // var Hidden: Integer;\n"                               // 6
      "{ procedure Commented; }\n"                                             // 7
      "function MessageBoxA(h: Integer; t, c: PChar; u: Integer): Integer;\n"  // 8
      "  stdcall; external 'user32.dll' name 'MessageBoxA';\n"                 // 9
      "procedure Later; forward;\n"                                            // 10
      "function Moment(w, L: Single): Single;\n"                               // 11
      "var Local: Single;\n"                                                   // 12
      "begin\n"                                                                // 13
      "  case 1 of 1: Local := w; end;\n"                                      // 14
      "  Result := w * L * L / 8;\n"                                           // 15
      "end;\n"                                                                 // 16
      "procedure Later;\n"                                                     // 17
      "begin Output.Add('var x: Integer'); end;\n"                             // 18
      "var After: Integer;\n"                                                  // 19
      "begin\n"                                                                // 20
      "  After := 1;\n"                                                        // 21
      "end.\n";
  EXPECT_EQ(Flat(ScriptOutline(src)),
            (std::vector<std::string>{
                "Uses Classes 1", "Uses Forms 1", "Constants Gamma 3", "Constants Psi 3", "Types TPair 4",
                "Variables Span 5", "Variables Load 5", "Variables Msg 6", "Functions MessageBoxA 8",
                "Procedures Later 10", "Functions Moment 11", "Procedures Later 17", "Variables After 19"}));
}

TEST(script_outline, UnfinishedTextGivesWhatItCanAndNeverFails) {
  // The inputs break off inside a declaration, a string or either comment form, or have a begin or
  // end without its partner. Only the absence of an exception is checked here.
  for (const char* s : {"", "var", "var x", "procedure", "function F(", "begin begin", "end end end", "'open",
                        "{ open", "(* open", "uses A,"})
    EXPECT_NO_THROW(ScriptOutline(s)) << s;
  // A variable with no type after it is not listed yet, while a unit name followed by a comma
  // already is.
  EXPECT_EQ(Flat(ScriptOutline("var x")), std::vector<std::string>{});
  EXPECT_EQ(Flat(ScriptOutline("uses A,")), std::vector<std::string>{"Uses A 1"});
}

TEST(script_outline, VariablesViewListsBeamFiguresOnlyForBeamKinds) {
  const std::vector<std::string> beam = ScriptVarLines(whStlBeam, "Jx");
  // Guards the fixed indexes below, which reach up to beam[3].
  ASSERT_GE(beam.size(), 4u);
  EXPECT_EQ(beam.front(), "!-15,-22,-35,-42,-55,-62,-75,-82, 90");
  EXPECT_EQ(beam[1], "<e>Variables that can be used in user scripts <n>(case immaterial)");
  EXPECT_EQ(beam[3], "<!><e>Span<n><!><!><e>CantLenR1<n><!><!><e>CantLenR2<n><!>");
  // The second argument comes back as the value on the product code line, here Jx.
  EXPECT_EQ(beam.back(), "<!><e>ProductCode<n><!>Jx");
  // The deflection figure is searched for in every line, so its place in the list may change
  // without failing the test.
  bool deflection = false;
  for (const auto& l : beam) deflection = deflection || l.find("MaxDefTot") != std::string::npos;
  EXPECT_TRUE(deflection);
  // The other beam kinds are compared by number of lines only, not by their text.
  for (TItemTypes k : {whLdOnlyBeam, whTimBeam, whStlTimBeam})
    EXPECT_EQ(ScriptVarLines(k, "Jx").size(), beam.size());

  // Kinds without beam figures get exactly two lines, the tab settings and the product code,
  // without even the heading.
  for (TItemTypes k : {whRCBeam, ScriptPage, Nul})
    EXPECT_EQ(ScriptVarLines(k, "Jx"), (std::vector<std::string>{"!-15,-22,-35,-42,-55,-62,-75,-82, 90",
                                                                 "<!><e>ProductCode<n><!>Jx"}));
}

}  // namespace
