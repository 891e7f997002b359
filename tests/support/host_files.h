#pragma once
// Real files for tests that look at what the game wrote: reading one whole,
// and a fresh folder to work in.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tv {

inline std::string read_host_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void write_host_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh temporary folder is the working directory for as long as this
// lives; then the old one is again, and the folder goes with what it holds.
class TempWorkingFolder {
 public:
  TempWorkingFolder() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) throw std::runtime_error("no working directory");
    old_ = cwd;
    std::string tmpl = (std::filesystem::temp_directory_path() / "tv-files-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr || chdir(tmpl.c_str()) != 0)
      throw std::runtime_error("no temporary folder");
    dir_ = tmpl;
  }
  ~TempWorkingFolder() {
    if (chdir(old_.c_str()) != 0) return;  // the folder is then left behind
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

  // Every file in it, by name.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      out[e.path().filename().string()] = read_host_file(e.path().string());
    return out;
  }
  // Exactly these files in it.
  void set_files(const std::map<std::string, std::string>& files) const {
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : files) write_host_file((dir_ / name).string(), bytes);
  }

 private:
  std::string old_;
  std::filesystem::path dir_;
};

}  // namespace tv
