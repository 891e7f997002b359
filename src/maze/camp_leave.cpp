// Camp entries 3 and 6: disbanding the party on its square, or saving and
// ending the program with the expedition suspended.
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "maze/camp.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "startup/startup.h"

namespace tv::camp {

namespace {
constexpr int DISBAND = 3;
}

std::optional<Next> LEAVECAMP(int choice) {
  Screen& s = scr();
  s.colour(7);
  put(25, 22, J("本当に中断してよろしいですか ?"));
  if (choice == DISBAND) put(31, 22, J("解散"));
  put(32, 23, "Hit Y - N Key");
  s.colour(6);
  if (!answer_yes()) return std::nullopt;

  // The members stay where the party stood, facing included.
  members_stay_on_square();
  TT(TT_MAPFLOOR) = P(P_FLOOR);
  MWRIT();

  if (choice != DISBAND) {
    SAVEUSERDATA();
    return Next::PROGRAMEND;
  }
  end_party();
  P(P_MSGTIME) = 0;
  return Next::TOWNMENU;
}

}  // namespace tv::camp
