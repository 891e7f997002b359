// The character menu: member choice, menu screen, keys, giving items and gold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charmenu/charmenu.h"
#include "charmenu/charmenu_internal.h"
#include "items/items.h"
#include "maze/camp.h"
#include "support/state.h"
#include "town/town.h"
#include "../party/fixture.h"

namespace tv::test {
namespace {

using chara::CV;

// Tests drive CHARA with key scripts and look at what is left behind. A false result from chara()
// means the script ran out while a screen still waited for input, so EXPECT_FALSE is the usual way
// to stop on a screen and read it; true means CHARA returned by itself.
class Chara : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    TT(TT_MSGTIME) = 0;
  }
  void TearDown() override { set_platform(nullptr); }
  // false when the script ran out inside the character menu
  bool chara(const std::string& keys) { return run_keys(plat_, keys, CHARA); }
  // Takes the column first, while cells() takes the row first: cells(23, 20, 34) and colour(20,
  // 23) start at the same place.
  int colour(int col, int row) const { return scr().cell(col, row).colour; }
  std::string row(int r) const { return row_text(scr(), r); }
  bool menu_shown() const { return cells(21, 67, 13) == "Hit 0 - 8 Key"; }
  // a fit member with gold, items and level-1 spell points
  void rich(int r, int cls = CLASS_FIGHTER, float status = STATUS_OK) {
    join(r, cls, 10, 10, status);
    ZCd(r, ZC_GOLD) = 100;
    give(r, ITEM_STAFF);
    // The maximum is what opens the spell entry; the cases with used-up points show that the
    // points left do not matter.
    C(r, C_SPMAX_PRIEST) = 1;
  }
};

TEST_F(Chara, MemberChoicePromptsBelowTheScreenAndReadsOneDigit) {
  for (int r = 0; r < 3; ++r) join(r);
  put(0, 21, "OLD");
  EXPECT_FALSE(chara("4"));  // above the party size: asked again
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(cells(23, 20, 34), "Hit 0 - 3 Key     0 で MENU に戻る");
  EXPECT_EQ(cells(22, 27, 16), "誰を見ますか ?　");
  EXPECT_EQ(colour(20, 23), 6);
  EXPECT_EQ(colour(27, 22), 6);
  EXPECT_EQ(scr().cell(79, 23).ch, 0x20);

  // Numbers on the screen count from 1 and slots from 0, so 2 means slot 1, MEMBER1.
  EXPECT_FALSE(chara("2"));
  EXPECT_EQ(TT(TT_CHAR), 1);
  EXPECT_EQ(CV.CHARASLOT, 1);
  EXPECT_TRUE(row(0).find("MEMBER1") != std::string::npos) << row(0);
  EXPECT_TRUE(menu_shown());
  EXPECT_EQ(colour(67, 21), 4);
}

TEST_F(Chara, MemberChoiceLeavesOnZeroAndEveryNonDigit) {
  join(0);
  join(1);
  for (const char* k : {"0", "x", "{ENTER}", "{ESC}", "{UP}"}) {
    EXPECT_TRUE(chara(k)) << k;
    EXPECT_TRUE(plat_.script_done()) << k;
  }
}

TEST_F(Chara, OneMemberGoesStraightToTheMenu) {
  rich(0);
  EXPECT_FALSE(chara(""));
  EXPECT_TRUE(menu_shown());
  // Entries 2 and 3 hand gold and items to another member, so they are grey for a lone member
  // although rich() gave both.
  EXPECT_EQ(colour(24, 21), 2);
  EXPECT_EQ(colour(46, 21), 2);
}

// Colours of the entries 1, 2, 3, 4, 5/6, 7, 8, 0 at their columns.
struct MenuCase {
  const char* name;
  void (*setup)(Chara&);
  // One colour for each position in cols: 6 for an open entry, 2 for a grey one.
  std::vector<int> colours;
};

TEST_F(Chara, MenuEntriesGreyWhatTheMemberCannotDo) {
  const int cols[][2] = {{1, 21}, {24, 21}, {46, 21}, {1, 22}, {24, 22}, {1, 23}, {24, 23}, {46, 23}};
  // A broken item is code 0 with its flag digits kept, so it still counts as an item, while
  // remove_item() greys the item entries. Sleep and death grey the spell and use entries but leave
  // giving open.
  const std::vector<MenuCase> cases = {
      {"everything but identify", [](Chara&) {}, {6, 6, 6, 6, 6, 6, 2, 6}},
      {"no items", [](Chara&) { remove_item(0, 0); }, {6, 6, 2, 2, 2, 2, 2, 6}},
      {"broken item", [](Chara&) { C(0, C_ITEM) = 0; }, {6, 6, 6, 6, 6, 6, 2, 6}},
      {"asleep", [](Chara&) { C(0, C_STATUS) = 11; }, {2, 6, 6, 6, 2, 6, 2, 6}},
      {"dead", [](Chara&) { C(0, C_STATUS) = STATUS_DEAD; }, {2, 6, 6, 6, 2, 6, 2, 6}},
      {"poisoned", [](Chara&) { C(0, C_STATUS) = 1001; }, {6, 6, 6, 6, 6, 6, 2, 6}},
      {"no maximum points", [](Chara&) { C(0, C_SPMAX_PRIEST) = 0; }, {2, 6, 6, 6, 6, 6, 2, 6}},
      {"mage points, none left", [](Chara&) {
         C(0, C_SPMAX_PRIEST) = 0;
         C(0, C_SPMAX_MAGE) = 3;
       }, {6, 6, 6, 6, 6, 6, 2, 6}},
      {"no gold", [](Chara&) { ZCd(0, ZC_GOLD) = 0; }, {6, 2, 6, 6, 6, 6, 2, 6}},
      {"priest-mage", [](Chara&) { C(0, C_CLASSCODE) = 100 + CLASS_PRIESTMAGE; }, {6, 6, 6, 6, 6, 6, 6, 6}},
      {"priest-mage without items", [](Chara&) {
         C(0, C_CLASSCODE) = 100 + CLASS_PRIESTMAGE;
         remove_item(0, 0);
       }, {6, 6, 2, 2, 2, 2, 2, 6}},
  };
  for (const MenuCase& c : cases) {
    reset_game_state();
    SetUp();
    // Order matters: rich(0) fills the first member, join(1) adds a receiver and makes CHARA ask
    // for a number, and setup then alters the finished party.
    rich(0);
    join(1);
    c.setup(*this);
    EXPECT_FALSE(chara("1")) << c.name;
    for (int e = 0; e < 8; ++e)
      EXPECT_EQ(colour(cols[e][0], cols[e][1]), c.colours[e]) << c.name << " entry " << e;
  }
  // Lengths are screen columns, two for each Japanese character: 19 of them fill 38 columns, and
  // the 14 other characters make 52.
  EXPECT_EQ(cells(22, 24, 52), "5 アイテムを使う (U)  6 アイテムの特殊能力を使う (W)");
  EXPECT_EQ(cells(23, 46, 28), "0 キャラクター選択に戻る (B)");
}

// Which keys the member's menu takes: the action it starts, or none.
struct KeyCase {
  const char* name;
  void (*setup)(Chara&);
  const char* keys;
  bool accepted;
};

TEST_F(Chara, MenuKeysTheMemberMayUse) {
  auto none = [](Chara&) {};
  auto asleep = [](Chara&) { C(0, C_STATUS) = 11; };
  auto pm = [](Chara&) { C(0, C_CLASSCODE) = 100 + CLASS_PRIESTMAGE; };
  const std::vector<KeyCase> cases = {
      {"fighter", none, "Ss1GTEUWDgteuwd23456", true},
      {"fighter", none, "Ii89", false},
      {"priest-mage", pm, "Ii8", true},
      {"priest-mage without items", [](Chara&) {
         // The key is taken although the same member's entry 8 is grey in the colour test: items
         // decide the colour here, but not the key.
         C(0, C_CLASSCODE) = 100 + CLASS_PRIESTMAGE;
         remove_item(0, 0);
       }, "I", true},
      {"priest-mage asleep", [](Chara&) {
         C(0, C_CLASSCODE) = 100 + CLASS_PRIESTMAGE;
         C(0, C_STATUS) = 11;
       }, "I", false},
      {"asleep", asleep, "EDGT", true},
      {"asleep", asleep, "UWS", false},
      {"poisoned", [](Chara&) { C(0, C_STATUS) = 1001; }, "US", true},
      {"no maximum points", [](Chara&) {
         C(0, C_SPMAX_PRIEST) = 0;
         C(0, C_SPELLS) = 1;
       }, "S", false},
      {"points used up", [](Chara&) { C(0, C_SP_PRIEST) = 0; }, "S", true},
      {"broken item", [](Chara&) { C(0, C_ITEM) = 0; }, "TEUWD", true},
      {"no items", [](Chara&) { remove_item(0, 0); }, "TEUWD", false},
      {"no gold", [](Chara&) { ZCd(0, ZC_GOLD) = 0; }, "G", false},
      {"alone", [](Chara&) { remove_member(2); }, "GT", false},
  };
  for (const KeyCase& c : cases) {
    for (const char* k = c.keys; *k; ++k) {
      reset_game_state();
      SetUp();
      const std::string key(1, *k);
      // the member number typed at the choice stays in CHARAACTION until a key
      // is taken, so the member stands where that number differs from the action
      const bool cast = key == "S" || key == "s" || key == "1";
      // Party numbers follow the order of joining, so joining record 0 last makes it number 2. For
      // S the script is "2S", and a taken key moves CHARAACTION away from 2; for G it is "1G", and
      // the change is away from 1.
      if (cast) join(1);
      rich(0);
      if (!cast) join(1);
      c.setup(*this);
      // A party of one is not asked for a number, so none is typed and the value to compare with
      // is 0.
      const int before = P(P_PARTYSIZE) == 1 ? 0 : (cast ? 2 : 1);
      EXPECT_FALSE(chara((before ? std::to_string(before) : "") + key)) << c.name << " " << key;
      const bool taken = CV.CHARAACTION != before;
      EXPECT_EQ(taken, c.accepted) << c.name << " " << key;
    }
  }
}

TEST_F(Chara, BackKeysReturnToTheMemberChoice) {
  join(0);
  join(1);
  for (const char* k : {"0", "b", "B", "{ENTER}", "{ESC}", " ", "x", "-", "{DOWN}"}) {
    EXPECT_FALSE(chara(std::string("2") + k)) << k;
    EXPECT_EQ(cells(22, 27, 16), "誰を見ますか ?　") << k;
    EXPECT_EQ(cells(4, 0, 1), "1") << k;  // the party table with its numbers
    EXPECT_TRUE(row(5).find("MEMBER1") != std::string::npos) << k;
    EXPECT_EQ(TT(TT_PANELROW), 4);
  }
}

// With one member there is no choice to go back to, so B ends CHARA itself and the result is true.
TEST_F(Chara, BackWithOneMemberLeavesWithThePartyTable) {
  join(0);
  EXPECT_TRUE(chara("9b"));  // 9 is ignored
  EXPECT_TRUE(row(4).find("MEMBER0") != std::string::npos) << row(4);
  for (int r : {0, 1, 2, 3, 5, 21, 22, 23}) EXPECT_EQ(row(r), "") << r;
}

// ---- Giving items ---------------------------------------------------------------

class GiveItem : public Chara {
 protected:
  void SetUp() override {
    Chara::SetUp();
    join(0);
    join(1);
    // The low digits of an attribute belong to the slot, while the digits from 100 up are flags
    // that belong to the item in it. Distinct values, 10 to 17 here and 5 for the receiver, show
    // whether a move mixes the two up.
    for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = static_cast<float>(10 + k);
    C(1, C_ATTR) = 5;
  }
  std::vector<int> codes(int r) const {
    std::vector<int> v;
    for (int k = 0; k < 8; ++k) v.push_back(static_cast<int>(C(r, C_ITEM + k)));
    return v;
  }
};

TEST_F(GiveItem, ReceiverListShowsCountsAndGreysTheGiver) {
  give(0, ITEM_STAFF);
  for (int k = 0; k < 8; ++k) give(1, ITEM_ROBE1);
  // After "1t" the receiver is asked for; 1 is the giver's own number and 2 already has eight
  // items, so the question still stands at the end.
  EXPECT_FALSE(chara("1t" "1" "2"));  // the giver is ignored; a full receiver refused
  EXPECT_EQ(cells(12, 25, 12), " 1   MEMBER0");
  EXPECT_EQ(cells(12, 49, 7), " 1  / 8");
  EXPECT_EQ(cells(13, 49, 7), " 8  / 8");
  EXPECT_EQ(colour(26, 12), 2);
  EXPECT_EQ(colour(26, 13), 6);
  EXPECT_EQ(cells(23, 25, 25), "Hit 0 - 2 Key    0 で戻る");
  EXPECT_EQ(cells(22, 21, 18), "誰に渡しますか ?  ");
  EXPECT_EQ(codes(0)[0], ITEM_STAFF);
}

TEST_F(GiveItem, SlotZeroOfEightMovesWithItsFlagsAndTheGiverClosesUp) {
  const int items[] = {ITEM_STAFF, ITEM_ROBE1, ITEM_ROBE2, ITEM_PLATE6, ITEM_SHOES, ITEM_SCROLL, ITEM_LIFE5, ITEM_DAGGER3};
  for (int code : items) give(0, code);
  // 110 becomes 10110. The receiver's second slot has value 0 and so ends as 10100, while the 10
  // stays with the giver's first slot.
  C(0, C_ATTR) += 10000;  // stuck
  give(1, ITEM_ROBE1);
  EXPECT_FALSE(chara("1t" "2" "1"));
  EXPECT_EQ(codes(0), (std::vector<int>{ITEM_ROBE1, ITEM_ROBE2, ITEM_PLATE6, ITEM_SHOES, ITEM_SCROLL, ITEM_LIFE5, ITEM_DAGGER3, 0}));
  // The flags moved down one slot and the values stayed: 100 over 10, 100 over 11 and so on. The
  // last slot loses its flag and keeps 17.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(C(0, C_ATTR + k), 110 + k) << k;
  EXPECT_EQ(C(0, C_ATTR + 7), 17);
  EXPECT_EQ(C(1, C_ITEM + 1), ITEM_STAFF);
  EXPECT_EQ(C(1, C_ATTR + 1), 10100);
  EXPECT_EQ(C(1, C_ATTR), 105);
  // the shortened list, numbered from 1 again, with the same receiver
  TT(TT_ITEM) = ITEM_ROBE1;
  INAME();
  EXPECT_EQ(row_text(scr(), 12).substr(25), " 1 " + SNs(0));
  // Eight items filled rows 12 to 19; the shortened list ends at row 18, so the old last row has
  // to be wiped.
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(cells(23, 27, 25), "Hit 0 - 7 Key    0 で戻る");
  EXPECT_EQ(cells(22, 21, 20), "どれを渡しますか ?  ");
}

TEST_F(GiveItem, LastSlotAndUnidentifiedAndBrokenItemsTravelAsTheyAre) {
  for (int k = 0; k < 7; ++k) give(0, ITEM_ROBE1);
  give(0, ITEM_STAFF, false, false);
  EXPECT_FALSE(chara("1t2" "8"));
  EXPECT_EQ(codes(0), (std::vector<int>{ITEM_ROBE1, ITEM_ROBE1, ITEM_ROBE1, ITEM_ROBE1, ITEM_ROBE1, ITEM_ROBE1, ITEM_ROBE1, 0}));
  EXPECT_EQ(C(1, C_ITEM), ITEM_STAFF);
  EXPECT_EQ(C(1, C_ATTR), 5);  // still unidentified
  reset_game_state();
  SetUp();
  give(0, ITEM_STAFF, false, false);
  // Code 0 with the 100 digit set is a broken item, which is listed and can be given away. Its
  // digit travels to the receiver, 5 + 100 = 105, although the item code there stays 0.
  C(0, C_ITEM + 1) = 0;
  C(0, C_ATTR + 1) += 100;  // broken
  EXPECT_FALSE(chara("1t2"));
  EXPECT_EQ(row(12).substr(25), " 1 STAFF ?");
  EXPECT_EQ(cells(13, 25, 14), " 2 BROKEN ITEM");
  EXPECT_FALSE(chara("1t2" "2"));
  EXPECT_EQ(C(1, C_ATTR), 105);
  EXPECT_EQ(C(1, C_ITEM), 0);
}

TEST_F(GiveItem, EquippedItemIsRefusedAndZeroLeaves) {
  give(0, ITEM_STAFF, true);
  EXPECT_FALSE(chara("1t2" "1"));
  EXPECT_EQ(C(0, C_ITEM), ITEM_STAFF);
  EXPECT_EQ(cells(22, 21, 20), "どれを渡しますか ?  ");
  EXPECT_EQ(row(22).find("装備"), std::string::npos);
  EXPECT_FALSE(chara("1t2" "x"));
  EXPECT_TRUE(menu_shown());
}

TEST_F(GiveItem, GivingEndsWhenTheReceiverFillsOrTheGiverIsEmpty) {
  give(0, ITEM_STAFF);
  give(0, ITEM_ROBE1);
  // Seven robes leave the receiver one free slot. The giver still holds a robe after the move, so
  // it is the full receiver that ends the giving.
  for (int k = 0; k < 7; ++k) give(1, ITEM_ROBE2);
  EXPECT_FALSE(chara("1t2" "1"));  // the receiver's slot 7 is filled
  EXPECT_TRUE(menu_shown());
  EXPECT_EQ(C(1, C_ITEM + 7), ITEM_STAFF);
  reset_game_state();
  SetUp();
  give(0, ITEM_STAFF);
  EXPECT_FALSE(chara("1t2" "1"));  // the last item
  EXPECT_TRUE(menu_shown());
  EXPECT_EQ(colour(46, 21), 2);
  EXPECT_EQ(colour(1, 23), 2);
}

// ---- Giving gold ----------------------------------------------------------------

struct GoldCase {
  double giver, receiver;
  const char* typed;
  bool taken;
  double moved;
};

TEST_F(Chara, GoldMovesOnlyWithinThePurseAndTheCeiling) {
  // An amount must be whole, not negative, within the giver's gold, and must not lift the receiver
  // above GOLD_CEILING: with room for 100 it fits exactly, with room for 99 it is refused. Empty
  // or non-numeric text counts as 0 and is accepted.
  const std::vector<GoldCase> cases = {
      {100, 0, "100", true, 100},
      {100, 0, "101", false, 0},
      {100, 0, "-1", false, 0},
      {100, 0, "", true, 0},
      {100, 0, "abc", true, 0},
      {100, 0, "2.5", false, 0},
      {100, 0, "5,", true, 5},  // nothing follows the comma
      {100, 0, "1E99", false, 0},
      {100, 0, "99999999999999999999999999999999999999999", false, 0},
      {100, GOLD_CEILING - 100, "100", true, 100},
      {100, GOLD_CEILING - 100, "99", true, 99},
      {100, GOLD_CEILING - 99, "100", false, 0},
      {100, GOLD_CEILING, "0", true, 0},
      {GOLD_CEILING, 0, "2999999999999", true, 2999999999999.0},
  };
  for (const GoldCase& c : cases) {
    reset_game_state();
    SetUp();
    join(0);
    join(1);
    ZCd(0, ZC_GOLD) = c.giver;
    ZCd(1, ZC_GOLD) = c.receiver;
    // The keys 1 and 3 before the receiver 2 are ignored: the giver's own number, and one beyond
    // the party of two.
    EXPECT_FALSE(chara(std::string("1g" "1" "3" "2") + c.typed + "{ENTER}")) << c.typed;
    EXPECT_EQ(menu_shown(), c.taken) << c.typed;
    if (!c.taken) {
      EXPECT_EQ(cells(22, 21, 20), "いくら渡しますか ?  ") << c.typed;
      EXPECT_EQ(row(23), "") << c.typed;  // the typed text is cleared
    }
    EXPECT_EQ(ZCd(0, ZC_GOLD), c.giver - c.moved) << c.typed;
    EXPECT_EQ(ZCd(1, ZC_GOLD), c.receiver + c.moved) << c.typed;
  }
}

TEST_F(Chara, GoldReceiverListAndLeaving) {
  join(0);
  join(1);
  ZCd(1, ZC_GOLD) = 5;
  EXPECT_FALSE(chara("2G"));
  EXPECT_EQ(cells(12, 27, 12), " 1   MEMBER0");
  EXPECT_EQ(cells(13, 27, 12), " 2   MEMBER1");
  EXPECT_EQ(colour(28, 12), 6);
  EXPECT_EQ(colour(28, 13), 2);
  EXPECT_EQ(cells(23, 25, 25), "Hit 0 - 2 Key    0 で戻る");
  // Leaving the receiver list goes back to the same member's menu, not to the member choice, and
  // moves no gold.
  for (const char* k : {"0", "x", "{ESC}", "{ENTER}"}) {
    EXPECT_FALSE(chara(std::string("2G") + k)) << k;
    EXPECT_TRUE(menu_shown()) << k;
    EXPECT_EQ(ZCd(1, ZC_GOLD), 5);
  }
}

// ---- The callers ----------------------------------------------------------------

TEST_F(Chara, TavernAndCampComeBackToTheirScreens) {
  join(0);
  join(1);
  MV.FLOOR = 3;
  P(P_FLOOR) = 3;
  // 1 opens the character menu and 0 leaves its member choice, which appears because there are two
  // members. The script then runs out in the caller, whose own text shows that its screen was
  // drawn again.
  auto camp = keys_result(plat_, "1" "0", CAMPMENU);
  EXPECT_FALSE(camp.has_value());
  EXPECT_TRUE(row(16).find("パーティーは休息しています") != std::string::npos) << row(16);
  P(P_FLOOR) = 0;
  auto tavern = keys_result(plat_, "1" "0", TAVERN);
  EXPECT_FALSE(tavern.has_value());
  EXPECT_EQ(cells(20, 55, 13), "Hit 0 - 5 Key");
}

}  // namespace
}  // namespace tv::test
