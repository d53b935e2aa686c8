#include "core/colours_fonts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/system.h"

using platform::ColorToRGB;
using platform::GetBValue;
using platform::GetGValue;
using platform::GetRValue;
using platform::RGB;
using platform::TFont;

namespace {

// Nearest integer, halves to the even neighbour: the rounding the colour
// arithmetic was tuned with (see the LightenColor and DarkenColor tests).
double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double d = x - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  // Only an exact half gets here: 2.5 has the even floor 2 and stays 2, while 3.5 has the odd
  // floor 3 and becomes 4.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// A channel must fit a byte; anything else is a fault of the caller.
int Channel(double v) {
  const double r = RoundHalfEven(v);
  // Written as a negated range test so that NaN, which fails both comparisons, throws as well. The
  // test follows the rounding, so 255.4 passes as 255 and 255.5 throws.
  if (!(r >= 0 && r <= 255)) throw platform::ERangeError();
  return static_cast<int>(r);
}

// The cast cuts off any fraction, so the caller has to round first, as ShadeColor does.
int Clamp255(double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); }

TColor MeanGrey(TColor rgb) {
  const int m = (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3;
  return RGB(m, m, m);
}

// A whole number with optional blanks around it; nothing when the text is not one.
std::optional<int> ReadInt(const std::string& s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Empty text, blanks alone and a lone sign all end here without a number.
  if (i >= n) return std::nullopt;
  long long v = 0;
  for (; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // Testing after each digit keeps v far from overflowing however long the text is. 2147483648
    // itself may pass, because with a minus sign it is the smallest int; the check after the loop
    // refuses it as a positive number.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<int>(v);
}

// The first Max characters of a UTF-8 text (a character is never cut in two).
std::string FirstChars(const std::string& s, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls at the
    // start byte of the first character too many: with max 1, an "é" of two bytes followed by "a"
    // gives the first two bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == max) return s.substr(0, i);
  }
  return s;
}

// Handed out by reference so that DefaultUIFont can fill the pointer and FreeHelperFonts can empty
// it.
std::unique_ptr<TFont>& CachedUIFont() {
  static std::unique_ptr<TFont> font;
  return font;
}

}  // namespace

TColor ColorAverage(TColor C1, TColor C2) {
  const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

TColor ColorMix(TColor C1, TColor C2, int Percent) {
  if (Percent < 0 || Percent > 100) Percent = 100;
  const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
  // Integer division drops the fraction: 80 percent of 255 with 20 percent of 128 is 22960 / 100,
  // giving 229.
  auto mix = [Percent](int x, int y) { return (Percent * x + (100 - Percent) * y) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

int ColorBrightness(TColor C) {
  const TColor c = ColorToRGB(C);
  const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  // The three weights add up to 1, so white gives 255 and the result stays within 0 to 255.
  return static_cast<int>(RoundHalfEven(std::sqrt(0.241 * r * r + 0.691 * g * g + 0.068 * b * b)));
}

// Green weighs far more than red here: full red has brightness 125 and counts as dark, full green
// has 212 and counts as light.
bool IsLightColor(TColor C) { return ColorBrightness(C) > 129; }

TColor ContrastTextColor(TColor C1, TColor C2) {
  return IsLightColor(ColorAverage(C1, C2)) ? platform::clBlack : platform::clWhite;
}

TColor DarkenColor(TColor C, int Tenths) {
  if (Tenths < 0 || Tenths > 10) throw platform::ERangeError();
  const TColor c = ColorToRGB(C);
  // The factor is single precision: 0.7 is stored just below 0.7.
  const float f = static_cast<float>((10 - Tenths) / 10.0);
  // Because the factor lies just under 0.7 for 3 tenths, a channel of 5 gives slightly less than
  // 3.5 and rounds to 3; an exact half would have gone to 4.
  auto ch = [f](int v) { return Channel(v * static_cast<double>(f)); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor LightenColor(TColor C, int Tenths) {
  if (Tenths < 0) throw platform::ERangeError();
  // A factor above 1 would push channels past 255 and make Channel throw; at 10 every channel
  // reaches 255.
  if (Tenths > 10) Tenths = 10;
  const TColor c = ColorToRGB(C);
  // Single-precision factor, double-precision sum: 0.3 is stored just above 0.3,
  // so 200 + 55 x 0.3 rounds up to 217.
  const float f = static_cast<float>(Tenths / 10.0);
  auto ch = [f](int v) { return Channel(v + (255 - v) * static_cast<double>(f)); };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor GreyShade(TColor C, int Tenths) { return LightenColor(MeanGrey(ColorToRGB(C)), std::max(Tenths, 0)); }

TColor DesaturateColor(TColor C, int Tenths) {
  const TColor c = ColorToRGB(C);
  // ColorMix treats a percentage outside 0 to 100 as 100, so Tenths below 0 or above 10 gives the
  // plain grey.
  return ColorMix(MeanGrey(c), c, Tenths * 10);
}

TColor ShadeColor(TColor C, int Tenths) {
  const TColor c = ColorToRGB(C);
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  // The added 1 keeps the divisions below defined for black, whose channels sum to 0.
  const int s = r + g + b + 1;
  const double t = static_cast<float>(Tenths / 10.0);
  float fR, fG, fB;
  // Each channel changes in proportion to its share of the sum. White with Tenths 2 has shares of
  // 255 / 766 and becomes 213, 187, 213.
  if (IsLightColor(c)) {
    fR = static_cast<float>(1 - 2.5 * t * r / s);
    fG = static_cast<float>(1 - 4 * t * g / s);
    fB = static_cast<float>(1 - 2.5 * t * b / s);
  } else {
    fR = static_cast<float>(1 + 3.5 * t * r / s);
    fG = static_cast<float>(1 + 2 * t * g / s);
    fB = static_cast<float>(1 + 3.5 * t * b / s);
  }
  // Red never ends below 25 nor blue below 50, while green has no such floor. Black therefore
  // gives 25, 0, 50 whatever Tenths is.
  const double r2 = std::max(RoundHalfEven(r * static_cast<double>(fR)), 25.0);
  const double g2 = RoundHalfEven(g * static_cast<double>(fG));
  const double b2 = std::max(RoundHalfEven(b * static_cast<double>(fB)), 50.0);
  // Clamping is needed at both ends: white with Tenths 10 drives green below 0, and full red with
  // Tenths 10 drives red far above 255.
  return RGB(Clamp255(r2), Clamp255(g2), Clamp255(b2));
}

TColor DominantChannelColor(TColor C) {
  const TColor c = ColorToRGB(C);
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  if (r >= g && r >= b) return platform::clRed;
  if (g >= b) return platform::clGreen;
  return platform::clBlue;
}

bool ColorsClose(TColor C1, TColor C2, int Limit) {
  const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
  const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b),
            db = GetBValue(a) - GetBValue(b);
  // Limit is compared with the squared distance, which saves the root: 100 accepts a difference of
  // 10 in one channel, or of 6 and 8 in two.
  return dr * dr + dg * dg + db * db <= Limit;
}

TColor StyleFocusColor() { return ColorToRGB(platform::StyleColor(platform::scButtonFocused)); }

// TColor keeps blue in the high byte, so 0x701919 is blue 0x70 with red and green 0x19.
TColor FocusContrastColor() { return IsLightColor(StyleFocusColor()) ? 0x701919 : 0xFAFFF5; }

std::string ColorToRGBText(TColor C) {
  const TColor c = ColorToRGB(C);
  return "RGB(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c)) + ")";
}

TColor RGBTextToColor(const std::string& S) {
  static const std::string prefix = "RGB(";
  if (S.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string body = TrimRightChar(')', S.substr(prefix.size()));
  // Fields that the text lacks stay empty and still go through StrToIntLoose below. Anything after
  // a third comma stays part of b.
  std::string r = body, g, b;
  if (const auto p1 = body.find(','); p1 != std::string::npos) {
    r = body.substr(0, p1);
    g = body.substr(p1 + 1);
    if (const auto p2 = body.find(',', p1 + 1); p2 != std::string::npos) {
      g = body.substr(p1 + 1, p2 - p1 - 1);
      b = body.substr(p2 + 1);
    }
  }
  // The mask keeps the low byte, so a channel read as 300 counts as 44.
  return RGB(StrToIntLoose(r) & 0xFF, StrToIntLoose(g) & 0xFF, StrToIntLoose(b) & 0xFF);
}

const TFont& DefaultUIFont() {
  auto& cached = CachedUIFont();
  // The installed faces are asked about only when the cache is empty; later calls return the same
  // object.
  if (!cached) {
    cached = std::make_unique<TFont>();
    if (platform::FontFaceInstalled("Segoe UI")) {
      cached->Name = "Segoe UI";
      cached->Size = 9;
    } else {
      cached->Name = platform::FontFaceInstalled("Tahoma") ? "Tahoma" : "Arial";
      cached->Size = 8;
    }
  }
  return *cached;
}

// References obtained from DefaultUIFont dangle after this call, so callers must fetch the font
// again.
void FreeHelperFonts() { CachedUIFont().reset(); }

std::string FontDescription(const TFont& Font) {
  std::string s = std::to_string(Font.Size) + "pt " + Font.Name + " ";
  if (Font.Bold) s += "bold+";
  if (Font.Italic) s += "italic+";
  if (Font.Underline) s += "underline";
  // Bold and italic each bring their own "+", which is left over when no underline follows.
  if (!s.empty() && s.back() == '+') s.pop_back();
  return s;
}

std::string FontStyleCSS(const TFont& Font) { return Font.Italic ? "italic" : "normal"; }

std::string FontWeightCSS(const TFont& Font) { return Font.Bold ? "700" : "500"; }

void SpecToFont(TFont& Font, const std::string& Spec) {
  std::string s = Spec;
  // A whole ini line may be passed: only what follows the last "=" counts.
  for (auto eq = s.find('='); eq != std::string::npos; eq = s.find('='))
    s = FirstChars(s.substr(eq + 1), 255);
  // A line such as "key=" ends up empty here and leaves the font untouched.
  if (s.empty()) return;

  // The fields are taken in the order FontToSpec writes them, so these four calls must not be
  // swapped.
  const std::string name = CutField(s, ',');
  const std::string size = CutField(s, ',');
  const std::string styles = CutField(s, ',');
  const std::string colour = CutField(s, ',');

  // A font keeps its face when the specification names none.
  if (!name.empty()) Font.Name = name;
  Font.Size = ReadInt(size).value_or(10);
  // The letters give the whole style: what the text does not name is switched off.
  Font.Bold = styles.find('B') != std::string::npos;
  Font.Italic = styles.find('I') != std::string::npos;
  Font.Underline = styles.find('U') != std::string::npos;
  const std::optional<int> c = ReadInt(colour);
  Font.Color = (c && *c >= 0) ? *c : platform::clBlack;
}

std::string FontToSpec(const TFont& Font) {
  std::string styles;
  if (Font.Bold) styles += 'B';
  if (Font.Italic) styles += 'I';
  if (Font.Underline) styles += 'U';
  // The face name must hold no comma, since SpecToFont splits the text there.
  return Font.Name + "," + std::to_string(Font.Size) + "," + styles + "," + std::to_string(Font.Color);
}

int CanvasPenWidth(platform::TCanvas* Canvas) {
  if (!Canvas) return 96;
  // The destructor puts the caller's font back on every way out, even when measuring throws.
  struct Restore {
    platform::TCanvas* canvas;
    TFont saved;
    ~Restore() { canvas->Font = saved; }
  } restore{Canvas, Canvas->Font};
  Canvas->Font.Name = "Arial";
  Canvas->Font.Size = 12;
  const int h = Canvas->TextMetricHeight();
  // The text height in pixels stands for the resolution: 20 gives 1, 60 gives 3, and from 120
  // upwards the cap of 5 holds.
  return std::min(h / 30 + 1, 5);
}

namespace {

struct TStandIns {
  const char* WindowsFace;
  std::vector<std::string> Faces;  // after the face itself
};

// Metric-compatible clones first (same widths, so sheets wrap and tab alike),
// then the nearest design.
const std::vector<TStandIns>& StandIns() {
  static const std::vector<TStandIns> table{
      // Tahoma is the narrow sister of Verdana; DejaVu Sans comes from the same line of designs.
      {"Tahoma", {"Verdana", "DejaVu Sans", "Bitstream Vera Sans"}},
      {"Trebuchet MS", {}},
      {"Arial",
       {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "Helvetica", "TeX Gyre Heros",
        "FreeSans"}},
      {"Courier New",
       {"Liberation Mono", "Cousine", "Nimbus Mono PS", "Nimbus Mono L", "TeX Gyre Cursor", "FreeMono"}},
      {"Times New Roman",
       {"Liberation Serif", "Tinos", "Nimbus Roman", "Nimbus Roman No9 L", "TeX Gyre Termes", "FreeSerif"}},
      {"Symbol", {"Standard Symbols PS", "Standard Symbols L"}},
  };
  return table;
}

// Only ASCII letters are folded; all other bytes, including those of UTF-8 characters, must match
// exactly.
bool SameFace(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> FaceCandidates(const std::string& WindowsFace) {
  std::vector<std::string> out{WindowsFace};
  for (const auto& s : StandIns())
    if (SameFace(s.WindowsFace, WindowsFace)) {
      out.insert(out.end(), s.Faces.begin(), s.Faces.end());
      break;
    }
  return out;
}

std::string NearestInstalledFace(const std::string& WindowsFace) {
  for (const auto& candidate : FaceCandidates(WindowsFace))
    if (platform::FontFaceInstalled(candidate)) return candidate;
  return "";
}

std::string FaceOrNearest(const std::string& WindowsFace) {
  std::string face = NearestInstalledFace(WindowsFace);
  return face.empty() ? WindowsFace : face;
}
