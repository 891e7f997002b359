#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "common/error.h"
#include "platform/files.h"

namespace tv {
namespace {

bool plain_name(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\0') == std::string::npos &&
         n != "." && n != "..";
}

[[noreturn]] void fail(FileOp op, int e, FileKind kind = FileKind::data) {
  raise_error(host_error_number(op, e, kind));
}

// The failed call's number, unless the mapping counts the call as done.
void answer(FileOp op, int e, FileKind kind = FileKind::data) {
  if (const int n = host_error_number(op, e, kind)) raise_error(n);
}

class DiskFiles final : public HostFiles {
 public:
  explicit DiskFiles(HostFault fault) : fault_(std::move(fault)) {}
  ~DiskFiles() override { close(); }

  void open_read(const std::string& name, FileKind kind) override {
    if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
    close();
    // Only a regular file is a data file: a folder, a named pipe or a device
    // counts as missing and is never opened (a pipe would block the open).
    struct stat st;
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      fail(FileOp::open_read, ENOENT, kind);
    // not blocking, for a pipe put in its place meanwhile
    int fd = host(FileOp::open_read, name,
                  [&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) fail(FileOp::open_read, errno, kind);
    int e = 0;
    if (host(FileOp::open_read, name, [&] { return ::fstat(fd, &st); }) != 0) e = errno;
    else if (!S_ISREG(st.st_mode)) e = ENOENT;
    if (e != 0) {
      ::close(fd);
      fail(FileOp::open_read, e, kind);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    writing_ = false;
    open_name_ = name;
  }

  void create(const std::string& name) override {
    if (!plain_name(name)) raise_error(ERR_BAD_NAME);
    close();
    int fd = host(FileOp::create, name, [&] {
      return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    });
    if (fd < 0) fail(FileOp::create, errno);
    fd_ = fd;
    writing_ = true;
    open_name_ = name;
  }

  std::size_t read(char* buf, std::size_t n) override {
    if (fd_ < 0 || writing_) raise_error(ERR_NOT_OPEN);
    const ssize_t r = host(FileOp::read, open_name_, [&] { return ::read(fd_, buf, n); });
    if (r < 0) fail(FileOp::read, errno);
    return static_cast<std::size_t>(r);
  }

  void write(const char* buf, std::size_t n) override {
    if (fd_ < 0 || !writing_) raise_error(ERR_NOT_OPEN);
    while (n > 0) {
      ssize_t r = host(FileOp::write, open_name_, [&] { return ::write(fd_, buf, n); });
      if (r < 0) fail(FileOp::write, errno);
      buf += r;
      n -= static_cast<std::size_t>(r);
    }
  }

  void sync() override {
    if (fd_ < 0) raise_error(ERR_NOT_OPEN);
    if (writing_ && host(FileOp::sync, open_name_, [&] { return ::fsync(fd_); }) != 0)
      answer(FileOp::sync, errno);
  }

  void close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    open_name_.clear();
  }

  void remove(const std::string& name, FileKind kind) override {
    if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
    if (fd_ >= 0 && name == open_name_) raise_error(ERR_FILE_OPEN);
    if (host(FileOp::remove, name, [&] { return ::unlink(name.c_str()); }) != 0)
      answer(FileOp::remove, errno, kind);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (!plain_name(from) || !plain_name(to)) raise_error(ERR_BAD_NAME);
    if (host(FileOp::rename, to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
      fail(FileOp::rename, errno);
    // make the rename itself durable
    int dfd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      // unchecked: some file systems fail a folder's sync although the rename is safe
      ::fsync(dfd);
      ::close(dfd);
    }
  }

  bool exists(const std::string& name) override {
    struct stat st;
    return plain_name(name) && ::stat(name.c_str(), &st) == 0;
  }

 private:
  // The system call `call` of `op`, or the test's fault in its place, made
  // again for as long as the mapping asks.
  template <class Call>
  auto host(FileOp op, const std::string& name, Call call) -> decltype(call()) {
    for (;;) {
      decltype(call()) r = -1;
      if (const int e = fault_ ? fault_(op, name) : 0) errno = e;
      else r = call();
      if (r != -1 || host_error_number(op, errno) != CALL_AGAIN) return r;
    }
  }

  HostFault fault_;
  int fd_ = -1;
  bool writing_ = false;
  std::string open_name_;  // the name the open file was opened by
};

// What the medium says, wherever a file is made or written; 0 for an error
// that is not the medium's. A write fault counts as a full disk; the
// creation's as a drive not ready.
int medium_number(FileOp op, int e) {
  switch (e) {
    case ENOSPC: case EDQUOT: return ERR_DISK_FULL;
    case EROFS: return ERR_WRITE_PROTECT;
    case ENOMEDIUM: return ERR_NOT_READY;
    case EACCES: case EPERM: return ERR_ACCESS;
    case EIO: return op == FileOp::create ? ERR_NOT_READY : ERR_DISK_FULL;
    default: return 0;
  }
}

}  // namespace

int host_error_number(FileOp op, int e, FileKind kind) {
  // broken off before it did anything
  if (e == EINTR) return CALL_AGAIN;
  const bool finding = op == FileOp::open_read || op == FileOp::remove;
  if (finding && kind == FileKind::temporary) {
    // Gone is what its remove is for; gone when read back, it was not
    // written to this medium, and is written again.
    if (e == ENOENT || e == ENOTDIR) return op == FileOp::remove ? 0 : ERR_DEVICE;
    if (const int n = medium_number(op, e)) return n;
  }
  switch (op) {
    // Both begin by finding the file: whatever keeps it out of reach is a
    // missing file.
    case FileOp::open_read: return e == EACCES || e == EPERM ? ERR_ACCESS : ERR_NOT_FOUND;
    case FileOp::remove:
      return e == ENOENT || e == ENOTDIR || e == ENOMEDIUM ? ERR_NOT_FOUND : ERR_ACCESS;
    case FileOp::read: return ERR_NOT_READY;
    default: break;
  }
  if (const int n = medium_number(op, e)) return n;
  switch (op) {
    case FileOp::create:
      switch (e) {
        case EEXIST: return ERR_EXISTS;
        case ENOENT: case ENOTDIR: case ENAMETOOLONG: case EINVAL: return ERR_BAD_NAME;
        default: return ERR_ACCESS;
      }
    case FileOp::rename: return e == ENOENT ? ERR_NOT_FOUND : ERR_ACCESS;
    // a file the system cannot sync has nothing waiting to be written
    case FileOp::sync: return e == EINVAL ? 0 : ERR_DISK_FULL;
    default: return ERR_DISK_FULL;
  }
}

std::unique_ptr<HostFiles> make_disk_files(HostFault fault) {
  return std::make_unique<DiskFiles>(std::move(fault));
}

bool lock_working_folder() {
  static int held = -1;
  if (held >= 0) return true;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // a folder we cannot open is no folder to share
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
  }
  held = fd;  // kept open: closing it would let go of the lock
  return true;
}

}  // namespace tv
