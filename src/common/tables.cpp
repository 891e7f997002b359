#include "common/tables.h"

namespace tv {

void reset_tables() {
  C.clear(); CXs.clear(); ZCd.clear(); ZTd.clear();
  P.clear(); TT.clear(); A.clear(); TR.clear();
  F.clear(); D.clear(); U.clear(); FS_ANTIMAGIC = 0;
  N.clear(); B.clear(); MM.clear();
  L.clear(); ZL.clear(); G.clear(); W.clear(); I.clear();
  Ss.clear(); NXs.clear(); DXs.clear(); AXs.clear(); LXs.clear(); GXs.clear();
  Ts.clear(); SNs.clear(); WXs.clear();
  MV = MainVars{};
}

}  // namespace tv
