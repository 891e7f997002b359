// The typed line at a prompt, by the rule of the prompt.
#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "screens/screens.h"
#include "support/state.h"
#include "town/town_internal.h"

namespace tv {
namespace {

// A line typed at the prompt on row 5, then "ok" should it be refused: the
// value returned and whether the redo message came.
struct Typed {
  std::string value;
  bool refused;
};

Typed type_at_prompt(const std::string& keys, LineRule rule) {
  reset_game_state();
  HeadlessPlatform plat;
  set_platform(&plat);
  scr().locate(10, 5);
  std::string value;
  run_keys(plat, keys + "{ENTER}ok{ENTER}", [&] { value = Question().typed("? ", rule); });
  const bool refused = row_text(plat.screen(), 5).find("もう一度入力してください") != std::string::npos;
  set_platform(nullptr);
  return {value, refused};
}

TEST(TypedLine, EachRuleTakesOrRefusesTheLine) {
  struct Case {
    const char* typed;
    const char* one;    // the camp's rule; nullptr: refused
    const char* first;  // the character menu's rule
  } cases[] = {
      {"5,", nullptr, "5"},
      {"1,2", nullptr, nullptr},
      {" y", "y", "y"},
      {"y ", "y", "y"},
      {":", nullptr, ""},
      {"5, ", nullptr, "5"},
      {"\"a,b\" ", "a,b", "a,b"},
      {"\"a\",b", nullptr, nullptr},
      {"\"a\",", nullptr, "a"},
      {"能力:", nullptr, "能力"},
  };
  for (const Case& c : cases) {
    for (LineRule rule : {LineRule::ONE_VALUE, LineRule::FIRST_VALUE}) {
      const char* want = rule == LineRule::ONE_VALUE ? c.one : c.first;
      const Typed t = type_at_prompt(c.typed, rule);
      const bool one = rule == LineRule::ONE_VALUE;
      EXPECT_EQ(t.refused, want == nullptr) << c.typed << (one ? " one" : " first");
      EXPECT_EQ(t.value, want ? J(want) : "ok") << c.typed << (one ? " one" : " first");
    }
  }
}

// The line's own redo keeps the refused line and its message while the ask
// goes on; a question that refuses the answer then blanks all the ask wrote
// after its first prompt, wherever it stood.
TEST(TypedLine, TheRedoStaysTillARefusalBlanksTheWholeAsk) {
  reset_game_state();
  HeadlessPlatform plat;
  set_platform(&plat);
  scr().colour(3);
  scr().locate(10, 5);
  Question q;
  run_keys(plat, "1,2{ENTER}x能力{ENTER}", [&] { EXPECT_EQ(q.typed("? ", LineRule::ONE_VALUE), J("x能力")); });
  EXPECT_EQ(row_text(plat.screen(), 5), "          ? 1,2もう一度入力してください");
  EXPECT_EQ(row_text(plat.screen(), 6), "? x能力");
  scr().colour(6);
  scr().locate(40, 10);
  q.refuse();
  EXPECT_EQ(row_text(plat.screen(), 5), "          ?");
  EXPECT_EQ(row_text(plat.screen(), 6), "");
  // the first line, the message, the prompt again and the last line
  const int cells[][2] = {{12, 5}, {20, 5}, {0, 6}, {2, 6}};
  for (const auto& at : cells)
    EXPECT_EQ(plat.screen().cell(at[0], at[1]).colour, 3)
        << "blanked in the colour written, " << at[0] << "," << at[1];
  EXPECT_EQ(scr().colour(), 6);
  EXPECT_EQ(scr().col(), 40);
  EXPECT_EQ(scr().row(), 10);
  set_platform(nullptr);
}

// On the bottom row the line keeps the last cell free and the redo goes
// back to the prompt: nothing ever scrolls the screen.
TEST(TypedLine, TheBottomRowNeverScrolls) {
  reset_game_state();
  HeadlessPlatform plat;
  set_platform(&plat);
  put(0, 0, "top");
  put(0, 22, "mark");
  scr().locate(10, 23);
  // one key more than the 67 cells to column 78
  const std::string keys = "1," + std::string(66, 'x') + "{ENTER}ok{ENTER}";
  run_keys(plat, keys, [] { EXPECT_EQ(Question().typed("? ", LineRule::ONE_VALUE), "ok"); });
  EXPECT_EQ(row_text(plat.screen(), 0), "top");
  EXPECT_EQ(row_text(plat.screen(), 22), "mark");
  EXPECT_EQ(row_text(plat.screen(), 23), "          ? ok");
  set_platform(nullptr);
}

// The town's line keeps the last cell of every row free.
TEST(TypedLine, TheTownLineKeepsTheLastCellFree) {
  for (int row : {10, 23}) {
    reset_game_state();
    HeadlessPlatform plat;
    set_platform(&plat);
    put(0, 0, "top");
    scr().locate(60, row);
    Question q;
    const auto line =
        keys_result(plat, std::string(20, 'x') + "{ENTER}", [&] { return town::read_line(q); });
    EXPECT_EQ(line, std::string(19, 'x')) << row;
    EXPECT_EQ(row_text(plat.screen(), row), std::string(60, ' ') + std::string(19, 'x')) << row;
    EXPECT_EQ(row_text(plat.screen(), 0), "top") << row;
    set_platform(nullptr);
  }
}

// Backspace takes back the last character, one or two cells wide, in the
// middle of the row and at its last cell; the prompt is never taken.
TEST(TypedLine, BackspaceTakesBackTheLastCharacter) {
  const std::string xs(66, 'x');
  struct Case {
    std::string keys, value;
    int col;  // the cursor after the line
  } cases[] = {
      {"abc{BS}", "ab", 14},
      {"a能力{BS}", "a能", 15},
      {"a{BS}{BS}b", "b", 13},
      // the answer reaches column 79: the cursor had gone on to the next row
      {xs + "xy{BS}", xs + "x", 79},
      {xs + "能{BS}", xs, 78},
      {xs + "能{BS}yz", xs + "yz", 0},
  };
  for (const Case& c : cases) {
    reset_game_state();
    HeadlessPlatform plat;
    set_platform(&plat);
    scr().locate(10, 5);
    const auto value = keys_result(plat, c.keys + "{ENTER}",
                                   [] { return Question().typed("? ", LineRule::ONE_VALUE); });
    EXPECT_EQ(value, to_cp932(c.value)) << c.keys;
    EXPECT_EQ(row_text(plat.screen(), 5), "          ? " + c.value) << c.keys;
    EXPECT_EQ(row_text(plat.screen(), 6), "") << c.keys;
    EXPECT_EQ(scr().col(), c.col) << c.keys;
    EXPECT_EQ(scr().row(), c.col == 0 ? 6 : 5) << c.keys;
    set_platform(nullptr);
  }
}

}  // namespace
}  // namespace tv
