#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/error.h"
#include "platform/files.h"

namespace tv {
namespace {

bool plain_name(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\0') == std::string::npos &&
         n != "." && n != "..";
}

int create_error(int e) {
  switch (e) {
    case EEXIST: return ERR_EXISTS;
    case EROFS: return ERR_WRITE_PROTECT;
    case ENOENT: case ENOTDIR: case ENAMETOOLONG: case EINVAL: return ERR_BAD_NAME;
    case ENOSPC: case EDQUOT: return ERR_DISK_FULL;
    case EIO: return ERR_NOT_READY;
    default: return ERR_ACCESS;
  }
}

class DiskFiles final : public HostFiles {
 public:
  ~DiskFiles() override { close(); }

  void open_read(const std::string& name) override {
    if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
    close();
    // Only a regular file is a data file: a folder, a named pipe or a device
    // counts as missing and is never opened (a pipe would block the open).
    struct stat st;
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) raise_error(ERR_NOT_FOUND);
    // not blocking, for a pipe put in its place meanwhile
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) raise_error(errno == EACCES || errno == EPERM ? ERR_ACCESS : ERR_NOT_FOUND);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      raise_error(ERR_NOT_FOUND);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    writing_ = false;
    open_name_ = name;
  }

  void create(const std::string& name) override {
    if (!plain_name(name)) raise_error(ERR_BAD_NAME);
    close();
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) raise_error(create_error(errno));
    fd_ = fd;
    writing_ = true;
    open_name_ = name;
  }

  std::size_t read(char* buf, std::size_t n) override {
    if (fd_ < 0 || writing_) raise_error(ERR_NOT_OPEN);
    for (;;) {
      ssize_t r = ::read(fd_, buf, n);
      if (r >= 0) return static_cast<std::size_t>(r);
      if (errno != EINTR) raise_error(ERR_NOT_READY);
    }
  }

  void write(const char* buf, std::size_t n) override {
    if (fd_ < 0 || !writing_) raise_error(ERR_NOT_OPEN);
    while (n > 0) {
      ssize_t r = ::write(fd_, buf, n);
      if (r < 0) {
        if (errno == EINTR) continue;
        raise_error(errno == EROFS ? ERR_WRITE_PROTECT : ERR_DISK_FULL);
      }
      buf += r;
      n -= static_cast<std::size_t>(r);
    }
  }

  void sync() override {
    if (fd_ < 0) raise_error(ERR_NOT_OPEN);
    if (writing_ && ::fsync(fd_) != 0 && errno != EINVAL) raise_error(ERR_DISK_FULL);
  }

  void close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    open_name_.clear();
  }

  void remove(const std::string& name) override {
    if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
    if (fd_ >= 0 && name == open_name_) raise_error(ERR_FILE_OPEN);
    if (::unlink(name.c_str()) != 0)
      raise_error(errno == ENOENT || errno == ENOTDIR ? ERR_NOT_FOUND : ERR_ACCESS);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (!plain_name(from) || !plain_name(to)) raise_error(ERR_BAD_NAME);
    if (::rename(from.c_str(), to.c_str()) != 0)
      raise_error(errno == ENOENT ? ERR_NOT_FOUND : errno == EROFS ? ERR_WRITE_PROTECT : ERR_ACCESS);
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
  int fd_ = -1;
  bool writing_ = false;
  std::string open_name_;  // the name the open file was opened by
};

}  // namespace

std::unique_ptr<HostFiles> make_disk_files() { return std::make_unique<DiskFiles>(); }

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
