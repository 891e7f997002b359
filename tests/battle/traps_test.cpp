// The chest's traps: who is struck, what each does, and every draw taken.
#include <cmath>
#include <string>
#include <vector>

#include "battle/chest_fixture.h"

namespace tv::test {
namespace {

using namespace battle;

using Traps = ChestTest;

// Status traps on a one-member party, the draws placed by `ok`.
TEST_F(Traps, StatusDigitsOfEachTrap) {
  const auto any = [](const std::vector<double>&) { return true; };
  const auto low = [](const std::vector<double>& d) { return d[0] < 0.05; };
  const auto high = [](const std::vector<double>& d) { return d[0] > 0.9 && d[1] > 0.9; };
  const auto high_low = [](const std::vector<double>& d) { return d[0] > 0.9 && d[1] < 0.15; };
  const auto just_above_third = [](const std::vector<double>& d) {
    return d[1] * 9 > 3 && d[1] * 9 < 3.0001;
  };
  const auto just_below_third = [](const std::vector<double>& d) {
    return d[1] * 9 < 3 && d[1] * 9 > 2.9999;
  };
  const struct {
    int trap, cls;
    float luck, before;
    std::function<bool(const std::vector<double>&)> draws;
    float after;
    int taken;
  } cases[] = {
      {0, CLASS_FIGHTER, 99, 1, any, 1001, 0},
      {0, CLASS_FIGHTER, 0, 1001, any, 1001, 0},
      {0, CLASS_FIGHTER, 0, 1111, any, 1001, 0},
      {3, CLASS_FIGHTER, 0, 1, any, 1001, 1},
      {3, CLASS_FIGHTER, 0, 111, any, 1111, 1},  // other digits kept
      {3, CLASS_FIGHTER, 34, 1, any, 1, 1},      // 3 x 34 > any draw x 100
      {3, CLASS_FIGHTER, 0, 20000, any, 21000, 1},
      {3, CLASS_FIGHTER, 0, 25000, any, 21000, 1},
      {3, CLASS_FIGHTER, 0, 10001, any, 11001, 1},
      // trap 6 strikes mages: the pure mage is stoned unless the second luck
      // roll turns it to paralysis; a mixed class is paralysed
      {6, CLASS_MAGE, 0, 1, any, 10001, 2},
      {6, CLASS_MAGE, 0, 1001, any, 11001, 2},
      {6, CLASS_MAGE, 10, 1, high_low, 101, 2},
      {6, CLASS_MAGE, 10, 1, high, 10001, 2},
      {6, CLASS_MAGE, 10, 1, low, 1, 1},  // dodged: the second roll is not made
      {6, CLASS_FIGHTERMAGE, 0, 1, any, 101, 2},
      {6, CLASS_PRIESTMAGE, 0, 1011, any, 1111, 2},
      {6, CLASS_PRIEST, 0, 1, any, 1, 0},
      {6, CLASS_MAGE, 0, 20000, any, 20000, 1},   // the luck draw is taken all the same
      {6, CLASS_MAGE, 0, 10001, any, 10001, 2},   // stoned members are struck again
      {7, CLASS_PRIEST, 0, 1, any, 10001, 2},
      {7, CLASS_FIGHTERPRIEST, 0, 1, any, 101, 2},
      {7, CLASS_MAGE, 0, 1, any, 1, 0},
      {7, CLASS_PRIEST, 0, 25000, any, 25000, 1},
      // a soul turned to stone is passed over as the souls are
      {6, CLASS_FIGHTERMAGE, 0, 15000, any, 15000, 1},
      {7, CLASS_PRIEST, 0, 15100, any, 15100, 1},
      // trap 8 strikes thieves, paralysis two times in three
      {8, CLASS_THIEF, 0, 1, [](const std::vector<double>& d) { return d[1] * 9 > 3; }, 101, 2},
      {8, CLASS_THIEF, 0, 1, [](const std::vector<double>& d) { return d[1] * 9 <= 3; }, 10001, 2},
      {8, CLASS_FIGHTERTHIEF, 0, 1011, [](const std::vector<double>& d) { return d[1] * 9 > 3; },
       1111, 2},
      {8, CLASS_THIEF, 0, 1, just_above_third, 101, 2},  // a draw on each side of the bound
      {8, CLASS_THIEF, 0, 1, just_below_third, 10001, 2},
      {8, CLASS_THIEF, 0, 10001, any, 10001, 1},  // stoned members are passed over
      {8, CLASS_THIEF, 50, 1, any, 1, 1},         // 2 x 50 > any draw x 100
      {8, CLASS_MAGE, 0, 1, any, 1, 0},
      {5, CLASS_FIGHTER, 0, 1, any, 1, 0},
      {9, CLASS_FIGHTER, 0, 1, any, 1, 0},
      {12, CLASS_FIGHTER, 0, 1, any, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "trap " << c.trap << " class " << c.cls << " status "
                                    << c.before << " luck " << c.luck);
    SetUp();
    join(3, c.cls, c.luck, 10, c.before);
    arrange(2, c.draws);
    const auto before = rnd_draws();
    TRAPEFFECT(c.trap, 1);
    EXPECT_EQ(C(3, C_STATUS), c.after);
    EXPECT_EQ(rnd_draws() - before, static_cast<unsigned>(c.taken));
    EXPECT_EQ(ZCd(3, ZC_HP), 20);
  }
}

TEST_F(Traps, EveryMemberHasItsOwnDraws) {
  join(0, CLASS_MAGE, 0);
  join(1, CLASS_FIGHTER, 0);
  join(2, CLASS_MAGE, 0, 10, STATUS_DEAD);
  join(3, CLASS_FIGHTERMAGE, 0);
  const auto before = rnd_draws();
  TRAPEFFECT(6, 2);
  EXPECT_EQ(rnd_draws() - before, 2u + 0u + 1u + 2u);
  EXPECT_EQ(C(0, C_STATUS), 10001);
  EXPECT_EQ(C(1, C_STATUS), 1);
  EXPECT_EQ(C(2, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(C(3, C_STATUS), 101);
  // trap 0 strikes only the opener
  TRAPEFFECT(0, 2);
  EXPECT_EQ(C(1, C_STATUS), 1001);
  EXPECT_EQ(C(0, C_STATUS), 10001);
}

TEST_F(Traps, HitPointsOfTheDamagingTraps) {
  const struct {
    int trap;
    double maxhp;
    float luck;
    int least, most, taken;
    bool reached;  // both ends seen within the seeds tried
  } cases[] = {
      {1, 100, 0, 3, 47, 3, false},
      {1, 100, 99, 3, 47, 3, false},  // the opener never avoids it
      {2, 100, 99, 10, 10, 0, true},  // a tenth of the maximum, no draw
      {2, 9, 0, 0, 0, 0, true},
      {2, 105, 0, 10, 10, 0, true},
      {4, 10, 0, 2, 4, 2, true},
      {4, 100, 0, 20, 22, 2, true},
      {4, 100, 34, 0, 0, 1, true},  // avoided
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "trap " << c.trap << " max " << c.maxhp);
    int least = 1000, most = -1;
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
      SetUp();
      join(3, CLASS_FIGHTER, c.luck);
      ZCd(3, ZC_MAXHP) = c.maxhp;
      ZCd(3, ZC_HP) = 1000;
      rnd_set_state(seed * 2654435761u);
      const auto before = rnd_draws();
      TRAPEFFECT(c.trap, 1);
      ASSERT_EQ(rnd_draws() - before, static_cast<unsigned>(c.taken));
      const int lost = static_cast<int>(1000 - ZCd(3, ZC_HP));
      least = std::min(least, lost);
      most = std::max(most, lost);
      ASSERT_EQ(C(3, C_STATUS), 1);
    }
    EXPECT_GE(least, c.least);
    EXPECT_LE(most, c.most);
    if (c.reached) {
      EXPECT_EQ(least, c.least);
      EXPECT_EQ(most, c.most);
    }
  }
}

TEST_F(Traps, DeathByATrap) {
  join(0, CLASS_FIGHTER, 0);
  join(1, CLASS_FIGHTER, 0, 10, STATUS_SOUL);
  join(2, CLASS_FIGHTER, 0);
  ZCd(0, ZC_HP) = 2;
  ZCd(1, ZC_HP) = 0;
  ZCd(2, ZC_HP) = 3;
  ZCd(2, ZC_MAXHP) = 30;  // loses exactly 3: left at 0, dead
  put(24, 10, std::string(40, '#'));
  TRAPEFFECT(2, 1);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(ZCd(0, ZC_HP), 0);
  EXPECT_EQ(C(1, C_STATUS), STATUS_DEAD);  // a soul damaged again becomes merely dead
  EXPECT_EQ(C(2, C_STATUS), STATUS_DEAD);
  // the last message, over 30 blanks, the rest of the row untouched
  EXPECT_EQ(cells(10, 24, 40), "HERO2 は死んだ" + std::string(16, ' ') + "##########");
  // a member left with 1 hit point lives
  SetUp();
  join(0, CLASS_FIGHTER, 0);
  ZCd(0, ZC_HP) = 3;
  ZCd(0, ZC_MAXHP) = 20;
  TRAPEFFECT(2, 1);
  EXPECT_EQ(ZCd(0, ZC_HP), 1);
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_EQ(row(10), "");
}

TEST_F(Traps, LostItem) {
  const auto slots = [](int w) {
    std::vector<int> v;
    for (int k = 0; k < 8; ++k) v.push_back(static_cast<int>(C(w, C_ITEM + k)) * 100 + static_cast<int>(C(w, C_ATTR + k)) / 100);
    return v;
  };
  // five items, the second equipped; the draw picks slot 2 (index 1)
  join(0, CLASS_FIGHTER, 0);
  for (int code : {11, 12, 13, 14, 15}) add_item(0, code, code == 12 ? 1100 : 100);
  arrange(4, [](const std::vector<double>& d) {
    return std::floor(d[1] * 8) == 1 && d[3] * 8 <= 4;  // d[0]: the avoid roll
  });
  TRAPEFFECT(10, 1);
  EXPECT_EQ(slots(0), (std::vector<int>{1101, 1301, 1401, 1501, 0, 0, 0, 0}));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(attr_value(0, k), 10);
  // an equipped item is spared when the draw says so: then a new slot is drawn
  SetUp();
  join(0, CLASS_FIGHTER, 0);
  for (int code : {11, 12}) add_item(0, code, code == 12 ? 1100 : 100);
  arrange(7, [](const std::vector<double>& d) {
    return std::floor(d[1] * 8) == 1 && d[3] * 8 > 4 && std::floor(d[4] * 8) == 0 && d[6] * 8 <= 4;
  });
  auto before = rnd_draws();
  TRAPEFFECT(10, 1);
  EXPECT_EQ(rnd_draws() - before, 7u);
  EXPECT_EQ(slots(0), (std::vector<int>{1211, 0, 0, 0, 0, 0, 0, 0}));
  // a member with nothing loses nothing, and the drawing ends
  SetUp();
  join(0, CLASS_FIGHTER, 0);
  TRAPEFFECT(10, 1);
  EXPECT_EQ(slots(0), std::vector<int>(8, 0));
  // luck: 7 x 29 > any draw x 200
  SetUp();
  join(0, CLASS_FIGHTER, 29);
  add_item(0, 11, 100);
  before = rnd_draws();
  TRAPEFFECT(10, 1);
  EXPECT_EQ(rnd_draws() - before, 1u);
  EXPECT_EQ(C(0, C_ITEM), 11);
}

TEST_F(Traps, SpellPointsNeverBelowZero) {
  join(0, CLASS_PRIESTMAGE, 0, 10, STATUS_DEAD);  // the dead are struck too
  const float priest[8] = {3, 1, 0, 2, 0, 0, 0, 9};
  for (int l = 0; l < 8; ++l) {
    C(0, C_SP_PRIEST + l) = priest[l];
    C(0, C_SP_MAGE + l) = priest[7 - l];
  }
  TRAPEFFECT(11, 1);
  const float after[8] = {2, 0, 0, 1, 0, 0, 0, 8};
  for (int l = 0; l < 8; ++l) {
    EXPECT_EQ(C(0, C_SP_PRIEST + l), after[l]);
    EXPECT_EQ(C(0, C_SP_MAGE + l), after[7 - l]);
  }
  SetUp();
  join(0, CLASS_PRIEST, 34);
  C(0, C_SP_PRIEST) = 3;
  TRAPEFFECT(11, 1);
  EXPECT_EQ(C(0, C_SP_PRIEST), 3);
}

TEST_F(Traps, AttributeTrap) {
  join(0, CLASS_FIGHTER, 0);
  join(1, CLASS_FIGHTER, 0);
  for (int a = 0; a < 8; ++a) C(0, C_ATTR + a) = 1 + 100 * (a == 2);  // all at 1; a flag on slot 2
  C(1, C_ATTR + 5) = 1102;  // only row 1's dexterity can fall, its slot flags stay
  for (int a = 0; a < 8; ++a)
    if (a != 5) C(1, C_ATTR + a) = 1;
  TRAPEFFECT(13, 1);
  EXPECT_EQ(C(1, C_ATTR + 5), 1101);
  EXPECT_EQ(C(0, C_ATTR + 2), 101);
  // nobody has a point to lose: nothing happens, no draw, the trap ends
  const auto before = rnd_draws();
  TRAPEFFECT(13, 1);
  EXPECT_EQ(rnd_draws(), before);
  EXPECT_EQ(C(1, C_ATTR + 5), 1101);
}

TEST_F(Traps, SoulTrap) {
  join(0, CLASS_FIGHTER, 0, 10, STATUS_LOST);  // never chosen
  join(1, CLASS_FIGHTER, 0, 10, STATUS_DEAD);
  TRAPEFFECT(14, 1);
  EXPECT_EQ(C(0, C_STATUS), STATUS_LOST);
  EXPECT_EQ(C(1, C_STATUS), STATUS_SOUL);
  EXPECT_EQ(ZCd(1, ZC_HP), 0);
  EXPECT_EQ(cells(10, 24, 20), "HERO1 は霊魂になった");
  // a soul: no change but the message
  TRAPEFFECT(14, 1);
  EXPECT_EQ(C(1, C_STATUS), STATUS_SOUL);
  // nobody left who could be struck: the drawing ends
  C(1, C_STATUS) = STATUS_LOST;
  TRAPEFFECT(14, 1);
  EXPECT_EQ(C(1, C_STATUS), STATUS_LOST);
}

}  // namespace
}  // namespace tv::test
