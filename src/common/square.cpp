/*
 * Packs the party's facing and square into one number and unpacks it for the anti-magic checks.
 */
#include "common/square.h"

#include "common/numeric.h"

namespace tv {

Place party_place() {
  const int pos = cint(P(P_POSITION));
  // 21705 gives facing 2, x 17, y 5.
  return {pos / 10000, pos / 100 % 100, pos % 100};
}

void set_party_place(int facing, int x, int y) {
  P(P_POSITION) = static_cast<float>(facing * 10000 + x * 100 + y);
}

// 105 and 5 both give event 5.
int cell_event(int x, int y) { return imod(F(x, y, F_EVENT), 100); }

bool antimagic_square() {
  const Place p = party_place();
  return cell_event(p.x, p.y) == EV_ANTIMAGIC;
}

bool party_antimagic() {
  if (P(P_FLOOR) <= 0) return false;
  return FS_ANTIMAGIC == 1 || antimagic_square();
}

}  // namespace tv
