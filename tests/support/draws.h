#pragma once
// Steering the random generator in tests.
#include <cstdint>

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

}  // namespace tv
