#pragma once
// Placing the random generator where a test needs it.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/rng.h"

namespace tv {

// A generator state whose next draw is k / 2^23.
inline std::uint32_t state_before(std::uint32_t k) {
  std::uint32_t inv = RNG_MULTIPLIER;  // Newton's iteration for the inverse mod 2^32
  for (int i = 0; i < 5; ++i) inv *= 2u - RNG_MULTIPLIER * inv;
  return ((k << 9) - RNG_INCREMENT) * inv;
}
// The next draw as close to r as the generator allows.
inline void next_draw(double r) {
  rnd_set_state(state_before(static_cast<std::uint32_t>(r * 8388608.0)));
}
// The next n draws, leaving the generator where it was.
inline std::vector<double> peek_draws(int n) {
  const std::uint32_t s = rnd_state();
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(rnd());
  rnd_set_state(s);
  return v;
}

// Places the generator where the next n draws satisfy `ok`; false when no
// state tried gives them.
inline bool force_draws(int n, const std::function<bool(const std::vector<double>&)>& ok) {
  for (std::uint32_t k = 1; k < (1u << 23); k += 7919) {
    rnd_set_state(state_before(k));
    if (ok(peek_draws(n))) return true;
  }
  return false;
}

}  // namespace tv
