#pragma once
// The least of the output mark-up that the item side needs: a few tag texts
// and the test for tagged lines. The renderer and MarkupToPlainText belong
// with the viewer.

#include <string>

namespace platform {
class TStringList;
}

inline constexpr const char* tagNormal = "<->";
inline constexpr const char* tagNote = "<n>";
inline constexpr const char* tagEmphasis = "<e>";
inline constexpr const char* tagSubhead = "<h>";
inline constexpr const char* tagParagraph = "<@>";
inline constexpr const char* tagIndent1 = "<]>";
inline constexpr const char* tagIndent2 = "<}>";
inline constexpr const char* tagDoubleRule = "<\xC2\xA8>";  // "<¨>"

// The tag characters of the main alphabet, as UTF-8 texts ("–", "¬", "¨" and
// "½" take two or three bytes).
extern const char* const MarkupTagChars[42];

// 1-based byte position of the "<" of the first tag of the main alphabet; 0 when none.
int FirstTagPos(const std::string& S);
bool HasMarkupTag(const std::string& S);
// Tests from the last line to the first; False for no list.
bool LinesHaveMarkupTags(const platform::TStringList* L);
