// Benchmarks of the number text conversions (common/numeric.h).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/numeric.h"

namespace {

// The static vector is built on the first call. Callers bind it before their timed loop, so its
// construction is not measured.
const std::vector<float>& sample_floats() {
  static const std::vector<float> v = {0,      1,         -30,      1234,    999999,  1000000,
                                       1234567, 0.5f,     -0.25f,   123.456f, 1e-7f,  3.14159265f,
                                       25555,  -999999,   1500000,  2.0f / 3};
  return v;
}

// Steps of 7 from 0 land exactly on 999999 (7 x 142857), which is converted too before v goes back
// to 0.
void BM_NumTextWhole(benchmark::State& state) {
  float v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::num_text(v));
    v = v < 999999 ? v + 7 : 0;
  }
}
BENCHMARK(BM_NumTextWhole);

void BM_NumTextMixed(benchmark::State& state) {
  const auto& vals = sample_floats();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::num_text(vals[i]));
    if (++i == vals.size()) i = 0;
  }
}
BENCHMARK(BM_NumTextMixed);

// 1234565 lies below 2^24, so the float holds it exactly and the tie is real.
void BM_NumTextTie(benchmark::State& state) {
  // an exact half at the seventh digit takes the exact expansion
  for (auto _ : state) benchmark::DoNotOptimize(tv::num_text(1234565.0f));
}
BENCHMARK(BM_NumTextTie);

void BM_NumPrint(benchmark::State& state) {
  const auto& vals = sample_floats();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::num_print(vals[i]));
    if (++i == vals.size()) i = 0;
  }
}
BENCHMARK(BM_NumPrint);

// Doubles get their own samples, since 1e100 and -2.5e-300 lie outside the range of a float.
void BM_NumTextDouble(benchmark::State& state) {
  const double vals[] = {0, 1234567, 1.0 / 3, 1e100, -2.5e-300, 123456789012345.0};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::num_text_d(vals[i]));
    if (++i == std::size(vals)) i = 0;
  }
}
BENCHMARK(BM_NumTextDouble);

// The strings are made before the loop, so only the parsing is timed. Texts that are not clean
// numbers, "12AB" and "abc", take their turn with the rest.
void BM_TextNum(benchmark::State& state) {
  const std::vector<std::string> texts = {" 1234 ", "-30 ",     " 0 ",   " 1E+06 ", " 1.23457E+06 ",
                                          " .5 ",   "-.25 ",   "12AB",  "abc",     "1.5D+015"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::text_num(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_TextNum);

void BM_TextNumSingle(benchmark::State& state) {
  const std::vector<std::string> texts = {" 1234 ", "-30 ", " 999999 ", " 1E+06 ", " .5 "};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::text_num_f(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_TextNumSingle);

// Prints a whole number and reads it back. Steps of 13 also meet 999999 exactly (13 x 76923)
// before the restart at 0, and the temporary string's cost is part of the time.
void BM_RoundTrip(benchmark::State& state) {
  float v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tv::text_num_f(tv::num_print(v)));
    v = v < 999999 ? v + 13 : 0;
  }
}
BENCHMARK(BM_RoundTrip);

}  // namespace
