// A save killed at any moment leaves a file that the next start loads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <set>

#include "fixture.h"

namespace tv {
namespace {

// Runs the start-up fixture on real files in a temporary folder of its own, since a child process
// killed during a save can leave its work to the parent only on disk. The working directory is the
// process's own, so it is changed for the test and put back after.
class InterruptTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    std::string tmpl = (std::filesystem::temp_directory_path() / "tv-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    plat_.set_files(make_disk_files());
    // The disk files have replaced the memory files, so the fixture's helpers that go through mem_
    // can't be used here.
    mem_ = nullptr;
  }
  void TearDown() override {
    StartupTest::TearDown();
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Generation g of the roster: a name, a cell and a large value that must agree.
  static void make_generation(int g) {
    CXs(0) = "G" + std::to_string(g);
    C(0, C_STATUS) = 1;
    C(0, C_CLASSCODE) = 100;
    C(0, C_SPARE) = static_cast<float>(g);
    // Generation 3 has 3000009 gold and 299999997 experience, so a file mixing two generations
    // shows up as values that disagree.
    ZCd(0, ZC_GOLD) = g * 1000003.0;
    ZCd(0, ZC_EXP) = g * 99999999.0;
  }
  std::string old_cwd_, dir_;
};

TEST_F(InterruptTest, KilledSaveLeavesTheOldRosterOrTheNewOne) {
  make_generation(0);
  auto t0 = std::chrono::steady_clock::now();
  SAVEUSERDATA();
  // kill points spread over a few saves' time
  const int save_us = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - t0)
                                           .count());
  std::mt19937 gen(2024);
  // With a save of 2000 us the kill comes 0 to 7000 us after the fork.
  std::uniform_int_distribution<int> delay_us(0, 3 * save_us + 1000);
  int last = 0;
  std::set<int> seen;
  for (int round = 0; round < 24; ++round) {
    vf_close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // the child saves generation after generation until it is killed
      for (int g = last + 1;; ++g) {
        make_generation(g);
        try {
          SAVEUSERDATA();
        } catch (...) {
          // _exit ends the child without running the parent's test code; the parent then sees a
          // normal exit and fails the round.
          _exit(3);
        }
      }
    }
    usleep(static_cast<useconds_t>(delay_us(gen)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
    // Clears the tables, so the values checked below come from the file and not from the parent's
    // memory.
    new_run();
    try {
      TT(TT_FILEOP) = 0;
      READUSERDATA();
      TESTUSERDATA();
    } catch (const ProgramExit&) {
      FAIL() << "round " << round << ": the file did not pass the test";
    } catch (const GameError& e) {
      FAIL() << "round " << round << ": error " << e.number();
    }
    REBUILDPIECES();
    int g = static_cast<int>(C(0, C_SPARE));
    EXPECT_EQ(CXs(0), "G" + std::to_string(g));
    EXPECT_EQ(ZCd(0, ZC_GOLD), g * 1000003.0);
    EXPECT_EQ(ZCd(0, ZC_EXP), g * 99999999.0);
    // A kill before the first finished save leaves g equal to last; a smaller g would mean a
    // finished save was lost.
    EXPECT_GE(g, last);
    seen.insert(g);
    last = g;
  }
  EXPECT_GT(seen.size(), 5u) << "the saves went on between the kills; one save took "
                             << save_us << " us";
}

}  // namespace
}  // namespace tv
