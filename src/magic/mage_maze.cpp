// Mage kinds of the maze: the camp teleport, the position report and the
// remembered map, the step through a wall, and the map key.
#include "common/roster.h"
#include "common/tables.h"
#include "magic/mage.h"
#include "magic/spl.h"

namespace tv::spl {

SplAt MAGE_TELEPORT() {
  mage::CAMPTELEPORT(SV.CASTER);
  return SplAt::SPLEXIT;
}

SplAt MAGE_POSITION() {
  mage::POSITIONORMAP(SV.SCOPE);
  return SplAt::SPLEXIT;
}

SplAt MAGE_STEP() {
  step_ahead();  // through whatever stands ahead
  return SplAt::SPLEXIT;
}

SplAt MAPKEY() {
  mage::MAPVIEW(true);
  return SplAt::RETURN;
}

}  // namespace tv::spl
