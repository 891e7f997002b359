// The game's number for each host error, call by call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "support/host_files.h"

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
  FileKind kind = FileKind::data;
};

void expect_rows(std::initializer_list<Row> rows) {
  for (const Row& r : rows)
    EXPECT_EQ(host_error_number(r.op, r.host_error, r.kind), r.number)
        << op_name(r.op) << ", " << std::strerror(r.host_error)
        << (r.kind == FileKind::temporary ? ", temporary file" : "");
}

constexpr FileKind TEMPORARY = FileKind::temporary;

// Whatever writes to the medium hears the same of it, and so do the delete
// and the read-back of a writer's own temporary file, which are part of the
// writing.
TEST(HostErrorNumber, TheMediumAnswersAlikeWhereverAFileIsMadeOrWritten) {
  const struct {
    FileOp op;
    FileKind kind;
  } calls[] = {
      {FileOp::create, FileKind::data},  {FileOp::write, FileKind::data},
      {FileOp::sync, FileKind::data},    {FileOp::rename, FileKind::data},
      {FileOp::open_read, TEMPORARY},    {FileOp::remove, TEMPORARY},
  };
  for (const auto& [op, kind] : calls) {
    expect_rows({
        {op, ENOSPC, ERR_DISK_FULL, kind},
        {op, EDQUOT, ERR_DISK_FULL, kind},
        {op, EROFS, ERR_WRITE_PROTECT, kind},
        {op, ENOMEDIUM, ERR_NOT_READY, kind},
        {op, EACCES, ERR_ACCESS, kind},
        {op, EPERM, ERR_ACCESS, kind},
    });
  }
  // a write fault counts as a full disk once there is a file to write
  expect_rows({
      {FileOp::write, EIO, ERR_DISK_FULL},
      {FileOp::sync, EIO, ERR_DISK_FULL},
      {FileOp::rename, EIO, ERR_DISK_FULL},
      {FileOp::open_read, EIO, ERR_DISK_FULL, TEMPORARY},
      {FileOp::remove, EIO, ERR_DISK_FULL, TEMPORARY},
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

// A writer's own temporary file that is gone: its delete is done; read back,
// it was not written to this medium and is written again. What is not the
// medium's answers as for any file.
TEST(HostErrorNumber, AWritersTemporaryFileThatIsGone) {
  expect_rows({
      {FileOp::remove, ENOENT, 0, TEMPORARY},
      {FileOp::remove, ENOTDIR, 0, TEMPORARY},
      {FileOp::open_read, ENOENT, ERR_DEVICE, TEMPORARY},
      {FileOp::remove, EBUSY, ERR_ACCESS, TEMPORARY},
      {FileOp::open_read, ELOOP, ERR_NOT_FOUND, TEMPORARY},
  });
}

// A call the system broke off before it did anything is made again, every
// call on every file.
TEST(HostErrorNumber, AnInterruptedCallIsMadeAgain) {
  for (int k = 0; k < FILE_OPS; ++k)
    for (FileKind kind : {FileKind::data, TEMPORARY})
      expect_rows({{static_cast<FileOp>(k), EINTR, CALL_AGAIN, kind}});
}

// On disk: each call broken off twice goes through at the third try.
TEST(HostErrorNumber, AnInterruptedCallOnDiskGoesThrough) {
  TempWorkingFolder folder;
  int struck[FILE_OPS] = {};
  auto files = make_disk_files([&](FileOp op, const std::string&) {
    return struck[static_cast<int>(op)]++ < 2 ? EINTR : 0;
  });
  files->create("A.TMP");
  files->write("abc", 3);
  files->sync();
  files->close();
  files->rename("A.TMP", "A.DAT");
  files->open_read("A.DAT");
  char buf[8] = {};
  EXPECT_EQ(files->read(buf, sizeof buf), 3u);
  EXPECT_EQ(std::string(buf), "abc");
  files->close();
  files->remove("A.DAT");
  EXPECT_FALSE(files->exists("A.DAT"));
  for (int k = 0; k < FILE_OPS; ++k)
    EXPECT_GE(struck[k], 3) << op_name(static_cast<FileOp>(k)) << " was made again";
}

}  // namespace
}  // namespace tv
