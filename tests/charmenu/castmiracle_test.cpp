// A miracle spell cast from the character menu: chosen, paid, and carried
// out only where it can act.
#include <gtest/gtest.h>

#include <string>

#include "charmenu/charmenu_internal.h"
#include "platform/files_memory.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "../party/fixture.h"

namespace tv::test {
namespace {

using chara::CV;

constexpr int LEVEL6 = 5;

class CastMiracle : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    spell_tables();
    TT(TT_MSGTIME) = 0;
    CV = chara::CharaVars{};
    join(0, CLASS_FIGHTER, 5, 10, 1001);   // poisoned
    join(1, CLASS_MAGE, 5, 10);            // the caster
    ZCd(1, ZC_LEVEL) = 250;
    C(1, C_SP_MAGE + LEVEL6) = 4;
    TT(TT_CHAR) = 1;
    CV.CHARASLOT = 1;
    P(P_FLOOR) = 3;
    P(P_POSITION) = 505;
  }
  // Spell 50 with the effect its draw gives.
  void cast_random(int effect) {
    next_draw((effect - 0.5) / 7);
    ASSERT_TRUE(run_keys(plat_, "", [] { CV.CASTSPELL = 50; chara::CASTMIRACLE(); }));
  }
};

TEST_F(CastMiracle, PaidAlwaysCarriedOutWhereItCanAct) {
  struct Case {
    int effect;
    bool blocked;
    bool cured;
  } cases[] = {
      {3, false, true},
      {6, false, false},  // a battle's effect
      {3, true, false},   // an anti-magic square
  };
  for (const Case& c : cases) {
    C(0, C_STATUS) = 1001;
    C(1, C_SP_MAGE + LEVEL6) = 4;
    ZCd(1, ZC_LEVEL) = 250;
    A(1, A_LEVELLOSS) = 0;
    F(5, 5, F_EVENT) = c.blocked ? 5 : 0;
    cast_random(c.effect);
    EXPECT_EQ(TT(TT_SELECT), c.effect);
    EXPECT_EQ(C(1, C_SP_MAGE + LEVEL6), 3) << c.effect;
    EXPECT_EQ(ZCd(1, ZC_LEVEL), 248);
    EXPECT_EQ(A(1, A_LEVELLOSS), 2);
    EXPECT_EQ(C(0, C_STATUS), c.cured ? 1 : 1001) << c.effect << c.blocked;
  }
}

TEST_F(CastMiracle, InTownTheMenuChoiceActsWhateverTheFloorFlag) {
  P(P_FLOOR) = 0;
  FS_ANTIMAGIC = 1;
  W(53, W_ARG1) = 3;  // the menu shows effects 1 to 3 in order
  C(1, C_SP_MAGE + 6) = 2;
  put(0, 22, "OLD");
  ASSERT_TRUE(run_keys(plat_, "3{ENTER}", [] { CV.CASTSPELL = 53; chara::CASTMIRACLE(); }));
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_EQ(C(1, C_SP_MAGE + 6), 1);
  EXPECT_EQ(row_text(scr(), 22), "");
}

}  // namespace
}  // namespace tv::test
