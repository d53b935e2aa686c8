#pragma once
// The three kinds of simple connection.

#include "connections/connection.h"
#include "sections/fillet_welds.h"

// Flexible end plate welded to the beam web, bolted to the support in pairs.
class TJxEndPlateConn : public TConnKind<TJxEndPlateConn> {
public:
  TJxEndPlateConn(TItemTypes Wht, int xId, int wn, TWinOps wco);
  void AddSummaryLines(platform::TStringList& ts) override;
  void AddConnDetailsLine() override;
  std::string CheckName(int n) override;
  void CheckAll() override;
  void CheckDetailingOK() override;
  std::string HintLine() override;
  void AddBoltDistances(std::vector<TBoltDistance>& List) override;
  // Full-strength weld throat as a share of the web thickness, by the beam's
  // grade, with the UK NA's ultimate strengths, worked with the weaker of the
  // web and the S275 plate.
  float WeldFactor() const;
  // The same with the web's own fu and beta_w.
  float OwnWeldFactor() const;
  // The plate's fu/beta_w is below the web's.
  bool PlateWeaker() const;
  int BeamEndGap() const override { return Data.PlateThk; }
  std::string BeamEndGapName() const override { return "end plate thickness"; }
  // (d/2.8) sqrt(fub/fy,p): the plate thickness that keeps the joint ductile.
  float LimitingThickness() const;
  // The same for the column flange, with the flange's own yield strength.
  float FlangeLimitingThickness() const;
  int ColumnFlangeFy() const;
};

// Two equal-leg angles, one each side of the beam web.
class TJxWebCleatConn : public TConnKind<TJxWebCleatConn> {
public:
  TJxWebCleatConn(TItemTypes Wht, int xId, int wn, TWinOps wco);
  void AddSummaryLines(platform::TStringList& ts) override;
  void AddConnDetailsLine() override;
  std::string CheckName(int n) override;
  void CheckAll() override;
  void CheckDetailingOK() override;
  std::string HintLine() override;
  void AddBoltDistances(std::vector<TBoltDistance>& List) override;
  std::string AngleName() const;
  // Root radius r1 of an equal-leg angle of the leg (mm).
  static double AngleRootRadius(int Leg);
  float CleatBoltGauge() const;
  float SupportBoltGauge() const override { return CleatBoltGauge(); }
};

// A plate welded to the support, bolted to the beam web with one bolt line.
class TJxFinPlateConn : public TConnKind<TJxFinPlateConn> {
public:
  TJxFinPlateConn(TItemTypes Wht, int xId, int wn, TWinOps wco);
  void AddSummaryLines(platform::TStringList& ts) override;
  void AddConnDetailsLine() override;
  std::string CheckName(int n) override;
  void CheckAll() override;
  void CheckDetailingOK() override;
  std::string HintLine() override;
  void AddBoltDistances(std::vector<TBoltDistance>& List) override;
  // The full strength pair of fillets that welds the plate to the support.
  TFullStrengthFillets PlateWelds() const;
};
