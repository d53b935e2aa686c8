#pragma once
// The engineer's invariants, held by comparing two runs of the program on one
// member. A layer's tests own their table of members of a kind, how to run one
// through the same logic the windows call, and how to change one (scale its
// loads, lengthen it, type its lengths with a unit, save and read it back);
// the harness runs both and prints both runs' numbers when a property fails.
//
// A run that refuses its input, or could not make a check, is a failure with
// a reason: it reads as worse than any utilisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace props {

struct TOutcome {
  double Utilisation = 0;  // the governing utilisation as a ratio (1 = 100 %)
  bool Fails = false;      // the verdict the caption and summary show
  bool Refused = false;    // the input was refused, or a check could not be made
  std::string Reason;      // what governs, or why it was refused
  std::string Sheet;       // the sheet's text, for the runs that must agree whole
};

template <class M>
struct TCase {
  std::string Name;
  M Member;
};

template <class M>
using TTable = std::vector<TCase<M>>;
template <class M>
using TRun = std::function<TOutcome(const M&)>;
template <class M>
using TChange = std::function<M(const M&)>;

inline std::string Describe(const TOutcome& o) {
  std::ostringstream s;
  if (o.Refused)
    s << "refused";
  else
    s << "utilisation " << o.Utilisation;
  s << ", " << (o.Fails ? "FAIL" : "OK");
  if (!o.Reason.empty()) s << " (" << o.Reason << ")";
  return s.str();
}

// What a verdict is worth when comparing: a refusal is worse than anything.
inline double Severity(const TOutcome& o) {
  return o.Refused ? std::numeric_limits<double>::infinity() : o.Utilisation;
}

// A refused run must also fail, and say why; a run that is not refused must
// have a number to compare.
inline ::testing::AssertionResult Sound(const TOutcome& o) {
  if (o.Refused && !o.Fails)
    return ::testing::AssertionFailure() << "refused but not failed: " << Describe(o);
  if (o.Refused && o.Reason.empty()) return ::testing::AssertionFailure() << "refused without a reason";
  if (!o.Refused && !std::isfinite(o.Utilisation))
    return ::testing::AssertionFailure() << "no utilisation: " << Describe(o);
  return ::testing::AssertionSuccess();
}

// The changed run never reads better: its utilisation is not lower (beyond a
// relative tolerance) and a FAIL never turns into an OK.
inline ::testing::AssertionResult NotBetter(const TOutcome& Before, const TOutcome& After, double RelTol) {
  const double b = Severity(Before), a = Severity(After);
  const bool lower = std::isfinite(b) && a < b - RelTol * std::max(1.0, std::fabs(b));
  const bool lowerFromRefused = !std::isfinite(b) && std::isfinite(a);
  if (lower || lowerFromRefused || (Before.Fails && !After.Fails))
    return ::testing::AssertionFailure()
           << "\n  before: " << Describe(Before) << "\n  after:  " << Describe(After);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameResult(const TOutcome& First, const TOutcome& Second, double RelTol,
                                             bool WholeSheet) {
  const bool sameUtil = First.Refused == Second.Refused &&
                        (First.Refused || std::fabs(First.Utilisation - Second.Utilisation) <=
                                              RelTol * std::max(1.0, std::fabs(First.Utilisation)));
  if (!sameUtil || First.Fails != Second.Fails)
    return ::testing::AssertionFailure()
           << "\n  first:  " << Describe(First) << "\n  second: " << Describe(Second);
  if (WholeSheet && First.Sheet != Second.Sheet)
    return ::testing::AssertionFailure() << "\n  the sheets differ:\n--- first\n"
                                         << First.Sheet << "\n--- second\n"
                                         << Second.Sheet;
  return ::testing::AssertionSuccess();
}

// More load, a favourable variable action, an action of the other sign, a
// longer member or a weaker part: Change never makes a member read better.
template <class M>
void NeverBetter(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                 const TChange<M>& Change, double RelTol = 1e-6) {
  for (const TCase<M>& c : Table) {
    SCOPED_TRACE(Property + ": " + c.Name);
    const TOutcome before = Run(c.Member);
    const TOutcome after = Run(Change(c.Member));
    EXPECT_TRUE(Sound(before));
    EXPECT_TRUE(Sound(after));
    EXPECT_TRUE(NotBetter(before, after, RelTol));
  }
}

// Along a sequence (longer and longer, say): each step of Change(member,
// step), in the order given, reads no better than the one before it.
template <class M>
void NeverBetterAlong(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                      const std::function<M(const M&, double)>& Change, const std::vector<double>& Steps,
                      double RelTol = 1e-6) {
  for (const TCase<M>& c : Table) {
    bool first = true;
    TOutcome previous;
    double previousStep = 0;
    for (double step : Steps) {
      std::ostringstream trace;
      trace << Property << ": " << c.Name << " from " << previousStep << " to " << step;
      SCOPED_TRACE(trace.str());
      const TOutcome now = Run(Change(c.Member, step));
      EXPECT_TRUE(Sound(now));
      if (!first) {
        EXPECT_TRUE(NotBetter(previous, now, RelTol));
      }
      previous = now;
      previousStep = step;
      first = false;
    }
  }
}

// Another unit, or saved and read back: Change is only another way of saying
// the same member.
template <class M>
void SameOutcome(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                 const TChange<M>& Change, bool WholeSheet = false, double RelTol = 1e-6) {
  for (const TCase<M>& c : Table) {
    SCOPED_TRACE(Property + ": " + c.Name);
    const TOutcome first = Run(c.Member);
    const TOutcome second = Run(Change(c.Member));
    EXPECT_TRUE(Sound(first));
    EXPECT_TRUE(SameResult(first, second, RelTol, WholeSheet));
  }
}

// Wind lifting a cantilever (LiftedBy(member, how much)): it never reads as
// better, nor more of it as less; the loads in reverse order give the same
// member; the first SpanGoverns members, whose span governs, read as worse by
// more than Margin; and the sheet (SheetOf) says the lift is taken.
template <class M>
void ALiftOnACantileverAddsToTheSpan(const TTable<M>& Cantilevers, const TRun<M>& Run,
                                     const std::function<M(const M&, double)>& LiftedBy,
                                     const std::function<std::string(const M&)>& SheetOf,
                                     std::size_t SpanGoverns, double Margin) {
  auto lifted = [&](const M& m) { return LiftedBy(m, 1); };
  NeverBetter<M>("wind lifting the cantilever", Cantilevers, Run, lifted);
  NeverBetterAlong<M>("more wind lifting the cantilever", Cantilevers, Run, LiftedBy, {0, 0.5, 1, 2});
  // The loads in another order, the lift first: the same member.
  TTable<M> windy;
  for (const auto& c : Cantilevers) windy.push_back({c.Name, lifted(c.Member)});
  SameOutcome<M>("the loads in reverse order", windy, Run, [](const M& m) {
    M r = m;
    std::reverse(r.Loads.begin(), r.Loads.end());
    return r;
  });
  for (std::size_t i = 0; i < SpanGoverns; ++i) {
    SCOPED_TRACE(Cantilevers[i].Name);
    EXPECT_GT(Run(lifted(Cantilevers[i].Member)).Utilisation,
              Run(Cantilevers[i].Member).Utilisation * Margin);
  }
  // A kind whose every action comes from the envelope states nothing of it.
  if (!SheetOf) return;
  const std::string left = "A load that lifts a cantilever adds to the span's sagging";
  const std::string taken = "A variable load lifting a cantilever is taken at";
  for (const auto& c : Cantilevers) {
    SCOPED_TRACE(c.Name);
    const std::string plain = SheetOf(c.Member), wind = SheetOf(lifted(c.Member));
    EXPECT_EQ(plain.find(taken), std::string::npos);
    EXPECT_NE(wind.find(taken), std::string::npos);
    EXPECT_EQ(wind.find(left), std::string::npos);
  }
}

// Wind lifting the span, beside a cantilever or on a span alone
// (LiftedBy(member, how much)), read by ShearOf (the span's design shear
// against its resistance): it never reads as less, nor more of it as less;
// the loads in reverse order give the same shear, and so does the lifted
// member turned end for end where EndForEnd is given (a span alone); and the
// first Adds members, whose span shear it governs, read as worse by more than
// Margin.
template <class M>
void ALiftOnTheSpanAddsToItsShear(const TTable<M>& Members, const TRun<M>& ShearOf,
                                  const std::function<M(const M&, double)>& LiftedBy, std::size_t Adds,
                                  double Margin, const TChange<M>& EndForEnd = {}) {
  auto lifted = [&](const M& m) { return LiftedBy(m, 1); };
  NeverBetter<M>("wind lifting the span", Members, ShearOf, lifted);
  NeverBetterAlong<M>("more wind lifting the span", Members, ShearOf, LiftedBy, {0, 0.25, 0.5, 1, 2});
  TTable<M> windy;
  for (const auto& c : Members) windy.push_back({c.Name, lifted(c.Member)});
  SameOutcome<M>("the loads in reverse order", windy, ShearOf, [](const M& m) {
    M r = m;
    std::reverse(r.Loads.begin(), r.Loads.end());
    return r;
  });
  if (EndForEnd) SameOutcome<M>("the member turned end for end", windy, ShearOf, EndForEnd);
  for (std::size_t i = 0; i < Adds; ++i) {
    SCOPED_TRACE(Members[i].Name);
    EXPECT_GT(ShearOf(lifted(Members[i].Member)).Utilisation,
              ShearOf(Members[i].Member).Utilisation * Margin);
  }
}

// Out of range: every member of the table is outside what a real member has, or
// cannot be checked; each is refused with its reason and never passes.
template <class M>
void RefusedWithReason(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run) {
  for (const TCase<M>& c : Table) {
    SCOPED_TRACE(Property + ": " + c.Name);
    const TOutcome o = Run(c.Member);
    EXPECT_TRUE(Sound(o));
    EXPECT_TRUE(o.Refused && o.Fails) << Describe(o);
  }
}

// The table must hold members on both sides of the verdict, or a property
// that only compares runs can hold for the wrong reason.
template <class M>
void BothVerdicts(const TTable<M>& Table, const TRun<M>& Run) {
  bool anyPass = false, anyFail = false;
  for (const TCase<M>& c : Table) {
    const TOutcome o = Run(c.Member);
    (o.Fails ? anyFail : anyPass) = true;
  }
  EXPECT_TRUE(anyPass) << "no member of the table passes";
  EXPECT_TRUE(anyFail) << "no member of the table fails";
}

// A field of a received project given a text it cannot take: what the
// program makes of the project, for one item.
struct TReceivedRun {
  bool Reopens = true;     // what it saved is read back whole
  std::string Saved;       // the first save, less the field itself
  std::string SavedAgain;  // the save after reopening that, less the field
  std::string Design;      // the item's design: its numbers and verdict
  std::string Refused;     // what its sheets refuse that the clean item's do not; empty when none
};

// Bad texts a received project may give any field, as the file holds them.
struct TBadText {
  std::string Name;
  std::string InFile;
};

inline std::vector<TBadText> BadFieldTexts() {
  return {{"nan", "nan"},
          {"a comma", "1,5"},
          {"blank", ""},
          {"control characters", "&#1;&#2;"},
          {"Arabic-Indic digit", "\xD9\xA3"},
          {"full-width digit", "\xEF\xBC\x91"},
          {"10 kB", std::string(10240, 'x')}};
}

// The texts no file of the program's may carry: a surrogate and a character
// past U+10FFFF by reference, and the non-character U+FFFE.
inline std::vector<TBadText> BadFieldReferences() {
  return {{"surrogate", "&#xD800;"}, {"past U+10FFFF", "&#x110000;"}, {"U+FFFE", "&#xFFFE;"}};
}

// The project saved reopens, a second save writes what the first did, every
// other attribute and item is as the clean project saves it, and the item's
// design is refused with a reason or is the design of the clean value.
inline ::testing::AssertionResult KeepsTheRest(const TReceivedRun& Clean, const TReceivedRun& Hostile) {
  auto first = [](const std::string& A, const std::string& B) {
    std::size_t at = 0;
    while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "\n  ..." + A.substr(from, 140) + "\n  ..." + B.substr(from, 140);
  };
  if (!Hostile.Reopens) return ::testing::AssertionFailure() << "the save does not reopen";
  if (Hostile.SavedAgain != Hostile.Saved)
    return ::testing::AssertionFailure()
           << "a second save differs:" << first(Hostile.Saved, Hostile.SavedAgain);
  if (Hostile.SavedAgain != Clean.Saved)
    return ::testing::AssertionFailure()
           << "the rest differs from the clean save:" << first(Clean.Saved, Hostile.SavedAgain);
  if (Hostile.Design != Clean.Design && Hostile.Refused.empty())
    return ::testing::AssertionFailure()
           << "designed on another value without a word:" << first(Clean.Design, Hostile.Design);
  return ::testing::AssertionSuccess();
}

}  // namespace props
