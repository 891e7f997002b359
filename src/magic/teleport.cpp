// The camp teleport: a floor and a square chosen within the caster's reach.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/square.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "magic/mage.h"
#include "magic/magic.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::mage {
namespace {

// Moves the party from camp to a typed floor and square. The floor range comes from the deepest
// floor, the current floor and the caster's spell points of level 7; a move of over 1000 floors is
// paid through SPU. Floor 0 goes home by KIKAN with no square asked. Another floor is loaded by
// FLREAD before the party is set on its square.
constexpr int LEVEL7 = 6;  // column offset of spell level 7

void refuse() {
  put(24, 16, J("移動できません"));
  TMWAIT();
}

// A typed whole number from low to high; asked again until one is.
int ask_within(int col, int row, std::string_view prompt, double low, double high,
               int clear_col, int clear_n) {
  for (Question q;; q.refuse()) {
    if (clear_n > 0) blank(clear_col, row, clear_n);
    const Floored v = floor_within(ask_number(q, col, row, prompt), low, high);
    if (v.judged == Floored::WITHIN) return v.value;
  }
}

}  // namespace

void CAMPTELEPORT(int caster) {
  const double f = P(P_FLOOR);
  const double deepest = P(P_DEEPEST);
  if (deepest < 2) return refuse();

  double low = 0, high = deepest - 1;
  const double p = C(caster, C_SP_MAGE + LEVEL7), q = C(caster, C_SPMAX_MAGE + LEVEL7);
  // A maximum of 9 or less reaches 1000 floors either way at no cost.
  if (q <= 9) {
    high = std::min(high, f + 1000);
    low = std::max(low, f - 1000);
  } else {
    // Each point held buys 1000 floors, up to 10 points, or 30 with a maximum above 99: 4 points
    // on floor 500 reach down to 4500.
    const double n = std::min(p, q > 99 ? 30.0 : 10.0);
    const double reach = std::min(n * 1000 + f, 30000.0);
    high = std::min(high, reach);
    low = std::max(low, f - 1000 * n);
  }
  // no floor within reach: no answer could leave the prompt
  if (low > high) return refuse();

  scr().colour(6);
  put(27, 19, "Input " + num_print(static_cast<float>(low)) + "-" +
                  num_print(static_cast<float>(high)));
  if (deepest >= 1002)
    put(19, 21, q > 9 && p > 1 ? J("１０００階につき１ＭＰを消費します")
                               : J("一回の移動距離は１０００階以内です"));
  put(23, 23, J("現在は地下") + num_print(static_cast<float>(f)) + J("階にいます"));

  const int g = ask_within(21, 17, J("地下何階に移動しますか ?  "), low, high, 21, 50);
  blank(9, 21, 60);
  blank(9, 23, 60);

  const double d = std::fabs(g - f);
  if (d > 1000) {
    TT(TT_CHAR) = static_cast<float>(caster);
    TT(TT_SPELL) = 51;
    // The distance is rounded up to thousands: 1001 to 2000 floors cost 2 points, 2001 cost 3. The
    // limits above keep this within the points held.
    TT(TT_MULT) = static_cast<float>(std::floor((d - 1) / 1000) + 1);
    TT(TT_DRAINSLOT) = 0;
    SPU();
  }
  if (g == 0) {
    TT(TT_MAPFLOOR) = P(P_FLOOR);
    KIKAN();
    return;
  }

  put(27, 19, "Input  0 - 19     ");
  const int y = ask_within(21, 17, J("北にいくつの地点へ移動しますか ?  "), 0, 19, 0, 0);
  // Choosing the current floor has cost nothing so far, so answering with the present square can
  // end the spell unpaid.
  const Place here = party_place();
  int x = 0;
  for (Question q;; q.refuse()) {
    blank(19, 17, 58);
    const Floored v = floor_within(ask_number(q, 21, 17, J("東にいくつの地点へ移動しますか ?  ")), 0, 19);
    if (v.judged != Floored::WITHIN) continue;
    // the party's own square ends the spell
    if (g == P(P_FLOOR) && v.value == here.x && y == here.y) return;
    x = v.value;
    break;
  }

  if (g != P(P_FLOOR)) {
    P(P_PREVFLOOR) = P(P_FLOOR);
    P(P_PREVPOS) = P(P_POSITION);
    TT(TT_MAPFLOOR) = P(P_FLOOR);
    TT(TT_TELEPORTING) = 1;
    P(P_FLOOR) = static_cast<float>(g);
    FLREAD();
    TT(TT_TELEPORTING) = 0;
  }
  set_party_place(party_place().facing, x, y);
  // Replaces the old floor and position that stood here while FLREAD ran.
  P(P_PREVPOS) = P(P_POSITION);
  P(P_PREVFLOOR) = P(P_FLOOR);
  TT(TT_SPELL) = OUTCOME_TELEPORT;
}

}  // namespace tv::mage
