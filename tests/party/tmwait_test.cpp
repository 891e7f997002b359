/*
 * Checks both ways TMWAIT can wait, as chosen by TT_MSGTIME: the values up to 9999 pause for a
 * fixed time, while 10000 waits for a key and blinks a prompt. The headless platform supplies the
 * keys, counts the key queries and keeps a virtual clock, so the tests can compare exact figures.
 * Each test sets TT_MSGTIME, calls TMWAIT and then reads the clock, the key queue or the screen.
 */
#include <map>

#include "fixture.h"

namespace tv::test {
namespace {

using TmwaitTest = PartyTest;

TEST_F(TmwaitTest, TimedPauseSleepsAFloorOfTwentiethsWithoutReadingKeys) {
  // The division drops its fraction: 777 / 20 = 38.85 gives 38 hundredths of a second.
  const std::map<int, int> sleeps = {{0, 0},    {1, 0},     {19, 0},   {20, 1},
                                     {777, 38}, {2000, 100}, {9999, 499}};
  for (auto [msgtime, cs] : sleeps) {
    SCOPED_TRACE(msgtime);
    scr().colour(3);
    scr().locate(5, 5);
    const std::string before = dump_screen(scr());
    const auto t0 = plat_.virtual_cs();
    TT(TT_MSGTIME) = static_cast<float>(msgtime);
    TMWAIT();
    EXPECT_EQ(plat_.virtual_cs() - t0, cs);
    EXPECT_EQ(plat_.key_queries(), 0u);
    EXPECT_EQ(dump_screen(scr()), before);
    EXPECT_EQ(scr().colour(), 3);
    EXPECT_EQ(scr().col(), 5);
  }
}

TEST_F(TmwaitTest, KeyTypedDuringTimedPauseStaysForTheCaller) {
  plat_.add_key('Q');
  TT(TT_MSGTIME) = 777;
  TMWAIT();
  EXPECT_EQ(plat_.key_queries(), 0u);
  EXPECT_EQ(plat_.poll_key(), 'Q');
}

TEST_F(TmwaitTest, QueuedKeyEndsKeyWaitAtFirstPollAndBlanksTwelveCells) {
  scr().locate(34, 15);
  scr().print("ABCDEFGHIJKLMNOP");  // columns 34 to 49
  scr().colour(2);
  plat_.add_key('x');
  TT(TT_MSGTIME) = 10000;
  TMWAIT();
  EXPECT_EQ(plat_.key_queries(), 1u);
  EXPECT_TRUE(plat_.script_done());  // the key was taken
  // The prompt's cells are columns 36 to 47, so A, B, O and P survive and the cursor ends just
  // after them, at 48.
  EXPECT_EQ(cells(15, 34, 16), "AB            OP");
  EXPECT_EQ(scr().colour(), 6);
  EXPECT_EQ(scr().col(), 48);
  EXPECT_EQ(scr().row(), 15);
}

TEST_F(TmwaitTest, KeyWaitBlinksByCountedPolls) {
  // At each key query the screen shows what the previous poll drew.
  std::map<std::uint64_t, std::string> seen;
  // The samples sit on both sides of each change: the text goes between queries 1000 and 1001,
  // returns between 10000 and 10001, and goes again between 11001 and 11002.
  const std::map<std::uint64_t, std::string> want = {
      {2, "Hit Any Key "},     {1000, "Hit Any Key "},  {1001, "            "},
      {10000, "            "}, {10001, "Hit Any Key "}, {11001, "Hit Any Key "},
      {11002, "            "}};
  plat_.on_key_wait = [&] {
    auto q = plat_.key_queries();
    if (want.count(q)) seen[q] = cells(15, 36, 12);
    if (q == 2) {
      EXPECT_EQ(scr().cell(36, 15).colour, 4);
    }
  };
  // The first 11001 queries find nothing, and query 11002 takes the key.
  plat_.add_keys("{IDLE:11001}x");
  TT(TT_MSGTIME) = 10000;
  TMWAIT();
  EXPECT_EQ(seen, want);
  EXPECT_EQ(plat_.key_queries(), 11002u);
  EXPECT_EQ(cells(15, 36, 12), "            ");
  EXPECT_EQ(scr().colour(), 6);
  // The wait sleeps in the platform: about a second per thousand polls.
  EXPECT_EQ(plat_.virtual_cs(), 1100);
}

}  // namespace
}  // namespace tv::test
