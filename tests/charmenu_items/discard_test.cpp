// Discarding: the list, the refusal of worn items, the question, the close-up.
#include "charmenu_items/fixture.h"

namespace tv::test {
namespace {

// screen_at_wait() leaves the list or the question on the screen to be read, while run() plays the
// keys through and the slots are checked afterwards.
class DiscardTest : public ItemActionTest {
 protected:
  // Items in slots 1 to 3 (slot 2 equipped, slot 3 unidentified) over
  // attribute values 11, 12, 13, ...
  void three_items() {
    member(CLASS_FIGHTER);
    for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = static_cast<float>(11 + k);
    // With the flags from give() the slots hold 111, 1112 and 13: the slot's value plus 100 for
    // identified and 1000 for equipped.
    give(0, ITEM_STAFF);
    give(0, ITEM_ROBE1, true);
    give(0, ITEM_SHOES, false, false);
  }
};

TEST_F(DiscardTest, ListShowsNumbersMarksAndThePrompt) {
  three_items();
  screen_at_wait("", chara::CHARADISCARD);
  EXPECT_EQ(row_text(scr(), 12), std::string(24, ' ') + " 1  " + name_of(ITEM_STAFF));
  EXPECT_EQ(row_text(scr(), 13), std::string(24, ' ') + " 2 *" + name_of(ITEM_ROBE1));
  EXPECT_EQ(row_text(scr(), 14), std::string(24, ' ') + " 3  " + name_of(ITEM_SHOES + 10000));
  EXPECT_EQ(row_text(scr(), 22), std::string(21, ' ') + "  どのアイテムを捨てますか ?");
  EXPECT_EQ(row_text(scr(), 23), std::string(27, ' ') + "Hit 0 - 3 Key    0 で戻る");
}

TEST_F(DiscardTest, CodeZeroWithoutTheIdentifiedDigitIsNoRow) {
  member(CLASS_FIGHTER);
  // The hundreds digit is 0, so this is an empty slot and not a broken item; the staff must be row
  // 1 and the only row the prompt counts.
  C(0, C_ATTR) = 1012;  // an equipped digit over no item
  give(0, ITEM_STAFF);
  screen_at_wait("", chara::CHARADISCARD);
  EXPECT_EQ(row_text(scr(), 12), std::string(24, ' ') + " 1  " + name_of(ITEM_STAFF));
  EXPECT_EQ(row_text(scr(), 13), "");
  EXPECT_EQ(row_text(scr(), 23), std::string(27, ' ') + "Hit 0 - 1 Key    0 で戻る");
}

TEST_F(DiscardTest, ChoiceQuestionAndRemoval) {
  struct Case { const char* keys; float noconfirm; std::vector<int> left; };
  // After a refusal or a number beyond the rows the list goes on waiting, so those scripts need 0,
  // D or a new choice to finish. At the question an empty line or "yes" asks again, and a lone y
  // or Y removes the item.
  const Case cases[] = {
      {"0", 0, {ITEM_STAFF, ITEM_ROBE1, ITEM_SHOES}},
      {"94D", 0, {ITEM_STAFF, ITEM_ROBE1, ITEM_SHOES}},       // beyond the list, then back
      {"1n{ENTER}", 0, {ITEM_STAFF, ITEM_ROBE1, ITEM_SHOES}},
      {"1{ENTER}yes{ENTER}Y{ENTER}", 0, {ITEM_ROBE1, ITEM_SHOES}},  // asked again
      {"1", 1, {ITEM_ROBE1, ITEM_SHOES}},
      {"20", 1, {ITEM_STAFF, ITEM_ROBE1, ITEM_SHOES}},        // worn: refused whatever the setting
      {"21y{ENTER}", 0, {ITEM_ROBE1, ITEM_SHOES}},
      {"1 y {ENTER}", 0, {ITEM_ROBE1, ITEM_SHOES}},  // blanks around the answer go
      {"1y,{ENTER}", 0, {ITEM_ROBE1, ITEM_SHOES}},
  };
  for (const Case& c : cases) {
    SetUp();
    three_items();
    TT(TT_NOCONFIRM) = c.noconfirm;
    run(c.keys, chara::CHARADISCARD);
    for (int k = 0; k < 8; ++k) {
      const int want = k < static_cast<int>(c.left.size()) ? c.left[k] : 0;
      EXPECT_EQ(C(0, C_ITEM + k), want) << c.keys << " slot " << k;
      // The values 11, 12 and so on stay with their slots even when items move up.
      EXPECT_EQ(attr_value(0, k), 11 + k) << c.keys;
    }
  }
}

TEST_F(DiscardTest, FlagsMoveUpWithTheirItems) {
  three_items();
  C(0, C_ATTR + 2) += 10000;
  run("1y{ENTER}", chara::CHARADISCARD);
  // Taking out the first item shifts the flags 1100 and 10000 up one slot, onto the values 11 and
  // 12; the emptied third slot keeps its bare 13.
  EXPECT_EQ(flags(0), 1111);
  EXPECT_EQ(flags(1), 10012);
  EXPECT_EQ(flags(2), 13);
}

TEST_F(DiscardTest, BrokenItemGoesWithoutTheQuestion) {
  three_items();
  // The identified digit is still set, so code 0 makes this a broken item, and the key 1 alone
  // removes it.
  C(0, C_ITEM) = 0;
  run("1", chara::CHARADISCARD);
  EXPECT_EQ(C(0, C_ITEM), ITEM_ROBE1);
}

TEST_F(DiscardTest, QuestionHighlightsTheNameAndRefusalStandsInColourThree) {
  three_items();
  screen_at_wait("3", chara::CHARADISCARD);
  // Column 28 is where the name starts: 24 blanks, then four characters of number and mark.
  EXPECT_EQ(colour(28, 14), 3);
  EXPECT_EQ(row_text(scr(), 23), std::string(27, ' ') + "    Y - N");
  EXPECT_EQ(row_text(scr(), 22), std::string(23, ' ') + "本当に捨ててもいいですか ?");
  SetUp();
  three_items();
  screen_at_wait("2", chara::CHARADISCARD);
  EXPECT_EQ(row_text(scr(), 22), std::string(21, ' ') + "装備しているアイテムは捨てられません");
  EXPECT_EQ(colour(21, 22), 3);
}

}  // namespace
}  // namespace tv::test
