// Whole games on the real files of a folder, with the host's own file calls
// failing: each call's error reaches the retry or the display it is due.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/tables.h"
#include "fixture.h"
#include "support/host_files.h"

namespace tv {
namespace {

using Files = std::map<std::string, std::string>;

// The names of the files that differ between a and b ("" when none do).
std::string differing(const Files& a, const Files& b) {
  std::string out;
  for (const Files* f : {&a, &b})
    for (const auto& [name, bytes] : *f) {
      const Files& other = f == &a ? b : a;
      const auto it = other.find(name);
      if ((it == other.end() || it->second != bytes) && out.find(name) == std::string::npos)
        out += name + " ";
    }
  return out;
}

// The host error `error` strikes `op` on the files whose names begin with
// `file`, `count` times (below 0: for good).
struct Fault {
  FileOp op;
  int error;
  int count;
  std::string file;
};

// Where a fault strikes: the keys from the camp of the first entry to the
// end of the run, and the file being written there.
struct Place {
  const char* what;
  const char* keys;
  const char* file;
};
const Place USER_SAVE{"the user-data save", "6Y", "TRV95-U"};
const Place CAMP_BLOCK{"the camp's block write", "6Y", "1W95M"};
const Place TOWN_BLOCK{"the return to town", "0Y0", "1W95M"};
const Place TOWN_SAVE{"the town's save", "0Y0", "TRV95-U"};

// Far more host calls than any of these runs makes: past them a run spins.
constexpr int SPIN_CALLS = 5000;
struct Spinning {};

class DiskFaultPlay : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    first_ = mem_->store();
    mem_ = nullptr;  // gone with the memory files
    plat_.set_files(make_disk_files([this](FileOp op, const std::string& name) {
      if (++calls_ > SPIN_CALLS) throw Spinning{};
      if (fault_.count == 0 || op != fault_.op || name.rfind(fault_.file, 0) != 0) return 0;
      if (fault_.count > 0) --fault_.count;
      ++struck_;
      return fault_.error;
    }));
    // the retries without a key wait show their message before each pause
    plat_.on_pause = [this](int) { shots_.push_back(dump_text(plat_.screen())); };
  }

  struct Run {
    Files files;
    int exit = -1;  // 3: stuck, 4: spinning
    bool all_keys = false;  // every key was taken
    std::vector<std::string> shots;
  };
  // The main program from `at` on the folder as the first start finds it, the
  // run set up by `ready` after the start.
  Run game(Next at, const std::function<void()>& ready, const std::string& keys,
           const Fault& fault) {
    Files files = first_;
    if (!leftover_.empty()) files[leftover_] = "cut short";
    folder_.set_files(files);
    if (plant_) plant_();
    fault_ = {};
    calls_ = 0;
    start();
    ready();
    fault_ = fault;
    struck_ = 0;
    plat_.add_keys(keys);
    Run run;
    try {
      main_loop(at);
    } catch (const ProgramExit& e) {
      run.exit = e.code;
    } catch (const ScriptStuck&) {
      run.exit = 3;
    } catch (const Spinning&) {
      run.exit = 4;
    }
    run.all_keys = plat_.script_done();
    run.files = folder_.files();
    run.shots = shots_;
    return run;
  }
  // Two fighters enter the maze, and the keys run from the camp there.
  Run expedition(const std::string& keys, const Fault& fault) {
    return game(Next::TOWNMENU, [this] { fighters_in_party({0, 1}); }, "7" "0{ENTER}" + keys,
                fault);
  }
  // A party that cannot act steps onto a fixed battle and falls; the keys run out at the town menu after the wipe-out's save.
  Run lost_whole() {
    return game(
        Next::MAZE,
        [] {
          before_a_fixed_battle();
          for (float status : {101.0f, 10001.0f, 20000.0f}) {
            const int r = new_character();
            make_plain(r, {.status = status, .hp = 0, .maxhp = 12});
            ASSERT_TRUE(add_member(r));
          }
        },
        "8" "1Y" "x", {});
  }

  // The run at `p` without a fault, which saves both files.
  Run whole_run(const Place& p) {
    Run whole = expedition(p.keys, {});
    EXPECT_EQ(whole.exit, 0) << p.what;
    EXPECT_TRUE(whole.all_keys) << p.what;
    EXPECT_TRUE(whole.files.count("1W95M.DAT")) << p.what;
    EXPECT_NE(whole.files.at(USER_FILE), first_.at(USER_FILE)) << p.what;
    return whole;
  }

  // `error` strikes `op` twice at `p` and then clears: `message` shows at the
  // retries, and the files end as `whole` left them.
  void expect_cured(const Place& p, const Run& whole, FileOp op, int error, const char* message) {
    const bool key = error == EROFS;
    const std::string keys = p.keys;
    // the write-protect message waits for a key after each failed try
    const std::string typed = key ? keys.substr(0, 2) + "ab" + keys.substr(2) : keys;
    shots_.clear();
    const Run run = expedition(typed, {op, error, 2, p.file});
    EXPECT_EQ(struck_, 2);
    EXPECT_EQ(run.exit, 0);
    EXPECT_TRUE(run.all_keys);
    EXPECT_EQ(differing(run.files, whole.files), "");
    const std::string shot = shot_with(std::string(22, ' ') + message);
    EXPECT_NE(shot, "");
    EXPECT_EQ(shot.find("Hit Any Key") != std::string::npos, key) << shot;
  }

  TempWorkingFolder folder_;
  Files first_;
  std::string leftover_;  // a temporary file that a save cut short left
  std::function<void()> plant_;  // lays something odd into the folder before the start
  Fault fault_{};
  int struck_ = 0;
  int calls_ = 0;
};

TEST_F(DiskFaultPlay, AFaultThatClearsAtEachCallLosesNothing) {
  const struct {
    FileOp op;
    int error;
    const char* message;
  } calls[] = {
      {FileOp::create, ENOMEDIUM, "ＤＩＳＫがセットされてません"},
      {FileOp::write, EIO, "ＤＩＳＫにスペースがないです"},
      {FileOp::sync, EROFS, "ＤＩＳＫが書き込み禁止です　"},
      {FileOp::rename, ENOSPC, "ＤＩＳＫにスペースがないです"},
  };
  for (const Place& p : {USER_SAVE, CAMP_BLOCK, TOWN_BLOCK}) {
    const Run whole = whole_run(p);
    for (const auto& c : calls) {
      SCOPED_TRACE(std::string(p.what) + ", call " + std::to_string(static_cast<int>(c.op)));
      expect_cured(p, whole, c.op, c.error, c.message);
    }
  }
}

// The save's own temporary file is part of the writing: its read-back, and the
// delete of one that a save cut short left, are retried as the writes are.
TEST_F(DiskFaultPlay, AFaultThatClearsAtTheTemporaryFileLosesNothing) {
  const struct {
    Place place;
    FileOp op;
    int error;
    const char* message;
  } calls[] = {
      {TOWN_SAVE, FileOp::open_read, ENOMEDIUM, "ＤＩＳＫがセットされてません"},
      {TOWN_SAVE, FileOp::open_read, EIO, "ＤＩＳＫにスペースがないです"},
      {USER_SAVE, FileOp::remove, EIO, "ＤＩＳＫにスペースがないです"},
      {CAMP_BLOCK, FileOp::remove, EIO, "ＤＩＳＫにスペースがないです"},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(std::string(c.place.what) + ", call " + std::to_string(static_cast<int>(c.op)) +
                 ", " + std::strerror(c.error));
    leftover_.clear();
    const Run whole = whole_run(c.place);
    if (c.op == FileOp::remove) leftover_ = std::string(c.place.file) + ".TMP";
    expect_cured(c.place, whole, c.op, c.error, c.message);
  }
}

// Access refused at any call is no condition a player cures: the old user-data
// file stays, and each place answers as it always does.
TEST_F(DiskFaultPlay, ARefusalAtEachCallKeepsItsDisplay) {
  const struct {
    Place place;
    const char* keys;  // the run ends where the fault strikes
    int row, col;      // where the error shows, and what stays there; row -1: the program ends
    const char* shown;
  } places[] = {
      {USER_SAVE, "6Y", 15, 60, " 75  1830"},
      {CAMP_BLOCK, "6Y", 22, 5, " 75 "},
      {TOWN_BLOCK, "0Y", -1, 0, ""},
  };
  for (const auto& p : places) {
    for (FileOp op : {FileOp::create, FileOp::write, FileOp::sync, FileOp::rename}) {
      SCOPED_TRACE(std::string(p.place.what) + ", call " + std::to_string(static_cast<int>(op)));
      const Run run = expedition(p.keys, {op, EACCES, -1, p.place.file});
      EXPECT_EQ(struck_, 1);
      EXPECT_TRUE(run.all_keys);
      EXPECT_TRUE(run.files.at(USER_FILE) == first_.at(USER_FILE));
      // the keys run out in the display; the return to town ends the program
      EXPECT_EQ(run.exit, p.row < 0 ? 1 : 0);
      if (p.row >= 0) {
        const std::string shown = p.shown;
        EXPECT_EQ(row(p.row).substr(p.col, shown.size()), shown) << screen();
      }
    }
  }
}

// A left-over temporary file that the existence check cannot see: a link that
// leads nowhere or to itself. Its name goes, and a file a link leads to stays.
TEST_F(DiskFaultPlay, ALinkLeftAtTheTemporaryFileIsDeletedAndTheSaveEndsWhole) {
  // a file of another folder, gone with the test
  struct Outside {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tv-outside-" + std::to_string(::getpid()));
    Outside() { std::filesystem::create_directories(dir); }
    ~Outside() { std::filesystem::remove_all(dir); }
  } outside_folder;
  const std::string outside = (outside_folder.dir / "KEEP.DAT").string();
  const std::string kept = "not the game's\r\n";
  write_host_file(outside, kept);
  const struct {
    const char* what;
    std::string target;
  } plants[] = {
      {"a link to a missing file", "nowhere"},
      {"a link to itself", USER_TMP_FILE},
      {"a link to a file outside the folder", outside},
  };
  const struct {
    const char* what;
    std::function<Run()> run;
    const char* shown;  // on a screen of the run before its save
  } places[] = {
      {"the town's 0", [this] { return expedition(TOWN_SAVE.keys, {}); }, "どこへ行きますか"},
      {"the camp's 6 Y", [this] { return expedition(USER_SAVE.keys, {}); }, "本当に中断してよろしいですか ?"},
      {"a party lost whole", [this] { return lost_whole(); }, "全員倒れてしまった !"},
  };
  for (const auto& place : places) {
    plant_ = nullptr;
    const Run whole = place.run();
    ASSERT_EQ(whole.exit, 0) << place.what;
    ASSERT_TRUE(whole.all_keys) << place.what;
    ASSERT_NE(whole.files.at(USER_FILE), first_.at(USER_FILE)) << place.what;
    ASSERT_NE(shot_with(place.shown), "") << place.what;
    for (const auto& plant : plants) {
      SCOPED_TRACE(std::string(place.what) + ", " + plant.what);
      plant_ = [&] { ASSERT_EQ(::symlink(plant.target.c_str(), USER_TMP_FILE.c_str()), 0); };
      const Run run = place.run();
      EXPECT_EQ(run.exit, 0);
      EXPECT_TRUE(run.all_keys);
      struct stat st;
      EXPECT_NE(::lstat(USER_TMP_FILE.c_str(), &st), 0);
      EXPECT_EQ(differing(run.files, whole.files), "");
      EXPECT_TRUE(run.shots == whole.shots) << "the screens differ";
      EXPECT_EQ(read_host_file(outside), kept);
    }
  }
  plant_ = nullptr;
}

// The answer to a file that is there already deletes the name in the way
// without asking whether it is there.
TEST_F(DiskFaultPlay, TheAnswerToAnExistingFileDeletesALinkThatLeadsNowhere) {
  for (const char* target : {"nowhere", "TRV95-U.TMP"}) {
    ASSERT_EQ(::symlink(target, USER_TMP_FILE.c_str()), 0);
    FILEERROR(GameError(ERR_EXISTS), LOC_SAVE_WRITE, 1);
    struct stat st;
    EXPECT_NE(::lstat(USER_TMP_FILE.c_str(), &st), 0) << target;
  }
}

}  // namespace
}  // namespace tv
