// The town menu: which entries are offered, and where each key leads.
#include <functional>

#include "fixture.h"

namespace tv::test {
namespace {

class Menu : public TownTest {
 protected:
  // Colours of entries 1..8 and 0 as the menu draws them.
  std::vector<int> entry_colours() const {
    std::vector<int> v;
    for (int e = 1; e <= 5; ++e) v.push_back(colour(11, 4 + 2 * e));
    for (int row : {6, 8, 10, 12}) v.push_back(colour(41, row));
    return v;
  }
};

TEST_F(Menu, EntriesFollowRosterPartyAndExpedition) {
  const struct {
    const char* what;
    std::function<void()> setup;
    std::vector<int> colours;  // entries 1..5, 6, 7, 8, 0
  } cases[] = {
      {"empty roster", [] {}, {2, 2, 2, 2, 2, 6, 2, 2, 6}},
      {"no party, a poisoned character in town",
       [this] { make(0, false, ALIGN_GOOD, 1001); }, {6, 2, 2, 2, 2, 6, 2, 2, 6}},
      {"no party, nobody fit", [this] { make(0, false, ALIGN_GOOD, 10); },
       {2, 2, 2, 2, 2, 6, 2, 2, 6}},
      {"a party of the dead",
       [this] {
         make(0, true, ALIGN_GOOD, STATUS_DEAD);
         make(1, false);
         C(1, C_FLOOR) = 2;  // fit, but in the maze
       },
       {2, 6, 6, 6, 6, 6, 6, 2, 6}},
      {"suspended expedition",
       [this] {
         make(0, true);
         P(P_FLOOR) = 3;
       },
       {2, 2, 2, 2, 2, 6, 2, 6, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.setup();
    // the keys of grey entries are ignored like 9 and letters
    std::string keys = "9X{ENTER}{UP}";
    for (int e = 1; e <= 8; ++e)
      if (c.colours[e - 1] == 2) keys += std::to_string(e);
    EXPECT_FALSE(run(keys, TOWNMENU));
    EXPECT_EQ(entry_colours(), c.colours);
    EXPECT_EQ(cells(29, 4, 18), "どこへ行きますか ?");
    EXPECT_EQ(cells(11, 6, 10), "１　TAVERN");
    EXPECT_EQ(cells(32, 16, 13), "Hit 0 - 8 Key");
    EXPECT_EQ(scr().colour(), 6);
  }
}

TEST_F(Menu, NewExpeditionSetsTheFloorAndClearsTheEffects) {
  make(0, true);
  for (int e = P_PREVFLOOR; e <= P_IDENTIFY; ++e) P(e) = 0;
  P(P_PREVPOS) = 5;
  P(P_POSITION) = 6;
  P(P_PREVFLOOR) = 7;
  P(P_LIGHT) = P(P_PROTECT) = P(P_IDENTIFY) = 9;
  MV.RESUMING = 1;
  EXPECT_EQ(result_of("7", TOWNMENU), Next::NEWEXPEDITION);
  EXPECT_EQ(P(P_FLOOR), 1);
  EXPECT_EQ(P(P_PREVFLOOR), 0);
  EXPECT_EQ(P(P_LIGHT) + P(P_PROTECT) + P(P_IDENTIFY), 0);
  EXPECT_EQ(P(P_PREVPOS), 5);
  EXPECT_EQ(P(P_POSITION), 6);
  EXPECT_EQ(MV.RESUMING, 0);
  EXPECT_EQ(MV.FLOOR, 1);
}

TEST_F(Menu, ResumeKeepsTheSuspendedExpedition) {
  make(0, true);
  P(P_FLOOR) = 4;
  P(P_POSITION) = 1203;
  EXPECT_EQ(result_of("8", TOWNMENU), Next::RESUME);
  EXPECT_EQ(P(P_FLOOR), 4);
  EXPECT_EQ(P(P_POSITION), 1203);
}

TEST_F(Menu, EnteringAPlaceClearsTheExpeditionValues) {
  make(0, true);
  // the inn and the temple are left with 0, the hall with the answer N
  for (std::string key : {"30", "40", "5N"}) {
    for (int e = P_PREVFLOOR; e <= P_IDENTIFY; ++e) P(e) = e == P_FLOOR ? 0 : 9;
    EXPECT_EQ(result_of(key, TOWNMENU), Next::TOWNMENU) << key;
    for (int e = P_PREVFLOOR; e <= P_IDENTIFY; ++e) EXPECT_EQ(P(e), 0) << "key " << key;
  }
}

TEST_F(Menu, SecondEntryDrawsOnlyTheText) {
  make(0, false);
  scr().locate(0, 0);
  scr().print("KEEP");
  EXPECT_FALSE(run("", TOWNMENUTEXT));
  EXPECT_EQ(cells(0, 0, 4), "KEEP");
  EXPECT_EQ(colour(11, 6), 6);
  // the guild is called and the full menu follows
  EXPECT_EQ(result_of("60", TOWNMENUTEXT), Next::TOWNMENU);
}

}  // namespace
}  // namespace tv::test
