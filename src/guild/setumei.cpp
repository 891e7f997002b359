// SETUMEI: the class requirements screen.
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "platform/platform.h"

namespace tv {

// Draws one row per class from the class table: its skills, least attributes and allowed
// alignments. The column positions must match the headings printed above them. It changes no
// character and returns after one key.
void SETUMEI() {
  using guild::put;
  scr().cls();
  put(1, 1, 7, J("選択可能なクラス"));
  scr().colour(6);
  put(5, 3, J("    　　    戦  神　魔　盗　　  　    必要能力値"));
  put(5, 4, J("            闘　聖　法　族"));
  put(5, 5, J("名称        技　呪　呪　技    　体 健 知 信 敏 器 幸 魅"));
  put(5, 6, J("  　        能  文　文  能  　  力 康 識 仰 捷 用 運 力"));
  put(64, 4, J("選択可能な性格"));
  put(65, 6, J("善　中立　悪"));
  for (int r = 0; r < 8; ++r) {
    const int row = 8 + r;
    // The skill digits are read from 4 down to 1 to follow the headings from left to right.
    for (int j = 0; j < 4; ++j)
      if (digit(L(r, L_SKILLS), 4 - j) == 1) put(17 + 4 * j, row, J("Ｏ"));
    put(0, row, guild::field(r + 1, 2));
    put(4, row, LXs(r));
    for (int k = 1; k <= 8; ++k)
      put(34 + 3 * k, row, L(r, k) > 0 ? guild::field(L(r, k), 2) : J("＊"));
    for (int a = 1; a <= 3; ++a)
      if (L(r, 8 + a) == 0) put(60 + 5 * a, row, J("Ｏ"));
  }
  put(32, 19, 4, "Hit Any Key");
  guild::get_key();
}

}  // namespace tv
