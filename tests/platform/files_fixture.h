#pragma once
// A platform whose host files are either a MemoryFiles or the real files of a
// fresh temporary folder (the test process works in that folder meanwhile).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/error.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "support/errors.h"
#include "support/host_files.h"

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
      folder_.emplace();
      plat_.set_files(make_disk_files());
    }
    vf_close();
  }
  void TearDown() override {
    vf_close();
    plat_.files().close();
    set_platform(nullptr);
    folder_.reset();
  }

  HostFiles& files() { return plat_.files(); }

  // Puts a file with these bytes in place, behind the layer's back.
  void put(const std::string& name, const std::string& bytes) {
    if (mem_) {
      mem_->put(name, bytes);
      return;
    }
    write_host_file(name, bytes);
  }
  // The bytes of a file as stored.
  std::string get(const std::string& name) {
    if (mem_) return mem_->bytes(name);
    EXPECT_TRUE(std::filesystem::exists(name)) << "no file " << name;
    return read_host_file(name);
  }
  bool there(const std::string& name) {
    return mem_ ? mem_->has(name) : std::filesystem::exists(name);
  }

  HeadlessPlatform plat_;
  MemoryFiles* mem_ = nullptr;
  std::optional<TempWorkingFolder> folder_;
};

}  // namespace tv
