// The wipe-out: the party has fallen and the expedition ends.
#include "maze/wipeout.h"

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "startup/startup.h"

namespace tv {

Next WIPEOUT() {
  Screen& s = scr();
  s.cls();
  s.colour(6);
  s.locate(29, 11);
  s.print(J("全員倒れてしまった !"));
  TMWAIT();
  // Keys typed during the battle's last messages or the pause do not answer
  // the prompt.
  plat().flush_keys();
  s.locate(33, 14);
  s.colour(6);
  s.print("Hit Any Key");
  plat().wait_key();

  // The fallen stay where the party fell, facing included. Closing the window
  // in the wait above leaves all of this, and the file, untouched.
  for (int k = 1; k <= party_size(); ++k) {
    const int r = member_row(k);
    if (C(r, C_STATUS) < STATUS_DEAD) C(r, C_STATUS) = STATUS_DEAD;
  }
  members_stay_on_square();
  end_party();
  SAVEUSERDATA();
  s.cls();
  return Next::TOWNMENUTEXT;
}

}  // namespace tv
