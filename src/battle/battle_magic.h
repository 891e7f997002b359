#pragma once
// The spells and items in battle: what the choice asks and what the tests
// read of it.
namespace tv::battle {

// Whether the spell takes a multiplier question at all (by its kind; spell
// 24's own rule on the target's missing hit points aside).
bool takes_multiplier(int sp);
// The multiplier's limit for a member with `current` and `maximum` points of
// the spell's level; 0 when no question is asked.
int multiplier_limit(double current, double maximum);
// The announcement of a miracle cast by party slot s (0..5) and the choice of
// its effect (TT_SELECT).
void CASTANNOUNCE(int s);

}  // namespace tv::battle
