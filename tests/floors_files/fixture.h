#pragma once
// Shared set-up of the floor-file tests: tables reset, headless screen,
// files in memory, the floor random table filled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables.h"
#include "floors/blockfile.h"
#include "floors/generator.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"

namespace tv::test {

// File faults a block write must survive without a partial file: none a
// player can cure, so each gets the writer's own answer.
struct FileFault {
  FileOp op;
  int error;
};
inline constexpr FileFault WRITE_FAULTS[] = {
    {FileOp::create, ERR_BAD_NAME}, {FileOp::create, ERR_ACCESS}, {FileOp::rename, ERR_ACCESS}};

// The disk conditions a player can cure, at each step of a block write, and
// the message each one shows on row 23.
struct CurableFault {
  FileOp op;
  int error;
  const char* message;
};
inline constexpr CurableFault CURABLE_FAULTS[] = {
    {FileOp::create, ERR_NOT_READY, "ＤＩＳＫがセットされてません"},
    {FileOp::write, ERR_DISK_FULL, "ＤＩＳＫにスペースがないです"},
    {FileOp::sync, ERR_DEVICE, "ＤＩＳＫがセットされてません"},
    {FileOp::rename, ERR_WRITE_PROTECT, "ＤＩＳＫが書き込み禁止です　"},
};

class FloorFiles : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    files_ = &install_memory_files(plat_);
    fill_floor_table();
  }

  // A block of visited marks that differs in every slot, row and group, and
  // headers naming the floors of `block`.
  static void fill_block(int block) {
    for (int k = 0; k < 10; ++k) {
      for (int y = 0; y < 20; ++y)
        for (int j = 0; j < 4; ++j) {
          int w = 0;
          for (int t = 0, p = 1; t < 5; ++t, p *= 10)
            if ((k * 7 + y * 3 + j * 5 + t) % 3 == 0) w += p;
          D(k, y, j) = static_cast<float>(w);
        }
      D(k, D_HEADER, D_FLOOR) = static_cast<float>(block * 10 + k + 1);
      D(k, D_HEADER, D_UPSTAIRS) = static_cast<float>(k * 100 + 19);
      D(k, D_HEADER, D_DOWNSTAIRS) = static_cast<float>(1900 + k);
    }
  }
  // Rows 0 .. 19 of one slot as a flat list.
  static std::vector<float> map_of(int slot) {
    std::vector<float> m;
    for (int y = 0; y < 20; ++y)
      for (int j = 0; j < 4; ++j) m.push_back(D(slot, y, j));
    return m;
  }
  static std::vector<float> all_maps() {
    std::vector<float> m;
    for (int k = 0; k < 10; ++k) {
      auto s = map_of(k);
      m.insert(m.end(), s.begin(), s.end());
    }
    return m;
  }
  static bool map_empty(int slot) {
    for (float v : map_of(slot))
      if (v != 0) return false;
    return true;
  }

  // The lines of a written value file (CR LF ends, a closing Ctrl+Z).
  static std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t e = bytes.find("\r\n", at);
      if (e == std::string::npos) {
        EXPECT_EQ(bytes.substr(at), "\x1a");
        break;
      }
      out.push_back(bytes.substr(at, e - at));
      at = e + 2;
    }
    return out;
  }
  static std::string file_of(const std::vector<std::string>& lines) {
    std::string b;
    for (const auto& l : lines) b += l + "\r\n";
    return b + "\x1a";
  }

  MemoryFiles* files_ = nullptr;
};

}  // namespace tv::test
