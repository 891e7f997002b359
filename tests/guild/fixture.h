#pragma once
// The guild on a headless screen with the constant tables of start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/game_test.h"

namespace tv::test {

class GuildTest : public GameTest<> {
 public:
  void SetUp() override { fresh(); }
  // Tables and screen as at the start of a test.
  void fresh() {
    fresh_start();
    const char* classes[] = {"FIGHTER", "PRIEST", "MAGE", "THIEF",
                             "FIG-PRI", "FIG-MAG", "FIG-THI", "PRI-MAG"};
    for (int i = 0; i < 8; ++i) LXs(i) = classes[i];
    const char* races[] = {"HUMAN", "ELF", "DWARF", "GNOME", "HOBBIT"};
    for (int i = 0; i < 5; ++i) GXs(i) = races[i];
    for (int s = 1; s <= 60; ++s) WXs(s) = "SPELL" + std::to_string(s);
    TT(TT_MSGTIME) = 0;
    rnd_set_state(20240601u);
    scr().cls();
  }

  // A registered character in `row` (well, in town, level 1).
  void make(int row, const std::string& name, int cls = CLASS_FIGHTER, int align = ALIGN_GOOD,
            int race = 0) {
    C(row, C_STATUS) = STATUS_OK;
    C(row, C_CLASSCODE) = static_cast<float>(race * 1000 + align * 100 + cls);
    for (int k = 0; k < 8; ++k) C(row, C_ATTR + k) = G(race, k);
    CXs(row) = name;
    ZCd(row, ZC_LEVEL) = 1;
    ZCd(row, ZC_HP) = ZCd(row, ZC_MAXHP) = 8;
  }
  void set_party(std::vector<int> rows1) {
    for (int k = 1; k <= 6; ++k) P(P_MEMBER + k) = 0;
    for (std::size_t k = 0; k < rows1.size(); ++k) P(P_MEMBER + 1 + k) = rows1[k];
    P(P_PARTYSIZE) = static_cast<float>(rows1.size());
  }
  std::vector<int> party() {
    std::vector<int> v;
    for (int k = 1; k <= static_cast<int>(P(P_PARTYSIZE)); ++k)
      v.push_back(static_cast<int>(P(P_MEMBER + k)));
    return v;
  }
  // Runs the guild with the keys; true when it returned (left by the player),
  // false when the keys ran out inside it.
  bool run_guild(const std::string& keys) {
    plat_.add_keys(keys);
    try {
      TRAIN();
      return true;
    } catch (const ProgramExit&) {
      return false;
    }
  }
  // Runs fn, which ends when the keys run out.
  template <class F>
  void until_keys_end(const std::string& keys, F fn) {
    plat_.add_keys(keys);
    try {
      fn();
    } catch (const ProgramExit&) {
    }
  }
  // The next n draws, leaving the generator where it was.
  static std::vector<double> peek_draws(int n) { return tv::peek_draws(n); }
  std::string row(int r) { return row_text(plat_.screen(), r); }
  // Row r as CP932 bytes, one byte a cell.
  std::string raw(int r) { return dump_screen(plat_.screen()).substr(r * 81, 80); }
  // The cells from `col` on hold `text` (a UTF-8 literal).
  ::testing::AssertionResult at(int col, int r, const char* text) {
    const std::string want = to_cp932(text);
    const std::string got = raw(r).substr(col, want.size());
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << r << " col " << col << ": \""
                                         << to_utf8(got) << "\" instead of \"" << text << "\"";
  }
  int colour_at(int col, int r) { return plat_.screen().cell(col, r).colour; }
  void png(const std::string& name) {
    std::vector<std::uint32_t> rgb;
    plat_.screen().render(rgb);
    write_png((std::string(TV_BINARY_DIR) + "/guild_" + name + ".png").c_str(), rgb);
  }
};

}  // namespace tv::test
