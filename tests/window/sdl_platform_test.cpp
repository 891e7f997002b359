// The window backend's rules without a display: the key decoder on made-up
// SDL events, and the waits on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "common/error.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"

// SDL's desktop libraries keep some allocations to the end; ours are still checked.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this hook by its fixed name; each line is a pattern, and a leak with a
  // matching frame in its stack is not reported.
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n";
}

namespace {

SDL_Event key_down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  return e;
}

// SDL_strlcpy cuts text that does not fit the event's fixed buffer and still ends it with a null.
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

// Each call gets a fresh decoder, so a keypad echo still expected at the end of one case cannot
// swallow text in the next. One event may add no key, one or several.
std::vector<int> decode(const std::vector<SDL_Event>& events) {
  tv::SdlKeyDecoder d;
  std::deque<int> q;
  for (const SDL_Event& e : events) d.feed(e, q);
  return {q.begin(), q.end()};
}

TEST(SdlKeyDecoder, MapsEventsToGameKeys) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<int> keys;
  };
  // The two keypad cases belong together: the "8" text right after a keypad press must vanish, yet
  // the same text after a main-row press must count, even if a keypad press without an echo came
  // before. In the Japanese case each character is one CP932 code, two bytes wide for 日 (0x93FA)
  // and one for the half-width ｱ (0xB1).
  const std::vector<Case> cases = {
      {"cursor keys",
       {key_down(SDLK_RIGHT, SDL_SCANCODE_RIGHT), key_down(SDLK_LEFT, SDL_SCANCODE_LEFT),
        key_down(SDLK_UP, SDL_SCANCODE_UP), key_down(SDLK_DOWN, SDL_SCANCODE_DOWN)},
       {28, 29, 30, 31}},
      {"Enter, keypad Enter, Backspace, Esc",
       {key_down(SDLK_RETURN, SDL_SCANCODE_RETURN), key_down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER),
        key_down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
        key_down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
       {13, 13, 8, 27}},
      {"a letter comes once, from its text",
       {key_down(SDLK_a, SDL_SCANCODE_A), text("a"), key_down(SDLK_a, SDL_SCANCODE_A,
        KMOD_LSHIFT), text("A")},
       {'a', 'A'}},
      {"keypad digit with Num Lock: its text echo is dropped",
       {key_down(SDLK_KP_8, SDL_SCANCODE_KP_8), text("8"), key_down(SDLK_KP_0, SDL_SCANCODE_KP_0),
        text("0"), key_down(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), text("+")},
       {'8', '0', '+'}},
      {"keypad digit without Num Lock, then the main-row digit",
       {key_down(SDLK_KP_8, SDL_SCANCODE_KP_8), key_down(SDLK_8, SDL_SCANCODE_8), text("8")},
       {'8', '8'}},
      {"chords with Ctrl do not reach the game",
       {key_down(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LCTRL)},
       {}},
      {"Japanese from the input method, one key per character",
       {text("日本"), text("ｱ")},
       {0x93FA, 0x967B, 0xB1}},
      {"characters CP932 lacks are refused",
       {text("aéb"), text("😀")},
       {'a', 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.events), c.keys) << c.what;
}

// The real backend on SDL's window-less driver.
class SdlDummy : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the platform is made, as SDL picks its driver when video starts. The 1
    // replaces a value set outside the test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    p = tv::make_sdl_platform();
  }
  static void push(const SDL_Event& e) {
    // SDL_PushEvent wants a non-const pointer, hence the copy. It returns 1 only when the event
    // was queued; a failed ASSERT here leaves push, not the calling test.
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  static long long ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  std::unique_ptr<tv::Platform> p;
};

TEST_F(SdlDummy, ClosingEndsEveryWaitAndSleep) {
  const std::vector<std::pair<const char*, std::function<void(tv::Platform&)>>> waits = {
      {"wait_key", [](tv::Platform& q) { q.wait_key(); }},
      {"wait_key_for", [](tv::Platform& q) { q.wait_key_for(6000); }},
      {"sleep_cs", [](tv::Platform& q) { q.sleep_cs(6000); }},
      {"poll_key", [](tv::Platform& q) { q.poll_key(); }},
      {"present", [](tv::Platform& q) { q.present(); }},
  };
  for (const auto& [name, wait] : waits) {
    // The old platform has to go first: plain assignment would build the new one while the old one
    // still exists.
    p.reset();
    p = tv::make_sdl_platform();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The close request is queued before the call, so poll_key and present, which have nothing to
    // wait for, must notice it too.
    push(quit);
    long long t0 = ms();
    EXPECT_THROW(wait(*p), tv::ProgramExit) << name;
    // The timed waits ask for 6000 hundredths, a full minute, so ending within 2 seconds shows
    // that the close cut them short.
    EXPECT_LT(ms() - t0, 2000) << name;
  }
}

TEST_F(SdlDummy, WaitsKeepAndDropKeysAsAsked) {
  EXPECT_EQ(p->poll_key(), tv::KEY_NONE);
  // a key typed during a sleep waits in the queue
  push(key_down(SDLK_RIGHT, SDL_SCANCODE_RIGHT));
  long long t0 = ms();
  p->sleep_cs(10);
  // 10 hundredths are 100 ms; the bound leaves 10 ms of slack. The key pushed before must not
  // shorten the sleep.
  EXPECT_GE(ms() - t0, 90);
  EXPECT_EQ(p->poll_key(), tv::KEY_RIGHT);
  // a waiting key ends a timed wait at once
  push(text("x"));
  t0 = ms();
  EXPECT_EQ(p->wait_key_for(500), 'x');
  // The wait could last 5 seconds, so under one second means that the key ended it.
  EXPECT_LT(ms() - t0, 1000);
  // without one the wait runs out
  t0 = ms();
  EXPECT_EQ(p->wait_key_for(20), tv::KEY_NONE);
  EXPECT_GE(ms() - t0, 190);  // the SDL clock counts whole milliseconds
  // flush drops what was typed, also what is still in SDL's queue
  push(text("ab"));
  p->flush_keys();
  EXPECT_EQ(p->poll_key(), tv::KEY_NONE);
  push(key_down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  // A key pushed after the flush still arrives, so flushing drops only what came before it.
  EXPECT_EQ(p->wait_key(), tv::KEY_ESC);
}

TEST(SdlWindow, NoDisplayIsAnError) {
  // The dummy driver would open without a display, so x11 is forced. Both variables stay set in
  // this process; SdlDummy sets its driver again before each of its tests.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", ":65000", 1);
  EXPECT_THROW(tv::make_sdl_platform(), tv::GameError);
}

}  // namespace
