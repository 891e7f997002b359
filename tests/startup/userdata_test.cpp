// The user-data file: round trips, pieces, the integrity test, the save.
#include <cmath>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "fixture.h"
#include "support/retries.h"

namespace tv {
namespace {

class UserDataTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
    put_first_user_file();
  }
  // `err` at every `op` of the save of a full game: the pause grows to a
  // second, one try each pause, `shown` stays on row 23, the old file stays.
  void expect_lasting_fault_tried_about_once_a_second(FileOp op, int err,
                                                      const std::string& shown) {
    fill_game();
    const std::string old = user_bytes();
    const int tries = mem_->calls(op);
    // far more tries than 20 seconds hold, and few enough to end a spin soon
    mem_->fail_next(op, err, 100000);
    const auto pauses = pauses_while_retrying(plat_, 20, [] { SAVEUSERDATA(); });
    expect_growing_pauses(pauses, 20);
    // the last pause ran out of time
    EXPECT_EQ(mem_->calls(op) - tries, static_cast<int>(pauses.size()));
    EXPECT_EQ(row(23), shown);
    EXPECT_TRUE(user_bytes() == old);
  }
  // A full roster with values in every stored cell, a party of three in the maze.
  void fill_game() {
    std::uint32_t s = 12345;
    auto next = [&](int n) {
      s = s * 1103515245u + 12345u;
      return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int r = 0; r < 20; ++r) {
      CXs(r) = r % 3 ? J("アレク") + std::to_string(r) : "Bo" + std::to_string(r);
      C(r, C_STATUS) = static_cast<float>(r % 2 ? 1 : 1001);
      C(r, C_CLASSCODE) = static_cast<float>((r % 5) * 1000 + (r % 3 + 1) * 100 + r % 8);
      for (int c = 2; c < 84; ++c) C(r, c) = static_cast<float>(next(32000) - 1000);
      // item codes run from 0 to 10000
      for (int k = 0; k < 8; ++k)
        C(r, C_ITEM + k) = static_cast<float>((static_cast<int>(C(r, C_ITEM + k)) + 1000) % 10001);
      C(r, C_FLOOR) = static_cast<float>(next(30001));
      C(r, C_POS) = static_cast<float>(next(4) * 10000 + next(20) * 100 + next(20));
      ZCd(r, ZC_LEVEL) = next(319999) * 1000.0 + next(1000);
      ZCd(r, ZC_MAXHP) = next(299999) * 1000.0 + 999;
      ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP) - next(1000);
      ZCd(r, ZC_EXP) = next(99999) * 1e9 + next(999999999);
      ZCd(r, ZC_GOLD) = next(30000) * 1e8 + next(99999999);
      ZCd(r, ZC_KILLS) = next(9999) * 1e8 + next(99999999);
    }
    for (int r = 4; r <= 8; ++r) C(r, C_GLOBAL) = static_cast<float>(r * 111);
    P(P_PARTYSIZE) = 3;
    P(P_MEMBER + 1) = 5;
    P(P_MEMBER + 2) = 1;
    P(P_MEMBER + 3) = 20;
    P(P_PREVFLOOR) = 17;
    P(P_PREVPOS) = 30506;
    P(P_FLOOR) = 18;
    P(P_POSITION) = 20507;
    P(P_LIGHT) = 4999;
    P(P_PROTECT) = 19012;
    P(P_IDENTIFY) = 2;
    P(P_DEEPEST) = 250;
    for (int k = 0; k < MM_CELLS; ++k) {
      B(k) = static_cast<float>(-30000 + next(55556));
      MM(k) = static_cast<float>(next(MM_CELL_MAX + 1));
    }
    MM(MM_TYPEIN) = 1;
    TT(TT_MSGTIME) = 340;
    TT(TT_MEMORY) = 12;
    ZTd(ZT_ADVENTURES) = 99999999;
  }
  struct Snapshot {
    std::vector<std::string> names;
    std::vector<float> c, p, b, mm;
    std::vector<double> zc, zt;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot snap() {
    Snapshot s;
    for (int r = 0; r < 20; ++r) s.names.push_back(CXs(r));
    s.c.assign(C.raw().begin(), C.raw().end());
    s.p.assign(P.raw().begin(), P.raw().end());
    s.b.assign(B.raw().begin(), B.raw().end());
    s.mm.assign(MM.raw().begin(), MM.raw().end());
    s.zc.assign(ZCd.raw().begin(), ZCd.raw().end());
    s.zt.assign(ZTd.raw().begin(), ZTd.raw().end());
    return s;
  }
  // Save, then a new run that loads the file back.
  void save_and_reload() {
    SAVEUSERDATA();
    new_run();
    load();
  }
};

TEST_F(UserDataTest, EveryRosterValueSurvivesSaveStartSave) {
  fill_game();
  SAVEUSERDATA();
  const Snapshot before = snap();
  new_run();
  load();
  // the shop stock is reset at start, and stale piece cells are rebuilt
  Snapshot after = snap();
  EXPECT_EQ(after.names, before.names);
  EXPECT_EQ(after.zc, before.zc);
  EXPECT_EQ(after.zt[ZT_ADVENTURES], 99999999);
  EXPECT_EQ(after.p, before.p);
  EXPECT_EQ(after.mm, before.mm);
  EXPECT_EQ(after.c, before.c);
  EXPECT_EQ(TT(TT_MSGTIME), 340);
  EXPECT_EQ(TT(TT_MEMORY), 12);
  // members stand where the party stands
  for (int r : {4, 0, 19}) {
    EXPECT_EQ(C(r, C_FLOOR), 18);
    EXPECT_EQ(C(r, C_POS), 20507);
  }
  // a second save writes the same contents under a new key
  const Snapshot loaded = snap();
  const std::string file1 = user_bytes();
  SAVEUSERDATA();
  EXPECT_EQ(snap().zc, loaded.zc);
  EXPECT_TRUE(user_bytes() != file1);
  new_run();
  load();
  const Snapshot again = snap();
  EXPECT_EQ(again.names, loaded.names);
  EXPECT_EQ(again.c, loaded.c);
  EXPECT_EQ(again.p, loaded.p);
  // the checksum cell of the stock is the save's own
  EXPECT_TRUE(std::equal(again.b.begin(), again.b.end() - 1, loaded.b.begin()));
  EXPECT_EQ(again.mm, loaded.mm);
  EXPECT_EQ(again.zc, loaded.zc);
}

TEST_F(UserDataTest, SaveLeavesMemoryAsItWas) {
  fill_game();
  PACKPIECES();
  // the cells that the save itself sets, as it will set them
  SCRAMBLEUSERDATA();
  UNSCRAMBLEUSERDATA();
  const Snapshot packed = snap();
  const std::uint64_t draws = rnd_draws();
  SAVEUSERDATA();
  EXPECT_EQ(rnd_draws(), draws + 1) << "one draw for the key";
  EXPECT_EQ(snap(), packed);
  EXPECT_EQ(TT(TT_FILEOP), 1);
}

// The large numbers at the limits of their pieces.
TEST_F(UserDataTest, PiecesAtTheirLimitsComeBackWhole) {
  struct Case { int z; double v; int lo_col; float lo; int hi_col; float hi; } cases[] = {
      {ZC_LEVEL, 1, C_LEVEL_LO, 1, C_LEVEL_HI, 0},
      {ZC_LEVEL, 319999999, C_LEVEL_LO, 9999, C_LEVEL_HI, 31999},
      {ZC_MAXHP, 300000000, C_MAXHP_LO, 0, C_MAXHP_HI, 30000},
      {ZC_HP, -37, C_HP_LO, 9963, C_HP_HI, -1},
      {ZC_HP, -319990000, C_HP_LO, 0, C_HP_HI, -31999},
      {ZC_EXP, 99999999999999.0, C_EXP_LO, 9999, C_EXP_TOP, 99},
      {ZC_EXP, 1e12, C_EXP_LO, 0, C_EXP_TOP, 1},
      {ZC_GOLD, 3e12, C_GOLD_LO, 0, C_GOLD_HI, 30000},
      {ZC_GOLD, 3199999999999.0, C_GOLD_LO, 9999, C_GOLD_HI, 31999},
      {ZC_KILLS, 123456789, C_KILLS_LO, 6789, C_KILLS_HI, 1},
      {ZC_KILLS, 999999999999.0, C_KILLS_LO, 9999, C_KILLS_HI, 9999},
  };
  for (const auto& c : cases) {
    new_run();
    C(3, C_STATUS) = 1;
    C(3, C_CLASSCODE) = 100;
    CXs(3) = "MAX";  // the start refuses a character without a name
    ZCd(3, ZC_MAXHP) = 320000000;  // so that no hit points are clamped on loading
    ZCd(3, c.z) = c.v;
    PACKPIECES();
    EXPECT_EQ(C(3, c.lo_col), c.lo) << c.v;
    EXPECT_EQ(C(3, c.hi_col), c.hi) << c.v;
    save_and_reload();
    EXPECT_EQ(ZCd(3, c.z), c.v);
  }
  new_run();
  ZTd(ZT_ADVENTURES) = 99999999;
  PACKPIECES();
  EXPECT_EQ(C(C_GLOBAL_ADV_HI, C_GLOBAL), 9999);
  EXPECT_EQ(C(C_GLOBAL_ADV_LO, C_GLOBAL), 9999);
}

TEST_F(UserDataTest, ValuesBeyondThePiecesAreSavedAtTheLimitNotWrapped) {
  ZCd(0, ZC_LEVEL) = 320000000;
  ZCd(0, ZC_MAXHP) = 330000000;
  ZCd(0, ZC_HP) = 330000000;
  ZCd(0, ZC_GOLD) = 1234.5;
  save_and_reload();  // the file loads: no mismatch
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 319999999);
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 319999999);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 1234);
}

TEST_F(UserDataTest, CellsBeyondWhatTheFileHoldsAreSavedAtItsLimit) {
  fill_game();
  // cells the start does not hold to a range (an item code above 10000 is
  // refused at the next start, so it has no place here)
  C(3, C_SPARE) = 1000000;
  C(4, C_SPARE + 1) = -40000;
  C(5, C_SPARE + 2) = 17.5f;
  B(7) = 40000;
  MM(9) = -3;
  save_and_reload();  // the file loads: no mismatch
  EXPECT_EQ(C(3, C_SPARE), 32767);
  EXPECT_EQ(C(4, C_SPARE + 1), -32767);
  EXPECT_EQ(C(5, C_SPARE + 2), 18);
  EXPECT_EQ(MM(9), 0);
}

TEST_F(UserDataTest, ASaveTheNextStartWouldRefuseKeepsTheOldFile) {
  fill_game();
  SAVEUSERDATA();
  const std::string old = user_bytes();
  const struct {
    const char* what;
    void (*plant)();
  } cases[] = {
      // a cell changed after the checksums, as an unstorable value would be
      {"cell", [] {
         PACKPIECES();
         SCRAMBLEUSERDATA();
         C(3, C_ITEM) = 1234567;
         TT(TT_FILEOP) = 1;
         guarded(LOC_SAVE_WRITE, WRITEUSERDATA);
       }},
      // a name that splits into two lines shifts every later value
      {"name", [] {
         CXs(2) = "AB\r\nCD";
         SAVEUSERDATA();
       }},
      // the start refuses a name the guild could not have written
      {"comma", [] {
         CXs(2) = "A,B";
         SAVEUSERDATA();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();
    load();
    plat_.screen().cls();
    EXPECT_THROW(c.plant(), ProgramExit) << "the error display waits";
    EXPECT_EQ(row(15).substr(60), " 9  1830");
    EXPECT_EQ(user_bytes(), old);
    EXPECT_FALSE(mem_->has(USER_TMP_FILE));
  }
}

TEST_F(UserDataTest, TamperedFileEndsTheProgramAndStaysAsItWas) {
  fill_game();
  MM(5) = 1234;
  SAVEUSERDATA();
  const std::string good = user_bytes();
  const auto lines = lines_of(good);
  // 0-based lines: P from 1721, the check value 1738, B(k) at 1739 + 2k, MM(k) after it
  const int mm5 = 1740 + 10, pcheck = 1721 + P_CHECK, check = 1738;
  // the stored MM line is its offset minus the value: the value's sign flipped
  const std::string mm_flipped = num_print(std::stof(lines[mm5]) + 2 * 1234);
  // the title row of the banner under the message: row 8 after the first
  // part of the test, row 6 after the checksums
  struct Case { const char* what; std::string bytes; int title_row; } cases[] = {
      {"MM sign", with_line(good, mm5, mm_flipped), 8},
      {"marker", add_to_line(good, 20 + 84, 1), 8},
      {"pair", add_to_line(good, 20 + 85 * 9 + 84, 1), 8},
      {"P_CHECK", add_to_line(good, pcheck, 1), 6},
      {"check value", add_to_line(good, check, 1), 6},
      {"checksum cell", add_to_line(good, 1739 + 2 * 2000, 1), 6},
      {"stock cell", add_to_line(good, 1739 + 10, -7), 6},
      {"roster cell", add_to_line(good, 20 + 85 * 3 + 7, 1), 6},
  };
  for (const auto& c : cases) {
    for (bool watch : {true, false}) {
      new_run();
      HeadlessPlatform p2;
      MemoryFiles& m2 = install_memory_files(p2);
      m2.store() = mem_->store();
      m2.put(USER_FILE, c.bytes);
      set_platform(&p2);
      // watching: the pause counts as stuck, which leaves the message standing
      if (watch) p2.stuck_after_cs = 50;
      try {
        run_game();
        ADD_FAILURE() << c.what;
      } catch (const ScriptStuck&) {
        EXPECT_TRUE(watch);
        EXPECT_EQ(row_text(p2.screen(), 15), std::string(28, ' ') + "   ＤＡＴＡが違います")
            << c.what;
        EXPECT_EQ(p2.screen().cell(31, 15).colour, 5) << c.what;
        EXPECT_NE(row_text(p2.screen(), c.title_row).find("Ver. 3.1D"), std::string::npos) << c.what;
      } catch (const ProgramExit& e) {
        EXPECT_FALSE(watch);
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(p2.virtual_cs(), 100) << c.what << ": one second";
        EXPECT_EQ(p2.key_queries(), 0u) << c.what << ": no key wait";
        EXPECT_EQ(dump_text(p2.screen()), std::string(24, '\n')) << c.what;
      }
      EXPECT_EQ(m2.bytes(USER_FILE), c.bytes) << c.what;
      set_platform(&plat_);
    }
  }
}

TEST_F(UserDataTest, DiskConditionsDuringTheSaveAreAnsweredAndTheSaveCompletes) {
  fill_game();
  struct Case { FileOp op; int err; int count; const char* msg; } cases[] = {
      {FileOp::write, ERR_DISK_FULL, 3, "ＤＩＳＫにスペースがないです"},
      {FileOp::create, ERR_NOT_READY, 2, "ＤＩＳＫがセットされてません"},
      {FileOp::sync, ERR_DEVICE, 1, "ＤＩＳＫがセットされてません"},
      {FileOp::rename, ERR_WRITE_PROTECT, 1, "ＤＩＳＫが書き込み禁止です　"},
      {FileOp::create, ERR_EXISTS, 1, ""},
  };
  for (const auto& c : cases) {
    plat_.screen().cls();
    mem_->fail_next(c.op, c.err, c.count);
    if (c.err == ERR_WRITE_PROTECT) plat_.add_keys("k");
    const Snapshot before = snap();
    SAVEUSERDATA();
    EXPECT_EQ(row(23), *c.msg ? std::string(22, ' ') + c.msg : "") << c.err;
    if (c.err == ERR_WRITE_PROTECT) {
      EXPECT_EQ(row(14).substr(31), "準備ができたら");
      EXPECT_EQ(row(15).substr(33), "Hit Any Key");
      EXPECT_TRUE(plat_.script_done());
    }
    EXPECT_FALSE(mem_->has(USER_TMP_FILE));
    EXPECT_FALSE(mem_->is_open());
    EXPECT_EQ(lines_of(user_bytes()).size(), 5741u);
    new_run();
    load();
    // stock 0 is rebuilt by the start; everything else came back
    EXPECT_EQ(snap().zc, before.zc) << c.err;
    EXPECT_EQ(snap().mm, before.mm) << c.err;
    EXPECT_EQ(CXs(7), before.names[7]);
  }
}

TEST_F(UserDataTest, SaveWhenTheFileHasVanishedWritesIt) {
  mem_->store().erase(USER_FILE);
  SAVEUSERDATA();
  EXPECT_TRUE(mem_->has(USER_FILE));
  new_run();
  load();
}

TEST_F(UserDataTest, ASaveWritesItsFileInOneWriteAndOneSync) {
  fill_game();
  const int writes = mem_->calls(FileOp::write), syncs = mem_->calls(FileOp::sync);
  SAVEUSERDATA();
  EXPECT_EQ(mem_->calls(FileOp::write) - writes, 1);
  EXPECT_EQ(mem_->calls(FileOp::sync) - syncs, 1);
}

TEST_F(UserDataTest, ALastingDiskFaultKeepsItsMessageAndIsTriedAboutOnceASecond) {
  expect_lasting_fault_tried_about_once_a_second(
      FileOp::write, ERR_DISK_FULL, std::string(22, ' ') + "ＤＩＳＫにスペースがないです");
}

// The temporary file is there again at every creation, right after the
// save deleted it: never tried at once for ever, and nothing is shown.
TEST_F(UserDataTest, ATemporaryFileThatKeepsComingBackIsTriedAboutOnceASecond) {
  expect_lasting_fault_tried_about_once_a_second(FileOp::create, ERR_EXISTS, "");
}

TEST_F(UserDataTest, IncurableSaveErrorEndsInTheErrorDisplayAndKeepsTheOldFile) {
  const std::string old = user_bytes();
  mem_->fail_next(FileOp::create, ERR_ACCESS, 1);
  EXPECT_THROW(SAVEUSERDATA(), ProgramExit);
  EXPECT_EQ(row(15).substr(60), " 75  1830");
  EXPECT_EQ(user_bytes(), old);
}

TEST_F(UserDataTest, NewUserDataFileNeverOverwrites) {
  const std::string old = user_bytes();
  EXPECT_FALSE(new_user_data_file());
  EXPECT_EQ(user_bytes(), old);
  // the first file: empty roster, no party, message time not chosen
  new_run();
  load();
  EXPECT_EQ(roster_count(), 0);
  EXPECT_EQ(TT(TT_MSGTIME), 777);
  EXPECT_EQ(P(P_PARTYSIZE), 0);
}

}  // namespace
}  // namespace tv
