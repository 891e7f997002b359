#pragma once
// The game's one random generator: a 32-bit linear congruential generator.
// Its constants are fixed for ever: every floor follows from them.
#include <cstdint>

namespace tv {

constexpr std::uint32_t RNG_MULTIPLIER = 1664525u;
constexpr std::uint32_t RNG_INCREMENT = 1013904223u;
constexpr std::uint32_t RNG_INITIAL_STATE = 0x5EED1995u;

// The next draw, strictly between 0 and 1: the top 23 bits of the new state
// over 2^23; a zero draw is skipped.
float rnd();
// Combine a 32-bit integer into the state by exclusive or.
void rnd_seed(std::uint32_t v);
// The state itself, for tests and for restoring a known position.
std::uint32_t rnd_state();
void rnd_set_state(std::uint32_t s);
// Draw counter (every call of rnd counts one), for tests that count draws.
std::uint64_t rnd_draws();

// floor(r * n) with the product taken in double from the float draw.
int rnd_int(float r, int n);

}  // namespace tv
