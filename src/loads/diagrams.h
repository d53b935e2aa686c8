#pragma once
// The loading diagram and the bending-moment/shear-force diagram: a small
// chart engine that scales its series, lays out grid, axes, legend and title
// and paints on any platform canvas.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loads/chart_list.h"
#include "model/item_kinds.h"
#include "model/pictures.h"
#include "platform/canvas.h"

// What the loading diagram shows of a beam: the unfactored samples and the
// unfactored dead and live reactions.
struct TLoadDiagramData {
  float Span = 0, LHCantLen = 0, RHCantLen = 0;
  bool CantOnly = false;
  bool IsBeam = true;
  std::vector<TChartPoint> Total, Dead, Live;
  std::vector<TChartPLPoint> PointLoads;
  float R1Dead = 0, R1Live = 0, R2Dead = 0, R2Live = 0;
};

// What the diagrams read of their beam item.
class TChartSource {
public:
  virtual ~TChartSource() = default;
  // False when the item or its load list cannot be found.
  virtual bool LoadDiagram(int Id, TLoadDiagramData& Data) = 0;
  virtual float ItemSpan(int Id) = 0;
  virtual float LHCantLen(int Id) = 0;
  virtual float RHCantLen(int Id) = 0;
  virtual int PLCount(int Id) = 0;
  virtual float PLPosition(int Id, int N) = 0;  // N from 1
  // Factored as ChartEquation says (gamma_G,sup dead, gamma_Q live for 6.10)
  // with every load on every part.
  virtual float ChartSFat(int Id, float X) = 0;
  virtual float ChartBMat(int Id, float X) = 0;
  // The combination of the moments (Moment) or the shears drawn: the one the
  // item's sheet works with.
  virtual TEquation ChartEquation(int /*Id*/, bool /*Moment*/) { return eq610; }
  virtual bool PrintWithDiagram(int Id, bool LoadDiagram) = 0;
  virtual void SetPrintWithDiagram(int Id, bool LoadDiagram, bool Print) = 0;
};

// Asks the main window; the loading-diagram samples come from the provider
// the beam item installs (LoadDiagramProvider).
class TMainFormChartSource : public TChartSource {
public:
  bool LoadDiagram(int Id, TLoadDiagramData& Data) override;
  float ItemSpan(int Id) override;
  float LHCantLen(int Id) override;
  float RHCantLen(int Id) override;
  int PLCount(int Id) override;
  float PLPosition(int Id, int N) override;
  float ChartSFat(int Id, float X) override;
  float ChartBMat(int Id, float X) override;
  TEquation ChartEquation(int Id, bool Moment) override;
  bool PrintWithDiagram(int Id, bool LoadDiagram) override;
  void SetPrintWithDiagram(int Id, bool LoadDiagram, bool Print) override;
};

// Filled by the beam item subsystem; empty means no item answers.
extern std::function<bool(int Id, TLoadDiagramData& Data)> LoadDiagramProvider;
// The same for the combination of the B.M. and S.F. diagram; empty: 6.10.
extern std::function<TEquation(int Id, bool Moment)> ChartEquationProvider;
// The combination a load list's diagram draws, the one its sheet's largest
// moment (Moment) or shear comes from: 6.10, or 6.10a or 6.10b. The list's
// ChartBMat and ChartSFat answer under it.
class TCustomBeamLoadList;
TEquation ChartEquationOf(TCustomBeamLoadList& L, bool Moment);
// The source new diagrams use; a TMainFormChartSource unless a test sets another.
TChartSource& ChartSource();
// nullptr returns to the main-window source.
void SetChartSource(TChartSource* Source);

// 1, 2, 5, 10, 20, 50, ... from 0.
int NiceStep(int S);
// The length axis has at most this many steps (grid lines and labels each
// side), however long the member: its step grows instead.
inline constexpr int MaxChartXSteps = 100;
// Nearest integer, an exact half to the even neighbour; NaN gives 0 and
// magnitudes are held to 1e9.
int RoundHalfEven(double X);

class TBaseChart {
public:
  virtual ~TBaseChart() = default;

  std::array<TChartList, 3> DataList;
  TChartList PLList;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int V);
  void SetHeight(int V);
  int Base() { return GetBase(); }
  bool PrintWithLoads() { return GetPrintWithLoads(); }
  void SetPrintWithLoads(bool Prt) { DoSetPrintWithLoads(Prt); }

  void SetId(int Id);
  int Id() const { return FId; }
  void SetCanvas(platform::TCanvas* Canvas) { Cnv = Canvas; }
  platform::TCanvas* Canvas() const { return Cnv; }
  void Scale();
  void Draw();
  void LegendLayout();

  virtual void RecalcPointXY() = 0;
  virtual void FillSeries() = 0;
  virtual std::string GetTitle() = 0;

  // Layout values, read by windows and tests.
  int XStep = 1, YStep = 1;
  int MaxY = 0, MinY = 0;
  int OrigX = 0, OrigY = 0, StartX = 0, EndX = 0, R1X = 0, R2X = 0, Peak = 0;
  float PixX = 0, PixY = 0;
  platform::TPoint LegendTL, LegendBR, CaptionTL;
  int CaptionCount = 0, MaxCaptionWidth = 0;
  int TextHtLegend = 0, TextHtTitle = 0, TXW = 0, ArrOffset = 0, TextVOff = 0;
  int LeftMarg = 4, RightMarg = 3, TopMarg = 2, BottomMarg = 3;
  float Span = 0, CantR1Span = 0, CantR2Span = 0, TSpan = 0;
  bool CantOnly = false;
  bool DeadLive = false;
  platform::TColor Background = platform::clWhite;
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;

protected:
  TBaseChart(const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source);
  // The rest of the creation, once the subclass can answer its virtuals.
  void Start(int xId);

  virtual int GetBase() = 0;
  virtual void DrawSeries() = 0;
  virtual void DrawAfterAxes() {}
  virtual void DrawAfterLegend() {}
  virtual void SetColors() = 0;
  virtual bool GetPrintWithLoads() = 0;
  virtual void DoSetPrintWithLoads(bool Prt) = 0;

  enum TChartFontKind { cfLegend, cfTitle };
  void SetChartFont(TChartFontKind Kind);
  // Text at P; Align 0 to 7 as the layout table of the diagrams says.
  void TextAt(platform::TPoint P, int Align, const std::string& Text);
  platform::TPoint DrawUpArrow(platform::TPoint P);    // returns the label point
  platform::TPoint DrawDownArrow(platform::TPoint P);  // returns the label point
  void DrawGrid();
  void DrawAxes();
  void DrawLegend();
  void DrawBorder();
  void Polyline(const std::vector<platform::TPoint>& Pts);
  platform::TPoint PointXY(float Dist, float Value) const;
  std::vector<platform::TPoint> ListPoints(const TChartList& L) const;
  std::string YLabel(int V) const;

  platform::TCanvas* Cnv = nullptr;
  TChartSource* Src = nullptr;
  int FId = 0;
  int FWidth = 0, FHeight = 0;
  int fBase = 0;
};

class TLoadDiag : public TBaseChart {
public:
  TLoadDiag(int xId, const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source = nullptr);
  void RecalcPointXY() override;
  void FillSeries() override;
  std::string GetTitle() override;

  std::vector<platform::TPoint> TLPoints, DLPoints, LLPoints;
  bool Found = false;  // the item and its load list were found
  float R1Dead = 0, R1Live = 0, R2Dead = 0, R2Live = 0;
  bool IsBeam = true;

protected:
  int GetBase() override;
  void DrawSeries() override;
  void DrawAfterAxes() override;
  void DrawAfterLegend() override;
  void SetColors() override;
  bool GetPrintWithLoads() override;
  void DoSetPrintWithLoads(bool Prt) override;

private:
  void Hatch(const std::vector<platform::TPoint>& Poly, bool Backward);
};

class TBMSFDiag : public TBaseChart {
public:
  TBMSFDiag(int xId, const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source = nullptr);
  void RecalcPointXY() override;
  void FillSeries() override;
  std::string GetTitle() override;

  std::vector<platform::TPoint> BMPoints, SFPoints;
  // The combinations drawn, said in the title.
  TEquation MomentEquation = eq610, ShearEquation = eq610;

protected:
  int GetBase() override;
  void DrawSeries() override;
  void DrawAfterAxes() override;
  void DrawAfterLegend() override;
  void SetColors() override;
  bool GetPrintWithLoads() override;
  void DoSetPrintWithLoads(bool Prt) override;
};

extern const char* const BMSFDiagramTitle;
// The title of a diagram of moments under Moment and shears under Shear.
std::string BMSFDiagramTitleFor(TEquation Moment, TEquation Shear);

// The parts of a segment A-B inside a polygon (alternate filling).
std::vector<std::pair<platform::TPoint, platform::TPoint>> ClipSegmentToPolygon(
    platform::TPoint A, platform::TPoint B, const std::vector<platform::TPoint>& Poly);

// Where a diagram window opens: the stored bounds (left and top at least 0,
// width at least 300, height at least 200), moved left or up and then
// narrowed to fit the main window's work area with 30 pixels to spare
// (never below 200 wide or 120 high).
platform::TRect ChartFormBounds(int Left, int Top, int Width, int Height, int WorkWidth, int WorkHeight);

// The beam's picture requests 1 (loading diagram) and 2 (B.M. and S.F.
// diagram) for the calculation sheet: nullptr when the item has nothing to
// draw or no bitmap canvas is installed.
std::unique_ptr<TJPEG> ChartJPEG1(int ItemId, TBMPRect Size);
std::unique_ptr<TJPEG> ChartJPEG2(int ItemId, TBMPRect Size);

// The name a diagram is saved under: the project file's name with ".jpg",
// "noname.jpg" when the project has none.
std::string DiagramJPEGName(const std::string& ProjectFile);
