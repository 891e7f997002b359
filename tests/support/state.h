#pragma once
// One reset for tests: every table and every subsystem's own state as at
// program start, and the random generator at its initial state. Whoever adds
// a subsystem's state adds its reset here.
#include "battle/fight_state.h"
#include "charmenu/charmenu_internal.h"
#include "common/rng.h"
#include "common/tables.h"
#include "floors/generator.h"
#include "magic/spl.h"
#include "startup/startup.h"
#include "town/town.h"

namespace tv {

inline void reset_game_state() {
  reset_tables();
  UV = UserFileVars{};
  TW = TownVars{};
  chara::CV = chara::CharaVars{};
  GEN = GenState{};
  spl::SV = spl::SplVars{};
  battle::BT = battle::Locals{};
  rnd_set_state(RNG_INITIAL_STATE);
}

}  // namespace tv
