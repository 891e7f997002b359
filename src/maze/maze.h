#pragma once
// Maze exploration: the entry from town, the turn loop, the command keys, the
// square events and the battle dispatch.
#include "common/flow.h"
#include "common/tables.h"
#include "screens/screens.h"

namespace tv {

// ---- Entry and loop --------------------------------------------------------------
// Town key 7: a new expedition on floor 1. Town key 8: the suspended one.
// Both end in the camp menu; they return its result (Next::MAZE when the
// party sets out, which the dispatch answers with MAZELOOP).
Next MAZEENTRY_NEW();
// Key 8 keeps the saved P_FLOOR and P_POSITION (MV.RESUMING 1; a square off the floor is error 9).
Next MAZEENTRY_RESUME();
// The turn loop, pass after pass, until the party leaves the maze: returns
// where the main program goes on (the town menu, the wipe-out, the end).
Next MAZELOOP();

// Location numbers of the maze's statements in the error display.
constexpr int LOC_MAZEENTRY = 3000, LOC_MAZE = 3100;

// ---- Screen services of the maze ---------------------------------------------
// The whole maze screen for the party's square (view or darkness, party table).
void VIEWREDRAW();
// The member numbers beside the party table, then the message box.
void FOUNTAINNUMBERS();

// ---- Pieces the loop is made of (tests call them) ------------------------------------
namespace maze {

// The party's square from P_POSITION into MZ.CELLX/CELLY/CELLEVENT; a
// position outside the floor (x or y above 19, a facing above 3) is error 9.
void locate_party();
// Marks the party's square visited in D (an existing digit stays as it is).
void mark_visited();
// The random encounter roll: true one time in 42.
bool encounter_roll();
// The pit's damage to a member with hit points h and agility + luck `al`,
// for the draw u.
double pit_damage(double h, double al, float u);
// After a battle: wakes members in marching order up to the first one who
// can act; false when nobody can act (or the party is empty).
bool wake_after_battle();

}  // namespace maze
}  // namespace tv
