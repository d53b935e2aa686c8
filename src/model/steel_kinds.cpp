/*
 * Turns grade texts into enum values: a blank text is accepted as S275 or 8.8, while an unknown
 * one sets the same grade but returns false.
 */
#include "model/steel_kinds.h"

namespace {

bool Blank(std::string_view Text) {
  for (const char c : Text)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace

bool SteelGradeOfText(std::string_view Text, TStlGrade& Grade) {
  Grade = Text == "S235" ? S235 : Text == "S355" ? S355 : S275;
  return Grade != S275 || Text == "S275" || Blank(Text);
}

bool BoltGradeOfText(std::string_view Text, TBoltGrade& Grade) {
  Grade = Text == "10.9" ? bg109 : bg88;
  return Grade == bg109 || Text == "8.8" || Blank(Text);
}
