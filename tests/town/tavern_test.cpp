// The tavern: the lists, adding with the alignment rule, removing.
#include "fixture.h"

namespace tv::test {
namespace {

// Plays key scripts in the tavern, whose menu views, adds and removes with 1, 2 and 3, then reads
// the party table and the two lists on the screen. A typed number is a place in the list on show,
// and the lists are renumbered after a change, so the same number can mean another character
// later.
class Tavern : public TownTest {
 protected:
  // The table stores roster rows counted from 1, and 0 is a free place: 1, 3, 0 and so on means
  // HERO0 and HERO2.
  std::vector<int> members() const {
    std::vector<int> v;
    for (int k = 1; k <= 6; ++k) v.push_back(static_cast<int>(P(P_MEMBER + k)));
    return v;
  }
};

TEST_F(Tavern, ListsWaitingCharactersAndTheParty) {
  make(0, true, ALIGN_GOOD);
  make(1, false);
  make(2, false, ALIGN_EVIL, 1001);  // poisoned: does not wait
  make(3, false, ALIGN_EVIL);
  C(3, C_CLASSCODE) += CLASS_FIGHTERPRIEST;
  EXPECT_FALSE(run("", TAVERN));
  EXPECT_EQ(cells(0, 2, 45), " 1 HERO1        FIGHTERＮ         1        10");
  // the later fields overwrite what a long class name ran into
  EXPECT_EQ(cells(0, 3, 35), " 2 HERO3        FIGHTERＥR        1");
  EXPECT_EQ(cells(45, 6, 34), " 1 HERO0        FIGHTERＧ       10");
  EXPECT_EQ(colour(1, 2), 3);
  EXPECT_EQ(colour(3, 2), 6);
  EXPECT_EQ(cells(55, 20, 13), "Hit 0 - 5 Key");
  for (int col : {6, 31, 56}) EXPECT_EQ(colour(col, 22), 6) << col;
}

TEST_F(Tavern, EmptyPartyGreysViewAndRemoveAndRefusesThem) {
  make(0, false);
  EXPECT_FALSE(run("13", TAVERN));
  EXPECT_EQ(colour(6, 22), 2);
  EXPECT_EQ(colour(56, 22), 2);
  EXPECT_EQ(colour(31, 22), 6);
  EXPECT_EQ(cells(51, 20, 26), std::string(26, ' ')) << "the key prompt is erased";
  EXPECT_EQ(P(P_PARTYSIZE), 0);
}

TEST_F(Tavern, NobodyWaitingAndNoPartyLeavesAtOnce) {
  // A poisoned character does not wait, so both lists are empty and the tavern closes without
  // reading a key.
  make(0, false, ALIGN_GOOD, 1001);
  EXPECT_EQ(result_of("", TAVERN), Next::TOWNMENU);
}

TEST_F(Tavern, AddingFollowsTheAlignmentRule) {
  make(0, false, ALIGN_GOOD);
  make(1, false, ALIGN_EVIL);
  make(2, false, ALIGN_NEUTRAL);
  // the good one joins; the evil one (now number 1) is refused and asked
  // again; 0 goes back to the menu; then the neutral one joins
  EXPECT_FALSE(run("21{ENTER}" "21{ENTER}" "0{ENTER}" "22{ENTER}", TAVERN));
  // The 2 typed last picked HERO2, by then second in the waiting list and stored as 3; a neutral
  // character may join a good one.
  EXPECT_EQ(members(), (std::vector<int>{1, 3, 0, 0, 0, 0}));
  EXPECT_EQ(row(2).substr(0, 8), " 1 HERO1");
}

TEST_F(Tavern, AddPromptRefusesNumbersOutOfRange) {
  make(0, false);
  make(1, false);
  EXPECT_FALSE(run("2" "3{ENTER}" "-1{ENTER}" "1E99{ENTER}" "99999999999999{ENTER}", TAVERN));
  EXPECT_EQ(P(P_PARTYSIZE), 0);
  EXPECT_EQ(cells(25, 23, 13), "Input 0 - 2  ");
  EXPECT_EQ(colour(1, 2), 7) << "the numbers stay highlighted";
  // a typed 2.9 picks number 2; a letter cancels
  SetUp();
  make(0, false);
  make(1, false);
  EXPECT_FALSE(run("2" "2.9{ENTER}" "2" "X{ENTER}", TAVERN));
  EXPECT_EQ(members(), (std::vector<int>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(colour(1, 2), 3);
}

TEST_F(Tavern, FullPartyRefusesAdding) {
  for (int r = 0; r < 6; ++r) make(r, true);
  make(6, false);
  EXPECT_FALSE(run("2", TAVERN));
  EXPECT_EQ(colour(31, 22), 2);
  EXPECT_EQ(P(P_PARTYSIZE), 6);
}

TEST_F(Tavern, RemovingClosesUpThePartyAndReturnsTheCharacterToTown) {
  for (int r = 0; r < 4; ++r) make(r, true);
  C(1, C_FLOOR) = 4;
  C(1, C_POS) = 312;
  EXPECT_FALSE(run("3" "9" "2", TAVERN));
  EXPECT_EQ(members(), (std::vector<int>{1, 3, 4, 0, 0, 0}));
  // A floor other than 0 would keep HERO1 off the waiting list, so the removal has to clear it
  // along with the position.
  EXPECT_EQ(C(1, C_FLOOR), 0);
  EXPECT_EQ(C(1, C_POS), 0);
  EXPECT_EQ(row(2).substr(0, 8), " 1 HERO1") << "listed as waiting at once";
}

TEST_F(Tavern, RemovingTheLastMemberWhenNobodyElseWaitsLeaves) {
  // The dead do not wait, so this removal leaves both lists empty and the tavern closes by itself.
  make(0, true, ALIGN_GOOD, STATUS_DEAD);
  EXPECT_EQ(result_of("31", TAVERN), Next::TOWNMENU);
  EXPECT_EQ(P(P_PARTYSIZE), 0);
}

TEST_F(Tavern, MenuKeys) {
  make(0, false);
  EXPECT_FALSE(run("6789", TAVERN)) << "6 to 9 are ignored";
  // A key that is no digit leaves the tavern, unlike the unused digits.
  EXPECT_EQ(result_of("{RIGHT}", TAVERN), Next::TOWNMENU);
}

}  // namespace
}  // namespace tv::test
