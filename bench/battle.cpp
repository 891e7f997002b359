// The battle without its pauses (message time 0), headless: the heaviest
// round of melee, and a thousand whole battles on floor 1.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"

namespace {

using namespace tv;

void party(int members, double hp) {
  reset_tables();
  BUILDCLASSTABLES();
  BUILDSPELLTABLES();
  for (int r = 0; r < members; ++r) {
    C(r, C_STATUS) = 1;
    C(r, C_CLASSCODE) = 100;
    CXs(r) = "MEMBER" + std::to_string(r);
    for (int k = 0; k < 8; ++k) C(r, C_ATTR + k) = 10;
    ZCd(r, ZC_LEVEL) = 1;
    ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP) = hp;
    add_member(r);
  }
  CCHEC3();
  TT(TT_MSGTIME) = 0;
  P(P_FLOOR) = 1;
}

// Draws per worst round, from the round's benchmark to the bare generator's.
double g_round_draws = 0;

// Four groups of nine of monster 29988 (seven attacks of thousands of dice)
// against six guarding members: the monsters' choices and the 300 ticks.
struct WorstRound {
  HeadlessPlatform p;
  WorstRound() {
    set_platform(&p);
    party(6, 1e15);
    for (int g = 0; g < 4; ++g) battle::MONSTERGEN(g, 29988);
  }
  ~WorstRound() { set_platform(nullptr); }
  WorstRound(const WorstRound&) = delete;
  WorstRound& operator=(const WorstRound&) = delete;

  // Everything but the choices and the ticks: fresh groups and members.
  static void prepare() {
    battle::BT = battle::Locals{};
    for (int g = 0; g < 4; ++g) {
      MK(g) = 9;
      for (int i = 0; i < 9; ++i) {
        for (int c = 0; c < 12; ++c) H(g, i, c) = 0;
        H(g, i, H_MAXHP) = H(g, i, H_HP) = 1e6f;
        MA(g, i) = 10;
      }
    }
    for (int s = 0; s < 6; ++s) {
      A(s, A_COMMAND) = 5;
      ZCd(s, ZC_HP) = 1e15;
    }
    battle::initiative();
  }
  // The round itself; its draws.
  static std::uint64_t play() {
    const std::uint64_t before = rnd_draws();
    battle::CHOICE();
    battle::ACTIONS();
    return rnd_draws() - before;
  }
};

// The round's draws follow the generator's state, so "draws" is their mean
// over the rounds timed here.
void BM_WorstMeleeRound(benchmark::State& state) {
  WorstRound round;
  std::uint64_t draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WorstRound::prepare();
    state.ResumeTiming();
    draws += WorstRound::play();
  }
  g_round_draws = static_cast<double>(draws) / static_cast<double>(state.iterations());
  state.counters["draws"] = g_round_draws;
}
BENCHMARK(BM_WorstMeleeRound)->Unit(benchmark::kMillisecond);

// The limit of the round above: the bare generator taking its mean number of
// draws in one loop. Run alone, it counts that mean over a hundred rounds.
void BM_WorstMeleeRoundBareDraws(benchmark::State& state) {
  if (g_round_draws == 0) {
    WorstRound round;
    std::uint64_t draws = 0;
    for (int k = 0; k < 100; ++k) {
      WorstRound::prepare();
      draws += WorstRound::play();
    }
    g_round_draws = static_cast<double>(draws) / 100;
  }
  const auto n = static_cast<std::uint64_t>(std::llround(g_round_draws));
  double sum = 0;
  for (auto _ : state) {
    for (std::uint64_t k = 0; k < n; ++k) sum += rnd();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["draws"] = static_cast<double>(n);
}
BENCHMARK(BM_WorstMeleeRoundBareDraws)->Unit(benchmark::kMillisecond);

// A thousand battles of two fighters on floor 1, each from its encounter to
// its end, the keys scripted: fight, confirm, fight a parley, leave a chest.
void BM_ThousandFloorOneBattles(benchmark::State& state) {
  std::string keys;
  for (int k = 0; k < 100; ++k) keys += "0FY01";
  for (auto _ : state) {
    for (int n = 0; n < 1000; ++n) {
      state.PauseTiming();
      HeadlessPlatform p;  // a fresh script for every battle
      set_platform(&p);
      party(2, 1000);
      rnd_set_state(static_cast<std::uint32_t>(n) * 2654435761u + 1);
      state.ResumeTiming();
      run_keys(p, keys, [] { battle::run(); });
      state.PauseTiming();
      set_platform(nullptr);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ThousandFloorOneBattles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
