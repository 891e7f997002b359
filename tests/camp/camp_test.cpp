// The camp menu's screen and keys, and the marching order.
#include "fixture.h"

namespace tv::test {
namespace {

using Camp = CampTest;

TEST_F(Camp, DrawsTheMenuUnderThePartyTable) {
  make(0);
  make(1);
  make(2);
  EXPECT_FALSE(camp(""));
  EXPECT_EQ(cells(4, 3, 5), "HERO0");
  EXPECT_EQ(cells(6, 3, 5), "HERO2");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(16), "                       パーティーは休息しています");
  EXPECT_EQ(row(18), "                             何をしますか ?");
  EXPECT_EQ(row(20), "         0 行動を再開する       1 キャラクターを見る    2 順番を変える");
  EXPECT_EQ(row(21), "         3 パーティを解散する   4 キャラクターを探す    5 呪文の効果を見る");
  EXPECT_EQ(row(22),
            "         6 現在の状態をＳＡＶＥしゲームを中断する       7 罠の効果を見る");
  EXPECT_EQ(row(23), "         8 設定を変更する       9 倒したモンスターを見る        Hit 0 - 9 Key");
  EXPECT_EQ(colour(9, 20), 6);
  EXPECT_EQ(colour(64, 23), 7);
}

// Entry 2 is greyed for a party of one, entry 4 for a full party.
TEST_F(Camp, GreysTheEntriesThePartySizeRulesOut) {
  struct Case {
    int size, order_colour, search_colour;
  } cases[] = {{1, 2, 6}, {2, 6, 6}, {5, 6, 6}, {6, 6, 2}};
  for (const Case& c : cases) {
    SetUp();
    for (int r = 0; r < c.size; ++r) make(r);
    camp("");
    EXPECT_EQ(colour(56, 20), c.order_colour) << c.size;
    EXPECT_EQ(colour(32, 21), c.search_colour) << c.size;
    EXPECT_EQ(colour(56, 21), 6) << c.size;
    EXPECT_EQ(colour(9, 22), 6) << c.size;
  }
}

TEST_F(Camp, ResumeForgetsOnlyTheLevelsToLose) {
  make(0);
  make(1);
  A(0, A_LEVELLOSS) = 2;
  A(1, A_LEVELLOSS) = 1;
  A(1, A_SWEEP) = 3;
  A(0, A_BOOST + 2) = 4;
  // keys that open nothing: a letter, "=", Enter, a cursor key, the camp key
  EXPECT_EQ(camp("a={ENTER}{UP}Z0"), Next::MAZE);
  EXPECT_EQ(A(0, A_LEVELLOSS), 0);
  EXPECT_EQ(A(1, A_LEVELLOSS), 0);
  EXPECT_EQ(A(1, A_SWEEP), 3);
  EXPECT_EQ(A(0, A_BOOST + 2), 4);
  EXPECT_EQ(dump_text(scr()).find_first_not_of("\n"), std::string::npos);
  EXPECT_TRUE(plat_.script_done());
}

TEST_F(Camp, EntriesThatComeBackBringTheMenuBack) {
  make(0);
  make(1);
  EXPECT_EQ(camp("1" "0" "5" "0{ENTER}" "7" "x" "0"), Next::MAZE);
  EXPECT_EQ(members(), (std::vector<int>{1, 2}));
}

TEST_F(Camp, TheCharacterEntryEndsInTownWhenThePartyIsBack) {
  make(0);
  P(P_FLOOR) = 0;
  EXPECT_EQ(camp("1" "b"), Next::TOWNMENU);
  EXPECT_EQ(MV.FLOOR, 0);
}

using Order = CampTest;

TEST_F(Order, MembersTakeTheirRowsToTheNewPositions) {
  make(0);
  make(1);
  make(2);
  for (int k = 0; k < 3; ++k) {
    A(k, A_SWEEP) = static_cast<float>(10 + k);
    A(k, A_CASTPARAM) = static_cast<float>(20 + k);
  }
  // "4" is beyond the party and the second "3" is taken: both ignored
  EXPECT_EQ(camp("2433120"), Next::MAZE);
  EXPECT_EQ(members(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(A(0, A_SWEEP), 12);
  EXPECT_EQ(A(1, A_SWEEP), 10);
  EXPECT_EQ(A(2, A_CASTPARAM), 21);
}

TEST_F(Order, ShowsTheNewOrderBesideTheOldTable) {
  make(0);
  make(1);
  make(2);
  EXPECT_FALSE(camp("23"));
  EXPECT_EQ(cells(4, 0, 8), "1  HERO0");  // the old order and numbers stay
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(cells(16, 55, 9), " 1  HERO2");
  EXPECT_EQ(cells(18, 19, 23), " 2 番目は誰にしますか ?");
  EXPECT_EQ(cells(20, 25, 13), "Hit 1 - 3 Key");
  EXPECT_EQ(P(P_MEMBER + 1), 3);
  EXPECT_EQ(P(P_MEMBER + 2), 2);  // not yet chosen: as it was
}

TEST_F(Order, TheTidyingPutsTheFallenBehind) {
  make(0, true, STATUS_DEAD);
  make(1, true, 10);  // asleep
  make(2);
  make(3, true, STATUS_LOST);
  EXPECT_EQ(camp("212340"), Next::MAZE);
  EXPECT_EQ(members(), (std::vector<int>{3, 2, 1}));
}

TEST_F(Order, APartyOfOneStaysAsItIs) {
  make(0);
  A(0, A_SWEEP) = 5;
  EXPECT_EQ(camp("2" "10" "0"), Next::MAZE);  // the "1" is not taken by an order prompt
  EXPECT_EQ(members(), (std::vector<int>{1}));
  EXPECT_EQ(A(0, A_SWEEP), 5);
}

}  // namespace
}  // namespace tv::test
