#pragma once
// The floor block file: the explored maps of ten floors (all 840 cells of D)
// in scrambled form, one number per line.
#include <string>

namespace tv {

// Element of SNs that holds the name of the block file last written.
constexpr int SN_BLOCKFILE = 14;

constexpr int BLOCK_LINES = 840;
constexpr int MAP_WORD_MAX = 11111;  // a restored map word (or stair square) never exceeds this

// The scramble's constants: the key is KEY_START .. KEY_START + KEY_RANGE - 1;
// a decoy is the key plus an offset from -DECOY_SHIFT to
// DECOY_WINDOW - DECOY_SHIFT - 1, a window that holds 0 and KEY_CELL_OFFSET.
// The four terms of a cell add up to at most 636 + 1234 + 36 + 6 = 1912, so a
// stair square (at most 1919) stays within MAP_WORD_MAX even in stored form.
constexpr int KEY_START = 2000, KEY_RANGE = 7000, KEY_CELL_OFFSET = 417;
constexpr int DECOY_WINDOW = 2000, DECOY_SHIFT = 1000;
constexpr int ROW_BASE = 617, ADDEND = 1234, PRODUCT_MODULUS = 37, SLOT_MODULUS = 7;

// Block n holds floors 10n + 1 .. 10n + 10.
int block_of_floor(int floor);
// "1W95M.DAT" for block 0: the number n + 1 in upper-case hexadecimal.
std::string block_file_name(int block);

// The amount added to D(slot, row, group) under key K.
int scramble_term(int key, int slot, int row, int group);
// D's cell of file line `line` (1 .. 840).
float& block_cell(int line);
constexpr bool is_scramble_cell(int line) { return line >= 801 && line <= 810; }
constexpr bool is_floor_cell(int line) { return line >= 811 && line <= 820; }

// Draws the key (one draw) and the decoys of slots 1 .. 9 (one draw each)
// into the D_SCRAMBLE cells; returns the key.
int draw_block_key();
// Adds (sign +1) or subtracts (sign -1) the scramble terms of every cell
// but the D_SCRAMBLE ones.
void scramble_block(int key, int sign);

// Writes D as it stands to `name`: the whole file goes under a temporary
// name first and is renamed into place when complete, so a failed write
// leaves the old file (or none) and never a partial one. A disk condition
// the player can cure gets the save's message and the whole file is written
// again (D is unchanged by an attempt, so the file is the one a first
// attempt would have written); any other failure raises GameError, with
// nothing left open.
void write_block_file(const std::string& name);

}  // namespace tv
