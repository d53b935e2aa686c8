#include "core/xml_chars.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/str_utils.h"

namespace {

// Where a character XML excludes stands as it is in Text: a control byte
// other than tab, line feed and carriage return, or U+FFFE or U+FFFF (EF BF
// BE, EF BF BF); the text is valid UTF-8.
std::size_t RawXmlExcludedAt(std::string_view Text) {
  const std::size_t n = Text.size();
  const char* const p = Text.data();
  constexpr std::uint64_t ones = 0x0101010101010101u, high = 0x8080808080808080u, low7 = 0x7F7F7F7F7F7F7F7Fu;
  // The high bit of each byte that is zero, exactly (no borrow runs on).
  auto zeroBytes = [](std::uint64_t t) { return ~(((t & low7) + low7) | t) & high; };
  std::size_t i = 0;
  while (i < n) {
    // Most of a file is ASCII from the blank up, with line ends: each word
    // of eight is passed whole unless it holds a byte past ASCII or a
    // control byte other than those.
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      std::uint64_t control = ~(((w & low7) + 0x60 * ones) | w) & high;
      if (control != 0)
        control &=
            ~(zeroBytes(w ^ ('\t' * ones)) | zeroBytes(w ^ ('\n' * ones)) | zeroBytes(w ^ ('\r' * ones)));
      if ((control | (w & high)) != 0) break;
    }
    // That word, or the last bytes, one by one.
    for (const std::size_t stop = std::min(n, i + 8); i < stop; ++i) {
      const auto b = static_cast<unsigned char>(p[i]);
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return i;
      if (b == 0xEF && i + 2 < n && p[i + 1] == '\xBF' && (p[i + 2] == '\xBE' || p[i + 2] == '\xBF'))
        return i;
    }
  }
  return std::string_view::npos;
}

// The character reference at At ("&#" and digits, or "&#x" and hex digits,
// then ";") as the parser decodes it: false where there is none, which the
// parser keeps as written; its end in End, and whether it names a character
// XML carries in Allowed.
bool CharReferenceAt(std::string_view Text, std::size_t At, std::size_t& End, bool& Allowed) {
  std::size_t i = At + 2;
  if (i > Text.size() || Text.compare(At, 2, "&#") != 0) return false;
  const bool hex = i < Text.size() && Text[i] == 'x';
  if (hex) ++i;
  const std::size_t first = i;
  std::uint32_t code = 0;
  bool beyond = false;  // past the last code point, however many digits follow
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) break;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    if (code > 0x10FFFF) {
      beyond = true;
      code = 0x110000;
    }
  }
  if (i == first || i >= Text.size() || Text[i] != ';') return false;
  End = i + 1;
  Allowed = !beyond && IsXmlChar(code);
  return true;
}

// The first reference to an excluded character that the parser decodes: one
// in an element's text or an attribute's value, walking the markup so that
// those inside comments, CDATA, processing instructions and the document
// type, kept as written, are passed over. Called only once a reference to an
// excluded character was seen anywhere.
std::size_t ExcludedReferenceInMarkupAt(std::string_view Text) {
  const std::size_t n = Text.size();
  auto past = [&](std::size_t From, std::string_view End) {
    const std::size_t at = Text.find(End, From);
    return at == std::string_view::npos ? n : at + End.size();
  };
  std::size_t i = 0;
  while (i < n) {
    const char c = Text[i];
    if (c == '&') {
      std::size_t end = 0;
      bool allowed = true;
      if (CharReferenceAt(Text, i, end, allowed) && !allowed) return i;
      ++i;
    } else if (c != '<') {
      ++i;
    } else if (Text.compare(i, 4, "<!--") == 0) {
      i = past(i + 4, "-->");
    } else if (Text.compare(i, 9, "<![CDATA[") == 0) {
      i = past(i + 9, "]]>");
    } else if (Text.compare(i, 2, "<?") == 0 &&
               !(Text.compare(i, 5, "<?xml") == 0 && i + 5 < n &&
                 (Text[i + 5] == ' ' || Text[i + 5] == '\t' || Text[i + 5] == '\r' || Text[i + 5] == '\n'))) {
      // An instruction; the declaration's values are read as a tag's.
      i = past(i + 2, "?>");
    } else if (Text.compare(i, 2, "<!") == 0) {
      // The document type, with any subset in brackets and quoted texts.
      int depth = 0;
      for (i += 2; i < n; ++i) {
        const char d = Text[i];
        if (d == '"' || d == '\'') {
          i = Text.find(d, i + 1);
          if (i == std::string_view::npos) return std::string_view::npos;
        } else if (d == '[') {
          ++depth;
        } else if (d == ']') {
          --depth;
        } else if (d == '>' && depth <= 0) {
          ++i;
          break;
        }
      }
    } else {
      // A tag: references in its quoted values are decoded.
      for (++i; i < n && Text[i] != '>'; ++i) {
        const char q = Text[i];
        if (q != '"' && q != '\'') continue;
        for (++i; i < n && Text[i] != q; ++i) {
          std::size_t end = 0;
          bool allowed = true;
          if (Text[i] == '&' && CharReferenceAt(Text, i, end, allowed) && !allowed) return i;
        }
        if (i >= n) break;
      }
      ++i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t XmlExcludedCharAt(std::string_view Text, std::string* Shown) {
  std::size_t at = RawXmlExcludedAt(Text);
  // References are rare; one to an excluded character rarer still, and only
  // then does the markup around it matter.
  for (std::size_t amp = Text.find("&#"); amp < at; amp = Text.find("&#", amp + 2)) {
    std::size_t end = 0;
    bool allowed = true;
    if (CharReferenceAt(Text, amp, end, allowed) && !allowed) {
      at = std::min(at, ExcludedReferenceInMarkupAt(Text.substr(0, at)));
      break;
    }
  }
  if (at != std::string_view::npos && Shown != nullptr) {
    std::size_t end = 0;
    bool allowed = true;
    if (CharReferenceAt(Text, at, end, allowed)) {
      *Shown = std::string(Text.substr(at, std::min<std::size_t>(end - at, 24)));
      if (end - at > 24) *Shown += "...";
    } else {
      const auto b = static_cast<unsigned char>(Text[at]);
      char u[16];
      std::snprintf(u, sizeof u, "U+%04X",
                    b < 0x80                 ? static_cast<unsigned>(b)
                    : Text[at + 2] == '\xBE' ? 0xFFFEu
                                             : 0xFFFFu);
      *Shown = u;
    }
  }
  return at;
}

std::size_t XmlCharAt(std::string_view S, std::size_t I, bool& Carried) {
  Carried = false;
  if (I >= S.size()) return 0;
  const auto b = static_cast<unsigned char>(S[I]);
  if (b < 0x80) {
    Carried = b >= 0x20 || b == '\t' || b == '\n' || b == '\r';
    return 1;
  }
  const std::size_t len = Utf8CharLenAt(S, I);
  if (len == 0) return 1;
  // U+FFFE and U+FFFF: the only characters past the surrogates XML leaves out.
  Carried = !(len == 3 && b == 0xEF && S[I + 1] == '\xBF' && (S[I + 2] == '\xBE' || S[I + 2] == '\xBF'));
  return len;
}

bool XmlCarries(std::string_view S) {
  bool carried = true;
  for (std::size_t i = 0; i < S.size() && carried;) i += XmlCharAt(S, i, carried);
  return carried;
}

std::string XmlCarriedText(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  for (std::size_t i = 0; i < S.size();) {
    bool carried = false;
    const std::size_t len = XmlCharAt(S, i, carried);
    if (carried)
      out.append(S, i, len);
    else
      out += "\xEF\xBF\xBD";
    i += len;
  }
  return out;
}

std::string XmlExcludedReason(std::size_t Offset, const std::string& Shown) {
  return "the text holds a character XML 1.0 excludes: " + Shown + " at offset " + std::to_string(Offset);
}
