/*
 * Keeps the character rows and the party record consistent with each other. A party entry holds a
 * roster row plus one, with 0 for nobody, so whatever moves rows must also correct those entries.
 * Several facts share one number as decimal digits: class, alignment and race, status ailments, an
 * attribute with the flags of an inventory slot, or five spells. Changes therefore split the
 * number, replace some digits and put the rest back.
 */
#include "common/roster.h"

#include <cmath>
#include <utility>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/square.h"

namespace tv {
namespace {

constexpr int PIECE_COLS = 84;  // columns 0..83 belong to the character; 84 is file-wide

void clear_row(int r) {
  CXs(r) = "";
  for (int c = 0; c < PIECE_COLS; ++c) C(r, c) = 0;
  for (int z = 0; z < 6; ++z) ZCd(r, z) = 0;
}

// Flag digits of an inventory column, without the attribute's two digits.
float flags_of(float cell) { return cell - static_cast<float>(imod(cell, 100)); }

}  // namespace

int party_size() { return cint(P(P_PARTYSIZE)); }

// An unused entry of 0 comes back as row -1, so callers should stay within party_size().
int member_row(int pos) {
  if (pos < 1 || pos > PARTY_MAX) raise_error(ERR_SUBSCRIPT);
  return cint(P(P_MEMBER + pos)) - 1;
}

// The result equals the number of characters only while the used rows have no gap;
// delete_character keeps it so by closing up.
int first_empty_row() {
  for (int r = 0; r < ROSTER_ROWS; ++r)
    if (C(r, C_STATUS) == STATUS_EMPTY) return r;
  return ROSTER_ROWS;
}

int new_character() {
  int r = first_empty_row();
  if (r >= ROSTER_ROWS) return -1;
  // Starts at column 1: column 0 and the name are left as they are. The nonzero status set below
  // is what marks the row as taken.
  for (int c = 1; c < PIECE_COLS; ++c) C(r, c) = 0;
  for (int z = 0; z < 6; ++z) ZCd(r, z) = 0;
  C(r, C_STATUS) = STATUS_OK;
  C(r, C_LEVEL_LO) = 1;
  ZCd(r, ZC_LEVEL) = 1;
  return r;
}

std::string clean_name(std::string_view typed) {
  // The user-data file ends a value at a comma or colon, treats a double
  // quote specially and trims blanks: keep all of them out of a name.
  std::string s;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    // Both bytes are copied together, so a second byte that itself lies in the lead range is not
    // mistaken for the start of another character.
    if (is_lead_byte(static_cast<unsigned char>(c)) && i + 1 < typed.size()) {
      s += c;
      s += typed[++i];
    } else if (c != ',' && c != ':' && c != '"') {
      s += c;
    }
  }
  auto trim = [](std::string t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
  };
  // Trimmed again after the cut, which can expose a blank: eleven letters, a blank and more text
  // cut to 12 bytes would end in that blank.
  return trim(cut_bytes(trim(s), 12));
}

bool storable_name(std::string_view name) {
  if (clean_name(name) != name) return false;
  // Typing never gives a control byte, and no byte of a double-byte
  // character is one.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  // Whole characters only, each in the form typing gives it: a lead byte
  // without its second byte, or a code CP932 does not use, comes back other.
  std::string back;
  return try_to_cp932(to_utf8(name), back) && back == name;
}

// Other columns keep their values; new_character clears them from column 1 on when the row is next
// taken.
void decline_character(int row) {
  CXs(row) = "";
  C(row, C_STATUS) = STATUS_EMPTY;
  C(row, C_LEVEL_LO) = 0;
}

void delete_character(int r) {
  C(r, C_STATUS);  // an out-of-range row is error 9 before anything moves
  for (int k = r; k < ROSTER_ROWS - 1; ++k) {
    CXs(k) = CXs(k + 1);
    for (int c = 0; c < PIECE_COLS; ++c) C(k, c) = C(k + 1, c);
    for (int z = 0; z < 6; ++z) ZCd(k, z) = ZCd(k + 1, z);
  }
  clear_row(ROSTER_ROWS - 1);
  // Deleting row 3 turns the entry 6 (row 5) into 5. An entry of exactly r + 1 is left alone and
  // would then name the character who moved up.
  for (int i = 1; i <= PARTY_MAX; ++i)
    if (P(P_MEMBER + i) > r + 1) P(P_MEMBER + i) -= 1;
}

void exchange_characters(int a, int b) {
  std::swap(CXs(a), CXs(b));
  // column 84 holds file-wide cells, not the character: it stays in its row
  for (int c = 0; c < C_GLOBAL; ++c) std::swap(C(a, c), C(b, c));
  for (int z = 0; z < 6; ++z) std::swap(ZCd(a, z), ZCd(b, z));
  for (int i = 1; i <= PARTY_MAX; ++i) {
    float& m = P(P_MEMBER + i);
    // One pass with else, so an entry just changed from a to b is not changed back.
    if (m == a + 1) m = static_cast<float>(b + 1);
    else if (m == b + 1) m = static_cast<float>(a + 1);
  }
}

int class_of(int row) { return imod(C(row, C_CLASSCODE), 100); }
int align_of(int row) { return digit(C(row, C_CLASSCODE), 2); }
int race_of(int row) { return digit(C(row, C_CLASSCODE), 3); }

bool status_can_act(float s) { return s == STATUS_OK || s == STATUS_POISONED; }

bool can_act(int row) { return status_can_act(C(row, C_STATUS)); }

float with_sleep(double s) {
  return static_cast<float>(std::floor(s / 100) * 100 + C_STATUS_SLEEP + STATUS_OK);
}
// Replaces the hundreds digit and keeps the two below it and all from the thousands up, so a
// poisoned 1001 stays poisoned.
float with_paralysis(double s) {
  return static_cast<float>(std::floor(s / 1000) * 1000 + C_STATUS_PARALYSIS + imod(s, 100));
}
float with_poison(double s) {
  return static_cast<float>(imod(s, 1000) + C_STATUS_POISON + std::floor(s / 10000) * 10000);
}
float with_stone(double s) { return static_cast<float>(C_STATUS_STONE + imod(s, 10000)); }

int attr_value(int row, int k) { return imod(C(row, C_ATTR + k), 100); }

int slot_flag(int row, int k, int flag) { return digit(C(row, C_ATTR + k), flag); }

void set_slot_flag(int row, int k, int flag, int on) {
  float& cell = C(row, C_ATTR + k);
  cell = static_cast<float>(set_digit(cell, flag, on));
}

bool slot_free(int row, int k) { return C(row, C_ITEM + k) == 0 && C(row, C_ATTR + k) < 100; }

bool slot_holds_item(int row, int k) {
  return C(row, C_ITEM + k) != 0 || slot_flag(row, k, C_ITEM_IDENT) != 0;
}

// An unidentified item with code 25 gives 10025, an identified one 25.
float slot_name_value(int row, int k) {
  return C(row, C_ITEM + k) + (slot_flag(row, k, C_ITEM_IDENT) == 0 ? IDENT_OFFSET : 0);
}

int first_free_slot(int row) {
  for (int k = 0; k < INVENTORY_SLOTS; ++k)
    if (slot_free(row, k)) return k;
  return -1;
}

int add_item(int row, int code, int flags) {
  int k = first_free_slot(row);
  if (k < 0) return -1;
  C(row, C_ITEM + k) = static_cast<float>(code);
  float& cell = C(row, C_ATTR + k);
  // The low two digits belong to the character's attribute, not to the item: a cell of 17 given
  // flags 100 becomes 117.
  cell = static_cast<float>(imod(cell, 100)) + flags_of(static_cast<float>(flags));
  return k;
}

void remove_item(int row, int n) {
  if (n < 0 || n >= INVENTORY_SLOTS) raise_error(ERR_SUBSCRIPT);
  // Runs upward so that each slot is read before it is overwritten. With cells 115 and 212 side by
  // side, the first becomes 215: its own attribute 15 with the next slot's flags 200.
  for (int k = n; k < INVENTORY_SLOTS - 1; ++k) {
    C(row, C_ITEM + k) = C(row, C_ITEM + k + 1);
    float& cell = C(row, C_ATTR + k);
    cell = static_cast<float>(imod(cell, 100)) + flags_of(C(row, C_ATTR + k + 1));
  }
  C(row, C_ITEM + 7) = 0;
  C(row, C_ATTR + 7) = static_cast<float>(imod(C(row, C_ATTR + 7), 100));
}

bool spell_known(int row, int s) {
  if (s < 1 || s > 60) raise_error(ERR_SUBSCRIPT);
  // Five spells share a cell, one decimal digit each: spell 7 is digit 1 of the second cell.
  return digit(C(row, C_SPELLS + (s - 1) / 5), (s - 1) % 5) != 0;
}

void set_spell_known(int row, int s, bool known) {
  if (s < 1 || s > 60) raise_error(ERR_SUBSCRIPT);
  float& cell = C(row, C_SPELLS + (s - 1) / 5);
  cell = static_cast<float>(set_digit(cell, (s - 1) % 5, known ? 1 : 0));
}

// Does not look for `row` among the present members, so a caller must not add the same one twice.
bool add_member(int row) {
  int n = party_size();
  if (n >= PARTY_MAX) return false;
  P(P_PARTYSIZE) = static_cast<float>(n + 1);
  P(P_MEMBER + n + 1) = static_cast<float>(row + 1);
  return true;
}

void remove_member(int i) {
  int n = party_size();
  // The test of n against PARTY_MAX keeps the shift below from reading past the member entries
  // when the stored size is too large.
  if (i < 1 || i > n || n > PARTY_MAX) raise_error(ERR_SUBSCRIPT);
  for (int j = i; j < n; ++j) P(P_MEMBER + j) = P(P_MEMBER + j + 1);
  P(P_MEMBER + n) = 0;
  P(P_PARTYSIZE) = static_cast<float>(n - 1);
}

void step_ahead() {
  const Place here = party_place();
  const int f = here.facing;
  int x = here.x, y = here.y;
  switch (f) {
    case 0: y = (y + 1) % 20; break;
    case 1: x = (x + 1) % 20; break;
    // Adding 19 steps back by one without a negative remainder: from 0 it gives 19.
    case 2: y = (y + 19) % 20; break;
    default: x = (x + 19) % 20; break;
  }
  set_party_place(f, x, y);
}

void light_countdown() {
  int steps = imod(P(P_LIGHT), 1000);
  // The low three digits are the steps left and the thousands name the caster's row. A count of
  // 999 never runs down. When the last step goes, the whole value is cleared: 3001 becomes 3000
  // and then 0, so no caster remains.
  if (steps >= 1 && steps <= 998) {
    P(P_LIGHT) -= 1;
    if (imod(P(P_LIGHT), 1000) < 1) P(P_LIGHT) = 0;
  }
}

bool end_unfit_effects() {
  bool protect_ended = false;
  int n = party_size();
  for (int i = 1; i <= n; ++i) {
    int row = member_row(i);
    if (can_act(row)) continue;
    // an empty slot (0) names row 0 as its caster like any other value
    for (int slot : {P_LIGHT, P_PROTECT, P_IDENTIFY}) {
      // A value of 3250 belongs to row 3, so it ends when the member in row 3 cannot act.
      if (std::floor(P(slot) / 1000.0) == row) {
        P(slot) = 0;
        if (slot == P_PROTECT) protect_ended = true;
      }
    }
  }
  return protect_ended;
}

// Floor and position are restored together, so the party never keeps a square that belongs to the
// refused floor.
bool refuse_floor_beyond_limit() {
  if (P(P_FLOOR) <= FLOOR_LIMIT) return false;
  P(P_FLOOR) = P(P_PREVFLOOR);
  P(P_POSITION) = P(P_PREVPOS);
  return true;
}

void raise_deepest(int floor) {
  if (floor > P(P_DEEPEST)) P(P_DEEPEST) = static_cast<float>(floor);
}

}  // namespace tv
