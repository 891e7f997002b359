#pragma once
// The monster side of an encounter: a group's record from its monster number
// and the members rolled from that record.
namespace tv::battle {

// Builds group g (0..3) from monster number n (0..29998): MS(g) = n, the
// whole row M(g, .) and, through MNAME, both names MXs(g, .); TT_MONSTER and
// TT_MONGROUP are left at n and g. Draws nothing.
void MONSTERGEN(int g, int n);

// Identification roll and member count of group g, whose M row is complete.
// bestknowledge: the battle's highest effective knowledge A(s, A_ATTR + 2)
// over positions 1..P_PARTYSIZE, dead or alive. ML(g) only ever falls to 0;
// MK(g) becomes 1..9. Draws one for the identification, then one per size die.
void GROUPSIZE(int g, float bestknowledge);

// The line of group g on text row g + 1 (number, shown name, member count;
// colour 6 afterwards), then for members 0..MK(g) - 1 in turn: agility
// (one draw per agility die), hit points (one draw per hit-point die),
// armour class, spell resistance and spell casts. Call after GROUPSIZE(g).
void GROUPROLL(int g);

// The pieces of GROUPROLL that the round head and a call for help share:
// group_line prints the line of group g without its state part (colour 7 for
// the number, colour 6 afterwards; the cursor stays after the member count
// and its trailing blank); roll_agility draws one member's agility
// (M_AGICODE: one draw per die) and roll_hitpoints its maximum hit points
// (M_HPBASE plus one draw per M_HPDICE die of M_HPDIE).
void group_line(int g);
float roll_agility(int g);
float roll_hitpoints(int g);

// The spell casts of member i of group g for one school: f is the school's
// first cast field (H_PRIEST14 or H_MAGE14), L its highest level. L 1..4
// writes H(g, i, f); L 5..8 writes H(g, i, f) and H(g, i, f + 1); any other
// L writes nothing. Draws nothing.
void SPELLSLOTS(int g, int i, int f, int L);

}  // namespace tv::battle
