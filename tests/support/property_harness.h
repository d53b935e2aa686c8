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
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace props {

// One check of a run as a number that reads worse the larger it is: an action
// over its resistance, a reaction's size, a deflection. Checks of one name
// (the segments of a flange, say) are compared as a group.
struct TCheck {
  std::string Name;
  double Value = 0;
  // An action the sheet states, with no resistance of its own: where a line
  // stands only past a threshold (a lift taking over), a tiny load may bring
  // it or take it away; where both runs state it, it is compared.
  bool Stated = false;
};

struct TOutcome {
  double Utilisation = 0;           // the governing utilisation as a ratio (1 = 100 %)
  bool Fails = false;               // the verdict the caption and summary show
  bool Refused = false;             // the input was refused, or a check could not be made
  std::string Reason;               // what governs, or why it was refused
  std::string Sheet;                // the sheet's text, for the runs that must agree whole
  std::vector<TCheck> Checks = {};  // each check the kind makes, where a property compares them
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
          {"Arabic-Indic digit", "\xD9\xA3"},
          {"full-width digit", "\xEF\xBC\x91"},
          {"10 kB", std::string(10240, 'x')}};
}

// The texts no file of the program's may carry, which the open refuses with
// the whole file: a surrogate and a character past U+10FFFF by reference,
// the non-character U+FFFE and control characters.
inline std::vector<TBadText> BadFieldReferences() {
  return {{"surrogate", "&#xD800;"},
          {"past U+10FFFF", "&#x110000;"},
          {"U+FFFE", "&#xFFFE;"},
          {"control characters", "&#1;&#2;"}};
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

// ---- Every check, not only the governing one

// A sheet's verdict lines (a check stated OK or FAIL, or not made), each with
// its numbers and layout codes masked, and the first of its numbers: which
// checks the sheet makes, whatever their values, and the action of each. A
// rule the sheet says it does not check is a note, not a check: a point load
// of any size has its note.
struct TVerdictLine {
  std::string Masked;
  double First = std::numeric_limits<double>::quiet_NaN();  // none in the line
  bool operator<(const TVerdictLine& O) const { return Masked < O.Masked; }
};

inline std::vector<TVerdictLine> VerdictLinesOf(const std::string& Sheet) {
  static const char* const verdicts[] = {"OK", "FAIL", "not made"};
  std::vector<TVerdictLine> r;
  std::istringstream in(Sheet);
  for (std::string line; std::getline(in, line);) {
    bool verdict = false;
    for (const char* v : verdicts) {
      const std::size_t at = line.find(v);
      // "OK" as a word, not inside another.
      if (at != std::string::npos && (std::string(v) != "OK" || at + 2 >= line.size() ||
                                      !std::isalnum(static_cast<unsigned char>(line[at + 2]))))
        verdict = true;
    }
    if (!verdict) continue;
    TVerdictLine v;
    for (std::size_t i = 0; i < line.size();) {
      const auto c = static_cast<unsigned char>(line[i]);
      const bool sign = (c == '-' || c == '+') && i + 1 < line.size() &&
                        std::isdigit(static_cast<unsigned char>(line[i + 1])) &&
                        (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1])));
      if (c < ' ') {  // how the sheet keeps lines together
        ++i;
        continue;
      }
      if (!std::isdigit(c) && !sign) {
        v.Masked += line[i++];
        continue;
      }
      const std::size_t from = i;
      if (sign) ++i;
      while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) ||
                                 ((line[i] == '.' || line[i] == ',') && i + 1 < line.size() &&
                                  std::isdigit(static_cast<unsigned char>(line[i + 1])))))
        ++i;
      // A number, not the digit of a name (R1, EC3).
      if (std::isnan(v.First) && (from == 0 || !std::isalpha(static_cast<unsigned char>(line[from - 1])))) {
        std::string number = line.substr(from, i - from);
        number.erase(std::remove(number.begin(), number.end(), ','), number.end());
        v.First = std::strtod(number.c_str(), nullptr);
      }
      v.Masked += '#';
    }
    // A tiny load of another category joins the actions a timber class names.
    static const std::regex actions(
        R"((\bG|\bQ[A-Z]|\bBF)(, (G|Q[A-Z]|BF))*(?= \((permanent|long term|medium term|short term|instantaneous)\)))");
    v.Masked = std::regex_replace(v.Masked, actions, "<actions>");
    // A tiny load of another category brings its own term to a sum.
    for (std::size_t at = v.Masked.find("# + #"); at != std::string::npos; at = v.Masked.find("# + #", at))
      v.Masked.erase(at + 1, 4);
    // Whether an edge's hogging is the lift's or a cantilever's root's may
    // change with a tie: the edge's check is the same.
    for (std::size_t at = v.Masked.find(" under uplift)"); at != std::string::npos;
         at = v.Masked.find(" under uplift)", at))
      v.Masked.erase(at, 13);
    // Which of 6.10a and 6.10b gives a check may change with a tie.
    for (const char* eq : {"#a)", "#b)"})
      for (std::size_t at = v.Masked.find(eq); at != std::string::npos; at = v.Masked.find(eq, at))
        v.Masked.erase(at + 1, 1);
    r.push_back(v);
  }
  std::sort(r.begin(), r.end());
  return r;
}

inline std::vector<std::string> VerdictLines(const std::string& Sheet) {
  std::vector<std::string> r;
  for (const TVerdictLine& v : VerdictLinesOf(Sheet)) r.push_back(v.Masked);
  return r;
}

// The checks of a run by name, each group's values sorted.
inline std::map<std::string, std::vector<double>> ChecksByName(const TOutcome& O) {
  std::map<std::string, std::vector<double>> r;
  for (const TCheck& c : O.Checks) r[c.Name].push_back(c.Value);
  for (auto& [name, values] : r) std::sort(values.begin(), values.end());
  return r;
}

inline std::set<std::string> StatedNames(const TOutcome& O) {
  std::set<std::string> r;
  for (const TCheck& c : O.Checks)
    if (c.Stated) r.insert(c.Name);
  return r;
}

inline std::string DescribeChecks(const TOutcome& O) {
  std::ostringstream s;
  for (const auto& [name, values] : ChecksByName(O)) {
    s << "\n    " << name << ":";
    for (double v : values) s << " " << v;
  }
  return s.str();
}

// Two values that differ by no more than Tol of the larger of 1 and their size.
inline bool Close(double A, double B, double Tol) {
  return std::fabs(A - B) <= Tol * std::max({1.0, std::fabs(A), std::fabs(B)});
}

// Both runs make the same checks (Rename gives the second's name of each of
// the first's, for a member turned end for end), each of the same value
// within Tol, with the same verdict. StatedMayAppear: an action stated by one
// run alone is no check switched on or off.
inline ::testing::AssertionResult SameChecks(
    const TOutcome& First, const TOutcome& Second, double Tol,
    const std::function<std::string(const std::string&)>& Rename = {}, bool StatedMayAppear = false) {
  std::map<std::string, std::vector<double>> a;
  for (const auto& [name, values] : ChecksByName(First)) a[Rename ? Rename(name) : name] = values;
  const std::map<std::string, std::vector<double>> b = ChecksByName(Second);
  std::set<std::string> stated;
  if (StatedMayAppear)
    for (const TOutcome* o : {&First, &Second})
      for (const std::string& name : StatedNames(*o))
        stated.insert(o == &First && Rename ? Rename(name) : name);
  std::ostringstream why;
  // A check of nought on one side only is no check switched on or off: the
  // other sign's check of a member that has none of that sign.
  auto nought = [Tol](const std::vector<double>& Values) {
    return std::all_of(Values.begin(), Values.end(), [Tol](double v) { return std::fabs(v) <= Tol; });
  };
  for (const auto& [name, values] : a) {
    const auto other = b.find(name);
    if (other == b.end()) {
      if (!nought(values) && !stated.count(name)) why << "\n  " << name << " is made only by the first";
      continue;
    }
    if (other->second.size() != values.size()) {
      why << "\n  " << name << ": " << values.size() << " checks, then " << other->second.size();
      continue;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!Close(values[i], other->second[i], Tol))
        why << "\n  " << name << ": " << values[i] << ", then " << other->second[i];
  }
  for (const auto& [name, values] : b)
    if (!a.count(name) && !nought(values) && !stated.count(name))
      why << "\n  " << name << " is made only by the second";
  if (First.Refused != Second.Refused || First.Fails != Second.Fails)
    why << "\n  first: " << Describe(First) << "\n  second: " << Describe(Second);
  if (why.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << why.str() << "\n  the first's checks:" << DescribeChecks(First)
                                       << "\n  the second's checks:" << DescribeChecks(Second);
}

// What a kind says of a verdict line that a load of any size brings with it:
// a check that reduces to one the sheet already makes when the load's term is
// nought (an interaction with a nought moment is the axial check).
using TBroughtByALoad = std::function<bool(const std::string& Masked)>;

// The sheets make the same checks: the same verdict lines, whatever their
// numbers and however often a line stands (two like bearings share their
// lines), but for a check of a nought action (its first number within Tol of
// nought) and a line a load brings (Brought) that one of them makes alone.
inline ::testing::AssertionResult SameVerdictLines(const TOutcome& First, const TOutcome& Second,
                                                   double Tol = 0, const TBroughtByALoad& Brought = {}) {
  std::vector<TVerdictLine> a = VerdictLinesOf(First.Sheet), b = VerdictLinesOf(Second.Sheet);
  auto same = [](const TVerdictLine& x, const TVerdictLine& y) { return x.Masked == y.Masked; };
  a.erase(std::unique(a.begin(), a.end(), same), a.end());
  b.erase(std::unique(b.begin(), b.end(), same), b.end());
  std::vector<TVerdictLine> onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  auto made = [Tol, &Brought](const TVerdictLine& v) {
    return !(std::fabs(v.First) <= Tol) && !(Brought && Brought(v.Masked));
  };
  if (std::none_of(onlyA.begin(), onlyA.end(), made) && std::none_of(onlyB.begin(), onlyB.end(), made))
    return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  for (const TVerdictLine& l : onlyA)
    if (made(l)) r << "\n  only before: " << l.Masked;
  for (const TVerdictLine& l : onlyB)
    if (made(l)) r << "\n  only after:  " << l.Masked;
  return r;
}

// No check of the second run reads lower than the same check of the first:
// the largest of each of the first's groups is matched or passed, and no
// verdict turns better.
inline ::testing::AssertionResult NoCheckLower(const TOutcome& Before, const TOutcome& After, double Tol) {
  const auto a = ChecksByName(Before), b = ChecksByName(After);
  std::ostringstream why;
  for (const auto& [name, values] : a) {
    const auto other = b.find(name);
    const double was = values.back();
    if (other == b.end()) {
      // A check left unmade by a member failing another reads no better.
      if (was > 0 && !After.Fails) why << "\n  " << name << " (" << was << ") is no longer made";
      continue;
    }
    const double now = other->second.back();
    if (now < was - Tol * std::max(1.0, std::fabs(was)))
      why << "\n  " << name << ": " << was << ", then " << now;
  }
  const ::testing::AssertionResult verdict = NotBetter(Before, After, Tol);
  if (why.str().empty() && verdict) return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  r << why.str();
  if (!verdict) r << verdict.message();
  return r;
}

// A named change of a member.
template <class M>
using TNamedChange = std::pair<std::string, TChange<M>>;

// Continuity: each tiny action of a member (TinyOf: of 0.001 kN or kN/m, say,
// wherever the member has room for it) changes every check by little, within
// Tol of the larger of 1 and its value, and switches none on or off: the same
// checks, the same verdict lines on the sheet, the same verdict. A stated
// action may come or go at its threshold; where both runs state it, it too
// changes by little.
template <class M>
void TinyActionsChangeLittle(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                             const std::function<std::vector<TNamedChange<M>>(const M&)>& TinyOf,
                             double Tol = 5e-3, const TBroughtByALoad& Brought = {}) {
  for (const TCase<M>& c : Table) {
    const TOutcome before = Run(c.Member);
    EXPECT_TRUE(Sound(before)) << c.Name;
    for (const auto& [name, change] : TinyOf(c.Member)) {
      SCOPED_TRACE(Property + ": " + c.Name + ", " + name);
      const TOutcome after = Run(change(c.Member));
      EXPECT_TRUE(Sound(after));
      EXPECT_TRUE(SameChecks(before, after, Tol, {}, true));
      EXPECT_TRUE(SameVerdictLines(before, after, Tol, Brought));
    }
  }
}

// A change that only adds what cannot help (a variable action that relieves,
// less restraint): no check of the changed member reads lower.
template <class M>
void NoCheckReadsLower(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                       const TChange<M>& Change, double Tol = 1e-6) {
  for (const TCase<M>& c : Table) {
    SCOPED_TRACE(Property + ": " + c.Name);
    const TOutcome before = Run(c.Member);
    const TOutcome after = Run(Change(c.Member));
    EXPECT_TRUE(Sound(before));
    EXPECT_TRUE(Sound(after));
    EXPECT_TRUE(NoCheckLower(before, after, Tol));
  }
}

// The first support's name for the second's and back, and the left
// cantilever's for the right's: what a check of a member turned end for end
// is called.
inline std::string EndForEndName(const std::string& Name) {
  std::string r = Name;
  const std::pair<const char*, const char*> swaps[] = {{"R1", "R2"}, {"LH", "RH"}};
  for (const auto& [a, b] : swaps) {
    std::string out;
    for (std::size_t i = 0; i < r.size();) {
      if (r.compare(i, 2, a) == 0) {
        out += b;
        i += 2;
      } else if (r.compare(i, 2, b) == 0) {
        out += a;
        i += 2;
      } else {
        out += r[i++];
      }
    }
    r = out;
  }
  return r;
}

// The mirror: the member turned end for end with its loads makes the same
// checks of the same values, each at the other end.
template <class M>
void MirrorReadsTheSame(const std::string& Property, const TTable<M>& Table, const TRun<M>& Run,
                        const TChange<M>& Mirror, double Tol = 1e-4) {
  for (const TCase<M>& c : Table) {
    SCOPED_TRACE(Property + ": " + c.Name);
    const TOutcome first = Run(c.Member);
    const TOutcome second = Run(Mirror(c.Member));
    EXPECT_TRUE(Sound(first));
    EXPECT_TRUE(SameChecks(first, second, Tol, EndForEndName));
  }
}

}  // namespace props
