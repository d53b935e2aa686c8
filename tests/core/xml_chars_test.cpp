#include "core/xml_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A character XML 1.0 excludes (its Char production: tab, LF, CR, U+0020 to
// U+D7FF, U+E000 to U+FFFD, U+10000 to U+10FFFF), as it stands or as a
// reference the parser decodes, is found where the text holds it: decoded,
// "&#xD800;" became the bytes ED A0 80, which no file can carry.
TEST(XmlChars, AnExcludedCharacterIsFoundAsItStandsOrAsAReference) {
  const struct {
    std::string held;   // what stands in an attribute's value
    std::string shown;  // how a reason names it
  } excluded[] = {
      {"&#xD800;", "&#xD800;"},
      {"&#xdfff;", "&#xdfff;"},
      {"&#55296;", "&#55296;"},  // U+D800 in decimal
      {"&#x110000;", "&#x110000;"},
      {"&#1114112;", "&#1114112;"},        // U+110000 in decimal
      {"&#x100000041;", "&#x100000041;"},  // past 32 bits: never read as the "A" it wraps to
      {"&#0;", "&#0;"},
      {"&#1;", "&#1;"},
      {"&#x1F;", "&#x1F;"},
      {"&#xFFFE;", "&#xFFFE;"},
      {"&#65535;", "&#65535;"},
      {"&#" + std::string(30, '9') + ";", "&#" + std::string(22, '9') + "..."},
      {"\x01", "U+0001"},
      {"\x0B", "U+000B"},
      {"\x1F", "U+001F"},
      {"\xEF\xBF\xBE", "U+FFFE"},
      {"\xEF\xBF\xBF", "U+FFFF"},
  };
  for (const auto& c : excluded) {
    SCOPED_TRACE(c.held);
    for (const std::string& before : {std::string("<R a=\"B1 "), std::string("<R>B1 ")}) {
      const std::string text = before + c.held + " x\"/>";
      std::string shown;
      EXPECT_EQ(XmlExcludedCharAt(text, &shown), before.size());
      EXPECT_EQ(shown, c.shown);
    }
  }
  EXPECT_EQ(XmlExcludedReason(7, "&#xD800;"),
            "the text holds a character XML 1.0 excludes: &#xD800; at offset 7");
}

// What XML carries reads: the characters at each end of its ranges, as they
// stand and as references; a reference the parser keeps as written (no
// digits, no ";", an "X" in capitals, or one inside a comment, a CDATA
// section, an instruction or the document type); and the first excluded
// character found after those.
TEST(XmlChars, WhatXmlCarriesOrKeepsAsWrittenIsTakenAsItStands) {
  const std::string carried[] = {
      "<R a=\"&#9;&#xA;&#13;&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;&#1114111;\"/>",
      "<R a=\"\t\r\n \xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"/>",
      "<R a=\"&#; &#x; &#12a; &#X41; &amp;#1; &#1\"/>",
      "<R><!-- &#1; &#xD800; --></R>",
      "<R><![CDATA[ &#xD800; ]]></R>",
      "<?pi &#0; ?><R/>",
      "<!DOCTYPE R [<!ENTITY e \"&#1;\">]><R/>",
      "<R a=\"&#x7F;&#x80;&#x9F;\"/>",  // DEL and the C1 controls are characters XML takes
  };
  for (const std::string& text : carried) {
    SCOPED_TRACE(text);
    EXPECT_EQ(XmlExcludedCharAt(text), npos);
  }
  // A reference kept as written in a comment hides none after it; one kept
  // in an attribute's quotes after a ">" is still an attribute's.
  const std::string after = "<R><!-- &#1; --><E a=\"x > &#1;\"/></R>";
  EXPECT_EQ(XmlExcludedCharAt(after), after.rfind("&#1;"));
  // The declaration's values are decoded as an element's are.
  const std::string declared = "<?xml version=\"1.0&#1;\"?><R/>";
  EXPECT_EQ(XmlExcludedCharAt(declared), declared.find("&#1;"));
  // A raw control character counts inside a comment too.
  const std::string raw = "<R><!-- \x02 --></R>";
  EXPECT_EQ(XmlExcludedCharAt(raw), raw.find('\x02'));
  // Long ASCII runs either side, which the search passes a word at a time.
  for (std::size_t pad : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 65u, 1000u}) {
    const std::string text = "<R a=\"" + std::string(pad, 'x') + "\x04" + std::string(pad, 'y') + "\"/>";
    EXPECT_EQ(XmlExcludedCharAt(text), 6 + pad) << pad;
    EXPECT_EQ(XmlExcludedCharAt("<R a=\"" + std::string(pad, 'x') + "\"/>"), npos) << pad;
  }
}

// Written out, each byte that is no part of a UTF-8 character and each
// character XML excludes becomes U+FFFD; all else stays as it is.
TEST(XmlChars, AWrittenTextCarriesU_FFFDForWhatXmlCannot) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string given, written;
  } cases[] = {
      {"B1 \x01", "B1 " + fffd},
      {"\xED\xA0\x80", fffd + fffd + fffd},  // a surrogate: three bytes that are no character
      {"a\xEF\xBF\xBE"
       "b",
       "a" + fffd + "b"},
      {"\xEF\xBF\xBF", fffd},
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"\xFF x", fffd + " x"},
      {"tab\there\r\nline", "tab\there\r\nline"},
      {"\xC2\xA3 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC2\xA3 \xE2\x82\xAC \xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(XmlCarriedText(c.given), c.written);
    EXPECT_EQ(XmlCarries(c.given), c.given == c.written);
    EXPECT_TRUE(XmlCarries(c.written));
  }
}

}  // namespace
