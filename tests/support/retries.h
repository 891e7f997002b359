#pragma once
// A disk condition that never clears, met by a writer that retries: the
// pauses between its tries, until the headless script calls it stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"

namespace tv {

inline std::vector<int> pauses_while_retrying(HeadlessPlatform& p, int seconds,
                                              const std::function<void()>& write) {
  std::vector<int> pauses;
  p.on_pause = [&](int cs) { pauses.push_back(cs); };
  p.stuck_after_cs = 100 * seconds;
  EXPECT_THROW(write(), ScriptStuck);
  p.on_pause = nullptr;
  return pauses;
}

// Every try writes a whole file again: the first comes back at once, and
// the pause grows to a second and stays there.
inline void expect_growing_pauses(const std::vector<int>& pauses, int seconds) {
  ASSERT_FALSE(pauses.empty());
  EXPECT_LE(pauses.front(), 2);
  EXPECT_TRUE(std::is_sorted(pauses.begin(), pauses.end()));
  EXPECT_EQ(pauses.back(), 100);
  EXPECT_LE(pauses.size(), static_cast<std::size_t>(seconds + 10)) << "tries";
}

}  // namespace tv
