#pragma once
// Characters: guild, roster and levels.
namespace tv {
// The guild: new characters, the roster's actions on C and CXs, the level and class tables.
void TRAIN();
// TT_CHAR -> ZTd(ZT_NEXTEXP), the experience of the next level. Draws nothing.
void LVCALC();
// TT_CHAR -> the character sheet, whole screen (and a member's A_AC).
void LOOK();
// L -> the class table: skills, least attributes, alignments; then a key.
void SETUMEI();
}  // namespace tv
