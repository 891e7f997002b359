#include "platform/platform.h"

#include "common/cp932.h"
#include "common/error.h"

namespace tv {
namespace {
Platform* g_platform = nullptr;
}

Platform::Platform() : files_(make_disk_files()) {}
Platform::~Platform() {
  if (g_platform == this) g_platform = nullptr;
}

Platform& plat() {
  if (!g_platform) raise_error(ERR_ARGUMENT);
  return *g_platform;
}
void set_platform(Platform* p) { g_platform = p; }

std::string line_input(int max_bytes) {
  std::string line;
  Screen& s = scr();
  for (;;) {
    plat().present();
    int k = plat().wait_key();
    if (k == KEY_ENTER) return line;
    if (k == KEY_BS) {
      if (line.empty()) continue;
      // width of the last character: walk the line from its start
      std::size_t i = 0, last = 0;
      while (i < line.size()) {
        last = i;
        i += is_lead_byte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      }
      bool dbl = line.size() - last == 2;
      int w = dbl ? 2 : 1;
      line.resize(line.size() - w);
      int col = s.col() - w, row = s.row();
      while (col < 0) { col += TEXT_COLS; --row; }
      if (row < 0) { row = 0; col = 0; }
      s.locate(col, row);
      s.print(std::string(w, ' '));
      s.locate(col, row);
      continue;
    }
    std::string add;
    if (k > 0xFF) add = {static_cast<char>(k >> 8), static_cast<char>(k & 0xFF)};
    else if (k >= 32 && k != 127) add = {static_cast<char>(k)};
    else continue;  // cursor keys, Esc and other controls do not edit the line
    if (static_cast<int>(line.size() + add.size()) > max_bytes) continue;
    line += add;
    s.print(add);
  }
}

}  // namespace tv
