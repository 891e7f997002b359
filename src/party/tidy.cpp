// Keeping the party in a sound marching order: lost members leave, the dead
// go behind the living and the unable behind those who can act; and the
// order of the battle's start is restored.
#include <functional>

#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "party/rows.h"
#include "platform/platform.h"

namespace tv {

namespace {

float status_at(int pos) { return C(member_row(pos), C_STATUS); }

// A lost member leaves: where it stood is forgotten, its hit points go.
void take_out(int k) {
  const int r = member_row(k);
  C(r, C_FLOOR) = 0;
  C(r, C_POS) = 0;
  ZCd(r, ZC_HP) = 0;
  leave_party(k);
}

void remove_lost() {
  for (bool removed = true; removed;) {
    removed = false;
    const int n = party_size();
    for (int k = 1; k <= n; ++k) {
      if (status_at(k) >= STATUS_LOST) {
        take_out(k);
        removed = true;
        break;
      }
    }
  }
}

// Neighbour sweeps until one makes no exchange; `behind(front, next)` tells
// when the front member belongs behind the next one. Stable within each side.
void sort_pass(const std::function<bool(float, float)>& behind) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int k = 1; k < party_size(); ++k) {
      if (behind(status_at(k), status_at(k + 1))) {
        swap_positions(k, k + 1);
        swapped = true;
      }
    }
  }
}

}  // namespace

void leave_party(int k) {
  const int n = party_size();
  const int r = member_row(k);
  for (int j = k; j < n; ++j)
    for (int c = 0; c < A_COLS; ++c) A(j - 1, c) = A(j, c);
  for (int c = 0; c < A_COLS; ++c) A(n - 1, c) = 0;
  for (int t = 0; t < n; ++t) {
    if (TR(TR_ORDER + t) != r + 1) continue;
    for (int i = t; i < n - 1; ++i) TR(TR_ORDER + i) = TR(TR_ORDER + i + 1);
    TR(TR_ORDER + n - 1) = 0;
    break;
  }
  remove_member(k);
}

void CCHEC2() {
  remove_lost();
  sort_pass([](float front, float next) {
    return front >= STATUS_DEAD && next <= STATUS_LIVING_LIMIT;
  });
  sort_pass([](float front, float next) { return !status_can_act(front) && status_can_act(next); });

  if (TT(TT_DISPLAY) == 2) return;
  if (TT(TT_DISPLAY) == 5) TT(TT_DISPLAY) = 2;  // the battle's one redraw in mode 2
  const int n = party_size();
  for (int p = 1; p <= n; ++p) draw_member_row(p + 17, p, 19, true);
}

void CCHEC4() {
  const int n = party_size();
  auto wanted = [](int pos) { return TR(TR_ORDER + pos - 1); };
  auto in_place = [&](int pos) { return P(P_MEMBER + pos) == wanted(pos); };
  // A position whose recorded member has left the party can never be filled;
  // exchanging two such positions only swaps them back and forth for ever.
  auto unfillable = [&](int pos) {
    for (int q = 1; q <= n; ++q)
      if (P(P_MEMBER + q) == wanted(pos)) return false;
    return true;
  };
  // With a sound record two passes suffice; the bound only guards a record
  // that names one member twice.
  for (int pass = 0; pass < 2 * n + 2; ++pass) {
    bool exchanged = false;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        if (i == j || in_place(i) || in_place(j)) continue;
        if (unfillable(i) && unfillable(j)) continue;
        swap_positions(i, j);
        exchanged = true;
      }
    }
    if (!exchanged) return;
  }
}

void members_stay_on_square() {
  for (int k = 1; k <= party_size(); ++k) {
    const int r = member_row(k);
    C(r, C_FLOOR) = P(P_FLOOR);
    C(r, C_POS) = P(P_POSITION);
  }
}

void end_party() {
  for (int k = 1; k <= party_size(); ++k) C(member_row(k), C_ACBONUS) = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < A_COLS; ++c) A(r, c) = 0;
  for (int i = P_PARTYSIZE; i <= P_IDENTIFY; ++i) P(i) = 0;
}

}  // namespace tv
