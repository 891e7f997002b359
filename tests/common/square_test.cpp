// The party's square in P_POSITION and the two anti-magic rules.
#include <gtest/gtest.h>

#include "common/square.h"
#include "common/tables.h"
#include "support/state.h"

namespace tv::test {
namespace {

class Square : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_state(); }
};

TEST_F(Square, PlaceSplitsFacingAndCoordinates) {
  const struct {
    float pos;
    int facing, x, y;
  } cases[] = {{0, 0, 0, 0}, {1907, 0, 19, 7}, {20713, 2, 7, 13}, {31919, 3, 19, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    P(P_POSITION) = c.pos;
    const Place p = party_place();
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

// The encode is the decode's inverse: facing, then x, then y.
TEST_F(Square, SettingThePlaceWritesTheCodeTheDecodeReads) {
  set_party_place(2, 7, 13);
  EXPECT_EQ(P(P_POSITION), 20713);
  for (const Place c : {Place{0, 0, 0}, Place{1, 19, 0}, Place{3, 0, 19}, Place{3, 19, 19}}) {
    set_party_place(c.facing, c.x, c.y);
    const Place p = party_place();
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

// The monsters look at the square alone; the party also at the floor's flag,
// and only in the maze. The square (13, 7) mirrors the party's (7, 13) and
// always stops magic, so a swapped decode shows.
TEST_F(Square, AntimagicRules) {
  const struct {
    float floor_flag, event;
    int floor;
    bool monsters, party;
  } cases[] = {
      {0, EV_PLAIN, 3, false, false},        {1, EV_PLAIN, 3, false, true},
      {0, EV_ANTIMAGIC, 3, true, true},      {1, EV_ANTIMAGIC, 3, true, true},
      {0, 100 + EV_ANTIMAGIC, 3, true, true},  // stepped on before
      {0, EV_SWAMP, 3, false, false},
      {1, EV_PLAIN, 0, false, false},        {0, EV_ANTIMAGIC, 0, true, false},
      {1, EV_ANTIMAGIC, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.floor_flag << " event " << c.event
                                    << " floor " << c.floor);
    P(P_FLOOR) = static_cast<float>(c.floor);
    P(P_POSITION) = 20713;
    FS_ANTIMAGIC = c.floor_flag;
    F(7, 13, F_EVENT) = c.event;
    F(13, 7, F_EVENT) = EV_ANTIMAGIC;
    EXPECT_EQ(antimagic_square(), c.monsters);
    EXPECT_EQ(party_antimagic(), c.party);
  }
}

}  // namespace
}  // namespace tv::test
