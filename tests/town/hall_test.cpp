// The training hall: the member choice, the level check and the level-up.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/numeric.h"
#include "common/rng.h"
#include "fixture.h"
#include "startup/startup.h"
#include "support/draws.h"

namespace tv::test {
namespace {

class Hall : public TownTest {
 protected:
  // A priest (hit die 6, next level at 1050 from level 1) of race 0.
  void priest(int row, bool member, double level = 1, double exp = 0) {
    make(row, member);
    C(row, C_CLASSCODE) = ALIGN_GOOD * 100 + CLASS_PRIEST;
    for (int k = 0; k < 8; ++k) C(row, C_ATTR + k) = G(0, k);
    C(row, C_ATTR + ATTR_HEALTH) = 0;  // no reroll of the hit points
    ZCd(row, ZC_LEVEL) = level;
    ZCd(row, ZC_EXP) = exp;
  }
  int bound(int k) const { return static_cast<int>(G(0, k)) + 10; }
  Next hall(const std::string& keys) { return result_of(keys, TRAININGHALL); }
};

// The first generator state whose draws after `skip` hit-point draws make
// attribute 0 rise and attribute 2 fall (when their bounds allow).
std::uint32_t state_rise0_fall2(int skip) {
  for (std::uint32_t s = 1;; ++s) {
    rnd_set_state(s);
    for (int i = 0; i < skip; ++i) rnd();
    int p[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
      if (rnd() * 10.0 < 6) p[k] = rnd_int(rnd(), 100) + 1;
    if (p[0] >= 1 && p[0] <= 40 && p[2] > 95) return s;
  }
}

TEST_F(Hall, ShortfallChangesNothing) {
  priest(0, true, 1, 1049);
  L(CLASS_PRIEST, L_HPCODE) = 86;
  EXPECT_EQ(hall("N"), Next::TOWNMENU);
  EXPECT_EQ(cells(29, 4, 5), "HERO0");
  EXPECT_EQ(cells(37, 6, 6), "PRIEST");
  EXPECT_EQ(cells(37, 7, 10), "LEVEL   1 ");
  EXPECT_EQ(cells(19, 9, 42), "次のレベルになるには 経験値が  1  不足です");
  EXPECT_EQ(cells(23, 21, 38), "HERO0 はさらにレベル判定を受けますか ?");
  EXPECT_EQ(cells(27, 23, 21), "        Hit Y - N Key");
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 1);
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 10);
}

TEST_F(Hall, ALargeShortfallShowsTheSingleForm) {
  priest(0, true);
  L(CLASS_PRIEST, L_EXPBASE) = 1234567;
  hall("N");
  EXPECT_EQ(cells(19, 9, 52), "次のレベルになるには 経験値が  1.23457E+06  不足です");
}

TEST_F(Hall, YesChecksTheSameMemberAgain) {
  priest(0, true, 1, 1049);
  priest(1, true, 1, 5000);
  EXPECT_EQ(hall("1YY" "N0"), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 1);
  EXPECT_EQ(ZCd(1, ZC_LEVEL), 1);
}

TEST_F(Hall, ExactExperienceGainsOneLevel) {
  priest(0, true, 1, 1050);
  rnd_set_state(1);
  EXPECT_EQ(hall("N"), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 2);
  EXPECT_EQ(ZCd(0, ZC_EXP), 1050);
  EXPECT_EQ(cells(19, 4, 27), "HERO0 は  2  レベルになった");
}

TEST_F(Hall, HitPointsOfTheFirstLevelUp) {
  // one die of 6 on top of 8, then the reroll draw
  const struct {
    double die_draw;  // the die's draw
    double old_max, hp;
    float status;
    double want_max, want_hp;
    const char* message;
  } cases[] = {
      {0.0, 5, 5, STATUS_OK, 9, 9, "ＨＰが  4  上昇した"},
      {0.99, 5, 2, STATUS_OK, 14, 11, "ＨＰが  9  上昇した"},
      {0.5, 20, 20, STATUS_OK, 21, 21, "ＨＰが  1  上昇した"},
      {0.5, 12, 12, STATUS_OK, 13, 13, "ＨＰが  1  上昇した"},  // a roll equal to the old max
      {0.5, 5, 0, STATUS_DEAD, 12, 7, "ＨＰが  7  上昇した"},
      {0.5, 299999999, 7, STATUS_OK, 300000000, 8, "ＨＰが  1  上昇した"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    priest(0, true, 1, 1050);
    C(0, C_STATUS) = c.status;
    ZCd(0, ZC_MAXHP) = c.old_max;
    ZCd(0, ZC_HP) = c.hp;
    for (std::uint32_t s = 1;; ++s) {  // a state whose first draw gives the die
      rnd_set_state(s);
      if (rnd_int(rnd(), 6) == rnd_int(static_cast<float>(c.die_draw), 6)) {
        rnd_set_state(s);
        break;
      }
    }
    hall("N");
    EXPECT_EQ(ZCd(0, ZC_MAXHP), c.want_max);
    EXPECT_EQ(ZCd(0, ZC_HP), c.want_hp);
    EXPECT_EQ(C(0, C_STATUS), c.status);
    EXPECT_EQ(cells(23, 6, 19), c.message);
    const std::string shown = num_print_d(c.want_max);
    EXPECT_EQ(cells(49, 6, static_cast<int>(shown.size())), shown);
  }
}

TEST_F(Hall, HealthRerollsAMaximumNoBetterThanTheOld) {
  priest(0, true, 1, 1050);
  C(0, C_ATTR + ATTR_HEALTH) = 99;
  ZCd(0, ZC_MAXHP) = ZCd(0, ZC_HP) = 13;
  rnd_set_state(7);
  const auto before = rnd_draws();
  hall("N");
  // every pass draws a die and the reroll draw; the attributes draw after them
  EXPECT_GT(rnd_draws() - before, 2u + 8u);
  EXPECT_GE(ZCd(0, ZC_MAXHP), 14);
}

// A priest of level 1,000,000 with the experience for the next: about a
// million dice of 6 raise the maximum by some 3.5 million.
class HighLevelHall : public Hall {
 protected:
  void SetUp() override {
    Hall::SetUp();
    priest(0, true, 1000000, 1e300);
    ZCd(0, ZC_MAXHP) = ZCd(0, ZC_HP) = 5;
    rnd_set_state(3);
  }
};

TEST_F(HighLevelHall, AnIncreaseInExponentFormAndTheNewMaximumBothShowWhole) {
  hall("N");
  const double x = ZCd(0, ZC_MAXHP);
  ASSERT_GE(x - 5, 1e6);
  const std::string rise = "ＨＰが " + to_utf8(num_print(static_cast<float>(x - 5))) + " 上昇した";
  ASSERT_NE(rise.find("E+06"), std::string::npos);
  EXPECT_EQ(row(6), std::string(23, ' ') + rise + to_utf8(num_print_d(x)).substr(0, 8));
}

// Counts how often the game hands the window a turn.
struct CountingPlatform : HeadlessPlatform {
  void present() override { ++presents; }
  int presents = 0;
};

TEST_F(HighLevelHall, TheDiceOfAHighLevelServiceTheWindow) {
  CountingPlatform counting;
  set_platform(&counting);
  EXPECT_TRUE(run_keys(counting, "N", TRAININGHALL));
  EXPECT_GE(counting.presents, 3) << "a million dice";
}

TEST_F(Hall, AMaximumAtTheCapIsLeftAlone) {
  priest(0, true, 1, 1050);
  ZCd(0, ZC_MAXHP) = 300000000;
  ZCd(0, ZC_HP) = 3;
  hall("N");
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 300000000);
  EXPECT_EQ(ZCd(0, ZC_HP), 3);
  EXPECT_EQ(row(6), "");
}

TEST_F(Hall, AttributesMoveWithinTheirBounds) {
  const std::uint32_t s = state_rise0_fall2(2);
  const struct {
    const char* what;
    bool below_bound;  // attribute 0 one under its bound, else at it
    int a2, want2;
    const char* msg0;
    const char* msg2;
  } cases[] = {
      {"rise to the bound, fall to 1", true, 2, 1, "体力度が増加した", "知識度が減少した"},
      {"at the bound and at 1", false, 1, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    priest(0, true, 1, 1050);
    const int a0 = c.below_bound ? bound(0) - 1 : bound(0);
    const int w0 = bound(0);
    C(0, C_ATTR + 0) = static_cast<float>(a0 + 100);  // slot 0 identified
    C(0, C_ATTR + 2) = static_cast<float>(c.a2);
    rnd_set_state(s);
    hall("N");
    EXPECT_EQ(C(0, C_ATTR + 0), w0 + 100);
    EXPECT_EQ(C(0, C_ATTR + 2), c.want2);
    EXPECT_EQ(cells(25, 8, 16), std::string(c.msg0) + (*c.msg0 ? "" : std::string(16, ' ')));
    EXPECT_EQ(cells(25, 10, 16), std::string(c.msg2) + (*c.msg2 ? "" : std::string(16, ' ')));
    EXPECT_EQ(cells(50, 8, 7), std::to_string(w0) + " / " + std::to_string(bound(0)));
    EXPECT_EQ(cells(50, 10, 7), " " + std::to_string(c.want2) + " / " + std::to_string(bound(2)));
  }
}

TEST_F(Hall, TheAttributeRollAtItsBounds) {
  // the die and the reroll draw come first; then attribute 0 moves on a
  // roll p of 1 to 100
  const struct {
    int p, want;
    const char* msg;
  } cases[] = {
      {95, 5, ""},
      {96, 4, "体力度が減少した"},
      {40, 6, "体力度が増加した"},
      {41, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    SetUp();
    priest(0, true, 1, 1050);
    C(0, C_ATTR + 0) = 5;
    ASSERT_TRUE(force_draws(4, [&](const std::vector<double>& d) {
      return d[2] * 10 < 6 && rnd_int(static_cast<float>(d[3]), 100) + 1 == c.p;
    }));
    hall("N");
    EXPECT_EQ(C(0, C_ATTR + 0), c.want);
    EXPECT_EQ(cells(25, 8, 16), *c.msg ? std::string(c.msg) : std::string(16, ' '));
  }
}

TEST_F(Hall, SpellsAndMaximaAfterTheLevelUp) {
  priest(0, true, 3, 100000);
  C(0, C_ATTR + ATTR_FAITH) = 30;  // every offered spell is learnt
  hall("N");
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 4);
  EXPECT_EQ(cells(23, 17, 20), "新しい呪文を習得した");
  EXPECT_EQ(cells(45, 17, 31), "  4   2   0   0   0   0   0   0");
  EXPECT_EQ(cells(45, 18, 31), "  0   0   0   0   0   0   0   0");
  for (int s = 1; s <= 30; ++s) {
    if (W(s, W_LEVEL) <= 2) {
      EXPECT_TRUE(spell_known(0, s)) << s;
    }
  }
}

TEST_F(Hall, MemberChoice) {
  priest(0, true, 1, 0);
  priest(1, true, 1, 1050);
  // a digit above the party size is ignored; a letter leaves
  EXPECT_EQ(hall("9X"), Next::TOWNMENU);
  EXPECT_EQ(cells(36, 3, 4), "HALL");
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(cells(32, 11, 13), "Hit 0 - 2 Key");
  EXPECT_EQ(cells(3, 18, 5), "HERO0");
  EXPECT_EQ(colour(0, 18), 7);
  // member 2 gains a level and the hall starts again
  EXPECT_FALSE(run("2N", TRAININGHALL));
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 1);
  EXPECT_EQ(ZCd(1, ZC_LEVEL), 2);
}

TEST_F(Hall, TheLevelLimitIsRefusedSilently) {
  priest(0, true, 319999999, 1e300);
  EXPECT_EQ(hall("10"), Next::TOWNMENU);
  EXPECT_EQ(cells(36, 3, 4), "HALL");
  for (int r = 4; r < 24; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 319999999);
}

}  // namespace
}  // namespace tv::test
