// Mage kinds that act only in battle: damage, annihilation, death, change of
// state, seals, armour, spell protection and the battle teleport. Not built
// yet: they end at the exit. (The battle magic fills them.)
#include "magic/spl.h"

namespace tv::spl {

SplAt MAGE_DAMAGE() { return SplAt::SPLEXIT; }
SplAt MAGE_ANNIHILATE() { return SplAt::SPLEXIT; }
SplAt MAGE_DEATH() { return SplAt::SPLEXIT; }
SplAt MAGE_STATE() { return SplAt::SPLEXIT; }
SplAt MAGE_SEAL() { return SplAt::SPLEXIT; }
SplAt MAGE_ENEMYAC() { return SplAt::SPLEXIT; }
SplAt MAGE_SPELLGUARD() { return SplAt::SPLEXIT; }
SplAt MAGE_BATTLETELEPORT() { return SplAt::SPLEXIT; }

}  // namespace tv::spl
