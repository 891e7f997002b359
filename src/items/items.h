#pragma once
// Items: decoding item codes into the item record and names, and the item list.
#include "common/roster.h"

namespace tv {
void ICAL();   // TT_ITEM -> I
void INAME();  // TT_ITEM -> SNs(0)
void IHYJ();   // TT_CHAR's eight slots on rows 6 to 9

// The curse flag of the item record I: ICAL adds 10000 to a cursed item's type.
inline bool I_TYPE_CURSE() { return I(I_TYPE) > 9999; }

constexpr int KIND_SHOES = 15, KIND_BAG = 16, KIND_SCROLL = 17, KIND_RING = 18,
              KIND_AMULET = 19;

// The fields of an item value (a code, or a code + 10000). Every field comes
// from r = (value - 1) mod 10000 with the dividend's sign, so code 0 gives
// r = -1 and -1 in every digit field: no kind, no power. Negative values,
// which no caller passes, are treated as code 0.
struct ItemFields {
  int r;
  int base;          // kind 0..19
  int adj;           // adjective digit 0..9
  int tier;          // 0..49
  int quality;       // tier mod 10
  int grade;         // tier / 10
  int power;         // ring or amulet power 0..4
  int plus;          // a scroll's plus 0..9
  int scroll_index;  // 0..49
  int miracle_type;  // 0..9
};
ItemFields item_fields(double value);

// The spell (1..57) a scroll of this index casts.
int scroll_spell(int scroll_index);
// The number (1..15) of a PROTECT ring, counted in the order of its r.
int protect_type(int r);
}  // namespace tv
