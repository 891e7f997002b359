#pragma once
// Operations on the roster (C, CXs, ZCd) and the party record P that several
// parts of the game perform and that must act the same everywhere.
#include <string>
#include <string_view>

#include "common/tables.h"

namespace tv {

constexpr int ROSTER_ROWS = 20, INVENTORY_SLOTS = 8, PARTY_MAX = 6;
constexpr int FLOOR_LIMIT = 30000;

// ---- Rows ----------------------------------------------------------------------
// The first row whose C_STATUS is 0; also the number of characters (20 = full).
int first_empty_row();
inline int roster_count() { return first_empty_row(); }
// Takes the first empty row for a new character (columns 1..83 and ZCd cleared,
// status 1, level 1); -1 when the roster is full. Column 84 is not touched.
int new_character();
// The player declined to register the character being made in `row`.
void decline_character(int row);
// Deletes row r: the later rows move down (name, columns 0..83, ZCd), row 19 is
// emptied, column 84 stays, and P_MEMBER entries above r + 1 drop by one. A
// party member in row r is the caller's to take out of the party.
void delete_character(int r);
// Exchanges rows a and b (name, columns 0..83, ZCd; column 84 stays) and their
// P_MEMBER entries.
void exchange_characters(int a, int b);

// ---- Names -----------------------------------------------------------------------
// A typed name as the guild stores it: no comma, colon or double quote, no
// leading or trailing blank, at most 12 bytes cut between characters. ""
// when nothing is left.
std::string clean_name(std::string_view typed);
// A name the guild can have stored: clean_name's result for a typed line,
// made only of characters that typing gives (whole CP932 characters, no
// control bytes). The empty name of an empty row is one.
bool storable_name(std::string_view name);

// ---- Class code and status -------------------------------------------------------
int class_of(int row);  // C_CLASSCODE mod 100
int align_of(int row);  // hundreds digit of C_CLASSCODE
int race_of(int row);   // thousands digit
// Only 1 (well) and 1001 (poisoned and nothing else) can act.
bool status_can_act(float s);
bool can_act(int row);
// A status code with an ailment added, the other digits kept: sleep also sets
// the ones digit (floor(s / 100) x 100 + 11), paralysis the hundreds digit,
// poison the thousands digit, and stone is s mod 10000 + 10000.
float with_sleep(double s);
float with_paralysis(double s);
float with_poison(double s);
float with_stone(double s);

// ---- Inventory -------------------------------------------------------------------
// The value of attribute k (two low digits of C_ATTR + k).
int attr_value(int row, int k);
// Flag digit (C_ITEM_IDENT, C_ITEM_EQUIP, C_ITEM_STUCK) of slot k.
int slot_flag(int row, int k, int flag);
void set_slot_flag(int row, int k, int flag, int on);
// Slot k is free: code 0 and no flag digits.
bool slot_free(int row, int k);
// Slot k holds an item for the lists and prompts of the town and the
// character menu: a code, or the identified digit of a broken item; other
// flag digits over a code 0 make no item.
bool slot_holds_item(int row, int k);
// Added to a slot's code while it is not identified.
constexpr int IDENT_OFFSET = 10000;
// The value that names slot k (for TT_ITEM): its code, plus IDENT_OFFSET
// while it is not identified.
float slot_name_value(int row, int k);
int first_free_slot(int row);  // -1 when all eight are taken
// Puts `code` into the first free slot with `flags` (a value of the flag digits
// only, e.g. 100 for an identified item); the attribute digits stay. Returns
// the slot, or -1 when there is none.
int add_item(int row, int code, int flags);
// Removes slot n and closes up: later codes and flag digits move down one slot,
// the attribute digits stay in their columns, slot 7 is freed.
void remove_item(int row, int n);

// ---- Known spells ----------------------------------------------------------------
bool spell_known(int row, int s);  // s = 1..60
void set_spell_known(int row, int s, bool known);

// ---- Party record ----------------------------------------------------------------
// Members at marching positions 1 .. party_size().
int party_size();
// Roster row of the member at marching position pos (1..6); error 9 outside.
int member_row(int pos);
// Appends roster row `row` to the party; false when six are already in it.
bool add_member(int row);
// Removes the member at position i; the later members move up.
void remove_member(int i);
// The light's count-down at the start of a step.
void light_countdown();
// P_POSITION one square ahead in its facing, wrapping at the floor's edge;
// the facing stays.
void step_ahead();
// Ends the effects (P_LIGHT, P_PROTECT, P_IDENTIFY) whose caster is a member
// who cannot act. True when P_PROTECT was ended this way.
bool end_unfit_effects();
// A floor above 30000 is never loaded: the party goes back to where it stood.
// True when the floor was refused.
bool refuse_floor_beyond_limit();
// After a floor has been loaded: P_DEEPEST follows the deepest floor reached.
void raise_deepest(int floor);

}  // namespace tv
