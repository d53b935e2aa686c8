#pragma once
// Timber strength classes for the timber beam, flitch beam and post designs:
// the program's grade table (built in, or read from the timber data file named
// by cfgTimberDataFile), and two factors of EN 1995-1-1, the size factor k_h
// and the modification factor k_mod.

#include <memory>
#include <string>
#include <vector>

#include "model/item_kinds.h"  // TTimLoadDur

namespace platform {
class TStringList;
}

// EN 1995-1-1 service classes.
enum TTimServClass { TimSC1, TimSC2, TimSC3 };

// One strength class or species grade. Strengths in N/mm2, moduli in N/mm2,
// densities in kg/m3.
class TTimGrade {
public:
  // Note the order: fmk, fc0k, fc90k, fvk (the data file holds fmk, fvk, fc0k, fc90k).
  TTimGrade(const std::string& sp, float b, float ac, float pc, float s, int min, int mean, int CDens = 0,
            int MDens = 0);

  std::string Spec;  // grade name, e.g. C24, D40, GL28h
  float fvk = 0;     // shear
  float fmk = 0;     // bending
  float fc0k = 0;    // compression parallel to the grain
  float fc90k = 0;   // compression perpendicular to the grain
  int Emin = 0;      // E_0,05
  int Emean = 0;     // E_0,mean
  // sqrt(fc0k / Emin) / pi: the relative slenderness is lcf x the slenderness
  // ratio. Infinite when Emin is not positive, so that such a grade never
  // passes a buckling check.
  float lcf = 0;

  // The densities; a grade without one takes it from its name (once, with an
  // error box and 600 kg/m3 for a name that is not known).
  int GetCharDensity();
  int GetMeanDensity();
  int CharDensity() { return GetCharDensity(); }
  int MeanDensity() { return GetMeanDensity(); }

  // One line of the timber data file, the name padded to NameLen characters.
  std::string SpecLine(int NameLen);

private:
  int fCharDensity = 0;  // 0 = not given
  int fMeanDensity = 0;
};

// The grade table; it owns its grades.
class TTimberList {
public:
  TTimberList() = default;
  TTimberList(const TTimberList&) = delete;
  TTimberList& operator=(const TTimberList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises platform::ERangeError for an index outside the list.
  TTimGrade* Items(int i) const;
  TTimGrade& operator[](int i) const { return *Items(i); }
  int Add(std::unique_ptr<TTimGrade> Grade);
  void Clear() { items_.clear(); }

  // The 22 built-in strength classes; also sets cfgTimberDataFile to "DEFAULT".
  void UseDefaultData();
  // Replaces the table by the grades of the file. "DEFAULT" in any letter case
  // selects the built-in table. A file that cannot be read, or holds no grade
  // line, gives the built-in table after a message, and FileName becomes "DEFAULT".
  void ReadFile(std::string& FileName);
  // Writes the table as a new file; an existing file is never overwritten.
  void SaveTo(const std::string& FileName);

  // Index of the last grade whose Spec equals q exactly (case counts), or -1.
  int ListPos(const std::string& q) const;
  // Adds every grade name in table order.
  void ListTo(platform::TStringList& ts) const;
  // Length of the longest grade name, in characters.
  int LongestGradeName() const;

  // Fills the table with the built-in grades, leaving the setting alone.
  void LoadBuiltIn();

private:
  std::vector<std::unique_ptr<TTimGrade>> items_;
};

// The program's table, created with the built-in grades on first use.
TTimberList& TimberGrades();
// Reads the program's table from FileName (TTimberList::ReadFile).
void ReadTimberGrades(std::string& FileName);
// Writes the program's table as a new timber data file (TTimberList::SaveTo).
void SaveTimberGrades(const std::string& FileName);
// Frees the table; the next TimberGrades() creates it again (tests use this to reset).
void FreeTimberGrades();
// Number of grades; 0 when the table does not exist.
int TimberGradeCount();

// Size factor k_h for a member depth h in mm (EN 1995-1-1 3.2(3) solid timber,
// 3.3(3) glulam), with its calculation line in the output mark-up.
float TimberHeightFactor(bool IsGlulam, std::string& Text, float h);
// The same factor without its line: a check that writes no sheet.
float TimberHeightFactor(bool IsGlulam, float h);
// 3.2(3) gives the depth factor to solid timber of a characteristic density
// rho_k (kg/m3) up to 700 only: true where k_h is taken as 1.0 for that.
bool TimberDepthFactorCutOff(bool IsGlulam, int RhoK);
// k_h for a member of that timber, the cut-off applied, with its line and
// without.
float TimberDepthFactor(bool IsGlulam, int RhoK, std::string& Text, float h);
float TimberDepthFactor(bool IsGlulam, int RhoK, float h);

// Modification factor k_mod, EN 1995-1-1 Table 3.1 for solid timber and glulam;
// 1.0 for a duration outside the table. Flag does not change the factor (the
// timber designs pass false).
float TimberKmod(TTimLoadDur Dur, TTimServClass ServiceClass, bool Flag = false);

// The load-duration class of an action of category D (EN 1995-1-1 2.3.1.2,
// Table 2.2): permanent for duDead, short term for wind, and Imposed, the
// class the member's imposed loads are given, for every other category.
TTimLoadDur TimberLoadClass(TLoadDur D, TTimLoadDur Imposed);

// A class of a member's actions: the combinations whose shortest action is
// of this class hold only the categories of this class and the longer ones,
// and take this class's k_mod (EN 1995-1-1 3.1.3(2)).
struct TTimberLoadClass {
  TTimLoadDur Class = tldPerm;
  TLoadDurs Categories;  // every category of this class or a longer one
  float Kmod = 1;
};

// The classes of the categories Present, longest first; none for none.
std::vector<TTimberLoadClass> TimberLoadClasses(TLoadDurs Present, TTimLoadDur Imposed,
                                                TTimServClass ServiceClass);
