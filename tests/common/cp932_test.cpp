// CP932 strings: J(), widths in bytes, cuts that never split a character.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"

namespace tv {
namespace {

TEST(Cp932, FullWidthTextTakesTwoBytesPerCharacter) {
  EXPECT_EQ(J("どこへ行きますか ?").size(), 8u * 2 + 2);
  EXPECT_EQ(J("体力").size(), 4u);
  EXPECT_EQ(J("ORC").size(), 3u);
  EXPECT_EQ(J("ＤＩＳＫ").size(), 8u);
  EXPECT_EQ(J("ｱｲｳ").size(), 3u);  // half-width katakana: one byte each
  EXPECT_EQ(J("体力"), std::string("\x91\xCC\x97\xCD"));
}

TEST(Cp932, JConvertsOnceAndKeepsTheResult) {
  const char* lit = "健康";
  const std::string& a = J(lit);
  const std::string& b = J(lit);
  EXPECT_EQ(&a, &b);
}

TEST(Cp932, UsesTheCp932Mapping) {
  // 0x815C is U+2015 HORIZONTAL BAR in CP932
  EXPECT_EQ(to_cp932("\u2015"), std::string("\x81\x5C"));
  EXPECT_EQ(J("シナリオデ―タ").substr(10, 2), std::string("\x81\x5C"));
  EXPECT_EQ(to_utf8("\x81\x5C"), "\u2015");
  // the full-width tilde and minus of CP932
  EXPECT_EQ(to_utf8(to_cp932("～－")), "～－");
}

TEST(Cp932, RoundTripsThroughUtf8) {
  for (const char* s : {"ＤＩＳＫがセットされてません", "ABC 123", "神聖呪文", "ｶﾀｶﾅ"})
    EXPECT_EQ(to_utf8(to_cp932(s)), s);
}

TEST(Cp932, ACharacterWithoutCp932FormIsError5) {
  try {
    to_cp932("\U0001F600");
    ADD_FAILURE();
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), ERR_ARGUMENT);
  }
  std::string out;
  EXPECT_FALSE(try_to_cp932("a\U0001F600", out));
  EXPECT_TRUE(try_to_cp932("a", out));
  EXPECT_EQ(out, "a");
}

TEST(Cp932, LeadBytes) {
  EXPECT_TRUE(is_lead_byte(0x81));
  EXPECT_TRUE(is_lead_byte(0x9F));
  EXPECT_TRUE(is_lead_byte(0xE0));
  EXPECT_TRUE(is_lead_byte(0xFC));
  EXPECT_FALSE(is_lead_byte(0x80));
  EXPECT_FALSE(is_lead_byte(0xA0));
  EXPECT_FALSE(is_lead_byte(0xB1));  // half-width katakana
  EXPECT_FALSE(is_lead_byte('A'));
}

TEST(Cp932, CutBytesNeverSplitsADoubleByteCharacter) {
  const std::string s = J("AB体力C");  // A B [体] [力] C = 7 bytes
  struct Case {
    std::size_t n;
    std::string want;
  } cases[] = {
      {0, ""},
      {1, "A"},
      {2, "AB"},
      {3, "AB"},  // 体 would be split
      {4, J("AB体")},
      {5, J("AB体")},
      {6, J("AB体力")},
      {7, J("AB体力C")},
      {100, J("AB体力C")},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_bytes(s, c.n), c.want) << c.n;
  // a twelve-byte name of six full-width characters
  EXPECT_EQ(cut_bytes(J("アイウエオカキ"), 12), J("アイウエオカ"));
  EXPECT_EQ(cut_bytes(J("アイウエオカキ"), 13), J("アイウエオカ"));
  // a lone lead byte at the end counts as one byte
  EXPECT_EQ(cut_bytes(std::string("A\x81"), 2), std::string("A\x81"));
}

// The runner's watchdog thread dumps the screen while the game may be
// converting, and there is one converter each way: conversions from several
// threads at once must each come out as they do alone.
TEST(Cp932, ConversionsFromSeveralThreadsAtOnceComeOutWhole) {
  std::string long_text;  // longer than one pass of the converter
  for (int i = 0; i < 40; ++i) long_text += "ＤＩＳＫがセットされてません ABC ";
  const std::string long_cp932 = to_cp932(long_text);
  ASSERT_GT(long_cp932.size(), 1000u);
  const struct {
    std::string utf8, cp932;
  } both_ways[] = {
      {"体力", "\x91\xCC\x97\xCD"},
      {"シナリオデ\u2015タ", J("シナリオデ\u2015タ")},
      {"ABC 123", "ABC 123"},
      {long_text, long_cp932},
  };
  // bytes that do not decode: a byte no character begins with, a lone lead byte
  const struct {
    std::string cp932, utf8;
  } bad_bytes[] = {
      {"\x91\xCC\xFF\x97\xCD", "体\uFFFD力"},
      {"A\x81", "A\uFFFD"},
  };
  std::atomic<int> wrong{0};
  auto convert = [&] {
    for (int n = 0; n < 2000; ++n) {
      for (const auto& c : both_ways) {
        std::string out;
        if (!try_to_cp932(c.utf8, out) || out != c.cp932) ++wrong;
        if (to_utf8(c.cp932) != c.utf8) ++wrong;
      }
      for (const auto& c : bad_bytes)
        if (to_utf8(c.cp932) != c.utf8) ++wrong;
      // a character CP932 lacks fails after what came before it
      std::string out;
      if (try_to_cp932("a\U0001F600b", out) || out != "a") ++wrong;
      if (n % 64 == 0 && wrong > 0) return;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(convert);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tv
