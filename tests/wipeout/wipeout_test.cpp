// The wipe-out: its screen and waits, the fallen left on their square, the
// dissolved party and the saved file.
#include <deque>
#include <set>

#include "fixture.h"

namespace tv::test {
namespace {

std::string at(int col, const char* text) { return std::string(col, ' ') + text; }

// The wipe-out's screen while it waits for its key: nothing else on it.
std::string prompt_screen() {
  std::string s;
  for (int r = 0; r < 24; ++r)
    s += (r == 11 ? at(29, "全員倒れてしまった !") : r == 14 ? at(33, "Hit Any Key") : "") + "\n";
  return s;
}

TEST_F(WipeoutTest, ScreenAndWaitsByMessageTime) {
  make(0, 20000);
  struct Case {
    float msgtime;
    const char* keys;
    bool pause_prompt;  // the pause's own blinking prompt came first
  };
  for (const Case& c : {Case{0, "x", false}, Case{400, "x", false},
                        Case{10000, "{IDLE:3}a{IDLE:3}b", true}}) {
    SCOPED_TRACE(c.msgtime);
    TT(TT_MSGTIME) = c.msgtime;
    P(P_FLOOR) = 3;
    scr().locate(0, 0);
    scr().print("LEFT OVER");
    shots.clear();
    record();
    EXPECT_EQ(wipeout(c.keys), Next::TOWNMENUTEXT);
    EXPECT_TRUE(plat_.script_done());
    EXPECT_EQ(shots.back(), prompt_screen());
    bool paused = false;
    for (const std::string& s : shots) paused |= s.find(at(36, "Hit Any Key")) != std::string::npos;
    EXPECT_EQ(paused, c.pause_prompt);
    EXPECT_EQ(dump_text(scr()), std::string(24, '\n'));  // cleared for the town menu
  }
}

TEST_F(WipeoutTest, MessageAndPromptInColourSix) {
  make(0, 20000);
  scr().colour(3);
  std::string colours;
  plat_.on_key_wait = [&] { colours = dump_colours(scr()); };
  ASSERT_TRUE(wipeout("x"));
  const auto cell = [&](int col, int row) { return colours[row * 81 + col]; };
  for (int col = 29; col < 29 + 20; ++col) EXPECT_EQ(cell(col, 11), '6') << col;
  for (int col = 33; col < 33 + 11; ++col) EXPECT_EQ(cell(col, 14), '6') << col;
}

// Keys typed during the pause land in the queue, as a real keyboard's do.
class TypeAhead : public HeadlessPlatform {
 public:
  std::deque<int> typed;  // typed during the next sleep
  void sleep_cs(int cs) override {
    HeadlessPlatform::sleep_cs(cs);
    queued_.insert(queued_.end(), typed.begin(), typed.end());
    typed.clear();
  }
  int poll_key() override { return queued() ? next() : HeadlessPlatform::poll_key(); }
  int wait_key() override { return queued() ? next() : HeadlessPlatform::wait_key(); }
  int wait_key_for(int cs) override { return queued() ? next() : HeadlessPlatform::wait_key_for(cs); }
  void flush_keys() override {
    queued_.clear();
    HeadlessPlatform::flush_keys();
  }

 private:
  bool queued() const { return !queued_.empty(); }
  int next() {
    const int k = queued_.front();
    queued_.pop_front();
    return k;
  }
  std::deque<int> queued_;
};

TEST_F(WipeoutTest, KeysTypedDuringThePauseDoNotAnswerThePrompt) {
  make(0, 20000);
  TypeAhead ta;
  set_platform(&ta);
  install_memory_files(ta);
  TT(TT_MSGTIME) = 400;
  ta.typed = {'a', 'b', KEY_ENTER};
  ta.add_keys("k");
  EXPECT_EQ(WIPEOUT(), Next::TOWNMENUTEXT);
  EXPECT_TRUE(ta.script_done());  // "k" answered it
  set_platform(&plat_);
}

TEST_F(WipeoutTest, TheFallenStayDeadWhereThePartyFell) {
  // members paralysed, stoned, paralysed and poisoned, dead, a soul, lost
  const float before[] = {101, 10001, 1101, 20000, 25000, 30000};
  const float after[] = {20000, 20000, 20000, 20000, 25000, 30000};
  for (int r = 0; r < 6; ++r) {
    make(r, before[r]);
    for (int k = 0; k < 8; ++k) C(r, C_ATTR + k) = static_cast<float>(1100 + 10 + k);
    C(r, C_ITEM) = static_cast<float>(r + 1);
    C(r, C_SPELLS) = 11;
    C(r, C_SP_PRIEST) = 3;
    C(r, C_ACBONUS) = 2;
    ZCd(r, ZC_LEVEL) = 5 + r;
    ZCd(r, ZC_EXP) = 12345;
    ZCd(r, ZC_GOLD) = 678;
  }
  exchange_characters(0, 5);  // marching order is not roster order
  make(6, STATUS_OK, false);  // waiting in town
  make(7, 20000, false);      // left on another floor earlier
  C(7, C_FLOOR) = 9;
  C(7, C_POS) = 20304;
  for (int i : {P_PREVFLOOR, P_PREVPOS, P_LIGHT, P_PROTECT, P_IDENTIFY}) P(i) = 7;
  P(P_CHECK) = 1;
  P(P_MSGTIME) = 999;
  TT(TT_MSGTIME) = 320;
  TT(TT_MEMORY) = 3;
  for (float& v : A.raw()) v = 5;
  PACKPIECES();  // the save's own cells, as it will write them
  const Snapshot was = snap();

  ASSERT_TRUE(wipeout("x"));

  const std::set<int> written = {C_STATUS, C_FLOOR, C_POS, C_ACBONUS};
  for (int r = 0; r < ROSTER_ROWS; ++r) {
    SCOPED_TRACE(r);
    const bool member = r < 6;
    for (int c = 0; c < C_GLOBAL; ++c) {
      if (member && written.count(c)) continue;
      EXPECT_EQ(C(r, c), was.c[c * ROSTER_ROWS + r]) << c;
    }
    if (!member) continue;
    const int orig = r == 0 ? 5 : r == 5 ? 0 : r;  // the exchange swapped rows 0 and 5
    EXPECT_EQ(C(r, C_STATUS), after[orig]);
    EXPECT_EQ(C(r, C_FLOOR), 3);
    EXPECT_EQ(C(r, C_POS), 10712);
    EXPECT_EQ(C(r, C_ACBONUS), 0);
  }
  EXPECT_EQ(snap().zc, was.zc);
  EXPECT_EQ(snap().names, was.names);
  for (int i = 0; i <= P_IDENTIFY; ++i) EXPECT_EQ(P(i), 0) << i;
  EXPECT_EQ(P(P_DEEPEST), 4);
  EXPECT_NE(P(P_CHECK), 1);     // the save's own
  EXPECT_EQ(P(P_MSGTIME), 320);
  EXPECT_EQ(TT(TT_MSGTIME), 320);
  EXPECT_EQ(TT(TT_MEMORY), 3);
  EXPECT_TRUE(a_clear());
  // the user-data file and nothing else: no explored-map block, no temporary
  std::set<std::string> names;
  for (const auto& [name, bytes] : mem_->store()) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{SCENARIO_FILE, USER_FILE}));

  // the file holds exactly this state
  const Snapshot saved = snap();
  new_run();
  load();
  const Snapshot loaded = snap();
  EXPECT_EQ(loaded.names, saved.names);
  EXPECT_EQ(loaded.c, saved.c);
  EXPECT_EQ(loaded.zc, saved.zc);
  EXPECT_EQ(loaded.p, saved.p);
  EXPECT_EQ(TT(TT_MSGTIME), 320);
  EXPECT_EQ(TT(TT_MEMORY), 3);
}

TEST_F(WipeoutTest, EmptyPartyStillWaitsSavesAndClears) {
  make(0, STATUS_OK, false);
  C(0, C_FLOOR) = 2;
  C(0, C_POS) = 30101;
  P(P_LIGHT) = 40;
  P(P_PROTECT) = 5002;
  A(2, 3) = 1;
  PACKPIECES();
  const Snapshot was = snap();
  const std::string file = user_bytes();
  ASSERT_TRUE(wipeout("x"));
  EXPECT_TRUE(plat_.script_done());
  EXPECT_EQ(snap().c, was.c);
  for (int i = 0; i <= P_IDENTIFY; ++i) EXPECT_EQ(P(i), 0) << i;
  EXPECT_TRUE(a_clear());
  EXPECT_NE(user_bytes(), file);
}

TEST_F(WipeoutTest, ClosingTheWindowAtThePromptChangesNothing) {
  make(0, 101);
  make(1, 20000);
  P(P_LIGHT) = 40;
  A(0, 1) = 1;
  const Snapshot was = snap();
  const std::string file = user_bytes();
  EXPECT_FALSE(wipeout(""));
  EXPECT_EQ(dump_text(scr()), prompt_screen());
  EXPECT_TRUE(snap() == was);
  EXPECT_EQ(A(0, 1), 1);
  EXPECT_EQ(user_bytes(), file);
}

}  // namespace
}  // namespace tv::test
