// Priest kinds 13, 14 and 16: identification, the return to town and light.
#include "common/tables.h"
#include "floors/floors.h"
#include "magic/spl.h"

namespace tv::spl {

namespace {
float effect_of_caster(int amount) { return static_cast<float>(SV.CASTER * 1000 + amount); }
}  // namespace

SplAt PRIEST_IDENTIFY() {
  P(P_IDENTIFY) = effect_of_caster(SV.ARG1);
  return SplAt::SPLEXIT;
}

SplAt PRIEST_RETURN() {
  TT(TT_MAPFLOOR) = P(P_FLOOR);
  KIKAN();
  TT(TT_SPELL) = OUTCOME_TOWN;
  return SplAt::SPLEXIT;
}

// 500 steps or more is light without end.
SplAt PRIEST_LIGHT() {
  P(P_LIGHT) = effect_of_caster(SV.ARG1 < 500 ? SV.ARG1 : 999);
  return SplAt::SPLEXIT;
}

}  // namespace tv::spl
