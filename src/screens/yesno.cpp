// The yes/no key.
#include "common/tables.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {

void YESNOKEY() {
  for (;;) {
    plat().present();
    int k = plat().wait_key();
    // Folding both cases and the two signs into capitals lets callers compare MV.KEY with 'Y' or
    // 'N' alone.
    if (k == 'y' || k == '+') k = 'Y';
    if (k == 'n' || k == '-') k = 'N';
    if (k == 'Y' || k == 'N') {
      MV.KEY = k;
      return;
    }
  }
}

bool answer_yes() {
  YESNOKEY();
  return MV.KEY == 'Y';
}

}  // namespace tv
