// The spell catalogue with its effect texts, and the trap catalogue.
#include "fixture.h"

#include "../startup/fixture.h"
#include "maze/maze.h"
#include "startup/startup.h"

namespace tv::test {
namespace {

// Runs the spell catalogue and the trap catalogue with scripted keys against scenario bytes loaded
// into the tables, then reads back the text screen cell by cell. A run that ends because the keys
// ran out returns false and leaves the screen as it stood while waiting, so a false result is how
// a test looks at an open prompt or page. A true result means the catalogue itself returned. Loops
// call SetUp again so that one case leaves nothing on the screen or in the tables for the next.
class Catalogue : public CampTest {
 protected:
  // The base set-up has to come first because it installs the memory files that receive the
  // scenario; LOADSCENARIO then reads them.
  void SetUp() override {
    CampTest::SetUp();
    files_->put(SCENARIO_FILE, scenario_bytes());
    LOADSCENARIO();
  }
  // The cells from `col` on, as UTF-8, trailing blanks trimmed.
  std::string from(int col, int r, int n = TEXT_COLS) const {
    std::string b;
    // Each cell holds one CP932 byte, so a double-byte character spans two cells and conversion
    // has to wait until the whole run is gathered. Both ends of the range must fall on character
    // boundaries.
    for (int c = col; c < TEXT_COLS && c < col + n; ++c) b += static_cast<char>(scr().cell(c, r).ch);
    while (!b.empty() && b.back() == ' ') b.pop_back();
    return to_utf8(b);
  }
  std::string name(int s) const { return to_utf8(std::string(WXs(s)).substr(0, 18)); }
  // The catalogue with the keys; true when it returned.
  bool catalogue(const std::string& keys) { return run(keys, SPELLCATALOGUE); }
};

// Every spell's number stands before its own name, where the list's layout
// puts it: the number is the spell's row of the table.
TEST_F(Catalogue, ListsEverySpellUnderItsNumber) {
  ASSERT_TRUE(catalogue("0{ENTER}"));
  for (int s = 1; s <= 60; ++s) {
    // The table is cut into two halves of 30, each filling a column of 20 rows and then one of 10.
    // Spell 25 gives p = 24, hence column 20, row 4; spell 51 gives p = 20, hence column 60, row
    // 0.
    const int p = s <= 30 ? s - 1 : s - 31;
    const int col = (s <= 30 ? 0 : 40) + 20 * (p / 20), r = p % 20;
    const std::string num = (s < 10 ? " " : "") + std::to_string(s) + " ";
    // Reading 21 cells keeps the blank behind the number, which from() would trim if just three
    // cells were asked for.
    EXPECT_EQ(from(col, r, 21).substr(0, 3), num) << s;
    EXPECT_EQ(from(col + 3, r, 17), name(s)) << s;  // the 18th cell is the next column's
    EXPECT_EQ(colour(col + 1, r), 7) << s;
    EXPECT_EQ(colour(col + 3, r), 6) << s;
  }
  // The second column of each half holds 10 spells, so its lower ten rows stay blank.
  for (int r = 10; r < 20; ++r) {
    EXPECT_EQ(from(20, r, 20), "") << r;
    EXPECT_EQ(from(60, r), "") << r;
  }
  EXPECT_EQ(row(20), "");
}

TEST_F(Catalogue, PromptShowsTheRange) {
  EXPECT_FALSE(catalogue(""));
  EXPECT_EQ(row(21), std::string(27, ' ') + "どの呪文 ?");
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), std::string(35, ' ') + "Input  0  -  60      0  戻る");
  EXPECT_EQ(colour(35, 23), 6);
  EXPECT_EQ(colour(27, 21), 7);
}

TEST_F(Catalogue, AnswersThatAreNoNumberOrZeroLeave) {
  for (const char* typed : {"", "0", "0.9", "abc", " 0 5"}) {
    SetUp();
    // A value other than 0 beforehand shows that leaving stores the 0.
    MZ.CHOICE = 5;
    EXPECT_TRUE(catalogue(std::string(typed) + "{ENTER}")) << typed;
    EXPECT_EQ(MZ.CHOICE, 0) << typed;
  }
}

// Outside 1 to 60 the question comes back at once, the list left standing.
TEST_F(Catalogue, NumbersOutOfRangeAskAgain) {
  // The answer is rounded down before the range check: -0.5 becomes -1 and is refused, while 0.9
  // in the test above becomes 0 and leaves.
  for (const char* typed : {"-0.5", "61", "-3", "1E999", "-1E999", "99999999999"}) {
    SetUp();
    EXPECT_FALSE(catalogue(std::string(typed) + "{ENTER}")) << typed;
    EXPECT_EQ(row(21), std::string(27, ' ') + "どの呪文 ?") << typed;
    EXPECT_EQ(from(3, 0, 17), name(1)) << typed;
    SetUp();
    // The added 0 proves that the repeated question still takes an answer and can be left.
    EXPECT_TRUE(catalogue(std::string(typed) + "{ENTER}0{ENTER}")) << typed;
  }
}

TEST_F(Catalogue, PageHeadNamesSchoolAndLevel) {
  // Reading stops at a blank behind the digits, so "7 8" is 7; a leading blank is skipped, 60.9 is
  // rounded down into the range and 2E1 counts as 20.
  struct Case {
    const char* typed;
    int spell;
    const char* school;
    int level;
  } cases[] = {
      {"60.9", 60, "魔法呪文", 8}, {"7 8", 7, "神聖呪文", 2}, {" 30", 30, "神聖呪文", 8},
      {"31", 31, "魔法呪文", 1},   {"1", 1, "神聖呪文", 1},   {"2E1", 20, "神聖呪文", 5},
  };
  for (const Case& c : cases) {
    SetUp();
    // False here means that the page is open and waiting for its key.
    EXPECT_FALSE(catalogue(std::string(c.typed) + "{ENTER}")) << c.typed;
    EXPECT_EQ(MZ.CHOICE, c.spell) << c.typed;
    EXPECT_EQ(from(2, 21, 20), to_utf8(WXs(c.spell))) << c.typed;
    EXPECT_EQ(from(22, 21, 10), c.school) << c.typed;
    EXPECT_EQ(from(32, 21, 12), "レベル " + std::to_string(c.level)) << c.typed;
    EXPECT_EQ(from(0, 23), std::string(35, ' ') + "Hit Any Key") << c.typed;
    EXPECT_EQ(colour(35, 23), 6) << c.typed;
    for (int col : {2, 22, 32, 44}) EXPECT_EQ(colour(col, 21), 7) << c.typed;
  }
}

TEST_F(Catalogue, EffectTextsAndMarks) {
  struct Case {
    int spell;
    const char* text;
    const char* mark;  // right behind the text; nullptr: none
  } cases[] = {
      {1, "ＨＰの回復", nullptr},
      {2, "敵にダメージを与える", "(戦闘中)"},
      {7, "罠の種類を判別する", "(非戦闘時)"},
      {22, "敵を死亡させる", "(戦闘中)"},
      {47, "敵を死亡させる", "(戦闘中)"},
      {33, "位置を確認する", "(非戦闘時)"},
      {46, "位置を確認する", "(非戦闘時)"},
      {55, "味方の能力値を増す(一回の戦闘)", nullptr},
      {50, "奇跡を起こす", nullptr},
      {53, "奇跡を起こす", nullptr},
      {51, "テレポートする", nullptr},
      {26, "街にテレポートで戻る", nullptr},
      {12, "敵の正体を知る", nullptr},
      {9, "敵を麻痺させる", "(戦闘中)"},
      {30, "敵の呪文抵抗力を減す", "(戦闘中)"},
      {32, "火炎でダメージを与える", "(戦闘中)"},
      {42, "宝箱の罠を解除する", "(非戦闘時)"},
      {58, "壁を通り抜ける", "(非戦闘時)"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(catalogue(std::to_string(c.spell) + "{ENTER}")) << c.spell;
    EXPECT_EQ(from(44, 21), std::string(c.text) + (c.mark ? c.mark : "")) << c.spell;
    if (c.mark) {
      // The width is counted in CP932 bytes, which equal cells. The seven characters of 敵を死亡させる
      // take 14, so the mark starts in column 58; the UTF-8 length of 21 would point too far
      // right.
      const int at = 44 + static_cast<int>(to_cp932(c.text).size());
      EXPECT_EQ(from(at, 21, 1), "(") << c.spell;
    }
    EXPECT_EQ(row(22), "") << c.spell;
  }
}

TEST_F(Catalogue, SpellOfTheMapHasItsMarkOnTheRowBelow) {
  EXPECT_FALSE(catalogue("59{ENTER}"));
  EXPECT_EQ(from(44, 21), "移動時にＭキーでＭＡＰ表示（５回）");
  // The text takes 34 cells from column 44 to 77, and the mark's 10 would run on to column 87,
  // past the list's last column, which ends at 79.
  EXPECT_EQ(row(22), std::string(44, ' ') + "(非戦闘時)");
  EXPECT_EQ(colour(44, 22), 7);
}

TEST_F(Catalogue, EveryKindOfTheTableHasAText) {
  // One run for each spell; the wait for a key leaves its page on the screen to be read.
  for (int s = 1; s <= 60; ++s) {
    SetUp();
    EXPECT_FALSE(catalogue(std::to_string(s) + "{ENTER}")) << s;
    EXPECT_NE(from(44, 21), "") << s;
  }
}

// After a page only the bottom rows are written again.
TEST_F(Catalogue, AnyKeyAsksAgainWithTheListStanding) {
  ASSERT_FALSE(catalogue(""));
  std::vector<std::string> list;
  for (int r = 0; r < 20; ++r) list.push_back(row(r));
  SetUp();
  // Spell 59 is used because its page also writes on row 22, so the blank row 22 checked below
  // shows that this row is wiped too.
  EXPECT_FALSE(catalogue("59{ENTER}{ESC}"));
  for (int r = 0; r < 20; ++r) EXPECT_EQ(row(r), list[r]) << r;
  EXPECT_EQ(row(21), std::string(27, ' ') + "どの呪文 ?");
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), std::string(35, ' ') + "Input  0  -  60      0  戻る");
  SetUp();
  // The x closes the page of spell 2 without becoming part of the next answer, 45 opens another
  // page, Enter closes that, and 0 leaves.
  EXPECT_TRUE(catalogue("2{ENTER}x45{ENTER}{ENTER}0{ENTER}"));
}

TEST_F(Catalogue, CampEntryFiveComesBackToTheCamp) {
  make(0);
  // The keys open the catalogue, show spell 3, close its page, leave the catalogue with 0 and
  // leave the camp with the last 0.
  EXPECT_EQ(camp("5" "3{ENTER}" "x" "0{ENTER}" "0"), Next::MAZE);
  EXPECT_FALSE(camp("5" "0{ENTER}"));
  EXPECT_EQ(row(16), std::string(23, ' ') + "パーティーは休息しています");
}

// Inherits the loaded scenario, which supplies the trap names, and the cell reader.
class Traps : public Catalogue {};

TEST_F(Traps, NamesAndWhatEachDoes) {
  make(0);
  EXPECT_FALSE(camp("7"));
  // These are rows of the name table; 5, 9 and 12 are not listed, so the screen row follows the
  // position k and not the code.
  const int codes[] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14};
  const char* effects[] = {
      "罠の解除を試みた者が毒に侵される",   "罠の解除を試みた者がダメージを受ける",
      "全員が少しのダメージを受ける",       "何人かが毒に侵される",
      "何人かがダメージを受ける",           "魔法呪文の使い手が麻痺･石化する",
      "神聖呪文の使い手が麻痺･石化する",   "盗族技能の使い手が麻痺･石化する",
      "何人かがアイテムを失う",             "何人かが呪文の残りが減少する",
      "誰か１人の能力値が減少する",         "誰か１人が霊魂となる",
  };
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(from(0, 5 + k, 39), std::string(9, ' ') + to_utf8(Ts(codes[k]))) << k;
    EXPECT_EQ(from(39, 5 + k), effects[k]) << k;
    EXPECT_EQ(colour(9, 5 + k), 7) << k;
    EXPECT_EQ(colour(39, 5 + k), 7) << k;
  }
  // The name is padded to 30 cells from column 9, which puts the description in column 39 whatever
  // the name's length.
  EXPECT_EQ(from(0, 6), std::string(9, ' ') + to_utf8(Ts(1)) +
                            std::string(30 - Ts(1).size(), ' ') +
                            "罠の解除を試みた者がダメージを受ける");
  // The description's 18 characters fill columns 39 to 74, so the last cell holds the second byte
  // of its final character.
  EXPECT_EQ(scr().cell(74, 6).ch, static_cast<std::uint8_t>(to_cp932("る")[1]));
  EXPECT_EQ(row(20), std::string(29, ' ') + "Hit Any Key");
  EXPECT_EQ(colour(29, 20), 7);
  for (int r : {0, 1, 2, 3, 4, 17, 18, 19, 21, 22, 23}) EXPECT_EQ(row(r), "") << r;
}

TEST_F(Traps, DescriptionCoversALongNameAndStandsAloneBesideAnEmptyOne) {
  // A name of 35 cells would reach column 43; the description, starting in column 39, covers its
  // last five.
  Ts(0) = std::string(35, 'A');
  Ts(1) = "";
  scr().colour(7);
  EXPECT_FALSE(run("", camp::TRAPCATALOGUE));
  EXPECT_EQ(row(5), std::string(9, ' ') + std::string(30, 'A') + "罠の解除を試みた者が毒に侵される");
  EXPECT_EQ(row(6), std::string(39, ' ') + "罠の解除を試みた者がダメージを受ける");
}

// Whatever key closes the catalogue, the camp then waits for a key of its own.
TEST_F(Traps, AnyKeyReturnsToTheCampWhichWaitsAgain) {
  for (const char* key : {"{UP}", "{ENTER}", "{ESC}", "5", "0"}) {
    SetUp();
    make(0);
    // 5 and 0 are camp entries as well. Had the camp received them, 5 would have opened the spell
    // catalogue and 0 would have returned a value instead of running out of keys.
    EXPECT_FALSE(camp(std::string("7") + key)) << key;
    EXPECT_EQ(row(16), std::string(23, ' ') + "パーティーは休息しています") << key;
    EXPECT_EQ(row(5).find("HERO0"), std::string::npos) << key;
    SetUp();
    make(0);
    EXPECT_EQ(camp(std::string("7") + key + "0"), Next::MAZE) << key;
  }
}

}  // namespace
}  // namespace tv::test
