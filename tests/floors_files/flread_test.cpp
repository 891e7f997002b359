// The floor change: which block D holds afterwards, and how damaged block
// files are taken.
#include "floors/floors.h"
#include "fixture.h"
#include "platform/valuefile.h"
#include "support/state.h"

namespace tv::test {
namespace {

class FloorChange : public FloorFiles {
 protected:
  // Writes block `block` (filled as fill_block does) to its file and returns
  // its maps.
  std::vector<float> store_block(int block) {
    fill_block(block);
    TT(TT_MAPFLOOR) = static_cast<float>(block * 10 + 1);
    MWRIT();
    return all_maps();
  }
  void go(int from, int to, int deepest) {
    TT(TT_MAPFLOOR) = static_cast<float>(from);
    P(P_PREVFLOOR) = static_cast<float>(from);
    P(P_FLOOR) = static_cast<float>(to);
    P(P_DEEPEST) = static_cast<float>(deepest);
    FLREAD();
  }
  // Edits line n (from 1) of a stored file.
  void set_line(const std::string& name, int n, const std::string& text) {
    auto lines = lines_of(files_->bytes(name));
    lines.at(n - 1) = text;
    files_->put(name, file_of(lines));
  }
};

TEST_F(FloorChange, ReadsBackEveryCellOfAWrittenBlock) {
  fill_block(0);
  TT(TT_MAPFLOOR) = 4;
  MWRIT();
  const auto written = D.raw();
  const std::string first = files_->bytes("1W95M.DAT");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    if (pass == 1) {  // a second write of the same block: new key, same cells
      D.raw() = written;
      TT(TT_MAPFLOOR) = 4;
      MWRIT();
      EXPECT_NE(files_->bytes("1W95M.DAT"), first);
    }
    D.clear();
    go(0, 4, 10);
    EXPECT_EQ(TT(TT_FILEOP), 2);
    EXPECT_FALSE(files_->is_open());
    auto now = D.raw();
    for (std::size_t n = 0; n < now.size(); ++n) {
      int k = n % 10, i = n / 10 % 21, j = n / 210;
      if (i == D_HEADER && (j == D_SCRAMBLE || (k == 3 && j != D_FLOOR))) continue;
      EXPECT_EQ(now[n], written[n]) << k << " " << i << " " << j;
    }
    EXPECT_EQ(D(3, D_HEADER, D_FLOOR), 4);
  }
}

TEST_F(FloorChange, KeepsClearsOrLoadsTheBlock) {
  enum Maps { KEPT, EMPTY, FROM_FILE };
  const struct {
    const char* what;
    int from, to, deepest;
    const char* written;  // the block file written on the way, "" for none
    bool read;
    Maps maps;
  } cases[] = {
      {"inside the block", 3, 4, 10, "", false, KEPT},
      {"down to a new block", 10, 11, 10, "1W95M.DAT", false, EMPTY},
      {"up to a known block", 11, 10, 11, "2W95M.DAT", true, FROM_FILE},
      {"from town", 0, 14, 20, "", true, FROM_FILE},
      {"first descent", 0, 1, 0, "", false, EMPTY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_game_state();
    files_->store().clear();
    // The file of the floor being entered holds block b; D holds block 7.
    const int b = (c.to - 1) / 10;
    const auto on_file = store_block(b);
    fill_block(7);
    const auto in_memory = all_maps();
    const int creates = files_->calls(FileOp::create), opens = files_->calls(FileOp::open_read);
    go(c.from, c.to, c.deepest);
    if (*c.written) {
      EXPECT_EQ(files_->calls(FileOp::create) - creates, 1);
      EXPECT_EQ(SNs(SN_BLOCKFILE), c.written);
      EXPECT_TRUE(files_->has(c.written));
    } else {
      EXPECT_EQ(files_->calls(FileOp::create), creates);
    }
    EXPECT_EQ(files_->calls(FileOp::open_read) - opens, c.read ? 1 : 0);
    switch (c.maps) {
      case KEPT: EXPECT_EQ(all_maps(), in_memory); break;
      case EMPTY: EXPECT_EQ(all_maps(), std::vector<float>(800, 0.0f)); break;
      case FROM_FILE: EXPECT_EQ(all_maps(), on_file); break;
    }
    EXPECT_EQ(D((c.to + 9) % 10, D_HEADER, D_FLOOR), c.to);
    EXPECT_GE(P(P_DEEPEST), c.to);
  }
}

TEST_F(FloorChange, MissingFileGivesEmptyMaps) {
  fill_block(0);
  go(0, 4, 10);
  EXPECT_EQ(all_maps(), std::vector<float>(800, 0.0f));
  EXPECT_EQ(D(3, D_HEADER, D_FLOOR), 4);
  EXPECT_EQ(D(5, D_HEADER, D_FLOOR), 6);  // headers stay
  EXPECT_EQ(P(P_DEEPEST), 10);
}

// Any other failure of the loader stays on the number of the operation that
// failed, at column 70 of row 22.
TEST_F(FloorChange, OtherErrorShowsTheNumberOfTheFailedOperation) {
  files_->fail_next(FileOp::open_read, ERR_DEVICE);
  bool ended = false;
  try {
    go(0, 4, 10);
  } catch (const ProgramExit&) {
    ended = true;  // the script ran out in the endless display
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(row_text(scr(), 22, false).substr(70, 4), " 40 ");
}

// Far larger than any block the game writes (a resumed expedition reads it
// from town): the display of the opening, and D as it was.
TEST_F(FloorChange, AFileFarLargerThanABlockShowsTheOpening) {
  store_block(0);
  files_->put("1W95M.DAT", files_->bytes("1W95M.DAT") + std::string(VF_READ_LIMIT, '\0'));
  fill_block(5);
  const auto before = all_maps();
  EXPECT_THROW(go(0, 4, 10), ProgramExit) << "the script ran out in the endless display";
  EXPECT_EQ(row_text(scr(), 22, false).substr(70, 4), " 40 ");
  EXPECT_EQ(all_maps(), before);
  EXPECT_FALSE(files_->is_open());
}

TEST_F(FloorChange, WrongFloorNumberClearsOnlyThatMap) {
  fill_block(0);
  D(3, D_HEADER, D_FLOOR) = 14;
  TT(TT_MAPFLOOR) = 1;
  MWRIT();
  const auto on_file = all_maps();
  D.clear();
  go(0, 4, 10);
  EXPECT_TRUE(map_empty(3));
  for (int k = 0; k < 10; ++k) {
    if (k == 3) continue;
    EXPECT_EQ(map_of(k), std::vector<float>(on_file.begin() + 80 * k, on_file.begin() + 80 * k + 80));
  }
}

// A value out of range clears the map of the floor entered (and the damaged
// map); every other cell is restored, none left in stored form, and a
// damaged stair square reads as 0.
TEST_F(FloorChange, ValueOutOfRangeClearsTheFloorsMap) {
  const struct {
    int line, damaged_slot;
  } cases[] = {{228, 7}, {829, -1}, {1, 0}, {836, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    files_->store().clear();
    const auto on_file = store_block(0);
    const auto headers = D.raw();
    set_line("1W95M.DAT", c.line, " 99999 ");
    D.clear();
    go(0, 4, 10);
    for (int k = 0; k < 10; ++k) {
      if (k == 3 || k == c.damaged_slot) {
        EXPECT_TRUE(map_empty(k)) << k;
        continue;
      }
      EXPECT_EQ(map_of(k), std::vector<float>(on_file.begin() + 80 * k, on_file.begin() + 80 * k + 80));
      if (c.line != 829 || k != 8) {
        EXPECT_EQ(D(k, D_HEADER, D_UPSTAIRS), headers[k + 10 * (20 + 21 * D_UPSTAIRS)]) << k;
      }
      EXPECT_EQ(D(k, D_HEADER, D_FLOOR), k + 1);
    }
    if (c.line > 820) {
      EXPECT_EQ(block_cell(c.line), 0);
    }
  }
}

// A file cut short, a value that does not convert, a key that is no key or
// anything after the last value: the file counts as missing, and the game
// goes on.
TEST_F(FloorChange, UnreadableFileCountsAsMissing) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* what;
    void (*edit)(Lines&);  // on the lines of a sound file, 0-based
  } cases[] = {
      {"cut short", [](Lines& l) { l.resize(500); }},
      {"not a number", [](Lines& l) { l[299] = "ABC"; }},
      {"beyond single precision", [](Lines& l) { l[299] = " 1E+99 "; }},
      {"no key", [](Lines& l) { l[800] = " 5 "; }},
      // the key cell's value lands in the key cell: a key, and shifted cells
      {"two values on the last map line", [](Lines& l) { l[799] += "," + l[800]; }},
      {"two values on a stairs line", [](Lines& l) { l[823] += " 5 "; }},
      {"an extra line", [](Lines& l) { l.push_back(" 0 "); }},
      {"an extra line that is no number", [](Lines& l) { l.push_back("ABC"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files_->store().clear();
    store_block(0);
    auto lines = lines_of(files_->bytes("1W95M.DAT"));
    c.edit(lines);
    files_->put("1W95M.DAT", file_of(lines));
    fill_block(5);
    go(0, 4, 10);
    EXPECT_FALSE(files_->is_open());
    EXPECT_EQ(all_maps(), std::vector<float>(800, 0.0f));
    EXPECT_EQ(D(6, D_HEADER, D_FLOOR), 57);  // the headers D held stay
    EXPECT_EQ(D(3, D_HEADER, D_FLOOR), 4);
  }
}

TEST_F(FloorChange, RefusesFloorsBeyondTheLast) {
  P(P_PREVPOS) = 10305;
  P(P_POSITION) = 20000;
  fill_block(0);
  const auto maps = all_maps();
  scr().locate(24, 12);
  scr().print("XXXX");
  go(7, 30001, 30000);
  EXPECT_EQ(P(P_FLOOR), 7);
  EXPECT_EQ(P(P_POSITION), 10305);
  EXPECT_EQ(P(P_DEEPEST), 30000);
  EXPECT_EQ(files_->calls(FileOp::create) + files_->calls(FileOp::open_read), 0);
  EXPECT_EQ(all_maps(), maps);
  EXPECT_EQ(row_text(scr(), 12), "");
}

TEST_F(FloorChange, TeleportMessageStandsOnRow14) {
  scr().locate(0, 12);
  scr().print("row twelve");
  TT(TT_TELEPORTING) = 1;
  scr().locate(24, 14);
  scr().print("XXXX");
  go(3, 5, 10);
  EXPECT_EQ(row_text(scr(), 12), "row twelve");
  EXPECT_EQ(row_text(scr(), 14), "");
}

// The message stays while the old block is written: a failed write shows
// its number beneath it, for good.
TEST_F(FloorChange, MovingMessageStandsWhileTheBlockIsWritten) {
  files_->fail_next(FileOp::create, ERR_ACCESS);
  EXPECT_THROW(go(10, 11, 10), ProgramExit);
  EXPECT_EQ(row_text(scr(), 12), std::string(33, ' ') + "移動しています");
  EXPECT_NE(row_text(scr(), 22).find("75"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
