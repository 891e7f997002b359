/*
 * Unpacks the monster group record into single values, by division, digit or flag, and tells which
 * groups and members still stand.
 */
#include "common/battle_shared.h"

#include "common/numeric.h"

namespace tv {

bool group_exists(int g) { return MS(g) >= 0; }

// The group test comes first, so an absent group's member cells are not read.
bool member_alive(int g, int i) {
  return group_exists(g) && i < MK(g) && H(g, i, H_HP) >= 1;
}

const Str& group_name(int g) { return MXs(g, cint(ML(g))); }

double kill_exp(int g) {
  // 250 low and 3 high make 3250.
  return static_cast<double>(M(g, M_EXPLOW)) + 1000.0 * static_cast<double>(M(g, M_EXPHIGH));
}

int family_id(int g) { return static_cast<int>(ffloor(M(g, M_FAMILY) / 1000.0)); }
int family_res(int g) { return imod(M(g, M_FAMILY), 1000); }
int ability_attacks(int g) { return digit(M(g, M_ABILITY), 0); }
int ability_breath(int g) { return digit(M(g, M_ABILITY), 1); }
int ability_mage(int g) { return digit(M(g, M_ABILITY), 2); }
int ability_priest(int g) { return digit(M(g, M_ABILITY), 3); }

bool has_flag(int g, int column) { return M(g, column) >= M_FLAG; }

float attack_value(int g, int column) {
  const float v = M(g, column);
  return v >= M_FLAG ? v - M_FLAG : v;
}

}  // namespace tv
