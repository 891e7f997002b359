// The settings menu (from the tavern and the camp) and the message-time
// prompt (also asked on entering the maze while no time has been chosen).
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "charmenu/menus.h"
#include "platform/platform.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv {

namespace {

constexpr double MSGTIME_MAX = 10000;

// The typed message time: the number rounded, halves to even, when it lies
// from 0 to 10000. A number too large for any conversion (such as 1E999,
// which reads as infinity) is refused like any other value out of range.
bool msgtime_value(const std::string& line, float& out) {
  const double v = store_whole(typed_num(line));
  if (!(v >= 0 && v <= MSGTIME_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

void yes_no_question(int col, int row, const char* question, int prompt_col) {
  put(col, row, J(question));
  put(prompt_col, 23, "Hit Y - N Key");
}

void screen_mode() {
  put(23, 19, J("画面表示モードはどれにしますか ?"));
  put(25, 20, J("1 重ね合わせ表示"));
  put(25, 21, J("2 パーティの状態を優先して表示"));
  put(25, 22, J("3 迷宮のグラフィックを優先して表示"));
  put(23, 23, J("Hit 1 - 3 Key    (現在は") + num_print(TT(TT_DISPLAY) + 1) + ")");
  for (;;) {
    const int v = key_value(get_key());
    if (v >= 1 && v <= 3) {
      TT(TT_DISPLAY) = static_cast<float>(v - 1);
      return;
    }
  }
}

}  // namespace

void MSGTIMEPROMPT() {
  Screen& s = scr();
  for (Question q;; q.refuse()) {
    s.colour(7);
    put(25, 22, J("Input  0 - 10000    (現在 ") + num_print(TT(TT_MSGTIME)) + ")");
    put(21, 23, J("2000 で 1 秒  (10000 では何かキーを押すまで停止)"));
    s.locate(19, 21);
    float v = 0;
    if (msgtime_value(q.typed(J("メッセージ表示時間をいくらにしますか ?  "), LineRule::ONE_VALUE), v)) {
      TT(TT_MSGTIME) = v;
      return;
    }
  }
}

void SETTINGSMENU() {
  for (;;) {
    const int last = 5 - MV.SETTINGSFROMTOWN;
    blank_rows(18, 23);
    put(27, 19, J("どれを変更しますか ?"));
    put(9, 21, J("1 メッセージ表示時間           2 アイテムを捨てるときの確認"));
    put(9, 22, J("3 商店での表示      4 呪文や罠の選択"));
    if (MV.SETTINGSFROMTOWN == 0) put(51, 22, J("5 画面表示モード"));
    put(29, 23, "Hit 0 -" + num_print(static_cast<float>(last)) + J("Key     (0 MENU に戻る)"));

    int option = 0;
    for (;;) {
      const int key = get_key();
      MV.KEY = key;
      option = key_value(key);
      if (option == 0) return;
      if (option <= last) break;
    }
    blank_rows(19, 23);
    switch (option) {
      case 1:
        MSGTIMEPROMPT();
        break;
      case 2:
        yes_no_question(19, 21, "アイテムを捨てるときに確認をしますか ?", 29);
        TT(TT_NOCONFIRM) = answer_yes() ? 0 : 1;
        break;
      case 3:
        yes_no_question(19, 21, "商店での表示を簡略化しますか ?", 27);
        MV.SHOPBRIEF = answer_yes() ? 1 : 0;
        break;
      case 4:
        yes_no_question(19, 21, "呪文や罠の選択を文字入力しますか ?", 27);
        MM(MM_TYPEIN) = answer_yes() ? 1 : 0;
        break;
      default:
        screen_mode();
        break;
    }
  }
}

}  // namespace tv
