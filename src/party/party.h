#pragma once
// Party status display and upkeep.
namespace tv {
void TMWAIT();
void CCHEC();
void CCHEC2();
void CCHEC3();
void CCHEC4();
void HYOJI();
void HYOJI3();

// Armour class of a fighter-thief with nothing equipped, by level.
double natural_ac(double level);
}  // namespace tv
