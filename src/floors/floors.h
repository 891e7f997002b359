#pragma once
// Floor files, explored-map memory and the floor generator.
namespace tv {
void FLREAD();    // floor change, block loading, then the generator
void MWRIT();     // writes the explored-map block of TT_MAPFLOOR
void KIKAN();     // return to town
void GENFLOOR();  // the generator's main pass for P_FLOOR, ending in FLREAD's exit
}  // namespace tv
