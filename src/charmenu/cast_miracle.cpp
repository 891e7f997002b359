// The miracle spells and the mage's spells cast from the character menu.
// Not built yet: they are refused at the choice, so the miracle's way is
// never taken. (The mage's spells and the miracles fill this in.)
#include "charmenu/charmenu_internal.h"
#include "common/numeric.h"
#include "common/tables.h"

namespace tv::chara {

bool not_castable_yet(int spell) {
  if (cint(W(spell, W_KIND)) == 15) return true;
  return spell > 30 && spell != 59;  // the map's uses are granted already
}

void CASTMIRACLE() {}

}  // namespace tv::chara
