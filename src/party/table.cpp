// The party table drawn on most screens, and its position numbers.
#include <string>

#include "common/numeric.h"
#include "common/tables.h"
#include "party/party.h"
#include "party/rows.h"
#include "platform/platform.h"

namespace tv {

void HYOJI() {
  CCHEC3();
  scr().colour(6);
  const int n = party_size();
  const int top = cint(TT(TT_PANELROW));
  // The condition column belongs to an expedition, also a suspended one.
  const bool condition = P(P_FLOOR) >= 1;
  for (int k = 1; k <= n; ++k) draw_member_row(top + k - 1, k, 20, condition);
}

void HYOJI3() {
  Screen& s = scr();
  s.colour(7);
  const int n = party_size();
  const int top = cint(TT(TT_PANELROW));
  for (int k = 1; k <= n; ++k) {
    s.locate(0, top + k - 1);
    s.print(std::to_string(k));
  }
  s.colour(6);
}

}  // namespace tv
