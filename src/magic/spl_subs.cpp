// What the effect kinds of the spell engine share: the tests of the cast's
// side, the target walks and the message subroutines.
#include <cmath>

#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/spl.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::spl {

// Serves the effect kinds of a running spell with the tests, target walks and message output they
// share. TT_SPELL tells the caster's side: from 100 in battle, from 200 by a monster. The walks
// hand each fitting target to a callback until it returns false; SV.SCOPE and SV.TARGET choose the
// targets.
bool in_battle() { return TT(TT_SPELL) >= 100; }
bool monster_cast() { return TT(TT_SPELL) >= 200; }

int position_of(int row) {
  const int n = party_size();
  for (int p = 1; p <= n; ++p)
    if (P(P_MEMBER + p) == row + 1) return p;
  return 0;
}

std::string mult_text() { return TT(TT_MULT) > 1 ? " X" + num_text(TT(TT_MULT)) : ""; }

void party_walk(const std::function<bool(int)>& visit) {
  const int n = party_size();
  for (int p = 1; p <= n; ++p) {
    // Here SV.TARGET is a roster row counted from 0, while P_MEMBER holds row + 1; member_walk
    // takes a position instead.
    if (SV.SCOPE < 3 && P(P_MEMBER + p) != SV.TARGET + 1) continue;
    if (!visit(p)) return;
  }
}

void monster_walk(const std::function<bool(int, int)>& visit,
                  const std::function<void(int)>& enter, int scope) {
  if (scope == 0) scope = SV.SCOPE;
  for (int g = 0; g < 4; ++g) {
    if (MS(g) < 0) continue;
    // SV.TARGET packs group and place: 23 is group 2, monster 3. Scope 1 takes that monster, 2 its
    // group, 3 every group present.
    if (scope < 3 && g != SV.TARGET / 10) continue;
    if (enter) enter(g);
    for (int i = 0; i < 9; ++i) {
      if (H(g, i, H_HP) < 1) continue;
      if (scope == 1 && i != SV.TARGET % 10) continue;
      if (!visit(g, i)) return;
    }
  }
}

void member_walk(const std::function<bool(int)>& visit) {
  const int n = party_size();
  for (int p = 1; p <= n; ++p) {
    // A member past the status limit is skipped even when singled out, so the walk may visit
    // nobody.
    if (C(member_row(p), C_STATUS) > STATUS_STRUCK_LIMIT) continue;
    if (SV.SCOPE == 1 && p != SV.TARGET) continue;
    if (!visit(p)) return;
  }
}

void SPLMSGLINE() {
  put(24, 10, 5, std::string(45, ' '));
  scr().locate(24, 10);
}

void SPLMSGPOS() { scr().locate(24, in_battle() ? 10 : 16); }

void SPLMSGCLEAR() {
  if (!in_battle()) return;
  for (int r = 8; r <= 14; ++r) blank(9, r, 70);
}

void SPLHPSHOW(int pos) {
  if (!in_battle()) return;
  put(45, 17 + pos, 6, field(ZCd(member_row(pos), ZC_HP), 9));
}

void MONRESISTMSG(int g) { scr().print(group_name(g) + J(" は呪文に抵抗した")); }

void PARTYRESISTMSG(int pos) {
  scr().print(CXs(member_row(pos)) + J(" は呪文に抵抗した"));
  TMWAIT();
}

void report_line() {
  SPLMSGPOS();
  scr().print(std::string(50, ' '));
  SPLMSGPOS();
  scr().colour(5);
}

}  // namespace tv::spl
