// What the spells reckon in battle: resistance, level gaps, kill credit,
// damage against wards and items, seals, raised armour, the battle teleport
// and the miracles that act on a battle.
#include "magic/battle_terms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/draws.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/generator.h"
#include "items/items.h"
#include "magic/magic.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"

namespace tv::test {
namespace {

// The first item code whose decoded record satisfies `ok`.
float code_where(const std::function<bool()>& ok) {
  for (int code = 1; code <= 10000; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    ICAL();
    if (ok()) return static_cast<float>(code);
  }
  ADD_FAILURE() << "no such item";
  return 0;
}
// The percentage is the low three digits of I_STATRES; the digits above are ignored.
float resistance_item(int percent) {
  return code_where([&] { return static_cast<int>(I(I_STATRES)) % 1000 == percent; });
}
float protection_item(int resist) {
  return code_where([&] { return static_cast<int>(I(I_RESIST)) == resist; });
}

// Builds a battle by hand in the global tables. The helpers leave the living counts MK and the
// monsters' hit points alone, so a test that needs them sets them itself.
class BattleTerms : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int g = 0; g < 4; ++g) MS(g) = -1;
  }

  // Roster row `row` at marching position row + 1.
  static void member(int row, float status = STATUS_OK) {
    C(row, C_STATUS) = status;
    // The party list holds the row plus 1, and the size is only ever raised here, so rows may join
    // in any order as long as none is skipped.
    P(P_MEMBER + row + 1) = static_cast<float>(row + 1);
    if (P(P_PARTYSIZE) < row + 1) P(P_PARTYSIZE) = static_cast<float>(row + 1);
  }
  static void carry(int row, int slot, float code, bool equipped) {
    C(row, C_ITEM + slot) = code;
    // The thousands digit marks a worn item: 1010 is worn, 10 merely carried.
    C(row, C_ATTR + slot) = 10 + (equipped ? 1000 : 0);
  }
  static void group(int g, float level, float exp) {
    MS(g) = static_cast<float>(g);
    M(g, M_LEVEL) = level;
    // Experience is stored in two parts split at a thousand: 1018 becomes 18 low and 1 high.
    M(g, M_EXPLOW) = static_cast<float>(static_cast<int>(exp) % 1000);
    M(g, M_EXPHIGH) = static_cast<float>(static_cast<int>(exp) / 1000);
  }
};

TEST_F(BattleTerms, PartyResistanceAddsItemsThenTheBattleShareOfAFitMember) {
  const float r50 = resistance_item(50), r20 = resistance_item(20), r30 = resistance_item(30);
  // Item percentages are summed and capped at 80 first: three of 30 give 90, cut to 80. The
  // member's extra share joins only if he can act, and that total is cut at 95: 80 + 40 = 120
  // gives 95.
  struct Case {
    std::vector<float> items;
    float extra;
    float status;
    int expected;
  } cases[] = {
      {{r50, r50}, 40, STATUS_OK, 95},  // 80 from the items, then capped at 95
      {{r50, r50}, 40, 11, 80},         // asleep: the items alone
      {{r20}, 30, 1001, 50},            // poisoned still acts
      {{r30, r30, r30}, 0, STATUS_OK, 80},
      {{}, 60, STATUS_OK, 60},
      {{r20}, 60, 101, 20},  // paralysed
  };
  for (const Case& c : cases) {
    reset_game_state();
    member(0, c.status);
    // Only slot 0 is worn, yet the expected sums take in all the items, so carried ones count too.
    for (std::size_t k = 0; k < c.items.size(); ++k) carry(0, static_cast<int>(k), c.items[k], k == 0);
    A(0, A_SPELLRES) = c.extra;
    EXPECT_EQ(party_resist(1), c.expected) << c.items.size() << " items, extra " << c.extra;
  }
}

TEST_F(BattleTerms, LevelGapsGrowWithTheMonsterAndShrinkWithTheCharacter) {
  member(0);
  member(1);
  group(0, 1000, 5);
  ZCd(0, ZC_LEVEL) = 500;
  EXPECT_EQ(mon_level_gap(0, 0), 15);  // 2 x 10 - 5
  ZCd(0, ZC_LEVEL) = 5000;
  EXPECT_EQ(mon_level_gap(0, 0), 0);  // never below 0
  ZCd(0, ZC_LEVEL) = 3e8;
  EXPECT_EQ(mon_level_gap(0, 0), 0);

  ZCd(1, ZC_LEVEL) = 2000;
  A(1, A_ATTR + ATTR_AGILITY) = 14;
  // Party position 2 is row 1. Its level 2000 counts as 40, a fiftieth, against 10 for the group,
  // a hundredth of 1000; agility counts double for what lies above 10.
  EXPECT_EQ(party_level_gap(0, 2), 98);  // 3 x (40 - 10) + 2 x 4
  ZCd(1, ZC_LEVEL) = 100;
  A(1, A_ATTR + ATTR_AGILITY) = 10;
  group(0, 3000, 5);
  EXPECT_EQ(party_level_gap(0, 2), 0);
  ZCd(1, ZC_LEVEL) = 3e8;  // a huge level stays a whole number
  EXPECT_GT(party_level_gap(0, 2), 0);
}

TEST_F(BattleTerms, KillCreditCountsTheCasterAndTheGroup) {
  member(0);
  group(1, 5, 1018);
  MK(1) = 1;
  TK(1) = 3;
  ZCd(0, ZC_KILLS) = 999999999999.0;
  ZTd(ZT_EXPPOOL) = 10;
  kill_credit(1, 0);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 999999999999.0);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 1028);
  EXPECT_EQ(TK(1), 4);
  EXPECT_EQ(MK(1), 0);
  kill_credit(1, 0);
  EXPECT_EQ(MK(1), 0);  // never below 0
  EXPECT_EQ(TK(1), 5);
}

TEST_F(BattleTerms, WardsHalveOrRaiseTheirElements) {
  // Kind 1 is weakened by the fire ward and strengthened by the cold one, kind 2 the reverse; kind
  // 3 needs both wards to be weakened, and kind 4 heeds neither. The weakened value is half plus
  // one with the fraction dropped: 10 gives 6, and 1 stays 1. A raise is cut as well, 4.8 to 4.
  struct Case {
    int kind;
    bool fire, cold;
    float d, expected;
  } cases[] = {
      {1, true, true, 10, 7},   // halved to 6, then raised by a fifth
      {1, true, false, 10, 6},  {1, false, true, 10, 12}, {1, false, false, 10, 10},
      {2, false, true, 10, 6},  {2, true, false, 10, 12}, {2, true, true, 10, 7},
      {3, true, false, 10, 10}, {3, true, true, 10, 6},   {4, true, true, 10, 10},
      {1, true, false, 1, 1},   {2, true, false, 4, 4},
  };
  group(0, 1, 5);
  for (const Case& c : cases) {
    M(0, M_FIREWARD) = c.fire ? 10000 : 0;
    M(0, M_COLDWARD) = c.cold ? 10000 : 0;
    EXPECT_EQ(ward_damage(c.kind, c.d, 0), c.expected) << c.kind << c.fire << c.cold << c.d;
  }
}

TEST_F(BattleTerms, EquippedProtectionsApplySlotBySlot) {
  const float fire = protection_item(1), cold = protection_item(10);
  member(0);
  carry(0, 0, fire, true);
  carry(0, 1, cold, true);
  EXPECT_EQ(protected_damage(1, 30, 0), 24);  // 20, then x 1.2
  EXPECT_EQ(protected_damage(2, 30, 0), 24);  // 36, then x 2/3
  EXPECT_EQ(protected_damage(3, 30, 0), 30);  // blast: no protection
  carry(0, 1, cold, false);                   // carried, not worn
  EXPECT_EQ(protected_damage(1, 30, 0), 20);
  carry(0, 2, fire, true);
  EXPECT_EQ(protected_damage(1, 30, 0), 13);  // two fire items multiply
}

TEST_F(BattleTerms, SealsSetTheirDigitsAndKeepTheRest) {
  // Arguments 1 to 3 set the tens, hundreds and thousands digit, 4 to 6 the pairs of them, and 7
  // all three. A digit already set stays 1 instead of being added to: 1111 with 2 remains 1111.
  // The units digit is kept but not set here; miracle_silence sets that one.
  struct Case {
    float seal;
    int arg1;
    float expected;
  } cases[] = {
      {0, 1, 10},      {0, 2, 100},     {0, 3, 1000},    {0, 4, 110},  {0, 5, 1010},
      {0, 6, 1100},    {0, 7, 1110},    {1, 7, 1111},    {1111, 2, 1111}, {1001, 1, 1011},
      {11, 3, 1011},
  };
  for (const Case& c : cases) EXPECT_EQ(seal_with(c.seal, c.arg1), c.expected) << c.seal << " " << c.arg1;
}

TEST_F(BattleTerms, RaisedArmourGrowsWithTheMultiplier) {
  // At multiplier 1 the gain is the argument itself. From 2 to 10 the cases fit argument x
  // multiplier x 10, above that x 100, so going from 10 to 11 jumps from 200 to 2200.
  EXPECT_EQ(enemy_ac_gain(2, 1), 2);
  EXPECT_EQ(enemy_ac_gain(2, 2), 40);
  EXPECT_EQ(enemy_ac_gain(2, 10), 200);
  EXPECT_EQ(enemy_ac_gain(2, 11), 2200);
  EXPECT_EQ(enemy_ac_gain(4, 100), 40000);
}

class BattleTeleport : public BattleTerms {
 protected:
  void SetUp() override {
    BattleTerms::SetUp();
    install_memory_files(plat_);
    fill_floor_table();
  }
  static void stand(int floor, int deepest) {
    P(P_FLOOR) = static_cast<float>(floor);
    P(P_DEEPEST) = static_cast<float>(deepest);
    P(P_POSITION) = 20304;  // facing south at (3, 4)
    // Starts at a value other than 2000, so that landed_with_facing_kept can tell the teleport's
    // outcome from the start.
    TT(TT_SPELL) = 151;
  }
  static void landed_with_facing_kept() {
    EXPECT_EQ(TT(TT_SPELL), 2000);
    EXPECT_EQ(static_cast<int>(P(P_POSITION)) / 10000, 2);
    EXPECT_EQ(P(P_PREVPOS), P(P_POSITION));
    EXPECT_EQ(P(P_PREVFLOOR), P(P_FLOOR));
  }
};

TEST_F(BattleTeleport, OnTheFirstFloorReachedThePartyStaysOnItsFloor) {
  stand(1, 1);
  // Even a draw that would leave the floor keeps it: one draw for the choice,
  // two for the square, one for the landing test.
  ASSERT_TRUE(force_draws(1, [](const auto& r) { return r[0] * 10 <= 5; }));
  const auto before = rnd_draws();
  battle_teleport();
  EXPECT_EQ(rnd_draws() - before, 4u);
  EXPECT_EQ(P(P_FLOOR), 1);
  landed_with_facing_kept();
}

TEST_F(BattleTeleport, RisesAtMostToTheFirstFloor) {
  stand(3, 10);
  // Leave the floor; the rise draw of 9 is capped at 2.
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[0] * 10 <= 5 && r[1] * 10 >= 9; }));
  battle_teleport();
  EXPECT_EQ(P(P_FLOOR), 1);
  EXPECT_EQ(TT(TT_TELEPORTING), 0);
  landed_with_facing_kept();
}

TEST_F(BattleTeleport, AHalfDrawAboveFiveStaysOnTheFloor) {
  stand(500, 600);
  ASSERT_TRUE(force_draws(1, [](const auto& r) { return r[0] * 10 > 5; }));
  const auto before = rnd_draws();
  battle_teleport();
  EXPECT_EQ(rnd_draws() - before, 4u);  // no rise draw
  EXPECT_EQ(P(P_FLOOR), 500);
}

TEST_F(BattleTeleport, ARefusedSquareIsDrawnAgainFourTimesInFive) {
  stand(1, 1);
  // With the event on all squares, both drawn squares face the landing test. Floor 1 takes no rise
  // draw, which fixes the order: r[0] is the choice, r[1] and r[2] a square, r[3] its test, then
  // r[4] to r[6] the same again.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) F(x, y, F_EVENT) = 101;  // code 1 under other data
  // Refused once (draw above 1/5), then taken (at most 1/5).
  ASSERT_TRUE(force_draws(7, [](const auto& r) { return r[3] * 5 > 1 && r[6] * 5 <= 1; }));
  const auto r = peek_draws(7);
  const auto before = rnd_draws();
  battle_teleport();
  EXPECT_EQ(rnd_draws() - before, 7u);
  EXPECT_EQ(static_cast<int>(P(P_POSITION)) % 10000,
            static_cast<int>(r[4] * 20) * 100 + static_cast<int>(r[5] * 20));
  landed_with_facing_kept();
}

TEST_F(BattleTerms, AnnihilationMiracleCreditsEveryLivingMonster) {
  member(0);
  group(0, 1, 5);
  group(1, 1, 1018);
  MK(0) = 2;
  MK(1) = 1;
  // Life is judged by hit points, not by the count MK: index 2 is credited although MK is 2. A
  // killed monster gets action 6 in place of the one it had; the one already dead keeps its 0.
  H(0, 0, H_HP) = 3;
  H(0, 1, H_HP) = 0;  // already dead: nothing
  H(0, 2, H_HP) = 4;  // beyond the living count, not yet moved up
  H(1, 0, H_HP) = 9;
  H(1, 0, H_ACTION) = 21;
  miracle_annihilate(0);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 5 + 5 + 1018);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 3);
  EXPECT_EQ(H(1, 0, H_HP), 0);
  EXPECT_EQ(H(1, 0, H_ACTION), 6);
  EXPECT_EQ(H(0, 1, H_ACTION), 0);
  EXPECT_EQ(MK(0), 0);
  EXPECT_EQ(MK(1), 0);
  EXPECT_EQ(TK(0), 0);  // no loot level from a miracle
}

TEST_F(BattleTerms, ArmourAndSilenceMiraclesReachEveryone) {
  member(0);
  member(1, STATUS_DEAD);
  A(0, A_AC) = 5;
  A(1, A_AC) = -3;
  miracle_armour();
  EXPECT_EQ(A(0, A_AC), 5 - MIRACLE_ARMOUR);
  EXPECT_EQ(A(1, A_AC), -3 - MIRACLE_ARMOUR);
  EXPECT_EQ(A(2, A_AC), 0);

  // No group is set up here, so the silence seals monster slots without asking whether they are
  // filled. It sets the units digit: 1110 becomes 1111, and 1 stays 1.
  H(0, 0, H_SEAL) = 1110;
  H(3, 8, H_SEAL) = 1;
  miracle_silence();
  EXPECT_EQ(H(0, 0, H_SEAL), 1111);
  EXPECT_EQ(H(3, 8, H_SEAL), 1);
  EXPECT_EQ(H(2, 4, H_SEAL), 1);
}

TEST_F(BattleTerms, TheMiracleActsOnABattleOnlyFromACastInBattle) {
  member(0);
  group(0, 1, 5);
  MK(0) = 1;
  H(0, 0, H_HP) = 3;
  A(0, A_AC) = 5;
  TT(TT_TARGET) = 0;
  auto miracle = [](int e, float spell, float floor) {
    TT(TT_SELECT) = static_cast<float>(e);
    TT(TT_SPELL) = spell;
    P(P_FLOOR) = floor;
    MIRACLE();
  };
  // Effects 1, 2 and 6 are annihilation, armour and silence. They need both a battle cast, spell
  // number 100 + n, and a floor other than 0, the town; each call here lacks one of the two.
  for (int e : {1, 2, 6}) {
    miracle(e, 50, 3);    // cast in the camp
    miracle(e, 150, 0);   // in town
  }
  EXPECT_EQ(H(0, 0, H_HP), 3);
  EXPECT_EQ(A(0, A_AC), 5);
  EXPECT_EQ(H(0, 0, H_SEAL), 0);
  miracle(2, 150, 3);
  EXPECT_EQ(A(0, A_AC), 5 - MIRACLE_ARMOUR);
  miracle(6, 150, 3);
  EXPECT_EQ(H(0, 0, H_SEAL), 1);
  miracle(1, 150, 3);
  EXPECT_EQ(H(0, 0, H_HP), 0);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 1);
}

}  // namespace
}  // namespace tv::test
