// The spell engine out of battle over a party of six, without its pauses
// (message time 0): the cure of every member and the party protection.
#include <benchmark/benchmark.h>

#include <string>

#include "common/roster.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"

namespace {

using namespace tv;

void six_members() {
  reset_tables();
  BUILDSPELLTABLES();
  for (int s = 1; s <= 60; ++s) WXs(s) = "SPELL" + std::to_string(s);
  for (int r = 0; r < 6; ++r) {
    C(r, C_STATUS) = 1;
    CXs(r) = "MEMBER" + std::to_string(r);
    ZCd(r, ZC_HP) = 10;
    ZCd(r, ZC_MAXHP) = 20;
    add_member(r);
  }
  TT(TT_MSGTIME) = 0;
}

void cast(int spell) {
  TT(TT_SPELL) = static_cast<float>(spell);
  TT(TT_TARGET) = 0;
  TT(TT_MULT) = 3;
  SPL();
}

// Arg 29: every member's ailments cured; arg 17: the party protection.
void BM_SplPartyWalk(benchmark::State& state) {
  HeadlessPlatform p;
  set_platform(&p);
  six_members();
  const int spell = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int r = 0; r < 6; ++r) {
      C(r, C_STATUS) = 1111;
      C(r, C_ACBONUS) = 0;
    }
    cast(spell);
  }
  set_platform(nullptr);
}
BENCHMARK(BM_SplPartyWalk)->Arg(29)->Arg(17)->Unit(benchmark::kMicrosecond);

}  // namespace
