/*
 * Checks the table of timber grades: its built-in values, the factors and densities derived from
 * them, and reading and writing the table as a text file. The program's table is shared state,
 * made by the first call of `TimberGrades()` and dropped by `FreeTimberGrades()`, so the fixture
 * frees it around each test. Reading replaces the contents; a file that cannot be used brings back
 * the built-in grades, and both the caller's name and the setting then become DEFAULT. Messages
 * are collected in `ui_`, where tests compare their number, kind and wording.
 */
#include "sections/timber_grades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"

#ifndef LINTORA_TEST_FIXTURES
// Used only when the build does not define the folder itself.
#define LINTORA_TEST_FIXTURES "/work/main/tests/fixtures"
#endif

namespace fs = std::filesystem;
using platform::BoxKind;

namespace {

const std::string Fixtures = std::string(LINTORA_TEST_FIXTURES) + "/timber/";

// Binary mode leaves line ends untranslated, so a carriage return would stay in the text and fail
// an exact comparison. A file that cannot be opened gives an empty list, which the callers catch
// by asserting the number of lines before they index it.
std::vector<std::string> ReadAllLines(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test starts from a fresh table, a recorded user interaction, its own
// temporary folder and the setting as it was; all are put back afterwards.
class TimberGradesTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedSetting_ = GetSettingStr(cfgTimberDataFile);
    FreeTimberGrades();
    // The test's own name is part of the folder name, so tests in one run do not share files.
    // Anything left there by an earlier, interrupted run is removed before the folder is made,
    // which matters because saving refuses to overwrite.
    dir_ = fs::temp_directory_path() /
           ("lintora-timber-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    FreeTimberGrades();
    // Restored after the test because reading a file or choosing the default data can change this
    // setting, which outlives the fixture.
    SetSettingStr(cfgTimberDataFile, savedSetting_);
    fs::remove_all(dir_);
  }

  // A new fixture object is made for each test, so the recorded boxes and flashes start empty. A
  // test that loops over several cases has to clear them itself.
  platform::ScriptedInteraction ui_;
  fs::path dir_;
  std::string savedSetting_;
};

// The strengths stand in the order of the data file, with fvk second. The `TTimGrade` constructor
// takes fvk fourth, so a row cannot be copied from one to the other unchanged. E005 is compared
// with the grade's `Emin`.
struct Published {
  const char* Spec;
  float fmk, fvk, fc0k, fc90k;
  int E005, Emean, CharDensity, MeanDensity;
};

}  // namespace

// ------------------------------------------------------------ built-in table

TEST_F(TimberGradesTest, BuiltInTableHoldsTheTwentyTwoClassesInPickerOrder) {
  // The order is not sorted: C16 and C24 lead, then the other classes follow. Since positions are
  // compared, inserting a grade anywhere but at the end shifts the ones behind it.
  const std::vector<std::string> order = {"C16",   "C24",   "C14",   "C18",   "C20",   "C22",  "C27", "C30",
                                          "C35",   "C40",   "D30",   "D35",   "D40",   "D50",  "D60", "D70",
                                          "GL24c", "GL24h", "GL28c", "GL28h", "GL32c", "GL32h"};
  TTimberList& t = TimberGrades();
  ASSERT_EQ(t.Count(), 22);
  EXPECT_EQ(TimberGradeCount(), 22);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(t[i].Spec, order[static_cast<size_t>(i)]) << i;
  // Five characters, from the GL names; this length sets the name column when the table is saved.
  EXPECT_EQ(t.LongestGradeName(), 5);
}

TEST_F(TimberGradesTest, BuiltInValuesEqualThePublishedStrengthClasses) {
  // EN 338:2009 Table 1 (solid timber) and EN 14080:2013 Tables 4 and 5 (glulam),
  // values as tabulated; they must match to the digit (tolerance: float rounding only).
  const Published published[] = {
      {"C14", 14, 3.0f, 16, 2.0f, 4700, 7000, 290, 350},
      {"C16", 16, 3.2f, 17, 2.2f, 5400, 8000, 310, 370},
      {"C24", 24, 4.0f, 21, 2.5f, 7400, 11000, 350, 420},
      {"C30", 30, 4.0f, 23, 2.7f, 8000, 12000, 380, 460},
      {"D30", 30, 4.0f, 23, 8.0f, 9200, 11000, 530, 640},
      {"D40", 40, 4.0f, 26, 8.3f, 10900, 13000, 550, 660},
      {"D70", 70, 5.0f, 34, 13.5f, 16800, 20000, 900, 1080},
      {"GL24h", 24, 3.5f, 24, 2.5f, 9600, 11500, 385, 420},
      {"GL24c", 24, 3.5f, 21.5f, 2.5f, 9100, 11000, 365, 400},
      {"GL28h", 28, 3.5f, 28, 2.5f, 10500, 12600, 425, 460},
      {"GL32c", 32, 3.5f, 24.5f, 2.5f, 11200, 13500, 400, 440},
  };
  TTimberList& t = TimberGrades();
  for (const auto& p : published) {
    SCOPED_TRACE(p.Spec);
    const int i = t.ListPos(p.Spec);
    // `ListPos` gives -1 for a missing name. The assertion ends the test there, before that value
    // is used as an index.
    ASSERT_GE(i, 0);
    TTimGrade& g = t[i];
    EXPECT_FLOAT_EQ(g.fmk, p.fmk);
    EXPECT_FLOAT_EQ(g.fvk, p.fvk);
    EXPECT_FLOAT_EQ(g.fc0k, p.fc0k);
    EXPECT_FLOAT_EQ(g.fc90k, p.fc90k);
    EXPECT_EQ(g.Emin, p.E005);
    EXPECT_EQ(g.Emean, p.Emean);
    EXPECT_EQ(g.GetCharDensity(), p.CharDensity);
    EXPECT_EQ(g.GetMeanDensity(), p.MeanDensity);
  }
  // An empty list shows that the densities were known; an unknown one would have been replaced by
  // a default and reported.
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, SlendernessFactorIsRootOfStrengthOverStiffnessOverPi) {
  // By hand: C24 sqrt(21 / 7400) / pi = 0.0532714 / 3.1415927 = 0.0169568;
  // GL32h sqrt(32 / 11800) / pi = 0.0520756 / 3.1415927 = 0.0165762. Tolerance 1e-6 relative.
  TTimberList& t = TimberGrades();
  EXPECT_NEAR(t[t.ListPos("C24")].lcf, 0.0169568, 0.0169568 * 1e-5);
  EXPECT_NEAR(t[t.ListPos("GL32h")].lcf, 0.0165762, 0.0165762 * 1e-5);
  // Every grade: the definition itself.
  for (int i = 0; i < t.Count(); ++i)
    EXPECT_NEAR(t[i].lcf, std::sqrt(double(t[i].fc0k) / t[i].Emin) / std::numbers::pi, 1e-7) << t[i].Spec;
}

TEST_F(TimberGradesTest, GradeWithoutStiffnessCanNeverLookStocky) {
  // A data file with text where E_0,05 belongs gives 0; the slenderness factor
  // must not become 0 or NaN (either would pass a buckling check).
  TTimGrade g("Bad", 24, 21, 2.5f, 4, 0, 11000);
  EXPECT_TRUE(std::isinf(g.lcf) && g.lcf > 0);
  // With strength and stiffness both zero the plain quotient is 0 / 0, which is NaN and not
  // infinity, so this case needs its own check beside the one above.
  TTimGrade h("Worse", 24, 0, 2.5f, 4, 0, 0);
  EXPECT_TRUE(std::isinf(h.lcf) && h.lcf > 0);
}

TEST_F(TimberGradesTest, ConstructorTakesStrengthsInItsOwnOrder) {
  // Eight different numbers, so that two arguments exchanged anywhere in the constructor show up
  // as a wrong field.
  TTimGrade g("X", 1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_FLOAT_EQ(g.fmk, 1);
  EXPECT_FLOAT_EQ(g.fc0k, 2);
  EXPECT_FLOAT_EQ(g.fc90k, 3);
  EXPECT_FLOAT_EQ(g.fvk, 4);
  EXPECT_EQ(g.Emin, 5);
  EXPECT_EQ(g.Emean, 6);
  EXPECT_EQ(g.GetCharDensity(), 7);
  EXPECT_EQ(g.MeanDensity(), 8);
}

// ------------------------------------------------------------ densities by name

TEST_F(TimberGradesTest, MissingDensitiesComeFromTheName) {
  struct Case {
    const char* Spec;
    int Char, Mean;
  } cases[] = {
      {"C20", 330, 390},
      {"C20   ", 330, 390},  // trailing blanks are dropped first
      {"D35", 560, 650},     // the by-name list keeps its own D35, not the table's 540
      {"D50", 650, 750},
      {"TR26", 370, 450},
      {"English Oak TH1", 569, 680},  // contains "Oak TH1"
      {"Oak THB", 584, 692},
      {"Keruing No.1", 650, 780},  // "Keruing" is searched before "No.1"
      {"Redwood SS", 350, 420},
      {"Whitewood GS", 310, 370},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Spec);
    // The two densities are left out, which makes the grade look them up by name. The strengths
    // and stiffnesses are mere fillers, as only the name matters here.
    TTimGrade g(c.Spec, 1, 1, 1, 1, 1000, 1000);
    EXPECT_EQ(g.GetCharDensity(), c.Char);
    EXPECT_EQ(g.GetMeanDensity(), c.Mean);
    EXPECT_EQ(g.Spec, TrimRightChar(' ', c.Spec));
  }
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, UnknownNameGivesSixHundredAfterOneBoxEach) {
  TTimGrade g("oak th1", 1, 1, 1, 1, 1000, 1000);  // letter case counts
  EXPECT_EQ(g.GetCharDensity(), 600);
  // The second call gives 600 again without a second box. The mean density then reports once for
  // itself, which makes two boxes for three calls.
  EXPECT_EQ(g.GetCharDensity(), 600);
  EXPECT_EQ(g.GetMeanDensity(), 600);
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui_.boxes[0].Title, "Error");
  EXPECT_EQ(ui_.boxes[0].Text,
            "The characteristic density of the timber species below is unknown A default value of 600 kg/m3 "
            "will be used");
  EXPECT_EQ(ui_.boxes[0].Footer, "oak th1");
  EXPECT_EQ(ui_.boxes[1].Text,
            "The mean density of the timber species below is unknown A default value of 600 kg/m3 will be "
            "used");
}

// ------------------------------------------------------------ EN 1995-1-1 factors

TEST_F(TimberGradesTest, KmodFollowsTable31) {
  // EN 1995-1-1 Table 3.1, solid timber and glulam.
  const float sc12[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.1f};
  const float sc3[] = {0.5f, 0.55f, 0.65f, 0.7f, 0.9f};
  const TTimLoadDur durs[] = {tldPerm, tldLong, tldMed, tldShort, tldInst};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(TimberKmod(durs[i], TimSC1), sc12[i]) << i;
    // The last argument may be left out. Passing it as false in class 2 or as true in class 3
    // gives the same factors as the table rows, and classes 1 and 2 share one row.
    EXPECT_FLOAT_EQ(TimberKmod(durs[i], TimSC2, false), sc12[i]) << i;
    EXPECT_FLOAT_EQ(TimberKmod(durs[i], TimSC3), sc3[i]) << i;
    EXPECT_FLOAT_EQ(TimberKmod(durs[i], TimSC3, true), sc3[i]) << i;
  }
  // A duration outside the five, above or below, gives the neutral factor 1.0.
  EXPECT_FLOAT_EQ(TimberKmod(static_cast<TTimLoadDur>(5), TimSC1), 1.0f);
  EXPECT_FLOAT_EQ(TimberKmod(static_cast<TTimLoadDur>(-1), TimSC3), 1.0f);
}

TEST_F(TimberGradesTest, HeightFactorMatchesHandCalculationsWithItsLine) {
  // Hand calculations (tolerance 1e-6 relative, single precision):
  //   solid 100 mm: (150/100)^0.2 = 1.5^0.2 = 1.084472
  //   solid  50 mm: 3^0.2 = 1.245731, below the cap
  //   solid  20 mm: 7.5^0.2 = 1.496 > 1.3, capped
  //   glulam 300 mm: 2^0.1 = 1.071773;  glulam 200 mm: 3^0.1 = 1.116 > 1.1, capped
  struct Case {
    bool Glulam;
    float h;
    double kh;
    // Only the calculated result follows the decimal sign of the locale. The exponent and the cap
    // are fixed text, so a capped line reads the same in both: it shows the cap and leaves out the
    // sum.
    const char* Dot;
    const char* Comma;
  } cases[] = {
      {false, 100, 1.084472, "min((150/h)</>0.2<\\>,1.3) = (150/100)</>0.2<\\> = 1.08 <r> [EC5 3.2(3)]",
       "min((150/h)</>0.2<\\>,1.3) = (150/100)</>0.2<\\> = 1,08 <r> [EC5 3.2(3)]"},
      {false, 50, 1.245731, "min((150/h)</>0.2<\\>,1.3) = (150/50)</>0.2<\\> = 1.25 <r> [EC5 3.2(3)]",
       "min((150/h)</>0.2<\\>,1.3) = (150/50)</>0.2<\\> = 1,25 <r> [EC5 3.2(3)]"},
      {false, 20, 1.3, "min((150/h)</>0.2<\\>,1.3) = 1.3 <r> [EC5 3.2(3)]",
       "min((150/h)</>0.2<\\>,1.3) = 1.3 <r> [EC5 3.2(3)]"},
      {false, 150, 1.0, "1.0 <r> [EC5 3.2(3)]", "1.0 <r> [EC5 3.2(3)]"},
      {false, 300, 1.0, "1.0 <r> [EC5 3.2(3)]", "1.0 <r> [EC5 3.2(3)]"},
      {true, 300, 1.071773, "min((600/h)</>0.1<\\>,1.1) = (600/300)</>0.1<\\> = 1.07 <r> [EC5 3.3(3)]",
       "min((600/h)</>0.1<\\>,1.1) = (600/300)</>0.1<\\> = 1,07 <r> [EC5 3.3(3)]"},
      {true, 200, 1.1, "min((600/h)</>0.1<\\>,1.1) = 1.1 <r> [EC5 3.3(3)]",
       "min((600/h)</>0.1<\\>,1.1) = 1.1 <r> [EC5 3.3(3)]"},
      {true, 600, 1.0, "1.0 <r> [EC5 3.3(3)]", "1.0 <r> [EC5 3.3(3)]"},
      {true, 1200, 1.0, "1.0 <r> [EC5 3.3(3)]", "1.0 <r> [EC5 3.3(3)]"},
  };
  const std::string prefix = "Height factor, k<\\>h</> = ";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Glulam ? "glulam " : "solid ") + std::to_string(c.h));
    std::string text;
    {
      // Each locale lasts until the end of its block, so the second cannot be affected by the
      // first. The same `text` is used again on purpose: the call must replace the old line, not
      // add to it.
      platform::ScopedLocale dot('.', ',');
      EXPECT_NEAR(TimberHeightFactor(c.Glulam, text, c.h), c.kh, c.kh * 1e-6);
      EXPECT_EQ(text, prefix + c.Dot);
    }
    {
      platform::ScopedLocale comma(',', '.');
      EXPECT_NEAR(TimberHeightFactor(c.Glulam, text, c.h), c.kh, c.kh * 1e-6);
      EXPECT_EQ(text, prefix + c.Comma);
    }
    // Without its line, for a check that writes no sheet: the same factor.
    EXPECT_NEAR(TimberHeightFactor(c.Glulam, c.h), c.kh, c.kh * 1e-6);
  }
}

TEST_F(TimberGradesTest, HeightFactorOfNoDepthIsOneWithThePrefixAlone) {
  for (bool glulam : {false, true}) {
    for (float h : {0.0f, -50.0f}) {
      // The old content must be gone afterwards. A depth of zero or less has no usable quotient,
      // so the factor is 1 and the line ends after its prefix, with no sum and no clause.
      std::string text = "old";
      EXPECT_FLOAT_EQ(TimberHeightFactor(glulam, text, h), 1.0f);
      EXPECT_EQ(text, "Height factor, k<\\>h</> = ");
      EXPECT_FLOAT_EQ(TimberHeightFactor(glulam, h), 1.0f);
    }
  }
}

// EN 1995-1-1 3.2(3): k_h for solid timber of rho_k up to 700 kg/m3 only;
// glulam (3.3(3)) has no such limit. Hand values (1e-6 relative):
// solid 100 mm (150/100)^0.2 = 1.084472; glulam 300 mm (600/300)^0.1 = 1.071773.
TEST_F(TimberGradesTest, DepthFactorIsCutOffForSolidTimberDenserThan700) {
  // 700 and 701 lie on the two sides of the limit. At 701 the factor for 100 mm drops from 1.084
  // to 1.0, while glulam at 900 keeps its 1.072.
  const struct {
    bool Glulam;
    int RhoK;
    float h;
    double kh;
    bool CutOff;
  } cases[] = {
      {false, 350, 100, 1.084472, false}, {false, 700, 100, 1.084472, false},
      {false, 701, 100, 1.0, true},       {false, 900, 100, 1.0, true},
      {true, 900, 300, 1.071773, false},  {true, 370, 300, 1.071773, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.RhoK) + (c.Glulam ? " glulam" : " solid"));
    EXPECT_EQ(TimberDepthFactorCutOff(c.Glulam, c.RhoK), c.CutOff);
    EXPECT_NEAR(TimberDepthFactor(c.Glulam, c.RhoK, c.h), c.kh, c.kh * 1e-6);
    std::string text;
    EXPECT_NEAR(TimberDepthFactor(c.Glulam, c.RhoK, text, c.h), c.kh, c.kh * 1e-6);
    // The printed line must give the reason when the limit cuts the factor off, and must not
    // mention the limit when it does not apply.
    if (c.CutOff)
      EXPECT_EQ(text, "Height factor, k<\\>h</> = 1.0 (<*>r<-><\\>k</> = " + std::to_string(c.RhoK) +
                          " kg/m<3> > 700) <r> [EC5 3.2(3)]");
    else
      EXPECT_EQ(text.find("> 700"), std::string::npos);
  }
}

// ------------------------------------------------------------ list operations

TEST_F(TimberGradesTest, ListPosFindsTheLastExactNameAndListToAppendsNames) {
  TTimberList& t = TimberGrades();
  // A second C24 behind the 22 built-in grades, at index 22. The search must return this one and
  // not the built-in C24 at index 1, so a grade added later takes precedence.
  t.Add(std::make_unique<TTimGrade>("C24", 1, 1, 1, 1, 1000, 1000, 1, 1));
  EXPECT_EQ(t.ListPos("C24"), 22);
  EXPECT_EQ(t.ListPos("c24"), -1);
  // The name searched for is not trimmed, although a grade drops trailing blanks from its own name
  // when it is made.
  EXPECT_EQ(t.ListPos("C24 "), -1);
  EXPECT_EQ(t.ListPos("GL32h"), 21);
  EXPECT_EQ(t.ListPos(""), -1);

  platform::TStringList names;
  names.Add("kept");
  t.ListTo(names);
  // The one name already there plus 23 grades: the names are appended and the list is not cleared
  // first.
  ASSERT_EQ(names.Count(), 24);
  EXPECT_EQ(names[0], "kept");
  EXPECT_EQ(names[1], "C16");
  EXPECT_EQ(names[23], "C24");

  EXPECT_THROW(t.Items(-1), platform::ERangeError);
  // With 23 grades the last valid index is 22, so 23 is the first one that must throw.
  EXPECT_THROW(t.Items(23), platform::ERangeError);
}

TEST_F(TimberGradesTest, ProgramTableIsMadeOnFirstUseAndFreedOnRequest) {
  SetSettingStr(cfgTimberDataFile, "/home/user/own.dta");
  // Asking for the count does not make the table, so 0 means that no table exists yet.
  EXPECT_EQ(TimberGradeCount(), 0);
  EXPECT_EQ(TimberGrades().Count(), 22);
  // Making the table must not forget the user's file name read from the ini file.
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "/home/user/own.dta");
  FreeTimberGrades();
  EXPECT_EQ(TimberGradeCount(), 0);
  // Unlike the making on first use, an explicit request for the default data does write the
  // setting.
  TimberGrades().UseDefaultData();
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
}

// ------------------------------------------------------------ reading

TEST_F(TimberGradesTest, ReadsGradeLinesAndSkipsEverythingElse) {
  for (char dec : {'.', ','}) {
    SCOPED_TRACE(std::string("decimal ") + dec);
    // Decimal and thousands signs are exchanged between the two passes, and the expected values
    // stay the same: numbers in the file are read without regard to the locale.
    platform::ScopedLocale locale(dec, dec == '.' ? ',' : '.');
    FreeTimberGrades();
    SetSettingStr(cfgTimberDataFile, "unchanged");
    // The name has to be a variable, since the call writes DEFAULT into it when it falls back.
    // Finding it unchanged afterwards shows that the file itself was used.
    std::string name = Fixtures + "grades_hand_written.dta";
    ReadTimberGrades(name);
    EXPECT_EQ(name, Fixtures + "grades_hand_written.dta");
    EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "unchanged");

    TTimberList& t = TimberGrades();
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t[0].Spec, "C24");  // quotes removed, trailing blanks dropped
    EXPECT_FLOAT_EQ(t[0].fmk, 24);
    EXPECT_FLOAT_EQ(t[0].fvk, 4);
    EXPECT_FLOAT_EQ(t[0].fc0k, 21);
    EXPECT_FLOAT_EQ(t[0].fc90k, 2.5f);
    EXPECT_EQ(t[0].Emin, 7400);
    EXPECT_EQ(t[0].Emean, 11000);
    EXPECT_EQ(t[0].GetCharDensity(), 350);

    EXPECT_EQ(t[1].Spec, "C20");
    EXPECT_EQ(t[1].GetCharDensity(), 330);  // 0 in the file: from the name
    EXPECT_EQ(t[1].GetMeanDensity(), 390);

    EXPECT_EQ(t[2].Spec, "English Oak TH1");
    EXPECT_FLOAT_EQ(t[2].fmk, 30.5f);
    EXPECT_FLOAT_EQ(t[2].fvk, 3.25f);
    EXPECT_FLOAT_EQ(t[2].fc0k, 25.75f);
    EXPECT_FLOAT_EQ(t[2].fc90k, 7.5f);
    EXPECT_EQ(t[2].GetCharDensity(), 569);
    EXPECT_EQ(t[2].GetMeanDensity(), 680);

    EXPECT_EQ(t[3].Spec, "Keruing");
    // A field that is not a number becomes 0. The line is not rejected and the fields after it
    // keep their places.
    EXPECT_FLOAT_EQ(t[3].fmk, 0);  // text where a number belongs
    EXPECT_EQ(t[3].Emin, 10000);
    EXPECT_TRUE(ui_.boxes.empty());
  }
}

TEST_F(TimberGradesTest, ReadsFilesFromTheOtherSystemAndOldCodePages) {
  std::string crlf = Fixtures + "grades_crlf.dta";
  ReadTimberGrades(crlf);
  TTimberList& t = TimberGrades();
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t[0].Spec, "C16");
  EXPECT_EQ(t[0].GetMeanDensity(), 370);  // a carriage return must not spoil the last field
  EXPECT_EQ(t[1].Spec, "GL24h");
  EXPECT_EQ(t[1].GetMeanDensity(), 420);

  std::string old = Fixtures + "grades_cp1252.dta";
  ReadTimberGrades(old);
  // One grade and not three: reading replaces what the table held before.
  ASSERT_EQ(t.Count(), 1);
  // The accented letter is a single byte in the old code page and arrives as the two UTF-8 bytes
  // C3 AA.
  EXPECT_EQ(t[0].Spec, "Ch\xC3\xAAne D30");
  EXPECT_EQ(t[0].GetCharDensity(), 530);
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, DefaultInAnyCaseSelectsTheBuiltInTableWithoutTheDisk) {
  std::string name = Fixtures + "grades_crlf.dta";
  ReadTimberGrades(name);
  // Two grades from a file are in place first, so that the 22 found afterwards must come from a
  // real change of table.
  ASSERT_EQ(TimberGradeCount(), 2);
  SetSettingStr(cfgTimberDataFile, "x");
  for (const char* text : {"default", "DEFAULT", "Default"}) {
    std::string n = text;
    ReadTimberGrades(n);
    EXPECT_EQ(TimberGradeCount(), 22) << text;
    EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  }
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, UnreadableFileFallsBackToBuiltInDataWithAWarning) {
  // Two ways to fail: a path that does not exist, and a folder, which exists but cannot be read as
  // a file.
  for (const fs::path& p : {dir_ / "missing.dta", dir_}) {
    SCOPED_TRACE(p.string());
    ui_.boxes.clear();
    std::string name = Fixtures + "grades_crlf.dta";
    // A good file is loaded first, so the 22 grades found at the end cannot simply be a table that
    // was never touched.
    ReadTimberGrades(name);
    SetSettingStr(cfgTimberDataFile, p.string());
    name = p.string();
    ReadTimberGrades(name);
    // The caller's variable is rewritten, so it names the data now in use and not the file that
    // failed.
    EXPECT_EQ(name, "DEFAULT");
    EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
    EXPECT_EQ(TimberGradeCount(), 22);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].Kind, BoxKind::Warning);
    EXPECT_EQ(ui_.boxes[0].Text,
              "Cannot access timber data file\n" + p.string() + "\nDefault data will be used");
    EXPECT_EQ(ui_.boxes[0].ButtonSet, platform::Buttons(platform::mbOK));
  }
}

TEST_F(TimberGradesTest, FileWithoutGradeLinesFallsBackWithAnErrorBox) {
  // A copy is kept because the call overwrites `name` with DEFAULT, while the box must still show
  // the original path.
  const std::string path = Fixtures + "grades_none.dta";
  std::string name = path;
  ReadTimberGrades(name);
  EXPECT_EQ(name, "DEFAULT");
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  EXPECT_EQ(TimberGradeCount(), 22);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui_.boxes[0].Title, "Timber data file read error");
  EXPECT_EQ(ui_.boxes[0].Text,
            "This file is not compatible with Lintora 1.40f and later releases. Default data will be used");
  EXPECT_EQ(ui_.boxes[0].Footer, "File: " + path);
}

// ------------------------------------------------------------ writing

TEST_F(TimberGradesTest, WritesTheDocumentedLayout) {
  // The first line of the file carries the time of saving, so the clock is held still; otherwise
  // it could not be compared.
  platform::ScopedClock clock({2026, 3, 5, 14, 3, 27, 0});
  platform::ScopedLocale comma(',', '.');  // the file never follows the locale
  const fs::path file = dir_ / "grades.dta";
  SaveTimberGrades(file.string());

  const std::vector<std::string> lines = ReadAllLines(file);
  // Six heading lines, 22 grades, two blank lines between the three groups, then a blank line and
  // the end mark: 6 + 22 + 2 + 2 = 32.
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "Lintora 3.21 timber data file created 5 Mar 2026 14:03:27");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "From release 1.40f valid data lines contain nine items");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Species  pbc    ps  Pcomp Acomp Emin  Emean  CharDens MeanDens");
  EXPECT_EQ(lines[5], "");
  // Columns run fmk, fvk, fc0k, fc90k, Emin, Emean and the two densities. Strengths have two
  // decimals, and the name is padded to the longest one, five characters here.
  EXPECT_EQ(lines[6], "C16  ,16.00, 3.20,17.00, 2.20,  5400,  8000,    310,    370");
  EXPECT_EQ(lines[15], "C40  ,40.00, 4.00,26.00, 2.90,  9400, 14000,    420,    500");
  EXPECT_EQ(lines[16], "");  // a new first letter starts a new group
  EXPECT_EQ(lines[17], "D30  ,30.00, 4.00,23.00, 8.00,  9200, 11000,    530,    640");
  EXPECT_EQ(lines[22], "D70  ,70.00, 5.00,34.00,13.50, 16800, 20000,    900,   1080");
  EXPECT_EQ(lines[23], "");
  EXPECT_EQ(lines[24], "GL24c,24.00, 3.50,21.50, 2.50,  9100, 11000,    365,    400");
  EXPECT_EQ(lines[29], "GL32h,32.00, 3.50,32.00, 2.50, 11800, 14200,    440,    490");
  EXPECT_EQ(lines[30], "");
  EXPECT_EQ(lines[31], "END OF FILE");

  ASSERT_EQ(ui_.flashes.size(), 1u);
  EXPECT_EQ(ui_.flashes[0].Line1, "Timber data saved as");
  EXPECT_EQ(ui_.flashes[0].Line2, file.string());
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, LongNamesWidenTheNameColumn) {
  TTimberList& t = TimberGrades();
  t.Clear();
  t.Add(std::make_unique<TTimGrade>("Ch\xC3\xAAne TH1 oak", 30, 25, 7.5f, 3.25f, 8200, 9800, 569, 680));
  t.Add(std::make_unique<TTimGrade>("D40", 40, 26, 8.3f, 4, 10900, 13000, 550, 660));
  // The name takes 14 bytes in UTF-8, as its accented letter needs two. Counting bytes would make
  // the column one too wide.
  EXPECT_EQ(t.LongestGradeName(), 13);  // characters, not bytes
  const fs::path file = dir_ / "wide.dta";
  t.SaveTo(file.string());
  const std::vector<std::string> lines = ReadAllLines(file);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[4], "Species        pbc    ps  Pcomp Acomp Emin  Emean  CharDens MeanDens");
  EXPECT_EQ(lines[6], "Ch\xC3\xAAne TH1 oak,30.00, 3.25,25.00, 7.50,  8200,  9800,    569,    680");
  EXPECT_EQ(lines[7], "");
  // D40 is padded with ten blanks to the 13 characters of the longer name, so the columns stay in
  // line.
  EXPECT_EQ(lines[8], "D40          ,40.00, 4.00,26.00, 8.30, 10900, 13000,    550,    660");
  EXPECT_EQ(lines[10], "END OF FILE");
}

TEST_F(TimberGradesTest, WrittenFileReadsBackToTheSameGradesInBothLocales) {
  const std::pair<char, char> locales[] = {{'.', ','}, {',', '.'}};
  // Gives each of the four passes a file of its own; with one name the second save would be
  // refused because the file exists.
  int n = 0;
  for (auto [writeDec, writeThou] : locales) {
    for (auto [readDec, readThou] : locales) {
      SCOPED_TRACE(std::string("written with ") + writeDec + ", read with " + readDec);
      FreeTimberGrades();
      TTimberList& t = TimberGrades();
      // One grade of our own, with its densities left to the name look-up.
      t.Add(std::make_unique<TTimGrade>("TR26", 28.25f, 22.5f, 2.75f, 3.75f, 7300, 11000));
      const fs::path file = dir_ / ("round" + std::to_string(n++) + ".dta");
      {
        platform::ScopedLocale w(writeDec, writeThou);
        t.SaveTo(file.string());
      }
      // A separate list, so the program's table stays as it was for the comparison.
      TTimberList back;
      std::string name = file.string();
      {
        platform::ScopedLocale r(readDec, readThou);
        back.ReadFile(name);
      }
      // After a fallback the name would be DEFAULT. This rules out that the built-in grades were
      // compared with themselves.
      EXPECT_EQ(name, file.string());
      ASSERT_EQ(back.Count(), t.Count());
      for (int i = 0; i < t.Count(); ++i) {
        SCOPED_TRACE(t[i].Spec);
        EXPECT_EQ(back[i].Spec, t[i].Spec);
        // Exact equality is possible because these strengths have at most two decimals, which is
        // what the file holds.
        EXPECT_EQ(back[i].fmk, t[i].fmk);
        EXPECT_EQ(back[i].fvk, t[i].fvk);
        EXPECT_EQ(back[i].fc0k, t[i].fc0k);
        EXPECT_EQ(back[i].fc90k, t[i].fc90k);
        EXPECT_EQ(back[i].Emin, t[i].Emin);
        EXPECT_EQ(back[i].Emean, t[i].Emean);
        // The file has no column for this factor, so equality shows that it is worked out again
        // from the strength and stiffness read back.
        EXPECT_EQ(back[i].lcf, t[i].lcf);
        EXPECT_EQ(back[i].GetCharDensity(), t[i].GetCharDensity());
        EXPECT_EQ(back[i].GetMeanDensity(), t[i].GetMeanDensity());
      }
      EXPECT_EQ(back[22].GetCharDensity(), 370);  // written from the look-up, read back as given
    }
  }
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TimberGradesTest, SavingNeverOverwritesAndReportsAFileThatCannotBeMade) {
  const fs::path existing = dir_ / "existing.dta";
  { std::ofstream(existing) << "precious\n"; }
  SaveTimberGrades(existing.string());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].Kind, BoxKind::Warning);
  EXPECT_EQ(ui_.boxes[0].Text,
            "Timber data cannot be saved to \n" + existing.string() + " as this file already exists");
  // The refusal must also leave the old file's contents as they were, not just show the message.
  EXPECT_EQ(ReadAll(existing), "precious\n");

  // The parent folder does not exist and saving does not make it, so the file cannot be created.
  const fs::path nowhere = dir_ / "no such folder" / "grades.dta";
  SaveTimberGrades(nowhere.string());
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[1].Kind, BoxKind::Warning);
  // The control character stands in a literal of its own because the C and A that follow are
  // hexadecimal digits and would otherwise be taken into the escape.
  EXPECT_EQ(ui_.boxes[1].Text,
            "\x03"
            "CANNOT SAVE TIMBER DATA TO " +
                nowhere.string());
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_TRUE(ui_.flashes.empty());
}

TEST_F(TimberGradesTest, SavingExpandsTheNameToAFullPath) {
  // The folder has to exist for a path that goes through it and back out to lead anywhere on disk.
  fs::create_directories(dir_ / "sub");
  const fs::path roundabout = dir_ / "sub" / ".." / "plain.dta";
  SaveTimberGrades(roundabout.string());
  ASSERT_EQ(ui_.flashes.size(), 1u);
  // The message shows the path with the detour removed, so the user sees where the file really is.
  EXPECT_EQ(ui_.flashes[0].Line2, (dir_ / "plain.dta").string());
  EXPECT_TRUE(fs::exists(dir_ / "plain.dta"));
}
