/*
 * Lists the main-level declarations of a script straight from its text, without compiling it, and
 * builds the lines that name the figures a script may use. The text is first cut into words and
 * single marks with their line numbers, comments and quoted strings left out. One forward pass
 * over these then tracks how deep it is in routines and in blocks closed by END, and takes a name
 * only where both stand at the main level. Nothing is kept between calls.
 */
#include "pages/script_outline.h"

#include <cctype>

namespace {

struct Token {
  std::string Text, Upper;
  int Line = 0;
  bool Ident = false;
};

std::vector<Token> Tokens(const std::string& S) {
  std::vector<Token> out;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = S.size();
  // Moves i past End and counts the newlines on the way, so that later words keep their right
  // line. A comment left open takes i to n, which ends the scan.
  auto skipTo = [&](const std::string& End) {
    while (i < n && S.compare(i, End.size(), End) != 0) {
      if (S[i] == '\n') ++line;
      ++i;
    }
    i = i < n ? i + End.size() : n;
  };
  while (i < n) {
    const char c = S[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '{') {
      skipTo("}");
    } else if (c == '(' && i + 1 < n && S[i + 1] == '*') {
      // Both characters are passed first, so the star of "(*)" cannot also begin the closing mark.
      i += 2;
      skipTo("*)");
    } else if (c == '/' && i + 1 < n && S[i + 1] == '/') {
      while (i < n && S[i] != '\n') ++i;
    } else if (c == '\'') {
      ++i;
      while (i < n && S[i] != '\'' && S[i] != '\n') ++i;
      // A string ends at its quote or at the line's end, so an open quote hides no more than its
      // own line. A doubled quote reads as two strings side by side.
      if (i < n && S[i] == '\'') ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      Token t;
      t.Line = line;
      t.Ident = true;
      // A dotted name ("TForm1.Show") is one; "end." is not.
      while (i < n && (std::isalnum(static_cast<unsigned char>(S[i])) || S[i] == '_' ||
                       (S[i] == '.' && i + 1 < n && std::isalpha(static_cast<unsigned char>(S[i + 1])))))
        t.Text += S[i++];
      for (char ch : t.Text) t.Upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out.push_back(std::move(t));
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else {
      Token t;
      t.Line = line;
      t.Text = t.Upper = std::string(1, c);
      out.push_back(std::move(t));
      ++i;
    }
  }
  return out;
}

bool IsOpener(const std::string& U) {
  return U == "BEGIN" || U == "CASE" || U == "TRY" || U == "RECORD" || U == "CLASS" || U == "ASM";
}

}  // namespace

std::vector<TOutlineEntry> ScriptOutline(const std::string& Source) {
  std::vector<TOutlineEntry> out;
  const std::vector<Token> t = Tokens(Source);
  const std::size_t n = t.size();
  std::string section;  // the main level's open declaration section
  // Goes up for nested routines too: an outer header makes it 1, an inner one 2, and the END of
  // each body takes it back to 1 and then 0.
  int routines = 0;     // routine headers whose body has not ended
  int blocks = 0;       // begin/case/try/record ... end nesting
  bool headerOpen = false;
  for (std::size_t k = 0; k < n; ++k) {
    const Token& tk = t[k];
    const std::string& u = tk.Upper;
    if (!tk.Ident) continue;
    if (u == "PROCEDURE" || u == "FUNCTION" || u == "CONSTRUCTOR" || u == "DESTRUCTOR") {
      // "procedure of object" in a type is no routine.
      if (k + 1 < n && t[k + 1].Ident && blocks == 0) {
        if (routines == 0)
          out.push_back({u == "FUNCTION" ? "Functions" : "Procedures", t[k + 1].Text, tk.Line});
        ++routines;
        headerOpen = true;
        section.clear();
        ++k;
      }
      continue;
    }
    if (headerOpen && (u == "FORWARD" || u == "EXTERNAL")) {
      // A declaration without a body here.
      --routines;
      headerOpen = false;
      continue;
    }
    if (IsOpener(u)) {
      if (u != "RECORD" && u != "CLASS") headerOpen = false;
      // The main block ends the open section, so names after it are not taken for declarations.
      if (u == "BEGIN" && blocks == 0) section.clear();
      ++blocks;
      continue;
    }
    if (u == "END") {
      if (blocks > 0 && --blocks == 0 && routines > 0) --routines;
      continue;
    }
    if (blocks > 0) continue;
    if (u == "USES" || u == "CONST" || u == "TYPE" || u == "VAR") {
      if (u != "USES") headerOpen = false;
      // Inside a routine the section stays empty, which keeps its local names out of the list.
      section = routines == 0 ? u : "";
      continue;
    }
    if (section.empty() || routines > 0) continue;
    const std::string prev = k > 0 ? t[k - 1].Text : ";";
    const std::string next = k + 1 < n ? t[k + 1].Text : "";
    if (section == "USES") {
      // Only a name after USES, a comma or a semicolon counts: in "Unit2 in 'Unit2.psc'" the word
      // "in" follows a name and is passed over. A section is set by an earlier word, so k - 1 is
      // valid here.
      if (prev == ";" || prev == "," || t[k - 1].Upper == "USES") out.push_back({"Uses", tk.Text, tk.Line});
      if (next == ";") section.clear();
    } else if (prev == ";" || prev == "," || t[k - 1].Upper == section) {
      // In "a, b: integer;" the names a and b pass, followed by "," and ":", while integer fails
      // because a ":" stands before it.
      const bool named = next == ":" || next == "=" || next == ",";
      if (!named) continue;
      if (section == "CONST")
        out.push_back({"Constants", tk.Text, tk.Line});
      else if (section == "TYPE")
        out.push_back({"Types", tk.Text, tk.Line});
      else
        out.push_back({"Variables", tk.Text, tk.Line});
    }
  }
  return out;
}

std::vector<std::string> ScriptVarLines(TItemTypes Kind, const std::string& ProductCode) {
  std::vector<std::string> l{"!-15,-22,-35,-42,-55,-62,-75,-82, 90"};
  auto name = [](const std::string& N) { return "<!><e>" + N + "<n><!>"; };
  // A range over the order of the enum: a kind placed between these two gets the beam figures as
  // well.
  if (Kind >= whLdOnlyBeam && Kind <= whStlTimBeam) {
    l.push_back("<e>Variables that can be used in user scripts <n>(case immaterial)");
    l.push_back("");
    const std::vector<std::vector<std::string>> rows{{"Span", "CantLenR1", "CantLenR2"},
                                                     {"TotLoadu", "TotLoad"},
                                                     {"R1u", "R1", "R2u", "R2"},
                                                     {"MaxBMu", "MaxBM", "MaxSFu", "MaxSF"},
                                                     {"MaxDefDead", "MaxDefLive", "MaxDefTot"}};
    for (const auto& r : rows) {
      std::string s;
      for (const std::string& n : r) s += name(n);
      l.push_back(s);
    }
  }
  l.push_back(name("ProductCode") + ProductCode);
  return l;
}
