#pragma once
// What the battle kinds of both schools share: a monster or a member hit by
// a spell's damage.
namespace tv::spl {

// The result line for d points on member i of group g; below d hit points
// it falls ("は倒れた" on row 12) and is credited to the caster.
void hit_monster(int g, int i, float d);
// The result line for d points on the member at position p, its hit points
// lowered (never below 0) and redrawn, the pause, and its death below 1.
void hit_member(int p, double d);

}  // namespace tv::spl
