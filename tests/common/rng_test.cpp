// The random generator: fixed constants, reproducible draws, draws in (0, 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/rng.h"

namespace tv {
namespace {

// Sets the generator to a known state, draws from it, and checks the values, the state left behind
// and the count of calls. Draws and seeding work on one shared 32-bit state, so the fixture saves
// it before each test and puts it back afterwards. The call counter is not put back, so tests
// compare it with a reading taken just before.
class Rng : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = rnd_state(); }
  void TearDown() override { rnd_set_state(saved_); }
  std::uint32_t saved_ = 0;
};

std::vector<float> draws(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(rnd());
  return v;
}

TEST_F(Rng, TheSameStateGivesTheSameDraws) {
  rnd_set_state(RNG_INITIAL_STATE);
  std::vector<float> a = draws(1000);
  rnd_set_state(RNG_INITIAL_STATE);
  std::vector<float> b = draws(1000);
  EXPECT_EQ(a, b);
  rnd_set_state(12345u);
  std::vector<float> c = draws(1000);
  EXPECT_NE(a, c);
}

TEST_F(Rng, ADrawIsTheTop23BitsOfTheNextState) {
  rnd_set_state(RNG_INITIAL_STATE);
  std::uint32_t s = RNG_INITIAL_STATE * RNG_MULTIPLIER + RNG_INCREMENT;
  // The shift leaves 23 bits, which a float holds exactly, and 8388608 is 2^23, so exact equality
  // is fair here.
  float want = static_cast<float>(s >> 9) / 8388608.0f;
  EXPECT_EQ(rnd(), want);
  EXPECT_EQ(rnd_state(), s);
}

TEST_F(Rng, TheDoubleDrawIsTheFloatDrawWithItsStep) {
  rnd_set_state(RNG_INITIAL_STATE);
  const std::vector<float> want = draws(100000);
  const std::uint32_t after = rnd_state();
  rnd_set_state(RNG_INITIAL_STATE);
  for (float w : want) {
    const std::uint64_t before = rnd_draws();
    ASSERT_EQ(rnd_double(), static_cast<double>(w));
    ASSERT_EQ(rnd_draws(), before + 1);
  }
  EXPECT_EQ(rnd_state(), after);
}

TEST_F(Rng, DrawsLieStrictlyBetweenZeroAndOne) {
  rnd_set_state(RNG_INITIAL_STATE);
  float lo = 1, hi = 0;
  for (int i = 0; i < 400000; ++i) {
    float r = rnd();
    ASSERT_GT(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST_F(Rng, AZeroDrawIsSkippedButCountsOneCall) {
  // the state whose successor has top 23 bits 0: successor 0 -> s = (0 - inc) / mul
  std::uint32_t inv = 1;  // inverse of the multiplier modulo 2^32 by Newton's iteration
  // For an odd multiplier, 1 is already right in the lowest bit; each round doubles the right
  // bits: 2, 4, 8, 16, 32. Hence five rounds.
  for (int i = 0; i < 5; ++i) inv *= 2 - RNG_MULTIPLIER * inv;
  ASSERT_EQ(inv * RNG_MULTIPLIER, 1u);
  std::uint32_t s = (0u - RNG_INCREMENT) * inv;
  rnd_set_state(s);
  std::uint64_t before = rnd_draws();
  float r = rnd();
  EXPECT_GT(r, 0.0f);
  EXPECT_EQ(rnd_draws(), before + 1);
  EXPECT_EQ(rnd_state(), 0u * RNG_MULTIPLIER + RNG_INCREMENT);  // one state further
}

TEST_F(Rng, SeedingCombinesByExclusiveOr) {
  rnd_set_state(0x12345678u);
  rnd_seed(0x0000FFFFu);
  // Only the low half flips: 0x5678 ^ 0xFFFF = 0xA987. The same seed again undoes it.
  EXPECT_EQ(rnd_state(), 0x1234A987u);
  rnd_seed(0x0000FFFFu);
  EXPECT_EQ(rnd_state(), 0x12345678u);
  // seconds 0 leave the sequence as it is; different seconds change it
  rnd_set_state(RNG_INITIAL_STATE);
  rnd_seed(0);
  EXPECT_EQ(rnd_state(), RNG_INITIAL_STATE);
  rnd_seed(37);
  EXPECT_EQ(rnd_state(), RNG_INITIAL_STATE ^ 37u);
}

TEST_F(Rng, IntegerFromADrawTakesTheProductInDouble) {
  EXPECT_EQ(rnd_int(0.5f, 10), 5);
  EXPECT_EQ(rnd_int(0.99999988f, 10000), 9999);
  EXPECT_EQ(rnd_int(1.0f / 8388608.0f, 10000), 0);
  // 0.7f is 0.699999988...: in double the product stays below 7
  EXPECT_EQ(rnd_int(0.7f, 10), 6);
}

TEST(RngConstants, AreFixed) {
  EXPECT_EQ(RNG_MULTIPLIER, 1664525u);
  EXPECT_EQ(RNG_INCREMENT, 1013904223u);
  EXPECT_EQ(RNG_INITIAL_STATE, 0x5EED1995u);
}

}  // namespace
}  // namespace tv
