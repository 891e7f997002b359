#pragma once
// Whole games from the town menu on the headless platform, with the screen
// kept at every key wait.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "support/fixtures.h"
#include "../startup/fixture.h"

namespace tv {

class PlayTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
    put_first_user_file();
    plat_.on_key_wait = [this] { shots_.push_back(dump_text(plat_.screen())); };
  }
  // A new run of the program up to its town menu.
  void start() {
    new_run();
    for (int i = 0; i <= 4000; ++i) N(i) = static_cast<float>(rnd_int(rnd(), 10000));
    load();
    shots_.clear();
  }
  // Fighters with 12 hit points in roster rows `rows`, all in the party.
  void fighters_in_party(std::initializer_list<int> rows) {
    for (int r : rows) {
      ASSERT_EQ(new_character(), r);
      make_plain(r, {.hp = 12});
      ASSERT_TRUE(add_member(r));
    }
  }
  // The main program from `at` with the keys, until the program ends (true)
  // or the keys run out (false).
  bool play(Next at, const std::string& keys) {
    plat_.add_keys(keys);
    try {
      main_loop(at);
    } catch (const ProgramExit&) {
      return plat_.script_done() && ended_;
    }
    return false;
  }
  // The screen at the first key wait that showed `text`; "" when none did.
  std::string shot_with(const std::string& text) const {
    for (const std::string& shot : shots_)
      if (shot.find(text) != std::string::npos) return shot;
    return "";
  }
  // The keys that end a run: the town's 0, or the camp's save and quit.
  bool ended_ = true;
  std::vector<std::string> shots_;
};

}  // namespace tv
