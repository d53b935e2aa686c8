#pragma once
// The script engine's lexer: Pascal tokens with their line and column.

#include <cstdint>
#include <string>
#include <vector>

namespace script {

enum class Tok : std::uint8_t { End, Ident, Int, Real, Str, Sym, Directive };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // identifiers upper case; strings decoded; symbols as written
  std::string raw;   // identifiers as written
  std::int64_t i = 0;
  double f = 0;
  int line = 1, col = 1;
};

// Throws ScriptError (compile) on a malformed token.
std::vector<Token> Tokenize(const std::string& Source, const std::string& Unit);

}  // namespace script
