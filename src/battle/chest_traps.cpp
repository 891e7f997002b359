// What a chest's trap does to the party when it goes off.
#include <cmath>
#include <string>

#include "battle/spoils.h"
#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "screens/screens.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

int skills_of(int row) { return cint(L(class_of(row), L_SKILLS)); }
bool has_skill(int row, int skill) { return digit(skills_of(row), skill) != 0; }
// Takes a party position from 1, unlike the helpers around it, which take a roster row.
float luck(int pos) { return A(pos - 1, A_ATTR + ATTR_LUCK); }
float& status(int row) { return C(row, C_STATUS); }

void poison(int row) { status(row) = with_poison(status(row)); }
void paralyse(int row) { status(row) = with_paralysis(status(row)); }
void stone(int row) { status(row) = with_stone(status(row)); }

// The death test follows each loss at once, so hit points below 1 do not outlast the call.
void hurt(int row, double amount) {
  ZCd(row, ZC_HP) -= amount;
  TRAPDEATH(row);
}

// Traps 6 and 7: casters of one school, `other` the skills that make a
// paralysis of what would be stone. Both luck draws are taken every time.
void caster_trap(int skill, int other1, int other2, int other3) {
  for (int p = 1; p <= party_size(); ++p) {
    const int w = member_row(p);
    if (!has_skill(w, skill)) continue;
    const bool dead = status(w) > STATUS_LIVING_LIMIT;
    const bool dodged = luck(p) > draw() * 100;
    if (dead || dodged) continue;
    const bool mixed = has_skill(w, other1) || has_skill(w, other2) || has_skill(w, other3);
    // With luck 20 a pure caster escapes in 20% of cases; failing that, a second roll softens
    // stone to paralysis in 40%.
    const bool lucky = 2 * luck(p) > draw() * 100;
    if (mixed || lucky) paralyse(w);
    else stone(w);
  }
}

void lose_item(int w) {
  int j = 0;
  for (;;) {
    j = static_cast<int>(std::floor(draw() * 8)) + 1;
    const bool empty = C(w, C_ITEM + j - 1) == 0;
    // About one time in fifty an empty slot is accepted after all. Without that the loop would
    // never end for a member who carries nothing.
    const bool again = draw() * 50 > 1;
    if (empty && again) continue;
    const bool equipped = slot_flag(w, j - 1, C_ITEM_EQUIP) != 0;
    // An equipped item is spared half the time, and then a new slot is drawn.
    const bool spared = draw() * 8 > 4;
    if (equipped && spared) continue;
    break;
  }
  remove_item(w, j - 1);
}

void drain_points(int w) {
  for (int l = 0; l < 8; ++l) {
    float& priest = C(w, C_SP_PRIEST + l);
    float& mage = C(w, C_SP_MAGE + l);
    // Both schools lose one point at each of the eight levels, but none falls below 0.
    if (priest > 0) priest -= 1;
    if (mage > 0) mage -= 1;
  }
}

// Every member, each with its own luck roll: `strike` for those whom
// k x luck > a draw x n does not spare.
template <class Strike>
void unavoided(double k, double n, Strike strike) {
  // With luck 20, factors 3 and 100 spare a member in 60% of cases, and 7 and 200 in 70%.
  for (int p = 1; p <= party_size(); ++p)
    if (!(k * luck(p) > draw() * n)) strike(member_row(p));
}

int random_position() { return static_cast<int>(std::floor(draw() * party_size())) + 1; }

void lower_attribute() {
  // With nobody left who could lose a point the trap does nothing.
  bool any = false;
  for (int p = 1; p <= party_size() && !any; ++p)
    for (int a = 0; a < 8 && !any; ++a) any = attr_value(member_row(p), a) >= 2;
  if (!any) return;
  for (;;) {
    const int p = random_position();
    const int a = static_cast<int>(std::floor(draw() * 8));
    const int w = member_row(p);
    // Member and attribute are drawn together until they fit a value of 2 or more, so no attribute
    // drops below 1. The search above guarantees that such a pair exists.
    if (attr_value(w, a) < 2) continue;
    C(w, C_ATTR + a) -= 1;
    return;
  }
}

void make_soul() {
  bool any = false;
  // Looks for a possible victim first, because the draw below repeats until it finds one and would
  // otherwise never stop.
  for (int p = 1; p <= party_size(); ++p) any = any || status(member_row(p)) <= STATUS_SOUL;
  if (!any) return;
  int w = 0;
  do w = member_row(random_position());
  while (status(w) > STATUS_SOUL);
  status(w) = STATUS_SOUL;
  ZCd(w, ZC_HP) = 0;
  put(24, 10, CXs(w) + J(" は霊魂になった"));
  TMWAIT();
}

}  // namespace

void TRAPDEATH(int row) {
  // Anything under one whole point counts as dead, so 0.5 is brought down to 0 as well.
  if (ZCd(row, ZC_HP) >= 1) return;
  ZCd(row, ZC_HP) = 0;
  status(row) = STATUS_DEAD;
  blank(24, 10, 30);
  put(24, 10, CXs(row) + J(" は死んだ"));
  TMWAIT();
}

// The opener is a party position and matters to traps 0 and 1 alone; the others go through the
// party or draw their victim.
void TRAPEFFECT(int trap, int opener) {
  const int size = party_size();
  const int o = member_row(opener);
  switch (trap) {
    case 0:
      status(o) = STATUS_POISONED;
      return;
    case 1: {
      const double a = draw() * 15, b = draw() * 15, c = draw() * 15;
      // Three draws below 15 plus 3 make a loss of 3 to 47 points.
      hurt(o, std::floor(a + b + c + 3));
      return;
    }
    case 2:
      // One tenth of the maximum, in line with trap 4's share of it.
      for (int p = 1; p <= size; ++p) {
        const int w = member_row(p);
        // No luck roll here. The share is rounded down: a maximum of 95 costs 9 points, one below
        // 10 nothing.
        hurt(w, std::floor(ZCd(w, ZC_MAXHP) / 10));
      }
      return;
    case 3:
      unavoided(3, 100, poison);
      return;
    case 4:
      // A maximum of 100 costs 20 to 22 points, unless luck spares the member.
      unavoided(3, 100, [](int w) { hurt(w, std::floor(ZCd(w, ZC_MAXHP) / 5 + draw() * 3)); });
      return;
    case 6:
      caster_trap(SKILL_MAGE, SKILL_FIGHT, SKILL_PRIEST, SKILL_THIEF);
      return;
    case 7:
      caster_trap(SKILL_PRIEST, SKILL_FIGHT, SKILL_MAGE, SKILL_THIEF);
      return;
    case 8:
      for (int p = 1; p <= size; ++p) {
        const int w = member_row(p);
        if (!has_skill(w, SKILL_THIEF)) continue;
        const bool dead = status(w) >= C_STATUS_STONE;
        const bool dodged = 2 * luck(p) > draw() * 100;
        if (dead || dodged) continue;
        // Two thirds of the thieves caught are paralysed, the rest turned to stone.
        if (draw() * 9 > 3) paralyse(w);
        else stone(w);
      }
      return;
    case 10:
      unavoided(7, 200, lose_item);
      return;
    case 11:
      unavoided(3, 100, drain_points);
      return;
    case 13:
      lower_attribute();
      return;
    case 14:
      make_soul();
      return;
    default:
      // A code without a case of its own leaves the party unharmed.
      return;
  }
}

}  // namespace tv::battle
