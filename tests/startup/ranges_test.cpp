// The start's range test: it takes every file the game's saves write and
// refuses, with its error display, what no save writes.
#include <functional>
#include <string>

#include "common/cp932.h"
#include "common/roster.h"
#include "fixture.h"
#include "platform/valuefile.h"

namespace tv {
namespace {

class RangeTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
    put_first_user_file();
  }
  // A party of two suspended on floor 3 (rows 0 and 2), row 1 in town and
  // row 3 empty; every cell one the game writes.
  static void game() {
    for (int r = 0; r < 3; ++r) {
      C(r, C_STATUS) = STATUS_OK;
      C(r, C_CLASSCODE) = 1203;
      CXs(r) = "HERO" + std::to_string(r);
      ZCd(r, ZC_LEVEL) = 12;
      ZCd(r, ZC_HP) = 6;
      ZCd(r, ZC_MAXHP) = 80;
      ZCd(r, ZC_GOLD) = 123456789;
    }
    C(0, C_ITEM) = 10000;
    P(P_PARTYSIZE) = 2;
    P(P_MEMBER + 1) = 1;
    P(P_MEMBER + 2) = 3;
    P(P_PREVFLOOR) = 3;
    P(P_PREVPOS) = 20506;
    P(P_FLOOR) = 3;
    P(P_POSITION) = 20507;
    P(P_DEEPEST) = 5;
    ZTd(ZT_ADVENTURES) = 4;
  }
  // The file the save writes for game() with `edit` made after the pieces
  // are cut: scrambled, summed and written as the save does, without its
  // read-back (which would refuse it).
  std::string written(const std::function<void()>& edit = [] {}) {
    new_run();
    game();
    PACKPIECES();
    edit();
    SCRAMBLEUSERDATA();
    mem_->store().erase(USER_FILE);
    WRITEUSERFILE(USER_FILE);
    return user_bytes();
  }
  // Starts the game on `bytes`: true when the town menu comes up, false when
  // the start ends in the range test's error display. The file stays as it was.
  bool starts(const std::string& bytes, const std::string& what) {
    new_run();
    mem_->put(USER_FILE, bytes);
    plat_.screen().cls();
    EXPECT_EQ(run(), 0) << what;
    EXPECT_EQ(user_bytes(), bytes) << what;
    if (row(15).size() > 60 && row(15).substr(60) == " 9  1215") return false;
    EXPECT_NE(screen().find("どこへ行きますか"), std::string::npos) << what << "\n" << screen();
    return true;
  }
};

// 0-based lines of the file: the names, then C row by row, the key, P, the
// check value and the pairs B(k), MM(k).
constexpr int name_line(int r) { return r; }
constexpr int c_line(int r, int col) { return 20 + 85 * r + col; }
constexpr int mm_line(int k) { return 20 + 85 * 20 + 1 + 17 + 1 + 2 * k + 1; }

// Every condition code the game writes, with the path that writes it, and
// codes that no path writes. A written code the test refuses would make the
// game refuse its own save.
TEST_F(RangeTest, TheStatusCodesAreExactlyTheOnesTheGameWrites) {
  const struct {
    float code;
    bool written;
    const char* path;
  } cases[] = {
      {0, true, "an empty row: the fresh file, a deletion, a declined registration"},
      {1, true, "a creation, a raising, the cures"},
      {11, true, "a gaze, or a monster's sleep spell"},
      {101, true, "a fountain; a paralysing hit"},
      {111, true, "a gaze on a paralysed member"},
      {1001, true, "a fountain; trap 0; a poisoning hit"},
      {1011, true, "a gaze on a poisoned member"},
      {1101, true, "a hit that poisons and paralyses"},
      {1111, true, "a gaze on 1101"},
      {10001, true, "a stoning hit"},
      {10011, true, "a monster's sleep spell on 10001"},
      {10101, true, "a stoning hit on a paralysed member"},
      {10111, true, "a monster's stone spell on 111"},
      {11001, true, "a stoning hit on a poisoned member"},
      {11011, true, "a monster's stone spell on 1011"},
      {11101, true, "a stoning hit on 1101"},
      {11111, true, "a monster's stone spell on 1111"},
      {10000, true, "a fountain's stone"},
      {10100, true, "a monster's paralysis spell on the fountain's stone"},
      {11000, true, "a poisoning hit on the fountain's stone, which keeps its hit points"},
      {11100, true, "a hit that poisons and paralyses the fountain's stone"},
      {20000, true, "a death"},
      {20100, true, "a paralysing hit on a fountain's dead, which keeps its hit points"},
      {21000, true, "trap 3 on the dead; a poisoning hit on a fountain's soul"},
      {21100, true, "a hit that poisons and paralyses a fountain's dead"},
      {25000, true, "a failed raising; a chest's soul trap; a fountain"},
      {25100, true, "a paralysing hit on a fountain's soul"},
      {15000, true, "a stoning hit on a fountain's soul: the soul's 5000 stays under the stone"},
      {15100, true, "a monster's paralysis spell on 15000"},
      {30000, true, "a level drained to 0; a failed raising of a soul"},
      // the lost have no hit points or have left the party before anything strikes
      {30100, false, "a paralysed lost character"},
      {31000, false, "a poisoned lost character"},
      {31100, false, "a poisoned and paralysed lost character"},
      {21, false, "a digit 2"},
      {121, false, "a digit 2 among the ailments"},
      {1021, false, "a digit 2 beside poison"},
      {10, false, "asleep without the 1: the waking would leave an empty row"},
      {1000, false, "poisoned without the 1"},
      {1.5f, false, "half a code"},
      {20011, false, "the dead asleep: no sleep reaches the dead"},
      {26000, false, "a soul poisoned: the poison's digit replaces the 5"},
      {-1, false, "below 0"},
  };
  for (const auto& c : cases) {
    // the empty row is the one after the last character, as the roster stays packed
    const int r = c.code == STATUS_EMPTY ? 3 : 1;
    EXPECT_EQ(starts(written([&] { C(r, C_STATUS) = c.code; }), c.path), c.written)
        << c.code << ": " << c.path;
  }
}

// A roster row's status in a party slot: an empty row there is no member.
TEST_F(RangeTest, APartyMemberIsNoEmptyRowNorOneAsleepAlone) {
  EXPECT_FALSE(starts(written([] { C(0, C_STATUS) = STATUS_EMPTY; }), "empty"));
  EXPECT_FALSE(starts(written([] { C(0, C_STATUS) = 10; }), "asleep alone"));
}

// Each file one value off the one the save writes.
TEST_F(RangeTest, ValuesNoSaveWritesAreRefused) {
  const struct {
    const char* what;
    bool taken;
    std::function<void()> edit;
  } cases[] = {
      {"as the save writes it", true, [] {}},
      {"a party of seven", false, [] { P(P_PARTYSIZE) = 7; }},
      {"member 21", false, [] { P(P_MEMBER + 2) = 21; }},
      {"one roster row in two party slots", false, [] { P(P_MEMBER + 2) = 1; }},
      {"a member beyond the party's size", false, [] { P(P_MEMBER + 3) = 2; }},
      {"facing 4", false, [] { P(P_POSITION) = 40507; }},
      {"x of 20", false, [] { P(P_POSITION) = 22007; }},
      {"y of 20", false, [] { P(P_POSITION) = 20520; }},
      {"x and y of 19", true, [] { P(P_POSITION) = 21919; }},
      {"a member's square with y of 20", false, [] { C(0, C_POS) = 20520; }},
      {"P_DEEPEST below the party's floor", false, [] { P(P_DEEPEST) = 2; }},
      {"P_DEEPEST the party's floor", true, [] { P(P_DEEPEST) = 3; }},
      {"class 8", false, [] { C(1, C_CLASSCODE) = 1208; }},
      {"alignment 4", false, [] { C(1, C_CLASSCODE) = 1403; }},
      {"item 10001", false, [] { C(1, C_ITEM + 7) = 10001; }},
      {"item -1", false, [] { C(1, C_ITEM) = -1; }},
      {"a level piece of -5", false, [] { C(1, C_LEVEL_LO) = -5; }},
      {"a gold piece of -5000", false, [] { C(1, C_GOLD_MID) = -5000; }},
      {"an experience piece of -1", false, [] { C(1, C_EXP_TOP) = -1; }},
      {"a kills piece of -1", false, [] { C(1, C_KILLS_HI) = -1; }},
      {"the low piece of the maximum below 0", false, [] { C(1, C_MAXHP_LO) = -1; }},
      {"a level piece of -5 in an empty row", false, [] { C(3, C_LEVEL_LO) = -5; }},
      {"an adventure piece of -1", false, [] { C(C_GLOBAL_ADV_LO, C_GLOBAL) = -1; }},
      // the highest hit-point piece carries the sign: -37 is -1 and 9963
      {"hit points of -37", true, [] { C(1, C_HP_HI) = -1, C(1, C_HP_LO) = 9963; }},
  };
  for (const auto& c : cases) EXPECT_EQ(starts(written(c.edit), c.what), c.taken) << c.what;

  // A fraction in a piece: the checksums round it back to the whole number
  // the save wrote, so only the range test sees it.
  const std::string good = written();
  const struct {
    const char* what;
    int line;
    double add;
  } fractions[] = {
      {"hit points of 5.5", c_line(0, C_HP_LO), -0.5},
      {"kills of 0.5", c_line(2, C_KILLS_LO), 0.5},
      {"a level piece of 11.5", c_line(1, C_LEVEL_LO), -0.5},
      {"the highest hit-point piece 0.5", c_line(1, C_HP_HI), 0.5},
      {"an adventure piece of 3.5", c_line(C_GLOBAL_ADV_LO, C_GLOBAL), -0.5},
  };
  for (const auto& c : fractions)
    EXPECT_FALSE(starts(add_to_line(good, c.line, c.add), c.what)) << c.what;
}

// Names the guild can write, from what was typed, and names it cannot,
// each in a name line of a file the save wrote.
TEST_F(RangeTest, NamesAreTakenExactlyWhenTheGuildCouldHaveWrittenThem) {
  const char* typed[] = {
      "Alice",          "Al,ice",
      "  Ann  Lee  ",   "\"Bob\"",
      "ABCDEFGHIJKL",   "ABCDEFGHIJKLMN",
      "ABCDEFGHIJKあ",  "勇者アレクサンダー",
      "ｱﾚｸｻﾝﾀﾞｰ",       "ﾃﾞｭｰｸ ｵﾌﾞ ｴｰﾙ",
      "全角　",         "　全角",
      "①髙～￢",        "~\\|{}`@#$%&'",
  };
  for (const char* t : typed) {
    const std::string name = clean_name(to_cp932(t));
    ASSERT_FALSE(name.empty()) << t;
    EXPECT_TRUE(storable_name(name)) << t;
    EXPECT_TRUE(starts(written([&] { CXs(1) = name; }), t)) << t;
    EXPECT_EQ(CXs(1), name) << t;
    EXPECT_EQ(CXs(3), "") << "the empty row's name";
  }

  const std::string good = written();
  const struct {
    const char* what;
    std::string line;
  } refused[] = {
      {"13 bytes", "ABCDEFGHIJKLM"},
      {"1000 bytes", std::string(1000, 'A')},
      {"a comma, quoted", "\"A,B\""},
      {"a colon, quoted", "\"X:Y\""},
      {"a leading blank, quoted", "\" lead\""},
      {"a trailing blank, quoted", "\"trail \""},
      {"a double quote inside", "A\"B"},
      {"a TAB", "A\tB"},
      {"a control byte", std::string("A\x01", 2)},
      {"a DEL", "A\x7F"},
      {"an LF", "A\nB"},
      {"a lead byte without its second byte", "AB\x82"},
      {"a lead byte before an LF", "\x82\nA"},
      {"a code CP932 leaves empty", "\x85\x40"},
      {"the other form of a character typing gives as FA5C", "\xED\x40"},
      {"a byte that is no character", "A\x80"},
      {"a lead byte CP932 does not use", "\xFD\x40"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(starts(with_line(good, name_line(1), c.line), c.what)) << c.what;
    // the same for the empty row and for a party member
    EXPECT_FALSE(starts(with_line(good, name_line(3), c.line), c.what)) << c.what;
    EXPECT_FALSE(starts(with_line(good, name_line(0), c.line), c.what)) << c.what;
  }
}

// A roster row in use always has a name; an empty row has none.
TEST_F(RangeTest, ACharacterWithoutANameIsRefused) {
  const std::string good = written();
  const struct {
    const char* what;
    int row;
    std::string line;
    bool taken;
  } cases[] = {
      {"a character in town, empty", 1, "", false},
      {"a character in town, two quotes", 1, "\"\"", false},
      {"a character in town, blanks", 1, "   ", false},
      {"a party member, empty", 0, "", false},
      {"the empty row, empty", 3, "", true},
      {"the empty row, two quotes", 3, "\"\"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(starts(with_line(good, name_line(c.row), c.line), c.what), c.taken) << c.what;
}

// The defeated monsters: 2000 cells of 15 flags each, then the typed-selection
// setting. Outside the checksums, so only the range test sees them; a negative
// cell is the integrity test's.
TEST_F(RangeTest, TheDefeatedMonstersHoldFlagsAndTheSettingZeroOrOne) {
  const std::string good = written();
  const struct {
    const char* what;
    int k;
    double value;
    bool taken;
  } cases[] = {
      {"monster 0", 0, 1, true},
      {"monster 29999", 1999, 16384, true},
      {"every flag of a cell", 7, 32767, true},
      {"every flag of the last cell", 1999, 32767, true},
      {"typed selection on", MM_TYPEIN, 1, true},
      {"a 16th flag", 0, 32768, false},
      {"a 16th flag in the last cell", 1999, 32768, false},
      {"40000", 12, 40000, false},
      {"5.5", 3, 5.5, false},
      {"half a flag in the last cell", 1999, 0.5, false},
      {"three thousand million", 1999, 3e9, false},
      {"the setting 2", MM_TYPEIN, 2, false},
      {"the setting 0.5", MM_TYPEIN, 0.5, false},
      {"the setting 32767", MM_TYPEIN, 32767, false},
  };
  for (const auto& c : cases) {
    // the line holds the offset less the value: the written file holds 0
    EXPECT_EQ(starts(add_to_line(good, mm_line(c.k), -c.value), c.what), c.taken) << c.what;
    if (c.taken) {
      EXPECT_EQ(MM(c.k), c.value) << c.what;
    }
  }
}

// Far larger than any file the game writes: the error display of the read,
// never an abort, and the file stays.
TEST_F(RangeTest, AUserDataFileFarLargerThanTheGameWritesIsRefused) {
  const std::string good = written();
  // NULs count for the size though the reading drops them
  const std::string at_limit = good + std::string(VF_READ_LIMIT - good.size(), '\0');
  EXPECT_TRUE(starts(at_limit, "at the limit"));
  const std::string over = at_limit + std::string(1, '\0');
  new_run();
  mem_->put(USER_FILE, over);
  plat_.screen().cls();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(row(15).substr(60), " 7  1070");
  EXPECT_EQ(user_bytes(), over);
  EXPECT_FALSE(mem_->is_open());
}

}  // namespace
}  // namespace tv
