// A disk condition the player can cure while a block file is written: the
// camp's save and quit and the climb back to town wait it out, and the game
// goes on to write files a run without the fault writes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/roster.h"
#include "common/tables.h"
#include "platform/files_memory.h"
#include "fixture.h"
#include "support/fixtures.h"

namespace tv {
namespace {

const std::string BLOCK = "1W95M.DAT";

class BlockWritePlay : public PlayTest {
 protected:
  // Two fighters enter the maze, and the keys run from there; the files
  // left at the end.
  std::map<std::string, std::string> expedition(const std::string& keys) {
    mem_->store() = files_;
    start();
    fighters_in_party({0, 1});
    EXPECT_TRUE(play(Next::TOWNMENU, "7" "0{ENTER}" + keys));
    return mem_->store();
  }
  void SetUp() override {
    PlayTest::SetUp();
    files_ = mem_->store();
  }
  std::map<std::string, std::string> files_;  // as the first start finds them
};

TEST_F(BlockWritePlay, CurableFaultDuringTheBlockWriteLosesNothing) {
  const struct {
    const char* path;
    const char* keys;  // from the camp of the first entry to the end of the run
  } paths[] = {{"camp save", "6Y"}, {"up to town, then saved", "0Y0"}};
  const struct {
    FileOp op;
    int error;
    const char* message;
  } faults[] = {
      {FileOp::create, ERR_NOT_READY, "ＤＩＳＫがセットされてません"},
      {FileOp::write, ERR_DISK_FULL, "ＤＩＳＫにスペースがないです"},
      {FileOp::rename, ERR_WRITE_PROTECT, "ＤＩＳＫが書き込み禁止です　"},
  };
  for (const auto& p : paths) {
    const auto whole = expedition(p.keys);
    ASSERT_TRUE(whole.count(BLOCK)) << p.path;
    ASSERT_TRUE(whole.count(USER_FILE)) << p.path;
    ASSERT_NE(whole.at(USER_FILE), files_.at(USER_FILE)) << p.path;
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(p.path) + ", error " + std::to_string(f.error));
      // the block file is the first file written: the fault strikes it twice
      mem_->fail_next(f.op, f.error, 2);
      const bool key = f.error == ERR_WRITE_PROTECT;
      const std::string keys = p.keys;
      // the write-protect message waits for a key after each failed try
      const std::string typed = key ? keys.substr(0, 2) + "ab" + keys.substr(2) : keys;
      EXPECT_EQ(expedition(typed), whole);
      if (key) {
        const std::string shot = shot_with("Hit Any Key");
        EXPECT_NE(shot.find(std::string(22, ' ') + f.message), std::string::npos) << shot;
        EXPECT_NE(shot.find(std::string(31, ' ') + "準備ができたら"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace tv
