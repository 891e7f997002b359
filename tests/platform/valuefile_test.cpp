// Text value files on MemoryFiles and on a real temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "common/cp932.h"
#include "common/numeric.h"
#include "files_fixture.h"

namespace tv {
namespace {

using namespace std::string_literals;

// Checks the text value files twice, once in memory and once on disk: one module-wide open file
// that the vf_ calls create, read, write, sync and close. Most tests put bytes in place or write
// values, then compare the stored bytes, the values read back and the error number that error_of
// returns, where 0 means no error. At most one file is open at a time, so the order of calls
// matters within a test. The fault tests at the end use no fixture and install their own platform,
// because they need a host that fails on demand.
class ValueFiles : public FilesTest {};
INSTANTIATE_TEST_SUITE_P(Backends, ValueFiles,
                         ::testing::Values(Backend::memory, Backend::disk), backend_name);

// ---- written form ------------------------------------------------------------

TEST_P(ValueFiles, NumbersAreWrittenInThePrintedFormWithCrLf) {
  // A number of zero or more gets a blank where the minus sign would stand, and a blank also
  // follows the digits. Six significant digits are kept: 999999 stays plain, while 1000000 turns
  // into 1E+06 and 1234567 is rounded to 1.23457E+06. A fraction below one loses its leading zero,
  // so 0.5 gives " .5 ".
  struct Case {
    float v;
    std::string line;
  } cases[] = {
      {1234, "\x20\x31\x32\x33\x34\x20\x0D\x0A"},
      {-30, "\x2D\x33\x30\x20\x0D\x0A"},
      {0, "\x20\x30\x20\x0D\x0A"},
      {1000000, "\x20\x31\x45\x2B\x30\x36\x20\x0D\x0A"},
      {1500000, " 1.5E+06 \r\n"},
      {1234567, " 1.23457E+06 \r\n"},
      {999999, " 999999 \r\n"},
      {-999999, "-999999 \r\n"},
      {0.5f, " .5 \r\n"},
      {-0.25f, "-.25 \r\n"},
  };
  for (const Case& c : cases) {
    vf_create("N.DAT");
    vf_write_num(c.v);
    vf_close();
    // The close adds the byte 1A after the last line, so it is not part of any case's expected
    // line.
    EXPECT_EQ(get("N.DAT"), c.line + "\x1A") << c.v;
    // vf_create refuses a name that exists, so without this delete the second case would fail.
    vf_remove("N.DAT");
  }
}

TEST_P(ValueFiles, TheThreeLinesOfTheTableReadBack) {
  vf_create("T.DAT");
  vf_write_num(1234);
  vf_write_num(-30);
  vf_write_num(0);
  vf_close();
  EXPECT_EQ(get("T.DAT"), " 1234 \r\n-30 \r\n 0 \r\n\x1A"s);
  vf_open_read("T.DAT");
  EXPECT_EQ(vf_read_num(), 1234);
  EXPECT_EQ(vf_read_num(), -30);
  EXPECT_EQ(vf_read_num(), 0);
  // The closing 1A byte is no value, so the fourth read is already past the end.
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_PAST_END);
  vf_close();
}

TEST_P(ValueFiles, LargeNumbersReadBackAsWritten) {
  vf_create("L.DAT");
  vf_write_num(1000000);
  vf_write_num(1234567);
  vf_write_num(-999999);
  vf_close();
  vf_open_read("L.DAT");
  EXPECT_EQ(vf_read_num(), 1000000);
  // The lost digit went at the write: 1234567 was stored as 1.23457E+06, and that text reads back
  // as 1234570.
  EXPECT_EQ(vf_read_num(), 1234570);
  EXPECT_EQ(vf_read_num(), -999999);
  vf_close();
}

TEST_P(ValueFiles, StringsAreWrittenAsTheirBytes) {
  vf_create("S.DAT");
  vf_write_str("ABC");
  vf_write_str("");
  vf_write_str(J("体力"));
  vf_write_str(" x ");
  vf_close();
  // The blanks of " x " do reach the file, and the empty string becomes a bare CR LF.
  EXPECT_EQ(get("S.DAT"), "ABC\r\n\r\n"s + J("体力") + "\r\n x \r\n\x1A");
  vf_open_read("S.DAT");
  EXPECT_EQ(vf_read_str(), "ABC");
  EXPECT_EQ(vf_read_str(), "");
  EXPECT_EQ(vf_read_str(), J("体力"));
  // Blanks around an unquoted string are dropped by the read, so this value does not survive the
  // round trip although its bytes were stored in full.
  EXPECT_EQ(vf_read_str(), "x");
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_PAST_END);
  vf_close();
}

TEST_P(ValueFiles, AnEmptyWrittenFileHoldsOnlyTheClosingByte) {
  vf_create("E.DAT");
  vf_close();
  EXPECT_EQ(get("E.DAT"), "\x1A");
  vf_open_read("E.DAT");
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_PAST_END);
}

// 999999 is the largest whole number that fits six digits, so up to there, with either sign,
// nothing is rounded on the way out.
TEST_P(ValueFiles, WholeNumbersUpTo999999RoundTrip) {
  const float values[] = {0, 1, -1, 9, 10, 99, 100, 12345, 99999, 100000, 500000, 999999, -999999, 25555};
  vf_create("W.DAT");
  for (float v : values) vf_write_num(v);
  vf_close();
  vf_open_read("W.DAT");
  for (float v : values) EXPECT_EQ(vf_read_num(), v);
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_PAST_END);
}

// ---- reading rules -----------------------------------------------------------

// One read of a script: a string, a number, or the error it fails with.
struct Read {
  char kind;  // 'S' string, 'N' number
  std::variant<std::string, float, int> want;  // int: the error number
};
// The letter picks the function to call, and the type held in want picks the expected outcome. N
// takes a float so that N(5) is stored as the number 5; a plain int placed in want would mean
// error 5 instead.
Read S(std::string s) { return {'S', std::move(s)}; }
Read N(float v) { return {'N', v}; }
Read SErr(int e) { return {'S', e}; }
Read NErr(int e) { return {'N', e}; }

// The reads run in order on one opened file, so each of them also checks where the one before left
// the position.
struct RuleCase {
  const char* what;
  std::string bytes;
  std::vector<Read> reads;
};

// Here 54 is the error for reading past the end and 58 the one for text that does not convert.
// Bytes holding a NUL need the s suffix, since a plain literal would be cut at the first NUL.
// "a\x1A" "b" is split in two because b is a hex digit and would otherwise join the escape.
std::vector<RuleCase> rule_cases() {
  const std::string fw = J("　");  // a full-width blank
  // A case is followed from left to right. In "ab"x,c the closing quote ends the first value, x is
  // swallowed, and the comma then ends an empty value before c is read. In 12AB the digits give 12
  // and the rest up to the CR LF is skipped, whereas in "12  x y" the blanks end the number and x
  // y is left for the next read.
  return {
      {"blanks around a string are dropped", "   hello  \r\n", {S("hello"), SErr(54)}},
      {"inner blanks stay", "  a b  c \r\n", {S("a b  c")}},
      {"a full-width blank at either end stays", "  " + fw + J("体") + fw + "  \r\n",
       {S(fw + J("体") + fw)}},
      {"quotes keep blanks, commas and colons", "\"  a, b: c  \"\r\nx\r\n",
       {S("  a, b: c  "), S("x")}},
      {"a comma outside quotes splits the line", "ab , cd\r\n", {S("ab"), S("cd"), SErr(54)}},
      {"a colon outside quotes splits the line", "x:y\r\n", {S("x"), S("y")}},
      {"only the first comma splits one value", "a,b,c\r\n", {S("a"), S("b"), S("c")}},
      {"a comma at the line end gives an empty value", "a,\r\nb\r\n", {S("a"), S(""), S("b")}},
      {"an empty line is the empty string", "\r\nz\r\n", {S(""), S("z")}},
      {"an empty line does not convert", "\r\n", {NErr(58)}},
      {"a line of blanks does not convert", "    \r\n", {NErr(58)}},
      {"a word does not convert", "abc\r\n", {NErr(58)}},
      {"a TAB before the digits does not convert", "\t12\r\n", {NErr(58), S("\t12")}},
      {"a TAB is an ordinary character", "\tab\t\r\n", {S("\tab\t")}},
      {"a comma before the number does not convert", ",5\r\n", {NErr(58), S(""), N(5)}},
      {"a quoted number does not convert", "\"12\"\r\n", {NErr(58), S("12")}},
      {"a number ends at a blank", "12 34\r\n", {N(12), N(34), NErr(54)}},
      {"what follows a number's blanks begins the next value", "12  x y\r\n", {N(12), S("x y")}},
      {"a comma after a number's blanks is taken", "12  ,34\r\n", {N(12), N(34)}},
      {"a CR after a number's blanks is taken", " 12   \r\n 34 \r\n", {N(12), N(34), NErr(54)}},
      {"numbers split at commas and colons", "1,-2:3\r\n", {N(1), N(-2), N(3)}},
      {"characters after the number are ignored", "12AB\r\n7\r\n", {N(12), N(7)}},
      {"exponents E and D in either case", "1E+06\r\n1.5D+02\r\n2e3\r\n-4d-1\r\n",
       {N(1e6f), N(150), N(2000), N(-0.4f)}},
      {"a number is rounded into single precision", "16777217\r\n0.1\r\n",
       {N(16777216.0f), N(0.1f)}},
      {"LF alone does not end a line", "12\n34\n", {S("12\n34\n"), SErr(54)}},
      {"LF alone inside a number", "12\n34\n", {N(12), NErr(54)}},
      {"LF alone runs to the next comma", "a\nb,c\n", {S("a\nb"), S("c\n")}},
      {"an LF only right after a CR is taken", "a\r\r\nb", {S("a"), S(""), S("b")}},
      {"a last line without CR LF is read whole", "12\r\n34", {N(12), N(34), NErr(54)}},
      {"a last string without CR LF", "ab cd", {S("ab cd"), SErr(54)}},
      {"NUL bytes count for nothing", "1\0"s "2\0\r\n\0"s "a\0b\r\n"s, {N(12), S("ab"), SErr(54)}},
      {"NUL bytes before blanks", "\0\0  5\r\n"s, {N(5)}},
      {"one value more than the file holds", " 12 \r\n\x1A", {N(12), NErr(54), SErr(54)}},
      {"the final Ctrl+Z ends a value", "abc\x1A", {S("abc"), SErr(54)}},
      {"the final Ctrl+Z ends a number", "42\x1A", {N(42), NErr(54)}},
      {"a file of only Ctrl+Z holds nothing", "\x1A", {SErr(54)}},
      {"an empty file holds nothing", "", {SErr(54), NErr(54)}},
      {"blanks before the final Ctrl+Z", "1\r\n   \x1A", {N(1), SErr(54)}},
      {"a Ctrl+Z elsewhere is an ordinary character", "a\x1A" "b\r\n", {S("a\x1A" "b")}},
      {"of two final Ctrl+Z only the last ends the file", "a\x1A\x1A", {S("a\x1A"), SErr(54)}},
      {"a CR ends a quoted value", "\"ab\r\ncd\"\r\n", {S("ab"), S("cd\"")}},
      {"a quote inside a value is ordinary", "ab\"cd\r\n", {S("ab\"cd")}},
      {"blanks after the closing quote are skipped", "\"ab\"   \r\nc\r\n", {S("ab"), S("c")}},
      {"a comma after the closing quote", "\"ab\"  ,cd\r\n", {S("ab"), S("cd")}},
      {"another character after the closing quote is lost", "\"ab\"xcd\r\n", {S("ab"), S("cd")}},
      {"a lost character before a comma", "\"ab\"x,c\r\n", {S("ab"), S(""), S("c")}},
      {"a second quote after the closing one is unreadable", "\"ab\"\"cd\"\r\n", {SErr(58)}},
      {"a quoted value running to the end of the file", "\"abc", {S("abc"), SErr(54)}},
      {"an empty quoted value", "\"\"\r\n\"\"", {S(""), S(""), SErr(54)}},
      {"a quoted value before the final Ctrl+Z", "\"a b\"\x1A", {S("a b"), SErr(54)}},
      {"a number too large for single precision overflows", "1E39\r\n", {NErr(ERR_OVERFLOW)}},
      {"double-byte characters are never separators", J("アイ,ウ") + "\r\n",
       {S(J("アイ")), S(J("ウ"))}},
  };
}

// Each case replaces R.DAT and opens it afresh. The two traces put the rule's description and the
// read's number, counted from 1, into a failure message.
TEST_P(ValueFiles, ReadingRules) {
  for (const RuleCase& c : rule_cases()) {
    SCOPED_TRACE(c.what);
    put("R.DAT", c.bytes);
    vf_open_read("R.DAT");
    int k = 0;
    for (const Read& r : c.reads) {
      SCOPED_TRACE("read " + std::to_string(++k));
      // An int in want means that this read must fail with that number; otherwise the read must
      // succeed and its value is compared.
      if (const int* err = std::get_if<int>(&r.want)) {
        if (r.kind == 'S') EXPECT_EQ(error_of([] { vf_read_str(); }), *err);
        else EXPECT_EQ(error_of([] { vf_read_num(); }), *err);
      } else if (r.kind == 'S') {
        std::string got;
        EXPECT_EQ(error_of([&] { got = vf_read_str(); }), 0);
        EXPECT_EQ(got, std::get<std::string>(r.want));
      } else {
        // No case expects -12345, so a read that never stores a result cannot pass by chance.
        float got = -12345;
        EXPECT_EQ(error_of([&] { got = vf_read_num(); }), 0);
        EXPECT_EQ(got, std::get<float>(r.want));
      }
    }
    vf_close();
  }
}

// A number read that fails consumes nothing. The repeated call meets the same text and fails
// alike, and a string read can still take "abc" before the 5 of the next line.
TEST_P(ValueFiles, AFailedReadLeavesThePosition) {
  put("F.DAT", "abc\r\n5\r\n");
  vf_open_read("F.DAT");
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_BAD_NUMBER);
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_BAD_NUMBER);
  EXPECT_EQ(vf_read_str(), "abc");
  EXPECT_EQ(vf_read_num(), 5);
}

TEST_P(ValueFiles, TheFileIsReadWholeOnOpen) {
  put("G.DAT", "1\r\n2\r\n");
  vf_open_read("G.DAT");
  put("G.DAT", "9\r\n9\r\n");  // changing the stored file afterwards changes nothing
  EXPECT_EQ(vf_read_num(), 1);
  EXPECT_EQ(vf_read_num(), 2);
}

// ---- errors of the operations --------------------------------------------------

// NULs count for the size: the reading drops them only afterwards.
TEST_P(ValueFiles, AFileLargerThanTheLimitIsRefusedAndClosed) {
  // The first three bytes and the NULs add up to exactly VF_READ_LIMIT, which is still accepted.
  // The second file has one NUL more and is refused.
  put("BIG.DAT", "7\r\n" + std::string(VF_READ_LIMIT - 3, '\0'));
  vf_open_read("BIG.DAT");
  EXPECT_EQ(vf_read_num(), 7);
  // The NULs behind the 7 are dropped, so they do not count as a further value.
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_PAST_END);
  put("BIG.DAT", "7\r\n" + std::string(VF_READ_LIMIT - 2, '\0'));
  EXPECT_EQ(error_of([] { vf_open_read("BIG.DAT"); }), ERR_TOO_LARGE);
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_NOT_OPEN);
  // the host file is closed too: it can be deleted
  EXPECT_EQ(error_of([] { vf_remove("BIG.DAT"); }), 0);
}

// The limit as a size: 1 MiB, NULs counted.
TEST_P(ValueFiles, AFileOfOneMebibyteIsTakenAndOneByteMoreIsNot) {
  // The sizes are written as numbers here, so a changed VF_READ_LIMIT fails this test, while the
  // one above would simply follow the constant.
  const struct {
    std::size_t size;
    bool taken;
  } cases[] = {{1048576, true}, {1048577, false}};
  for (const auto& c : cases) {
    put("BIG.DAT", "7\r\n" + std::string(c.size - 3, '\0'));
    EXPECT_EQ(error_of([] { vf_open_read("BIG.DAT"); }), c.taken ? 0 : ERR_TOO_LARGE) << c.size;
    // This also runs after the refused open, which is fine because closing with nothing open does
    // nothing.
    vf_close();
  }
}

// A missing folder is reported like a missing file when reading; vf_create gives ERR_BAD_NAME for
// the same path.
TEST_P(ValueFiles, OpeningAMissingFileIs63) {
  EXPECT_EQ(error_of([] { vf_open_read("NONE.DAT"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([] { vf_open_read("no/such/folder.dat"); }), ERR_NOT_FOUND);
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_NOT_OPEN);
}

TEST_P(ValueFiles, DeletingAMissingFileIs63) {
  EXPECT_EQ(error_of([] { vf_remove("NONE.DAT"); }), ERR_NOT_FOUND);
}

// A writer's temporary file that is gone needs no delete; read back, it was
// not written to this medium (60), and is written again.
TEST_P(ValueFiles, AMissingTemporaryFileIsDeletedAlreadyAndReadBackIs60) {
  EXPECT_EQ(error_of([] { vf_remove("NONE.TMP", FileKind::temporary); }), 0);
  EXPECT_EQ(error_of([] { vf_open_read("NONE.TMP", FileKind::temporary); }), ERR_DEVICE);
}

TEST_P(ValueFiles, CreatingAnExistingFileIs64AndLeavesIt) {
  put("X.DAT", "old\r\n");
  EXPECT_EQ(error_of([] { vf_create("X.DAT"); }), ERR_EXISTS);
  EXPECT_EQ(get("X.DAT"), "old\r\n");
  // nothing is open after the failure
  EXPECT_EQ(error_of([] { vf_write_str("new"); }), ERR_NOT_OPEN);
  // This close must not finish a file that was never created: a 1A added to the old contents would
  // show in the next comparison.
  vf_close();
  EXPECT_EQ(get("X.DAT"), "old\r\n");
}

TEST_P(ValueFiles, CreatingABadNameIs55) {
  EXPECT_EQ(error_of([] { vf_create("no/such/folder.dat"); }), ERR_BAD_NAME);
  EXPECT_EQ(error_of([] { vf_create(""); }), ERR_BAD_NAME);
}

// The refusal holds for a file open for reading and for one open for writing, and it leaves the
// file open, so the caller can go on and delete it after the close.
TEST_P(ValueFiles, DeletingTheOpenFileIs52) {
  put("O.DAT", "1\r\n");
  vf_open_read("O.DAT");
  EXPECT_EQ(error_of([] { vf_remove("O.DAT"); }), ERR_FILE_OPEN);
  EXPECT_EQ(vf_read_num(), 1);  // still open and readable
  vf_close();
  EXPECT_EQ(error_of([] { vf_remove("O.DAT"); }), 0);
  EXPECT_FALSE(there("O.DAT"));

  vf_create("P.DAT");
  EXPECT_EQ(error_of([] { vf_remove("P.DAT"); }), ERR_FILE_OPEN);
  vf_close();
  vf_remove("P.DAT");
  EXPECT_FALSE(vf_exists("P.DAT"));
}

// The file is opened on the host layer directly, past the vf_ functions, so that the refusal has
// to come from the host layer itself.
TEST_P(ValueFiles, TheHostLayerAlsoRefusesToDeleteItsOpenFile) {
  put("H.DAT", "1\r\n");
  files().open_read("H.DAT");
  EXPECT_EQ(error_of([&] { files().remove("H.DAT"); }), ERR_FILE_OPEN);
  files().close();
  EXPECT_EQ(error_of([&] { files().remove("H.DAT"); }), 0);
}

// Being open is not enough: a file being created cannot be read, and one opened for reading cannot
// be written. Each refusal leaves the open file usable, as the calls after it show.
TEST_P(ValueFiles, ReadingOrWritingWithoutTheRightOpenFileIs57) {
  EXPECT_EQ(error_of([] { vf_read_num(); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([] { vf_write_num(1); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([] { vf_write_str("a"); }), ERR_NOT_OPEN);
  EXPECT_EQ(error_of([] { vf_sync(); }), ERR_NOT_OPEN);

  vf_create("A.DAT");
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_NOT_OPEN);
  vf_write_str("a");
  vf_close();
  EXPECT_EQ(error_of([] { vf_write_str("b"); }), ERR_NOT_OPEN);
  EXPECT_EQ(get("A.DAT"), "a\r\n\x1A");

  vf_open_read("A.DAT");
  EXPECT_EQ(error_of([] { vf_write_num(2); }), ERR_NOT_OPEN);
  EXPECT_EQ(vf_read_str(), "a");
  vf_close();
  EXPECT_EQ(error_of([] { vf_read_str(); }), ERR_NOT_OPEN);
}

TEST_P(ValueFiles, CloseNeverFailsAndClosesEverything) {
  vf_close();
  vf_close();
  vf_create("C.DAT");
  vf_write_num(7);
  vf_close();
  vf_close();  // a second close adds nothing
  EXPECT_EQ(get("C.DAT"), " 7 \r\n\x1A");
}

// Opening finishes the file being written as a close would, so A.DAT has its line and the closing
// 1A before B.DAT is read.
TEST_P(ValueFiles, OpeningAnotherFileClosesTheWrittenOneFirst) {
  put("B.DAT", "5\r\n");
  vf_create("A.DAT");
  vf_write_str("x");
  vf_open_read("B.DAT");
  EXPECT_EQ(get("A.DAT"), "x\r\n\x1A");
  EXPECT_EQ(vf_read_num(), 5);
}

// The new contents are complete under another name before the old file goes. Until the delete the
// old file is untouched, and from the delete to the rename the data is in U.TMP.
TEST_P(ValueFiles, ARewriteDeletesCreatesSyncsAndRenames) {
  put("U.DAT", "old\r\n");
  vf_create("U.TMP");
  vf_write_num(1);
  // The sync has to come before the close. It is the call that reports a failed write, a close
  // swallows one, and after the close a sync only gives ERR_NOT_OPEN. Without it the old file
  // could be deleted in favour of an incomplete one.
  vf_sync();
  vf_close();
  vf_remove("U.DAT");
  vf_rename("U.TMP", "U.DAT");
  EXPECT_FALSE(vf_exists("U.TMP"));
  EXPECT_TRUE(vf_exists("U.DAT"));
  EXPECT_EQ(get("U.DAT"), " 1 \r\n\x1A");
}

TEST_P(ValueFiles, RenameReplacesTheTarget) {
  put("FROM.DAT", "new\r\n");
  put("TO.DAT", "old\r\n");
  vf_rename("FROM.DAT", "TO.DAT");
  EXPECT_EQ(get("TO.DAT"), "new\r\n");
  EXPECT_FALSE(vf_exists("FROM.DAT"));
  // The first rename used up its source, so repeating it finds nothing to move.
  EXPECT_EQ(error_of([] { vf_rename("FROM.DAT", "TO.DAT"); }), ERR_NOT_FOUND);
}

// ---- faults through MemoryFiles -------------------------------------------------

// A host file of 3 GB that is nowhere: it hands out NULs and counts them, and
// stops a reader that goes on far past the limit.
class HugeFile final : public HostFiles {
 public:
  void open_read(const std::string&, FileKind) override { open = true; }
  std::size_t read(char* buf, std::size_t n) override {
    if (!open) raise_error(ERR_NOT_OPEN);
    // A reader that ignores the limit fails here with ERR_ACCESS, which the test tells apart from
    // the expected ERR_TOO_LARGE, instead of working through 3 GB.
    if (given > 2 * VF_READ_LIMIT) raise_error(ERR_ACCESS);
    // The minimum is taken in 64 bits, because the remaining size may not fit a narrower
    // std::size_t. The result is never more than n, so casting it back loses nothing.
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, SIZE - given));
    std::memset(buf, 0, n);
    given += n;
    return n;
  }
  void close() override { open = false; }
  void create(const std::string&) override { raise_error(ERR_ACCESS); }
  void write(const char*, std::size_t) override { raise_error(ERR_NOT_OPEN); }
  void sync() override { raise_error(ERR_NOT_OPEN); }
  void remove(const std::string&, FileKind) override { raise_error(ERR_ACCESS); }
  void rename(const std::string&, const std::string&) override { raise_error(ERR_ACCESS); }
  bool exists(const std::string&) override { return true; }

  // 3 times 2^30 is 3221225472, more than a signed 32-bit number can hold, so a size kept in an
  // int could not represent it.
  static constexpr std::uint64_t SIZE = std::uint64_t{3} << 30;
  std::uint64_t given = 0;
  bool open = false;
};

TEST(ValueFilesFaults, AHugeFileIsReadNoFurtherThanTheLimit) {
  HeadlessPlatform p;
  set_platform(&p);
  auto owned = std::make_unique<HugeFile>();
  // The reference is taken before ownership moves to the platform. Moving the pointer leaves the
  // object where it is, so its counters can still be read afterwards.
  HugeFile& huge = *owned;
  p.set_files(std::move(owned));
  EXPECT_EQ(error_of([] { vf_open_read("TRV95-U.DAT"); }), ERR_TOO_LARGE);
  // One byte past the limit is enough to tell a file that is too large from one that just fits, so
  // nothing more may be fetched.
  EXPECT_EQ(huge.given, VF_READ_LIMIT + 1);
  EXPECT_FALSE(huge.open);
  // The platform is a local object, so the global pointer to it is cleared before it goes out of
  // scope.
  set_platform(nullptr);
}

TEST(ValueFilesFaults, WriteFaultsShowAtTheSyncAndStayWithTheFile) {
  HeadlessPlatform p;
  set_platform(&p);
  MemoryFiles& mf = install_memory_files(p);
  vf_create("D.DAT");
  vf_write_num(1);
  mf.fail_next(FileOp::write, ERR_DISK_FULL);
  vf_write_num(2);  // lines are kept until the file is finished
  // The sync makes the one host write, so the fault armed before the second number shows only
  // here.
  EXPECT_EQ(error_of([] { vf_sync(); }), ERR_DISK_FULL);
  // the half-written file is never reported as on the disk, nor written again
  EXPECT_EQ(error_of([] { vf_sync(); }), ERR_DISK_FULL);
  vf_close();
  // The failed attempt is the one call counted: neither the second sync nor the close tried to
  // write again.
  EXPECT_EQ(mf.calls(FileOp::write), 1);
  EXPECT_EQ(mf.bytes("D.DAT"), "");
  // a fault while a close writes an unsynced file is swallowed: close never fails
  vf_create("E.DAT");
  vf_write_num(3);
  mf.fail_next(FileOp::write, ERR_DISK_FULL);
  // Nothing was synced, so the close does the write itself and meets the fault. The caller learns
  // nothing of it and the file stays empty; whoever must know has to sync first.
  vf_close();
  EXPECT_FALSE(mf.is_open());
  EXPECT_EQ(mf.bytes("E.DAT"), "");
  set_platform(nullptr);
}

TEST(ValueFilesFaults, CreateFaultsLeaveNothingOpen) {
  HeadlessPlatform p;
  set_platform(&p);
  MemoryFiles& mf = install_memory_files(p);
  for (int err : {ERR_NOT_READY, ERR_WRITE_PROTECT, ERR_ACCESS}) {
    mf.fail_next(FileOp::create, err);
    EXPECT_EQ(error_of([] { vf_create("K.DAT"); }), err);
    // A file left behind by a failed create would make the retry fail with ERR_EXISTS.
    EXPECT_FALSE(mf.has("K.DAT"));
    EXPECT_EQ(error_of([] { vf_write_str("a"); }), ERR_NOT_OPEN);
  }
  vf_create("K.DAT");  // the retry succeeds
  vf_close();
  EXPECT_EQ(mf.bytes("K.DAT"), "\x1A");
  set_platform(nullptr);
}

TEST(ValueFilesFaults, AMissingFileThatAppearsIsFoundByTheRetry) {
  HeadlessPlatform p;
  set_platform(&p);
  MemoryFiles& mf = install_memory_files(p);
  // Two opens miss the file and the third finds it, which is why tries ends at 3.
  mf.appear_after("TORVEN-S.DAT", 2, "1\r\n");
  int tries = 0;
  for (;;) {
    ++tries;
    if (error_of([] { vf_open_read("TORVEN-S.DAT"); }) == 0) break;
    // If the file never turned up, the loop would have no end; this gives up at the tenth failed
    // try.
    ASSERT_LT(tries, 10);
  }
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(vf_read_num(), 1);
  vf_close();
  set_platform(nullptr);
}

TEST(ValueFilesFaults, AWrittenFileReachesTheHostInOneWrite) {
  HeadlessPlatform p;
  set_platform(&p);
  MemoryFiles& mf = install_memory_files(p);
  vf_create("Y.DAT");
  std::string want;
  for (int k = 0; k < 200; ++k) {
    vf_write_num(static_cast<float>(k));
    // num_print gives the same text that vf_write_num stores, so the expected bytes grow along
    // with the file.
    want += num_print(static_cast<float>(k)) + "\r\n";
  }
  vf_write_str("END");
  want += "END\r\n\x1A";
  // After 201 lines the host has still seen no write, as the lines are held in memory until the
  // sync.
  EXPECT_EQ(mf.calls(FileOp::write), 0);
  // Here the write succeeds and only the host's sync fails. The second vf_sync therefore repeats
  // just that step, which gives one write and two syncs in the counts below.
  mf.fail_next(FileOp::sync, ERR_DISK_FULL);
  EXPECT_EQ(error_of([] { vf_sync(); }), ERR_DISK_FULL);
  vf_sync();  // a failed sync may be asked again; the bytes are not written twice
  EXPECT_EQ(error_of([] { vf_write_num(1); }), ERR_NOT_OPEN);  // the file is finished
  // The sync has already put the closing 1A in place, so this close must add neither a byte nor a
  // write.
  vf_close();
  EXPECT_EQ(mf.calls(FileOp::write), 1);
  EXPECT_EQ(mf.calls(FileOp::sync), 2);
  EXPECT_EQ(mf.bytes("Y.DAT"), want);
  set_platform(nullptr);
}

}  // namespace
}  // namespace tv
