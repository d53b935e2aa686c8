#pragma once
// Random members for the tests that compare the program with a brute force:
// splitmix64, so that a seed gives the same numbers on every platform.

#include <cmath>
#include <cstdint>

namespace testenv {

class Random {
public:
  explicit Random(std::uint64_t Seed) : s_(Seed) {}
  double Uniform() {  // [0, 1)
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  int Below(int N) { return static_cast<int>(Uniform() * N); }
  // A value in [A, B] to 0.01.
  double Hundredths(double A, double B) { return std::round((A + (B - A) * Uniform()) * 100) / 100; }

private:
  std::uint64_t s_;
};

}  // namespace testenv
