#pragma once
// Draws output mark-up lines on a QPainter: the output viewer, the view pane
// and the printed and PDF sheets all paint through this class.
//
// Use: set the fonts, spacing, dialect and colours; Measure() on the device
// that will be painted on (a widget, an image, a printer or a PDF writer);
// Layout() the document for an area; then BeginPaint() and DrawLine() for the
// lines to show (or PaintView() for the viewer's whole client area).
//
// All coordinates are device pixels of the measured device. The tab table
// and LongestLine belong to the painter and live from layout to paint, as
// lines rely on stops defined further up the document.
//
// Symbol runs are drawn as the Greek and mathematical characters they stand
// for, in the run's own face, so printed and PDF text stays real text.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/markup.h"
#include "model/output_fonts.h"
#include "platform/graphics.h"

class QPainter;
class QPaintDevice;
class QWidget;

namespace platform {
class TStringList;
}

// Font measures of one font set on one device.
struct TMarkupMetrics {
  int FontHeight = 0;       // H() of the normal font: its cell height
  int ExternalLeading = 0;  // of the normal font
  int AveCharWidth = 0;     // the normal font's own average character width
  int LineSpacePix = 0;     // the line step
  int BlankLinePix = 0;     // the blank step
  double CharWidPix = 0;    // the average character width the mark-up counts in
  int TopBaseline = 0;      // the first line's baseline below the top of the text area
};

// Where lines go. The viewer: Left 0, Width the client width, LeftMargin 5,
// HScroll its horizontal position. A printed page: Left the page margin,
// Width the printable width, LeftMargin 0.
struct TMarkupArea {
  int Left = 0;         // left edge of the text area (rules start here)
  int Width = 0;        // client width (wrap and rule width, centring limit)
  int LeftMargin = 5;   // text starts this far right of Left
  int RightMargin = 0;  // the pane's right margin (final paragraph runs)
  int HScroll = 0;      // horizontal scroll offset (viewer)
  int LineStart() const { return Left + LeftMargin - HScroll; }
};

// Per-line result of a layout. Baselines are measured from the top of the
// text area; Steps[i] is the distance from line i's baseline to the next.
struct TMarkupLayout {
  std::vector<int> Baselines;
  std::vector<int> Steps;
  int Bottom = 0;       // the baseline after the last line (y of the viewer's layout)
  int LongestLine = 0;  // characters
  // A paragraph was wrapped to the area's width: another width may lay the
  // lines out otherwise. Without one, the layout holds at any width.
  bool Wrapped = false;
  // The lines from this one on were placed without their ink, below a depth
  // the layout was asked to measure to: each lies at least where a full
  // layout puts it, and every line above lies exactly there. Nor were their
  // lengths measured: LongestLine is of the lines above.
  int InkFrom = -1;
  int Count() const { return static_cast<int>(Baselines.size()); }
  // Height of the text block as the viewer's vertical range counts it.
  int TextHeight(const TMarkupMetrics& M) const { return Bottom - M.BlankLinePix; }
};

// One run of text as it was drawn (for tests, the page engine's checks and
// anything else that wants to know where text went).
struct TDrawnRun {
  std::string Text;  // as drawn (Symbol runs already mapped)
  int X = 0;         // left edge of the drawn text
  int Y = 0;         // baseline
  int Width = 0;
  int PointSize = 0;
  bool Bold = false, Italic = false;
  bool Symbol = false;
  TTabAlign Align = TabLeft;
  // The ink's top and bottom (device y), when the painter's TraceInk is on:
  // what the text covers, for checks that no two runs print over each other.
  int Top = 0, Bottom = 0;
  // The share of PointSize it was drawn at: below 1 on a row shrunk to the
  // page's width.
  double Scale = 1.0;
};

// One line, bar, rule or box as it was drawn.
struct TDrawnShape {
  enum Kind { Line, Box, Rule, Root } Type = Line;
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class TMarkupPainter {
public:
  TMarkupPainter();

  // ---- Settings (call Measure again after changing fonts, spacing or dialect)
  TMarkupDialect Dialect = mdViewer;
  TOutputFontSet Fonts;          // the six output fonts (the pane: its own six)
  int LineSpacingPercent = 100;  // of the normal font's height + external leading
  int BlankLinePercent = 30;
  platform::TColor PageColour = platform::clWhite;
  int PenWidth = 1;      // lines, bars, boxes and roots
  int RulePenWidth = 1;  // the dash-dot rules
  // Screen fonts from the output font settings (cfgNormalFont ...).
  static TOutputFontSet ScreenFonts();
  // Has the desktop load the screen fonts' faces at the resolution of
  // Window, as a sheet measured on a window of that screen asks for them,
  // with the bold, italic and smaller faces its tags make of them and their
  // letters' measures and ink, and holds them while Window stands: finding
  // and setting up each face through fontconfig, and loading its glyphs, is
  // most of what a first sheet waits for.
  static void LoadScreenFonts(QWidget* Window);
  // The screen fonts and the screen spacing settings.
  void UseScreenSettings();

  // Texts keep their widths between sheets; off, every text is measured
  // afresh.
  bool KeepWidths = true;
  // Texts measured afresh since the start (tests).
  static long TextsMeasured();
  // A viewer's paint passes over text wholly outside what it can show; off,
  // every run is drawn.
  bool SkipUnseenText = true;
  // Texts handed to the painter since the start (tests).
  static long TextsDrawn();
  // A line's ink is found first from its runs' heights alone, without the
  // widths that place them; only a line whose ink may depend on where its
  // runs stand (one with a bar) is measured in full. Off, every line is
  // measured in full.
  bool InkWithoutWidths = true;
  // Layouts of a whole text made since the start (tests).
  static long LayoutsMade();

  // ---- State that lives between layout and paint
  TArrayTabs Tabs{};
  int LongestLine = 0;

  // Reads the font measures on the device. Returns false (and keeps going
  // with what it could read) when the device has no usable font data.
  bool Measure(QPaintDevice* Device);
  const TMarkupMetrics& Metrics() const { return metrics_; }
  QPaintDevice* Device() const { return device_; }

  // Baselines and steps of every line; applies every definition line to Tabs
  // on the way and sets LongestLine. Without Lengths the lines' lengths are
  // not measured again (they do not depend on the area): LongestLine stays
  // as the last layout of the same lines found it.
  // A line whose baseline lies below InkDepth is placed without measuring
  // its ink (TMarkupLayout::InkFrom).
  TMarkupLayout Layout(const std::vector<std::string>& Lines, const TMarkupArea& Area, bool Lengths = true,
                       int InkDepth = std::numeric_limits<int>::max());
  TMarkupLayout Layout(const platform::TStringList& Lines, const TMarkupArea& Area, bool Lengths = true,
                       int InkDepth = std::numeric_limits<int>::max());
  // The step of one line to the next; applies a definition line to Tabs.
  int LineStep(const std::string& Line, const TMarkupArea& Area);

  // Clears the paint marks (over-line, under-line, box, root bar); pen width
  // PenWidth in black, clear brush. Call before the first line of a paint.
  void BeginPaint();
  // Draws one line with its baseline at Baseline (device y). Definition lines
  // are applied to Tabs and not drawn.
  void DrawLine(QPainter& P, const std::string& Line, int Baseline, const TMarkupArea& Area);
  // Applies a line that is skipped above a scrolled view ("!" and "#" lines).
  void SkipLine(const std::string& Line);
  // The viewer's paint: fills Area.Width x ClientHeight (from Area.Left, 0)
  // with the page colour, skips the lines above VPos - line step (applying
  // their definitions) and draws until a baseline passes ClientHeight + line
  // step. The pane paints every line (VPos 0, its whole height).
  void PaintView(QPainter& P, const std::vector<std::string>& Lines, const TMarkupLayout& L,
                 const TMarkupArea& Area, int VPos, int ClientHeight);
  void PaintView(QPainter& P, const platform::TStringList& Lines, const TMarkupLayout& L,
                 const TMarkupArea& Area, int VPos, int ClientHeight);

  // How far a line's ink reaches above and below its baseline (its raised
  // and lowered runs, bars, rules and boxes included), laid out in Area; Drawn
  // is false for a line that draws nothing.
  struct TLineInk {
    int Above = 0, Below = 0;
    bool Drawn = false;
  };
  TLineInk LineInk(const std::string& Line, const TMarkupArea& Area);
  // The room kept clear between the ink of two lines, and between a bar and
  // the text under or over it.
  int InkGap() const;

  // Width of a text in one of the six fonts on the measured device.
  int TextWidth(const std::string& S, int FontIndex = ofNormal) const;
  // The Qt font for a font record (in points: the painter's device gives
  // its pixel size).
  QFont QtFont(const platform::TFont& F) const;

  // Failures while painting or laying out (a 22nd stop on one line, a "!"
  // line of more than 21 values): Title, Text and the error's own message.
  // Each distinct failure is reported once until the next Layout. Unset: the
  // common error box.
  std::function<void(const std::string& Title, const std::string& Text, const std::string& Message)> OnError;

  // When set, every drawn run and shape is recorded here.
  std::vector<TDrawnRun>* RunTrace = nullptr;
  std::vector<TDrawnShape>* ShapeTrace = nullptr;
  // Traced runs carry their ink's extent (it costs a shaping of every run).
  bool TraceInk = false;

private:
  struct LineState;
  // A text's ink above (Top, negative) and below (Bottom) its baseline.
  struct TInk {
    int Top = 0, Bottom = 0;
  };
  // What a run of the line would cover, gathered instead of drawn.
  struct TMeasured {
    bool Drawn = false;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    void Take(int L, int R, int T, int B) {
      if (!Drawn) {
        Left = L, Right = R, Top = T, Bottom = B;
        Drawn = true;
        return;
      }
      Left = std::min(Left, L), Right = std::max(Right, R);
      Top = std::min(Top, T), Bottom = std::max(Bottom, B);
    }
  };
  struct FontState {
    platform::TFont Font;
    bool Symbol = false;
  };
  void ApplyTag(QPainter& P, LineState& St, const std::string& Tag);
  void DrawTokens(QPainter& P, LineState& St, const std::vector<TMarkupToken>& Tokens, std::size_t From,
                  std::size_t To);
  // After a stop: moves the runs up to the next stop clear of what the line
  // has drawn, as one group.
  void PlaceGroup(QPainter& P, LineState& St, const std::vector<TMarkupToken>& Tokens, std::size_t From,
                  std::size_t To);
  // Runs the tokens on a copy of St, drawing nothing, and gathers what they cover.
  TMeasured MeasureTokens(QPainter& P, const LineState& St, const std::vector<TMarkupToken>& Tokens,
                          std::size_t From, std::size_t To);
  TInk Ink(const platform::TFont& F, const std::string& S) const;
  // The ink of a text of printable ASCII put together from its letters' own,
  // where the face's letters are drawn alike wherever they stand; false
  // where the text must be shaped whole.
  struct TFaceInk;
  bool InkOfLetters(const platform::TFont& F, const std::string& S, TInk& Out) const;
  TFaceInk& FaceInk(const platform::TFont& F) const;
  TLineInk MeasureLineInk(const std::string& Line, const TMarkupArea& Area);
  // The ink of a prepared line's runs, set out from the start of Area.
  TLineInk MeasureRuns(const TPreparedLine& Prepared, const TMarkupArea& Area);
  // The width of a text as a run advances by it: nothing while only heights
  // are measured.
  int Advance(const platform::TFont& F, const std::string& S) const;
  // Where a bar over, or under, the runs drawn since its mark goes.
  int OverBarY() const;
  int UnderBarY() const;
  void DrawRun(QPainter& P, LineState& St, const std::string& Run, bool Final);
  void DrawText(QPainter& P, LineState& St, int X, int Y, const std::string& Text, int Width, const QFont& F,
                const platform::TFont& TF);
  void DrawSegment(QPainter& P, int X1, int Y1, int X2, int Y2, TDrawnShape::Kind Kind);
  void MeasureOffsets(LineState& St) const;
  struct CachedFont;
  // The same, with the cached font of the font in force.
  void MeasureOffsets(LineState& St, const CachedFont& Font) const;
  void SelectFont(QPainter& P, LineState& St, int FontIndex);
  void Report(const std::string& Title, const std::string& Text, const std::string& Message);
  const QFontMetrics& MetricsFor(const platform::TFont& F) const;
  // Text wrapped to Width in font F on the measured device (WrapRows), kept
  // for the next sheet that asks.
  const std::vector<std::string>& WrappedRows(const platform::TFont& F, const std::string& Text,
                                              int Width) const;
  int H(const platform::TFont& F) const;
  int W(const platform::TFont& F, const std::string& S) const;
  std::string Shown(const FontState& Fs, const std::string& S) const;
  int StepFor(const std::string& Line, const TMarkupArea& Area);
  int ParagraphRows(const std::string& Line, const TMarkupArea& Area);

  QPaintDevice* device_ = nullptr;
  // What the paint under way can show (painter coordinates); empty: everything.
  QRect shown_;
  int devType_ = 0, dpiX_ = 0, dpiY_ = 0;  // of the measured device
  TMarkupMetrics metrics_;
  // Paint marks: they run on from line to line within one paint.
  int overX_ = 0, overY_ = 0, underX_ = 0, underY_ = 0;
  bool overPending_ = false;
  // The ink of the runs drawn since the over-line and under-line marks, so
  // that a bar clears raised and lowered text under it.
  bool overMarked_ = false, underMarked_ = false, overInked_ = false;
  int overInkTop_ = 0, underInkBottom_ = 0;
  // Set while a line is measured rather than drawn.
  TMeasured* measure_ = nullptr;
  // Set while a line's ink is found without its runs' widths: runs advance
  // by nothing, and a bar (whose length the widths give, and which draws
  // nothing when it has none) is noted rather than measured.
  bool heightsOnly_ = false;
  bool barMet_ = false;
  std::unordered_map<std::string, TLineInk> inkCache_;
  int rootX_ = 0, rootY_ = 0;
  QColor penColour_;
  int penWidth_ = 1;
  std::vector<std::string> reported_;
  bool wrapped_ = false;  // the layout under way has wrapped a paragraph
  struct CachedFont {
    QFont Font;
    QFontMetrics Metrics;
    // How far its tall letters' ink reaches above the baseline, which a bar
    // over a run in the font clears: asked at every run, found once.
    mutable int Tall = 0;
    mutable bool TallKnown = false;
    // The font and device part of its texts' keys, and its tables of the
    // kept widths and of its letters' ink, found once while their tables
    // stand (their generations).
    mutable std::string Key{};
    mutable std::unordered_map<std::string, int>* Widths = nullptr;
    mutable long WidthsGeneration = -1;
    mutable TFaceInk* Face = nullptr;
    mutable long FaceGeneration = -1;
  };
  const CachedFont& Cached(const platform::TFont& F) const;
  const std::string& KeyOf(const CachedFont& C, const platform::TFont& F) const;
  static QRect ShownPart(const QPainter& P);
  // Sets what a paint can show for the paint's length.
  struct TShownScope {
    TShownScope(QRect& Shown, const QRect& R) : shown(Shown) { shown = R; }
    ~TShownScope() { shown = QRect(); }
    TShownScope(const TShownScope&) = delete;
    TShownScope& operator=(const TShownScope&) = delete;
    QRect& shown;
  };
  mutable std::map<std::string, CachedFont> fmCache_;
  // The fonts last asked for, found without a key made: a sheet runs in a
  // handful of fonts and asks for one at every run. Emptied with the cache,
  // and never copied, as it points into this painter's own cache.
  struct TRecentFonts {
    static constexpr std::size_t Size = 6;
    std::array<std::pair<platform::TFont, const CachedFont*>, Size> Held;
    std::size_t Count = 0, Next = 0;
    TRecentFonts() = default;
    TRecentFonts(const TRecentFonts&) {}
    TRecentFonts& operator=(const TRecentFonts&) {
      Count = Next = 0;
      return *this;
    }
  };
  mutable TRecentFonts recent_;
  // The kept widths of the font last measured in, on the measured device.
  mutable std::unordered_map<std::string, int>* widthTable_ = nullptr;
  mutable long widthGeneration_ = 0;
  mutable platform::TFont widthFont_;
  // The face whose letters' ink was asked for last, until the font, the
  // device or the faces' tables change.
  mutable TFaceInk* inkFace_ = nullptr;
  mutable long inkGeneration_ = 0;
  mutable platform::TFont inkFont_;
};
