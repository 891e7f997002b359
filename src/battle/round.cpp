// The round head: the set-up of the later groups, the identification roll,
// the group lines, the party's battle columns and the initiative.
#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {

// Prepares each round before commands are taken. SETUP runs once the opening is settled, sizes and
// rolls groups 1 to 3 and passes to ROUND; later rounds enter through ROUNDHEAD, which first tries
// to identify the groups. ROUND then redraws the group lines and rolls the initiative into AT
// before handing over to the command stage.
At SETUP() {
  for (int g = 1; g <= 3; ++g) {
    if (MS(g) < 0) continue;
    GROUPSIZE(g, static_cast<float>(BT.BESTKNOWLEDGE));
    GROUPROLL(g);
  }
  for (int g = 0; g < 4; ++g) TK(g) = MS(g) >= 0 ? M(g, M_LEVEL) : 0.0f;
  CCHEC3();
  return At::ROUND;
}

At ROUNDHEAD() {
  for (int g = 0; g < 4; ++g)
    if (draw() * 60 < 2 * BT.BESTKNOWLEDGE) ML(g) = 0;
  return At::ROUND;
}

void group_lines() {
  for (int g = 0; g < 4; ++g) {
    blank(0, g + 1, 80);
    if (MS(g) < 0 || MK(g) < 1) continue;
    group_line(g);
    int able = 0;
    const int n = cint(MK(g));
    for (int i = 0; i < n; ++i)
      if (H(g, i, H_STATE) == 0) ++able;
    scr().print(J(" (行動可能 ") + num_print(static_cast<float>(able)) + ")");
  }
}

void initiative() {
  const Place here = party_place();
  BT.INSWAMP = cell_event(here.x, here.y) == EV_SWAMP ? 1 : 0;
  const int size = party_size();
  for (int s = 0; s < size; ++s) {
    const int penalty = BT.INSWAMP == 1 ? rnd_below(4) : 0;
    // Agility 12 gives 24 plus 0 to 5, less 0 to 3 in a swamp. Monsters take no swamp penalty.
    AT(AT_PARTY, s) = static_cast<float>(2 * A(s, A_ATTR + ATTR_AGILITY) + rnd_below(6) - penalty);
  }
  for (int g = 0; g < 4; ++g) {
    const int n = cint(MK(g));
    for (int i = 0; i < n; ++i)
      AT(AT_MONSTER + g, i) = static_cast<float>(2 * MA(g, i) + rnd_below(6));
  }
}

void party_columns() {
  const int size = party_size();
  // Clears the rows below the last member: a party of 4 fills rows 18 to 21, so 22 and 23 are
  // blanked.
  for (int y = 18 + size; y <= 23; ++y) blank(0, y, 79);
  scr().colour(6);
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p), y = 17 + p;
    put(38, y, num_print(A(p - 1, A_AC) - C(r, C_ACBONUS)));
    hp_cell(p);
    blank(67, y, 12);
    const float st = C(r, C_STATUS);
    // Only the gravest condition gets a word, in the order of these tests, and it hides the sleep
    // and poison marks below.
    int word = 0;
    if (st == STATUS_LOST) word = 8;
    else if (st == STATUS_SOUL) word = 7;
    else if (st == STATUS_DEAD) word = 6;
    else if (st >= C_STATUS_STONE) word = 5;
    else if (digit(st, STATUS_DIGIT_PARALYSIS) == 1) word = 3;
    if (word > 0) {
      put(70, y, Ss(word));
      continue;
    }
    if (digit(st, STATUS_DIGIT_SLEEP) == 1) put(70, y, Ss(2));
    if (digit(st, STATUS_DIGIT_POISON) == 1) put(54, y, "-");
  }
}

// Fills columns 45 to 53, which leaves the poison dash at column 54 untouched when the cell is
// redrawn.
void hp_cell(int p) { put(45, 17 + p, field(ZCd(member_row(p), ZC_HP), 9)); }

At ROUND() {
  group_lines();
  initiative();
  return At::COMMANDS;
}

}  // namespace tv::battle
