#pragma once
// The process's one shared random generator. Game code never seeds it; tests may.
#include <cstdint>
#include <random>

namespace mk {

class Random {
  public:
    static Random& shared();
    void seed(std::uint32_t value) { engine_.seed(value); }
    // A whole number from a up to b - 1; a when b <= a.
    int roll(int a, int b);
    // A whole number from a to b, both included; a when b <= a.
    int rangeInclusive(int a, int b);
    // A float from a to b.
    float range(float a, float b);
    float value(); // 0..1

  private:
    Random() : engine_(std::random_device{}()) {}
    std::mt19937 engine_;
};

} // namespace mk
