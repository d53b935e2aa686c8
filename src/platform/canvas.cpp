#include "platform/canvas.h"

namespace platform {
namespace {

// Characters, not bytes: a UTF-8 continuation byte does not start one.
int CharCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Integer arithmetic, so that the model's halves do not hang on how 1.15 is stored.
int RecordingCanvas::LineHeight() const {
  const long long h = static_cast<long long>(Font.Size) * ppi_ * 115;
  return static_cast<int>((h + 3600) / 7200);
}

void RecordingCanvas::Record(const char* op, std::vector<int> args, const std::string& text) {
  Calls.push_back({op, std::move(args), text, Pen, Brush, Font});
}

void RecordingCanvas::MoveTo(int X, int Y) {
  Record("MoveTo", {X, Y});
  penPos_ = {X, Y};
}

void RecordingCanvas::LineTo(int X, int Y) {
  Record("LineTo", {X, Y});
  penPos_ = {X, Y};
}

void RecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2) { Record("Rectangle", {X1, Y1, X2, Y2}); }

void RecordingCanvas::Polygon(const std::vector<TPoint>& Points) {
  std::vector<int> args;
  args.reserve(Points.size() * 2);
  for (const auto& p : Points) {
    args.push_back(p.X);
    args.push_back(p.Y);
  }
  Record("Polygon", std::move(args));
}

void RecordingCanvas::TextOut(int X, int Y, const std::string& Text) { Record("TextOut", {X, Y}, Text); }

int RecordingCanvas::TextMetricHeight() {
  Record("TextMetricHeight", {});
  return LineHeight();
}

TSize RecordingCanvas::TextExtent(const std::string& Text) {
  Record("TextExtent", {}, Text);
  // Half an em per character: n x points x ppi / 144, halves up.
  const long long w = static_cast<long long>(CharCount(Text)) * Font.Size * ppi_;
  return {static_cast<int>((w + 72) / 144), LineHeight()};
}

std::vector<RecordingCanvas::Call> RecordingCanvas::Drawn() const {
  std::vector<Call> out;
  for (const auto& c : Calls)
    if (c.Op != "TextExtent" && c.Op != "TextMetricHeight") out.push_back(c);
  return out;
}

}  // namespace platform
