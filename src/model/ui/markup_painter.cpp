#include "model/ui/markup_painter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The same font as operator== finds, the cheap fields first: runs ask for
// their font at every turn, and the fonts of a sheet share their face's name.
bool SameFont(const platform::TFont& A, const platform::TFont& B) {
  return A.Size == B.Size && A.Bold == B.Bold && A.Italic == B.Italic && A.Underline == B.Underline &&
         A.Color == B.Color && A.Name == B.Name;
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

// A mark that no tag of the line being measured has set.
constexpr int kNoMark = std::numeric_limits<int>::min() / 4;

long textsMeasured = 0;
long textsDrawn = 0;
long layoutsMade = 0;

// A sub- or superscript's size, and a sheet's raised small digit's.
int ScriptSize(int Size) { return MulDiv(Size, 2, 3); }
int SmallDigitSize(int Size) { return MulDiv(Size, 6, 10); }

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

namespace {

// A letter's ink alone, as the shaping of it alone gives it: the top and the
// bottom's end (one past its last row, the baseline at least), and whether it
// puts ink down. Plain is false for a letter whose extent is not an ordinary
// box: its texts are shaped whole.
struct TLetterInk {
  int Top = 0, End = 0;
  bool Inked = false, Plain = false, Known = false;
};

// Runs of letters that a face may draw otherwise than each letter alone
// (ligatures, contextual forms): a face that draws any of them otherwise has
// its texts shaped whole.
constexpr std::string_view kJoinedLetters[] = {"fi",  "fl",  "ff", "ffi", "ffl", "ft", "fj", "fb", "fh",
                                               "fk",  "tt",  "st", "ct",  "sp",  "Th", "ch", "ck", "Qu",
                                               "--",  "->",  "<-", "<=",  ">=",  "=>", "!=", "==", "...",
                                               "www", "1/2", "0x", "xx",  ":)",  "#{", "&&", "||"};

constexpr char kFirstPrintable = ' ', kLastPrintable = '~';
constexpr std::size_t kPrintables = kLastPrintable - kFirstPrintable + 1;
// A longer text may be shaped in pieces, whose ink Qt joins otherwise.
constexpr std::size_t kLongestLetterInkText = 1000;

}  // namespace

namespace {

// The faces loaded ahead of the first sheet, held while the window they were
// loaded for stands: the desktop's font cache lets go of a face nothing holds.
class TLoadedFaces : public QObject {
public:
  using QObject::QObject;
  std::vector<QFontMetrics> Held;
};

}  // namespace

void TMarkupPainter::LoadScreenFonts(QWidget* Window) {
  TMarkupPainter painter;
  painter.Measure(Window);
  std::unordered_set<std::string> loaded;
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  const QString ascii = QString::fromLatin1(printable.data(), static_cast<qsizetype>(printable.size()));
  const QString name = QStringLiteral("LoadedSheetFaces");
  delete Window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  auto* faces = new TLoadedFaces(Window);
  faces->setObjectName(name);
  // Each face as a sheet's tags make it of the screen fonts: bold, italic,
  // sub- and superscripts, small digits.
  for (const platform::TFont& screen : ScreenFonts())
    for (const int size : {screen.Size, ScriptSize(screen.Size), SmallDigitSize(screen.Size)})
      for (int style = 0; style < 3; ++style) {
        platform::TFont f = screen;
        f.Size = size;
        f.Bold = style == 0 ? screen.Bold : style == 1;
        f.Italic = style == 0 ? screen.Italic : style == 2;
        if (!loaded.insert(FontKey(f)).second) continue;
        const QFontMetrics fm(painter.QtFont(f), Window);
        // A letter's width as well: the face a sheet's text is set in is
        // found for its script apart from the one its height comes from.
        // Every face's letters are loaded for their measures and their ink,
        // which a run's ink is made of.
        fm.height();
        fm.horizontalAdvance(ascii);
        TInk ink;
        painter.InkOfLetters(f, printable, ink);
        faces->Held.push_back(fm);
      }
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
    if (SameFont(recent_.Held[i].first, F)) return *recent_.Held[i].second;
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

const std::string& TMarkupPainter::KeyOf(const CachedFont& C, const platform::TFont& F) const {
  if (C.Key.empty()) C.Key = TextKey(F, devType_, dpiX_, dpiY_, {});
  return C.Key;
}

int TMarkupPainter::W(const platform::TFont& F, const std::string& S) const {
  if (!KeepWidths) return MetricsFor(F).horizontalAdvance(Q(S));
  TWidthTables& tables = Widths();
  // Runs come mostly in the font of the run before: its table is kept at hand
  // until the font, the device (Measure) or the tables change.
  if (!widthTable_ || widthGeneration_ != tables.Generation || !SameFont(widthFont_, F)) {
    const CachedFont& cf = Cached(F);
    if (!cf.Widths || cf.WidthsGeneration != tables.Generation) {
      cf.Widths = &tables.ByFont[KeyOf(cf, F)];
      cf.WidthsGeneration = tables.Generation;
    }
    widthTable_ = cf.Widths;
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

struct TMarkupPainter::TFaceInk {
  std::array<TLetterInk, kPrintables> Letters{};
  // Whether the face draws each run of kJoinedLetters as its letters alone:
  // found on the face's first use.
  bool Checked = false, Alike = false;
};

namespace {

// Faces are few; a user trying many sizes starts the tables again now and then.
constexpr std::size_t kFaceInksLimit = 256;

}  // namespace

TMarkupPainter::TFaceInk& TMarkupPainter::FaceInk(const platform::TFont& F) const {
  static struct {
    std::unordered_map<std::string, TFaceInk> ByFace;
    long Generation = 0;
  } tables;
  if (inkFace_ && inkGeneration_ == tables.Generation && SameFont(inkFont_, F)) return *inkFace_;
  const CachedFont& cf = Cached(F);
  if (!cf.Face || cf.FaceGeneration != tables.Generation) {
    if (tables.ByFace.size() >= kFaceInksLimit) {
      tables.ByFace.clear();
      ++tables.Generation;
    }
    cf.Face = &tables.ByFace[KeyOf(cf, F)];
    cf.FaceGeneration = tables.Generation;
  }
  inkFace_ = cf.Face;
  inkGeneration_ = tables.Generation;
  inkFont_ = F;
  return *inkFace_;
}

bool TMarkupPainter::InkOfLetters(const platform::TFont& F, const std::string& S, TInk& Out) const {
  if (S.empty() || S.size() > kLongestLetterInkText) return false;
  for (const char c : S)
    if (c < kFirstPrintable || c > kLastPrintable) return false;
  TFaceInk& face = FaceInk(F);
  auto letter = [&](char c) -> const TLetterInk& {
    TLetterInk& l = face.Letters[static_cast<std::size_t>(c - kFirstPrintable)];
    if (!l.Known) {
      const QRect r = MetricsFor(F).tightBoundingRect(QString(QLatin1Char(c)));
      l.Top = r.top();
      l.End = r.top() + r.height();
      l.Inked = !r.isEmpty();
      // A glyph the shaping passed over is no box at all.
      l.Plain = std::abs(r.left()) < 10000 && (r.width() > 0) == (r.height() > 0);
      l.Known = true;
    }
    return l;
  };
  // The shaping's box of a single run: the least top and the greatest end of
  // its letters, the baseline being the least end.
  auto joined = [&](std::string_view T, TInk& Ink) {
    int top = std::numeric_limits<int>::max(), end = 0;
    bool inked = false;
    for (const char c : T) {
      const TLetterInk& l = letter(c);
      if (!l.Plain) return false;
      top = std::min(top, l.Top);
      end = std::max(end, l.End);
      inked = inked || l.Inked;
    }
    Ink = inked ? TInk{top, end - 1} : TInk{};
    return true;
  };
  if (!face.Checked) {
    face.Checked = true;
    face.Alike = true;
    for (const std::string_view run : kJoinedLetters) {
      TInk ink;
      const QRect r = MetricsFor(F).tightBoundingRect(
          QString::fromLatin1(run.data(), static_cast<qsizetype>(run.size())));
      const TInk whole = r.isEmpty() ? TInk{} : TInk{r.top(), r.bottom()};
      if (!joined(run, ink) || ink.Top != whole.Top || ink.Bottom != whole.Bottom) {
        face.Alike = false;
        break;
      }
    }
  }
  return face.Alike && joined(S, Out);
}

TMarkupPainter::TInk TMarkupPainter::Ink(const platform::TFont& F, const std::string& S) const {
  // Most texts are plain letters of a face that draws each alike wherever it
  // stands: their ink is their letters', with no shaping of the text.
  if (TInk ink; InkOfLetters(F, S, ink)) return ink;
  // A text's ink is asked for at every run under a bar and at every layout:
  // kept, like its width, per font and device resolution.
  static std::unordered_map<std::string, TInk> kept;
  std::string key = KeyOf(Cached(F), F) + S;
  auto it = kept.find(key);
  if (it != kept.end()) return it->second;
  if (kept.size() >= kWidthsLimit) kept.clear();
  const QRect r = MetricsFor(F).tightBoundingRect(Q(S));
  const TInk ink = r.isEmpty() ? TInk{} : TInk{r.top(), r.bottom()};
  kept.emplace(std::move(key), ink);
  return ink;
}

int TMarkupPainter::InkGap() const { return std::max(1, metrics_.FontHeight / 12); }

int TMarkupPainter::OverBarY() const {
  // Just over the text it bars, so that it reads as its bar (a lambda-bar, a
  // total's rule) and not as an under-line of the line above.
  return overMarked_ && overInked_ ? overInkTop_ - InkGap() - penWidth_ / 2 - 1 : overY_;
}

int TMarkupPainter::UnderBarY() const {
  return underMarked_ ? std::max(underY_, underInkBottom_ + InkGap() + (penWidth_ + 1) / 2) : underY_;
}

int TMarkupPainter::Advance(const platform::TFont& F, const std::string& S) const {
  return heightsOnly_ ? 0 : W(F, S);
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
  inkFace_ = nullptr;
  inkCache_.clear();
  fmCache_.clear();
  recent_ = TRecentFonts{};
  metrics_ = TMarkupMetrics{};
  penWidth_ = PenWidth;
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
                          int InkDepth,
                          const std::function<int(const std::string&, const TMarkupArea&)>& Step) {
  TMarkupLayout L;
  L.Baselines.resize(static_cast<std::size_t>(N));
  L.Steps.resize(static_cast<std::size_t>(N));
  int y = P.Metrics().TopBaseline;
  int longest = 0;
  // A line whose ink reaches into the next (a subscript above a bar, a
  // larger font) is given the room it needs.
  const bool clear = P.Dialect == mdViewer;
  const int gap = P.InkGap();
  bool inked = false;
  int inkBase = 0, inkBelow = 0;
  for (int i = 0; i < N; ++i) {
    const std::string& s = Line(i);
    if (clear && L.InkFrom < 0 && y > InkDepth) L.InkFrom = i;
    if (clear && L.InkFrom < 0) {
      const TMarkupPainter::TLineInk ink = P.LineInk(s, Area);
      if (ink.Drawn) {
        const int need = inkBase + inkBelow + gap + ink.Above;
        if (inked && y < need) {
          L.Steps[static_cast<std::size_t>(i - 1)] += need - y;
          y = need;
        }
        inked = true;
        inkBase = y;
        inkBelow = ink.Below;
      }
    }
    L.Baselines[static_cast<std::size_t>(i)] = y;
    const int step = Step(s, Area);
    L.Steps[static_cast<std::size_t>(i)] = step;
    y += step;
    if (Lengths && L.InkFrom < 0)
      longest = std::max(longest, P.Dialect == mdViewer ? MarkupLineLength(s) : PaneMarkupLineLength(s));
  }
  L.Bottom = y;
  L.LongestLine = longest;
  return L;
}
}  // namespace

TMarkupLayout TMarkupPainter::Layout(const std::vector<std::string>& Lines, const TMarkupArea& Area,
                                     bool Lengths, int InkDepth) {
  reported_.clear();
  wrapped_ = false;
  ++layoutsMade;
  TMarkupLayout L = LayoutLines(
      *this, static_cast<int>(Lines.size()),
      [&](int i) -> const std::string& { return Lines[static_cast<std::size_t>(i)]; }, Area, Lengths,
      InkDepth, [this](const std::string& s, const TMarkupArea& a) { return LineStep(s, a); });
  if (Lengths)
    LongestLine = L.LongestLine;
  else
    L.LongestLine = LongestLine;
  L.Wrapped = wrapped_;
  return L;
}

TMarkupLayout TMarkupPainter::Layout(const platform::TStringList& Lines, const TMarkupArea& Area,
                                     bool Lengths, int InkDepth) {
  reported_.clear();
  wrapped_ = false;
  ++layoutsMade;
  TMarkupLayout L = LayoutLines(
      *this, Lines.Count(), [&](int i) -> const std::string& { return Lines[i]; }, Area, Lengths, InkDepth,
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
  overMarked_ = underMarked_ = false;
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

void TMarkupPainter::MeasureOffsets(LineState& St) const { MeasureOffsets(St, Cached(St.Fs.Font)); }

void TMarkupPainter::MeasureOffsets(LineState& St, const CachedFont& Font) const {
  const int h = Font.Metrics.height();
  // An over-line stands just clear of the tallest letters of the font in
  // force, inside its own line, so that it never reads as an under-line of
  // the line above.
  if (!Font.TallKnown) {
    Font.Tall = -Ink(St.Fs.Font, "Xbdfhkl").Top;
    Font.TallKnown = true;
  }
  const int tall = Font.Tall;
  St.OverOff = tall > 0 ? tall + std::max(1, h / 12) + penWidth_ / 2 + 1 : MulDiv(h, 85, 100);
  St.UnderOff = h / 5;
}

void TMarkupPainter::DrawSegment(QPainter& P, int X1, int Y1, int X2, int Y2, TDrawnShape::Kind Kind) {
  // A line to its own start point draws nothing, as the end point of a line
  // is never drawn.
  if (heightsOnly_) {
    barMet_ = true;
    return;
  }
  if (X1 == X2 && Y1 == Y2) return;
  if (measure_) {
    // A bar from a mark of an earlier line belongs to that line.
    if (Y1 == kNoMark || Y2 == kNoMark || X1 == kNoMark || X2 == kNoMark) return;
    measure_->Take(std::min(X1, X2), std::max(X1, X2), std::min(Y1, Y2) - penWidth_ / 2,
                   std::max(Y1, Y2) + (penWidth_ - 1) / 2);
    return;
  }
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
  St.DrawnRight = St.Drawn ? std::max(St.DrawnRight, left + Width) : left + Width;
  St.Drawn = true;
  const TInk ink = (RunTrace && TraceInk) || measure_ || overMarked_ || underMarked_ ? Ink(TF, Text) : TInk{};
  if (overMarked_) {
    overInkTop_ = overInked_ ? std::min(overInkTop_, Y + ink.Top) : Y + ink.Top;
    overInked_ = overInked_ || ink.Top < ink.Bottom;
  }
  if (underMarked_) underInkBottom_ = std::max(underInkBottom_, Y + ink.Bottom);
  if (measure_) {
    measure_->Take(left, left + Width, Y + ink.Top, Y + ink.Bottom);
    return;
  }
  if (RunTrace)
    RunTrace->push_back({Text, left, Y, Width, TF.Size, TF.Bold, TF.Italic, St.Fs.Symbol, St.Align,
                         Y + ink.Top, Y + ink.Bottom, 1.0});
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
    const int y = OverBarY();
    DrawSegment(P, St.X, y, overX_, y, TDrawnShape::Line);
    overPending_ = false;
    overMarked_ = false;
  }
  St.Fs.Font = Fonts[static_cast<std::size_t>(FontIndex)];
  St.Fs.Symbol = false;
}

void TMarkupPainter::DrawRun(QPainter& P, LineState& St, const std::string& Run, bool Final) {
  if (Run.empty()) return;
  const std::string text = Shown(St.Fs, Run);
  const CachedFont& cf = Cached(St.Fs.Font);
  const QFont& qf = cf.Font;
  MeasureOffsets(St, cf);
  if (St.Paragraph) {
    int width;
    if (Dialect == mdViewer)
      width = St.Area->Width - St.Area->LeftMargin - St.Indent;
    else
      width = Final ? St.Area->Width - St.Area->LeftMargin - St.Area->RightMargin : St.Area->Width;
    for (const std::string& row : WrappedRows(St.Fs.Font, text, width)) {
      DrawText(P, St, St.X + St.Indent, St.Y, row, Advance(St.Fs.Font, row), qf, St.Fs.Font);
      St.Y += metrics_.LineSpacePix;
    }
    // Text after a later tag goes on as an ordinary run.
    St.Indent = 0;
    St.Paragraph = false;
    return;
  }
  const int w = Advance(St.Fs.Font, text);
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
      overMarked_ = true;
      overInked_ = false;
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
      underMarked_ = true;
      underInkBottom_ = kNoMark;
      return;
    case 'u': {
      const int y = UnderBarY();
      DrawSegment(P, St.X, y, underX_, y, TDrawnShape::Line);
      underMarked_ = false;
      return;
    }
    case 'O':
      overX_ = St.X;
      overY_ = St.Y - St.OverOff;
      if (viewer) overPending_ = true;
      overMarked_ = true;
      overInked_ = false;
      return;
    case 'o': {
      if (viewer && !measure_) penColour_ = ToQColor(St.Fs.Font.Color);
      const int y = OverBarY();
      DrawSegment(P, St.X, y, overX_, y, TDrawnShape::Line);
      overPending_ = false;
      overMarked_ = false;
      return;
    }
    case 'B': {
      const int blank = Advance(St.Fs.Font, " ");
      overX_ = St.Rtl ? St.X + blank : St.X - blank;
      overY_ = St.Y - St.OverOff;
      underX_ = St.X;
      underY_ = St.Y + St.UnderOff;
      return;
    }
    case 'b': {
      const int blank = Advance(St.Fs.Font, " ");
      // The corners as a filled-rectangle call takes them: the right and
      // bottom edges lie one pixel inside the far corner.
      const int x2 = (St.Rtl ? St.X - blank : St.X + blank) - 1;
      const int y2 = underY_ + penWidth_ - 1;
      const QRect r = QRect(QPoint(std::min(overX_, x2), std::min(overY_, y2)),
                            QPoint(std::max(overX_, x2), std::max(overY_, y2)));
      if (measure_) {
        if (overY_ != kNoMark && underY_ != kNoMark) measure_->Take(r.left(), r.right(), r.top(), r.bottom());
        return;
      }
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
        // Right to left, the subscript goes on leftwards like the text.
        St.X += (viewer && St.Rtl) ? -1 : 1;
        St.SaveSize = St.Fs.Font.Size;
        St.SaveVpos = St.Y;
        St.Y += H(St.Fs.Font) / 6;
        St.Fs.Font.Size = ScriptSize(St.Fs.Font.Size);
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
        St.Fs.Font.Size = ScriptSize(St.Fs.Font.Size);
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
        small.Size = SmallDigitSize(full.Size);
        raise = MulDiv(H(full), 3, 10);
      } else {
        small.Size = full.Size * 2 / 3;
        raise = H(full) / 3;
      }
      DrawText(P, St, St.X + St.Indent, St.Y - raise, digit, Advance(small, digit), Cached(small).Font,
               small);
      const int w = Advance(full, digit);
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
      if (measure_) {
        measure_->Take(x, pts[4].x(), pts[4].y() - penWidth_, y);
      } else {
        P.setPen(QPen(penColour_, penWidth_));
        P.drawPolyline(pts, 5);
        if (ShapeTrace) ShapeTrace->push_back({TDrawnShape::Root, x, y, pts[4].x(), pts[4].y()});
      }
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
      if (measure_) {
        measure_->Take(x1, x2, St.Y - RulePenWidth, St.Y + 1 + RulePenWidth);
        St.Y += 1;
        return;
      }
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
      } else if (measure_) {
        St.Y += metrics_.BlankLinePix;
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
  if (!measure_) P.setBrush(Qt::NoBrush);

  const std::vector<TMarkupToken> tokens = SplitMarkupLine(pl.Text, Dialect);
  DrawTokens(P, st, tokens, 0, tokens.size());
}

void TMarkupPainter::DrawTokens(QPainter& P, LineState& St, const std::vector<TMarkupToken>& Tokens,
                                std::size_t From, std::size_t To) {
  for (std::size_t k = From; k < To; ++k) {
    const TMarkupToken& t = Tokens[k];
    if (t.IsTag) {
      try {
        ApplyTag(P, St, t.Text);
      } catch (const std::exception& e) {
        if (!measure_) Report("ViewerPaint error", "HandleTag " + t.Text + " error", e.what());
      }
      if (Dialect == mdViewer && (t.Text == "!" || t.Text == "#")) PlaceGroup(P, St, Tokens, k + 1, To);
    } else {
      DrawRun(P, St, t.Text, k + 1 == Tokens.size());
    }
  }
}

void TMarkupPainter::PlaceGroup(QPainter& P, LineState& St, const std::vector<TMarkupToken>& Tokens,
                                std::size_t From, std::size_t To) {
  if (!St.Drawn || St.Paragraph) return;
  std::size_t end = From;
  while (end < To && !(Tokens[end].IsTag && (Tokens[end].Text == "!" || Tokens[end].Text == "#"))) ++end;
  // Text set against a tab stop that the line has already run past (a long
  // location before "Span: ...", a long label before its value) follows it
  // after a blank instead of running into it, and the line goes on from
  // there. The runs up to the next stop move as one: a right-aligned group
  // written from its right end (a value, a symbol's subscript, the symbol,
  // its label) keeps its order.
  const TMeasured m = MeasureTokens(P, St, Tokens, From, end);
  const int gap = std::max(1, RoundEven(metrics_.CharWidPix));
  if (m.Drawn && m.Left < St.DrawnRight + gap) St.X += St.DrawnRight + gap - m.Left;
}

TMarkupPainter::TMeasured TMarkupPainter::MeasureTokens(QPainter& P, const LineState& St,
                                                        const std::vector<TMarkupToken>& Tokens,
                                                        std::size_t From, std::size_t To) {
  // Nothing a measure does stays: the marks, the stops a line defines and the
  // counters are put back.
  const TArrayTabs tabs = Tabs;
  const int ox = overX_, oy = overY_, ux = underX_, uy = underY_, rx = rootX_, ry = rootY_;
  const bool pending = overPending_, om = overMarked_, um = underMarked_, oi = overInked_;
  const int oit = overInkTop_, uib = underInkBottom_;
  const QColor colour = penColour_;
  const long drawn = textsDrawn;
  TMeasured m;
  TMeasured* outer = measure_;
  measure_ = &m;
  LineState st = St;
  try {
    for (std::size_t k = From; k < To; ++k) {
      const TMarkupToken& t = Tokens[k];
      if (t.IsTag) {
        try {
          ApplyTag(P, st, t.Text);
        } catch (const std::exception&) {
          // reported when the line is drawn
        }
      } else {
        DrawRun(P, st, t.Text, k + 1 == Tokens.size());
      }
    }
  } catch (...) {
    measure_ = outer;
    throw;
  }
  measure_ = outer;
  Tabs = tabs;
  overX_ = ox, overY_ = oy, underX_ = ux, underY_ = uy, rootX_ = rx, rootY_ = ry;
  overPending_ = pending, overMarked_ = om, underMarked_ = um, overInked_ = oi;
  overInkTop_ = oit, underInkBottom_ = uib;
  penColour_ = colour;
  textsDrawn = drawn;
  if (outer && m.Drawn) outer->Take(m.Left, m.Right, m.Top, m.Bottom);
  return m;
}

TMarkupPainter::TLineInk TMarkupPainter::LineInk(const std::string& Line, const TMarkupArea& Area) {
  if (Line.empty()) return {};
  // A layout asks for every line: a line's ink holds for the fonts and device
  // measured, and a paragraph's for the width it wraps to.
  const bool para = Line.find(tagParagraph) != std::string::npos || Line.find("\r\n") != std::string::npos;
  std::string key = para ? std::to_string(Area.Width - Area.LeftMargin) + '\x1F' + Line : Line;
  if (para && (Line.find(tagIndent1) != std::string::npos || Line.find(tagIndent2) != std::string::npos))
    key = std::to_string(Tabs[0].TabX) + ',' + std::to_string(Tabs[1].TabX) + '\x1F' + key;
  auto it = inkCache_.find(key);
  if (it != inkCache_.end()) return it->second;
  if (inkCache_.size() >= 20000) inkCache_.clear();
  const TLineInk ink = MeasureLineInk(Line, Area);
  inkCache_.emplace(std::move(key), ink);
  return ink;
}

TMarkupPainter::TLineInk TMarkupPainter::MeasureLineInk(const std::string& Line, const TMarkupArea& Area) {
  TLineInk ink;
  TPreparedLine pl;
  TArrayTabs tabs = Tabs;
  try {
    pl = Dialect == mdViewer ? PrepareMarkupLine(Line, metrics_.CharWidPix, tabs)
                             : PanePrepareMarkupLine(Line, RoundEven(metrics_.CharWidPix), tabs);
  } catch (const std::exception&) {
    return ink;
  }
  if (pl.Text.empty() || pl.Definition) return ink;
  // Where a run stands moves its ink sideways only, so the heights alone give
  // the line's ink (a paragraph's rows break where the widths of their words
  // say, not where the run stands), unless a bar, whose length they give,
  // may draw nothing.
  if (InkWithoutWidths) {
    struct THeightsOnly {
      bool& On;
      explicit THeightsOnly(bool& Flag) : On(Flag) { On = true; }
      ~THeightsOnly() { On = false; }
    };
    barMet_ = false;
    TLineInk heights;
    {
      const THeightsOnly scope(heightsOnly_);
      heights = MeasureRuns(pl, Area);
    }
    if (!barMet_) return heights;
  }
  return MeasureRuns(pl, Area);
}

TMarkupPainter::TLineInk TMarkupPainter::MeasureRuns(const TPreparedLine& Prepared, const TMarkupArea& Area) {
  TLineInk ink;
  LineState st;
  st.Area = &Area;
  st.LineStart = Dialect == mdViewer ? Area.LineStart() : Area.Left + Area.LeftMargin;
  st.X = st.LineStart;
  st.Y = 0;
  st.Paragraph = Prepared.Paragraph;
  if (Prepared.IndentStop > 0)
    st.Indent = std::abs(Tabs[static_cast<std::size_t>(Prepared.IndentStop - 1)].TabX);
  st.Fs.Font = Fonts[ofNormal];
  MeasureOffsets(st);
  // Marks of earlier lines are not this line's.
  const int ox = overX_, oy = overY_, ux = underX_, uy = underY_;
  overX_ = overY_ = underX_ = underY_ = kNoMark;
  QPainter none;
  const std::vector<TMarkupToken> tokens = SplitMarkupLine(Prepared.Text, Dialect);
  const TMeasured m = MeasureTokens(none, st, tokens, 0, tokens.size());
  overX_ = ox, overY_ = oy, underX_ = ux, underY_ = uy;
  if (!m.Drawn) return ink;
  ink.Above = std::max(0, -m.Top);
  ink.Below = std::max(0, m.Bottom);
  ink.Drawn = true;
  return ink;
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
