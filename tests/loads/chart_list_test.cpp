/*
 * Checks the chart point list: how a position becomes a text key, the order points come back in,
 * what happens when two share a key, and the value range. A key is the position plus 500 with four
 * decimals, so from -400 to just under 500 it has three digits before the separator and text order
 * agrees with numeric order. The separator comes from the scoped locale in force when the key is
 * made.
 */
#include <gtest/gtest.h>

#include "loads/chart_list.h"
#include "platform/locale.h"

namespace {

TEST(ChartListTest, KeysKeepPositionOrderUnderBothSeparators) {
  {
    platform::ScopedLocale dot('.', ',');
    EXPECT_EQ(TChartList::Key(-2.5f), "497.5000");
    EXPECT_EQ(TChartList::Key(0.0f), "500.0000");
    EXPECT_EQ(TChartList::Key(12.25f), "512.2500");
  }
  platform::ScopedLocale comma(',', '.');
  EXPECT_EQ(TChartList::Key(-2.5f), "497,5000");
  EXPECT_EQ(TChartList::Key(12.25f), "512,2500");

  TChartList l;
  // Added out of order and still under the comma locale. The small negative gives 499,9999, just
  // before the 500,0000 of zero.
  for (float x : {12.25f, -2.5f, 0.0f, 3.0f, -0.0001f}) l.AddPoint(x, x * 2);
  ASSERT_EQ(l.Count(), 5);
  const float sorted[] = {-2.5f, -0.0001f, 0.0f, 3.0f, 12.25f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(l.Point(i).Dist, sorted[i]);
}

// The key is the position's exact binary value, plus 500, to four places,
// a tie going to the even digit (as printf rounds):
//   0.03125 + 500 = 500.03125 exactly: a tie, to 500.0312 (2 is even);
//   0.09375 + 500 = 500.09375 exactly: a tie, to 500.0938;
//   1e-5f is 0.0000099999997...: 500.0000099999997 to 500.0000;
//   12.34567f is 12.345669746...: 512.345669746 to 512.3457;
//   -499.99997f (the float nearest) + 500 = 0.0000305...: 0.0000;
//   -500 + 500 = 0: 0.0000.
TEST(ChartListTest, KeysRoundTheExactValueToFourPlacesTiesToEven) {
  platform::ScopedLocale dot('.', ',');
  const struct {
    float Dist;
    // 4500.5 shows that a key can grow to four digits before the separator.
    const char* Key;
  } cases[] = {
      {0.03125f, "500.0312"},  {0.09375f, "500.0938"},  {-0.03125f, "499.9688"}, {1e-5f, "500.0000"},
      {12.34567f, "512.3457"}, {-499.99997f, "0.0000"}, {-500.0f, "0.0000"},     {4500.5f, "5000.5000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TChartList::Key(c.Dist), c.Key) << c.Dist;
}

TEST(ChartListTest, SameKeyReplacesThePoint) {
  TChartList l;
  l.AddPoint(1.0f, 5.0f);
  l.AddPoint(1.00001f, 7.0f);  // same text with 4 decimals
  ASSERT_EQ(l.Count(), 1);
  // The later point replaces position and value together, not the value alone.
  EXPECT_FLOAT_EQ(l.Point(0).Dist, 1.00001f);
  EXPECT_FLOAT_EQ(l.Point(0).Value, 7.0f);

  TChartPLPoint p(2.0f, 0);
  p.PLDead = 3;
  p.PLLive = 4;
  p.PLTot = 7;
  p.DLTot = 1.5f;
  l.AddPLPoint(p);
  // The same position with a new dead value: still two points, the second sorted after the one
  // near 1.
  p.PLDead = 10;
  l.AddPLPoint(p);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_FLOAT_EQ(l.PLPoint(1).PLDead, 10);
  EXPECT_FLOAT_EQ(l.PLPoint(1).DLTot, 1.5f);
  // Point 0 was added as a plain point, so it can't be read as a PL point; index 2 is one past the
  // end.
  EXPECT_THROW(l.PLPoint(0), std::logic_error);
  EXPECT_THROW(l.Point(2), std::out_of_range);
}

TEST(ChartListTest, MinMaxAlwaysIncludeZero) {
  TChartList pos, neg, mixed;
  for (float v : {2.0f, 9.5f}) pos.AddPoint(v, v);
  // The positions are positive here; just the values are negative.
  for (float v : {-2.0f, -9.5f}) neg.AddPoint(-v, v);
  mixed.AddPoint(0, -3.2f);
  mixed.AddPoint(1, 47.6f);
  for (auto* l : {&pos, &neg, &mixed}) l->CalcMinMax();
  EXPECT_FLOAT_EQ(pos.MinV, 0);
  EXPECT_FLOAT_EQ(pos.MaxV, 9.5f);
  EXPECT_FLOAT_EQ(neg.MinV, -9.5f);
  EXPECT_FLOAT_EQ(neg.MaxV, 0);
  EXPECT_FLOAT_EQ(mixed.MinV, -3.2f);
  EXPECT_FLOAT_EQ(mixed.MaxV, 47.6f);
  // Clearing drops the range back to 0 as well, with no new CalcMinMax call.
  mixed.ClearPoints();
  EXPECT_EQ(mixed.Count(), 0);
  EXPECT_FLOAT_EQ(mixed.MinV, 0);
  EXPECT_FLOAT_EQ(mixed.MaxV, 0);
}

}  // namespace
