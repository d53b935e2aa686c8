#pragma once
// The characters an XML 1.0 file can carry. A project file holds only these:
// its reader refuses a text that holds another, and its writer writes none.

#include <cstddef>
#include <string>
#include <string_view>

// Whether XML 1.0 carries code point C: tab, line feed, carriage return and
// every character from the blank up but the surrogates, U+FFFE and U+FFFF.
constexpr bool IsXmlChar(char32_t C) {
  return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD) ||
         (C >= 0x10000 && C <= 0x10FFFF);
}
// Where an XML text that is valid UTF-8 holds a character XML 1.0 excludes:
// as it stands (a control character, U+FFFE, U+FFFF) or as a character
// reference the parser would decode into the text ("&#1;", "&#xD800;",
// "&#x110000;", "&#0;"), which is no UTF-8 or no XML, so that a project read
// from it could never be written back. A reference counts where XML takes
// one (in a value of an element or the declaration, in an element's text):
// not inside a comment, a CDATA section, a processing instruction or the
// document type, which keep it as written. npos when there is none;
// *Shown, when given, is the character or reference as the text holds it.
std::size_t XmlExcludedCharAt(std::string_view Text, std::string* Shown = nullptr);
// Why a text is refused for the character Shown at Offset.
std::string XmlExcludedReason(std::size_t Offset, const std::string& Shown);
// What starts at byte I of S, as a writer takes it: the length of a
// character XML 1.0 takes (Carried true), or of what it writes U+FFFD for
// (Carried false): a character XML excludes, whole, or a byte that is no
// part of a UTF-8 character. 0 at the end.
std::size_t XmlCharAt(std::string_view S, std::size_t I, bool& Carried);
// Whether XML carries the text as it stands.
bool XmlCarries(std::string_view S);
// The text with each byte that is no part of a UTF-8 character, and each
// character XML excludes, written as U+FFFD: a text a file can carry and a
// reader read back, which reads as no number or word the original did not.
std::string XmlCarriedText(std::string_view S);
