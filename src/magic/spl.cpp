// The spell engine: one cast of one spell, by a party member out of battle
// (TT_SPELL n), in battle (100 + n) or by a monster (200 + n). The head
// decodes and announces the cast, refuses a silenced caster and hands the
// spell to its kind; every kind ends at the common exit.
#include <cmath>

#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "magic/battle_terms.h"
#include "magic/magic.h"
#include "magic/spl.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv {
namespace spl {

SplAt HEAD() {
  if (TT(TT_MEMORYVIEW) == 1) return MAPKEY();
  if (TT(TT_MULT) < 1) TT(TT_MULT) = 1;
  if (in_battle()) SPLMSGCLEAR();

  SV.CODE = cint(TT(TT_SPELL));
  SV.SPELL = imod(SV.CODE, 100);
  SV.SCHOOL = SV.SPELL > 30 ? SCHOOL_MAGE : SCHOOL_PRIEST;
  SV.KIND = cint(W(SV.SPELL, W_KIND));
  SV.SCOPE = cint(W(SV.SPELL, W_SCOPE));
  SV.ARG1 = cint(W(SV.SPELL, W_ARG1));
  SV.ARG2 = cint(W(SV.SPELL, W_ARG2));
  const double target = TT(TT_TARGET);
  SV.TARGET = imod(target, 100);
  SV.MONSTER = monster_cast();
  if (SV.MONSTER) {
    SV.CGROUP = imod(std::floor(target / 100), 10);
    SV.CMEMBER = static_cast<int>(std::floor(target / 1000));
  } else {
    SV.CASTER = static_cast<int>(std::floor(target / 100));
    SV.CASTERPOS = position_of(SV.CASTER);
  }
  return SplAt::ANNOUNCE;
}

namespace {

// The kinds whose effect a casting monster's level scales, and so the ones
// whose announcement shows that scale.
bool level_scaled() {
  if (SV.SCHOOL == SCHOOL_PRIEST) return SV.KIND == 6;
  return (SV.KIND >= 1 && SV.KIND <= 4) || SV.KIND == 9;
}

std::string monster_scale_text() {
  if (!level_scaled()) return "";
  const int scale = level_scale(SV.CGROUP);
  return scale > 1 ? " X " + std::to_string(scale) : "";
}

}  // namespace

SplAt ANNOUNCE() {
  const std::string& name = WXs(SV.SPELL);
  if (SV.MONSTER) {
    put(19, 8, 3, group_name(SV.CGROUP) + J(" は ") + name + monster_scale_text() + J(" を唱えた"));
  } else {
    put(24, in_battle() ? 8 : 14, 5, CXs(SV.CASTER) + J(" は ") + name + mult_text() + J(" を唱えた"));
  }
  TMWAIT();
  return SplAt::REFUSAL;
}

// A silenced caster in battle: a monster whose seal has the units digit 1, or
// a member silenced for this battle. Out of battle nobody is refused.
SplAt REFUSAL() {
  if (SV.MONSTER) {
    if (imod(H(SV.CGROUP, SV.CMEMBER, H_SEAL), 10) == 1) {
      put(24, 11, 3, J("しかし呪文は封じられている"));
      TMWAIT();
      return SplAt::SPLEXIT;
    }
  } else if (in_battle() && SV.CASTERPOS > 0 && A(SV.CASTERPOS - 1, A_SILENCED) == 1) {
    put(24, 11, 5, J("しかし呪文は失われている"));
    TMWAIT();
    SPLMSGCLEAR();
    return SplAt::SPLEXIT;
  }
  return SplAt::DISPATCH;
}

namespace {

SplAt priest_kind() {
  // Out of battle the battle effects stand as their announcement alone.
  if (!in_battle() && SV.KIND >= 5 && SV.KIND <= 11) return SplAt::SPLEXIT;
  switch (SV.KIND) {
    case 1: return PRIEST_HEAL();
    case 2: return PRIEST_CURE();
    case 3: return PRIEST_AC();
    case 4: return PRIEST_BOOST();
    case 6: return PRIEST_DAMAGE();
    case 8: return PRIEST_PARALYZE();
    case 9: return PRIEST_DEATH();
    case 10: return PRIEST_SILENCE();
    case 12: return PRIEST_SPELLRES();
    case 13: return PRIEST_IDENTIFY();
    case 14: return PRIEST_RETURN();
    case 16: return PRIEST_LIGHT();
    default: return SplAt::SPLEXIT;  // 5, 7, 11, 15 and from 17 on: no effect
  }
}

SplAt mage_kind() {
  const bool battle = in_battle();
  // Out of battle the battle effects stand as their announcement alone.
  if (!battle && SV.KIND < 14 && SV.KIND != 11) return SplAt::SPLEXIT;
  switch (SV.KIND) {
    case 1:
    case 2:
    case 3:
    case 4: return MAGE_DAMAGE();
    case 5: return MAGE_ANNIHILATE();
    case 6: return MAGE_DEATH();
    case 7: return MAGE_STATE();
    case 8: return MAGE_SEAL();
    case 9: return MAGE_ENEMYAC();
    case 10: return PRIEST_AC();
    case 11: return PRIEST_BOOST();
    case 13: return MAGE_SPELLGUARD();
    case 14: return battle ? MAGE_BATTLETELEPORT() : MAGE_TELEPORT();
    default: break;
  }
  if (battle) return SplAt::SPLEXIT;  // 12, 15 and from 16 on
  if (SV.KIND == 17) return MAGE_POSITION();
  if (SV.KIND == 19) return MAGE_STEP();
  return SplAt::SPLEXIT;  // 12, 15, 16, 18 and the rest
}

}  // namespace

SplAt DISPATCH() { return SV.SCHOOL == SCHOOL_MAGE ? mage_kind() : priest_kind(); }

SplAt SPLEXIT() {
  if (!SV.MONSTER) {
    // The caster may have moved up while the cast took lost members out.
    const int pos = position_of(SV.CASTER);
    if (pos > 0) A(pos - 1, A_CASTPARAM) = 0;
  }
  TT(TT_MULT) = 0;
  if (TT(TT_SPELL) >= 100) {
    SPLMSGCLEAR();
  } else {
    blank(19, 14, 50);
    blank(19, 16, 50);
  }
  return SplAt::RETURN;
}

}  // namespace spl

void SPL() {
  using namespace spl;
  SV = SplVars{};
  SplAt at = SplAt::HEAD;
  while (at != SplAt::RETURN) {
    switch (at) {
      case SplAt::HEAD: at = HEAD(); break;
      case SplAt::ANNOUNCE: at = ANNOUNCE(); break;
      case SplAt::REFUSAL: at = REFUSAL(); break;
      case SplAt::DISPATCH: at = DISPATCH(); break;
      case SplAt::SPLEXIT: at = SPLEXIT(); break;
      case SplAt::RETURN: break;
    }
  }
}

}  // namespace tv
