// The return to town: the block goes to its file, the party comes home.
#include "common/error.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/blockfile.h"
#include "floors/floors.h"
#include "platform/valuefile.h"

namespace tv {
namespace {

void town_reset() {
  TT(TT_MEMORY) = 0;
  for (int k = P_PREVFLOOR; k <= P_IDENTIFY; ++k) P(k) = 0;
  const int size = cint(P(P_PARTYSIZE));
  for (int p = 1; p <= size; ++p) {
    int r = member_row(p);
    C(r, C_FLOOR) = 0;
    C(r, C_POS) = 0;
    C(r, C_ACBONUS) = 0;
    if (can_act(r)) C(r, C_STATUS) = STATUS_OK;  // the poison goes
  }
  // Only well members stay; the others wait in town, in the roster.
  for (int p = 1; p <= cint(P(P_PARTYSIZE));) {
    int r = member_row(p);
    if (C(r, C_STATUS) == STATUS_OK) {
      ++p;
      continue;
    }
    int last = cint(P(P_PARTYSIZE));
    for (int q = p; q < last; ++q) P(P_MEMBER + q) = P(P_MEMBER + q + 1);
    P(P_MEMBER + last) = 0;
    P(P_PARTYSIZE) = static_cast<float>(last - 1);
  }
}

}  // namespace

void KIKAN() {
  // The scramble runs once only: D is left in stored form, and nothing below
  // may run it again.
  int key = draw_block_key();
  scramble_block(key, +1);
  TT(TT_FILEOP) = 3;
  try {
    SNs(SN_BLOCKFILE) = block_file_name(block_of_floor(cint(TT(TT_MAPFLOOR))));
    write_block_file(SNs(SN_BLOCKFILE));
    town_reset();
  } catch (const GameError&) {
    vf_close();
    throw ProgramExit{1};
  }
}

}  // namespace tv
