/*
 * Keeps the program's single table of timber grades and works out EN 1995-1-1 factors from plain
 * arguments. The table is created with the built-in grades when TimberGrades() is first called,
 * and reading and saving go through that same object. Reading collects grades aside and swaps them
 * in, falling back to the built-in ones if the file yields none; saving writes the fields in the
 * order that reading expects. Grades belong to the table, so a pointer from Items does not outlive
 * a reload or FreeTimberGrades. The factor functions use none of this state, and TimberLoadClasses
 * builds its result from TimberLoadClass and TimberKmod.
 */
#include "sections/timber_grades.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>
#include <system_error>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/ini_file.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"

namespace fs = std::filesystem;

namespace {

const char* const DefaultName = "DEFAULT";

// The built-in strength classes in table order (C16 before C14 on purpose:
// the pickers list them in this order). Solid timber from EN 338:2009 Table 1,
// glulam from EN 14080:2013 Tables 4 (c) and 5 (h).
struct BuiltInGrade {
  const char* Spec;
  // This is the data file's order, not the order of the TTimGrade constructor; LoadBuiltIn
  // rearranges the values.
  float fmk, fvk, fc0k, fc90k;
  int Emin, Emean, CharDensity, MeanDensity;
};

const BuiltInGrade BuiltInGrades[] = {
    {"C16", 16, 3.2f, 17, 2.2f, 5400, 8000, 310, 370},
    {"C24", 24, 4, 21, 2.5f, 7400, 11000, 350, 420},
    {"C14", 14, 3, 16, 2, 4700, 7000, 290, 350},
    {"C18", 18, 3.4f, 18, 2.2f, 6000, 9000, 320, 380},
    {"C20", 20, 3.6f, 19, 2.3f, 6400, 9500, 330, 390},
    {"C22", 22, 3.8f, 20, 2.4f, 6700, 10000, 340, 410},
    {"C27", 27, 4, 22, 2.6f, 7700, 11500, 370, 450},
    {"C30", 30, 4, 23, 2.7f, 8000, 12000, 380, 460},
    {"C35", 35, 4, 25, 2.8f, 8700, 13000, 400, 480},
    {"C40", 40, 4, 26, 2.9f, 9400, 14000, 420, 500},
    {"D30", 30, 4, 23, 8, 9200, 11000, 530, 640},
    {"D35", 35, 4, 25, 8.1f, 10100, 12000, 540, 650},
    {"D40", 40, 4, 26, 8.3f, 10900, 13000, 550, 660},
    {"D50", 50, 4, 29, 9.3f, 11800, 14000, 620, 750},
    {"D60", 60, 4.5f, 32, 10.5f, 14300, 17000, 700, 840},
    {"D70", 70, 5, 34, 13.5f, 16800, 20000, 900, 1080},
    {"GL24c", 24, 3.5f, 21.5f, 2.5f, 9100, 11000, 365, 400},
    {"GL24h", 24, 3.5f, 24, 2.5f, 9600, 11500, 385, 420},
    {"GL28c", 28, 3.5f, 24, 2.5f, 10400, 12500, 390, 420},
    {"GL28h", 28, 3.5f, 28, 2.5f, 10500, 12600, 425, 460},
    {"GL32c", 32, 3.5f, 24.5f, 2.5f, 11200, 13500, 400, 440},
    {"GL32h", 32, 3.5f, 32, 2.5f, 11800, 14200, 440, 490},
};

// Densities for grades read without them, by name. These are kept apart from
// the table above: D35, D40 and D50 differ from it on purpose.
struct DensityByName {
  const char* Name;
  int Char, Mean;
};

const DensityByName DensityIfNameIs[] = {
    {"C14", 290, 350},  {"C16", 310, 370},  {"C18", 320, 380}, {"C20", 330, 390}, {"C22", 340, 410},
    {"C24", 350, 420},  {"C27", 370, 450},  {"C30", 380, 460}, {"C35", 400, 480}, {"C40", 420, 500},
    {"D30", 530, 640},  {"D35", 560, 650},  {"D40", 590, 660}, {"D50", 650, 750}, {"D60", 700, 840},
    {"D70", 900, 1080}, {"TR26", 370, 450},
};

// Searched in this order; the first text that the name contains wins.
const DensityByName DensityIfNameHolds[] = {
    {"Oak TH1", 569, 680},  {"Oak TH2", 598, 704},    {"Oak THA", 595, 713},    {"Oak THB", 584, 692},
    {"Keruing", 650, 780},  {"No.1", 310, 370},       {"No.2", 310, 370},       {"wood GS", 310, 370},
    {"wood M75", 350, 420}, {"SPF Select", 350, 420}, {"Fir Select", 350, 420}, {"wood SS", 350, 420},
};

// Both density error texts spell out this number, so they must change with it.
constexpr int UnknownDensity = 600;

// Whole names are tried before fragments. "C24" must match exactly, so "C24 dry" finds nothing,
// while a name with "Oak TH1" anywhere in it gets 569 and 680.
const DensityByName* FindDensity(const std::string& name) {
  for (const auto& d : DensityIfNameIs)
    if (name == d.Name) return &d;
  for (const auto& d : DensityIfNameHolds)
    if (name.find(d.Name) != std::string::npos) return &d;
  return nullptr;
}

int CodePoints(const std::string& s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so an accented
  // letter counts as one.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The time of day as the file's first line shows it.
std::string TimeText() {
  const platform::LocalTime t = platform::NowLocal();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return buf;
}

void SetTimberDataFileSetting(const std::string& name) { SetSettingStr(cfgTimberDataFile, name); }

void FlashNotice(const std::string& line1, const std::string& line2) { ShowFlashMessage(line1, line2); }

std::unique_ptr<TTimberList> gTimberGrades;

}  // namespace

// ---------------------------------------------------------------- TTimGrade

TTimGrade::TTimGrade(const std::string& sp, float b, float ac, float pc, float s, int min, int mean,
                     int CDens, int MDens)
    : Spec(sp),
      fvk(s),
      fmk(b),
      fc0k(ac),
      fc90k(pc),
      Emin(min),
      Emean(mean),
      fCharDensity(CDens),
      fMeanDensity(MDens) {
  // A modulus of 0 comes from a data file with text where the number belongs.
  if (min > 0 && ac >= 0)
    lcf = static_cast<float>(std::sqrt(static_cast<double>(ac) / min) / std::numbers::pi);
  else
    lcf = std::numeric_limits<float>::infinity();
}

// Zero means not given. The first call looks the density up by name and keeps it, so later calls
// return at once; that is why the method is not const. The lookup also strips trailing blanks from
// Spec itself, as the exact names would not match with them.
int TTimGrade::GetCharDensity() {
  if (fCharDensity != 0) return fCharDensity;
  Spec = TrimRightChar(' ', Spec);
  if (const DensityByName* d = FindDensity(Spec)) {
    fCharDensity = d->Char;
  } else {
    ShowErrorBox("Error",
                 "The characteristic density of the timber species below is unknown A default value of 600 "
                 "kg/m3 will be used",
                 Spec);
    fCharDensity = UnknownDensity;  // kept, so the box shows once per grade
  }
  return fCharDensity;
}

// Resolved apart from the characteristic density, so a grade with an unknown name and neither
// value shows two error boxes in all.
int TTimGrade::GetMeanDensity() {
  if (fMeanDensity != 0) return fMeanDensity;
  Spec = TrimRightChar(' ', Spec);
  if (const DensityByName* d = FindDensity(Spec)) {
    fMeanDensity = d->Mean;
  } else {
    ShowErrorBox("Error",
                 "The mean density of the timber species below is unknown A default value of 600 kg/m3 will "
                 "be used",
                 Spec);
    fMeanDensity = UnknownDensity;
  }
  return fMeanDensity;
}

// Writes the nine fields in the order ReadFile cuts them. Going through the density getters means
// that a missing density is looked up, perhaps with an error box, and the file gets the resolved
// value instead of 0.
std::string TTimGrade::SpecLine(int NameLen) {
  std::string line = PadRight(Spec, NameLen);
  for (float v : {fmk, fvk, fc0k, fc90k}) line += "," + FloatToDotStrPad(5, 2, v);
  for (int v : {Emin, Emean}) line += "," + FloatToDotStrPad(6, 0, v);
  line += "," + FloatToDotStrPad(7, 0, GetCharDensity());
  line += "," + FloatToDotStrPad(7, 0, GetMeanDensity());
  return line;
}

// ---------------------------------------------------------------- TTimberList

TTimGrade* TTimberList::Items(int i) const {
  if (i < 0 || i >= Count())
    throw platform::ERangeError("List index out of bounds (" + std::to_string(i) + ")");
  return items_[static_cast<std::size_t>(i)].get();
}

// Takes ownership and returns the new index. Each grade has its own allocation, so pointers to
// earlier grades stay valid when the vector grows. Duplicate names are accepted.
int TTimberList::Add(std::unique_ptr<TTimGrade> Grade) {
  items_.push_back(std::move(Grade));
  return Count() - 1;
}

void TTimberList::LoadBuiltIn() {
  std::vector<std::unique_ptr<TTimGrade>> grades;
  // The shear strength moves behind the two compression strengths here: C24 is passed as 24, 21,
  // 2.5, 4.
  for (const auto& g : BuiltInGrades)
    grades.push_back(std::make_unique<TTimGrade>(g.Spec, g.fmk, g.fc0k, g.fc90k, g.fvk, g.Emin, g.Emean,
                                                 g.CharDensity, g.MeanDensity));
  items_.swap(grades);
}

void TTimberList::UseDefaultData() {
  LoadBuiltIn();
  SetTimberDataFileSetting(DefaultName);
}

void TTimberList::ReadFile(std::string& FileName) {
  // On this path FileName keeps the caller's spelling, such as "default"; only the setting
  // receives the capitals.
  if (UpperCase(FileName) == DefaultName) {
    UseDefaultData();
    return;
  }

  std::vector<std::string> lines;
  std::error_code ec;
  // A directory is ruled out first, since some platforms let one be opened like a file. The
  // error_code form does not throw, so a missing file simply goes on to fail in ReadLines.
  if (fs::is_directory(FileName, ec) || !inifile::ReadLines(FileName, lines)) {
    WarningDlg("Cannot access timber data file\n" + FileName + "\nDefault data will be used",
               platform::Buttons(platform::mbOK));
    UseDefaultData();
    FileName = DefaultName;
    return;
  }

  // Built aside, so that the table is replaced as a whole.
  std::vector<std::unique_ptr<TTimGrade>> grades;
  for (const std::string& raw : lines) {
    std::string s = RemoveChar('"', raw);
    // The field count is the only test for a data line; headings and blank lines drop out by it.
    // Quotes are already gone, so a comma inside a quoted name makes ten fields and the line is
    // skipped.
    if (CommaFieldCount(s) != 9) continue;
    // Each call cuts the first field off s, so these statements must stay in column order. They
    // cannot move into the constructor call, because C++ leaves the order of evaluating arguments
    // open.
    const std::string name = TrimRightChar(' ', CutField(s, ','));
    const float fmk = static_cast<float>(DotStrToFloat(CutField(s, ',')));
    const float fvk = static_cast<float>(DotStrToFloat(CutField(s, ',')));
    const float fc0k = static_cast<float>(DotStrToFloat(CutField(s, ',')));
    const float fc90k = static_cast<float>(DotStrToFloat(CutField(s, ',')));
    const int emin = CutIntField(s);
    const int emean = CutIntField(s);
    const int charDensity = CutIntField(s);
    const int meanDensity = CutIntField(s);
    grades.push_back(
        std::make_unique<TTimGrade>(name, fmk, fc0k, fc90k, fvk, emin, emean, charDensity, meanDensity));
  }
  // The former grades now sit in the local vector and are freed when the function returns. The
  // swap happens even when no line qualified, which is why the empty table must be refilled below.
  // On success the setting is left as it was.
  items_.swap(grades);

  if (items_.empty()) {
    ShowErrorBox(
        "Timber data file read error",
        "This file is not compatible with Lintora 1.40f and later releases. Default data will be used",
        "File: " + FileName);
    UseDefaultData();
    FileName = DefaultName;
  }
}

void TTimberList::SaveTo(const std::string& FileName) {
  std::error_code ec;
  fs::path full = fs::absolute(fs::path(FileName), ec);
  const std::string path = ec ? FileName : full.lexically_normal().string();

  // exists follows a symbolic link and is false when its target is gone, so the link itself is
  // tested as well.
  if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
    WarningDlg("Timber data cannot be saved to \n" + path + " as this file already exists",
               platform::Buttons(platform::mbOK));
    return;
  }
  const std::string cannotSave = std::string(1, '\x03') + "CANNOT SAVE TIMBER DATA TO " + path;

  // "x": never replace a file that appeared since the check above.
  std::FILE* f = std::fopen(path.c_str(), "wx");
  if (!f) {
    WarningDlg(cannotSave, platform::Buttons(platform::mbOK));
    return;
  }

  const int nameLen = LongestGradeName();
  std::string text;
  auto line = [&text](const std::string& s) {
    text += s;
    text += '\n';
  };
  line(std::string("Lintora ") + ProgramVersionText + " timber data file created " + TodayText() + " " +
       TimeText());
  line("");
  line("From release 1.40f valid data lines contain nine items");
  line("");
  line(PadRight("Species", nameLen) + "  pbc    ps  Pcomp Acomp Emin  Emean " + " CharDens MeanDens");
  char previous = '\0';
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const char first = FirstChar(items_[i]->Spec);
    // A blank line goes before each run of names with the same first letter; the built-in table
    // gives three groups, C, D and G.
    if (i == 0 || first != previous) line("");
    previous = first;
    line(items_[i]->SpecLine(nameLen));
  }
  line("");
  line("END OF FILE");

  // A short write must not be reported as saved, nor leave half a file behind.
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered data may reach the disk only on closing, so a full disk can show up here after fwrite
  // has succeeded. The file is closed whether or not the write worked, and before the removal
  // below, as Windows does not delete an open file.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    fs::remove(path, ec);
    WarningDlg(cannotSave, platform::Buttons(platform::mbOK));
    return;
  }
  FlashNotice("Timber data saved as", path);
}

int TTimberList::ListPos(const std::string& q) const {
  // Searching from the end makes the later of two grades with the same name win.
  for (int i = Count() - 1; i >= 0; --i)
    if (items_[static_cast<std::size_t>(i)]->Spec == q) return i;
  return -1;
}

void TTimberList::ListTo(platform::TStringList& ts) const {
  for (const auto& g : items_) ts.Add(g->Spec);
}

int TTimberList::LongestGradeName() const {
  int longest = 0;
  for (const auto& g : items_) longest = std::max(longest, CodePoints(g->Spec));
  return longest;
}

// ---------------------------------------------------------------- the program's table

TTimberList& TimberGrades() {
  // The setting is left alone here: creation may come after the ini files
  // were read, and must not forget the user's file name.
  if (!gTimberGrades) {
    gTimberGrades = std::make_unique<TTimberList>();
    gTimberGrades->LoadBuiltIn();
  }
  return *gTimberGrades;
}

void ReadTimberGrades(std::string& FileName) { TimberGrades().ReadFile(FileName); }

void SaveTimberGrades(const std::string& FileName) { TimberGrades().SaveTo(FileName); }

void FreeTimberGrades() { gTimberGrades.reset(); }

int TimberGradeCount() { return gTimberGrades ? gTimberGrades->Count() : 0; }

// ---------------------------------------------------------------- EN 1995-1-1 factors

float TimberHeightFactor(bool IsGlulam, std::string& Text, float h) {
  Text = "Height factor, k<\\>h</> = ";
  if (h <= 0) return 1.0f;

  // Glulam: min((600/h)^0.1, 1.1) below 600 mm; solid timber: min((150/h)^0.2, 1.3) below 150 mm.
  const double ref = IsGlulam ? 600 : 150;
  const double power = IsGlulam ? 0.1 : 0.2;
  const double cap = IsGlulam ? 1.1 : 1.3;
  const std::string refText = IsGlulam ? "600" : "150";
  const std::string powerText = IsGlulam ? "0.1" : "0.2";
  const std::string capText = IsGlulam ? "1.1" : "1.3";

  float kh = 1.0f;
  // Solid timber at h = 100 gives 1.5^0.2 = 1.08; at h = 30 it gives 5^0.2 = 1.38, cut to 1.3. The
  // cap takes over below about 40 mm for solid timber and 231 mm for glulam.
  if (h < ref) {
    kh = static_cast<float>(std::pow(ref / h, power));
    Text += "min((" + refText + "/h)</>" + powerText + "<\\>," + capText + ") = ";
    if (kh > cap) {
      kh = static_cast<float>(cap);
      Text += capText;
    } else {
      Text += "(" + refText + "/" + FloatToStrDP(0, false, h) + ")</>" + powerText +
              "<\\> = " + FloatToStrDP(2, false, kh);
    }
  } else {
    Text += "1.0";
  }
  Text += IsGlulam ? " <r> [EC5 3.3(3)]" : " <r> [EC5 3.2(3)]";
  return kh;
}

float TimberHeightFactor(bool IsGlulam, float h) {
  const double ref = IsGlulam ? 600 : 150;
  // Written so that zero, a negative depth and NaN all give 1.0. The limits repeat those of the
  // overload with text, and the two must stay equal.
  if (!(h > 0 && h < ref)) return 1.0f;
  const double cap = IsGlulam ? 1.1 : 1.3;
  const float kh = static_cast<float>(std::pow(ref / h, IsGlulam ? 0.1 : 0.2));
  return kh > cap ? static_cast<float>(cap) : kh;
}

// The limit itself still earns the factor: D60 with 700 keeps it, D70 with 900 does not.
bool TimberDepthFactorCutOff(bool IsGlulam, int RhoK) { return !IsGlulam && RhoK > 700; }

float TimberDepthFactor(bool IsGlulam, int RhoK, std::string& Text, float h) {
  // Called first because it also writes Text. When the cut-off applies, that line is replaced as a
  // whole and the computed factor is dropped.
  const float kh = TimberHeightFactor(IsGlulam, Text, h);
  if (!TimberDepthFactorCutOff(IsGlulam, RhoK)) return kh;
  Text = "Height factor, k<\\>h</> = 1.0 (<*>r<-><\\>k</> = " + std::to_string(RhoK) +
         " kg/m<3> > 700) <r> [EC5 3.2(3)]";
  return 1.0f;
}

float TimberDepthFactor(bool IsGlulam, int RhoK, float h) {
  return TimberDepthFactorCutOff(IsGlulam, RhoK) ? 1.0f : TimberHeightFactor(IsGlulam, h);
}

float TimberKmod(TTimLoadDur Dur, TTimServClass ServiceClass, bool /*Flag*/) {
  // EN 1995-1-1 Table 3.1, solid timber and glulam.
  static const float Class1And2[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.1f};
  static const float Class3[] = {0.5f, 0.55f, 0.65f, 0.7f, 0.9f};
  const int d = static_cast<int>(Dur);
  // Must come before the indexing below, as both arrays have just five entries, from tldPerm to
  // tldInst.
  if (d < tldPerm || d > tldInst) return 1.0f;
  // An unknown service class takes the lower factors.
  const bool wet = !(ServiceClass == TimSC1 || ServiceClass == TimSC2);
  return wet ? Class3[d] : Class1And2[d];
}

TTimLoadDur TimberLoadClass(TLoadDur D, TTimLoadDur Imposed) {
  if (D == duDead) return tldPerm;
  if (D == duQW) return tldShort;
  return Imposed;
}

std::vector<TTimberLoadClass> TimberLoadClasses(TLoadDurs Present, TTimLoadDur Imposed,
                                                TTimServClass ServiceClass) {
  std::vector<TTimberLoadClass> r;
  // Relies on the enumerators running without gaps from the longest duration to the shortest, as
  // does the comparison of <= below.
  for (int c = tldPerm; c <= tldInst; ++c) {
    const auto cls = static_cast<TTimLoadDur>(c);
    TTimberLoadClass k{cls, {}, TimberKmod(cls, ServiceClass)};
    bool present = false;
    for (int d = 0; d < LoadDurCount; ++d) {
      const auto dur = static_cast<TLoadDur>(d);
      const TTimLoadDur of = TimberLoadClass(dur, Imposed);
      // Categories takes in each category of this class or a longer one, even if the member has no
      // such load; Present decides only whether the class is listed. With dead and wind loads
      // present and Imposed = tldShort, service class 1 gives two entries: tldPerm with duDead and
      // 0.6, then tldShort with all categories and 0.9.
      if (of <= cls) k.Categories.Include(dur);
      present = present || (of == cls && Present.Contains(dur));
    }
    if (present) r.push_back(k);
  }
  return r;
}
