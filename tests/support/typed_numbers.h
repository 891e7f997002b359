#pragma once
// The lines typed at the prompts that round a number down, and what a spell
// list and a multiplier question make of each, for a limit L (the list's
// count, the multiplier's largest answer). Shared by the character menu's
// and the battle's tests.
#include <string>
#include <vector>

namespace tv::test {

enum class Takes {
  L,        // the limit itself: entry L of a list, L times over
  AGAIN,    // the question is asked again
  NOTHING,  // a list backs out (as for 0); a multiplier casts once
};

struct TypedNumber {
  std::string line;
  Takes list, multiplier;
};

inline std::vector<TypedNumber> typed_numbers(int limit) {
  const std::string l = std::to_string(limit);
  return {
      {l, Takes::L, Takes::L},
      {l + ".5", Takes::L, Takes::L},  // rounded down before the limit is looked at
      {std::to_string(limit + 1), Takes::AGAIN, Takes::AGAIN},
      {"1E999", Takes::AGAIN, Takes::AGAIN},  // infinite, still only too high
      {"-0.5", Takes::AGAIN, Takes::NOTHING},  // -1: below the list, below 1
      {"-1E999", Takes::AGAIN, Takes::NOTHING},
      {"0.5", Takes::NOTHING, Takes::NOTHING},
      {"", Takes::NOTHING, Takes::NOTHING},
      {"abc", Takes::NOTHING, Takes::NOTHING},
      // long enough to reach past where the questions used to blank
      {std::string(30, '9'), Takes::AGAIN, Takes::AGAIN},
      // the multiplier's answer runs to the row's last column
      {std::string(31, '9'), Takes::AGAIN, Takes::AGAIN},
  };
}

}  // namespace tv::test
