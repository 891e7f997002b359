#pragma once
// The end of an expedition whose party can no longer act.
#include "common/flow.h"

namespace tv {

// Announces the loss, waits for a key, leaves the members dead on the square
// where the party fell, dissolves the party, saves the user data and clears
// the screen. Returns Next::TOWNMENUTEXT: the town menu without its banner.
Next WIPEOUT();

// Location number of the wipe-out in the error display.
constexpr int LOC_WIPEOUT = 3200;

}  // namespace tv
