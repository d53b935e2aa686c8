#pragma once
// The flange plate detail the splice tests work by hand: on a 457x191x67 UB,
// n pairs of M20 8.8 each side of the joint at 70 mm pitch, 100 mm between
// the inner pairs, 40 mm plate ends (plate 2 x (n - 1) x 70 + 180 long),
// 190 x 15 plates at 110 mm cross centres; web plates 200 x 290 x 8 with
// three pairs of M20 at 70 mm, 110 mm across the joint.

#include "splices/flange_plate_splice_check.h"

namespace fptest {

inline TFPSpliceDims ReferenceDims(int n = 3) {
  TFPSpliceDims d;
  d.FPPlateLen = 2 * (n - 1) * 70 + 100 + 80;
  d.FPPlateWid = 190;
  d.FPPlateThk = 15;
  d.FPBoltPairs = n;
  d.FPBoltDiam = 20;
  d.FPBoltHPitch = 110;
  d.FPBolt1Pitch = 100;
  d.FPBoltLPitch = 70;
  d.FPWPWid = 200;
  d.FPWPHt = 290;
  d.FPWPThk = 8;
  d.FPWPBoltPairs = 3;
  d.FPWPBoltDiam = 20;
  d.FPWPBoltHPitch = 110;
  d.FPWPBoltVPitch = 70;
  return d;
}

}  // namespace fptest
