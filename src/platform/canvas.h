#pragma once
// The surface that diagrams and drawings paint on. Drawing code sets Pen,
// Brush and Font and then calls the operations, which use the values current
// at the call. The Qt side paints on screens, printers and PDF pages; tests use
// RecordingCanvas, which keeps every call and measures text with a fixed model.

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

class TCanvas {
public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  virtual void MoveTo(int X, int Y) = 0;
  // A line from the pen position to (X, Y), which becomes the pen position.
  virtual void LineTo(int X, int Y) = 0;
  // Outlined with the pen and filled with the brush; Right and Bottom are exclusive.
  virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
  virtual void Polygon(const std::vector<TPoint>& Points) = 0;
  // Text with its top-left corner at (X, Y), in Font.
  virtual void TextOut(int X, int Y, const std::string& Text) = 0;

  // Size of the text in Font, in pixels.
  virtual TSize TextExtent(const std::string& Text) = 0;
  int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
  int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
  // Line height of Font (ascent + descent + internal leading), in pixels.
  virtual int TextMetricHeight() = 0;
  // Resolution of the device: about 96 on screens, 300 to 1200 on printers.
  virtual int PixelsPerInch() const = 0;

  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
};

// Keeps every call with the pen, brush and font in force at that moment.
class RecordingCanvas : public TCanvas {
public:
  struct Call {
    std::string Op;         // "MoveTo", "LineTo", "Rectangle", "Polygon", "TextOut",
                            // "TextExtent", "TextMetricHeight"
    std::vector<int> Args;  // coordinates in call order (point lists flattened)
    std::string Text;       // TextOut and TextExtent
    TPen Pen;
    TBrush Brush;
    TFont Font;
  };

  explicit RecordingCanvas(int pixelsPerInch = 96) : ppi_(pixelsPerInch) {}

  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;
  using TCanvas::Rectangle;
  void Rectangle(int X1, int Y1, int X2, int Y2) override;
  void Polygon(const std::vector<TPoint>& Points) override;
  void TextOut(int X, int Y, const std::string& Text) override;
  // Height: TextMetricHeight; width: half an em per character, halves up.
  TSize TextExtent(const std::string& Text) override;
  // Points x pixels per inch / 72 x 1.15, rounded with halves up.
  int TextMetricHeight() override;
  int PixelsPerInch() const override { return ppi_; }

  TPoint PenPos() const { return penPos_; }
  // The drawing calls only (measurements left out).
  std::vector<Call> Drawn() const;

  std::vector<Call> Calls;

private:
  int LineHeight() const;
  void Record(const char* op, std::vector<int> args, const std::string& text = {});
  int ppi_;
  TPoint penPos_;
};

}  // namespace platform
