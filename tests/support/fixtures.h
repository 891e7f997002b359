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

// What a plain character is made of; each fixture keeps its own defaults.
struct Plain {
  int cls = CLASS_FIGHTER;
  float status = STATUS_OK;
  int align = ALIGN_GOOD;
  const char* name = "HERO";  // followed by the row number
  double level = 1;
  double hp = 10;
  double maxhp = -1;  // below 0: as hp
  float attrs = 0;    // every attribute, when above 0
};

// A plain character in roster row `row`, not yet in the party.
inline void make_plain(int row, const Plain& m = {}) {
  C(row, C_STATUS) = m.status;
  C(row, C_CLASSCODE) = static_cast<float>(m.align * 100 + m.cls);
  CXs(row) = m.name + std::to_string(row);
  if (m.attrs > 0)
    for (int k = 0; k < 8; ++k) C(row, C_ATTR + k) = m.attrs;
  ZCd(row, ZC_LEVEL) = m.level;
  ZCd(row, ZC_HP) = m.hp;
  ZCd(row, ZC_MAXHP) = m.maxhp < 0 ? m.hp : m.maxhp;
}

// A level-1 fighter "HERO<row>" with 10 hit points in roster row `row`.
inline void make_fighter(int row, float status, int align) {
  make_plain(row, {.status = status, .align = align});
}

// Floor 3, loaded, with every wall open and a fixed battle north of (5, 5),
// where the party stands facing north: a party that cannot act falls there at
// its first step.
inline void before_a_fixed_battle() {
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      for (int l = 0; l < 4; ++l) F(x, y, l) = 0;
  F(5, 6, F_EVENT) = 21;
  P(P_FLOOR) = 3;
  P(P_DEEPEST) = 4;
  P(P_POSITION) = 506 - 1;
  MV.FLOOR = 3;
  MZ = MazeVars{};
}

}  // namespace tv
