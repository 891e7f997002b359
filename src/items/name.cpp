// INAME: the displayed name of the item value in TT_ITEM, into SNs(0).
#include <string_view>

#include "common/numeric.h"
#include "common/tables.h"
#include "items/items.h"

namespace tv {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view KIND_WORDS[20] = {
    "STAFF"sv,  "DAGGER"sv,  "MACE"sv,       "SHORT SWORD"sv, "LONG SWORD"sv,
    "AXE"sv,    "LANCE"sv,   "RAPIER"sv,     "ROBE"sv,        "LEATHER"sv,
    "CHAIN MAIL"sv, "PLATE MAIL"sv, "HELMET"sv, "SHIELD"sv,   "GLOVES"sv,
    "SHOES"sv,  "BAG"sv,     "SCROLL"sv,     "RING"sv,        "AMULET"sv};
// Each word brings its own trailing blank.
constexpr std::string_view ADJ_WORDS[10] = {
    ""sv,         "GOOD "sv,   "DISTORTED "sv, "FINE "sv,   "NOBLE "sv,
    "INFERIOR "sv, "MIGHTY "sv, "DELUXE "sv,   "CURSED "sv, "SUPERIOR "sv};
constexpr std::string_view QUALITY_WORDS[10] = {
    ""sv,         "SELECTED "sv,  "ADVANCED "sv, "BRILLIANT "sv, "EXCELLENT "sv,
    "SPECIAL "sv, "WONDERFUL "sv, "AMAGING "sv,  "MAGICAL "sv,   "PERFECT "sv};
constexpr std::string_view GRADE_WORDS[5] = {""sv, "EXTRA "sv, "SUPER "sv, "ULTRA "sv,
                                             "MOST "sv};

// Power words of rings 0..3 and amulets 0..4; the rings of power 4 have their own.
constexpr std::string_view RING_WORDS[4] = {"SILVER"sv, "DEATH -"sv, "LIFE +"sv,
                                            "MIRACLE type"sv};
constexpr std::string_view AMULET_WORDS[5] = {"GOLD"sv, "CURSE -"sv, "GUARD +"sv,
                                              "ANTIMAGIC +"sv, "RESIST type"sv};

template <std::size_t N>
std::string_view word(const std::string_view (&table)[N], int d) {
  return d >= 0 && d < static_cast<int>(N) ? table[d] : std::string_view{};
}

void add_number(std::string& out, int n) { out += num_text(static_cast<float>(n)); }

// Power word and number part of an identified scroll, ring or amulet.
void add_power(std::string& out, const ItemFields& f) {
  const int r = f.r, q = r / 100;
  switch (f.base) {
    case KIND_SCROLL:
      out += WXs(scroll_spell(f.scroll_index));
      if (f.plus != 0) {
        out += " +";
        add_number(out, f.plus);
      }
      return;
    case KIND_RING:
      if (f.power == 4 && r % 2000 == 1998) {
        out += "WISE";
      } else if (f.power == 4 && q % 5 < 4) {
        const int d = q % 10;
        out += "POWER +";
        add_number(out, r / 1000 + 1);
        out += " type";
        add_number(out, d < 4 ? d + 1 : d);
      } else if (f.power == 4) {
        out += "PROTECT type";
        add_number(out, protect_type(r));
      } else {
        out += RING_WORDS[f.power];
        if (f.power == 3) add_number(out, f.miracle_type + 1);
        else if (f.power > 0) add_number(out, q + 1);
      }
      return;
    default:  // KIND_AMULET
      if (r % 2000 == 1999) {
        out += "WISE";
        return;
      }
      out += AMULET_WORDS[f.power];
      if (f.power == 4) add_number(out, q % 5 + 1);
      else if (f.power > 0) add_number(out, f.tier + 1);
      return;
  }
}

}  // namespace

void INAME() {
  const double v = TT(TT_ITEM);
  const ItemFields f = item_fields(v);
  const std::string_view kind = word(KIND_WORDS, f.base);
  // Built in place: the name's buffer is reused from call to call.
  std::string& out = SNs(SN_ITEMNAME);
  out.clear();
  if (v > IDENT_OFFSET) {  // not identified: the kind alone tells
    out += kind;
    out += " ?";
  } else if (f.base == KIND_BAG) {
    out += kind;
  } else if (f.base > KIND_SHOES) {
    out += kind;
    out += " of ";
    add_power(out, f);
  } else {
    out += word(GRADE_WORDS, f.grade);
    out += word(QUALITY_WORDS, f.quality);
    out += word(ADJ_WORDS, f.adj);
    out += kind;
  }
}

}  // namespace tv
