// The section record and the five kinds: data read from a line, family flags,
// names and description texts, keys, geometry and buckling curves.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/errors.h"
#include "platform/locale.h"
#include "section_test_util.h"

using platform::ScopedLocale;

namespace {

// The 23 fields run in SDF23 order: family, nominal depth, width and mass, then D, B, tw, tf, r
// and d in mm, A, Iy, Iz, iy, iz, Wel,y, Wpl,y, Wpl,z, Wel,z, Iw, It, the tabulated mass and the
// centroid.
const char* const kRHC200 =
    "RHC,200,100,22.3,200,100,5,5,0,185,28.4,1460,497,7.17,4.19,146,181,112,99.4,0,1210,22.3,0";
const char* const kRHY100 =
    "RHY,100,200,22.6,100,200,5,5,0,85,28.7,505,1500,4.19,7.21,101,114,185,149,0,1200,22.6,0";
// This is kRHC200 turned through 90 degrees: D and B, Iy and Iz, the radii and both pairs of
// moduli change places, while the area, the torsion constant and the mass stay. The flat web depth
// d becomes 85.
const char* const kRHD100 =
    "RHD,100,200,22.3,100,200,5,5,0,85,28.4,497,1460,4.19,7.17,99.4,112,181,146,0,1210,22.3,0";
// The adjacent literals join without a gap, so "20." and "12," make the single field 20.12. A
// comma added at a break would shift every later field by one.
const char* const kIPE300 =
    "IPE,300,150,42.5,300,150,7.1,10.7,15,248.6,53.8,8356,603.8,12.46,3.35,557.1,628.4,125.2,80.5,0.126,20."
    "12,"
    "42.2,0";
// The nominal depth carries a series letter, so NomD has to stay text. It also differs from the
// real depth, 290 mm for a nominal 300.
const char* const kHE300A =
    "HE,300A,300,88.3,290,300,8.5,14,27,208,112.5,18260,6310,12.74,7.49,1260,1383,641.2,420.6,1.2,85.17,88.3,"
    "0";

// The tests change state outside the section, such as LoadedSecTypes and the designation settings,
// and do not put it back in their own bodies. Many expected texts, "UB" rather than "UKB" for one,
// hold only under the starting settings.
class SectionRecord : public SectionsTest {};

}  // namespace

// ---- Reading a line

TEST_F(SectionRecord, FieldsOfAnSdf23AndAnSdf24Line) {
  // The family and the three nominal fields are kept as text for building names; the dimensions
  // and properties become floats, which is why they are compared with EXPECT_FLOAT_EQ.
  auto a = MakeSection(kUB305);
  EXPECT_EQ(a->SecFamily, "UB");
  EXPECT_EQ(a->NomD, "305");
  EXPECT_EQ(a->NomW, "165");
  EXPECT_EQ(a->NomWt, "40");
  EXPECT_FLOAT_EQ(a->Depth, 303.4f);
  EXPECT_FLOAT_EQ(a->Width, 165);
  EXPECT_FLOAT_EQ(a->WebT, 6);
  EXPECT_FLOAT_EQ(a->FlangeT, 10.2f);
  EXPECT_FLOAT_EQ(a->RootRad, 8.9f);
  EXPECT_FLOAT_EQ(a->DBF, 265.2f);
  EXPECT_FLOAT_EQ(a->CSA, 51.3f);
  EXPECT_FLOAT_EQ(a->IMajor, 8500);
  EXPECT_FLOAT_EQ(a->IMinor, 764);
  EXPECT_FLOAT_EQ(a->RadMajor, 12.9f);
  EXPECT_FLOAT_EQ(a->RadMinor, 3.86f);
  EXPECT_FLOAT_EQ(a->ZMajor, 560);
  EXPECT_FLOAT_EQ(a->SMajor, 623);
  EXPECT_FLOAT_EQ(a->SMinor, 142);
  EXPECT_FLOAT_EQ(a->WarpConstIw, 0.164f);
  EXPECT_FLOAT_EQ(a->TorsConstIt, 14.7f);
  EXPECT_FLOAT_EQ(a->CentroidFmWeb, 0);
  // 51.3 cm2 x 0.785 = 40.27 kg/m. The factor is the usual steel density of 7850 kg/m3 applied to
  // an area in cm2.
  EXPECT_FLOAT_EQ(a->Wt, 51.3f * 0.785f);  // mass from the area, not the tabulated 40.3
  EXPECT_EQ(a->SecCode(), 'B');

  // SDF24: field 20 is skipped, the warping and torsion constants follow.
  auto b = CreateSectionOfKind('B');
  // The 777 in field 20 is a marker: if that field were not skipped, it would turn up as the
  // warping constant. The centroid is field 23 in both formats. The load is asserted because the
  // checks below mean nothing on a record that was not filled.
  ASSERT_TRUE(b->ProcessFileDataLine(SDF24,
                                     "UB,203,133,25,203.2,133.2,5.7,7.8,7.6,172.4,32,2340,308,8.56,3.1,230,"
                                     "258,70.9,46.2,777,0.0294,5.96,1"));
  EXPECT_FLOAT_EQ(b->WarpConstIw, 0.0294f);
  EXPECT_FLOAT_EQ(b->TorsConstIt, 5.96f);
  EXPECT_FLOAT_EQ(b->CentroidFmWeb, 1);
  // SDF23 reads the same fields 20 and 21 as Iw and It.
  auto c = CreateSectionOfKind('B');
  // The text is the same as above, so the format argument alone moves the constants. In SDF23
  // field 22 is the tabulated mass, which is not read, so 5.96 reaches neither constant.
  c->ProcessFileDataLine(
      SDF23,
      "UB,203,133,25,203.2,133.2,5.7,7.8,7.6,172.4,32,2340,308,8.56,3.1,230,258,70.9,46.2,777,"
      "0.0294,5.96,1");
  EXPECT_FLOAT_EQ(c->WarpConstIw, 777);
  EXPECT_FLOAT_EQ(c->TorsConstIt, 0.0294f);
}

TEST_F(SectionRecord, LineDetailsQuotesUnderscoresRoundingAndLenientNumbers) {
  // 12.5 and 13.5 are ties and go to the even neighbour, 12 and 14; rounding halves up would give
  // 13 for the first. Text that does not start with a number counts as 0.
  struct Case {
    const char* nomWt;
    const char* want;
  } cases[] = {{"12.5", "12"}, {"13.5", "14"}, {"40.3", "40"}, {"40.7", "41"}, {"abc", "0"}};
  for (const Case& k : cases) {
    auto s = CreateSectionOfKind('H');
    // The line also carries a quoted family, an underscore in the nominal depth and letters after
    // the depth. The quotes are dropped, the underscore becomes a blank and "290abc" reads as 290.
    s->ProcessFileDataLine(SDF23, std::string("\"HE\",300_A,300,") + k.nomWt +
                                      ",290abc,300,8.5,14,27,208,112.5,18260,6310,12.74,7.49,1260,1383,641.2,"
                                      "420.6,1.2,85.17,88.3,0");
    EXPECT_EQ(s->NomWt, k.want) << k.nomWt;
    EXPECT_EQ(s->SecFamily, "HE");
    EXPECT_EQ(s->NomD, "300 A");
    EXPECT_FLOAT_EQ(s->Depth, 290);  // reading stops at the first character that cannot continue
  }
  auto z = CreateSectionOfKind('B');
  // A nominal mass beyond 100000 kg/m makes the line unusable ("1e300" reads as 1).
  const std::pair<const char*, bool> masses[] = {{"55555555555555555555", false},
                                                 {"-9223372036854775809", false},
                                                 {"100001", false},
                                                 {"-100001", false},
                                                 {"100000", true},
                                                 {"-100000", true},
                                                 {"0", true},
                                                 {"1e300", true}};
  // The largest double is about 1.8e308, so 400 nines overflow during reading itself. Such a mass
  // has to be refused, just like one that can be read but is too large.
  const std::string huge(400, '9');  // beyond a double
  // The first two masses lie just or far outside a signed 64-bit integer, and converting such a
  // value to an integer is undefined, so the range check has to come before the conversion. The
  // limit itself is allowed in both directions: 100000 loads and 100001 does not.
  for (const auto& [mass, usable] : masses) {
    auto m = CreateSectionOfKind('B');
    EXPECT_EQ(m->ProcessFileDataLine(SDF23, std::string("UB,305,165,") + mass +
                                                ",303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,"
                                                "560,623,142,92.6,0.164,14.7,40.3,0"),
              usable)
        << mass;
    // A refused mass still leaves a definite text in NomWt, so a name built from the record cannot
    // show the rejected digits.
    if (!usable) {
      EXPECT_EQ(m->NomWt, "0") << mass;
    }
  }
  auto h = CreateSectionOfKind('B');
  EXPECT_FALSE(h->ProcessFileDataLine(SDF23, "UB,305,165," + huge +
                                                 ",303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,"
                                                 "3.86,560,623,142,92.6,0.164,14.7,40.3,0"));
  // Field 11 is the area. The weight is worked out from it, so an area of 0, or of -3 on the next
  // line, makes the line unusable although every field is a readable number.
  EXPECT_FALSE(z->ProcessFileDataLine(SDF23, "UB,1,1,1,100,100,5,5,5,80,0,1,1,1,1,1,1,1,1,0,0,0,0"));
  EXPECT_FALSE(z->ProcessFileDataLine(SDF23, "UB,1,1,1,100,100,5,5,5,80,-3,1,1,1,1,1,1,1,1,0,0,0,0"));
}

TEST_F(SectionRecord, EachLetterIsAddedToTheLoadedTypesOnceAndAtMostNineteen) {
  // The first and third lines are the same section, so B must not be added twice. The letters
  // stand in the order of first loading, not in alphabetical order.
  MakeSection(kUB305);
  MakeSection(kRHS200);
  MakeSection(kUB305);
  EXPECT_EQ(LoadedSecTypes, "BR");
  // Starting from 18 letters, the hot-finished CHS adds T as the nineteenth. The cold-formed SHS
  // would add V as the twentieth and is left out, which leaves the list at its limit.
  LoadedSecTypes = "ABCDEFGHIJKLMNOPQS";  // 18 letters
  MakeSection(kCHS168);
  MakeSection(kSHC100);
  EXPECT_EQ(LoadedSecTypes, "ABCDEFGHIJKLMNOPQST");
}

// ---- Family flags

TEST_F(SectionRecord, FamilyFlagsOfEveryLetter) {
  // Each row lists the letters for which the flag is true; any other letter must give false. The
  // groups overlap: S is both SHS and RHS. I, K, L, M, O, Q and X are in no row, so they set no
  // flag at all.
  struct Flag {
    const char* name;
    bool (TBaseStlSection::*get)() const;
    const char* letters;
  } flags[] = {
      {"IsIBeam", &TBaseStlSection::IsIBeam, "ABCDEFGHJ"},
      {"IsChannel", &TBaseStlSection::IsChannel, "NP"},
      {"IsHE", &TBaseStlSection::IsHE, "H"},
      {"IsEuroI", &TBaseStlSection::IsEuroI, "EH"},
      {"IsSFB", &TBaseStlSection::IsSFB, "F"},
      {"IsASB", &TBaseStlSection::IsASB, "G"},
      {"IsHollow", &TBaseStlSection::IsHollow, "RSTUVWYZ"},
      {"IsCFHollow", &TBaseStlSection::IsCFHollow, "UVWZ"},
      {"IsHFHollow", &TBaseStlSection::IsHFHollow, "RSTY"},
      {"IsCHS", &TBaseStlSection::IsCHS, "TW"},
      {"IsSHS", &TBaseStlSection::IsSHS, "SV"},
      {"IsRHS", &TBaseStlSection::IsRHS, "RSUVYZ"},
      {"IsHFCHS", &TBaseStlSection::IsHFCHS, "T"},
      {"IsHFSHS", &TBaseStlSection::IsHFSHS, "S"},
      {"IsHFRHS", &TBaseStlSection::IsHFRHS, "RSY"},
      {"IsHFRHSz", &TBaseStlSection::IsHFRHSz, "Y"},
      {"IsHFRHSyy", &TBaseStlSection::IsHFRHSyy, "Y"},
      {"IsCFCHS", &TBaseStlSection::IsCFCHS, "W"},
      {"IsCFSHS", &TBaseStlSection::IsCFSHS, "V"},
      {"IsCFRHS", &TBaseStlSection::IsCFRHS, "UVZ"},
      {"IsCFRHSz", &TBaseStlSection::IsCFRHSz, "Z"},
      {"IsCFRHSyy", &TBaseStlSection::IsCFRHSyy, "Z"},
  };
  TStlSectionI s;
  for (char c = 'A'; c <= 'Z'; ++c) {
    s.SetSecCode(c);
    for (const Flag& f : flags)
      EXPECT_EQ((s.*f.get)(), std::string(f.letters).find(c) != std::string::npos) << f.name << " " << c;
  }
}

TEST_F(SectionRecord, AdvanceSizesAreAFixedListOfBeamsAndColumns) {
  // The family, both sizes and the mass all have to agree: changing 150 to 151 loses the flag, and
  // so does giving the column's sizes to an RHS. A depth written as 0406 is not taken for a listed
  // size.
  const std::pair<const char*, bool> cases[] = {
      {"UB,533,312,150,543,312,12.7,20.3,12.7,476.5,192,1,1,1,1,1,1,1,1,0,0,0,0", true},
      {"UB,533,312,151,543,312,12.7,20.3,12.7,476.5,192,1,1,1,1,1,1,1,1,0,0,0,0", false},
      {"UC,152,152,44,166,156,9.5,11.9,7.6,123.6,56,1,1,1,1,1,1,1,1,0,0,0,0", true},
      {"RHS,152,152,44,166,156,9.5,11.9,7.6,123.6,56,1,1,1,1,1,1,1,1,0,0,0,0", false},
      {"UB,0406,140,53,398,142,6.8,11.2,10.2,360.4,67,1,1,1,1,1,1,1,1,0,0,0,0", false},
  };
  for (auto& [line, advance] : cases) EXPECT_EQ(MakeSection(line)->IsAdvance(), advance) << line;
}

// ---- Numbers and keys

TEST_F(SectionRecord, FloatToStrMagChoosesDecimalsByMagnitudeInBothLocales) {
  // The result keeps about three figures: three decimals below 1, two below 10, one for 50 and
  // none for 1234.4, which gains a thousands separator. Zero is a case of its own with two
  // decimals. The size is judged without the sign, so -0.25 is written like 0.25.
  struct Case {
    double x;
    const char* dot;
    const char* comma;
  } cases[] = {
      {0, "0.00", "0.00"},           {0.5, "0.500", "0,500"},    {5, "5.00", "5,00"},
      {50, "50.0", "50,0"},          {1234.4, "1,234", "1.234"}, {-0.25, "-0.250", "-0,250"},
      {-1234.6, "-1,235", "-1.235"},
  };
  for (const Case& c : cases) {
    {
      // The decimal separator comes first and the thousands separator second. Each locale object
      // lives in its own block, so the two pairs are never in force together.
      ScopedLocale dot('.', ',');
      EXPECT_EQ(FloatToStrMag(c.x), c.dot) << c.x;
    }
    {
      ScopedLocale comma(',', '.');
      EXPECT_EQ(FloatToStrMag(c.x), c.comma) << c.x;
    }
  }
}

TEST_F(SectionRecord, WeightTextAndSortKeysUseTheLocalSeparator) {
  auto s = MakeSection(kUB305);
  // The area is changed after loading, so the keys and the weight text have to be worked out from
  // CSA when asked for, not from the mass stored by the load.
  s->CSA = 51.5f;  // 51.5 x 0.785 = 40.43 kg/m
  {
    ScopedLocale dot('.', ',');
    // The key holds the area plus 1000, not the mass. Keys are compared as text, and the added
    // 1000 gives equal numbers of digits: 99.0 would otherwise sort after 112.5, but 1099.0 sorts
    // before 1112.5. The depth 303.4 becomes 1303.4 in the same way.
    EXPECT_EQ(s->SortNameWeight(), "1051.5");
    EXPECT_EQ(s->SortNameDepth(), "1303.4-1051.5");
    // The leading letter keeps families together. The nominal sizes are padded on the left to five
    // characters, so that shorter numbers sort before longer ones.
    EXPECT_EQ(s->SortNameTable(), "A-  305-  165-1051.5");
    EXPECT_EQ(s->WeightStr(), "(40.4 kg/m) ");
  }
  ScopedLocale comma(',', '.');
  EXPECT_EQ(s->SortNameWeight(), "1051,5");
  EXPECT_EQ(s->SortNameDepth(), "1303,4-1051,5");
  // The first record has already given its weight text under the dot locale, so a new one is read
  // to get the text with a comma.
  auto t = MakeSection(kUB305);
  t->CSA = 51.5f;
  EXPECT_EQ(t->WeightStr(), "(40,4 kg/m) ");
}

TEST_F(SectionRecord, TableKeysOfEuronormSectionsAndOtherFamilies) {
  auto he = MakeSection(kHE300A);
  EXPECT_EQ(he->SortNameTable(), "I300A- 300A-  300-1112.5");
  he->NomD = "300AA";  // the AA series sorts before the A series
  // In ASCII "@" is the character just before "A", so I300@ sorts ahead of I300A without any
  // special comparison.
  EXPECT_EQ(he->SortNameTable(), "I300@-300AA-  300-1112.5");
  auto ipe = MakeSection(kIPE300);
  // A plain IPE gets the letter B in its key, which places it after the A series and before the O
  // series of the same depth.
  EXPECT_EQ(ipe->SortNameTable(), "H300B");
  ipe->NomD = "300A";
  EXPECT_EQ(ipe->SortNameTable(), "H300A");
  ipe->NomD = "300O";
  EXPECT_GT(ipe->SortNameTable(), "H300B");
  auto chs = MakeSection(kCHS168);
  EXPECT_EQ(chs->SortNameTable(), "J-168.3-168.3-1049.7");
  // A code that is not a section letter has no place in the table order, so asking for the key
  // throws instead of returning text that would sort somewhere by chance.
  chs->SetSecCode('1');
  EXPECT_THROW(chs->SortNameTable(), platform::ERangeError);
}

// ---- Names

TEST_F(SectionRecord, NamesOfEveryKind) {
  // The long name puts a blank either side of each "x"; names without one stay as they are.
  struct Case {
    const char* line;
    const char* name;
    const char* longName;
  };
  // Rolled sections end in the nominal mass, tubes in the wall to one decimal. A CHS gives its
  // diameter once. IPE and HE put the family first, and ASB puts it between depth and mass; its
  // nominal width field is empty and leaves no gap in the name.
  const Case cases[] = {
      {kUB305, "305x165x40 UB", "305 x 165 x 40 UB"},
      {kUC356, "356x368x129 UC", "356 x 368 x 129 UC"},
      {kPFC300, "300x100x46 PFC", "300 x 100 x 46 PFC"},
      {kCHS168, "168.3x10.0 CHS", "168.3 x 10.0 CHS"},
      {kCHC168, "168.3x5.0 CF CHS", "168.3 x 5.0 CF CHS"},
      {kSHS100, "100x100x5.0 SHS", "100 x 100 x 5.0 SHS"},
      {kSHC100, "100x100x5.0 CF SHS", "100 x 100 x 5.0 CF SHS"},
      {kRHS200, "200x100x5.0 RHS", "200 x 100 x 5.0 RHS"},
      {kRHC200, "200x100x5.0 CF RHS", "200 x 100 x 5.0 CF RHS"},
      {kRHY100, "100x200x5.0 RHS*", "100 x 200 x 5.0 RHS*"},
      {kRHD100, "100x200x5.0 CF RHS*", "100 x 200 x 5.0 CF RHS*"},
      {kIPE300, "IPE 300", "IPE 300"},
      {kHE300A, "HE 300A", "HE 300A"},
      {"ASB,280,,100,276,285,19,18,24,192,133,15700,4330,10.9,5.71,1140,1350,493,304,0,300,100,0",
       "280 ASB 100", "280 ASB 100"},
  };
  ScopedLocale comma(',', '.');  // names are in file format whatever the locale
  for (const Case& c : cases) {
    auto s = MakeSection(c.line);
    EXPECT_EQ(s->Name(), c.name);
    EXPECT_EQ(s->LongName(), c.longName);
  }
}

TEST_F(SectionRecord, TheHeavy203ColumnsAreRenamedAndKeepTheirAdvanceFlag) {
  auto a = MakeSection(
      "UC,203,203,128,241.4,213.9,18.1,30.1,10.2,160.8,162,15400,4920,9.75,5.5,1280,1520,704,460,0.549,427,"
      "127.5,0");
  // The line gives a nominal mass of 128, but the name and NomWt come out as 127. The flag is
  // asked before and after Name(), because a lookup by the new mass must not take the section off
  // the list.
  EXPECT_TRUE(a->IsAdvance());
  EXPECT_EQ(a->Name(), "203x203x127 UC");
  EXPECT_EQ(a->NomWt, "127");
  EXPECT_TRUE(a->IsAdvance());
  auto b = MakeSection(
      "UC,203,203,114,235,212.1,16.3,26.9,10.2,160.8,145,13300,4290,9.59,5.45,1130,1330,618,404,0.464,305,"
      "113.5,0");
  EXPECT_EQ(b->Name(), "203x203x113 UC");
  EXPECT_EQ(b->NomWt, "113");
}

TEST_F(SectionRecord, NamesFollowTheDesignationSettingAfterZapName) {
  auto s = MakeSection(kUB305);
  EXPECT_EQ(s->Name(), "305x165x40 UB");
  // Changing the setting does not reach names already built. Code that switches designations has
  // to call ZapName on each section it still holds, or old and new suffixes will appear side by
  // side.
  SetSettingBool(cfgAdvanceDesignations, true);
  EXPECT_EQ(s->Name(), "305x165x40 UB");  // cached until the names are cleared
  s->ZapName();
  EXPECT_EQ(s->Name(), "305x165x40 UKB");
  EXPECT_EQ(s->LongName(), "305 x 165 x 40 UKB");
}

TEST_F(SectionRecord, TrimmedNamesDropTrailingZerosInFileFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {kCHS168, "168.3x10 CHS"},     {kSHS100, "100x100x5 SHS"},  {kRHS200, "200x100x5 RHS"},
      {kRHC200, "200x100x5 CF RHS"}, {kRHY100, "100x200x5 RHS*"}, {kRHD100, "100x200x5 CF RHS*"},
      {kUB305, "305x165x40 UB"},
  };
  // Trimming has to find the zeros after a dot even when the locale uses a comma. With 5.0 the dot
  // goes along with the zero; 6.3 below has nothing to drop and stays whole.
  for (char dec : {'.', ','}) {
    ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    for (auto& [line, trim] : cases) EXPECT_EQ(MakeSection(line)->TrimName(), trim) << dec;
    auto t = MakeSection(kSHS100);
    t->WebT = 6.3f;
    EXPECT_EQ(t->TrimName(), "100x100x6.3 SHS");
  }
  // The record's own form, which the kinds replace, gives the same texts.
  for (auto& [line, trim] : cases) EXPECT_EQ(MakeSection(line)->TBaseStlSection::GetTrimName(), trim);
}

TEST_F(SectionRecord, CheckListNames) {
  // The fields are the long name, the width, the depth and a closing dot, with the width ahead of
  // the depth. Further down, " #" after the name marks an advance size and "! " before it a class
  // 4 section.
  EXPECT_EQ(MakeSection(kUB305)->CheckListName(), "305 x 165 x 40 UB,165.0,303.4,.");
  auto adv = MakeSection("UB,533,312,150,543,312,12.7,20.3,12.7,476.5,192,1,1,1,1,1,1,1,1,0,0,0,0");
  EXPECT_EQ(adv->CheckListName(), "533 x 312 x 150 UB #,312.0,543.0,.");
  EXPECT_EQ(MakeSection(kCHS168)->CheckListName(), "168.3 x 10.0 CHS,168.3,168.3,.");
  // 323.9 x 5.0: d/t = 64.8 > 90 eps^2 = 59.6 in S355, class 4.
  EXPECT_EQ(
      MakeSection("CHS,323.9,323.9,39.3,323.9,323.9,5,5,0,313.9,50.1,6370,6370,11.3,11.3,393,509,509,393,0,"
                  "12700,39.3,0")
          ->CheckListName(),
      "! 323.9 x 5.0 CHS,323.9,323.9,.");
  // The record's own form carries the catalogue index.
  auto base = MakeSection(kUB305);
  base->SetIdxNo(7);
  // The qualified call bypasses the kind's replacement. It shows the index set above as the last
  // field, where the kind's form has a dot.
  EXPECT_EQ(base->TBaseStlSection::GetCheckListName(), "305 x 165 x 40 UB,165.0,303.4,7");
}

TEST_F(SectionRecord, ExtendedNamesByKindAndGrade) {
  EXPECT_EQ(MakeSection(kUB305)->ExtendedName(S275), "305 x 165 x 40 UB<-> S275");
  EXPECT_EQ(MakeSection(kIPE300)->ExtendedName(S355), "IPE 300 <n>(42.2 kg/m) <-> S355");
  EXPECT_EQ(MakeSection(kCHS168)->ExtendedName(S355), "168.3 x 10.0 HF CHS S355 <n>(39.0 kg/m) ");
  EXPECT_EQ(MakeSection(kCHC168)->ExtendedName(S355), "168.3 x 5.0 CF CHS S355 <n>(20.2 kg/m) ");
  EXPECT_EQ(MakeSection(kSHS100)->ExtendedName(S275), "100 x 100 x 5.0 HF SHS S275 <n>(14.7 kg/m) ");
  // The mass comes from the area: 28.7 x 0.785 = 22.53, shown as 22.5, although the line tabulates
  // 22.6.
  EXPECT_EQ(MakeSection(kRHY100)->ExtendedName(S275), "100 x 200 x 5.0 HF RHS* S275 <n>(22.5 kg/m) ");

  auto he = MakeSection(kHE300A);
  EXPECT_EQ(he->ExtendedName(S275), "HE 300A <n>(88.3 kg/m) <-> S275");
  // The alternative form moves the series letter from the size to the family, HE 300A to HEA 300.
  // The cached name must be cleared first. The IPE below has no series letter and keeps its name.
  SetSettingBool(cfgAltEuronormNames, true);
  he->ZapName();
  EXPECT_EQ(he->ExtendedName(S275), "HEA 300 <n>(88.3 kg/m) <-> S275");
  auto ipe = MakeSection(kIPE300);
  EXPECT_EQ(ipe->ExtendedName(S275), "IPE 300 <n>(42.2 kg/m) <-> S275");

  // The record's own form, which the kinds replace.
  EXPECT_EQ(MakeSection(kCHS168)->TBaseStlSection::GetExtendedName(S275),
            "168.3 x 10.0 HF CHS<-> S275<-><I>  (39.0kg/m)");
  SetSettingBool(cfgAdvanceDesignations, true);
  // This section is read after the setting was changed, so it has no earlier name to clear.
  EXPECT_EQ(MakeSection(kPFC300)->TBaseStlSection::GetExtendedName(S275), "300 x 100 x 46 UKPFC<-> S275");
}

TEST_F(SectionRecord, PropertyAndDimensionLinesAreKeptApart) {
  auto a = MakeSection(kUB305);
  const std::string info =
      "D=303.4 mm   B=165.0 mm   t=6.0 mm   T=10.2 mm   I<\\>y</>=8,500 cm<4>   i<\\>z</>=3.86 cm   "
      "W<\\>pl,y</>=623 cm<3>   W<\\>el,y</>=560 cm<3>";
  const std::string dims = "D = 303.4 mm   B = 165.0 mm   t = 6.0 mm   T = 10.2 mm   r = 8.90 mm";
  EXPECT_EQ(a->InfoLine(), info);
  EXPECT_EQ(a->InfoDimsLine(), dims);
  // The second record asks for the two texts in the opposite order. If both shared one stored
  // text, one of the two orders would return the wrong line.
  auto b = MakeSection(kUB305);
  EXPECT_EQ(b->InfoDimsLine(), dims);
  EXPECT_EQ(b->InfoLine(), info);

  // Tubes leave out the dimensions and end with the area instead. The second moment is labelled x
  // for a circular tube and y for a square one, while the other symbols are the same.
  EXPECT_EQ(
      MakeSection(kCHS168)->InfoLine(),
      "I<\\>x</>=1,560 cm<4>   i<\\>z</>=5.61 cm   W<\\>pl,y</>=251 cm<3>   W<\\>el,y</>=186 cm<3>   A=49.7 "
      "cm<2>");
  EXPECT_EQ(
      MakeSection(kSHS100)->InfoLine(),
      "I<\\>y</>=279 cm<4>   i<\\>z</>=3.86 cm   W<\\>pl,y</>=66.4 cm<3>   W<\\>el,y</>=55.9 cm<3>   A=18.7 "
      "cm<2>");
  EXPECT_EQ(MakeSection(kCHS168)->InfoDimsLine(), "");
  EXPECT_EQ(MakeSection(kRHS200)->InfoDimsLine(), "");

  ScopedLocale comma(',', '.');
  EXPECT_EQ(MakeSection(kUB305)->InfoDimsLine(),
            "D = 303,4 mm   B = 165,0 mm   t = 6,0 mm   T = 10,2 mm   r = 8,90 mm");
}

TEST_F(SectionRecord, MinorAxisDescriptionOfTheTurnedRectangularSections) {
  // The sizes are given in the order of the unturned section, so a 100x200 RHS* reads 200x100.
  // Sections that are not turned give an empty text.
  EXPECT_EQ(MakeSection(kRHY100)->MinorAxisStr(), "200x100x5 Hot-finished RHS loaded about minor axis");
  EXPECT_EQ(MakeSection(kRHD100)->MinorAxisStr(), "200x100x5 Cold-formed RHS loaded about minor axis");
  EXPECT_EQ(MakeSection(kRHS200)->MinorAxisStr(), "");
  EXPECT_EQ(MakeSection(kUB305)->MinorAxisStr(), "");
  ScopedLocale comma(',', '.');
  auto y = MakeSection(kRHY100);
  y->WebT = 6.3f;
  // Unlike TrimName, which keeps the dot of the file format, this text follows the locale.
  EXPECT_EQ(y->MinorAxisStr(), "200x100x6,3 Hot-finished RHS loaded about minor axis");
}

// ---- Geometry

TEST_F(SectionRecord, ElementGeometryOfEachKindByHand) {
  // I: c = (b - 2r - tw) / 2 = (165 - 17.8 - 6) / 2 = 70.6; channel: b - tw - r = 100 - 9 - 15 = 76.
  auto ub = MakeSection(kUB305);
  auto pfc = MakeSection(kPFC300);
  EXPECT_NEAR(ub->FlangeC(), 70.6f, 1e-4);
  EXPECT_NEAR(pfc->FlangeC(), 76.0f, 1e-4);
  EXPECT_NEAR(ub->FlangeSR(), 70.6f / 10.2f, 1e-5);
  EXPECT_NEAR(ub->WebSR(), 265.2f / 6, 1e-4);
  // Web ratio of hollow sections: CHS d/t = 16.83; SHS (100 - 15) / 5 = 17.
  auto chs = MakeSection(kCHS168);
  auto shs = MakeSection(kSHS100);
  EXPECT_NEAR(chs->WebSR(), 16.83f, 1e-4);
  EXPECT_NEAR(shs->WebSR(), 17.0f, 1e-5);
  // For a square tube the flat width is taken as b - 3t = 100 - 15 = 85. A circular tube has no
  // flat flange and gives 0.
  EXPECT_NEAR(shs->FlangeC(), 85.0f, 1e-5);
  EXPECT_FLOAT_EQ(chs->FlangeC(), 0);

  // Minor-axis elastic modulus: channel 10 x 568 / (100 - 30.5) = 81.73 cm3,
  // RHS 10 x 505 / 50 = 101 cm3, CHS and SHS their major-axis modulus.
  EXPECT_NEAR(pfc->Zy(), 81.7266f, 1e-3);
  EXPECT_NEAR(MakeSection(kRHS200)->Zy(), 101.0f, 1e-4);
  EXPECT_FLOAT_EQ(shs->Zy(), 55.9f);
  EXPECT_FLOAT_EQ(chs->Zy(), 186);
  // The 10 converts cm4 divided by mm into cm3: 10 x 764 / 82.5 = 92.6, with half the width as the
  // distance to the edge.
  EXPECT_NEAR(ub->Zy(), 10 * 764 / 82.5f, 1e-3);
  // The record's own Zy takes the cold-formed CHS from its second moment.
  auto cf = MakeSection(kCHC168);
  EXPECT_FLOAT_EQ(cf->Zy(), 102);
  // The cast changes the result, so Zy is chosen by the static type of the expression. Through a
  // base reference this tube gives 8560 / 84.15 = 101.7 instead of the tabulated 102.
  EXPECT_NEAR(static_cast<TBaseStlSection&>(*cf).Zy(), 10 * 856 / (168.3f / 2), 1e-3);

  // Stiff bearing length: I 1.6 r + tw + 2 tf = 40.64; channel 0.8 r + tw + tf = 37.5;
  // CHS 0; hot-finished b - 3t = 85; cold-formed b - 5t = 75.
  const std::pair<const char*, float> sbl[] = {{kUB305, 40.64f}, {kPFC300, 37.5f}, {kCHS168, 0},
                                               {kSHS100, 85},    {kSHC100, 75},    {kRHC200, 75},
                                               {kRHY100, 185}};
  // b is the actual width, so the turned 100x200 tube gets 200 - 15 = 185. The kind's rule and the
  // record's own rule are two pieces of code that have to agree for each line here.
  for (auto& [line, want] : sbl) {
    EXPECT_NEAR(MakeSection(line)->StiffW(), want, 1e-4) << line;
    EXPECT_NEAR(MakeSection(line)->TBaseStlSection::GetSBL(), want, 1e-4) << line;  // the record's own rule
  }
}

TEST_F(SectionRecord, ShearAreasToEn1993_6_2_6AndTheirWorking) {
  // I: A - 2 b tf + (tw + 2r) tf = 5130 - 3366 + 242.76 = 2006.76 mm2.
  // Channel: 5800 - 3300 + (9 + 15) x 16.5 = 2896 mm2. CHS: 2A/pi = 3164.0 mm2.
  // RHS: A h / (b + h) = 2870 x 200 / 300 = 1913.3 mm2.
  const std::pair<const char*, float> cases[] = {
      {kUB305, 2006.76f}, {kPFC300, 2896}, {kCHS168, 3164.0f}, {kRHS200, 1913.33f}};
  for (auto& [line, av] : cases) EXPECT_NEAR(MakeSection(line)->ShearArea(), av, 0.05) << line;
  // The numbers are written by size, as 6.00, 10.2 and 165, and the 100 turns the area from cm2
  // into mm2. The uneven spacing is part of the expected text.
  EXPECT_EQ(MakeSection(kUB305)->ShearAreaXP(),
            "A - 2bt<\\>f</> + (t<\\>w</>+2r)t<\\>f</> = 51.3x100 - 2x165x10.2 + (6.00+2x8.90) x10.2");
  EXPECT_EQ(
      MakeSection(kPFC300)->ShearAreaXP(),
      "A - 2bt<\\>f</> + (t<\\>w</> + r)t<\\>f</> = 58.0 x 100 - 2 x 100 x 16.5 + (9.00 + 15.0) x 16.5");
  EXPECT_EQ(MakeSection(kCHS168)->ShearAreaXP(), "2 x 49.7 x 100/<*>p<->");
  // The first 100 converts cm2 to mm2 and the 200 is h; the 100 in the divisor is b.
  EXPECT_EQ(MakeSection(kRHS200)->ShearAreaXP(), "Ah/(b+h) = (28.7x 100 x 200)/(100+200)");
}

TEST_F(SectionRecord, OffsetsToTheFaces) {
  auto ub = MakeSection(kUB305);
  EXPECT_FLOAT_EQ(ub->OffsetAdj(1), 151.7f);
  EXPECT_FLOAT_EQ(ub->OffsetAdj(2), 151.7f);
  EXPECT_FLOAT_EQ(ub->OffsetAdj(3), 3);
  EXPECT_FLOAT_EQ(ub->OffsetAdj(4), 3);
  auto pfc = MakeSection(kPFC300);
  EXPECT_FLOAT_EQ(pfc->OffsetAdj(3), 30.5f);
  // A channel is measured from its centroid, 30.5 mm from the back of the web, so this offset is 9
  // - 30.5 = -21.5. The sign matters; it is not a plain distance.
  EXPECT_FLOAT_EQ(pfc->OffsetAdj(4), 9 - 30.5f);
  EXPECT_FLOAT_EQ(MakeSection(kRHS200)->OffsetAdj(3), 50);
  EXPECT_THROW(ub->OffsetAdj(0), platform::ERangeError);
  EXPECT_THROW(ub->OffsetAdj(5), platform::ERangeError);
  TStlSectionI odd;
  odd.SetSecCode('K');
  // A face number outside 1 to 4 throws, but a code in no family gives NaN for face 3. NaN equals
  // nothing, itself included, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(odd.OffsetAdj(3)));
}

TEST_F(SectionRecord, YieldStrengthOfFlangeAndWebAndTheColdFormedRule) {
  auto uc = MakeSection(kUC356);  // tf 17.5, tw 10.4
  // The 17.5 mm flange is over the 16 mm step at which S275 falls to 265, while the 10.4 mm web is
  // under it. Py gives the lower flange value, as the 345 for S355 shows.
  EXPECT_EQ(uc->FlangePy(S275), 265);
  EXPECT_EQ(uc->WebPy(S275), 275);
  EXPECT_EQ(uc->Py(S355), 345);
  auto cf = MakeSection(kSHC100);  // cold-formed sections come in S355 only
  EXPECT_EQ(cf->FlangePy(S275), 0);
  EXPECT_EQ(cf->FlangePy(S235), 0);
  EXPECT_EQ(cf->WebPy(S275), 0);
  EXPECT_EQ(cf->FlangePy(S355), 355);
  // Where the flange strength is 0 because the grade is not offered, Py gives 1, so a division by
  // it stays finite. A result of 1 therefore means no such grade, not a strength.
  EXPECT_EQ(cf->Py(S275), 1);
  EXPECT_EQ(cf->Py(S355), 355);
  // GetEps works from the grade's 275 and gives 0.924; SecEps below works from Py = 1 and gives
  // 15.3. The two agree only where Py equals the grade's nominal strength.
  EXPECT_FLOAT_EQ(cf->GetEps(S275), std::sqrt(235.0f / 275));
  // The record's own epsilon follows Py, so it differs here.
  EXPECT_FLOAT_EQ(cf->SecEps(S275), std::sqrt(235.0f / 1));
  EXPECT_FLOAT_EQ(MakeSection(kUB305)->SecEps(S355), std::sqrt(235.0f / 355));
}

// ---- Buckling curves

TEST_F(SectionRecord, BucklingCurvesOfEachKind) {
  // The three curves belong to BeamCurve, MajColCurve and MinColCurve in that order. Cases lie on
  // both sides of the limits: going from h/b 1.84 to 2.55 moves the beam curve from b to c, and
  // going below 1.2, to 0.96, lowers both column curves by one. The made-up lines fill unneeded
  // properties with 1.
  struct Case {
    const char* line;
    TBuckCurve beam, major, minor;
  } cases[] = {
      {kUB305, bcvb, bcva, bcvb},  // h/b = 1.84
      {kUC356, bcvb, bcvb, bcvc},  // h/b = 0.96
      {"UB,533,210,92,533.1,209.3,10.1,15.6,12.7,476.5,117,55200,2390,21.7,4.51,2070,2360,355,228,1.6,75.7,"
       "92.1,0",
       bcvc, bcva, bcvb},                                                               // h/b = 2.55
      {"UB,1,1,1,400,100,6,50,8,300,60,1,1,1,1,1,1,1,1,0,0,0,0", bcvd, bcvb, bcvc},     // h/b 4, tf > 40
      {"UC,1,1,1,400,400,60,120,8,100,900,1,1,1,1,1,1,1,1,0,0,0,0", bcvb, bcvd, bcvd},  // tf > 100
      {kPFC300, bcvd, bcvc, bcvc},
      {kCHS168, bcvb, bcva, bcva},
      {kCHC168, bcvc, bcvc, bcvc},
      {kSHS100, bcvb, bcva, bcva},
      {kSHC100, bcvc, bcvc, bcvc},
      {kRHS200, bcvb, bcva, bcva},  // h/b = 2
      {kRHC200, bcvd, bcvc, bcvc},  // (200 - 15) / (100 - 15) = 2.18 > 2
      {"RHS,300,100,30.4,300,100,5,5,0,285,38.7,4150,731,10.3,4.34,276,354,161,146,0,2040,30.4,0", bcvc, bcva,
       bcva},  // h/b = 3 <= 3.1
      {"RHC,300,100,30.4,300,100,5,5,0,285,38.7,4150,731,10.3,4.34,276,354,161,146,0,2040,30.4,0", bcvd, bcvc,
       bcvc},  // (300 - 15) / (100 - 15) = 3.35 > 2
  };
  for (const Case& c : cases) {
    auto s = MakeSection(c.line);
    EXPECT_EQ(s->BeamCurve(), c.beam) << c.line;
    EXPECT_EQ(s->MajColCurve(), c.major) << c.line;
    EXPECT_EQ(s->MinColCurve(), c.minor) << c.line;
  }
}

TEST_F(SectionRecord, LateralTorsionalCheckLengthByKind) {
  // Zero means that open sections need the check at any length, and FLT_MAX that circular and
  // square tubes never reach a length that needs it. Rectangular tubes lie between, with a limit
  // worked out from their properties.
  EXPECT_FLOAT_EQ(MakeSection(kUB305)->LTBChkReqdm(S275), 0);
  EXPECT_FLOAT_EQ(MakeSection(kPFC300)->LTBChkReqdm(S275), 0);
  EXPECT_EQ(MakeSection(kCHS168)->LTBChkReqdm(S275), FLT_MAX);
  EXPECT_EQ(MakeSection(kSHS100)->LTBChkReqdm(S355), FLT_MAX);
  // 200 x 100 x 5.0 RHS in S275 is class 1: M = 275 x 185 / 1000 = 50.875 kNm.
  // L = 0.16 pi sqrt(1.69617e10 x 505e4 x 1200e4) / (50.875e6) / 1000 = 10.017 m.
  const float L = MakeSection(kRHS200)->LTBChkReqdm(S275);
  // The moments of 505 and 1200 cm4 enter as mm4, hence the 1e4 factors, and the last 1000 turns
  // mm into m. M is in the divisor, so a higher moment resistance shortens the length.
  EXPECT_NEAR(L, 10.017f, 0.001f);
}
