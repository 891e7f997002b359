// The message-time prompt and the settings menu.
#include "fixture.h"

namespace tv::test {
namespace {

using MsgTime = CampTest;

// Types answers into the message-time prompt and walks the settings menu from town and from the
// camp, checking the stored values and the bottom rows of the screen. The prompt reads a number,
// rounds it and repeats until it lies within 0 to 10000. The menu opens one question per entry,
// stores the answer and comes back for another key until it is left. As run() returns false when
// the keys end early, the tests use short scripts to inspect an open question.
TEST_F(MsgTime, StoresTheRoundedAnswer) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The limits apply after
  // rounding: 10000.5 becomes 10000 and -0.4 becomes 0, and both are accepted. Text without a
  // number counts as 0.
  struct Case {
    const char* typed;
    float stored;
  } cases[] = {
      {"", 0},        {"abc", 0},      {"10000", 10000}, {"10000.5", 10000}, {"-0.4", 0},
      {"2.5", 2},     {"3.5", 4},      {" 300 ms", 300}, {"1 000", 1},       {"777", 777},
      {"-.", 0},      {"2E3", 2000},   {"\"250\"", 250},
  };
  for (const Case& c : cases) {
    SetUp();
    // A value set beforehand shows that even an empty answer is stored, as 0.
    TT(TT_MSGTIME) = 777;
    EXPECT_TRUE(run(std::string(c.typed) + "{ENTER}", MSGTIMEPROMPT)) << c.typed;
    EXPECT_EQ(TT(TT_MSGTIME), c.stored) << c.typed;
  }
}

// Everything outside 0 to 10000 is asked again, also numbers beyond what
// any conversion holds.
TEST_F(MsgTime, AsksAgainOutsideTheRange) {
  for (const char* bad : {"10001", "-1", "10001.5", "1E999", "-1E999", "99999999999",
                          "3000000000", "1D308"}) {
    SetUp();
    TT(TT_MSGTIME) = 777;
    // The second answer ends the run, so a true result also proves that the first was refused.
    EXPECT_TRUE(run(std::string(bad) + "{ENTER}1500{ENTER}", MSGTIMEPROMPT)) << bad;
    EXPECT_EQ(TT(TT_MSGTIME), 1500) << bad;
  }
}

TEST_F(MsgTime, ShowsTheCurrentTimeAgainAfterARefusal) {
  TT(TT_MSGTIME) = 777;
  EXPECT_FALSE(run("20000{ENTER}", MSGTIMEPROMPT));
  EXPECT_EQ(row(21), "                   メッセージ表示時間をいくらにしますか ?");
  // The 777 shows that the refused 20000 was not stored.
  EXPECT_EQ(row(22), "                         Input  0 - 10000    (現在  777 )");
  EXPECT_EQ(row(23), "                     2000 で 1 秒  (10000 では何かキーを押すまで停止)");
  EXPECT_EQ(colour(25, 22), 7);
  EXPECT_EQ(scr().colour(), 7);
}

TEST_F(MsgTime, AColonIsRefusedByTheLineInput) {
  EXPECT_TRUE(run("1:2{ENTER}40{ENTER}", MSGTIMEPROMPT));
  // The whole line is thrown away: neither the 1 nor the 2 around the colon is stored.
  EXPECT_EQ(TT(TT_MSGTIME), 40);
  EXPECT_NE(dump_text(scr()).find("もう一度入力してください"), std::string::npos);
}

class Settings : public CampTest {
 protected:
  bool settings(int from_town, const std::string& keys) {
    // Picks the menu: 1 gives the town's four entries, 0 the camp's five.
    MV.SETTINGSFROMTOWN = from_town;
    return run(keys, SETTINGSMENU);
  }
};

TEST_F(Settings, TheTavernOffersFourEntries) {
  // The menu is drawn in the colour it finds, as the last check shows.
  scr().colour(6);
  scr().locate(0, 17);
  // Text on row 17 must survive, since the menu clears from row 18 down.
  scr().print("ABOVE");
  EXPECT_FALSE(settings(1, "5"));  // 5 is ignored in town
  EXPECT_EQ(row(17), "ABOVE");
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), "                           どれを変更しますか ?");
  EXPECT_EQ(row(21), "         1 メッセージ表示時間           2 アイテムを捨てるときの確認");
  EXPECT_EQ(row(22), "         3 商店での表示      4 呪文や罠の選択");
  EXPECT_EQ(row(23), "                             Hit 0 - 4 Key     (0 MENU に戻る)");
  EXPECT_EQ(colour(9, 21), 6);
}

TEST_F(Settings, TheCampOffersTheScreenMode) {
  EXPECT_FALSE(settings(0, ""));
  EXPECT_EQ(cells(22, 51, 16), "5 画面表示モード");
  EXPECT_EQ(cells(23, 29, 13), "Hit 0 - 5 Key");
}

TEST_F(Settings, EachOptionSetsItsValue) {
  // Each script opens an entry, answers it and then leaves the menu with 0 or a key that is no
  // digit. Answering no to the discard question sets noconfirm to 1, and mode 3 is stored as 2,
  // one below its number.
  struct Case {
    int from_town;
    const char* keys;
    float msgtime, noconfirm;
    int shopbrief;
    float typein, display;
  } cases[] = {
      {1, "2n0", 0, 1, 0, 0, 0},     {1, "2x+0", 0, 0, 0, 0, 0},
      {1, "3Y0", 0, 0, 1, 0, 0},     {1, "4y{ESC}", 0, 0, 0, 1, 0},
      {1, "1250{ENTER}a", 250, 0, 0, 0, 0},
      {0, "5093{ENTER}", 0, 0, 0, 0, 2},  // only 1 to 3 answer the mode question
      {0, "51 ", 0, 0, 0, 0, 0},
      {1, "97 ", 0, 0, 0, 0, 0},      // digits above the last entry are ignored
  };
  for (const Case& c : cases) {
    SetUp();
    // Set by hand so that each case starts from a known value.
    TT(TT_NOCONFIRM) = 0;
    MV.SHOPBRIEF = 0;
    EXPECT_TRUE(settings(c.from_town, c.keys)) << c.keys;
    EXPECT_EQ(TT(TT_MSGTIME), c.msgtime) << c.keys;
    EXPECT_EQ(TT(TT_NOCONFIRM), c.noconfirm) << c.keys;
    EXPECT_EQ(MV.SHOPBRIEF, c.shopbrief) << c.keys;
    EXPECT_EQ(MM(MM_TYPEIN), c.typein) << c.keys;
    EXPECT_EQ(TT(TT_DISPLAY), c.display) << c.keys;
  }
}

TEST_F(Settings, TheQuestionsStandWhereTheyBelong) {
  struct Case {
    const char* key;
    int row, col;
    const char* text;
  } cases[] = {
      {"2", 21, 19, "アイテムを捨てるときに確認をしますか ?"},
      {"2", 23, 29, "Hit Y - N Key"},
      {"3", 21, 19, "商店での表示を簡略化しますか ?"},
      {"3", 23, 27, "Hit Y - N Key"},
      {"4", 21, 19, "呪文や罠の選択を文字入力しますか ?"},
      {"5", 19, 23, "画面表示モードはどれにしますか ?"},
      {"5", 22, 25, "3 迷宮のグラフィックを優先して表示"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(settings(0, c.key));
    const std::string want = c.text;
    // cells() takes a width in screen cells, so the text is measured in CP932: the first question
    // has 18 double-byte characters, a blank and a question mark, 38 cells.
    EXPECT_EQ(cells(c.row, c.col, static_cast<int>(to_cp932(want).size())), want) << c.key;
    EXPECT_EQ(row(18), "");
  }
}

TEST_F(Settings, TheModeQuestionShowsTheCurrentMode) {
  // The stored mode counts from 0, so 2 is shown as 3.
  TT(TT_DISPLAY) = 2;
  EXPECT_FALSE(settings(0, "5"));
  EXPECT_EQ(cells(23, 23, 28), "Hit 1 - 3 Key    (現在は 3 )");
}

TEST_F(Settings, AfterTheMessageTimeTheMenuIsWhite) {
  // The prompt leaves the screen in colour 7, so the redrawn menu no longer has the 6 it was
  // opened with.
  scr().colour(6);
  EXPECT_FALSE(settings(1, "1100{ENTER}"));
  EXPECT_EQ(colour(27, 19), 7);
  EXPECT_EQ(cells(21, 9, 12), "1 メッセージ");
  EXPECT_EQ(colour(9, 21), 7);
}

// Entry 8 of the camp leads here, and the final MAZE shows that control returned through the camp
// menu.
TEST_F(Settings, TheCampOpensItsSettingsWithTheScreenMode) {
  make(0);
  EXPECT_EQ(camp("853{ENTER}00"), Next::MAZE);  // "0" leaves the settings, then the camp
  EXPECT_EQ(TT(TT_DISPLAY), 2);
  EXPECT_EQ(MV.SETTINGSFROMTOWN, 0);
}

}  // namespace
}  // namespace tv::test
