#pragma once
// Reading a real file whole, for tests that look at what the game wrote.
#include <fstream>
#include <sstream>
#include <string>

namespace tv {

inline std::string read_host_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace tv
