#include "items/items.h"

#include "common/numeric.h"

namespace tv {

namespace {
// Quotient rounded down, also for the r = -1 of code 0.
int fdiv(int x, int n) { return x >= 0 ? x / n : -((-x + n - 1) / n); }
}  // namespace

ItemFields item_fields(double value) {
  ItemFields f;
  // Rounded, with the dividend's sign. A value below 1 is no item: without
  // this a negative value such as -19 would fold onto a real kind.
  const int d = cint(value - 1);
  f.r = d < 0 ? -1 : d % 10000;
  // r is whole from here on, and C++'s % keeps the dividend's sign as well.
  const int r20 = fdiv(f.r, 20);
  f.base = f.r % 20;
  f.adj = r20 % 10;
  f.tier = fdiv(f.r, 200);
  f.quality = f.tier % 10;
  f.grade = fdiv(f.r, 2000) % 10;
  f.power = r20 % 5;
  f.plus = fdiv(f.r, 1000);
  f.scroll_index = r20 % 50;
  f.miracle_type = fdiv(f.r, 100) % 10;
  return f;
}

int scroll_spell(int s) {
  // Priest and mage spells alternate; the last indices skip the spells no
  // scroll may hold.
  if (s < 39) return 30 * (s % 2) + s / 2 + 1;
  if (s < 43) return 30 * (s % 2) + (s + 2) / 2 + 1;
  if (s < 47) return 30 * (s % 2) + s / 2 + 3;
  if (s == 47) return 27;
  if (s == 48) return 57;
  return 30;
}

int protect_type(int r) {
  // The values of j that fall on a WISE ring (3, 7, 11, 15, 19) are skipped.
  int j = r / 500;
  if (j < 4) return j + 1;
  if (j < 8) return j;
  if (j < 12) return j - 1;
  if (j < 16) return j - 2;
  return j - 3;
}

}  // namespace tv
