// The monsters' spell search.
#include "battle/monster_spell.h"

#include <cmath>

#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "magic/battle_terms.h"

namespace tv::battle {
namespace {

// Picks a monster's spell by estimated worth. The search walks spells 1 to 60, drops those that
// are flagged off, of a kind monsters do not cast, above the group's ability or out of casts, and
// keeps the highest value. Numbers up to 30 are priest spells and the rest mage spells, and the
// same kind number means different things in each school.
int scaled(double v, int g) { return static_cast<int>(v * level_scale(g)); }

// The kinds a monster casts: priest damage, paralysis, death and silence;
// mage fire, cold, blast, sleep and the raise of the party's armour class.
bool castable_kind(int s) {
  const int kind = cint(W(s, W_KIND));
  if (s <= 30) return kind >= 5 && kind <= 10;
  return kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 9;
}

}  // namespace

int monster_spell_value(int s, int g) {
  const int kind = cint(W(s, W_KIND));
  const double a1 = W(s, W_ARG1), a2 = W(s, W_ARG2);
  const int n = W(s, W_SCOPE) == 1 ? 1 : 3;
  if (s <= 30) {
    switch (kind) {
      // An a1 of 99 is a marker with a fixed worth, not a dice count. Otherwise 3 x 8 on several
      // targets gives 72 before scaling.
      case 6: return a1 == 99 ? 80 * n : scaled(a1 * a2 * n, g);
      case 8:
      case 9: return 10 * n;
      case 10: return 18 * n;
      default: return 0;
    }
  }
  switch (kind) {
    case 1:
    case 2:
    case 3: return scaled(a1 * a2 * n, g);
    case 7: return static_cast<int>((20 + a1) * n);
    case 9: return 8 * n;
    default: return 0;
  }
}

bool monster_can_cast(int g, int i, int s) {
  const int level = cint(W(s, W_LEVEL));
  if (level < 1 || level > 8) return false;
  // Each school keeps its casts in two columns, one decimal digit per level: level 6 reads digit 1
  // of the second column.
  const int store = (s <= 30 ? H_PRIEST14 : H_MAGE14) + (level > 4 ? 1 : 0);
  return digit(H(g, i, store), (level - 1) % 4) > 0;
}

int monster_spell_search(int g, int i, int* value) {
  int best = 0, v = 0;
  for (int s = 1; s <= 60; ++s) {
    if (digit(W(s, W_FLAGS), 0) == 0 || !castable_kind(s)) continue;
    const int top = s <= 30 ? ability_priest(g) : ability_mage(g);
    if (W(s, W_LEVEL) > top || !monster_can_cast(g, i, s)) continue;
    const int worth = monster_spell_value(s, g);
    if (worth > v) {
      v = worth;
      best = s;
    }
  }
  if (value) *value = v;
  return best;
}

}  // namespace tv::battle
