#pragma once
// The spoils of a won battle: the treasure chest with its trap and loot, and
// the battle's gold.
namespace tv::battle {

// The battle's gold: every party member, fit or not, gets the share of the
// fit members counted by the victory (sd, at least 1), after the message.
void GOLDSHARE(int sd);

// The chest after a victory: found or not, its menu of five options, the
// trap, the loot, then the gold (unless the chest is left alone).
// encounterclass: the battle's encounter class (1 to 3).
void CHEST(int encounterclass, int sd);

// Up to three unidentified items for the first fit members with a free slot.
void LOOT();

// Trap `trap` (0..14; 5, 9 and 12 do nothing) goes off; `opener` is the
// party position of the member who opened the chest or tried to disarm it.
void TRAPEFFECT(int trap, int opener);
// Roster row `row` dies when a trap left it with fewer than 1 hit point.
void TRAPDEATH(int row);

// The twelve traps in the order of the disarm list.
constexpr int TRAP_COUNT = 12;
constexpr int TRAP_LIST[TRAP_COUNT] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14};
constexpr int NO_TRAP = 15;
// Codes that name no trap: a draw that gives one is drawn again.
constexpr bool trap_gap(int t) { return t == 5 || t == 9 || t == 12; }

}  // namespace tv::battle
