#pragma once
// Table fixtures several test folders share.
#include <string>

#include "common/cp932.h"
#include "common/tables.h"

namespace tv {

// The alignment marks and class names the party table and the menus print.
inline void fill_marks_and_classes() {
  AXs(1) = J("Ｇ");
  AXs(2) = J("Ｎ");
  AXs(3) = J("Ｅ");
  const char* classes[] = {"FIGHTER", "PRIEST", "MAGE", "THIEF",
                           "FIGHTER-PRIEST", "FIGHTER-MAGE", "FIGHTER-THIEF", "PRIEST-MAGE"};
  for (int i = 0; i < 8; ++i) LXs(i) = classes[i];
}

// A level-1 fighter "HERO<row>" with 10 hit points in roster row `row`.
inline void make_fighter(int row, float status, int align) {
  C(row, C_STATUS) = status;
  C(row, C_CLASSCODE) = static_cast<float>(align * 100 + CLASS_FIGHTER);
  CXs(row) = "HERO" + std::to_string(row);
  ZCd(row, ZC_LEVEL) = 1;
  ZCd(row, ZC_HP) = 10;
  ZCd(row, ZC_MAXHP) = 10;
}

}  // namespace tv
