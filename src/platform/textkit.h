#pragma once
// The small text-screen helpers every menu uses.
#include <cmath>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "platform/platform.h"

namespace tv {

inline void put(int col, int row, std::string_view cp932) {
  scr().locate(col, row);
  scr().print(cp932);
}

inline void put(int col, int row, int colour, std::string_view cp932) {
  scr().colour(colour);
  put(col, row, cp932);
}

inline void blank(int col, int row, int n) { put(col, row, std::string(n, ' ')); }

// Waits for a key, with the window painted.
inline int get_key() {
  plat().present();
  return plat().wait_key();
}

// A key taken as a number: a digit's value, 0 for any other key.
inline int key_value(int key) { return key >= '0' && key <= '9' ? key - '0' : 0; }

}  // namespace tv
