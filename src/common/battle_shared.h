#pragma once
// What the battle and the spells both read of the monster side: the divisions
// of a monster number, the group record's packed fields, the exists/alive
// tests and the experience a kill is worth.
#include "common/tables.h"

namespace tv {

// ---- Divisions of a monster number n (0..29999)
inline int mon_species(int n) { return n % 50; }        // 0..49
inline int mon_tier(int n) { return n / 50; }           // 0..599
inline int mon_size(int n) { return n / 50 % 10; }      // size word of the name
inline int mon_rank(int n) { return n / 500 % 5; }      // rank word
inline int mon_metal(int n) { return n / 2500 % 4; }    // metal word
inline int mon_super(int n) { return n / 10000 % 3; }  // first word

// ---- A monster's action for the round: H_ACTION mod 10, with the target's
// marching position in the tens for melee, a single-target spell and a gaze
constexpr int ACT_MELEE = 0, ACT_SPELL = 1, ACT_BREATH = 2, ACT_CALL = 3, ACT_FLEE = 4,
              ACT_GAZE = 5, ACT_NOTHING = 6;

// ---- Groups and members
// Group g (0..3) exists while it has a monster number.
bool group_exists(int g);
// Member i (0..8) of group g: the group exists, i is one of its MK(g)
// members and it has at least 1 hit point.
bool member_alive(int g, int i);
// The name the screen shows: the full name once identified, the species before.
const Str& group_name(int g);
// The experience one killed member of group g adds to the battle's pool.
double kill_exp(int g);

// ---- Packed fields of the group record M(g, .)
int family_id(int g);      // floor(M_FAMILY / 1000), 0..14
int family_res(int g);     // M_FAMILY mod 1000: spell resistance in percent
int ability_attacks(int g);  // units of M_ABILITY: attacks per round
int ability_breath(int g);   // tens: breath element, 0 none
int ability_mage(int g);     // hundreds: highest mage spell level
int ability_priest(int g);   // thousands: highest priest spell level
// An ability flag (column M_POISON .. M_COLDWARD) is set when its cell holds
// 10000 or more.
bool has_flag(int g, int column);
// An attack cell without its flag.
float attack_value(int g, int column);

}  // namespace tv
