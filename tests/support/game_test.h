#pragma once
// The base of the fixtures that play on a headless screen with the tables
// start-up builds.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support/state.h"

namespace tv::test {

// Every table and subsystem as at program start, `plat_` installed as the
// platform (a HeadlessPlatform, or one of its kind that records more) and the
// class and spell tables built as at start-up, on a blank screen.
template <class Platform = HeadlessPlatform>
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_start(); }
  void TearDown() override { set_platform(nullptr); }
  // What SetUp does, for a test that starts over part way through.
  void fresh_start() {
    reset_game_state();
    set_platform(&plat_);  // the class tables draw the title banner
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
    scr().colour(7);  // the banner the class tables drew is wiped
    scr().cls();
  }

  Platform plat_;
};

}  // namespace tv::test
