// Camp entries 3 and 6: disbanding the party on its square, or saving and
// ending the program with the expedition suspended.
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "maze/camp.h"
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
  const int size = cint(P(P_PARTYSIZE));
  for (int k = 1; k <= size; ++k) {
    const int r = cint(P(P_MEMBER + k)) - 1;
    C(r, C_FLOOR) = P(P_FLOOR);
    C(r, C_POS) = P(P_POSITION);
  }
  TT(TT_MAPFLOOR) = P(P_FLOOR);
  MWRIT();

  if (choice != DISBAND) {
    SAVEUSERDATA();
    return Next::PROGRAMEND;
  }
  // The members' shares of the protection end with the party.
  for (int k = 1; k <= size; ++k) C(cint(P(P_MEMBER + k)) - 1, C_ACBONUS) = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < A_COLS; ++c) A(r, c) = 0;
  for (int i = P_PARTYSIZE; i <= P_IDENTIFY; ++i) P(i) = 0;
  P(P_MSGTIME) = 0;
  return Next::TOWNMENU;
}

}  // namespace tv::camp
