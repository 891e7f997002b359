#pragma once
// Party status display and upkeep.
#include "screens/screens.h"

namespace tv {
void CCHEC();
void CCHEC2();
void CCHEC3();
void CCHEC4();
void HYOJI();
void HYOJI3();

// The members stay on the party's square (floor and position, facing
// included), where a later party can find them.
void members_stay_on_square();
// The party ends: the members' shares of the protection, the battle rows and
// the party record up to P_IDENTIFY go. The members keep their rows.
void end_party();

// Armour class of a fighter-thief with nothing equipped, by level.
double natural_ac(double level);

// No member's or the party's gold rises above this.
constexpr double GOLD_CEILING = 3000000000000.0;
}  // namespace tv
