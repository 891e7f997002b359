// The scenario texts and the constant tables: names, classes, spells, races.
#include "common/cp932.h"
#include "common/tables.h"
#include "platform/valuefile.h"
#include "startup/startup.h"

namespace tv {
namespace {

// Columns 1..17 of the class table, classes 0..7.
constexpr int kClassRows[8][17] = {
    {11, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 88},
    {0, 0, 0, 11, 0, 0, 0, 11, 0, 1, 0, 1050, 1, 3, 0, 0, 86},
    {0, 0, 11, 0, 0, 0, 11, 0, 0, 0, 0, 1100, 0, 0, 1, 3, 84},
    {0, 0, 0, 0, 11, 11, 0, 0, 1, 0, 0, 950, 0, 0, 0, 0, 86},
    {13, 12, 0, 13, 0, 0, 0, 12, 0, 1, 1, 1300, 4, 4, 0, 0, 87},
    {13, 12, 13, 0, 0, 0, 12, 0, 0, 0, 1, 1250, 0, 0, 4, 4, 87},
    {13, 12, 0, 0, 13, 12, 0, 0, 1, 1, 0, 1350, 0, 0, 0, 0, 86},
    {0, 0, 13, 13, 0, 0, 12, 12, 0, 1, 0, 1200, 3, 4, 3, 4, 85},
};
// Indexed by class, 0..7; BUILDCLASSTABLES stores them in column L_SKILLS of L.
constexpr int kSkills[8] = {10001, 1001, 101, 11, 11001, 10101, 10011, 1101};

// 30 rows of two spells (columns 1..5 each), then the five races.
constexpr int kConstRows[] = {
    1, 1, 2, 8, 1,     1, 6, 1, 8, 1,      // 1, 2
    1, 3, 3, 1, 0,     1, 16, 1, 99, 3,    // 3, 4
    1, 3, 1, 4, 1,     2, 10, 2, 0, 0,     // 5, 6
    2, 17, 95, 0, 0,   2, 3, 3, 2, 1,      // 7, 8
    2, 8, 2, 0, 0,     3, 16, 1, 999, 3,   // 9, 10
    3, 2, 2, 5, 0,     3, 13, 3, 3, 0,     // 11, 12
    3, 3, 3, 4, 1,     4, 1, 2, 8, 2,      // 13, 14
    4, 6, 1, 8, 2,     4, 2, 2, 1, 0,      // 15, 16
    4, 3, 3, 2, 2,     5, 1, 2, 8, 3,      // 17, 18
    5, 6, 1, 8, 3,     5, 6, 2, 8, 3,      // 19, 20
    5, 2, 2, 8, 0,     5, 9, 1, 0, 0,      // 21, 22
    6, 6, 2, 6, 6,     6, 2, 2, 7, 0,      // 23, 24
    6, 6, 1, 99, 8,    6, 14, 0, 0, 0,     // 25, 26
    7, 6, 3, 6, 12,    7, 2, 2, 9, 0,      // 27, 28
    8, 2, 3, 6, 0,     8, 12, 2, 50, 0,    // 29, 30
    1, 7, 2, 1, 50,    1, 1, 1, 8, 1,      // 31, 32
    1, 17, 1, 0, 0,    1, 10, 1, 2, 0,     // 33, 34
    2, 9, 2, 2, 0,     2, 10, 1, 4, 0,     // 35, 36
    3, 1, 2, 6, 4,     3, 3, 2, 6, 3,      // 37, 38
    4, 9, 2, 4, 0,     4, 2, 2, 6, 6,      // 39, 40
    4, 1, 2, 6, 6,     4, 18, 50, 0, 0,    // 41, 42
    5, 5, 3, 2, 8,     5, 2, 2, 8, 8,      // 43, 44
    5, 9, 3, 4, 0,     5, 17, 2, 0, 0,     // 45, 46
    6, 6, 2, 9, 0,     6, 5, 1, 1, 9,      // 47, 48
    6, 10, 3, 4, 0,    6, 15, 2, 7, 0,     // 49, 50
    7, 14, 0, 0, 0,    7, 3, 3, 12, 10,    // 51, 52
    7, 15, 3, 7, 3,    7, 8, 2, 7, 0,      // 53, 54
    7, 11, 3, 5, 5,    8, 3, 3, 15, 15,    // 55, 56
    8, 13, 3, 0, 0,    8, 19, 0, 0, 0,     // 57, 58
    8, 17, 0, 0, 0,    8, 5, 2, 3, 0,      // 59, 60
    9, 9, 9, 7, 8, 7, 11, 10,              // race 0
    7, 7, 11, 9, 10, 8, 7, 11,             // race 1
    11, 10, 8, 10, 7, 10, 8, 6,            // race 2
    8, 9, 8, 10, 9, 9, 9, 8,               // race 3
    6, 7, 7, 8, 11, 11, 10, 10,            // race 4
};
// 60 spells of 5 columns and 5 races of 8 values make 300 + 40 = 340. BUILDSPELLTABLES walks the
// array with one running index, so a value left out would shift all those behind it.
static_assert(sizeof(kConstRows) / sizeof(int) == 340);

}  // namespace

// The values carry no keys, so the order and length of these loops are the file's format: 13 + 8 +
// 60 + 5 + 12 = 98 strings. Changing one loop would shift every text read after it. A failed read
// leaves by exception with the file still open; running the step again is sound because
// vf_open_read closes it and starts from the first value.
void LOADSCENARIO() {
  vf_open_read(SCENARIO_FILE);
  for (int k = 1; k <= 13; ++k) SNs(k) = vf_read_str();
  for (int k = 0; k <= 7; ++k) LXs(k) = vf_read_str();
  for (int k = 1; k <= 60; ++k) WXs(k) = vf_read_str();
  for (int k = 0; k <= 4; ++k) GXs(k) = vf_read_str();
  // The three skipped entries have no value in the file, so nothing is read for them: Ts(6) takes
  // the string directly after Ts(4)'s.
  for (int k = 0; k <= 14; ++k)
    if (k != 5 && k != 9 && k != 12) Ts(k) = vf_read_str();
  vf_close();
}

void BUILDCLASSTABLES() {
  static const char* const status[] = {"正常", "眠り", "麻痺", "毒", "石化",
                                       "死亡", "霊魂", "消失", "迷宮内"};
  // Ss and AXs count from 1, DXs and NXs from 0, hence the differing offsets into the local
  // arrays.
  for (int k = 1; k <= 9; ++k) Ss(k) = J(status[k - 1]);
  static const char* const facing[] = {"北", "東", "南", "西"};
  for (int k = 0; k < 4; ++k) DXs(k) = J(facing[k]);
  static const char* const align[] = {"Ｇ", "Ｎ", "Ｅ"};
  for (int k = 1; k <= 3; ++k) AXs(k) = J(align[k - 1]);
  static const char* const attr[] = {"体力", "健康", "知識", "信仰",
                                     "敏捷", "器用", "幸運", "魅力"};
  for (int k = 0; k < 8; ++k) NXs(k) = J(attr[k]);

  for (int c = 0; c < 8; ++c) L(c, L_SKILLS) = static_cast<float>(kSkills[c]);
  for (int c = 0; c < 8; ++c) {
    for (int j = 1; j <= 17; ++j) L(c, j) = 0;
    ZL(c) = c < 4 ? 1.61f : 1.64f;
  }
  // TITLEBANNER reads its row from here: 3 puts the title on row 2 and the line below it on row 4.
  MV.BANNERROW = 3;
  TITLEBANNER();
  // Table columns start at 1 and the array's at 0: L(4, 12) takes kClassRows[4][11], which is
  // 1300.
  for (int c = 0; c < 8; ++c)
    for (int j = 1; j <= 17; ++j) L(c, j) = static_cast<float>(kClassRows[c][j - 1]);
}

void BUILDSPELLTABLES() {
  for (int s = 1; s <= 60; ++s) {
    // The common value goes in first and the listed spells then overwrite it, so the order of
    // these statements matters.
    W(s, W_FLAGS) = 601;
    if (s == 1 || s == 31 || s == 37 || s == 40) W(s, W_FLAGS) = 1001;
    if (s == 50 || s == 53 || s == 58) W(s, W_FLAGS) = 10501;
  }
  int at = 0;
  // The index runs on from the spells into the races. Spell 31 starts at 30 * 5 = 150, and G(2, 1)
  // is element 300 + 2 * 8 + 1 = 317, which is 10.
  for (int s = 1; s <= 60; ++s)
    for (int j = 1; j <= 5; ++j) W(s, j) = static_cast<float>(kConstRows[at++]);
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 8; ++k) G(r, k) = static_cast<float>(kConstRows[at++]);
}

}  // namespace tv
