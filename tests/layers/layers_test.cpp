// The folders of the game form one order, the list TV_FOLDER_ORDER of the top
// CMakeLists.txt: an include may only reach a folder below its own (the
// folders of one entry, maze and town, never include each other), and each
// folder's CMakeLists.txt links exactly the folders its sources include. This
// reads the list, every folder's links and every include of the sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The arguments of every call of `command` in a CMake file, comments left out.
std::vector<std::vector<std::string>> cmake_calls(const fs::path& file,
                                                  const std::string& command) {
  const std::string text = std::regex_replace(read_file(file), std::regex("#[^\n]*"), "");
  const std::regex call("\\b" + command + R"(\s*\(([^)]*)\))");
  std::vector<std::vector<std::string>> calls;
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
    std::istringstream args((*it)[1].str());
    calls.emplace_back(std::istream_iterator<std::string>(args),
                       std::istream_iterator<std::string>());
  }
  return calls;
}

// Each folder's place in TV_FOLDER_ORDER; the folders of one entry share it.
std::map<std::string, int> folder_ranks(const fs::path& root) {
  std::map<std::string, int> rank;
  for (const auto& args : cmake_calls(root / "CMakeLists.txt", "set")) {
    if (args.empty() || args[0] != "TV_FOLDER_ORDER") continue;
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::istringstream tier(args[i]);
      for (std::string dir; std::getline(tier, dir, ',');) rank[dir] = static_cast<int>(i);
    }
  }
  return rank;
}

// What the folder's library links of the tv_ libraries, without the prefix.
std::set<std::string> folder_links(const fs::path& root, const std::string& dir) {
  std::set<std::string> links;
  const fs::path file = root / "src" / dir / "CMakeLists.txt";
  if (!fs::exists(file)) return links;
  for (const auto& args : cmake_calls(file, "target_link_libraries")) {
    if (args.empty() || args[0] != "tv_" + dir) continue;
    for (const std::string& a : args)
      if (a != args[0] && a.rfind("tv_", 0) == 0) links.insert(a.substr(3));
  }
  return links;
}

// The faults of the tree under root, sorted: "file: include" for an include
// against the order, "file: folder" for a folder that has no place in it, and
// "folder/CMakeLists.txt: tv_x why" for a link that is not what the folder's
// sources include.
std::vector<std::string> layer_faults(const fs::path& root) {
  const auto rank = folder_ranks(root);
  if (rank.empty()) return {"CMakeLists.txt: no TV_FOLDER_ORDER"};
  const fs::path src = root / "src";
  const std::regex include_line(R"(^\s*#\s*include\s*"([^"]*)\")");
  std::vector<std::string> faults;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::set<std::string>> included;  // the folders below, by folder
  for (const fs::path& f : files) {
    const fs::path rel = fs::relative(f, src);
    const std::string name = rel.generic_string();
    // the programs' own sources beside the folders stand at the top
    const bool program = !rel.has_parent_path();
    const std::string own = program ? "game" : rel.begin()->string();
    const auto mine = rank.find(own);
    if (mine == rank.end()) {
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
      if (target == own) continue;
      const auto theirs = rank.find(target);
      // "../", a folder outside the order, one above or one beside
      if (theirs == rank.end() || theirs->second >= mine->second)
        faults.push_back(name + ": " + inc);
      else if (!program)
        included[own].insert(target);
    }
  }
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(src))
    if (e.is_directory() && rank.count(e.path().filename().string()))
      folders.insert(e.path().filename().string());
  for (const std::string& dir : folders) {
    const std::string file = dir + "/CMakeLists.txt: tv_";
    const auto& inc = included[dir];
    const auto links = folder_links(root, dir);
    for (const std::string& l : links) {
      const auto theirs = rank.find(l);
      if (theirs == rank.end() || theirs->second >= rank.at(dir))
        faults.push_back(file + l + " against the order");
      else if (!inc.count(l))
        faults.push_back(file + l + " linked, never included");
    }
    for (const std::string& i : inc)
      if (!links.count(i)) faults.push_back(file + i + " included, not linked");
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(Layers, IncludesAndLinksKeepTheOrder) {
  const auto faults = layer_faults(TV_SOURCE_DIR);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(Layers, PlantedFaultsAreFound) {
  const fs::path root = fs::path(TV_BINARY_DIR) / "layers_fixture";
  fs::remove_all(root);
  auto plant = [&](const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, text] : files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
  };
  plant({{"src/common/tables.h", ""}});
  EXPECT_EQ(layer_faults(root), std::vector<std::string>{"CMakeLists.txt: no TV_FOLDER_ORDER"});
  plant({
      {"CMakeLists.txt", "# bottom first\nset(TV_FOLDER_ORDER common platform  # low\n"
                         "  startup magic battle charmenu\n  maze,town game)\n"},
      {"src/magic/cast.cpp", "#include \"battle/battle.h\"\n"},            // up
      {"src/town/tavern.cpp", "  #  include \"maze/camp.h\"\n"},           // sideways
      {"src/common/a.h", "#include \"platform/platform.h\"\n"},           // up from the bottom
      {"src/maze/camp.cpp", "#include \"charmenu/menus.h\"\n#include \"maze/maze.h\"\n"
                            "#include \"view.h\"\n#include <vector>\n"},  // all fine
      {"src/maze/CMakeLists.txt", "target_link_libraries(tv_maze PUBLIC\n  tv_charmenu)\n"},
      {"src/battle/fight.cpp", "#include \"../maze/maze.h\"\n"},          // around the order
      {"src/main.cpp", "#include \"game/game.h\"\n"},                     // the top: fine
      {"src/startup/start.cpp", "#include \"game/game.h\"\n"},            // the top from below
      {"src/extra/x.cpp", "#include \"common/tables.h\"\n"},              // no place in the order
      // links: one missing, one never used, one up, one that is no folder
      {"src/battle/round.cpp", "#include \"magic/magic.h\"\n#include \"platform/screen.h\"\n"},
      {"src/battle/CMakeLists.txt",
       "target_link_libraries(tv_battle PUBLIC tv_magic tv_common)\n"
       "target_link_libraries(tv_other PUBLIC tv_platform)\n"},  // another target's
      {"src/charmenu/CMakeLists.txt", "target_link_libraries(tv_charmenu PUBLIC tv_maze\n"
                                      "  tv_platform_headless PNG::PNG)  # tv_common\n"},
      {"src/platform/screen.cpp", "#include \"common/tables.h\"\n"},  // no CMakeLists.txt
  });
  const std::vector<std::string> expected = {
      "battle/CMakeLists.txt: tv_common linked, never included",
      "battle/CMakeLists.txt: tv_platform included, not linked",
      "battle/fight.cpp: ../maze/maze.h",
      "charmenu/CMakeLists.txt: tv_maze against the order",
      "charmenu/CMakeLists.txt: tv_platform_headless against the order",
      "common/a.h: platform/platform.h",
      "extra/x.cpp: extra",
      "magic/cast.cpp: battle/battle.h",
      "platform/CMakeLists.txt: tv_common included, not linked",
      "startup/start.cpp: game/game.h",
      "town/tavern.cpp: maze/camp.h",
  };
  EXPECT_EQ(layer_faults(root), expected);
  fs::remove_all(root);
}

}  // namespace
