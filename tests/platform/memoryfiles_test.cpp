// HostFiles: MemoryFiles and the disk version give the same error numbers;
// MemoryFiles' fault injection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "files_fixture.h"

namespace tv {
namespace {

// Every TEST_P of this suite runs once per backend, which is how the two are held to the same
// answers. DiskOnly below is a separate class because gtest instantiates parameters per suite.
class HostFilesBoth : public FilesTest {};
INSTANTIATE_TEST_SUITE_P(Backends, HostFilesBoth,
                         ::testing::Values(Backend::memory, Backend::disk), backend_name);

// Reads from the current position until a read returns 0, which marks the end of the file. "hello
// world" arrives as 3 + 3 + 3 + 2 bytes. The file stays open for the caller to close.
std::string read_all(HostFiles& f) {
  std::string out;
  char buf[3];  // small on purpose: reads come in pieces
  for (std::size_t n; (n = f.read(buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

TEST_P(HostFilesBoth, WriteThenReadBack) {
  HostFiles& f = files();
  f.create("A.DAT");
  f.write("hello", 5);
  f.write(" world", 6);
  f.sync();
  f.close();
  EXPECT_TRUE(f.exists("A.DAT"));
  f.open_read("A.DAT");
  EXPECT_EQ(read_all(f), "hello world");
  // At the end of the file, a read of no bytes into no buffer is still allowed while the file is
  // open.
  EXPECT_EQ(f.read(nullptr, 0), 0u);
  f.close();
  EXPECT_EQ(get("A.DAT"), "hello world");
}

TEST_P(HostFilesBoth, ErrorNumbers) {
  HostFiles& f = files();
  put("E.DAT", "x");
  EXPECT_EQ(error_of([&] { f.open_read("MISSING.DAT"); }), ERR_NOT_FOUND);
  // A name with a folder part that does not exist is a missing file to an open, but a bad name to
  // a create or as the target of a rename.
  EXPECT_EQ(error_of([&] { f.open_read("a/b"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([&] { f.create("E.DAT"); }), ERR_EXISTS);
  EXPECT_EQ(error_of([&] { f.create("a/b"); }), ERR_BAD_NAME);
  EXPECT_EQ(error_of([&] { f.create(""); }), ERR_BAD_NAME);
  EXPECT_EQ(error_of([&] { f.remove("MISSING.DAT"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([&] { f.rename("MISSING.DAT", "Z.DAT"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([&] { f.rename("E.DAT", "a/b"); }), ERR_BAD_NAME);
  char c;
  // None of the calls above left a file open, so read, write and sync have nothing to work on.
  EXPECT_EQ(error_of([&] { f.read(&c, 1); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([&] { f.write("a", 1); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([&] { f.sync(); }), ERR_NOT_OPEN);
  // This open also shows that the refused create and rename left E.DAT in place. A file open for
  // reading refuses a write with the same number as no open file at all, and the reverse holds for
  // N.DAT below.
  f.open_read("E.DAT");
  EXPECT_EQ(error_of([&] { f.write("a", 1); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([&] { f.remove("E.DAT"); }), ERR_FILE_OPEN);
  f.close();
  f.create("N.DAT");
  EXPECT_EQ(error_of([&] { f.read(&c, 1); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([&] { f.remove("N.DAT"); }), ERR_FILE_OPEN);
  EXPECT_EQ(error_of([&] { f.remove("E.DAT"); }), 0);  // another file may go
  f.close();
  EXPECT_EQ(error_of([&] { f.remove("N.DAT"); }), 0);
  EXPECT_FALSE(f.exists("N.DAT"));
  EXPECT_FALSE(f.exists("a/b"));
}

class DiskOnly : public FilesTest {};
INSTANTIATE_TEST_SUITE_P(Backends, DiskOnly, ::testing::Values(Backend::disk), backend_name);

TEST_P(DiskOnly, ANamedPipeCountsAsMissingAndIsNotWaitedOn) {
  HostFiles& f = files();
  // Opening a pipe for reading normally blocks until some process opens it for writing, and here
  // nobody does unless the helper thread steps in.
  ASSERT_EQ(mkfifo("PIPE.DAT", 0644), 0);
  // An open that waits for a writer is let go after a while, so a fault
  // ends the test instead of hanging it.
  std::atomic<bool> done{false};
  std::thread unblock([&done] {
    // Holds back for up to 300 x 10 ms = 3 s. That is longer than the 2 s limit checked below, so
    // an open that had to be released by this thread also fails the time check.
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!done) {
      // With O_NONBLOCK this open fails at once while no reader is there and succeeds when one is
      // waiting, which lets that reader go. It is repeated because two opens are tested, and
      // either could block.
      int fd = ::open("PIPE.DAT", O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of([&] { f.open_read("PIPE.DAT"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([&] { vf_open_read("PIPE.DAT"); }), ERR_NOT_FOUND);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Must come before the join, since the thread's second loop ends only on this flag.
  done = true;
  unblock.join();
}

// Not a regular file: missing, and so for a temporary file read back, not
// written to this medium.
TEST_P(DiskOnly, AFolderInPlaceOfAFileCountsAsMissing) {
  ASSERT_TRUE(std::filesystem::create_directory("DIR.TMP"));
  EXPECT_EQ(error_of([&] { files().open_read("DIR.TMP"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([&] { files().open_read("DIR.TMP", FileKind::temporary); }), ERR_DEVICE);
}

TEST_P(HostFilesBoth, OpeningClosesThePreviousFile) {
  HostFiles& f = files();
  f.create("A.DAT");
  f.write("a", 1);
  put("B.DAT", "b");
  f.open_read("B.DAT");
  // Were A.DAT still open, this remove would answer ERR_FILE_OPEN.
  EXPECT_EQ(error_of([&] { f.remove("A.DAT"); }), 0);  // A is no longer open
  EXPECT_EQ(read_all(f), "b");
}

TEST_P(HostFilesBoth, CreateMakesTheFileAtOnce) {
  HostFiles& f = files();
  f.create("A.DAT");
  EXPECT_TRUE(f.exists("A.DAT"));
  f.write("12", 2);
  // Read back while the file is still open for writing, so bytes held in a buffer until the close
  // would be missing here.
  EXPECT_EQ(get("A.DAT"), "12");  // written bytes are there before the close
  f.close();
}

// ---- MemoryFiles only ------------------------------------------------------------

TEST(MemoryFiles, StoresBytes) {
  MemoryFiles m;
  EXPECT_FALSE(m.has("A"));
  // The explicit length keeps the zero byte; without it the string would end after the x.
  m.put("A", std::string("x\0y", 3));
  EXPECT_TRUE(m.has("A"));
  EXPECT_TRUE(m.exists("A"));
  EXPECT_EQ(m.bytes("A"), std::string("x\0y", 3));
  // Asking for the bytes of an absent file throws a standard exception, not a game error number as
  // open_read gives.
  EXPECT_THROW(m.bytes("B"), std::out_of_range);
  // store() hands out the live map, so a file can be added or wiped through it directly.
  m.store()["B"] = "b";
  EXPECT_EQ(m.bytes("B"), "b");
  m.create("C");
  EXPECT_TRUE(m.is_open());
  EXPECT_TRUE(m.is_writing());
  EXPECT_EQ(m.open_name(), "C");
  m.close();
  EXPECT_FALSE(m.is_open());
  EXPECT_EQ(m.open_name(), "");
}

TEST(MemoryFiles, FailNextFailsTheNextCallsOfOneOperation) {
  MemoryFiles m;
  m.put("A", "a");
  m.fail_next(FileOp::open_read, ERR_ACCESS, 2);
  EXPECT_EQ(error_of([&] { m.open_read("A"); }), ERR_ACCESS);
  EXPECT_EQ(error_of([&] { m.open_read("A"); }), ERR_ACCESS);
  EXPECT_EQ(error_of([&] { m.open_read("A"); }), 0);
  // Failed calls are counted too: two failures and one success.
  EXPECT_EQ(m.calls(FileOp::open_read), 3);
  m.close();

  struct Case {
    FileOp op;
    int err;
  } cases[] = {
      {FileOp::create, ERR_WRITE_PROTECT}, {FileOp::write, ERR_DISK_FULL},
      {FileOp::remove, ERR_ACCESS},        {FileOp::rename, ERR_ACCESS},
      {FileOp::sync, ERR_NOT_READY},       {FileOp::open_read, ERR_NOT_FOUND},
      {FileOp::read, ERR_DEVICE},
  };
  for (const Case& c : cases) {
    m.put("A", "a");
    // Leaves W open for writing, which the write and sync cases need. W also has to be still empty
    // after the failed call.
    m.create("W");
    // A read needs a file open for reading, and this open closes W.
    if (c.op == FileOp::read) m.open_read("A");
    // Armed only after the set-up, or the create and open_read above would use up the failure
    // meant for the call under test.
    m.fail_next(c.op, c.err);
    // Run twice for each case, first to fail and then to succeed. In the read case the checks
    // after m.read are reached only the second time, because the failing read throws.
    auto call = [&] {
      switch (c.op) {
        case FileOp::open_read: m.open_read("A"); break;
        case FileOp::create: m.create("NEW"); break;
        case FileOp::write: m.write("z", 1); break;
        case FileOp::remove: m.remove("A"); break;
        case FileOp::rename: m.rename("A", "A2"); break;
        case FileOp::sync: m.sync(); break;
        case FileOp::read: {
          char ch;
          EXPECT_EQ(m.read(&ch, 1), 1u);
          EXPECT_EQ(ch, 'a');  // nothing was taken by the failed read
          break;
        }
      }
    };
    EXPECT_EQ(error_of(call), c.err) << static_cast<int>(c.op);
    // the failed call changed nothing
    EXPECT_TRUE(m.has("A"));
    EXPECT_FALSE(m.has("NEW"));
    EXPECT_FALSE(m.has("A2"));
    EXPECT_EQ(m.bytes("W"), "");
    if (c.op == FileOp::open_read || c.op == FileOp::create) {
      EXPECT_FALSE(m.is_open());  // as on disk, the open file was closed first
      // Puts an open file in place again, so the second call starts with one to close, as the
      // first did.
      m.create("W2");
    }
    // the next call succeeds
    EXPECT_EQ(error_of(call), 0) << static_cast<int>(c.op);
    m.close();
    // Without this the next round's create of W would find the file and answer ERR_EXISTS.
    m.store().clear();
  }
}

TEST(MemoryFiles, FailNextWithCountZeroClears) {
  MemoryFiles m;
  m.fail_next(FileOp::create, ERR_DISK_FULL, 5);
  // Cancels all five failures still waiting from the line above.
  m.fail_next(FileOp::create, ERR_DISK_FULL, 0);
  EXPECT_EQ(error_of([&] { m.create("A"); }), 0);
}

TEST(MemoryFiles, AppearAfterFailedAttempts) {
  MemoryFiles m;
  m.appear_after("S.DAT", 3, "data");
  for (int i = 0; i < 3; ++i) {
    // Asking whether the file exists does not use up an attempt; only the opens count down to its
    // appearance.
    EXPECT_FALSE(m.exists("S.DAT"));
    EXPECT_EQ(error_of([&] { m.open_read("S.DAT"); }), ERR_NOT_FOUND) << i;
  }
  EXPECT_EQ(error_of([&] { m.open_read("S.DAT"); }), 0);
  EXPECT_TRUE(m.exists("S.DAT"));
  EXPECT_EQ(read_all(m), "data");
  m.close();
  EXPECT_EQ(error_of([&] { m.open_read("S.DAT"); }), 0);  // and stays

  MemoryFiles n;
  n.appear_after("Z", 0, "z");  // 0 attempts: there at the first open
  EXPECT_EQ(error_of([&] { n.open_read("Z"); }), 0);
}

TEST(MemoryFiles, InstallPutsItIntoThePlatform) {
  HeadlessPlatform p;
  // The returned reference is to the object the platform itself uses, so files put through m show
  // up in p.files().
  MemoryFiles& m = install_memory_files(p);
  m.put("Q", "q");
  EXPECT_TRUE(p.files().exists("Q"));
}

}  // namespace
}  // namespace tv
