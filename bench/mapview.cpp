// The remembered map of a fully explored floor: every square drawn with its
// edges, door marks and event marks, then the position report (its key wait
// answered at once).
#include <benchmark/benchmark.h>

#include "common/cp932.h"
#include "common/tables.h"
#include "magic/mage.h"
#include "platform/headless/headless.h"

namespace {

using namespace tv;

void explored_floor() {
  reset_tables();
  P(P_FLOOR) = 1;
  P(P_POSITION) = 1010;
  for (int i = 0; i < 4; ++i) DXs(i) = J("北");
  const int walls[] = {0, 1, 2, 3, 4, 5, 8, 9, 16};
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      F(x, y, F_WESTWALL) = static_cast<float>(walls[(x * 7 + y) % 9]);
      F(x, y, F_SOUTHWALL) = static_cast<float>(walls[(x + y * 5) % 9]);
      F(x, y, F_EVENT) = static_cast<float>((x + y) % 5 == 0 ? 7 + (x % 2) : 0);
    }
  for (int y = 0; y < 20; ++y)
    for (int j = 0; j < 4; ++j) D(0, y, j) = 11111;
}

void BM_MapViewExplored(benchmark::State& state) {
  HeadlessPlatform p;
  set_platform(&p);
  explored_floor();
  for (auto _ : state) {
    p.add_key(' ');
    mage::MAPVIEW(false);
    benchmark::DoNotOptimize(scr().pixels().data());
  }
  set_platform(nullptr);
}
BENCHMARK(BM_MapViewExplored)->Unit(benchmark::kMicrosecond);

}  // namespace
