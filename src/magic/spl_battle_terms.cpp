// The spell engine's battle terms, for the cast now running.
#include "magic/battle_terms.h"
#include "magic/spl.h"

namespace tv::spl {

int MONLEVELGAP(int g) { return mon_level_gap(g, SV.CASTER); }
int PARTYLEVELGAP(int pos) { return party_level_gap(SV.CGROUP, pos); }
void KILLCREDIT(int g) { kill_credit(g, SV.CASTER); }

}  // namespace tv::spl
