// The two names of a monster number: the full name and the species alone.
#include <initializer_list>

#include "battle/battle.h"
#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/tables.h"

namespace tv::battle {

namespace {

// A word table read through checked indices.
template <int Count>
Table<Str, Count> words(std::initializer_list<const char*> list) {
  Table<Str, Count> t;
  int k = 0;
  for (const char* w : list) t(k++) = w;
  return t;
}

const Table<Str, 50> SPECIES = words<50>(
    {"ORC",      "RAT",       "DOG",         "KOBOLD",   "BAT",       "GOBLIN",    "WOLF",
     "SKELETON", "SPIDER",    "THIEF",       "BEAR",     "WARRIOR",   "SNAKE",     "ROGUE",
     "LION",     "WITCH",     "TIGER",       "BERSERKER", "SLIME",    "PRIEST",    "ZOMBIE",
     "ASSASIN",  "HOBGOBLIN", "BISHOP",      "SPIRIT",   "FAERIE",    "WIZARD",    "WERE WOLF",
     "SHADE",    "TROLL",     "POLTERGEIST", "MUMMY",    "OGRE",      "BANSHEE",   "CENTAUR",
     "WERE TIGER", "GHOST",   "GARGOYLE",    "CYCLOPS",  "WYVERN",    "CIMERA",    "MEDUSA",
     "GIANT",    "GORGON",    "SPHINX",      "GOLEM",    "VAMPIRE",   "DRAGON",    "DEMON",
     "PHOENIX"});
// The prefix words carry their trailing blank, the rank words their leading one.
const Table<Str, 3> SUPER = words<3>({"", "SUPER ", "ULTRA "});
const Table<Str, 4> METAL = words<4>({"", "SILVER ", "GOLD ", "BRIGHT "});
const Table<Str, 10> SIZE = words<10>({"", "LARGE ", "HIGH ", "MAJOR ", "HUGE ", "MIGHTY ",
                                       "TERRIBLE ", "GREATER ", "MASTER ", "ARCH "});
const Table<Str, 5> RANK = words<5>({"", " KNIGHT", " PRINCE", " LORD", " KING"});

}  // namespace

void MNAME() {
  const int n = cint(TT(TT_MONSTER));
  const int g = cint(TT(TT_MONGROUP));
  const Str& species = SPECIES(mon_species(n));
  MXs(g, MX_FULL) = SUPER(mon_super(n)) + METAL(mon_metal(n)) + SIZE(mon_size(n)) + species +
                    RANK(mon_rank(n));
  MXs(g, MX_SPECIES) = species;
}

}  // namespace tv::battle
