// The battle terms of the spell engine: resistance, level gaps, kill credit.
// Not built yet: nothing casts in battle so far. (The battle magic fills them.)
#include "magic/spl.h"

namespace tv::spl {

int PARTYRESIST(int) { return 0; }
int MONLEVELGAP(int) { return 0; }
int PARTYLEVELGAP(int) { return 0; }
void KILLCREDIT(int) {}

}  // namespace tv::spl
