// The maze view per frame: CALC for every slot asked for and MAP3D's drawing,
// on a cleared screen as the maze redraw gives it (the clearing is included).
#include <benchmark/benchmark.h>

#include "common/tables.h"
#include "maze/view.h"
#include "platform/headless/headless.h"

namespace {

using namespace tv;

enum Scene { CORRIDOR, DARKNESS, OPEN_ROOM };

void set_scene(Scene scene) {
  reset_tables();
  const float wall = scene == OPEN_ROOM ? 0 : 1;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      F(x, y, F_WESTWALL) = wall;
      F(x, y, F_SOUTHWALL) = wall;
    }
  P(P_POSITION) = 1010;  // (10, 10) facing north
  P(P_PARTYSIZE) = 1;
  P(P_MEMBER + 1) = 1;
  C(0, C_STATUS) = 1;
  P(P_LIGHT) = 999;  // the unending light: all four depths
  if (scene == CORRIDOR)
    for (int d = 0; d < 4; ++d) F(10, 11 + d, F_SOUTHWALL) = 0;
  if (scene == DARKNESS) {
    F(10, 11, F_SOUTHWALL) = 0;  // ahead into a dark square
    F(10, 10, F_WESTWALL) = 0;   // and to the left
    F(11, 10, F_WESTWALL) = 0;   // and to the right
    F(10, 11, F_EVENT) = 6;
    F(9, 10, F_EVENT) = 6;
    F(11, 10, F_EVENT) = 6;
  }
  if (scene == OPEN_ROOM) F(9, 12, F_SOUTHWALL) = 2;  // a door to look at
}

void BM_ViewFrame(benchmark::State& state) {
  HeadlessPlatform p;
  set_platform(&p);
  set_scene(static_cast<Scene>(state.range(0)));
  for (auto _ : state) {
    scr().cls();
    MAP3D();
    benchmark::DoNotOptimize(scr().pixels().data());
  }
  set_platform(nullptr);
}
BENCHMARK(BM_ViewFrame)->Arg(CORRIDOR)->Arg(DARKNESS)->Arg(OPEN_ROOM)->Unit(benchmark::kMicrosecond);

void BM_Classify20Slots(benchmark::State& state) {
  set_scene(OPEN_ROOM);
  for (auto _ : state)
    for (int s = 0; s < 20; ++s) {
      TT(TT_SELECT) = static_cast<float>(s);
      CALC();
    }
  benchmark::DoNotOptimize(U(0));
}
BENCHMARK(BM_Classify20Slots)->Unit(benchmark::kMicrosecond);

}  // namespace
