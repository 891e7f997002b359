// The castable spell lists: the numbered list of a character's known spells
// of one school (SPS) and the spell behind a typed list number (SPK).
#include <cmath>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/textkit.h"

namespace tv {
namespace {

// The known, existing, learnable spells of school b, by spell level and then
// by number: the order both the list and the pick count in.
std::vector<int> school_list(int row, int b) {
  std::vector<int> list;
  for (int level = 1; level <= 8; ++level) {
    for (int s = 30 * b + 1; s <= 30 * b + 30; ++s) {
      const double flags = W(s, W_FLAGS);
      if (W(s, W_LEVEL) != level || imod(flags, 10) == 0) continue;
      if (imod(std::floor(flags / 10), 1000) == 0 || !spell_known(row, s)) continue;
      list.push_back(s);
    }
  }
  return list;
}

int ask_school(int r) {
  const int d = r > 18 ? 0 : 1;
  put(23, r - d - 2, J("どちらの呪文を唱えますか ?"));
  scr().newline();
  put(23, r - 1, J("1 神聖呪文    2 魔法呪文"));
  put(29, r + d, "Hit 1 - 2 Key");
  int school = -1;
  while (school < 0) {
    const int k = key_value(get_key());
    if (k == 1 || k == 2) school = k - 1;
  }
  blank(23, r - 1, 50);
  blank(17, r, 50);
  return school;
}

}  // namespace

void SPS() {
  const int row = cint(TT(TT_CHAR));
  scr().colour(6);
  int school;
  if (C(row, C_SPMAX_PRIEST) == 0) school = SCHOOL_MAGE;
  else if (C(row, C_SPMAX_MAGE) == 0) school = SCHOOL_PRIEST;
  else school = ask_school(cint(TT(TT_SCHOOL)));

  const int q = cint(TT(TT_SPELLLIST));
  for (int y = q - 2; y <= q + 6; ++y) blank(0, y, 80);
  const std::vector<int> list = school_list(row, school);
  for (int k = 0; k < static_cast<int>(list.size()); ++k) {
    const int s = list[k];
    put(20 * (k / 8), q - 1 + k % 8, 7, field(k + 1, 2));
    put(scr().col(), scr().row(), 6, " " + cut_bytes(WXs(s), 14));
    put(scr().col(), scr().row(), 4, field(W(s, W_LEVEL), 2));
  }
  scr().colour(6);
  TT(TT_SCHOOL) = static_cast<float>(school);
  TT(TT_SPELLLIST) = static_cast<float>(list.size());
}

void SPK() {
  const int row = cint(TT(TT_CHAR));
  const int b = cint(TT(TT_SCHOOL));
  const double k = TT(TT_SPELLPICK);
  const std::vector<int> list = school_list(row, b);
  TT(TT_SPELLPICK) = 0;
  if (!(k >= 1 && k <= static_cast<double>(list.size()))) return;
  const int s = list[static_cast<int>(k) - 1];
  const int level = cint(W(s, W_LEVEL));
  // Points below 0 (a drain between choice and payment) refuse as 0 does.
  if (C(row, 43 + level + 16 * b) <= 0) return;
  const int cls = class_of(row);
  if (imod(std::floor(W(s, W_FLAGS) / 10000), 2) == 1) {
    const float start = L(cls, b == 0 ? L_PRIESTSTART : L_MAGESTART);
    const float step = L(cls, b == 0 ? L_PRIESTSTEP : L_MAGESTEP);
    if (ZCd(row, ZC_LEVEL) < start + (level - 1) * step) return;
  }
  TT(TT_SPELLPICK) = static_cast<float>(s);
}

}  // namespace tv
