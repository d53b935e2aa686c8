#pragma once
// A beam load given as numbers, as the tests that draw random beams make
// them, and its record as the loads grid holds it.

#include <string>

#include "model/item_kinds.h"

namespace loadstest {

// w1 at From to w2 at Thru, or a point load w1 at From.
struct TNumericLoad {
  char Letter;
  TLoadDur Dur;
  double W1, From, W2, Thru;
};

// Its record over Base, each number as Num writes it: a UDL over the whole
// span has no positions, a point load no end.
template <class FNum>
TBeamLoadRec NumericLoadRec(const TNumericLoad& L, FNum Num, TBeamLoadRec Base) {
  TBeamLoadRec r = Base;
  r.TypChr = L.Letter;
  r.Dur = L.Dur;
  r.LdName = std::string(1, L.Letter);
  r.Ld1XP = Num(L.W1);
  if (L.Letter != 'U') r.FromXP = Num(L.From);
  if (L.Letter == 'V') r.Ld2XP = Num(L.W2);
  if (L.Letter == 'R' || L.Letter == 'V') r.ThruXP = Num(L.Thru);
  return r;
}

}  // namespace loadstest
