// The trap catalogue of the camp.
#include "common/cp932.h"
#include "common/tables.h"
#include "maze/camp.h"
#include "platform/platform.h"

namespace tv {

namespace camp {

namespace {

// The trap codes a chest can hold, in the order shown.
constexpr int SHOWN_TRAPS[] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14};

constexpr const char* TRAP_EFFECTS[][2] = {
    {"罠の解除を試みた者が", "毒に侵される"},
    {"罠の解除を試みた者が", "ダメージを受ける"},
    {"全員が少しの", "ダメージを受ける"},
    {"何人かが", "毒に侵される"},
    {"何人かが", "ダメージを受ける"},
    {"魔法呪文", "の使い手が麻痺･石化する"},
    {"神聖呪文", "の使い手が麻痺･石化する"},
    {"盗族技能", "の使い手が麻痺･石化する"},
    {"何人かが", "アイテムを失う"},
    {"何人かが", "呪文の残りが減少する"},
    {"誰か１人の能力値が減少する", ""},
    {"誰か１人が霊魂となる", ""},
};

}  // namespace

void TRAPCATALOGUE() {
  scr().cls();
  int row = 5;
  for (int code : SHOWN_TRAPS) put(9, row++, Ts(code));
  row = 5;
  for (const auto& parts : TRAP_EFFECTS) put(39, row++, J(parts[0]) + J(parts[1]));
  put(29, 20, "Hit Any Key");
  get_key();
}

}  // namespace camp
}  // namespace tv
