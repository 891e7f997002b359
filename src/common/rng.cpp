/*
 * Steps a 32-bit state by multiply-and-add, wrapping modulo 2^32, and scales its top 23 bits into
 * a float draw; seeding, saving and restoring act on that same state, which fixes every later
 * draw.
 */
#include "common/rng.h"

#include <cmath>

namespace tv {
namespace {
std::uint32_t g_state = RNG_INITIAL_STATE;
std::uint64_t g_draws = 0;
}  // namespace

float rnd() {
  ++g_draws;
  for (;;) {
    g_state = g_state * RNG_MULTIPLIER + RNG_INCREMENT;
    std::uint32_t top = g_state >> 9;
    if (top != 0) return static_cast<float>(top) / 8388608.0f;
  }
}

void rnd_seed(std::uint32_t v) { g_state ^= v; }
std::uint32_t rnd_state() { return g_state; }
void rnd_set_state(std::uint32_t s) { g_state = s; }
std::uint64_t rnd_draws() { return g_draws; }
int rnd_int(float r, int n) { return static_cast<int>(std::floor(static_cast<double>(r) * n)); }

}  // namespace tv
