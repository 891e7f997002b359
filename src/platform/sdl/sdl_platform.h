#pragma once
// The real desktop window.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace tv {

// Opens the window (640 x 432 client area); error 5 when no window can be had.
std::unique_ptr<Platform> make_sdl_platform();

// Why the last make_sdl_platform failed, for the player.
const std::string& sdl_failure();

}  // namespace tv
