/*
 * Saves D, the explored maps of ten floors, to its block file. MWRIT draws a key, scrambles D in
 * place, has the file written under a temporary name and renamed, then takes the same terms off
 * again. Between the two scramble_block calls D is unusable as a map, so both must use the same
 * key and every way out must restore it.
 */
#include "floors/blockfile.h"

#include <cmath>
#include <cstdio>

#include "common/error.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/valuefile.h"
#include "startup/startup.h"

namespace tv {

// Floor 10 gives 0 and floor 11 gives 1; dividing by 10.0 sends floor 0 to -1 instead of into
// block 0.
int block_of_floor(int floor) { return static_cast<int>(std::floor((floor - 1) / 10.0)); }

std::string block_file_name(int block) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(block + 1));
  return std::string(hex) + "W95M.DAT";
}

int scramble_term(int key, int slot, int row, int group) {
  return key % (row + ROW_BASE) + ADDEND + (row * group) % PRODUCT_MODULUS + slot % SLOT_MODULUS;
}

float& block_cell(int line) {
  int n = line - 1;
  return D(n % 10, n / 40, (n % 40) / 10);
}

int draw_block_key() {
  int key = rnd_int(rnd(), KEY_RANGE) + KEY_START;
  for (int k = 1; k <= 9; ++k)
    D(k, D_HEADER, D_SCRAMBLE) = static_cast<float>(key + rnd_int(rnd(), DECOY_WINDOW) - DECOY_SHIFT);
  D(0, D_HEADER, D_SCRAMBLE) = static_cast<float>(key + KEY_CELL_OFFSET);
  return key;
}

void scramble_block(int key, int sign) {
  for (int i = 0; i <= D_HEADER; ++i)
    for (int j = 0; j < 4; ++j) {
      // The key cell must stay readable, since the loader takes the key from it before it can
      // restore anything else.
      if (i == D_HEADER && j == D_SCRAMBLE) continue;
      for (int k = 0; k < 10; ++k) D(k, i, j) += static_cast<float>(sign * scramble_term(key, k, i, j));
    }
}

namespace {

// One attempt of write_block_file.
void write_block_once(const std::string& name) {
  const std::string temp = name.substr(0, name.size() - 4) + ".TMP";
  try {
    try {
      vf_create(temp);
    } catch (const GameError& e) {
      if (e.number() != ERR_EXISTS) throw;
      // left over from a write that was cut short
      vf_remove(temp, FileKind::temporary);
      vf_create(temp);
    }
    for (int line = 1; line <= BLOCK_LINES; ++line) vf_write_num(block_cell(line));
    // The data is synced before the rename, so the old file is replaced only after that succeeds.
    vf_sync();
    vf_close();
    vf_rename(temp, name);
  } catch (const GameError&) {
    vf_close();
    // A failed clean-up is swallowed so that the caller sees the first error, on which the retry
    // depends.
    try {
      if (vf_exists(temp)) vf_remove(temp, FileKind::temporary);
    } catch (const GameError&) {
    }
    throw;
  }
}

}  // namespace

void write_block_file(const std::string& name) {
  for (int failures = 1;; failures = one_more_failure(failures)) {
    try {
      write_block_once(name);
      return;
    } catch (const GameError& e) {
      if (!disk_retry(e.number(), failures)) throw;
    }
  }
}

namespace {

// The writer's handler for what write_block_file does not retry: the error
// number stays on the screen until the window is closed.
[[noreturn]] void show_error_for_ever(int number) {
  Screen& s = scr();
  s.locate(5, 22);
  s.print(num_print(static_cast<float>(number)));
  for (;;) {
    plat().present();
    plat().wait_key();
  }
}

}  // namespace

void MWRIT() {
  try {
    int floor = cint(TT(TT_MAPFLOOR));
    // Floor 10 goes to slot 9, floor 11 to slot 0.
    int s = imod(floor + 9, 10);
    int key = draw_block_key();
    // Set before scrambling, because the loader compares the restored number with the floor it
    // enters.
    D(s, D_HEADER, D_FLOOR) = static_cast<float>(floor);
    scramble_block(key, +1);
    TT(TT_FILEOP) = 3;
    SNs(SN_BLOCKFILE) = block_file_name(block_of_floor(floor));
    try {
      write_block_file(SNs(SN_BLOCKFILE));
    } catch (const GameError&) {
      scramble_block(key, -1);  // D never stays in stored form
      throw;
    }
    scramble_block(key, -1);
  } catch (const GameError& e) {
    vf_close();
    show_error_for_ever(e.number());
  }
}

}  // namespace tv
