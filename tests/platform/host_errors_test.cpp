// The game's number for each host error, call by call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace tv {
namespace {

const char* op_name(FileOp op) {
  const char* names[] = {"open_read", "create", "write", "remove", "rename", "sync", "read"};
  return names[static_cast<int>(op)];
}

struct Row {
  FileOp op;
  int host_error;
  int number;
};

void expect_rows(std::initializer_list<Row> rows) {
  for (const Row& r : rows)
    EXPECT_EQ(host_error_number(r.op, r.host_error), r.number)
        << op_name(r.op) << ", " << std::strerror(r.host_error);
}

// Whatever writes to the medium hears the same of it.
TEST(HostErrorNumber, TheMediumAnswersAlikeWhereverAFileIsMadeOrWritten) {
  for (FileOp op : {FileOp::create, FileOp::write, FileOp::sync, FileOp::rename}) {
    expect_rows({
        {op, ENOSPC, ERR_DISK_FULL},
        {op, EDQUOT, ERR_DISK_FULL},
        {op, EROFS, ERR_WRITE_PROTECT},
        {op, ENOMEDIUM, ERR_NOT_READY},
        {op, EACCES, ERR_ACCESS},
        {op, EPERM, ERR_ACCESS},
    });
  }
  // a write fault counts as a full disk once there is a file to write
  expect_rows({
      {FileOp::write, EIO, ERR_DISK_FULL},
      {FileOp::sync, EIO, ERR_DISK_FULL},
      {FileOp::rename, EIO, ERR_DISK_FULL},
      {FileOp::create, EIO, ERR_NOT_READY},
  });
}

TEST(HostErrorNumber, FindingAFileAndTheOtherErrorsOfEachCall) {
  expect_rows({
      // a file out of reach is a missing file, whatever keeps it so
      {FileOp::open_read, ENOENT, ERR_NOT_FOUND},
      {FileOp::open_read, ENOMEDIUM, ERR_NOT_FOUND},
      {FileOp::open_read, EIO, ERR_NOT_FOUND},
      {FileOp::open_read, EACCES, ERR_ACCESS},
      {FileOp::open_read, EPERM, ERR_ACCESS},
      {FileOp::remove, ENOENT, ERR_NOT_FOUND},
      {FileOp::remove, ENOTDIR, ERR_NOT_FOUND},
      {FileOp::remove, ENOMEDIUM, ERR_NOT_FOUND},
      // a deletion refused, write protection included
      {FileOp::remove, EROFS, ERR_ACCESS},
      {FileOp::remove, EACCES, ERR_ACCESS},
      {FileOp::remove, EPERM, ERR_ACCESS},
      {FileOp::remove, EBUSY, ERR_ACCESS},
      {FileOp::read, EIO, ERR_NOT_READY},
      {FileOp::read, ENOMEDIUM, ERR_NOT_READY},
      {FileOp::create, EEXIST, ERR_EXISTS},
      {FileOp::create, ENOENT, ERR_BAD_NAME},
      {FileOp::create, ENOTDIR, ERR_BAD_NAME},
      {FileOp::create, ENAMETOOLONG, ERR_BAD_NAME},
      {FileOp::create, EINVAL, ERR_BAD_NAME},
      {FileOp::create, EMFILE, ERR_ACCESS},
      {FileOp::write, EFBIG, ERR_DISK_FULL},
      {FileOp::sync, EBADF, ERR_DISK_FULL},
      {FileOp::rename, ENOENT, ERR_NOT_FOUND},
      {FileOp::rename, EXDEV, ERR_ACCESS},
      {FileOp::rename, EBUSY, ERR_ACCESS},
      // a file that cannot be synced has nothing waiting: the sync is done
      {FileOp::sync, EINVAL, 0},
  });
}

}  // namespace
}  // namespace tv
