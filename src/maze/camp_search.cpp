// Camp entry 4: characters left in the maze on the party's square (its floor,
// x and y; the facing is not compared) may join the party.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "maze/camp.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv::camp {

namespace {

bool in_party(int r) {
  const int size = cint(P(P_PARTYSIZE));
  for (int k = 1; k <= size; ++k)
    if (cint(P(P_MEMBER + k)) == r + 1) return true;
  return false;
}

// Roster row r stays on the square (x, y) of the party's floor. Empty rows
// and characters in town hold floor 0 and are never found, whatever floor
// the caller left in MV.FLOOR.
bool left_here(int r, int x, int y) {
  const double pos = C(r, C_POS);
  return C(r, C_FLOOR) >= 1 && C(r, C_FLOOR) == MV.FLOOR && imod(std::floor(pos / 100), 100) == x &&
         imod(pos, 100) == y && !in_party(r);
}

}  // namespace

void PARTYSEARCH() {
  if (cint(P(P_PARTYSIZE)) >= PARTY_MAX) return;
  Screen& s = scr();
  s.cls();
  const Place here = party_place();
  const int x = here.x, y = here.y;

  int found = 0;
  for (int r = 0; r < ROSTER_ROWS; ++r) {
    if (!left_here(r, x, y)) continue;
    ++found;
    put(19, found, num_print(static_cast<float>(found)) + "  " + CXs(r));
  }
  s.colour(7);
  if (found == 0) {
    put(27, 20, J("だれも見つかりません"));
    TMWAIT();
    return;
  }
  put(27, 20, num_print(static_cast<float>(found)) + J(" 人見つかりました"));
  s.colour(6);
  put(25, 22, J("どうしますか ?     Hit 0 - 1 Key"));
  put(29, 23, J("1  パーティーに加える  　0  放置する"));
  for (;;) {
    const int v = key_value(get_key());
    if (v == 0) return;
    if (v == 1) break;
  }

  int pick = 0;
  for (Question q;; q.refuse()) {
    put(25, 22, J("    だれを加えますか ?                  "));
    put(29, 23, "      0 -" + num_print(static_cast<float>(found)) +
                    J("   0  放置する          "));
    s.locate(53, 22);
    const Floored v = floor_within(typed_num(q.typed("", LineRule::ONE_VALUE)), 0, found);
    if (v.judged != Floored::WITHIN) continue;
    pick = v.value;
    break;
  }
  if (pick == 0) return;

  int count = 0;
  for (int r = 0; r < ROSTER_ROWS; ++r) {
    if (!left_here(r, x, y) || ++count != pick) continue;
    add_member(r);
    return;
  }
}

}  // namespace tv::camp
