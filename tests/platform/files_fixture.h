#pragma once
// A platform whose host files are either a MemoryFiles or the real files of a
// fresh temporary folder (the test process works in that folder meanwhile).
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/error.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "support/errors.h"

namespace tv {

enum class Backend { memory, disk };

inline std::string backend_name(const ::testing::TestParamInfo<Backend>& i) {
  return i.param == Backend::memory ? "Memory" : "Disk";
}

class FilesTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    set_platform(&plat_);
    if (GetParam() == Backend::memory) {
      mem_ = &install_memory_files(plat_);
    } else {
      char cwd[PATH_MAX];
      ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
      old_cwd_ = cwd;
      std::string tmpl = (std::filesystem::temp_directory_path() / "tv-files-XXXXXX").string();
      ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
      dir_ = tmpl;
      ASSERT_EQ(chdir(dir_.c_str()), 0);
      plat_.set_files(make_disk_files());
    }
    vf_close();
  }
  void TearDown() override {
    vf_close();
    plat_.files().close();
    set_platform(nullptr);
    if (!dir_.empty()) {
      EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }

  HostFiles& files() { return plat_.files(); }

  // Puts a file with these bytes in place, behind the layer's back.
  void put(const std::string& name, const std::string& bytes) {
    if (mem_) {
      mem_->put(name, bytes);
      return;
    }
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The bytes of a file as stored.
  std::string get(const std::string& name) {
    if (mem_) return mem_->bytes(name);
    std::ifstream f(name, std::ios::binary);
    EXPECT_TRUE(f.good()) << "no file " << name;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  bool there(const std::string& name) {
    return mem_ ? mem_->has(name) : std::filesystem::exists(name);
  }

  HeadlessPlatform plat_;
  MemoryFiles* mem_ = nullptr;
  std::string dir_, old_cwd_;
};

}  // namespace tv
