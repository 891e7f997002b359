#pragma once
// A party of casters on a headless screen whose pauses are recorded.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/fixtures.h"
#include "support/game_test.h"

namespace tv::test {

using Screenful = std::array<std::string, 24>;

// Keeps the text of the whole screen (CP932, a byte per cell) at every pause
// of a message.
class PausePlatform : public HeadlessPlatform {
 public:
  std::vector<Screenful> pauses;
  void sleep_cs(int centis) override {
    Screenful s;
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 80; ++c) s[r] += static_cast<char>(screen().cell(c, r).ch);
    pauses.push_back(s);
    HeadlessPlatform::sleep_cs(centis);
  }
};

class MagicTest : public GameTest<PausePlatform> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    install_memory_files(plat_);
    fill_marks_and_classes();
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
    TT(TT_MSGTIME) = 20;  // every pause sleeps once
    scr().cls();
    scr().colour(6);
    plat_.pauses.clear();
  }

  // Roster row `row` joins the party: level 10, attributes 10, 20 of 30 HP.
  int member(int row, int cls = CLASS_PRIEST, float status = STATUS_OK) {
    make_plain(row, {.cls = cls, .status = status, .name = "MEMBER", .level = 10, .hp = 20,
                     .maxhp = 30, .attrs = 10});
    EXPECT_TRUE(add_member(row));
    return static_cast<int>(P(P_PARTYSIZE));
  }
  std::vector<int> members() const {
    std::vector<int> v;
    for (int k = 1; k <= party_size(); ++k) v.push_back(static_cast<int>(P(P_MEMBER + k)));
    return v;
  }
  // One cast through the engine: code n, 100 + n or 200 + n.
  void cast(int code, int caster, int target, float mult = 1) {
    TT(TT_SPELL) = static_cast<float>(code);
    TT(TT_TARGET) = static_cast<float>(caster * 100 + target);
    TT(TT_MULT) = mult;
    plat_.pauses.clear();
    SPL();
  }
  // Text of a screen row at pause k from column `col`, trailing blanks cut.
  std::string at_pause(std::size_t k, int row, int col = 0) const {
    if (k >= plat_.pauses.size()) return "<no pause " + std::to_string(k) + ">";
    return trimmed(plat_.pauses[k][row].substr(col));
  }
  static std::string trimmed(const std::string& cp932) {
    std::string u = to_utf8(cp932);
    const std::size_t e = u.find_last_not_of(' ');
    u.erase(e == std::string::npos ? 0 : e + 1);
    return u;
  }
  std::size_t pause_count() const { return plat_.pauses.size(); }
  std::string row(int r) const { return row_text(scr(), r); }
};

}  // namespace tv::test
