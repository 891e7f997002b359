// Surprise and parley: decided by group 0 before the first round.
#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

// A fit member carries an item that wards off monster family phi.
bool protected_against(int phi) {
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    if (!can_act(r)) continue;
    for (int k = 0; k < 8; ++k) {
      const float code = C(r, C_ITEM + k);
      if (code == 0) continue;
      TT(TT_ITEM) = code;
      ICAL();
      // Each column holds five families, one per digit: family 12 is digit 2 of the third column.
      if (digit(I(I_PROTECT + phi / 5), phi % 5) == 1) return true;
    }
  }
  return false;
}

void set_alignment(int r, int a) {
  // Alignment is the hundreds digit of the class code; the other digits stay as they are.
  C(r, C_CLASSCODE) = static_cast<float>(set_digit(C(r, C_CLASSCODE), 2, a));
}

// Members of alignment `from` turn to `to` with chance 3 in 20 each.
void shift_alignments(int from, int to) {
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    if (align_of(r) == from && draw() * 20 < 3) set_alignment(r, to);
  }
}

}  // namespace

At SURPRISE() {
  const std::string& name = group_name(0);
  const int f = cint(P(P_FLOOR));
  if (draw() * 100 <= 10) {
    // With a best luck of 20 the limit is 320 out of 600 that the party goes unnoticed.
    if (draw() * 600 <= 300 + 3 * BT.BESTLUCK - 40) {
      put(24, 10, name + J(" はまだ気づかない"));
      TMWAIT();
      BT.SURPRISE = 1;
      return At::SETUP;
    }
    if (!protected_against(family_id(0))) {
      put(24, 10, name + J(" に不意討ちされた"));
      TMWAIT();
      // Does not return: an ambush can still turn into a parley, which resets SURPRISE to 0.
      BT.SURPRISE = 2;
    }
  }

  if (has_flag(0, M_NOTALK)) return At::SETUP;
  int a = 0;
  const int size = party_size();
  for (int p = 1; p <= size; ++p) a += align_of(member_row(p)) - 2;
  // A lower alignment sum makes parley likelier and a deeper floor less so: a = -3 on floor 4
  // gives 25 in 200.
  if (draw() * 200 > 26 - a - f) return At::SETUP;

  BT.SURPRISE = 0;
  put(24, 8, name + J(" は交渉を求めています"));
  put(24, 10, J("どうしますか ?       Hit 1 - 2 Key"));
  put(29, 12, J("１　戦う"));
  put(29, 13, J("２　交渉する"));
  int key = 0;
  do key = get_key();
  while (key != '1' && key != '2');

  if (key == '1') {
    shift_alignments(ALIGN_GOOD, ALIGN_EVIL);
    return At::SETUP;
  }
  for (int y = 8; y <= 13; ++y) blank(14, y, 50);
  // Runs before the roll for success, so evil members may turn good even if the talks then fail.
  shift_alignments(ALIGN_EVIL, ALIGN_GOOD);
  if (draw() * 100 > 95) return At::SETUP;
  put(24, 10, J("交渉がうまくいった"));
  TMWAIT();
  TT(TT_SPELL) = 0;
  return At::CELLUPDATE;
}

}  // namespace tv::battle
