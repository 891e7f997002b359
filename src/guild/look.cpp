// LOOK: the character sheet of roster row TT_CHAR.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/platform.h"

namespace tv {
namespace guild {

// As the party's derived values decide it: a broken item, or a bag or scroll
// marked equipped, does not count.
bool counts_as_equipped(int row, int k) {
  const float code = C(row, C_ITEM + k);
  if (code == 0 || slot_flag(row, k, C_ITEM_EQUIP) != 1) return false;
  TT(TT_ITEM) = code;
  ICAL();
  return imod(I(I_TYPE), 10) != 6;
}

}  // namespace guild

namespace {

// A member is placed by the party's floor, anyone else by the character's own. A living character
// outside the party with a floor above 0 matches neither case and gets no text.
void whereabouts(int r, int pos) {
  const double st = C(r, C_STATUS);
  const bool in_party = pos > 0;
  if (st == STATUS_LOST) return;
  if ((in_party && P(P_FLOOR) > 0) || (st >= STATUS_DEAD && C(r, C_FLOOR) > 0))
    guild::put(62, 0, J("迷宮内"));
  else if ((in_party && P(P_FLOOR) < 1) || (!in_party && C(r, C_FLOOR) == 0))
    guild::put(62, 0, J("街にいる"));
}

void condition(int r) {
  const double st = C(r, C_STATUS);
  if (st == STATUS_LOST) { guild::put(62, 2, Ss(8)); return; }
  if (st == STATUS_SOUL) { guild::put(62, 2, Ss(7)); return; }
  if (st == STATUS_DEAD) { guild::put(62, 2, Ss(6)); return; }
  const bool poisoned = digit(st, STATUS_DIGIT_POISON) == 1;
  if (poisoned) guild::put(62, 2, Ss(4));
  bool other = false;
  if (st >= C_STATUS_STONE) { guild::put(62, 2, Ss(5)); other = true; }
  else if (digit(st, STATUS_DIGIT_PARALYSIS) == 1) { guild::put(62, 2, Ss(3)); other = true; }
  else if (st == STATUS_OK) guild::put(62, 2, Ss(1));
  // The poison word was first put at column 62 and has been overwritten by the stone or paralysis
  // word, so it is put again at column 59 to show both.
  if (poisoned && other) guild::put(59, 2, Ss(4));
}

void spell_list(int r) {
  int n[2] = {0, 0};
  // Going through the levels outside and the numbers inside sorts the names by level.
  for (int lv = 1; lv <= 8; ++lv)
    for (int s = 1; s <= 60; ++s) {
      if (W(s, W_LEVEL) != lv || !spell_known(r, s)) continue;
      const int b = s > 30 ? 1 : 0;
      const int m = n[b]++;
      // Spells 1 to 30 fill the left half and 31 to 60 the right, eight to a column. The tenth
      // known spell of the left half has m = 9 and lands at column 10, row 14. Thirty spells need
      // at most four columns of ten cells, so the halves cannot overlap.
      guild::put(40 * b + 10 * (m / 8), 13 + m % 8, cut_bytes(WXs(s), 10));
    }
}

}  // namespace

void LOOK() {
  using guild::put;
  Screen& s = scr();
  const int r = cint(TT(TT_CHAR));
  const int pos = guild::position_of(r);
  const int cls = class_of(r);

  s.cls();
  s.colour(7);
  put(2, 0, J("Character  No. ") + num_print(static_cast<float>(r + 1)));
  put(29, 0, "Name   " + CXs(r));
  whereabouts(r, pos);
  put(2, 1, J("クラス   ") + LXs(cls));
  put(24, 1, J("レベル  ") + num_print_d(ZCd(r, ZC_LEVEL)));
  put(49, 1, J("性格   ") + AXs(align_of(r)));
  put(62, 1, J("種族   ") + GXs(race_of(r)));
  put(2, 2, J("ＨＰ　") + guild::field(ZCd(r, ZC_HP), 10) + " /");
  put(20, 2, num_print_d(ZCd(r, ZC_MAXHP)));

  // armour class and regeneration from the eight slots
  double ac = 10, regen_up = 0, regen_down = 0;
  bool equipped = false;
  for (int k = 0; k < 8; ++k) {
    TT(TT_ITEM) = C(r, C_ITEM + k);
    ICAL();
    const bool cursed = I_TYPE_CURSE();
    // Regeneration is summed for every slot, equipped or not, so it is worked out before the test
    // for equipment. A curse turns the amount negative.
    double g = std::floor(I(I_DICE) / 100);
    if (cursed) g = -g;
    if (guild::counts_as_equipped(r, k)) {
      equipped = true;
      // The armour value sits above the last digit of I_TYPE. With a = 25 a normal piece lowers ac
      // from 10 to -15, while a cursed one gives -floor(2.5) - 1 = -3 and raises it to 13.
      double a = imod(std::floor(I(I_TYPE) / 10), 1000);
      if (cursed) a = -std::floor(a / 10) - 1;
      ac -= a;
    }
    (g > 0 ? regen_up : regen_down) += g;
  }
  // The sign goes into the blank cell between the hit points and the slash drawn above, so it must
  // come after that text.
  if (regen_up + regen_down < 0) put(18, 2, "-");
  else if (regen_up + regen_down > 0) put(18, 2, "+");
  if (!equipped && cls == CLASS_FIGHTERTHIEF) ac = natural_ac(ZCd(r, ZC_LEVEL));
  // The stored value leaves out C_ACBONUS, which is subtracted only for the display.
  if (pos > 0) A(pos - 1, A_AC) = static_cast<float>(ac);
  put(38, 2, J("ＡＣ     ") + num_print(static_cast<float>(ac - C(r, C_ACBONUS))));
  condition(r);

  for (int k = 0; k < 8; ++k) {
    put(10 * k + 2, 3, NXs(k));
    // The bracket starts one column earlier than the stored attribute above it, so the two numbers
    // line up.
    if (pos > 0) put(10 * k + 6, 4, "(" + guild::field(A(pos - 1, A_ATTR + k), 2) + ")");
    put(10 * k + 7, 3, guild::field(attr_value(r, k), 2));
  }
  put(2, 5, J("経験値 ") + num_print_d(ZCd(r, ZC_EXP)));
  put(26, 5, J("所持金 ") + num_print_d(ZCd(r, ZC_GOLD)));
  put(50, 5, J("倒したモンスター ") + num_print_d(ZCd(r, ZC_KILLS)));

  IHYJ();
  s.colour(7);
  put(40, 11, J("ＭＰ"));
  for (int b = 0; b < 2; ++b)
    for (int lv = 1; lv <= 8; ++lv) {
      // Columns are five cells per level, with the second school 41 cells to the right: its level
      // 3 starts at 41 + 10 = 51. In the row's data the schools lie 16 fields apart.
      const int col = 41 * b + 5 * (lv - 1);
      put(col, 10, guild::field(C(r, C_SP_PRIEST + 16 * b + lv - 1), 4));
      put(col + 3, 11, "/");
      put(col, 12, guild::field(C(r, C_SPMAX_PRIEST + 16 * b + lv - 1), 4));
    }
  spell_list(r);
  s.colour(7);
}

}  // namespace tv
