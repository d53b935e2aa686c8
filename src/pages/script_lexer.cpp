/*
 * Turns script source text into a flat vector of tokens in one left-to-right pass. The main loop
 * looks at the character at the cursor, lets the first matching branch consume a whole lexeme, and
 * starts again; whitespace and ordinary comments yield no token. Cursor, line and column are
 * shared by the branches and move together through one helper. Bad input ends the scan with a
 * ScriptError carrying the unit name and a position, so no partial list is returned.
 */
#include "pages/script_lexer.h"

#include <cctype>
#include <cstdlib>

#include "pages/script_value.h"

namespace script {

namespace {

// The cast matters because the ctype functions are undefined for negative values other than EOF,
// which a plain char may hold for bytes above 127.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::vector<Token> Tokenize(const std::string& S, const std::string& Unit) {
  std::vector<Token> out;
  std::size_t p = 0;
  int line = 1, col = 1;
  // Every cursor move goes through here; changing p directly would leave line and col behind. It
  // stops at the end of input, and a tab counts as one column.
  auto adv = [&](std::size_t n = 1) {
    for (std::size_t k = 0; k < n && p < S.size(); ++k, ++p) {
      if (S[p] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
  };
  // Always throws, so code after a failed check can rely on it, such as the substr below that
  // needs e to be a real index.
  auto fail = [&](const std::string& m) { throw ScriptError(true, Unit, line, col, m); };
  while (p < S.size()) {
    const char c = S[p];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      adv();
      continue;
    }
    if (c == '/' && p + 1 < S.size() && S[p + 1] == '/') {
      while (p < S.size() && S[p] != '\n') adv();
      continue;
    }
    // The position is taken before anything is consumed, so it marks the lexeme's first character.
    Token t;
    t.line = line;
    t.col = col;
    if (c == '{' || (c == '(' && p + 1 < S.size() && S[p + 1] == '*')) {
      const bool brace = c == '{';
      const std::string close = brace ? "}" : "*)";
      adv(brace ? 1 : 2);
      const std::size_t start = p;
      // The first closer ends the comment, so comments of the same style do not nest.
      const std::size_t e = S.find(close, p);
      if (e == std::string::npos) fail("Unterminated comment");
      const std::string body = S.substr(start, e - start);
      adv(e - p + close.size());
      // Only the brace form can carry a directive: {$X} yields text X, while (*$X*) is dropped.
      if (brace && !body.empty() && body[0] == '$') {
        t.kind = Tok::Directive;
        t.text = body.substr(1);
        out.push_back(t);
      }
      continue;
    }
    if (IdentStart(c)) {
      std::size_t e = p;
      while (e < S.size() && IdentChar(S[e])) ++e;
      t.kind = Tok::Ident;
      t.raw = S.substr(p, e - p);
      t.text = Upper(t.raw);
      adv(e - p);
      out.push_back(t);
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
      std::size_t e = p;
      if (c == '$') {
        ++e;
        while (e < S.size() && std::isxdigit(static_cast<unsigned char>(S[e]))) ++e;
        if (e == p + 1) fail("Bad hexadecimal number");
        t.kind = Tok::Int;
        t.i = static_cast<std::int64_t>(std::strtoull(S.substr(p + 1, e - p - 1).c_str(), nullptr, 16));
      } else {
        while (e < S.size() && std::isdigit(static_cast<unsigned char>(S[e]))) ++e;
        bool real = false;
        // A digit must follow the dot, so 1..5 lexes as 1, the range symbol and 5.
        if (e + 1 < S.size() && S[e] == '.' && std::isdigit(static_cast<unsigned char>(S[e + 1]))) {
          real = true;
          ++e;
          while (e < S.size() && std::isdigit(static_cast<unsigned char>(S[e]))) ++e;
        }
        if (e < S.size() && (S[e] == 'e' || S[e] == 'E')) {
          // q looks ahead so that e moves only if exponent digits exist: 2e5 is a real, but 2ex
          // gives integer 2 and identifier ex.
          std::size_t q = e + 1;
          if (q < S.size() && (S[q] == '+' || S[q] == '-')) ++q;
          if (q < S.size() && std::isdigit(static_cast<unsigned char>(S[q]))) {
            real = true;
            e = q;
            while (e < S.size() && std::isdigit(static_cast<unsigned char>(S[e]))) ++e;
          }
        }
        const std::string num = S.substr(p, e - p);
        if (real) {
          t.kind = Tok::Real;
          t.f = std::strtod(num.c_str(), nullptr);
        } else {
          t.kind = Tok::Int;
          t.i = static_cast<std::int64_t>(std::strtoull(num.c_str(), nullptr, 10));
        }
      }
      t.text = S.substr(p, e - p);
      adv(e - p);
      out.push_back(t);
      continue;
    }
    if (c == '\'' || c == '#') {
      // 'It''s' and #13#10 joined into one string.
      t.kind = Tok::Str;
      while (p < S.size() && (S[p] == '\'' || S[p] == '#')) {
        if (S[p] == '\'') {
          adv();
          for (;;) {
            if (p >= S.size() || S[p] == '\n')
              throw ScriptError(true, Unit, t.line, t.col, "Unterminated string");
            if (S[p] == '\'') {
              // The doubled quote must be tested before the closing one, or 'It''s' would end
              // after It.
              if (p + 1 < S.size() && S[p + 1] == '\'') {
                t.text += '\'';
                adv(2);
                continue;
              }
              adv();
              break;
            }
            t.text += S[p];
            adv();
          }
        } else {
          adv();
          std::size_t e = p;
          int code = 0;
          if (e < S.size() && S[e] == '$') {
            ++e;
            while (e < S.size() && std::isxdigit(static_cast<unsigned char>(S[e]))) ++e;
            code = static_cast<int>(std::strtol(S.substr(p + 1, e - p - 1).c_str(), nullptr, 16));
          } else {
            while (e < S.size() && std::isdigit(static_cast<unsigned char>(S[e]))) ++e;
            if (e == p) fail("Bad character code");
            code = std::atoi(S.substr(p, e - p).c_str());
          }
          // Only the low byte is kept, so #321 gives 65, the letter A.
          t.text += static_cast<char>(code & 0xFF);
          adv(e - p);
        }
      }
      out.push_back(t);
      continue;
    }
    static const char* const two[] = {":=", "<=", ">=", "<>", ".."};
    t.kind = Tok::Sym;
    bool done = false;
    // Pairs are tried before single characters, otherwise := would split in two. At the last
    // character compare sees a shorter substring and cannot match.
    for (const char* s2 : two)
      if (S.compare(p, 2, s2) == 0) {
        t.text = S.substr(p, 2);
        adv(2);
        done = true;
        break;
      }
    if (!done) {
      if (std::string("+-*/=<>.,;:()[]^@").find(c) == std::string::npos)
        fail(std::string("Unexpected character '") + c + "'");
      t.text = std::string(1, c);
      adv();
    }
    out.push_back(t);
  }
  // The list always ends with this extra token, even for empty input, positioned where scanning
  // stopped.
  Token end;
  end.line = line;
  end.col = col;
  out.push_back(end);
  return out;
}

}  // namespace script
