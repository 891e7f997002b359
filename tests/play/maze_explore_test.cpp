// Expeditions through the maze, played by torvenia-script on a game folder:
// the entry from the town, walking, doors, stairs, pits, teleporters and
// spinners, and the way back to the town.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/blockfile.h"
#include "floors/floors.h"
#include "floors/generator.h"
#include "items/items.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "startup/startup.h"
#include "support/state.h"
#include "support/host_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tv;

// Where the saved party stands.
struct Square {
  int floor = 0, pos = 0, deepest = 0;
};

class MazePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv-maze-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::copy_file(fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT", dir_ / "TORVEN-S.DAT");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A user-data file written by the game's own save: fighters HERO0.. of
  // `level` and `hp`, each carrying `item` when it is not 0, in the party,
  // standing on `at` when its floor is above 0 (a suspended expedition).
  void save_party(int members, Square at = {}, double adventures = 0, float msgtime = 0,
                  double level = 1, double hp = 20, float item = 0) {
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    HeadlessPlatform p;
    set_platform(&p);
    reset_game_state();
    for (int r = 0; r < members; ++r) {
      ASSERT_EQ(new_character(), r);
      CXs(r) = "HERO" + std::to_string(r);
      C(r, C_CLASSCODE) = 100 + CLASS_FIGHTER;
      for (int k = 0; k < 8; ++k) C(r, C_ATTR + k) = 10;
      ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP) = hp;
      ZCd(r, ZC_LEVEL) = level;
      C(r, C_ITEM) = item;
      ASSERT_TRUE(add_member(r));
      C(r, C_FLOOR) = static_cast<float>(at.floor);
      C(r, C_POS) = static_cast<float>(at.pos);
    }
    P(P_FLOOR) = static_cast<float>(at.floor);
    P(P_POSITION) = static_cast<float>(at.pos);
    P(P_PREVFLOOR) = static_cast<float>(at.floor);
    P(P_PREVPOS) = static_cast<float>(at.pos);
    P(P_DEEPEST) = static_cast<float>(std::max(at.deepest, at.floor));
    ZTd(ZT_ADVENTURES) = adventures;
    TT(TT_MSGTIME) = msgtime;
    SAVEUSERDATA();
    vf_close();
    set_platform(nullptr);
    fs::current_path(here);
  }

  // Plays the keys, the clock starting at `seconds` (the draws' seed); the
  // screens at every key wait are in screens_, the last one in final_.
  void play(const std::string& keys, const std::string& png = "", int seconds = 0) {
    const fs::path trace = dir_ / "trace";
    fs::remove_all(trace);
    const fs::path keyfile = dir_ / "keys";
    std::ofstream(keyfile) << keys;
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' --dir '" +
                      dir_.string() + "' --keys-file '" + keyfile.string() + "' --trace '" +
                      trace.string() + "' --text '" + (dir_ / "final").string() +
                      "' --seconds " + std::to_string(seconds);
    if (!png.empty()) cmd += " --png '" + png + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(trace))
      if (e.path().filename().string().find("-key") != std::string::npos) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    screens_.clear();
    for (const fs::path& f : files) screens_.push_back(tv::read_host_file(f));
    final_ = tv::read_host_file(dir_ / "final");
  }
  // The squares of `floor` that the block file in the folder marks visited, [y][x].
  std::vector<std::vector<bool>> visited_squares(int floor) {
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    HeadlessPlatform p;
    set_platform(&p);
    reset_game_state();
    fill_floor_table();
    P(P_FLOOR) = static_cast<float>(floor);
    P(P_DEEPEST) = static_cast<float>(floor);
    FLREAD();
    std::vector<std::vector<bool>> seen(20, std::vector<bool>(20));
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) seen[y][x] = digit(D((floor + 9) % 10, y, x / 5), x % 5) == 1;
    set_platform(nullptr);
    fs::current_path(here);
    return seen;
  }
  bool visited(int floor, int x, int y) { return visited_squares(floor)[y][x]; }
  int visited_count(int floor) {
    int n = 0;
    for (const auto& row : visited_squares(floor))
      for (bool b : row) n += b;
    return n;
  }
  // Index of the first screen from `from` on that shows the text; -1 when none.
  int find(const std::string& text, int from = 0) const {
    for (int i = from; i < static_cast<int>(screens_.size()); ++i)
      if (screens_[i].find(text) != std::string::npos) return i;
    return -1;
  }
  static std::string line(const std::string& screen, int row) {
    std::istringstream in(screen);
    std::string l;
    for (int r = 0; r <= row && std::getline(in, l); ++r) {
    }
    return l;
  }

  fs::path dir_;
  std::vector<std::string> screens_;
  std::string final_;
};

}  // namespace

namespace {

TEST_F(MazePlay, NewExpeditionWalksAndClimbsBackToTown) {
  save_party(2, {}, 0, 777);
  // the message time asked under the entry screen; 10000: every message
  // waits for a key ("x")
  const std::string keys =
      "7" "10000{ENTER}" "0" "n"          // the camp, then the up stairs of (0, 0) declined
      "8" "8x"             // north to (0, 1), then a wall
      "6" "f{UP}8"         // east to (3, 1)
      "l" "8x" "k"         // a door: refused forward, opened with the door key
      "x2x"                // (3, 2) is a fixed-encounter zone: a parley that succeeds
      "2" "p" "g"          // back through it, and a walk south over the edge
      "xFFYxxxxFFYxxxFFYxxx0"  // (3, 19): three kobolds in three rounds; the chest left
      "a" "88" "4" "888" "4" "8" "y";  // back to (0, 0) and up to the town
  play(keys, "");
  ASSERT_FALSE(screens_.empty());
  const int entry = find("回目の冒険です");
  ASSERT_GE(entry, 0);
  EXPECT_EQ(line(screens_[entry], 9), std::string(28, ' ') + " 1 回目の冒険です");
  const int camp = find("パーティーは休息しています");
  EXPECT_GE(camp, 0);
  const int ask = find("登りますか ?  Hit Y - N Key");
  EXPECT_GT(ask, camp);
  const int blocked = find("通れません ！");
  ASSERT_GT(blocked, ask);
  EXPECT_EQ(line(screens_[blocked], 12), std::string(34, ' ') + "通れません ！");
  EXPECT_GE(find("通れません ！", blocked + 2), 0);  // the door refuses forward
  EXPECT_NE(final_.find("どこへ行きますか ?"), std::string::npos) << final_;
  // the squares walked over are in the block file, the edge crossed by the walk
  for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {3, 1}, {3, 2}, {3, 0}, {3, 19}})
    EXPECT_TRUE(visited(1, x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{4, 1}, {3, 18}}) EXPECT_FALSE(visited(1, x, y)) << x << "," << y;
}

TEST_F(MazePlay, StairsDownAndUpAgain) {
  save_party(2, {1, 30204});  // floor 1, (2, 4), facing west of the down stairs
  play("8" "0"           // resume: the square is in a fixed-encounter zone
       "2"               // the monsters ask for a parley, which succeeds
       "8" "y"           // onto the down stairs, down to floor 2
       "z0" "y"          // the camp on its up stairs, and up again
       "z6y",            // save and suspend: the block goes to its file
       "", 2);
  const int down = find("下りますか ?  Hit Y - N Key");
  ASSERT_GE(down, 0);
  EXPECT_EQ(line(screens_[down], 9), std::string(32, ' ') + "下り階段があります");
  EXPECT_GT(find("登りますか ?  Hit Y - N Key", down), down);
  EXPECT_TRUE(visited(2, 9, 14));  // arrived on floor 2's up stairs
  EXPECT_TRUE(visited(1, 1, 4));
}

TEST_F(MazePlay, PitHurtsAndRedrawsTheHitPoints) {
  save_party(2, {1, 800});  // floor 1, (8, 0) facing north, the pit ahead
  play("8" "0" "8" "x");
  const int pit = find("落とし穴だ !");
  ASSERT_GE(pit, 0);
  EXPECT_EQ(line(screens_[pit], 12), std::string(34, ' ') + "Hit Any Key");
  // 20 hit points lose 3, or 1 when the member is nimble and lucky
  for (int r : {18, 19}) {
    const std::string l = line(final_, r);
    EXPECT_TRUE(l.find("17 / 20") != std::string::npos || l.find("19 / 20") != std::string::npos) << l;
  }
  EXPECT_EQ(final_.find("落とし穴"), std::string::npos);
}

TEST_F(MazePlay, ANamedPipeInPlaceOfTheBlockFileCountsAsMissing) {
  save_party(2, {1, 800});
  const fs::path block = dir_ / block_file_name(block_of_floor(1));
  ASSERT_EQ(mkfifo(block.c_str(), 0644), 0);
  play("8" "0" "8" "x");  // the resumed walk into the pit, as without a map
  EXPECT_GE(find("落とし穴だ !"), 0);
}

TEST_F(MazePlay, TeleporterCarriesAndSpinnerTurns) {
  // floor 105: a teleporter at (12, 14) to (13, 4), entered from the west
  save_party(1, {105, 11114});
  play("8" "0" "8" "z6y");
  EXPECT_TRUE(visited(105, 12, 14));
  EXPECT_TRUE(visited(105, 13, 4));
  EXPECT_FALSE(visited(105, 13, 14));
  // a spinner at (10, 15), entered from the west: same square, any facing
  // (9, 15) lies in a fixed-encounter zone: a battle on leaving the camp, fled
  // at once ("RY"); the escape returns to the square the party stands on.
  save_party(1, {105, 10915});
  play("8" "0" "RY" "8" "z6y");
  EXPECT_TRUE(visited(105, 10, 15));
  EXPECT_FALSE(visited(105, 11, 15));
}

TEST_F(MazePlay, FountainOffersItsDrinkAndActs) {
  // floor 21: a fountain of kind 1 at (13, 0), entered from (13, 1) facing
  // south; every message waits for a key
  save_party(2, {21, 21301}, 0, 10000);
  play("8" "0" "8" "9" "1" "x");
  const int ask = find("泉があります");
  ASSERT_GE(ask, 0);
  const std::string q = screens_[ask];
  EXPECT_EQ(line(q, 8), std::string(34, ' ') + "泉があります");
  EXPECT_EQ(line(q, 10), std::string(31, ' ') + "だれが入りますか ?");
  EXPECT_EQ(line(q, 12), std::string(28, ' ') + "Hit 0 - 2 Key   0 で戻る");
  // the member numbers stand a row above their members
  EXPECT_EQ(line(q, 17), std::string(10, ' ') + "1");
  EXPECT_EQ(line(q, 18).substr(0, 11), "   HERO0  2");
  EXPECT_EQ(screens_.at(ask + 1), q);  // 9 is beyond the party: ignored
  const std::string hit = screens_.at(ask + 2);
  EXPECT_EQ(line(hit, 10), std::string(28, ' ') + "HERO0 に何かが起こった");
  EXPECT_EQ(line(hit, 8), "");
  EXPECT_EQ(line(hit, 17), "");
  EXPECT_EQ(line(hit, 18).substr(0, 11), "   HERO0   ");
  // the draw at 0 seconds makes HERO0 evil, still a fighter; HERO1 untouched
  EXPECT_NE(line(final_, 18).find("Ｅ  戦士"), std::string::npos) << final_;
  EXPECT_NE(line(final_, 19).find("Ｇ  戦士"), std::string::npos) << final_;
  EXPECT_EQ(final_.find("泉"), std::string::npos);

  // floor 74: kind 4 at (0, 10), entered from (1, 10) facing west. Left with
  // 0, it asks again only when the party walks off and back on.
  save_party(2, {74, 30110}, 0, 10000);
  play("8" "0" "8" "0" "2" "8" "2" "8" "2" "x", "", 4);
  const int first = find("泉があります");
  ASSERT_GE(first, 0);
  EXPECT_EQ(find("泉があります", first + 1), first + 5);
  EXPECT_EQ(line(screens_[first + 1], 18), line(screens_[first - 1], 18));
  // the draw at 4 seconds kills HERO1, whose hit points stay
  EXPECT_NE(line(final_, 19).find("20 / 20           死亡"), std::string::npos) << final_;
  EXPECT_NE(line(final_, 18).find("正常"), std::string::npos) << final_;
}

TEST_F(MazePlay, SuspendedExpeditionResumesWhereItStopped) {
  save_party(2, {}, 0, 777);
  play("7" "777{ENTER}" "0" "n" "8" "z6y");  // to (0, 1), then save and suspend
  play("8" "777{ENTER}" "0" "2" "8");      // resume, turn about, step south
  const int entry = find("回目の冒険です");
  ASSERT_GE(entry, 0);
  EXPECT_EQ(line(screens_[entry], 9), std::string(28, ' ') + " 1 回目の冒険です");
  EXPECT_GE(find("登りますか ?  Hit Y - N Key", entry), 0);  // back on (0, 0)
}

TEST_F(MazePlay, LongWalkOfTwoThousandKeys) {
  // Strong fighters win or flee their battles and walk on. Each step is a
  // move from a fixed sequence (forward, a turn, the door key), then keys
  // that carry a battle on and that the maze ignores: 1 fights at a parley
  // and at the command, ENTER confirms, N declines the stairs, 0 leaves a chest.
  // Each carries an item that keeps the poison of a hit away.
  float amulet = 0;
  for (int code = 1; code <= 10000 && amulet == 0; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    ICAL();
    if (digit(I(I_RESIST), 2) == 1 && I(I_TYPE) < 10000) amulet = static_cast<float>(code);
  }
  ASSERT_GT(amulet, 0);
  save_party(2, {1, 1}, 0, 0, 100, 5000, amulet);  // (0, 1) facing north
  std::string keys = "8" "0";
  const char* moves[] = {"F", "F", "F", "F", "6", "K", "4", "K"};
  std::uint32_t x = 3;
  for (int step = 0; step < 666; ++step) {  // three keys a step
    x = x * 1103515245u + 12345u;
    keys += std::string(moves[(x >> 16) % 8]) + (step % 2 ? "1{ENTER}" : "N0");
  }
  keys += "{ENTER}N0{ENTER}N0" "Z6Y";  // save and suspend: the map goes to its file
  play(keys);
  ASSERT_GE(screens_.size(), 1500u);
  int maze = 0;  // screens without a question: the maze view
  for (const std::string& s : screens_) maze += s.find("Hit ") == std::string::npos;
  EXPECT_GT(maze, static_cast<int>(screens_.size()) * 3 / 4);
  EXPECT_EQ(find("全員倒れてしまった"), -1);
  EXPECT_GE(visited_count(1), 15);  // the walk from (0, 1), saved at its end
}

}  // namespace
