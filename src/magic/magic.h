#pragma once
// Magic: spell book, learning, effects and miracles.
namespace tv {
void SPS();
void SPK();
// Where a cast is paid: outside a battle a level-costing cast never takes
// the caster's level below 1; in battle the level-loss check after it deals
// with a level of 0.
enum class CastPlace { Outside, Battle };
// Pays for a cast: TT_CHAR, TT_SPELL (1..60), TT_MULT (raised to 1),
// TT_DRAINSLOT (the caster's row of A). Never refuses.
void SPU(CastPlace where = CastPlace::Outside);
void SPL();
void SPM();
void MRCH();
void MIRACLE();
}  // namespace tv
