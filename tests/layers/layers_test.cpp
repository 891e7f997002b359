// The folders of the game form one order; an include may only reach a folder
// below its own (maze and town stand side by side and never include each
// other). This reads every include of the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> RANK = {
    {"common", 0}, {"platform", 1}, {"screens", 2}, {"startup", 3}, {"items", 4},
    {"party", 5},  {"guild", 6},    {"floors", 7},  {"magic", 8},   {"battle", 9},
    {"charmenu", 10}, {"maze", 11}, {"town", 11},   {"game", 12},
};

// "file: include" for every include under root/src against the order, and
// "file: folder" for a folder that has no place in it.
std::vector<std::string> layer_faults(const fs::path& root) {
  const fs::path src = root / "src";
  const std::regex include_line(R"(^\s*#\s*include\s*"([^"]*)\")");
  std::vector<std::string> faults;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const fs::path rel = fs::relative(f, src);
    const std::string name = rel.generic_string();
    // the programs' own sources beside the folders stand at the top
    const std::string own = rel.has_parent_path() ? rel.begin()->string() : "game";
    const auto mine = RANK.find(own);
    if (mine == RANK.end()) {
      faults.push_back(name + ": " + own);
      continue;
    }
    std::ifstream in(f);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string inc = m[1];
      const auto slash = inc.find('/');
      if (slash == std::string::npos) continue;  // a header of the same folder
      const std::string target = inc.substr(0, slash);
      const auto theirs = RANK.find(target);
      const bool wrong = theirs == RANK.end() ||  // "../" or a folder outside the order
                         theirs->second > mine->second ||
                         (theirs->second == mine->second && target != own);
      if (wrong) faults.push_back(name + ": " + inc);
    }
  }
  return faults;
}

TEST(Layers, NoIncludeGoesAgainstTheOrder) {
  const auto faults = layer_faults(TV_SOURCE_DIR);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(Layers, PlantedIncludesAreFound) {
  const fs::path root = fs::path(TV_BINARY_DIR) / "layers_fixture";
  fs::remove_all(root);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"src/magic/cast.cpp", "#include \"battle/battle.h\"\n"},            // up
      {"src/town/tavern.cpp", "  #  include \"maze/camp.h\"\n"},           // sideways
      {"src/common/a.h", "#include \"platform/platform.h\"\n"},           // up from the bottom
      {"src/maze/camp.cpp", "#include \"charmenu/menus.h\"\n#include \"maze/maze.h\"\n"
                            "#include \"view.h\"\n#include <vector>\n"},  // all fine
      {"src/battle/fight.cpp", "#include \"../maze/maze.h\"\n"},          // around the order
      {"src/main.cpp", "#include \"game/game.h\"\n"},                     // the top: fine
      {"src/startup/start.cpp", "#include \"game/game.h\"\n"},            // the top from below
      {"src/extra/x.cpp", "#include \"common/tables.h\"\n"},              // no place in the order
  };
  for (const auto& [path, text] : files) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  const std::vector<std::string> expected = {
      "battle/fight.cpp: ../maze/maze.h", "common/a.h: platform/platform.h",
      "extra/x.cpp: extra",               "magic/cast.cpp: battle/battle.h",
      "startup/start.cpp: game/game.h",   "town/tavern.cpp: maze/camp.h",
  };
  EXPECT_EQ(layer_faults(root), expected);
  fs::remove_all(root);
}

}  // namespace
