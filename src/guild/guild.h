#pragma once
// Characters: guild, roster and levels.
namespace tv {
void TRAIN();
void LVCALC();
void LOOK();
void SETUMEI();
}  // namespace tv
