#pragma once
// The guild's own pieces: screen helpers, the creation rules, names and the
// level table. Tests call them directly.
#include <string>
#include <string_view>

#include "common/roster.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::guild {

// ---- screen and keys
using tv::blank;
using tv::field;
using tv::get_key;
using tv::key_value;
using tv::put;
// The prompt at (col, row), the row after it blanked, then a typed line as
// an answer to q, which its place may ask again.
std::string ask_line(Question& q, int col, int row, std::string_view prompt);
// A typed line's numeric answer (the floor of the number it begins with, 0
// when none) when it lies from 0 to `high`; -1 otherwise, a huge number too.
int line_number(std::string_view line, int high);

// The marching position of roster row r, 0 outside the party.
int position_of(int r);

// ---- names (the start-up tests a loaded name by the same rule)
using tv::clean_name;

// ---- creation rules
int bonus_roll();
// Class n for alignment a and the attribute values v[0..7].
bool class_open(int n, int a, const int v[8]);
// The same for roster row `row`, with its alignment and present attributes.
bool class_open_row(int n, int row);
// The class, hit points, gold, TT_CHAR and first spells of a new character.
void starting_values(int row, int n);
// The level-1 spells of a school (0 priest, 1 mage) drawn for roster row
// `row`: each learned spell gets its known digit 1. Returns the number of
// candidates, learned or not.
int level1_spell_draw(int row, int school);

// ---- levels
// The level table's amount for class k and level m (rounded at every step).
double level_table_amount(int k, int m);

}  // namespace tv::guild

namespace tv::guild {

// Where the guild goes on.
enum class Point { MENU, CREATE, ROSTERLIST, ROSTERACTIONS, LEVELTABLE, CLASSREQS, LEAVE };

// The guild procedure's own values, fresh at every call of TRAIN.
struct Guild {
  int r = 0;       // chosen roster row
  int n = 0;       // roster count
  int sheet = 0;   // 1 while a character sheet stands above the menu
  int action = 0;  // last accepted key of the per-character menu
};

Point guild_menu();
Point create_character();
Point roster_list(Guild& g);
Point roster_actions(Guild& g);
void level_table();

// The status word of the roster list for row i.
const std::string& roster_status_word(int i);
// Whether slot k of roster row `row` counts as equipped for the armour class.
bool counts_as_equipped(int row, int k);

}  // namespace tv::guild
