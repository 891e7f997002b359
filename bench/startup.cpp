// Benchmarks of the start-up (files to the first town screen) and of the save,
// on files kept in memory so that the disk's flush is not counted.
#include <benchmark/benchmark.h>

#include <string>

#include "common/error.h"
#include "common/tables.h"
#include "game/game.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "startup/startup.h"

namespace {

struct StartupBench {
  tv::HeadlessPlatform plat;
  tv::MemoryFiles* files = nullptr;

  StartupBench() {
    tv::set_platform(&plat);
    files = &tv::install_memory_files(plat);
    std::string scenario;
    for (int k = 0; k < 98; ++k) scenario += "NAME" + std::to_string(k) + "\r\n";
    files->put(tv::SCENARIO_FILE, scenario);
    tv::new_user_data_file();
    // a full roster, so that every cell carries something
    tv::vf_close();
    for (int r = 0; r < 20; ++r) {
      tv::CXs(r) = "HERO" + std::to_string(r);
      tv::C(r, tv::C_STATUS) = 1;
      tv::C(r, tv::C_CLASSCODE) = 100 + r % 8;
      for (int z = 0; z < 6; ++z) tv::ZCd(r, z) = 123456789.0 * (z + 1);
    }
    tv::SAVEUSERDATA();
    plat.on_script_end = [] { throw tv::ProgramExit{0}; };
  }
  ~StartupBench() { tv::set_platform(nullptr); }
};

void BM_StartupToTownScreen(benchmark::State& state) {
  StartupBench b;
  for (auto _ : state) {
    try {
      tv::run_game();
    } catch (const tv::ProgramExit&) {
    }
  }
}
BENCHMARK(BM_StartupToTownScreen)->Unit(benchmark::kMillisecond);

void BM_SaveUserData(benchmark::State& state) {
  StartupBench b;
  for (auto _ : state) tv::SAVEUSERDATA();
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMillisecond);

}  // namespace
