// A party of casters let loose in the maze with random keys: battles,
// spells and items in and out of battle. The game never crashes or hangs and
// leaves a user-data file that loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/error.h"
#include "common/roster.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "startup/startup.h"
#include "support/state.h"

namespace {

namespace fs = std::filesystem;
using namespace tv;

class CasterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv-casters-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::copy_file(fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT", dir_ / "TORVEN-S.DAT");
  }
  void TearDown() override {
    if (std::getenv("TV_KEEP")) return;
    fs::remove_all(dir_);
  }

  template <class F>
  void in_folder(F&& f) {
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    HeadlessPlatform p;
    set_platform(&p);
    f();
    vf_close();
    set_platform(nullptr);
    fs::current_path(here);
  }

  // Six casters of both schools who know every spell, with points, scrolls
  // and the typed spell choice off, suspended on floor `floor`.
  void save_casters(int floor) {
    in_folder([&] {
      reset_game_state();
      BUILDCLASSTABLES();
      BUILDSPELLTABLES();
      const int classes[] = {CLASS_PRIEST, CLASS_MAGE, CLASS_PRIESTMAGE,
                             CLASS_FIGHTERPRIEST, CLASS_FIGHTERMAGE, CLASS_PRIESTMAGE};
      for (int r = 0; r < 6; ++r) {
        ASSERT_EQ(new_character(), r);
        CXs(r) = "MAGE" + std::to_string(r);
        C(r, C_CLASSCODE) = static_cast<float>(100 + classes[r]);
        for (int k = 0; k < 8; ++k) C(r, C_ATTR + k) = 15;
        ZCd(r, ZC_LEVEL) = 30;
        ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP) = 200;
        for (int s = 1; s <= 60; ++s) set_spell_known(r, s, true);
        for (int l = 0; l < 8; ++l)
          for (int b = 0; b < 2; ++b) {
            C(r, C_SP_PRIEST + 16 * b + l) = 20;
            C(r, C_SPMAX_PRIEST + 16 * b + l) = 20;
          }
        // A few scrolls, identified, to use in battle.
        for (int k = 0; k < 3; ++k) {
          // code - 1 = 17 (a scroll) + 20 x the scroll's index + 1000 x its plus
          C(r, C_ITEM + k) = static_cast<float>(1 + 17 + 20 * (8 * r + 3 * k + 1) + 1000 * (r + k));
          C(r, C_ATTR + k) += 100;
        }
        C(r, C_FLOOR) = static_cast<float>(floor);
        C(r, C_POS) = 101;
        ASSERT_TRUE(add_member(r));
      }
      P(P_FLOOR) = static_cast<float>(floor);
      P(P_POSITION) = 101;
      P(P_PREVFLOOR) = static_cast<float>(floor);
      P(P_PREVPOS) = 101;
      P(P_DEEPEST) = static_cast<float>(floor);
      TT(TT_MSGTIME) = 20;  // the shortest pause: every message is shown
      SAVEUSERDATA();
    });
  }

  // Random keys that mean something both in the maze (8 forward, 6, 4 and 2
  // turning) and in battle (1 fight, 2 spell, 3 dispel, 4 item, 5 guard, 6
  // escape; numbers for the lists, groups, members and multipliers). The key
  // 0, which ends the program in town, never comes alone: "70" goes back
  // into the maze from town and through the camp.
  static std::string random_keys(unsigned seed, int n) {
    static const char* const kKeys[] = {"8", "8", "8", "6", "4", "2", "1", "2", "2", "3", "4",
                                        "5", "5", "6", "Y", "Y", "N", "{ENTER}", "1{ENTER}",
                                        "7{ENTER}", "13{ENTER}", "21{ENTER}", "3{ENTER}", "70"};
    std::mt19937 gen(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
    std::string keys = "80";  // resume the suspended expedition, leave the camp
    for (int i = 0; i < n; ++i) keys += kKeys[pick(gen)];
    return keys;
  }

  // 0 when the run ended as it should (keys used up, or the program ended).
  int run(const std::string& keys, int seconds) {
    const fs::path keyfile = dir_ / "keys";
    std::ofstream(keyfile) << keys;
    // TV_KEEP keeps the folder with the screens of every wait, for a look.
    const std::string trace =
        std::getenv("TV_KEEP") ? " --trace '" + (dir_ / "trace").string() + "'" : "";
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' --dir '" +
                            dir_.string() + "' --keys-file '" + keyfile.string() +
                            "' --text '" + (dir_ / "final").string() + "'" + trace +
                            " --seconds " + std::to_string(seconds) + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
  }

  // The user-data file as the start-up reads and tests it.
  bool loads() {
    bool ok = false;
    in_folder([&] {
      reset_game_state();
      try {
        READUSERDATA();
        TESTUSERDATA();
        CHECKUSERRANGES();
        ok = true;
      } catch (...) {
        ok = false;
      }
    });
    return ok;
  }

  fs::path dir_;
};

TEST_F(CasterRun, RandomKeysWithCastersNeverCrashOrHang) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    save_casters(static_cast<int>(2 + 3 * seed));
    EXPECT_EQ(run(random_keys(seed, 2500), static_cast<int>(seed * 13 % 60)), 0) << "seed " << seed;
    EXPECT_TRUE(loads()) << "seed " << seed;
  }
}

}  // namespace
