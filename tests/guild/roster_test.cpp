// Roster management: the list, the sheet, rename, delete, class change, reorder.
#include "common/roster.h"
#include "fixture.h"
#include "support/typed_numbers.h"

namespace tv::test {
namespace {

class RosterTest : public GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    make(0, "Ann", CLASS_FIGHTER);
    make(1, "Ben", CLASS_PRIEST, ALIGN_EVIL, 2);
    make(2, "Cid", CLASS_MAGE, ALIGN_NEUTRAL, 1);
    for (int r = 0; r < 20; ++r) C(r, C_GLOBAL) = static_cast<float>(500 + r);
  }
  void expect_globals_kept() {
    for (int r = 0; r < 20; ++r) EXPECT_EQ(C(r, C_GLOBAL), 500 + r) << r;
  }
};

TEST_F(RosterTest, ListShowsEveryCharacter) {
  ZCd(2, ZC_LEVEL) = 123456789;
  C(2, C_FLOOR) = 4;
  until_keys_end("2", [] { TRAIN(); });
  png("roster_list");
  EXPECT_TRUE(at(0, 0, "   キャラクター名　　クラス"));
  EXPECT_TRUE(at(0, 2, " 2 Ben              Ｅ  PRIEST  DWARF"));
  EXPECT_TRUE(at(45, 3, "123456789"));
  EXPECT_TRUE(at(45, 1, "        1"));
  EXPECT_TRUE(at(70, 3, "迷宮内"));
  EXPECT_TRUE(at(70, 1, "正常"));
  EXPECT_EQ(colour_at(1, 1), 7);
  EXPECT_EQ(colour_at(3, 1), 6);
  EXPECT_NE(row(23).find("0 - 3      0  MENU"), std::string::npos);
  EXPECT_NE(row(22).find(to_utf8(J("どのキャラクターですか ?"))), std::string::npos);
}

TEST_F(RosterTest, StatusWords) {
  struct Case { float status; float floor; const char* word; };
  const Case cases[] = {
      {1, 0, "正常"},     {11, 0, "正常"},     {1001, 0, "毒"},   {1101, 0, "麻痺"},
      {101, 0, "麻痺"},   {10001, 0, "石化"},  {20000, 0, "死亡"}, {25000, 0, "霊魂"},
      {30000, 0, "消失"}, {30000, 5, "迷宮内"}, {1, 2, "迷宮内"},
      {10000, 0, "石化"},  {15100, 0, "石化"},  // a fountain's stone; a soul's, paralysed
  };
  for (const Case& c : cases) {
    C(0, C_STATUS) = c.status;
    C(0, C_FLOOR) = c.floor;
    EXPECT_EQ(guild::roster_status_word(0), J(c.word)) << c.status;
  }
}

TEST_F(RosterTest, PromptRefusesNumbersOutsideTheRoster) {
  EXPECT_TRUE(run_guild("2" "4{ENTER}-1{ENTER}x{ENTER}" "0"));  // x counts as 0
  EXPECT_EQ(row(2).substr(32), to_utf8(J("冒険者ギルド")));
}

TEST(GuildAnswer, TypedNumbersAreRoundedDownBeforeTheRosterCount) {
  // the character prompt and the reorder partner read their lines alike
  for (const TypedNumber& t : typed_numbers(3)) {
    const int want = t.list == Takes::L ? 3 : t.list == Takes::AGAIN ? -1 : 0;
    EXPECT_EQ(guild::line_number(t.line, 3), want) << t.line;
  }
}

TEST_F(RosterTest, SheetViewAndBack) {
  until_keys_end("22{ENTER}1", [] { TRAIN(); });
  png("roster_sheet");
  EXPECT_TRUE(at(2, 0, "Character  No.  2 "));
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(23).substr(29), "Hit Any Key");
  until_keys_end("22{ENTER}1 ", [] { TRAIN(); });
  png("roster_actions");
  EXPECT_EQ(row(22).substr(5, 8), "Name Ben");
  EXPECT_TRUE(at(2, 0, "Character  No.  2 "));  // the sheet stays above
}

TEST_F(RosterTest, RenameCleansTheNameAndRedrawsIt) {
  until_keys_end("21{ENTER}2  New,Na:me\"{ENTER}", [] { TRAIN(); });
  EXPECT_EQ(CXs(0), "NewName");
  EXPECT_TRUE(at(3, 1, "NewName          Ｇ"));
  EXPECT_EQ(row(22).substr(5, 12), "Name NewName");
  // on the sheet the name field is redrawn; blanks only keep the name
  until_keys_end("21{ENTER}1 2Zoe{ENTER}2   {ENTER}", [] { TRAIN(); });
  EXPECT_EQ(CXs(0), "Zoe");
  EXPECT_TRUE(at(29, 0, "Name   Zoe          "));
}

TEST_F(RosterTest, DeleteMovesRowsAndRenumbersTheParty) {
  set_party({3, 1, 2});
  ZCd(1, ZC_GOLD) = 77;
  EXPECT_TRUE(run_guild("21{ENTER}3x{ENTER}y{ENTER}" "0{ENTER}0"));
  EXPECT_EQ(CXs(0), "Ben");
  EXPECT_EQ(ZCd(0, ZC_GOLD), 77);
  EXPECT_EQ(CXs(1), "Cid");
  EXPECT_EQ(C(2, C_STATUS), 0);
  EXPECT_EQ(CXs(2), "");
  EXPECT_EQ(party(), (std::vector<int>{2, 1}));
  EXPECT_EQ(P(P_MEMBER + 3), 0);
  expect_globals_kept();
}

TEST_F(RosterTest, DeleteTheLastOfAFullRoster) {
  for (int r = 3; r < 20; ++r) make(r, "X" + std::to_string(r));
  EXPECT_TRUE(run_guild("220{ENTER}3Y{ENTER}0{ENTER}0"));
  EXPECT_EQ(C(19, C_STATUS), 0);
  EXPECT_EQ(CXs(18), "X18");
  EXPECT_EQ(roster_count(), 19);
}

TEST_F(RosterTest, SuspendedPartyMembersCannotBeDeleted) {
  P(P_FLOOR) = 3;
  set_party({1});
  C(0, C_FLOOR) = 3;
  C(1, C_FLOOR) = 3;  // left in the maze outside the party
  until_keys_end("21{ENTER}3", [] { TRAIN(); });
  EXPECT_EQ(row(22).substr(19), to_utf8(J("削除できるのは街にいるキャラクターだけです !")));
  EXPECT_TRUE(run_guild("21{ENTER}3 0" "2{ENTER}3N{ENTER}" "2{ENTER}3Y{ENTER}" "0{ENTER}0"));
  EXPECT_EQ(CXs(0), "Ann");
  EXPECT_EQ(CXs(1), "Cid");
  EXPECT_EQ(party(), (std::vector<int>{1}));
}

TEST_F(RosterTest, DeleteTheOnlyCharacter) {
  for (int r : {2, 1}) delete_character(r);
  EXPECT_TRUE(run_guild("21{ENTER}3Y{ENTER}1{ENTER}0{ENTER}20"));
  EXPECT_EQ(C(0, C_STATUS), 0);
  EXPECT_EQ(colour_at(23, 12), 2);  // the menu's entry 2 is grey again, and 2 was refused
}

TEST_F(RosterTest, ClassChangeResetsLevelAttributesAndEquipment) {
  // Ann: race 0 fighter; knowledge and luck high enough for a mage
  C(0, C_ATTR + ATTR_KNOWLEDGE) = 11 + 1100;  // identified and equipped item in slot 2
  C(0, C_ATTR + ATTR_LUCK) = 12 + 11100;      // identified, equipped and stuck
  C(0, C_ITEM + 2) = 5;
  C(0, C_ITEM + 6) = 7;
  ZCd(0, ZC_LEVEL) = 9;
  ZCd(0, ZC_EXP) = 9999;
  ZCd(0, ZC_GOLD) = 321;
  C(0, C_SPELLS) = 1;                          // knows priest spell 1
  C(0, C_SPMAX_PRIEST) = 3;
  C(0, C_SP_PRIEST) = 1;
  const auto d = peek_draws(4);
  // 0: fighter is the present class, 2: priest not open; 9 ignored; 3: mage
  until_keys_end("21{ENTER}4" "129" "3", [] { TRAIN(); });
  png("class_change");
  EXPECT_EQ(C(0, C_CLASSCODE), 102);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 1);
  EXPECT_EQ(C(0, C_LEVEL_LO), 1);
  EXPECT_EQ(ZCd(0, ZC_EXP), 0);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 321);
  EXPECT_EQ(C(0, C_ATTR + ATTR_KNOWLEDGE), 100 + G(0, ATTR_KNOWLEDGE));
  EXPECT_EQ(C(0, C_ATTR + ATTR_LUCK), 100 + G(0, ATTR_LUCK));
  EXPECT_EQ(C(0, C_ATTR + ATTR_STRENGTH), G(0, ATTR_STRENGTH));
  EXPECT_EQ(C(0, C_ITEM + 6), 7);
  // mage spells 31..34 drawn with knowledge 11 (bonus 2) before the reset
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(spell_known(0, 31 + j), d[j] * 100 <= (j == 0 ? 100 : 60) + 2) << j;
  EXPECT_TRUE(spell_known(0, 1));
  EXPECT_EQ(C(0, C_SPMAX_MAGE), 2);
  EXPECT_EQ(C(0, C_SP_MAGE), 2);
  EXPECT_EQ(C(0, C_SPMAX_PRIEST), 3);  // kept, current refilled
  EXPECT_EQ(C(0, C_SP_PRIEST), 3);
  EXPECT_EQ(row(23).substr(29), "Hit Any Key");
  EXPECT_NE(row(1).find("MAGE"), std::string::npos);
}

TEST_F(RosterTest, ClassScreenColoursAndRefusals) {
  until_keys_end("23{ENTER}4", [] { TRAIN(); });
  EXPECT_EQ(colour_at(17, 11 + CLASS_FIGHTER), 2);  // Cid is too weak to fight
  EXPECT_EQ(colour_at(17, 11 + CLASS_MAGE), 2);     // the present class
  EXPECT_EQ(colour_at(14, 11 + CLASS_MAGE), 7);
  EXPECT_EQ(row(14).substr(39), to_utf8(J("新しいクラスは何にしますか ?")));
  // 0 leaves without a change; key 4 for a character in the maze does nothing
  C(2, C_FLOOR) = 2;
  until_keys_end("23{ENTER}4", [] { TRAIN(); });
  EXPECT_NE(row(22).find("Name Cid"), std::string::npos);
  EXPECT_TRUE(run_guild("23{ENTER}40{ENTER}0"));
  EXPECT_EQ(C(2, C_CLASSCODE), 1202);
}

TEST_F(RosterTest, ReorderKeepsTheMarchingOrder) {
  set_party({1, 3});
  ZCd(2, ZC_KILLS) = 42;
  C(2, C_FLOOR) = 0;
  EXPECT_TRUE(run_guild("21{ENTER}5" "7{ENTER}3{ENTER}" "0{ENTER}0"));
  EXPECT_EQ(CXs(0), "Cid");
  EXPECT_EQ(ZCd(0, ZC_KILLS), 42);
  EXPECT_EQ(CXs(2), "Ann");
  EXPECT_EQ(party(), (std::vector<int>{3, 1}));
  // with itself: nothing changes; in a roster of one: back to the menu at once
  EXPECT_TRUE(run_guild("22{ENTER}52{ENTER}0{ENTER}0"));
  EXPECT_EQ(CXs(1), "Ben");
  for (int r : {2, 1}) delete_character(r);
  until_keys_end("21{ENTER}5", [] { TRAIN(); });
  EXPECT_NE(row(22).find("Name Cid"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
