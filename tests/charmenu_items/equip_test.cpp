// Equipping by category: taking off, the lists, class bans and curses.
#include "charmenu_items/fixture.h"
#include "party/party.h"

namespace tv::test {
namespace {

class EquipTest : public ItemActionTest {
 protected:
  // k counts slots from 0, while the keys in the scripts are row numbers from 1 that pass over
  // slots not listed.
  int equipped(int k) const { return slot_flag(0, k, C_ITEM_EQUIP); }
};

TEST_F(EquipTest, BrokenRowsAreListedAndTheWeaponIsNumberedAfterThem) {
  member(CLASS_FIGHTER);
  // Code 0 with the identified digit set still takes a row number, so the staff in the next slot
  // answers to 2.
  C(0, C_ATTR) += 100;  // broken item in slot 1
  give(0, ITEM_STAFF);
  const std::string screen = screen_at_wait("", chara::CHARAEQUIP);
  EXPECT_EQ(row_text(scr(), 11), std::string(19, ' ') + " 1   BROKEN ITEM");
  EXPECT_EQ(row_text(scr(), 12), std::string(19, ' ') + " 2   " + name_of(ITEM_STAFF));
  EXPECT_EQ(row_text(scr(), 21), std::string(19, ' ') + "WEAPON はどれを使用しますか ?");
  EXPECT_EQ(row_text(scr(), 23), std::string(29, ' ') + "Hit 0 - 2 Key    (何も使用しない時は 0)");
  EXPECT_EQ(colour(24, 12), 6);
}

TEST_F(EquipTest, CodeZeroWithoutTheIdentifiedDigitIsNoRow) {
  member(CLASS_FIGHTER);
  C(0, C_ATTR) = 1012;  // an equipped digit over no item
  give(0, ITEM_STAFF);
  // Had the first slot counted as broken, the staff would be row 2 and the other categories would
  // ask too. Its equipped digit is also left alone, so 1012 stays.
  run("1", chara::CHARAEQUIP);  // only the weapons ask, and the staff is row 1
  EXPECT_EQ(equipped(1), 1);
  EXPECT_EQ(flags(0), 1012);
}

TEST_F(EquipTest, AnswerChoosesTheRowAndOtherCategoriesStillAsk) {
  struct Case { const char* keys; int staff_equipped; };
  // a broken item makes every category ask; "9" is beyond the rows and ignored
  for (const Case c : {Case{"92000000", 1}, Case{"1000000", 0}, Case{"E000000", 0}}) {
    SetUp();
    member(CLASS_FIGHTER);
    C(0, C_ATTR) += 100;
    // The staff starts out worn, so a 0 in the result shows that it was taken off before the
    // question. Row 1, the broken item, or a letter does not put it back; the six zeros answer the
    // later categories.
    give(0, ITEM_STAFF, true);
    run(c.keys, chara::CHARAEQUIP);
    EXPECT_EQ(equipped(1), c.staff_equipped) << c.keys;
    EXPECT_EQ(flags(1) - static_cast<float>(c.staff_equipped * 1000), 100) << c.keys;
  }
}

TEST_F(EquipTest, OnlyCategoriesWithItemsAskAndArmourClassFollows) {
  member(CLASS_FIGHTER);
  give(0, ITEM_SCROLL);
  give(0, ITEM_ROBE1);
  give(0, ITEM_PLATE6);
  CCHEC3();
  const float bare = A(0, A_AC);
  // The scroll gets no row and asks nothing. Robe and plate share a category, so the plate in the
  // third slot is row 2.
  run("2", chara::CHARAEQUIP);  // only the body armour asks
  EXPECT_EQ(equipped(2), 1);
  EXPECT_EQ(equipped(1), 0);
  EXPECT_EQ(A(0, A_AC), bare - 6);
  run("0", chara::CHARAEQUIP);  // taken off before the question
  EXPECT_EQ(equipped(2), 0);
  EXPECT_EQ(A(0, A_AC), bare);
}

TEST_F(EquipTest, BarredItemsAreNeitherListedNorTakenOff) {
  member(CLASS_MAGE);
  // A search by ban digit keeps the test free of a fixed item code. The item is worn at the start
  // and must stay worn, since barred items are passed over when their category is taken off.
  const int barred = code_where([] {
    return imod(I(I_TYPE), 10) == 0 && I(I_TYPE) < 10000 && digit(I(I_BAN1), 1) == 1;
  });
  give(0, barred, true);
  give(0, ITEM_STAFF);
  // With equal names the row check could not tell which of the two was listed.
  ASSERT_NE(name_of(barred), name_of(ITEM_STAFF));
  screen_at_wait("", chara::CHARAEQUIP);
  EXPECT_EQ(row_text(scr(), 11), std::string(19, ' ') + " 1   " + name_of(ITEM_STAFF));
  EXPECT_EQ(row_text(scr(), 12), "");
  SetUp();
  member(CLASS_MAGE);
  give(0, barred, true);
  give(0, ITEM_STAFF);
  run("1", chara::CHARAEQUIP);
  EXPECT_EQ(equipped(0), 1);
  EXPECT_EQ(equipped(1), 1);
}

TEST_F(EquipTest, HeldItemStopsItsCategoryWithTheCurseMessage) {
  struct Case { int code; float extra; };
  // a cursed record, or the stuck digit on a plain one
  const auto arrange = [this](const Case& c) {
    SetUp();
    member(CLASS_FIGHTER);
    give(0, ITEM_STAFF, true);
    give(0, ITEM_SCROLL);
    give(0, c.code, true, false);
    C(0, C_ATTR + 2) += c.extra;
    give(0, ITEM_STAFF, true);
  };
  for (const Case c : {Case{ITEM_CURSED_DAGGER, 0}, Case{ITEM_DAGGER3, 10000}}) {
    arrange(c);
    TT(TT_MSGTIME) = 10000;  // the message waits for a key
    screen_at_wait("", chara::CHARAEQUIP);
    EXPECT_EQ(row_text(scr(), 21),
              std::string(19, ' ') + "アイテム (" + name_of(c.code + 10000) + ") は呪われている !");
    EXPECT_EQ(colour(19, 21), 3);
    EXPECT_EQ(row_text(scr(), 12), "");
    arrange(c);
    run("", chara::CHARAEQUIP);
    EXPECT_EQ(equipped(0), 0) << "the row before it was taken off";
    EXPECT_EQ(equipped(2), 1);
    EXPECT_EQ(equipped(3), 1) << "the slot after it is not touched";
  }
}

TEST_F(EquipTest, PuttingOnACursedItemNamesItInFullAndHoldsIt) {
  member(CLASS_FIGHTER);
  give(0, ITEM_CURSED_DAGGER, false, false);
  TT(TT_MSGTIME) = 10000;
  screen_at_wait("1", chara::CHARAEQUIP);
  // Putting the dagger on shows its full name, unlike the + 10000 name given for a held item that
  // is still unidentified, yet the identified digit stays 0 afterwards.
  EXPECT_EQ(row_text(scr(), 21),
            std::string(19, ' ') + "アイテム (" + name_of(ITEM_CURSED_DAGGER) + ") は呪われている !");
  EXPECT_EQ(row_text(scr(), 6).substr(0, 3), "  *");
  TT(TT_MSGTIME) = 0;
  SetUp();
  member(CLASS_FIGHTER);
  give(0, ITEM_CURSED_DAGGER, false, false);
  run("1", chara::CHARAEQUIP);
  EXPECT_EQ(flags(0), 1000) << "equipped, not identified, no stuck digit";
  run("", chara::CHARAEQUIP);  // held by its record: no question
  EXPECT_EQ(flags(0), 1000);
}

}  // namespace
}  // namespace tv::test
