#include "platform/sdl/sdl_platform.h"

#include "common/error.h"

namespace tv {
std::unique_ptr<Platform> make_sdl_platform() { raise_error(ERR_ARGUMENT); }
}  // namespace tv
