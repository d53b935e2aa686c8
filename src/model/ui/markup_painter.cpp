#include "model/ui/markup_painter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "core/message_boxes.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "platform/string_list.h"
#include "platform/system.h"

using platform::MulDiv;

namespace {

int RoundEven(double X) { return static_cast<int>(std::nearbyint(X)); }

QColor ToQColor(platform::TColor C) {
  const platform::TColor rgb = platform::ColorToRGB(C);
  return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

std::string FontKey(const platform::TFont& F) {
  return F.Name + '|' + std::to_string(F.Size) + (F.Bold ? "b" : "") + (F.Italic ? "i" : "") +
         (F.Underline ? "u" : "");
}

// Decodes the single code point of a tag character.
char32_t TagCode(const std::string& T) {
  const auto b0 = static_cast<unsigned char>(T[0]);
  if (b0 < 0x80) return b0;
  if (T.size() == 2) return (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(T[1]) & 0x3F);
  if (T.size() == 3)
    return (char32_t(b0 & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(T[1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(T[2]) & 0x3F);
  return 0;
}

// Sheets of one kind repeat most of their texts: each text is measured once
// per font and device resolution, whichever sheet asks. The texts of one font
// on one kind of device share a table, so that a text is looked up as it is;
// the tables are dropped whole when they hold kWidthsLimit texts between them.
constexpr std::size_t kWidthsLimit = 4000;

struct TWidthTables {
  std::unordered_map<std::string, std::unordered_map<std::string, int>> ByFont;
  std::size_t Texts = 0;
  long Generation = 0;  // moves on when the tables are dropped
};

TWidthTables& Widths() {
  static TWidthTables tables;
  return tables;
}

long textsMeasured = 0;
long textsDrawn = 0;
long layoutsMade = 0;

}  // namespace

struct TMarkupPainter::LineState {
  const TMarkupArea* Area = nullptr;
  int LineStart = 0;
  int X = 0, Y = 0;
  int Indent = 0;
  bool Paragraph = false;
  FontState Fs;
  int OverOff = 0, UnderOff = 0;
  int Counter = 0;
  bool SubOpen = false, SupOpen = false;
  int SaveSize = 0, SaveVpos = 0;
  TTabAlign Align = TabLeft;
  bool Rtl = false, Centring = false;
  // The right end of what the line has drawn so far; none yet when Drawn is false.
  bool Drawn = false;
  int DrawnRight = 0;
};

TMarkupPainter::TMarkupPainter() {
  for (auto& f : Fonts) {
    f.Name = "DejaVu Sans";
    f.Size = 10;
    f.Color = platform::clBlack;
  }
}

TOutputFontSet TMarkupPainter::ScreenFonts() {
  TOutputFontSet set;
  for (int i = 0; i < OutputFontCount; ++i)
    ApplyFontSetting(OutputFontSettings[static_cast<std::size_t>(i)], &set[static_cast<std::size_t>(i)]);
  return set;
}

void TMarkupPainter::LoadScreenFonts(QPaintDevice* Device) {
  const TMarkupPainter painter;
  // A letter's width as well: the face a sheet's text is set in is found for
  // its script apart from the one its measures come from.
  for (const platform::TFont& f : ScreenFonts())
    QFontMetrics(painter.QtFont(f), Device).horizontalAdvance(QStringLiteral("A"));
}

void TMarkupPainter::UseScreenSettings() {
  Fonts = ScreenFonts();
  LineSpacingPercent = GetSettingInt(cfgLineSpacingPercent);
  BlankLinePercent = GetSettingInt(cfgBlankLinePercent);
}

QFont TMarkupPainter::QtFont(const platform::TFont& F) const {
  QFont f(Q(F.Name));
  f.setPointSize(std::max(1, F.Size));
  f.setBold(F.Bold);
  f.setItalic(F.Italic);
  f.setUnderline(F.Underline);
  return f;
}

const TMarkupPainter::CachedFont& TMarkupPainter::Cached(const platform::TFont& F) const {
  for (std::size_t i = 0; i < recent_.Count; ++i)
    if (recent_.Held[i].first == F) return *recent_.Held[i].second;
  const std::string key = FontKey(F);
  auto it = fmCache_.find(key);
  if (it == fmCache_.end()) {
    const QFont f = QtFont(F);
    it = fmCache_.emplace(key, CachedFont{f, device_ ? QFontMetrics(f, device_) : QFontMetrics(f)}).first;
  }
  recent_.Held[recent_.Next] = {F, &it->second};
  recent_.Next = (recent_.Next + 1) % TRecentFonts::Size;
  recent_.Count = std::min(recent_.Count + 1, TRecentFonts::Size);
  return it->second;
}

const QFontMetrics& TMarkupPainter::MetricsFor(const platform::TFont& F) const { return Cached(F).Metrics; }

const std::vector<std::string>& TMarkupPainter::WrappedRows(const platform::TFont& F, const std::string& Text,
                                                            int Width) const {
  // Sheets of one kind hold the same notes, and a sheet is laid out before it
  // is painted: a paragraph is wrapped once for a font on a kind of device at
  // a width, whichever sheet asks.
  static std::unordered_map<std::string, std::vector<std::string>> wrapped;
  std::string key = FontKey(F);
  for (int v : {device_ ? device_->devType() : 0, device_ ? device_->logicalDpiX() : 0,
                device_ ? device_->logicalDpiY() : 0, Width}) {
    key += '\x1F';
    key += std::to_string(v);
  }
  key += '\x1F';
  key += Text;
  auto it = wrapped.find(key);
  if (it != wrapped.end()) return it->second;
  if (wrapped.size() >= 1000) wrapped.clear();
  const QFontMetrics& fm = MetricsFor(F);
  const TMeasureText measure = [&fm](const std::string& s) { return fm.horizontalAdvance(Q(s)); };
  return wrapped.emplace(std::move(key), WrapRows(Text, Width, measure)).first->second;
}

// The text height is the font's cell height, as the text extent gives it; it
// does not depend on the letters.
int TMarkupPainter::H(const platform::TFont& F) const { return MetricsFor(F).height(); }

namespace {
std::string TextKey(const platform::TFont& F, int DevType, int DpiX, int DpiY, const std::string& S) {
  std::string key = FontKey(F);
  key += '\x1F';
  key += std::to_string(DevType);
  key += '\x1F';
  key += std::to_string(DpiX);
  key += '\x1F';
  key += std::to_string(DpiY);
  key += '\x1F';
  key += S;
  return key;
}
}  // namespace

int TMarkupPainter::W(const platform::TFont& F, const std::string& S) const {
  if (!KeepWidths) return MetricsFor(F).horizontalAdvance(Q(S));
  TWidthTables& tables = Widths();
  // Runs come mostly in the font of the run before: its table is kept at hand
  // until the font, the device (Measure) or the tables change.
  if (!widthTable_ || widthGeneration_ != tables.Generation || !(widthFont_ == F)) {
    widthTable_ = &tables.ByFont[TextKey(F, devType_, dpiX_, dpiY_, {})];
    widthGeneration_ = tables.Generation;
    widthFont_ = F;
  }
  auto it = widthTable_->find(S);
  if (it != widthTable_->end()) return it->second;
  const int w = MetricsFor(F).horizontalAdvance(Q(S));
  ++textsMeasured;
  if (tables.Texts >= kWidthsLimit) {
    tables.ByFont.clear();
    tables.Texts = 0;
    ++tables.Generation;
    widthTable_ = &tables.ByFont[TextKey(F, devType_, dpiX_, dpiY_, {})];
    widthGeneration_ = tables.Generation;
  }
  widthTable_->emplace(S, w);
  ++tables.Texts;
  return w;
}

int TMarkupPainter::TextWidth(const std::string& S, int FontIndex) const {
  return W(Fonts[static_cast<std::size_t>(std::clamp(FontIndex, 0, OutputFontCount - 1))], S);
}

std::string TMarkupPainter::Shown(const FontState& Fs, const std::string& S) const {
  return Fs.Symbol ? SymbolToUnicode(S) : S;
}

bool TMarkupPainter::Measure(QPaintDevice* Device) {
  device_ = Device;
  // A printer may measure apart from a screen of its resolution.
  devType_ = Device ? Device->devType() : 0;
  dpiX_ = Device ? Device->logicalDpiX() : 0;
  dpiY_ = Device ? Device->logicalDpiY() : 0;
  widthTable_ = nullptr;
  fmCache_.clear();
  recent_ = TRecentFonts{};
  metrics_ = TMarkupMetrics{};
  const platform::TFont& normal = Fonts[ofNormal];
  const QFontMetrics& fm = MetricsFor(normal);
  const int h = fm.height();
  const int lead = std::max(0, fm.leading());
  metrics_.FontHeight = h;
  metrics_.ExternalLeading = lead;
  metrics_.AveCharWidth = fm.averageCharWidth();
  if (Dialect == mdViewer) {
    metrics_.LineSpacePix = MulDiv(h + lead, LineSpacingPercent, 100);
    metrics_.BlankLinePix = MulDiv(h + lead, BlankLinePercent, 100);
    metrics_.CharWidPix = W(normal, "1234567890eettaaooiinshrl") / 25.0;
    metrics_.TopBaseline = h + 2;
  } else {
    metrics_.LineSpacePix = (h + lead) * LineSpacingPercent / 100;
    metrics_.BlankLinePix = (h + lead) * BlankLinePercent / 100;
    metrics_.CharWidPix = std::max(W(normal, "0"), fm.averageCharWidth());
    metrics_.TopBaseline = h;
  }
  return Device != nullptr && h > 0;
}

void TMarkupPainter::Report(const std::string& Title, const std::string& Text, const std::string& Message) {
  const std::string key = Title + '\n' + Text + '\n' + Message;
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  if (OnError)
    OnError(Title, Text, Message);
  else
    ShowErrorBox(Title, Text, "", platform::Buttons(platform::mbOK), 0, Message);
}

// ------------------------------------------------------------------ layout

int TMarkupPainter::ParagraphRows(const std::string& Line, const TMarkupArea& Area) {
  wrapped_ = true;
  const std::string plain = Dialect == mdViewer ? MarkupToPlainText(Line) : PaneMarkupToPlainText(Line);
  if (plain.empty()) return 0;
  int width = Area.Width;
  if (Dialect == mdViewer) {
    int indent = 0;
    if (Line.find(tagIndent1) != std::string::npos)
      indent = std::abs(Tabs[0].TabX);
    else if (Line.find(tagIndent2) != std::string::npos)
      indent = std::abs(Tabs[1].TabX);
    width = Area.Width - Area.LeftMargin - indent;
  }
  const platform::TFont& f = Fonts[static_cast<std::size_t>(ParagraphFontIndex(Line))];
  int rows = 0;
  for (const std::string& piece : ParagraphPieces(plain))
    rows += static_cast<int>(WrappedRows(f, piece, width).size());
  // A text of blanks still takes its row.
  return std::max(rows, 1);
}

int TMarkupPainter::StepFor(const std::string& Line, const TMarkupArea& Area) {
  const TMarkupMetrics& m = metrics_;
  if (Dialect == mdPane) {
    switch (PaneLineStepKind(Line)) {
      case skBlank:
        return m.BlankLinePix;
      case skNone:
        PaneApplyTabStopLine(Line, RoundEven(m.CharWidPix), Tabs);
        return 0;
      case skParagraph: {
        const int rows = ParagraphRows(Line, Area);
        return rows == 0 ? m.BlankLinePix : rows * m.LineSpacePix;
      }
      default:
        return m.LineSpacePix;
    }
  }
  switch (MarkupLineStepKind(Line)) {
    case skBlank:
      return m.BlankLinePix;
    case skHalf:
      return m.LineSpacePix / 2;
    case skNone:
      if (Line[0] == lpTabStops)
        ApplyTabStopLine(Line, m.CharWidPix, Tabs);
      else if (Line[0] == lpTabReset)
        ResetTabPositions(Tabs);
      return 0;
    case skParagraph: {
      const int rows = ParagraphRows(Line, Area);
      return rows == 0 ? m.BlankLinePix : rows * m.LineSpacePix;
    }
    default:
      return m.LineSpacePix;
  }
}

int TMarkupPainter::LineStep(const std::string& Line, const TMarkupArea& Area) {
  try {
    return StepFor(Line, Area);
  } catch (const std::exception& e) {
    Report("Error", std::string("Error calculating scroll bar range: ") + e.what(), "");
    return 0;
  }
}

namespace {
template <typename Get>
TMarkupLayout LayoutLines(TMarkupPainter& P, int N, Get&& Line, const TMarkupArea& Area, bool Lengths,
                          const std::function<int(const std::string&, const TMarkupArea&)>& Step) {
  TMarkupLayout L;
  L.Baselines.resize(static_cast<std::size_t>(N));
  L.Steps.resize(static_cast<std::size_t>(N));
  int y = P.Metrics().TopBaseline;
  int longest = 0;
  for (int i = 0; i < N; ++i) {
    const std::string& s = Line(i);
    L.Baselines[static_cast<std::size_t>(i)] = y;
    const int step = Step(s, Area);
    L.Steps[static_cast<std::size_t>(i)] = step;
    y += step;
    if (Lengths)
      longest = std::max(longest, P.Dialect == mdViewer ? MarkupLineLength(s) : PaneMarkupLineLength(s));
  }
  L.Bottom = y;
  L.LongestLine = longest;
  return L;
}
}  // namespace

TMarkupLayout TMarkupPainter::Layout(const std::vector<std::string>& Lines, const TMarkupArea& Area,
                                     bool Lengths) {
  reported_.clear();
  wrapped_ = false;
  ++layoutsMade;
  TMarkupLayout L = LayoutLines(
      *this, static_cast<int>(Lines.size()),
      [&](int i) -> const std::string& { return Lines[static_cast<std::size_t>(i)]; }, Area, Lengths,
      [this](const std::string& s, const TMarkupArea& a) { return LineStep(s, a); });
  if (Lengths)
    LongestLine = L.LongestLine;
  else
    L.LongestLine = LongestLine;
  L.Wrapped = wrapped_;
  return L;
}

TMarkupLayout TMarkupPainter::Layout(const platform::TStringList& Lines, const TMarkupArea& Area,
                                     bool Lengths) {
  reported_.clear();
  wrapped_ = false;
  ++layoutsMade;
  TMarkupLayout L = LayoutLines(
      *this, Lines.Count(), [&](int i) -> const std::string& { return Lines[i]; }, Area, Lengths,
      [this](const std::string& s, const TMarkupArea& a) { return LineStep(s, a); });
  if (Lengths)
    LongestLine = L.LongestLine;
  else
    L.LongestLine = LongestLine;
  L.Wrapped = wrapped_;
  return L;
}

// ------------------------------------------------------------------- paint

void TMarkupPainter::BeginPaint() {
  overX_ = overY_ = underX_ = underY_ = 0;
  overPending_ = false;
  rootX_ = rootY_ = 0;
  penColour_ = QColor(Qt::black);
  penWidth_ = PenWidth;
}

void TMarkupPainter::SkipLine(const std::string& Line) {
  if (Line.empty()) return;
  if (Dialect == mdPane) {
    if (Line[0] == lpTabStops) PaneApplyTabStopLine(Line, RoundEven(metrics_.CharWidPix), Tabs);
    return;
  }
  try {
    if (Line[0] == lpTabStops)
      ApplyTabStopLine(Line, metrics_.CharWidPix, Tabs);
    else if (Line[0] == lpTabReset)
      ResetTabPositions(Tabs);
  } catch (const std::exception&) {
    // Already reported by the layout; the first 21 stops stand.
  }
}

void TMarkupPainter::MeasureOffsets(LineState& St) const {
  const int h = H(St.Fs.Font);
  St.OverOff = MulDiv(h, 85, 100);
  St.UnderOff = h / 5;
}

void TMarkupPainter::DrawSegment(QPainter& P, int X1, int Y1, int X2, int Y2, TDrawnShape::Kind Kind) {
  // A line to its own start point draws nothing, as the end point of a line
  // is never drawn.
  if (X1 == X2 && Y1 == Y2) return;
  P.setPen(QPen(penColour_, penWidth_));
  P.drawLine(X1, Y1, X2, Y2);
  if (ShapeTrace) ShapeTrace->push_back({Kind, X1, Y1, X2, Y2});
}

void TMarkupPainter::DrawText(QPainter& P, LineState& St, int X, int Y, const std::string& Text, int Width,
                              const QFont& F, const platform::TFont& TF) {
  int left = X;
  if (St.Align == TabRight)
    left = X - Width;
  else if (St.Align == TabCenter)
    left = X - Width / 2;
  // Text set against a tab stop that the line has already run past (a long
  // location before "Span: ...") follows it after a blank instead of running
  // into it, and the line goes on from there.
  const int gap = std::max(1, RoundEven(metrics_.CharWidPix));
  if (St.Align != TabLeft && St.Drawn && left < St.DrawnRight + gap) {
    left = St.DrawnRight + gap;
    St.X = left - St.Indent;
    St.Align = TabLeft;
    St.Rtl = false;
  }
  St.DrawnRight = St.Drawn ? std::max(St.DrawnRight, left + Width) : left + Width;
  St.Drawn = true;
  if (RunTrace)
    RunTrace->push_back({Text, left, Y, Width, TF.Size, TF.Bold, TF.Italic, St.Fs.Symbol, St.Align});
  // Text wholly outside what the paint can show is not shaped or rendered:
  // a narrow sheet window shows the start of its lines only. A font height
  // each side covers any overhang of the glyphs.
  if (!shown_.isEmpty()) {
    const int h = H(TF);
    if (left - h > shown_.right() || left + Width + h < shown_.left() || Y - 2 * h > shown_.bottom() ||
        Y + h < shown_.top())
      return;
  }
  // Text is drawn without a background cell, so that it never wipes out a
  // box edge or a bar drawn just before it.
  P.setFont(F);
  P.setPen(ToQColor(TF.Color));
  P.drawText(QPoint(left, Y), Q(Text));
  ++textsDrawn;
}

long TMarkupPainter::TextsMeasured() { return textsMeasured; }
long TMarkupPainter::LayoutsMade() { return layoutsMade; }
long TMarkupPainter::TextsDrawn() { return textsDrawn; }

void TMarkupPainter::SelectFont(QPainter& P, LineState& St, int FontIndex) {
  if (Dialect == mdViewer && overPending_) {
    DrawSegment(P, St.X, overY_, overX_, overY_, TDrawnShape::Line);
    overPending_ = false;
  }
  St.Fs.Font = Fonts[static_cast<std::size_t>(FontIndex)];
  St.Fs.Symbol = false;
}

void TMarkupPainter::DrawRun(QPainter& P, LineState& St, const std::string& Run, bool Final) {
  if (Run.empty()) return;
  const std::string text = Shown(St.Fs, Run);
  const CachedFont& cf = Cached(St.Fs.Font);
  const QFont& qf = cf.Font;
  MeasureOffsets(St);
  if (St.Paragraph) {
    int width;
    if (Dialect == mdViewer)
      width = St.Area->Width - St.Area->LeftMargin - St.Indent;
    else
      width = Final ? St.Area->Width - St.Area->LeftMargin - St.Area->RightMargin : St.Area->Width;
    for (const std::string& row : WrappedRows(St.Fs.Font, text, width)) {
      DrawText(P, St, St.X + St.Indent, St.Y, row, W(St.Fs.Font, row), qf, St.Fs.Font);
      St.Y += metrics_.LineSpacePix;
    }
    // Text after a later tag goes on as an ordinary run.
    St.Indent = 0;
    St.Paragraph = false;
    return;
  }
  const int w = W(St.Fs.Font, text);
  if (St.Centring) {
    if (Dialect == mdViewer)
      St.X = St.LineStart + (std::min(St.Area->Width, RoundEven(LongestLine * metrics_.CharWidPix)) - w) / 2;
    else
      St.X = St.Area->Left +
             (std::min(St.Area->Width, LongestLine * static_cast<int>(metrics_.CharWidPix)) - w) / 2;
  }
  DrawText(P, St, St.X + St.Indent, St.Y, text, w, qf, St.Fs.Font);
  St.X += St.Rtl ? -w : w;
}

void TMarkupPainter::ApplyTag(QPainter& P, LineState& St, const std::string& Tag) {
  const bool viewer = Dialect == mdViewer;
  const char32_t c = TagCode(Tag);
  auto normal = [&] {
    SelectFont(P, St, ofNormal);
    St.Centring = false;
  };
  switch (c) {
    case '-':
      normal();
      return;
    case 'n':
      SelectFont(P, St, ofNote);
      return;
    case 'e':
      SelectFont(P, St, ofEmphasis);
      return;
    case 's':
      SelectFont(P, St, ofSection);
      return;
    case 'h':
      SelectFont(P, St, ofSubhead);
      return;
    case 'r':
      SelectFont(P, St, ofCodeRef);
      return;
    case '*':
      St.Fs.Symbol = true;
      return;
    case '$':
      St.Fs.Symbol = true;
      overX_ = St.X;
      overY_ = St.Y - St.OverOff;
      overPending_ = true;
      return;
    case 'I':
      St.Fs.Font.Italic = true;
      return;
    case 'i':
      St.Fs.Font.Italic = false;
      return;
    case 'U':
      underX_ = St.X;
      underY_ = St.Y + St.UnderOff;
      return;
    case 'u':
      DrawSegment(P, St.X, underY_, underX_, underY_, TDrawnShape::Line);
      return;
    case 'O':
      overX_ = St.X;
      overY_ = St.Y - St.OverOff;
      if (viewer) overPending_ = true;
      return;
    case 'o':
      if (viewer) penColour_ = ToQColor(St.Fs.Font.Color);
      DrawSegment(P, St.X, overY_, overX_, overY_, TDrawnShape::Line);
      overPending_ = false;
      return;
    case 'B': {
      const int blank = W(St.Fs.Font, " ");
      overX_ = St.Rtl ? St.X + blank : St.X - blank;
      overY_ = St.Y - St.OverOff;
      underX_ = St.X;
      underY_ = St.Y + St.UnderOff;
      return;
    }
    case 'b': {
      const int blank = W(St.Fs.Font, " ");
      // The corners as a filled-rectangle call takes them: the right and
      // bottom edges lie one pixel inside the far corner.
      const int x2 = (St.Rtl ? St.X - blank : St.X + blank) - 1;
      const int y2 = underY_ + penWidth_ - 1;
      const QRect r = QRect(QPoint(std::min(overX_, x2), std::min(overY_, y2)),
                            QPoint(std::max(overX_, x2), std::max(overY_, y2)));
      P.setPen(QPen(penColour_, penWidth_));
      P.setBrush(Qt::NoBrush);
      P.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
      if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Box, r.left(), r.top(), r.right(), r.bottom()});
      return;
    }
    case '\\':
      if (St.SupOpen) {
        St.Fs.Font.Size = St.SaveSize;
        St.Y = St.SaveVpos;
        St.X += 1;
        St.SupOpen = false;
      } else {
        St.X += 1;
        St.SaveSize = St.Fs.Font.Size;
        St.SaveVpos = St.Y;
        St.Y += H(St.Fs.Font) / 6;
        St.Fs.Font.Size = MulDiv(St.Fs.Font.Size, 2, 3);
        St.SubOpen = true;
      }
      return;
    case '/':
      if (St.SubOpen) {
        St.Fs.Font.Size = St.SaveSize;
        St.Y = St.SaveVpos;
        St.X += (viewer && St.Rtl) ? -1 : 1;
        St.SubOpen = false;
      } else {
        St.SaveSize = St.Fs.Font.Size;
        St.SaveVpos = St.Y;
        St.Y -= H(St.Fs.Font) / 3;
        St.Fs.Font.Size = MulDiv(St.Fs.Font.Size, 2, 3);
        St.SupOpen = true;
      }
      return;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      const std::string digit(1, static_cast<char>(c));
      const platform::TFont full = St.Fs.Font;
      platform::TFont small = full;
      int raise;
      if (viewer) {
        small.Size = MulDiv(full.Size, 6, 10);
        raise = MulDiv(H(full), 3, 10);
      } else {
        small.Size = full.Size * 2 / 3;
        raise = H(full) / 3;
      }
      DrawText(P, St, St.X + St.Indent, St.Y - raise, digit, W(small, digit), Cached(small).Font, small);
      const int w = W(full, digit);
      St.X += St.Rtl ? -w : w;
      return;
    }
    case '!': {
      const TTabInfo& t = Tabs[static_cast<std::size_t>(std::min(St.Counter, MaxTabStops - 1))];
      St.X = St.LineStart + t.TabX;
      St.Align = t.TabAlign;
      St.Rtl = t.TabAlign == TabRight;
      St.Centring = false;
      ++St.Counter;
      return;
    }
    case '#': {
      // Measured from the line start like "<!>", so that it scrolls and
      // prints with the rest of the line.
      const TTabInfo& t = Tabs[static_cast<std::size_t>(std::min(St.Counter, MaxTabStops - 1))];
      St.X = St.LineStart + t.TabX - RoundEven(8 * metrics_.CharWidPix);
      St.Align = TabRight;
      St.Rtl = true;
      St.Centring = false;
      return;
    }
    case '<':
    case '>': {
      if (St.Counter >= MaxTabStops) throw platform::ERangeError();
      TTabInfo& t = Tabs[static_cast<std::size_t>(St.Counter)];
      t.TabX = viewer ? St.X - St.LineStart : St.X;
      t.TabAlign = c == '<' ? TabRight : TabLeft;
      ++St.Counter;
      return;
    }
    case 'c':
      St.Centring = true;
      St.Rtl = false;
      return;
    case ']':
    case '}':
      // Only the pane meets these; the viewer takes them out as the indent.
      St.X = St.Area->Left + Tabs[c == ']' ? 0 : 1].TabX;
      return;
    case '`':
    case chRootAlt: {
      const int h = H(St.Fs.Font);
      const int x = St.X, y = St.Y;
      const QPoint pts[5] = {{x, y},
                             {x + h / 10, y - h / 4},
                             {x + h / 5, y},
                             {x + h / 2, y - 3 * h / 4},
                             {x + 5 * h / 8, y - 3 * h / 4}};
      P.setPen(QPen(penColour_, penWidth_));
      P.drawPolyline(pts, 5);
      if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Root, x, y, pts[4].x(), pts[4].y()});
      if (viewer) {
        rootX_ = pts[4].x();
        rootY_ = pts[4].y();
      }
      St.X += 5 * h / 9;
      return;
    }
    case '\'':
      if (viewer)
        DrawSegment(P, rootX_, rootY_, St.X, rootY_, TDrawnShape::Line);
      else
        normal();
      return;
    case chDoubleRule: {
      St.Y -= H(St.Fs.Font) / 3;
      const int x1 = St.Area->Left, x2 = St.Area->Left + St.Area->Width;
      P.setPen(QPen(penColour_, RulePenWidth, Qt::DashDotLine));
      P.drawLine(x1, St.Y, x2, St.Y);
      if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Rule, x1, St.Y, x2, St.Y});
      St.Y += 1;
      P.setPen(QPen(penColour_, RulePenWidth, Qt::DashDotDotLine));
      P.drawLine(x1, St.Y, x2, St.Y);
      if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Rule, x1, St.Y, x2, St.Y});
      P.setPen(QPen(penColour_, penWidth_));
      return;
    }
    case chHalfLine:
      St.Y += metrics_.LineSpacePix / 2 - metrics_.BlankLinePix;
      return;
    case chRule:
      if (viewer) {
        normal();
      } else {
        const int x1 = St.Area->Left, x2 = St.Area->Left + St.Area->Width;
        P.setPen(QPen(penColour_, RulePenWidth, Qt::DashDotLine));
        P.drawLine(x1, St.Y, x2, St.Y);
        if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Rule, x1, St.Y, x2, St.Y});
        P.setPen(QPen(penColour_, penWidth_));
        St.Y += metrics_.BlankLinePix;
      }
      return;
    case 'g':
    case 'P':
      normal();
      return;
    default:
      return;  // "<@>" never reaches here: the preparation takes it out
  }
}

void TMarkupPainter::DrawLine(QPainter& P, const std::string& Line, int Baseline, const TMarkupArea& Area) {
  TPreparedLine pl;
  try {
    if (Dialect == mdViewer)
      pl = PrepareMarkupLine(Line, metrics_.CharWidPix, Tabs);
    else
      pl = PanePrepareMarkupLine(Line, RoundEven(metrics_.CharWidPix), Tabs);
  } catch (const std::exception&) {
    // A "!" line of more than 21 values: the layout has reported it and the
    // first 21 stops stand; a box on every repaint would help nobody.
    return;
  }
  if (pl.Text.empty()) return;

  LineState st;
  st.Area = &Area;
  st.LineStart = Dialect == mdViewer ? Area.LineStart() : Area.Left + Area.LeftMargin;
  st.X = st.LineStart;
  st.Y = Baseline;
  st.Paragraph = pl.Paragraph;
  if (pl.IndentStop > 0) st.Indent = std::abs(Tabs[static_cast<std::size_t>(pl.IndentStop - 1)].TabX);
  st.Fs.Font = Fonts[ofNormal];
  MeasureOffsets(st);
  P.setBrush(Qt::NoBrush);

  const std::vector<TMarkupToken> tokens = SplitMarkupLine(pl.Text, Dialect);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const TMarkupToken& t = tokens[k];
    if (t.IsTag) {
      try {
        ApplyTag(P, st, t.Text);
      } catch (const std::exception& e) {
        Report("ViewerPaint error", "HandleTag " + t.Text + " error", e.what());
      }
    } else {
      DrawRun(P, st, t.Text, k + 1 == tokens.size());
    }
  }
}

namespace {
template <typename Get>
void PaintLines(TMarkupPainter& Pt, QPainter& P, int N, Get&& Line, const TMarkupLayout& L,
                const TMarkupArea& Area, int VPos, int ClientHeight) {
  P.fillRect(Area.Left, 0, Area.Width, ClientHeight, ToQColor(Pt.PageColour));
  Pt.BeginPaint();
  const int n = std::min(N, L.Count());
  const int step = Pt.Metrics().LineSpacePix;
  int first = 0;
  if (Pt.Dialect == mdViewer && n > 0 && VPos > 0) {
    while (first < n && L.Baselines[static_cast<std::size_t>(first)] < VPos - step)
      Pt.SkipLine(Line(first++));
  }
  for (int i = first; i < n; ++i) {
    const int y = L.Baselines[static_cast<std::size_t>(i)] - VPos;
    Pt.DrawLine(P, Line(i), y, Area);
    if (Pt.Dialect == mdViewer && y >= ClientHeight + step) break;
  }
}
}  // namespace

// What a paint clipped to a part of its device can show, in the painter's
// coordinates; empty (draw everything) when the painter is not clipped.
QRect TMarkupPainter::ShownPart(const QPainter& P) {
  return P.hasClipping() ? P.clipBoundingRect().toAlignedRect() : QRect();
}

void TMarkupPainter::PaintView(QPainter& P, const std::vector<std::string>& Lines, const TMarkupLayout& L,
                               const TMarkupArea& Area, int VPos, int ClientHeight) {
  const TShownScope scope(shown_, SkipUnseenText ? ShownPart(P) : QRect());
  PaintLines(
      *this, P, static_cast<int>(Lines.size()),
      [&](int i) -> const std::string& { return Lines[static_cast<std::size_t>(i)]; }, L, Area, VPos,
      ClientHeight);
}

void TMarkupPainter::PaintView(QPainter& P, const platform::TStringList& Lines, const TMarkupLayout& L,
                               const TMarkupArea& Area, int VPos, int ClientHeight) {
  const TShownScope scope(shown_, SkipUnseenText ? ShownPart(P) : QRect());
  PaintLines(
      *this, P, Lines.Count(), [&](int i) -> const std::string& { return Lines[i]; }, L, Area, VPos,
      ClientHeight);
}
