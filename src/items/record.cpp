// ICAL: the item record of the item value in TT_ITEM.
#include "common/tables.h"
#include "items/items.h"

namespace tv {

namespace {

constexpr int POW10[] = {1, 10, 100, 1000, 10000};

// Class-ban digits per kind: fighter, priest, mage, thief in the first value,
// the four combined classes in the second.
constexpr int BANS[20][2] = {
    {0, 0},   {100, 1}, {10, 0},  {110, 1}, {111, 1}, {111, 11}, {111, 11},
    {111, 1}, {0, 0},   {10, 0},  {11, 1},  {111, 1}, {111, 1},  {11, 1},
    {111, 1}, {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0}};

struct Weapon {
  int swings, die_mult, die_add, dice, stat_add;
};
// die = die_mult x (7t + a) + die_add; attribute bonus = r / 500 + stat_add
constexpr Weapon WEAPONS[8] = {
    {9, 1, 3, 1, 1},  {10, 1, 2, 2, 2}, {9, 1, 5, 1, 1}, {10, 1, 4, 2, 2},
    {10, 1, 6, 2, 3}, {8, 2, 8, 1, 2},  {8, 2, 10, 1, 1}, {10, 1, 5, 2, 3}};

int slot_type(int b) {
  if (b < 8) return 0;  // weapons, and code 0
  if (b < 12) return 1;
  if (b < 15) return b - 10;
  if (b == KIND_SHOES) return 7;
  if (b > KIND_SCROLL) return 5;
  return 6;  // bags and scrolls are only carried
}

int armour_value(const ItemFields& f) {
  const int base = 7 * f.tier + f.adj;
  switch (f.base) {
    case 8: case 12: case 13: case 14: case 15: return base + 1;
    case 9: return base + 3;
    case 10: return base + 5;
    case 11: return 2 * base + 6;
    case KIND_AMULET: return (f.power == 1 || f.power == 2) ? base + 1 : 0;
    default: return 0;
  }
}

int miracle_effect(int d) {
  if (d <= 2) return d + 3;
  if (d == 3) return 7;
  if (d == 4) return 9;
  if (d == 5) return 10;
  return d + 17;  // the class changes 23..26
}

}  // namespace

void ICAL() {
  const ItemFields f = item_fields(TT(TT_ITEM));
  const int r = f.r, b = f.base, p = f.power, q = r / 100;
  const bool ring = b == KIND_RING, amulet = b == KIND_AMULET;

  const int v = armour_value(f), slot = slot_type(b);
  const bool cursed = (b < 16 && f.adj % 3 == 2) || ((ring || amulet) && p == 1);
  // A cursed item keeps a tenth of its armour value; readers turn it into a penalty.
  const int type = cursed ? 10000 + 10 * (v / 10) + slot : slot + 10 * v;

  int swing = 0, dice = 0, bonus = 0, statres = 0, resist = 0, protect = 0;
  int scroll = 0, power = 0;
  if (b >= 0 && b < 8) {
    const Weapon& w = WEAPONS[b];
    swing = w.swings * 1000 + w.die_mult * (7 * f.tier + f.adj) + w.die_add;
    dice = w.dice;
    bonus = (r / 500 + w.stat_add) * 1000 + 1;
  } else if (b == KIND_SHOES) {
    bonus = (r / 500 + 1) * 1000;
    statres = ATTR_AGILITY * 1000;
  } else if (b == KIND_SCROLL) {
    scroll = scroll_spell(f.scroll_index) + 10000 - 1000 * f.plus;
  } else if (ring) {
    if (p == 4) {
      if (r % 500 != 498) {  // POWER: attributes 0..3 and 4..7 on digits 0..3 and 5..8
        const int d = q % 10;
        bonus = (r / 1000 + 1) * 1000;
        statres = (d < 5 ? d : d - 1) * 1000;
      } else if (r % 2000 == 1998) {  // WISE
        bonus = (r / 2000 + 1) * 100;
      } else {  // PROTECT
        protect = POW10[4 - (protect_type(r) - 1) % 5];
      }
    } else if (p == 1 || p == 2) {  // DEATH and LIFE
      dice = (q + 1) * 100;
    } else if (p == 3) {  // MIRACLE: used once, then it breaks
      power = 10000 + miracle_effect(f.miracle_type);
    }
  } else if (amulet) {
    if (p == 3) {  // ANTIMAGIC
      statres = f.tier + 1;
    } else if (r % 2000 == 1999) {  // WISE
      bonus = (r / 2000 + 1) * 100;
    } else if (p == 4) {  // RESIST
      resist = POW10[q % 5];
    }
  }

  I(I_TYPE) = static_cast<float>(type);
  // Code 0 has no kind: its class bans stay as the last call left them.
  if (b >= 0) {
    I(I_BAN1) = static_cast<float>(BANS[b][0]);
    I(I_BAN2) = static_cast<float>(BANS[b][1]);
  }
  I(I_SWING) = static_cast<float>(swing);
  I(I_DICE) = static_cast<float>(dice);
  I(I_BONUS) = static_cast<float>(bonus);
  I(I_STATRES) = static_cast<float>(statres);
  I(I_RESIST) = static_cast<float>(resist);
  I(I_PROTECT) = static_cast<float>(protect);
  I(I_SCROLL) = static_cast<float>(scroll);
  I(I_POWER) = static_cast<float>(power);
}

}  // namespace tv
