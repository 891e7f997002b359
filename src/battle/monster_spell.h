#pragma once
// The spell a monster would cast this round: the castable spells of its
// schools weighed by what they are worth against the party.
namespace tv::battle {

// What spell s is worth in the hands of group g (0 when monsters never cast
// it): by kind, three times over for a spell on several targets, and the
// damage spells scaled by the group's level.
int monster_spell_value(int s, int g);
// Member i of group g has a cast left at the level of spell s in its school.
bool monster_can_cast(int g, int i, int s);
// The best spell member i of group g can cast, 0 for none; its value in *value.
// Among equal values the lowest spell number stays.
int monster_spell_search(int g, int i, int* value);

}  // namespace tv::battle
