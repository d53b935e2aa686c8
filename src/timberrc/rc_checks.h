#pragma once
// The EN 1992-1-1 (UK National Annex) formulas of the RC beam design, apart
// from the sheet that reports them, and the number texts of that sheet.

#include <string>

namespace rc {

constexpr double Fyk = 500;
constexpr double GammaS = 1.15;
constexpr double Fyd = Fyk / GammaS;  // 434.78
constexpr double KDash = 0.168;       // K' with no more than 15% redistribution (UK NA)

// The bar sizes the program designs with: tension bars 6 to 40 mm, compression
// bars and links 6 to 25 mm.
bool IsTensionBarDiam(int Diam);
bool IsLinkOrCompBarDiam(int Diam);

// K = M/(b d^2 fck); M in kNm, lengths in mm.
double KFactor(double M, double b, double d, double fck);
// z = d(0.5 + sqrt(0.25 - K/1.134)), the stress-block value.
double StressBlockLeverArm(double d, double K);
// The lever arm every step uses: the stress-block value, never above 0.95d.
double LeverArm(double d, double K);
// Size factor of 6.2.2(1): 1 + sqrt(200/d), never more than 2.0.
double ShearSizeFactor(double d);
// V_Rd,c of 6.2.2 Eq. (6.2a) with C_Rd,c = 0.12 and rho_l at most 0.02, kN.
double ConcreteShear(double b, double d, double AsProv, double fck);
// Minimum tension steel as a percentage of b h: 0.0156 fck^(2/3).
double MinSteelPercent(double fck);
// Minimum tension steel, mm2 (9.2.1.1(1)): 0.0156 fck^(2/3) % of b h, never
// below 0.0013 b d.
double MinTensionSteel(double b, double h, double d, double fck);
// Maximum area of the tension or of the compression bars, mm2: 4 % of b h.
double MaxSteel(double b, double h);
// Minimum area of links per mm run (9.2.2(5)): 0.08 sqrt(fck)/fyk x b.
double MinLinkAswS(double b, double fck);
// Minimum clear distance between bars (8.2 with the UK NA, k1 = 1, k2 = 5 mm):
// max(bar diameter, aggregate + 5, 20), mm.
double MinBarGap(int BarDiam, int Aggregate);
// Clear distance between N bars of total width SumDiam in one layer of a
// section of breadth b with the side cover and links given, mm; a large
// number for one bar.
double BarGap(double b, double SideCover, int LinkDiam, int N, double SumDiam);
// V_Rd,max for cot theta = 2.5 and 1.0 (z = 0.9d, nu1 = 0.6(1 - fck/250)), kN.
double VRdMax22(double b, double d, double fck);
double VRdMax45(double b, double d, double fck);
// Strut angle, degrees: 21.8 up to V_Rd,max,22, else 0.5 asin(V/V_Rd,max,45),
// never below 21.8 (cot theta at most 2.5, UK NA).
double StrutAngle(double VEd, double b, double d, double fck);
// Basic span/effective-depth ratio, Eqs (7.16a) and (7.16b): rho and rho'
// the required tension and compression steel ratios (As/bd, not %), K the
// structural system factor (1.0 simply supported).
double BasicSpanDepth(double Rho, double RhoDash, double fck, double K);
// The factor for spans over 7 m, 7/L (L in m), else 1.
double LongSpanFactor(double SpanM);
// 310/sigma_s taken as (500/fyk)(As,prov/As,req), never above 1.5 (UK NA).
double SteelStressFactor(double AsProv, double AsReq);
// Depth of the neutral axis for a lever arm z, mm: x = (d - z)/0.4, the
// rectangular stress block of 3.1.7(3) (lambda = 0.8).
double NeutralAxisDepth(double d, double z);
// Stress in compression bars at depth d' with the neutral axis at x, N/mm2:
// Es eps_cu2 (x - d')/x with Es = 200 kN/mm2 and eps_cu = 0.0035 (3.2.7,
// 3.1.7), never above f_yd = fyk/gamma_s = 434.78; nought or less when the
// bars are not in compression.
double CompressionSteelStress(double x, double dDash);
// Mean tensile strength f_ctm = 0.30 fck^(2/3), Table 3.1. It holds to C50/60
// only (above, 2.12 ln(1 + f_cm/10)), as do the stress block, K' and the
// minimum steel: the beam offers no class above C40/50 and reading refuses one.
double Fctm(double fck);
// Crack control without calculation for w_k = 0.3 mm (7.3.3(2)): the largest
// bar diameter phi*_s of Table 7.2N and the largest bar spacing of Table
// 7.3N for a steel stress sigma_s (N/mm2), straight lines between the rows;
// a stress below the first row takes that row, one beyond the last row
// allows nothing (0).
double CrackMaxBarDiam(double SigmaS);
double CrackMaxBarSpacing(double SigmaS);
// The factor of Eq. (7.6N) for bending (k_c = 0.4, h_cr = h/2) on phi*_s:
// (f_ct,eff/2.9) k_c h_cr/(2(h - d)), f_ct,eff = f_ctm.
double CrackBarDiamFactor(double fck, double h, double d);
// The factor k of Eq. (7.1) for a section h deep (mm): 1.0 for h <= 300 mm to
// 0.65 for h >= 800 mm, straight between.
double CrackDepthFactor(double h);
// Minimum reinforcement for crack control, Eq. (7.1), mm2: k_c k f_ct,eff
// A_ct/sigma_s with k_c = 0.4 (bending), k of CrackDepthFactor, A_ct = b h/2
// and sigma_s = fyk.
double CrackMinSteel(double b, double h, double fck);
// An action equal to its resistance passes.
bool ResistanceHolds(double Action, double Resistance);
// A ratio equal to its limit passes.
bool SpanDepthOK(double Allowed, double Actual);
// Nominal cover required: the tabulated durability value (which already holds
// the 10 mm deviation) or the bar diameter + 10 mm, whichever is larger.
int NominalCover(int TableCover, int BarDiam);

// Number texts of the sheet.
// About three significant figures: 3 decimals below 1, 2 below 10, 1 below
// 100, else none (with thousands separators).
std::string G(double X);
// Three significant figures.
std::string GS(double X);
// Rounded to a whole number, with thousands separators.
std::string Whole(double X);
// Fixed decimals, no separators.
std::string Fixed(int Digits, double X);

}  // namespace rc
