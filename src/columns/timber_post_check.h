#pragma once
// The member check of a timber post or stud to EN 1995-1-1 with the UK
// National Annex: compression parallel to the grain with buckling about both
// axes (6.3.2), or tension parallel to the grain (6.1.2), bending about both
// axes (6.1.6) with lateral torsional stability about the major axis
// (6.3.3) and the combined checks (6.2.3, 6.2.4, 6.3.2, 6.3.3(6)), for
// one load combination. The post item runs it once per combination and
// writes the sheet from the results; nothing here writes lines or shows boxes.
//
// The y-y axis is the one the depth d bends about; the z-z axis the one the
// width b bends about.

#include <string>

#include "model/item_kinds.h"
#include "sections/timber_grades.h"

// The member as designed.
struct TTimberPostMember {
  float b = 0;    // width, mm
  float d = 0;    // depth, mm
  float LeY = 0;  // effective length for buckling about y-y, m
  float LeZ = 0;  // effective length for buckling about z-z, m
  bool LoadSharing = false;
  bool Glulam = false;
  const TTimGrade* Grade = nullptr;
  // Solid timber denser than 700 kg/m3 (rho_k) takes no depth factor.
  int RhoK = 0;
  // Lateral torsional buckling of bending about the major axis: the
  // compression edge held along its length, or else its effective length
  // l_ef (m, above 0; EN 1995-1-1 Table 6.1).
  bool LTBHeld = false;
  float LTBLength = 0;
  // The grade of the sole plate and head binder the ends bear on.
  const TTimGrade* PlateGrade = nullptr;
};

// One load combination: its design actions and the load-duration class of
// its shortest action, which sets k_mod (EN 1995-1-1 3.1.3).
struct TTimberPostActions {
  float NEd = 0;  // kN, compression; below 0 tension
  float My = 0;   // kNm about y-y (magnitude)
  float Mz = 0;   // kNm about z-z (magnitude)
  TTimLoadDur Dur = tldPerm;
  TTimServClass ServiceClass = TimSC1;
};

// What one axis gives.
struct TTimberPostAxis {
  float h = 0;          // the dimension that bends about this axis, mm
  float Lambda = 0;     // slenderness ratio
  float LambdaRel = 0;  // relative slenderness (6.21)/(6.22)
  float k = 0;          // (6.27)/(6.28); 0 when no reduction applies
  float kc = 1;         // (6.25)/(6.26); 1 when no reduction applies
  float fcd = 0;        // k_c f_c,0,d; 0 when the slenderness is above 180, N/mm2
  float NRd = 0;        // kN
  bool TooSlender = false;
  bool Buckles = false;  // lambda_rel above 0.3
  float kh = 1;          // size factor of bending about this axis (3.2(3) or 3.3(3))
  float fmd = 0;         // k_h f_m,d, N/mm2
  float W = 0;           // elastic section modulus, cm3
  float M = 0;           // design moment, kNm
  float MRd = 0;         // kNm
  float sigmam = 0;      // N/mm2
  float Rc = 0;          // sigma_c,0,d / f_c,d of this axis; 999 when f_c,d is 0
  float Rm = 0;          // sigma_m,d / f_m,d of this axis; 0 without moment
  // Lateral torsional buckling (6.3.3): only about the major axis of a
  // section deeper than it is wide, with its compression edge free.
  bool Ltb = false;
  float SigmaCrit = 0;   // sigma_m,crit, (6.31) or (6.32), N/mm2
  float LambdaRelM = 0;  // lambda_rel,m (6.30)
  float Kcrit = 1;       // (6.34); MRd includes it
};

// The largest slenderness ratio a post may have.
constexpr float TimberPostMaxSlenderness = 180;
// EN 1995-1-1 6.1.6(2), rectangular sections.
constexpr float TimberPostKm = 0.7f;
// The 5 % shear modulus of every glulam class, EN 14080:2013 Tables 4 and 5, N/mm2.
constexpr float TimberPostGlulamG005 = 540;

// One end of the post bearing on a plate, compression perpendicular to the
// plate's grain (6.1.5).
struct TTimberPostBearing {
  float Kc90 = 1;
  float Across = 0;  // the post's side across the plate's grain, mm
  float Along = 0;   // its side along the grain, mm
  float Ext = 0;     // the contact length added at each side, mm (6.1.5(1))
  float Aef = 0;     // mm2
  float FRd = 0;     // kN
};

// k_c,90 of a plate on continuous support (6.1.5(3)): 1.25 for solid
// softwood, 1.5 for glulam; 1 for any other grade (6.1.5(2)).
float TimberPlateKc90(const std::string& GradeName);

struct TTimberPostResult {
  float Kmod = 0, Ksys = 1, GammaM = 1.3f, BetaC = 0.2f;
  // In tension (NEd below 0): k_h of the larger dimension, f_t,0,d and
  // sigma_t,0,d (N/mm2); the member does not buckle.
  bool Tension = false;
  float Ft0k = 0, KhT = 1, ft0d = 0, sigmat = 0;
  // Solid timber of rho_k over 700 kg/m3: k_h = 1 in bending and tension.
  bool NoDepthFactor = false;
  float fc0d = 0;    // N/mm2
  float fmd = 0;     // N/mm2, before k_h
  float NEd = 0;     // kN
  float sigmac = 0;  // N/mm2
  TTimberPostAxis y, z;
  float NRd = 0;  // the smaller of the two axes, kN
  // Both relative slendernesses 0.3 or less: the combined check is the
  // cross-section one, (6.19)/(6.20); otherwise (6.23)/(6.24).
  bool Stocky = false;
  bool HasMoment = false;
  float Check1 = 0;  // (6.23), (6.19) or in tension (6.17); 0 without moment
  float Check2 = 0;  // (6.24), (6.20) or in tension (6.18); 0 without moment
  // The major axis of a section deeper than it is wide: 'y', 'z', or 0 for a
  // square one. Held: its compression edge is held, so no 6.3.3 check.
  char MajorAxis = 0;
  bool LtbHeld = false;
  // (6.35): major-axis bending with compression, the compression edge free,
  // with the minor axis's bending added; 0 when it does not apply.
  bool HasCheck3 = false;
  float Check3 = 0;
  // The ends on their plates, for a post in compression: the sole plate at
  // the base, the head binder at the head.
  bool Bears = false;
  float PlateGammaM = 1.3f, PlateFc90d = 0;  // N/mm2
  TTimberPostBearing Base, Head;

  // N_Ed / N_Rd, 999 when N_Rd is 0 and N_Ed is not; in tension sigma_t,0,d / f_t,0,d.
  float AxialRatio() const;
  // The largest of the axial, bending and combined ratios.
  float Utilisation() const;
  bool AxialFails() const;
  bool BendingFails() const;
  bool CombinedFails() const;
  // N_Ed over the lesser end's bearing resistance; 0 when the post does not bear.
  float BearingRatio() const;
  bool BearingFails() const { return BearingRatio() > 1; }
  bool Fails() const {
    return y.TooSlender || z.TooSlender || AxialFails() || BendingFails() || CombinedFails() ||
           BearingFails();
  }
};

// A grade whose name starts "GL" is glued laminated timber (EN 14080).
bool IsGlulamGrade(const std::string& GradeName);
// Material partial factor, UK NA Table NA.3: 1.25 for glulam, 1.3 for solid timber.
float TimberPostGammaM(bool Glulam);
// Straightness factor beta_c of (6.29): 0.1 for glulam, 0.2 for solid timber.
float TimberPostBetaC(bool Glulam);

// The characteristic tension strength parallel to the grain f_t,0,k of a
// grade, by its name (EN 338:2009 Table 1, EN 14080:2013 Tables 4 and 5);
// 0 for a grade the tables do not hold.
float TimberTensionStrength(const std::string& GradeName);

// An EN 338 softwood class by its name (C or TR and a number), for which
// (6.32) gives sigma_m,crit; any other grade takes (6.31).
bool IsSoftwoodClass(const std::string& GradeName);

// Raises platform::Exception when the member or its plates have no grade or
// the member no positive size, and for a post in tension whose grade has no known tension strength.
TTimberPostResult CheckTimberPost(const TTimberPostMember& Member, const TTimberPostActions& Actions);
