#pragma once
// Magic: spell book, learning, effects and miracles.
namespace tv {
// TT_CHAR, TT_SCHOOL, TT_SPELLLIST (rows) -> a school's list drawn; TT_SCHOOL, TT_SPELLLIST :=
// the school (asked when both are open) and the count.
void SPS();
// TT_CHAR, TT_SCHOOL, TT_SPELLPICK (list number) -> TT_SPELLPICK: the spell, 0 if not now.
void SPK();
// Where a cast is paid: outside a battle a level-costing cast never takes
// the caster's level below 1; in battle the level-loss check after it deals
// with a level of 0.
enum class CastPlace { Outside, Battle };
// Pays for a cast: TT_CHAR, TT_SPELL (1..60), TT_MULT (raised to 1),
// TT_DRAINSLOT (the caster's row of A). Never refuses.
void SPU(CastPlace where = CastPlace::Outside);
// TT_SPELL, TT_TARGET, TT_MULT -> one cast and its messages; OUTCOME_* in TT_SPELL; TT_MULT 0.
// TT_MEMORYVIEW 1: only the remembered map.
void SPL();
// TT_CHAR, TT_SPELLPICK (0 learn, 1 maxima only) -> C's known spells and spell points; a
// new spell's line on row 17.
void SPM();
// TT_MIRACLESRC (row of W) -> TT_SELECT: fixed, drawn, or a menu of draws (TT_LIST).
void MRCH();
// TT_SELECT, TT_BATTLETYPE (member position), TT_SPELL -> the effect; blanks rows 8..17.
void MIRACLE();
}  // namespace tv
