#pragma once
// What the spells reckon in battle, over the shared tables alone: spell
// resistance, the level gaps, the kill credit, damage against wards and
// protective items, seals, raised armour, the battle teleport's landing and
// the miracles that act on a battle.
namespace tv {

// ---- Resistance and level gaps -------------------------------------------------
// Spell resistance in percent (0..95) of the member at marching position pos:
// the items' resistance (all eight slots, at most 80), plus the battle's extra
// resistance while the member can act.
int party_resist(int pos);
// The level-gap term of a spell cast by the member in roster row caster_row on
// a member of group g, at least 0 (each effect caps it).
int mon_level_gap(int g, int caster_row);
// The level-gap term of a spell cast by group g on the member at position pos,
// at least 0.
int party_level_gap(int g, int pos);
// The character terms of the gaps: a level on the scale of a monster level /
// 100, and an attribute whose neutral value is 10.
int level_term(int row);
int attribute_term(int pos);

// ---- Kills -----------------------------------------------------------------------
// A monster of group g killed by the spell of the member in roster row
// caster_row: its kill count, the battle's experience pool, the group's loot
// level and living count.
void kill_credit(int g, int caster_row);
// One kill more on a member's count, which stops at KILLS_CAP.
constexpr double KILLS_CAP = 999999999999.0;
void count_kill(int row);

// ---- Damage ------------------------------------------------------------------------
// The sum of `dice` draws of 1..faces.
float roll_dice(int dice, int faces);
// 100 above level 1000, 10 above 100, else 1: how a casting group's level
// scales its spells.
int level_scale(int g);
// Damage of mage kind `kind` (1 fire, 2 cold, 3 blast, 4 plain) after the
// wards of group g.
float ward_damage(int kind, float d, int g);
// Damage of mage kind `kind` on the member in roster row `row` after the
// protections of its equipped items, slot by slot.
double protected_damage(int kind, double d, int row);

// ---- Seals and armour ----------------------------------------------------------------
// A seal record with the digits that seal kind `arg1` (1..7) names set: tens
// touch, hundreds breath, thousands gaze; the other digits kept.
float seal_with(float seal, int arg1);
// The armour a monster gains from a raise of amount arg1 at multiplier m.
float enemy_ac_gain(int arg1, int m);

// ---- Battle teleport -----------------------------------------------------------------
// Moves the party away from the battle: the same floor or up to nine floors
// higher (never above floor 1), then a random square. TT_SPELL becomes 2000.
void battle_teleport();

// ---- Miracles on a battle ------------------------------------------------------------
// Every monster with hit points goes, each one credited to the caster.
void miracle_annihilate(int caster_row);
// Every member's armour class for this battle is lowered.
constexpr int MIRACLE_ARMOUR = 20;
void miracle_armour();
// Every monster slot is silenced.
void miracle_silence();

}  // namespace tv
