// Camp entry 2: the player names the members for the positions 1 to n in turn
// by the numbers shown beside the party table; each member's A row goes along.
#include <array>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "maze/camp.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv::camp {

void MARCHINGORDER() {
  const int n = cint(P(P_PARTYSIZE));
  if (n <= 1) return;
  blank_rows(15, 23);

  // The rows as they were before the first choice: the only source written.
  std::array<std::array<float, A_COLS>, 6> old{};
  for (int p = 1; p <= n; ++p) {
    for (int c = 0; c < A_COLS; ++c) old[p - 1][c] = A(p - 1, c);
    TT(TT_LIST + p) = P(P_MEMBER + p);
  }

  for (int k = 1; k <= n; ++k) {
    put(19, 18, num_print(static_cast<float>(k)) + J("番目は誰にしますか ?"));
    put(25, 20, "Hit 1 -" + num_print(static_cast<float>(n)) + "Key");
    int p = 0;
    for (;;) {
      p = key_value(get_key());
      if (p >= 1 && p <= n && TT(TT_LIST + p) != 0) break;
    }
    P(P_MEMBER + k) = TT(TT_LIST + p);
    TT(TT_LIST + p) = 0;
    for (int c = 0; c < A_COLS; ++c) A(k - 1, c) = old[p - 1][c];
    put(55, 15 + k, num_print(static_cast<float>(k)) + " " + CXs(member_row(k)));
  }

  CCHEC2();
  CCHEC3();
}

}  // namespace tv::camp
