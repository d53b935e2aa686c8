/*
 * Turns markup sheet lines into one RTF string: SheetLinesToRtf skips the lines that set tab stops
 * and reduces each of the others to plain text, which AppendEscaped decodes code point by code
 * point, so that the result is plain ASCII.
 */
#include "model/rich_text.h"

#include <cstdint>

#include "model/markup.h"

namespace {

// Decodes one UTF-8 sequence at I; a malformed byte stands for itself.
char32_t NextCodePoint(const std::string& S, std::size_t& I) {
  const auto b = static_cast<unsigned char>(S[I++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b < 0x80 || extra == 0) return b;
  // The mask keeps the lead byte's value bits: E2 80 93 starts as 2 and ends as 0x2013.
  char32_t cp = b & (0x3F >> extra);
  for (; extra > 0 && I < S.size(); --extra) {
    const auto c = static_cast<unsigned char>(S[I]);
    if ((c & 0xC0) != 0x80) break;
    cp = (cp << 6) | (c & 0x3F);
    ++I;
  }
  return cp;
}

void AppendEscaped(std::string& Out, const std::string& Text) {
  for (std::size_t i = 0; i < Text.size();) {
    const char32_t cp = NextCodePoint(Text, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      Out += '\\';
      Out += static_cast<char>(cp);
    } else if (cp == '\t') {
      Out += "\\tab ";
    } else if (cp < 0x20) {
      // Control characters have no place in a paragraph.
    } else if (cp < 0x80) {
      Out += static_cast<char>(cp);
    } else if (cp <= 0xFFFF) {
      // RTF's \u takes a signed 16-bit number, then a fallback character.
      Out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(cp))) + "?";
    } else {
      // Past 16 bits the character goes out as a surrogate pair, each half signed: U+1F600 gives
      // -10179 and -8704.
      const char32_t v = cp - 0x10000;
      for (char32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
        Out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(unit))) + "?";
    }
  }
}

}  // namespace

std::string SheetLinesToRtf(const platform::TStringList& Lines) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n";
  for (int i = 0; i < Lines.Count(); ++i) {
    if (IsTabStopLine(Lines[i])) continue;
    AppendEscaped(out, MarkupToPlainText(Lines[i]));
    out += "\\par\n";
  }
  out += "}";
  return out;
}
