// The inn: the member choice, the room menu, the lobby and the nights.
#include "fixture.h"

namespace tv::test {
namespace {

class Inn : public TownTest {
 protected:
  // Spell points of level 1 and 8 of both schools used up; maxima 3.
  void tire(int r) {
    for (int col : {C_SPMAX_PRIEST, C_SPMAX_PRIEST + 7, C_SPMAX_MAGE, C_SPMAX_MAGE + 7}) C(r, col) = 3;
  }
  bool rested(int r) const {
    for (int col : {C_SP_PRIEST, C_SP_PRIEST + 7, C_SP_MAGE, C_SP_MAGE + 7})
      if (C(r, col) != 3) return false;
    return true;
  }
};

TEST_F(Inn, MemberChoiceScreen) {
  make(0, true);
  make(1, true);
  EXPECT_FALSE(run("93", INN)) << "digits above the party size are ignored";
  EXPECT_EQ(cells(37, 4, 3), "INN");
  EXPECT_EQ(TT(TT_PANELROW), 15);
  EXPECT_EQ(row(15).substr(0, 8), "1  HERO0");
  EXPECT_EQ(row(16).substr(0, 8), "2  HERO1");
  EXPECT_EQ(colour(0, 16), 7);
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(cells(32, 11, 13), "Hit 0 - 2 Key");
  EXPECT_EQ(colour(32, 11), 6);
  EXPECT_EQ(result_of("x", INN), Next::TOWNMENU);
}

TEST_F(Inn, RoomMenuScreen) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 1234);
  ZCd(0, ZC_HP) = 5;
  EXPECT_FALSE(run("", INN)) << "a party of one sees the rooms at once";
  const char* lines[][3] = {
      {"27", "2", "HERO0 はどこで休みますか ?"},
      {"54", "4", "所持金    1234 "},
      {"33", "5", "ＨＰ    5 / 10 "},
      {"65", "6", "宿泊料"},
      {"19", "8", "１ 　呪文の回復のためにロビーで休息するだけ      0"},
      {"19", "10", "２ 　大部屋        (   1 ＨＰ回復)              10"},
      {"19", "12", "３ 　二人部屋      (  10 ＨＰ回復)              50"},
      {"19", "14", "４ 　個室          ( 100 ＨＰ回復)             250"},
      {"19", "16", "５ 　特別室        (1000 ＨＰ回復)            1000"},
      {"19", "18", "０ 　外に出る"},
      {"33", "21", "Hit 0 - 5 Key"},
  };
  for (const auto& l : lines) {
    const int col = std::stoi(l[0]), r = std::stoi(l[1]);
    EXPECT_EQ(cells(col, r, static_cast<int>(J(l[2]).size())), l[2]);
    EXPECT_EQ(colour(col, r), 6) << l[2];
  }
}

struct StayCase {
  int room;
  double hp, maxhp, gold;
  double hp_after, gold_after;
  bool refused;
};

TEST_F(Inn, NightsUntilFullOrOutOfGold) {
  const StayCase cases[] = {
      {2, 5, 10, 100, 10, 50, false},
      {4, 150, 320, 600, 320, 100, false},
      {3, 10, 100, 120, 30, 20, true},
      {5, 0, 5000, 1000, 1000, 0, true},  // gold equal to the price pays
      {5, 1, 10, 999, 1, 999, true},      // not even the first night
      {2, 12, 10, 10, 10, 0, false},      // above the maximum: set back
      {2, 12, 10, 5, 12, 5, true},        // above it without the price: refused, kept
      // a large purse and maximum end at once
      {2, 0, 1e11, 3e12, 1e11, 2e12, false},
  };
  for (const StayCase& c : cases) {
    SetUp();
    make(0, true);
    make(1, true, ALIGN_NEUTRAL, STATUS_OK, c.gold);
    ZCd(1, ZC_HP) = c.hp;
    ZCd(1, ZC_MAXHP) = c.maxhp;
    tire(1);
    TT(TT_MSGTIME) = 10000;  // the refusal waits for a key
    EXPECT_FALSE(run("2" + std::to_string(c.room), INN));
    EXPECT_EQ(ZCd(1, ZC_HP), c.hp_after) << c.room << " " << c.hp;
    EXPECT_EQ(ZCd(1, ZC_GOLD), c.gold_after) << c.room << " " << c.hp;
    const double price[] = {0, 0, 10, 50, 250, 1000};
    EXPECT_EQ(rested(1), c.gold >= price[c.room]) << c.room << " " << c.hp;
    if (c.refused) {
      EXPECT_EQ(row(21), std::string(23, ' ') + "HERO1 の所持金では足りません");
      EXPECT_EQ(colour(23, 21), 6);
    } else {
      EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?") << "the member choice follows";
    }
  }
}

TEST_F(Inn, RefusalShowsTheRoomMenuAgainWithTheNewValues) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 120);
  ZCd(0, ZC_HP) = 10;
  ZCd(0, ZC_MAXHP) = 100;
  EXPECT_FALSE(run("3", INN));
  EXPECT_EQ(cells(54, 4, 12), "所持金    20");
  EXPECT_EQ(cells(33, 5, 16), "ＨＰ    30 / 100");
}

TEST_F(Inn, FullHitPointsRefuseRoomsButNotTheLobby) {
  make(0, true, ALIGN_NEUTRAL, STATUS_DEAD, 0);  // the condition is not consulted
  ZCd(0, ZC_HP) = 0;
  ZCd(0, ZC_MAXHP) = 0;
  tire(0);
  EXPECT_EQ(result_of("23456" "1", INN), Next::TOWNMENU);
  EXPECT_TRUE(rested(0));
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 0);
}

// With gold for every room a refused key shows: a stay would charge a night.
TEST_F(Inn, FullHitPointsRefuseEveryRoomWhateverTheGold) {
  for (const char* room : {"2", "3", "4", "5"}) {
    SCOPED_TRACE(room);
    SetUp();
    make(0, true, ALIGN_NEUTRAL, STATUS_OK, 5000);
    tire(0);
    EXPECT_FALSE(run(room, INN)) << "the key is ignored and the menu waits";
    EXPECT_EQ(ZCd(0, ZC_GOLD), 5000);
    EXPECT_EQ(ZCd(0, ZC_HP), 10);
    EXPECT_FALSE(rested(0));
    EXPECT_EQ(row(21), std::string(33, ' ') + "Hit 0 - 5 Key");
  }
}

TEST_F(Inn, WaysOutByPartySize) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 100);
  ZCd(0, ZC_HP) = 9;
  // one member: 0 and the lobby leave for the town; a stay opens the rooms again
  EXPECT_EQ(result_of("0", INN), Next::TOWNMENU);
  EXPECT_EQ(result_of("x", INN), Next::TOWNMENU);
  EXPECT_EQ(result_of("1", INN), Next::TOWNMENU);
  EXPECT_EQ(result_of("2" "0", INN), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_HP), 10);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 90);
  // several: 0, the lobby and the end of a stay lead back to the member choice
  make(1, true);
  ZCd(1, ZC_HP) = 9;
  EXPECT_EQ(result_of("1x" "11" "22" "0" "0", INN), Next::TOWNMENU);
  EXPECT_EQ(ZCd(1, ZC_HP), 9) << "member 2 has no gold";
  ZCd(0, ZC_HP) = 9;
  EXPECT_EQ(result_of("12" "0", INN), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_HP), 10);
}

}  // namespace
}  // namespace tv::test
