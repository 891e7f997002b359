#pragma once
// Battle.
namespace tv::battle {
void FIGHT();  // TT_BATTLETYPE -> outcome in TT_SPELL
void MNAME();  // TT_MONSTER, TT_MONGROUP -> MXs
}  // namespace tv::battle
