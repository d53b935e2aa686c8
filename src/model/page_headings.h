#pragma once
// Page heading templates: the band across the top of every printed page,
// kept as a small subset of SVG, one element per line, on a width of 1000
// heading units. Read, written and drawn on the platform canvas.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/string_list.h"

enum THeadItemType { hiNone, hiText, hiLine, hiRect, hiCircle, hiEllipse, hiPolygon, hiImage, hiBorder };

struct THeadData {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  platform::TColor Color = 0;
  int BorderThk = 0;
  platform::TColor BorderColor = 0;
  int BorderRad = 0;
  std::string Caption;  // a text's caption; a polygon's point list
  platform::TFont Font;
  int HAlign = 0;   // 0 left, 2 right, 6 centre
  int VAlign = 24;  // 0 top, 24 baseline, 6 middle
  std::string ImgSrc;
  float ImgAspectRatio = 1;
  bool ImgTransparent = false;
  friend bool operator==(const THeadData&, const THeadData&) = default;
};

// What the placeholders of heading texts stand for on one printed page:
// %I initials, %N page, %A the copy's name, %1 to %4 the project fields,
// %D date, %T time, %F the project file; "%%" is a single "%".
struct THeadingValues {
  std::string Initials, Page, Allocation, Date, Time, File;
  std::array<std::string, 4> Field;
};
std::string HeadingCaption(const std::string& Caption, const THeadingValues& V);

class TMemIniFile;

// Values of a heading that were out of range (or too long to read) and have
// been limited; a read tells the user of them once.
struct THeadFaults {
  int Count = 0;
  std::vector<std::string> First;  // the first few, as written
  void Note(const std::string& Value);
  // One error box naming the heading, when anything was noted.
  void Report(const std::string& Heading) const;
};

class THeadItem {
public:
  explicit THeadItem(THeadItemType Kind);
  THeadItemType ItemType() const { return fItemType; }
  // The item as one template line, and filled from one (without its element name).
  std::string SVGLine() const;
  void ProcessSVGLine(const std::string& qSVG, THeadFaults* Faults = nullptr);
  // Draws the item into R of Cnv (text items are drawn by the page printing).
  void Render(platform::TCanvas& Cnv, const platform::TRect& R) const;
  // A text item with its placeholders filled in, drawn into R; within Box
  // (when not empty) as TextRect puts it.
  void HeadRender(platform::TCanvas& Cnv, const platform::TRect& R, const THeadingValues& V,
                  const platform::TRect& Box = {}) const;
  // Where HeadRender puts the text, as the canvas measures it (sets its font);
  // empty for no text. A text that would run out of Box (the box drawn round
  // it, when not empty) is drawn smaller until it fits.
  platform::TRect TextRect(platform::TCanvas& Cnv, const platform::TRect& R, const THeadingValues& V,
                           const platform::TRect& Box = {}) const;
  // Where an image item lands in R (empty when it has no size).
  platform::TRect ImageRect(const platform::TRect& R) const;
  THeadData Data;

private:
  THeadItemType fItemType;
};

std::string HAlignStr(int HAlign);
std::string VAlignStr(int VAlign);
// The text between the quotes of the first Key="..." in Line; empty when none.
std::string SVGAttr(const std::string& Key, const std::string& Line);
int SVGAttrInt(const std::string& Key, const std::string& Line);
// A caption for the file and back: & ' " < > as entities; reading also takes
// a bare "&" that older files wrote.
std::string EscapeCaption(const std::string& Caption);
std::string UnescapeCaption(const std::string& Text);

class TAdvHeading {
public:
  TAdvHeading() = default;
  std::string FileName;
  int Height1000 = 250;
  std::vector<std::unique_ptr<THeadItem>> Items;

  // FileName without folder and extension and without "="; "DEFAULT" for none.
  std::string Name() const;
  void ZapItems() { Items.clear(); }
  void ReadFromStringList(const platform::TStringList& ts);
  // The template's lines: root, title, one per item, closing line; the root
  // names the heading after File.
  platform::TStringList SVGLines() const;
  platform::TStringList SVGLines(const std::string& File) const;
  // Empties the heading; a missing file leaves it empty.
  void ReadFromSVGFile(const std::string& fn);
  // Writes the template to fn. When this is the heading in use, it becomes the
  // printing's heading file and the heading folder follows it: silently in
  // the folder already, after asking elsewhere on a fixed disk, and on a
  // removable drive a copy in the heading folder is offered. False, after
  // "Save failed", when the file could not be written.
  bool SaveToSVGFile(const std::string& fn);
  // Draws every graphic item into R, which is the heading's band on the page.
  void Render(platform::TCanvas& Cnv, const platform::TRect& R) const;

  // The band's height on a page where the heading is Width pixels wide.
  int BandHeight(int Width) const;
  // The page border item, or null.
  const THeadItem* Border() const;
  // The page border's rectangle for a band R on a page whose printable area
  // ends at PageBottom; empty without a border item.
  platform::TRect BorderRect(const platform::TRect& R, int PageBottom) const;
  // Pen width of the border in pixels for a band Width wide (0 without one).
  int BorderPen(int Width) const;
  // The box a text item stands in, in R: the smallest rectangle item round
  // the point it is placed at; empty when none is.
  platform::TRect TextBox(const THeadItem& Text, const platform::TRect& R) const;
  // The whole heading of one page: border, shapes and texts in list order.
  // Images are left to the caller, which has the pictures (ImageRect).
  void Print(platform::TCanvas& Cnv, const platform::TRect& R, int PageBottom, const THeadingValues& V) const;

private:
  void ReadLines(const platform::TStringList& ts, THeadFaults& Faults);

public:
  // Replaces the items by a heading of the older ini form: a table of up to
  // eight rows and four columns of texts in four fonts, with rules round
  // cells. An empty or missing section leaves the heading empty.
  void ImportINI(TMemIniFile& IniFile, const std::string& SecName);
};

// Makes To a copy of From: file, height and items.
void CopyHeading(const TAdvHeading& From, TAdvHeading& To);

// The built-in sample heading's lines.
void DefaultHeadingLines(platform::TStringList& ts);
// The heading in use, made from the sample on first use.
TAdvHeading& DefaultHeading();
void FreeHeadings();

// A heading picture as the templates need it: its file and size in pixels.
struct THeadingPicture {
  std::string Path;
  int Width = 0, Height = 0;
};
// The picture of an image file through the program-wide cache, or null after
// telling the user why (missing file, or content that is not the format its
// extension names). Only PNG, JPEG, GIF and BMP files are pictures.
const THeadingPicture* HeadingImage(const std::string& Key);
// True when the picture file may be loaded whole to draw it: a picture as
// above, in a regular file of a size a logo may have (32 MB at most), whose
// header gives it pixels that decode to 128 MB at most.
bool HeadingPictureLoadable(const std::string& Path);

// The names of the known headings (the register filled by reading and saving
// templates and by the settings), sorted, without duplicates.
platform::TStringList ListHeadingNames();
// The user's own heading folder, beside the user's settings; "" when the
// user has no data folder.
std::string UserHeadingsFolder();
// True when Folder is, or FileName lies in, the headings folder shared by
// every user of the machine (beside the master settings).
bool IsSharedHeadingFolder(const std::string& Folder);
bool IsSharedHeadingFile(const std::string& FileName);
// Makes the folder of FileName (FileName itself when it has no extension)
// the page heading folder, silently.
void SetHeadingFolder(const std::string& FileName);
// The same after asking, unless the folder is already the heading folder or
// lies in the user's home or the program's own headings folder.
void ChangeHeadingFolder(const std::string& FileName);
// Replaces the test of whether a heading file lies on a fixed disk (null:
// the mounted devices decide); for tests.
void SetHeadingPathProbe(std::function<bool(const std::string& Path)> IsFixed);
// Connects the settings' reading, migration and saving of headings to the
// default heading; Remove undoes it.
void InstallHeadingHooks();
void RemoveHeadingHooks();
