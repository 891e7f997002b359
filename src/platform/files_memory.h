#pragma once
// MemoryFiles: host files kept in memory, for tests. A map from file name to
// bytes with the error numbers of the disk version (files.h), one file open
// at a time, and fault injection.
//
//   auto& mf = install_memory_files(platform);
//   mf.put("TORVEN-S.DAT", bytes);
//   mf.fail_next(FileOp::create, ERR_DISK_FULL);       // the next create fails with 67
//   mf.appear_after("TRV95-U.DAT", 3, bytes);         // 3 opens fail with 63, the 4th finds it
//   EXPECT_EQ(mf.bytes("OUT.DAT"), " 12 \r\n\x1a");
#include <map>
#include <string>

#include "platform/files.h"

namespace tv {

class Platform;

class MemoryFiles final : public HostFiles {
 public:
  // ---- HostFiles
  // 63 missing or bad name (a missing temporary file as on disk)
  void open_read(const std::string& name, FileKind kind = FileKind::data) override;
  void create(const std::string& name) override;     // 64 exists, 55 bad name
  std::size_t read(char* buf, std::size_t n) override;  // 57 nothing open for reading
  void write(const char* buf, std::size_t n) override;  // 57 nothing open for writing
  void sync() override;                                  // 57 nothing open
  void close() override;
  // 63 missing or bad name, 52 open (a missing temporary file as on disk)
  void remove(const std::string& name, FileKind kind = FileKind::data) override;
  void rename(const std::string& from, const std::string& to) override;  // 55, 63
  bool exists(const std::string& name) override;

  // ---- fault injection
  // The next `count` calls of `op` fail with `errnum` before doing anything
  // (open_read and create still close the open file first, as on disk).
  // A later call for the same op replaces the earlier one; count 0 clears it.
  void fail_next(FileOp op, int errnum, int count = 1);
  // `name` does not exist until `attempts` calls of open_read for it have
  // failed with 63; the next open_read finds it holding `bytes`.
  void appear_after(const std::string& name, int attempts, std::string bytes);

  // ---- the stored bytes
  void put(const std::string& name, std::string bytes);
  bool has(const std::string& name) const;
  // The bytes of a file; std::out_of_range when there is none.
  const std::string& bytes(const std::string& name) const;
  std::map<std::string, std::string>& store() { return files_; }

  // ---- observation
  bool is_open() const { return mode_ != NONE; }
  bool is_writing() const { return mode_ == WRITING; }
  const std::string& open_name() const { return open_name_; }
  // How often each operation was called (failed calls included).
  int calls(FileOp op) const { return calls_[static_cast<int>(op)]; }

 private:
  void fault(FileOp op);
  enum Mode { NONE, READING, WRITING };
  std::map<std::string, std::string> files_;
  struct Pending {
    int attempts;
    std::string bytes;
  };
  std::map<std::string, Pending> pending_;
  struct Fault {
    int errnum = 0;
    int count = 0;
  };
  Fault faults_[FILE_OPS];
  int calls_[FILE_OPS] = {};
  Mode mode_ = NONE;
  std::string open_name_;
  std::string reading_;  // a snapshot of the file opened for reading
  std::size_t read_pos_ = 0;
};

// Puts a fresh MemoryFiles in place of p's files and returns it (p owns it).
MemoryFiles& install_memory_files(Platform& p);

}  // namespace tv
