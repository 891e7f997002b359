// The camp teleport: its reach, its prompts, its cost and where it lands.
#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/tables.h"
#include "floors/generator.h"
#include "magic/mage.h"
#include "party/fixture.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"

namespace tv::test {
namespace {

// Drives the mage's camp teleport with typed keys and checks both the prompts it prints and the
// game state it leaves. Each test sets the level 7 points and the floors, then casts; the answers
// are read in the order floor, north, east. A jump spends points and moves the party, so the
// looped cases set points and position again before every cast.
constexpr int LEVEL7 = 6;

class Teleport : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    install_memory_files(plat_);
    fill_floor_table();
    TT(TT_MSGTIME) = 0;
    join(0, CLASS_FIGHTER);
    join(3, CLASS_MAGE);
    scr().cls();
  }
  // The position packs facing * 10000 + east * 100 + north: the default 10507 is facing 1, east 5,
  // north 7.
  void at(double floor, double deepest, int pos = 10507) {
    P(P_FLOOR) = static_cast<float>(floor);
    P(P_DEEPEST) = static_cast<float>(deepest);
    P(P_POSITION) = static_cast<float>(pos);
  }
  // p is what the mage has left and q the maximum. Both shape the reach: with 40 points on floor
  // 5000, a maximum of 120 opens everything down to 29999, while 60 stops at 15000.
  void points(double p, double q) {
    C(3, C_SP_MAGE + LEVEL7) = static_cast<float>(p);
    C(3, C_SPMAX_MAGE + LEVEL7) = static_cast<float>(q);
  }
  // Casts with the keys typed; false when the teleport waited for more.
  bool cast(std::string_view keys) {
    // A completed jump leaves 1000 here. The 51 still stands after a refusal, a trip home or the
    // choice of the own square, so the tests can tell these apart.
    TT(TT_SPELL) = 51;
    TT(TT_CHAR) = 3;
    return run_keys(plat_, keys, [] { mage::CAMPTELEPORT(3); });
  }
  std::string text(int row) const { return row_text(scr(), row); }
};

// The range is cut at 0 above and at the deepest floor minus 1 below. Three points of 50 reach
// 3000 floors, so 5000 gives 2000 to 8000; 9 of 9 reach 1000, so 500 gives 0 to 1500.
TEST_F(Teleport, TheReachFollowsTheLevelSevenPoints) {
  struct Case {
    double p, q, f, deepest;
    const char* input;  // row 19 from column 27
    const char* note;   // row 21 from column 19
  } cases[] = {
      {9, 9, 500, 3000, "Input  0 - 1500", "一回の移動距離は１０００階以内です"},
      {9, 9, 1500, 3000, "Input  500 - 2500", "一回の移動距離は１０００階以内です"},
      {3, 50, 5000, 20000, "Input  2000 - 8000", "１０００階につき１ＭＰを消費します"},
      {40, 120, 5000, 30000, "Input  0 - 29999", "１０００階につき１ＭＰを消費します"},
      {40, 60, 5000, 30000, "Input  0 - 15000", "１０００階につき１ＭＰを消費します"},
      {1, 50, 5000, 30000, "Input  4000 - 6000", "一回の移動距離は１０００階以内です"},
      {9, 9, 500, 1001, "Input  0 - 1000", ""},
      {9, 9, 500, 1002, "Input  0 - 1001", "一回の移動距離は１０００階以内です"},
  };
  for (const Case& c : cases) {
    scr().cls();
    points(c.p, c.q);
    at(c.f, c.deepest);
    // Without keys the cast stops at the floor question, which leaves the prompts on screen to be
    // read.
    EXPECT_FALSE(cast(""));
    EXPECT_EQ(text(19).substr(27), c.input) << c.input;
    // substr throws when it starts past the end, so a row shorter than the note's column counts as
    // having no note.
    EXPECT_EQ(text(21).size() > 19 ? text(21).substr(19) : "", c.note) << c.input;
    EXPECT_EQ(text(23).substr(23), "現在は地下 " + std::to_string(static_cast<int>(c.f)) + " 階にいます");
    EXPECT_EQ(text(17).substr(21), "地下何階に移動しますか ?");
    EXPECT_EQ(scr().cell(27, 19).colour, 6);
  }
}

TEST_F(Teleport, RefusedWhenNoFloorCanBeChosen) {
  struct Case {
    double p, q, f, deepest;
  } cases[] = {
      {9, 9, 1, 1},        // never below the first floor
      {0, 50, 3000, 3000}, // long reach without a point left, on the deepest floor
  };
  for (const Case& c : cases) {
    scr().cls();
    points(c.p, c.q);
    at(c.f, c.deepest);
    // True on an empty script: the refusal comes back without waiting for a key.
    EXPECT_TRUE(cast(""));
    EXPECT_EQ(text(16), std::string(24, ' ') + "移動できません");
    EXPECT_EQ(text(19), "");
    EXPECT_EQ(TT(TT_SPELL), 51);
    EXPECT_EQ(P(P_FLOOR), c.f);
  }
}

TEST_F(Teleport, FloorZeroGoesHome) {
  points(9, 9);
  at(500, 3000);
  C(0, C_FLOOR) = 500;
  EXPECT_TRUE(cast("x{ENTER}"));  // a letter is floor 0
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(C(0, C_FLOOR), 0);
  EXPECT_EQ(TT(TT_SPELL), 51);
}

TEST_F(Teleport, TheOwnSquareDoesNothingAnotherOneMovesTheParty) {
  points(9, 9);
  at(500, 3000, 20000 + 7 * 100 + 5);
  F(0, 0, F_EVENT) = 99;  // the floor is not built again
  // North 5 and east 7 are the square 705 the party already stands on.
  EXPECT_TRUE(cast("500{ENTER}5{ENTER}7{ENTER}"));
  EXPECT_EQ(TT(TT_SPELL), 51);
  EXPECT_EQ(P(P_POSITION), 20705);
  // out of range, overflowing and negative answers are asked again
  EXPECT_TRUE(cast("1501{ENTER}1E999{ENTER}500{ENTER}-1{ENTER}20{ENTER}5,3{ENTER}5,{ENTER}"
                   "1E999{ENTER}9.5{ENTER}"));
  // All answers were used up. The landing on 20905 is north 5, east 9, so 9.5 lost its fraction.
  EXPECT_TRUE(plat_.script_done());
  EXPECT_EQ(TT(TT_SPELL), 1000);
  EXPECT_EQ(P(P_POSITION), 20905);  // the facing stays
  EXPECT_EQ(P(P_PREVPOS), 20905);
  EXPECT_EQ(P(P_PREVFLOOR), 500);
  EXPECT_EQ(F(0, 0, F_EVENT), 99);
  // A jump within the same floor is free.
  EXPECT_EQ(C(3, C_SP_MAGE + LEVEL7), 9);
}

TEST_F(Teleport, TheEastNumberIsZeroToNineteenAsTheNorthOne) {
  // a square off the 20 x 20 floor is asked again
  struct Case {
    const char* keys;  // north, then east
    float pos;
  } cases[] = {
      {"19{ENTER}20{ENTER}-1{ENTER}0{ENTER}", 20019},
      {"0{ENTER}19{ENTER}", 21900},
  };
  for (const Case& c : cases) {
    points(9, 9);
    at(500, 3000, 20705);
    EXPECT_TRUE(cast(std::string("500{ENTER}") + c.keys)) << c.keys;
    EXPECT_TRUE(plat_.script_done()) << c.keys;
    EXPECT_EQ(P(P_POSITION), c.pos) << c.keys;
  }
}

// From floor 5000 a distance of up to 1000 costs nothing; beyond that each started thousand costs
// one point. Floor 6000 leaves all 3, floor 6001 takes 2, floors 8000 and 2000 take 3.
TEST_F(Teleport, ALongJumpCostsPointsAndLoadsTheFloor) {
  struct Case {
    const char* floor;
    double g;
    float left;
  } cases[] = {{"8000", 8000, 0}, {"6001", 6001, 1}, {"6000", 6000, 3}, {"2000", 2000, 0}};
  for (const Case& c : cases) {
    points(3, 50);
    at(5000, 20000, 10000);
    // A marker that survives only if the floor is not loaded.
    F(0, 0, F_EVENT) = 99;
    EXPECT_TRUE(cast(std::string(c.floor) + "{ENTER}4{ENTER}2{ENTER}"));
    EXPECT_EQ(C(3, C_SP_MAGE + LEVEL7), c.left) << c.floor;
    EXPECT_EQ(P(P_FLOOR), c.g);
    EXPECT_EQ(P(P_POSITION), 10204);
    EXPECT_EQ(P(P_PREVFLOOR), c.g);
    EXPECT_EQ(P(P_DEEPEST), 20000);
    EXPECT_NE(F(0, 0, F_EVENT), 99);  // built anew
    EXPECT_EQ(TT(TT_TELEPORTING), 0);
    EXPECT_EQ(TT(TT_CHAR), 3);
    EXPECT_EQ(TT(TT_SPELL), 1000);
  }
}

}  // namespace
}  // namespace tv::test
