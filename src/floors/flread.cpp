// The floor change: settles what D holds for the new floor, then hands over
// to the generator.
#include <array>
#include <cmath>

#include "common/cp932.h"
#include "common/error.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "floors/blockfile.h"
#include "floors/floors.h"
#include "floors/generator.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/valuefile.h"

namespace tv {
namespace {

void clear_all_maps() {
  int keep = GEN.MAPSLOT;
  for (int k = 0; k < 10; ++k) {
    GEN.MAPSLOT = k;
    CLEARMAPSLOT();
  }
  GEN.MAPSLOT = keep;
}

bool in_map_range(float v) { return v >= 0 && v <= MAP_WORD_MAX; }

// Errors that make a block file unreadable (cut short, a value that does not
// convert, access refused): it then counts as missing.
bool unreadable(int number) {
  return number == ERR_PAST_END || number == ERR_BAD_NUMBER || number == ERR_OVERFLOW ||
         number == ERR_ACCESS;
}

// Whether the open file goes on after the values read so far: the game
// writes every block file with exactly its 840 values.
bool holds_more() {
  try {
    vf_read_num();
  } catch (const GameError& e) {
    return e.number() != ERR_PAST_END;  // anything else there is not the end
  }
  return true;
}

// Loads the block of floor f from its file into D, restores and checks it.
void READBLOCK(int f) {
  const int s = GEN.MAPSLOT;
  const std::string name = block_file_name(block_of_floor(f));
  TT(TT_FILEOP) = 2;
  // Read into a buffer first, so that a file cut short leaves D as it was.
  std::array<float, BLOCK_LINES> cells{};
  try {
    numbered(FL_OPEN, [&] { vf_open_read(name); });
    numbered(FL_READ, [&] {
      for (float& c : cells) c = vf_read_num();
    });
    const bool more = holds_more();
    vf_close();
    if (more) {
      // A line that read as two values shifted every cell after it, and
      // cells shifted by one slot restore to plausible maps: none is trusted.
      clear_all_maps();
      return;
    }
  } catch (const GameError& e) {
    vf_close();
    if (!unreadable(e.number())) throw;
    clear_all_maps();
    return;
  }
  const double key = static_cast<double>(cells[800]) - KEY_CELL_OFFSET;
  if (!(key >= KEY_START && key < KEY_START + KEY_RANGE) || key != std::floor(key)) {
    clear_all_maps();  // no key, nothing can be restored
    return;
  }
  for (int line = 1; line <= BLOCK_LINES; ++line) block_cell(line) = cells[line - 1];

  // Restore every cell, even after a damaged one, so that nothing stays in
  // stored form.
  bool damaged = false;
  std::array<bool, 10> bad_map{};
  for (int line = 1; line <= BLOCK_LINES; ++line) {
    if (is_scramble_cell(line)) continue;
    int n = line - 1, k = n % 10, i = n / 40, j = (n % 40) / 10;
    float& c = block_cell(line);
    c -= static_cast<float>(scramble_term(static_cast<int>(key), k, i, j));
    if (is_floor_cell(line) || in_map_range(c)) continue;
    damaged = true;
    if (i < D_HEADER)
      bad_map[k] = true;
    else
      c = 0;  // a stair square is only ever written: 0 lets the next write be sound
  }
  if (damaged) {
    // The floor being entered loses its map; so does every slot whose own
    // map words are damaged, since the maze expects only the digits 0 and 1.
    bad_map[s] = true;
    for (int k = 0; k < 10; ++k)
      if (bad_map[k]) {
        GEN.MAPSLOT = k;
        CLEARMAPSLOT();
      }
    GEN.MAPSLOT = s;
  } else if (D(s, D_HEADER, D_FLOOR) != static_cast<float>(f)) {
    CLEARMAPSLOT();
  }
}

void moving_message() {
  Screen& sc = scr();
  sc.locate(24, cint(TT(TT_TELEPORTING)) == 1 ? 14 : 12);
  sc.print(J("         移動しています              "));
}

}  // namespace

void FLREAD() {
  try {
    const bool refused = numbered(FL_SETUP, [] {
      gen_open();
      return REFUSEFLOOR();
    });
    if (refused) return;
    const int f = GEN.GENFLOOR;
    const int left = cint(TT(TT_MAPFLOOR));  // 0 from town: D holds nothing usable
    bool same_block = false;
    if (left != 0) {
      numbered(FL_MESSAGE, moving_message);
      same_block = block_of_floor(f) == block_of_floor(left);
      if (!same_block) MWRIT();  // under its own handler
    }
    if (!same_block) {
      if (P(P_DEEPEST) < f)
        numbered(FL_CLEAR, clear_all_maps);
      else
        numbered(FL_RESTORE, [f] { READBLOCK(f); });
    }
    numbered(FL_BUILD, GENFLOOR);
  } catch (const GameError& e) {
    vf_close();
    BLOCKERROR(e.number(), e.line());
  }
}

}  // namespace tv
