// The item routines over every item code: ICAL and INAME run for each code
// whenever the party table, the shop or the battle lists equipment.
#include <benchmark/benchmark.h>

#include <string>

#include "common/tables.h"
#include "items/items.h"

namespace {

void BM_ItemRecordAndNameAllCodes(benchmark::State& state) {
  tv::reset_tables();
  for (int s = 1; s <= 60; ++s) tv::WXs(s) = "SPELL" + std::to_string(s);
  for (auto _ : state) {
    for (int code = 1; code <= 10000; ++code) {
      tv::TT(tv::TT_ITEM) = static_cast<float>(code);
      tv::ICAL();
      tv::INAME();
      benchmark::DoNotOptimize(tv::I(tv::I_TYPE));
      benchmark::DoNotOptimize(tv::SNs(tv::SN_ITEMNAME).data());
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ItemRecordAndNameAllCodes)->Unit(benchmark::kMillisecond);

}  // namespace
