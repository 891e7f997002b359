#pragma once
// The party's square: where P_POSITION puts it, the events a square carries
// and the two anti-magic rules that read them.
#include "common/tables.h"

namespace tv {

// P_POSITION is facing * 10000 + x * 100 + y (facing 0 north .. 3 west).
struct Place {
  int facing, x, y;
};
Place party_place();
// The encode: P_POSITION := facing * 10000 + x * 100 + y.
void set_party_place(int facing, int x, int y);

// The square events: F_EVENT mod 100 (the hundreds say whether an anti-magic
// square has been stepped on).
constexpr int EV_PLAIN = 0, EV_PIT = 3, EV_SPINNER = 4, EV_ANTIMAGIC = 5, EV_DARK = 6, EV_UP = 7,
              EV_DOWN = 8, EV_TELEPORTER = 9, EV_GUARDED = 10, EV_FOUNTAIN = 14,
              EV_SWAMP = 17, EV_GUARDED_ONCE = 20, EV_FIXED = 21;
int cell_event(int x, int y);

// The monsters' rule: only the party's square stops their spells.
bool antimagic_square();
// The party's rule: the floor's flag (FS_ANTIMAGIC) or the square stops its
// spells and items; out of the maze nothing does.
bool party_antimagic();

}  // namespace tv
