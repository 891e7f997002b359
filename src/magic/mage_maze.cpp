// Mage kinds of the maze: the camp teleport, the position report and the
// remembered map, the step through a wall. Not built yet: the spells end at
// the exit and the map key shows nothing. (The mage's spells fill them.)
#include "common/tables.h"
#include "magic/spl.h"

namespace tv::spl {

SplAt MAGE_TELEPORT() { return SplAt::SPLEXIT; }
SplAt MAGE_POSITION() { return SplAt::SPLEXIT; }
SplAt MAGE_STEP() { return SplAt::SPLEXIT; }
SplAt MAPKEY() {
  TT(TT_MEMORYVIEW) = 0;
  return SplAt::RETURN;
}

}  // namespace tv::spl
