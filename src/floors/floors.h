#pragma once
// Floor files, explored-map memory and the floor generator.
namespace tv {
void FLREAD();    // floor change, block loading, then the generator
void MWRIT();     // writes the explored-map block of TT_MAPFLOOR
void KIKAN();     // return to town
void GENFLOOR();  // the generator's main pass for P_FLOOR, ending in FLREAD's exit

// The numbers of the floor loader's operations, which its error handler shows
// when one fails: the set-up, the moving message, clearing the maps, opening,
// reading and restoring the block file, and the build.
constexpr int FL_SETUP = 10, FL_MESSAGE = 20, FL_CLEAR = 30, FL_OPEN = 40, FL_READ = 50,
              FL_RESTORE = 60, FL_BUILD = 70;
}  // namespace tv
