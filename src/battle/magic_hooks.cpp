// The battle without its spells and items: choosing either backs out to the
// member's menu, and no monster finds a spell to cast.
#include "battle/fight_state.h"
#include "common/tables.h"

namespace tv::battle {

bool SPELLCHOICE(int) { return false; }
bool ITEMCHOICE(int) { return false; }

bool SPELLACTION(int s) {
  A(s, A_COMMAND) = 0;
  return false;
}
bool ITEMACTION(int s) {
  A(s, A_COMMAND) = 0;
  return false;
}

int SPELLSEARCH(int, int, double* value) {
  *value = 0;
  return 0;
}
void MONSTERSPELL(int, int, int) {}

}  // namespace tv::battle
