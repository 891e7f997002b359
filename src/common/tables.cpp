/*
 * Resets the shared tables and variables one by one, so a new table needs its own call here.
 */
#include "common/tables.h"

namespace tv {

void reset_tables() {
  C.clear(); CXs.clear(); ZCd.clear(); ZTd.clear();
  P.clear(); TT.clear(); A.clear();
  M.clear(); H.clear(); MS.clear(); MK.clear(); ML.clear(); MXs.clear(); MA.clear();
  AT.clear(); MT.clear(); TK.clear(); MKO.clear(); TR.clear();
  F.clear(); D.clear(); U.clear(); FS_ANTIMAGIC = 0;
  N.clear(); B.clear(); BY.clear(); MM.clear();
  // The constant tables are emptied too and must be filled again before use.
  L.clear(); ZL.clear(); G.clear(); W.clear(); I.clear();
  Ss.clear(); NXs.clear(); DXs.clear(); AXs.clear(); LXs.clear(); GXs.clear();
  Ts.clear(); SNs.clear(); WXs.clear();
  MV = MainVars{};
  MZ = MazeVars{};
}

}  // namespace tv
