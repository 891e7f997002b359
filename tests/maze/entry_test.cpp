// Into the maze: the entry screen, the new and the resumed expedition.
#include "fixture.h"

namespace tv::test {
namespace {

// Runs the maze entry with scripted keys, once as a new expedition and once as a resumed one, and
// checks the screen, the counter and the party's place. The enter helper answers the message-time
// question itself, keeps a copy of the screen from the first key wait and then feeds the test's
// own keys to the camp. New expeditions reset the place and count up; resumed ones keep both.
class MazeEntry : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    member(0);
    member(1);
    // as the town's key 7 leaves them
    P(P_FLOOR) = 1;
    P(P_POSITION) = 0;
    P(P_DEEPEST) = 0;
    // The base fixture left floor 3 here; it has to agree with P_FLOOR.
    MV.FLOOR = 1;
  }
  // The entry screen under the message-time question.
  std::vector<std::string> entry_rows;
  std::optional<Screen> entry;
  std::optional<Next> enter(bool resume, const std::string& keys) {
    plat_.on_key_wait = [&] {
      // Only the first wait is kept, since later ones show other screens; this also holds
      // entry_rows to 24 rows.
      if (entry) return;
      entry = scr();
      for (int r = 0; r < 24; ++r) entry_rows.push_back(row(r));
    };
    TT(TT_MSGTIME) = 777;
    plat_.add_keys("0{ENTER}" + keys);
    try {
      return resume ? MAZEENTRY_RESUME() : MAZEENTRY_NEW();
    } catch (const ProgramExit&) {
      // Only ProgramExit becomes nullopt. A GameError passes through to the caller, which the test
      // of bad positions relies on.
      return std::nullopt;
    }
  }
};

TEST_F(MazeEntry, EntryScreenShowsTheExpeditionNumberAndTheKeys) {
  enter(false, "");
  ASSERT_EQ(entry_rows.size(), 24u);
  struct Piece {
    int row, col;
    const char* text;
    int colour;
  };
  const Piece pieces[] = {
      {3, 31, "パーティーは", 7},
      {6, 25, "｢蒼環の回廊｣ に入っていきます", 7},
      {9, 28, " 1 回目の冒険です", 7},
      {13, 29, "移動中に使用する Ｋｅｙ", 6},
      {15, 15, "８･Ｆ  前進する　  ６･Ｒ　右を向く　  ４･Ｌ　左を向く", 6},
      {17, 15, "２･Ｂ　後を向く    Ｐ･Ｋ  扉を開く　  Ｚ･Ｃ　休息する", 6},
      {19, 15, "Ｇ･／　直進する", 6},
  };
  for (const Piece& p : pieces) {
    const std::string cp = to_cp932(p.text);
    EXPECT_EQ(entry_rows[p.row], std::string(p.col, ' ') + p.text);
    EXPECT_EQ(entry->cell(p.col, p.row).colour, p.colour) << p.text;
    // A cell holds one CP932 byte, so the byte count gives the last column: 29 bytes from column
    // 25 end at 53.
    EXPECT_EQ(entry->cell(p.col + static_cast<int>(cp.size()) - 1, p.row).colour, p.colour);
  }
  EXPECT_EQ(to_cp932(pieces[1].text).size(), 29u);
  EXPECT_EQ(to_cp932(pieces[4].text).size(), 53u);
  EXPECT_EQ(to_cp932(pieces[5].text).size(), 53u);
  EXPECT_NE(entry_rows[21].find("メッセージ表示時間"), std::string::npos);
}

TEST_F(MazeEntry, NewExpeditionStartsOnFloorOneInTheCamp) {
  ZTd(ZT_ADVENTURES) = 4;
  // Stale member values, which the new expedition must overwrite with floor 1 and position 0.
  C(0, C_FLOOR) = 7;
  C(1, C_POS) = 1234;
  const auto out = enter(false, "0");
  ASSERT_EQ(out, Next::MAZE);  // the camp's 0 sets out
  EXPECT_EQ(entry_rows[9], std::string(28, ' ') + " 5 回目の冒険です");
  EXPECT_EQ(ZTd(ZT_ADVENTURES), 5);
  EXPECT_EQ(P(P_FLOOR), 1);
  EXPECT_EQ(P(P_POSITION), 0);
  EXPECT_EQ(P(P_PREVFLOOR), 1);
  EXPECT_EQ(P(P_DEEPEST), 1);
  for (int r : {0, 1}) {
    EXPECT_EQ(C(r, C_FLOOR), 1);
    EXPECT_EQ(C(r, C_POS), 0);
  }
  EXPECT_EQ(MZ.MOVED, 1);
  // the first pass asks about the up stairs of (0, 0)
  watch(11);
  // The set move flag makes the first pass treat the start square as just entered. The "n"
  // declines the stairs, and nullopt means the keys ran out in the maze.
  EXPECT_EQ(loop("n"), std::nullopt);
  EXPECT_TRUE(saw("登りますか ?  Hit Y - N Key"));
}

TEST_F(MazeEntry, ExpeditionCounterStopsAt99999999) {
  ZTd(ZT_ADVENTURES) = 99999999;
  enter(false, "");
  // The nearest float to 99999999 is 100000000, hence the 1E+08 on screen, while the stored
  // counter keeps its exact value.
  EXPECT_EQ(entry_rows[9], std::string(28, ' ') + " 1E+08 回目の冒険です");
  EXPECT_EQ(ZTd(ZT_ADVENTURES), 99999999);
}

TEST_F(MazeEntry, ResumeKeepsTheSavedSquare) {
  ZTd(ZT_ADVENTURES) = 1;
  P(P_FLOOR) = 2;
  P(P_DEEPEST) = 2;
  P(P_POSITION) = 30712;
  P(P_PREVPOS) = 30612;
  ASSERT_EQ(enter(true, "0"), Next::MAZE);
  EXPECT_EQ(entry_rows[9], std::string(28, ' ') + " 1 回目の冒険です");
  EXPECT_EQ(ZTd(ZT_ADVENTURES), 1);
  EXPECT_EQ(MV.FLOOR, 2);
  EXPECT_EQ(P(P_POSITION), 30712);
  EXPECT_EQ(P(P_PREVPOS), 30612);
  // Floors take the slots in turn, ten to a round, so floor 2 sits in slot 1.
  EXPECT_EQ(D(1, D_HEADER, D_FLOOR), 2);  // floor 2 was built
}

TEST_F(MazeEntry, ResumeOffTheFloorIsError9) {
  P(P_FLOOR) = 2;
  // Each value breaks one part of the packed position: 1920 has north 20, 2000 has east 20 and
  // 40505 has facing 4.
  for (float bad : {1920.0f, 2000.0f, 40505.0f}) {
    P(P_POSITION) = bad;
    D.clear();
    try {
      enter(true, "0");
      ADD_FAILURE() << bad;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_SUBSCRIPT);
    }
    // D was cleared before the call, so a nonzero value would mean something was written before
    // the error was raised.
    for (float v : D.raw()) ASSERT_EQ(v, 0);
  }
}

}  // namespace
}  // namespace tv::test
