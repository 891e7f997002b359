#pragma once
// The error number a statement raises, 0 when it raises none.
#include "common/error.h"

namespace tv {

template <class F>
int error_of(F&& f) {
  try {
    f();
  } catch (const GameError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace tv
