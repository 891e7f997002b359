// The headless key script parser and the scripted key queue.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "platform/headless/headless.h"

namespace tv {
namespace {

// Flattens a parsed script to plain numbers so that whole scripts compare in one line. An item
// with key 0 is an idle run and becomes its negated length: "{IDLE:3}x" gives -3, 'x'. A run of
// length 0 comes out as 0.
std::vector<int> keys_of(const std::vector<ScriptItem>& items) {
  std::vector<int> k;
  for (const ScriptItem& it : items) k.push_back(it.key == 0 ? -it.idle : it.key);
  return k;
}

TEST(ParseKeys, NamedKeysAndCharacters) {
  EXPECT_EQ(keys_of(parse_keys("{ENTER}")), std::vector<int>{KEY_ENTER});
  EXPECT_EQ(keys_of(parse_keys("a1{ESC}{BS}{UP}{DOWN}{LEFT}{RIGHT} ")),
            (std::vector<int>{'a', '1', KEY_ESC, KEY_BS, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, ' '}));
  EXPECT_EQ(keys_of(parse_keys("")), std::vector<int>{});
}

TEST(ParseKeys, IdleRuns) {
  auto items = parse_keys("{IDLE:3}x");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].key, 0);
  EXPECT_EQ(items[0].idle, 3);
  EXPECT_EQ(items[1].key, 'x');
  // the count's bounds
  EXPECT_EQ(keys_of(parse_keys("{IDLE:0}{IDLE:100000000}{IDLE:007}")),
            (std::vector<int>{0, -100000000, -7}));
}

TEST(ParseKeys, AJapaneseCharacterIsOneCp932Key) {
  auto items = parse_keys("体");
  ASSERT_EQ(items.size(), 1u);
  const std::string& cp = J("体");
  // The casts matter where char is signed: 0x91 would widen to a negative number. The lead byte
  // goes into the high half, so 0x91 and 0xCC make 0x91CC.
  EXPECT_EQ(items[0].key, (static_cast<unsigned char>(cp[0]) << 8) | static_cast<unsigned char>(cp[1]));
  EXPECT_EQ(items[0].key, 0x91CC);
  EXPECT_EQ(keys_of(parse_keys("aあb")), (std::vector<int>{'a', 0x82A0, 'b'}));
  // half-width katakana is a single byte
  EXPECT_EQ(keys_of(parse_keys("ｱ")), std::vector<int>{0xB1});
}

TEST(ParseKeys, BadTokensAreError5) {
  using namespace std::literals;
  // The sv suffix keeps each literal's full length. Without it "a\0b" would end at the zero byte
  // and arrive as "a", which is a good script. U+1F600 is here because CP932 has no code for it.
  for (std::string_view bad : {"{ENTER"sv, "{FOO}"sv, "{IDLE:x}"sv, "{IDLE:-1}"sv, "\U0001F600"sv,
                               // the count: digits, at most a hundred million
                               "{IDLE:}"sv, "{IDLE:100000001}"sv, "{IDLE: 5}"sv, "{IDLE:+5}"sv,
                               "{IDLE:5x}"sv, "{IDLE:99999999999999999999}"sv,
                               // a name takes a count only when it is counted
                               "{IDLE}"sv, "{ENTER:1}"sv, "{enter}"sv, "{}"sv, "a\0b"sv}) {
    try {
      parse_keys(bad);
      // Reached only if parse_keys accepts the text. It records the failure without leaving the
      // loop, so the remaining tokens are still tried.
      ADD_FAILURE() << bad;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_ARGUMENT) << bad;
    }
  }
}

TEST(HeadlessKeys, IdleQueriesFindTheQueueEmptyThenTheKeyComes) {
  HeadlessPlatform p;
  p.add_keys("{IDLE:3}x");
  EXPECT_EQ(p.poll_key(), KEY_NONE);
  EXPECT_EQ(p.poll_key(), KEY_NONE);
  EXPECT_EQ(p.poll_key(), KEY_NONE);
  EXPECT_EQ(p.poll_key(), 'x');
  EXPECT_TRUE(p.script_done());
  // A query after the script's end throws instead of answering KEY_NONE, so a program that keeps
  // asking for keys ends and does not spin forever.
  EXPECT_THROW(p.poll_key(), ProgramExit);
}

TEST(HeadlessKeys, AFlushDoesNotSwallowKeysNotYetTyped) {
  HeadlessPlatform p;
  p.add_keys("ab");
  // A scripted key counts as typed only when a query asks for it, so this flush finds nothing to
  // drop, and neither does the one between the two keys.
  p.flush_keys();
  EXPECT_EQ(p.wait_key(), 'a');
  p.flush_keys();
  EXPECT_EQ(p.wait_key(), 'b');
}

}  // namespace
}  // namespace tv
