/*
 * Keeps page headings as lists of text, shape and picture items measured in thousandths of the
 * band's width, and moves them between SVG text, an old ini grid and a canvas. Reading goes
 * through ReadLines, which picks an item's kind from its tag, to ProcessSVGLine, which limits the
 * numbers and gathers faults for one report at the end; SVGLine writes the same form back. Print
 * draws the items in list order and fits text into the box around it. The heading in use and the
 * picture cache are program-wide, made on first use and dropped by FreeHeadings, which ends
 * references and pointers into them.
 */
#include "model/page_headings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/guard_questions.h"
#include "core/heading_name.h"
#include "core/ini_file.h"
#include "core/message_boxes.h"
#include "core/setup_logic.h"
#include "core/str_utils.h"
#include "model/kq_xml.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/plain_file.h"

namespace {

// Puts quotes round a value but escapes nothing, so text that may hold a quote or an angle bracket
// must go through EscapeCaption first, as SVGLine does for captions, font names and picture paths.
std::string Q(const std::string& V) { return "\"" + V + "\""; }
// The leading blank lets attributes be chained straight after the tag name, and it is also what
// SVGAttr looks for in front of a name when the line is read back.
std::string Attr(const std::string& Name, const std::string& V) { return " " + Name + "=" + Q(V); }
std::string Attr(const std::string& Name, int V) { return Attr(Name, std::to_string(V)); }
std::string Rgb(platform::TColor C) { return ColorToRGBText(C); }

std::unique_ptr<THeadItem> NewItem(THeadItemType Kind) {
  auto item = std::make_unique<THeadItem>(Kind);
  return item;
}

// Values beyond these are nonsense on a band 1000 units wide and would
// overflow the pixel arithmetic of drawing.
constexpr int kCoordLimit = 10000;
// Upper limit for widths, heights and radii when a template is read; the lower limit is 0, so a
// negative size becomes 0.
constexpr int kSizeLimit = 10000;
constexpr int kPenLimit = 1000;
constexpr int kRadiusLimit = 5000;
// A heading band is at most as high as it is wide; reading, BandHeight and ImportINI hold to the
// same limit.
constexpr int kHeightLimit = 1000;
// 4 MB. ReadFromSVGFile asks for one byte more than this, which is how it tells a file of exactly
// this size from a longer one.
constexpr std::size_t kMaxTemplateBytes = 4u << 20;
// 1 MB, read from the start of a picture file to find its size. A JPEG whose frame header lies
// beyond this counts as having none.
constexpr std::size_t kPictureHeadBytes = 1u << 20;
// A heading picture's decoded bytes, four a pixel: 8,000 x 4,000 pixels.
constexpr unsigned long long kMaxHeadingPictureBytes = 128ull << 20;

// A whole number limited to Lo..Hi; one outside (or too long to read) is
// limited and noted, so that the read can report it once.
int Limited(const std::string& Text, int Lo, int Hi, THeadFaults* Faults, const std::string& What) {
  // Text too long for an int goes to the end its sign points to: "-99999999999" becomes Lo and
  // "99999999999" becomes Hi. Without the catch, one absurd number would stop the reading of the
  // whole template.
  int v = 0;
  bool bad = false;
  try {
    v = StrToIntLoose(Text);
  } catch (const platform::EIntOverflow&) {
    v = Trim(Text).rfind('-', 0) == 0 ? Lo : Hi;
    bad = true;
  }
  if (v < Lo || v > Hi) {
    v = std::clamp(v, Lo, Hi);
    bad = true;
  }
  // Faults may be null, which limits the value silently; Render and the font weight use it that
  // way. The text is noted as it was written, not as limited, so that the user can find it in the
  // template.
  if (bad && Faults) Faults->Note(What + "=\"" + Text + "\"");
  return v;
}

// A colour "RGB(r,g,b)"; one whose channels are too long to read is black.
platform::TColor Colour(const std::string& Key, const std::string& Line, THeadFaults* Faults) {
  // Besides returning black, an unreadable colour is noted for the report when the caller passes a
  // fault list.
  const std::string v = SVGAttr(Key, Line);
  try {
    return RGBTextToColor(v);
  } catch (const platform::EIntOverflow&) {
    if (Faults) Faults->Note(Key + "=\"" + v + "\"");
    return platform::clBlack;
  }
}

// Key must include its colon. For "text-align:center;vertical-align:middle;" the key
// "vertical-align:" gives "middle". A value runs to the next semicolon or to the end of the style,
// and a missing key gives an empty string, which the caller turns into its default.
std::string StyleValue(const std::string& Style, const std::string& Key) {
  const auto at = Style.find(Key);
  if (at == std::string::npos) return "";
  const auto start = at + Key.size();
  const auto end = Style.find(';', start);
  return Trim(Style.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

}  // namespace

THeadItem::THeadItem(THeadItemType Kind) : fItemType(Kind) {
  Data.Color = platform::RGB(192, 192, 192);
  Data.BorderColor = platform::RGB(128, 128, 128);
}

// Alignment codes: 6 is centred, 2 is right and the rest are left. ProcessSVGLine maps the words
// back to 6, 2 and 0, so another code comes back from a save as 0.
std::string HAlignStr(int HAlign) { return HAlign == 6 ? "center" : HAlign == 2 ? "right" : "left"; }

// 6 is the middle and 0 the top; other codes stand for the baseline. Reading gives 24 for the
// baseline, and also when the style names no vertical alignment.
std::string VAlignStr(int VAlign) { return VAlign == 6 ? "middle" : VAlign != 0 ? "baseline" : "top"; }

// Returns the raw, still escaped value, or an empty string when the attribute is missing or its
// closing quote is. The pattern includes the equals sign and quote, so the key "x" does not match
// x1="5". A name must follow a blank or "<" or start the line; the start counts because ReadLines
// passes lines with the tag name cut off. The character before "style" in "font-style" is a
// hyphen, so that one is passed over.
std::string SVGAttr(const std::string& Key, const std::string& Line) {
  // Only a whole attribute name outside quoted values counts, up to the end
  // of the tag: a value or a caption that spells another attribute is not it.
  const std::string pattern = Key.substr(std::min(Key.find_first_not_of(' '), Key.size())) + "=\"";
  bool quoted = false;
  for (std::size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '>') break;
    if (c == '"') {
      quoted = true;
      continue;
    }
    if ((i == 0 || Line[i - 1] == ' ' || Line[i - 1] == '<') &&
        Line.compare(i, pattern.size(), pattern) == 0) {
      const auto start = i + pattern.size();
      const auto end = Line.find('"', start);
      return end == std::string::npos ? "" : Line.substr(start, end - start);
    }
  }
  return "";
}

// A missing or empty attribute gives 0. Unlike Limited, this lets the overflow exception of
// StrToIntLoose through to the caller.
int SVGAttrInt(const std::string& Key, const std::string& Line) {
  const std::string v = SVGAttr(Key, Line);
  return v.empty() ? 0 : StrToIntLoose(v);
}

std::string EscapeCaption(const std::string& Caption) {
  std::string out;
  for (char c : Caption) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One pass from left to right, and decoded characters are not looked at again. So "&amp;lt;" gives
// the text "&lt;" and not "<", which makes this the exact reverse of EscapeCaption even for
// captions that themselves spell an entity.
std::string UnescapeCaption(const std::string& Text) {
  static const std::pair<const char*, char> entities[] = {
      {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string out;
  for (std::size_t i = 0; i < Text.size();) {
    bool done = false;
    if (Text[i] == '&')
      for (const auto& [name, ch] : entities)
        if (Text.compare(i, std::char_traits<char>::length(name), name) == 0) {
          out += ch;
          i += std::char_traits<char>::length(name);
          done = true;
          break;
        }
    if (!done) out += Text[i++];  // a bare "&" of an older file stays itself
  }
  return out;
}

// Writes one item as one line, because ReadLines takes one element a line and knows it by its
// first five characters. The meaning of x2 and y2 depends on the kind: end point for a line, width
// and height for a rectangle or picture, radii for a circle or ellipse, and right and bottom edges
// for the page border. A kind without a form gives an empty line.
std::string THeadItem::SVGLine() const {
  const THeadData& d = Data;
  switch (fItemType) {
    case hiText:
      return "<text" + Attr("x", d.x1) + Attr("y", d.y1) + Attr("font-family", EscapeCaption(d.Font.Name)) +
             Attr("font-size", std::to_string(d.Font.Size) + "pt") +
             Attr("font-weight", d.Font.Bold ? "700" : "500") +
             Attr("font-style", d.Font.Italic ? "italic" : "normal") + Attr("fill", Rgb(d.Font.Color)) +
             Attr("style",
                  "text-align:" + HAlignStr(d.HAlign) + ";vertical-align:" + VAlignStr(d.VAlign) + ";") +
             ">" + EscapeCaption(d.Caption) + "</text>";
    case hiLine:
      return "<line" + Attr("x1", d.x1) + Attr("y1", d.y1) + Attr("x2", d.x2) + Attr("y2", d.y2) +
             Attr("fill", "none") + Attr("stroke", Rgb(d.Color)) + Attr("stroke-width", d.BorderThk) + " />";
    case hiRect:
      return "<rect" + Attr("x", d.x1) + Attr("y", d.y1) + Attr("width", d.x2) + Attr("height", d.y2) +
             Attr("rx", d.BorderRad) + Attr("ry", d.BorderRad) + Attr("fill", Rgb(d.Color)) +
             Attr("stroke", Rgb(d.BorderColor)) + Attr("stroke-width", d.BorderThk) + " />";
    case hiCircle:
      return "<circle" + Attr("cx", d.x1) + Attr("cy", d.y1) + Attr("r", d.x2) + Attr("fill", Rgb(d.Color)) +
             Attr("stroke", Rgb(d.BorderColor)) + Attr("stroke-width", d.BorderThk) + " />";
    case hiEllipse:
      return "<ellipse" + Attr("cx", d.x1) + Attr("cy", d.y1) + Attr("rx", d.x2) + Attr("ry", d.y2) +
             Attr("fill", Rgb(d.Color)) + Attr("stroke", Rgb(d.BorderColor)) +
             Attr("stroke-width", d.BorderThk) + " />";
    case hiPolygon:
      return "<polygon" + Attr("points", EscapeCaption(d.Caption)) + Attr("fill", Rgb(d.Color)) +
             Attr("stroke", Rgb(d.BorderColor)) + Attr("stroke-width", d.BorderThk) + " />";
    case hiImage:
      return "<image" + Attr("xlink:href", EscapeCaption(d.ImgSrc)) + Attr("x", d.x1) + Attr("y", d.y1) +
             Attr("width", d.x2) + Attr("height", d.y2) +
             Attr("fill-opacity", d.ImgTransparent ? "0.0" : "1.0") + " />";
    // The border keeps its right and bottom edges, so the width and height are differences here,
    // and ProcessSVGLine adds them back. The id is what tells it from an ordinary rectangle on
    // reading.
    case hiBorder:
      return "<rect" + Attr("id", "PageBorder") + Attr("x", d.x1) + Attr("y", d.y1) +
             Attr("width", d.x2 - d.x1) + Attr("height", d.y2 - d.y1) + Attr("rx", d.BorderRad) +
             Attr("ry", d.BorderRad) + Attr("fill", "RGB(255,255,255)") + Attr("stroke", Rgb(d.BorderColor)) +
             Attr("stroke-width", d.BorderThk) + " />";
    case hiNone:
      break;
  }
  return "";
}

// L is the line without its tag name; for text it still holds the ">" and the caption. The item's
// kind is fixed beforehand and decides which attributes are read. Numbers out of range are limited
// and noted in Faults, so bad input leaves a drawable item.
void THeadItem::ProcessSVGLine(const std::string& L, THeadFaults* Faults) {
  THeadData& d = Data;
  auto num = [&](const char* Key, int Lo, int Hi) { return Limited(SVGAttr(Key, L), Lo, Hi, Faults, Key); };
  auto coord = [&](const char* Key) { return num(Key, -kCoordLimit, kCoordLimit); };
  auto size = [&](const char* Key) { return num(Key, 0, kSizeLimit); };
  auto pen = [&] { return num("stroke-width", 0, kPenLimit); };
  switch (fItemType) {
    case hiText: {
      d.x1 = coord("x");
      d.y1 = coord("y");
      d.Font.Name = UnescapeCaption(SVGAttr("font-family", L));
      // SVGLine writes 700 for bold and 500 for normal, so weights above 500 count as bold. A
      // weight out of range is not reported.
      d.Font.Bold = Limited(SVGAttr("font-weight", L), 0, 1000, nullptr, "") > 500;
      d.Font.Italic = SVGAttr("font-style", L) == "italic";
      // Sizes outside 4 to 120 pt go to the nearer end without a word; only
      // one too long to read is worth telling.
      d.Font.Size = Limited(SVGAttr("font-size", L), INT_MIN, INT_MAX, Faults, "font-size");
      ClampInt(d.Font.Size, 4, 120);
      d.Font.Color = Colour("fill", L, Faults);
      // " style" so that font-style is not taken for it.
      const std::string style = SVGAttr(" style", L);
      const std::string h = StyleValue(style, "text-align:");
      d.HAlign = h == "center" ? 6 : h == "right" ? 2 : 0;
      const std::string v = StyleValue(style, "vertical-align:");
      d.VAlign = v == "middle" ? 6 : v == "top" ? 0 : 24;
      // The caption lies between the first ">" and the next "<". This holds because EscapeCaption
      // leaves no bare angle brackets in the attributes or caption that SVGLine writes. Without a
      // closing tag the caption runs to the end of the line.
      const auto gt = L.find('>');
      const auto lt = gt == std::string::npos ? std::string::npos : L.find('<', gt + 1);
      d.Caption =
          gt == std::string::npos
              ? ""
              : UnescapeCaption(L.substr(gt + 1, lt == std::string::npos ? std::string::npos : lt - gt - 1));
      break;
    }
    case hiLine:
      d.x1 = coord("x1");
      d.y1 = coord("y1");
      d.x2 = coord("x2");
      d.y2 = coord("y2");
      d.Color = Colour("stroke", L, Faults);
      d.BorderThk = pen();
      break;
    case hiRect:
      d.x1 = coord("x");
      d.y1 = coord("y");
      d.x2 = size("width");
      d.y2 = size("height");
      d.BorderRad = num("rx", 0, kRadiusLimit);
      d.Color = Colour("fill", L, Faults);
      d.BorderColor = Colour("stroke", L, Faults);
      d.BorderThk = pen();
      break;
    case hiCircle:
    case hiEllipse:
      d.x1 = coord("cx");
      d.y1 = coord("cy");
      d.x2 = size(fItemType == hiCircle ? "r" : "rx");
      if (fItemType == hiEllipse) d.y2 = size("ry");
      d.Color = Colour("fill", L, Faults);
      d.BorderColor = Colour("stroke", L, Faults);
      d.BorderThk = pen();
      break;
    case hiPolygon: {
      d.Caption = UnescapeCaption(SVGAttr("points", L));
      // This pass serves the fault report alone: the results are dropped and the caption keeps the
      // points as written. Render parses them again with the same limits.
      std::stringstream ss(d.Caption);
      for (std::string field; std::getline(ss, field, ',');)
        Limited(field, -kCoordLimit, kCoordLimit, Faults, "points");
      d.Color = Colour("fill", L, Faults);
      d.BorderColor = Colour("stroke", L, Faults);
      d.BorderThk = pen();
      break;
    }
    case hiImage: {
      d.x1 = coord("x");
      d.y1 = coord("y");
      d.y2 = size("height");
      // The written width stands while the picture is away (the template may
      // come from another machine), so that saving it again loses nothing.
      d.x2 = size("width");
      d.ImgSrc = UnescapeCaption(SVGAttr("xlink:href", L));
      d.ImgTransparent = SVGAttr("fill-opacity", L) == "0.0";
      // When the picture can be read, its own proportions overrule the written width. With a
      // height of 60 and a picture of 200 x 100 pixels the ratio is 2 and the width becomes 120.
      // The ratio falls back to 1 for a picture of height 0, which avoids a division by zero.
      if (const THeadingPicture* pic = HeadingImage(d.ImgSrc)) {
        d.ImgAspectRatio =
            pic->Height > 0 ? static_cast<float>(pic->Width) / static_cast<float>(pic->Height) : 1;
        const double w = std::round(d.y2 * static_cast<double>(d.ImgAspectRatio));
        d.x2 = static_cast<int>(std::clamp(w, 0.0, static_cast<double>(kSizeLimit)));
      }
      break;
    }
    case hiBorder:
      d.x1 = coord("x");
      d.y1 = coord("y");
      // Turned into edges on reading: x 10 and width 980 give a right edge of 990, which
      // BorderRect and SVGLine rely on.
      d.x2 = d.x1 + size("width");
      d.y2 = d.y1 + size("height");
      d.BorderRad = num("rx", 0, kRadiusLimit);
      d.BorderColor = Colour("stroke", L, Faults);
      d.BorderThk = pen();
      break;
    case hiNone:
      break;
  }
}

namespace {

// Heading units to pixels on a band W wide; items set in code are not
// limited as read ones are, so the result is kept within int.
int Scale(long long V, int W) {
  // On a band 700 pixels wide, 500 units give 350 pixels. Vertical positions are scaled by the
  // band's width as well, so shapes keep their proportions. The product is worked in long long and
  // the division drops the fraction.
  V = std::clamp(V, -100LL * kCoordLimit, 100LL * kCoordLimit);
  return static_cast<int>(V * W / 1000);
}

// A rectangle with round corners of radius Rad pixels, as a polygon (the
// canvas draws no arcs). The radius is at most half the shorter side.
std::vector<platform::TPoint> RoundedRect(int X1, int Y1, int X2, int Y2, int Rad) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  // For a rectangle of 100 x 40 and a radius of 30 this gives 20, so that opposite corners meet
  // without crossing. Swapping the edges first keeps the two halves from being negative.
  const int r = std::max(0, std::min({Rad, (X2 - X1) / 2, (Y2 - Y1) / 2}));
  const int steps = 8;  // segments a quarter
  // The corners run top right, bottom right, bottom left, top left. With y growing downwards, the
  // angle -pi/2 points up, so the 9 points of a corner continue clockwise into the next one and
  // the 36 points form one closed outline. Another order would make the polygon cross itself.
  const struct {
    int cx, cy;
    double from;
  } corners[] = {
      {X2 - r, Y1 + r, -M_PI / 2}, {X2 - r, Y2 - r, 0}, {X1 + r, Y2 - r, M_PI / 2}, {X1 + r, Y1 + r, M_PI}};
  std::vector<platform::TPoint> pts;
  for (const auto& c : corners)
    for (int i = 0; i <= steps; ++i) {
      const double a = c.from + i * (M_PI / 2) / steps;
      pts.push_back({c.cx + static_cast<int>(std::lround(r * std::cos(a))),
                     c.cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
  return pts;
}

}  // namespace

// Draws the shapes. Text, pictures and the page border are passed over here: text goes through
// HeadRender, the border through Print, and ImageRect gives the place of a picture.
void THeadItem::Render(platform::TCanvas& Cnv, const platform::TRect& R) const {
  const THeadData& d = Data;
  const int W = R.Width();
  auto X = [&](long long v) { return R.Left + Scale(v, W); };
  auto Y = [&](long long v) { return R.Top + Scale(v, W); };
  auto S = [&](long long v) { return Scale(v, W); };
  // Rounded up, so a thin line does not vanish on a narrow band: thickness 2 on 700 pixels is 1.4
  // and becomes 2. The width set below is at least 1 even for thickness 0, which is why rectangles
  // and polygons switch to a clear pen when they have no border.
  const int pen =
      static_cast<int>(std::ceil(std::clamp(d.BorderThk, 0, kPenLimit) * static_cast<double>(W) / 1000.0));
  Cnv.Pen.Style = platform::psSolid;
  Cnv.Pen.Width = std::max(1, pen);
  Cnv.Brush.Style = platform::bsSolid;
  Cnv.Brush.Color = d.Color;
  auto ellipse = [&](int cx, int cy, int rx, int ry) {
    std::vector<platform::TPoint> pts;
    // 48 points go round the ellipse in steps of 7.5 degrees; the last one is not repeated at the
    // start, since the polygon closes itself.
    for (int i = 0; i < 48; ++i) {
      const double a = i * 2 * M_PI / 48;
      pts.push_back({cx + static_cast<int>(std::lround(rx * std::cos(a))),
                     cy + static_cast<int>(std::lround(ry * std::sin(a)))});
    }
    Cnv.Polygon(pts);
  };
  switch (fItemType) {
    case hiLine:
      if (d.x1 == d.x2 && d.y1 == d.y2) return;
      Cnv.Pen.Color = d.Color;
      Cnv.MoveTo(X(d.x1), Y(d.y1));
      Cnv.LineTo(X(d.x2), Y(d.y2));
      return;
    case hiRect: {
      if (d.x2 <= 0 && d.y2 <= 0) return;
      Cnv.Pen.Color = d.BorderColor;
      Cnv.Pen.Style = d.BorderThk >= 1 ? platform::psSolid : platform::psClear;
      // Adding 0LL makes the sum long long before it reaches Scale, so items set in code with very
      // large values do not overflow int.
      const int x1 = X(d.x1), y1 = Y(d.y1), x2 = X(0LL + d.x1 + d.x2), y2 = Y(0LL + d.y1 + d.y2);
      if (d.BorderRad > 0)
        Cnv.Polygon(RoundedRect(x1, y1, x2, y2, S(d.BorderRad)));
      else
        Cnv.Rectangle(x1, y1, x2, y2);
      return;
    }
    case hiCircle:
      if (d.x2 <= 0) return;
      Cnv.Pen.Color = d.BorderColor;
      ellipse(X(d.x1), Y(d.y1), S(d.x2), S(d.x2));
      return;
    case hiEllipse:
      Cnv.Pen.Color = d.BorderColor;
      ellipse(X(d.x1), Y(d.y1), S(d.x2), S(d.y2));
      return;
    case hiPolygon: {
      std::vector<int> v;
      std::stringstream ss(d.Caption);
      std::string field;
      while (std::getline(ss, field, ','))
        v.push_back(Limited(field, -kCoordLimit, kCoordLimit, nullptr, ""));
      if (v.size() < 2) return;
      std::vector<platform::TPoint> pts;
      // Points are pairs of x and y, and a last number without a partner is dropped:
      // "10,20,30,40,50" gives two points.
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back({X(v[i]), Y(v[i + 1])});
      Cnv.Pen.Color = d.BorderColor;
      Cnv.Pen.Style = d.BorderThk != 0 ? platform::psSolid : platform::psClear;
      Cnv.Polygon(pts);
      return;
    }
    case hiBorder:
      // Drawn round the whole page by the page printing, not in the band.
    case hiText:
    case hiImage:
    case hiNone:
      return;
  }
}

// Replaces the placeholders in one pass. Inserted values are not searched again, so a file name
// holding "%N" is printed as it is. With page 3, "Page %N of 100%" gives "Page 3 of 100%", since a
// percent sign at the very end is copied; "%%N" gives the text "%N".
std::string HeadingCaption(const std::string& Caption, const THeadingValues& V) {
  std::string out;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] != '%' || i + 1 >= Caption.size()) {
      out += Caption[i];
      continue;
    }
    const char c = Caption[i + 1];
    const std::string* v = nullptr;
    switch (c) {
      case 'I':
        v = &V.Initials;
        break;
      case 'N':
        v = &V.Page;
        break;
      case 'A':
        v = &V.Allocation;
        break;
      case 'D':
        v = &V.Date;
        break;
      case 'T':
        v = &V.Time;
        break;
      case 'F':
        v = &V.File;
        break;
      case '1':
      case '2':
      case '3':
      case '4':
        // "%1" to "%4" are entries 0 to 3 of Field.
        v = &V.Field[static_cast<std::size_t>(c - '1')];
        break;
      case '%':
        out += '%';
        ++i;
        continue;
      default:
        break;
    }
    if (v) {
      out += *v;
      ++i;
    } else {
      // The index is not moved past the letter, which the next turn copies as ordinary text, so an
      // unknown "%X" comes out whole.
      out += '%';  // not a placeholder: the text stays as written
    }
  }
  return out;
}

// Gives the pixel rectangle of the text and leaves the font it was measured with, shrunk if need
// be, on the canvas; HeadRender draws with that font. An item that is not text, or a caption that
// comes out empty, gives an empty rectangle. An empty Box means no shrinking.
platform::TRect THeadItem::TextRect(platform::TCanvas& Cnv, const platform::TRect& R, const THeadingValues& V,
                                    const platform::TRect& Box) const {
  if (fItemType != hiText) return {};
  const std::string text = HeadingCaption(Data.Caption, V);
  if (text.empty()) return {};
  const int W = R.Width();
  int x = R.Left + Scale(Data.x1, W);
  int y = R.Top + Scale(Data.y1, W);
  Cnv.Font = Data.Font;
  ClampInt(Cnv.Font.Size, 4, 120);
  platform::TSize size = Cnv.TextExtent(text);
  if (Box.Width() > 0) {
    // The room from the text's place to the box's inner edge on the side it runs to.
    const int pad = std::max(1, Box.Width() / 40);
    const int right = Box.Right - pad - x, left = x - Box.Left - pad;
    // Centred text grows both ways, so it has twice the smaller distance. In a box from 100 to 300
    // pixels with the text at 180, the pad is 5, the right side has 115 and the left 75, so the
    // room is 150. Right-aligned text runs left, the rest run right.
    const int room = Data.HAlign == 6 ? 2 * std::min(left, right) : Data.HAlign == 2 ? left : right;
    // A long job number or name: smaller, down to the least size, until it fits.
    while (size.cx > room && Cnv.Font.Size > 4) {
      --Cnv.Font.Size;
      size = Cnv.TextExtent(text);
    }
  }
  if (Data.HAlign == 6)
    x -= size.cx / 2;
  else if (Data.HAlign == 2)
    x -= size.cx;
  // The canvas places text by its top; the ascent of common faces is about
  // four fifths of the line height.
  if (Data.VAlign == 6)
    y -= size.cy / 2;
  else if (Data.VAlign != 0)
    y -= size.cy * 4 / 5;
  return platform::Bounds(x, y, size.cx, size.cy);
}

void THeadItem::HeadRender(platform::TCanvas& Cnv, const platform::TRect& R, const THeadingValues& V,
                           const platform::TRect& Box) const {
  // TextRect must come first, as it sets the canvas font. The same values V go to both calls, so
  // the text drawn is the text measured.
  const platform::TRect box = TextRect(Cnv, R, V, Box);
  if (box.Width() <= 0 && box.Height() <= 0) return;
  Cnv.Brush.Style = platform::bsClear;
  Cnv.TextOut(box.Left, box.Top, HeadingCaption(Data.Caption, V));
}

// Pixel place of a picture for whoever draws it; empty for other kinds and for a picture without
// width or height.
platform::TRect THeadItem::ImageRect(const platform::TRect& R) const {
  if (fItemType != hiImage || Data.x2 <= 0 || Data.y2 <= 0) return {};
  const int W = R.Width();
  auto S = [&](int v) { return Scale(v, W); };
  return platform::Bounds(R.Left + S(Data.x1), R.Top + S(Data.y1), S(Data.x2), S(Data.y2));
}

// Finds the smallest rectangle around the text's anchor point, compared in heading units with
// edges included, and returns it in pixels. In the default heading the point 845,100 lies in both
// the 970 x 136 background and the 140 x 85 box; the areas are 131,920 and 11,900, so the small
// box sets the room. For equal areas the earlier item stays, and without a match the result is
// empty, which leaves the text at full size.
platform::TRect TAdvHeading::TextBox(const THeadItem& Text, const platform::TRect& R) const {
  const int x = Text.Data.x1, y = Text.Data.y1;
  const THeadItem* box = nullptr;
  long long least = 0;
  for (const auto& item : Items) {
    if (item->ItemType() != hiRect || item->Data.x2 <= 0 || item->Data.y2 <= 0) continue;
    const THeadData& d = item->Data;
    if (x < d.x1 || x > d.x1 + d.x2 || y < d.y1 || y > d.y1 + d.y2) continue;
    const long long area = static_cast<long long>(d.x2) * d.y2;
    if (!box || area < least) {
      box = item.get();
      least = area;
    }
  }
  if (!box) return {};
  const int W = R.Width();
  const THeadData& d = box->Data;
  return {R.Left + Scale(d.x1, W), R.Top + Scale(d.y1, W), R.Left + Scale(d.x1 + d.x2, W),
          R.Top + Scale(d.y1 + d.y2, W)};
}

// A heading of 183 units on a page 700 pixels wide is 128 pixels high.
int TAdvHeading::BandHeight(int Width) const { return Scale(std::clamp(Height1000, 0, kHeightLimit), Width); }

const THeadItem* TAdvHeading::Border() const {
  for (const auto& item : Items)
    if (item->ItemType() == hiBorder) return item.get();
  return nullptr;
}

// With y2 at 990 and a page 700 pixels wide, the bottom edge lies 10 units, so 7 pixels, above
// PageBottom. This lets one template frame pages of different heights. Empty when the heading has
// no border.
platform::TRect TAdvHeading::BorderRect(const platform::TRect& R, int PageBottom) const {
  const THeadItem* b = Border();
  if (!b) return {};
  const int W = R.Width();
  auto S = [&](long long v) { return Scale(v, W); };
  // Left, top and right are heading units across the band; the bottom stands
  // as far above the page's end as y2 stands above 1000.
  return {R.Left + S(b->Data.x1), R.Top + S(b->Data.y1), R.Left + S(b->Data.x2),
          PageBottom - S(1000LL - b->Data.y2)};
}

// 0 means that there is no border or it has no thickness, and Print then draws none. Otherwise it
// is rounded up to whole pixels, as in Render, so a border of thickness 1 is still at least one
// pixel.
int TAdvHeading::BorderPen(int Width) const {
  const THeadItem* b = Border();
  if (!b || b->Data.BorderThk <= 0) return 0;
  return static_cast<int>(
      std::ceil(std::min(b->Data.BorderThk, kPenLimit) * static_cast<double>(Width) / 1000.0));
}

// Items are drawn in list order, so later ones cover earlier ones; a background rectangle has to
// stand before its texts. R is the heading band, while PageBottom is needed for the border, which
// goes round the whole page.
void TAdvHeading::Print(platform::TCanvas& Cnv, const platform::TRect& R, int PageBottom,
                        const THeadingValues& V) const {
  for (const auto& item : Items) {
    switch (item->ItemType()) {
      case hiBorder: {
        const int pen = BorderPen(R.Width());
        if (pen <= 0) break;
        Cnv.Pen.Style = platform::psSolid;
        Cnv.Pen.Color = item->Data.BorderColor;
        Cnv.Pen.Width = pen;
        // A clear brush leaves the inside of the frame unpainted, so a border that comes late in
        // the list does not wipe out what was drawn before it.
        Cnv.Brush.Style = platform::bsClear;
        const platform::TRect b = BorderRect(R, PageBottom);
        if (item->Data.BorderRad > 0)
          Cnv.Polygon(RoundedRect(b.Left, b.Top, b.Right, b.Bottom, Scale(item->Data.BorderRad, R.Width())));
        else
          Cnv.Rectangle(b);
        break;
      }
      case hiText:
        item->HeadRender(Cnv, R, V, TextBox(*item, R));
        break;
      default:
        item->Render(Cnv, R);
        break;
    }
  }
}

std::string TAdvHeading::Name() const {
  if (FileName.empty()) return "DEFAULT";
  return HeadingNameOfFile(FileName);
}

void THeadFaults::Note(const std::string& Value) {
  // Count goes on past three so that Report can say how many were left out: with 5 faults it lists
  // three and adds "and 2 more". Long values are cut to 60 characters to keep the message
  // readable.
  if (++Count <= 3) First.push_back(Value.size() > 60 ? Value.substr(0, 60) + "..." : Value);
}

void THeadFaults::Report(const std::string& Heading) const {
  if (Count == 0) return;
  std::string text = "Values out of range were limited: ";
  for (std::size_t i = 0; i < First.size(); ++i) text += (i ? ", " : "") + First[i];
  if (Count > static_cast<int>(First.size()))
    text += " and " + std::to_string(Count - static_cast<int>(First.size())) + " more";
  ShowErrorBox("Heading error", text, "Heading: " + Heading);
}

// Adds to the items already there; a caller that wants to replace them has to clear the heading
// first, as ReadFromSVGFile does.
void TAdvHeading::ReadFromStringList(const platform::TStringList& ts) {
  // A picture missing from many places of the template is told once.
  const TReadFaultScope once;
  THeadFaults faults;
  ReadLines(ts, faults);
  faults.Report(Name());
}

// Takes one element a line, known by its first five characters, so a tag must start its line and
// may not be spread over several. Lines of other kinds are skipped. The "<svg " line gives the
// height and adds no item.
void TAdvHeading::ReadLines(const platform::TStringList& ts, THeadFaults& Faults) {
  for (const std::string& line : ts.Lines()) {
    const std::string head = line.substr(0, 5);
    if (head == "<svg ") Height1000 = Limited(SVGAttr("height", line), 0, kHeightLimit, &Faults, "height");
    THeadItemType kind = hiNone;
    if (head == "<text")
      kind = hiText;
    else if (head == "<line")
      kind = hiLine;
    else if (head == "<rect")
      kind = line.find("id=\"PageBorder\"") != std::string::npos ? hiBorder : hiRect;
    else if (head == "<circ")
      kind = hiCircle;
    else if (head == "<elli")
      kind = hiEllipse;
    else if (head == "<poly")
      kind = hiPolygon;
    else if (head == "<imag")
      kind = hiImage;
    if (kind == hiNone) continue;
    const auto blank = line.find(' ');
    std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    // Other elements end in "/>", which holds no data and is trimmed. Text keeps its ending,
    // because ProcessSVGLine finds the caption by the ">" and the "</text>" behind it.
    if (kind != hiText) {
      while (!rest.empty() && rest.back() == '>') rest.pop_back();
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      while (!rest.empty() && rest.back() == '/') rest.pop_back();
    }
    Items.push_back(NewItem(kind));
    Items.back()->ProcessSVGLine(rest, &Faults);
  }
}

platform::TStringList TAdvHeading::SVGLines() const { return SVGLines(FileName); }

platform::TStringList TAdvHeading::SVGLines(const std::string& File) const {
  // A throwaway heading works out the name that File would give, so the name attribute fits the
  // file being written while this heading's own FileName stays unchanged.
  TAdvHeading named;
  named.FileName = File;
  platform::TStringList ts;
  ts.Add("<svg width=\"1000\" height=\"" + std::to_string(Height1000) + "\" viewBox=\"0 0 1000 " +
         std::to_string(Height1000) + "\" name=\"" + EscapeCaption(named.Name()) +
         "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
  ts.Add("<title>Lintora page heading template</title>");
  for (const auto& item : Items) ts.Add(item->SVGLine());
  ts.Add("</svg>");
  return ts;
}

void TAdvHeading::ReadFromSVGFile(const std::string& fn) {
  // The items are cleared even when the file turns out to be missing; the heading is then empty
  // but keeps its earlier FileName and height.
  ZapItems();
  if (!platform::FileExists(fn)) return;
  // Set before reading, because Name() takes the name from it, both for the register entry and for
  // the fault reports below.
  FileName = fn;
  SetHeadingEntry(Name(), FileName);
  THeadFaults faults;
  // A template is a few kilobytes; a device or a huge file is not read whole.
  std::string text;
  if (platform::ReadPlainFileHead(fn, text, kMaxTemplateBytes + 1).Fault == platform::TPlainFault::NotAFile) {
    faults.Note("not a regular file");
    faults.Report(Name());
    return;
  }
  if (text.size() > kMaxTemplateBytes) {
    faults.Note("file size over " + std::to_string(kMaxTemplateBytes >> 20) + " MB");
    text.resize(kMaxTemplateBytes);
  }
  platform::TStringList ts;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Files are saved with CR LF. A CR left at the end would hide the ">" from the trimming in
    // ReadLines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ts.Add(line);
  }
  ReadLines(ts, faults);
  faults.Report(Name());
}

namespace {

// Empty until SetHeadingPathProbe gives it a function; HeadingPathIsFixed then asks that instead
// of IsFixedPath. Setting an empty function brings the normal check back.
std::function<bool(const std::string&)>& FixedPathProbe() {
  static std::function<bool(const std::string&)> probe;
  return probe;
}

bool HeadingPathIsFixed(const std::string& Path) {
  return FixedPathProbe() ? FixedPathProbe()(Path) : IsFixedPath(Path);
}

// Declared early for SaveToSVGFile. The definitions stand in later unnamed namespaces of this
// file, which count as the same namespace.
std::string FolderOf(const std::string& FileName);
bool SameFolder(const std::string& A, const std::string& B);
std::unique_ptr<TAdvHeading>& HeadingInstance();

}  // namespace

void SetHeadingPathProbe(std::function<bool(const std::string& Path)> IsFixed) {
  FixedPathProbe() = std::move(IsFixed);
}

bool TAdvHeading::SaveToSVGFile(const std::string& fn) {
  std::string text;
  for (const std::string& l : SVGLines(fn).Lines()) text += l + "\r\n";
  try {
    // The text is built in full and goes to a temporary file before it takes the place of fn. When
    // either step throws, the save ends here, with the folder, the default file, the register and
    // FileName unchanged.
    CommitTempFile(WriteTempBeside(fn, text), fn);
  } catch (const std::exception&) {
    ShowErrorBox("Save failed", "Could not save file", "File: " + fn);
    return false;
  }
  // Only the heading in use moves the folder and becomes the printing's file;
  // a heading converted or saved aside leaves both alone.
  TAdvHeading* inUse = HeadingInstance().get();
  const bool isDefault = inUse == this;
  const std::string name = fn.substr(fn.find_last_of("/\\") + 1);
  // Three cases: in the current heading folder, the file simply becomes the default; elsewhere on
  // a fixed path, the folder may move to it, perhaps after a question, and the file becomes the
  // default whatever the answer; otherwise a copy in the heading folder is offered, and the
  // default changes if that copy is made.
  if (SameFolder(FolderOf(fn), HeadingFolder)) {
    if (isDefault) DefaultHeadingFile = fn;
  } else if (HeadingPathIsFixed(fn)) {
    if (isDefault) {
      ChangeHeadingFolder(fn);
      DefaultHeadingFile = fn;
    }
  } else if (isDefault && !HeadingFolder.empty()) {
    // On a removable drive: offer a copy in the heading folder, so that the
    // printing does not depend on the drive being there.
    const std::string copy = HeadingFolder + "/" + name;
    // Equal file times are taken to mean that the copy is already up to date, and then nothing is
    // asked.
    if (FileDateTime(copy) != FileDateTime(fn) &&
        AskBeforeActing(
            "Heading saved to removable drive",
            "Do you want to save a copy in your default page heading folder (" + HeadingFolder + ")?",
            "File: " + fn)) {
      if (!BackupFile(copy))
        ShowErrorBox("Save cancelled", "Could not create back", "File: " + fn);
      else if (CopyFileIfMissing("heading file", fn, copy))
        DefaultHeadingFile = copy;
      else
        ShowErrorBox("Save failed", "Could not save file", "File: " + fn);
    }
  }
  // The heading stays tied to the file the user chose, even when the printing uses the copy. The
  // result is true whatever became of the copy, since the save itself succeeded.
  FileName = fn;
  SetHeadingEntry(Name(), FileName);
  return true;
}

// Draws the shapes alone. For the filled-in texts and the page border, use Print.
void TAdvHeading::Render(platform::TCanvas& Cnv, const platform::TRect& R) const {
  for (const auto& item : Items) item->Render(Cnv, R);
}

void CopyHeading(const TAdvHeading& From, TAdvHeading& To) {
  // Copying onto itself would clear the items before they are read.
  if (&From == &To) return;
  To.FileName = From.FileName;
  To.Height1000 = From.Height1000;
  To.ZapItems();
  for (const auto& item : From.Items) {
    // Items are owned singly by their heading, so new ones are made and their data copied; the two
    // headings can then be changed apart. The kind is given at construction.
    To.Items.push_back(std::make_unique<THeadItem>(item->ItemType()));
    To.Items.back()->Data = item->Data;
  }
}

// The built-in heading, one element a line as ReadLines needs it. The order is the drawing order:
// the background comes before the texts, and the ellipse before the initials placed on it.
void DefaultHeadingLines(platform::TStringList& ts) {
  ts.Clear();
  const char* lines[] = {
      "<svg width=\"1000\" height=\"183\" viewBox=\"0 0 1000 183\" name=\"SampleHeading1\">",
      "<rect id=\"PageBorder\" x=\"10\" y=\"10\" width=\"980\" height=\"980\" rx=\"0\" ry=\"0\" "
      "fill=\"RGB(255,255,255)\" stroke=\"RGB(197,228,241)\" stroke-width=\"10\" />",
      "<rect x=\"15\" y=\"16\" width=\"970\" height=\"136\" rx=\"0\" ry=\"0\" fill=\"RGB(249,247,235)\" "
      "stroke=\"RGB(197,228,241)\" stroke-width=\"0\" />",
      "<text x=\"515\" y=\"48\" font-family=\"Verdana\" font-size=\"18pt\" font-weight=\"700\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:center;vertical-align:baseline;\">Substitute your name "
      "here</text>",
      "<text x=\"515\" y=\"82\" font-family=\"Verdana\" font-size=\"12pt\" font-weight=\"700\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:center;vertical-align:baseline;\">Substitute your address "
      "here</text>",
      "<rect x=\"835\" y=\"60\" width=\"140\" height=\"85\" rx=\"0\" ry=\"0\" fill=\"RGB(249,247,235)\" "
      "stroke=\"RGB(197,228,241)\" stroke-width=\"1\" />",
      "<text x=\"845\" y=\"100\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Made by: %I</text>",
      "<text x=\"845\" y=\"120\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Page: %N</text>",
      "<text x=\"845\" y=\"140\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">%A</text>",
      "<line x1=\"25\" y1=\"150\" x2=\"970\" y2=\"150\" fill=\"none\" stroke=\"RGB(197,228,241)\" "
      "stroke-width=\"2\" />",
      "<text x=\"30\" y=\"100\" font-family=\"Arial\" font-size=\"9pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Site address: %1</text>",
      "<text x=\"30\" y=\"120\" font-family=\"Arial\" font-size=\"9pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Job: %2</text>",
      "<text x=\"30\" y=\"140\" font-family=\"Arial\" font-size=\"9pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Client: %3</text>",
      "<text x=\"845\" y=\"80\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">Job number: %4</text>",
      "<text x=\"970\" y=\"170\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:right;vertical-align:baseline;\">Printed %D %T</text>",
      "<text x=\"30\" y=\"170\" font-family=\"Arial\" font-size=\"8pt\" font-weight=\"500\" "
      "font-style=\"normal\" "
      "fill=\"RGB(0,0,0)\" style=\"text-align:left;vertical-align:baseline;\">%F</text>",
      "<ellipse cx=\"82\" cy=\"40\" rx=\"52\" ry=\"20\" fill=\"RGB(255,255,204)\" "
      "stroke=\"RGB(197,228,241)\" "
      "stroke-width=\"3\" />",
      "<text x=\"80\" y=\"40\" font-family=\"Times New Roman\" font-size=\"14pt\" font-weight=\"700\" "
      "font-style=\"normal\" fill=\"RGB(0,0,0)\" "
      "style=\"text-align:center;vertical-align:middle;\">%I</text>",
      "</svg>"};
  for (const char* l : lines) ts.Add(l);
}

namespace {
std::unique_ptr<TAdvHeading>& HeadingInstance() {
  static std::unique_ptr<TAdvHeading> h;
  return h;
}
}  // namespace

TAdvHeading& DefaultHeading() {
  // h refers to the stored pointer itself, so filling it here keeps the heading for later calls.
  // Its FileName stays empty until a file is read or saved, and Name() gives "DEFAULT" meanwhile.
  auto& h = HeadingInstance();
  if (!h) {
    h = std::make_unique<TAdvHeading>();
    platform::TStringList ts;
    DefaultHeadingLines(ts);
    h->ReadFromStringList(ts);
  }
  return *h;
}

// ---------------------------------------------------------------- old ini headings

namespace {

struct OldCell {
  bool Used = false;
  int Font = 0;   // 0..3
  int Align = 0;  // bits 4 to 7 of the code
  int Rules = 0;  // 1 above, 2 below, 4 left, 8 right
  std::string Text;
};

// Reads "name,size,style,colour", as in "Arial,10,BI,255": 10 pt, bold and italic, colour number
// 255. Parts may be missing from the end; name, size and style then keep the font's own defaults
// and the colour is black. Parts after the fourth are ignored.
platform::TFont OldFont(const std::string& Spec, const std::string& Key, THeadFaults& Faults) {
  platform::TFont f;
  std::vector<std::string> parts;
  std::stringstream ss(Spec);
  for (std::string p; std::getline(ss, p, ',') && parts.size() < 4;) parts.push_back(p);
  if (parts.size() > 0 && !Trim(parts[0]).empty()) f.Name = Trim(parts[0]);
  // The sizes a template may hold; the line height is worked from it.
  if (parts.size() > 1) f.Size = Limited(Trim(parts[1]), 4, 120, &Faults, Key);
  if (parts.size() > 2) {
    f.Bold = parts[2].find('B') != std::string::npos;
    f.Italic = parts[2].find('I') != std::string::npos;
  }
  f.Color = parts.size() > 3
                ? static_cast<platform::TColor>(Limited(Trim(parts[3]), 0, 0xFFFFFF, &Faults, Key))
                : platform::clBlack;
  return f;
}

// a * b / c to the nearest whole number, worked in double so that the product cannot overflow int.
// A divisor of 0 gives -1, as the Windows function of this name does.
int MulDiv(int a, int b, int c) {
  return c == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

// Builds the heading from a grid of 8 rows and 4 columns, in this order: fonts, column edges,
// cells, row heights, texts, then rules. An empty or missing section leaves the heading without
// items. An exception is shown to the user, and the items made up to then stay.
void TAdvHeading::ImportINI(TMemIniFile& IniFile, const std::string& SecName) {
  ZapItems();
  THeadFaults faults;
  try {
    if (IniFile.ReadSection(SecName).empty()) return;
    platform::TFont fonts[4];
    int h[4];
    for (int n = 0; n < 4; ++n) {
      const std::string key = "Font " + std::to_string(n + 1);
      fonts[n] = OldFont(IniFile.ReadString(SecName, key, ""), key, faults);
      // Line height in heading units, rounded up: 9 pt gives 16.11 and so 17.
      h[n] = static_cast<int>(std::ceil(fonts[n].Size * 1.79));
    }
    const char* letters[4] = {"A", "B", "C", "D"};
    const int defaults[4] = {70, 5, 20, 5};
    int widths[4], sum = 0;
    for (int c = 0; c < 4; ++c) {
      const std::string v = IniFile.ReadString(SecName, letters[c], "");
      widths[c] = v.empty() ? defaults[c] : Limited(v, 0, 1000, &faults, letters[c]);
      sum += widths[c];
    }
    // The widths are shares of their sum, so a sum of 0 would give no usable edges, as MulDiv
    // would answer -1. The default shares add up to 100.
    if (sum == 0) {
      faults.Note("A+B+C+D=\"0\"");
      std::copy(defaults, defaults + 4, widths);
      sum = 100;
    }
    int edge[5] = {0, 0, 0, 0, 0};  // edge[c + 1]: right edge of column c
    // The default shares 70, 5, 20 and 5 give the edges 0, 700, 750, 950 and 1000. The widths are
    // rounded one by one, so other shares can end a little off 1000: 1, 1, 1 and 0 end at 999.
    for (int c = 0; c < 4; ++c) edge[c + 1] = edge[c] + MulDiv(widths[c], 1000, sum);

    OldCell cell[9][4];  // rows 1 to 8
    int last = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 0; c < 4; ++c) {
        const std::string v = IniFile.ReadString(SecName, letters[c] + std::to_string(r), "");
        // A cell is "code,text", and the text may itself hold commas, since the first one divides.
        // An entry without a comma is taken as an unused cell.
        const auto comma = v.find(',');
        if (comma == std::string::npos) continue;
        const int code =
            Limited(Trim(v.substr(0, comma)), 0, 0xFFFF, &faults, letters[c] + std::to_string(r));
        OldCell& k = cell[r][c];
        k.Used = true;
        // The low bits pick the font, bits 4 to 7 the alignment and bits 8 to 11 the rules. The
        // code 2593 is 2048 + 512 + 32 + 1: font index 1, alignment 2 (centred in the column), and
        // rules 8 and 2, right and below.
        k.Font = code & 3;
        k.Align = (code >> 4) & 15;
        k.Rules = (code >> 8) & 15;
        k.Text = v.substr(comma + 1);
        // The last row with text ends the heading; rules in rows after it are not drawn.
        if (!k.Text.empty()) last = r;
      }

    // Row tops and text lines; top[last + 1] is the bottom of the last row.
    int top[10] = {0}, baseline[9] = {0};
    const int least = *std::min_element(h, h + 4);
    for (int r = 1; r <= last; ++r) {
      // A row is as high as its tallest font in use, and an empty row between others as high as
      // the smallest of the four fonts. With a height of 17, the first baseline is 18.7, rounded
      // to 19, and the next row starts at 20.4, rounded to 20.
      int rh = least;
      for (int c = 0; c < 4; ++c)
        if (!cell[r][c].Text.empty()) rh = std::max(rh, h[cell[r][c].Font]);
      baseline[r] = static_cast<int>(std::nearbyint(top[r] + rh * 1.1));
      top[r + 1] = static_cast<int>(std::nearbyint(top[r] + rh * 1.2));
    }

    for (int r = 1; r <= last; ++r)
      for (int c = 0; c < 4; ++c) {
        const OldCell& k = cell[r][c];
        if (k.Text.empty()) continue;
        auto item = std::make_unique<THeadItem>(hiText);
        THeadData& d = item->Data;
        d.Caption = k.Text;
        d.Font = fonts[k.Font];
        d.y1 = baseline[r];
        d.VAlign = 24;
        // 2 and 4 must match exactly, so a code that has the page bit 8 along with one of them is
        // centred on the page at 500. Left and right texts stand 20 units in from the column's
        // edge.
        if (k.Align == 2) {
          d.x1 = (edge[c] + edge[c + 1]) / 2;
          d.HAlign = 6;
        } else if (k.Align == 4) {
          d.x1 = edge[c + 1] - 20;
          d.HAlign = 2;
        } else if (k.Align & 8) {
          d.x1 = 500;
          d.HAlign = 6;
        } else {
          d.x1 = edge[c] + 20;
          d.HAlign = 0;
        }
        Items.push_back(std::move(item));
      }

    auto rule = [&](int x1, int y1, int x2, int y2) {
      auto item = std::make_unique<THeadItem>(hiLine);
      item->Data.x1 = x1, item->Data.y1 = y1, item->Data.x2 = x2, item->Data.y2 = y2;
      item->Data.Color = platform::clBlack;
      item->Data.BorderThk = 2;
      Items.push_back(std::move(item));
    };
    // A rule at a cell's right is the rule at the left of the next cell.
    for (int r = 1; r <= last; ++r)
      for (int c = 0; c < 3; ++c)
        if (cell[r][c].Rules & 8) cell[r][c + 1].Rules |= 4;
    for (int c = 0; c < 4; ++c)
      for (int r = 1; r <= last;) {
        if (!(cell[r][c].Rules & 4)) {
          ++r;
          continue;
        }
        int end = r;
        while (end + 1 <= last && (cell[end + 1][c].Rules & 4)) ++end;
        rule(edge[c], top[r], edge[c], top[end + 1]);
        r = end + 1;
      }
    // The last column has no neighbour to take over its right-hand rule, so these are drawn here,
    // a piece for each row.
    for (int r = 1; r <= last; ++r)
      if (cell[r][3].Rules & 8) rule(edge[4], top[r], edge[4], top[r + 1]);
    // A rule below a cell is the rule above the cell beneath; a cell centred
    // on the page rules the whole width.
    for (int r = 1; r < last; ++r)
      for (int c = 0; c < 4; ++c) {
        const OldCell& k = cell[r][c];
        const bool page = (k.Align & 8) != 0;
        if (k.Rules & 2) {
          if (page)
            for (int j = 0; j < 4; ++j) cell[r + 1][j].Rules |= 1;
          else
            cell[r + 1][c].Rules |= 1;
        }
        if (page && (k.Rules & 1))
          for (int j = 0; j < 4; ++j) cell[r][j].Rules |= 1;
      }
    // Joins neighbouring cells of a row whose rule bit is set into one line at height y: columns 1
    // and 2 together run from edge[1] to edge[3].
    auto across = [&](int r, int bit, int y) {
      for (int c = 0; c < 4;) {
        if (!(cell[r][c].Rules & bit)) {
          ++c;
          continue;
        }
        int end = c;
        while (end + 1 < 4 && (cell[r][end + 1].Rules & bit)) ++end;
        rule(edge[c], y, edge[end + 1], y);
        c = end + 1;
      }
    };
    // The rules below were handed down as rules above the next row, so a shared edge is drawn
    // once. The last row has no row beneath it, hence the separate call with bit 2.
    for (int r = 1; r <= last; ++r) across(r, 1, top[r]);
    if (last > 0) across(last, 2, top[last + 1]);
    // Leaves some space under the last row, a third of the heights of fonts 1 and 4 together. With
    // both at 17 and the last row ending at 40, the heading is 40 + 11 = 51 units high.
    Height1000 = std::min(top[last + 1] + (h[0] + h[3]) / 3, kHeightLimit);
  } catch (const std::exception& e) {
    ShowErrorBox("Error importing heading",
                 std::string("An error was encountered importing this heading: ") + e.what(),
                 "Heading: " + SecName);
  }
  faults.Report(SecName);
}

// ---------------------------------------------------------------- pictures

namespace {

// Sizes by path, as HeadingImage found them. Adding to a std::map leaves its other entries in
// place, so pointers handed out stay good until FreeHeadings clears it. A file changed after its
// first use keeps its old size here.
std::map<std::string, THeadingPicture>& Pictures() {
  static std::map<std::string, THeadingPicture> cache;
  return cache;
}

// Beyond the end it gives 0, so a header cut short reads as zeros instead of running out of the
// string. The cast to unsigned char keeps bytes above 127 from turning negative.
unsigned Byte(const std::string& B, std::size_t I) {
  return I < B.size() ? static_cast<unsigned char>(B[I]) : 0;
}
int BE16(const std::string& B, std::size_t I) { return static_cast<int>(Byte(B, I) << 8 | Byte(B, I + 1)); }
int LE16(const std::string& B, std::size_t I) { return static_cast<int>(Byte(B, I) | Byte(B, I + 1) << 8); }
// Signed, because a BMP whose rows run from the top down stores its height as a negative number;
// HeadingImage takes the absolute value. The wider result lets even the lowest 32-bit value be
// negated.
long long LE32(const std::string& B, std::size_t I) {
  return static_cast<std::int32_t>(Byte(B, I) | Byte(B, I + 1) << 8 | Byte(B, I + 2) << 16 |
                                   Byte(B, I + 3) << 24);
}

// The size from the frame header of a JPEG file; false when there is none.
bool JpegSize(const std::string& B, int& W, int& H) {
  // Starts behind the two-byte start marker and goes from segment to segment. The loop condition
  // keeps the last width byte, at i + 8, within the data.
  std::size_t i = 2;
  while (i + 8 < B.size()) {
    if (Byte(B, i) != 0xFF) return false;
    const unsigned m = Byte(B, i + 1);
    // These markers stand alone without a length, so they are stepped over by their two bytes.
    if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
      i += 2;
      continue;
    }
    // The markers C0 to CF begin a frame, except C4, C8 and CC, which are used for other things.
    // After the marker come two bytes of length and one of sample precision, so the height is at i
    // + 5 and the width at i + 7.
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      H = BE16(B, i + 5);
      W = BE16(B, i + 7);
      return true;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 leads
    // to 20. Even a length of 0 moves on by two, so the loop ends.
    i += 2 + static_cast<std::size_t>(BE16(B, i + 2));
  }
  return false;
}

}  // namespace

// Gives the picture's path and size without decoding it, or nullptr. Failures are not kept, so a
// picture put in place later is found by the next call. An ending other than the five handled
// below gives nullptr without a message.
const THeadingPicture* HeadingImage(const std::string& Key) {
  auto& cache = Pictures();
  if (auto it = cache.find(Key); it != cache.end()) return &it->second;
  if (!platform::FileExists(Key)) {
    ShowReadFault("heading image not found", Key,
                  {"Heading image not found",
                   "The image file below could not be found. Select Configuration, Page Heading Designer and "
                   "delete this image or update the file location",
                   Key, platform::Buttons(platform::mbClose)});
    return nullptr;
  }
  std::string ext;
  if (const auto dot = Key.rfind('.'); dot != std::string::npos) ext = Key.substr(dot);
  // Only the header is needed (a JPEG's frame size may follow its metadata);
  // a device is never read.
  std::string head;
  platform::ReadPlainFileHead(Key, head, kPictureHeadBytes);
  THeadingPicture pic;
  pic.Path = Key;
  const char* fault = nullptr;
  if (ext == ".png") {
    // The length is tested first because compare throws when its start lies behind the end of the
    // text. The size follows as two big-endian numbers at 16 and 20; a file that stops before them
    // gives 0, which HeadingPictureLoadable refuses.
    if (head.size() < 8 || head.compare(1, 7, "PNG\r\n\x1a\n") != 0)
      fault = "This file does not appear to be a valid PNG file";
    else
      pic.Width = static_cast<int>(Byte(head, 16) << 24 | Byte(head, 17) << 16 | Byte(head, 18) << 8 |
                                   Byte(head, 19)),
      pic.Height = static_cast<int>(Byte(head, 20) << 24 | Byte(head, 21) << 16 | Byte(head, 22) << 8 |
                                    Byte(head, 23));
  } else if (ext == ".jpg" || ext == ".jpeg") {
    if (Byte(head, 0) != 255 || Byte(head, 1) != 216 || !JpegSize(head, pic.Width, pic.Height))
      fault = "This file does not appear to be a valid JPEG";
  } else if (ext == ".gif") {
    if (head.compare(0, 3, "GIF") != 0)
      fault = "This file does not appear to be a valid GIF file";
    else
      pic.Width = LE16(head, 6), pic.Height = LE16(head, 8);
  } else if (ext == ".bmp") {
    if (head.compare(0, 2, "BM") != 0)
      fault = "This file does not appear to be a valid BMP file";
    else
      pic.Width = static_cast<int>(LE32(head, 18)), pic.Height = static_cast<int>(std::llabs(LE32(head, 22)));
  } else {
    return nullptr;
  }
  if (fault) {
    ShowReadFault(std::string("heading image format ") + fault, Key,
                  {"File format error", fault, "File: " + Key});
    return nullptr;
  }
  return &cache.emplace(Key, pic).first->second;
}

// To be asked before a picture is decoded. Calls with an error code are used so that a missing or
// unreadable file gives false and no exception; files over 32 MB are refused.
bool HeadingPictureLoadable(const std::string& Path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Path, ec)) return false;
  const auto size = std::filesystem::file_size(Path, ec);
  if (ec || size > (32u << 20)) return false;
  // A small file may still say it decodes to gigabytes: its header's size is
  // held to what a logo takes before the picture is decoded.
  const THeadingPicture* pic = HeadingImage(Path);
  // 8,000 x 4,000 pixels need 128,000,000 bytes and pass the limit of 134,217,728; 6,000 x 6,000
  // need 144,000,000 and do not. The unsigned 64-bit product holds even the largest sizes an int
  // allows.
  return pic && pic->Width > 0 && pic->Height > 0 &&
         4ull * static_cast<unsigned long long>(pic->Width) * static_cast<unsigned long long>(pic->Height) <=
             kMaxHeadingPictureBytes;
}

// ---------------------------------------------------------------- the register and the folder

platform::TStringList ListHeadingNames() {
  std::vector<std::string> names;
  for (const THeadingEntry& e : HeadingDictionary) names.push_back(e.Name);
  // Sorting has to come first, since unique removes only neighbouring duplicates.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  platform::TStringList ts;
  for (const std::string& n : names) ts.Add(n);
  return ts;
}

namespace {

// The folder a heading file names: its folder when it has an extension,
// else the name itself; without a trailing separator.
std::string FolderOf(const std::string& FileName) {
  const auto slash = FileName.find_last_of("/\\");
  const auto dot = FileName.rfind('.');
  std::string folder = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? (slash == std::string::npos ? std::string() : FileName.substr(0, slash))
                           : FileName;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

// Ignores case but compares the text as it stands, so trailing separators must be gone; FolderOf
// removes them.
bool SameFolder(const std::string& A, const std::string& B) { return UpperCase(A) == UpperCase(B); }

}  // namespace

std::string UserHeadingsFolder() {
  const std::string user = MakerUserDataFolder();
  return user.empty() ? "" : user + "/Headings";
}

// The program's heading folder counts as shared unless it is the user's own. With no shared folder
// known the answer is false.
bool IsSharedHeadingFolder(const std::string& Folder) {
  const std::string shared = HeadingsFolder();
  return !shared.empty() && SameFolder(TrimRightChar('/', Folder), shared) &&
         !SameFolder(shared, UserHeadingsFolder());
}

bool IsSharedHeadingFile(const std::string& FileName) { return IsSharedHeadingFolder(FolderOf(FileName)); }

// Takes the folder over without a question, unlike ChangeHeadingFolder. When only the case
// differs, the spelling already stored stays.
void SetHeadingFolder(const std::string& FileName) {
  const std::string folder = FolderOf(FileName);
  if (!SameFolder(folder, HeadingFolder)) HeadingFolder = folder;
}

namespace {

// Where the user keeps his own files and the program its headings, a folder
// is taken without asking; elsewhere (a shared or mounted folder) it asks.
bool IsQuietHeadingFolder(const std::string& Folder) {
  auto under = [&](std::string Root) {
    while (Root.size() > 1 && Root.back() == '/') Root.pop_back();
    // The separator is added so that "/data/ab" does not count as lying under "/data/a". An empty
    // root or "/" is refused, since it would take in every absolute path.
    return !Root.empty() && Root != "/" && (Folder == Root || Folder.rfind(Root + "/", 0) == 0);
  };
  return under(platform::HomeFolder()) || under(HeadingsFolder()) || under(UserHeadingsFolder());
}

}  // namespace

// Does nothing for an empty name or the folder already in use. A refused question leaves
// HeadingFolder as it was; callers get no result and must look at it if they need to know.
void ChangeHeadingFolder(const std::string& FileName) {
  if (FileName.empty()) return;
  const std::string folder = FolderOf(FileName);
  if (SameFolder(folder, HeadingFolder)) return;
  if (IsQuietHeadingFolder(folder) ||
      ShowQuestionBox("Change Page Heading Folder?", "Change page heading folder to " + folder,
                      "Current: " + HeadingFolder) == platform::mrYes)
    HeadingFolder = folder;
}

// Lets the configuration and setup code read, convert and save headings through function hooks,
// without calling this code directly. Until this has run, the hooks set here do not reach it.
void InstallHeadingHooks() {
  ConfigHooks.ReadDefaultHeading = [](const std::string& File) { DefaultHeading().ReadFromSVGFile(File); };
  ConfigHooks.MigrateHeading = [](TNxaIniFile& Ini, const std::string& Section, const std::string& SvgFile) {
    // A heading of its own, not the one in use, so that saving it leaves the heading folder and
    // the default file as they are.
    TAdvHeading h;
    h.ImportINI(Ini, Section);
    h.SaveToSVGFile(SvgFile);
  };
  SetupHooks.SaveDefaultHeading = [](const std::string& File) { DefaultHeading().SaveToSVGFile(File); };
}

void RemoveHeadingHooks() {
  ConfigHooks.ReadDefaultHeading = nullptr;
  ConfigHooks.MigrateHeading = nullptr;
  SetupHooks.SaveDefaultHeading = nullptr;
}

// Ends the references from DefaultHeading and the pointers from HeadingImage. A later call to
// either starts afresh, with the built-in heading and an empty cache.
void FreeHeadings() {
  HeadingInstance().reset();
  Pictures().clear();
}
