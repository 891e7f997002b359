// What the spells reckon in battle over the shared tables.
#include "magic/battle_terms.h"

#include <algorithm>
#include <cmath>

#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "items/items.h"

namespace tv {
namespace {

// Decodes an item code into the item record.
void decode(float code) {
  // ICAL takes its input from TT_ITEM and writes its answer into the shared record I, so each
  // decode replaces whatever item both held before. A caller that still needs the earlier item has
  // to save it first.
  TT(TT_ITEM) = code;
  ICAL();
}

}  // namespace

// Every slot counts, equipped or not, unlike protected_damage, which skips what is not worn.
int party_resist(int pos) {
  const int row = member_row(pos);
  int sum = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    decode(C(row, C_ITEM + k));
    // I_STATRES holds two things: shoes and POWER rings put an attribute number in the thousands,
    // ANTIMAGIC amulets put tier + 1 below them. The remainder by 1000 keeps only the resistance,
    // so a value of 3000 adds 0.
    sum += imod(I(I_STATRES), 1000);
  }
  sum = std::min(sum, 80);
  if (!can_act(row)) return sum;
  // The cap of 95 leaves every member some chance of being hit: 80 from items and 20 from the
  // battle give 95, not 100.
  return std::min(sum + cint(A(pos - 1, A_SPELLRES)), 95);
}

// A character's level, on the scale of a monster's level / 100. The level can
// reach hundreds of millions; the term stops where no gap can grow any more.
int level_term(int row) { return static_cast<int>(std::min(std::floor(ZCd(row, ZC_LEVEL) / 100), 1e6)); }

// Agility with the items and the battle's boost: the member's quickness to
// evade a spell's hold.
int attribute_term(int pos) { return cint(A(pos - 1, A_ATTR + ATTR_AGILITY)); }

// Both levels count in whole hundreds and the monster's counts double. A group of level 1000
// against a caster of level 500 gives 2 * 10 - 5 = 15; a negative gap becomes 0.
int mon_level_gap(int g, int caster_row) {
  const double v = 2 * std::floor(M(g, M_LEVEL) / 100) - level_term(caster_row);
  return v < 0 ? 0 : static_cast<int>(v);
}

int party_level_gap(int g, int pos) {
  const double m = level_term(member_row(pos));
  // A member of level 500 with attribute 14 against a group of level 300 gets 3 * (10 - 3) + 2 * 4
  // = 29. An attribute below 10 lowers the gap.
  const double v = 3 * (2 * m - std::floor(M(g, M_LEVEL) / 100)) + 2.0 * (attribute_term(pos) - 10);
  return v < 0 ? 0 : static_cast<int>(std::min(v, 1e6));
}

void count_kill(int row) {
  double& kills = ZCd(row, ZC_KILLS);
  kills = std::min(kills + 1, KILLS_CAP);
}

// The monster's hit points are not touched here, so the caller sets them to 0 itself. The living
// count stops at 0.
void kill_credit(int g, int caster_row) {
  count_kill(caster_row);
  ZTd(ZT_EXPPOOL) += kill_exp(g);
  TK(g) += 1;
  MK(g) = std::max(MK(g) - 1, 0.0f);
}

// A dice count of 0 or less gives 0 and takes no draw from the generator.
float roll_dice(int dice, int faces) {
  float d = 0;
  for (int k = 0; k < dice; ++k) d += static_cast<float>(rnd_int(rnd(), faces) + 1);
  return d;
}

int level_scale(int g) {
  const float level = M(g, M_LEVEL);
  if (level > 1000) return 100;
  if (level > 100) return 10;
  return 1;
}

namespace {
// floor(d * 1.2) and floor(d * 2 / 3) on whole amounts, exactly.
double fifth_more(double d) { return std::floor(d * 6 / 5); }
double two_thirds(double d) { return std::floor(d * 2 / 3); }
// The added 1 keeps a halved hit from vanishing: 9 becomes 5 and 1 stays 1.
double halved(double d) { return std::floor(d / 2) + 1; }
}  // namespace

// The steps run in a fixed order and each one rounds down. Fire of 10 on a group with both wards
// is halved to 6, then raised to 7. Blast is halved only when both wards are present, and plain
// damage passes unchanged.
float ward_damage(int kind, float d, int g) {
  const bool fire = has_flag(g, M_FIREWARD), cold = has_flag(g, M_COLDWARD);
  double v = d;
  if (kind == 1 && fire) v = halved(v);
  if (kind == 2 && cold) v = halved(v);
  if (kind == 1 && cold) v = fifth_more(v);
  if (kind == 2 && fire) v = fifth_more(v);
  if (kind == 3 && fire && cold) v = halved(v);
  return static_cast<float>(v);
}

double protected_damage(int kind, double d, int row) {
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (slot_flag(row, k, C_ITEM_EQUIP) == 0) continue;
    decode(C(row, C_ITEM + k));
    // ICAL sets a single digit 1 in the resistance value: the units stand for fire here and the
    // tens for cold. Higher digits have no effect on this damage.
    const int r = cint(I(I_RESIST));
    const bool fire = imod(r, 10) == 1, cold = imod(r / 10, 10) == 1;
    // Items act one after another with rounding, so slot order can change the result. Fire of 100
    // meeting a fire item then a cold one goes 66, 79; in the other order it goes 120, 80.
    if (kind == 1 && fire) d = two_thirds(d);
    if (kind == 2 && fire) d = fifth_more(d);
    if (kind == 1 && cold) d = fifth_more(d);
    if (kind == 2 && cold) d = two_thirds(d);
  }
  return d;
}

float seal_with(float seal, int arg1) {
  static constexpr bool kTouch[8] = {false, true, false, false, true, true, false, true};
  static constexpr bool kBreath[8] = {false, false, true, false, true, false, true, true};
  static constexpr bool kGaze[8] = {false, false, false, true, false, true, true, true};
  if (arg1 < 1 || arg1 > 7) return seal;
  double h = seal;
  // Each step rebuilds the number around one digit. Touch on 2345 gives 2300 + 10 + 5 = 2315, and
  // kind 7 on 0 sets all three digits, giving 1110. The units digit, which miracle_silence sets,
  // survives every step.
  if (kTouch[arg1]) h = std::floor(h / 100) * 100 + 10 + imod(h, 10);
  if (kBreath[arg1]) h = std::floor(h / 1000) * 1000 + 100 + imod(h, 100);
  if (kGaze[arg1]) h = 1000 + imod(h, 1000);
  return static_cast<float>(h);
}

float enemy_ac_gain(int arg1, int m) {
  // The factor jumps with the multiplier: an amount of 2 gains 2 at multiplier 1, 40 at 2, 200 at
  // 10 and 2200 at 11.
  if (m <= 1) return static_cast<float>(arg1);
  if (m <= 10) return static_cast<float>(arg1) * m * 10;
  return static_cast<float>(arg1) * m * 100;
}

void battle_teleport() {
  const int f = cint(P(P_FLOOR));
  // Both terms are drawn and tested, the deepest floor's whatever the draw.
  const float stay = rnd();
  int u = 0;
  // The climb is 0 to 9 floors, cut to f - 1 so that floor 3 can lead no higher than floor 1. A
  // climb of 0 leaves the party on its floor.
  if (!(stay * 10 > 5 || P(P_DEEPEST) == 1)) u = std::min(rnd_int(rnd(), 10), f - 1);
  P(P_PREVFLOOR) = static_cast<float>(f);
  P(P_FLOOR) = static_cast<float>(f - u);
  if (u > 0) {
    TT(TT_MAPFLOOR) = static_cast<float>(f);
    TT(TT_TELEPORTING) = 1;
    FLREAD();
    TT(TT_TELEPORTING) = 0;
  }
  int x = 0, y = 0;
  for (;;) {
    x = rnd_int(rnd(), 20);
    y = rnd_int(rnd(), 20);
    const bool refused = imod(F(x, y, F_EVENT), 100) == 1;
    const float again = rnd();
    // A square with event code 1 is drawn again about four times in five, so it can still be the
    // landing place. The second draw is taken on every pass, even for a square that is accepted.
    if (!(refused && again * 5 > 1)) break;
  }
  set_party_place(party_place().facing, x, y);
  // The previous place is set to the new one only after the landing, so both floor and position
  // then show no move.
  P(P_PREVPOS) = P(P_POSITION);
  P(P_PREVFLOOR) = P(P_FLOOR);
  TT(TT_SPELL) = OUTCOME_BATTLETELEPORT;
}

void miracle_annihilate(int caster_row) {
  for (int g = 0; g < 4; ++g) {
    if (!group_exists(g)) continue;
    for (int i = 0; i < 9; ++i) {
      if (H(g, i, H_HP) < 1) continue;
      H(g, i, H_HP) = 0;
      H(g, i, H_ACTION) = ACT_NOTHING;
      count_kill(caster_row);
      ZTd(ZT_EXPPOOL) += kill_exp(g);
    }
  }
  // The living counts are cleared in one go after the walk. Unlike kill_credit, this path leaves
  // the groups' TK values as they were.
  for (int g = 0; g < 4; ++g) MK(g) = 0;
}

void miracle_armour() {
  const int n = party_size();
  for (int p = 1; p <= n; ++p) A(p - 1, A_AC) -= MIRACLE_ARMOUR;
}

void miracle_silence() {
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 9; ++i) {
      const float h = H(g, i, H_SEAL);
      // Only the units digit is replaced, so seals already set stay: 1110 becomes 1111.
      H(g, i, H_SEAL) = static_cast<float>(std::floor(h / 10) * 10 + 1);
    }
  }
}

}  // namespace tv
