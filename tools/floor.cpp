// torvenia-floor N: prints the map of floor N as text, north at the top.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tables.h"
#include "floors/floors.h"
#include "floors/generator.h"
#include "platform/headless/headless.h"

using namespace tv;

namespace {

// Turns a floor number into a printed text map: main checks the argument, has the floor generated
// into the F grid, then draws it from row 19 down to row 0. Each square takes four characters
// (west wall, blank, event, zone) beneath a wall line of the same pitch. The helpers read F
// directly, so they show the chosen floor only once GENFLOOR has run.
int code(int x, int y, int layer) { return code_of(F(x, y, layer)); }
// Drops a cell's last two digits, so 1207 gives 12; main reads teleporter targets and fountain
// kinds this way.
int hundreds(int x, int y, int layer) { return static_cast<int>(F(x, y, layer)) / 100; }

// A south wall, three characters wide.
const char* hwall(int c) {
  switch (c) {
    case 0: return "   ";
    case 1: return "---";
    case 2: return "-D-";
    case 10: return "-^-";
    case 11: return "-v-";
    case 16: return " : ";
    default: return "-?-";
  }
}

// A west wall, one character wide.
char vwall(int c) {
  switch (c) {
    case 0: return ' ';
    case 1: return '|';
    case 2: return 'D';
    case 8: return '>';
    case 9: return '<';
    case 16: return ':';
    default: return '?';
  }
}

char event(int c) {
  switch (c) {
    case 0: return '.';
    case 3: return 'P';
    case 4: return 'S';
    case 5: return 'A';
    case 6: return 'K';
    case 7: return 'U';
    case 8: return 'D';
    case 9: return 'T';
    case 14: return 'F';
    case 21: return 'B';
    default: return '?';
  }
}

char zone(int z) { return z == 0 ? ' ' : z == 1 ? 'z' : 'c'; }

void wall_line(int row_above) {
  std::string s;
  for (int x = 0; x < 20; ++x) s += std::string("+") + hwall(code(x, row_above, F_SOUTHWALL));
  std::printf("%s+\n", s.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long n = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  // end is still null unless argc is 2, so that test has to come first. An empty argument parses
  // as 0 and fails n < 1.
  if (argc != 2 || *end != '\0' || n < 1 || n > TOP_FLOOR) {
    std::fprintf(stderr, "usage: torvenia-floor N   (N from 1 to %d)\n", TOP_FLOOR);
    return 2;
  }
  HeadlessPlatform hp;
  set_platform(&hp);
  fill_floor_table();
  P(P_FLOOR) = static_cast<float>(n);
  GENFLOOR();

  // Floor 1 gives slot 0, floor 10 slot 9, and a floor 11 would give slot 0 again.
  const int slot = static_cast<int>((n + 9) % 10);
  // Stairs are packed as x * 100 + y: 712 prints as (7,12).
  const int up = static_cast<int>(D(slot, D_HEADER, D_UPSTAIRS));
  std::printf("Floor %ld  up stairs (%d,%d)", n, up / 100, up % 100);
  if (n != TOP_FLOOR) {
    const int down = static_cast<int>(D(slot, D_HEADER, D_DOWNSTAIRS));
    std::printf("  down stairs (%d,%d)", down / 100, down % 100);
  }
  std::printf("\n");
  for (int y = 19; y >= 0; --y) {
    // The line above row y is the south wall of row y + 1. The grid wraps, so above row 19 it is
    // row 0's south wall.
    wall_line((y + 1) % 20);
    std::string s;
    for (int x = 0; x < 20; ++x) {
      s += vwall(code(x, y, F_WESTWALL));
      s += ' ';
      s += event(code(x, y, F_EVENT));
      s += zone(static_cast<int>(F(x, y, F_ZONE)));
    }
    // The east edge of column 19 is the west wall of column 0, by the same wrap.
    s += vwall(code(0, y, F_WESTWALL));
    std::printf("%s  %d\n", s.c_str(), y);
  }
  wall_line(0);
  std::printf("  0");
  // Width 4 matches the squares, which puts a label's last digit under the event character.
  for (int x = 1; x < 20; ++x) std::printf("%4d", x);
  std::printf("\n");
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      // A teleporter's target travels in the upper digits of its own wall cells: x with the west
      // wall, y with the south wall.
      if (code(x, y, F_EVENT) == 9)
        std::printf("teleporter (%d,%d) -> (%d,%d)\n", x, y, hundreds(x, y, F_WESTWALL),
                    hundreds(x, y, F_SOUTHWALL));
      if (code(x, y, F_EVENT) == 14)
        std::printf("fountain (%d,%d) kind %d\n", x, y, hundreds(x, y, F_EVENT));
    }
  std::printf(
      "walls: | --- wall  D door  : breach  > < one-way east/west  ^ v one-way north/south\n"
      "events: . plain  U up  D down  P pit  S spinner  A anti-magic  K dark  T teleporter"
      "  B battle  F fountain\n"
      "zones: z fixed-encounter zone\n");
  return 0;
}
