// The battles of the maze: the encounter type, the fight and what follows it.
#include <string>

#include "battle/battle.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "maze/explore.h"
#include "maze/maze.h"

namespace tv {
namespace maze {
namespace {

constexpr int BATTLE_RANDOM = 1, BATTLE_RANDOM_CLEARED = 2, BATTLE_FIXED = 3, BATTLE_GUARDED = 4;

Go battle(int type) {
  MZ.ENCOUNTERTYPE = type;
  put(34, 12, std::string(12, ' '));
  TT(TT_BATTLETYPE) = static_cast<float>(MZ.ENCOUNTERTYPE);
  battle::FIGHT();
  MV.FLOOR = cint(P(P_FLOOR));  // a teleport in the battle may have moved the party
  if (TT(TT_SPELL) == OUTCOME_TOWN) return leave(Next::TOWNMENU);
  return wake_after_battle() ? new_pass() : leave(Next::WIPEOUT);
}

}  // namespace

bool wake_after_battle() {
  const int size = cint(P(P_PARTYSIZE));
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    if (digit(C(r, C_STATUS), STATUS_DIGIT_SLEEP) == 1) C(r, C_STATUS) -= C_STATUS_SLEEP;
    if (can_act(r)) return true;
  }
  return false;
}

Go GUARDEDBATTLE() { return battle(BATTLE_GUARDED); }
Go FIXEDBATTLE() { return battle(BATTLE_FIXED); }
Go RANDOMBATTLE() {
  const bool cleared = imod(F(MZ.CELLX, MZ.CELLY, F_ZONE), 100) > 0;
  return battle(cleared ? BATTLE_RANDOM_CLEARED : BATTLE_RANDOM);
}

}  // namespace maze
}  // namespace tv
