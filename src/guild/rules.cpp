// The rules that give a new character its values, shared by the creation
// and the class change.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild_internal.h"

namespace tv::guild {

// Draws the bonus points, tests whether a class is open, and gives a character its first spells,
// hit points and gold. The class test compares alignment and attributes with the class table, and
// its row form reads them from the roster first. The spell draw serves both a new character and a
// class change. It marks spells as known in the row and returns a count from which its callers set
// the level-1 points.
int bonus_roll() {
  int b = 0;
  // the product of a float draw and an integer is taken in double
  while (static_cast<double>(rnd()) * 50 < 38 - b) ++b;
  if (static_cast<double>(rnd()) * 10 > 5) b = 11 + b;
  else b = 11 - b;
  // A result outside 7 to 39 is replaced by a new draw: b = 5 gives 16 or 6, and the 6 is drawn
  // again.
  if (b < 7 || b > 39) b = 7 + rnd_int(rnd(), 11) / 2;
  return b;
}

bool class_open(int n, int a, const int v[8]) {
  // Alignments count from 1, so alignment 1 reads the first of these columns.
  if (cint(L(n, L_NOALIGN + a - 1)) == 1) return false;
  for (int k = 0; k < 8; ++k)
    if (L(n, L_MINATTR + k) > v[k]) return false;
  return true;
}

bool class_open_row(int n, int row) {
  int v[8];
  for (int k = 0; k < 8; ++k) v[k] = attr_value(row, k);
  return class_open(n, align_of(row), v);
}

int level1_spell_draw(int row, int school) {
  const int first = school == 0 ? 1 : 31;
  const int attr = school == 0 ? ATTR_FAITH : ATTR_KNOWLEDGE;
  const int bonus = (attr_value(row, attr) - 10) * 2;
  int count = 0;
  for (int s = first; s < first + 30; ++s) {
    if (digit(W(s, W_FLAGS), 0) == 0 || imod(W(s, W_LEVEL), 10) > 1) continue;
    ++count;
    double d = rnd();
    double learn = imod(std::floor(W(s, W_FLAGS) / 10), 1000);
    // Each point of the attribute above 10 adds two to the chance. An attribute of 15 gives a
    // bonus of 10, so a spell with learn = 40 is learned when d * 100 is at most 50. A failed draw
    // does not clear a spell known before.
    if (d * 100 > learn + bonus) continue;
    set_spell_known(row, s, true);
  }
  return count;
}

void starting_values(int row, int n) {
  float& code = C(row, C_CLASSCODE);
  code = static_cast<float>(std::floor(code / 100) * 100 + n);

  const double hpcode = L(n, L_HPCODE);
  const double h = digit(hpcode, 1) + std::floor(rnd() * (std::floor(hpcode / 100) + 1));
  C(row, C_MAXHP_LO) = C(row, C_HP_LO) = static_cast<float>(h);
  ZCd(row, ZC_HP) = ZCd(row, ZC_MAXHP) = h;

  const double d1 = rnd();
  const double d2 = rnd();
  // Two draws favour middling sums: 0.5 and 0.25 give 20 + 10 + 101 = 131.
  const double gold = std::floor(d1 * 40) + std::floor(d2 * 40) + 101;
  C(row, C_GOLD_LO) = static_cast<float>(gold);
  ZCd(row, ZC_GOLD) = gold;

  TT(TT_CHAR) = static_cast<float>(row);

  // The combined classes open their schools later than level 1.
  if ((n == CLASS_PRIEST || n == CLASS_FIGHTERPRIEST || n == CLASS_PRIESTMAGE) &&
      L(n, L_PRIESTSTART) <= 1) {
    int count = std::min(level1_spell_draw(row, 0), 2);
    C(row, C_SP_PRIEST + 0) = C(row, C_SPMAX_PRIEST + 0) = static_cast<float>(count);
  }
  if ((n == CLASS_MAGE || n == CLASS_FIGHTERMAGE || n == CLASS_PRIESTMAGE) &&
      L(n, L_MAGESTART) <= 1) {
    int count = std::min(level1_spell_draw(row, 1), 2);
    C(row, C_SP_MAGE + 0) = C(row, C_SPMAX_MAGE + 0) = static_cast<float>(count);
  }
}

}  // namespace tv::guild
