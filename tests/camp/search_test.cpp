// The search for characters left on the party's square.
#include "fixture.h"

namespace tv::test {
namespace {

class Search : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    make(0);
    C(0, C_FLOOR) = 3;  // a member whose own place is this square
    C(0, C_POS) = 10712;
    leave(5, 3, 712);                 // facing north on the party's square
    leave(8, 4, 10712);               // the same x and y, another floor
    leave(10, 3, 10713);              // another square
    leave(12, 3, 30712, STATUS_DEAD);  // facing west, dead
    make(14, false);                  // in town
  }
  // The search alone, with the keys.
  bool search(const std::string& keys) {
    return run(keys, [] { camp::PARTYSEARCH(); });
  }
};

TEST_F(Search, ListsWhoStaysOnTheSquareWhateverTheFacing) {
  EXPECT_FALSE(search("1"));
  EXPECT_EQ(row(1), "                    1   HERO5");
  EXPECT_EQ(row(2), "                    2   HERO12");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(20), "                            2  人見つかりました");
  EXPECT_EQ(colour(19, 1), 7);
  EXPECT_EQ(cells(22, 25, 22), "    だれを加えますか ?");
  EXPECT_EQ(cells(23, 29, 26), "      0 - 2    0  放置する");
  EXPECT_EQ(colour(29, 23), 6);
  EXPECT_EQ(scr().col(), 53);
  EXPECT_EQ(scr().row(), 22);
}

TEST_F(Search, ThePickDecidesWhoJoins) {
  struct Case {
    const char* keys;
    std::vector<int> party;
  } cases[] = {
      {"12{ENTER}", {1, 13}},          // the dead one joins dead
      {"11{ENTER}", {1, 6}},
      {"12.7{ENTER}", {1, 13}},        // the floor of the number
      {"1 0.5{ENTER}", {1}},           // below 1: nobody
      {"1{ENTER}", {1}},               // an empty line
      {"1HERO{ENTER}", {1}},           // a word
      {"13{ENTER}-1{ENTER}1E999{ENTER}2{ENTER}", {1, 13}},  // out of range: asked again
      {"1\"2\"{ENTER}", {1, 13}},      // a quoted answer
      {"0", {1}},
      {"{ESC}", {1}},
      {"291{ENTER}", {1}},             // "2" and "9" are ignored at the first question
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_TRUE(search(c.keys)) << c.keys;
    EXPECT_EQ(members(), c.party) << c.keys;
    EXPECT_EQ(C(12, C_STATUS), STATUS_DEAD);
    EXPECT_EQ(C(12, C_POS), 30712);
  }
}

TEST_F(Search, ACommaInThePickIsRefused) {
  EXPECT_TRUE(search("11,2{ENTER}2{ENTER}"));
  EXPECT_EQ(members(), (std::vector<int>{1, 13}));
  EXPECT_NE(dump_text(scr()).find("もう一度入力してください"), std::string::npos);
}

TEST_F(Search, NobodyFoundIsSaid) {
  C(5, C_FLOOR) = 0;
  C(12, C_FLOOR) = 0;
  EXPECT_TRUE(search(""));
  EXPECT_EQ(row(20), "                           だれも見つかりません");
  EXPECT_EQ(row(1), "");
}

TEST_F(Search, EmptyRowsAndTownAreNeverFound) {
  MV.FLOOR = 0;  // no floor: only rows holding floor 0 would match
  EXPECT_TRUE(search(""));
  EXPECT_EQ(row(20), "                           だれも見つかりません");
}

TEST_F(Search, AFullPartySearchesNot) {
  for (int r = 1; r <= 5; ++r) make(r);
  scr().locate(0, 5);
  scr().print("KEEP");
  EXPECT_TRUE(search(""));
  EXPECT_EQ(row(5), "KEEP");
  EXPECT_EQ(P(P_PARTYSIZE), 6);
}

TEST_F(Search, TheCampShowsTheNewcomerLast) {
  make(1, true, 10);  // asleep: the newcomer still goes behind
  EXPECT_FALSE(camp("412{ENTER}"));
  EXPECT_EQ(members(), (std::vector<int>{1, 2, 13}));
  EXPECT_EQ(cells(6, 3, 6), "HERO12");
  EXPECT_EQ(cells(6, 70, 4), "死亡");
}

TEST_F(Search, FindsOnTheFloorThePartyStandsOn) {
  MV.FLOOR = 4;
  EXPECT_FALSE(search("1"));
  EXPECT_EQ(row(1), "                    1   HERO8");
  EXPECT_EQ(row(2), "");
}

TEST_F(Search, TenOrMoreNumbersPushTheNameRight) {
  for (int r = 1; r <= 11; ++r)
    if (r != 5 && r != 8 && r != 10) leave(r, 3, 712);
  EXPECT_FALSE(search("1"));
  EXPECT_EQ(cells(10, 19, 12), " 10   HERO12");
}

}  // namespace
}  // namespace tv::test
