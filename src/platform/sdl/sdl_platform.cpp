#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "platform/sdl/sdl_keys.h"

namespace tv {
namespace {

std::string g_failure;

[[noreturn]] void fail(std::string why) {
  g_failure = std::move(why);
  raise_error(ERR_ARGUMENT);
}

// SDL falls back to a driver that shows nothing when there is no display; the
// game would then wait for keys nobody can type. Such a driver is taken only
// when SDL_VIDEODRIVER names it.
bool invisible_driver_unasked(const char* driver) {
  if (!driver) return false;
  std::string d = driver;
  for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked) return true;
  std::string a = asked;
  for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a.find(d) == std::string::npos;
}

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  int poll_key() override;
  int wait_key() override;
  int wait_key_for(int centis) override;
  void flush_keys() override;
  void sleep_cs(int centis) override;
  int clock_seconds() override;
  void present() override;

 private:
  void close();
  void handle(const SDL_Event& e);
  void pump();
  // Sleeps in SDL until an event comes or `ms` pass, then takes every
  // pending event and repaints when needed.
  void wait_events(std::uint32_t ms);
  void wait_until(std::uint64_t deadline_ms, bool stop_on_key);
  void repaint_if_needed();
  int pop_key();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SdlKeyDecoder decoder_;
  std::deque<int> keys_;
  std::vector<std::uint32_t> frame_;
  std::uint64_t uploaded_version_ = 0;
  bool uploaded_ = false;   // the texture holds a frame
  bool damaged_ = true;     // the window must be drawn again
  int ime_col_ = -1, ime_row_ = -1;
};

SdlPlatform::SdlPlatform() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // The software renderer's frame goes to the window as it is: through
  // OpenGL it would cost some 90 MB and a thread per core for the same pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string why = SDL_GetError();
    SDL_Quit();
    fail("no display could be opened (" + why + ")");
  }
  if (invisible_driver_unasked(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    fail("no display: neither DISPLAY nor WAYLAND_DISPLAY names one");
  }
  window_ = SDL_CreateWindow("Dungeon of Torvenia", SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, GFX_W, GFX_H, SDL_WINDOW_RESIZABLE);
  // The frame is one small texture scaled by whole multiples: the software
  // renderer does that exactly and needs no graphics driver.
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 GFX_W, GFX_H);
  if (!texture_) {
    std::string why = SDL_GetError();
    close();
    fail("the window could not be made (" + why + ")");
  }
  SDL_SetWindowMinimumSize(window_, GFX_W, GFX_H);
  SDL_StartTextInput();
  repaint_if_needed();
}

SdlPlatform::~SdlPlatform() { close(); }

void SdlPlatform::close() {
  // The input method's events would otherwise go to a window already gone,
  // an X error that ends the program with status 1.
  if (window_) SDL_StopTextInput();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

void SdlPlatform::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          damaged_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      damaged_ = true;
      uploaded_ = false;
      break;
    default:
      decoder_.feed(e, keys_);
      break;
  }
}

void SdlPlatform::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  repaint_if_needed();
}

void SdlPlatform::wait_events(std::uint32_t ms) {
  repaint_if_needed();
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::uint32_t>(ms, 1u << 30))))
    handle(e);
  pump();
}

void SdlPlatform::wait_until(std::uint64_t deadline_ms, bool stop_on_key) {
  pump();
  for (;;) {
    if (stop_on_key && !keys_.empty()) return;
    std::uint64_t now = SDL_GetTicks64();
    if (now >= deadline_ms) return;
    wait_events(static_cast<std::uint32_t>(deadline_ms - now));
  }
}

void SdlPlatform::repaint_if_needed() {
  Screen& s = screen();
  bool changed = !uploaded_ || s.version() != uploaded_version_;
  if (!changed && !damaged_) return;
  if (changed) {
    s.render(frame_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < GFX_H; ++y)
        std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                    &frame_[static_cast<std::size_t>(y) * GFX_W], GFX_W * sizeof(std::uint32_t));
      SDL_UnlockTexture(texture_);
    }
    uploaded_version_ = s.version();
    uploaded_ = true;
  }
  int w = GFX_W, h = GFX_H;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int scale = std::max(1, std::min(w / GFX_W, h / GFX_H));
  SDL_Rect dst{(w - GFX_W * scale) / 2, (h - GFX_H * scale) / 2, GFX_W * scale, GFX_H * scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  damaged_ = false;
  // The input method shows its candidates at the text cursor.
  if (s.col() != ime_col_ || s.row() != ime_row_) {
    ime_col_ = s.col();
    ime_row_ = s.row();
    SDL_Rect at{dst.x + ime_col_ * CELL_W * scale, dst.y + ime_row_ * CELL_H * scale,
                CELL_W * scale, CELL_H * scale};
    SDL_SetTextInputRect(&at);
  }
}

int SdlPlatform::pop_key() {
  if (keys_.empty()) return KEY_NONE;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

int SdlPlatform::poll_key() {
  pump();
  return pop_key();
}

int SdlPlatform::wait_key() {
  pump();
  while (keys_.empty()) wait_events(1000);
  return pop_key();
}

int SdlPlatform::wait_key_for(int centis) {
  wait_until(SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(centis, 0)) * 10, true);
  return pop_key();
}

void SdlPlatform::flush_keys() {
  pump();
  keys_.clear();
}

void SdlPlatform::sleep_cs(int centis) {
  wait_until(SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(centis, 0)) * 10, false);
}

int SdlPlatform::clock_seconds() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return std::min(tm.tm_sec, 59);  // a leap second reads as 59
}

void SdlPlatform::present() { pump(); }

}  // namespace

std::unique_ptr<Platform> make_sdl_platform() { return std::make_unique<SdlPlatform>(); }

const std::string& sdl_failure() { return g_failure; }

}  // namespace tv
