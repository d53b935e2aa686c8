#include "model/markup.h"

#include <cstring>

#include "platform/string_list.h"

const char* const MarkupTagChars[42] = {"-",        "n",
                                        "e",        "s",
                                        "h",        "r",
                                        "!",        "@",
                                        "1",        "2",
                                        "3",        "4",
                                        "5",        "6",
                                        "7",        "8",
                                        "9",        "c",
                                        "O",        "o",
                                        "U",        "u",
                                        "B",        "b",
                                        "I",        "i",
                                        "/",        "\\",
                                        "<",        ">",
                                        "\xC2\xAC", "*",
                                        "]",        "}",
                                        "`",        "#",
                                        "$",        "\xE2\x80\x93",
                                        "'",        "\xC2\xA8",
                                        "g",        "\xC2\xBD"};

int FirstTagPos(const std::string& S) {
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '<') continue;
    for (const char* tc : MarkupTagChars) {
      const std::size_t n = std::strlen(tc);
      if (S.compare(i + 1, n, tc) == 0 && i + 1 + n < S.size() && S[i + 1 + n] == '>')
        return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool HasMarkupTag(const std::string& S) { return FirstTagPos(S) > 0; }

bool LinesHaveMarkupTags(const platform::TStringList* L) {
  if (!L) return false;
  for (int i = L->Count() - 1; i >= 0; --i)
    if (HasMarkupTag((*L)[i])) return true;
  return false;
}
