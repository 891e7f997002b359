// A monster group's record from its monster number: the same number always
// yields the same record.
#include "battle/battle.h"
#include "battle/encounter.h"
#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/tables.h"

namespace tv::battle {

namespace {

// Flag bits: bit c - M_POISON stands for the flag in column c.
constexpr unsigned bit(int column) { return 1u << (column - M_POISON); }
constexpr unsigned POI = bit(M_POISON), PAR = bit(M_PARALYZE), STO = bit(M_STONE),
                   CRI = bit(M_CRITICAL), GAZ = bit(M_GAZE), CAL = bit(M_CALLHELP),
                   FLE = bit(M_FLEE), NTK = bit(M_NOTALK), NPA = bit(M_NOPARALYZE),
                   FIR = bit(M_FIREWARD), COL = bit(M_COLDWARD);
// resists the paralysis spell and wards off fire and cold alike
constexpr unsigned WARDED = NPA | FIR | COL;

struct Species {
  int family;     // family x 1000 + spell resistance
  int sizecode;
  int ability;    // the rows that grow with n are worked out in ability()
  unsigned flags;
  int drainstep;  // 0: no drain; else drain = drainstep x floor(n / 500) + 1
  int growth;     // scales the attack dice
};

const Species SPECIES[50] = {
    {0, 320, 1, FLE, 0, 2},                                 // ORC
    {7000, 223, 1, FLE, 0, 1},                              // RAT
    {7000, 222, 1, FLE, 0, 2},                              // DOG
    {0, 231, 2, FLE, 0, 2},                                 // KOBOLD
    {7000, 322, 1, 0, 0, 1},                                // BAT
    {0, 222, 2, FLE, 0, 2},                                 // GOBLIN
    {7000, 322, 2, FLE, 0, 2},                              // WOLF
    {9000, 322, 2, WARDED, 0, 2},                           // SKELETON
    {12000, 323, 2, POI, 0, 1},                             // SPIDER
    {3000, 322, 2, FLE, 0, 2},                              // THIEF
    {7000, 221, 3, 0, 0, 3},                                // BEAR
    {0, 322, 0, 0, 0, 4},                                   // WARRIOR
    {7000, 232, 1, POI, 0, 2},                              // SNAKE
    {3000, 324, 3, CAL | FLE, 0, 2},                        // ROGUE
    {7000, 323, 3, 0, 0, 3},                                // LION
    {1000, 322, 0, 0, 0, 1},                                // WITCH
    {7000, 321, 3, 0, 0, 4},                                // TIGER
    {0, 221, 0, NTK | NPA, 0, 5},                           // BERSERKER
    {7000, 422, 1, NTK | NPA, 0, 2},                        // SLIME
    {2000, 322, 0, 0, 0, 2},                                // PRIEST
    {9010, 232, 2, NTK | NPA, 1, 3},                        // ZOMBIE
    {0, 322, 0, CRI, 0, 3},                                 // ASSASIN
    {0, 422, 2, FLE, 0, 3},                                 // HOBGOBLIN
    {2000, 322, 0, 0, 0, 2},                                // BISHOP
    {5020, 222, 201, WARDED, 0, 2},                         // SPIRIT
    {14080, 323, 201, CAL, 0, 1},                           // FAERIE
    {1000, 222, 0, 0, 0, 2},                                // WIZARD
    {8000, 322, 2, COL, 0, 4},                              // WERE WOLF
    {9030, 322, 1, WARDED, 0, 2},                           // SHADE
    {0, 321, 2, 0, 0, 5},                                   // TROLL
    {14040, 221, 1, GAZ | WARDED, 0, 2},                    // POLTERGEIST
    {9020, 322, 2, NPA, 1, 3},                              // MUMMY
    {0, 322, 3, 0, 0, 5},                                   // OGRE
    {14060, 323, 2, PAR | WARDED, 0, 3},                    // BANSHEE
    {13070, 323, 4004, NPA, 0, 4},                          // CENTAUR
    {8000, 322, 4, POI | COL, 0, 5},                        // WERE TIGER
    {9030, 324, 1, WARDED, 1, 3},                           // GHOST
    {11050, 323, 4, NPA, 0, 5},                             // GARGOYLE
    {4020, 421, 0, GAZ, 0, 6},                              // CYCLOPS
    {7000, 323, 3, 0, 0, 5},                                // WYVERN
    {7000, 322, 23, 0, 0, 6},                               // CIMERA
    {11050, 221, 1, STO | GAZ | NPA, 0, 4},                 // MEDUSA
    {4030, 242, 4, 0, 0, 7},                                // GIANT
    {5000, 322, 32, FIR, 0, 6},                             // GORGON
    {13090, 110, 5002, STO | WARDED, 0, 5},                 // SPHINX
    {11050, 322, 42, CRI | WARDED, 0, 9},                   // GOLEM
    {9030, 322, 504, PAR | NTK | NPA, 2, 5},                // VAMPIRE
    {6040, 321, 615, NPA | FIR, 0, 8},                      // DRAGON
    {10080, 421, 701, POI | PAR | CAL | NTK | WARDED, 3, 7},  // DEMON
    {13100, 110, 7701, WARDED, 0, 7},                       // PHOENIX
};

// M_ABILITY; the spell casters change form above n = 500 (the bishop above 1000).
int ability(int s, int n) {
  switch (s) {
    case 11: return n / 4000 + 1;                                   // WARRIOR
    case 15: return n > 500 ? 801 : (n / 80 + 1) * 100 + 1;         // WITCH
    case 17: return n / 5000 + 2;                                   // BERSERKER
    case 19: return n > 500 ? 802 : (n / 80 + 2) * 1000 + 1;        // PRIEST
    case 21: return n / 6000 + 3;                                   // ASSASIN
    case 23: return n > 1000 ? 8801 : (n / 150 + 1) * 1100 + 1;     // BISHOP
    case 26: return n > 500 ? 802 : (n / 90 + 3) * 100 + 1;         // WIZARD
    case 38: return n / 5000 + 2;                                   // CYCLOPS
    default: return SPECIES[s].ability;
  }
}

// The experience value: the half product, an exact half going to the even neighbour.
int experience(int s, int t) {
  return static_cast<int>(store_whole((75.0 * s + 10.0) * (t + 1) / 2.0));
}

}  // namespace

void MONSTERGEN(int g, int n) {
  if (n < 0 || n > 29999) raise_error(ERR_SUBSCRIPT);
  const int s = mon_species(n), t = mon_tier(n);
  const Species& sp = SPECIES[s];
  auto set = [g](int column, double v) { M(g, column) = static_cast<float>(v); };

  MS(g) = static_cast<float>(n);
  for (int c = 0; c < 37; ++c) M(g, c) = 0;

  const int x = experience(s, t);
  set(M_EXPLOW, x % 1000);
  set(M_EXPHIGH, x / 1000);

  const int base = s <= 43 ? 1 + s / 4 : s - 29;
  set(M_LEVEL, (base + t) * (n / 6000 + 1));
  set(M_AC, s == 49 ? 10 - n : 10 - (s / 3 + 1) * (n / 40));

  set(M_HPDIE, t + s / 5 + 1);
  set(M_HPDICE, n / 1000 + s / 5 + 1);
  set(M_HPBASE, n / 5 + 1);
  set(M_AGICODE, s / 17 * 1000 + s / 6 * 100 + s / 10 + n / 3000 + 2);

  set(M_FAMILY, sp.family);
  set(M_SIZECODE, sp.sizecode);
  set(M_ABILITY, ability(s, n));
  for (int c = M_POISON; c <= M_COLDWARD; ++c)
    if (sp.flags & bit(c)) set(c, M_FLAG);
  if (sp.drainstep > 0) set(M_DRAIN, sp.drainstep * (n / 500) + 1);

  for (int k = 1; k <= 8; ++k) {
    M(g, M_ATTACK_DICE(k)) += static_cast<float>(t * sp.growth + 1);
    M(g, M_ATTACK_DIE(k)) += static_cast<float>(n / 1000 * sp.growth + 1);
    M(g, M_ATTACK_BASE(k)) += static_cast<float>(n / 100 + 1);
  }

  TT(TT_MONSTER) = static_cast<float>(n);
  TT(TT_MONGROUP) = static_cast<float>(g);
  MNAME();
}

}  // namespace tv::battle
