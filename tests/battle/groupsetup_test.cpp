// Group set-up: who recognises a group, how many members it has, and each
// member's agility, hit points, armour, resistance and spell casts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/encounter.h"
#include "common/rng.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "support/draws.h"
#include "support/game_test.h"

namespace tv::test {
namespace {

using namespace battle;

class GroupSetup : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scr().cls();
  }

  static std::string text(int col, int row, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(scr().cell(c, row).ch);
    return s;
  }
  // One die of d faces from a draw, the product taken in double.
  static int die(int d, double r) { return static_cast<int>(std::floor(d * r)) + 1; }

};

TEST_F(GroupSetup, IdentificationNeedsSixtyTimesTheDrawBelowTwiceTheKnowledge) {
  const struct {
    float knowledge;
    std::uint32_t k;  // the draw is k / 2^23
    float before, after;
  } cases[] = {
      {15, 1u << 22, 1, 1},             // 60 x 0.5 = 30 is not below 30
      {15, (1u << 22) - 1, 1, 0},       // just below
      {30, (1u << 23) - 1, 1, 0},       // 30 or more knows every group
      {0, 1, 1, 1},                     // 0 knows none
      {0, 1, 0, 0},                     // a group known at entry stays known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    M(0, M_SIZECODE) = 110;
    ML(0) = c.before;
    rnd_set_state(state_before(c.k));
    const std::uint64_t draws = rnd_draws();
    GROUPSIZE(0, c.knowledge);
    EXPECT_EQ(ML(0), c.after);
    EXPECT_EQ(MK(0), 1);
    EXPECT_EQ(rnd_draws() - draws, 2u);  // the identification and one die of 1
  }
}

TEST_F(GroupSetup, SizeIsTheFixedPartPlusItsDiceCappedAtNine) {
  const float codes[] = {320, 324, 242, 422, 223, 231};
  for (std::uint32_t seed = 1; seed <= 40; ++seed)
    for (float code : codes) {
      rnd_set_state(seed * 2654435761u);
      const int units = static_cast<int>(code) % 10, dice = static_cast<int>(code) / 10 % 10,
                d = static_cast<int>(code) / 100;
      const std::vector<double> r = peek_draws(1 + dice);
      int want = units;
      for (int j = 1; j <= dice; ++j) want += die(d, r[j]);
      if (want > 9) want = 9;
      M(1, M_SIZECODE) = code;
      const std::uint64_t draws = rnd_draws();
      GROUPSIZE(1, 0);
      ASSERT_EQ(MK(1), want) << code << " seed " << seed;
      ASSERT_EQ(rnd_draws() - draws, static_cast<std::uint64_t>(1 + dice));
    }
}

TEST_F(GroupSetup, TenMembersBecomeNine) {
  // 324: 4 and two dice of 3; look for two threes
  std::uint32_t s = 1;
  for (;; ++s) {
    rnd_set_state(s);
    rnd();
    if (rnd() * 3.0 >= 2 && rnd() * 3.0 >= 2) break;
  }
  rnd_set_state(s);
  M(2, M_SIZECODE) = 324;
  GROUPSIZE(2, 0);
  EXPECT_EQ(MK(2), 9);
}

TEST_F(GroupSetup, RollsEachMemberFromTheRecordInOrder) {
  MONSTERGEN(0, 49);  // PHOENIX: agility 6 + 2 dice of 8, hit points 10 + 10 dice of 10
  ML(0) = 1;
  MK(0) = 2;
  H(0, 2, H_MAXHP) = 0;
  rnd_set_state(12345);
  const std::vector<double> r = peek_draws(24);
  const std::uint64_t draws = rnd_draws();
  GROUPROLL(0);
  EXPECT_EQ(rnd_draws() - draws, 24u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double* m = &r[12 * i];
    EXPECT_EQ(MA(0, i), 6 + die(8, m[0]) + die(8, m[1]));
    int hp = 10;
    for (int j = 2; j < 12; ++j) hp += die(10, m[j]);
    EXPECT_EQ(H(0, i, H_MAXHP), hp);
    EXPECT_EQ(H(0, i, H_HP), hp);
    EXPECT_EQ(H(0, i, H_AC), -39);
    EXPECT_EQ(H(0, i, H_SPELLRES), 100);
    EXPECT_EQ(H(0, i, H_PRIEST14), 5678);
    EXPECT_EQ(H(0, i, H_PRIEST58), 234);
    EXPECT_EQ(H(0, i, H_MAGE14), 5678);
    EXPECT_EQ(H(0, i, H_MAGE58), 234);
  }
  EXPECT_EQ(MA(0, 2), 0);
  EXPECT_EQ(H(0, 2, H_MAXHP), 0);
}

TEST_F(GroupSetup, MagesGetMageCastsOnly) {
  MONSTERGEN(1, 47);  // DRAGON: mage level 6, no priest spells
  MK(1) = 1;
  GROUPROLL(1);
  EXPECT_EQ(H(1, 0, H_PRIEST14), 0);
  EXPECT_EQ(H(1, 0, H_PRIEST58), 0);
  EXPECT_EQ(H(1, 0, H_MAGE14), 4567);
  EXPECT_EQ(H(1, 0, H_MAGE58), 23);
  EXPECT_EQ(H(1, 0, H_SPELLRES), 40);
}

TEST_F(GroupSetup, TheGroupLineShowsNumberNameAndCount) {
  MONSTERGEN(0, 1049);
  MONSTERGEN(2, 1049);
  ML(0) = 1;  // not identified: the species name
  ML(2) = 0;
  MK(0) = 1;
  MK(2) = 1;
  GROUPROLL(0);
  GROUPROLL(2);
  EXPECT_EQ(text(10, 1, 3), " 1 ");
  EXPECT_EQ(scr().cell(11, 1).colour, 7);
  EXPECT_EQ(text(14, 1, 8), "PHOENIX ");
  EXPECT_EQ(scr().cell(14, 1).colour, 6);
  EXPECT_EQ(text(54, 1, 3), " 1 ");
  EXPECT_EQ(scr().cell(55, 1).colour, 6);
  EXPECT_EQ(text(10, 3, 3), " 3 ");
  EXPECT_EQ(text(14, 3, 15), "PHOENIX PRINCE ");
  EXPECT_EQ(text(0, 2, 80), std::string(80, ' '));
  EXPECT_EQ(scr().colour(), 6);
  MK(2) = 9;
  group_line(2);  // the round head goes on printing after the count
  EXPECT_EQ(text(54, 3, 3), " 9 ");
  EXPECT_EQ(scr().col(), 57);
  EXPECT_EQ(scr().row(), 3);
}

TEST_F(GroupSetup, AHitPointDieIsTakenInDoubleFromTheDraw) {
  // one die of 609: a draw whose single-precision product would round up to a whole number
  std::uint32_t inv = 609;
  for (int i = 0; i < 5; ++i) inv *= 2u - 609u * inv;
  const std::uint32_t k = (0u - inv) & ((1u << 23) - 1);  // 609 k = -1 modulo 2^23
  const float r = static_cast<float>(k) / 8388608.0f;
  const double whole = std::floor(609.0 * r);
  ASSERT_NE(std::floor(609.0f * r), whole);  // the fixture shows the difference
  M(3, M_HPDIE) = 609;
  M(3, M_HPDICE) = 1;
  M(3, M_HPBASE) = 0;
  MK(3) = 1;
  rnd_set_state(state_before(k));
  GROUPROLL(3);
  EXPECT_EQ(H(3, 0, H_MAXHP), whole + 1);
}

TEST_F(GroupSetup, SpellSlotsGiveTheHighestLevelTwoCastsAndEachLowerOneMore) {
  const struct {
    int L;
    float low, high;  // -1: not written
  } cases[] = {
      {0, -1, -1},    {1, 2, -1},   {2, 23, -1},    {3, 234, -1},   {4, 2345, -1},
      {5, 3456, 2},   {6, 4567, 23}, {7, 5678, 234}, {8, 6789, 2345}, {9, -1, -1},
  };
  for (int f : {H_PRIEST14, H_MAGE14}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.L);
      for (int field = 0; field < 12; ++field) H(1, 4, field) = -1;
      SPELLSLOTS(1, 4, f, c.L);
      EXPECT_EQ(H(1, 4, f), c.low);
      EXPECT_EQ(H(1, 4, f + 1), c.high);
      for (int field = 0; field < 12; ++field) {
        if (field != f && field != f + 1) {
          EXPECT_EQ(H(1, 4, field), -1);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tv::test
