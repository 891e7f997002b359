// The temple: its menu, raising and cures, and the removal of items.
#include <cstdint>

#include "common/rng.h"
#include "fixture.h"

namespace tv::test {
namespace {

// Tests the temple's two services through key scripts. Key 1 lists the characters in need, then
// asks for a patient by list number and for a payer from the party; a cure takes no random draw,
// while a raising takes one, which the tests steer by choosing the generator's state. Key 2
// removes one item for half its price, after asking a larger party for a member. Status, gold and
// slots are then read from the roster.
class Temple : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    const char* words[] = {"", "正常", "眠り", "麻痺", "毒", "石化", "死亡", "霊魂"};
    for (int k = 1; k <= 7; ++k) Ss(k) = J(words[k]);
  }
  // A generator state whose next draw lies in (lo, hi).
  static std::uint32_t state_drawing(float lo, float hi) {
    // Drawing moves the state on, so the seed that gave a fitting draw is set again and the next
    // draw repeats it. The search keeps the tests independent of the generator's formula.
    for (std::uint32_t s = 1;; ++s) {
      rnd_set_state(s);
      const float r = rnd();
      if (r > lo && r < hi) {
        rnd_set_state(s);
        return s;
      }
    }
  }
  void set_health(int r, int h) { C(r, C_ATTR + ATTR_HEALTH) = static_cast<float>(h); }
};

TEST_F(Temple, MenuScreenAndItsKeys) {
  make(0, true);
  EXPECT_EQ(result_of("93x", TEMPLE), Next::TOWNMENU) << "9 and 3 are ignored, a letter is 0";
  EXPECT_FALSE(run("", TEMPLE));
  EXPECT_EQ(cells(35, 4, 6), "TEMPLE");
  EXPECT_EQ(cells(29, 9, 20), "目的はどちらですか ?");
  EXPECT_EQ(cells(33, 12, 13), "１　蘇生･回復");
  EXPECT_EQ(cells(33, 14, 8), "２　解呪");
  EXPECT_EQ(cells(33, 16, 12), "０　外に出る");
  EXPECT_EQ(cells(31, 19, 13), "Hit 0 - 2 Key");
  EXPECT_EQ(colour(31, 19), 6);
}

// Five of the eight are listed, in or out of the party: the well one, the lost one and the one in
// the maze are left out, so HERO7 becomes number 5. Sleep puts a character on the list but shows
// no word, and stone hides the lesser words.
TEST_F(Temple, ListsOnlyCharactersInNeedInTown) {
  make(0, true, ALIGN_NEUTRAL, 1100);   // poisoned and paralysed
  make(1, false);                       // well
  make(2, false, ALIGN_NEUTRAL, 11);    // asleep: no word
  make(3, false, ALIGN_NEUTRAL, STATUS_LOST);
  make(4, false, ALIGN_NEUTRAL, STATUS_DEAD);
  C(4, C_FLOOR) = 3;                    // left in the maze
  make(5, false, ALIGN_NEUTRAL, 11100);  // stoned, the rest not shown
  make(6, false, ALIGN_NEUTRAL, STATUS_DEAD);
  make(7, false, ALIGN_NEUTRAL, STATUS_SOUL);
  ZCd(7, ZC_LEVEL) = 12;
  EXPECT_FALSE(run("1", TEMPLE));
  EXPECT_EQ(cells(9, 1, 60), " 1        HERO0                     Level  1      毒麻痺    ");
  EXPECT_EQ(row(2).substr(19), "HERO2                     Level  1");
  EXPECT_EQ(cells(59, 3, 4), "石化");
  EXPECT_EQ(cells(59, 4, 4), "死亡");
  EXPECT_EQ(cells(19, 5, 40), "HERO7                     Level  12     ");
  EXPECT_EQ(cells(59, 5, 4), "霊魂");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(colour(10, 1), 7);
  EXPECT_EQ(colour(19, 1), 6);
  EXPECT_EQ(cells(31, 22, 15), "Input  0  -  5 ");
  EXPECT_EQ(cells(19, 20, 20), "だれを助けますか ?  ");
}

// The label and its two blanks take columns 45 to 51, so seven digits run from 52 to 58 and the
// word keeps its place at 59. An eighth digit takes column 59, and the word moves on behind the
// number and its blank.
TEST_F(Temple, AHighLevelStaysWholeBeforeItsStatusWord) {
  const struct {
    double level;
    float status;
    const char* row;
  } cases[] = {
      {9999999, STATUS_DEAD, "Level  9999999死亡"},  // only the trailing blank is covered
      {10000000, STATUS_DEAD, "Level  10000000 死亡"},
      {319999999, 1100, "Level  319999999 毒麻痺"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SetUp();
    make(0, true, ALIGN_NEUTRAL, c.status);
    ZCd(0, ZC_LEVEL) = c.level;
    EXPECT_FALSE(run("1", TEMPLE));
    EXPECT_EQ(row(1).substr(45), c.row);
  }
}

TEST_F(Temple, NobodyInNeedBringsTheMenuBack) {
  make(0, true);
  EXPECT_EQ(result_of("10", TEMPLE), Next::TOWNMENU);
}

TEST_F(Temple, PatientPromptAsksAgainOutOfRangeAndLeavesOnZero) {
  make(0, true, ALIGN_NEUTRAL, STATUS_DEAD);
  for (const char* answer : {"", "X", "0", " 0.7"}) {
    // The three numbers out of range are asked for again; the varied answer then counts as 0 and
    // brings back the menu, where the last 0 leaves.
    EXPECT_EQ(result_of(std::string("1") + "2{ENTER}-1{ENTER}1E99{ENTER}" + answer + "{ENTER}0",
                        TEMPLE),
              Next::TOWNMENU)
        << answer;
    EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  }
}

struct FeeCase {
  float status;
  double level;
  const char* text;  // the fee line from column 19 of row 8
};

// Cure fees add up by status digit: at level 10, 1 for poison, 1000 for paralysis and 2000 for
// stone, so 11100 costs 3001. At level 60000 the fee for stone is held at 10000000. Raising is not
// held there: 60000 times 250 is 15000000 for the dead, and times 500 is 30000000 for a soul.
TEST_F(Temple, FeeByStatusAndLevel) {
  const FeeCase cases[] = {
      {1100, 10, "回復のための祈祷料は  1001  です"},
      {11100, 10, "回復のための祈祷料は  3001  です"},
      {1000, 10, "回復のための祈祷料は  1  です"},
      {10000, 60000, "回復のための祈祷料は  10000000  です"},
      {STATUS_DEAD, 60000, "蘇生のための祈祷料は  15000000  です"},
      {STATUS_SOUL, 60000, "蘇生のための祈祷料は  30000000  です"},
      {11, 10, "回復のための祈祷料は  0  です"},
  };
  for (const FeeCase& c : cases) {
    SetUp();
    make(0, true, ALIGN_NEUTRAL, c.status);
    ZCd(0, ZC_LEVEL) = c.level;
    EXPECT_FALSE(run("11{ENTER}", TEMPLE));
    EXPECT_EQ(row(8).substr(19), c.text) << c.status;
  }
}

TEST_F(Temple, PaymentScreenShowsTheGoldOverThePartyTable) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 123456789);
  make(1, true, ALIGN_NEUTRAL, STATUS_DEAD, 7);
  EXPECT_FALSE(run("11{ENTER}", TEMPLE));
  EXPECT_EQ(cells(47, 16, 6), "所持金");
  EXPECT_EQ(row(18), "1  HERO0            Ｎ  FIGHTER              123456789");
  EXPECT_EQ(row(19), "2  HERO1            Ｎ  FIGHTER                      7");
  EXPECT_EQ(colour(0, 18), 7);
  EXPECT_EQ(row(5), std::string(23, ' ') + "HERO1");
  EXPECT_EQ(row(10).substr(23), "だれが料金を支払いますか ?");
  EXPECT_EQ(row(12).substr(31), "Hit 0 - 2 Key");
}

TEST_F(Temple, TooLittleGoldIsRefusedAndZeroLeavesForTheMenu) {
  make(0, true, ALIGN_NEUTRAL, STATUS_DEAD, 249);  // level 1: fee 250
  make(1, true, ALIGN_NEUTRAL, STATUS_OK, 300);
  // Patient 1 is HERO0, whose own 249 is one short of the fee; 9 and 3 name no member of a party
  // of two. The first 0 goes back to the menu, the second to the town.
  EXPECT_EQ(result_of("11{ENTER}" "913" "0" "0", TEMPLE), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 249);
  EXPECT_EQ(ZCd(1, ZC_GOLD), 300);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
}

struct RaiseCase {
  float status;
  int health;
  float after;
  bool success;
};

// The draw lies between .70 and .74: a chance of 70 fails and one of 74 wins.
TEST_F(Temple, RaisingByHealthAndDraw) {
  // A failed raising moves the patient one step down, from dead to soul or from soul to lost, and
  // the lost are no longer listed.
  const RaiseCase cases[] = {
      {STATUS_DEAD, 10, STATUS_SOUL, false}, {STATUS_DEAD, 12, STATUS_OK, true},
      {STATUS_DEAD, 25, STATUS_OK, true},    {STATUS_SOUL, 10, STATUS_LOST, false},
      {STATUS_SOUL, 12, STATUS_OK, true},
  };
  for (const RaiseCase& c : cases) {
    SetUp();
    make(0, true, ALIGN_NEUTRAL, STATUS_OK, 5000);
    make(1, false, ALIGN_NEUTRAL, c.status);  // outside the party
    set_health(1, c.health);
    ZCd(1, ZC_HP) = 0;
    ZCd(1, ZC_MAXHP) = 33;
    state_drawing(0.70f, 0.74f);
    // Counted after the search for a state, which draws numbers itself.
    const auto draws = rnd_draws();
    TT(TT_MSGTIME) = 10000;  // the message stays until a key
    EXPECT_FALSE(run("11{ENTER}1", TEMPLE));
    EXPECT_EQ(rnd_draws() - draws, 1u);
    EXPECT_EQ(C(1, C_STATUS), c.after) << c.status << " " << c.health;
    // The fee is due even when the raising fails: at level 1, 250 for the dead and 500 for a soul.
    EXPECT_EQ(ZCd(0, ZC_GOLD), 5000 - (c.status == STATUS_SOUL ? 500 : 250));
    EXPECT_EQ(ZCd(1, ZC_HP), c.success ? 33 : 0);
    const std::string msg = c.success ? "HERO1 は回復した" : "HERO1 は復活に失敗した !";
    EXPECT_EQ(row(8), std::string(23, ' ') + msg);
    EXPECT_EQ(colour(23, 8), c.success ? 5 : 3);
    EXPECT_EQ(row(5), "") << "the payment question is gone";
  }
}

TEST_F(Temple, CuresKeepHitPointsAndDrawNothing) {
  for (float status : {1100.0f, 11.0f, 11111.0f}) {
    SetUp();
    make(0, true, ALIGN_NEUTRAL, status, 5000);
    ZCd(0, ZC_HP) = 4;
    ZCd(0, ZC_LEVEL) = 10;
    const auto draws = rnd_draws();
    // Status 11111 costs the same 3001 as 11100, since the sleep digits are free.
    const double fee = status == 11 ? 0 : status == 1100 ? 1001 : 3001;
    // the list comes back empty after the cure, and so does the menu
    EXPECT_FALSE(run("11{ENTER}1", TEMPLE));
    EXPECT_EQ(C(0, C_STATUS), STATUS_OK) << status;
    EXPECT_EQ(ZCd(0, ZC_HP), 4);
    EXPECT_EQ(ZCd(0, ZC_GOLD), 5000 - fee);
    EXPECT_EQ(rnd_draws(), draws);
    EXPECT_EQ(cells(29, 9, 20), "目的はどちらですか ?");
  }
}

TEST_F(Temple, DeadPatientPaysForItselfAndAFailedRaisingStaysListed) {
  make(0, true, ALIGN_NEUTRAL, STATUS_DEAD, 250);
  set_health(0, 1);
  state_drawing(0.70f, 0.74f);
  // The patient is also the payer: death does not keep a member from paying, and 250 is exactly
  // the fee.
  EXPECT_FALSE(run("11{ENTER}1", TEMPLE));
  EXPECT_EQ(ZCd(0, ZC_GOLD), 0);
  EXPECT_EQ(C(0, C_STATUS), STATUS_SOUL);
  EXPECT_EQ(cells(59, 1, 4), "霊魂") << "the list follows with the new soul";
}

TEST_F(Temple, TwentiethCharacterInNeedCanBeChosenUnderTheInputLine) {
  for (int r = 0; r < 20; ++r) make(r, r == 0, ALIGN_NEUTRAL, 1000, 10);
  EXPECT_FALSE(run("1", TEMPLE));
  EXPECT_EQ(cells(9, 19, 3), " 19");
  EXPECT_EQ(cells(9, 20, 3), " 20");
  // The twentieth character shares row 20 with the question, which covers the line from column 19
  // on; the number further left stays readable.
  EXPECT_EQ(cells(19, 20, 50), "だれを助けますか ?  " + std::string(30, ' '));
  EXPECT_FALSE(run("120{ENTER}1", TEMPLE));
  EXPECT_EQ(C(19, C_STATUS), STATUS_OK);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 9);
}

// ---- Removing items ------------------------------------------------------------------

TEST_F(Temple, UncurseMemberChoiceAndItemScreen) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 40);
  make(1, true, ALIGN_NEUTRAL, STATUS_DEAD, 25);
  give(1, 3);
  give(1, 1, true, true);
  EXPECT_FALSE(run("2", TEMPLE));
  EXPECT_EQ(row(14).substr(0, 8), "1  HERO0");
  EXPECT_EQ(colour(0, 15), 7);
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(cells(32, 11, 13), "Hit 0 - 2 Key");
  // A new run starts at the temple menu again: 2 opens the removal, 9 names nobody, and 2 chooses
  // HERO1, whose death is no obstacle.
  EXPECT_FALSE(run("2" "9" "2", TEMPLE));
  EXPECT_EQ(cells(49, 2, 6), "祈祷料");
  EXPECT_EQ(colour(49, 2), 7);
  EXPECT_EQ(cells(29, 17, 14), "所持金     25 ");
  EXPECT_EQ(colour(29, 17), 6);
  EXPECT_EQ(cells(49, 17, 14), "所持金     25 ");
  EXPECT_EQ(cells(27, 21, 13), "Hit 0 - 2 Key");
  EXPECT_EQ(cells(23, 19, 28), "どのアイテムを解呪しますか ?");
  EXPECT_EQ(cells(59, 4, 9), "       25");
}

TEST_F(Temple, UncurseFeeUpToTheGold) {
  // code 3 costs 50, so its fee is 25
  for (double gold : {25.0, 24.0}) {
    SetUp();
    make(0, true, ALIGN_NEUTRAL, STATUS_OK, gold);
    give(0, 3);
    EXPECT_FALSE(run("2" "1", TEMPLE));
    // Gold equal to the fee pays and leaves 0; one less changes neither purse nor slot.
    EXPECT_EQ(ZCd(0, ZC_GOLD), gold == 25 ? 0 : 24);
    EXPECT_EQ(C(0, C_ITEM), gold == 25 ? 0 : 3);
  }
}

// As in a sale, the last two digits stay with the slot. The second item's flags, 1100, land on the
// 10 of slot 0 and make 1110; the third has none, so slot 1 goes back to 11, and the emptied slot
// keeps 12. The fee is half of 30, which leaves 985.
TEST_F(Temple, UncurseMovesTheLaterItemsUpWithTheirFlags) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 1000);
  for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = static_cast<float>(10 + k);
  give(0, 1, true, false);
  give(0, 2, true, true);
  give(0, 3, false, false);
  C(0, C_ATTR) += 10000;  // cursed and stuck goes with the item
  EXPECT_FALSE(run("2" "1", TEMPLE));
  EXPECT_EQ(C(0, C_ITEM), 2);
  EXPECT_EQ(C(0, C_ATTR), 1110);
  EXPECT_EQ(C(0, C_ITEM + 1), 3);
  EXPECT_EQ(C(0, C_ATTR + 1), 11);
  EXPECT_EQ(C(0, C_ITEM + 2), 0);
  EXPECT_EQ(C(0, C_ATTR + 2), 12);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 985);
  EXPECT_EQ(cells(23, 4, 1), "*") << "the list follows at once";
}

TEST_F(Temple, UncurseLastOfAFullInventoryAndABrokenItem) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 0);
  for (int k = 0; k < 8; ++k) give(0, 1);
  // The last slot has no later item to move up into it, so it has to be cleared itself. The
  // identified digit must go as well, or code 0 would still count as a broken item and not as a
  // free slot.
  C(0, C_ITEM + 7) = 0;  // broken: code 0, identified
  EXPECT_FALSE(run("2" "8", TEMPLE));
  EXPECT_EQ(C(0, C_ITEM + 6), 1);
  EXPECT_TRUE(slot_free(0, 7)) << "a broken item goes for nothing";
  EXPECT_EQ(ZCd(0, ZC_GOLD), 0);
}

TEST_F(Temple, UncurseWaysOut) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 0);
  // one member: an empty inventory or 0 at the items leaves for the temple menu
  EXPECT_EQ(result_of("2" "0", TEMPLE), Next::TOWNMENU);
  give(0, 1);
  EXPECT_EQ(result_of("2" "9x" "0", TEMPLE), Next::TOWNMENU);
  // several: a member without items and 0 at the items lead to the member choice
  make(1, true);
  // Member 2 has no items and leads straight back to the choice; 1 opens the items, and the three
  // 0s lead to the choice, the temple menu and the town.
  EXPECT_EQ(result_of("2" "2" "1" "0" "0" "0", TEMPLE), Next::TOWNMENU);
  EXPECT_EQ(C(0, C_ITEM), 1);
}

}  // namespace
}  // namespace tv::test
