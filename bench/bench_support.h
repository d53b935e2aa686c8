#pragma once
// What the benchmarks share: a user who is never asked anything, the thread's
// processor time for ratios against a baseline run in the same loop, and a
// load record as the load table makes one.

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "model/item_kinds.h"
#include "platform/user_interaction.h"

namespace benchsupport {

class QuietInteraction : public platform::UserInteraction {
public:
  int ShowBox(const platform::BoxRequest&) override { return platform::mrOk; }
  void ShowFlash(const std::string&, const std::string&, int) override {}
  std::vector<std::string> FileDialog(const platform::FileDialogRequest&) override { return {}; }
};

// The thread's processor time: the machine may be shared, and the ratios
// should not count the time other programs take.
struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<CpuClock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
  }
};

inline TBeamLoadRec Rec(char Letter, TLoadDur Dur, const std::string& Ld1, const std::string& From = "") {
  TBeamLoadRec r;
  r.TypChr = Letter;
  r.Dur = Dur;
  r.LdName = "Load";
  r.Ld1XP = Ld1;
  r.FromXP = From;
  return r;
}

// A load as numbers: w1 at From to w2 at Thru, or a point load w1 at From.
struct TBenchLoad {
  char Letter;
  TLoadDur Dur;
  double W1, From, W2, Thru;
};

// Its record as the load table makes one: a UDL over the whole span has no
// positions, a point load no end.
inline TBeamLoadRec Rec(const TBenchLoad& L) {
  const auto text = [](double X) { return std::to_string(X); };
  TBeamLoadRec r;
  r.TypChr = L.Letter;
  r.Dur = L.Dur;
  r.LdName = std::string(1, L.Letter);
  r.Ld1XP = text(L.W1);
  if (L.Letter != 'U') r.FromXP = text(L.From);
  if (L.Letter == 'V') r.Ld2XP = text(L.W2);
  if (L.Letter == 'R' || L.Letter == 'V') r.ThruXP = text(L.Thru);
  return r;
}

}  // namespace benchsupport
