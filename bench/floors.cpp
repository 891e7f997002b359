// Floor builds per second: every floor from 1 to 30000 in turn.
#include <benchmark/benchmark.h>

#include "common/tables.h"
#include "floors/generator.h"

namespace {

void BM_BuildAllFloors(benchmark::State& state) {
  tv::reset_tables();
  tv::fill_floor_table();
  std::int64_t floors = 0;
  for (auto _ : state) {
    for (int f = 1; f <= tv::TOP_FLOOR; ++f) {
      tv::gen_open();
      tv::GEN.GENFLOOR = f;
      // The slots go round in tens: floor 1 takes slot 0, floor 10 slot 9 and floor 11 slot 0
      // again.
      tv::GEN.MAPSLOT = (f + 9) % 10;
      tv::build_floor();
    }
    // Counts single floors, because one iteration builds them all; kIsRate divides the sum by the
    // time.
    floors += tv::TOP_FLOOR;
    benchmark::DoNotOptimize(tv::F.raw());
  }
  state.counters["floors_per_s"] = benchmark::Counter(static_cast<double>(floors), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildAllFloors)->Unit(benchmark::kMillisecond);

}  // namespace
