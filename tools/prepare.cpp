// torvenia-prepare --dir DIR EDITS: loads the game folder's user data as the
// game starts, sets the values the edits file names and saves it again with
// the game's own save (the message time is taken from P 16 as at a start);
// a prepared folder for a recorded game. One edit a line:
//   P i v         the party record
//   C row col v   a roster row's value
//   ZC row col v  a roster row's large value
//   CX row NAME   a roster row's name (UTF-8)
// Blank lines and lines starting with # are skipped.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/cp932.h"
#include "common/error.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "startup/startup.h"

using namespace tv;

namespace {

bool apply(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  in >> what;
  int a = 0, b = 0;
  double v = 0;
  if (what == "P" && in >> a >> v) P(a) = static_cast<float>(v);
  else if (what == "C" && in >> a >> b >> v) C(a, b) = static_cast<float>(v);
  else if (what == "ZC" && in >> a >> b >> v) ZCd(a, b) = v;
  else if (what == "CX" && in >> a >> std::ws) {
    std::string name;
    std::getline(in, name);
    CXs(a) = to_cp932(name);
  } else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != "--dir") {
    std::fprintf(stderr, "usage: torvenia-prepare --dir DIR EDITS\n");
    return 2;
  }
  std::ifstream edits(argv[3]);
  if (!edits || chdir(argv[2]) != 0) {
    std::fprintf(stderr, "torvenia-prepare: cannot read %s or enter %s\n", argv[3], argv[2]);
    return 2;
  }
  HeadlessPlatform plat;
  set_platform(&plat);
  try {
    load_game();
    std::string line;
    for (int n = 1; std::getline(edits, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      if (!apply(line)) {
        std::fprintf(stderr, "torvenia-prepare: line %d: %s\n", n, line.c_str());
        return 2;
      }
    }
    CHECKUSERRANGES();
    LOADTAIL();  // as the game's start would, so that the save writes what it would
    SAVEUSERDATA();
    vf_close();
  } catch (const GameError& e) {
    std::fprintf(stderr, "torvenia-prepare: error %d\n", e.number());
    return 1;
  } catch (const ProgramExit&) {
    std::fprintf(stderr, "torvenia-prepare: the user data does not pass the game's test\n");
    return 1;
  }
  return 0;
}
