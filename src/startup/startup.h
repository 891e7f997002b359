#pragma once
// The main program's start-up, the user-data file and its save, and the
// file-error handler.
#include <cstdint>
#include <string>

#include "common/error.h"
#include "common/flow.h"

namespace tv {

// Writes a fresh user-data file (an empty roster, by the game's own save)
// into the working directory when none is there. Returns false when one exists.
bool new_user_data_file();

// The title banner at row MV.BANNERROW.
void TITLEBANNER();

// Clears the screen and ends the program; never returns.
[[noreturn]] void PROGRAMEND();

// ---- Files -----------------------------------------------------------------------
inline const std::string SCENARIO_FILE = "TORVEN-S.DAT";
inline const std::string USER_FILE = "TRV95-U.DAT";
// The save writes here first and renames the complete file over USER_FILE.
inline const std::string USER_TMP_FILE = "TRV95-U.TMP";
constexpr int USER_FILE_VALUES = 5741;

// ---- The file-error handler ----------------------------------------------------
// Location numbers: which statement of the main program failed, shown in the
// error display. Stable from run to run.
enum Loc : int {
  LOC_SCENARIO = 1050,
  LOC_READUSER = 1070,
  LOC_TESTUSER = 1190,
  LOC_RANGES = 1215,
  LOC_REBUILD = 1220,
  LOC_TABLES = 1250,
  LOC_TAIL = 1290,
  LOC_SAVE_PACK = 1810,
  LOC_SAVE_WRITE = 1830,
  LOC_SAVE_UNSCRAMBLE = 1840,
  LOC_TOWN = 2000,
};

// Answers error `e` of the statement at `loc` as the main program's handler:
// closes every file, shows the disk or missing-file message and returns when
// the statement is to run again; anything else ends in the error display,
// which never returns (closing the window throws ProgramExit through it).
// `failures` counts the statement's failed tries so far, this one included;
// the pause before the next try of a disk condition, or of a temporary file
// that is there again, grows with it.
void FILEERROR(const GameError& e, int loc, int failures = 1);
// The handler's answer to the disk conditions a player can cure (no medium or
// a drive not ready, a full medium, a write-protected one), for every writer
// that retries: the message at column 22 of row 23 (the write-protect one
// then waits for a key), and true, the failed operation is to run again.
// False for any other error, with nothing shown. `failures` counts the failed
// tries of the operation so far: the pause before the next try grows with it.
bool disk_retry(int number, int failures);
// The count after one more failed try; it stops at 100, past the longest pause.
inline int one_more_failure(int failures) { return failures < 100 ? failures + 1 : failures; }
// The endless display of an error number and its location.
[[noreturn]] void ERRORDISPLAY(int number, int loc);

// Runs `op` (a statement of the main program, or its call of a procedure)
// under the main program's handler: it is run again for as long as the
// handler asks for a retry.
template <class F>
decltype(auto) guarded(int loc, F&& op) {
  for (int failures = 1;; failures = one_more_failure(failures)) {
    try {
      return op();
    } catch (const GameError& e) {
      FILEERROR(e, loc, failures);
    }
  }
}

// ---- Start-up steps --------------------------------------------------------------
// SCENARIO_FILE -> SNs(1..13), LXs, WXs, GXs, Ts (not 5, 9, 12).
void LOADSCENARIO();
// Reads the user-data file as stored (scrambled), with the climbing banner.
void READUSERDATA();
// Unscrambles and tests what READUSERDATA read; DATAMISMATCH on failure.
void TESTUSERDATA();
// Error 9 when a loaded value is one no save of the game writes.
void CHECKUSERRANGES();
[[noreturn]] void DATAMISMATCH();
// C's pieces -> ZCd: hit points, experience, gold, kills, level.
void REBUILDPIECES();
// P_DEEPEST -> the shop's stock digits in B (through TT_LIST); B(0) := -30000.
void RESETSTOCK();
// Ss, DXs, AXs, NXs, L, ZL, with the title banner drawn on row 3 on the way.
void BUILDCLASSTABLES();
// W (flags and the five columns of spells 1..60) and G.
void BUILDSPELLTABLES();
// ZC_HP capped at ZC_MAXHP; TT_MSGTIME from P_MSGTIME (777 outside 0..10000); ZT_ADVENTURES.
void LOADTAIL();
// The start-up's loading steps in their order, without the handler and the
// banners (for the tools and tests): the scenario, the user data read, tested
// and rebuilt, the stock and the class and spell tables. LOADTAIL is the
// caller's.
void load_game();

// ---- The save ----------------------------------------------------------------------
// Writes the user-data file; memory is left as it was apart from the cells
// the save sets for the file.
void SAVEUSERDATA();
// ZCd -> C's pieces (the reverse of REBUILDPIECES), each piece kept in range.
void PACKPIECES();
// C, P, B, MM made storable, the save's cells set, summed and scrambled; UV set.
void SCRAMBLEUSERDATA();
// The file itself, without the handler: written under a temporary name, read
// back through the start-up's tests, and only then put in place of the old
// one; error 9 (the old file kept) when the next start would refuse it.
void WRITEUSERDATA();
// The tables as they stand (scrambled) into file `name`, with no read-back.
void WRITEUSERFILE(const std::string& name);
// UV.USERKEY, C, P, B, MM back from their scrambled form.
void UNSCRAMBLEUSERDATA();
// B, P, C -> UV.USERSUM1, UV.USERSUM2, the two weighted sums.
void SUMUSERDATA();

// Scalars of the user-data file.
struct UserFileVars {
  float USERKEY = 0;
  float USERCHECK = 0;
  std::int32_t USERSUM1 = 0;
  std::int32_t USERSUM2 = 0;
};
inline UserFileVars UV;

}  // namespace tv
