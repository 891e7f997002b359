// The user-data file: reading, the integrity test, the pieces of the large
// numbers, the shop stock reset and the save.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "platform/platform.h"
#include "platform/valuefile.h"
#include "screens/screens.h"
#include "startup/startup.h"

namespace tv {
namespace {

// ---- File-format constants: a file written under other values fails the test.
constexpr int KEY_LOWEST = 1234, KEY_COUNT = 8000;
constexpr int KEY_OFFSET = 417;
constexpr int DEEPEST_OFFSET = 289;
constexpr int MARKER_VALUE = 7391, MARKER_MODULUS = 4096;
constexpr int PAIR_VALUE = 583;
constexpr int CHECKSUM_MODULUS = 30011;
constexpr int CHECK_MODULUS = 97, CHECK_ADDEND = 211;
// checksum weights and moduli
constexpr int B_W1 = 7, B_M1 = 97, B_W2 = 3, B_M2 = 89;
constexpr int P_W1 = 5, P_M1 = 83, P_W2 = 11, P_M2 = 79;
constexpr int C_W1 = 3, C_MBASE = 61, C_MCOL = 17, C_W2 = 13, C_M2 = 71;
// scramble offsets
constexpr int C_KEYBASE = 331, C_ADDEND = 47, C_POSMOD = 53;
constexpr int P_KEYBASE = 257, P_ADDEND = 613, P_POSMUL = 37, P_POSMOD = 41;
constexpr int B_KEYMOD = 719, B_ADDEND = 3187, B_POSMUL = 7, B_POSMOD = 89;
constexpr int MM_KEYMOD = 601, MM_ADDEND = 40961, MM_POSMUL = 3, MM_POSMOD = 67;

constexpr int ROWS = 20, COLS = 85, PCELLS = 17, BCELLS = B_CHECKSUM + 1;
// the shop's cells and the defeated monsters' go to the file in pairs
static_assert(BCELLS == MM_TYPEIN + 1);

float c_offset(int r, int c) {
  return static_cast<float>(imod(UV.USERKEY, C_KEYBASE + r) + C_ADDEND + (r * c) % C_POSMOD);
}
float p_offset(int i) {
  return static_cast<float>(imod(UV.USERKEY, P_KEYBASE + i) + P_ADDEND +
                            (i * P_POSMUL) % P_POSMOD);
}
float b_offset(int k) {
  return static_cast<float>(imod(UV.USERKEY, B_KEYMOD) + B_ADDEND + (k * B_POSMUL) % B_POSMOD);
}
float mm_offset(int k) {
  return static_cast<float>(imod(UV.USERKEY, MM_KEYMOD) + MM_ADDEND +
                            (k * MM_POSMUL) % MM_POSMOD);
}

void unscramble_c() {
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) C(r, c) -= c_offset(r, c);
}
void unscramble_p() {
  for (int i = 0; i < PCELLS; ++i) P(i) -= p_offset(i);
}
void unscramble_b() {
  for (int k = 0; k < BCELLS; ++k) B(k) -= b_offset(k);
}

// A cell as a 32-bit integer, halves to even; error 6 beyond the range.
std::int64_t whole32(float v) {
  double r = std::nearbyint(static_cast<double>(v));
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()))
    raise_error(ERR_OVERFLOW);
  return static_cast<std::int64_t>(r);
}

void banner(int row) {
  MV.BANNERROW = row;
  TITLEBANNER();
}

// The pieces hold whole numbers within their ranges; beyond them the value is
// kept at the nearest one the file can hold instead of wrapping.
double piece_input(double v, double lo, double hi) {
  v = store_whole(v);
  return v < lo ? lo : v > hi ? hi : v;
}

// floor(v / d) mod m, in double for values beyond 32 bits.
double floor_div_mod(double v, double d, double m) { return std::fmod(std::floor(v / d), m); }

void read_pairs(int from, int to) {
  for (int k = from; k <= to; ++k) {
    B(k) = vf_read_num();
    MM(k) = vf_read_num();
  }
}

// The file `name` into the tables as stored; the title climbs while the data
// file is read at start-up, and stays put when a save reads its temporary
// file back.
void read_user_file(const std::string& name, FileKind kind) {
  const bool banners = kind == FileKind::data;
  auto step = [banners](int row) {
    if (banners) banner(row);
  };
  vf_open_read(name, kind);
  for (int r = 0; r < ROWS; ++r) CXs(r) = vf_read_str();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < COLS; ++c) C(r, c) = vf_read_num();
  step(19);
  for (int r = 10; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) C(r, c) = vf_read_num();
  step(17);
  UV.USERKEY = vf_read_num();
  for (int i = 0; i < PCELLS; ++i) P(i) = vf_read_num();
  UV.USERCHECK = vf_read_num();
  read_pairs(0, 500);
  step(15);
  read_pairs(501, 1000);
  step(13);
  read_pairs(1001, 1500);
  step(11);
  read_pairs(1501, BCELLS - 1);
  vf_close();
  step(9);
}

// The integrity test on what the reading left: unscrambles the tables and
// tells whether they pass, stopping at the first mismatch.
bool unscramble_and_test(bool banners) {
  UV.USERKEY += KEY_OFFSET;
  UV.USERCHECK -= static_cast<float>(imod(UV.USERKEY, CHECK_MODULUS) + CHECK_ADDEND);
  unscramble_c();
  if (imod(C(C_GLOBAL_MARKER, C_GLOBAL), MARKER_MODULUS) != MARKER_VALUE % MARKER_MODULUS)
    return false;
  if (C(C_GLOBAL_PAIR, C_GLOBAL) != C(C_GLOBAL_PAIR + 1, C_GLOBAL)) return false;
  TT(TT_MEMORY) = C(C_GLOBAL_MAPUSES, C_GLOBAL);
  unscramble_p();
  unscramble_b();
  for (int k = 0; k <= MM_TYPEIN; ++k) {
    MM(k) -= mm_offset(k);
    MM(k) = -MM(k);
    if (MM(k) < 0) return false;
  }
  SUMUSERDATA();
  if (banners) banner(7);
  if (imod(UV.USERSUM1, CHECKSUM_MODULUS) != B(B_CHECKSUM)) return false;
  if (imod(UV.USERSUM2, CHECKSUM_MODULUS) != UV.USERCHECK) return false;
  return P(P_CHECK) == P(P_DEEPEST) - DEEPEST_OFFSET;
}

// Whether the next start would take the save's temporary file `name`: it is
// read back through the start-up's reading, integrity test and range test,
// and the tables are left as they were. Disk errors go on to the handler.
bool start_would_accept(const std::string& name) {
  const auto c = C;
  const auto names = CXs;
  const auto p = P;
  const auto b = B;
  const auto mm = MM;
  const UserFileVars uv = UV;
  const float memory = TT(TT_MEMORY);
  auto restore = [&] {
    C = c;
    CXs = names;
    P = p;
    B = b;
    MM = mm;
    UV = uv;
    TT(TT_MEMORY) = memory;
  };
  bool ok = false;
  try {
    read_user_file(name, FileKind::temporary);
    ok = unscramble_and_test(false);
    if (ok) CHECKUSERRANGES();
  } catch (const GameError& e) {
    vf_close();
    const int n = e.number();
    if (n != ERR_PAST_END && n != ERR_BAD_NUMBER && n != ERR_SUBSCRIPT && n != ERR_OVERFLOW) {
      restore();
      throw;
    }
    ok = false;
  }
  restore();
  return ok;
}

// A cell the file cannot hold is kept at the nearest value it can: whole,
// and below 32768 in magnitude (so that every scrambled line reads back).
float storable(float v, float lo) {
  const double w = store_whole(static_cast<double>(v));
  return static_cast<float>(w < lo ? lo : w > 32767 ? 32767 : w);
}

}  // namespace

// ---- Reading -----------------------------------------------------------------------

void READUSERDATA() { read_user_file(USER_FILE, FileKind::data); }

void SUMUSERDATA() {
  std::int64_t s1 = 0, s2 = 0;
  for (int k = 0; k < BCELLS - 1; ++k) {
    std::int64_t v = whole32(B(k));
    s1 += (v * B_W1) % B_M1;
    s2 += (v * B_W2) % B_M2;
  }
  for (int i = 0; i < PCELLS; ++i) {
    std::int64_t v = whole32(P(i));
    s1 += (v * P_W1) % P_M1;
    s2 += (v * P_W2) % P_M2;
  }
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      std::int64_t v = whole32(C(r, c));
      s1 += (v * C_W1) % (C_MBASE + c % C_MCOL);
      s2 += (v * C_W2) % C_M2;
    }
  UV.USERSUM1 = static_cast<std::int32_t>(s1);
  UV.USERSUM2 = static_cast<std::int32_t>(s2);
}

void DATAMISMATCH() {
  Screen& s = scr();
  s.locate(28, 15);
  s.print(J("   ＤＡＴＡが違います"));
  s.newline();
  plat().present();
  plat().sleep_cs(100);
  TMWAIT();
  PROGRAMEND();
}

void TESTUSERDATA() {
  if (!unscramble_and_test(true)) DATAMISMATCH();
}

namespace {

// The condition codes the game writes: 0 for an empty row; 1 plus any of the
// ailment digits (10 asleep, 100 paralysed, 1000 poisoned, 10000 stoned);
// a fountain's stone without the 1, which a monster's hit or spell and the
// traps may paralyse or poison further; the dead, souls and lost. Trap 3
// poisons the dead: 21000. A fountain's death or soul keeps its hit points,
// so a monster's hit still lands on it: its paralysis and poison make 20100,
// 21000 and 21100 of the dead, 25100 and 21000 of a soul (the poison's digit
// over the soul's 5), and its stone makes 15000 of a soul (the 5000 kept
// beneath the stone), which paralysis makes 15100. Nothing strikes the
// lost: whoever becomes lost has no hit points left or leaves the party
// before anything strikes, so 30100, 31000 and 31100 are never written.
// 10 alone is never written: the waking would turn it into 0, an empty row.
bool status_written(float s) {
  constexpr int SL = C_STATUS_SLEEP, PA = C_STATUS_PARALYSIS, PO = C_STATUS_POISON,
                ST = C_STATUS_STONE;
  constexpr int STONED_SOUL = ST + STATUS_SOUL % ST;
  static constexpr float kWholeCodes[] = {
      ST,          ST + PA,          ST + PO,          ST + PO + PA,
      STATUS_DEAD, STATUS_DEAD + PA, STATUS_DEAD + PO, STATUS_DEAD + PO + PA,
      STATUS_SOUL, STATUS_SOUL + PA, STONED_SOUL,      STONED_SOUL + PA,
      STATUS_LOST};
  if (s == STATUS_EMPTY) return true;
  if (s >= STATUS_OK && s <= STATUS_OK + SL + PA + PO + ST && s == std::floor(s) &&
      imod(s, 10) == STATUS_OK) {
    bool digits = true;
    for (int k = STATUS_DIGIT_SLEEP; k <= STATUS_DIGIT_STONE; ++k)
      digits = digits && digit(s, k) <= 1;
    if (digits) return true;
  }
  for (float c : kWholeCodes)
    if (s == c) return true;
  return false;
}

bool whole(float v) { return v == std::floor(v); }
bool natural(float v) { return whole(v) && v >= 0; }

// The pieces of row r's large numbers as the save cuts them: whole, and at
// least 0 but for the highest piece of the hit points and of their maximum.
bool pieces_written(int r) {
  static constexpr int kNatural[] = {C_LEVEL_LO, C_LEVEL_HI,  C_HP_LO,    C_MAXHP_LO, C_EXP_LO,
                                     C_EXP_MID,  C_EXP_HI,    C_EXP_TOP,  C_GOLD_LO,  C_GOLD_MID,
                                     C_GOLD_HI,  C_KILLS_LO,  C_KILLS_MID, C_KILLS_HI};
  for (int col : kNatural)
    if (!natural(C(r, col))) return false;
  return whole(C(r, C_HP_HI)) && whole(C(r, C_MAXHP_HI));
}

}  // namespace

void CHECKUSERRANGES() {
  auto in = [](float v, double lo, double hi) { return whole(v) && v >= lo && v <= hi; };
  auto position_ok = [&](float v) {
    return in(v, 0, 31919) && std::fmod(v, 100.0) < 20 && std::fmod(std::floor(v / 100), 100) < 20;
  };
  bool ok = in(P(P_PARTYSIZE), 0, 6);
  for (int i = 1; ok && i <= 6; ++i) {
    const bool member = i <= P(P_PARTYSIZE);
    ok = member ? in(P(P_MEMBER + i), 1, 20) && C(member_row(i), C_STATUS) != STATUS_EMPTY
                : P(P_MEMBER + i) == 0;
    // a roster row stands in one party slot at most
    for (int j = 1; ok && member && j < i; ++j) ok = P(P_MEMBER + i) != P(P_MEMBER + j);
  }
  for (int slot : {P_PREVFLOOR, P_FLOOR, P_DEEPEST}) ok = ok && in(P(slot), 0, 30000);
  // every floor the party stands on has been loaded, which raised P_DEEPEST to it
  ok = ok && P(P_DEEPEST) >= P(P_FLOOR);
  for (int slot : {P_LIGHT, P_PROTECT, P_IDENTIFY}) ok = ok && in(P(slot), 0, 19999);
  ok = ok && position_ok(P(P_POSITION)) && position_ok(P(P_PREVPOS));
  for (int r : {C_GLOBAL_ADV_HI, C_GLOBAL_ADV_LO}) ok = ok && natural(C(r, C_GLOBAL));
  for (int r = 0; ok && r < ROWS; ++r) {
    ok = status_written(C(r, C_STATUS)) && storable_name(CXs(r)) && pieces_written(r);
    if (!ok || C(r, C_STATUS) == STATUS_EMPTY) continue;
    // the guild never keeps a typed name that comes out empty
    ok = !CXs(r).empty();
    // an item code, 0 for an empty or broken slot
    for (int k = 0; ok && k < INVENTORY_SLOTS; ++k) ok = in(C(r, C_ITEM + k), 0, 10000);
    float code = C(r, C_CLASSCODE);
    ok = ok && in(code, 100, 4999) && std::fmod(code, 100.0) <= 7 &&
         in(std::floor(std::fmod(code, 1000.0) / 100), 1, 3) && in(C(r, C_FLOOR), 0, 30000) &&
         (C(r, C_FLOOR) == 0 || position_ok(C(r, C_POS)));
  }
  // a victory adds a flag only when it is clear, so no cell passes all its flags
  for (int k = 0; ok && k < MM_CELLS; ++k) ok = in(MM(k), 0, MM_CELL_MAX);
  ok = ok && (MM(MM_TYPEIN) == 0 || MM(MM_TYPEIN) == 1);
  if (!ok) raise_error(ERR_SUBSCRIPT);
}

// ---- Pieces of the large numbers ---------------------------------------------------

void REBUILDPIECES() {
  for (int r = 0; r < ROWS; ++r) {
    auto c = [r](int col) { return static_cast<double>(C(r, col)); };
    ZCd(r, ZC_HP) = c(C_HP_HI) * 10000 + c(C_HP_LO);
    ZCd(r, ZC_MAXHP) = c(C_MAXHP_HI) * 10000 + c(C_MAXHP_LO);
    ZCd(r, ZC_EXP) = c(C_EXP_TOP) * 1e12 + c(C_EXP_HI) * 1e8 + c(C_EXP_MID) * 10000 + c(C_EXP_LO);
    ZCd(r, ZC_GOLD) = c(C_GOLD_HI) * 1e8 + c(C_GOLD_MID) * 10000 + c(C_GOLD_LO);
    ZCd(r, ZC_KILLS) = c(C_KILLS_HI) * 1e8 + c(C_KILLS_MID) * 10000 + c(C_KILLS_LO);
    ZCd(r, ZC_LEVEL) = c(C_LEVEL_HI) * 10000 + c(C_LEVEL_LO);
  }
}

void PACKPIECES() {
  for (int r = 0; r < ROWS; ++r) {
    // Stores floor(v / weight) mod m as the piece in column col; returns the rest.
    auto take = [r](int col, double v, double weight, double m) {
      double h = floor_div_mod(v, weight, m);
      C(r, col) = static_cast<float>(h);
      return v - h * weight;
    };
    auto last = [r](int col, double v) { C(r, col) = static_cast<float>(v); };
    const double hp_lo = -319990000.0, hp_hi = 319999999.0, big = 3199999999999.0;
    last(C_HP_LO, take(C_HP_HI, piece_input(ZCd(r, ZC_HP), hp_lo, hp_hi), 1e4, 32000));
    last(C_MAXHP_LO, take(C_MAXHP_HI, piece_input(ZCd(r, ZC_MAXHP), hp_lo, hp_hi), 1e4, 32000));
    double w = take(C_EXP_TOP, piece_input(ZCd(r, ZC_EXP), 0, 99999999999999.0), 1e12, 10000);
    w = take(C_EXP_HI, w, 1e8, 10000);
    last(C_EXP_LO, take(C_EXP_MID, w, 1e4, 10000));
    w = take(C_GOLD_HI, piece_input(ZCd(r, ZC_GOLD), 0, big), 1e8, 32000);
    last(C_GOLD_LO, take(C_GOLD_MID, w, 1e4, 10000));
    w = take(C_KILLS_HI, piece_input(ZCd(r, ZC_KILLS), 0, big), 1e8, 32000);
    last(C_KILLS_LO, take(C_KILLS_MID, w, 1e4, 10000));
    last(C_LEVEL_LO, take(C_LEVEL_HI, piece_input(ZCd(r, ZC_LEVEL), 0, 319999999.0), 1e4, 32000));
  }
  double x = piece_input(ZTd(ZT_ADVENTURES), 0, 319999999.0);
  double h = floor_div_mod(x, 10000, 32000);
  C(C_GLOBAL_ADV_HI, C_GLOBAL) = static_cast<float>(h);
  C(C_GLOBAL_ADV_LO, C_GLOBAL) = static_cast<float>(x - h * 10000);
  int n = cint(P(P_PARTYSIZE));
  for (int k = 1; k <= n; ++k) {
    int r = member_row(k);
    C(r, C_FLOOR) = P(P_FLOOR);
    C(r, C_POS) = P(P_POSITION);
  }
}

// ---- Shop stock --------------------------------------------------------------------

void RESETSTOCK() {
  const float deepest = P(P_DEEPEST);
  for (int k = 1; k <= 1999; ++k) {
    for (int j = 0; j <= 4; ++j) {
      int n = 5 * k + j + 1;
      float& d = TT(TT_LIST + 1 + j);
      d = 0;
      if (n == 6 || n == 9 || n == 10 || n == 18 || n == 618) {
        d = 5;
        continue;
      }
      double v = 25555 - store_whole(B(k));
      int o = imod(std::floor(v / std::pow(10.0, j)), 10);
      if (o > 5 || o < 1) continue;
      if (deepest > 5000) d = static_cast<float>(o);
      else if (!(n - 1 > 2 * deepest && n - 1 > 13)) d = static_cast<float>(o);
    }
    double digits = 0;
    for (int j = 4; j >= 0; --j) digits = digits * 10 + TT(TT_LIST + 1 + j);
    B(k) = static_cast<float>(25555 - digits);
  }
  B(0) = -30000;
}

// ---- The save -----------------------------------------------------------------------

void SCRAMBLEUSERDATA() {
  for (float& v : C.raw()) v = storable(v, -32767);
  for (float& v : P.raw()) v = storable(v, -32767);
  for (float& v : B.raw()) v = storable(v, -32767);
  for (float& v : MM.raw()) v = storable(v, 0);  // the start-up refuses a negative count
  P(P_CHECK) = P(P_DEEPEST) - DEEPEST_OFFSET;
  P(P_MSGTIME) = TT(TT_MSGTIME);
  C(C_GLOBAL_MARKER, C_GLOBAL) = MARKER_VALUE;
  C(C_GLOBAL_MAPUSES, C_GLOBAL) = TT(TT_MEMORY);
  C(C_GLOBAL_PAIR, C_GLOBAL) = PAIR_VALUE;
  C(C_GLOBAL_PAIR + 1, C_GLOBAL) = PAIR_VALUE;
  for (int r = 11; r < ROWS; ++r) C(r, C_GLOBAL) = 0;
  UV.USERKEY = static_cast<float>(rnd_int(rnd(), KEY_COUNT) + KEY_LOWEST);
  SUMUSERDATA();
  B(B_CHECKSUM) = static_cast<float>(imod(UV.USERSUM1, CHECKSUM_MODULUS));
  UV.USERSUM2 = imod(UV.USERSUM2, CHECKSUM_MODULUS);
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) C(r, c) += c_offset(r, c);
  for (int i = 0; i < PCELLS; ++i) P(i) += p_offset(i);
  for (int k = 0; k < BCELLS; ++k) B(k) += b_offset(k);
  for (int k = 0; k <= MM_TYPEIN; ++k) MM(k) = -MM(k) + mm_offset(k);
  UV.USERCHECK =
      static_cast<float>(UV.USERSUM2 + imod(UV.USERKEY, CHECK_MODULUS) + CHECK_ADDEND);
  UV.USERKEY -= KEY_OFFSET;
}

void UNSCRAMBLEUSERDATA() {
  UV.USERKEY += KEY_OFFSET;
  unscramble_c();
  unscramble_p();
  unscramble_b();
  for (int k = 0; k <= MM_TYPEIN; ++k) MM(k) = -(MM(k) - mm_offset(k));
}

void WRITEUSERFILE(const std::string& name) {
  vf_create(name);
  for (int r = 0; r < ROWS; ++r) vf_write_str(CXs(r));
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) vf_write_num(C(r, c));
  vf_write_num(UV.USERKEY);
  for (int i = 0; i < PCELLS; ++i) vf_write_num(P(i));
  vf_write_num(UV.USERCHECK);
  for (int k = 0; k < BCELLS; ++k) {
    vf_write_num(B(k));
    vf_write_num(MM(k));
  }
  vf_sync();
  vf_close();
}

// The complete file goes under a temporary name first and replaces the old
// one only when it is on the disk whole, so an interrupted save leaves the
// old file in place.
void WRITEUSERDATA() {
  // A left-over from a save cut short goes first; gone already is done.
  vf_remove(USER_TMP_FILE, FileKind::temporary);
  WRITEUSERFILE(USER_TMP_FILE);
  // A file the next start would refuse loses the whole roster: the old one
  // stays, and the save ends in the error display.
  if (!start_would_accept(USER_TMP_FILE)) {
    vf_remove(USER_TMP_FILE, FileKind::temporary);
    raise_error(ERR_SUBSCRIPT);
  }
  vf_rename(USER_TMP_FILE, USER_FILE);
}

void SAVEUSERDATA() {
  guarded(LOC_SAVE_PACK, [] {
    PACKPIECES();
    SCRAMBLEUSERDATA();
  });
  TT(TT_FILEOP) = 1;
  guarded(LOC_SAVE_WRITE, WRITEUSERDATA);
  guarded(LOC_SAVE_UNSCRAMBLE, UNSCRAMBLEUSERDATA);
}

bool new_user_data_file() {
  if (vf_exists(USER_FILE)) return false;
  reset_tables();
  TT(TT_MSGTIME) = 777;  // not chosen yet: asked on entering the maze
  PACKPIECES();
  SCRAMBLEUSERDATA();
  TT(TT_FILEOP) = 1;
  WRITEUSERDATA();
  UNSCRAMBLEUSERDATA();
  return true;
}

}  // namespace tv
