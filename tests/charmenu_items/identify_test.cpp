// Identifying: the list of unidentified items and the one roll.
#include "charmenu_items/fixture.h"

namespace tv::test {
namespace {

// Runs the identify action with typed keys and a chosen random draw, then checks the list on the
// screen and the flags left on the items. One field per slot holds an ability of the member in its
// low two digits and the flags of the item above them: 100 identified, 1000 worn, 10000 stuck by a
// curse. So the abilities are assigned first, the items given after that, and the draw set last,
// just before the action runs.
class IdentifyTest : public ItemActionTest {
 protected:
  // A priest-mage of knowledge 10, level 1: chance 50, failure up to 75.
  void sage() {
    member(CLASS_PRIESTMAGE);
    for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = 10;
  }
};

TEST_F(IdentifyTest, ListSkipsIdentifiedAndBrokenSlots) {
  sage();
  give(0, ITEM_STAFF, false, false);
  give(0, ITEM_ROBE1);
  // Slot index 2 has no item yet, so the added 100 makes it a broken slot and the shoes given next
  // land in index 3.
  C(0, C_ATTR + 2) += 100;  // broken
  give(0, ITEM_SHOES, false, false);
  screen_at_wait("", chara::CHARAIDENTIFY);
  EXPECT_EQ(row_text(scr(), 12), std::string(24, ' ') + "1  " + name_of(ITEM_STAFF + 10000));
  EXPECT_EQ(row_text(scr(), 13), std::string(24, ' ') + "2  " + name_of(ITEM_SHOES + 10000));
  EXPECT_EQ(row_text(scr(), 14), "");
  EXPECT_EQ(row_text(scr(), 22), std::string(23, ' ') + "どのアイテムを鑑別しますか ?");
  EXPECT_EQ(row_text(scr(), 23), std::string(25, ' ') + "Hit 0 - 2 Key     0 で戻る");
  next_draw(0.25f);
  run("92", chara::CHARAIDENTIFY);  // 9 ignored, 2 is slot 4
  EXPECT_EQ(flags(3), 110);
  EXPECT_EQ(flags(0), 10);
}

TEST_F(IdentifyTest, NothingToIdentifyReturnsAtOnce) {
  sage();
  give(0, ITEM_STAFF);
  // The one item is identified already, so the action may use up neither a key nor a draw.
  const std::uint64_t draws = rnd_draws();
  run("", chara::CHARAIDENTIFY);
  EXPECT_EQ(rnd_draws(), draws);
}

TEST_F(IdentifyTest, TheRollDecides) {
  struct Case { float draw; int code; int knowledge; double level; float after; const char* message; };
  const Case cases[] = {
      {0.49f, ITEM_STAFF, 10, 1, 1110, ""},                    // r < 50
      {0.50f, ITEM_STAFF, 10, 1, 1010, "鑑別の試みは失敗した"},  // exactly the chance
      {0.50f, ITEM_STAFF, 10, 10, 1110, ""},                   // level 10 adds 1
      {0.74f, ITEM_CURSED_DAGGER, 10, 1, 1010, "鑑別の試みは失敗した"},
      {0.80f, ITEM_STAFF, 10, 1, 1010, "鑑別の試みは失敗した"},  // curse test, not cursed
      {0.80f, ITEM_SCROLL, 10, 1, 1010, "鑑別の試みは失敗した"},
      {0.80f, ITEM_CURSED_DAGGER, 10, 1, 11010, "アイテムの呪いにかかった"},
      {0.96f, ITEM_STAFF, 21, 300, 1010, "鑑別の試みは失敗した"},  // above 95 whatever the chance
      {0.95f, ITEM_STAFF, 21, 300, 1110, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    sage();
    C(0, C_ATTR + ATTR_KNOWLEDGE) = static_cast<float>(c.knowledge);
    ZCd(0, ZC_LEVEL) = c.level;
    give(0, c.code, true, false);
    if (c.message[0]) {  // the message waits for a key
      // With a long message time the run stops in the wait at the message, where the screen can
      // still be read.
      TT(TT_MSGTIME) = 10000;
      next_draw(c.draw);
      screen_at_wait("1", chara::CHARAIDENTIFY);
      EXPECT_EQ(row_text(scr(), 22), std::string(29, ' ') + c.message) << c.draw;
      EXPECT_EQ(row_text(scr(), 23), "") << c.draw;
    }
    // The first run was left in mid-action, so everything is built again before the flags are
    // judged.
    SetUp();
    sage();
    C(0, C_ATTR + ATTR_KNOWLEDGE) = static_cast<float>(c.knowledge);
    ZCd(0, ZC_LEVEL) = c.level;
    give(0, c.code, true, false);
    next_draw(c.draw);
    run("1", chara::CHARAIDENTIFY);
    EXPECT_EQ(flags(0), c.after) << c.draw << " " << c.code;
  }
}

TEST_F(IdentifyTest, CurseTakesOffUnstuckItemsOfItsType) {
  sage();
  give(0, ITEM_LIFE5, true);
  give(0, ITEM_LIFE5, true);
  C(0, C_ATTR + 1) += 10000;
  give(0, ITEM_DEATH8, false, false);
  give(0, ITEM_STAFF, true);
  // 0.9 lies in the curse range, above 0.75 and below 0.95. DEATH8 goes from 10 to 11010 and the
  // loose LIFE5 from 1110 to 110.
  next_draw(0.9f);
  run("1", chara::CHARAIDENTIFY);
  EXPECT_EQ(flags(0), 110);
  EXPECT_EQ(flags(1), 11110);
  EXPECT_EQ(flags(2), 11010);
  EXPECT_EQ(flags(3), 1110);
}

}  // namespace
}  // namespace tv::test
