#pragma once
// Party status display and upkeep.
#include "screens/screens.h"

namespace tv {
// Carried rings and poison -> ZC_HP (below 0: C_STATUS 20000); the HP cells from row 18
// while TT_DISPLAY is below 2.
void CCHEC();
// Marching order (P, A, TR): the lost leave, the dead and then the unable go behind; the
// party rows from row 18 unless TT_DISPLAY is 2 (a 5 becomes 2 after this one redraw).
void CCHEC2();
// C and the equipped items (ICAL) -> A: equipment, A_AC, effective attributes.
void CCHEC3();
// TR -> P_MEMBER with its A rows: the battle's starting order back. Draws nothing.
void CCHEC4();
// CCHEC3, then the party table from row TT_PANELROW (conditions while P_FLOOR >= 1).
void HYOJI();
// The position numbers 1..P_PARTYSIZE in column 0 from row TT_PANELROW.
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
