// Casting from the character menu, in the camp and in the tavern: the
// choice of the spell (by list or by name) and what may be cast here, the
// target, the multiplier, the payment and the effect, and the rules after
// the cast.
#include <cmath>
#include <string>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "magic/magic.h"
#include "party/party.h"
#include "screens/screens.h"
#include "platform/textkit.h"

namespace tv::chara {

namespace {

// Casts a spell for the member in TT_CHAR as a small state machine: CHARACAST loops over CastAt,
// and each step does its work and names the next. The usual path is spell, target, multiplier,
// effect and after-rules, with steps skipped according to the spell. The player's choices travel
// in CV, while TT carries arguments to the spell routines and results back, so it is filled before
// they are called. Payment waits for cast_effect or CASTMIRACLE, so backing out of the spell or
// target question costs nothing.
int caster() { return cint(TT(TT_CHAR)); }
int level_of(int s) { return imod(W(s, W_LEVEL), 10); }
int school_of(int s) { return s / 31; }
// The maximum lies 8 columns after the points, and the mage's columns 16 after the priest's: spell
// 31 at level 2 reads 43 + 2 + 16 = 61, and its maximum 69.
float& points(int s) { return C(caster(), 43 + level_of(s) + 16 * school_of(s)); }
float maximum(int s) { return C(caster(), 51 + level_of(s) + 16 * school_of(s)); }

void clear_rows(int from, int to) {
  for (int r = from; r <= to; ++r) blank(0, r, r == 23 ? 79 : 80);
}

// What may be cast here; a refused spell is asked for again, silently.
bool accepted(int s) {
  const int kind = cint(W(s, W_KIND));
  const bool mage = s > 30;
  // Leaves the priest kinds up to 3, 13 to 16, and 18 onwards; the mage test below leaves 14 and
  // up. On floor 0 the choice narrows further.
  if (!mage && kind > 3 && (kind < 13 || kind == 17)) return false;
  if (mage && kind < 14) return false;
  if (P(P_FLOOR) > 0) return true;
  if (!mage) return kind == 1 || kind == 2 || kind == 15 || kind == 18;
  return kind == 15;
}

// The list choice: the spell, or 0 when the player backs out.
int list_choice() {
  TT(TT_SCHOOL) = 23;
  TT(TT_SPELLLIST) = 15;
  SPS();
  scr().colour(6);
  const int count = cint(TT(TT_SPELLLIST));
  put(25, 23, "1 -" + num_print(static_cast<float>(count)) + J("     0 で戻る"));
  for (Question q;; q.refuse()) {
    blank(19, 22, 60);
    scr().colour(7);
    scr().locate(19, 22);
    const Floored k =
        floor_within(text_num(q.typed(J("どの呪文を唱えますか ?  "), LineRule::FIRST_VALUE)), 0, count);
    if (k.judged != Floored::WITHIN) continue;
    if (k.value == 0) {
      clear_rows(13, 23);
      return 0;
    }
    scr().colour(6);
    TT(TT_SPELLPICK) = static_cast<float>(k.value);
    SPK();
    const int s = cint(TT(TT_SPELLPICK));
    if (s == 0 || !accepted(s)) continue;
    return s;
  }
}

// The typed choice: the spell, or 0 for an empty line.
int typed_choice() {
  for (Question q;; q.refuse()) {
    blank(15, 22, 64);
    scr().colour(6);
    scr().locate(15, 22);
    const std::string line = q.typed(J("何の呪文を唱えますか ?  "), LineRule::FIRST_VALUE);
    if (line.empty()) return 0;
    int s = 0;
    for (int k = 1; k <= 59 && s == 0; ++k)
      if (WXs(k) == line) s = k;
    // Must come before the points test, which would otherwise look up spell 0.
    if (s == 0) continue;
    // Points below 0 (a drain before the payment) refuse as 0 does.
    if (points(s) <= 0 || !spell_known(caster(), s)) continue;
    if (!accepted(s)) continue;
    return s;
  }
}

enum class CastAt { CHARACAST, TARGET, MULTTEST, CASTMULT, CASTEFFECT, CASTMIRACLE, AFTERCAST,
                    CLOSE, MENU, EXIT };

CastAt choose_spell() {
  clear_rows(21, 23);
  const bool typed = MM(MM_TYPEIN) == 1;
  const int s = typed ? typed_choice() : list_choice();
  if (s == 0) return typed ? CastAt::MENU : CastAt::CLOSE;
  CV.CASTSPELL = s;
  CV.CASTSCHOOL = s > 30 ? 1 : 0;
  CV.CASTKIND = cint(W(s, W_KIND));
  // 0 means no multiplier was asked, which cast_effect turns into 1; without the reset an earlier
  // cast's answer would be used again.
  CV.CASTMULT = 0;
  CV.CASTPOS = 0;
  // The routing by school, kind and scope.
  const int kind = CV.CASTKIND, scope = cint(W(s, W_SCOPE));
  const bool priest = CV.CASTSCHOOL == 0;
  // Routed here first because multiplier_test would send this spell, being above 30, on without
  // the question.
  if (s == 59) return CastAt::CASTMULT;
  if (priest && kind == 18) return CastAt::TARGET;
  if (kind == 15) return CastAt::CASTMIRACLE;
  if ((priest && (kind > 5 || scope == 3)) || (!priest && kind > 13)) {
    TT(TT_TARGET) = static_cast<float>(caster() * 100);
    return CastAt::MULTTEST;
  }
  if (priest && kind < 6 && scope == 1) {
    // Caster and target share one number, row * 100 + row: a caster in row 7 gives 707.
    TT(TT_TARGET) = static_cast<float>(caster() * 101);
    return CastAt::MULTTEST;
  }
  return CastAt::TARGET;
}

CastAt target_question() {
  clear_rows(13, 23);
  TT(TT_PANELROW) = 14;
  HYOJI();
  HYOJI3();
  const int size = party_size();
  put(23, 22, 6, J("呪文の対象はだれにしますか ?    "));
  put(27, 23, "Hit 0 - " + std::to_string(size) + " Key");
  for (;;) {
    const int key = get_key();
    const int n = key_value(key);
    if (n == 0) return CastAt::CHARACAST;
    if (n > size) continue;
    CV.CHARAKEY = key;
    CV.CASTPOS = n;
    TT(TT_TARGET) = static_cast<float>(caster() * 100 + member_row(n));
    return CastAt::MULTTEST;
  }
}

CastAt multiplier_test() {
  const int s = CV.CASTSPELL;
  if (s == 24) {
    const int target = member_row(CV.CASTPOS);
    // One point heals up to 10000, so 10000 missing is cast once and 10001 asks for a multiplier.
    if (ZCd(target, ZC_MAXHP) - ZCd(target, ZC_HP) < 10001) return CastAt::CASTEFFECT;
    return CastAt::CASTMULT;
  }
  if (s < 31 && (CV.CASTKIND == 2 || CV.CASTKIND > 3)) return CastAt::CASTEFFECT;
  if (s > 30) return CastAt::CASTEFFECT;
  return CastAt::CASTMULT;
}

CastAt multiplier_question() {
  const int s = CV.CASTSPELL;
  if (maximum(s) < 10) return CastAt::CASTEFFECT;
  float bound = points(s);
  if (bound > 100) bound = 100;
  // The bound is the points left, at most 100, or 10 while the maximum is under 100: 37 of 40
  // gives 10, 250 of 300 gives 100.
  if (maximum(s) < 100 && bound > 10) bound = 10;
  // The choice refuses a level without points; should one come here all
  // the same, it is cast once.
  if (bound < 1) return CastAt::CASTEFFECT;
  Floored answer{};
  for (Question q;; q.refuse()) {
    // to the row's end: a refused long answer leaves nothing behind
    blank(19, 22, TEXT_COLS - 19);
    put(21, 23, "Input  1 -" + num_print(bound) + std::string(12, ' '));
    if (s == 24) put(39, 23, J("ＨＰ回復は１ＭＰにつき１００００までです"));
    scr().locate(19, 22);
    answer = floor_within(text_num(q.typed(J("呪文の効果は何倍にしますか ?  "), LineRule::FIRST_VALUE)),
                          1, bound);
    // Only an answer above the bound is asked again; 0, or text without a number, falls below 1
    // and counts as 1.
    if (answer.judged != Floored::ABOVE) break;
  }
  CV.CASTMULT = answer.judged == Floored::BELOW ? 1 : answer.value;
  A(CV.CHARASLOT, A_CASTPARAM) = static_cast<float>(caster() * 1000 + CV.CASTMULT);
  return CastAt::CASTEFFECT;
}

CastAt cast_effect() {
  clear_rows(13, 23);
  TT(TT_MULT) = static_cast<float>(CV.CASTMULT > 0 ? CV.CASTMULT : 1);
  TT(TT_SPELL) = static_cast<float>(CV.CASTSPELL);
  TT(TT_DRAINSLOT) = static_cast<float>(CV.CHARASLOT);
  // The payment comes before the anti-magic test, so a spell that anti-magic stops is still paid
  // for and still goes through the after-rules.
  SPU();
  if (party_antimagic()) return CastAt::AFTERCAST;
  if (CV.CASTSPELL == 59) {
    const float uses = 5 * TT(TT_MULT);
    // Raises the uses to the new amount and does not add them up: a multiplier of 3 gives 15, but
    // 20 still left stay 20.
    if (uses > TT(TT_MEMORY)) TT(TT_MEMORY) = uses;
    return CastAt::CLOSE;
  }
  SPL();
  return CastAt::AFTERCAST;
}

}  // namespace

bool AFTERCAST() {
  const int s = CV.CASTSPELL, row = caster();
  const double flags = W(s, W_FLAGS);
  const double cost = std::floor(flags / 10000);
  // Two rules share this part of the flags: an odd value costs experience, 2 or more forgets the
  // spell. So 10000 does the first, 20000 the second and 30000 both.
  if (std::fmod(cost, 2) != 0) {
    ZCd(row, ZC_LEVEL) -= 1;
    LVCALC();
    ZCd(row, ZC_LEVEL) += 1;
    ZCd(row, ZC_EXP) = ZTd(ZT_NEXTEXP);
  }
  if (flags >= 20000) set_spell_known(row, s, false);
  if (cint(W(s, W_KIND)) != 14) return false;
  // The choice refuses this kind on floor 0, so a floor of 0 here means the cast itself brought
  // the party to town.
  return TT(TT_SPELL) == OUTCOME_TELEPORT || P(P_FLOOR) == 0;
}

After CHARACAST() {
  CastAt at = CastAt::CHARACAST;
  for (;;) {
    switch (at) {
      case CastAt::CHARACAST: at = choose_spell(); break;
      case CastAt::TARGET: at = target_question(); break;
      case CastAt::MULTTEST: at = multiplier_test(); break;
      case CastAt::CASTMULT: at = multiplier_question(); break;
      case CastAt::CASTEFFECT: at = cast_effect(); break;
      case CastAt::CASTMIRACLE:
        CASTMIRACLE();
        at = CastAt::AFTERCAST;
        break;
      case CastAt::AFTERCAST: at = AFTERCAST() ? CastAt::EXIT : CastAt::CLOSE; break;
      case CastAt::CLOSE: return sheet_and_menu();
      case CastAt::MENU: return After::MENU;
      case CastAt::EXIT: return After::END;
    }
  }
}

}  // namespace tv::chara
