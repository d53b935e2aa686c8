#pragma once
// The sums of a column's loads under one arrangement of its variable loads
// and one combination.

#include <string>

// One arrangement of the variable loads on the faces of a column: beams on
// opposite faces carry their imposed loads independently, so the net moment
// is worst with some of them left off.
struct TColLoadArrangement {
  // Bit f - 1 set: the variable loads on face f are left off; or one of the
  // arrangements below.
  unsigned Omit = 0;
  std::string Name;       // "all loads", "variable loads on face 2 left off"
  bool Variable = false;  // a variable load is taken in it
  float NUnf = 0;         // unfactored axial load, kN
  float NEd = 0;          // design axial load, kN
  float MyEd = 0;         // net design moments this length takes, kNm (magnitudes)
  float MzEd = 0;
};

// Arrangements beyond the faces' variable loads left off: the variable loads
// that pull at the faces taken with all the others, and the member in uplift
// (what pulls taken as unfavourable, what pushes as favourable).
constexpr unsigned ArrFaceReliefTaken = 0x10;
constexpr unsigned ArrUplift = 0x20;

// The sums of one arrangement under one combination: the axial load (kN),
// the moments (kNm, [0] y-y, [1] z-z) of the loads that act with a sign of
// their own, and the applied variable moments of either sign apart: each axis
// takes those that act with the rest and leaves off those that relieve it.
struct TColLoadSums {
  double N = 0;
  double M[2] = {0, 0};
  double Pos[2] = {0, 0}, Neg[2] = {0, 0};
  bool Variable = false;  // a variable load is taken
  void Add(const TColLoadSums& O) {
    N += O.N;
    for (int a = 0; a < 2; ++a) {
      M[a] += O.M[a];
      Pos[a] += O.Pos[a];
      Neg[a] += O.Neg[a];
    }
    Variable = Variable || O.Variable;
  }
  // The design moment of axis a (a magnitude), and the same with its sign.
  double Moment(int a) const;
  double SignedMoment(int a) const;
};
