// Priest kinds that act only in battle: boosts, damage, paralysis, death,
// silence and lowered spell resistance. Not built yet: they end at the exit.
// (The battle magic fills them.)
#include "magic/spl.h"

namespace tv::spl {

SplAt PRIEST_BOOST() { return SplAt::SPLEXIT; }
SplAt PRIEST_DAMAGE() { return SplAt::SPLEXIT; }
SplAt PRIEST_PARALYZE() { return SplAt::SPLEXIT; }
SplAt PRIEST_DEATH() { return SplAt::SPLEXIT; }
SplAt PRIEST_SILENCE() { return SplAt::SPLEXIT; }
SplAt PRIEST_SPELLRES() { return SplAt::SPLEXIT; }

}  // namespace tv::spl
