// The miracle choice: a fixed effect, a random one, or a menu of distinct draws.
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "magic/mage.h"
#include "magic/magic.h"
#include "platform/textkit.h"

namespace tv {
namespace {

// Numbers outside the listed ranges give an empty string. The offset of 19 matches class_change,
// so the menu names the same class row that is applied.
std::string miracle_text(int e) {
  static const char* fixed[] = {
      "モンスターをすべて消滅させる", "全員のＡＣを２０低下させる", "全員の状態を正常に戻す",
      "全員のＨＰをもとに戻す",       "全員の呪文使用可能量を戻す", "モンスターの呪文を打ち消す",
      "死者を一人生き返らせる",       "一人の年齢を若返らせる",     "全員を街に戻す",
      "一人のＨＰ上限を上昇させる"};
  if (e >= 1 && e <= 10) return J(fixed[e - 1]);
  if (e >= 11 && e <= 18) return NXs(e - 11) + J("度を増加させる");
  if (e >= 19 && e <= 26) return LXs(e - 19) + J("になる");
  if (e == 34) return J("スキル１つのクラスになる");
  if (e == 35) return J("スキル２つのクラスになる");
  return "";
}

}  // namespace

// Row TT_MIRACLESRC of W decides the mode: scope 1 takes W_ARG1 as the effect itself, scope 2
// draws from 1 to W_ARG1, and other scopes offer W_ARG2 choices. Each path ends with the effect
// number in TT_SELECT.
void MRCH() {
  const int r = cint(TT(TT_MIRACLESRC));
  const int scope = cint(W(r, W_SCOPE));
  const int a = cint(W(r, W_ARG1));
  if (scope == 1) {
    TT(TT_SELECT) = static_cast<float>(a);
    return;
  }
  if (scope == 2) {
    TT(TT_SELECT) = static_cast<float>(rnd_int(rnd(), a) + 1);
    return;
  }

  const int n = cint(W(r, W_ARG2));
  for (int row = 7; row <= 15; ++row) blank(0, row, 80);
  for (int k = 1; k <= n; ++k) {
    int e = k;
    // With a equal to n, the menu is simply 1 to n in order and nothing is drawn. Otherwise each
    // entry is redrawn until it differs from the earlier ones, which can only finish if a is at
    // least n.
    if (a != n) {
      bool again = true;
      while (again) {
        e = rnd_int(rnd(), a) + 1;
        again = false;
        for (int j = 1; j < k; ++j)
          if (TT(TT_LIST + j) == e) again = true;
      }
    }
    TT(TT_LIST + k) = static_cast<float>(e);
  }
  for (int k = 1; k <= n; ++k) {
    put(21, 10 + k, num_print(static_cast<float>(k)));
    put(25, 10 + k, miracle_text(cint(TT(TT_LIST + k))));
  }
  put(25, 9, "1 -" + num_print(static_cast<float>(n)));
  for (Question q;; q.refuse()) {
    const Floored v = floor_within(mage::ask_number(q, 19, 7, J("呪文の効果はどれにしますか ?  ")), 1, n);
    if (v.judged == Floored::WITHIN) {
      // The typed number is a menu position, not an effect: with 7, 3, 9 listed, typing 2 selects
      // effect 3.
      TT(TT_SELECT) = TT(TT_LIST + v.value);
      return;
    }
  }
}

}  // namespace tv
