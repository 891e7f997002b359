// The guild menu and the creation dialogue, driven by keys.
#include <algorithm>

#include "fixture.h"

namespace tv::test {
namespace {

class CreationTest : public GuildTest {
 protected:
  // The bonus the creation will roll from the present generator state.
  static int coming_bonus() {
    const std::uint32_t s = rnd_state();
    const int b = guild::bonus_roll();
    rnd_set_state(s);
    return b;
  }
  // Keys that raise attribute key k (1..8) n times and go back.
  static std::string raise(int k, int n) {
    return std::to_string(k) + std::string(n, '1') + "0";
  }
  // A good race-0 fighter: strength and health to 11, the rest of the
  // bonus spread from faith on, then registered as a fighter.
  static std::string fighter_keys(int b) {
    std::string keys = "1Alice{ENTER}11" + raise(1, 2) + raise(2, 2);
    int rest = b - 4;
    for (int k = 3; k <= 8 && rest > 0; ++k) {
      const int m = std::min(rest, 10);
      keys += raise(k, m);
      rest -= m;
    }
    return keys;
  }
};

TEST_F(CreationTest, CreatesARegisteredFighter) {
  const int b = coming_bonus();
  EXPECT_TRUE(run_guild(fighter_keys(b) + "0Y1" + "0"));
  EXPECT_EQ(CXs(0), "Alice");
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_EQ(C(0, C_CLASSCODE), 100);
  EXPECT_EQ(C(0, C_ATTR + 0), 11);
  EXPECT_EQ(C(0, C_ATTR + 1), 11);
  int total = 0;
  for (int k = 0; k < 8; ++k) total += static_cast<int>(C(0, C_ATTR + k));
  EXPECT_EQ(total, 70 + b);
  EXPECT_EQ(ZCd(0, ZC_HP), 8);
  EXPECT_GE(ZCd(0, ZC_GOLD), 101);
  EXPECT_LE(ZCd(0, ZC_GOLD), 179);
  EXPECT_EQ(C(1, C_STATUS), 0);
  EXPECT_EQ(colour_at(23, 12), 6);  // the menu now offers the roster
  // the roster list and the sheet show the new character
  until_keys_end("2", [] { TRAIN(); });
  EXPECT_TRUE(at(0, 1, " 1 Alice            Ｇ  FIGHTER HUMAN"));
  until_keys_end("21{ENTER}1", [] { TRAIN(); });
  EXPECT_TRUE(at(29, 0, "Name   Alice"));
  EXPECT_TRUE(at(2, 3, "体力 11   健康 11"));
}

TEST_F(CreationTest, ScreensOfTheCreation) {
  const int b = coming_bonus();
  // name prompt
  until_keys_end("1", [] { TRAIN(); });
  png("create_name");
  EXPECT_EQ(row(1).substr(23), to_utf8(J("キャラクター　")) + " 1");
  EXPECT_EQ(row(9).substr(19), to_utf8(J("名前は何にしますか ?")));
  // alignment prompt: a name typed to the end of the row leaves nothing beside it
  fresh();
  until_keys_end("1" + std::string(39, 'W') + "{ENTER}", [] { TRAIN(); });
  png("create_alignment");
  EXPECT_EQ(row(9), std::string(23, ' ') + to_utf8(J("性格は何にしますか ?")));
  EXPECT_EQ(CXs(0), std::string(12, 'W'));
  // race prompt: letters are ignored at the alignment
  fresh();
  until_keys_end("1Alice{ENTER}x2", [] { TRAIN(); });
  png("create_race");
  EXPECT_EQ(row(4).substr(19), "Alice" + std::string(20, ' ') + to_utf8(J("Ｎ")));
  EXPECT_TRUE(at(3, 19, " 4  GNOME"));
  EXPECT_TRUE(at(26, 21, " 6    7    7    8   11   11   10   10"));
  EXPECT_EQ(colour_at(4, 21), 7);
  EXPECT_EQ(colour_at(7, 21), 6);
  // attribute screen of a neutral race-4 character: every class grey at first
  fresh();
  until_keys_end("1Alice{ENTER}25", [] { TRAIN(); });
  png("create_attributes");
  for (int n = 0; n < 8; ++n) EXPECT_EQ(colour_at(44, 7 + n), 2) << n;
  EXPECT_TRUE(at(14, 7 + ATTR_AGILITY, " 5   敏捷度   11"));
  EXPECT_TRUE(at(43, 7 + CLASS_THIEF, " 4  THIEF      0  0  0  0 11 11  0  0"));
  EXPECT_EQ(row(18).substr(17), to_utf8(J("ボーナスポイント")) + "   " + std::to_string(b));
  // one change recolours: the thief opens for a neutral character
  fresh();
  until_keys_end("1Alice{ENTER}2512", [] { TRAIN(); });  // 1: strength, 2: lower
  EXPECT_EQ(colour_at(44, 7 + CLASS_THIEF), 2);              // refused: unchanged
  fresh();
  until_keys_end("1Alice{ENTER}2511", [] { TRAIN(); });
  png("create_change");
  EXPECT_EQ(colour_at(44, 7 + CLASS_THIEF), 7);
  EXPECT_EQ(colour_at(47, 7 + CLASS_THIEF), 6);
  EXPECT_EQ(colour_at(44, 7 + CLASS_FIGHTER), 2);
  EXPECT_EQ(C(0, C_ATTR + ATTR_STRENGTH), 7);
  EXPECT_EQ(row(18).substr(17), to_utf8(J("ボーナスポイント")) + "   " + std::to_string(b - 1));
}

TEST_F(CreationTest, AttributesStayBetweenBaseAndBasePlusTen) {
  // race 0 strength 9: lowering below the base is refused, raising stops at 19
  until_keys_end("1Alice{ENTER}111" "2" + std::string(14, '1') + "2", [] { TRAIN(); });
  EXPECT_EQ(C(0, C_ATTR + ATTR_STRENGTH), 18);  // 9 + 10, then one lowered
}

TEST_F(CreationTest, RegistrationNeedsEveryPointSpent) {
  // Y with points left goes back to the attribute prompt; N frees the row
  until_keys_end("1Bob{ENTER}11" "0Y", [] { TRAIN(); });
  EXPECT_NE(row(21).find(to_utf8(J("どの能力値を変えますか ?"))), std::string::npos);
  fresh();
  EXPECT_TRUE(run_guild("1Bob{ENTER}11" "0YxN0"));
  EXPECT_EQ(C(0, C_STATUS), 0);
  EXPECT_EQ(CXs(0), "");
  EXPECT_EQ(C(0, C_LEVEL_LO), 0);
}

TEST_F(CreationTest, ClassChoiceZeroGoesBackToTheQuestion) {
  const int b = coming_bonus();
  // a refused class (thief) and 9 are ignored; 0 then Y returns to the class
  // choice, 0 then N cancels
  until_keys_end(fighter_keys(b) + "0Y490Y", [] { TRAIN(); });
  png("create_class");
  EXPECT_EQ(row(21).substr(19), to_utf8(J("どのクラスにしますか ?")));
  EXPECT_EQ(row(23).substr(23), "Hit 0 - 8 Key");
  EXPECT_EQ(C(0, C_CLASSCODE), 100);  // race 0, good, no class yet
}

TEST_F(CreationTest, ClassChoiceZeroThenNCancels) {
  EXPECT_TRUE(run_guild(fighter_keys(coming_bonus()) + "0Y0N0"));
  EXPECT_EQ(C(0, C_STATUS), 0);
  EXPECT_EQ(CXs(0), "");
}

TEST_F(CreationTest, GuildMenuEntriesFollowTheRoster) {
  // empty roster: entry 2 grey and refused; a letter leaves the guild
  EXPECT_TRUE(run_guild("2x"));
  png("menu_empty");
  EXPECT_EQ(row(2).substr(32), to_utf8(J("冒険者ギルド")));
  EXPECT_EQ(colour_at(23, 10), 6);
  EXPECT_EQ(colour_at(23, 12), 2);
  // full roster: entry 1 grey, key 1 shows the refusal and the menu returns
  for (int r = 0; r < 20; ++r) make(r, "C" + std::to_string(r));
  TT(TT_MSGTIME) = 10000;  // the pause waits for a key
  until_keys_end("1", [] { TRAIN(); });
  EXPECT_TRUE(at(19, 9, "これ以上つくれません"));
  EXPECT_TRUE(run_guild("1 0"));
  EXPECT_EQ(colour_at(23, 10), 2);
  EXPECT_EQ(colour_at(23, 12), 6);
}

}  // namespace
}  // namespace tv::test
