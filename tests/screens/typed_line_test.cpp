// The typed line at a prompt, by the rule of the prompt.
#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/state.h"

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

// The line's own redo keeps the refused line and its message; a question
// that refuses the answer then blanks that answer alone, wherever it stood.
TEST(TypedLine, TheRedoKeepsItsRowAndARefusalBlanksTheLastAnswer) {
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
  EXPECT_EQ(row_text(plat.screen(), 5), "          ? 1,2もう一度入力してください");
  EXPECT_EQ(row_text(plat.screen(), 6), "?");
  EXPECT_EQ(plat.screen().cell(2, 6).colour, 3) << "blanked in the answer's colour";
  EXPECT_EQ(scr().colour(), 6);
  EXPECT_EQ(scr().col(), 40);
  EXPECT_EQ(scr().row(), 10);
  set_platform(nullptr);
}

}  // namespace
}  // namespace tv
