#pragma once
// The stages of the floor build between the set-up and the zone stages, each
// on the working state GEN and the map F as the stage before left them.
namespace tv {

// Where the digger's walks go on after one piece of them.
enum class WalkAt { WalkStep, RoomChoice, WideExit, RightExit, LeftExit, WalkEnd, NewWalk, Done };

WalkAt WALKSTEP();    // look ahead, maybe turn, then an open step or a door step
WalkAt ROOMCHOICE();  // after a door step: maybe carve a room
WalkAt WIDEEXIT();    // the exit of the room just carved, or the walk's end in it
WalkAt RIGHTEXIT();   // the same for the room on the right
WalkAt LEFTEXIT();    // the same for the room on the left
WalkAt WALKEND();     // down stairs after the first walk, a joining door after the others
WalkAt NEWWALK();     // start tries of further walks; Done ends the digging

void WALLPASS();    // random doors, breaches and one-way passages
void SQUAREPASS();  // special squares, the fountain and floor 1's opening

}  // namespace tv
