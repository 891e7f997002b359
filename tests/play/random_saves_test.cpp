// Random keys in town, the guild and the maze, over many runs of the game:
// every file the saves write on the way starts the game again, and no save
// is refused by its read-back.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "../startup/fixture.h"
#include "common/roster.h"
#include "support/fixtures.h"

namespace tv {
namespace {

class RandomSaves : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
    // four fighters in town, room for new characters, no message pauses
    ASSERT_TRUE(new_user_data_file());
    for (int r = 0; r < 4; ++r) {
      make_plain(r, {.align = ALIGN_NEUTRAL, .level = 5, .hp = 60, .attrs = 14});
      ZCd(r, ZC_GOLD) = 5000;
    }
    TT(TT_MSGTIME) = 0;
    SAVEUSERDATA();
    plat_.on_key_wait = [this] {
      // the endless display of an error: at column 60 of row 15, its number
      // and the place it stands for
      static const std::regex display(R"( \d+  \d+)");
      const std::string r = row(15);
      if (r.size() > 60 && std::regex_match(r.substr(60), display)) shown = r.substr(60);
    };
  }

  // Random play that keeps to what a player does: phrases into the guild's
  // creation, renaming and deletion, the tavern, the other places and the
  // maze, filled with random choices; typed names get blanks, commas,
  // colons, quotes, half-width katakana, full-width characters and more than
  // twelve bytes. A phrase that goes astray leaves its keys to whatever
  // screen it led to.
  static std::string random_keys(std::mt19937& gen, int phrases) {
    auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    auto some = [&](int n, std::string_view set) {
      std::string k;
      for (int i = 0; i < n; ++i) k += set[pick(static_cast<int>(set.size()))];
      return k;
    };
    auto digit = [&] { return std::to_string(1 + pick(9)); };
    auto name = [&] {
      static const char* const kPieces[] = {"A", "z", "7", " ",  ",",  ":",  "\"", "ｱ",
                                            "ﾞ", "勇", "　", "①", "髙", "ABCDEFGHIJKLMN"};
      std::string n;
      for (int i = 1 + pick(6); i > 0; --i) n += kPieces[pick(std::size(kPieces))];
      return n;
    };
    std::string keys;
    for (int i = 0; i < phrases; ++i) {
      switch (pick(12)) {
        case 0: case 1: case 2: case 3: {
          // a new character: name, alignment, race, every bonus point, a class
          keys += "61" + name() + "Q{ENTER}" + std::to_string(1 + pick(3)) +
                  std::to_string(1 + pick(5));
          for (int k = 1; k <= 8; ++k)
            keys += std::to_string(k) + std::string(1 + pick(12), '1') + "0";
          static const char* const kEnd[] = {"Y1", "Y2", "Y3", "Y4", "Y5", "N"};
          keys += std::string("0") + kEnd[pick(std::size(kEnd))] + "0{ENTER}";
          break;
        }
        case 4:
          keys += "62" + digit() + "{ENTER}2" + name() + "{ENTER}00{ENTER}0";
          break;
        case 5:
          keys += "62" + digit() + "{ENTER}3" + some(1, "YN") + "{ENTER}0{ENTER}0";
          break;
        case 6: case 7:  // the tavern: a member in or out
          keys += "1" + some(1, "23") + digit() + "{ENTER}0{ENTER}";
          break;
        case 8: case 9:  // an expedition and the camp
          keys += "7" + some(40, "0123456788889YN") + "{ENTER}";
          break;
        case 10:  // the shop, the inn, the temple, the training hall
          keys += some(1, "2345") + some(15, "0123456789YN") + "{ENTER}0";
          break;
        default:  // save and end
          keys += "0";
      }
    }
    return keys;
  }

  std::string shown;  // the error display, when one came up
};

TEST_F(RandomSaves, EveryFileTheSavesWriteStartsTheGameAgain) {
  std::mt19937 gen(27);
  int saves = 0;
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const int renames = mem_->calls(FileOp::rename);
    new_run();
    // a run starts on the file the last one saved
    run(random_keys(gen, 40));
    ASSERT_EQ(shown, "") << screen();
    saves += mem_->calls(FileOp::rename) - renames;
  }
  EXPECT_GE(saves, 60);
  new_run();
  load();
}

}  // namespace
}  // namespace tv
