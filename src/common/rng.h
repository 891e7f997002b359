#pragma once
// The game's one random generator: a 32-bit linear congruential generator.
// Its constants are fixed for ever: every floor follows from them.
// The draw is inline: the battle's dice loops take hundreds of thousands of
// them in a row, and a call per draw would cost more than the draw.
#include <cmath>
#include <cstdint>

namespace tv {

constexpr std::uint32_t RNG_MULTIPLIER = 1664525u;
constexpr std::uint32_t RNG_INCREMENT = 1013904223u;
constexpr std::uint32_t RNG_INITIAL_STATE = 0x5EED1995u;

namespace rng_detail {
inline std::uint32_t state = RNG_INITIAL_STATE;
inline std::uint64_t draws = 0;
// 2^23: a draw is the top 23 bits of the state over it.
constexpr float SCALE = 8388608.0f;

// The top 23 bits of the next state that has any: a zero draw is skipped.
inline std::uint32_t next_top() {
  ++draws;
  std::uint32_t s = state;
  for (;;) {
    s = s * RNG_MULTIPLIER + RNG_INCREMENT;
    const std::uint32_t top = s >> 9;
    if (top != 0) {
      state = s;
      return top;
    }
  }
}
}  // namespace rng_detail

// The next draw, strictly between 0 and 1: the top 23 bits of the new state
// over 2^23; a zero draw is skipped.
inline float rnd() { return static_cast<float>(rng_detail::next_top()) / rng_detail::SCALE; }
// The same draw as a double, the same value: 23 bits over 2^23 are exact in
// both, and this spares the float's conversions where the draw is taken as
// a double (the dice).
inline double rnd_double() { return static_cast<double>(rng_detail::next_top()) / rng_detail::SCALE; }
// Combine a 32-bit integer into the state by exclusive or.
inline void rnd_seed(std::uint32_t v) { rng_detail::state ^= v; }
// The state itself, for tests and for restoring a known position.
inline std::uint32_t rnd_state() { return rng_detail::state; }
inline void rnd_set_state(std::uint32_t s) { rng_detail::state = s; }
// Draw counter (every draw counts one), for tests that count draws.
inline std::uint64_t rnd_draws() { return rng_detail::draws; }

// floor(r * n) with the product taken in double from the float draw.
inline int rnd_int(float r, int n) { return static_cast<int>(std::floor(static_cast<double>(r) * n)); }

}  // namespace tv
