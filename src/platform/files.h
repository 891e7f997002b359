#pragma once
// Host files: one file open at a time, in the working directory. Every
// failure raises GameError with the file layer's numbers:
//   open_read  63 missing / unreachable (no medium included), 75 access refused
//   create     64 exists, 55 bad name or folder, and what the medium says
//   write, sync  57 nothing open, and what the medium says
//   rename     55 bad name, 63 `from` missing, and what the medium says
//   remove     63 missing / unreachable, 52 open, 75 refused (write protection included)
//   read       57 nothing open, 72 the medium fails
// What the medium says: 67 no space or a write fault, 73 write protected,
// 72 no medium, 75 access refused.
// A writer's own temporary file (FileKind::temporary) answers at open_read
// and remove as the writes do: what the medium says, and 60 for a read-back
// that finds it gone (it is written again); a remove that finds it gone is done.
// A call the system broke off (EINTR) is made again, at every call.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tv {

constexpr int ERR_FILE_OPEN = 52, ERR_PAST_END = 54, ERR_BAD_NAME = 55, ERR_NOT_OPEN = 57,
              ERR_BAD_NUMBER = 58, ERR_DEVICE = 60, ERR_NOT_FOUND = 63, ERR_EXISTS = 64,
              ERR_DISK_FULL = 67, ERR_NOT_READY = 72, ERR_WRITE_PROTECT = 73,
              ERR_ACCESS = 75;

enum class FileOp { open_read, create, write, remove, rename, sync, read };
constexpr int FILE_OPS = 7;

// What an open for reading or a remove works on: one of the game's files, or
// the temporary file a writer makes and renames into place. The temporary
// file is part of the writing, so its faults are retried as the writes' are.
enum class FileKind { data, temporary };

// host_error_number's answer for a call to be made again.
constexpr int CALL_AGAIN = -1;

// The game's number for the host's error `host_error` (an errno) met by `op`
// on a file of `kind`; 0 when the call counts as done all the same,
// CALL_AGAIN when it is to be made again.
int host_error_number(FileOp op, int host_error, FileKind kind = FileKind::data);

class HostFiles {
 public:
  virtual ~HostFiles() = default;
  virtual void open_read(const std::string& name, FileKind kind = FileKind::data) = 0;
  virtual void create(const std::string& name) = 0;
  // Bytes read into buf (0 at the end of the file).
  virtual std::size_t read(char* buf, std::size_t n) = 0;
  virtual void write(const char* buf, std::size_t n) = 0;
  // Pushes what was written to the disk (before a rename makes it the file).
  virtual void sync() = 0;
  // Closes whatever is open; never fails.
  virtual void close() = 0;
  virtual void remove(const std::string& name, FileKind kind = FileKind::data) = 0;
  // Replaces `to` by `from` in one step.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  virtual bool exists(const std::string& name) = 0;
};

// For tests: asked before each system call of `op` on `name` (the open file's
// for read, write and sync; `to` for rename; open_read's fstat too), and again
// when the call is made again. A nonzero errno fails that call with it in
// place of the system.
using HostFault = std::function<int(FileOp op, const std::string& name)>;

// The real files of the working directory.
std::unique_ptr<HostFiles> make_disk_files(HostFault fault = {});

// Locks the working directory against a second copy of the game for as long
// as this process lives (the system lets go of it however the process ends).
// False when another process holds it; nothing is created or written.
bool lock_working_folder();

}  // namespace tv
