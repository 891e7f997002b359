// A generated group becomes living monsters: who recognises it, how many
// there are, and each member's agility, hit points, armour and spell casts.
#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "platform/platform.h"

namespace tv::battle {

void GROUPSIZE(int g, float bestknowledge) {
  // The roll only ever identifies: a group known at entry stays known.
  if (60.0 * static_cast<double>(rnd()) < 2.0 * static_cast<double>(bestknowledge)) ML(g) = 0;
  const float z = M(g, M_SIZECODE);
  MK(g) = static_cast<float>(digit(z, 0));
  const int dice = digit(z, 1), d = digit(z, 2);
  for (int k = 0; k < dice; ++k) MK(g) += static_cast<float>(die(d));
  if (MK(g) > 9) MK(g) = 9;
}

void group_line(int g) {
  Screen& s = scr();
  s.colour(7);
  s.locate(10, g + 1);
  s.print(num_print(static_cast<float>(g + 1)));
  s.colour(6);
  s.locate(14, g + 1);
  s.print(group_name(g));
  s.locate(54, g + 1);
  s.print(num_print(MK(g)));
}

float roll_agility(int g) {
  const float a = M(g, M_AGICODE);
  const int dice = static_cast<int>(ffloor(a / 1000.0)), d = digit(a, 2);
  float v = static_cast<float>(imod(a, 100));
  for (int k = 0; k < dice; ++k) v += static_cast<float>(die(d));
  return v;
}

float roll_hitpoints(int g) {
  const int dice = cint(M(g, M_HPDICE)), d = cint(M(g, M_HPDIE));
  float v = M(g, M_HPBASE);
  for (int k = 0; k < dice; ++k) v += static_cast<float>(die(d));
  return v;
}

void GROUPROLL(int g) {
  group_line(g);
  const int members = cint(MK(g));
  for (int i = 0; i < members; ++i) {
    MA(g, i) = roll_agility(g);
    H(g, i, H_MAXHP) = roll_hitpoints(g);
    H(g, i, H_HP) = H(g, i, H_MAXHP);

    H(g, i, H_AC) = M(g, M_AC);
    H(g, i, H_SPELLRES) = static_cast<float>(family_res(g));

    const int priest = ability_priest(g), mage = ability_mage(g);
    if (priest > 0) SPELLSLOTS(g, i, H_PRIEST14, priest);
    if (mage > 0) SPELLSLOTS(g, i, H_MAGE14, mage);
  }
}

void SPELLSLOTS(int g, int i, int f, int L) {
  if (L < 1 || L > 8) return;
  // The highest level gets 2 casts and each lower level one more; one decimal
  // digit per level, the lowest level of each field in the units.
  double low = 0, high = 0;
  for (int level = 1; level <= L; ++level) {
    const int casts = L - level + 2;
    if (level <= 4)
      low = set_digit(low, level - 1, casts);
    else
      high = set_digit(high, level - 5, casts);
  }
  H(g, i, f) = static_cast<float>(low);
  if (L >= 5) H(g, i, f + 1) = static_cast<float>(high);
}

}  // namespace tv::battle
