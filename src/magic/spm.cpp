// Spell learning and the spell-point maxima of a character's level and class.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/platform.h"

namespace tv {
namespace {

// The maximum of spell level `level` at character level v for a school that
// opens at `start` and widens every `step` levels (before the closed-level rule).
double spell_point_maximum(double v, double start, double step, int level) {
  const double g = level - 1;
  if (v <= 99 + 100 * g) {
    // With start 1 and step 2, level 5 gives floor(9 / 2) + 2 = 6 points for spell level 1 and 4
    // for spell level 2; 9 is the cap here.
    const double m = std::floor((2 * (v - start - step * g) + 1) / step) + 2;
    return m > 9 ? 9 : m;
  }
  if (v < 10000 * (g + 1)) {
    // Continues from the cap of 9: level 100 gives 1 + 9 = 10 for spell level 1, and each higher
    // spell level starts 100 levels later.
    const double m = std::floor(v / 100) + 9 - g;
    return m < 9 ? 9 : m > 99 ? 99 : m;
  }
  if (v <= 8999999 + 10000 * g) return std::floor(v / 10000) + 99 - g;
  return 999;
}

}  // namespace

void SPM() {
  const int c = cint(TT(TT_CHAR));
  const int k = class_of(c);
  const double skills = L(k, L_SKILLS);
  if (imod(std::floor(skills / 100), 100) == 0) return;
  const bool learning = TT(TT_SPELLPICK) == 0;
  const double v = ZCd(c, ZC_LEVEL);
  bool new_spell = false;

  for (int b = SCHOOL_PRIEST; b <= SCHOOL_MAGE; ++b) {
    if (digit(skills, b == SCHOOL_PRIEST ? SKILL_PRIEST : SKILL_MAGE) == 0) continue;
    const double start = L(k, b == SCHOOL_PRIEST ? L_PRIESTSTART : L_MAGESTART);
    double step = L(k, b == SCHOOL_PRIEST ? L_PRIESTSTEP : L_MAGESTEP);
    if (step < 1) step = 1;
    // The highest open spell level: 3 for start 1, step 2 and level 5; below the start it is 0 or
    // less.
    const double open = std::floor((v - start) / step) + 1;

    if (learning) {
      // An attribute of 15 adds 10 points to the percentage, one of 8 takes 4 away.
      const int bonus = 2 * (attr_value(c, b == SCHOOL_PRIEST ? ATTR_FAITH : ATTR_KNOWLEDGE) - 10);
      for (int s = 30 * b + 1; s <= 30 * b + 30; ++s) {
        const double flags = W(s, W_FLAGS);
        const int chance = imod(std::floor(flags / 10), 1000);
        if (digit(flags, 0) == 0 || chance < 1 || W(s, W_LEVEL) > open) continue;
        const double r = rnd();
        if (r * 100 > chance + bonus) continue;
        if (!spell_known(c, s)) new_spell = true;
        set_spell_known(c, s, true);
      }
    }

    for (int level = 1; level <= 8; ++level) {
      float& maximum = C(c, C_SPMAX_PRIEST + 16 * b + level - 1);
      float& current = C(c, C_SP_PRIEST + 16 * b + level - 1);
      const double old = maximum;
      double m = spell_point_maximum(v, start, step, level);
      // The formula alone can leave a point in a closed level: start 1, step 1 and level 3 give 1
      // for spell level 4.
      if (m < 0 || level > open) m = 0;
      if (m > 999) m = 999;
      // Learning never lowers a maximum; with TT_SPELLPICK set, it may fall.
      if (learning && m < old) continue;
      maximum = static_cast<float>(m);
      // Points already spent stay spent: 3 of 5 becomes 5 of 7 when the maximum rises by 2.
      const double now = current + (m - old);
      current = static_cast<float>(now < 0 ? 0 : now);
    }
  }

  if (new_spell) {
    scr().locate(23, 17);
    scr().print(J("新しい呪文を習得した"));
  }
}

}  // namespace tv
