// The start-up order, its handler and its tail.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "fixture.h"

namespace tv {
namespace {

using StartTest = StartupTest;

// The bar in the middle is given by its code point, as it looks almost like the long vowel mark
// and the text is compared exactly.
const char* const kMissing = "シナリオデ\u2015タがありません";

TEST_F(StartTest, FirstStartReachesTheTownScreenAndKeyZeroSaves) {
  put_scenario();
  put_first_user_file();
  const std::string first = user_bytes();
  EXPECT_EQ(run("x0"), 0);
  EXPECT_TRUE(plat_.script_done());
  EXPECT_EQ(screen(), std::string(24, '\n')) << "the program end clears the screen";
  const std::string& b = user_bytes();
  EXPECT_NE(b, first) << "a fresh key";
  // 5741 lines of CR LF, then one byte 26
  ASSERT_EQ(b.back(), '\x1a');
  int lines = 0;
  std::size_t start = 0;
  // The bound leaves out the last byte, so b[i + 1] stays inside the file and the closing 26 does
  // not count as a line.
  for (std::size_t i = 0; i + 1 < b.size(); ++i) {
    if (b[i] != '\r') continue;
    ASSERT_EQ(b[i + 1], '\n');
    std::string line = b.substr(start, i - start);
    if (lines >= 20) {
      ASSERT_GE(line.size(), 3u) << lines;
      EXPECT_TRUE(line[0] == ' ' || line[0] == '-') << lines;
      EXPECT_EQ(line.back(), ' ') << lines;
      // The first non-digit after the sign must be the trailing blank, which rules out a decimal
      // point or an exponent.
      EXPECT_EQ(line.find_first_not_of("0123456789", 1), line.size() - 1) << lines;
    } else {
      EXPECT_EQ(line, "") << "empty names";
    }
    ++lines;
    start = i + 2;
  }
  EXPECT_EQ(lines, USER_FILE_VALUES);
  EXPECT_EQ(start, b.size() - 1);
  EXPECT_FALSE(mem_->has(USER_TMP_FILE));
}

TEST_F(StartTest, SecondStartPassesTheTestAndShowsTheTownScreen) {
  put_scenario();
  put_first_user_file();
  plat_.add_keys("");
  plat_.on_script_end = [this] {
    EXPECT_EQ(row(0).find("ＤＵＮＧＥＯＮ"), 17u);
    // the town menu's save entry, by screen cells (its row holds more entries)
    const std::string want = J("０　ＳＡＶＥしてプログラムを終了する");
    std::string got;
    for (std::size_t i = 0; i < want.size(); ++i)
      got += static_cast<char>(plat_.screen().cell(41 + static_cast<int>(i), 12).ch);
    EXPECT_EQ(got, want);
    // A result of 7 from run() shows that this callback, and so the checks above, really ran.
    throw ProgramExit{7};
  };
  EXPECT_EQ(run(), 7);
  EXPECT_EQ(TT(TT_MSGTIME), 777) << "message time not chosen yet";
  EXPECT_EQ(B(0), -30000);
  EXPECT_EQ(TT(TT_FILEOP), 0);
}

TEST_F(StartTest, FloorTableComesFromTheFixedStateAndTheClockSeedsAfterIt) {
  put_scenario();
  put_first_user_file();
  plat_.set_start_seconds(17);
  run();
  std::vector<float> n17(N.raw().begin(), N.raw().end());
  // This draw marks where the generator stood after the start; it has to be taken before
  // rnd_set_state below moves the generator.
  float next17 = rnd();
  for (float v : n17) {
    EXPECT_EQ(v, std::floor(v));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 9999);
  }
  rnd_set_state(RNG_INITIAL_STATE);
  // The draw is scaled to four digits, so 0.5 would give 5000, and the table's first value must be
  // the first draw from the initial state whatever the clock said.
  EXPECT_EQ(n17[0], std::floor(rnd() * 10000.0));
  for (int seconds : {17, 40}) {
    new_run();
    HeadlessPlatform p2;
    set_platform(&p2);
    MemoryFiles& m2 = install_memory_files(p2);
    m2.store() = mem_->store();
    p2.set_start_seconds(seconds);
    try {
      run_game();
    } catch (const ProgramExit&) {
    }
    EXPECT_TRUE(std::equal(n17.begin(), n17.end(), N.raw().begin()));
    EXPECT_EQ(rnd() == next17, seconds == 17) << seconds;
    // p2 ends with this pass of the loop, so the platform must point back to plat_ before that.
    set_platform(&plat_);
  }
}

TEST_F(StartTest, MissingScenarioFileIsWaitedFor) {
  put_first_user_file();
  mem_->appear_after(SCENARIO_FILE, 3, scenario_bytes());
  // what the handler leaves on the screen after each failed open
  TT(TT_FILEOP) = 0;
  MV.BANNERROW = 23;
  TITLEBANNER();
  for (int i = 0; i < 3; ++i) {
    try {
      LOADSCENARIO();
      FAIL() << "opened too early";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_NOT_FOUND);
      FILEERROR(e, LOC_SCENARIO);
    }
    // The message starts in column 57 and runs over into the next row, so the two parts are joined
    // before the comparison.
    std::string shown = row(20).substr(57) + row(21);
    EXPECT_EQ(shown, kMissing);
    EXPECT_EQ(plat_.screen().cell(57, 20).colour, 3);
    EXPECT_NE(row(22).find("Ver. 3.1D"), std::string::npos) << "the row-23 banner stays";
  }
  LOADSCENARIO();
  EXPECT_FALSE(SNs(1).empty());
  // and the whole start-up goes on by itself, no key needed
  new_run();
  mem_->store().erase(SCENARIO_FILE);
  mem_->appear_after(SCENARIO_FILE, 5, scenario_bytes());
  int waits = 0;
  plat_.on_key_wait = [&] { ++waits; };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(waits, 1) << "only the town screen's key wait";
  // the first file's save reads it back once
  EXPECT_EQ(mem_->calls(FileOp::open_read), 1 + 3 + 1 + 5 + 1 + 1);
}

TEST_F(StartTest, MissingUserFileShowsTheSameMessageAfterTheScenarioWasRead) {
  put_scenario();
  ASSERT_TRUE(new_user_data_file());
  std::string user = user_bytes();
  new_run();
  mem_->store().erase(USER_FILE);
  mem_->appear_after(USER_FILE, 2, user);
  int waits = 0;
  plat_.on_key_wait = [&] { ++waits; };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(waits, 1) << "no key was needed on the way";
  EXPECT_FALSE(GXs(4).empty());
  EXPECT_EQ(B(0), -30000);
}

TEST_F(StartTest, LoadTailClampsHitPointsAndTakesTheMessageTime) {
  struct Case { float saved; float msgtime; } cases[] = {
      {-1, 777}, {10001, 777}, {0, 0}, {10000, 10000}, {777, 777}, {1234, 1234}};
  // Both ends of 0 to 10000 are kept as saved, while -1 and 10001 fall back to 777.
  for (auto c : cases) {
    P(P_MSGTIME) = c.saved;
    LOADTAIL();
    EXPECT_EQ(TT(TT_MSGTIME), c.msgtime) << c.saved;
  }
  ZCd(0, ZC_HP) = 50;
  ZCd(0, ZC_MAXHP) = 40;
  ZCd(1, ZC_HP) = 30;
  ZCd(1, ZC_MAXHP) = 40;
  C(C_GLOBAL_ADV_HI, C_GLOBAL) = 1;
  C(C_GLOBAL_ADV_LO, C_GLOBAL) = 2345;
  LOADTAIL();
  EXPECT_EQ(ZCd(0, ZC_HP), 40);
  EXPECT_EQ(ZCd(1, ZC_HP), 30);
  // The count is kept in two cells of four digits each: 1 * 10000 + 2345.
  EXPECT_EQ(ZTd(ZT_ADVENTURES), 12345);
}

// Stock digit of item code n, as the shop reads it.
int stock(int n) { return digit(25555 - B((n - 1) / 5), (n - 1) % 5); }
void set_stock(int n, int d) {
  float& e = B((n - 1) / 5);
  double v = 25555 - e;
  e = static_cast<float>(25555 - set_digit(v, (n - 1) % 5, d));
}

TEST_F(StartTest, ShopStockResetKeepsWhatTheDepthAllows) {
  // Codes up to 14 or twice the depth plus 1, whichever is greater, keep their stock in these
  // cases: depth 10 keeps 21 and clears 22. Codes 6, 10, 18 and 618 go back to 5 from a stored 0
  // or 1.
  struct Case { float deepest; int code; int stored; int kept; } cases[] = {
      {0, 7, 3, 3},      {0, 14, 2, 2},   {0, 15, 2, 0},     {0, 18, 0, 5},   {0, 618, 0, 5},
      {0, 6, 0, 5},      {0, 10, 1, 5},   {10, 21, 4, 4},    {10, 22, 4, 0},  {4999, 9999, 1, 1},
      {4999, 10000, 1, 0}, {5001, 10000, 1, 1}, {5000, 10000, 5, 5}, {0, 12, 0, 0}};
  for (auto c : cases) {
    B.clear();
    for (int k = 0; k < 2000; ++k) B(k) = 25555;  // nothing on sale
    P(P_DEEPEST) = c.deepest;
    set_stock(c.code, c.stored);
    RESETSTOCK();
    EXPECT_EQ(stock(c.code), c.kept) << c.code << " at depth " << c.deepest;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(stock(n), 5);
  }
  // digits 6 to 9 and an element above 25555 are cleared
  B(2) = 25555 - 9876;
  B(3) = 26000;
  B(B_CHECKSUM) = 1234;
  // At this depth no code is too high, so what gets cleared is cleared for its digits alone.
  P(P_DEEPEST) = 9000;
  RESETSTOCK();
  EXPECT_EQ(B(2), 25555);
  EXPECT_EQ(B(3), 25555 - 500) << "only code 18 of element 3 stays";
  EXPECT_EQ(B(B_CHECKSUM), 1234);
  EXPECT_EQ(B(0), -30000);
}

}  // namespace
}  // namespace tv
